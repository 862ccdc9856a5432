// The option types against their table: valid lists (count, order, exact elements), defaults, and
// which objects answer them.
#include "types/options/option_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/recorder.h"

namespace {

using Plain = vorta3::Heap<QZ_STRINGPARAMETER>;

// One row per type: number of valid strings, the first and the last, and the default (null: none of
// its own, the host answers).
struct Row {
  // The class name as the option table spells it, and the key under which library() holds the
  // factory.
  const char* name;
  // With 0 the list must still be a set, but its first and last strings are null and are not
  // looked at.
  int count;
  const char* first;
  const char* last;
  // Null sends the test to the host's own default object and skips the text checks. In the table
  // only the two types with an empty valid list have it.
  const char* defaultValue;
};

// clang-format off
const Row kRows[] = {
    {"QZ_CBASISDEF",                           10, "Activity",              "Partial pressure",          "Molarity"},
    {"QZ_COMPONENTS",                          0,  nullptr,                 nullptr,                     nullptr},
    {"QZ_CORRTYPES",                           3,  "Correlation 1",         "User Correlation",          "Correlation 2"},
    {"QZ_CTYPETYPE",                           4,  "Dis",                   "VLE",                       "VLE"},
    {"QZ_DISTTYPES",                           2,  "CLD",                   "MWD",                       "MWD"},
    {"QZ_EFFICTYPE",                           2,  "Murphree",              "Vaporization",              "Vaporization"},
    {"QZ_FLASHMODE",                           6,  "Equation",              "SmoothEquation",            "Equation"},
    {"QZ_HEADTYPE",                            3,  "Elliptical",            "Hemispherical",             "Elliptical"},
    {"QZ_HEATOPTTYPE",                         6,  "Condensing",            "LMTD",                      "Constant duty"},
    {"QZ_KMETHODDEF",                          2,  "Reference",             "Standard",                  "Standard"},
    {"QZ_KOBRXNPHASE",                         2,  "Liquid",                "Vapor",                     "Vapor"},
    {"QZ_KOBRXNSTATUS",                        2,  "Off",                   "On",                        "On"},
    {"QZ_LIQIDMETHODPARAM",                    2,  "Density",               "Key components",            "Density"},
    {"QZ_LIQPHASEMETHODS",                     4,  "Breakthrough",          "User Specified Liquid",     "Homogeneous Liquid"},
    {"QZ_ONOFF",                               2,  "Off",                   "On",                        "Off"},
    {"QZ_PHASES",                              5,  "Liquid",                "Vapor",                     "Mixed"},
    {"QZ_POLKINETICSMETHOD",                   2,  "Equation",              "Procedure",                 "Procedure"},
    {"QZ_POLKINETICSTYPE",                     3,  "",                      "Zeigler Natta",             "Free-Radical"},
    {"QZ_POWMETHODDEF",                        2,  "Procedure",             "Standard",                  "Standard"},
    {"QZ_PRESUNITDEF",                         16, "atm",                   "torr",                      "N/sqm"},
    {"QZ_PRIMARYPHASETYPE",                    3,  "Liquid",                "Vapor",                     "Liquid"},
    {"QZ_PROPERTYMODE",                        2,  "Local",                 "Rigorous",                  "Rigorous"},
    {"QZ_PROPMODETYPE",                        2,  "Rigorous",              "Simple",                    "Rigorous"},
    {"QZ_RATEUNITCATWTDEF",                    4,  "kmol/kg-hr",            "mol/gm-s",                  "kmol/kg-s"},
    {"QZ_RATEUNITVOLDEF",                      4,  "kmol/cum-hr",           "mol/cc-s",                  "kmol/cum-s"},
    {"QZ_RBASISDEF",                           2,  "Cat-Wt",                "Reac-Vol",                  "Reac-Vol"},
    {"QZ_RPHASEVAL",                           4,  "L",                     "V",                         "L"},
    {"QZ_RXNPHASEDEF",                         4,  "Liquid",                "Vapor",                     "Vapor"},
    {"QZ_RXNSTATUSDEF",                        2,  "Off",                   "On",                        "On"},
    {"QZ_RXN_FORMTYPE",                        2,  "BigK",                  "SmallK",                    "SmallK"},
    {"QZ_RXN_TYPETYPE",                        3,  "Dis",                   "Salt",                      "Equil"},
    {"QZ_STATUSTYPE",                          2,  "Off",                   "On",                        "On"},
    {"QZ_VALIDFWPHASETYPE",                    7,  "Liquid-FreeWater",      "Vapor-Only",                "Vapor-Liquid"},
    {"QZ_VALIDPHASETYPE",                      5,  "Liquid-Only",           "Vapor-Only",                "Vapor-Liquid"},
    {"QZ_VALIDPOLLIQS",                        3,  "L1-L2",                 "L2-only",                   "L1-only"},
    {"QZ_VAPPHASEMETHODS",                     4,  "Disengagement",         "Vapor",                     "Disengagement"},
    {"QZ_VESSTYPE",                            2,  "Horizontal",            "Vertical",                  "Vertical"},
    {"QZ_YESNO",                               2,  "No",                    "Yes",                       "Yes"},
    {"QZ_YESNOHIDE",                           3,  "Hide",                  "Yes",                       "Yes"},
    {"QZ_ALPHAMETHODS_VORTA3",                 3,  "Analytical",            "Numerical",                 "Analytical"},
    {"QZ_CATMETHODS_VORTA3",                   2,  "Constant",              "Time-dependant",            "Constant"},
    {"QZ_COOLOPTTYPE_VORTA3",                  3,  "Constant duty",         "LMTD",                      "Constant duty"},
    {"QZ_COUPLINGMETHODS_VORTA3",              2,  "DIERS",                 "General",                   "DIERS"},
    {"QZ_DISENGAGEMENTMETHODS_VORTA3",         7,  "DIERS Bubbly Morris",   "Vapor",                     "Vapor"},
    {"QZ_DISENGOVERFLWMETHTYPE_VORTA3",        4,  "1st order",             "User",                      "1st order"},
    {"QZ_EQUIPHEATOPT_VORTA3",                 3,  "HeatTransferConstTemp", "NoHeatTransfer",            "NoHeatTransfer"},
    {"QZ_EQUIPINTHEATMETHODS_VORTA3",          3,  "Internals & Wall",      "Wall Only",                 "Internals Only"},
    {"QZ_FIRESTANDARDTYPE_VORTA3",             3,  "API-2000",              "NFPA-30",                   "API-521"},
    {"QZ_PHASES_VORTA3",                       5,  "Liquid",                "Vapor",                     "Mixed"},
    {"QZ_REACPHHLPTYP_VORTA3",                 2,  "Condensed",             "Vapor",                     "Condensed"},
    {"QZ_XAREAMETHODS_VORTA3",                 2,  "Average",               "Rigorous",                  "Average"},
    {"QZ_FIRESTANDARDTYPE_FIRECALCS",          3,  "API-2000",              "NFPA-30",                   "API-521"},
    {"QZ_DHOPTTYPE_KOBRXNPARAMUNION",          3,  "Calculated",            "User-Specified",            "Calculated"},
    {"QZ_KEQMETHODDEF_KOBRXNPARAMUNION",       2,  "Correlation",           "Rigorous",                  "Correlation"},
    {"QZ_REVPARAMCALCTYPE_KOBRXNPARAMUNION",   2,  "Automatic",             "User-Specified",            "Automatic"},
    {"QZ_KLLBASISTYPE_PROPS_LLE",              3,  "Mass",                  "StdVol",                    "Mole"},
    {"QZ_KLLSPECTYPE_PROPS_LLE",               3,  "KLL correlation",       "Property method, rigorous", "Property method"},
    {"QZ_CUSTOMVARCOMPPARAM_CUSTOMVARSTRUCT",  0,  nullptr,                 nullptr,                     nullptr},
    {"QZ_CUSTOMVARPHASEPARAM_CUSTOMVARSTRUCT", 6,  "",                      "Vapor",                     ""},
    {"QZ_CUSTOMVARTYPEPARAM_CUSTOMVARSTRUCT",  23, "Catalyst Mass",         "Volume Flowrate",           "Reaction Parameter"},
    {"QZ_RATEVALIDPARAM_CUSTOMRXNPARAM",       3,  "Invalid",               "Valid",                     "Not validated"},
    {"QZ_STATUSTYPE_CHEMISTRY",                2,  "Off",                   "On",                        "On"},
    {"QZ_COOLTYPEOPT_USERREACTION",            4,  "Adiabatic",             "TCool-Spec",                "Adiabatic"},
    {"QZ_MODELTYPE_USERREACTION",              4,  "DOSSEL",                "TUBARO",                    "VORTA"},
    {"QZ_RXNCLASSDEF_RXNCLSDEFSTRUCT",         5,  "Custom",                "PowerLaw",                  "PowerLaw"},
};
// clang-format on

using Factory = std::function<std::unique_ptr<QZ_STRINGPARAMETER>(bool)>;

// Maps each class name to a factory, built from the option table by redefining its macro; the
// entry's further arguments are swallowed by the dots. The flag given to the factory goes to the
// constructor and decides whether the object is initialised. The map is made on the first call and
// shared by the tests, which look types up by the names in kRows.
const std::map<std::string, Factory>& library() {
  static const std::map<std::string, Factory> classes = {
#define OPTION_TYPE(Name, ...) \
  {#Name, [](bool init) { return std::unique_ptr<QZ_STRINGPARAMETER>(new Name(init)); }},
#include "types/options/option_types.def"
  };
  return classes;
}

// Copies the strings out, so the result stays valid after the value or the option it came from is
// gone. A set of size 0 gives an empty list.
std::vector<std::string> elements(const VXValue& v) {
  std::vector<std::string> out;
  for (int i = 0; i < v.SetSize(); ++i) out.emplace_back(v.String(i));
  return out;
}

// Checks the defaults as objects first and as text second. Comparing addresses shows who answers:
// two options of one type must return the same object, while the host class and the other types
// must return different ones.
TEST(OptionTypes, EveryTypeAnswersItsRow) {
  EXPECT_EQ(std::size(kRows), 65u);
  // Equal sizes, together with the lookup of each row's name below, mean that neither the rows nor
  // the option table has a type the other lacks. A row entered twice would fail at the insert into
  // seen.
  EXPECT_EQ(library().size(), std::size(kRows));
  // Stands for the host's own answers, against which the addresses are compared. It needs no
  // initialisation, because the defaults are asked of the class and not read from the object's
  // values.
  const Plain host(false);
  // Collects the valid lists and the defaults of all types in one set, so an object used for two
  // types, or as both list and default, is caught.
  std::set<const QZ_Value*> seen;
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    // Stops the test with the type's name in the trace; without it, at() would throw on a missing
    // name.
    ASSERT_TRUE(library().count(r.name));
    const auto option = library().at(r.name)(false);
    // A second object of the same type, to show that the defaults belong to the type. Since both
    // return the same address, a change made through one would show in the other.
    const auto other = library().at(r.name)(false);

    QZ_Value* valid = option->QZ_DefaultVALID();
    EXPECT_EQ(valid, other->QZ_DefaultVALID());
    EXPECT_NE(valid, host.QZ_DefaultVALID());
    EXPECT_TRUE(seen.insert(valid).second) << "shares its valid list with another type";
    EXPECT_TRUE(valid->IsSet());
    const auto list = elements(*valid);
    // Must stop the test on a mismatch, because front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(static_cast<int>(list.size()), r.count);
    if (r.count > 0) {
      EXPECT_TRUE(valid->IsStringSet());
      EXPECT_EQ(list.front(), r.first);
      EXPECT_EQ(list.back(), r.last);
    }

    QZ_Value* value = option->QZ_DefaultVALUE();
    EXPECT_EQ(value, other->QZ_DefaultVALUE());
    if (!r.defaultValue) {
      // A type without a default of its own leaves the question to the host class, so the address
      // must be the host's. There is no text to compare after that.
      EXPECT_EQ(value, host.QZ_DefaultVALUE());
      continue;
    }
    EXPECT_NE(value, host.QZ_DefaultVALUE());
    EXPECT_TRUE(seen.insert(value).second) << "shares its default with another type";
    EXPECT_EQ(value->ValueType(), vt::String);
    EXPECT_STREQ(value->String(), r.defaultValue);
    // The default is one of the valid strings, exactly as written.
    EXPECT_EQ(std::count(list.begin(), list.end(), std::string(r.defaultValue)), 1);
  }
}

// The rows know only the count and the two ends of a list, so a swap or a misspelling in the
// middle would pass there. Four lists are compared here in full.
TEST(OptionTypes, ListsKeepTheirOrderAndSpelling) {
  // The option is a temporary that is gone after this statement, which is fine because elements()
  // has copied the strings by then.
  EXPECT_EQ(elements(*QZ_MODELTYPE_USERREACTION(false).QZ_DefaultVALID()),
            (std::vector<std::string>{"DOSSEL", "KOLVEN", "VORTA", "TUBARO"}));
  // The spelling is kept as it stands, including the small o in "2nd order" and the capital in
  // "2nd Order + Correction".
  EXPECT_EQ(elements(*QZ_DISENGOVERFLWMETHTYPE_VORTA3(false).QZ_DefaultVALID()),
            (std::vector<std::string>{"1st order", "2nd order", "2nd Order + Correction", "User"}));
  EXPECT_EQ(elements(*QZ_POLKINETICSTYPE(false).QZ_DefaultVALID()),
            (std::vector<std::string>{"", "Free-Radical", "Zeigler Natta"}));
  EXPECT_EQ(elements(*QZ_CUSTOMVARPHASEPARAM_CUSTOMVARSTRUCT(false).QZ_DefaultVALID()),
            (std::vector<std::string>{"", "Liquid", "Liquid+Solid", "Liquid1", "Liquid2", "Vapor"}));
}

// Builds each type with the flag off and on. Off must not initialise at all; on must do it once,
// although both the option class and its base have a constructor, and must fill the option's value
// and valid list from the type's defaults.
TEST(OptionTypes, InitialisationRunsOnceAndGivesTheHostTheDefaults) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    // The object lives only for this line; it shows that the constructor leaves the initialisation
    // alone when told to.
    EXPECT_EQ(library().at(r.name)(false)->InitializeCount(), 0);
    const auto option = library().at(r.name)(true);
    EXPECT_EQ(option->InitializeCount(), 1);
    EXPECT_STREQ(option->String(), r.defaultValue ? r.defaultValue : "");
    // Compares the elements and not the addresses: the option's VALID attribute has to hold the
    // same strings in the same order, whichever object carries them.
    EXPECT_EQ(elements(option->VALID.fv()), elements(*option->QZ_DefaultVALID()));
  }
}

TEST(OptionTypes, TheValidListRulesWhatAUserMaySet) {
  QZ_ONOFF onOff(true);
  std::string error;
  EXPECT_TRUE(onOff.SetUserText("On", &error)) << error;
  EXPECT_FALSE(onOff.SetUserText("Maybe", &error));
  // The refused text must leave the earlier value in place. Since the type's default is "Off",
  // reading "On" also shows that the option did not fall back to its default.
  EXPECT_STREQ(onOff.String(), "On");
  // These tests have no fixture to reset the recorder, so the events of the refused text are
  // removed before the next test.
  tekmo::recorder().clear();
}

// The initialisation fails inside the constructor, after the storage has been taken, so the block
// has to go back to the host's allocator while the exception passes through.
TEST(OptionTypes, AFailedInitialisationLeavesNothingAllocated) {
  const auto before = tekmo::allocationStats();
  tekmo::failInitializeNumber(1);
  EXPECT_THROW(new QZ_YESNO(true), tekmo::HostError);
  const auto after = tekmo::allocationStats();
  // Shows that the object did reach the allocator. Without this, an equal live count could also
  // mean that nothing had been allocated.
  EXPECT_EQ(after.allocations, before.allocations + 1);
  EXPECT_EQ(after.live(), before.live());
}

}  // namespace
