#include "host/run/setting_rules.h"

#include <string_view>

#include "host/flowsheet.h"
#include "host/properties.h"
#include "host/references.h"
#include "host/text.h"

namespace tekmo {

namespace {
const SettingRules kNoSettingRules{};
const SettingRules* g_settingRules = &kNoSettingRules;
}  // namespace

void useSettingRules(const SettingRules& rules) { g_settingRules = &rules; }

const SettingRules& settingRules() { return *g_settingRules; }

bool speaksFor(const ElementIndex& row, const std::string& value) {
  if (!row.among) return true;
  // A missing element's index comes as printed, a text in quotes.
  const std::string bare =
      value.size() >= 2 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2) : value;
  std::string_view names = row.among;
  while (!names.empty()) {
    const size_t bar = names.find('|');
    const std::string name(names.substr(0, bar));
    names = bar == std::string_view::npos ? std::string_view() : names.substr(bar + 1);
    const auto* set = dynamic_cast<const QZ_VarParamProp*>(flowsheet().FindGlobal(name.c_str()));
    if (!set) continue;
    for (int i = 0; i < set->fv().SetSize(); ++i)
      if (equalFolded(set->fv().String(i), bare)) return true;
  }
  return false;
}

}  // namespace tekmo

// A name the user gives the reference itself is named by the reference, and follows no text: the
// rules speak for the setting its name is copied from.
std::string QZ_GlobalStructureRefBase::SettingName() const {
  if (IsUserValue()) return DisplayName();
  for (const tekmo::StructureReference& row : tekmo::settingRules().structureReferences)
    if (tekmo::equalFolded(row.reference, PropertyName())) return row.setting;
  return DisplayName();
}

std::string QZ_GlobalStructureRefBase::NamedAfter() const {
  if (IsUserValue()) return "";
  for (const tekmo::StructureReference& row : tekmo::settingRules().structureReferences)
    if (tekmo::equalFolded(row.reference, PropertyName())) return row.before;
  return "";
}
