// What the reactor's own tables leave unsquare, told before the rest of the structure: a vapour
// outlet whose enthalpy no equation states, a vent whose flash states again what the phase case
// states, the initialisation of a reactor without a vapour. One problem per cause, in the words of
// the settings that make it.
#pragma once
#include <string>
#include <vector>

#include "host/run/setting_rules.h"

class QZ_ModelType;

namespace vorta3 {

void vapourOutletStated(const QZ_ModelType& root, std::vector<tekmo::TablesGap>* gaps);

// A reactor without a vapour that initialises: its pressure is given and stated again as the inlet
// pressure, and its level is stated by nothing.
void liquidInitialisationStated(const QZ_ModelType& root, std::vector<tekmo::TablesGap>* gaps);

// A pressure-driven reactor with reverse flow that initialises: the availability of the phases its
// feeds flow back as is stated by nothing, and with a vapour the pressure drop's set point too.
void reverseFlowInitialised(const QZ_ModelType& root, std::vector<tekmo::TablesGap>* gaps);

// The same reactor with two liquids and no vapour, outside initialisation: a feed flowing back takes
// the liquids' own availabilities, which nothing states unless the products draw each liquid.
void reverseFlowLiquidsStated(const QZ_ModelType& root, std::vector<tekmo::TablesGap>* gaps);

// A reactor of true components that initialises: the chemistry's generation is stated by nothing.
void trueComponentsInitialised(const QZ_ModelType& root, std::vector<tekmo::TablesGap>* gaps);

// A heat stream into IN_HS with none out through OUT_HS, while the heating option states the heating
// duty itself: the duty is stated twice.
void heatStreamDutyStated(const QZ_ModelType& root, std::vector<tekmo::TablesGap>* gaps);

// TRUECOMPS "Yes" where the component list names no chemistry.
void trueComponentsChemistry(const QZ_ModelType& root, std::vector<std::string>* problems);

// A two-liquid reactor whose products draw one liquid alone: that liquid's availability (and flow)
// is stated only while both are drawn.
void productLiquidsStated(const QZ_ModelType& root, std::vector<std::string>* problems);

}  // namespace vorta3
