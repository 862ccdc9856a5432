// The scenario matrix over the reactor's main options: every case a driver run and the checks of
// run_case.h. Each test is one shard (a phase case and a share of its cases) and runs in a process of
// its own; a failing case is named in plain words and written as a case file for tekmo. A sanitized
// build runs the sample of scenario.h, every other build every case.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/scenarios/replay.h"
#include "tests/scenarios/run_case.h"
#include "tools/tekmo/case_file.h"

namespace {

using scenarios::Case;

#ifdef VORTA3_SCENARIO_SAMPLE
const std::vector<Case>& matrixCases() {
  static const std::vector<Case> cases = scenarios::sample();
  return cases;
}
constexpr int kShardsPerPhase = 1;
#else
const std::vector<Case>& matrixCases() {
  static const std::vector<Case> cases = scenarios::allCases();
  return cases;
}
// Shares of the cases of one phase case (768 each): every phase case in this many tests.
constexpr int kShardsPerPhase = 4;
#endif
// Case files written per shard at most; every failing case is still named.
constexpr int kFilesPerShard = 10;

struct Shard {
  int phase;
  int slice;
};

// As CTest lists the shard.
void PrintTo(const Shard& s, std::ostream* os) {
  *os << scenarios::phaseCases()[s.phase] << ", shard " << s.slice + 1 << " of " << kShardsPerPhase;
}

std::string shardName(const testing::TestParamInfo<Shard>& info) {
  std::string name;
  for (char ch : scenarios::phaseCases()[info.param.phase])
    if (ch != '-') name += ch;
  return name + "_" + std::to_string(info.param.slice + 1) + "of" + std::to_string(kShardsPerPhase);
}

std::vector<Shard> shards() {
  std::vector<Shard> out;
  for (int phase = 0; phase < static_cast<int>(scenarios::phaseCases().size()); ++phase)
    for (int slice = 0; slice < kShardsPerPhase; ++slice) out.push_back({phase, slice});
  return out;
}

class Matrix : public testing::TestWithParam<Shard> {};

TEST_P(Matrix, EveryCaseRegistersAndStatesTheSameAndAddsUp) {
  const Shard shard = GetParam();
  std::vector<Case> cases;
  for (const Case& c : matrixCases())
    if (c.phase == shard.phase) cases.push_back(c);
  const size_t share = cases.size() / kShardsPerPhase;
  ASSERT_EQ(share * kShardsPerPhase, cases.size());
  int failed = 0;
  for (size_t k = share * static_cast<size_t>(shard.slice); k < share * static_cast<size_t>(shard.slice + 1);
       ++k) {
    const Case& c = cases[k];
    const std::string text = tekmo::cli::caseText(scenarios::settingsOf(c));
    const std::vector<std::string> failures = scenarios::runCase(c, text);
    if (failures.empty()) continue;
    std::string message = "case " + scenarios::describe(c) + "\n";
    if (++failed <= kFilesPerShard) {
      message += "  replay: " + scenarios::writeReplay(scenarios::tag(c), text) + "\n";
    }
    for (const std::string& line : failures) message += "  " + line + "\n";
    ADD_FAILURE() << message;
  }
  EXPECT_EQ(failed, 0) << "cases failed of " << share;
}

INSTANTIATE_TEST_SUITE_P(Reactor, Matrix, testing::ValuesIn(shards()), shardName);

// The sample reaches what it promises: every pair of option values, and every phase case with every
// combination of true components and polymer.
TEST(Sample, MeetsEveryPairOfOptionValues) {
  const std::vector<Case> sample = scenarios::sample();
  std::set<std::array<int, 4>> pairs, allPairs;
  std::set<std::array<int, 3>> paths, allPaths;
  auto collect = [](const std::vector<Case>& cases, auto& pairsOut, auto& pathsOut) {
    for (const Case& c : cases) {
      const auto v = scenarios::optionValues(c);
      for (int a = 0; a < scenarios::kOptions; ++a)
        for (int b = a + 1; b < scenarios::kOptions; ++b) pairsOut.insert({a, b, v[a], v[b]});
      pathsOut.insert({c.phase, c.trueComponents, c.polymer});
    }
  };
  collect(sample, pairs, paths);
  collect(scenarios::allCases(), allPairs, allPaths);
  EXPECT_EQ(pairs, allPairs);
  EXPECT_EQ(paths, allPaths);
  EXPECT_LE(sample.size(), 50u);
}

// Every setting as one line, in order.
std::vector<std::string> lines(const tekmo::Settings& s) {
  std::vector<std::string> out;
  for (const auto& c : s.components.value_or(std::vector<std::string>{})) out.push_back("component " + c);
  for (const auto& [option, values] : s.componentOptions)
    for (const auto& v : values) out.push_back("option " + option + " " + v);
  for (const auto& v : s.values) out.push_back("set " + v.name + "=" + v.text);
  for (const auto& v : s.globals) out.push_back("global " + v.name + "=" + v.text);
  for (const auto& g : s.globalStructures) {
    out.push_back("structure " + g.name + " " + g.type);
    for (const auto& v : g.values) out.push_back("  set " + v.name + "=" + v.text);
  }
  for (const auto& c : s.connections) out.push_back("connect " + c.port + " " + c.name);
  return out;
}

// The case file holds every setting of the case: what the matrix runs is what tekmo replays.
TEST(CaseFiles, HoldEverySettingOfTheCase) {
  for (const Case& c : {Case{1, true, true, true, 5, true, true, 3, true},
                        Case{6, false, false, false, 0, false, false, 1, false}}) {
    const tekmo::Settings s = scenarios::settingsOf(c);
    EXPECT_EQ(lines(tekmo::cli::readCaseText(tekmo::cli::caseText(s), "case")), lines(s))
        << scenarios::describe(c);
  }
}

}  // namespace
