// A custom variable's kind and phase: a kind that reads a value of a phase (a fugacity, a mole
// fraction) takes the phase from VARPHASE, and one left empty gives the rate model nothing to state.
#pragma once
#include <string>
#include <vector>

class QZ_ModelType;

namespace vorta3 {

// Every custom variable of the run's reaction configurations whose kind reads a phase's value and
// whose VARPHASE names none: the rate model states no value for it, so the custom term would read a
// value nothing states. One problem each, after the run's rows.
void customVariablesNamePhases(const QZ_ModelType& root, std::vector<std::string>* problems);

}  // namespace vorta3
