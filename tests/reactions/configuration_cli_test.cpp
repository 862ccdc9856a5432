// `tekmo run KOBRXNCFG` on the sample configuration, as a new user runs it: every statement listed
// with its outcome, the derived classes, components, phases and reverse exponents, and no problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/reactions/reaction_layer_case.h"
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
           "RXNPARAM(\"R1\"): EXPONENTREV(\"C\") = 0 (overridden by statement 10 of (root), statement 28)\n",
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

// A class that is no kinetics class would leave its reactions without a rate model while COMPRATE
// names their rates: ACTIVECLS takes the kinds a reaction's RXNCLASS takes, and another text, the empty
// one too, is refused before the run, as a class number outside the classes or a reaction no position
// of RXNLIST names is, in one line that names what the user wrote. R1 stays as the sample has it.
TEST_F(ConfigurationCommand, AReactionWithoutARateModelOfItsClassIsReportedOnce) {
  struct Row {
    const char* what;
    std::vector<std::pair<std::string, std::string>> settings;
    int status;
    std::string field;               // of the one error; "" for a refusal
    std::vector<std::string> named;  // in the one error or the refusal
  };
  const std::vector<std::pair<std::string, std::string>> secondClass = {
      {"NCLS", "2"}, {"CLSCONCTYPE(2)", "1"}, {"RXNCLS(\"R2\", 1)", "2"}};
  auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
    more.insert(more.begin(), secondClass.begin(), secondClass.end());
    return more;
  };
  const Row rows[] = {
      {"unknown text", with({{"ACTIVECLS(2)", "Bogus"}}), 2, "", {"ACTIVECLS(2): \"Bogus\" is not a valid value"}},
      {"empty text", with({{"ACTIVECLS(2)", ""}}), 2, "", {"ACTIVECLS(2): \"\" is not a valid value"}},
      {"a class number outside the classes", {{"RXNCLS(\"R2\", 1)", "7"}}, 2, "", {"RXNCLS(\"R2\", 1) = 7"}},
      {"no position of RXNLIST", {{"RXNLIST(2)", "R1"}}, 2, "", {"RXNLIST(2)", "\"R1\""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    tekmo::Settings s = layer::powerLawCase();
    for (const auto& [name, text] : row.settings) layer::put(s.globalStructures.front().values, name, text);
    const std::string file = testing::TempDir() + "/bad_class_" + std::to_string(getpid()) + ".json";
    std::ofstream(file) << tekmo::cli::caseText(s);
    const testsupport::Result r = testsupport::tekmo({"run", "VORTA3", "--case", file, "--summary"});
    EXPECT_EQ(r.status, row.status) << r.err;
    if (row.status == 2) {
      EXPECT_TRUE(r.out.empty()) << r.out;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      for (const std::string& word : row.named) EXPECT_NE(r.err.find(word), std::string::npos) << word;
      continue;
    }
    std::vector<std::string> errors;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
      if (line.find("problem: error in ") != std::string::npos) errors.push_back(line);
    ASSERT_EQ(errors.size(), 1u) << r.err;
    EXPECT_NE(errors[0].find("error in " + row.field + ": "), std::string::npos) << errors[0];
    for (const std::string& word : row.named) EXPECT_NE(errors[0].find(word), std::string::npos) << word;
  }
}

}  // namespace
