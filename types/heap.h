// Heap objects of the library take their memory from the host's allocator. Heap<T> is the library's
// own version of a host property class T: the same class, but created by `new` through MyAllocate
// and deleted through MyFree. Every variable, option and parameter type of the library derives from
// one of these, and arrays and global references create plain host classes as Heap<T>.
#pragma once
#include <cstddef>
#include <type_traits>

#include "host/alloc.h"
#include "host/properties.h"

namespace vorta3 {

template <class T>
class Heap : public T {
 public:
  using T::T;
  ~Heap() override = default;

  // Non-throwing: when MyAllocate refuses, the new-expression yields null and no constructor runs.
  static void* operator new(std::size_t size) noexcept { return MyAllocate(size); }
  static void operator delete(void* block) noexcept { MyFree(block); }
  // Placement forms stay usable on memory the caller provides.
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}
  static void* operator new[](std::size_t) = delete;
  static void operator delete[](void*) = delete;

  static constexpr bool kLibraryHeap = true;
};

// The class a library type builds on: Heap<T> over a host class, or T itself when it is a library
// type already (its allocation functions are inherited).
template <class T>
concept LibraryClass = T::kLibraryHeap;
template <class T>
using LibraryBase = std::conditional_t<LibraryClass<T>, T, Heap<T>>;

}  // namespace vorta3
