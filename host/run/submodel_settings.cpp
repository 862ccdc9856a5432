#include "host/run/submodel_settings.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "host/equations.h"
#include "host/model.h"
#include "host/paths.h"
#include "host/print.h"
#include "host/run/driver.h"
#include "host/run/setting_rules.h"
#include "host/run/settings_lookup.h"
#include "host/text.h"

namespace tekmo {

namespace {

struct Check {
  const QZ_ModelType& model;
  std::string prefix;  // the submodel's path and a dot, or nothing for the root

  bool is(const char* type) const {
    return model.ContainerDerivesFrom(("Model " + std::string(type) + "\tV12").c_str());
  }

  bool values(const char* type, const char* option, std::string_view alternatives, const char* what,
              std::string* why) const {
    const QZ_VarParamProp* p = is(type) ? registeredProperty(model, option) : nullptr;
    if (!p) return true;
    const std::string value = p->fv().String();
    const auto allowed = split(alternatives, "|");
    std::string list;
    for (size_t i = 0; i < allowed.size(); ++i) {
      if (equalFolded(allowed[i], value)) return true;
      list += (i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ") + shown(allowed[i]);
    }
    return fail(why, prefix + option + " is " + shown(value) + ": " + what + " " + list);
  }

  bool keys(const char* type, const char* method, const char* value, const char* keys,
            std::string* why) const {
    const QZ_VarParamProp* m = is(type) ? registeredProperty(model, method) : nullptr;
    const QZ_VarParamProp* k = m ? registeredProperty(model, keys) : nullptr;
    if (!k) return true;
    const VXValue& set = k->fv();
    std::unordered_set<std::string> components;
    const VXValue& list = model.ComponentList.fv();
    for (int i = 0; i < list.SetSize(); ++i) components.insert(lowerAscii(list.String(i)));
    for (int i = 0; i < set.SetSize(); ++i)
      if (!components.count(lowerAscii(set.String(i))))
        return fail(why, prefix + keys + ": " + shown(set.String(i)) + " is not one of the components");
    if (set.SetSize() == 0 && equalFolded(m->fv().String(), value))
      return fail(why, prefix + method + " is " + shown(value) + ", but " + prefix + keys +
                           " names no key component");
    return true;
  }

  bool positive(const char* type, const char* name, const char* what, std::string* why) const {
    const QZ_VarParamProp* p = is(type) ? registeredProperty(model, name) : nullptr;
    if (!p || p->fv().Real() > 0) return true;
    return fail(why, prefix + name + " = " + formatReal(p->fv().Real()) + ": " + what + " is not above 0");
  }

  bool notAbove(const char* type, const char* name, const char* limit, const char* what,
                std::string* why) const {
    const QZ_VarParamProp* p = is(type) ? registeredProperty(model, name) : nullptr;
    const QZ_VarParamProp* l = p ? registeredProperty(model, limit) : nullptr;
    if (!l || !(p->fv().Real() > l->fv().Real())) return true;
    return fail(why, prefix + name + " = " + formatReal(p->fv().Real()) + " lies above " + prefix + limit +
                         " = " + formatReal(l->fv().Real()) + ": " + what);
  }
};

bool stands(const Check& c, std::string* why) {
  const SettingRules& rules = settingRules();
  for (const SubmodelValues& r : rules.submodelValues)
    if (!c.values(r.type, r.option, r.values, r.what, why)) return false;
  for (const SubmodelKeys& r : rules.submodelKeys)
    if (!c.keys(r.type, r.method, r.value, r.keys, why)) return false;
  for (const SubmodelPositive& r : rules.submodelPositive)
    if (!c.positive(r.type, r.name, r.what, why)) return false;
  for (const SubmodelNotAbove& r : rules.submodelNotAbove)
    if (!c.notAbove(r.type, r.name, r.limit, r.what, why)) return false;
  for (const SubmodelCheck check : rules.submodelChecks)
    if (!check(c.model, why)) return false;
  return true;
}

// The row of the root's type when value is one of its linked values.
const SubmodelLinked* linkRow(const QZ_ModelType& root, const QZ_VarParam& value) {
  const QZ_VarParam* v = &value;
  if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
  const QZ_Containable* own = v->elementArray() ? v->elementArray() : v;
  if (own->RegisteredIn() != &root) return nullptr;
  const Check check{root, ""};
  for (const SubmodelLinked& row : settingRules().submodelLinked) {
    if (!check.is(row.type)) continue;
    for (const std::string& linked : split(row.values, "|"))
      if (equalFolded(linked, own->PropertyName())) return &row;
  }
  return nullptr;
}

}  // namespace

bool linkedByParent(const QZ_ModelType& root, const QZ_VarParam& value) {
  return linkRow(root, value) != nullptr;
}

std::string linkedValuesUnstated(const QZ_ModelType& root, const std::vector<const QZ_VarParam*>& values) {
  const SubmodelLinked* row = nullptr;
  std::vector<std::string> paths;
  for (const QZ_VarParam* v : values) {
    row = linkRow(root, *v);
    if (!row) return "";
    if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
    if (std::string path = pathOf(*v, &root); std::find(paths.begin(), paths.end(), path) == paths.end())
      paths.push_back(std::move(path));
  }
  if (!row) return "";
  std::sort(paths.begin(), paths.end());
  constexpr size_t kShown = 4;
  std::vector<std::string> shownPaths(paths.begin(), paths.begin() + std::min(kShown, paths.size()));
  if (paths.size() > kShown) shownPaths.push_back(std::to_string(paths.size() - kShown) + " more");
  std::string list;
  for (size_t i = 0; i < shownPaths.size(); ++i)
    list += (i == 0 ? "" : i + 1 == shownPaths.size() ? " and " : ", ") + shownPaths[i];
  const bool one = paths.size() == 1;
  return std::string(row->type) + " run alone: " + list + (one ? " is" : " are") + " given by " +
         row->parent + " through its links, and no equation of its own states " + (one ? "it" : "them") +
         ": fix " + (one ? "it" : "them") + " (" + paths.front() + ".SPEC=Fixed) and give " +
         (one ? "its value" : "their values");
}

bool submodelSettingsStand(QZ_ModelType& root, std::string* why) {
  for (const auto& [model, depth] : objectTree(root)) {
    const std::string path = model == &root ? std::string() : treePath(*model);
    const Check check{*model, path.empty() ? std::string() : path + "."};
    if (!stands(check, why)) return false;
  }
  return true;
}

}  // namespace tekmo
