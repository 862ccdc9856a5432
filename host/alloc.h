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

// A large block that lives long and is filled from its start (the recorder's log): the whole 2 MB
// pages inside it are, where the system offers them, backed by 2 MB pages, so that a large run takes
// one fault per 2 MB and not per 4 KB. Not aligned itself (an aligned block would hold up to 2 MB
// more than asked, which whoever counts malloc's bytes would count): a block of a few such pages has
// all but its ends in large ones. Freed by freeLarge.
void* allocateLarge(size_t size);
void freeLarge(void* block);
inline constexpr size_t kLargePage = size_t{2} << 20;

// Number of MyAllocate calls so far, refused ones included; lets a test aim at "allocation k".
uint64_t allocationCalls();

}  // namespace tekmo
