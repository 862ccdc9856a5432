// Holds what a reaction structure's assignments recorded against its statements, copied as test data
// (tests/data/reaction_*_statements.tsv): each reached row, with its loop's element, gives the
// expected target, facet and value; a computed row takes the value the case gives.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/paths.h"
#include "host/recorder.h"

namespace kinetics {

struct StatementRow {
  int number = 0;
  std::string target, facet, kind, value;
};

inline std::map<int, StatementRow> statementRows(const std::string& file) {
  std::ifstream in(std::string(VORTA3_TEST_DATA) + "/" + file);
  std::map<int, StatementRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    StatementRow row;
    std::string number;
    std::getline(cells, number, '\t');
    row.number = std::stoi(number);
    std::getline(cells, row.target, '\t');
    std::getline(cells, row.facet, '\t');
    std::getline(cells, row.kind, '\t');
    std::getline(cells, row.value);
    rows[row.number] = row;
  }
  return rows;
}

// The statements of the object's own type (its own context) since the recorder was cleared, as
// "number target[.facet] = kind value" lines; index sets as "number set = value".
inline std::vector<std::string> recordedStatements(const QZ_ModelType& object) {
  std::vector<std::string> out;
  for (const tekmo::Event& e : tekmo::recorder().events()) {
    if (!e.hasContext || e.context != &object) continue;
    if (e.kind == tekmo::EventKind::Assign)
      out.push_back(std::to_string(e.stmt) + " " + e.name + (e.facet.empty() ? "" : "." + e.facet) + " = " +
                    e.valueKind + " " + e.detail);
    else if (e.kind == tekmo::EventKind::InitialiseInternalIndexSet)
      out.push_back(std::to_string(e.stmt) + " " + e.name + " = " + e.detail);
  }
  return out;
}

// The lines the reached rows give: "6-10" (each once), "11 X" (with the loop's element), "9 = 3"
// (the value of a computed row).
inline std::vector<std::string> expectedStatements(const std::string& file,
                                                   const std::vector<std::string>& reached) {
  const std::map<int, StatementRow> rows = statementRows(file);
  std::vector<std::string> out;
  for (const std::string& entry : reached) {
    const size_t given = entry.find(" = ");
    std::istringstream words(entry.substr(0, given));
    std::string numbers, key;
    words >> numbers >> key;
    const size_t dash = numbers.find('-');
    const int first = std::stoi(numbers);
    const int last = dash == std::string::npos ? first : std::stoi(numbers.substr(dash + 1));
    for (int n = first; n <= last; ++n) {
      if (!rows.contains(n)) {
        ADD_FAILURE() << file << " has no row " << n;
        continue;
      }
      const StatementRow& row = rows.at(n);
      std::string target = row.target;
      if (const size_t at = target.find("{x}"); at != std::string::npos) target.replace(at, 3, key);
      const std::string value = given == std::string::npos ? row.value : entry.substr(given + 3);
      const std::string head =
          std::to_string(n) + " " + target + (row.facet == "-" ? "" : "." + row.facet) + " = ";
      out.push_back(head + (row.kind == "set" ? value : row.kind + " " + value));
    }
  }
  return out;
}

}  // namespace kinetics
