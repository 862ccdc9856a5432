/*
 * Counts heap blocks over the C library and can refuse one chosen call. Plain and zeroed requests
 * share one path, which numbers the call, compares it with the armed number, then allocates. Large
 * blocks go through operator new instead, uncounted and never refused by injection.
 */
#include "host/alloc.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "host/recorder.h"

namespace {
std::atomic<uint64_t> g_calls{0};
std::atomic<uint64_t> g_allocations{0};
std::atomic<uint64_t> g_frees{0};
std::atomic<uint64_t> g_failures{0};
std::atomic<uint64_t> g_failAt{0};  // absolute call number that fails; 0 = none
}  // namespace

namespace {
void* allocate(size_t size, bool zeroed) {
  const uint64_t call = ++g_calls;
  const uint64_t failAt = g_failAt.load();
  if (failAt != 0 && call == failAt) {
    // Disarmed on use, so one arming refuses one call.
    g_failAt = 0;
    ++g_failures;
    tekmo::recorder().error("MyAllocate", "injected allocation failure at call " + std::to_string(call));
    return nullptr;
  }
  // malloc(0) may return null, which would look like a failure.
  if (size == 0) size = 1;
  void* block = zeroed ? std::calloc(1, size) : std::malloc(size);
  if (block) ++g_allocations;
  return block;
}
}  // namespace

void* MyAllocate(size_t size) { return allocate(size, false); }

void MyFree(void* block) {
  if (!block) return;
  ++g_frees;
  std::free(block);
}

namespace tekmo {

AllocationStats allocationStats() {
  AllocationStats s;
  s.allocations = g_allocations;
  s.frees = g_frees;
  s.failures = g_failures;
  return s;
}

void* allocateZeroed(size_t size) { return allocate(size, true); }

// After 10 calls, n = 1 stores 11, the number the next call takes.
void failAllocationNumber(uint64_t n) { g_failAt = n == 0 ? 0 : g_calls + n; }

uint64_t allocationCalls() { return g_calls; }

void* allocateLarge(size_t size) {
  void* block = ::operator new(size);
#ifdef MADV_HUGEPAGE
  // Where large pages are off the advice fails, and the block is made of small pages as any other.
  const uintptr_t at = reinterpret_cast<uintptr_t>(block);
  // Start rounds up, end rounds down: 6 MB at address 3 MB advises 4 MB to 8 MB.
  const uintptr_t first = (at + kLargePage - 1) / kLargePage * kLargePage;
  const uintptr_t end = (at + size) / kLargePage * kLargePage;
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
  return block;
}

void freeLarge(void* block) { ::operator delete(block); }

}  // namespace tekmo
