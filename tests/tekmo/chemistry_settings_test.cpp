// An electrolyte chemistry that cannot be right (a reaction without reactants or products, a
// coefficient missing or of the wrong sign, a reaction listed and defined nowhere, a salt without its
// type or reaction): each is the electrolyte sample with one change, refused in one line that names
// the chemistry, the reaction and the setting, never as problems about elements nobody wrote.
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

// The electrolyte sample with one change, as a case file of its own.
std::vector<std::string> sampleWith(const std::function<void(Json&)>& change) {
  return {"run", "PROPS_EFLASH", "--case", sampleCaseWith("props_eflash", change)};
}

// One setting of the chemistry given, or left out (null).
std::vector<std::string> chemistryWith(const std::string& name, const Json& value) {
  return sampleWith([&](Json& c) {
    Json& set = c["globalStructures"][0]["set"];
    if (value.is_null())
      set.erase(name);
    else
      set[name] = value;
  });
}

struct ChemistryCase {
  std::vector<std::string> words;
  std::string message;  // part of the one line on stderr, after the chemistry's name
};

TEST(TekmoChemistrySettings, RefusedInOneLineNamingTheReactionAndSetting) {
  const ChemistryCase cases[] = {
      // A reaction that is not whole.
      {chemistryWith("PROD(1)", nullptr), "reaction 1 has no products: PROD(1) is empty"},
      {chemistryWith("REAC(2)", nullptr), "reaction 2 has no reactants: REAC(2) is empty"},
      {chemistryWith("NRXN", "1\"2\"3\""),
       "reaction 3 of NRXN is defined nowhere: REAC(3) and PROD(3) are empty"},
      // Each element of a set once, integers as texts are.
      {chemistryWith("NRXN", "1\"2\"1\""), "NRXN holds \"1\" twice"},
      {chemistryWith("NSRXN", "2\":3\"2\""), "NSRXN holds \"2\" twice"},
      // Coefficients: given, of their side's sign, only for what the reaction holds.
      {chemistryWith("STOIC(1, \"H2O\")", nullptr),
       "STOIC(1, \"H2O\") is missing: reactant \"H2O\" of reaction 1 needs a negative coefficient"},
      {chemistryWith("STOIC(2, \"CL-\")", nullptr),
       "STOIC(2, \"CL-\") is missing: product \"CL-\" of reaction 2 needs a positive coefficient"},
      // A coefficient given as 0 is told as given, not as missing.
      {chemistryWith("STOIC(1, \"OH-\")", 0),
       "STOIC(1, \"OH-\") is 0: product \"OH-\" of reaction 1 needs a positive coefficient"},
      {chemistryWith("STOIC(2, \"NA+\")", -1),
       "STOIC(2, \"NA+\") = -1.0 is negative, but \"NA+\" is a product of reaction 2 (PROD(2))"},
      {chemistryWith("STOIC(1, \"H2O\")", 2),
       "STOIC(1, \"H2O\") = 2.0 is positive, but \"H2O\" is a reactant"},
      {chemistryWith("STOIC(1, \"NACL\")", 1),
       "STOIC(1, \"NACL\") = 1.0, but reaction 1 does not hold \"NACL\": neither REAC(1) nor PROD(1) names "
       "it"},
      {chemistryWith("REAC(1)", "Q\""), "REAC(1): \"Q\" is not one of the chemistry's components"},
      // A component on both sides: told as such, whatever the sign of its one coefficient.
      {chemistryWith("PROD(1)", "H+\"OH-\"H2O\""),
       "\"H2O\" is on both sides of reaction 1: REAC(1) and PROD(1) both name it, and its one coefficient "
       "STOIC(1, \"H2O\") is of one side: name it in one of them alone"},
      {sampleWith([](Json& c) {
         Json& set = c["globalStructures"][0]["set"];
         set["PROD(1)"] = "H+\"OH-\"H2O\"";
         set["STOIC(1, \"H2O\")"] = 1;
       }),
       "\"H2O\" is on both sides of reaction 1"},
      // Salt reactions and NSRXN.
      {chemistryWith("NSRXN", nullptr),
       "reaction 2 is a salt reaction (RXN_TYPE(2) is \"Salt\"), but NSRXN does not list it"},
      {chemistryWith("NSRXN", "1\"2\""),
       "NSRXN lists reaction 1, but RXN_TYPE(1) is \"Equil\", not \"Salt\""},
      {chemistryWith("NSRXN", "2\"4\""), "NSRXN lists reaction 4, which NRXN does not"},
      // A salt and its reaction.
      {chemistryWith("CSALT(\"NACL\")", nullptr),
       "CSALT(\"NACL\") is missing: salt component \"NACL\" (CTYPE \"Salt\") names no salt reaction: set it to "
       "2, the salt reaction whose reactants REAC(2) hold it"},
      {chemistryWith("CSALT(\"NACL\")", 1),
       "CSALT(\"NACL\") = 1 names reaction 1, but RXN_TYPE(1) is \"Equil\", not \"Salt\": set it to 2"},
      {chemistryWith("CSALT(\"NACL\")", 7), "CSALT(\"NACL\") = 7 names no reaction of NRXN: set it to 2"},
      // A salt no salt reaction dissolves: its type closes it, whatever CSALT names.
      {chemistryWith("CTYPE(\"H2O\")", "Salt"),
       "CSALT(\"H2O\") is missing: salt component \"H2O\" (CTYPE \"Salt\") names no salt reaction: no salt "
       "reaction holds \"H2O\" among its reactants, so give CTYPE(\"H2O\") the type it is (\"VLE\", \"Ion\" or "
       "\"Dis\"), or add a salt reaction that dissolves it"},
      {sampleWith([](Json& c) {
         Json& set = c["globalStructures"][0]["set"];
         set["CTYPE(\"H2O\")"] = "Salt";
         set["CSALT(\"H2O\")"] = 2;
       }),
       "CSALT(\"H2O\") = 2 names salt reaction 2, whose reactants REAC(2) do not hold \"H2O\": no salt reaction "
       "holds \"H2O\" among its reactants, so give CTYPE(\"H2O\") the type it is"},
      {chemistryWith("CTYPE(\"NACL\")", nullptr),
       "CTYPE(\"NACL\") is \"VLE\", but CSALT(\"NACL\") = 2 makes it the salt of reaction 2"},
      {sampleWith([](Json& c) {
         Json& set = c["globalStructures"][0]["set"];
         set.erase("CTYPE(\"NACL\")");
         set.erase("CSALT(\"NACL\")");
       }),
       "salt reaction 2 dissolves no salt: no reactant of REAC(2) has CTYPE \"Salt\" and CSALT 2"},
      // The flash reads the type of each of its components from the chemistry.
      {sampleWith([](Json& c) {
         c["globalStructures"][0]["components"] = c["components"];
         c["components"].push_back("N2");
       }),
       "CHEMISTRYNAME names global structure \"EC\", whose components lack \"N2\""},
  };
  for (const auto& c : cases) expectOneLineInTheUsersWords(tekmo(c.words), 2, c.message);
  // The chemistry is named as the user named it.
  EXPECT_TRUE(contains(tekmo(chemistryWith("PROD(1)", nullptr)).err, "global structure \"EC\": reaction 1"));
}

TEST(TekmoChemistrySettings, ChemistriesThatHoldRun) {
  const std::vector<std::string> runs[] = {
      // Type names and components compare without regard to case, as the library's tests do.
      chemistryWith("RXN_TYPE(2)", "salt"),
      chemistryWith("REAC(2)", "nacl\""),
      // A chemistry of more components than the flash holds.
      sampleWith([](Json& c) {
        c["globalStructures"][0]["components"] = c["components"];
        c["globalStructures"][0]["components"].push_back("N2");
      }),
  };
  for (const auto& words : runs) {
    const Result r = tekmo(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
