// Every allocation of tekmo's process, the model library's and the host's among them, held to the
// run's budget (budget.h): a block that would take the process past it is refused as memory run out
// is. Built into the tekmo program alone, so the test programs that link the commands keep the
// standard allocator.
#include <cstdlib>
#include <new>

#include "tools/tekmo/budget.h"

namespace {

void* allocate(std::size_t size) noexcept {
  return tekmo::cli::budget::take(size) ? std::malloc(size ? size : 1) : nullptr;
}

void* allocateAligned(std::size_t size, std::align_val_t align) noexcept {
  const auto a = static_cast<std::size_t>(align);
  void* block = nullptr;
  if (!tekmo::cli::budget::take(size) ||
      posix_memalign(&block, a < sizeof(void*) ? sizeof(void*) : a, size ? size : 1) != 0)
    return nullptr;
  return block;
}

// As the standard's operator new: the new-handler, if one is set, may free memory; else bad_alloc.
template <typename Make>
void* orThrow(Make make) {
  for (;;) {
    if (void* block = make()) return block;
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void release(void* block) noexcept { std::free(block); }

}  // namespace

void* operator new(std::size_t size) {
  return orThrow([&] { return allocate(size); });
}
void* operator new[](std::size_t size) {
  return orThrow([&] { return allocate(size); });
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) {
  return orThrow([&] { return allocateAligned(size, a); });
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return orThrow([&] { return allocateAligned(size, a); });
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocateAligned(size, a);
}

void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete(void* block, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { release(block); }
