// References: to a property of the enclosing model (the kind of container it expects, and its
// registration), to a flowsheet global (the objects it makes for the flowsheet), and to a global
// structure (what it makes and which structures it accepts).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "types/library_type.h"
#include "models/polymer/free_radical/frglobal2.h"
#include "models/polymer/ziegler_natta/znglobal.h"
#include "models/properties/electrolyte/chemistry.h"
#include "models/reactions/configuration/kobrxnattrdef.h"
#include "models/reactions/configuration/kobrxnbasecfg.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "tests/types/ports_fixture.h"
#include "models/instances/array_elements.h"
#include "types/arrays/arrays.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"

namespace {

using modelling::ModellingTest;
using tekmo::EventKind;

// ---- external references --------------------------------------------------------------------------

TEST(ExternalReferences, ExpectTheContainerKindOfTheirTarget) {
  // One row per reference in the .def table. The function delays the construction of the reference
  // until the row is checked.
  struct Row {
    const char* target;
    const char* kind;
    std::function<const char*()> id;
  };
  std::vector<Row> rows;
// The .def file is a plain list of EXTERNAL_REFERENCE lines, and this definition turns each into a
// row. It must stand before the include, and #Target and #Kind keep the names as text for messages
// and for the choice below.
#define EXTERNAL_REFERENCE(Target, Kind) \
  rows.push_back({#Target, #Kind, [] { return QZ_External<Target>().TargetContainerId(); }});
#include "types/references/external_references.def"
  // Guards against a table that is included empty or loses entries, in which case the loop would
  // pass without having checked them.
  ASSERT_EQ(rows.size(), 34u);
  for (const Row& r : rows) {
    // An array is a matrix to the host whatever its elements are.
    const char* expected = std::string(r.kind) == "Array" ? "Matrix" : "RealVariable";
    EXPECT_STREQ(r.id(), expected) << r.target;
  }
  // Ties the two literals used above to what the host classes themselves answer.
  EXPECT_STREQ(QZ_Matrix::QZ_ContainerId(), "Matrix");
  EXPECT_STREQ(QZ_REALVARIABLE::QZ_ContainerId(), "RealVariable");
}

// A submodel that reads its enclosing model's temperature and molar weights, and a flowsheet limit.
class Inner : public vorta3::LibraryType<Inner, QZ_GENERICMODEL> {
 public:
  // Registration happens in the constructor's body, when the reference members already exist; the
  // enclosing container has by then been handed to the base class.
  Inner(bool withProperties, QZ_Container* container) : LibraryType(container) {
    if (withProperties) RegisterProperties();
  }
  static const char* TypeDescription() { return "Model INNER\tV12"; }
  void RegisterProperties() {
    RegisterBaseProperties();
    // The references are registered under the names that the enclosing model uses, for it is by
    // name that T and MW find their targets.
    T.AddProperty(RegistrationContainer(), "T", nullptr, 0, false);
    MW.AddProperty(RegistrationContainer(), "MW", nullptr, 0, false);
    T_MAX.AddProperty(RegistrationContainer(), "T_MAX", "Temperature upper limit (C)", 0, false);
  }
  QZ_External<QZ_TEMPERATURE> T;
  QZ_External<QZ_ARRAY_S<QZ_MOLWEIGHT>> MW;
  QZ_Global<QZ_REALPARAMETER> T_MAX;
};

// The enclosing model: it owns the T and MW that Inner's references lead to, and an array of Inner
// indexed by an integer set.
class Outer : public vorta3::LibraryType<Outer, QZ_GENERICMODEL> {
 public:
  Outer() : LibraryType(nullptr) {
    RegisterBaseProperties();
    T.AddProperty(this, "T", nullptr, 0, false);
    MW.AddProperty(this, "MW", nullptr, 0, false);
    QZ_SUB_SET1.AddProperty(this, "QZ_SUB_SET1", nullptr, 0, false);
    SUB.AddProperty(this, "SUB", nullptr, 0, false);
    // Binds the array to the set, which is still empty here. No Inner exists until the set
    // receives a member, which the test below makes use of.
    SUB.SetDim(QZ_SUB_SET1);
  }
  static const char* TypeDescription() { return "Model OUTER\tV12"; }
  QZ_TEMPERATURE T{true};
  QZ_ARRAY_S<QZ_MOLWEIGHT> MW;
  QZ_ARRAY_I<Inner> SUB;
  QZ_INTEGERSET QZ_SUB_SET1;
};

using ExternalLinks = ModellingTest;

TEST_F(ExternalLinks, RegisterByNameAloneAndLeadToTheEnclosingModelsProperty) {
  Outer outer;
  // Drops the registrations of Outer itself, so that the events examined below come from the Inner
  // element.
  tekmo::recorder().clear();
  std::string why;
  // Adding 1 to the set is what brings SUB(1) into being.
  ASSERT_TRUE(outer.QZ_SUB_SET1.SetUserText("1\"", &why)) << why;
  Inner* inner = outer.SUB.FindElement(1);
  ASSERT_NE(inner, nullptr);

  const auto added = events(EventKind::AddProperty);
  // T, MW and T_MAX. The loop takes the first two, since the third is a flowsheet global and is
  // registered in another form, with a description.
  ASSERT_EQ(added.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(added[i]->valueKind, "External");
    EXPECT_EQ(added[i]->container, inner);
    EXPECT_EQ(added[i]->description, std::nullopt);
    EXPECT_EQ(added[i]->direction, 0);
    EXPECT_FALSE(added[i]->flag);
  }
  EXPECT_EQ(added[0]->name, "T");
  EXPECT_EQ(added[1]->name, "MW");

  // Each link ends at the member object of the enclosing model itself, not at a copy.
  EXPECT_EQ(inner->T.ExternalLink(), &outer.T);
  EXPECT_EQ(inner->MW.ExternalLink(), &outer.MW);
  EXPECT_TRUE(errors().empty());
}

// ---- flowsheet globals ----------------------------------------------------------------------------

struct GlobalRow {
  // One row per flowsheet global reference; make() returns an object that the caller must delete.
  const char* target;
  std::function<QZ_GlobalBase*()> make;
  std::string objectClass;  // the class of what NewGlobalObject makes
};

std::vector<GlobalRow> globalRows() {
  std::vector<GlobalRow> rows;
// Expands each line of the .def file into a row. The expected class is LibraryBase<Target> and not
// Target, because that is the type of the object the reference really creates.
#define GLOBAL_REFERENCE(Target)                                                                \
  rows.push_back({#Target, [] { return static_cast<QZ_GlobalBase*>(new QZ_Global<Target>()); }, \
                  tekmo::className(typeid(vorta3::LibraryBase<Target>))});
#include "types/references/global_references.def"
  return rows;
}

using GlobalReferences = ModellingTest;

// Two calls on one reference must give two separate objects, each initialised once and owned by
// the caller.
TEST_F(GlobalReferences, MakeInitialisedObjectsOfTheirGlobalsType) {
  const auto rows = globalRows();
  ASSERT_EQ(rows.size(), 16u);
  for (const GlobalRow& r : rows) {
    SCOPED_TRACE(r.target);
    QZ_GlobalBase* reference = r.make();
    ASSERT_NE(reference, nullptr);
    QZ_Type* first = reference->NewGlobalObject();
    QZ_Type* second = reference->NewGlobalObject();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // typeid on the dereferenced pointer gives the dynamic type, although the method returns a
    // QZ_Type pointer.
    EXPECT_EQ(tekmo::className(typeid(*first)), r.objectClass);
    EXPECT_EQ(dynamic_cast<QZ_VarParam*>(first)->InitializeCount(), 1);
    delete first;
    delete second;
    delete reference;
  }
}

// The new object has the defaults of its type: 25 within -246 and 5000. The flowsheet's T_MIN and
// T_MAX play no part in this.
TEST_F(GlobalReferences, AGlobalTemperatureCarriesItsTypesDefaults) {
  QZ_Global<QZ_TEMPERATURE> reference;
  QZ_Type* made = reference.NewGlobalObject();
  auto* t = dynamic_cast<QZ_TEMPERATURE*>(made);
  ASSERT_NE(t, nullptr);
  EXPECT_DOUBLE_EQ(t->Real(), 25.0);
  EXPECT_DOUBLE_EQ(t->LOWER.Real(), -246.0);
  EXPECT_DOUBLE_EQ(t->UPPER.Real(), 5000.0);
  delete made;
}

// The two failures end differently: without storage the method returns null, while a constructor
// that throws passes its exception on and must leave no memory behind.
TEST_F(GlobalReferences, MakeNothingWithoutStorageAndKeepNothingWhenConstructionFails) {
  for (const GlobalRow& r : globalRows()) {
    SCOPED_TRACE(r.target);
    // The reference is made before a fault is armed, so that the fault hits the allocation inside
    // NewGlobalObject.
    QZ_GlobalBase* reference = r.make();
    tekmo::recorder().clear();
    tekmo::failAllocationNumber(1);
    EXPECT_EQ(reference->NewGlobalObject(), nullptr);
    // No initialisation was recorded, so the constructor did not run on the missing storage.
    EXPECT_TRUE(events(EventKind::InitializeSystemAttributes).empty());

    // Taken after the first failure and with the reference alive, so the comparison covers the
    // throwing call alone.
    const int64_t live = tekmo::allocationStats().live();
    tekmo::failInitializeNumber(1);
    EXPECT_THROW(reference->NewGlobalObject(), tekmo::HostError);
    EXPECT_EQ(tekmo::allocationStats().live(), live);
    delete reference;
  }
}

TEST_F(GlobalReferences, TheFlowsheetHoldsTheGlobalAReferenceLeadsTo) {
  // Inner stands alone here, without an enclosing model; T_MAX does not need one, as the flowsheet
  // supplies its target.
  Inner inner(true, nullptr);
  auto* limit = dynamic_cast<QZ_REALPARAMETER*>(inner.T_MAX.GlobalLink());
  ASSERT_NE(limit, nullptr);
  // The global is found in the flowsheet under its registered name, whatever the case of the
  // letters.
  EXPECT_EQ(tekmo::flowsheet().FindGlobal("t_max"), limit);
  Inner other(true, nullptr);
  EXPECT_EQ(other.T_MAX.GlobalLink(), limit);  // one global per name
}

// ---- global structures ----------------------------------------------------------------------------

struct StructureRow {
  // One row per kind of structure reference, with the description that a structure made by it must
  // report.
  const char* structure;
  const char* description;
  std::function<QZ_GlobalStructureRefBase*()> make;
};

std::vector<StructureRow> structureRows() {
  std::vector<StructureRow> rows;
// The same table technique as for the globals, here with a second column for the description. The
// order of the .def lines becomes the order of the rows, on which the acceptance matrix below
// relies.
#define GLOBAL_STRUCTURE_REFERENCE(Structure, Description) \
  rows.push_back({#Structure, Description, [] { return new QZ_GLOBALSTRUCTUREREFNAME<Structure>(); }});
#include "types/references/global_structure_references.def"
  return rows;
}

using GlobalStructureReferences = ModellingTest;

// Asks every reference about every candidate, so that wrong acceptances show up as well as wrong
// refusals. Derivation counts in one direction: a reference to the base takes the derived
// configuration, but not the reverse.
TEST_F(GlobalStructureReferences, AcceptAStructureOfTheirTypeOrOfATypeDerivedFromIt) {
  QZ_KOBRXNATTRDEF attributes(true, nullptr);
  QZ_KOBRXNBASECFG base(true, nullptr);
  QZ_KOBRXNCFG configuration(true, nullptr);
  QZ_CHEMISTRY chemistry(true, nullptr);
  QZ_FRGLOBAL2 freeRadical(true, nullptr);
  QZ_ZNGLOBAL zieglerNatta(true, nullptr);
  // The order fixes the columns of the matrix; a new candidate needs a new column in every row.
  QZ_ModelType* candidates[] = {&attributes, &base, &configuration, &chemistry, &freeRadical, &zieglerNatta};
  // One row per reference, in table order; one column per candidate above.
  const std::vector<std::vector<bool>> accepts = {
      {false, true, true, false, false, false},   // KOBRXNBASECFG: the configuration derives from it
      {false, false, true, false, false, false},  // KOBRXNCFG: not its base
      {false, false, false, true, false, false},  // CHEMISTRY
      {false, false, false, false, true, false},  // FRGLOBAL2
      {false, false, false, false, false, true},  // ZNGLOBAL
  };
  const auto rows = structureRows();
  // Must hold before the loop, which uses the row number to index the matrix.
  ASSERT_EQ(rows.size(), accepts.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    QZ_GlobalStructureRefBase* reference = rows[i].make();
    for (size_t j = 0; j < std::size(candidates); ++j)
      EXPECT_EQ(reference->AcceptsStructure(candidates[j]), accepts[i][j])
          << rows[i].structure << " asked about " << candidates[j]->QZ_DefaultDESCRIPTION();
    // A missing structure is refused with a plain false, so callers may ask without testing for
    // null first.
    EXPECT_FALSE(reference->AcceptsStructure(nullptr)) << rows[i].structure;
    delete reference;
  }
}

// The reference is given the name of some other structure first. The answer still has to be true,
// because it rests on the candidate's type and not on what the reference currently names.
TEST_F(GlobalStructureReferences, TheAnswerDependsOnTheCandidateAlone) {
  QZ_GLOBALSTRUCTUREREFNAME<QZ_ZNGLOBAL> reference;
  QZ_ZNGLOBAL structure(true, nullptr);
  QZ_Value name("SOMEOTHER", 0u, 1u, 1);
  reference.Assign(&name);
  EXPECT_TRUE(reference.AcceptsStructure(&structure));
}

TEST_F(GlobalStructureReferences, MakeANewStructureOfTheirTypeRegisteredOnItself) {
  for (const StructureRow& r : structureRows()) {
    SCOPED_TRACE(r.structure);
    QZ_GlobalStructureRefBase* reference = r.make();
    // Removes earlier registrations, so that the events checked below belong to NewStructure.
    tekmo::recorder().clear();
    QZ_ModelType* made = reference->NewStructure();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->QZ_DefaultDESCRIPTION(), r.description);
    EXPECT_NE(dynamic_cast<QZ_StructureType*>(made), nullptr);
    // The new structure registered its properties exactly once, and as the next line shows it has
    // no parent: it stands by itself and belongs to the caller.
    EXPECT_EQ(made->ConstructCalls(), 1);
    EXPECT_EQ(made->Parent(), nullptr);
    // On itself; a submodel embedded in it registers its own properties on itself, inside it.
    for (const tekmo::Event* e : events(EventKind::AddProperty)) {
      // The event keeps the container as an untyped pointer, so it has to be cast back before
      // RegisteredIn() can be asked.
      const auto* container = static_cast<const QZ_Container*>(e->container);
      EXPECT_TRUE(container == made || container->RegisteredIn() == made) << e->name;
    }
    // Released before the faults are armed, so it does not enter the live count taken below.
    delete made;

    tekmo::failAllocationNumber(1);
    // As with the globals, missing storage gives null, and a failing initialisation throws with
    // the live count unchanged.
    EXPECT_EQ(reference->NewStructure(), nullptr);
    const int64_t live = tekmo::allocationStats().live();
    tekmo::failInitializeNumber(1);
    EXPECT_THROW(reference->NewStructure(), tekmo::HostError);
    EXPECT_EQ(tekmo::allocationStats().live(), live);
    delete reference;
  }
}

}  // namespace
