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

}  // namespace vorta3
