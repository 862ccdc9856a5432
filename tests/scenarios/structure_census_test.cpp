// Census of the matrix's structural gaps: which unknowns are left over and which equations are too
// many, by name with the indices left out, and in how many cases. Run by hand:
//   VORTA3_CENSUS_STRIDE=7 [VORTA3_CENSUS_OFFSET=0] [VORTA3_CENSUS_CASES=1] scenarios_tests
//   --gtest_also_run_disabled_tests --gtest_filter='*Census*'
// VORTA3_CENSUS_WRITE=dir writes the cases as case files (case_<k>.json, for tekmo run --case) instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/equations.h"
#include "host/paths.h"
#include "host/run/structure/structure_check.h"
#include "tests/scenarios/run_case.h"
#include "tools/tekmo/case_file.h"

namespace {

// A path with the text inside every index left out: OUT_V.CONNECTION(*).Z(*).
std::string shape(const std::string& path) {
  std::string out;
  int depth = 0;
  for (char ch : path) {
    if (ch == '(') {
      if (depth++ == 0) out += "(*";
      continue;
    }
    if (ch == ')') {
      if (--depth == 0) out += ')';
      continue;
    }
    if (depth == 0) out += ch;
  }
  return out;
}

// A problem's kind: its text with every quoted value left out, up to the first colon after its
// setting's.
std::string kindOf(const std::string& line) {
  std::string out;
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') {
      if (!quoted) out += "\"..\"";
      quoted = !quoted;
      continue;
    }
    if (!quoted) out += ch;
  }
  const size_t first = out.find(": ");
  const size_t second = first == std::string::npos ? first : out.find(':', first + 2);
  return second == std::string::npos ? out : out.substr(0, second);
}

int envInt(const char* name, int otherwise) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : otherwise;
}

TEST(Census, DISABLED_MatrixGapsByCause) {
  const int stride = envInt("VORTA3_CENSUS_STRIDE", 16);
  const int offset = envInt("VORTA3_CENSUS_OFFSET", 0);
  std::map<std::string, std::set<int>> under, over, free_, extra;
  std::map<std::string, int> options;  // cause -> option text of a first case
  std::map<std::string, int> lines;    // the cases reporting problems, by the problems' kinds
  int cases = 0, square = 0, reported = 0;
  const std::vector<scenarios::Case> all = scenarios::allCases();
  for (int k = offset; k < static_cast<int>(all.size()); k += stride) {
    const scenarios::Case& c = all[k];
    ++cases;
    bool sq = true, held = true;  // square; held to the structure alone (no line reported)
    const scenarios::RunChecks census = [&](tekmo::Session& session, const tekmo::RunReport& report,
                                            std::vector<std::string>&) {
      // A run that reports a problem is counted by its lines' kinds: a problem before the structure is
      // its cause, and a gap of the tables comes with what of the rest it does not explain.
      if (!report.problems.empty()) {
        ++reported;
        std::set<std::string> kinds;  // each kind once a case
        for (const std::string& line : report.problems) kinds.insert(kindOf(line));
        for (const std::string& kind : kinds) ++lines[kind];
        held = false;
        return;
      }
      std::vector<QZ_ModelType*> models;
      for (const tekmo::ModelReport& m : report.models) models.push_back(m.model);
      const tekmo::StructureFindings f = tekmo::checkStructure(models);
      sq = f.square();
      // The baseline's free unknowns and unmatched equations: where the deficiency sits.
      const tekmo::structure::Incidence inc = tekmo::structure::incidenceOf(models);
      const auto& g = inc.graph;
      const auto m = tekmo::structure::maximumMatching(g, inc.baseline);
      std::vector<char> named(g.columnCount, 0);
      for (int r = 0; r < g.rowCount(); ++r)
        if (inc.baseline[r])
          for (uint32_t j = g.start[r]; j < g.start[r + 1]; ++j) named[g.columns[j]] = 1;
      for (size_t col = 0; col < m.rowOf.size(); ++col)
        if (m.rowOf[col] == tekmo::structure::kFree && named[col])
          free_[shape(tekmo::pathOf(*inc.unknowns[col], session.root()))].insert(k);
      for (size_t r = 0; r < m.columnOf.size(); ++r)
        if (inc.baseline[r] && m.columnOf[r] == tekmo::structure::kFree)
          extra[tekmo::structure::equationOf(inc.rows[r]).name + " of " +
                shape(tekmo::pathOf(*inc.rows[r].model, session.root()))]
              .insert(k);
      for (const QZ_VarParam* v : f.under) under[shape(tekmo::pathOf(*v, session.root()))].insert(k);
      for (const auto& row : f.over)
        over[tekmo::structure::equationOf(row).name + " of " +
             shape(tekmo::pathOf(*row.model, session.root()))]
            .insert(k);
    };
    if (const char* dir = std::getenv("VORTA3_CENSUS_WRITE")) {
      std::ofstream(std::string(dir) + "/case_" + std::to_string(k) + ".json")
          << tekmo::cli::caseText(scenarios::settingsOf(c));
      continue;
    }
    scenarios::runCaseText(scenarios::tag(c), tekmo::cli::caseText(scenarios::settingsOf(c)), census);
    if (sq && held) ++square;
    // Each case that is not square, with what its parts hold: to group the cases by what they share.
    if (!sq && std::getenv("VORTA3_CENSUS_CASES")) {
      std::string line = "CASE " + std::to_string(k);
      // What a maximum matching leaves: the free unknowns and the unmatched equations.
      for (const auto& [name, ks] : free_)
        if (ks.count(k)) line += " F:" + name;
      for (const auto& [name, ks] : extra)
        if (ks.count(k)) line += " X:" + name;
      std::cout << line << "\n";
    }
  }
  std::cout << "cases " << cases << " square " << square << " (reported " << reported << ")\n";
  for (const auto& [kind, n] : lines) std::cout << "REPORTED " << n << " " << kind << "\n";
  auto print = [&](const char* what, const std::map<std::string, std::set<int>>& m) {
    std::vector<std::pair<size_t, std::string>> byCount;
    for (const auto& [name, ks] : m) byCount.push_back({ks.size(), name});
    std::sort(byCount.rbegin(), byCount.rend());
    for (const auto& [n, name] : byCount) {
      std::cout << what << " " << n << " " << name << "  e.g. "
                << scenarios::describe(all[*m.at(name).begin()]) << "\n";
    }
  };
  print("UNDER", under);
  print("OVER", over);
  print("FREE", free_);
  print("EXTRA", extra);
}

}  // namespace
