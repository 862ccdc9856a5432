// The reaction configuration's assignments held against their rows (tests/data/reaction_*.tsv).
#include <gtest/gtest.h>

#include "models/reactions/configuration/kobrxncfg.h"
#include "tests/reactions/configuration_statements.h"
#include "tests/reactions/kinetics_fixture.h"

namespace {

using namespace kinetics;
using testsupport::setText;

class ConfigurationAssignments : public KineticsTest {
 protected:
  void SetUp() override {
    KineticsTest::SetUp();
    cfg = new QZ_KOBRXNCFG(true, nullptr);
    cfg->AddRef();
  }
  void TearDown() override {
    cfg->Release();
    KineticsTest::TearDown();
  }
  QZ_KOBRXNCFG* cfg = nullptr;
};

TEST_F(ConfigurationAssignments, TheBaseDerivesCountsAndSetsAndItsIndexSetsInBothPasses) {
  setText(cfg->RXNSET, R"(R1"R2"R3")");
  setText(cfg->RXNACTDEF, R"(X"Y")");
  setText(cfg->NCLS, "2");
  cfg->SetDims();
  tekmo::recorder().clear();
  cfg->QZ_KOBRXNBASECFG::ExecuteAssignments(1, 0);
  // A first run: NRXN is 0 in the first pass and 3 in the second.
  EXPECT_EQ(recordedStatements(*cfg), expectedStatements("reaction_basecfg_statements.tsv",
                                                         {"1 = {}",         "2 = {1, 2}", "3",
                                                          "4 = {}",         "5",          "6",
                                                          "7 = {1, 2}",     "8 = {}",     "9 = integer 3",
                                                          "10 = {1, 2, 3}", "11 X",       "11 Y",
                                                          "12 X",           "12 Y",       "13-16",
                                                          "1 = {1, 2, 3}",  "2 = {1, 2}", "3",
                                                          "4 = {}",         "5"}));
  EXPECT_EQ(problems(), std::vector<std::string>{});
  EXPECT_STREQ(cfg->POWMETHOD.String(), "Standard");
}

TEST_F(ConfigurationAssignments, ANewBaseHasEmptyCountSetsAndNoActivities) {
  cfg->SetDims();
  tekmo::recorder().clear();
  cfg->QZ_KOBRXNBASECFG::ExecuteAssignments(1, 0);
  EXPECT_EQ(recordedStatements(*cfg), expectedStatements("reaction_basecfg_statements.tsv",
                                                         {"1 = {}", "2 = {}", "3", "4 = {}", "5", "6",
                                                          "7 = {}", "8 = {}", "9 = integer 0", "10 = {}",
                                                          "13-16", "1 = {}", "2 = {}", "3", "4 = {}", "5"}));
}

}  // namespace
