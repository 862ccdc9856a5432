#include "host/carried_options.h"

#include "host/arrays.h"
#include "host/model.h"
#include "host/recorder.h"
#include "host/setting_rules.h"
#include "host/settings_lookup.h"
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

std::string derivedSettingOverride(const QZ_VarParamProp& target, size_t first, bool* breaks) {
  for (const DerivedSetting& row : settingRules().derivedSettings) {
    if (!equalFolded(row.setting, target.PropertyName())) continue;
    // The last value the assignments gave it, which the user's took precedence over.
    const std::vector<const Event*> assigned = recorder().of(EventKind::Assign, first);
    for (auto e = assigned.rbegin(); e != assigned.rend(); ++e) {
      if ((*e)->object != static_cast<const void*>(&target) || !(*e)->facet.empty()) continue;
      const std::string given = (*e)->detail;
      const bool text = target.fv().ValueType() == vt::String;
      const std::string own = text ? shown(target.fv().String()) : given;
      if (equalFolded(given, own)) break;
      std::string line = own + " overrides " + given + ", " + row.from;
      *breaks = text && among(target.fv().String(), row.breaks);
      return *breaks ? line + ": " + row.why : line;
    }
  }
  return {};
}

}  // namespace tekmo
