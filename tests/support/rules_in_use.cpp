// Every test drives its sessions as tekmo does: the settings are held to the model families' own
// rules, handed to the driver's engines before any test runs.
#include "host/run/setting_rules.h"
#include "models/setting_rules.h"

namespace {

const bool rulesInUse = [] {
  tekmo::useSettingRules(vorta3::settingRules());
  return true;
}();

}  // namespace
