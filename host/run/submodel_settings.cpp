/*
 * Holds a model and its submodels to the rows of settingRules(), and words what is missing when a
 * type meant to sit inside a parent is run alone. submodelSettingsStand walks the object tree and
 * puts a Check on each model, whose methods pass wherever a row's type or property does not apply,
 * so one set of tables serves all models. linkRow ties a value to the row that says a parent links
 * it; linkedByParent and linkedValuesUnstated rest on it. linkedValuesUnstated also reruns the
 * structural check through its callback as it picks values to give. An empty string means there is
 * nothing to tell, and a false return comes with the reason in why.
 */
#include "host/run/submodel_settings.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "host/equations.h"
#include "host/model.h"
#include "host/paths.h"
#include "host/print.h"
#include "host/references.h"
#include "host/run/driver.h"
#include "host/run/setting_rules.h"
#include "host/run/settings_lookup.h"
#include "host/run/structure/structure_check.h"
#include "host/text.h"

namespace tekmo {

namespace {

struct Check {
  const QZ_ModelType& model;
  std::string prefix;  // the submodel's path and a dot, or nothing for the root

  // Rows name a type bare; the full name is put together here, with a tab before the version.
  // Derived types match too, so a row for a base type also governs the types built on it.
  bool is(const char* type) const {
    return model.ContainerDerivesFrom(("Model " + std::string(type) + "\tV12").c_str());
  }

  // Passes when the model is not of the type or has no such option. The comparison ignores case,
  // and the list for the message is built while searching: alternatives "A|B|C" end as A, B or C.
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

  // Two rules in one: a name in the key list must be a component whatever the method is, while an
  // empty list is refused only when the method is set to value.
  bool keys(const char* type, const char* method, const char* value, const char* keys,
            std::string* why) const {
    const QZ_VarParamProp* m = is(type) ? registeredProperty(model, method) : nullptr;
    const QZ_VarParamProp* k = m ? registeredProperty(model, keys) : nullptr;
    if (!k) return true;
    const VXValue& set = k->fv();
    // Both sides are lowered before they meet, so a key matches its component whatever its case.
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

  // Zero itself is refused, and so is a value that is not a number, since neither compares above
  // 0.
  bool positive(const char* type, const char* name, const char* what, std::string* why) const {
    const QZ_VarParamProp* p = is(type) ? registeredProperty(model, name) : nullptr;
    if (!p || p->fv().Real() > 0) return true;
    return fail(why, prefix + name + " = " + formatReal(p->fv().Real()) + ": " + what + " is not above 0");
  }

  // Equality passes: 5 against a limit of 5 stands, 5.1 does not. A model lacking either property
  // passes.
  bool notAbove(const char* type, const char* name, const char* limit, const char* what,
                std::string* why) const {
    const QZ_VarParamProp* p = is(type) ? registeredProperty(model, name) : nullptr;
    const QZ_VarParamProp* l = p ? registeredProperty(model, limit) : nullptr;
    if (!l || !(p->fv().Real() > l->fv().Real())) return true;
    return fail(why, prefix + name + " = " + formatReal(p->fv().Real()) + " lies above " + prefix + limit +
                         " = " + formatReal(l->fv().Real()) + ": " + what);
  }
};

// Stops at the first row that fails, so the order of the tables decides which problem the user
// hears of. The functions in submodelChecks get the model alone, without the prefix.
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

// The row of the type of the model that holds value when it is one of its linked values; only of the
// root's, where root is given.
const SubmodelLinked* linkRow(const QZ_ModelType* root, const QZ_VarParam& value) {
  // Rows name whole properties of a model, so a derivative is first traced to its variable and an
  // array element to its array; the holder is then the model in which that property is registered.
  const QZ_VarParam* v = &value;
  if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
  const QZ_Containable* own = v->elementArray() ? v->elementArray() : v;
  const QZ_Container* in = own->RegisteredIn();
  const QZ_ModelType* holder = in ? in->AsModel() : nullptr;
  if (!holder || (root && holder != root)) return nullptr;
  const Check check{*holder, ""};
  // The first row that fits both the type and the property wins.
  for (const SubmodelLinked& row : settingRules().submodelLinked) {
    if (!check.is(row.type)) continue;
    for (const std::string& linked : split(row.values, "|"))
      if (equalFolded(linked, own->PropertyName())) return &row;
  }
  return nullptr;
}

}  // namespace

bool linkedByParent(const QZ_ModelType* root, const QZ_VarParam& value) {
  return linkRow(root, value) != nullptr;
}

// Works in rounds: pick as many values as are unmatched, ask withGiven what remains, and go on
// while the remainder is still only the parent's to give. The callback runs for each candidate
// tried and again after each round. Returns an empty string when the first findings are not such a
// gap.
std::string linkedValuesUnstated(
    const QZ_ModelType& root, const StructureFindings& first,
    const std::function<StructureFindings(const std::vector<const QZ_VarParam*>& given)>& withGiven) {
  // Short of the parent's values alone: the gap a user closes by giving them.
  const auto linkedGap = [&](const StructureFindings& f) {
    // The test for an empty unmatched list matters twice: all_of would hold for it, and the code
    // below takes its front element.
    return !f.square() && f.toGive && f.over.empty() && !f.unmatched.empty() &&
           std::all_of(f.unmatched.begin(), f.unmatched.end(),
                       [&](const QZ_VarParam* v) { return linkRow(&root, *v) != nullptr; });
  };
  if (!linkedGap(first)) return "";
  // The first unmatched value's row sets the order for all candidates and the type and parent
  // named in the message.
  const SubmodelLinked* row = linkRow(&root, *first.unmatched.front());
  const std::vector<std::string> order = split(row->values, "|");
  const auto rank = [&](const QZ_VarParam* v) {
    const QZ_Containable* own = v->elementArray() ? v->elementArray() : v;
    for (size_t i = 0; i < order.size(); ++i)
      if (equalFolded(order[i], own->PropertyName())) return i;
    // A value the row does not list sorts after those it does.
    return order.size();
  };
  // A derivative stands for its variable here, so that both count as one candidate and the setting
  // is told for the variable.
  const auto variable = [](const QZ_VarParam* v) {
    const QZ_DerivativeVariable* d = v->AsDerivative();
    return d ? &d->Of() : v;
  };
  std::vector<const QZ_VarParam*> given;
  std::vector<std::string> paths;
  for (StructureFindings f = first;;) {
    const size_t before = given.size();
    // Which of the parent's values the part leaves free is the matching's choice; a user gives them in
    // the row's order (the temperature before the composition that, with an enthalpy, would state it):
    // each in turn where, given with those before it, nothing is stated twice.
    std::vector<const QZ_VarParam*> candidates;
    for (const auto* list : {&f.unmatched, &f.under})
      for (const QZ_VarParam* v : *list)
        if (v = variable(v); linkRow(&root, *v) &&
                             std::find(candidates.begin(), candidates.end(), v) == candidates.end() &&
                             std::find(given.begin(), given.end(), v) == given.end())
          candidates.push_back(v);
    // The sort is stable, so elements of one array, which share a rank, keep the order in which
    // the findings gave them.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const QZ_VarParam* a, const QZ_VarParam* b) { return rank(a) < rank(b); });
    for (const QZ_VarParam* v : candidates) {
      // With two unmatched and candidates a, b, c: a is kept, b is dropped if it states something
      // twice, c is then tried, and the round ends at two.
      if (given.size() - before == f.unmatched.size()) break;
      given.push_back(v);
      if (!withGiven(given).over.empty()) given.pop_back();
    }
    // Where the order finds too few, the matching's own choice.
    if (given.size() - before < f.unmatched.size()) {
      // Drops this round's partial picks only; those of earlier rounds stay, as the current
      // findings were made with them given.
      given.resize(before);
      for (const QZ_VarParam* v : f.unmatched)
        if (std::find(given.begin(), given.end(), variable(v)) == given.end()) given.push_back(variable(v));
    }
    for (size_t i = before; i < given.size(); ++i) paths.push_back(pathOf(*given[i], &root));
    // A round that adds nothing would repeat itself without end.
    if (given.size() == before) break;
    // Given those, another branch may read more of them; any other gap is the next run's to tell.
    f = withGiven(given);
    if (!linkedGap(f)) break;
  }
  // unique removes only neighbours that are equal, so the sort must come first.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  // Each value by the setting that fixes it, as a user writes it: every one, so that one run closes.
  std::vector<std::string> settings;
  for (const std::string& path : paths) settings.push_back(path + ".SPEC=Fixed");
  const bool one = paths.size() == 1;
  return std::string(row->type) + " run alone: " + listed(paths, 4) + (one ? " is" : " are") + " given by " +
         row->parent + " through its links, and no equation of its own states " + (one ? "it" : "them") +
         ": fix " + (one ? "it" : "them") + " (" + listed(settings) + ") and give " +
         (one ? "its value" : "their values");
}

// Looks at the root's own properties, not those of its submodels; one external reference whose
// link failed is enough.
bool holderRead(const QZ_ModelType& root) {
  for (const QZ_Containable* p : root.Properties())
    if (const auto* external = dynamic_cast<const QZ_ExternalBase*>(p); external && external->LinkFailed())
      return true;
  return false;
}

// The first row whose type fits decides. For a type that also has a linked row, readHolder must be
// true, or the answer is empty at once.
std::string heldOnlyInside(const QZ_ModelType& root, bool readHolder) {
  const Check check{root, ""};
  // A type its parent also links runs alone until it reads a reference (a user reaction's stage
  // holdups): its other problems are its own.
  const auto linked = [&] {
    return std::any_of(settingRules().submodelLinked.begin(), settingRules().submodelLinked.end(),
                       [&](const SubmodelLinked& row) { return check.is(row.type); });
  };
  for (const SubmodelHeld& row : settingRules().submodelHeld) {
    if (!check.is(row.type)) continue;
    if (!readHolder && linked()) return "";
    std::vector<std::string> read;
    for (const QZ_Containable* p : root.Properties())
      if (const auto* external = dynamic_cast<const QZ_ExternalBase*>(p); external && external->LinkFailed())
        read.push_back(p->PropertyName());
    // Sorted so that the names told do not depend on the order of registration.
    std::sort(read.begin(), read.end());
    return std::string(row.type) + " reads values of the model that holds it" +
           (read.empty() ? "" : " (" + listed(read, 3) + ")") + " and runs only inside " + row.parent +
           ": run " + row.parent + " with " + row.how;
  }
  return "";
}

// The root's settings are told without a path, a submodel's with its path and a dot in front. The
// first model that fails ends the walk.
bool submodelSettingsStand(QZ_ModelType& root, std::string* why) {
  for (const auto& [model, depth] : objectTree(root)) {
    const std::string path = model == &root ? std::string() : treePath(*model);
    const Check check{*model, path.empty() ? std::string() : path + "."};
    if (!stands(check, why)) return false;
  }
  return true;
}

}  // namespace tekmo
