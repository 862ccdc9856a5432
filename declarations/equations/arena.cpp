#include "declarations/equations/arena.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace decl::arena {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

struct Store {
  std::mutex lock;  // types may build their trees on several threads
  std::vector<std::unique_ptr<std::byte[]>> chunks;
  std::vector<std::pair<void (*)(void*), void*>> destroys;
  std::byte* next = nullptr;
  std::size_t left = 0;
  std::size_t used = 0;

  ~Store() {
    for (auto d = destroys.rbegin(); d != destroys.rend(); ++d) d->first(d->second);
  }
};

// Made by the first piece of the first tree, so it goes after every static that holds a tree: a
// library unloaded and loaded again builds its trees anew and releases the old ones.
Store& store() {
  static Store s;
  return s;
}

std::size_t padding(const std::byte* at, std::size_t align) {
  return (align - reinterpret_cast<std::uintptr_t>(at) % align) % align;
}

}  // namespace

void* allocate(std::size_t bytes, std::size_t align) {
  Store& s = store();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.next || padding(s.next, align) + bytes > s.left) {
    const std::size_t size = bytes + align > kChunk ? bytes + align : kChunk;
    s.chunks.push_back(std::make_unique<std::byte[]>(size));
    s.next = s.chunks.back().get();
    s.left = size;
  }
  const std::size_t pad = padding(s.next, align);
  std::byte* out = s.next + pad;
  s.next += pad + bytes;
  s.left -= pad + bytes;
  s.used += pad + bytes;
  return out;
}

void destroyOnRelease(void (*destroy)(void*), void* object) {
  Store& s = store();
  std::lock_guard<std::mutex> guard(s.lock);
  s.destroys.emplace_back(destroy, object);
}

std::size_t size() {
  Store& s = store();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.used;
}

}  // namespace decl::arena
