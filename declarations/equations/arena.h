// Storage for the pieces of declaration trees: expression nodes, reference walks, the readers of
// tests and sets. A tree is built once per model type and lives as long as the library that declares
// it, so its pieces are placed in one arena released only when the library goes (at exit or when it
// is unloaded), and the values a declaring file passes around are plain pointers into it: copying one
// or dropping it costs nothing and leaves no cleanup behind. Nothing may be built while the
// statements run, or the arena would grow with every call.
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace decl::arena {

void* allocate(std::size_t bytes, std::size_t align);
// Has destroy(object) run when the arena is released, before its storage goes.
void destroyOnRelease(void (*destroy)(void*), void* object);

// A T placed in the arena, destroyed when the arena is released.
template <class T, class... Args>
T* make(Args&&... args) {
  T* object = ::new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  if constexpr (!std::is_trivially_destructible_v<T>)
    destroyOnRelease([](void* o) { static_cast<T*>(o)->~T(); },
                     const_cast<void*>(static_cast<const void*>(object)));
  return object;
}

// The bytes the arena holds now, for tests that check a build does not grow it.
std::size_t size();

}  // namespace decl::arena
