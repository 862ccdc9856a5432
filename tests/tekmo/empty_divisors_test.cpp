// A division by a sum over a set the settings leave empty, or by values the equations state as zero
// under a switch, is a problem, told through what leaves the set empty (the reaction types, the
// connection, the component-list option's elements) or the switch; followed, the line closes it, or
// leads to a further problem that closes.
#include <nlohmann/json.hpp>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

const std::string kDividesByEmptySum = "the equations divide by a sum over a set that is empty: ";

const std::string kTermination =
    kDividesByEmptySum +
    "its elements are made only while the reaction type \"TERM-COMB\" is switched on "
    "(REACTION(\"TERM-COMB\")), "
    "for the monomers named, or only while the reaction type \"TERM-DIS\" is switched on "
    "(REACTION(\"TERM-DIS\")), for the monomers named";

const std::string kNoFeed =
    "the equations divide by F_IN, which they state as a sum over a set that is empty: it holds one element "
    "per "
    "stream connected to IN_F, so connect a stream to IN_F";

const std::string kNoSegments =
    kDividesByEmptySum +
    "the assignments make it from the component-list option SEGMENTS, which leaves it empty: set that so "
    "that it holds elements";

// A polymer in the product with its segments' moment selected, and the segments named.
std::string polymerWith(const std::vector<std::string>& segments,
                        const std::vector<std::string>& attributes) {
  Json c = Json::parse(R"({
    "components": ["M", "P"],
    "componentOptions": {"POLYMER": ["P"]},
    "set": {"POLYMER_IN_PRODUCT": "Yes", "VALIDPHASES": "Liquid-Only", "POLMETHOD": "Procedure"},
    "connect": {"IN_F": "F1", "OUT_P": "P1"}
  })");
  c["componentOptions"]["POLY-ATT"] = attributes;
  if (!segments.empty()) c["componentOptions"]["SEGMENTS"] = segments;
  static int written = 0;
  return writeFile("polymer_segments_" + std::to_string(++written) + ".json", c.dump());
}

// The free-radical sample's structure with only the reaction types kept.
std::string freeRadicalWith(std::initializer_list<const char*> kept) {
  return sampleCaseWith("free_radical", [&](Json& c) {
    Json& set = c["globalStructures"][0]["set"];
    for (const char* type : {"INIT-DEC", "CHAIN-INI", "PROPAGATION", "TERM-COMB"}) {
      const std::string key = std::string("REACTION(\"") + type + "\")";
      if (std::find_if(kept.begin(), kept.end(), [&](const char* k) { return std::string(k) == type; }) ==
          kept.end())
        set.erase(key);
    }
  });
}

// Each case: the run, the lines each step gives (the step's settings added to all before it), the
// last step clean.
TEST(TekmoEmptyDivisors, EachLineFollowedClosesItsProblem) {
  struct Step {
    std::vector<std::string> settings;
    std::string line;        // the one problem on stderr; "" for a clean run
    std::string case_ = "";  // a case file in place of the one before (a component-list option changed)
    bool part = false;       // line is a part of what the run tells (the kinetics' own lines)
  };
  struct Case {
    std::vector<std::string> words;
    std::vector<Step> steps;
  };
  const std::vector<std::string> freeRadical = {"run", "VORTA3", "--case", sample("free_radical")};
  std::vector<Case> cases = {
      // Free radical without a termination: the live chains' total divides by the termination rates.
      {freeRadical + std::vector<std::string>{"--set", "FR1.REACTION(\"TERM-COMB\")=No"},
       {{{}, kTermination}, {{"--set", "FR1.REACTION(\"TERM-DIS\")=Yes"}, ""}}},
      // Initiation alone: the kinetics' line for propagation, then the termination's.
      {{"run", "VORTA3", "--case", freeRadicalWith({"INIT-DEC"})},
       {{{}, "the reaction type \"PROPAGATION\" is not selected", "", true},
        {{"--set", "FR1.REACTION(\"PROPAGATION\")=Yes", "--set", "FR1.REACTION(\"CHAIN-INI\")=Yes"},
         kTermination},
        {{"--set", "FR1.REACTION(\"TERM-COMB\")=Yes"}, ""}}},
      // A polymer's segments selected and none named: the segment moment divides by their sum, and with
      // disengagement the polymer's density too.
      {{"run", "VORTA3", "--case", polymerWith({}, {"ZMOM", "SMOM"})},
       {{{}, kNoSegments},
        {{},
         "missing element: the polymer attribute \"SFLOW\" is none of those the component-list option "
         "POLY-ATT "
         "selects: select it there (2 times)",
         polymerWith({"S1"}, {"ZMOM", "SMOM"})},
        {{}, "", polymerWith({"S1"}, {"ZMOM", "SMOM", "SFLOW"})}}},
      {{"run", "VORTA3", "--case", polymerWith({}, {"ZMOM", "SMOM"}), "--set", "DISENGSWT=Yes"},
       {{{}, kNoSegments + " (2 times)"}, {{}, "", polymerWith({"S1"}, {"ZMOM", "SMOM", "SFLOW"})}}},
  };
  // A reaction type at "Hide" states its rate constants as 0: the degree of polymerisation divides by
  // propagation's rates in either family, and the live chains by termination's beside the empty set of
  // the other termination.
  const auto hidden = [](const std::string& structure, const std::string& type,
                         const std::string& constants) {
    const std::string setting = structure + ".REACTION(\"" + type + "\")";
    return "the equations divide by a value that is zero while " + setting +
           " is \"Hide\", under which they "
           "state " +
           constants + " as 0: set " + setting + " to \"Yes\"";
  };
  cases.push_back({freeRadical + std::vector<std::string>{"--set", "FR1.REACTION(\"PROPAGATION\")=Hide"},
                   {{{}, hidden("FR1", "PROPAGATION", "FR(1).FRM.K_CP") + " (2 times)"},
                    {{"--set", "FR1.REACTION(\"PROPAGATION\")=Yes"}, ""}}});
  cases.push_back({freeRadical + std::vector<std::string>{"--set", "FR1.REACTION(\"TERM-COMB\")=Hide"},
                   {{{}, hidden("FR1", "TERM-COMB", "FR(1).FRM.K_TC"), "", true},
                    {{"--set", "FR1.REACTION(\"TERM-COMB\")=Yes"}, ""}}});
  cases.push_back(
      {{"run", "VORTA3", "--case", sample("reactor_polymer"), "--set", "ZN1.REACTION(\"PROPAGATION\")=Hide"},
       {{{}, hidden("ZN1", "PROPAGATION", "ZN(1).K_CP") + " (2 times)"},
        {{"--set", "ZN1.REACTION(\"PROPAGATION\")=Yes"}, ""}}});
  // Chain initiation at "Hide" states its rate constants as 0, and the primary radicals stand only in
  // its terms: nothing states them, and the radical balance is left stating what others state.
  cases.push_back(
      {freeRadical + std::vector<std::string>{"--set", "FR1.REACTION(\"CHAIN-INI\")=Hide"},
       {{{},
         "while FR1.REACTION(\"CHAIN-INI\") is \"Hide\", the equations state FR(1).FRM.K_CI as 0: every term "
         "that reads FR(1).FRM.CONR is 0 with it, so no equation states FR(1).FRM.CONR, and 1 equation that "
         "reads FR(1).FRM.K_CI is left stating what others state; set FR1.REACTION(\"CHAIN-INI\") to \"Yes\""},
        {{"--set", "FR1.REACTION(\"CHAIN-INI\")=Yes"}, ""}}});
  // The exported steady-state model states the volume from the residence time and the catalyst's
  // volume, 0: with no product drawn it is nothing, and the switch that states it so is named.
  cases.push_back(
      {{"run", "VORTA3", "--components", "A,B,Water", "--set", "INIT=Yes", "--connect", "IN_F=F1", "--connect",
        "OUT_L=L1", "--connect", "OUT_V=V1", "--set", "ISEXPORTEDSSMODEL=Yes"},
       {{{},
         "the equations divide by a sum over a set that is empty: it holds one element per stream connected "
         "to OUT_P, so connect a stream to OUT_P; the equations divide by a value that is zero while "
         "ISEXPORTEDSSMODEL is \"Yes\": they state VCAT as 0, and the divisor rests on it: set "
         "ISEXPORTEDSSMODEL to \"No\" (2 times)"},
        {{"--set", "ISEXPORTEDSSMODEL=No"}, ""}}});
  // Initialisation with nothing connected to the feed: its total flow is an empty sum, which the energy
  // balance divides by, in every phase case (the liquid's level given where the tables leave it).
  for (const char* phases : {"Vapor-Only", "Liquid-Only", "Vapor-Liquid", "Liquid-Liquid",
                             "Vapor-Liquid-Liquid", "Liquid-FreeWater", "Vapor-Liquid-FreeWater"}) {
    std::vector<std::string> words = {"run",       "VORTA3",  "--components",
                                      "A,B,Water", "--set",   std::string("VALIDPHASES=") + phases,
                                      "--set",     "INIT=Yes"};
    if (std::string(phases).find("Vapor") == std::string::npos)
      words = words + std::vector<std::string>{"--set", "P.SPEC=Free", "--set", "LEVEL.SPEC=Fixed"};
    cases.push_back({words, {{{}, kNoFeed}, {{"--connect", "IN_F=F1"}, ""}}});
  }
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words;
    for (const Step& step : c.steps) {
      if (!step.case_.empty()) words[3] = step.case_;
      words = words + step.settings;
      SCOPED_TRACE(testing::PrintToString(words));
      const Result r = tekmo(words + std::vector<std::string>{"--summary"});
      if (step.line.empty()) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
      } else {
        EXPECT_EQ(r.status, 1);
        if (step.part)
          EXPECT_TRUE(contains(r.err, step.line)) << r.err;
        else
          EXPECT_EQ(r.err, "tekmo: problem: " + step.line + "\n");
      }
    }
  }
}

}  // namespace
