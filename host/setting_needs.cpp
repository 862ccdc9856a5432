/*
 * Rule rows are checked against what a model's root holds, and the first breach is told in words.
 * For settings, a row applies when its type matches and its conditions hold; if the option it
 * needs then holds another value, the setting's values are gathered and the first one the row
 * covers is reported. Component-list options take a simpler path, with each element compared
 * against the option's listed values.
 */
#include "host/setting_needs.h"

#include <string_view>
#include <vector>

#include "host/arrays.h"
#include "host/baselib.h"
#include "host/model.h"
#include "host/print.h"
#include "host/setting_rules.h"
#include "host/settings_lookup.h"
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

// The pointer is to the value inside the root's own property, and is null when the root registers
// no property of that name.
const VXValue* valueOf(const QZ_ModelType& root, const std::string& name) {
  const auto* p = registeredProperty(root, name.c_str());
  return p ? &p->fv() : nullptr;
}

// One condition, "OPTION=A|B", "OPTION!=A|B", "OPTION>=N" (an integer) or "OPTION>X" (a number), of
// the root's options and values; a condition on one the root lacks holds nothing.
struct Test {
  std::string option, op, operand;
  // Splits at the first run of operator characters: "OPTION>=3" gives "OPTION", ">=" and "3". The
  // text must hold an operator and an operand, since substr throws when the search for the
  // operand's start finds nothing.
  explicit Test(const std::string& text) {
    const size_t at = text.find_first_of("!=>");
    option = text.substr(0, at);
    const size_t end = text.find_first_not_of("!=>", at);
    op = text.substr(at, end - at);
    operand = text.substr(end);
  }
  bool holds(const VXValue& v) const {
    if (op == ">=") return v.Integer() >= std::stoi(operand);
    // An integer is widened to double here, so 3 passes "OPTION>2.5"; ">=" above compares whole
    // numbers only.
    if (op == ">") return (v.ValueType() == vt::Integer ? v.Integer() : v.Real()) > std::stod(operand);
    const bool in = among(plain(v), operand);
    return op == "=" ? in : !in;
  }
};

bool whenHolds(const QZ_ModelType& root, const SettingNeed& row) {
  // The conditions are joined by "and": the first that fails, or names an option the root lacks,
  // rules the row out.
  for (const std::string& condition : split(row.when, "; ")) {
    const Test test(condition);
    const VXValue* v = valueOf(root, test.option);
    if (!v || !test.holds(*v)) return false;
  }
  return true;
}

// The values the setting holds, each with the words that name it: an option's own, every element of
// an array of options, every connection of a multiport.
std::vector<std::pair<std::string, std::string>> settingValues(const QZ_ModelType& root,
                                                               const SettingNeed& row) {
  // The first of each pair is for the message, the second is the plain value to match against the
  // row. A setting the root lacks gives an empty list, so its row reports nothing.
  std::vector<std::pair<std::string, std::string>> out;
  const QZ_Containable* setting = root.FindRegistered(row.setting);
  if (!setting) return out;
  if (const auto* array = dynamic_cast<const QZ_Matrix*>(setting)) {
    for (const QZ_Matrix::Entry* e : array->Entries())
      if (const auto* p = dynamic_cast<const QZ_VarParamProp*>(e->element))
        out.emplace_back(row.setting + array->IndexText(e->index) + " " + written(p->fv()), plain(p->fv()));
  } else if (const auto* port = dynamic_cast<const QZ_MULTIPORT_BaseType*>(setting)) {
    // A connection has no value to match, so its second text is empty.
    const VXValue& connections = port->ConnectionSet.fv();
    for (int i = 0; i < connections.SetSize(); ++i)
      out.emplace_back(std::string(row.setting) + " connected to " + shown(connections.String(i)), "");
  } else if (const auto* p = dynamic_cast<const QZ_VarParamProp*>(setting)) {
    out.emplace_back(std::string(row.setting) + " " + written(p->fv()), plain(p->fv()));
  }
  return out;
}

}  // namespace

bool settingsTakeEffect(const QZ_ModelType& root, const std::string& type, std::string* why) {
  for (const SettingNeed& row : settingRules().needs) {
    if (!equalFolded(row.type, type) || !whenHolds(root, row)) continue;
    const Test needs(row.needs);
    const VXValue* option = valueOf(root, needs.option);
    // A needed option the root lacks is passed over, not reported. With needs "MODE=A|B", a MODE
    // of A ends the row here, while C goes on to the setting's values.
    if (!option || needs.holds(*option)) continue;
    for (const auto& [named, value] : settingValues(root, row))
      if (!*row.values || among(value, row.values))
        return fail(why, named + ": " + row.why + "; " + needs.option + " is " + written(*option));
  }
  return true;
}

bool optionValuesKnown(const std::string& option, const std::vector<std::string>& elements,
                       std::string* why) {
  for (const OptionValues& o : settingRules().optionValues) {
    // An option without a row is accepted with any elements.
    if (!equalFolded(o.option, option)) continue;
    for (const std::string& e : elements) {
      if (among(e, o.values)) continue;
      std::string valid;
      for (const std::string& v : split(o.values, "|")) valid += (valid.empty() ? "" : ", ") + shown(v);
      return fail(why, "component-list option " + shown(option) + ": " + shown(e) + " is none of " + valid);
    }
  }
  return true;
}

}  // namespace tekmo
