// The electrolyte flash's assignments over a chemistry of one equilibrium, one dissociation and two salt
// reactions (one of them with a product outside the flash's list) and a reaction whose only species
// has coefficient 0: the local reaction sets, ion products, salt-phase guesses, the early end, the
// extent guesses, and a chemistry that is not there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/properties/props_eflash_fixture.h"

namespace {

using namespace properties;
using tekmo::EventKind;

using EflashAssignments = EflashTest;

TEST_F(EflashAssignments, LocalReactionsIonProductsAndSaltPhases) {
  QZ_PROPS_EFLASH& f = flash();
  EXPECT_EQ(problems(), std::vector<std::string>{});
  // Reaction 4 has a product outside the list: neither local set holds it.
  EXPECT_EQ(f.NRXN.fv().Describe(), "{1, 2, 3, 5}");
  EXPECT_EQ(f.NSRXN.fv().Describe(), "{3}");
  EXPECT_EQ(targets(72), std::vector<std::string>{"NRXN"});
  EXPECT_EQ(targets(74), std::vector<std::string>{"NSRXN"});
  // X(CA) * X(CL)^2 before the salt's and the dissociating species' fractions go to zero.
  EXPECT_DOUBLE_EQ(f.XIONPROD.FindElement(3)->Real(), kShare * kShare * kShare);
  EXPECT_EQ(f.XSALT.FindElement(3)->Real(), kShare);
  EXPECT_EQ(targets(80), std::vector<std::string>{"SFACTOR(3)"});
  EXPECT_EQ(f.SFACTOR.FindElement(3)->Real(), 0.0);
  for (const char* zero : {"CACL2", "HCL"}) EXPECT_EQ(f.X.FindElement(zero)->Real(), 0.0) << zero;
  EXPECT_EQ(f.XT.FindElement("CACL2")->Real(), kShare);
  EXPECT_EQ(f.X.FindElement("W")->Real(), kShare);
  EXPECT_EQ(targets(77), (std::vector<std::string>{"Y(\"H\")", "Y(\"OH\")", "Y(\"CA\")", "Y(\"CL\")",
                                                   "Y(\"CACL2\")", "Y(\"HCL\")"}));
  EXPECT_EQ(targets(78), std::vector<std::string>{"W(3, \"CACL2\")"});
  EXPECT_EQ(targets(83).size(), 7u);
  // The chemistry's every reaction and salt reaction, local or not.
  EXPECT_EQ(targets(63).size(), 5u);
  EXPECT_EQ(targets(33), (std::vector<std::string>{"SF(3).LOWER", "SF(4).LOWER"}));
  EXPECT_EQ(f.SF.FindElement(4)->UPPER.Real(), 1.0);
  EXPECT_STREQ(f.METHOD.String(), "NoLog");
}

TEST_F(EflashAssignments, SaltSlackFromTheSaltFractionAndTheIonProduct) {
  struct Case {
    std::vector<std::vector<std::string>> settings;
    int statement;
    double slack;
  };
  for (const Case& c : {Case{{}, 80, 0.0}, Case{{{"XS", "CACL2", "1e-5"}}, 82, 0.1},
                        Case{{{"XS", "CACL2", "0"}, {"X", "CL", "1e-6"}}, 81, 1.0}}) {
    SCOPED_TRACE(c.statement);
    QZ_PROPS_EFLASH& f = flash(c.settings);
    EXPECT_EQ(targets(c.statement), std::vector<std::string>{"SFACTOR(3)"});
    EXPECT_EQ(f.SFACTOR.FindElement(3)->Real(), c.slack);
    EXPECT_EQ(problems(), std::vector<std::string>{});
  }
}

// The extent of a component's only reaction, unless the phases are vapour only or the reactions are off;
// a zero coefficient makes no guess.
TEST_F(EflashAssignments, ExtentGuessesAndTheEarlyEnd) {
  struct Case {
    const char *phases, *reactions;
    bool guesses;
  };
  for (const Case& c : {Case{"Vapor-Liquid", "Yes", true}, Case{"Liquid-Only", "yes", true},
                        Case{"Vapor-Only", "Yes", false}, Case{"Vapor-Liquid", "No", false}}) {
    SCOPED_TRACE(std::string(c.phases) + " " + c.reactions);
    QZ_PROPS_EFLASH& f =
        flash({{"VALIDPHASES", "", c.phases}, {"TCRXNS", "", c.reactions}, {"GEN", "OH", "0.5"}});
    const std::vector<std::string> guesses = {"EXT(1)", "EXT(3)", "EXT(3)", "EXT(2)"};
    EXPECT_EQ(targets(84), c.guesses ? guesses : std::vector<std::string>{});
    EXPECT_EQ(f.EXT.FindElement(1)->Real(), c.guesses ? 0.5 : 0.0);
    EXPECT_EQ(f.EXT.FindElement(5)->Real(), 0.0);
    EXPECT_EQ(targets(77).empty(), std::string(c.phases) != "Vapor-Liquid");
    // The statements before the early end run in every case.
    EXPECT_EQ(targets(83).size(), 7u);
    EXPECT_EQ(problems(), std::vector<std::string>{});
  }
}

// A name that names no chemistry reads as one without reactions: one error says so, and no statement
// looks up an element of it.
TEST_F(EflashAssignments, NoChemistryOfThatName) {
  QZ_PROPS_EFLASH& f = flash({}, "NOPE");
  EXPECT_EQ(f.NRXN.fv().Describe(), "{}");
  EXPECT_EQ(f.NSRXN.fv().Describe(), "{}");
  EXPECT_TRUE(targets(15).empty());
  EXPECT_TRUE(targets(76).empty() && targets(77).empty());
  EXPECT_EQ(f.X.FindElement("W")->Real(), kShare);
  ASSERT_EQ(lifecycleProblems.size(), 1u) << ::testing::PrintToString(lifecycleProblems);
  EXPECT_NE(lifecycleProblems[0].find("NOPE"), std::string::npos) << lifecycleProblems[0];
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

// A flash component the chemistry's list lacks has no type: its lookups miss (and say so), and it gets
// none of the statements that test the type.
TEST_F(EflashAssignments, AComponentTheChemistryLacks) {
  flash({}, "EC", R"(W"H"Z9")");
  EXPECT_EQ(targets(77), std::vector<std::string>{"Y(\"H\")"});
  const std::vector<std::string> seen = problems();
  ASSERT_FALSE(seen.empty());
  for (const std::string& line : seen) EXPECT_NE(line.find("Z9"), std::string::npos) << line;
}

}  // namespace
