// Construction that fails part-way and destruction: whatever a type built it destroys, in reverse
// declaration order, nothing stays registered, and every block taken from the host goes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "tests/properties/properties_fixture.h"

namespace {

using namespace properties;
using tekmo::EventKind;

using LifecycleTest = PropertiesTest;

// What the members own on the heap is freed only by their destructors; the leak checker finds it
// when one of them did not run.
void expectNoLeak() {
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

TEST_F(LifecycleTest, AFailedRegistrationOrAllocationLeavesNothingBehind) {
  struct Case {
    const char* type;
    uint64_t failAt;  // the AddProperty that throws, counted from 1
  };
  // The first registration of every type, the last (the table's size), QZ_KEYCOMPSA_SET1 of the
  // liquid-liquid submodel and CHEM of the electrolyte flash.
  const Case cases[] = {
      {"PROPS_VAPOR", 1},   {"PROPS_VAPOR", 18},  {"PROPS_LIQUID", 1},   {"PROPS_LIQUID", 19},
      {"PROPS_LWE", 1},     {"PROPS_LWE", 39},    {"PROPS_LLE", 1},      {"PROPS_LLE", 17},
      {"PROPS_LLE", 54},    {"PROPS_FLASH3", 1},  {"PROPS_FLASH3", 61},  {"PROPS_FLASH2", 1},
      {"PROPS_FLASH2", 43}, {"PROPS_FLASH2W", 1}, {"PROPS_FLASH2W", 55}, {"PROPS_EFLASH", 1},
      {"PROPS_EFLASH", 8},  {"PROPS_EFLASH", 79}, {"CHEMISTRY", 1},      {"CHEMISTRY", 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.failAt));
    const TypeEntry& t = type(c.type);
    const int64_t live = tekmo::allocationStats().live();

    tekmo::recorder().clear();
    tekmo::failAddPropertyNumber(c.failAt);
    IUnknown* object = nullptr;
    EXPECT_THROW(object = t.factory(), tekmo::HostError);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(events(EventKind::AddProperty).size(), c.failAt - 1);
    EXPECT_EQ(tekmo::allocationStats().live(), live);

    // Registered into an owner: the owner holds none of them afterwards.
    vorta3::Heap<QZ_GENERICMODEL> owner(false, nullptr);
    tekmo::failAddPropertyNumber(c.failAt);
    EXPECT_THROW(t.construct(true, &owner), tekmo::HostError);
    EXPECT_TRUE(owner.Properties().empty());
    EXPECT_EQ(tekmo::allocationStats().live(), live);
    expectNoLeak();
  }

  for (const TypeEntry& t : types()) {
    SCOPED_TRACE(t.name);
    tekmo::recorder().clear();
    const int64_t live = tekmo::allocationStats().live();
    tekmo::failAllocationNumber(1);
    EXPECT_EQ(t.factory(), nullptr);
    EXPECT_TRUE(events(EventKind::AddProperty).empty());
    EXPECT_EQ(tekmo::allocationStats().live(), live);
  }
}

// Notes when a set goes, as the place in the recorder's log at that moment.
class SetWatch : public QZ_SetObserver {
 public:
  void SetChanged(QZ_Set&) override {}
  void SetDestroyed(QZ_Set&) override { gonePosition = tekmo::recorder().events().size(); }
  size_t gonePosition = SIZE_MAX;
};

TEST_F(LifecycleTest, TheKeyComponentSetGoesBeforeItsArray) {
  for (const char* name : {"PROPS_LLE", "PROPS_FLASH3"}) {
    SCOPED_TRACE(name);
    tekmo::recorder().clear();
    SetWatch watch;
    const void* keysArray = nullptr;
    {
      Ref<> object(type(name).factory());
      auto& set = dynamic_cast<QZ_Set&>(*object->FindRegistered("QZ_KEYCOMPSA_SET1"));
      set.AddObserver(&watch);  // before the array, so it hears of the set first
      fill(set, R"(0"A")");
      object->SetDims();
      keysArray = object->FindRegistered("KEYCOMPSA");
      ASSERT_EQ(dynamic_cast<const QZ_Matrix*>(object->FindRegistered("KEYCOMPSA"))->ElementCount(), 2u);
    }
    ASSERT_NE(watch.gonePosition, SIZE_MAX);
    // Had the array gone first, its elements would have gone before the set.
    const auto& log = tekmo::recorder().events();
    size_t firstDelete = SIZE_MAX;
    for (size_t k = 0; k < log.size() && firstDelete == SIZE_MAX; ++k)
      if (log[k].kind == EventKind::DeleteElement && log[k].container == keysArray) firstDelete = k;
    ASSERT_NE(firstDelete, SIZE_MAX);
    EXPECT_GE(firstDelete, watch.gonePosition);
  }
}

}  // namespace
