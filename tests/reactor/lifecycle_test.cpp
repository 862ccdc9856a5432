// Construction that fails part-way and destruction: whatever the reactor built it destroys, in
// reverse declaration order, and every block it took from the host's allocator goes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "tests/reactor/reactor_fixture.h"

namespace {

using reactor::fill;
using reactor::Reactor;
using reactor::ReactorTest;
using tekmo::EventKind;

using LifecycleTest = ReactorTest;

// What the members own on the heap is freed only by their destructors; the leak checker finds it
// when one of them did not run.
void expectNoLeak() {
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

// AddProperty calls while Factory runs: one per multiport and one by the heat port as they are built,
// then the reactor's 661.
constexpr uint64_t kMemberRegistrations = 6;
constexpr uint64_t kAllRegistrations = kMemberRegistrations + 661;

TEST_F(LifecycleTest, FactoryRegistersOnlyWhatTheMembersAndTheReactorRegister) {
  const uint64_t calls = tekmo::allocationCalls();
  Reactor r;
  EXPECT_EQ(tekmo::allocationCalls() - calls, 1u);  // the reactor itself: its members are embedded
  EXPECT_EQ(events(EventKind::AddProperty).size(), kAllRegistrations);
  EXPECT_EQ(events(EventKind::AddProperty)[kMemberRegistrations]->name, "QZ_TIMEUNIT");
}

TEST_F(LifecycleTest, AFailedRegistrationDestroysEverythingBuilt) {
  // In a member being built (the first multiport, the heat port), at the first, a port's and a middle
  // registration of the reactor, and at its last.
  const uint64_t failAt[] = {1,
                             kMemberRegistrations,
                             kMemberRegistrations + 1,
                             kMemberRegistrations + 156,
                             kMemberRegistrations + 330,
                             kAllRegistrations};
  for (uint64_t k : failAt) {
    SCOPED_TRACE(k);
    tekmo::recorder().clear();
    const int64_t live = tekmo::allocationStats().live();
    tekmo::failAddPropertyNumber(k);
    IUnknown* object = nullptr;
    EXPECT_THROW(object = Factory(), tekmo::HostError);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(events(EventKind::AddProperty).size(), k - 1);
    EXPECT_EQ(tekmo::allocationStats().live(), live);
    expectNoLeak();
  }
}

TEST_F(LifecycleTest, ARefusedAllocationBuildsNothing) {
  const int64_t live = tekmo::allocationStats().live();
  tekmo::failAllocationNumber(1);
  EXPECT_EQ(Factory(), nullptr);
  EXPECT_TRUE(events(EventKind::AddProperty).empty());
  EXPECT_EQ(tekmo::allocationStats().live(), live);
  // The next one succeeds as usual.
  Reactor r;
  ASSERT_NE(r.get(), nullptr);
  EXPECT_EQ(r->Properties().size(), 661u);
}

// Notes each set as it goes, with the place in the recorder's log at that moment.
class SetWatch : public QZ_SetObserver {
 public:
  struct Gone {
    const QZ_Set* set;
    size_t logPosition;
  };
  void SetChanged(QZ_Set&) override {}
  void SetDestroyed(QZ_Set& set) override { gone.push_back({&set, tekmo::recorder().events().size()}); }
  std::vector<Gone> gone;
};

TEST_F(LifecycleTest, DestroysTheMembersInReverseDeclarationOrder) {
  SetWatch watch;
  std::map<const void*, std::string> names;  // sets and arrays of the reactor
  size_t sets = 0, arrays = 0;
  {
    Reactor r;
    ASSERT_NE(r.get(), nullptr);
    // Every array gets elements: components, connections, the global STRAVAIL and every set filled.
    reactor::setText(r->ComponentList, R"(A"B")");
    for (QZ_MULTIPORT_BaseType* multiport :
         std::vector<QZ_MULTIPORT_BaseType*>{&r->IN_F, &r->OUT_P, &r->OUT_V, &r->OUT_L}) {
      ASSERT_NE(multiport->CreateConnectionPort("S1", 0), nullptr);
    }
    auto* available = dynamic_cast<QZ_Set*>(r->STRAVAIL.GlobalLink());
    ASSERT_NE(available, nullptr);
    fill(*available, R"(Liquid")");
    for (QZ_Containable* p : r->Properties()) {
      if (auto* set = dynamic_cast<QZ_Set*>(p)) {
        fill(*set, set->Kind() == tekmo::ValueKind::IntegerSet ? R"(1")" : R"(X")");
        set->AddObserver(&watch);  // before the arrays, so it hears of the set first
        names[set] = p->PropertyName();
        ++sets;
      } else if (dynamic_cast<QZ_Matrix*>(p)) {
        names[p] = p->PropertyName();
        ++arrays;
      }
    }
    ASSERT_EQ(sets, 42u);
    ASSERT_EQ(arrays, 113u);
    r->SetDims();
    for (QZ_Containable* p : r->Properties()) {
      auto* array = dynamic_cast<QZ_Matrix*>(p);
      if (array) {
        EXPECT_GT(array->ElementCount(), 0u) << p->PropertyName();
      }
    }
    tekmo::recorder().clear();
  }

  // One sequence of the sets as they went and the arrays as their elements went.
  const auto& log = tekmo::recorder().events();
  std::vector<const void*> order;
  size_t next = 0;
  auto note = [&](const void* member) {
    if (order.empty() || order.back() != member) order.push_back(member);
  };
  for (size_t k = 0; k <= log.size(); ++k) {
    while (next < watch.gone.size() && watch.gone[next].logPosition == k) note(watch.gone[next++].set);
    if (k < log.size() && log[k].kind == EventKind::DeleteElement && names.count(log[k].container))
      note(log[k].container);
  }
  ASSERT_EQ(order.size(), sets + arrays);
  EXPECT_EQ(names[order[0]], "QZ_FR_SET1");
  EXPECT_EQ(names[order[1]], "FR");
  EXPECT_EQ(names[order[2]], "QZ_ZN_SET1");
  EXPECT_EQ(names[order[3]], "ZN");
  // Members lie in declaration order, so each one gone lies before the one gone before it.
  for (size_t k = 1; k < order.size(); ++k) {
    EXPECT_LT(reinterpret_cast<uintptr_t>(order[k]), reinterpret_cast<uintptr_t>(order[k - 1]))
        << names[order[k]] << " after " << names[order[k - 1]];
  }
  EXPECT_EQ(names[order.back()], "UREACTIONS");  // the first set or array declared
}

}  // namespace
