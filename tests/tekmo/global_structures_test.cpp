// Global structures as a user gives them: a chemistry in a case file serves the electrolyte flash that
// names it, over the run's components or its own; --set reaches a structure's members by its name as the
// case file does; and a reference that names no structure fails the run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/properties.h"
#include "host/run/driver.h"
#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

const std::string kCase = std::string(VORTA3_TEST_DATA) + "/props_eflash_case.json";

Result run(const std::vector<std::string>& words) { return testsupport::tekmo(words); }

size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(TekmoGlobalStructures, AChemistryInACaseFileServesTheFlashOverTheRunsComponents) {
  const Result r = run({"run", "PROPS_EFLASH", "--case", kCase});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(contains(r.out, ", 0 problems")) << r.out;
  EXPECT_TRUE(contains(r.out, "\n  EC QZ_CHEMISTRY: 0 equations\n")) << r.out;  // by the flowsheet's name
  // The chemistry's types and coefficients are found for the flash's components: both equilibria
  // are stated, the salt's over its own slack.
  for (const char* part :
       {"call Equilibrium | 8 | QZProc_PEQRESID", "Equilibrium[1] | 8 |",
        "call SaltEquilibrium | 8 | QZProc_PSALTRESID", "SaltEquilibrium[1] | 8 |",
        "EC.CTYPE(\"NACL\"), EC.CTYPE(\"NA+\"), EC.CTYPE(\"CL-\")]", "SFACTOR(2)) out (EQRESID(2))",
        "GEN(\"NACL\") - sum[(EC.STOIC(2, \"NACL\") * EXT(2))]"})
    EXPECT_TRUE(contains(r.out, part)) << part << " in\n" << r.out;
}

TEST(TekmoGlobalStructures, AStructureWithItsOwnComponentsKeepsThem) {
  // The chemistry knows a component the flash does not hold. The flash run alone fixes what its
  // parent's links state, T and P, and what the equations leave free then.
  const std::string own = writeFile("chemistry_own_components.json", R"J({
    "components": ["W", "H", "OH"],
    "set": {"CHEMISTRYNAME": "EC", "T.SPEC": "Fixed", "P.SPEC": "Fixed", "GEN(\"H\").SPEC": "Fixed",
            "HLS.SPEC": "Fixed", "XS(\"OH\").SPEC": "Fixed"},
    "globalStructures": [{"name": "EC", "type": "CHEMISTRY", "components": ["W", "H", "OH", "Q"],
      "set": {"NRXN": "1\"", "CTYPE(\"H\")": "Ion", "CTYPE(\"OH\")": "Ion", "REAC(1)": "W\"",
              "PROD(1)": "H\"OH\"", "STOIC(1, \"W\")": -1, "STOIC(1, \"H\")": 1, "STOIC(1, \"OH\")": 1}}]
  })J");
  const Result r = run({"run", "PROPS_EFLASH", "--case", own, "--equations"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "[4: EC.CTYPE(\"W\"), EC.CTYPE(\"H\"), EC.CTYPE(\"OH\"), EC.CTYPE(\"Q\")]"))
      << r.out;

  // A structure's list that is no list, or names a component twice, is refused before anything runs.
  const std::string notAList = writeFile("chemistry_components_text.json", R"J({
    "globalStructures": [{"name": "EC", "type": "CHEMISTRY", "components": "W"}]})J");
  const Result text = run({"run", "PROPS_EFLASH", "--case", notAList});
  EXPECT_NE(text.status, 0);
  EXPECT_TRUE(contains(text.err, "\"globalStructures.components\" must be a list")) << text.err;
  const std::string twice = writeFile("chemistry_components_twice.json", R"J({
    "globalStructures": [{"name": "EC", "type": "CHEMISTRY", "components": ["W", "w"]}]})J");
  const Result dup = run({"run", "PROPS_EFLASH", "--case", twice});
  EXPECT_NE(dup.status, 0);
  EXPECT_TRUE(contains(dup.err, "global structure \"EC\": component \"w\" is listed twice")) << dup.err;
}

// --set reaches a structure's member by the structure's name, exactly as the structure's own "set" in
// the case file does: the two runs print the same document.
TEST(TekmoGlobalStructures, SetReachesAStructureByItsNameAsItsEntryDoes) {
  const std::vector<std::pair<std::string, std::string>> values = {{"RXNPARAM(\"R1\").PRE_EXP", "2.5"},
                                                                   {"RXNPARAM(\"R1\").ACT_ENERGY", "0.04"},
                                                                   {"RXNPARAM(\"R2\").TEMP_EXP", "1.5"}};
  std::vector<std::string> words{"run", "VORTA3", "--case", kPowerLaw, "--json"};
  std::string inFile = testsupport::slurp(kPowerLaw), entries;
  for (const auto& [path, value] : values) {
    words.insert(words.end(), {"--set", "CFG1." + path + "=" + value});
    entries += ",\n        " + nlohmann::json(path).dump() + ": " + value;
  }
  const std::string last = "\"CSTOICH(\\\"Liquid\\\", \\\"C\\\").COEF(\\\"R2\\\")\": 1";
  ASSERT_NE(inFile.find(last), std::string::npos) << inFile;
  inFile.insert(inFile.find(last) + last.size(), entries);
  const Result fromSet = run(words);
  const Result fromFile =
      run({"run", "VORTA3", "--case", writeFile("power_law_values.json", inFile), "--json"});
  ASSERT_EQ(fromSet.status, 0) << fromSet.err;
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_TRUE(contains(fromSet.out, "CFG1.RXNPARAM(\\\"R1\\\").PRE_EXP")) << fromSet.out.substr(0, 4000);
  EXPECT_EQ(fromSet.out, fromFile.out);
}

TEST(TekmoGlobalStructures, ABadStructurePathIsOneLineThatSaysWhy) {
  const std::pair<std::string, std::string> cases[] = {
      {"CFG1.RXNPARAM(\"R9\").PRE_EXP=1",
       "global structure \"CFG1\": RXNPARAM(\"R9\") has no such element; RXNPARAM has RXNPARAM(\"R1\"), "
       "RXNPARAM(\"R2\")"},
      {"CFG1.NOPE=1", "global structure \"CFG1\": unknown property \"NOPE\" of KOBRXNCFG"},
      {"CFG1.RXNPARAM(\"R1\").PRE_EXP=fast",
       "global structure \"CFG1\": RXNPARAM(\"R1\").PRE_EXP: \"fast\" is not a number"},
      {"CFG1=1", "CFG1 is a global structure: name one of its properties, CFG1.NAME"},
      {"CFG2.RXNSET=R1\"", "unknown property \"CFG2\" of VORTA3"},
      // The rate model only reads the value: the refusal says where it lives.
      {"IRXNMODEL(1).RXNDIST(\"R1\").POWERLAW(1).PRE_EXP=2",
       "unknown property \"PRE_EXP\" of IRXNMODEL(1).RXNDIST(\"R1\").POWERLAW(1): it reads the value from "
       "a global structure, set it there: CFG1.RXNPARAM(\"R1\").PRE_EXP"},
  };
  for (const auto& [setting, message] : cases) {
    const Result r = run({"run", "VORTA3", "--case", kPowerLaw, "--set", setting});
    EXPECT_EQ(r.status, 2) << setting;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(occurrences(r.err, "\n"), 1u) << r.err;
    EXPECT_TRUE(contains(r.err, message)) << message << "\n  got: " << r.err;
  }
}

// Dereference records an unknown name once, in whichever round of assignments meets it first; the run
// reports it whether that was one of the rounds that apply the user's values or its own.
TEST(TekmoGlobalStructures, AReferenceToAStructureTheFlowsheetLacksFailsTheRun) {
  const std::string unknown = "the flowsheet has no global structure \"NOPE\"";
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"run", "PROPS_EFLASH", "--set", "CHEMISTRYNAME=NOPE", "--summary"},
        {"run", "PROPS_EFLASH", "--case", kCase, "--set", "CHEMISTRYNAME=NOPE", "--summary"}}) {
    SCOPED_TRACE(words.size());
    const Result r = run(words);
    EXPECT_EQ(r.status, 1) << r.err;
    // The case's chemistry, which the misnamed reference would take, is listed by the problem: no
    // warning besides.
    EXPECT_TRUE(contains(r.out, ", 1 problem (")) << r.out;
    EXPECT_EQ(occurrences(r.err, unknown), 1u) << r.err;
    EXPECT_EQ(occurrences(r.err, "warning"), 0u) << r.err;
  }

  std::string why;
  auto library = ::tekmo::Library::open(kBin + "/VORTA3.so", &why);
  ASSERT_TRUE(library) << why;
  ::tekmo::Session session(*library);
  ASSERT_TRUE(session.create("PROPS_EFLASH", &why)) << why;
  ASSERT_TRUE(session.apply({}, &why)) << why;  // no round of assignments before the run
  auto* name = dynamic_cast<QZ_VarParamProp*>(session.root()->FindRegistered("CHEMISTRYNAME"));
  ASSERT_NE(name, nullptr);
  ASSERT_TRUE(name->SetUserText("NOPE", &why)) << why;
  const ::tekmo::RunReport report = session.run();
  ASSERT_EQ(report.problems.size(), 1u) << ::testing::PrintToString(report.problems);
  EXPECT_TRUE(contains(report.problems[0], unknown)) << report.problems[0];
}

}  // namespace
