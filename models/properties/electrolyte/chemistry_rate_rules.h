// What the chemistry of a reactor's true components forms them by: a chemistry with no reaction
// leaves every generation zero while the run still solves, and the run warns in one line.
#pragma once
#include <vector>

#include "host/run/setting_rules.h"

class QZ_ModelType;

namespace vorta3 {

// The reactor takes true components (TRUE-COMP "Yes" in a phase case that takes them) from a chemistry
// that holds no reaction (its NRXN empty): no true component forms, and every generation RATEELEC is
// zero. A warning.
void chemistryReacts(const QZ_ModelType& reactor, std::vector<tekmo::SettingWarning>* warnings);

}  // namespace vorta3
