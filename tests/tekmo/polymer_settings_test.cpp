// Polymer and reaction structures that the kinetics would read twice, or not at all: a component in
// two roles, a configuration or reaction ID named twice, a structure counted and left unnamed, sites,
// segments and attributes the kinetics cannot index by. Each is refused before the run in one line
// naming what the user wrote, not as problems about elements nobody wrote. Kinetics selected with no
// structure named state zero rates, and the run reports them after.
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name
using Change = std::function<void(Json&)>;

// A sample case with one change, run from a file of its own.
std::vector<std::string> sampleRun(const std::string& sample, const Change& change) {
  return {"run", "VORTA3", "--case", sampleCaseWith(sample, change)};
}

// Setting name to value (null: leaving it out) in the sample's settings, its first global
// structure's settings, or its component-list options.
void put(Json& settings, const std::string& name, const Json& value) {
  if (value.is_null())
    settings.erase(name);
  else
    settings[name] = value;
}
Change root(std::string name, Json value) {
  return [=](Json& c) { put(c["set"], name, value); };
}
Change structure(std::string name, Json value) {
  return [=](Json& c) { put(c["globalStructures"][0]["set"], name, value); };
}
Change option(std::string name, Json value) {
  return [=](Json& c) { put(c["componentOptions"], name, value); };
}
Change both(Change a, Change b) {
  return [=](Json& c) {
    a(c);
    b(c);
  };
}
void withoutStructures(Json& c) { c.erase("globalStructures"); }
// An empty Ziegler-Natta structure ZN1 beside the sample's own.
void addZieglerNatta(Json& c) {
  c["globalStructures"].push_back({{"name", "ZN1"}, {"type", "ZNGLOBAL"}, {"set", Json::object()}});
}

struct PolymerCase {
  std::vector<std::string> words;
  std::string message;  // part of the one line on stderr
};

// A sample's run with one more setting given on the command line, as a user adds it.
std::vector<std::string> withSet(std::vector<std::string> words, const std::string& setting) {
  words.insert(words.end(), {"--set", setting});
  return words;
}

TEST(TekmoPolymerSettings, StructuresTheKineticsWouldMisreadAreRefusedInOneLine) {
  const PolymerCase cases[] = {
      // A reaction configuration named twice would have its rates summed twice; one counted and not
      // named leaves the run without its reactions.
      {sampleRun("reactor_power_law", both(root("NRXNCFG", 2), root("IRXNCFG(2)", "CFG1"))),
       "IRXNCFG(1) and IRXNCFG(2) both name reaction configuration \"CFG1\""},
      {sampleRun("reactor_power_law", root("IRXNCFG(1)", nullptr)),
       "IRXNCFG(1) names no reaction configuration, and NRXNCFG counts 1"},
      // A component in two roles has its rate stated by each.
      {sampleRun("free_radical", structure("INITIATOR(1)", "M1")),
       "global structure \"FR1\": INITIATOR(1) and MONOMER(1) both name \"M1\": a component takes one role, "
       "initiator or monomer"},
      {sampleRun("ziegler_natta", structure("HYDROGEN(1)", "A")),
       "MONOMER(1) and HYDROGEN(1) both name \"A\": a component takes one role, monomer or hydrogen"},
      {sampleRun("ziegler_natta", structure("COCATALYST(1)", "CAT")),
       "CATALYST(1) and COCATALYST(1) both name \"CAT\""},
      {sampleRun("ziegler_natta", structure("COCATALYST(1)", "B")),
       "COCATALYST(1) and MONOMER(2) both name \"B\""},
      {sampleRun("ziegler_natta", structure("CATSET", "CAT\"A\"")),
       "CATSET and MONSET both hold \"A\": a component takes one role, catalyst or monomer"},
      // The polymer the kinetics make is no role of its structure: its rate is stated as the polymer's.
      {sampleRun("ziegler_natta", option("POLYMER", Json::array({"H2"}))),
       "component-list option \"POLYMER\" names \"H2\", which is also one of the hydrogens (HYDROGEN) of "
       "global structure \"ZN1\": a component takes one role, polymer or hydrogen"},
      {sampleRun("free_radical", option("POLYMER", Json::array({"INI"}))),
       "\"INI\", which is also one of the initiators (INITIATOR) of global structure \"FR1\""},
      // An element listed twice in a set or a component-list option would state its rows twice.
      {sampleRun("free_radical", option("SEGMENTS", Json::array({"S1", "S2", "S2"}))),
       "component-list option \"SEGMENTS\" lists \"S2\" twice"},
      {sampleRun("free_radical", option("POLY-ATT", Json::array({"ZMOM", "SFLOW", "SMOM", "TMOM", "zmom"}))),
       "component-list option \"POLY-ATT\" lists \"zmom\" twice"},
      {sampleRun("free_radical", option("POLYMER", Json::array({"POL", "POL"}))),
       "component-list option \"POLYMER\" lists \"POL\" twice"},
      {withSet(sampleRun("free_radical", [](Json&) {}), "SEGMENTS=S1\"S2\"S2\""),
       "SEGMENTS holds \"S2\" twice"},
      {withSet(sampleRun("free_radical", [](Json&) {}), "SEGSSET=1\"1\""), "SEGSSET holds \"1\" twice"},
      // A structure of the other family where the kinetics do not read it.
      {sampleRun("free_radical", root("OPENZN", "FR1")),
       "OPENZN names \"FR1\", a free-radical structure, where it takes a Ziegler-Natta one: leave OPENZN out, "
       "as POLKINETICS \"Free-Radical\" reads OPENFR"},
      {sampleRun("ziegler_natta", root("OPENFR", "ZN1")),
       "OPENFR names \"ZN1\", a Ziegler-Natta structure, where it takes a free-radical one: leave OPENFR out, "
       "as POLKINETICS \"Zeigler Natta\" reads OPENZN"},
      // A monomer given twice is the cause, not the segment of the monomer it displaced.
      {sampleRun("free_radical", structure("MONOMER(2)", "M1")),
       "MONOMER(1) and MONOMER(2) both name \"M1\": each monomer is given once"},
      {sampleRun("free_radical", both(both(structure("N_SI", "2"), structure("MONSI(1)", "M1")),
                                      structure("MONSI(2)", "M1"))),
       "global structure \"FR1\": MONSI(1) and MONSI(2) both name \"M1\": each monomer of special initiation "
       "is given once"},
      // Sites: the structure's count against the option the kinetics read, and the option itself.
      {sampleRun("ziegler_natta", structure("NSITES", "3")),
       "global structure \"ZN1\": NSITES is 3, but the kinetics read 2 sites from the component-list option "
       "\"SITES\""},
      {sampleRun("ziegler_natta", structure("NSITES", "1")), "NSITES is 1, but the kinetics read 2 sites"},
      {sampleRun("ziegler_natta", option("SITES", Json::array({"2", "3"}))),
       "component-list option \"SITES\" holds 2 values (\"2\", \"3\")"},
      {sampleRun("ziegler_natta", option("SITES", Json::array({"0"}))),
       "component-list option \"SITES\": \"0\" catalyst sites: a catalyst has at least 1"},
      // Attributes no list holds, misspelt ones among them, and a selection given empty.
      {sampleRun("free_radical", option("POLY-ATT", Json::array({"ZMOM", "SFLOW", "SMOM", "TMOM", "FOO"}))),
       "component-list option \"POLY-ATT\": \"FOO\" is no polymer attribute; the polymer attributes are "
       "ASEFLOW, ASSFLOW,"},
      {sampleRun("free_radical", option("POLY-ATT", Json::array({"ZMON", "SFLOW", "SMOM", "TMOM"}))),
       "\"ZMON\" is no polymer attribute"},
      {sampleRun("ziegler_natta", option("CATA-ATT", Json::array({"CPSFLOW", "CDSFLOW", "CVSFLOX"}))),
       "component-list option \"CATA-ATT\": \"CVSFLOX\" is no catalyst attribute; the catalyst attributes "
       "are "
       "CDSFLOW, CIONFLOW, CISFLOW, CPSFLOW, CVSFLOW, P0FLOW, PT0FLOW"},
      {sampleRun("free_radical", option("POLY-ATT", Json::array())),
       "component-list option \"POLY-ATT\" selects no polymer attribute, and POLKINETICS \"Free-Radical\" "
       "indexes its equations by them"},
      {sampleRun("ziegler_natta", option("CATA-ATT", Json::array())),
       "\"CATA-ATT\" selects no catalyst attribute, and POLKINETICS \"Zeigler Natta\""},
      // Left out, as a newcomer does: the same, not the attributes' elements the kinetics would miss.
      {sampleRun("free_radical", option("POLY-ATT", nullptr)),
       "component-list option \"POLY-ATT\" is not given, so it selects no polymer attribute, and "
       "POLKINETICS \"Free-Radical\" indexes its equations by them"},
      {sampleRun("ziegler_natta", option("POLY-ATT", nullptr)),
       "\"POLY-ATT\" is not given, so it selects no polymer attribute, and POLKINETICS \"Zeigler Natta\""},
      // The structure the selected kinetics read, named beside the other kind's.
      {sampleRun("free_radical", both(addZieglerNatta, root("OPENZN", "ZN1"))),
       "OPENFR names \"FR1\" and OPENZN names \"ZN1\": POLKINETICS \"Free-Radical\" reads OPENFR, so the run "
       "ignores \"ZN1\""},
      // A role's count beyond the components it names: the places left open are the line.
      {sampleRun("ziegler_natta", structure("NMON", "3")),
       "global structure \"ZN1\": NMON is 3, and MONOMER(3) names no monomer: name one there, or set NMON to "
       "2"},
      {sampleRun("ziegler_natta", structure("NCOCAT", "2")),
       "NCOCAT is 2, and COCATALYST(2) names no co-catalyst: name one there, or set NCOCAT to 1"},
      {sampleRun("ziegler_natta", structure("NH2", "2")), "NH2 is 2, and HYDROGEN(2) names no hydrogen"},
      {sampleRun("ziegler_natta", structure("NCAT", "2")), "NCAT is 2, and CATALYST(2) names no catalyst"},
      {sampleRun("free_radical", structure("NINI", "2")),
       "global structure \"FR1\": NINI is 2, and INITIATOR(2) names no initiator: name one there, or set "
       "NINI "
       "to 1"},
      // The sites the Ziegler-Natta kinetics count: one number, left out or given empty alike.
      {sampleRun("ziegler_natta", option("SITES", nullptr)),
       "component-list option \"SITES\" is not given, and POLKINETICS \"Zeigler Natta\" reads the number of "
       "catalyst sites from it: give it one number, at least 1"},
      {sampleRun("ziegler_natta", option("SITES", Json::array())),
       "component-list option \"SITES\" holds no value"},
      // A catalyst attribute the kinetics state whatever else is selected.
      {sampleRun("ziegler_natta", option("CATA-ATT", Json::array({"CPSFLOW", "CDSFLOW"}))),
       "component-list option \"CATA-ATT\" does not select the catalyst attribute \"CVSFLOW\", by which "
       "POLKINETICS \"Zeigler Natta\" states the vacant sites: select it there"},
      // The option CATALYST names the structure's catalysts, whose sites the kinetics state.
      {sampleRun("ziegler_natta", both([](Json& c) { c["components"].push_back("CAT2"); },
                                       option("CATALYST", Json::array({"CAT2"})))),
       "component-list option \"CATALYST\" names \"CAT2\", which global structure \"ZN1\" does not name as a "
       "catalyst: it names \"CAT\" (CATALYST(1))"},
      // A segment stated twice: by two monomers, or by a monomer and the terminal double bond.
      {sampleRun("ziegler_natta", structure("SEGMON(\"B\")", "SA")),
       "global structure \"ZN1\": SEGMON(\"A\") and SEGMON(\"B\") both name \"SA\": each monomer forms a "
       "segment of its own"},
      {sampleRun("free_radical", structure("SEGMON(\"M2\")", "S1")),
       "SEGMON(\"M1\") and SEGMON(\"M2\") both name \"S1\""},
      {sampleRun("ziegler_natta", both(structure("REACTION(\"TDB-POLY\")", "Yes"), structure("TDB", "SA"))),
       "global structure \"ZN1\": TDB names \"SA\", which SEGMON(\"A\") names as a monomer's segment: the "
       "terminal-double-bond segment of the reaction type \"TDB-POLY\" is one no monomer forms"},
      // The segments the monomers form, named by the option.
      {sampleRun("free_radical", option("SEGMENTS", nullptr)),
       "global structure \"FR1\": SEGMON(\"M1\") names \"S1\", which the component-list option \"SEGMENTS\" "
       "does not hold, as it is not given: the kinetics index the segments' rates by that option, so add "
       "\"S1\" "
       "there"},
      {sampleRun("ziegler_natta", option("SEGMENTS", Json::array({"SA"}))),
       "SEGMON(\"B\"): \"SB\" is not a valid value; valid values are \"SA\""},
      // A monomer of the structure in use that forms no segment.
      {sampleRun("free_radical", structure("SEGMON(\"M2\")", nullptr)),
       "global structure \"FR1\": SEGMON(\"M2\") names no segment: each monomer forms one of the segments of "
       "the component-list option \"SEGMENTS\""},
      {sampleRun("ziegler_natta", structure("SEGMON(\"B\")", nullptr)), "SEGMON(\"B\") names no segment"},
      // User reactions: none counted, or two IDs over the same reactions.
      {sampleRun("reactor_user_reaction", root("NURID", 0)),
       "USR(1, 1) has no such element; USR has no elements: its elements are made one per user reaction ID, "
       "from 1 to NURID"},
      {sampleRun("reactor_user_reaction",
                 both(both(root("NURID", 2), root("USR(1, 1).RXID", "R1")), root("USR(2, 1).RXID", "R1"))),
       "USR(1, 1).RXID and USR(2, 1).RXID both name block reaction ID \"R1\""},
  };
  for (const auto& c : cases) expectOneLineInTheUsersWords(tekmo(c.words), 2, c.message);
}

// Kinetics that name no structure (the run has none): the reactor states their zero rates, and the
// run reports the mistake after them.
TEST(TekmoPolymerSettings, KineticsNamingNoStructureStateZeroRatesAndAreReportedAfterThem) {
  const struct {
    std::vector<std::string> words;
    std::string message;
    std::vector<std::string> zeroRates;  // residuals the run states
  } cases[] = {
      {sampleRun("free_radical", both(root("OPENFR", nullptr), withoutStructures)),
       "problem: error in OPENFR: POLKINETICS \"Free-Radical\" reads its free-radical structure from OPENFR, "
       "which names none: the polymer rates would all be zero",
       {"single(RI(\"M1\"))", "single(RSCALAR(\"ZMOM\"))", "single(RSEG(\"S2\", \"SFLOW\"))"}},
      {sampleRun("ziegler_natta", both(root("OPENZN", ""), withoutStructures)),
       "problem: error in OPENZN: POLKINETICS \"Zeigler Natta\" reads its Ziegler-Natta structure from "
       "OPENZN, which names none: the polymer rates would all be zero",
       {"single(RI(\"CAT\"))", "single(RSITE(2, \"SSMOM\"))", "single(RSITESEG(\"SB\", 1, \"LSEFLOW\"))",
        "single(RCATSCALAR(\"CDSFLOW\"))", "single(RCATSITE(1, \"CVSFLOW\"))"}},
  };
  for (const auto& c : cases) {
    expectOneLineInTheUsersWords(tekmo(c.words), 1, c.message);
    std::vector<std::string> json = c.words;
    json.push_back("--json");
    const Result r = tekmo(json);
    ASSERT_EQ(r.status, 1) << r.err;
    const Json doc = Json::parse(r.out);
    EXPECT_EQ(doc["problems"], Json::array({c.message.substr(std::string("problem: ").size())}));
    std::vector<std::string> stated;
    for (const Json& e : doc["models"][0]["equations"]) stated.push_back(e["residual"]);
    for (const std::string& residual : c.zeroRates)
      EXPECT_NE(std::find(stated.begin(), stated.end(), residual), stated.end()) << residual;
  }
}

// Each refusal above that asks for more than the sample had, followed: the run stands.
TEST(TekmoPolymerSettings, ARefusalFollowedRuns) {
  const Change monomerC = [](Json& c) {
    c["components"].push_back("C");
    c["componentOptions"]["SEGMENTS"].push_back("SC");
    Json& set = c["globalStructures"][0]["set"];
    set["NMON"] = "3";
    set["MONOMER(3)"] = "C";
    set["SEGMON(\"C\")"] = "SC";
  };
  const Change secondInitiator = [](Json& c) {
    c["components"].push_back("INI2");
    Json& set = c["globalStructures"][0]["set"];
    set["NINI"] = "2";
    set["INITIATOR(2)"] = "INI2";
  };
  const Change ownTerminalSegment = [](Json& c) {
    c["componentOptions"]["SEGMENTS"].push_back("SC");
    Json& set = c["globalStructures"][0]["set"];
    set["REACTION(\"TDB-POLY\")"] = "Yes";
    set["TDB"] = "SC";
  };
  const Change sameCatalyst = [](Json& c) {
    c["components"].push_back("CAT2");
    c["componentOptions"]["CATALYST"] = Json::array({"CAT2"});
    c["globalStructures"][0]["set"]["CATALYST(1)"] = "CAT2";
  };
  const std::vector<std::string> runs[] = {
      sampleRun("ziegler_natta", monomerC),
      sampleRun("free_radical", secondInitiator),
      sampleRun("ziegler_natta", ownTerminalSegment),
      sampleRun("ziegler_natta", sameCatalyst),
      sampleRun("ziegler_natta", option("SITES", Json::array({"1"}))),
  };
  for (const auto& words : runs) {
    const Result r = tekmo(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
}

TEST(TekmoPolymerSettings, SettingsTheKineticsReadOnceStillRun) {
  // Each run with the warnings it gives of the settings it leaves unread.
  const std::pair<std::vector<std::string>, std::string> runs[] = {
      // The free-radical kinetics state no rate for a catalyst: a monomer may be one too.
      {sampleRun("free_radical", both(structure("NCAT", "1"), structure("CATALYST(1)", "M1"))), ""},
      // Attributes compare without regard to case, as the library's sets do.
      {sampleRun("free_radical", option("POLY-ATT", Json::array({"zmom", "sflow", "smom", "tmom"}))), ""},
      // The structure's sites given as the option gives them.
      {sampleRun("ziegler_natta", structure("NSITES", "2")), ""},
      // Two user reaction IDs over reactions of their own.
      {sampleRun("reactor_user_reaction",
                 both(both(root("NURID", 2), root("USR(1, 1).RXID", "R1")), root("USR(2, 1).RXID", "R2"))),
       ""},
      // With reactions disabled no configuration is read: one counted needs no name.
      {sampleRun("reactor_power_law", both(root("IRXNCFG(1)", nullptr), root("DISABLEREACS", "Yes"))),
       "tekmo: warning: the global structure CFG1 is named by no reference of the run, so nothing reads it: "
       "name it in IRXNCFG(1)\n"},
      // Without polymer in the product no kinetics read either structure. The Ziegler-Natta one is read
      // only with polymer in the product and POLKINETICS "Zeigler Natta" both: no switch alone.
      {sampleRun("free_radical",
                 both(both(addZieglerNatta, root("OPENZN", "ZN1")), root("POLYMER_IN_PRODUCT", "No"))),
       "tekmo: warning: POLMETHOD is read by nothing while POLYMER_IN_PRODUCT is \"No\"\n"
       "tekmo: warning: POLKINETICS is read by nothing while POLYMER_IN_PRODUCT is \"No\"\n"
       "tekmo: warning: OPENFR is read by nothing while POLYMER_IN_PRODUCT is \"No\"\n"
       "tekmo: warning: OPENZN is read by no assignment or equation of the run\n"},
  };
  for (const auto& [words, warnings] : runs) {
    const Result r = tekmo(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, warnings);
  }
}

// The polymer in the product of a reactor without kinetics: the polymer and the attributes its
// values need are each told, and each line followed leads to the other, then to a clean run.
TEST(TekmoPolymerSettings, APolymerInTheProductNeedsThePolymerNamed) {
  const std::string polymerLine =
      "tekmo: problem: error in POLYMER: POLYMER_IN_PRODUCT is \"Yes\", but the component list's option "
      "POLYMER names no polymer";
  const std::string attributesLine =
      "tekmo: problem: missing element: POLSCALES(\"ZMOM\") is not there: the assignments make them from the "
      "component-list option POLY-ATT";
  const auto run = [](const Json& options) {
    const Json c = {{"components", {"A", "B", "Water"}},
                    {"componentOptions", options},
                    {"set", {{"POLYMER_IN_PRODUCT", "Yes"}}}};
    static int written = 0;
    return tekmo({"run", "VORTA3", "--summary", "--case",
                  writeFile("polymer_in_product_" + std::to_string(++written) + ".json", c.dump())});
  };
  const Result bare = run(Json::object());
  EXPECT_EQ(bare.status, 1);
  EXPECT_TRUE(contains(bare.err, polymerLine)) << bare.err;
  EXPECT_TRUE(contains(bare.err, attributesLine)) << bare.err;
  expectOneLineInTheUsersWords(run({{"POLY-ATT", {"ZMOM"}}}), 1, polymerLine);
  expectOneLineInTheUsersWords(run({{"POLYMER", {"A"}}}), 1, attributesLine);
  const Result named = run({{"POLY-ATT", {"ZMOM"}}, {"POLYMER", {"A"}}});
  EXPECT_EQ(named.status, 0) << named.err;
}

}  // namespace

namespace {

// Special initiation with its reaction type set to value (any case), its monomer given with its count
// or neither.
Change specialInitiation(const std::string& value, bool monomer) {
  return [=](Json& c) {
    c["components"].push_back("CO");
    Json& set = c["globalStructures"][0]["set"];
    set["REACTION(\"INIT-SP\")"] = value;
    set["NCINI"] = "1";
    set["COINITIATOR(1)"] = "CO";
    if (!monomer) return;
    set["N_SI"] = "1";
    set["MONSI(1)"] = "M1";
  };
}

// "Hide" switches a reaction type on with rate constants 0: everything the type reads is read, so its
// settings are no warning, and what it lacks is the problem it is with "Yes".
TEST(TekmoPolymerSettings, AReactionTypeHiddenIsOnAsWithYes) {
  struct Run {
    const char* value;
    bool monomer;
    int status;
    std::string err;
  };
  const Run runs[] = {
      {"Yes", true, 0, ""},
      {"Hide", true, 0, ""},
      {"hide", true, 0, ""},
      {"Hide", false, 1,
       "tekmo: problem: error in REACTION: the reaction type \"INIT-SP\" is selected but the structure names "
       "no monomer of special initiation (MONSI): none of its rates is stated\n"},
      {"No", true, 0,
       "tekmo: warning: FR1.N_SI 1: the special initiation reactions are read only while the reaction type "
       "\"INIT-SP\" is switched on; REACTION(\"INIT-SP\") is \"No\"\n"
       "tekmo: warning: FR1.MONSI(1) \"M1\": the monomers of special initiation are read only while the "
       "reaction type \"INIT-SP\" is switched on; REACTION(\"INIT-SP\") is \"No\"\n"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(std::string(run.value) + (run.monomer ? " with MONSI" : " without MONSI"));
    const Result r = tekmo(sampleRun("free_radical", specialInitiation(run.value, run.monomer)));
    EXPECT_EQ(r.status, run.status) << r.err;
    EXPECT_EQ(r.err, run.err);
  }
  // Hidden, the type states as many equations as switched on: its rate constants are 0, not gone.
  std::vector<std::string> yes = sampleRun("free_radical", specialInitiation("Yes", true));
  std::vector<std::string> hide = sampleRun("free_radical", specialInitiation("Hide", true));
  yes.push_back("--summary");
  hide.push_back("--summary");
  const std::string counted = tekmo(yes).out;
  EXPECT_TRUE(contains(counted, " equations, 0 problems")) << counted;
  EXPECT_EQ(counted.substr(0, counted.find('\n')), tekmo(hide).out.substr(0, counted.find('\n')));
}

}  // namespace

namespace {

// A second component of a role the reactor holds once, and a value a role's valid list offers: each
// line, followed as it reads, closes the run, or leads to a further line that does.
struct Step {
  Change change;      // what the user has written by now (on top of the sample)
  int status;         // 0: the run stands
  std::string line;   // part of the one line on stderr
};

Change addComponent(std::string name) {
  return [=](Json& c) { c["components"].push_back(name); };
}
Change secondCatalyst(Json catalysts) {
  return both(both(addComponent("CAT2"), option("CATALYST", std::move(catalysts))),
              both(structure("NCAT", "2"), structure("CATALYST(2)", "CAT2")));
}
Change oneCatalyst(std::string name) {
  return both(both(structure("NCAT", "1"), structure("CATALYST(2)", nullptr)),
              both(structure("CATALYST(1)", name), option("CATALYST", Json::array({name}))));
}
Change terminalSegment(std::string segment) {
  return both(structure("REACTION(\"TDB-POLY\")", "Yes"), structure("TDB", segment));
}
// The terminal-double-bond segment written first, before the monomers whose segments it may not take.
Change terminalSegmentFirst(std::string segment) {
  return [=](Json& c) {
    Json& set = c["globalStructures"][0]["set"];
    Json first = {{"TDB", segment}, {"REACTION(\"TDB-POLY\")", "Yes"}};
    for (auto& [name, value] : set.items()) first[name] = value;
    set = first;
  };
}

TEST(TekmoPolymerSettings, ALineFollowedClosesTheRunOrLeadsToOneThatDoes) {
  const std::string tellsTheCatalysts =
      "error in CATALYST: the reactor holds one value of each catalyst attribute and states it from each catalyst, "
      "once too often for every catalyst after the first: ZN1 names 2 catalysts (NCAT 2: CATALYST(1) \"CAT\" and "
      "CATALYST(2) \"CAT2\") and the component list's option CATALYST names ";
  const Change withSC = [](Json& c) { c["componentOptions"]["SEGMENTS"].push_back("SC"); };
  const Change secondPolymer =
      both(addComponent("POL2"), option("POLYMER", Json::array({"POL", "POL2"})));
  const struct {
    const char* what;
    const char* sample;
    std::vector<Step> steps;
  } cases[] = {
      {"two catalysts in the structure and the option", "ziegler_natta",
       {{secondCatalyst(Json::array({"CAT", "CAT2"})), 1,
         tellsTheCatalysts + "2 (\"CAT\" and \"CAT2\"); keep one catalyst: set ZN1.NCAT to 1, leave out "
                             "ZN1.CATALYST(2) and name \"CAT\" alone in the component list's option CATALYST"},
        {both(secondCatalyst(Json::array({"CAT", "CAT2"})), oneCatalyst("CAT")), 0, ""}}},
      // The option told alone, as the line once read: the structure's second catalyst is the line.
      {"two catalysts in the structure, one in the option", "ziegler_natta",
       {{secondCatalyst(Json::array({"CAT"})), 1,
         tellsTheCatalysts + "1 (\"CAT\"); keep one catalyst: set ZN1.NCAT to 1 and leave out ZN1.CATALYST(2)"},
        {both(secondCatalyst(Json::array({"CAT"})), oneCatalyst("CAT")), 0, ""}}},
      {"the option naming the structure's second catalyst", "ziegler_natta",
       {{secondCatalyst(Json::array({"CAT2"})), 1,
         tellsTheCatalysts + "1 (\"CAT2\"); keep one catalyst: set ZN1.NCAT to 1, name \"CAT2\" in "
                             "ZN1.CATALYST(1) and leave out ZN1.CATALYST(2)"},
        {both(secondCatalyst(Json::array({"CAT2"})), oneCatalyst("CAT2")), 0, ""}}},
      {"two catalysts in the structure, none in the option", "ziegler_natta",
       {{both(secondCatalyst(Json::array()), option("CATALYST", nullptr)), 1,
         tellsTheCatalysts + "none; keep one catalyst: set ZN1.NCAT to 1, leave out ZN1.CATALYST(2) and name "
                             "\"CAT\" in the component list's option CATALYST"}}},
      // The kinetics keep a catalyst attribute's scale beside the polymer attributes': told by CATA-ATT
      // alone, which selects it.
      {"a catalyst attribute left out", "ziegler_natta",
       {{option("CATA-ATT", Json::array({"CDSFLOW", "CVSFLOW"})), 1,
         "problem: missing element: the catalyst attribute \"CPSFLOW\" that ZN(1) reads is none of those the "
         "component-list option CATA-ATT selects: select it there (4 times)"},
        {option("CATA-ATT", Json::array({"CDSFLOW", "CVSFLOW", "CPSFLOW"})), 0, ""}}},
      // The terminal-double-bond segment offers the segments no monomer forms, or says to add one.
      {"TDB naming a monomer, every segment a monomer's", "ziegler_natta",
       {{terminalSegment("A"), 2,
         "global structure \"ZN1\": TDB: \"A\" is not a valid value: the terminal-double-bond segment is a "
         "segment of the component-list option \"SEGMENTS\" that no monomer forms, and each of its segments is a "
         "monomer's (\"SA\" of SEGMON(\"A\") and \"SB\" of SEGMON(\"B\")): add one there and name it in TDB"},
        {both(withSC, terminalSegment("SC")), 0, ""}}},
      {"TDB naming a monomer, a segment left free", "ziegler_natta",
       {{both(withSC, terminalSegment("A")), 2,
         "global structure \"ZN1\": TDB: \"A\" is not a valid value; valid values are \"SC\" (the "
         "terminal-double-bond segment is a segment of the component-list option \"SEGMENTS\" that no monomer "
         "forms)"},
        {both(withSC, terminalSegment("SC")), 0, ""}}},
      {"TDB written before the monomers' segments", "ziegler_natta",
       {{both(withSC, terminalSegmentFirst("B")), 2, "TDB: \"B\" is not a valid value; valid values are \"SC\""},
        {both(withSC, terminalSegmentFirst("SC")), 0, ""}}},
      // The reactor's own count of sites, which the assignments give from the option SITES: a user's value
      // beside it, told against the option, not through the sites' arrays it misses; left out, or agreeing,
      // it runs.
      {"the reactor's NSITES beside the option SITES", "ziegler_natta",
       {{root("NSITES", 3), 2,
         "tekmo: NSITES is 3, but POLKINETICS \"Zeigler Natta\" reads 2 sites from the component-list option "
         "\"SITES\": leave NSITES out, as the reactor takes it from the option, or set it to 2"},
        {root("NSITES", 2), 0, ""},
        {root("NSITES", nullptr), 0, ""}}},
      {"the reactor's NSITES 0", "ziegler_natta",
       {{root("NSITES", 0), 2, "tekmo: NSITES is 0, but POLKINETICS \"Zeigler Natta\" reads 2 sites"},
        {root("NSITES", 2), 0, ""}}},
      // A second polymer: the line names it, and the option naming one closes it.
      {"two free-radical polymers", "free_radical",
       {{secondPolymer, 1,
         "problem: error in POLYMER: the component list's option POLYMER names 2 polymers (\"POL\" and "
         "\"POL2\"), and while POLYMER_IN_PRODUCT is \"Yes\" the reactor holds one value of each polymer "
         "attribute and states it from every polymer, once too often for \"POL2\": name one polymer in the "
         "option POLYMER"},
        {both(secondPolymer, option("POLYMER", Json::array({"POL"}))), 0, ""}}},
      {"two Ziegler-Natta polymers", "ziegler_natta",
       {{secondPolymer, 1, "names 2 polymers (\"POL\" and \"POL2\")"},
        {both(secondPolymer, option("POLYMER", Json::array({"POL"}))), 0, ""}}},
      // No polymer: the attributes are stated from none.
      {"no free-radical polymer", "free_radical",
       {{option("POLYMER", nullptr), 1,
         "problem: error in POLYMER: POLYMER_IN_PRODUCT is \"Yes\", but the component list's option POLYMER "
         "names no polymer, from which the reactor states each polymer attribute: name one polymer in the option "
         "POLYMER"},
        {option("POLYMER", Json::array({"POL"})), 0, ""}}},
      {"no Ziegler-Natta polymer", "ziegler_natta",
       {{option("POLYMER", Json::array()), 1, "names no polymer"},
        {option("POLYMER", Json::array({"POL"})), 0, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Step& step : c.steps) {
      const Result r = tekmo(sampleRun(c.sample, step.change));
      if (step.status == 0) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
      } else {
        expectOneLineInTheUsersWords(r, step.status, step.line);
      }
    }
  }
}

}  // namespace

// A structure's set given beside the settings the assignments make it from, disagreeing with them:
// the set decides, and the names that would have made it are dropped (the monomers of MONOMER), or
// the count that sizes it disagrees (the gel-effect correlations of NGEL). One refusal names the set,
// what it drops and what to change; followed, the run takes the set.
TEST(TekmoPolymerSettings, ASetThatOverridesTheUsersOwnSettingsIsRefused) {
  const PolymerCase cases[] = {
      {sampleRun("free_radical", structure("MONSET", "M1\"")),
       "FR1.MONSET M1\" overrides M1\"M2\", which the assignments make from FR1.NMON 2, FR1.MONOMER(1) \"M1\" "
       "and FR1.MONOMER(2) \"M2\": FR1.MONSET decides, and FR1.MONOMER(1) and FR1.MONOMER(2) are dropped; "
       "remove FR1.MONSET, or change them to agree with it"},
      {sampleRun("ziegler_natta", structure("MONSET", "A\"")),
       "ZN1.MONSET A\" overrides A\"B\", which the assignments make from ZN1.NMON 2, ZN1.MONOMER(1) \"A\" and "
       "ZN1.MONOMER(2) \"B\": ZN1.MONSET decides"},
      // A set of the range a count makes: the count counts it, whatever else reads the count.
      {sampleRun("free_radical", structure("GELIDSET", "1\"2\"")),
       "FR1.GELIDSET 1\"2\" overrides 1\", which the assignments make from FR1.NGEL 1: FR1.NGEL counts the "
       "elements of FR1.GELIDSET, and FR1.GELIDSET holds others; remove FR1.GELIDSET, or change FR1.NGEL to "
       "agree with it"},
  };
  for (const PolymerCase& c : cases) expectOneLineInTheUsersWords(tekmotest::tekmo(c.words), 2, "tekmo: " + c.message);
  // Followed: the set given as the others make it, or the count changed to agree.
  const std::vector<std::string> runs[] = {
      sampleRun("free_radical", structure("MONSET", "M1\"M2\"")),
      sampleRun("ziegler_natta", structure("MONSET", "A\"B\"")),
      sampleRun("free_radical", both(structure("GELIDSET", "1\"2\""), structure("NGEL", "2"))),
  };
  for (const auto& words : runs) {
    const Result r = tekmotest::tekmo(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "overrides")) << r.err;
  }
}
