// Mistakes that once surfaced as elements the library missed, a count of equations, a reference's own
// name or a class name: each is told once, naming the setting the user wrote or left out, through the
// rows that say which setting makes an array's elements or an index.
#include <nlohmann/json.hpp>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

// The sample's first global structure with one setting given.
std::function<void(Json&)> givenInStructure(const std::string& path, const Json& value) {
  return [=](Json& c) { c["globalStructures"][0]["set"][path] = value; };
}

std::function<void(Json&)> componentOption(const std::string& name, const Json& value) {
  return [=](Json& c) { c["componentOptions"][name] = value; };
}

// A Ziegler-Natta structure with no reactions switched on.
void noReactions(Json& c) {
  Json& set = c["globalStructures"][0]["set"];
  for (auto it = set.begin(); it != set.end();)
    it = it.key().rfind("REACTION(", 0) == 0 ? set.erase(it) : std::next(it);
  // Kinetics with no reaction type switched on are a problem of their own.
  set["REACTION(\"PROPAGATION\")"] = "Yes";
}

struct WordsCase {
  std::string type, sample;
  std::function<void(Json&)> change;
  int status;
  std::string told;
};

TEST(TekmoUsersWords, MissingElementsAndNamedStructuresAreToldThroughTheSettings) {
  const WordsCase cases[] = {
      // A gel-effect correlation past NGEL.
      {"VORTA3", "free_radical", givenInStructure("GEL_CP(\"CP\", \"M1\", \"M1\")", "2"), 2,
       "global structure \"FR1\": GEL_CP(\"CP\", \"M1\", \"M1\"): 2 names no gel-effect correlation: NGEL "
       "counts 1"},
      // The attributes the Ziegler-Natta kinetics index by, one left out of each option.
      {"VORTA3", "ziegler_natta",
       [](Json& c) {
         noReactions(c);
         c["componentOptions"]["CATA-ATT"] = Json::array({"CPSFLOW", "CVSFLOW"});
       },
       1,
       "the catalyst attribute \"CDSFLOW\" that ZN(1) reads is none of those the component-list option "
       "CATA-ATT selects"},
      {"VORTA3", "ziegler_natta",
       [](Json& c) {
         noReactions(c);
         c["componentOptions"]["POLY-ATT"] = Json::array({"LSEFLOW", "SSFLOW", "SZMOM", "SSMOM"});
       },
       1,
       "the polymer attribute \"LSSFLOW\" that ZN(1) reads is none of those the component-list option "
       "POLY-ATT selects"},
      {"VORTA3", "ziegler_natta", componentOption("POLY-ATT", Json::array({"LSEFLOW", "LSSFLOW", "SSFLOW", "SZMOM"})),
       1,
       "the polymer attribute \"SSMOM\" that ZN(1) reads is none of those the component-list option "
       "POLY-ATT"},
      // A structure with its own components takes no component-list option: its sites are its own.
      {"VORTA3", "ziegler_natta", [](Json& c) { c["globalStructures"][0]["components"] = c["components"]; },
       2,
       "NSITES is 0, but the kinetics read 2 sites from the component-list option \"SITES\": set the "
       "structure's NSITES to 2 as well"},
      // A concentration type of a phase the phase case lacks.
      {"VORTA3", "reactor_power_law", givenInStructure("ACTIVECONCTYPE(1, 1)", "Vapor"), 1,
       "the phase \"Vapor\" that IRXNMODEL(1).IDRVFORCE reads is none of those the reactor's phase case "
       "VALIDPHASES holds: a concentration type's phase (ACTIVECONCTYPE) is one of them"},
      // Elements only some settings make.
      {"VORTA3", "reactor_heats",
       [](Json& c) {
         Json& set = c["globalStructures"][0]["set"];
         set["RXNPARAM(\"R1\").KEQMETHOD"] = "Rigorous";
         set["RXNPARAM(\"R1\").KEQCOEF(1, 1)"] = 2;
       },
       2,
       "RXNPARAM(\"R1\").KEQCOEF has no elements: its elements are made only for a reaction that takes an "
       "equilibrium constant"},
      {"VORTA3", "reactor_power_law", givenInStructure("RXNPARAM(\"R1\").DTEQ(1)", 2), 2,
       "RXNPARAM(\"R1\").DTEQ has no elements: its elements are made only for a reaction that takes an "
       "equilibrium constant: REVERSIBLE \"Yes\""},
      // A reaction's class kind set against its class, to one whose rows read what only its class makes:
      // one problem, which stands for the lines of those rows.
      {"VORTA3", "reactor_power_law", givenInStructure("RXNPARAM(\"R2\").RXNCLASS", "Equil"), 1,
       "CFG1.RXNPARAM(\"R2\").RXNCLASS \"Equil\" overrides \"PowerLaw\", the kind ACTIVECLS gives its class "
       "RXNCLS(r, 1): an \"Equil\" or \"GLHHW\" reaction reads the parameters of its class, which a class of "
       "another kind lacks: set its class RXNCLS(r, 1), or that class's ACTIVECLS"},
      // A chemistry named wrongly, by the flash's setting or the reactor's option.
      {"PROPS_EFLASH", "props_eflash", [](Json& c) { c["set"]["CHEMISTRYNAME"] = "CHEM"; }, 1,
       "CHEMISTRYNAME: the flowsheet has no global structure \"CHEM\"; the structures it takes: \"EC\""},
      {"PROPS_EFLASH", "props_eflash",
       [](Json& c) {
         c["set"]["CHEMISTRYNAME"] = "CFG";
         c["globalStructures"].push_back({{"name", "CFG"}, {"type", "KOBRXNCFG"}});
       },
       1,
       "CHEMISTRYNAME: the global structure \"CFG\" is a KOBRXNCFG, which it does not take; the structures "
       "it takes: \"EC\""},
      {"VORTA3", "reactor_true_components", componentOption("CHEMISTRY", Json::array({"XX"})), 1,
       "the component-list option CHEMISTRY (the chemistry is the structure \"Chemistry.\" followed by it): "
       "the "
       "flowsheet has no global structure \"Chemistry.XX\"; the structures it takes: \"Chemistry.EC\""},
      // A chemistry the option names whose structure lacks the name's start: renamed, it is found (the
      // sample itself).
      {"VORTA3", "reactor_true_components", [](Json& c) { c["globalStructures"][0]["name"] = "EC"; }, 1,
       "the flowsheet has no global structure \"Chemistry.EC\"; the structure \"EC\" of a type it takes is "
       "named without \"Chemistry.\": name it \"Chemistry.EC\""},
  };
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.told);
    const Result r = tekmo({"run", c.type, "--summary", "--case", sampleCaseWith(c.sample, c.change)});
    expectOneLineInTheUsersWords(r, c.status, c.told);
    for (const char* internal : {"JacPattern", "Dereference", "looked up by"})
      EXPECT_FALSE(contains(r.err, internal)) << internal;
  }
}

// An array with no such element is told through what makes its elements: the settings the statement
// that fills its index set reads, with their values, through the copies and internal sets the
// assignments make from them; a multiport's connections, through connecting the stream.
TEST(TekmoUsersWords, AMissingElementNamesTheSettingsThatMakeItsArray) {
  const auto sample = [](const std::string& name, const std::string& path) {
    return std::vector<std::string>{"run", "VORTA3", "--case",
                                    sampleCaseWith(name, [&](Json& c) { c["set"][path] = 1; })};
  };
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"run", "VORTA3", "--set", "FR(1).TK=300"},
       "FR(1) has no such element; FR has no elements: the assignments make them from POLYMER_IN_PRODUCT "
       "\"No\", DISABLEREACS \"No\", POLKINETICS \"Zeigler Natta\", POLMETHOD \"Procedure\" and OPENFR \"\""},
      {{"run", "VORTA3", "--set", "POLKINETICS=Free-Radical", "--set", "ZN(1).TK=300"},
       "ZN has no elements: the assignments make them from POLYMER_IN_PRODUCT \"No\", DISABLEREACS \"No\", "
       "POLKINETICS \"Free-Radical\", POLMETHOD \"Procedure\" and OPENZN \"\""},
      {{"run", "VORTA3", "--set", "FIRELOADS(1).HEATLOAD=3"},
       "FIRELOADS has no elements: the assignments make them from DOFIRECALCS false and VALIDPHASES "
       "\"Vapor-Liquid\""},
      {{"run", "VORTA3", "--set", "IN_F.CONNECTION(\"F9\").F=2"},
       "IN_F.CONNECTION(\"F9\") has no such element; IN_F.CONNECTION has no elements: it holds one element "
       "per "
       "stream connected to IN_F, so connect F9 to IN_F"},
      {{"run", "VORTA3", "--connect", "IN_F=S1", "--set", "IN_F.CONNECTION(\"F9\").F=2"},
       "IN_F.CONNECTION has IN_F.CONNECTION(\"S1\"): it holds one element per stream connected to IN_F, so "
       "connect F9 to IN_F"},
      // A value per stream at a port: the feeds' polymer flag, an outlet's phase.
      {{"run", "VORTA3", "--set", "POLYMER_IN_FEED(\"F1\")=Yes"},
       "POLYMER_IN_FEED(\"F1\") has no such element; POLYMER_IN_FEED has no elements: it holds one element per "
       "stream connected to IN_F, so connect F1 to IN_F"},
      {{"run", "VORTA3", "--connect", "OUT_L=L1", "--set", "L_OUTPHASE(\"L2\")=Vapor"},
       "L_OUTPHASE has L_OUTPHASE(\"L1\"): it holds one element per stream connected to OUT_L, so connect L2 "
       "to OUT_L"},
      // Through the element's copy of the reactor's structure name and the structure's set NGEL makes.
      {sample("free_radical", "FR(1).GF(3)"),
       "FR(1).GF has FR(1).GF(1): the assignments make them from POLYMER_IN_PRODUCT \"Yes\", "
       "DISABLEREACS \"No\", POLKINETICS \"Free-Radical\", POLMETHOD \"Equation\", OPENFR \"FR1\" and "
       "FR1.NGEL 1"},
      // Through the element's copies of the component-list options.
      {sample("ziegler_natta", "ZN(1).CATSITE(1, 1, \"Q\")"),
       "the assignments make them from ZN1.NCAT 1, ZN1.CATALYST(1) \"CAT\", the component-list option SITES, "
       "the component-list option CATA-ATT and CATSITEATTSET"},
      // A reaction model's reactions follow its configuration's reaction set, a setting itself.
      {sample("reactor_power_law", "IRXNMODEL(1).RXNDIST(\"R9\").POWERLAW(1).DRVSCALE"),
       "IRXNMODEL(1).RXNDIST(\"R9\") has no such element; IRXNMODEL(1).RXNDIST has IRXNMODEL(1).RXNDIST(\"R1\"), "
       "IRXNMODEL(1).RXNDIST(\"R2\"): they follow CFG1.RXNSET"},
      // Through the configuration model's copy of the configuration the reactor names.
      {sample("reactor_power_law", "IRXNCFGMODEL(1).CALCDHRXN(2).PROPOPTION"),
       "IRXNCFGMODEL(1).CALCDHRXN has no elements: the assignments make them from IRXNCFG(1) \"CFG1\" and "
       "CFG1.CALCHEATOFREACTION \"No\""},
      // An array over the components, in a run that names none.
      {{"run", "VORTA3", "--set", "Z(\"Q\")=1"},
       "Z has no elements: it has one per component, and the run has none (give them with --components or "
       "a case's \"components\")"},
  };
  for (const auto& [words, told] : cases) {
    const Result r = tekmo(words);
    expectOneLineInTheUsersWords(r, 2, told);
    for (const char* internal : {"no elements yet", "<unnamed>", "GELIDSET", "IRXNCFGMODEL(1).IRXNCFG",
                                 "FR(1).FR", "ZN(1).NSITES", "CATATTSEL", "ComponentList"})
      EXPECT_FALSE(contains(r.err, internal)) << internal << " in\n" << r.err;
  }
}

// A line whose cause is a value the user gave names that value by its own setting, and followed once
// (what it says applied, nothing else changed) it changes what it reports: the run closes, or leads to
// a line that in turn is followed. Each case is its steps, each the run as the line before asks it.
struct FollowedStep {
  std::function<void(Json&)> change;  // the sample as this step gives it
  std::vector<std::string> words;     // the settings of the command line
  int status;
  std::string told;  // the line, "" where the run closes
};

void unchanged(Json&) {}

std::function<void(Json&)> segmentsOption(std::vector<std::string> segments) {
  return componentOption("SEGMENTS", Json(segments));
}

TEST(TekmoUsersWords, ALineNamesTheValueGivenAndFollowedChangesWhatItReports) {
  const std::string tdbPoly = "ZN1.REACTION(\"TDB-POLY\")=Yes";
  const std::vector<std::pair<std::string, std::vector<FollowedStep>>> cases = {
      // A structure's set given whole, which the kinetics read in place of the role that makes it.
      {"ziegler_natta",
       {{unchanged, {"--set", "ZN1.TDBSEG=SA\""}, 1,
         "TDBSEG holds {\"SA\"}: set REACTION(\"TDB-POLY\") to \"Yes\", or leave TDB and TDBSEG empty"},
        {unchanged, {"--set", "ZN1.TDBSEG=SA\"", "--set", tdbPoly}, 2,
         "global structure \"ZN1\": TDBSEG names \"SA\", which SEGMON(\"A\") names as a monomer's segment: "
         "the terminal-double-bond segment of the reaction type \"TDB-POLY\" is one no monomer forms, as the "
         "kinetics state its rates for each role: add one to the component-list option \"SEGMENTS\" and name "
         "it in TDBSEG"},
        {segmentsOption({"SA", "SB", "SC"}), {"--set", "ZN1.TDBSEG=SC\"", "--set", tdbPoly}, 0, ""}}},
      {"ziegler_natta",
       {{unchanged, {"--set", "ZN1.TDBSEG=SA\""}, 1, "leave TDB and TDBSEG empty"},
        {unchanged, {"--set", "ZN1.TDBSEG=SA\"", "--set", "ZN1.TDBSEG="}, 0, ""}}},
      {"ziegler_natta",
       {{unchanged, {"--set", "ZN1.TDBSEG=SD\"", "--set", tdbPoly}, 2,
         "global structure \"ZN1\": TDBSEG names \"SD\", which the component-list option \"SEGMENTS\" does "
         "not hold: the kinetics index the terminal-double-bond segment's rates by that option, so add \"SD\" "
         "there"},
        {segmentsOption({"SA", "SB", "SD"}), {"--set", "ZN1.TDBSEG=SD\"", "--set", tdbPoly}, 0, ""}}},
      // A structure's copy of a component-list option given otherwise decides the valid list of the
      // monomers' segments: it is named, not the segment it leaves out.
      {"free_radical",
       {{unchanged, {"--set", "FR1.SEGMENTS=S1\""}, 2,
         "FR1.SEGMENTS S1\" overrides S1\"S2\", which the assignments make from the component-list option "
         "SEGMENTS: the run makes FR1.SEGMENTS from them; remove FR1.SEGMENTS"},
        {unchanged, {}, 0, ""}}},
      {"ziegler_natta",
       {{unchanged, {"--set", "ZN1.SEGMENTS=SA\""}, 2,
         "ZN1.SEGMENTS SA\" overrides SA\"SB\", which the assignments make from the component-list option "
         "SEGMENTS"},
        {unchanged, {"--set", "ZN1.SEGMENTS=SA\"SB\""}, 0, ""}}},
      // A reference's name given itself is named by the reference, not by the option it follows.
      {"reactor_true_components",
       {{unchanged, {"--set", "CHEMISTRYNAME=EC"}, 1,
         "tekmo: problem: error in CHEMISTRYNAME: the flowsheet has no global structure \"EC\"; the "
         "structures it takes: \"Chemistry.EC\""},
        {unchanged, {"--set", "CHEMISTRYNAME=Chemistry.EC"}, 0, ""}}},
      // A reaction's class kind given leaves the arrays of its class's kind unmade.
      {"reactor_lhhw",
       {{unchanged, {"--set", "CFG1.RXNPARAM(\"R1\").RXNCLASS=PowerLaw"}, 2,
         "RXNPARAM(\"R1\").LHHW has no elements: its elements are made only for a reaction of an \"LHHW\" "
         "class (ACTIVECLS of its RXNCLS(r, 1)); CFG1.RXNPARAM(\"R1\").RXNCLASS is given as \"PowerLaw\", "
         "which decides it"},
        {unchanged, {"--set", "CFG1.RXNPARAM(\"R1\").RXNCLASS=LHHW"}, 0, ""}}},
      // A path whose index is a component the run lacks.
      {"reactor_power_law",
       {{unchanged, {"--components", "A,B"}, 2,
         "global structure \"CFG1\": CSTOICH(\"Liquid\", \"C\").ACTIVERXN names \"C\", which is not among "
         "the components (\"A\", \"B\"): give it with --components"},
        {unchanged, {"--components", "A,B,C"}, 0, ""}}},
      {"reactor_lhhw",
       {{unchanged, {"--components", "A,C"}, 2,
         "CSTOICH(\"Liquid\", \"B\").ACTIVERXN names \"B\", which is not among the components (\"A\", \"C\")"},
        {unchanged, {"--components", "A,B,C"}, 0, ""}}},
  };
  for (const auto& [name, steps] : cases) {
    SCOPED_TRACE(name + ": " + steps.front().told);
    for (const FollowedStep& step : steps) {
      SCOPED_TRACE(step.told.empty() ? "followed, it closes" : step.told);
      const Result r = tekmo(std::vector<std::string>{"run", "VORTA3", "--summary", "--case",
                                                      sampleCaseWith(name, step.change)} +
                             step.words);
      EXPECT_EQ(r.status, step.status) << r.err;
      if (step.told.empty())
        EXPECT_EQ(r.err, "");
      else
        EXPECT_TRUE(contains(r.err, step.told)) << r.err;
    }
  }
}

}  // namespace
