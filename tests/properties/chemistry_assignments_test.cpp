// The chemistry's assignments: the tolerances and what follows from them, rule R over coefficients and
// component types, the reactions of each component, the sets that follow this run's data alone, and
// no equations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/equations.h"
#include "tests/properties/chemistry_fixture.h"

namespace {

using namespace properties;

using ChemistryAssignments = ChemistryTest;

TEST_F(ChemistryAssignments, TolerancesMethodAndNoEquations) {
  QZ_CHEMISTRY& c = chemistry(R"(A"B"C")", {}, {});
  EXPECT_EQ(c.ESCALE.Real(), 1.0);
  EXPECT_EQ(c.XTOL2.Real(), 1.0000000000000001e-60);
  EXPECT_EQ(c.ALOG.Real(), -69.07755278982137);
  EXPECT_EQ(c.DLOG.Real(), 9.999999999999999e+29);
  EXPECT_EQ(c.STOL.Real(), 0.001);
  EXPECT_STREQ(c.METHOD.String(), "NoLog");
  EXPECT_EQ(c.METHOD.VALID.fv().Describe(), R"({"Log", "NoLog"})");
  std::string why;
  EXPECT_TRUE(c.METHOD.CheckUserText("Log", &why)) << why;
  EXPECT_FALSE(c.METHOD.CheckUserText("Linear", &why));
  // No reaction: every component takes part in none.
  for (const char* name : {"A", "B", "C"}) {
    EXPECT_EQ(of(c.RXNSET, name), "{}") << name;
    EXPECT_EQ(of(c.CSALT, name), "0") << name;
  }

  std::vector<std::string> found;
  const auto [setUp, pattern] = tekmo::stateEquations(c, found);
  EXPECT_EQ(found, std::vector<std::string>{});
  EXPECT_GE(setUp, 0);
  EXPECT_EQ(c.m_ownEqnCount, 0);
  EXPECT_EQ(c.m_nPatternEntries, 0);
  EXPECT_TRUE(c.Equations().equations().empty());
}

// Reaction 1 ("Equil") holds every magnitude; reaction 2 ("Salt") a salt reactant and products of
// every component type; reaction 3 a species of coefficient 0. Z takes part in nothing.
const std::vector<Reaction>& mixedReactions() {
  static const std::vector<Reaction> reactions = {
      {1, "Equil", {{"A", -1}, {"B", -2}, {"C", -3}, {"D", -0.5}}, {{"E", 1}, {"I", 2}}},
      {2, "Salt", {{"S", -1}}, {{"I", 1}, {"E", 1}, {"D", 1}, {"X", 2}}},
      {3, "Dis", {{"V", 0}}, {{"D", 1}}}};
  return reactions;
}
const char* const kMixed = R"(A"B"C"D"E"I"S"V"X"Z")";
const ComponentTypes kMixedTypes = {{"D", "Dis"}, {"I", "Ion"}, {"S", "Salt"}, {"X", "Salt"}};

TEST_F(ChemistryAssignments, RuleRByMagnitudeAndByComponentTypeInSaltReactions) {
  QZ_CHEMISTRY& c = chemistry(kMixed, kMixedTypes, mixedReactions());
  struct Case {
    int reaction;
    const char *r1, *r2, *p1, *p2;
  };
  // -1 -> R1, -2 -> R2, -3 and -0.5 -> neither, +1 -> P1, +2 -> P2; a "Salt" reaction keeps its ion
  // and VLE species and drops its salt and dissociating ones; a zero coefficient lands nowhere.
  for (const Case& k : {Case{1, R"({"A"})", R"({"B"})", R"({"E"})", R"({"I"})"},
                        Case{2, "{}", "{}", R"({"I", "E"})", "{}"}, Case{3, "{}", "{}", R"({"D"})", "{}"}}) {
    SCOPED_TRACE(k.reaction);
    EXPECT_EQ(of(c.R1, k.reaction), k.r1);
    EXPECT_EQ(of(c.R2, k.reaction), k.r2);
    EXPECT_EQ(of(c.P1, k.reaction), k.p1);
    EXPECT_EQ(of(c.P2, k.reaction), k.p2);
  }
  // The names behind the sets, and an element rule R leaves alone.
  EXPECT_EQ(of(c.R1ARRAY, 1, "A"), "\"A\"");
  EXPECT_EQ(of(c.R1ARRAY, 1, "C"), "\"\"");
  EXPECT_EQ(of(c.P1ARRAY, 2, "D"), "\"\"");
}

TEST_F(ChemistryAssignments, ReactionsOfEachComponent) {
  QZ_CHEMISTRY& c = chemistry(kMixed, kMixedTypes, mixedReactions());
  struct Case {
    const char* component;
    const char* reactions;
    int gen1, gen2, gen3;
  };
  for (const Case& k :
       {Case{"A", "{1}", 1, 0, 0}, Case{"D", "{1, 2, 3}", 1, 2, 3}, Case{"I", "{1, 2}", 1, 2, 0},
        Case{"S", "{2}", 0, 2, 0}, Case{"V", "{3}", 0, 0, 3}, Case{"Z", "{}", 0, 0, 0}}) {
    SCOPED_TRACE(k.component);
    EXPECT_EQ(of(c.RXNSET, k.component), k.reactions);
    EXPECT_EQ(of(c.GENARRAY, 1, k.component), std::to_string(k.gen1));
    EXPECT_EQ(of(c.GENARRAY, 2, k.component), std::to_string(k.gen2));
    EXPECT_EQ(of(c.GENARRAY, 3, k.component), std::to_string(k.gen3));
  }
}

TEST_F(ChemistryAssignments, ASecondRunHoldsOnlyItsOwnData) {
  QZ_CHEMISTRY& c = chemistry(kMixed, kMixedTypes, mixedReactions());
  ASSERT_EQ(of(c.R1, 1), R"({"A"})");
  // A's coefficient goes from -1 to -3; B leaves reaction 1 for reaction 3's products; reaction 2 goes.
  react({{1, "Equil", {{"A", -3}, {"C", -1}}, {{"E", 1}}}, {3, "Dis", {{"V", 0}}, {{"B", 2}}}});
  prepareChemistry();
  EXPECT_EQ(of(c.R1, 1), R"({"C"})");
  EXPECT_EQ(of(c.R2, 1), "{}");
  EXPECT_EQ(of(c.P2, 1), "{}");
  EXPECT_EQ(of(c.P2, 3), R"({"B"})");
  EXPECT_EQ(of(c.RXNSET, "A"), "{1}");
  EXPECT_EQ(of(c.RXNSET, "B"), "{3}");
  EXPECT_EQ(of(c.RXNSET, "S"), "{}");
  EXPECT_EQ(of(c.RXNSET, "I"), "{}");
  EXPECT_EQ(of(c.RXNSET, "D"), "{}");
}

}  // namespace
