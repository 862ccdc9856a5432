// The model library's rules for a user's settings, gathered from the tables and checks beside each of
// its families, for the driver's engines: the layer that drives a run hands them over
// (tekmo::useSettingRules) before it applies a user's settings. Compiled into a library of their own
// (vorta3_setting_rules), not into VORTA3.so.
#pragma once
#include "host/run/setting_rules.h"

namespace vorta3 {

const tekmo::SettingRules& settingRules();

}  // namespace vorta3
