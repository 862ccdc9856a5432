// Assignment statements copied as test data (tests/data/*_statements*.tsv) and held against what the
// recorder saw: each row gives number, condition (as read), target ({i}, {c}, {x}: a loop's element),
// facet (- for the property itself) and value (a constant by its kind, or what the case gives).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/model.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/values.h"

namespace testsupport {

struct StatementRow {
  int number = 0;
  std::string condition, target, facet, value;
};

inline std::map<int, StatementRow> statementRows(const std::string& file) {
  std::ifstream in(std::string(VORTA3_TEST_DATA) + "/" + file);
  EXPECT_TRUE(in) << file;
  std::map<int, StatementRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    StatementRow row;
    std::string number;
    std::getline(cells, number, '\t');
    row.number = std::stoi(number);
    std::getline(cells, row.condition, '\t');
    std::getline(cells, row.target, '\t');
    std::getline(cells, row.facet, '\t');
    std::getline(cells, row.value);
    rows[row.number] = row;
  }
  return rows;
}

// A value the row names but cannot give itself ("copy X"): kind and the rest, to the recorded text.
using RowValue = std::function<std::optional<std::string>(const std::string& kind, const std::string& rest)>;

// The row's line as recordedLine writes it, with the loop's elements in place of the braces and the
// value the case gives (given) or the row's own.
inline std::string rowLine(const StatementRow& row, const std::vector<std::string>& keys,
                           const std::string& given, const RowValue& other = nullptr) {
  std::string target = row.target, value = row.value;
  for (const std::string& key : keys) {
    const size_t at = target.find('{');
    if (at == std::string::npos) {
      ADD_FAILURE() << row.number << " has no place for " << key;
      break;
    }
    const std::string place = target.substr(at, target.find('}', at) - at + 1);
    target.replace(at, place.size(), key);
    for (size_t v = value.find(place); v != std::string::npos; v = value.find(place))
      value.replace(v, place.size(), key);
  }
  if (target.find('{') != std::string::npos) ADD_FAILURE() << row.number << " needs its loop's elements";
  const std::string head =
      std::to_string(row.number) + " " + target + (row.facet == "-" ? "" : "." + row.facet) + " = ";
  if (!given.empty()) return head + given;
  const std::string kind = value.substr(0, value.find(' ')), rest = value.substr(value.find(' ') + 1);
  if (kind == "spec") return head + "specification spec " + rest;
  if (kind == "real") return head + "real " + VXValue::FromReal(std::stod(rest)).Describe();
  if (kind == "string" || kind == "integer" || kind == "logical" || kind == "set") return head + value;
  if (kind == "index") return head + "integer " + rest;
  if (other)
    if (std::optional<std::string> text = other(kind, rest)) return head + *text;
  ADD_FAILURE() << row.number << ": the case gives no value for \"" << value << "\"";
  return head + "?";
}

// The lines the reached rows give: "446-459" (each once), "493 A" (with its loop's elements),
// "469 = real 0.75" (the value of a computed row), "469 skipped" (not assigned, and why recorded),
// "missing: ..." (a missing element the host recorded, as it recorded it).
inline std::vector<std::string> reachedLines(const std::map<int, StatementRow>& rows,
                                             const std::vector<std::string>& reached,
                                             const RowValue& other = nullptr) {
  std::vector<std::string> out;
  for (const std::string& entry : reached) {
    if (entry.rfind("missing: ", 0) == 0) {
      out.push_back(entry);
      continue;
    }
    std::istringstream words(entry.substr(0, entry.find(" = ")));
    std::string numbers, key;
    words >> numbers;
    std::vector<std::string> keys;
    while (words >> key) keys.push_back(key);
    const size_t dash = numbers.find('-');
    const int first = std::stoi(numbers);
    const int last = dash == std::string::npos ? first : std::stoi(numbers.substr(dash + 1));
    for (int n = first; n <= last; ++n) {
      if (!rows.contains(n)) {
        ADD_FAILURE() << "no row " << n;
        continue;
      }
      if (keys == std::vector<std::string>{"skipped"}) {
        out.push_back(std::to_string(n) + " skipped");
        continue;
      }
      const size_t given = entry.find(" = ");
      out.push_back(
          rowLine(rows.at(n), keys, given == std::string::npos ? "" : entry.substr(given + 3), other));
    }
  }
  return out;
}

// What one event of a statement says, names relative to root: an assignment as "number
// target[.facet] = kind value", an internal index set as "number set = set value", a statement not made
// as "number skipped", a missing element as "missing: ..."; nothing for other events.
inline std::optional<std::string> recordedLine(const tekmo::Event& e, const QZ_Container* root) {
  if (e.kind == tekmo::EventKind::FindMiss) return "missing: " + e.outcome;
  if (!e.hasContext) return std::nullopt;
  if (e.kind == tekmo::EventKind::Error) return std::to_string(e.stmt) + " skipped";
  if (e.kind == tekmo::EventKind::InitialiseInternalIndexSet)
    return std::to_string(e.stmt) + " " + e.name + " = set " + e.detail;
  if (e.kind != tekmo::EventKind::Assign) return std::nullopt;
  EXPECT_EQ(e.detail.find("nan"), std::string::npos) << e.stmt;
  EXPECT_EQ(e.detail.find("inf"), std::string::npos) << e.stmt;
  const auto* target = static_cast<const QZ_VarParamProp*>(e.object);
  return std::to_string(e.stmt) + " " + tekmo::pathOf(*target, root) +
         (e.facet.empty() ? "" : "." + e.facet) + " = " + e.valueKind + " " + e.detail;
}

// What the statements of object recorded from event first on: of its own type (level 0) or of a base
// level steps down (whose values carry an a that many less), and every missing element met while it
// ran. Names relative to object.
inline std::vector<std::string> recordedBy(const QZ_ModelType& object, int level = 0, size_t first = 0) {
  const void* self = static_cast<const QZ_Containable*>(&object);
  const tekmo::EventLog& events = tekmo::recorder().events();
  unsigned top = 0;
  for (size_t i = first; i < events.size(); ++i)
    if (events[i].context == self && events[i].hasContext) top = std::max(top, events[i].a);
  std::vector<std::string> out;
  for (size_t i = first; i < events.size(); ++i) {
    const tekmo::Event& e = events[i];
    if (e.context != self || (e.hasContext && e.a + level != top) || (!e.hasContext && level)) continue;
    if (std::optional<std::string> line = recordedLine(e, &object)) out.push_back(*line);
  }
  return out;
}

}  // namespace testsupport
