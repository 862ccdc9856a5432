#include "host/run/setting_rules.h"

#include "host/references.h"
#include "host/text.h"

namespace tekmo {

namespace {
const SettingRules kNoSettingRules{};
const SettingRules* g_settingRules = &kNoSettingRules;
}  // namespace

void useSettingRules(const SettingRules& rules) { g_settingRules = &rules; }

const SettingRules& settingRules() { return *g_settingRules; }

}  // namespace tekmo

std::string QZ_GlobalStructureRefBase::SettingName() const {
  for (const tekmo::StructureReference& row : tekmo::settingRules().structureReferences)
    if (tekmo::equalFolded(row.reference, PropertyName())) return row.setting;
  return DisplayName();
}
