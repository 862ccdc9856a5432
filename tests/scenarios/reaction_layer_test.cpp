// The five-class sample under every combination of the options that change what the reaction layer
// states, each case a full run with the checks of reaction_layer.h. A shard runs the eight cases of one
// heat option and one R1 reversibility in a process of its own; it also compares the cases that differ
// in one option, which must differ in what that option decides and nothing else. A failing case is
// named in words and written as a case file for tekmo.
#include "tests/scenarios/reaction_layer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/scenarios/run_case.h"
#include "tests/support/tekmo_process.h"
#include "tools/tekmo/case_file.h"

namespace {

using LayerCase = reactionlayer::Case;
using reactionlayer::Tree;

struct LayerShard {
  bool noHeats;
  bool irreversible;
};

void PrintTo(const LayerShard& s, std::ostream* os) {
  *os << "CALCHEATOFREACTION " << (s.noHeats ? "No" : "Yes") << ", R1 "
      << (s.irreversible ? "irreversible" : "reversible");
}

std::string layerShardName(const testing::TestParamInfo<LayerShard>& info) {
  return std::string(info.param.noHeats ? "NoHeats" : "Heats") +
         (info.param.irreversible ? "Irreversible" : "Reversible");
}

std::string failureFolder() {
  const std::string folder = testing::TempDir() + "vorta3-reaction-layer-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  return folder;
}

// The names a model stated, each procedure equation under its call's name.
std::map<std::string, int> callNames(const reactionlayer::Stated& s) {
  std::map<std::string, int> out;
  for (const std::string& n : s.names) ++out[n.substr(0, n.find('['))];
  return out;
}

const reactionlayer::Stated* find(const Tree& tree, const std::string& type) {
  for (const auto& [path, s] : tree)
    if (s.type == type) return &s;
  return nullptr;
}

// What differs between two trees: paths only one holds and models whose counts differ.
std::vector<std::string> differences(const Tree& a, const Tree& b) {
  std::vector<std::string> out;
  for (const auto& [path, s] : a) {
    const auto other = b.find(path);
    if (other == b.end())
      out.push_back("only first " + path);
    else if (other->second.count != s.count)
      out.push_back("count " + path);
  }
  for (const auto& [path, s] : b)
    if (!a.count(path)) out.push_back("only second " + path);
  return out;
}

class ReactionLayer : public testing::TestWithParam<LayerShard> {};

TEST_P(ReactionLayer, EveryCaseSettlesAndStatesWhatItsSetsGive) {
  std::map<int, Tree> trees;  // by the case's bits: simple 4, procedure 2, R2 off 1
  for (const LayerCase& c : reactionlayer::allCases()) {
    if (c.noHeats != GetParam().noHeats || c.irreversible != GetParam().irreversible) continue;
    const tekmo::Settings settings = reactionlayer::settingsOf(c);
    Tree& tree = trees[c.simple * 4 + c.procedure * 2 + c.r2Off];
    const std::vector<std::string> failures =
        reactionlayer::run(reactionlayer::tag(c) + ".json", settings, &tree);
    if (failures.empty()) continue;
    const std::string file = failureFolder() + "/" + reactionlayer::tag(c) + ".json";
    std::ofstream(file) << tekmo::cli::caseText(settings);
    std::string message = "case " + reactionlayer::describe(c) +
                          "\n  replay: " + std::string(VORTA3_BIN_DIR) + "/tekmo run VORTA3 --case " + file +
                          "\n";
    for (const std::string& line : failures) message += "  " + line + "\n";
    ADD_FAILURE() << message;
  }
  ASSERT_EQ(trees.size(), 8u);

  for (int k = 0; k < 8; ++k) {
    const Tree& tree = trees[k];
    SCOPED_TRACE("case " + std::to_string(k) + " of the shard");
    if (k & 1) {
      // R2 off: its LHHW rate model goes, its distribution states the zero rate, and nothing else changes.
      std::vector<std::string> diff = differences(trees[k - 1], tree);
      EXPECT_EQ(diff, (std::vector<std::string>{"count IRXNMODEL(1).RXNDIST(\"R2\")",
                                                "only first IRXNMODEL(1).RXNDIST(\"R2\").LHHW(1)"}));
    }
    if (k & 2) {
      // Procedure powers change only the equilibrium rate model's count: its product becomes one power
      // call per reacting component and the product of their outputs.
      const Tree& standard = trees[k - 2];
      const auto* equil = find(tree, "QZ_EQUILRXNRATE");
      const auto* equilStandard = find(standard, "QZ_EQUILRXNRATE");
      ASSERT_TRUE(equil && equilStandard);
      EXPECT_EQ(differences(standard, tree),
                std::vector<std::string>{"count IRXNMODEL(1).RXNDIST(\"R4\").EQUIL(1)"});
      auto names = callNames(*equilStandard), procedure = callNames(*equil);
      EXPECT_EQ(names["QZ_Eqn3"], 1);
      EXPECT_EQ(procedure.count("QZ_Eqn3"), 0u);
      EXPECT_GE(procedure["QZ_Eqn4"], 1);
      EXPECT_EQ(procedure["QZ_Eqn5"], 1);
      EXPECT_EQ(equil->count, equilStandard->count + procedure["QZ_Eqn4"]);
    }
    if ((k & 4) && !GetParam().noHeats) {
      // Simple properties: the heat submodel states its enthalpies as equations in place of the
      // property calls and the corrections by their own rows, and the configuration model ties the
      // submodel's molar weights and temperature to its own.
      const Tree& rigorous = trees[k - 4];
      const auto *simpleHeats = find(tree, "QZ_CALCDHRXN"), *rigorousHeats = find(rigorous, "QZ_CALCDHRXN");
      const auto *simpleCfg = find(tree, "QZ_KOBRXNCFGMODEL"),
                 *rigorousCfg = find(rigorous, "QZ_KOBRXNCFGMODEL");
      ASSERT_TRUE(simpleHeats && rigorousHeats && simpleCfg && rigorousCfg);
      const auto heats = callNames(*simpleHeats), heatsRigorous = callNames(*rigorousHeats);
      for (const char* n : {"QZ_Eqn13", "QZ_Eqn14", "QZ_Eqn16", "QZ_Eqn17", "QZ_Eqn18"}) {
        EXPECT_EQ(heats.count(n), 1u) << n;
        EXPECT_EQ(heatsRigorous.count(n), 0u) << n;
      }
      for (const char* n : {"QZ_Eqn9", "QZ_Eqn10", "QZ_Eqn11", "QZ_Eqn12"})
        EXPECT_EQ(heats.count(n), 0u) << n;
      const auto cfg = callNames(*simpleCfg), cfgRigorous = callNames(*rigorousCfg);
      EXPECT_TRUE(cfg.count("QZ_Eqn2") && cfg.count("QZ_Eqn3"));
      EXPECT_FALSE(cfgRigorous.count("QZ_Eqn2") || cfgRigorous.count("QZ_Eqn3"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FiveClasses, ReactionLayer,
                         testing::Values(LayerShard{false, false}, LayerShard{false, true}, LayerShard{true, false},
                                         LayerShard{true, true}),
                         layerShardName);

// Without D the reactions that hold it (R4, R5) are switched off and state their zero rates; the
// others keep their counts. Switching D back gives the first run's tree again.
TEST(ReactionLayerComponents, RemovingAComponentSwitchesOffExactlyTheReactionsThatHoldIt) {
  const tekmo::Settings full = reactionlayer::sample();
  tekmo::Settings withoutD = full;
  withoutD.components = std::vector<std::string>{"A", "B", "C"};
  std::erase_if(withoutD.globalStructures.front().values,
                [](const tekmo::Settings::Value& v) { return v.name.find("\"D\")") != std::string::npos; });
  Tree first, without, again;
  EXPECT_EQ(reactionlayer::run("full.json", full, &first), std::vector<std::string>{});
  EXPECT_EQ(reactionlayer::run("without_D.json", withoutD, &without), std::vector<std::string>{});
  EXPECT_EQ(reactionlayer::run("full_again.json", full, &again), std::vector<std::string>{});
  for (const char* r : {"R1", "R2", "R3", "R4", "R5"}) {
    const std::string dist = std::string("IRXNMODEL(1).RXNDIST(\"") + r + "\")";
    const bool holdsD = std::string(r) == "R4" || std::string(r) == "R5";
    ASSERT_TRUE(without.count(dist)) << dist;
    EXPECT_EQ(without.at(dist).count, holdsD ? 1 : 0) << r;
    int rateModels = 0;
    for (const auto& [path, s] : without)
      if (path.rfind(dist + ".", 0) == 0 && path.find('.', dist.size() + 1) == std::string::npos)
        ++rateModels;
    EXPECT_EQ(rateModels, holdsD ? 0 : 1) << r;
  }
  EXPECT_EQ(differences(first, again), std::vector<std::string>{});
}

// The reactor takes its component rates and heat correction from the settled reaction model and its
// user-reaction rates from the user reaction.
TEST(ReactionLayerLinks, TheReactorReadsTheReactionModelAndTheUserReaction) {
  Tree tree;
  EXPECT_EQ(reactionlayer::run("sample.json", reactionlayer::sample(), &tree, true),
            std::vector<std::string>{});
  const std::vector<std::string>& residuals = tree[""].residuals;
  for (const char* term : {"IRXNMODEL(1).COMPRATE(", "IRXNMODEL(1).QRXNCORR", "USR(1, 1).RATE("}) {
    bool found = false;
    for (const std::string& residual : residuals) found = found || residual.find(term) != std::string::npos;
    EXPECT_TRUE(found) << term;
  }
}

// Every reactor sample settles with the matrix's checks, among them that every rate its equations name
// is stated by some equation.
TEST(ReactionLayerSamples, EverySampleStatesTheRatesItNames) {
  for (const char* sample :
       {"power_law", "heats", "lhhw", "glhhw", "equilibrium", "custom", "user_reaction", "five_classes"}) {
    const std::string file = std::string(VORTA3_TEST_DATA) + "/reactor_" + sample + "_case.json";
    EXPECT_EQ(scenarios::runCaseText(file, testsupport::slurp(file), nullptr), std::vector<std::string>{})
        << sample;
  }
}

// As a new user runs the sample: every rate model, the class model, both equilibrium constants and the
// user reaction with their equation counts, and no problem.
TEST(ReactionLayerTekmo, TheSampleRunsAsAUserRunsIt) {
  const auto r =
      testsupport::tekmo({"run", "VORTA3", "--case",
                          std::string(VORTA3_TEST_DATA) + "/reactor_five_classes_case.json", "--summary"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find(" equations, 0 problems"), std::string::npos) << r.out;
  // Each as "TYPE: N equations", N not 0.
  auto stating = [&](const std::string& type) {
    const std::regex line(type + ": [1-9][0-9]* equations");
    return std::distance(std::sregex_iterator(r.out.begin(), r.out.end(), line), std::sregex_iterator());
  };
  for (const char* type : {"QZ_POWERLAWRXNRATE", "QZ_LHHWRXNRATE", "QZ_GLHHWRXNRATE", "QZ_EQUILRXNRATE",
                           "QZ_CUSTOMRXNRATE", "QZ_GLHHWCLSDIST", "QZ_USERREACTION"})
    EXPECT_EQ(stating(type), 1) << type << "\n" << r.out;
  EXPECT_EQ(stating("QZ_CALCKEQ"), 2) << r.out;
}

}  // namespace
