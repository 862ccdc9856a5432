// The polymer kinetics' small matrix: every case of one kinetics in one test, each held against the
// checks of polymer_scenario.h; a failing case is named in plain words and written as a case file for
// tekmo. Over the whole matrix each group of the kinetics' types is stated in some case.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/scenarios/polymer_scenario.h"
#include "tests/scenarios/replay.h"
#include "tools/tekmo/case_file.h"

namespace {

using scenarios::Kinetics;

struct PolymerCases {
  Kinetics kinetics;
  const char* name;
  const std::vector<scenarios::PolymerCase>& (*cases)();
  std::vector<std::string> types;  // whose every group some case states
};

void PrintTo(const PolymerCases& m, std::ostream* os) { *os << m.name; }

class PolymerMatrix : public testing::TestWithParam<PolymerCases> {};

TEST_P(PolymerMatrix, EveryCaseStatesWhatItsKineticsDefine) {
  const PolymerCases& matrix = GetParam();
  scenarios::OffsetsUsed used;
  int failed = 0;
  for (const scenarios::PolymerCase& c : matrix.cases()) {
    const std::string text = tekmo::cli::caseText(scenarios::settingsOf(c));
    const std::vector<std::string> failures = scenarios::runPolymerCase(c, text, used);
    if (failures.empty()) continue;
    ++failed;
    std::string message = std::string(matrix.name) + ", " + c.words + "\n  replay: " +
                          scenarios::writeReplay(std::string(matrix.name) + "-" + c.tag, text) + "\n";
    for (const std::string& line : failures) message += "  " + line + "\n";
    ADD_FAILURE() << message;
  }
  EXPECT_EQ(failed, 0) << "cases failed of " << matrix.cases().size();
  for (const std::string& type : matrix.types) {
    const auto [first, last] = scenarios::groupRegistry().at(type);
    std::string unused;
    for (int offset = first; offset <= last; ++offset)
      if (!used.count({type, offset})) unused += " +" + std::to_string(offset);
    EXPECT_EQ(unused, "") << type << " states these groups in no case";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Polymer, PolymerMatrix,
    testing::Values(
        PolymerCases{Kinetics::FreeRadical,
               "FreeRadical",
               &scenarios::freeRadicalCases,
               {"QZ_FREERADICAL2", "QZ_FRMECH2"}},
        PolymerCases{Kinetics::ZieglerNatta, "ZieglerNatta", &scenarios::zieglerNattaCases, {"QZ_ZIEGLERNATTA4"}}),
    [](const testing::TestParamInfo<PolymerCases>& info) { return std::string(info.param.name); });

}  // namespace
