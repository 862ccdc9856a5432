// What a selected polymer reaction type needs from the user's settings besides being switched on: the
// components of its roles, an attribute that reads its rates, or, for a type every run needs, the
// switch itself. A selected type whose need is left out states its equations over an empty role (no
// rate at all) or rates nothing reads; the run says so once per type in the user's words. Each family
// keeps its needs as a table beside its kinetics and reads it through reportUnmetNeeds.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "declarations/equations/registration_reports.h"

namespace polymer {

// A role whose components the type's rates run over: words says one of them ("co-catalyst"), setting
// is what the user names them with ("COCATALYST").
struct RoleNeed {
  const char* type;
  decl::SetSource codes;  // the type's per-code set: its code while the type is selected
  decl::SetSource role;
  const char* words;
  const char* setting;
};

// An attribute without which nothing reads the type's rates. Any one of the attributes serves.
struct AttributeNeed {
  const char* type;
  decl::SetSource codes;
  std::vector<std::pair<decl::SetSource, const char*>> attributes;  // a selection and the attribute
  const char* words;   // what the first attribute is ("site attribute")
  const char* option;  // the component-list option that selects them ("POLY-ATT")
};

// A type without which a balance every run states has nothing to state its unknown with, or the
// kinetics form no polymer; with no type named (""), any one type of the family's REACTION switched on
// will do.
struct TypeNeed {
  const char* type;
  decl::SetSource codes;
  const char* why;
};

struct Needs {
  std::vector<RoleNeed> roles;  // a type's rows stand together
  std::vector<AttributeNeed> attributes;
  std::vector<TypeNeed> types;
};

inline std::string quote(const char* text) { return "\"" + std::string(text) + "\""; }

// The problem of one type's role rows ("" when none is unmet).
inline std::string unmetRoles(const std::vector<RoleNeed>& rows, const decl::Context& c) {
  if (rows.front().codes.size(c) == 0) return "";
  std::vector<std::string> missing;
  for (const RoleNeed& row : rows)
    if (row.role.size(c) == 0) missing.push_back(std::string("no ") + row.words + " (" + row.setting + ")");
  if (missing.empty()) return "";
  std::string named;
  for (size_t i = 0; i < missing.size(); ++i)
    named += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
  return "the reaction type " + quote(rows.front().type) + " is selected but the structure names " + named +
         ": none of its rates is stated";
}

inline std::string unmetAttribute(const AttributeNeed& need, const decl::Context& c) {
  if (need.codes.size(c) == 0) return "";
  for (const auto& [selection, attribute] : need.attributes)
    if (selection(c) >= attribute) return "";
  std::string alternatives;
  for (size_t i = 1; i < need.attributes.size(); ++i)
    alternatives += (i == 1 ? " (nor " : " or ") + quote(need.attributes[i].second);
  if (!alternatives.empty()) alternatives += ")";
  return "the reaction type " + quote(need.type) + " is selected but the " + need.words + " " +
         quote(need.attributes.front().second) + " is not" + alternatives + ": no equation reads its rates; select " +
         (alternatives.empty() ? "it" : "one of them") + " in the component-list option " + need.option;
}

// One report per type whose need is unmet, made at registration in the order of the table; the
// equations stay as stated.
inline void reportUnmetNeeds(decl::Program& p, const Needs& needs) {
  for (size_t first = 0, end = 0; first < needs.roles.size(); first = end) {
    while (end < needs.roles.size() && std::string(needs.roles[end].type) == needs.roles[first].type) ++end;
    std::vector<RoleNeed> rows(needs.roles.begin() + static_cast<std::ptrdiff_t>(first),
                               needs.roles.begin() + static_cast<std::ptrdiff_t>(end));
    p.raw(decl::reportAtRegistration("REACTION",
                                     [rows](const decl::Context& c) { return unmetRoles(rows, c); }));
  }
  for (const AttributeNeed& need : needs.attributes)
    p.raw(decl::reportAtRegistration("REACTION",
                                     [need](const decl::Context& c) { return unmetAttribute(need, c); }));
  // With no type switched on, the line that says so names what to switch on; a named type's line
  // would only repeat it.
  std::vector<decl::SetSource> anyType;
  for (const TypeNeed& need : needs.types)
    if (*need.type == '\0') anyType.push_back(need.codes);
  for (const TypeNeed& need : needs.types)
    p.raw(decl::reportAtRegistration("REACTION", [need, anyType](const decl::Context& c) -> std::string {
      if (need.codes.size(c) != 0) return "";
      if (*need.type == '\0') return std::string("no reaction type of REACTION is switched on: ") + need.why;
      for (const decl::SetSource& selected : anyType)
        if (selected.size(c) == 0) return "";
      return "the reaction type " + quote(need.type) + " is not selected: " + need.why;
    }));
}

}  // namespace polymer
