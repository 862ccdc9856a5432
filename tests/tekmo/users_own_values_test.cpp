// A line whose cause is a value the user gave names that value by its own path: a set given empty or
// short over what the assignments make, or short of an index a statement reads; a list naming a
// reaction, component or stream its index set lacks; a place of a list naming none of its set; a count
// under the places a path names; a component-list option short of what a valid list needs. It never
// says the opposite of itself, and each way it offers to close it, followed once, runs clean.
#include <nlohmann/json.hpp>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

using Change = std::function<void(Json&)>;

void nothing(Json&) {}

Change option(const std::string& name, const Json& value) {
  return [=](Json& c) { c["componentOptions"][name] = value; };
}

// A Ziegler-Natta structure that gives its catalysts as CATSET whole, CATALYST left unnamed.
void catalystsGivenWhole(Json& c) {
  Json& set = c["globalStructures"][0]["set"];
  set.erase("CATALYST(1)");
  set["CATSET"] = "CAT\"";
}

// What closes a line: a change of the case and settings appended to the run's.
struct Follow {
  Change change;
  std::vector<std::string> args;
};

struct OwnValueCase {
  std::string type, sample;
  Change change;
  std::vector<std::string> args;  // the user's values that cause the line
  int status;
  std::vector<std::string> told;  // parts of the line
  std::string never;              // what the line must not say ("" for nothing)
  std::vector<Follow> follows;    // each, followed alone, runs clean
};

// The line a run ends on: its last problem, else its refusal.
std::string lineOf(const Result& r) {
  std::string line;
  for (const std::string& l : linesOf(r.err))
    if (contains(l, "problem: ") || (line.empty() && !contains(l, "warning: "))) line = l;
  return line;
}

TEST(TekmoUsersOwnValues, ALineCausedByAUsersValueNamesItAndClosesWhenFollowed) {
  const std::string activeB = "CFG1.CSTOICH(\"Liquid\", \"B\").ACTIVERXN";
  const std::string terms = "CFG1.RXNPARAM(\"R1\").LHHW(1).NADSTERM";
  const std::string termSet = "RXNPARAM(\"R2\").LHHW(1).ADSTERMSET";
  const OwnValueCase cases[] = {
      // A structure's catalyst set given empty over what CATALYST makes: the set's own line.
      {"VORTA3", "ziegler_natta", nothing, {"--set", "ZN1.CATSET="}, 2,
       {"ZN1.CATSET the empty set overrides CAT\"", "ZN1.CATALYST(1) \"CAT\"", "remove ZN1.CATSET"},
       "does not name as a catalyst",
       {{nothing, {"--set", "ZN1.CATSET=CAT\""}}}},
      // The same set given whole, then empty: the option's catalyst is lacking from the set as given.
      {"VORTA3", "ziegler_natta", catalystsGivenWhole, {"--set", "ZN1.CATSET="}, 2,
       {"component-list option \"CATALYST\" names \"CAT\"", "ZN1.CATSET is given as the empty set"},
       "it names none",
       {{nothing, {"--set", "ZN1.CATSET=CAT\""}}}},
      // Given whole, with the option naming no catalyst: the set names the catalyst left unlinked.
      {"VORTA3", "ziegler_natta",
       [](Json& c) {
         catalystsGivenWhole(c);
         c["componentOptions"]["CATALYST"] = Json::array();
       },
       {}, 1,
       {"the Ziegler-Natta kinetics ZN1 name the catalyst \"CAT\" (ZN1.CATSET), which the component list's "
        "option CATALYST does not name"},
       "",
       {{option("CATALYST", Json::array({"CAT"})), {}}}},
      // A component's list of reactions naming one the configuration lacks.
      {"VORTA3", "reactor_power_law", nothing, {"--set", activeB + "=R1\"R2\"R3\""}, 1,
       {"TOTALACT(\"R3\") that IRXNMODEL(1) reads is not there: " + activeB + " names \"R3\"",
        "CFG1.RXNSET {\"R1\", \"R2\"}, which does not hold it", "leave \"R3\" out of " + activeB},
       "",
       {{nothing, {"--set", activeB + "=R1\"R2\""}}}},
      // A reaction's reactants naming a component the run lacks, read by its heat of reaction.
      {"VORTA3", "reactor_heats", nothing, {"--set", "CFG1.RXNPARAM(\"R1\").REACTANTS=A\"ZZ\""}, 1,
       {"CFG1.RXNPARAM(\"R1\").REACTANTS names \"ZZ\", which is not among the components"},
       "the assignments make them from",
       {{nothing, {"--set", "CFG1.RXNPARAM(\"R1\").REACTANTS=A\""}}}},
      // The feeds that carry polymer naming a stream connected to no port: either way closes it.
      {"VORTA3", "reactor_polymer", nothing, {"--set", "POLYMERCONS=F1\"ZZ\""}, 1,
       {"POLYMERCONS names \"ZZ\", and no stream of that name is connected to IN_F",
        "leave \"ZZ\" out of POLYMERCONS, or connect ZZ to IN_F"},
       "",
       {{nothing, {"--set", "POLYMERCONS=F1\""}}, {nothing, {"--connect", "IN_F=ZZ"}}}},
      // A count of adsorption terms under the places a path names: the count, never the set it makes.
      {"VORTA3", "reactor_lhhw", nothing, {"--set", terms + "=1"}, 2,
       {"ADSPARAM(2) has no such element", "the assignments make them from " + terms + " 1"},
       "ADSTERMSET",
       {{nothing, {"--set", terms + "=2"}}}},
      // The set of those terms given twice, the last shorter: the set given, not the path it leaves out.
      {"KOBRXNCFG", "reaction_configuration", nothing, {"--set", termSet + "=1\""}, 2,
       {termSet + " 1\" overrides 1\"2\""},
       "has no such element",
       {{nothing, {"--set", termSet + "=1\"2\""}}}},
      // A flowsheet global given short: the set an array follows, or one the set is made from.
      {"VORTA3", "free_radical", nothing, {"--global", "STRAVAIL=ZZ\""}, 1,
       {"AV(\"LIQUID\") is not there: AV follows STRAVAIL, and STRAVAIL {\"ZZ\"} is given without \"LIQUID\""},
       "",
       {{nothing, {"--global", "STRAVAIL=Liquid\"Solid\"Vapor\""}}}},
      {"VORTA3", "free_radical", nothing, {"--global", "ATTSET=ZZ\""}, 1,
       {"the component-list option POLY-ATT and ATTSET {\"ZZ\"}, and ATTSET is given without \"ZMOM\""},
       "",
       {{nothing, {"--global", "ATTSET=ZZ\"ZMOM\""}}}},
      // A place of the reaction list naming no reaction of RXNSET: told before the elements it leaves
      // without their class.
      {"VORTA3", "reactor_lhhw", nothing, {"--set", "CFG1.RXNLIST(1)=ZZ"}, 2,
       {"global structure \"CFG1\": RXNLIST(1): \"ZZ\" is not a reaction of RXNSET"},
       "has no such element",
       {{nothing, {"--set", "CFG1.RXNLIST(1)=R1"}}}},
      // A component-list option short of a segment a monomer forms: the valid list it made names it.
      {"VORTA3", "free_radical", option("SEGMENTS", Json::array({"S1"})), {}, 2,
       {"SEGMON(\"M2\"): \"S2\" is not a valid value; valid values are \"S1\" (the assignments make that list "
        "from the component-list option SEGMENTS)"},
       "",
       {{option("SEGMENTS", Json::array({"S1", "S2"})), {}}}},
  };
  for (const OwnValueCase& c : cases) {
    SCOPED_TRACE(c.sample + " " + c.told.front());
    const std::string file = sampleCaseWith(c.sample, c.change);
    const std::vector<std::string> run = std::vector<std::string>{"run", c.type, "--summary", "--case", file} + c.args;
    const Result r = tekmo(run);
    EXPECT_EQ(r.status, c.status) << r.err;
    const std::string line = lineOf(r);
    for (const std::string& part : c.told) EXPECT_TRUE(contains(line, part)) << part << "\n  got: " << line;
    if (!c.never.empty()) {
      EXPECT_FALSE(contains(line, c.never)) << line;
    }
    for (const Follow& f : c.follows) {
      const Result followed = tekmo(std::vector<std::string>{"run", c.type, "--summary", "--case",
                                                             sampleCaseWith(c.sample,
                                                                            [&](Json& j) {
                                                                              c.change(j);
                                                                              f.change(j);
                                                                            })} +
                                    c.args + f.args);
      EXPECT_EQ(followed.status, 0) << followed.err;
      EXPECT_FALSE(contains(followed.err, "problem")) << followed.err;
    }
  }
}

}  // namespace
