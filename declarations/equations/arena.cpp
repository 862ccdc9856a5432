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
  std::byte* next = nullptr;
  std::size_t left = 0;
  std::size_t used = 0;
};

// Never destroyed: trees held by statics are still walked while other statics go away.
Store& store() {
  static Store* s = new Store;
  return *s;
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

std::size_t size() {
  Store& s = store();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.used;
}

}  // namespace decl::arena
