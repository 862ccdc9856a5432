// Every block tekmo's process takes, held to the run's budget (budget.h): malloc and its kin take the
// place of the C library's own and call it past the budget's look, so that what the model library
// takes through operator new, the host through MyAllocate, the procedures for their arrays and the
// routines' C code all pass the budget. The C library's free gives the blocks back: they are its own
// (free tells the budget first, which follows a large block as it is filled).
// Built into the tekmo program alone, so the test programs that link the commands keep the standard
// allocator.
//
// Under the sanitizers malloc is theirs, and replacing it would take the place of their checks: there
// operator new alone passes the budget.
#include <errno.h>
#include <malloc.h>
#include <stdlib.h>

#include <cstddef>
#include <new>

#include "tools/tekmo/budget.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define TEKMO_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TEKMO_SANITIZED_ALLOCATOR 1
#endif

using tekmo::cli::budget::givingBack;
using tekmo::cli::budget::take;
using tekmo::cli::budget::taken;

#ifndef TEKMO_SANITIZED_ALLOCATOR

// The C library's allocator under its own names (glibc exports them for a malloc that wraps it).
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
}

namespace {
bool product(size_t count, size_t size, size_t* bytes) { return !__builtin_mul_overflow(count, size, bytes); }
bool powerOfTwo(size_t n) { return n != 0 && (n & (n - 1)) == 0; }

// A large block is followed as it is filled (budget.h): handed over once made.
void* made(void* block, size_t bytes) {
  if (bytes >= tekmo::cli::budget::kLargeBlock) taken(block, bytes);
  return block;
}
}  // namespace

extern "C" {

void* malloc(size_t size) noexcept {
  take(size, true);
  return made(__libc_malloc(size), size);
}

void free(void* block) noexcept {
  if (block) givingBack(block);
  __libc_free(block);
}

void* calloc(size_t count, size_t size) noexcept {
  size_t bytes = 0;
  if (!product(count, size, &bytes)) return __libc_calloc(count, size);  // refuses it itself
  take(bytes, true);
  return made(__libc_calloc(count, size), bytes);
}

void* realloc(void* block, size_t size) noexcept {
  // A block that shrinks, or grows within what it holds already, takes nothing more.
  if (block) givingBack(block);
  if (block && size <= malloc_usable_size(block)) return made(__libc_realloc(block, size), size);
  take(size, true);
  return made(__libc_realloc(block, size), size);
}

void* reallocarray(void* block, size_t count, size_t size) noexcept {
  size_t bytes = 0;
  if (!product(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  return realloc(block, bytes);
}

void* memalign(size_t alignment, size_t size) noexcept {
  take(size + alignment, true);
  return made(__libc_memalign(alignment, size), size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
  if (!powerOfTwo(alignment)) {
    errno = EINVAL;
    return nullptr;
  }
  return memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
  if (!powerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
  void* block = memalign(alignment, size);
  if (!block) return ENOMEM;
  *out = block;
  return 0;
}

void* valloc(size_t size) noexcept {
  take(size + 4096, true);
  return made(__libc_valloc(size), size);
}

void* pvalloc(size_t size) noexcept {
  take(size + 4096, true);
  return made(__libc_pvalloc(size), size);
}

}  // extern "C"

#else

namespace {

void* allocate(std::size_t size) noexcept {
  take(size);
  return std::malloc(size ? size : 1);
}

void* allocateAligned(std::size_t size, std::align_val_t align) noexcept {
  const auto a = static_cast<std::size_t>(align);
  void* block = nullptr;
  take(size);
  if (posix_memalign(&block, a < sizeof(void*) ? sizeof(void*) : a, size ? size : 1) != 0) return nullptr;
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

#endif
