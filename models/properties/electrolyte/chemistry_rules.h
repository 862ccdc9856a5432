// An electrolyte chemistry as its settings leave it: the flash balances its components over the
// reactions the chemistry lists, so a reaction without reactants, a coefficient missing or of the
// wrong sign, or a salt without its reaction loses mass without a word. Each check gives the first
// setting that does not stand, in the words of the settings.
#pragma once
#include <string>
#include <vector>

#include "host/run/setting_rules.h"

class QZ_ModelType;
class QZ_VarParamProp;

namespace vorta3 {

// Every reaction of NRXN defined (REAC and PROD given, each of their components one of the
// chemistry's with a coefficient of its side's sign, no coefficient for a component the reaction does
// not hold), NSRXN the salt reactions of NRXN, and every salt component (CTYPE "Salt") the reactant
// of the salt reaction its CSALT names. True for any other object.
bool chemistryStands(const QZ_ModelType& chemistry, std::string* why);

// The chemistry an electrolyte flash names holds a component type for each of the flash's
// components. True for any other object, and for a flash that names no chemistry of the run.
bool flashChemistryCovers(const QZ_ModelType& flash, std::string* why);

// The reactor's copy of TRUE-COMP, where it asks for true components ("Yes" with a chemistry named
// through the option CHEMISTRY), and the chemistry's name; null otherwise.
const QZ_VarParamProp* trueComponentsAsked(const QZ_ModelType& reactor, std::string* chemistry);

// The phase cases whose tables take true components (the reactor's assignment of TRUECOMPS).
inline constexpr const char* kPhasesTakingTrueComponents = "Liquid-Only|Vapor-Liquid";

// The reactor's true components (the component-list option TRUE-COMP "Yes" with a chemistry named)
// in a phase case whose tables take none: the run holds the apparent components, and the warning
// names the phase case. Nothing for any other object.
void trueComponentsTaken(const QZ_ModelType& reactor, std::vector<tekmo::SettingWarning>* warnings);

}  // namespace vorta3
