// What the tests of a user's mistakes share: a sample case of tests/data with one change, as a case
// file of its own, and the one line in the user's words that such a mistake must give.
#pragma once
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "tests/tekmo/run_tekmo.h"

namespace tekmotest {

using Json = nlohmann::ordered_json;

// tests/data/SAMPLE_case.json changed by change, written to a file of its own; its path.
inline std::string sampleCaseWith(const std::string& sample, const std::function<void(Json&)>& change) {
  Json c = Json::parse(std::ifstream(std::string(VORTA3_TEST_DATA) + "/" + sample + "_case.json"));
  change(c);
  static int written = 0;
  return writeFile(sample + "_changed_" + std::to_string(++written) + ".json", c.dump());
}

// A mistake in the settings gives status (2: refused before the run, with nothing on stdout; 1:
// reported by the run) and one line on stderr that holds message: the user's words, never the
// library's internal sets, an element it missed or an empty index.
inline void expectOneLineInTheUsersWords(const Result& r, int status, const std::string& message) {
  EXPECT_EQ(r.status, status) << message << "\n  got: " << r.err;
  if (status == 2) {
    EXPECT_EQ(r.out, "") << message;
  }
  EXPECT_TRUE(contains(r.err, message)) << message << "\n  got: " << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  for (const char* internal : {"QZ_", "no element at", "(\"\")"})
    EXPECT_FALSE(contains(r.err, internal)) << internal << " in\n" << r.err;
}

// The samples of tests/data: SAMPLE of each SAMPLE_case.json, in order.
inline std::vector<std::string> sampleNames() {
  std::vector<std::string> samples;
  for (const auto& entry : std::filesystem::directory_iterator(VORTA3_TEST_DATA)) {
    const std::string name = entry.path().filename().string(), tail = "_case.json";
    if (name.size() > tail.size() && name.ends_with(tail)) samples.push_back(name.substr(0, name.size() - tail.size()));
  }
  std::sort(samples.begin(), samples.end());
  return samples;
}

// A run at a rule's edge: the one line that holds line with status, or (line "") the status alone;
// and stderr without never ("" for anything).
inline void expectEdge(const Result& r, int status, const std::string& line, const std::string& never) {
  if (line.empty()) {
    EXPECT_EQ(r.status, status) << r.err;
  } else {
    expectOneLineInTheUsersWords(r, status, line);
  }
  if (!never.empty()) EXPECT_FALSE(contains(r.err, never)) << r.err;
}

}  // namespace tekmotest
