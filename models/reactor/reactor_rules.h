// What the reactor's own tables leave unsquare at its vapour outlet, told before the structure: a
// vapour outlet whose enthalpy no equation states, or a vent whose flash states again what the phase
// case states. One problem per cause, in the words of the settings that make it.
#pragma once
#include <string>
#include <vector>

class QZ_ModelType;

namespace vorta3 {

void vapourOutletStated(const QZ_ModelType& root, std::vector<std::string>* problems);

// A two-liquid reactor whose products draw one liquid alone: that liquid's availability (and flow)
// is stated only while both are drawn.
void productLiquidsStated(const QZ_ModelType& root, std::vector<std::string>* problems);

}  // namespace vorta3
