#include "host/run/carried_options.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "host/arrays.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/recorder.h"
#include "host/run/driver.h"
#include "host/run/setting_rules.h"
#include "host/run/settings_lookup.h"
#include "host/run/unread_settings.h"
#include "host/text.h"

namespace tekmo {

bool carriedOptionsAdmit(const QZ_ModelType& model, const QZ_VarParamProp& target, const std::string& text,
                         std::string* why) {
  for (const CarriedOption& row : settingRules().carriedOptions) {
    if (!equalFolded(row.setting, target.PropertyName()) || model.FindRegistered(row.setting) != &target)
      continue;
    const QZ_Containable* found = model.FindRegistered(row.array);
    const QZ_Matrix* array = found ? found->AsMatrix() : nullptr;
    if (!array) continue;
    for (const QZ_Matrix::Entry* e : array->Entries()) {
      const auto* element = dynamic_cast<const QZ_Container*>(e->element);
      const auto* option = element ? registeredProperty(*element, row.option) : nullptr;
      // An element whose own value a user set keeps it: the setting reaches only the others.
      std::string reason;
      if (!option || option->fv().ValueType() != vt::String || !equalFolded(option->fv().String(), text) ||
          option->CheckUserText(text.c_str(), &reason))
        continue;
      // The option names itself by its element, which the user never wrote: the setting speaks.
      const size_t colon = reason.find(": ");
      return fail(why, target.PropertyName() + ": " +
                           (colon == std::string::npos ? reason : reason.substr(colon + 2)) +
                           " (the assignments give " + target.PropertyName() + " to " + row.what + ")");
    }
  }
  return true;
}

namespace {
// The user's value as a message shows it, and whether it is what the assignment gave.
std::string ownValue(const QZ_VarParamProp& target) {
  return target.fv().ValueType() == vt::String ? shown(target.fv().String()) : target.fv().Describe();
}

// Whether the user's value is what the assignment gave: texts without regard to case, numbers as
// numbers (an integer given to a real).
bool agrees(const QZ_VarParamProp& target, const std::string& given) {
  if (equalFolded(given, ownValue(target))) return true;
  const uint16_t kind = target.fv().ValueType();
  if (kind != vt::Real && kind != vt::Integer) return false;
  char* end = nullptr;
  const double x = std::strtod(given.c_str(), &end);
  return end != given.c_str() && *end == '\0' && x == (kind == vt::Real ? target.fv().Real() : target.fv().Integer());
}


// Of the assignments from number first on that a user's value overrode, the one of each object that
// would stand without it: the largest a, the last of equal ones.
std::unordered_map<const void*, const Event*> overriddenAssignments(std::vector<const void*> objects,
                                                                    size_t first) {
  std::sort(objects.begin(), objects.end());
  std::unordered_map<const void*, const Event*> out;
  for (const Event* e : recorder().of(EventKind::Assign, first, objects)) {
    if (!e->facet.empty() || !e->hasContext || e->outcome != "overridden by the user's value") continue;
    const Event*& standing = out[e->object];
    if (!standing || e->a >= standing->a) standing = e;
  }
  return out;
}

}  // namespace

bool derivedSetting(const QZ_VarParamProp& target) {
  const auto& rows = settingRules().derivedSettings;
  return std::any_of(rows.begin(), rows.end(),
                     [&](const DerivedSetting& row) { return equalFolded(row.setting, target.PropertyName()); });
}

std::string derivedSettingOverride(const QZ_VarParamProp& target, size_t first, bool* breaks) {
  for (const DerivedSetting& row : settingRules().derivedSettings) {
    if (!equalFolded(row.setting, target.PropertyName())) continue;
    const auto standing = overriddenAssignments({&target}, first);
    if (standing.empty()) break;
    const std::string& given = standing.begin()->second->detail;
    const std::string own = ownValue(target);
    if (agrees(target, given)) break;
    std::string line = own + " overrides " + given + ", " + row.from;
    *breaks = target.fv().ValueType() == vt::String && among(target.fv().String(), row.breaks);
    return *breaks ? line + ": " + row.why : line;
  }
  return {};
}

std::vector<std::pair<std::string, std::string>> copyOverrides(QZ_ModelType& root,
                                                               const std::vector<CopyOverride>& found,
                                                               size_t first) {
  std::vector<std::pair<std::string, std::string>> out;
  std::vector<const void*> targets;
  for (const CopyOverride& c : found) targets.push_back(c.target);
  const auto standing = overriddenAssignments(std::move(targets), first);
  std::vector<std::pair<const CopyOverride*, const Event*>> differing;
  for (const CopyOverride& c : found) {
    const auto it = standing.find(c.target);
    if (it != standing.end() && !agrees(*c.target, it->second->detail))
      differing.emplace_back(&c, it->second);
  }
  if (differing.empty()) return out;
  ReadProbe probe;
  probe.walk(root);
  for (const auto& [c, assigned] : differing) {
    const QZ_VarParamProp* source = probe.copiedInto(*c->target, assigned->stmt, assigned->a);
    if (!source) continue;
    const std::string name = settingName(*source);
    out.emplace_back(c->written, c->written + " " + ownValue(*c->target) + " overrides " +
                                     assigned->detail + ", the value the assignments copy " +
                                     (name.empty() ? std::string("into it") : "from " + name));
  }
  return out;
}

}  // namespace tekmo
