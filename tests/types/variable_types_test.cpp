// The variable types against their table: every default, where it comes from (own object, the base
// type's very object, or the host's answer), the class tree, and what the host sees after
// initialisation.
#include "types/variables/variable_types.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "host/recorder.h"

namespace {

using Plain = vorta3::Heap<QZ_REALVARIABLE>;

// One row per type: base type and the defaults in table notation. "x (inherited)" is the base
// type's answer and object, "-" the host's answer.
struct Row {
  // Key into library(), and the text expected in the recorded event's detail once an object of the
  // type has been initialised.
  const char* name;
  // Either "QZ_REALVARIABLE", which ends the chain, or the name of another row. The count test
  // looks each base up with at(), so a misspelt name throws there instead of being passed over.
  const char* base;
  // Numbers are kept as text so that one cell can hold both the value and its marker. "10
  // (inherited)" and "10" expect the same number but a different object behind it.
  const char* value;
  // Together with upper it must enclose the default value, and either bound may equal it.
  const char* lower;
  const char* upper;
  // A "-" here requires "-" in unit, pqRow and pqCol too. The count test checks that the four
  // cells go together.
  const char* quantity;
  const char* unit;
  // "0" is a real answer and not a blank. QZ_MOLALITY expects 0 from its own row, while "-" asks
  // for whatever the host returns.
  const char* pqRow;
  const char* pqCol;
  // Only QZ_POLATTRATES sets a number here. The other rows expect the host's own scale object.
  const char* scale;
};

// clang-format off
const Row kRows[] = {
    {"QZ_FLOW_MASS",         "QZ_REALVARIABLE",    "1000",             "0",                  "1e10",              "MassFlow",                        "kg/hr",                 "10",             "3",              "-"},
    {"QZ_FLOW_MASS_LIQ",     "QZ_FLOW_MASS",       "1000",             "0",                  "1e10",              "MassFlow (inherited)",            "kg/hr (inherited)",     "10 (inherited)", "3 (inherited)",  "-"},
    {"QZ_FLOW_MASS_REV",     "QZ_FLOW_MASS",       "1000",             "-1e10",              "1e10",              "MassFlow (inherited)",            "kg/hr (inherited)",     "10 (inherited)", "3 (inherited)",  "-"},
    {"QZ_FLOW_MOL",          "QZ_REALVARIABLE",    "10",               "0",                  "1e10",              "MoleFlow",                        "kmol/hr",               "11",             "3",              "-"},
    {"QZ_FLOW_MOL_",         "QZ_FLOW_MOL",        "10 (inherited)",   "-1e30",              "1e30",              "MoleFlow (inherited)",            "kmol/hr (inherited)",   "11 (inherited)", "3 (inherited)",  "-"},
    {"QZ_FLOW_MOL_LIQ",      "QZ_FLOW_MOL",        "10",               "0",                  "1e10",              "MoleFlow (inherited)",            "kmol/hr (inherited)",   "11 (inherited)", "3 (inherited)",  "-"},
    {"QZ_FLOW_MOL_VAP",      "QZ_FLOW_MOL",        "10",               "0",                  "1e10",              "MoleFlow (inherited)",            "kmol/hr (inherited)",   "11 (inherited)", "3 (inherited)",  "-"},
    {"QZ_FLOW_MOL_REV",      "QZ_FLOW_MOL",        "10",               "-1e10",              "1e10",              "MoleFlow (inherited)",            "kmol/hr (inherited)",   "11 (inherited)", "3 (inherited)",  "-"},
    {"QZ_FLOW_MOL_LIQ_REV",  "QZ_FLOW_MOL_REV",    "10",               "-1e10",              "1e10",              "MoleFlow (inherited)",            "kmol/hr (inherited)",   "11 (inherited)", "3 (inherited)",  "-"},
    {"QZ_FLOW_MOL_VAP_REV",  "QZ_FLOW_MOL_REV",    "10",               "-1e10",              "1e10",              "MoleFlow (inherited)",            "kmol/hr (inherited)",   "11 (inherited)", "3 (inherited)",  "-"},
    {"QZ_FLOW_VOL",          "QZ_REALVARIABLE",    "1",                "0",                  "1e12",              "VolumetricFlow",                  "m3/hr",                 "12",             "7",              "-"},
    {"QZ_HOLDUP_HEAT",       "QZ_REALVARIABLE",    "1",                "-1e10",              "1e10",              "Energy",                          "GJ",                    "5",              "7",              "-"},
    {"QZ_HOLDUP_MASS",       "QZ_REALVARIABLE",    "2.5",              "0",                  "1e10",              "Mass",                            "kg",                    "18",             "1",              "-"},
    {"QZ_HOLDUP_MOL",        "QZ_REALVARIABLE",    "2.5",              "0",                  "1e10",              "Moles",                           "kmol",                  "51",             "1",              "-"},
    {"QZ_HOLDUP_MOL_LIQ",    "QZ_HOLDUP_MOL",      "2.5",              "0",                  "1e10",              "Moles (inherited)",               "kmol (inherited)",      "51 (inherited)", "1 (inherited)",  "-"},
    {"QZ_HOLDUP_MOL_VAP",    "QZ_HOLDUP_MOL",      "2.5",              "0",                  "1e10",              "Moles (inherited)",               "kmol (inherited)",      "51 (inherited)", "1 (inherited)",  "-"},
    {"QZ_MASS",              "QZ_REALVARIABLE",    "10",               "0",                  "1e10",              "Mass",                            "kg",                    "18",             "1",              "-"},
    {"QZ_FRACTION",          "QZ_REALVARIABLE",    "0.5",              "0",                  "1",                 "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_LIQFRACTION",       "QZ_FRACTION",        "0.5 (inherited)",  "0 (inherited)",      "1 (inherited)",     "MoleFraction",                    "kmol/kmol",             "85",             "1",              "-"},
    {"QZ_MASSFRACTION",      "QZ_FRACTION",        "0.5 (inherited)",  "0 (inherited)",      "1 (inherited)",     "MassFraction",                    "kg/kg",                 "85",             "1",              "-"},
    {"QZ_MOLEFRACTION",      "QZ_FRACTION",        "0.5 (inherited)",  "0 (inherited)",      "1 (inherited)",     "MoleFraction",                    "kmol/kmol",             "85",             "1",              "-"},
    {"QZ_MOLEFRACTION_WIDE", "QZ_MOLEFRACTION",    "0.5 (inherited)",  "0 (inherited)",      "1e30",              "MoleFraction (inherited)",        "kmol/kmol (inherited)", "85 (inherited)", "1 (inherited)",  "-"},
    {"QZ_SOLFRACTION",       "QZ_FRACTION",        "0.5 (inherited)",  "0 (inherited)",      "1 (inherited)",     "MoleFraction",                    "kmol/kmol",             "85",             "1",              "-"},
    {"QZ_VAPFRACTION",       "QZ_FRACTION",        "0.5 (inherited)",  "0 (inherited)",      "1 (inherited)",     "MoleFraction",                    "kmol/kmol",             "85",             "1",              "-"},
    {"QZ_VAPFRACTION_WIDE",  "QZ_FRACTION",        "0.5",              "-1",                 "1001",              "MoleFraction",                    "kmol/kmol",             "85",             "1",              "-"},
    {"QZ_CAT_FRACTION",      "QZ_REALVARIABLE",    "0",                "0",                  "1",                 "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_PHASEFACTOR",       "QZ_REALVARIABLE",    "0",                "0",                  "1",                 "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_CONC_MASS",         "QZ_REALVARIABLE",    "10",               "0",                  "500000",            "MassConcentration",               "kg/m3",                 "58",             "1",              "-"},
    {"QZ_CONC_MOLE",         "QZ_REALVARIABLE",    "0.5",              "0",                  "5000",              "MolarConcentration",              "kmol/m3",               "64",             "1",              "-"},
    {"QZ_MOLALITY",          "QZ_REALVARIABLE",    "1",                "0",                  "1e30",              "MolesPerMass",                    "mol/kg",                "0",              "0",              "-"},
    {"QZ_REACTION",          "QZ_REALVARIABLE",    "10",               "-1e20",              "1e20",              "MolarReactionRate",               "kmol/hr/m3",            "123",            "3",              "-"},
    {"QZ_REACTION_MASS",     "QZ_REALVARIABLE",    "1000",             "-1e20",              "1e20",              "MassReactionRate",                "kg/hr/m3",              "0",              "0",              "-"},
    {"QZ_TEMPERATURE",       "QZ_REALVARIABLE",    "25",               "-246",               "5000",              "Temperature",                     "C",                     "22",             "4",              "-"},
    {"QZ_TEMPERATURE_ABS",   "QZ_REALVARIABLE",    "300",              "27",                 "5273",              "AbsoluteTemperature",             "K",                     "22",             "1",              "-"},
    {"QZ_REFTEMP",           "QZ_TEMPERATURE_ABS", "1e6",              "27 (inherited)",     "1e6",               "AbsoluteTemperature (inherited)", "K (inherited)",         "22 (inherited)", "1 (inherited)",  "-"},
    {"QZ_TEMP_DIFF",         "QZ_REALVARIABLE",    "10",               "-10000",             "10000",             "TemperatureDifference",           "C",                     "31",             "4",              "-"},
    {"QZ_PRESSURE",          "QZ_REALVARIABLE",    "1",                "1e-30",              "5e6",               "Pressure",                        "bar",                   "20",             "5",              "-"},
    {"QZ_PRESS_DIFF",        "QZ_REALVARIABLE",    "0.01",             "-5e6",               "5e6",               "PressureDifference",              "bar",                   "75",             "5",              "-"},
    {"QZ_PRESS_RISE",        "QZ_PRESS_DIFF",      "0.01 (inherited)", "0",                  "500",               "PressureDifference (inherited)",  "bar (inherited)",       "75 (inherited)", "5 (inherited)",  "-"},
    {"QZ_ENTH_MASS",         "QZ_REALVARIABLE",    "0.5",              "-1000",              "1000",              "MassEnthalpy",                    "MJ/kg",                 "40",             "10",             "-"},
    {"QZ_ENTH_MOL",          "QZ_REALVARIABLE",    "0.05",             "-1000",              "1000",              "MolarEnthalpy",                   "GJ/kmol",               "39",             "11",             "-"},
    {"QZ_ENTH_MOL_LIQ",      "QZ_ENTH_MOL",        "0.025",            "-1000",              "1000",              "MolarEnthalpy (inherited)",       "GJ/kmol (inherited)",   "39 (inherited)", "11 (inherited)", "-"},
    {"QZ_ENTH_MOL_SOL",      "QZ_ENTH_MOL",        "0.025",            "-10",                "10",                "MolarEnthalpy (inherited)",       "GJ/kmol (inherited)",   "39 (inherited)", "11 (inherited)", "-"},
    {"QZ_ENTH_MOL_VAP",      "QZ_ENTH_MOL",        "0.06",             "-1000",              "1000",              "MolarEnthalpy (inherited)",       "GJ/kmol (inherited)",   "39 (inherited)", "11 (inherited)", "-"},
    {"QZ_GIBBS_MOL",         "QZ_REALVARIABLE",    "0.05",             "-1000",              "1000",              "MolarEnthalpy",                   "GJ/kmol",               "39",             "11",             "-"},
    {"QZ_GIBBS_MOL_VAP",     "QZ_GIBBS_MOL",       "0.05",             "-1000",              "1000",              "MolarEnthalpy",                   "GJ/kmol",               "39",             "11",             "-"},
    {"QZ_ENERGY_ACT",        "QZ_REALVARIABLE",    "1",                "-1e9",               "1e9",               "MolarEnthalpy",                   "GJ/kmol",               "39",             "11",             "-"},
    {"QZ_HEAT_REACT",        "QZ_REALVARIABLE",    "1",                "-100",               "100",               "HeatOfReaction",                  "GJ/m3/hr",              "122",            "6",              "-"},
    {"QZ_ENTR_MOL",          "QZ_REALVARIABLE",    "0",                "-10000",             "10000",             "MolarEntropy",                    "kJ/kmol/K",             "15",             "7",              "-"},
    {"QZ_ENTR_MOL_LIQ",      "QZ_ENTR_MOL",        "0 (inherited)",    "-10000 (inherited)", "10000 (inherited)", "MolarEntropy (inherited)",        "kJ/kmol/K (inherited)", "15 (inherited)", "7 (inherited)",  "-"},
    {"QZ_ENTR_MOL_SOL",      "QZ_ENTR_MOL",        "0 (inherited)",    "-10000 (inherited)", "10000 (inherited)", "MolarEntropy (inherited)",        "kJ/kmol/K (inherited)", "15 (inherited)", "7 (inherited)",  "-"},
    {"QZ_ENTR_MOL_VAP",      "QZ_ENTR_MOL",        "0 (inherited)",    "-10000 (inherited)", "10000 (inherited)", "MolarEntropy (inherited)",        "kJ/kmol/K (inherited)", "15 (inherited)", "7 (inherited)",  "-"},
    {"QZ_CP_MASS",           "QZ_REALVARIABLE",    "1",                "0.1",                "10",                "MassHeatCapacity",                "kJ/kg/K",               "49",             "6",              "-"},
    {"QZ_DENS_MASS",         "QZ_REALVARIABLE",    "1000",             "1e-30",              "5e7",               "MassDensity",                     "kg/m3",                 "3",              "1",              "-"},
    {"QZ_DENS_MASS_LIQ",     "QZ_DENS_MASS",       "1000 (inherited)", "1e-30 (inherited)",  "5e7 (inherited)",   "MassDensity (inherited)",         "kg/m3 (inherited)",     "3 (inherited)",  "1 (inherited)",  "-"},
    {"QZ_DENS_MASS_SOL",     "QZ_DENS_MASS",       "2000",             "250",                "5e7 (inherited)",   "MassDensity (inherited)",         "kg/m3 (inherited)",     "3 (inherited)",  "1 (inherited)",  "-"},
    {"QZ_DENS_MASS_VAP",     "QZ_DENS_MASS",       "1",                "1e-30 (inherited)",  "1000",              "MassDensity (inherited)",         "kg/m3 (inherited)",     "3 (inherited)",  "1 (inherited)",  "-"},
    {"QZ_DENS_MOL",          "QZ_REALVARIABLE",    "20",               "1e-30",              "5000",              "MolarDensity",                    "kmol/m3",               "37",             "1",              "-"},
    {"QZ_DENS_MOL_LIQ",      "QZ_DENS_MOL",        "20 (inherited)",   "0.001",              "5000 (inherited)",  "MolarDensity (inherited)",        "kmol/m3 (inherited)",   "37 (inherited)", "1 (inherited)",  "-"},
    {"QZ_DENS_MOL_SOL",      "QZ_DENS_MOL",        "20 (inherited)",   "0.1",                "5000 (inherited)",  "MolarDensity (inherited)",        "kmol/m3 (inherited)",   "37 (inherited)", "1 (inherited)",  "-"},
    {"QZ_DENS_MOL_VAP",      "QZ_DENS_MOL",        "0.01",             "1e-30 (inherited)",  "250",               "MolarDensity (inherited)",        "kmol/m3 (inherited)",   "37 (inherited)", "1 (inherited)",  "-"},
    {"QZ_VOL_MOL",           "QZ_REALVARIABLE",    "0.05",             "2e-4",               "1e30",              "MolarVolume",                     "m3/kmol",               "43",             "1",              "-"},
    {"QZ_VOL_MOL_LIQ",       "QZ_VOL_MOL",         "0.05",             "2e-4",               "1000",              "MolarVolume (inherited)",         "m3/kmol (inherited)",   "43 (inherited)", "1 (inherited)",  "-"},
    {"QZ_VOL_ACT",           "QZ_VOL_MOL",         "0",                "-1e6",               "1e6",               "MolarVolume (inherited)",         "m3/kmol (inherited)",   "43 (inherited)", "1 (inherited)",  "-"},
    {"QZ_MOLWEIGHT",         "QZ_REALVARIABLE",    "75",               "1e-5",               "1e10",              "MolarWeight",                     "kg/kmol",               "0",              "0",              "-"},
    {"QZ_ACT_COEFF",         "QZ_REALVARIABLE",    "1",                "0",                  "30",                "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_ACT_COEFF_LIQ",     "QZ_ACT_COEFF",       "1",                "0",                  "30",                "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_FUGACITY",          "QZ_REALVARIABLE",    "0.1",              "0",                  "10",                "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_FUGA_LIQ",          "QZ_FUGACITY",        "0.5",              "0",                  "100",               "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_FUGA_VAP",          "QZ_FUGACITY",        "0.5",              "0",                  "10",                "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_K_VALUE",           "QZ_REALVARIABLE",    "1",                "1e-14",              "1e30",              "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_PH",                "QZ_REALVARIABLE",    "7",                "-5",                 "20",                "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_SURF_TENS",         "QZ_REALVARIABLE",    "0.05",             "0",                  "1",                 "SurfaceTension",                  "N/m",                   "21",             "1",              "-"},
    {"QZ_HEAT_TRANS_COEFF",  "QZ_REALVARIABLE",    "1",                "0",                  "1000",              "HeatTransferCoeff",               "kW/m2/K",               "16",             "7",              "-"},
    {"QZ_HT_COEF_AREA",      "QZ_REALVARIABLE",    "10",               "1e-20",              "1e6",               "HTCoeffArea",                     "kW/K",                  "50",             "8",              "-"},
    {"QZ_VELOCITY",          "QZ_REALVARIABLE",    "1",                "0",                  "100000",            "Velocity",                        "m/s",                   "25",             "1",              "-"},
    {"QZ_ENTHFLOW",          "QZ_REALVARIABLE",    "1",                "-100000",            "100000",            "HeatFlow",                        "GJ/hr",                 "13",             "5",              "-"},
    {"QZ_AREA",              "QZ_REALVARIABLE",    "1",                "0",                  "1e6",               "Area",                            "m2",                    "1",              "1",              "-"},
    {"QZ_LENGTH",            "QZ_REALVARIABLE",    "1",                "0",                  "5e6",               "Length",                          "m",                     "17",             "1",              "-"},
    {"QZ_VOLUME",            "QZ_REALVARIABLE",    "10",               "0",                  "1e10",              "Volume",                          "m3",                    "27",             "1",              "-"},
    {"QZ_TIME_",             "QZ_REALVARIABLE",    "1e-4",             "0",                  "1e8",               "Time",                            "hr",                    "24",             "2",              "-"},
    {"QZ_POLATTRIBUTES",     "QZ_REALVARIABLE",    "1",                "0",                  "1e15",              "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_POLATTRATES",       "QZ_REALVARIABLE",    "1000",             "-1e15",              "1e15",              "-",                               "-",                     "-",              "-",              "1000"},
    {"QZ_SEG_MASS",          "QZ_REALVARIABLE",    "10",               "0",                  "1e8",               "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_SMOM_MASS",         "QZ_REALVARIABLE",    "10",               "0",                  "1e8",               "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_ZMOM_MASS",         "QZ_REALVARIABLE",    "0.01",             "0",                  "100000",            "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_NOTYPE",            "QZ_REALVARIABLE",    "1",                "-1e30",              "1e30",              "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_CONSTANT",          "QZ_REALVARIABLE",    "1",                "0",                  "1e12",              "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_RATIO_",            "QZ_REALVARIABLE",    "1",                "0",                  "1000",              "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_POSITIVE",          "QZ_REALVARIABLE",    "1",                "1e-9",               "1e9",               "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_POS_LARGE",         "QZ_POSITIVE",        "1 (inherited)",    "0",                  "1e30",              "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_POS_SMALL",         "QZ_POSITIVE",        "1 (inherited)",    "0",                  "500",               "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_NEGATIVE",          "QZ_REALVARIABLE",    "-1",               "-1e9",               "-1e-9",             "-",                               "-",                     "-",              "-",              "-"},
    {"QZ_NEG_SMALL",         "QZ_NEGATIVE",        "-1 (inherited)",   "-500",               "0",                 "-",                               "-",                     "-",              "-",              "-"},
};
// clang-format on

// The library's classes by name, as the table file lists them.
struct Entry {
  // The flag goes straight to the constructor: false builds the object without initialising it,
  // true initialises it during construction. The caller owns the result, which is deleted through
  // QZ_REALVARIABLE.
  std::function<std::unique_ptr<QZ_REALVARIABLE>(bool)> make;
  // The BaseType that the class itself declares, wrapped in type_index because a type_info can be
  // neither copied nor stored by value.
  std::type_index base;
};

// Builds the map by including the type list with VARIABLE_TYPE defined to emit one initialiser per
// entry. A type added to the list shows up here by itself, and the count test then fails until
// kRows has a row for it.
const std::map<std::string, Entry>& library() {
  // Built once, on the first call. It lives until the program ends, so tests may hold references
  // to its entries.
  static const std::map<std::string, Entry> classes = {
#define VARIABLE_TYPE(Name, Base, ...) \
  {#Name,                              \
   {[](bool init) { return std::unique_ptr<QZ_REALVARIABLE>(new Name(init)); }, typeid(Name::BaseType)}},
#include "types/variables/variable_types.def"
  };
  return classes;
}

// Says whose object must answer an operation, and so which pointers checkValue compares.
enum class Source { Own, Inherited, Host };

struct Cell {
  // Decides which comparison applies. For Host there is no expected value, only the host's answer.
  Source source;
  std::string text;  // the value without the marker
};

// Splits a table cell into its source and bare text. "1000 (inherited)" has 16 characters and the
// marker 12, which leaves "1000" with Source::Inherited.
Cell parse(const std::string& cell) {
  static const std::string kInherited = " (inherited)";
  // The whole cell must be a dash. Testing only the first character would take negative bounds
  // such as "-1e10" for the host's answer.
  if (cell == "-") return {Source::Host, ""};
  // The size must be strictly greater, so some text always remains in front of the marker once it
  // is cut off.
  if (cell.size() > kInherited.size() && cell.ends_with(kInherited))
    return {Source::Inherited, cell.substr(0, cell.size() - kInherited.size())};
  // Whatever carries no marker counts as the type's own, negative numbers and unit names included.
  return {Source::Own, cell};
}

using ValueOp = QZ_Value* (QZ_Type::*)() const;
using IntOp = int (QZ_Type::*)() const;

// Checks one default operation: its value, and whose object answers.
void checkValue(const Row& row, const char* column, const std::string& cell, ValueOp op, bool text,
                const QZ_Type& type, const QZ_Type& base, const QZ_Type& host) {
  // The row and column are added to each failure below, for example "QZ_FLOW_MASS upper". Without
  // them a failure would not tell which of the many cells is wrong.
  SCOPED_TRACE(std::string(row.name) + " " + column);
  const Cell c = parse(cell);
  // The operation is named on QZ_Type but called on the concrete object, so the call reaches the
  // most derived override.
  QZ_Value* mine = (type.*op)();
  // Stops this check before the pointer is dereferenced below. An ASSERT leaves only this
  // function, so the caller goes on with the next column.
  ASSERT_NE(mine, nullptr);
  // The comparisons below rely on pointer identity, which means something only if repeated calls
  // return the same object.
  EXPECT_EQ(mine, (type.*op)()) << "a second call builds a second object";
  switch (c.source) {
    case Source::Host:
      // The cell has no value to compare, so identity with the plain host object's answer is the
      // whole check.
      EXPECT_EQ(mine, (host.*op)());
      return;
    case Source::Inherited:
      // Identity, not equal value, is what shows inheritance. QZ_FLOW_MASS_LIQ repeats the 1000 of
      // QZ_FLOW_MASS in an object of its own, and comparing numbers could not tell that from an
      // inherited default.
      EXPECT_EQ(mine, (base.*op)());
      break;
    case Source::Own:
      // An own default must be a separate object even where its number equals the base's. For a
      // type directly over QZ_REALVARIABLE, base and host are two objects of the same class, so
      // this line and the next ask the same question.
      EXPECT_NE(mine, (base.*op)());
      EXPECT_NE(mine, (host.*op)());
      break;
  }
  // Text and numbers are read through different accessors, so the value type is checked first in
  // either branch.
  if (text) {
    EXPECT_EQ(mine->ValueType(), vt::String);
    // Compares characters, not addresses. The table literal and the type's string are separate
    // storage.
    EXPECT_STREQ(mine->String(), c.text.c_str());
  } else {
    EXPECT_EQ(mine->ValueType(), vt::Real);
    // Exact comparison with no tolerance. A cell such as "2e-4" must parse to the very double that
    // the type holds.
    EXPECT_EQ(mine->Real(), std::strtod(c.text.c_str(), nullptr));
  }
}

// The integer counterpart of checkValue. An int has no identity, so here "inherited" can only mean
// an equal number.
void checkInt(const Row& row, const char* column, const std::string& cell, IntOp op, const QZ_Type& type,
              const QZ_Type& base, const QZ_Type& host) {
  SCOPED_TRACE(std::string(row.name) + " " + column);
  const Cell c = parse(cell);
  // The expected number comes from the host object at run time, so the table need not know it.
  if (c.source == Source::Host) {
    EXPECT_EQ((type.*op)(), (host.*op)());
    return;
  }
  // Holds for own and inherited cells alike. An own cell is not required to differ from the base:
  // QZ_GIBBS_MOL_VAP answers 39 itself, just as QZ_GIBBS_MOL does.
  EXPECT_EQ((type.*op)(), std::atoi(c.text.c_str()));
  // Ties the cell to the base as well, so a base whose number changed while the derived type kept
  // the old one is caught here.
  if (c.source == Source::Inherited) {
    EXPECT_EQ((type.*op)(), (base.*op)());
  }
}

// Checks the table before its values are used. Equal sizes, together with a library lookup for
// each row name, mean that rows and classes match one to one, provided no name is repeated in
// kRows.
TEST(VariableTypes, TableCountsMatchTheTypeList) {
  // Independent totals: 94 types, 71 with a physical quantity, and 54 types directly over the host
  // class, 37 one level below a library type and 3 two levels below.
  EXPECT_EQ(std::size(kRows), 94u);
  EXPECT_EQ(library().size(), std::size(kRows));
  // Filled completely before the second loop walks it, so a row may name a base that stands
  // further down the table.
  std::map<std::string, std::string> baseOf;
  int withQuantity = 0;
  for (const Row& r : kRows) {
    EXPECT_TRUE(library().count(r.name)) << r.name;
    baseOf[r.name] = r.base;
    // One flag per row, compared with the three dependent columns. A row with a unit but no
    // quantity, or the reverse, fails under its own name.
    const bool q = std::string(r.quantity) != "-";
    EXPECT_EQ(std::string(r.unit) != "-", q) << r.name;
    EXPECT_EQ(std::string(r.pqRow) != "-", q) << r.name;
    EXPECT_EQ(std::string(r.pqCol) != "-", q) << r.name;
    // A bool adds 0 or 1, so this counts the rows that have a quantity.
    withQuantity += q;
  }
  EXPECT_EQ(withQuantity, 71);
  // Indexed by the number of library types between a row and QZ_REALVARIABLE, with 0 for a type
  // directly over it.
  int depth[3] = {0, 0, 0};
  for (const Row& r : kRows) {
    int d = 0;
    // Follows base names up to the host class. QZ_FLOW_MOL_LIQ_REV goes to QZ_FLOW_MOL_REV (1),
    // then QZ_FLOW_MOL (2), then QZ_REALVARIABLE, which ends the loop with d = 2. A name without a
    // row makes at() throw and fails the test.
    for (std::string b = r.base; b != "QZ_REALVARIABLE"; b = baseOf.at(b)) ++d;
    // Must come before the increment, because depth has only the indices 0 to 2. A deeper chain
    // ends the test here instead of writing past the array.
    ASSERT_LT(d, 3) << r.name;
    ++depth[d];
  }
  EXPECT_EQ(depth[0], 54);
  EXPECT_EQ(depth[1], 37);
  EXPECT_EQ(depth[2], 3);
}

// For each row, compares an object of the type with one of its base and with a plain host object.
// Nothing is initialised here: the default operations must answer without it.
TEST(VariableTypes, EveryTypeAnswersItsRow) {
  // One host object serves the whole loop as the reference for "-" cells.
  const Plain host(false);
  for (const Row& r : kRows) {
    // at() throws for a row that has no class, so a gap between table and library cannot go
    // unnoticed here.
    const Entry& e = library().at(r.name);
    const auto type = e.make(false);
    // A second object of the same type, needed to show that defaults belong to the type and not to
    // the single object.
    const auto other = e.make(false);
    // Held as the common host class so that either branch below can fill it.
    std::unique_ptr<QZ_REALVARIABLE> base;
    if (std::string(r.base) == "QZ_REALVARIABLE") {
      base = std::make_unique<Plain>(false);
    } else {
      base = library().at(r.base).make(false);
    }
    // A reference to the object, because typeid of a polymorphic object gives its dynamic type.
    // Applied to the pointer it would give only the pointer's type.
    const auto& made = *base;
    // For a type directly over the host class the object is a Plain, so BaseType has to be
    // Heap<QZ_REALVARIABLE> and not QZ_REALVARIABLE itself. For the others it has to be the
    // library class named in the row.
    EXPECT_EQ(e.base, std::type_index(typeid(made))) << r.name << " is not derived from " << r.base;

    // The flag after the operation picks the accessor: false reads a number, true reads a string.
    // A wrong flag fails on the value type.
    checkValue(r, "value", r.value, &QZ_Type::QZ_DefaultVALUE, false, *type, *base, host);
    checkValue(r, "lower", r.lower, &QZ_Type::QZ_DefaultLOWER, false, *type, *base, host);
    checkValue(r, "upper", r.upper, &QZ_Type::QZ_DefaultUPPER, false, *type, *base, host);
    checkValue(r, "scale", r.scale, &QZ_Type::QZ_DefaultSCALE, false, *type, *base, host);
    checkValue(r, "quantity", r.quantity, &QZ_Type::QZ_DefaultPHYSICALQUANTITY, true, *type, *base, host);
    checkValue(r, "unit", r.unit, &QZ_Type::QZ_DefaultBASEUOMNAME, true, *type, *base, host);
    // The two PQ operations return plain integers and therefore go through checkInt.
    checkInt(r, "PQ row", r.pqRow, &QZ_Type::QZ_PQRow, *type, *base, host);
    checkInt(r, "PQ col", r.pqCol, &QZ_Type::QZ_PQCol, *type, *base, host);

    // Every object of the type shares the type's objects.
    EXPECT_EQ(type->QZ_DefaultVALUE(), other->QZ_DefaultVALUE()) << r.name;
    // Same pointer again, this time from two different objects. Together with the repeated call in
    // checkValue this rules out a default built per call or per object.
    EXPECT_EQ(type->QZ_DefaultUPPER(), other->QZ_DefaultUPPER()) << r.name;

    // The default value lies within the type's own bounds.
    const double v = type->QZ_DefaultVALUE()->Real();
    // The bounds are inclusive. QZ_CAT_FRACTION has its default 0 exactly on the lower bound, and
    // QZ_REFTEMP has 1e6 exactly on the upper one.
    EXPECT_LE(type->QZ_DefaultLOWER()->Real(), v) << r.name;
    EXPECT_LE(v, type->QZ_DefaultUPPER()->Real()) << r.name;
  }
}

// Construction passes through the constructors of all base types. If one of them initialised too,
// the count would exceed one, or the object would be filled with the defaults of a less derived
// type.
TEST(VariableTypes, InitialisationRunsOnceWithTheMostDerivedDefaults) {
  for (const Row& r : kRows) {
    const Entry& e = library().at(r.name);
    // The counter-check: with false, no constructor in the chain may initialise. The temporary is
    // gone at the end of the statement.
    EXPECT_EQ(e.make(false)->InitializeCount(), 0) << r.name;

    // The recorder is shared by the whole program. Clearing it right before the construction
    // leaves only the events of this one object.
    tekmo::recorder().clear();
    const auto v = e.make(true);
    EXPECT_EQ(v->InitializeCount(), 1) << r.name;
    const auto events = tekmo::recorder().of(tekmo::EventKind::InitializeSystemAttributes);
    // Guards the access to events[0]. Being an ASSERT in the test body, it ends the whole test, so
    // later rows are not visited.
    ASSERT_EQ(events.size(), 1u) << r.name;
    // The recorded name is the row's type and not one of its bases, which shows that
    // initialisation saw the finished, most derived object.
    EXPECT_EQ(events[0]->detail, r.name);

    // The expected side is the object's own default operation, whose values are compared with the
    // table in the test above. What is checked here is that initialisation carried them into the
    // variable.
    EXPECT_EQ(v->Real(), v->QZ_DefaultVALUE()->Real()) << r.name;
    // The bound shows which level supplied the defaults: QZ_FLOW_MOL_REV must end up with -1e10,
    // where its base QZ_FLOW_MOL has 0.
    EXPECT_EQ(v->LOWER.Real(), v->QZ_DefaultLOWER()->Real()) << r.name;
    EXPECT_EQ(v->UPPER.Real(), v->QZ_DefaultUPPER()->Real()) << r.name;
    EXPECT_EQ(v->SCALE.Real(), v->QZ_DefaultSCALE()->Real()) << r.name;
    // Quantity, unit and PQ numbers are read back in the same way. For rows with "-" this means
    // the host's own answers.
    EXPECT_EQ(v->PhysicalQuantity(), v->QZ_DefaultPHYSICALQUANTITY()->String()) << r.name;
    EXPECT_EQ(v->BaseUnit(), v->QZ_DefaultBASEUOMNAME()->String()) << r.name;
    EXPECT_EQ(v->PQRow(), v->QZ_PQRow()) << r.name;
    EXPECT_EQ(v->PQCol(), v->QZ_PQCol()) << r.name;
  }
  EXPECT_EQ(tekmo::recorder().errorCount(), 0u);
}

// Variables used as members or locals must not cost a call to the host allocator, neither for the
// object nor for its attributes.
TEST(VariableTypes, MembersAreBuiltInPlaceWithoutTheAllocator) {
  // Taken before the block and compared after it, so that construction, initialisation and
  // destruction all fall between the two readings.
  const uint64_t before = tekmo::allocationCalls();
  {
    // Two levels below the host class in the library tree, so a long constructor chain is covered
    // too.
    QZ_MOLEFRACTION_WIDE z{true};
    QZ_TEMPERATURE t{true};
    EXPECT_EQ(z.InitializeCount(), 1);
    // 1e30 is this type's own upper bound. The value 1 here would mean that the defaults of
    // QZ_MOLEFRACTION had been used.
    EXPECT_EQ(z.UPPER.Real(), 1e30);
    EXPECT_EQ(t.Real(), 25.0);
  }
  EXPECT_EQ(tekmo::allocationCalls(), before);
}

// Covers both ways an object can be built when its initialisation throws: on the heap, and in
// place.
TEST(VariableTypes, AFailedInitialisationLeavesNothingAllocated) {
  const auto before = tekmo::allocationStats();
  // Makes the next initialisation fail. It has to be set immediately before the construction it is
  // meant for.
  tekmo::failInitializeNumber(1);
  // Memory is obtained before the constructor runs. When the constructor throws, the language
  // hands the block to the matching operator delete, and no pointer ever reaches the caller.
  EXPECT_THROW(new QZ_MOLEFRACTION_WIDE(true), tekmo::HostError);
  const auto after = tekmo::allocationStats();
  // The allocation did take place, so the free counted next is a real release and not merely a
  // construction that never began.
  EXPECT_EQ(after.allocations, before.allocations + 1);
  EXPECT_EQ(after.frees, before.frees + 1);

  // Armed anew for the second construction.
  tekmo::failInitializeNumber(1);
  // No new-expression is involved here. The object's own destructor does not run after the throw;
  // only the bases and members already completed are destroyed.
  EXPECT_THROW(QZ_FLOW_MOL_LIQ_REV member(true), tekmo::HostError);
  // Compared with the reading from the start of the test, so it covers both failures together.
  EXPECT_EQ(tekmo::allocationStats().live(), before.live());
}

// A new-expression skips the constructor and yields null only if the operator new it uses is
// declared non-throwing. With a throwing declaration the compiler may assume a valid block and
// construct at address zero.
TEST(VariableTypes, ARefusedAllocationYieldsNullAndConstructsNothing) {
  // Removes events of earlier tests, which would otherwise make the check for an empty list fail.
  tekmo::recorder().clear();
  // Refuses the next allocation, which is the one made by the new-expression below.
  tekmo::failAllocationNumber(1);
  QZ_TEMPERATURE* t = new QZ_TEMPERATURE(true);
  EXPECT_EQ(t, nullptr);
  // The object was requested with true, so a constructor that ran would have left an
  // initialisation event.
  EXPECT_TRUE(tekmo::recorder().of(tekmo::EventKind::InitializeSystemAttributes).empty());
  // Leaves no events behind for tests that run later in the same process.
  tekmo::recorder().clear();
}

// Allocation and release must both pass through the host's counters, even when the object is
// deleted by its reference count and through a base class pointer.
TEST(VariableTypes, HeapObjectsGoBackThroughTheHostAllocator) {
  // The counters run on across tests, so only differences from this reading are meaningful.
  const auto before = tekmo::allocationStats();
  // Held as QZ_Type so that the deletion starts from the base class and must find the derived type
  // by itself.
  QZ_Type* t = new QZ_REFTEMP(true);
  // Exactly one allocation: the object with its attributes is a single block, initialisation
  // included.
  EXPECT_EQ(tekmo::allocationStats().allocations, before.allocations + 1);
  // A new object starts without a reference. This takes the first one, and the Release that
  // follows gives it back and destroys the object, so t must not be used afterwards.
  t->AddRef();
  t->Release();  // the last reference deletes through the virtual destructor
  EXPECT_EQ(tekmo::allocationStats().frees, before.frees + 1);
}

}  // namespace
