// `tekmo run FIRECALCS` as a new user runs it: each standard in both orientations states its
// equation positions without a problem, option values in any case, and a credit chooses its equation;
// and the reactor's fire element, through `tekmo run VORTA3`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/host_state.h"
#include "tests/support/tekmo_process.h"

namespace {

using FireCommand = testsupport::HostStateTest;

TEST_F(FireCommand, EachStandardInBothOrientations) {
  struct Case {
    std::vector<std::string> settings;
    int positions;
  };
  const Case cases[] = {
      {{}, 5},
      {{"ORIENTATION=Horizontal"}, 5},
      {{"FIRESTANDARD=API-2000"}, 6},
      {{"FIRESTANDARD=API-2000", "ORIENTATION=Horizontal"}, 6},
      {{"FIRESTANDARD=NFPA-30", "ORIENTATION=Vertical"}, 5},
      {{"FIRESTANDARD=nfpa-30", "ORIENTATION=horizontal"}, 5},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"run", "FIRECALCS", "--components", "WATER,ETHANOL"};
    std::string label;
    for (const std::string& s : c.settings) {
      words.insert(words.end(), {"--set", s});
      label += s + " ";
    }
    SCOPED_TRACE(label);
    const testsupport::Result r = testsupport::tekmo(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string summary =
        "FIRECALCS: 1 object, " + std::to_string(c.positions) + " equations, 0 problems";
    EXPECT_EQ(r.out.substr(0, summary.size()), summary) << r.out;
  }
}

TEST_F(FireCommand, ACreditChoosesItsEquation) {
  const testsupport::Result r =
      testsupport::tekmo({"run", "FIRECALCS", "--set", "DRAINCREDIT=Yes", "--equations"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      r.out.find(
          "4 QZ_Eqn41 | 38 | HEATLOAD - (0.0221561718 * (FACTOR * ((10.763910416709722 * AFIRE) ^ 0.82)))"),
      std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("QZ_Eqn42"), std::string::npos);
}

// The reactor's fire element takes the standard the reactor copies into it over its own default.
TEST_F(FireCommand, TheReactorsFireElementFollowsTheReactorsStandard) {
  for (const auto& [standard, positions] : {std::pair{"API-521", 5}, std::pair{"API-2000", 6}}) {
    SCOPED_TRACE(standard);
    const testsupport::Result r =
        testsupport::tekmo({"run", "VORTA3", "--components", "A,B", "--set", "DOFIRECALCS=TRUE", "--set",
                            std::string("FIRESTANDARD=") + standard, "--summary"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(", 0 problems"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("FIRELOADS(1) QZ_FIRECALCS: " + std::to_string(positions) + " equations"),
              std::string::npos)
        << r.out;
  }
}

}  // namespace
