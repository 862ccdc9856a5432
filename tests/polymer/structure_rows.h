// A polymer structure's statements held against their rows (copied as test data): every recorded
// assignment names its row's target with the loops' elements in place, its facet and the value the
// row gives.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "host/paths.h"
#include "host/recorder.h"
#include "tests/support/statement_rows.h"
#include "tests/support/values.h"

namespace polymer {

// One recorded assignment: its statement, the loops' elements as its target names them, and the
// value with its kind as recorded.
struct Reached {
  int number = 0;
  std::string keys, value;
};

inline std::string escaped(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

// The value a row gives, as recorded; "" for one the case computes.
template <class S>
std::string rowValue(S& s, const std::string& value) {
  const std::string kind = value.substr(0, value.find(' ')), rest = value.substr(value.find(' ') + 1);
  if (value.find('{') != std::string::npos && (kind == "string" || kind == "computed")) return "";
  if (kind == "integer" || kind == "string" || kind == "set") return value;
  if (kind == "spec") return "specification spec " + rest;
  if (kind == "real") return "real " + VXValue::FromReal(std::stod(rest)).Describe();
  if (kind == "components") return "set " + s.ComponentList.fv().Describe();
  if (kind == "option") return "set " + s.ComponentList.Options()(rest.c_str()).v().Describe();
  if (kind == "copy")
    return "set " + static_cast<QZ_VarParamProp*>(s.FindRegistered(rest.c_str()))->fv().Describe();
  if (kind == "range") {
    std::string set;
    for (int i = 1; i <= static_cast<QZ_VarParamProp*>(s.FindRegistered(rest.c_str()))->Integer(); ++i)
      set += (set.empty() ? "" : ", ") + std::to_string(i);
    return "set {" + set + "}";
  }
  return "";
}

// The structure's assignments recorded since the log was cleared, in order, each held against its
// row: the target is the row's with the loops' elements in place of {x}, the facet is the row's, and
// a value the row gives (a constant, a copy, the component list, an option, a range, or the one its
// condition gives the other branch) is the one recorded.
template <class S>
std::vector<Reached> reached(S& s, const std::map<int, testsupport::StatementRow>& rows) {
  static const std::regex place(R"(\\\{[a-z]\\\})");
  std::vector<Reached> out;
  for (const tekmo::Event* e : tekmo::recorder().of(tekmo::EventKind::Assign)) {
    if (!e->hasContext) continue;
    const auto row = rows.find(e->stmt);
    if (row == rows.end()) {
      ADD_FAILURE() << "no row " << e->stmt;
      continue;
    }
    const testsupport::StatementRow& r = row->second;
    const std::string target = tekmo::pathOf(*static_cast<const QZ_VarParamProp*>(e->object), &s);
    std::smatch keys;
    if (!std::regex_match(target, keys, std::regex(std::regex_replace(escaped(r.target), place, "(.*)")))) {
      ADD_FAILURE() << e->stmt << ": " << target << " is no " << r.target;
      continue;
    }
    Reached got{e->stmt, "", e->valueKind + " " + e->detail};
    std::string value = r.value;
    static const std::regex placeholder(R"(\{[a-z]\})");
    std::sregex_iterator at(r.target.begin(), r.target.end(), placeholder);
    for (size_t k = 1; k < keys.size(); ++k, ++at) {
      got.keys += (k > 1 ? ", " : "") + keys[k].str();
      for (size_t v = value.find(at->str()); v != std::string::npos; v = value.find(at->str()))
        value.replace(v, at->length(), keys[k].str());
    }
    EXPECT_EQ(e->facet, r.facet == "-" ? "" : r.facet) << e->stmt << " " << target;
    // A row whose condition gives another value for its other branch: "(or ...: string "")".
    const size_t other = r.condition.find(": ");
    const bool otherBranch = other != std::string::npos &&
                             got.value == r.condition.substr(other + 2, r.condition.rfind(')') - other - 2);
    if (const std::string want = rowValue(s, value); !want.empty() && !otherBranch) {
      EXPECT_EQ(got.value, want) << e->stmt << " " << target;
    }
    out.push_back(got);
  }
  return out;
}

inline std::vector<Reached> of(const std::vector<Reached>& all, int number) {
  std::vector<Reached> out;
  for (const Reached& r : all)
    if (r.number == number) out.push_back(r);
  return out;
}
inline std::vector<std::string> keysOf(const std::vector<Reached>& all, int number) {
  std::vector<std::string> out;
  for (const Reached& r : of(all, number)) out.push_back(r.keys);
  return out;
}
inline std::vector<std::string> valuesOf(const std::vector<Reached>& all, int number) {
  std::vector<std::string> out;
  for (const Reached& r : of(all, number)) out.push_back(r.value);
  return out;
}

// A structure with the user's counts, then values for the elements they make, settled over three
// calls; the last call is recorded alone.
template <class S>
void settle(S& s, const std::vector<std::pair<QZ_VarParamProp*, const char*>>& counts,
            const std::function<void(S&)>& values) {
  for (const auto& [count, value] : counts) testsupport::setText(*count, value);
  s.SetDims();
  s.ExecuteAssignments(1, 0);
  s.SetDims();
  if (values) values(s);
  s.ExecuteAssignments(1, 0);
  s.SetDims();
  tekmo::recorder().clear();
  s.ExecuteAssignments(1, 0);
}

// The internal index sets recorded since the log was cleared: "number pass value".
inline std::vector<std::string> indexSets() {
  std::vector<std::string> out;
  for (const tekmo::Event* e : tekmo::recorder().of(tekmo::EventKind::InitialiseInternalIndexSet))
    if (e->hasContext)
      out.push_back(std::to_string(e->stmt) + " pass " + std::to_string(e->number) + " " + e->detail);
  return out;
}

}  // namespace polymer
