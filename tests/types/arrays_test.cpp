// Arrays: the class table, and how each kind of element comes out of CreateElement: initialised or
// registered on itself, null when the host gives no storage, and no storage kept when its
// constructor throws.
#include "types/arrays/arrays.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "types/library_type.h"
#include "tests/types/ports_fixture.h"
#include "models/instances/array_elements.h"

namespace {

using modelling::ModellingTest;
using tekmo::EventKind;
using vorta3::ElementKind;

using ArraySets = ModellingTest;

// ---- the table ------------------------------------------------------------------------------------

struct TableRow {
  // The macro's arguments as text. Nothing is instantiated from them, so the table can be counted
  // without building a single array.
  std::string family, element, kind;
};

std::vector<TableRow> tableRows() {
  std::vector<TableRow> rows;
// Each ARRAY_CLASS entry in the included table becomes one push_back, and # turns its arguments
// into strings: an entry (I, X, Model) adds the row {"I", "X", "Model"}.
#define ARRAY_CLASS(Pattern, Element, Kind) rows.push_back({#Pattern, #Element, #Kind});
#include "types/arrays/array_classes.def"
  return rows;
}

TEST(ArrayTable, HoldsEveryClassOnceByFamilyAndKind) {
  std::map<std::string, int> families, kinds;
  std::set<std::string> classes;
  for (const TableRow& r : tableRows()) {
    ++families[r.family];
    ++kinds[r.kind];
    // The key leaves out the kind, so a class entered twice under two kinds is a duplicate as
    // well. The message names the class, which the totals below could not do.
    EXPECT_TRUE(classes.insert(r.family + "<" + r.element + ">").second) << r.family << " " << r.element;
  }
  // The family counts and the kind counts each add up to 158, so a new entry in the table changes
  // three numbers here: the total, its family and its kind.
  EXPECT_EQ(classes.size(), 158u);
  EXPECT_EQ(families, (std::map<std::string, int>{{"I", 59},
                                                  {"S", 53},
                                                  {"SS", 12},
                                                  {"IS", 9},
                                                  {"SI", 8},
                                                  {"SIS", 5},
                                                  {"SSS", 5},
                                                  {"II", 4},
                                                  {"SISS", 3}}));
  EXPECT_EQ(kinds, (std::map<std::string, int>{{"VariableType", 80},
                                               {"HostVariable", 4},
                                               {"OptionType", 17},
                                               {"HostStringParameter", 4},
                                               {"RealParameterType", 1},
                                               {"HostRealParameter", 3},
                                               {"HostIntegerParameter", 6},
                                               {"HostStringSet", 2},
                                               {"HostIntegerSet", 1},
                                               {"Model", 25},
                                               {"Structure", 12},
                                               {"Port", 2},
                                               {"GlobalStructureRef", 1}}));
}

// ---- element creation by kind ---------------------------------------------------------------------

template <class A>
class ArrayElements : public ModellingTest {};

// One array per kind of element.
using OneArrayPerKind =
    ::testing::Types<QZ_ARRAY_S<QZ_MOLEFRACTION>, QZ_ARRAY_I<QZ_REALVARIABLE>, QZ_ARRAY_I<QZ_YESNO>,
                     QZ_ARRAY_II<QZ_STRINGPARAMETER>, QZ_ARRAY_S<QZ_CPMASSPARAM>,
                     QZ_ARRAY_IS<QZ_REALPARAMETER>, QZ_ARRAY_SSS<QZ_INTEGERPARAMETER>,
                     QZ_ARRAY_I<QZ_STRINGSET>, QZ_ARRAY_S<QZ_INTEGERSET>, QZ_ARRAY_S<QZ_HEATPORT>,
                     QZ_ARRAY_S<QZ_MATERIALPORTRPREV>, QZ_ARRAY_I<QZ_PROPS_VAPOR>,
                     QZ_ARRAY_II<QZ_USERREACTION>, QZ_ARRAY_SS<QZ_CSTOICHPARAM>,
                     QZ_ARRAY_I<QZ_GLOBALSTRUCTUREREFNAME<QZ_KOBRXNCFG>, QZ_KOBRXNCFG>>;
TYPED_TEST_SUITE(ArrayElements, OneArrayPerKind);

// Tells at compile time which elements keep a property list of their own and register it on
// themselves. The test below picks its checks by this, so a new kind that registers itself has to
// be added here, or it falls into the branch for plain values.
template <class A>
constexpr bool registersItself() {
  constexpr ElementKind kind = vorta3::elementKindOf<typename A::element_type>();
  return kind == ElementKind::Model || kind == ElementKind::Structure || kind == ElementKind::Port;
}

// Makes one element per kind, checks what its construction left behind according to the kind, and
// then deletes it to see that one allocation is matched by one free.
TYPED_TEST(ArrayElements, AreMadeReadyForUse) {
  using E = typename TypeParam::element_type;
  TypeParam array;
  // Read after the array is built, so that storage the array takes for itself is not counted as
  // the element's.
  const auto before = tekmo::allocationStats();
  QZ_Type* element = array.CreateElement();
  ASSERT_NE(element, nullptr);
  EXPECT_NE(dynamic_cast<E*>(element), nullptr);
  EXPECT_EQ(tekmo::allocationStats().allocations, before.allocations + 1);
  if constexpr (registersItself<TypeParam>()) {
    // Registered with no owner: every property on the element itself.
    auto* model = dynamic_cast<QZ_ModelType*>(element);
    EXPECT_EQ(model->ConstructCalls(), 1);
    // The element's own list and the recorded registrations must agree in number. A property
    // registered on another object would make them differ, or fail the container check in the
    // loop.
    EXPECT_EQ(model->Properties().size(), this->events(EventKind::AddProperty).size());
    for (const tekmo::Event* e : this->events(EventKind::AddProperty)) EXPECT_EQ(e->container, element);
  } else if constexpr (vorta3::elementKindOf<E>() == ElementKind::GlobalStructureRef) {
    auto* reference = dynamic_cast<QZ_GlobalStructureRefBase*>(element);
    EXPECT_STREQ(reference->String(), "");  // unbound: names no structure
    EXPECT_EQ(reference->Placeholder(), nullptr);
  } else {
    // A plain host class is made as the library's version of it; a library type as itself.
    EXPECT_EQ(tekmo::className(typeid(*element)), tekmo::className(typeid(vorta3::ElementObject<E>)));
    // Exactly one: a constructor that skips the initialisation gives 0, and one that repeats what
    // its base has already done gives 2.
    EXPECT_EQ(dynamic_cast<QZ_VarParam*>(element)->InitializeCount(), 1);
  }
  // The pointer is of the base type, so the free is counted only if the deletion reaches the
  // operator delete that belongs to the element's class.
  delete element;
  EXPECT_EQ(tekmo::allocationStats().frees, before.frees + 1);
}

TYPED_TEST(ArrayElements, AreNotBuiltWithoutStorage) {
  TypeParam array;
  // Armed once the array exists, so the refused allocation is the element's. Null must come back
  // and no constructor may run on it, which the two empty event lists show.
  tekmo::failAllocationNumber(1);
  EXPECT_EQ(array.CreateElement(), nullptr);
  EXPECT_TRUE(this->events(EventKind::InitializeSystemAttributes).empty());
  EXPECT_TRUE(this->events(EventKind::AddProperty).empty());
}

TYPED_TEST(ArrayElements, GiveTheirStorageBackWhenConstructionFails) {
  TypeParam array;
  // The live count is compared, not the number of allocations: the block is taken before the
  // constructor throws, so allocations and frees both rise and only their difference stays the
  // same.
  const int64_t live = tekmo::allocationStats().live();
  // Every element initialises a value of its own first (a model its component list).
  tekmo::failInitializeNumber(1);
  // When a constructor throws inside a new expression, the language hands the block to the
  // matching operator delete. An element class without a matching pair would leave the block live.
  EXPECT_THROW(array.CreateElement(), tekmo::HostError);
  EXPECT_EQ(tekmo::allocationStats().live(), live);
}

TEST_F(ArraySets, APortThatFailsToRegisterLeavesNothingBehind) {
  QZ_ARRAY_S<QZ_MATERIALPORTRPREV> array;
  const int64_t live = tekmo::allocationStats().live();
  // Eleven properties are registered by the time the twelfth throws, so members already built have
  // to be unwound along with the port's block.
  tekmo::failAddPropertyNumber(12);  // part-way through the port's properties
  EXPECT_THROW(array.CreateElement(), tekmo::HostError);
  EXPECT_EQ(tekmo::allocationStats().live(), live);
}

// ---- elements follow the index sets ---------------------------------------------------------------

// A holder of an optional submodel, as the library declares one: the array, then its index set.
class Holder : public vorta3::LibraryType<Holder, QZ_GENERICMODEL> {
 public:
  Holder() : LibraryType(nullptr) {
    RegisterBaseProperties();
    QZ_PVAP_SET1.AddProperty(this, "QZ_PVAP_SET1", nullptr, 0, false);
    PVAP.AddProperty(this, "PVAP", nullptr, 0, false);
  }
  static const char* TypeDescription() { return "Model HOLDER\tV12"; }
  void SetDims() override {
    // Ties the array to the set object and not to what it holds now. Later changes of the set make
    // and delete elements without another call of SetDims.
    PVAP.SetDim(QZ_PVAP_SET1);
    LibraryType::SetDims();
  }
  QZ_ARRAY_I<QZ_PROPS_VAPOR> PVAP;
  QZ_INTEGERSET QZ_PVAP_SET1;
};

// Takes the index set from unset to {1} and then to empty, and expects 0, 1 and 0 elements.
TEST_F(ArraySets, AnOptionalSubmodelExistsWhileItsSetHoldsTheIndex) {
  Holder holder;
  holder.SetDims();
  EXPECT_EQ(holder.PVAP.ElementCount(), 0u);
  EXPECT_TRUE(events(EventKind::CreateElement).empty());

  // A quote mark closes each element in a set's text, so this is the set {1}.
  QZ_IntSetValue one("1\"");
  QZ_Value value(one, 0u, 1u, 1);
  holder.InitialiseInternalIndexSet(holder.QZ_PVAP_SET1, &value, 0);
  ASSERT_EQ(holder.PVAP.ElementCount(), 1u);
  ASSERT_EQ(events(EventKind::CreateElement).size(), 1u);
  QZ_PROPS_VAPOR* vapor = holder.PVAP.FindElement(1);
  ASSERT_NE(vapor, nullptr);
  EXPECT_EQ(vapor->ConstructCalls(), 1);
  for (const tekmo::Event* e : events(EventKind::AddProperty)) {
    // The record has not been cleared since the holder was built, so the holder's own
    // registrations are still in it and are passed over.
    if (e->container != &holder) {
      EXPECT_EQ(e->container, vapor);  // registered on itself, not on the holder
    }
  }

  // A null text makes a set without elements; the cast settles which constructor is meant. Once
  // this value is assigned the submodel is deleted, and vapor must not be used any more.
  QZ_IntSetValue none(static_cast<const char*>(nullptr));
  QZ_Value empty(none, 0u, 2u, 1);
  holder.InitialiseInternalIndexSet(holder.QZ_PVAP_SET1, &empty, 0);
  EXPECT_EQ(holder.PVAP.ElementCount(), 0u);
  EXPECT_EQ(events(EventKind::DeleteElement).size(), 1u);
}

TEST_F(ArraySets, ElementsExistExactlyForTheIndexesTheSetsHold) {
  QZ_ARRAY_SI<QZ_POS_LARGE> array;
  QZ_STRINGSET names(true);
  QZ_INTEGERSET numbers;
  std::string why;
  ASSERT_TRUE(names.SetUserText("A\"B\"", &why)) << why;
  array.SetDim(names, numbers);
  EXPECT_EQ(array.ElementCount(), 0u);  // an empty dimension: no combination

  ASSERT_TRUE(numbers.SetUserText("1\"3\"", &why)) << why;
  // Two names and two numbers give 2 x 2 = 4 elements. Taking 1 out of the numbers further down
  // leaves (A,3) and (B,3).
  EXPECT_EQ(array.ElementCount(), 4u);
  QZ_POS_LARGE* a3 = array.FindElement("a", 3);  // string indexes ignore case
  ASSERT_NE(a3, nullptr);
  EXPECT_DOUBLE_EQ(a3->UPPER.Real(), 1e30);  // the element carries its type's defaults

  // Clears the events of building the elements, so that the one miss is counted alone.
  tekmo::recorder().clear();
  EXPECT_EQ(array.FindElement("A", 2), nullptr);  // outside the sets: null and an event
  EXPECT_EQ(events(EventKind::FindMiss).size(), 1u);

  ASSERT_TRUE(numbers.SetUserText("3\"", &why)) << why;
  EXPECT_EQ(array.ElementCount(), 2u);
  // The same address, not just an equal element: pointers handed out earlier stay good as long as
  // their index stays in the sets.
  EXPECT_EQ(array.FindElement("A", 3), a3);  // an element whose index stays is kept
}

}  // namespace
