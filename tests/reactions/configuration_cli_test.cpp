// `tekmo run KOBRXNCFG` on the sample configuration, as a new user runs it: every statement listed
// with its outcome, the derived classes, components, phases and reverse exponents, and no problem.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_state.h"
#include "tests/support/tekmo_process.h"

namespace {

using ConfigurationCommand = testsupport::HostStateTest;

TEST_F(ConfigurationCommand, TheSampleConfigurationListsItsStatementsWithoutAProblem) {
  const std::string file = std::string(VORTA3_TEST_DATA) + "/reaction_configuration_case.json";
  const testsupport::Result r =
      testsupport::tekmo({"run", "KOBRXNCFG", "--case", file, "--assignments", "--summary"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find(", 0 problems"), std::string::npos) << r.out;
  // The last pass's statements, as the user reads them.
  const size_t last = r.out.rfind("(root): QZ_RXNLIST_SET1 = {1, 2} (index set, pass 0, statement 1)");
  ASSERT_NE(last, std::string::npos) << r.out;
  const std::string pass = r.out.substr(last);
  for (const char* line : {
           "(root): ID = \"KOB\" (accepted, statement 1)\n",
           "(root): RXNPARAM(\"R1\").RXNCOMPS = {\"A\", \"B\", \"C\"} (accepted, statement 7)\n",
           "(root): RXNPARAM(\"R2\").RXNCOMPS = {\"B\", \"D\", \"A\", \"C\"} (accepted, statement 5)\n",
           "(root): ACTIVEPHASE = {\"Liquid\"} (accepted, statement 8)\n",
           "(root): RXNPARAM(\"R1\").EXPONENTREV(\"A\") = 0 (accepted, statement 9)\n",
           "(root): RXNPARAM(\"R1\").EXPONENTREV(\"C\") = 1 (accepted, statement 10)\n",
           "CLSPARAM(2): NSUBCLS.UPPER = 1 (accepted, statement 5)\n",
           "RXNPARAM(\"R1\"): REVERSIBLE = \"No\" (overridden by the user's value, statement 9)\n",
           "RXNPARAM(\"R1\"): EXPONENTREV(\"C\") = 0 (overridden by an assignment with a larger a, statement "
           "28)\n",
           "RXNPARAM(\"R2\"): QZ_LHHW_SET1 = {1} (index set, pass 1, statement 5)\n",
           "RXNPARAM(\"R2\"): PHASE_DH = \"Liquid\" (accepted, statement 42)\n",
           "RXNPARAM(\"R2\"): RATEUNITCONV = 1 (accepted, statement 49)\n",
       })
    EXPECT_NE(pass.find(line), std::string::npos) << line << " in\n" << pass;
  EXPECT_EQ(pass.find("skipped"), std::string::npos) << pass;
  EXPECT_NE(r.out.find("RXNPARAM(\"R2\").LHHW(1).ADSPARAM(2) QZ_ADSPARAM: 0 equations"), std::string::npos);
}

// A reactor with one configuration of two power-law reactions in the liquid, run as a new user runs
// it: no problem, the configuration model's two activity products, the reaction model's molar
// weight, three generation rates and two zero corrections, no equation of a distribution, and one
// power-law rate model per reaction, each naming the configuration.
TEST_F(ConfigurationCommand, TheSamplePowerLawReactorRunsWithoutAProblem) {
  const std::string file = std::string(VORTA3_TEST_DATA) + "/reactor_power_law_case.json";
  const testsupport::Result r =
      testsupport::tekmo({"run", "VORTA3", "--case", file, "--assignments", "--summary"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find(", 0 problems"), std::string::npos) << r.out;
  for (const char* line :
       {"IRXNCFGMODEL(1) QZ_KOBRXNCFGMODEL: 2 equations", "IRXNMODEL(1) QZ_KOBRXNMODEL: 6 equations",
        "IRXNMODEL(1).RXNDIST(\"R1\") QZ_KOBRXNDISTUNION: 0 equations",
        "IRXNMODEL(1).RXNDIST(\"R2\") QZ_KOBRXNDISTUNION: 0 equations",
        "IRXNMODEL(1).CLSDIST(1) QZ_KOBCLSDISTUNION: 0 equations",
        "IRXNMODEL(1).RXNDIST(\"R1\").POWERLAW(1) QZ_POWERLAWRXNRATE",
        "IRXNMODEL(1).RXNDIST(\"R2\").POWERLAW(1) QZ_POWERLAWRXNRATE"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
  const size_t last = r.out.rfind("IRXNMODEL(1).RXNDIST(\"R2\"): QZ_POWERLAW_SET1 = {1} (index set, pass 0");
  ASSERT_NE(last, std::string::npos) << r.out;
  // The last pass names the configuration in the rate model the distribution made.
  EXPECT_NE(
      r.out.find("IRXNMODEL(1).RXNDIST(\"R2\"): POWERLAW(1).IRXNCFG = \"CFG1\" (accepted, statement 10)",
                 last),
      std::string::npos);
}

}  // namespace
