// The library's heap versions of the plain host classes: created through MyAllocate, deleted through
// MyFree, with every default the host's.
#include "types/heap.h"

#include <gtest/gtest.h>

#include "host/recorder.h"

namespace {

template <class T>
class PlainHostClass : public ::testing::Test {};
using PlainClasses = ::testing::Types<QZ_REALVARIABLE, QZ_STRINGPARAMETER, QZ_INTEGERPARAMETER,
                                      QZ_REALPARAMETER, QZ_LOGICALPARAMETER, QZ_STRINGSET, QZ_INTEGERSET>;
TYPED_TEST_SUITE(PlainHostClass, PlainClasses);

// The integer set is built without the initialise flag that the other classes take. With if
// constexpr the branch that does not fit the type is never instantiated.
template <class T>
vorta3::Heap<T>* create() {
  if constexpr (std::is_same_v<T, QZ_INTEGERSET>) {
    return new vorta3::Heap<T>();
  } else {
    return new vorta3::Heap<T>(true);
  }
}

TYPED_TEST(PlainHostClass, LivesInTheHostAllocator) {
  const auto before = tekmo::allocationStats();
  QZ_Type* object = create<TypeParam>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(tekmo::allocationStats().allocations, before.allocations + 1);
  EXPECT_EQ(static_cast<QZ_VarParam*>(object)->InitializeCount(), 1);
  // A new object starts without a reference, so this pair takes the count to one and back to zero,
  // and the deletion runs through the base pointer.
  object->AddRef();
  object->Release();  // the last reference deletes it
  EXPECT_EQ(tekmo::allocationStats().frees, before.frees + 1);
}

TYPED_TEST(PlainHostClass, AnswersTheHostsDefaults) {
  vorta3::Heap<TypeParam>* heap = create<TypeParam>();
  ASSERT_NE(heap, nullptr);
  // The qualified calls below bypass virtual dispatch: the left side is the heap version's answer,
  // the right side the host class's own for the same object.
  TypeParam& plain = *heap;
  EXPECT_EQ(heap->QZ_DefaultVALUE(), plain.TypeParam::QZ_DefaultVALUE());
  EXPECT_EQ(heap->QZ_DefaultLOWER(), plain.TypeParam::QZ_DefaultLOWER());
  EXPECT_EQ(heap->QZ_DefaultUPPER(), plain.TypeParam::QZ_DefaultUPPER());
  EXPECT_EQ(heap->QZ_PQRow(), plain.TypeParam::QZ_PQRow());
  delete heap;
}

TYPED_TEST(PlainHostClass, ARefusedAllocationYieldsNull) {
  // The fixture does not reset the recorder, so the test clears it before, to count only its own
  // events, and after, to leave none to the next test.
  tekmo::recorder().clear();
  tekmo::failAllocationNumber(1);
  EXPECT_EQ(create<TypeParam>(), nullptr);
  EXPECT_TRUE(tekmo::recorder().of(tekmo::EventKind::InitializeSystemAttributes).empty());
  tekmo::recorder().clear();
}

}  // namespace
