// Storage for the pieces of declaration trees: expression nodes, reference walks, the readers of
// tests and sets. A tree is built once per model type and lives as long as the process, so its pieces
// are placed in one arena that is never released, and the values a declaring file passes around are
// plain pointers into it: copying one or dropping it costs nothing and leaves no cleanup behind.
// Nothing may be built while the statements run, or the arena would grow with every call.
#pragma once
#include <cstddef>
#include <new>
#include <utility>

namespace decl::arena {

void* allocate(std::size_t bytes, std::size_t align);

// A T placed in the arena; it is never destroyed.
template <class T, class... Args>
T* make(Args&&... args) {
  return ::new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
}

// The bytes the arena holds now, for tests that check a build does not grow it.
std::size_t size();

}  // namespace decl::arena
