#include "host/run/setting_needs.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "host/arrays.h"
#include "host/baselib.h"
#include "host/model.h"
#include "host/print.h"
#include "host/run/setting_rules.h"
#include "host/run/settings_lookup.h"
#include "host/text.h"

namespace tekmo {

namespace {

// A value as the user writes it (plain), and as a message shows it: a text in quotes, a number or a
// logical bare.
std::string plain(const VXValue& v) {
  switch (v.ValueType()) {
    case vt::Logical:
      return v.Logical() ? "true" : "false";
    case vt::Integer:
      return std::to_string(v.Integer());
    case vt::Real:
      return v.Describe();
    default:
      return v.String();
  }
}
std::string written(const VXValue& v) { return v.ValueType() == vt::String ? shown(v.String()) : plain(v); }

// An option or value of the model by its name, or an element of an array of them by one text
// index, NAME("X"); null where there is none.
const QZ_VarParamProp* propertyOf(const QZ_ModelType& root, const std::string& name) {
  const size_t open = name.find("(\"");
  if (open == std::string::npos || name.size() < open + 4 || name.compare(name.size() - 2, 2, "\")") != 0)
    return registeredProperty(root, name.c_str());
  const QZ_Matrix* array = registeredArray(root, name.substr(0, open).c_str());
  const std::string index = name.substr(open + 2, name.size() - open - 4);
  const QZ_Matrix::Index key(index.c_str());
  return array ? dynamic_cast<const QZ_VarParamProp*>(array->Lookup(&key, 1)) : nullptr;
}

const VXValue* valueOf(const QZ_ModelType& root, const std::string& name) {
  const QZ_VarParamProp* p = propertyOf(root, name);
  return p ? &p->fv() : nullptr;
}

// A value of an option of a model type as the rows' conditions read it: an on value of a switch
// that has several (SwitchOn) as the first of them, which the rows write.
std::string asRowsRead(const std::string& type, const std::string& option, std::string value) {
  const std::string_view name = std::string_view(option).substr(0, option.find('('));
  for (const SwitchOn& s : settingRules().switches)
    if (equalFolded(s.type, type) && equalFolded(s.option, name) && among(value, s.on))
      return split(s.on, "|").front();
  return value;
}

// One condition, "OPTION=A|B", "OPTION!=A|B", "OPTION>=N" (an integer) or "OPTION>X" (a number), of
// the options and values of a root of the type; a condition on one the root lacks holds nothing.
struct Test {
  std::string type, option, op, operand;
  Test(const std::string& text, const char* modelType) : type(modelType) {
    const size_t at = text.find_first_of("!=>");
    option = text.substr(0, at);
    const size_t end = text.find_first_not_of("!=>", at);
    op = text.substr(at, end - at);
    operand = text.substr(end);
  }
  bool holds(const VXValue& v) const {
    if (op == ">=") return v.Integer() >= std::stoi(operand);
    if (op == ">") return (v.ValueType() == vt::Integer ? v.Integer() : v.Real()) > std::stod(operand);
    const bool in = among(asRowsRead(type, option, plain(v)), operand);
    return op == "=" ? in : !in;
  }
};

bool whenHolds(const QZ_ModelType& root, const SettingNeed& row) {
  return conditionsHold(root, row.type, row.when);
}

// A value the setting holds: the words that name it, the value as written, and the property that
// holds it (none for a connection).
struct Held {
  std::string named, value;
  const QZ_VarParamProp* property;
};

// The values the setting holds: an option's own, every element of an array of options, every
// connection of a multiport.
std::vector<Held> settingValues(const QZ_ModelType& root, const SettingNeed& row) {
  std::vector<Held> out;
  const QZ_Containable* setting = root.FindRegistered(row.setting);
  if (!setting) return out;
  if (const auto* array = dynamic_cast<const QZ_Matrix*>(setting)) {
    for (const QZ_Matrix::Entry* e : array->Entries())
      if (const auto* p = dynamic_cast<const QZ_VarParamProp*>(e->element))
        out.push_back({row.setting + array->IndexText(e->index) + " " + written(p->fv()), plain(p->fv()), p});
  } else if (const auto* port = dynamic_cast<const QZ_MULTIPORT_BaseType*>(setting)) {
    const VXValue& connections = port->ConnectionSet.fv();
    for (int i = 0; i < connections.SetSize(); ++i)
      out.push_back(
          {std::string(row.setting) + " connected to " + shown(connections.String(i)), "", nullptr});
  } else if (const auto* p = dynamic_cast<const QZ_VarParamProp*>(setting)) {
    out.push_back({std::string(row.setting) + " " + written(p->fv()), plain(p->fv()), p});
  }
  return out;
}

// The values of the setting of a row whose conditions hold and whose need does not, each with the
// line that says so; the setting is read only with the need failing.
template <typename Each>
void failingValues(const QZ_ModelType& root, const SettingNeed& row, Each each) {
  if (!whenHolds(root, row)) return;
  const Test needs(row.needs, row.type);
  const VXValue* option = valueOf(root, needs.option);
  if (!option || needs.holds(*option)) return;
  for (const Held& held : settingValues(root, row))
    if (!*row.values || among(asRowsRead(row.type, row.setting, held.value), row.values))
      if (!each(held, held.named + ": " + row.why + "; " + needs.option + " is " + written(*option))) return;
}

}  // namespace

bool conditionsHold(const QZ_ModelType& model, const std::string& type, const std::string& when) {
  for (const std::string& condition : split(when, "; ")) {
    const Test test(condition, type.c_str());
    if (test.option.ends_with("(*)")) {
      // Any element of the array meets it.
      const QZ_Matrix* array = registeredArray(model, test.option.substr(0, test.option.size() - 3).c_str());
      bool any = false;
      for (const QZ_Matrix::Entry* e : array ? array->Entries() : std::vector<const QZ_Matrix::Entry*>{})
        if (const auto* p = dynamic_cast<const QZ_VarParamProp*>(e->element))
          any = any || test.holds(p->fv());
      if (!any) return false;
      continue;
    }
    const VXValue* v = valueOf(model, test.option);
    if (!v || !test.holds(*v)) return false;
  }
  return true;
}

int64_t overElements(const QZ_ModelType& model, const std::string& path) {
  const size_t star = path.find("(*).");
  if (star == std::string::npos) return -1;
  const QZ_Matrix* array = registeredArray(model, path.substr(0, star).c_str());
  if (!array) return -1;
  const std::string rest = path.substr(star + 4);
  const bool deeper = rest.find("(*).") != std::string::npos;
  const bool meets = !deeper && rest.find_first_of("!=>") != std::string::npos;
  const std::optional<Test> test = meets ? std::optional<Test>(Test(rest, "")) : std::nullopt;
  int64_t total = 0;
  array->ForEachElement([&](const QZ_Type& element) {
    const QZ_ModelType* m = element.AsModel();
    if (!m) return;
    if (deeper) {
      total += std::max<int64_t>(overElements(*m, rest), 0);
      return;
    }
    const VXValue* v = valueOf(*m, test ? test->option : rest);
    if (!v) return;
    if (test)
      total += test->holds(*v) ? 1 : 0;
    else
      total += std::max<int64_t>(v->ValueType() == vt::Integer ? v->Integer() : v->SetSize(), 0);
  });
  return total;
}

bool givenSettingsTakeEffect(const QZ_ModelType& root, const std::string& type, std::string* why) {
  bool stands = true;
  for (const SettingNeed& row : settingRules().needs) {
    if (!equalFolded(row.type, type)) continue;
    // A value no assignment changes is a user's: the row reads nothing else.
    std::vector<std::string> read = {Test(row.needs, row.type).option};
    for (const std::string& condition : split(row.when, "; ")) read.push_back(Test(condition, row.type).option);
    if (std::any_of(read.begin(), read.end(), [&](const std::string& option) {
          const QZ_VarParamProp* p = option.ends_with("(*)") ? nullptr : propertyOf(root, option);
          return !p || !p->IsUserValue();
        }))
      continue;
    failingValues(root, row, [&](const Held& held, const std::string& line) {
      return held.property && !held.property->IsUserValue() ? true : (stands = fail(why, line));
    });
    if (!stands) return false;
  }
  return true;
}

bool settingsTakeEffect(const QZ_ModelType& root, const std::string& type, std::string* why) {
  bool stands = true;
  for (const SettingNeed& row : settingRules().needs) {
    if (!equalFolded(row.type, type)) continue;
    failingValues(root, row, [&](const Held&, const std::string& line) { return stands = fail(why, line); });
    if (!stands) return false;
  }
  return true;
}

void settingWarnings(const QZ_ModelType& root, const std::string& type, std::vector<SettingWarning>* out) {
  const size_t first = out->size();
  for (const SettingNeed& row : settingRules().warnedNeeds) {
    if (!equalFolded(row.type, type)) continue;
    failingValues(root, row, [&](const Held& held, const std::string& line) {
      // A value the user gave, said once: by the first row it fails.
      if (!held.property || !held.property->IsUserValue() ||
          std::any_of(out->begin() + first, out->end(),
                      [&](const SettingWarning& w) { return w.setting == held.property; }))
        return true;
      out->push_back({held.property, line});
      return true;
    });
  }
}

bool takesOtherValue(const QZ_ModelType& root, const std::string& type, const QZ_VarParamProp& setting) {
  const VXValue& own = setting.fv();
  std::vector<std::string> others;
  if (own.ValueType() == vt::Logical) {
    others.push_back(own.Logical() ? "false" : "true");
  } else if (const auto* option = dynamic_cast<const QZ_STRINGPARAMETER*>(&setting);
             option && own.ValueType() == vt::String && option->VALID.fv().SetSize() > 0) {
    const VXValue& valid = option->VALID.fv();
    for (int i = 0; i < valid.SetSize(); ++i)
      if (!equalFolded(valid.String(i), own.String())) others.push_back(valid.String(i));
  } else {
    return true;
  }
  for (const SettingNeed& row : settingRules().needs) {
    if (!equalFolded(row.type, type) || root.FindRegistered(row.setting) != &setting || !whenHolds(root, row))
      continue;
    const Test needs(row.needs, row.type);
    const VXValue* option = valueOf(root, needs.option);
    if (!option || needs.holds(*option)) continue;
    std::erase_if(others, [&](const std::string& v) { return !*row.values || among(v, row.values); });
  }
  return !others.empty();
}

bool optionValuesKnown(const std::string& option, const std::vector<std::string>& elements,
                       std::string* why) {
  for (const OptionValues& o : settingRules().optionValues) {
    if (!equalFolded(o.option, option)) continue;
    if (o.most > 0 && elements.size() > static_cast<size_t>(o.most)) {
      std::string given;
      for (size_t i = 0; i < elements.size(); ++i)
        given += (i == 0 ? "" : i + 1 == elements.size() ? " and " : ", ") + shown(elements[i]);
      const std::string most = o.most == 1 ? "one value" : std::to_string(o.most) + " values";
      return fail(why, "component-list option " + shown(option) + " takes " + most + ", and " + given +
                           " are given: the run would take the last and drop the others; give " +
                           (o.most == 1 ? "one" : "at most " + std::to_string(o.most)));
    }
    for (const std::string& e : elements) {
      if (!*o.values || among(e, o.values)) continue;
      std::string valid;
      for (const std::string& v : split(o.values, "|")) valid += (valid.empty() ? "" : ", ") + shown(v);
      return fail(why, "component-list option " + shown(option) + ": " + shown(e) + " is none of " + valid);
    }
  }
  return true;
}

}  // namespace tekmo
