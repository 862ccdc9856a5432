// What the polymer kinetics form their rates from, where a run without it still solves: the kinetics
// then state every rate as zero, and the run warns in one line naming what forms them.
#pragma once
#include <vector>

#include "host/run/setting_rules.h"

class QZ_ModelType;

namespace vorta3 {

// The reactor's free-radical kinetics reading a structure in which no reaction type that forms
// radicals is switched on (the FRM_WARNS_ANY_TYPE rows of
// models/polymer/free_radical/frmech2_needs.def): a warning each.
void radicalSourceSelected(const QZ_ModelType& root, std::vector<tekmo::SettingWarning>* warnings);

// The reactor's polymer kinetics (either family) reading a structure whose every reaction type
// switched on is at "Hide": the types keep their rates and state their rate constants as 0, so every
// rate is zero. A warning naming them.
void kineticsHidden(const QZ_ModelType& root, std::vector<tekmo::SettingWarning>* warnings);

// A type without which the kinetics form no polymer or leave a balance without its unknown (the
// *_NEEDS_TYPE rows beside either family's kinetics), at "Hide": it keeps its rates and states its
// rate constants as 0, so it goes without it as at "No", where the kinetics' reports make it a
// problem. The run still solves: a warning each, told where the run reports no problem (the zeros of
// a run that no longer solves are a problem of their own, which names the switch).
void neededTypesHidden(const QZ_ModelType& root, std::vector<tekmo::SettingWarning>* warnings);

}  // namespace vorta3
