// Construction that fails part-way and destruction: whatever a polymer type built it destroys, in
// reverse declaration order, nothing stays registered and every block taken from the host's
// allocator goes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "tests/polymer/polymer_fixture.h"

namespace {

using polymer::Exported;
using polymer::Object;
using polymer::PolymerTest;
using tekmo::EventKind;

using LifecycleTest = PolymerTest;

// What the members own on the heap is freed only by their destructors; the leak checker finds it
// when one of them did not run.
void expectNoLeak() {
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

// Builds a T into an owner while the host fails at the chosen call; the failure must reach the
// caller with nothing left registered and nothing left allocated.
template <class T>
void expectCleanFailure(const char* what, uint64_t k, void (*inject)(uint64_t)) {
  SCOPED_TRACE(std::string(Exported<T>::name) + " " + what + " " + std::to_string(k));
  tekmo::recorder().clear();
  const int64_t live = tekmo::allocationStats().live();
  vorta3::Heap<QZ_GENERICMODEL> owner(false, nullptr);
  inject(k);
  T* object = nullptr;
  EXPECT_THROW(object = new T(true, &owner), tekmo::HostError);
  EXPECT_EQ(object, nullptr);
  inject(0);
  EXPECT_TRUE(owner.Properties().empty());
  EXPECT_EQ(tekmo::allocationStats().live(), live);
  expectNoLeak();
}

// The AddProperty calls of one construction with an owner, and the registration numbers of its
// first internal index set (0: none). The gel-effect model's first 75 are its mechanism's, on itself.
struct Registrations {
  uint64_t total, firstSet;
};
const std::map<std::string, Registrations> kRegistrations = {{"FRGLOBAL2", {143, 2}},
                                                             {"FREERADICAL2", {99, 75 + 22}},
                                                             {"FRMECH2", {75, 0}},
                                                             {"ZNGLOBAL", {197, 2}},
                                                             {"ZIEGLERNATTA4", {134, 42}}};

TEST_F(LifecycleTest, AFailedRegistrationDestroysEverythingBuilt) {
  polymer::forEachType([&]<class T>() {
    const Registrations r = kRegistrations.at(Exported<T>::name);
    {
      tekmo::recorder().clear();
      vorta3::Heap<QZ_GENERICMODEL> owner(false, nullptr);
      delete new T(true, &owner);
      ASSERT_EQ(events(EventKind::AddProperty).size(), r.total) << Exported<T>::name;
    }
    for (uint64_t k : {uint64_t{1}, r.firstSet, r.total}) {
      if (k == 0) continue;
      expectCleanFailure<T>("AddProperty", k, tekmo::failAddPropertyNumber);
      EXPECT_EQ(events(EventKind::AddProperty).size(), k - 1);
    }
  });
}

// A member whose construction fails (its system attributes cannot be initialised): the members
// before it are destroyed, the base too, and the failure passes on.
TEST_F(LifecycleTest, AFailedMemberDestroysTheMembersBuiltBeforeIt) {
  polymer::forEachType([&]<class T>() {
    tekmo::recorder().clear();
    delete new T(false, nullptr);
    const uint64_t members = events(EventKind::InitializeSystemAttributes).size();
    ASSERT_GT(members, 2u) << Exported<T>::name;
    for (uint64_t k : {uint64_t{1}, members / 2, members})
      expectCleanFailure<T>("InitializeSystemAttributes", k, tekmo::failInitializeNumber);
  });
}

TEST_F(LifecycleTest, ARefusedAllocationBuildsNothing) {
  polymer::forEachType([&]<class T>() {
    SCOPED_TRACE(Exported<T>::name);
    tekmo::recorder().clear();
    const int64_t live = tekmo::allocationStats().live();
    const uint64_t calls = tekmo::allocationCalls();
    {
      Object<T> object;
      ASSERT_NE(object.get(), nullptr);
      EXPECT_EQ(tekmo::allocationCalls() - calls, 1u);  // the object itself: its members are embedded
    }
    tekmo::recorder().clear();
    tekmo::failAllocationNumber(1);
    Object<T> refused;
    EXPECT_EQ(refused.get(), nullptr);
    EXPECT_TRUE(events(EventKind::AddProperty).empty());
    EXPECT_TRUE(events(EventKind::InitializeSystemAttributes).empty());
    EXPECT_EQ(tekmo::allocationStats().live(), live);
  });
}

// Notes each set as it goes, with the place in the recorder's log at that moment.
class SetWatch : public QZ_SetObserver {
 public:
  void SetChanged(QZ_Set&) override {}
  void SetDestroyed(QZ_Set&) override { goneAt = tekmo::recorder().events().size(); }
  size_t goneAt = 0;
};

// K_SSA is built before its internal set and so outlives it: the set goes first, and only then
// does the array lose its elements.
TEST_F(LifecycleTest, AnInternalSetIsBuiltAfterItsArrayAndDestroyedBeforeIt) {
  Object<QZ_ZNGLOBAL> zn;
  std::string why;
  ASSERT_TRUE(tekmo::flowsheet().AddStructure("ZN1", zn.get(), &why)) << why;
  testsupport::fill(zn->CATSET, R"(C")");
  SetWatch watch;
  size_t deletedAt = 0;
  const void* array = nullptr;
  {
    Object<QZ_ZIEGLERNATTA4> kinetics;
    array = &kinetics->K_SSA;
    EXPECT_LT(reinterpret_cast<uintptr_t>(&kinetics->K_SSA),
              reinterpret_cast<uintptr_t>(&kinetics->QZ_K_SSA_SET1));
    testsupport::setText(kinetics->ZN, "ZN1");
    testsupport::fill(kinetics->QZ_K_SSA_SET1, R"(SSA")");
    testsupport::fill(kinetics->SITES, R"(1")");
    kinetics->QZ_K_SSA_SET1.AddObserver(&watch);  // before the array, so it hears of the set first
    kinetics->SetDims();
    ASSERT_EQ(kinetics->K_SSA.ElementCount(), 1u);
    tekmo::recorder().clear();
  }
  const auto& log = tekmo::recorder().events();
  for (size_t k = 0; k < log.size(); ++k)
    if (log[k].kind == EventKind::DeleteElement && log[k].container == array && !deletedAt) deletedAt = k + 1;
  ASSERT_GT(deletedAt, 0u);
  EXPECT_LE(watch.goneAt, deletedAt - 1);
}

}  // namespace
