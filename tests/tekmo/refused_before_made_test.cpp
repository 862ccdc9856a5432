// A setting refused is refused before the run is made, whatever the counts beside it: each case here
// would take gigabytes and many seconds once made, and is run under a budget far below that (100 MB
// and 2 s), so that a refusal that waited for the assignments to make what the counts size would
// come as the budget's stop or the prices' line instead of the setting's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/limit_cases.h"
#include "tests/tekmo/counted_places_rows.h"
#include "tests/tekmo/run_tekmo.h"

namespace refusedbeforemade {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name
using limitcases::json;

const std::vector<std::string> kSmallBudget = {"--memory-budget", "100", "--time-budget", "2"};

testsupport::Result runSmall(const std::string& file, const json& c) {
  return tekmo(std::vector<std::string>{"run", "VORTA3", "--case", writeFile(file + ".json", c.dump()), "--summary"} +
               kSmallBudget);
}

// The case with `count` set in each of its configurations, their places left as the case names them.
json withCount(json c, const char* count, int value) {
  for (json& g : c["globalStructures"]) g["set"][count] = value;
  return c;
}

// The case's first configuration with its first `named` kinetic classes named, as the reactor's
// settings name a configuration's members (CFG1.ACTIVECLS(k)): values that wait for their elements
// until a round of the assignments sizes the array by the count.
json classesNamedFromTheRoot(json c, int named, int skipped = 0) {
  for (int k = 2; k <= named; ++k)
    if (k != skipped) c["set"]["CFG1.ACTIVECLS(" + std::to_string(k) + ")"] = "PowerLaw";
  return c;
}

// The first polymer structure's role `count` given at `value`, with the places it names as `array`
// left out from `from` on.
json roleOpenFrom(json c, const char* count, const char* array, int value, int from) {
  json& s = c["globalStructures"][0]["set"];
  s[count] = value;
  for (int i = from; i <= value; ++i) s.erase(std::string(array) + "(" + std::to_string(i) + ")");
  return c;
}

// The most a run takes of each count of the table.
constexpr int kMostPlaces = 5000;

TEST(RefusedBeforeMade, ACountPastThePlacesTheSettingsNameIsRefusedBeforeWhatItSizesIsMade) {
  using namespace limitcases;
  const std::string cfg1 = "global structure \"CFG1\": ", p1 = "global structure \"P1\": ";
  const struct {
    const char* file;
    json c;
    std::string line;
  } cases[] = {
      // The places the values waiting for their elements name count: the last open, then a gap.
      {"ncls_last_place_open", classesNamedFromTheRoot(withCount(powerLaw(1), "NCLS", 5000), 4999),
       cfg1 + "NCLS is 5000, and ACTIVECLS(5000) names no kinetic class: name one there, or set NCLS to 4999"},
      {"ncls_gap", classesNamedFromTheRoot(withCount(powerLaw(1), "NCLS", 5000), 5000, 2500),
       cfg1 + "NCLS is 5000, and ACTIVECLS(2500) names no kinetic class: name one there"},
      // A polymer structure's roles, in the structure the kinetics read.
      {"zn_poisons_none_named", roleOpenFrom(zieglerNatta(50, 1, 20), "NPOI", "POISON", 50, 1),
       p1 + "NPOI is 50, and POISON(1) names no poison: name one there, or set NPOI to 0"},
      {"zn_every_type_last_solvent_open",
       roleOpenFrom(everyTypeOn(zieglerNatta(50, 1, 10), 50), "NSOL", "SOLVENT", 50, 50),
       p1 + "NSOL is 50, and SOLVENT(50) names no solvent: name one there, or set NSOL to 49"},
      {"fr_monomers_last_open", roleOpenFrom(freeRadical(50), "NMON", "MONOMER", 50, 50),
       p1 + "NMON is 50, and MONOMER(50) names no monomer: name one there, or set NMON to 49"},
  };
  for (const auto& c : cases) {
    const testsupport::Result r = runSmall(c.file, c.c);
    EXPECT_EQ(r.status, 2) << c.file;
    EXPECT_EQ(r.err, "tekmo: " + c.line + "\n") << c.file;
  }
  // Every row of the table, its count at the most a run takes with the places the case names, beside
  // what would take gigabytes once made (the prices would refuse some of these counts beside the
  // components: the setting's own line comes first).
  const struct {
    const char* file;
    json c;
  } beside[] = {
      {"ten_configurations", withConfigurations(powerLaw(1), 10)},
      {"reactions_and_segments", withDiersProfile(powerLaw(1300), 3000)},
      {"components", withComponents(powerLaw(1), 1000)},
  };
  for (const CountedRow& row : kCountedRows)
    for (const auto& b : beside) {
      const json& cfg = b.c["globalStructures"][0]["set"];
      int named = 0;
      while (cfg.contains(placeKey(row, named + 1))) ++named;
      const testsupport::Result r =
          runSmall(row.count + "_beside_" + b.file, withCount(b.c, row.count.c_str(), kMostPlaces));
      EXPECT_EQ(r.status, 2) << row.count << " beside " << b.file;
      EXPECT_EQ(r.err, "tekmo: " + cfg1 + row.count + " is " + std::to_string(kMostPlaces) + ", and " +
                           placeKey(row, named + 1) + " names no " + row.words + ": name one there, or set " +
                           row.count + " to " + std::to_string(named) + "\n")
          << row.count << " beside " << b.file;
    }
  // Named, the same counts are no setting's mistake: the budget is what they then meet, far below
  // what they take.
  const struct {
    const char* file;
    json c;
  } named[] = {
      {"ncls_ten_configurations_named", withConfigurations(powerLaw(1, 5000), 10)},
      {"ncls_all_places_named", classesNamedFromTheRoot(withCount(powerLaw(1), "NCLS", 5000), 5000)},
      {"zn_every_type_named", everyTypeOn(zieglerNatta(50, 1, 10), 50)},
  };
  for (const auto& c : named) {
    const testsupport::Result r = runSmall(c.file, c.c);
    EXPECT_EQ(r.status, 2) << c.file;
    EXPECT_NE(r.err.find("100 MB"), std::string::npos) << c.file << ": " << r.err;
  }
}

// A value refused whatever the assignments make is refused before they run beside large counts: an
// element held to a row's list of values (a kinetic class, a concentration type's basis), a scale the
// user gave, bounds the user gave both of, a value outside a bound the user gave, a setting whose need
// reads the user's values alone, a value on an element not made yet that its type refuses, a number
// past the count the user gave of what it names. The line is the one the check after the assignments
// gives.
TEST(RefusedBeforeMade, AValueRefusedWhateverTheAssignmentsMakeIsRefusedBeforeTheyRun) {
  using namespace limitcases;
  const auto set = [](json c, const std::vector<std::pair<std::string, json>>& values, bool inCfg1 = false) {
    for (const auto& [path, value] : values) (inCfg1 ? c["globalStructures"][0]["set"] : c["set"])[path] = value;
    return c;
  };
  const json reactionsAndSegments = withDiersProfile(powerLaw(1300), 3000);
  const struct {
    const char* file;
    json c;
    std::string line;  // the start of the one line
  } cases[] = {
      {"class_not_valid", set(reactionsAndSegments, {{"NCLS", 2}, {"ACTIVECLS(2)", "Bogus"}}, true),
       "global structure \"CFG1\": ACTIVECLS(2): \"Bogus\" is not a valid value; valid values are \"Custom\", "
       "\"Equil\", \"GLHHW\", \"LHHW\", \"PowerLaw\" (a kinetic class, as a reaction's RXNCLASS)"},
      {"basis_empty", set(withComponents(ofClass("LHHW", 600), 1000), {{"ACTIVECONCTYPE(1, 2)", ""}}, true),
       "global structure \"CFG1\": ACTIVECONCTYPE(1, 2): \"\" is not a valid value; valid values are \"Activity\""},
      {"scale_zero", set(reactionsAndSegments, {{"T.SCALE", 0}}),
       "T.SCALE: 0.0 is not positive (after the assignments ran)"},
      {"bounds_crossed", set(zieglerNatta(50, 1, 20), {{"T.LOWER", 600}, {"T.UPPER", 500}}),
       "T: the lower bound 600.0 lies above the upper bound 500.0 (after the assignments ran)"},
      {"past_the_users_bound", set(withComponents(ofClass("LHHW", 600), 1000), {{"T.UPPER", 400}, {"T", 450}}),
       "T: 450.0 lies outside its bounds -253.15..400.0 (after the assignments ran)"},
      // A row of what a setting needs that reads the user's values alone.
      {"diameter_zero", set(zieglerNatta(50, 1, 20), {{"DIAM", 0}}),
       "DIAM 0: the vessel's volume is computed from its diameter, and the liquid's and the vapour's fractions of "
       "it divide by it: set DIAM above 0; DIAM is 0"},
      {"disengagement_without_liquid",
       set(withComponents(ofClass("LHHW", 600), 1000), {{"VALIDPHASES", "Vapor-Only"}, {"DISENGSWT", "Yes"}}),
       "DISENGSWT \"Yes\": disengagement separates vapour from a liquid, and the phase case has no liquid; "
       "VALIDPHASES is \"Vapor-Only\""},
      // A value on an element not made yet, of an array over a set the user gave, by what the
      // element's type gives it: an option's own valid list, a kind.
      {"option_of_an_element_not_made", set(reactionsAndSegments, {{"RXNPARAM(\"R1300\").PHASE", "Plasma"}}, true),
       "global structure \"CFG1\": RXNPARAM(\"R1300\").PHASE: \"Plasma\" is not a valid value; valid values are "
       "\"Liquid\", \"Liquid1\", \"Liquid2\", \"Vapor\""},
      {"kind_of_an_element_not_made",
       set(withComponents(ofClass("LHHW", 600), 1000), {{"RXNPARAM(\"R600\").PRE_EXP", "fast"}}, true),
       "global structure \"CFG1\": RXNPARAM(\"R600\").PRE_EXP: \"fast\" is not a number"},
      // A number that names one of what a count makes, both the user's, the element not made yet.
      {"class_past_ncls", set(reactionsAndSegments, {{"RXNCLS(\"R7\", 1)", 3}}, true),
       "global structure \"CFG1\": RXNCLS(\"R7\", 1) = 3 names no class: the classes are 1 to NCLS = 1"},
      {"concentration_type_past_nconctype",
       set(withComponents(ofClass("LHHW", 600), 1000), {{"RXNCONCTYPE(\"R9\")", 2}}, true),
       "global structure \"CFG1\": RXNCONCTYPE(\"R9\") = 2 names no concentration type: the concentration "
       "types are 1 to NCONCTYPE = 1"},
      {"gel_choice_past_ngel",
       set(freeRadical(50), {{"NGEL", 5000}, {"GEL_CP(\"CP\", \"M1\", \"M2\")", 5001}}, true),
       "global structure \"P1\": GEL_CP(\"CP\", \"M1\", \"M2\"): 5001 names no gel-effect correlation: NGEL "
       "counts 5000 (0 chooses none)"},
  };
  for (const auto& c : cases) {
    const testsupport::Result r = runSmall(c.file, c.c);
    EXPECT_EQ(r.status, 2) << c.file;
    EXPECT_EQ(r.err.rfind("tekmo: " + c.line, 0), 0u) << c.file << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.file << ": " << r.err;
  }
  // The last value given is the one held: an earlier one refused by itself is no refusal.
  const testsupport::Result last =
      tekmo({"run", "VORTA3", "--case", kPowerLaw, "--summary", "--set", "CFG1.NCLS=2", "--set",
             "CFG1.ACTIVECLS(2)=Bogus", "--set", "CFG1.ACTIVECLS(2)=LHHW", "--set", "T.SCALE=0", "--set",
             "T.SCALE=2", "--set", "CFG1.RXNCLS(\"R1\", 1)=3", "--set", "CFG1.RXNCLS(\"r1\", 1)=1"});
  EXPECT_EQ(last.status, 0) << last.err;
  // A number of a reaction RXNSET lacks names an element no round makes: that cause is its line.
  const testsupport::Result lacked =
      tekmo({"run", "VORTA3", "--case", kPowerLaw, "--summary", "--set", "CFG1.RXNCLS(\"R9\", 1)=3"});
  EXPECT_EQ(lacked.status, 2);
  EXPECT_EQ(lacked.err.rfind("tekmo: global structure \"CFG1\": RXNCLS(\"R9\", 1) has no such element", 0), 0u)
      << lacked.err;
}

}  // namespace refusedbeforemade
