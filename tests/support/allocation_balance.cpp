// Every test must leave the host's allocator as it found it: what the library allocates through
// MyAllocate it gives back through MyFree.
#include <gtest/gtest.h>

#include "host/alloc.h"

namespace {

class AllocationBalance : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { m_live = tekmo::allocationStats().live(); }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    const int64_t live = tekmo::allocationStats().live();
    if (live != m_live) {
      ADD_FAILURE() << info.test_suite_name() << "." << info.name() << " leaves " << (live - m_live)
                    << " block(s) of MyAllocate unfreed";
    }
  }
  int64_t m_live = 0;
};

const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new AllocationBalance);
  return true;
}();

}  // namespace
