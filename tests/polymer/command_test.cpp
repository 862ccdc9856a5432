// The polymer types through tekmo as a user meets them: each one's property list, a gel-effect model
// run on its own with its embedded mechanism, the free-radical sample cases, segments no monomer forms
// and a count too large.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/tekmo_process.h"

namespace {

using testsupport::Result;
using testsupport::tekmo;

TEST(PolymerCommand, ListsThePropertiesOfEachType) {
  struct Expected {
    const char* type;
    size_t count;
    const char* first;
    const char* last;
  };
  const Expected types[] = {{"FRGLOBAL2", 143, "NINI", "GELPARAMS"},
                            {"FREERADICAL2", 24, "T_MAX", "FRM"},
                            {"FRMECH2", 75, "ATTSET", "FPL"},
                            {"ZNGLOBAL", 197, "NCAT", "TR_ACC"},
                            {"ZIEGLERNATTA4", 134, "CATATTSET", "TAU"}};
  for (const Expected& t : types) {
    SCOPED_TRACE(t.type);
    const Result r = tekmo({"properties", t.type, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const auto list = nlohmann::json::parse(r.out);
    ASSERT_EQ(list.size(), t.count);
    EXPECT_EQ(list.front()["name"], t.first);
    EXPECT_EQ(list.back()["name"], t.last);
  }
}

// Alone, the gel-effect model states its gel factors with its mechanism, but the temperature and the
// attribute rates it reads are its holder's: what follows from their absence is one line, naming
// what it read and the reactor that runs it.
TEST(PolymerCommand, RunsTheGelEffectModelWithItsMechanism) {
  const Result run = tekmo({"run", "FREERADICAL2", "--summary"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out.rfind("FREERADICAL2: 2 objects, 6 equations, 1 problem", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("FRM QZ_FRMECH2"), std::string::npos) << run.out;
  EXPECT_EQ(run.err,
            "tekmo: problem: FREERADICAL2 reads values of the model that holds it (RSCALAR and T) and runs "
            "only inside VORTA3: run VORTA3 with POLYMER_IN_PRODUCT \"Yes\", POLMETHOD \"Equation\", "
            "POLKINETICS \"Free-Radical\" and OPENFR naming a structure of type FRGLOBAL2\n");
}

// The sample cases as a new user runs them: the structure with two reaction types and two monomers,
// and the ready free-radical reactor case, whose element follows a structure with one gel correlation.
TEST(PolymerCommand, RunsTheSampleCasesWithoutAProblem) {
  const std::string data = VORTA3_TEST_DATA;
  const Result structure = tekmo({"run", "FRGLOBAL2", "--case", data + "/frglobal2_case.json", "--json"});
  ASSERT_EQ(structure.status, 0) << structure.err;
  EXPECT_TRUE(structure.err.empty()) << structure.err;
  const auto doc = nlohmann::json::parse(structure.out);
  EXPECT_TRUE(doc["problems"].empty());
  std::string rxnset;
  for (const auto& a : doc["assignments"])
    if (a["target"] == "RXNSET") rxnset = a["value"];
  EXPECT_EQ(rxnset, "{\"CP\", \"TC\"}");

  const Result reactor = tekmo({"run", "VORTA3", "--case", data + "/free_radical_case.json", "--summary"});
  EXPECT_EQ(reactor.status, 0) << reactor.err;
  EXPECT_TRUE(reactor.err.empty()) << reactor.err;
  EXPECT_NE(reactor.out.find(", 0 problems ("), std::string::npos) << reactor.out;
  // The absolute temperature, the neutral factor and one factor per correlation.
  EXPECT_NE(reactor.out.find("FR(1) QZ_FREERADICAL2: 3 equations"), std::string::npos) << reactor.out;
  // Concentrations (4), the initiator's rate and constant (2), chain initiation (2), propagation and
  // combination (4 each), the monomers' balances (2), the polymer rate, correction and balance (3), the
  // radical balance (1), transfer frequencies (2), the live ends (7) and first moments (5), the live
  // second moment (1), the attribute rates (5), mass rates (4) and the distribution parameters (2).
  EXPECT_NE(reactor.out.find("FR(1).FRM QZ_FRMECH2: 48 equations"), std::string::npos) << reactor.out;
}

// The Ziegler-Natta sample case: a catalyst, a co-catalyst, two monomers and hydrogen, two sites,
// propagation and chain initiation on. Propagation's pre-exponential factor is reached for both sites
// and every ordered pair of monomers.
TEST(PolymerCommand, RunsTheZieglerNattaSampleCase) {
  const Result run =
      tekmo({"run", "ZNGLOBAL", "--case", std::string(VORTA3_TEST_DATA) + "/znglobal_case.json",
             "--assignments", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  const auto doc = nlohmann::json::parse(run.out);
  EXPECT_TRUE(doc["problems"].empty()) << doc["problems"];
  std::vector<std::string> k0;
  std::string rxnset;
  for (const auto& a : doc["assignments"]) {
    if (a["number"] == 144) k0.push_back(a["target"]);
    if (a["target"] == "RXNSET") rxnset = a["value"];
  }
  // The assignments of every pass are listed: the last pass's eight come last.
  ASSERT_GE(k0.size(), 8u);
  k0.erase(k0.begin(), k0.end() - 8);
  EXPECT_EQ(k0,
            (std::vector<std::string>{"K0_CP(\"CP\", 1, \"A\", \"A\")", "K0_CP(\"CP\", 1, \"A\", \"B\")",
                                      "K0_CP(\"CP\", 1, \"B\", \"A\")", "K0_CP(\"CP\", 1, \"B\", \"B\")",
                                      "K0_CP(\"CP\", 2, \"A\", \"A\")", "K0_CP(\"CP\", 2, \"A\", \"B\")",
                                      "K0_CP(\"CP\", 2, \"B\", \"A\")", "K0_CP(\"CP\", 2, \"B\", \"B\")"}));
  EXPECT_EQ(rxnset, "{\"CI\", \"CP\"}");
}

// The ready Ziegler-Natta reactor case: a catalyst, a co-catalyst, two monomers on their own segments
// and hydrogen, five reaction types: its element ZN(1) takes its sites, selections and segments from
// the case, assigns and states its equations without a problem.
TEST(PolymerCommand, RunsTheZieglerNattaReactorCase) {
  const Result run =
      tekmo({"run", "VORTA3", "--case", std::string(VORTA3_TEST_DATA) + "/ziegler_natta_case.json",
             "--assignments", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  const auto doc = nlohmann::json::parse(run.out);
  EXPECT_TRUE(doc["problems"].empty()) << doc["problems"];
  // The last value each of ZN(1)'s targets received.
  std::map<std::string, std::string> last;
  for (const auto& a : doc["assignments"])
    if (a["by"] == "ZN(1)")
      last[a["target"].get<std::string>() + (a["facet"] == "" ? "" : "." + a["facet"].get<std::string>())] =
          a["value"];
  EXPECT_EQ(last["SITES"], "{1, 2}");
  EXPECT_EQ(last["SEGLIST"], "{}");
  EXPECT_EQ(last["SITESEGATTS"], "{\"LSEFLOW\", \"LSSFLOW\", \"SSFLOW\"}");
  EXPECT_EQ(last["CATATTS"], "{\"CPSFLOW\", \"CDSFLOW\"}");
  EXPECT_EQ(last["CATSITEATTS"], "{\"CVSFLOW\"}");
  EXPECT_EQ(
      last["QZ_POLSCALES_SET1"],
      "{\"LSEFLOW\", \"LSSFLOW\", \"SSFLOW\", \"SZMOM\", \"SSMOM\", \"CPSFLOW\", \"CDSFLOW\", \"CVSFLOW\"}");
  EXPECT_EQ(last["POLSCALES(\"CVSFLOW\")"], "1e-06");
  EXPECT_EQ(last.count("POLSCALES(\"CISFLOW\")"), 0u);
  EXPECT_EQ(last["MU1(\"B\", 2).SCALE"], "0.001");
  // ZN(1) states its temperature, its concentrations, the laws of the five types in use, the rates of
  // its roles, the polymer, its site totals and the states of its one catalyst's sites, then per site
  // its live chains, moments and segment flows, and the mass rates, in the groups from +86 to +138;
  // every component has a role or is the polymer, so no rate is zero.
  std::vector<std::string> stated;
  for (const auto& model : doc["models"])
    if (model["path"] == "ZN(1)")
      for (const auto& e : model["equations"]) {
        EXPECT_GE(e["offset"].get<int>(), 86) << e;
        EXPECT_LE(e["offset"].get<int>(), 138) << e;
        const std::string name = e["name"];
        if (std::find(stated.begin(), stated.end(), name) == stated.end()) stated.push_back(name);
      }
  std::vector<std::string> expected = {"QZ_Eqn1",  "QZ_Eqn2",  "QZ_Eqn7", "QZ_Eqn15",
                                       "QZ_Eqn17", "QZ_Eqn27", "QZ_Eqn43"};
  for (int n :
       {61, 62, 63, 69, 70, 71, 72, 73, 75, 76, 77, 78, 79, 80, 84, 86, 87, 88, 89, 90, 91, 92, 94, 95, 104})
    expected.push_back("QZ_Eqn" + std::to_string(n));
  EXPECT_EQ(stated, expected);
  // As the summary lists it: 27 equations of state and rate constants, 12 of rates and totals, 9 of
  // catalyst sites, 16 per site and 6 mass rates.
  const Result summary = tekmo(
      {"run", "VORTA3", "--case", std::string(VORTA3_TEST_DATA) + "/ziegler_natta_case.json", "--summary"});
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_NE(summary.out.find("ZN(1) QZ_ZIEGLERNATTA4: 86 equations"), std::string::npos) << summary.out;
}

// A segment that no monomer of the free-radical structure forms leaves its segment rates without an
// equation: the run names those segments in one problem and fails, whether the structure forms some
// segments or none (an empty structure selects no chain initiation either, a problem of its own, and no
// radical source, a warning).
TEST(PolymerCommand, ASegmentNoMonomerFormsIsReported) {
  struct Case {
    const char* words;
    std::function<void(nlohmann::json&)> change;
    std::string problem;
    std::string also = "";     // a further problem line
    std::string warning = "";  // a warning line before the problems
  };
  const Case cases[] = {
      {"a third segment", [](nlohmann::json& c) { c["componentOptions"]["SEGMENTS"].push_back("S3"); },
       "the segment \"S3\" is formed by no monomer of the free-radical structure: no equation states its "
       "segment rates"},
      {"an empty structure",
       [](nlohmann::json& c) {
         c["components"] = {"A", "B", "POL"};
         c["globalStructures"][0].erase("set");
       },
       "the segments \"S1\", \"S2\" are formed by no monomer of the free-radical structure: no equation "
       "states their segment rates",
       "tekmo: problem: error in REACTION: the reaction type \"CHAIN-INI\" is not selected: the radical "
       "balance finds the primary radicals CONR by chain initiation, so no equation states them\n"
       "tekmo: problem: error in REACTION: the reaction type \"PROPAGATION\" is not selected: the chains "
       "grow by propagation alone: the degree of polymerisation (TAU and BETA) divides by its rates, and the "
       "copolymer composition is stated by them\n",
       "tekmo: warning: FR1.REACTION: neither \"INIT-DEC\" nor \"INIT-SP\" is switched on: the radicals come "
       "from initiator decomposition or special initiation alone, so every rate of the free-radical kinetics "
       "is zero; switch on \"INIT-DEC\" (with the initiator named in INITIATOR) or \"INIT-SP\"\n"},
  };
  const std::string file = testing::TempDir() + "/segments_" + std::to_string(getpid()) + ".json";
  for (const Case& c : cases) {
    auto text =
        nlohmann::json::parse(testsupport::slurp(std::string(VORTA3_TEST_DATA) + "/free_radical_case.json"));
    c.change(text);
    std::ofstream(file) << text.dump();
    const Result run = tekmo({"run", "VORTA3", "--case", file, "--summary"});
    EXPECT_EQ(run.status, 1) << c.words;
    const auto lines = std::count(c.also.begin(), c.also.end(), '\n') + 1;
    const std::string counted = lines == 1 ? ", 1 problem" : ", " + std::to_string(lines) + " problems";
    EXPECT_NE(run.out.find(counted + (c.warning.empty() ? " (" : ", 1 warning (")), std::string::npos)
        << c.words << "\n"
        << run.out;
    EXPECT_EQ(run.err, c.warning + c.also + "tekmo: problem: error in SEGMENTS: " + c.problem + "\n") << c.words;
  }
  std::remove(file.c_str());
}

// A user's count past the limit of a run is refused before {1..N} is built.
TEST(PolymerCommand, AGelCountPastItsLimitIsRefused) {
  const Result run = tekmo({"run", "FRGLOBAL2", "--set", "NGEL=2147483647", "--summary"});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tekmo: NGEL: 2147483647 is more than the 5000 gel-effect correlations a run takes\n");
}

}  // namespace
