// A polymer sample with one setting a selected reaction type needs left out, or a rate parameter of a
// type that is off: one line in the user's words (the reaction type, the role or attribute, the
// setting), never an element or set nobody wrote, and never twice.
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

// The sample's run with one change to its case.
std::vector<std::string> sampleWith(const std::string& sample, const std::function<void(Json&)>& change,
                                    std::vector<std::string> more = {}) {
  std::vector<std::string> words = {"run", "VORTA3", "--case", sampleCaseWith(sample, change)};
  words.insert(words.end(), more.begin(), more.end());
  return words;
}
// The settings of the sample's polymer structure.
Json& structure(Json& c) { return c["globalStructures"][0]["set"]; }
// The settings left out of the structure: a role's names, and the count the sample gives it (a count
// the user gives over the places named is refused as such, before any reaction type reads the role).
std::function<void(Json&)> dropping(std::vector<std::string> names) {
  return [=](Json& c) {
    for (const std::string& name : names) structure(c).erase(name);
  };
}
std::function<void(Json&)> selecting(const std::string& type, const char* value = "Yes") {
  return [=](Json& c) { structure(c)["REACTION(\"" + type + "\")"] = value; };
}

// Special initiation switched on in the free-radical sample, with its monomer and co-initiator.
void specialInitiation(Json& c) {
  Json& set = structure(c);
  set["REACTION(\"INIT-SP\")"] = "Yes";
  set["N_SI"] = "1";
  set["MONSI(1)"] = "M1";
  c["components"].push_back("CINI");
  set["NCINI"] = "1";
  set["COINITIATOR(1)"] = "CINI";
}

// Gel-effect correlation 1 of the free-radical sample made a user correlation, named by the gel
// parameters given.
std::function<void(Json&)> userGel(std::vector<std::string> readers) {
  return [=](Json& c) {
    structure(c)["GELCORRELATION(1)"] = "User Correlation";
    for (const std::string& reader : readers) structure(c)[reader] = "1";
  };
}

struct ReportCase {
  std::vector<std::string> words;
  int status;
  std::string message;  // part of the one line on stderr
};

TEST(PolymerReports, ALeftOutNeedIsOneLineInTheUsersWords) {
  const auto zn = [](auto change, std::vector<std::string> more = {}) {
    return sampleWith("ziegler_natta", change, std::move(more));
  };
  const auto fr = [](auto change, std::vector<std::string> more = {}) {
    return sampleWith("free_radical", change, std::move(more));
  };
  const ReportCase cases[] = {
      // A role of a selected type left empty: its rates run over nothing.
      {zn(dropping({"NCOCAT", "COCATALYST(1)"})), 1,
       "the reaction type \"ACT-COCAT\" is selected but the structure names no co-catalyst (COCATALYST)"},
      {zn(dropping({"NH2", "HYDROGEN(1)"})), 1,
       "the reaction type \"CHAT-H2\" is selected but the structure names no hydrogen (HYDROGEN)"},
      {zn(selecting("TDB-POLY")), 1,
       "the reaction type \"TDB-POLY\" is selected but the structure names no terminal-double-bond segment "
       "(TDB)"},
      {fr(dropping({"INITIATOR(1)"})), 1,
       "the reaction type \"INIT-DEC\" is selected but the structure names no initiator (INITIATOR)"},
      {fr(selecting("INIT-SP")), 1,
       "the reaction type \"INIT-SP\" is selected but the structure names no monomer of special initiation "
       "(MONSI) and no co-initiator (COINITIATOR)"},
      // A selected type whose rates only an attribute not selected reads.
      // Each says where the attribute is selected.
      {zn(selecting("ATACT-PROP")), 1,
       "the reaction type \"ATACT-PROP\" is selected but the site attribute \"SATFLOW\" is not: no equation "
       "reads its rates; select it in the component-list option POLY-ATT"},
      {zn(selecting("RSINH-H2")), 1,
       "reverse inhibition \"RSINH-H2\" is selected but the catalyst site attribute \"CISFLOW\" is not: no "
       "equation states the inhibited sites CIS and SUMCIS; select it in the component-list option CATA-ATT"},
      {fr(selecting("SC-BRANCH")), 1,
       "the reaction type \"SC-BRANCH\" is selected but the attribute \"SCB\" is not (nor \"LEFLOW\"): no "
       "equation reads its rates; select one of them in the component-list option POLY-ATT"},
      // The radical balance without chain initiation.
      {fr(selecting("CHAIN-INI", "No")), 1, "the reaction type \"CHAIN-INI\" is not selected"},
      // Chains that never grow: the degree of polymerisation would divide by an empty sum.
      {fr(selecting("PROPAGATION", "No")), 1,
       "error in REACTION: the reaction type \"PROPAGATION\" is not selected: the chains grow by propagation "
       "alone: the degree of polymerisation (TAU and BETA) divides by its rates"},
      {fr([](Json& c) {
         selecting("PROPAGATION", "No")(c);
         structure(c)["NMON"] = "1";
         structure(c).erase("MONOMER(2)");
         structure(c).erase("SEGMON(\"M2\")");
         c["componentOptions"]["SEGMENTS"] = Json::array({"S1"});
       }),
       1, "the reaction type \"PROPAGATION\" is not selected"},
      {zn(selecting("PROPAGATION", "No")), 1,
       "error in REACTION: the reaction type \"PROPAGATION\" is not selected: the chains grow by propagation "
       "alone, so without it the kinetics form no polymer"},
      // Ziegler-Natta kinetics with no reaction type: every rate zero, said once (not again for
      // propagation).
      {zn([](Json& c) {
         for (auto it = structure(c).begin(); it != structure(c).end();)
           it = it.key().rfind("REACTION(", 0) == 0 ? structure(c).erase(it) : std::next(it);
       }),
       1,
       "error in REACTION: no reaction type of REACTION is switched on: every rate of the Ziegler-Natta "
       "kinetics would be zero; switch on the types the catalyst takes, \"PROPAGATION\" among them"},
      // A user gel correlation that rate constants read: no equation states its gel factor.
      {fr(userGel({"GEL_CP(\"CP\", \"M1\", \"M2\")", "GEL_ID(\"ID\", \"INI\")"})), 1,
       "error in GELCORRELATION: FR1.GELCORRELATION(1) is \"User Correlation\", for which no equation states "
       "the gel factor FR(1).GF(1) that rate constants read: fix it (FR(1).GF(1).SPEC=Fixed) and give its "
       "value, or choose a correlation"},
      // A rate parameter of a type that is off: refused before the run, saying what makes it.
      {fr([](Json&) {}, {"--set", "FR1.K0_TD(\"TD\", \"M1\", \"M1\")=1"}), 2,
       "K0_TD has no elements: its elements are made only while the reaction type \"TERM-DIS\" is switched "
       "on (REACTION(\"TERM-DIS\")), for the monomers named"},
      {zn([](Json&) {}, {"--set", "ZN1.AE_SDH(\"SDH\", 1, \"H2\")=1"}), 2,
       "AE_SDH has no elements: its elements are made only while the reaction type \"DEACT-H2\" is switched "
       "on (REACTION(\"DEACT-H2\")), for the hydrogen components named"},
  };
  for (const auto& c : cases) expectOneLineInTheUsersWords(tekmo(c.words), c.status, c.message);
}

// Free-radical kinetics with no type that forms radicals solve, and every rate is zero: one warning
// naming the types; followed, it closes, or a type switched on without its role is the further
// problem that names it.
TEST(PolymerReports, FreeRadicalKineticsWithoutARadicalSourceIsOneWarning) {
  const std::string warning =
      "tekmo: warning: FR1.REACTION: neither \"INIT-DEC\" nor \"INIT-SP\" is switched on: the radicals come "
      "from initiator decomposition or special initiation alone, so every rate of the free-radical kinetics "
      "is zero; switch on \"INIT-DEC\" (with the initiator named in INITIATOR) or \"INIT-SP\"\n";
  const Result none = tekmo(sampleWith("free_radical", selecting("INIT-DEC", "No"), {"--summary"}));
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.err, warning);
  EXPECT_TRUE(contains(none.out, "0 problems, 1 warning")) << none.out;
  // Followed: special initiation without its roles is the roles' problem.
  expectOneLineInTheUsersWords(
      tekmo(sampleWith("free_radical",
                       [](Json& c) {
                         selecting("INIT-DEC", "No")(c);
                         selecting("INIT-SP")(c);
                       })),
      1, "the reaction type \"INIT-SP\" is selected but the structure names no monomer of special initiation");
  const std::vector<std::string> sourced[] = {
      sampleWith("free_radical",
                 [](Json& c) {
                   selecting("INIT-DEC", "No")(c);
                   specialInitiation(c);
                 }),
  };
  for (const auto& words : sourced) {
    const Result r = tekmo(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
  // "Hide" keeps the type's rates with its rate constants at 0: it forms no radicals either.
  const Result hidden = tekmo(sampleWith("free_radical", selecting("INIT-DEC", "Hide"), {"--summary"}));
  EXPECT_EQ(hidden.status, 0) << hidden.err;
  EXPECT_EQ(
      hidden.err,
      "tekmo: warning: FR1.REACTION: neither \"INIT-DEC\" nor \"INIT-SP\" is switched on at \"Yes\" "
      "(\"INIT-DEC\" is \"Hide\", which states its rate constants as 0): the radicals come from initiator "
      "decomposition or special initiation alone, so every rate of the free-radical kinetics is zero; "
      "switch on \"INIT-DEC\" (with the initiator named in INITIATOR) or \"INIT-SP\"\n");
  const Result shown = tekmo(sampleWith("free_radical", selecting("INIT-DEC", "Yes"), {"--summary"}));
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.err, "");
}

// Every type switched on at "Hide": each states its rate constants as 0 and every rate of the kinetics
// is zero while the run solves, in either family: one warning naming them, the radical source's line
// left out; followed, the sample runs clean.
TEST(PolymerReports, KineticsWhoseEveryTypeIsHiddenAreOneWarning) {
  const auto hidingAll = [](Json& c) {
    for (auto& [key, value] : structure(c).items())
      if (key.starts_with("REACTION(")) value = "Hide";
  };
  const struct {
    const char* sample;
    std::string warning;
  } cases[] = {
      {"ziegler_natta", "tekmo: warning: ZN1.REACTION: every reaction type switched on is \"Hide\" "},
      {"free_radical", "tekmo: warning: FR1.REACTION: every reaction type switched on is \"Hide\" "},
  };
  for (const auto& c : cases) {
    const Result hidden = tekmo(sampleWith(c.sample, hidingAll, {"--summary"}));
    EXPECT_TRUE(hidden.err.starts_with(c.warning)) << hidden.err;
    EXPECT_TRUE(contains(hidden.err,
                         "which states their rate constants as 0, so every rate of the kinetics is "
                         "zero; set them to \"Yes\"\n"))
        << hidden.err;
    EXPECT_FALSE(contains(hidden.err, "INIT-SP")) << hidden.err;
    const Result sample = tekmo(sampleWith(c.sample, [](Json&) {}, {"--summary"}));
    EXPECT_EQ(sample.status, 0) << sample.err;
    EXPECT_EQ(sample.err, "");
  }
  // The Ziegler-Natta kinetics solve with every type hidden: the warning alone.
  const Result zn = tekmo(sampleWith("ziegler_natta", hidingAll, {"--summary"}));
  EXPECT_EQ(zn.status, 0) << zn.err;
  EXPECT_EQ(std::count(zn.err.begin(), zn.err.end(), '\n'), 1) << zn.err;
}

// Each need met, the samples run as they did: a type whose role is given, or whose rates another
// attribute reads, is no problem.
TEST(PolymerReports, AMetNeedIsNoProblem) {
  const std::vector<std::string> runs[] = {
      sampleWith("free_radical", specialInitiation),
      sampleWith("free_radical",
                 [](Json& c) {
                   selecting("SC-BRANCH")(c);
                   c["componentOptions"]["POLY-ATT"].push_back("SCB");
                 }),
      sampleWith("ziegler_natta", selecting("CHAT-COCAT")),
      // Selected where the lines above say.
      sampleWith("ziegler_natta",
                 [](Json& c) {
                   selecting("ATACT-PROP")(c);
                   c["componentOptions"]["POLY-ATT"].push_back("SATFLOW");
                 }),
      sampleWith("ziegler_natta",
                 [](Json& c) {
                   selecting("RSINH-H2")(c);
                   c["componentOptions"]["CATA-ATT"].push_back("CISFLOW");
                 }),
      // Propagation alone is a reaction type switched on.
      sampleWith("ziegler_natta",
                 [](Json& c) {
                   for (auto it = structure(c).begin(); it != structure(c).end();)
                     it = it.key().rfind("REACTION(", 0) == 0 ? structure(c).erase(it) : std::next(it);
                   structure(c)["REACTION(\"PROPAGATION\")"] = "Yes";
                 }),
  };
  for (const auto& words : runs) {
    const Result r = tekmo(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
}

// A user gel correlation whose factor the user fixes, that no rate constant reads, or with gel
// effects off: no problem (a setting nothing reads may still be warned of).
TEST(PolymerReports, AUserGelFactorFixedOrUnreadIsNoProblem) {
  const std::vector<std::string> runs[] = {
      sampleWith("free_radical", userGel({"GEL_CP(\"CP\", \"M1\", \"M2\")"}),
                 {"--set", "FR(1).GF(1).SPEC=Fixed"}),
      sampleWith("free_radical", userGel({})),
      sampleWith("free_radical",
                 [](Json& c) {
                   userGel({"GEL_CP(\"CP\", \"M1\", \"M2\")"})(c);
                   structure(c)["GELEFFECTS"] = "No";
                 }),
  };
  for (const auto& words : runs) {
    const Result r = tekmo(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "problem")) << r.err;
  }
}

}  // namespace
