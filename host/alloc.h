// The host's allocator. Every heap object of the model library goes through MyAllocate/MyFree, so the
// host can count live blocks and make a chosen allocation fail.
#pragma once
#include <cstddef>
#include <cstdint>

void* MyAllocate(size_t size);
void MyFree(void* block);  // null is a no-op

namespace tekmo {

struct AllocationStats {
  uint64_t allocations = 0;  // successful MyAllocate calls
  uint64_t frees = 0;        // MyFree calls with a non-null block
  uint64_t failures = 0;     // allocations refused by injection
  int64_t live() const { return static_cast<int64_t>(allocations) - static_cast<int64_t>(frees); }
};

AllocationStats allocationStats();

// As MyAllocate (counted, refused alike, freed by MyFree), the block zeroed: a large one comes as pages
// the system zeroed, which cost nothing until written.
void* allocateZeroed(size_t size);

// Makes the n-th MyAllocate from now (1 = the next one) return null. 0 switches injection off.
void failAllocationNumber(uint64_t n);

// Number of MyAllocate calls so far, refused ones included; lets a test aim at "allocation k".
uint64_t allocationCalls();

}  // namespace tekmo
