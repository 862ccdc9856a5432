// Kinetics settings that the library's statements take on trust (reaction names, polymer names,
// whole numbers) and inputs built to mislead the reader: each is refused in one line in the user's
// words, with nothing applied, never as problems that name elements or sets nobody wrote.
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

std::vector<std::string> run(const std::string& caseFile) { return {"run", "VORTA3", "--case", caseFile}; }

// The power-law sample with one setting of its configuration given, or left out (null).
std::vector<std::string> configurationWith(const std::string& name, const Json& value) {
  return run(sampleCaseWith("reactor_power_law", [&](Json& c) {
    Json& set = c["globalStructures"][0]["set"];
    if (value.is_null())
      set.erase(name);
    else
      set[name] = value;
  }));
}

// The power-law sample's configuration with a component list of its own and one setting given.
std::vector<std::string> ownComponentsWith(const std::string& name, const std::string& value) {
  return run(sampleCaseWith("reactor_power_law", [&](Json& c) {
    c["globalStructures"][0]["components"] = c["components"];
    c["globalStructures"][0]["set"][name] = value;
  }));
}

std::vector<std::string> optionWith(const std::string& sample, const std::string& option, const Json& value) {
  return run(sampleCaseWith(sample, [&](Json& c) { c["componentOptions"][option] = value; }));
}

struct KineticsCase {
  std::vector<std::string> words;
  std::string message;  // part of the one line on stderr
};

TEST(TekmoKineticsInput, RefusedInOneLineInTheUsersWords) {
  std::string array = "[";
  for (int i = 0; i < 100000; ++i) array += "{\"set\": {}}, ";
  const KineticsCase cases[] = {
      {configurationWith("RXNSET", "R1\"r1\"R2\""), "global structure \"CFG1\": RXNSET holds \"r1\" twice"},
      {configurationWith("RXNSET", "R1\"R2\"\""),
       "global structure \"CFG1\": RXNSET holds an empty reaction name"},
      {configurationWith("RXNLIST(2)", "R1"), "RXNLIST(1) and RXNLIST(2) both name reaction \"R1\""},
      {configurationWith("RXNLIST(2)", nullptr), "RXNLIST(2) names no reaction"},
      {configurationWith("RXNLIST(2)", "R3"), "RXNLIST(2): \"R3\" is not a reaction of RXNSET"},
      {configurationWith("RXNCLS(\"R2\", 1)", nullptr),
       "RXNCLS(\"R2\", 1) = 0 names no class: the classes are 1 to NCLS = 1"},
      {configurationWith("RXNCLS(\"R1\", 1)", 2), "RXNCLS(\"R1\", 1) = 2 names no class"},
      // A configuration with components of its own names no other (one that follows the run's
      // may: the run switches off the reactions that hold a component it lacks).
      {ownComponentsWith("RXNPARAM(\"R1\").REACTANTS", "X\""),
       "RXNPARAM(\"R1\").REACTANTS: \"X\" is not one of the components"},
      {ownComponentsWith("RXNPARAM(\"R2\").PRODUCTS", "C\"Y\""),
       "RXNPARAM(\"R2\").PRODUCTS: \"Y\" is not one of the components"},
      // A configuration as the root: its own words, no structure named.
      {{"run", "KOBRXNCFG", "--set", "RXNSET=A\"", "--set", "RXNLIST(1)=A"},
       "tekmo: RXNCLS(\"A\", 1) = 0 names no class: the classes are none (NCLS is 0)"},
      {configurationWith("NCLS", nullptr),
       "ACTIVECLS has no elements: its elements are made by NCLS, one for each kinetic class"},
      // Polymer names and numbers.
      {optionWith("ziegler_natta", "SITES", "abc"),
       "component-list option \"SITES\": \"abc\" is not a whole number"},
      {optionWith("ziegler_natta", "SITES", "-1"),
       "component-list option \"SITES\": \"-1\" is not a whole number"},
      {optionWith("ziegler_natta", "SITES", "1e3"),
       "component-list option \"SITES\": \"1e3\" is not a whole number"},
      {optionWith("ziegler_natta", "SITES", ""), "component-list option \"SITES\" holds an empty element"},
      {optionWith("ziegler_natta", "SITES", "101"),
       "component-list option \"SITES\": \"101\" is more than the 100 catalyst sites a run takes"},
      {optionWith("ziegler_natta", "SITES", "99999999999"),
       "component-list option \"SITES\": \"99999999999\" is more than the 100 catalyst sites"},
      {optionWith("free_radical", "POLYMER", "X"),
       "component-list option \"POLYMER\": \"X\" is not one of the components"},
      {optionWith("ziegler_natta", "CATALYST", Json::array({"CAT", "X"})),
       "component-list option \"CATALYST\": \"X\" is not one of the components"},
      // Separators that end a line for some readers are control characters, and shown by code.
      {{"run", "VORTA3", "--components", "A,B\u2028C"}, "component \"B\\u2028C\" holds a control character"},
      {{"run", "VORTA3", "--components", "A\u2029"}, "component \"A\\u2029\" holds a control character"},
      {{"run", "VORTA3", "--connect", "IN_F=S\u0085"}, "connection \"S\\u0085\" holds a control character"},
      {optionWith("free_radical", "SEGMENTS", "S\u2028"),
       "element of component-list option \"SEGMENTS\": \"S\\u2028\" holds a control character"},
      // Case files that are no case, told from their first bytes.
      {run(writeFile("nul_led.json", std::string("\0{}", 3))), "holds a NUL byte at line 1, column 1"},
      {run(writeFile("nul_after.json", std::string("{}\n\0", 4))), "holds a NUL byte at line 2, column 1"},
      {run(writeFile("array.json", array + "{}]")),
       "must hold one JSON object: it begins with \"[\", not \"{\""},
      {run(writeFile("text.json", " \n\"{}\"")), "must hold one JSON object: it begins with \"\\\"\""},
      // A facet ends a path.
      {{"run", "VORTA3", "--set", "T.UPPER.X=1"},
       "T.UPPER.X: UPPER is a facet of T and takes no further part \"X\""},
      {{"run", "VORTA3", "--set", "T.LOWER(1)=1"}, "T.LOWER(1): LOWER is a facet of T and takes no index"},
  };
  for (const auto& c : cases) expectOneLineInTheUsersWords(tekmo(c.words), 2, c.message);
}

TEST(TekmoKineticsInput, NamesAsTheLibraryComparesThemStayAllowed) {
  // Reaction and component names compare without regard to case, as the library's sets do.
  const std::vector<std::string> runs[] = {
      configurationWith("RXNLIST(1)", "r1"),
      ownComponentsWith("RXNPARAM(\"R1\").REACTANTS", "a\""),
      optionWith("ziegler_natta", "POLYMER", "pol"),
      optionWith("ziegler_natta", "SITES", "02"),
  };
  for (const auto& words : runs) {
    const Result r = tekmo(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
  // The most sites a run takes, given as the component-list option.
  EXPECT_EQ(tekmo(optionWith("ziegler_natta", "SITES", "100")).status, 0);
}

}  // namespace
