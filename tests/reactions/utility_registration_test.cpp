// The equilibrium, custom, utility and user-reaction types as their factories make them: the rows of
// their property tables registered on themselves through the AddProperty of each kind; the frames
// of the types without equations; construction failing at any registration or allocation; the
// values a fresh object starts with; the members the reactor addresses by name.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "models/reactions/custom/customrxnparam.h"
#include "models/reactions/custom/customrxnrate.h"
#include "models/reactions/custom/customvarstruct.h"
#include "models/reactions/equilibrium/equilclsparam.h"
#include "models/reactions/equilibrium/equilrxnparam.h"
#include "models/reactions/user/userreaction.h"
#include "models/reactions/utilities/adsparam.h"
#include "models/reactions/utilities/calckeq.h"
#include "models/reactions/utilities/cstoichparam.h"
#include "tests/reactions/kinetics_fixture.h"
#include "tests/reactions/utility_property_rows.h"
#include "tests/support/registration_checks.h"

extern "C" {
// With C linkage the linker matches these by bare name alone, so a return type or parameter list
// that differs from the definition would still link. Keep each declaration in step with its
// factory.
IUnknown* MF2CONCFactory();
IUnknown* EQUILRXNRATEFactory();
IUnknown* CUSTOMRXNRATEFactory();
IUnknown* CUSTOMVARSTRUCTFactory();
IUnknown* EQUILRXNPARAMFactory();
IUnknown* EQUILCLSPARAMFactory();
IUnknown* ADSPARAMFactory();
IUnknown* CALCCONCFactory();
IUnknown* CALCDHRXNFactory();
IUnknown* CALCKEQFactory();
IUnknown* CSTOICHPARAMFactory();
IUnknown* CUSTOMRXNPARAMFactory();
IUnknown* USERREACTIONFactory();
}

// What the reactor's assignments and equations address by name on the custom-kinetics and
// user-reaction elements, with the classes they rely on.
#define REACTOR_ADDRESSES(Type, Member, Class) \
  static_assert(std::is_same_v<decltype(QZ_##Type::Member), Class>);
// Each line is checked while compiling and needs no object: decltype gives the member's declared
// type and is_same_v accepts only that exact class, so a renamed member or one changed to a
// derived class stops the build. The class must be a single macro argument;
// QZ_ARRAY_S<QZ_CONC_MOLE> has no comma and passes, while a template with two arguments would be
// split.
REACTOR_ADDRESSES(CUSTOMRXNPARAM, CATALYSTMASSNEEDED, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, VOLUMEHOLDUPNEEDED, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, MOLARFLOWNEEDED, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, MASSFLOWNEEDED, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, VOLUMEFLOWNEEDED, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, MOLARCOMPNEEDED, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, MOLALCOMPNEEDED, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, MOLEFRACCOMPNEEDED, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, MASSFRACCOMPNEEDED, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, MASSCONCCOMPNEEDED, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, TRUECONCNEEDED, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, LIQUIDPHASE, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, L1PHASE, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, L2PHASE, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNPARAM, VAPORPHASE, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(CUSTOMRXNRATE, CATALYSTMASS, QZ_MASS)
REACTOR_ADDRESSES(CUSTOMRXNRATE, VOLUMEHOLDUPL, QZ_VOLUME)
REACTOR_ADDRESSES(CUSTOMRXNRATE, VOLUMEHOLDUPL1, QZ_VOLUME)
REACTOR_ADDRESSES(CUSTOMRXNRATE, VOLUMEHOLDUPL2, QZ_VOLUME)
REACTOR_ADDRESSES(CUSTOMRXNRATE, VOLUMEHOLDUPV, QZ_VOLUME)
REACTOR_ADDRESSES(CUSTOMRXNRATE, MOLARFLOWL, QZ_FLOW_MOL_LIQ)
REACTOR_ADDRESSES(CUSTOMRXNRATE, MOLARFLOWL1, QZ_FLOW_MOL_LIQ)
REACTOR_ADDRESSES(CUSTOMRXNRATE, MOLARFLOWL2, QZ_FLOW_MOL_LIQ)
REACTOR_ADDRESSES(CUSTOMRXNRATE, MOLARFLOWV, QZ_FLOW_MOL_VAP)
REACTOR_ADDRESSES(CUSTOMRXNRATE, MASSFLOWL, QZ_FLOW_MASS)
REACTOR_ADDRESSES(CUSTOMRXNRATE, MASSFLOWL1, QZ_FLOW_MASS)
REACTOR_ADDRESSES(CUSTOMRXNRATE, MASSFLOWL2, QZ_FLOW_MASS)
REACTOR_ADDRESSES(CUSTOMRXNRATE, MASSFLOWV, QZ_FLOW_MASS)
REACTOR_ADDRESSES(CUSTOMRXNRATE, VOLUMEFLOWL, QZ_FLOW_VOL)
REACTOR_ADDRESSES(CUSTOMRXNRATE, VOLUMEFLOWL1, QZ_FLOW_VOL)
REACTOR_ADDRESSES(CUSTOMRXNRATE, VOLUMEFLOWL2, QZ_FLOW_VOL)
REACTOR_ADDRESSES(CUSTOMRXNRATE, VOLUMEFLOWV, QZ_FLOW_VOL)
REACTOR_ADDRESSES(CUSTOMRXNRATE, CONCL, QZ_ARRAY_S<QZ_CONC_MOLE>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, CONCL1, QZ_ARRAY_S<QZ_CONC_MOLE>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, CONCL2, QZ_ARRAY_S<QZ_CONC_MOLE>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, CONCV, QZ_ARRAY_S<QZ_CONC_MOLE>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, MOLALL, QZ_ARRAY_S<QZ_MOLALITY>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, MOLALL1, QZ_ARRAY_S<QZ_MOLALITY>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, MOLALL2, QZ_ARRAY_S<QZ_MOLALITY>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, X, QZ_ARRAY_S<QZ_MOLEFRACTION>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, X1, QZ_ARRAY_S<QZ_MOLEFRACTION>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, X2, QZ_ARRAY_S<QZ_MOLEFRACTION>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, Y, QZ_ARRAY_S<QZ_MOLEFRACTION>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, XM, QZ_ARRAY_S<QZ_MASSFRACTION>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, XM1, QZ_ARRAY_S<QZ_MASSFRACTION>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, XM2, QZ_ARRAY_S<QZ_MASSFRACTION>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, YM, QZ_ARRAY_S<QZ_MASSFRACTION>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, CONCML, QZ_ARRAY_S<QZ_CONC_MASS>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, CONCML1, QZ_ARRAY_S<QZ_CONC_MASS>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, CONCML2, QZ_ARRAY_S<QZ_CONC_MASS>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, CONCMV, QZ_ARRAY_S<QZ_CONC_MASS>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, TRUEMOLARCONCL, QZ_ARRAY_S<QZ_CONC_MOLE>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, TRUEMOLARCONCL1, QZ_ARRAY_S<QZ_CONC_MOLE>)
REACTOR_ADDRESSES(CUSTOMRXNRATE, TRUEMOLARCONCL2, QZ_ARRAY_S<QZ_CONC_MOLE>)
REACTOR_ADDRESSES(USERREACTION, BETA, QZ_FRACTION)
REACTOR_ADDRESSES(USERREACTION, BLOCKID, QZ_STRINGPARAMETER)
REACTOR_ADDRESSES(USERREACTION, DOFLASH, QZ_LOGICALPARAMETER)
REACTOR_ADDRESSES(USERREACTION, F, QZ_FLOW_MOL)
REACTOR_ADDRESSES(USERREACTION, LF, QZ_FRACTION)
REACTOR_ADDRESSES(USERREACTION, MODTYPE, QZ_MODELTYPE_USERREACTION)
REACTOR_ADDRESSES(USERREACTION, NRTY, QZ_RPHASETYP_USERREACTION)
REACTOR_ADDRESSES(USERREACTION, P, QZ_PRESSURE)
REACTOR_ADDRESSES(USERREACTION, PROPCALC, QZ_NOTYPE)
REACTOR_ADDRESSES(USERREACTION, QTOT, QZ_ENTHFLOW)
REACTOR_ADDRESSES(USERREACTION, RATE, QZ_ARRAY_S<QZ_FLOW_MOL_>)
REACTOR_ADDRESSES(USERREACTION, T, QZ_TEMPERATURE)
REACTOR_ADDRESSES(USERREACTION, V, QZ_VOLUME)
REACTOR_ADDRESSES(USERREACTION, VALIDPHASES, QZ_VALIDFWPHASETYPE)
REACTOR_ADDRESSES(USERREACTION, VF, QZ_FRACTION)
REACTOR_ADDRESSES(USERREACTION, VL, QZ_VOLUME)
REACTOR_ADDRESSES(USERREACTION, VV, QZ_VOLUME)
REACTOR_ADDRESSES(USERREACTION, V_REAC_FR, QZ_FRACTION)
REACTOR_ADDRESSES(USERREACTION, X, QZ_ARRAY_S<QZ_MOLEFRACTION>)
REACTOR_ADDRESSES(USERREACTION, X1, QZ_ARRAY_S<QZ_MOLEFRACTION>)
REACTOR_ADDRESSES(USERREACTION, X2, QZ_ARRAY_S<QZ_MOLEFRACTION>)
REACTOR_ADDRESSES(USERREACTION, Y, QZ_ARRAY_S<QZ_MOLEFRACTION>)
REACTOR_ADDRESSES(USERREACTION, Z, QZ_ARRAY_S<QZ_MOLEFRACTION>)
#undef REACTOR_ADDRESSES

namespace {

using kinetics::KineticsTest;
using kinetics::Made;
using Row = reactions::Row;

// One type under test. The tests that treat all types alike loop over these, so a new type needs
// an entry here and a total in the registration test.
struct TypeCase {
  // Shown in failure messages and used as the key of the totals, so it must be unique and spelled
  // as in the expected map.
  const char* type;
  IUnknown* (*factory)();
  // A view of a table held elsewhere, which must outlive the list. An empty span stands for a type
  // that registers nothing.
  std::span<const Row> rows;
};

// The list is built on the first call and then shared by the tests, so it does not depend on the
// order in which global objects are initialised.
const std::vector<TypeCase>& typeCases() {
  using namespace reactions;
  // EQUILRXNPARAM has empty rows on purpose: it is still constructed and checked, and its expected
  // total is 0.
  static const std::vector<TypeCase> cases = {
      {"MF2CONC", MF2CONCFactory, kMF2CONC},
      {"EQUILRXNRATE", EQUILRXNRATEFactory, kEQUILRXNRATE},
      {"CUSTOMRXNRATE", CUSTOMRXNRATEFactory, kCUSTOMRXNRATE},
      {"CUSTOMVARSTRUCT", CUSTOMVARSTRUCTFactory, kCUSTOMVARSTRUCT},
      {"EQUILRXNPARAM", EQUILRXNPARAMFactory, {}},
      {"EQUILCLSPARAM", EQUILCLSPARAMFactory, kEQUILCLSPARAM},
      {"ADSPARAM", ADSPARAMFactory, kADSPARAM},
      {"CALCCONC", CALCCONCFactory, kCALCCONC},
      {"CALCDHRXN", CALCDHRXNFactory, kCALCDHRXN},
      {"CALCKEQ", CALCKEQFactory, kCALCKEQ},
      {"CSTOICHPARAM", CSTOICHPARAMFactory, kCSTOICHPARAM},
      {"CUSTOMRXNPARAM", CUSTOMRXNPARAMFactory, kCUSTOMRXNPARAM},
      {"USERREACTION", USERREACTIONFactory, kUSERREACTION},
  };
  return cases;
}

using UtilityRegistration = KineticsTest;

// Checks each type twice over: its registrations against the rows of its table, then the number of
// its properties against a total written down separately.
TEST_F(UtilityRegistration, RegistersTheRowsOfThePropertyTables) {
  // Collected over the whole loop and compared once, so a type present in only one of the two
  // lists fails as well as a wrong number does.
  std::map<std::string, size_t> counts;
  for (const TypeCase& c : typeCases()) {
    SCOPED_TRACE(c.type);
    // Cleared before the factory runs, so that events of the previous type are not taken for those
    // of this one.
    tekmo::recorder().clear();
    Made<QZ_ModelType> object(c.factory());
    // Fatal, because the lines below dereference the object. A null one ends the whole test, and
    // neither the remaining types nor the totals are checked.
    ASSERT_NE(object.get(), nullptr);
    // The single reference is the one the holder keeps. A factory that left an extra one behind
    // would show 2 here.
    EXPECT_EQ(object->RefCount(), 1u);
    EXPECT_EQ(object->ConstructCalls(), 1);
    testsupport::expectRegisteredRows(*object, c.rows);
    counts[c.type] = object->Properties().size();
  }
  // These numbers do not come from the row tables, so a property dropped from both a type and its
  // table is still noticed. CALCKEQ, for example, must have 22 properties here, the same number
  // expected of it as a submodel inside the equilibrium rate model.
  const std::map<std::string, size_t> expected = {
      {"MF2CONC", 17},      {"EQUILRXNRATE", 29}, {"CUSTOMRXNRATE", 107}, {"CUSTOMVARSTRUCT", 6},
      {"EQUILRXNPARAM", 0}, {"EQUILCLSPARAM", 3}, {"ADSPARAM", 2},        {"CALCCONC", 8},
      {"CALCDHRXN", 20},    {"CALCKEQ", 22},      {"CSTOICHPARAM", 2},    {"CUSTOMRXNPARAM", 28},
      {"USERREACTION", 87}};
  EXPECT_EQ(counts, expected);
}

// The helper is given the factory instead of a finished object, because the failures have to
// happen while the object is being made.
TEST_F(UtilityRegistration, AFailureDuringConstructionLeavesTheAllocatorBalanced) {
  for (const TypeCase& c : typeCases()) {
    SCOPED_TRACE(c.type);
    testsupport::expectFailedConstructionsBalanced(c.factory);
  }
}

// The six structures state no equations of their own.
TEST_F(UtilityRegistration, TheStructuresReportTheBasesCount) {
  // Each structure is compared with its own m_groupBase, read from the same object, so no base
  // number is written down here.
  Made<QZ_CUSTOMVARSTRUCT> variable(CUSTOMVARSTRUCTFactory());
  testsupport::expectEquationlessFrames(*variable, variable->m_groupBase);
  Made<QZ_EQUILRXNPARAM> reaction(EQUILRXNPARAMFactory());
  testsupport::expectEquationlessFrames(*reaction, reaction->m_groupBase);
  Made<QZ_EQUILCLSPARAM> cls(EQUILCLSPARAMFactory());
  testsupport::expectEquationlessFrames(*cls, cls->m_groupBase);
  Made<QZ_ADSPARAM> adsorption(ADSPARAMFactory());
  testsupport::expectEquationlessFrames(*adsorption, adsorption->m_groupBase);
  Made<QZ_CSTOICHPARAM> stoichiometry(CSTOICHPARAMFactory());
  testsupport::expectEquationlessFrames(*stoichiometry, stoichiometry->m_groupBase);
  Made<QZ_CUSTOMRXNPARAM> custom(CUSTOMRXNPARAMFactory());
  testsupport::expectEquationlessFrames(*custom, custom->m_groupBase);
}

// Types that assign nothing of their own: the base gets a - 1 and b, and its answer comes back.
TEST_F(UtilityRegistration, TypesWithoutAssignmentsHandTheBaseAMinusOne) {
  // A type with the two arguments for ExecuteAssignments. The same type may appear with several
  // pairs.
  struct Case {
    const char* type;
    IUnknown* (*factory)();
    int a, b;
  };
  // CALCCONC runs with two pairs: 5 and 2 must reach the base as 4 and 2, and 1 and 0 as 0 and 0.
  // The second shows that the base is called even when the reduced argument is zero.
  for (const Case& c : {Case{"EQUILRXNPARAM", EQUILRXNPARAMFactory, 5, 2},
                        Case{"CALCCONC", CALCCONCFactory, 5, 2}, Case{"CALCCONC", CALCCONCFactory, 1, 0}}) {
    SCOPED_TRACE(c.type);
    Made<QZ_ModelType> object(c.factory());
    // Cleared after construction, so that the check for Assign events at the end sees only what
    // ExecuteAssignments recorded.
    tekmo::recorder().clear();
    // Set before the call. 9 differs from every argument used here and from each of them less one,
    // so a returned 9 can only be the base's answer.
    tekmo::baseResults().assignments = 9;
    EXPECT_EQ(object->ExecuteAssignments(c.a, c.b), 9);
    EXPECT_EQ(object->BaseAssignmentCalls(), 1);
    EXPECT_EQ(object->BaseA(), c.a - 1);
    EXPECT_EQ(object->BaseB(), c.b);
    // With the base standing in with a fixed result, any Assign event would have to come from the
    // type itself.
    EXPECT_TRUE(tekmo::recorder().of(tekmo::EventKind::Assign).empty());
  }
}

// The objects are read straight from their factories, with no SetDims or ExecuteAssignments in
// between, so the values must have been put there by construction.
TEST_F(UtilityRegistration, AFreshObjectHoldsItsTypesDefaults) {
  Made<QZ_CUSTOMRXNPARAM> custom(CUSTOMRXNPARAMFactory());
  // Compares the characters, not the pointers, so it does not matter where the text is stored.
  EXPECT_STREQ(custom->RATEEXPRESSIONSTATUS.String(), "Not validated");
  Made<QZ_CUSTOMVARSTRUCT> variable(CUSTOMVARSTRUCTFactory());
  EXPECT_STREQ(variable->VARTYPE.String(), "Reaction Parameter");
  EXPECT_STREQ(variable->VARPHASE.String(), "");
  Made<QZ_USERREACTION> user(USERREACTIONFactory());
  EXPECT_STREQ(user->MODTYPE.String(), "VORTA");
  EXPECT_STREQ(user->CTYPE.String(), "Adiabatic");
  EXPECT_EQ(user->DISTI_IHLBAS.Integer(), 1);
  EXPECT_EQ(user->DISTI_IHVBAS.Integer(), 1);
  Made<QZ_CALCKEQ> keq(CALCKEQFactory());
  // An exact comparison is right here: the default is stored and read back without arithmetic, so
  // both sides are the same double although 0.05 has no exact binary form.
  EXPECT_EQ(keq->DG_0.Real(), 0.05);
  // The bounds are properties of the variable itself, with values of their own, and are checked
  // apart from the value they enclose.
  EXPECT_EQ(keq->DG_0.LOWER.Real(), -1000.0);
  EXPECT_EQ(keq->DG_0.UPPER.Real(), 1000.0);
}

}  // namespace
