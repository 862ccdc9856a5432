#include "host/run/setting_rules.h"

namespace tekmo {

namespace {
const SettingRules kNoSettingRules{};
const SettingRules* g_settingRules = &kNoSettingRules;
}  // namespace

void useSettingRules(const SettingRules& rules) { g_settingRules = &rules; }

const SettingRules& settingRules() { return *g_settingRules; }

}  // namespace tekmo
