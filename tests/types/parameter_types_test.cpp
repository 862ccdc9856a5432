// The integer, real and logical parameter types: their constants, where the host answers instead,
// and the lookups of the property "VALID".
#include "types/parameters/parameter_types.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// One row per type: defaults in table notation ("-": the host's answer), and whether it has VALID.
struct Row {
  const char* name;
  // A dash in this or a later cell means that the type leaves the answer to its host class; other
  // text is what the type itself must answer.
  const char* value;
  const char* lower;
  const char* upper;
  const char* quantity;
  const char* unit;
  const char* pqRow;
  const char* pqCol;
  const char* description;
  // The flag goes to the type's constructor: true runs the initialisation, false leaves it out,
  // which InitializeCount() later shows as 1 or 0. The caller owns the object.
  std::function<std::unique_ptr<QZ_VarParam>(bool)> make;
  std::function<std::unique_ptr<QZ_VarParam>()> host;  // the plain host class
  // Compared only when the value cell holds text. For QZ_RPHASETYP_USERREACTION that cell is a
  // dash, so checkValue returns before it looks at the kind.
  uint16_t valueKind;
};

// Hides the concrete type behind one signature, so that integer, real and logical classes can
// stand in the same table.
template <class T>
std::function<std::unique_ptr<QZ_VarParam>(bool)> make() {
  return [](bool init) { return std::unique_ptr<QZ_VarParam>(new T(init)); };
}
// The counterpart of make() for the host's class, without initialisation: the test needs it just
// for its default answers.
template <class T>
std::function<std::unique_ptr<QZ_VarParam>()> host() {
  return [] { return std::unique_ptr<QZ_VarParam>(new vorta3::Heap<T>(false)); };
}

// clang-format off
const Row kRows[] = {
    {"QZ_INTEGERPARAMETER0_KOBRXNBASECFG", "0",     "-",     "-",    "-",                "-",       "-",  "-", "-",                           make<QZ_INTEGERPARAMETER0_KOBRXNBASECFG>(), host<QZ_INTEGERPARAMETER>(), vt::Integer},
    {"QZ_HOLDUPBASIS_USERREACTION",        "1",     "-",     "-",    "-",                "-",       "-",  "-", "-",                           make<QZ_HOLDUPBASIS_USERREACTION>(),        host<QZ_INTEGERPARAMETER>(), vt::Integer},
    {"QZ_RPHASETYP_USERREACTION",          "-",     "-",     "-",    "-",                "-",       "-",  "-", "-",                           make<QZ_RPHASETYP_USERREACTION>(),          host<QZ_INTEGERPARAMETER>(), vt::Integer},
    {"QZ_CPMASSPARAM",                     "1",     "1e-30", "1e10", "MassHeatCapacity", "kJ/kg/K", "49", "6", "-",                           make<QZ_CPMASSPARAM>(),                     host<QZ_REALPARAMETER>(),    vt::Real},
    {"QZ_FLASHSMOOTHTOL",                  "1e-6",  "0",     "0.1",  "-",                "-",       "-",  "-", "-",                           make<QZ_FLASHSMOOTHTOL>(),                  host<QZ_REALPARAMETER>(),    vt::Real},
    {"QZ_TIMESCALERPARAMETER",             "3600",  "1e-9",  "1e9",  "-",                "-",       "-",  "-", "Seconds per model time unit", make<QZ_TIMESCALERPARAMETER>(),             host<QZ_REALPARAMETER>(),    vt::Real},
    {"QZ_DOFIRECALCSTYPE_VORTA3",          "false", "-",     "-",    "-",                "-",       "-",  "-", "-",                           make<QZ_DOFIRECALCSTYPE_VORTA3>(),          host<QZ_LOGICALPARAMETER>(), vt::Logical},
    {"QZ_DISCHARGEAREACALCTYPE_FIRECALCS", "false", "-",     "-",    "-",                "-",       "-",  "-", "-",                           make<QZ_DISCHARGEAREACALCTYPE_FIRECALCS>(), host<QZ_LOGICALPARAMETER>(), vt::Logical},
};
// clang-format on

double number(const std::string& text) { return text == "false" ? 0.0 : std::strtod(text.c_str(), nullptr); }

// Tells an inherited answer from an own one by pointer identity. With a dash both sides must hand
// out the very same object; otherwise the type must have an object of its own, with the stated
// kind and content. A type that merely copied the host's value would thus fail a dash cell.
void checkValue(const std::string& cell, QZ_Value* mine, QZ_Value* hosts, uint16_t kind) {
  if (cell == "-") {
    EXPECT_EQ(mine, hosts);
    return;
  }
  EXPECT_NE(mine, hosts);
  EXPECT_EQ(mine->ValueType(), kind);
  if (kind == vt::String) {
    EXPECT_EQ(std::string(mine->String()), cell);
  } else {
    // An exact comparison is intended: the cell goes through strtod, so "1e-30" must give the same
    // double the type holds. Logical cells take part as numbers, "false" being 0.0.
    EXPECT_EQ(mine->Real(), number(cell));
  }
}

TEST(ParameterTypes, EveryTypeAnswersItsRow) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    const auto p = r.make(false);
    const auto h = r.host();
    // The second object is a temporary, and its default must be the same object as that of p. The
    // default therefore belongs to the type and not to an instance.
    EXPECT_EQ(p->QZ_DefaultVALUE(), r.make(false)->QZ_DefaultVALUE());
    checkValue(r.value, p->QZ_DefaultVALUE(), h->QZ_DefaultVALUE(), r.valueKind);
    // Bounds are expected as reals whatever the row's own kind is. The integer and logical rows
    // have dashes here, so the kind is checked for the real types alone.
    checkValue(r.lower, p->QZ_DefaultLOWER(), h->QZ_DefaultLOWER(), vt::Real);
    checkValue(r.upper, p->QZ_DefaultUPPER(), h->QZ_DefaultUPPER(), vt::Real);
    checkValue(r.quantity, p->QZ_DefaultPHYSICALQUANTITY(), h->QZ_DefaultPHYSICALQUANTITY(), vt::String);
    checkValue(r.unit, p->QZ_DefaultBASEUOMNAME(), h->QZ_DefaultBASEUOMNAME(), vt::String);
    // These two are plain integers without an object to compare, so a dash asks for equal numbers.
    // QZ_CPMASSPARAM must answer 49 for the row and 6 for the column.
    EXPECT_EQ(p->QZ_PQRow(), std::string(r.pqRow) == "-" ? h->QZ_PQRow() : std::atoi(r.pqRow));
    EXPECT_EQ(p->QZ_PQCol(), std::string(r.pqCol) == "-" ? h->QZ_PQCol() : std::atoi(r.pqCol));
    if (std::string(r.description) == "-") {
      EXPECT_EQ(p->QZ_DefaultDESCRIPTION(), h->QZ_DefaultDESCRIPTION());
    } else {
      // An own description is compared as text, whereas the inherited one above must be the host's
      // pointer.
      EXPECT_STREQ(p->QZ_DefaultDESCRIPTION(), r.description);
    }

    // Asking for all the defaults above must not have initialised p, which was made with false.
    EXPECT_EQ(p->InitializeCount(), 0);
    const auto initialised = r.make(true);
    EXPECT_EQ(initialised->InitializeCount(), 1);
    // Initialisation copies the default into the value. Reading both through Real() lets one line
    // serve the integer, real and logical rows; QZ_TIMESCALERPARAMETER, for example, starts at
    // 3600.
    EXPECT_EQ(initialised->fv().Real(), p->QZ_DefaultVALUE()->Real());
  }
}

// Both integer types with a valid list answer the same lookups.
template <class T>
class ValidLookups : public ::testing::Test {};
using WithValid = ::testing::Types<QZ_HOLDUPBASIS_USERREACTION, QZ_RPHASETYP_USERREACTION>;
// Runs every TYPED_TEST of this suite once per listed type, with TypeParam standing for that type.
TYPED_TEST_SUITE(ValidLookups, WithValid);

// VALID takes id 1 and pushes the host's own properties up by one, so lookups by name, by id and
// from name to id have to agree on the shifted numbering.
TYPED_TEST(ValidLookups, ValidComesFirstAndTheHostsPropertiesOneLater) {
  TypeParam p(true);
  QZ_Containable* valid = p.FindProperty("VALID");
  ASSERT_NE(valid, nullptr);
  // Names are matched without regard to case, and each spelling leads to the same object.
  EXPECT_EQ(p.FindProperty("valid"), valid);
  EXPECT_EQ(p.FindProperty("Valid"), valid);
  EXPECT_EQ(p.FindPropertyById(1), valid);

  auto* prop = dynamic_cast<QZ_VarParamProp*>(valid);
  ASSERT_NE(prop, nullptr);
  EXPECT_STREQ(prop->FacetName(), "VALID");
  // The list is the set 1 to 3, the same numbers that the refusal message in the next test spells
  // out.
  EXPECT_EQ(prop->fv(), QZ_IntSetValue(1, 3));
  EXPECT_EQ(prop->fv().ValueType(), vt::IntegerSet);

  // The host's own numbering, shifted by one.
  QZ_INTEGERPARAMETER plain(true);
  EXPECT_EQ(plain.FindPropertyById(1), &plain.LOWER);
  EXPECT_EQ(p.FindPropertyById(2), &p.LOWER);
  EXPECT_EQ(p.FindPropertyById(3), &p.UPPER);
  EXPECT_EQ(p.FindProperty("LOWER"), &p.LOWER);
  // Ids start at 1, so zero and negative ids find nothing. INT_MIN tests the shift itself: a plain
  // subtraction of one would overflow there.
  for (int id : {0, -1, INT_MIN}) EXPECT_EQ(p.FindPropertyById(id), nullptr) << id;

  struct Case {
    const char* name;
    int start;
    int expected;
  };
  // PropertyNameToId adds the position to the id passed in instead of overwriting it: "UPPER" is
  // third, so a start of 10 gives 13, and "valid" from 5 gives 6. An unknown name turns a start of
  // 0 into -1.
  for (const Case& c : {Case{"VALID", 0, 1}, Case{"valid", 5, 6}, Case{"LOWER", 0, 2}, Case{"UPPER", 0, 3},
                        Case{"UPPER", 10, 13}, Case{"NOSUCH", 0, -1}}) {
    int id = c.start;
    p.PropertyNameToId(c.name, id);
    EXPECT_EQ(id, c.expected) << c.name << " from " << c.start;
    // From a start of 0 the result is itself an id of this object, so it must lead back to the
    // property found by name. With another start it is an offset position and cannot be looked up
    // here.
    if (c.expected > 0 && c.start == 0) {
      EXPECT_EQ(p.FindPropertyById(id), p.FindProperty(c.name)) << c.name;
    }
  }
}

// A user's value is held to the list; a type without one takes any integer.
TYPED_TEST(ValidLookups, AUsersValueOutsideTheListIsRefused) {
  TypeParam p(true);
  std::string why;
  EXPECT_TRUE(p.SetUserText("3", &why)) << why;
  EXPECT_FALSE(p.SetUserText("4", &why));
  EXPECT_NE(why.find("4 is not a valid value; valid values are 1, 2, 3"), std::string::npos) << why;
  EXPECT_FALSE(p.CheckUserText("0", &why));
  // The refused 4 has not replaced the 3 accepted before it, and the check of 0 has left it alone
  // as well.
  EXPECT_EQ(p.fv().Integer(), 3);
  QZ_INTEGERPARAMETER plain(true);
  EXPECT_TRUE(plain.SetUserText("4", &why)) << why;
}

// The lists have equal contents but are separate objects, one per type. Two instances of one type
// share theirs, which the last line shows with a temporary.
TEST(ParameterTypes, EachTypeWithValidHasItsOwnList) {
  QZ_HOLDUPBASIS_USERREACTION a(false);
  QZ_RPHASETYP_USERREACTION b(false);
  EXPECT_NE(a.QZ_DefaultVALID(), b.QZ_DefaultVALID());
  EXPECT_EQ(*a.QZ_DefaultVALID(), *b.QZ_DefaultVALID());
  EXPECT_EQ(a.QZ_DefaultVALID(), QZ_HOLDUPBASIS_USERREACTION(false).QZ_DefaultVALID());
}

// When the constructor throws, the new expression has to give the storage back through the
// matching deallocation, so the live count must return to where it was.
TEST(ParameterTypes, AFailedInitialisationLeavesNothingAllocated) {
  const auto before = tekmo::allocationStats();
  tekmo::failInitializeNumber(1);
  EXPECT_THROW(new QZ_HOLDUPBASIS_USERREACTION(true), tekmo::HostError);
  // Proves that storage really was obtained before the failure. Without this line the test would
  // also pass if the constructor had never been reached.
  EXPECT_EQ(tekmo::allocationStats().allocations, before.allocations + 1);
  EXPECT_EQ(tekmo::allocationStats().live(), before.live());
}

}  // namespace
