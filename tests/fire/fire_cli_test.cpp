// `tekmo run FIRECALCS` as a new user runs it: each standard in both orientations states its
// equation positions without a problem, option values in any case, a credit chooses its equation and
// nested conditional blocks print inside their own; and the reactor's fire element, through `tekmo run
// VORTA3`.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/host_state.h"
#include "tests/support/tekmo_process.h"

namespace {

using FireCommand = testsupport::HostStateTest;

// Run alone, the fire model is given what the reactor around it would state: the vessel's diameter,
// length, liquid level and elevation, and the design pressure that some standards read.
const std::vector<std::string> kVessel = {"--set", "D_TANK.SPEC=Fixed",    "--set", "D_TANK=2",
                                          "--set", "L_TANK.SPEC=Fixed",    "--set", "L_TANK=5",
                                          "--set", "LEVEL.SPEC=Fixed",     "--set", "LEVEL=1",
                                          "--set", "ELEVATION.SPEC=Fixed", "--set", "DESIGNP.SPEC=Fixed"};

testsupport::Result runFire(std::vector<std::string> words) {
  words.insert(words.begin(), {"run", "FIRECALCS"});
  words.insert(words.end(), kVessel.begin(), kVessel.end());
  return testsupport::tekmo(words);
}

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
    std::vector<std::string> words = {"--components", "WATER,ETHANOL"};
    std::string label;
    for (const std::string& s : c.settings) {
      words.insert(words.end(), {"--set", s});
      label += s + " ";
    }
    SCOPED_TRACE(label);
    const testsupport::Result r = runFire(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string summary =
        "FIRECALCS: 1 object, " + std::to_string(c.positions) + " equations, 0 problems";
    EXPECT_EQ(r.out.substr(0, summary.size()), summary) << r.out;
  }
}

TEST_F(FireCommand, ACreditChoosesItsEquation) {
  const testsupport::Result r = runFire({"--set", "DRAINCREDIT=Yes", "--equations"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      r.out.find(
          "4 QZ_Eqn41 | 38 | HEATLOAD - (0.0221561718 * (FACTOR * ((10.763910416709722 * AFIRE) ^ 0.82)))"),
      std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("QZ_Eqn42"), std::string::npos);
}

// The conditional blocks that stand in a first branch print inside it, as the JSON output nests them:
// "QZ_If8" in "QZ_If7"'s first branch, itself in "QZ_If6"'s second (vertical API-521); "QZ_If14" in
// "QZ_If13" (NFPA-30).
TEST_F(FireCommand, NestedConditionalsPrintInsideTheirBlocks) {
  struct Case {
    const char* standard;
    const char* outer;
    const char* inner;
  };
  for (const Case& c : {Case{"API-521", "QZ_If7", "QZ_If8"}, Case{"NFPA-30", "QZ_If13", "QZ_If14"}}) {
    SCOPED_TRACE(c.standard);
    const std::string standard = std::string("FIRESTANDARD=") + c.standard;
    const testsupport::Result r = runFire({"--set", standard, "--equations"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string inner = c.inner;
    for (const std::string& line :
         {"\n  " + std::string(c.outer) + " if ", "\n    " + inner + " if (ELEVATION < EPS)",
          "\n    " + inner + " else\n", "\n    " + inner + " end\n"})
      EXPECT_NE(r.out.find(line), std::string::npos) << line << " in\n" << r.out;

    const testsupport::Result j = runFire({"--set", standard, "--json"});
    ASSERT_EQ(j.status, 0) << j.err;
    const auto blocks = nlohmann::json::parse(j.out)["models"][0]["conditionals"];
    std::map<std::string, nlohmann::json> byName;
    for (const auto& b : blocks) byName[b["name"].get<std::string>()] = b;
    ASSERT_EQ(byName.count(c.inner), 1u) << blocks.dump();
    const auto& in = byName[c.inner];
    const auto& out = byName[c.outer];
    EXPECT_EQ(blocks[in["parent"].get<size_t>()]["name"], c.outer);
    EXPECT_EQ(in["depth"], 3);
    // Its branches lie in the enclosing block's first branch.
    EXPECT_GE(in["first"][0], out["first"][0]);
    EXPECT_LE(in["second"][1], out["first"][1]);
  }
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
