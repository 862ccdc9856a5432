// A writer of structured-storage compound files, major version 3: 512-byte sectors, streams under 4096
// bytes in 64-byte mini sectors, no extension of the sector allocation table beyond the header (enough
// for files up to about 7 MB). Storages are written as balanced red-black trees of their entries.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/resources/byte_buffer.h"

namespace vorta3::resources {

struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  uint8_t data4[8] = {};
};

struct CompoundEntry {
  std::string_view name;
  int parent = -1;  // index of the enclosing storage in the list; -1 for the root
  bool storage = false;
  const ByteBuffer* data = nullptr;  // streams only
  uint64_t created = 0;              // storages only, as FILETIME
  uint64_t modified = 0;
};

namespace cfb {
inline constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr uint32_t kFreeSector = 0xFFFFFFFF;
inline constexpr uint32_t kFatSector = 0xFFFFFFFD;
inline constexpr uint32_t kNoStream = 0xFFFFFFFF;
inline constexpr std::size_t kSectorSize = 512;
inline constexpr std::size_t kMiniSectorSize = 64;
inline constexpr std::size_t kMiniStreamCutoff = 4096;
inline constexpr std::size_t kEntriesPerSector = kSectorSize / 128;
inline constexpr std::size_t kIdsPerSector = kSectorSize / 4;
inline constexpr std::size_t kHeaderFatSlots = 109;
inline constexpr std::size_t kMaxEntries = 32;

constexpr std::size_t ceilDiv(std::size_t a, std::size_t b) { return (a + b - 1) / b; }

// Sibling order inside a storage: shorter names first, then by upper-cased characters.
constexpr bool nameLess(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = (a[i] >= 'a' && a[i] <= 'z') ? static_cast<char>(a[i] - 32) : a[i];
    const char y = (b[i] >= 'a' && b[i] <= 'z') ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) return x < y;
  }
  return false;
}

struct DirectoryNode {
  uint32_t left = kNoStream;
  uint32_t right = kNoStream;
  uint32_t child = kNoStream;
  bool red = false;
};

// Links sorted[lo, hi) as a balanced tree and returns its root. Sizes of the two halves differ by at
// most one, so every level but the deepest is full; nodes on that deepest incomplete level are red.
constexpr uint32_t linkTree(DirectoryNode* nodes, const uint32_t* sorted, std::size_t lo, std::size_t hi,
                            int depth, int redDepth) {
  if (lo >= hi) return kNoStream;
  const std::size_t mid = (lo + hi) / 2;
  const uint32_t id = sorted[mid];
  nodes[id].left = linkTree(nodes, sorted, lo, mid, depth + 1, redDepth);
  nodes[id].right = linkTree(nodes, sorted, mid + 1, hi, depth + 1, redDepth);
  nodes[id].red = depth == redDepth;
  return id;
}

constexpr void writeChain(uint32_t* table, uint32_t start, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    table[start + i] = i + 1 < length ? static_cast<uint32_t>(start + i + 1) : kEndOfChain;
}

constexpr void writeGuid(ByteBuffer& out, const Guid& g) {
  out.u32(g.data1);
  out.u16(g.data2);
  out.u16(g.data3);
  for (uint8_t b : g.data4) out.byte(b);
}

constexpr void padTo(ByteBuffer& out, std::size_t unit, std::size_t base) {
  while ((out.size() - base) % unit != 0) out.byte(0);
}
}  // namespace cfb

// Writes the compound file whose root storage has the given class and modification time and holds
// `entries` (a storage listed before its members).
constexpr void writeCompoundFile(ByteBuffer& out, const Guid& rootClass, uint64_t rootModified,
                                 const CompoundEntry* entries, std::size_t count) {
  using namespace cfb;
  if (count + 1 > kMaxEntries) throw "too many entries";
  const std::size_t ids = count + 1;  // directory id 0 is the root, entry i has id i + 1

  // Streams under the cutoff go to the mini stream, the others to their own sectors.
  uint32_t start[kMaxEntries] = {};
  bool mini[kMaxEntries] = {};
  std::size_t miniSectors = 0;
  std::size_t bigSectors = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const CompoundEntry& e = entries[i];
    if (e.storage) continue;
    const std::size_t size = e.data->size();
    if (size == 0) {
      start[i] = kEndOfChain;
    } else if (size < kMiniStreamCutoff) {
      mini[i] = true;
      start[i] = static_cast<uint32_t>(miniSectors);
      miniSectors += ceilDiv(size, kMiniSectorSize);
    } else {
      bigSectors += ceilDiv(size, kSectorSize);
    }
  }
  const std::size_t miniStreamBytes = miniSectors * kMiniSectorSize;
  const std::size_t dirSectors = ceilDiv(ids, kEntriesPerSector);
  const std::size_t miniFatSectors = ceilDiv(miniSectors, kIdsPerSector);
  const std::size_t miniStreamSectors = ceilDiv(miniStreamBytes, kSectorSize);
  const std::size_t otherSectors = dirSectors + miniFatSectors + miniStreamSectors + bigSectors;
  std::size_t fatSectors = 1;
  while (fatSectors * kIdsPerSector < fatSectors + otherSectors) ++fatSectors;
  if (fatSectors > kHeaderFatSlots) throw "file too large";

  // Sector layout: allocation table, directory, mini allocation table, mini stream, large streams.
  const uint32_t firstDir = static_cast<uint32_t>(fatSectors);
  const uint32_t firstMiniFat = static_cast<uint32_t>(firstDir + dirSectors);
  const uint32_t firstMiniStream = static_cast<uint32_t>(firstMiniFat + miniFatSectors);
  uint32_t next = static_cast<uint32_t>(firstMiniStream + miniStreamSectors);
  for (std::size_t i = 0; i < count; ++i) {
    if (entries[i].storage || mini[i] || entries[i].data->size() == 0) continue;
    start[i] = next;
    next += static_cast<uint32_t>(ceilDiv(entries[i].data->size(), kSectorSize));
  }

  uint32_t* fat = new uint32_t[fatSectors * kIdsPerSector];
  for (std::size_t i = 0; i < fatSectors * kIdsPerSector; ++i) fat[i] = kFreeSector;
  for (std::size_t i = 0; i < fatSectors; ++i) fat[i] = kFatSector;
  writeChain(fat, firstDir, dirSectors);
  writeChain(fat, firstMiniFat, miniFatSectors);
  writeChain(fat, firstMiniStream, miniStreamSectors);
  uint32_t* miniFat = new uint32_t[miniFatSectors * kIdsPerSector + 1];
  for (std::size_t i = 0; i < miniFatSectors * kIdsPerSector; ++i) miniFat[i] = kFreeSector;
  for (std::size_t i = 0; i < count; ++i) {
    if (entries[i].storage || entries[i].data->size() == 0) continue;
    if (mini[i])
      writeChain(miniFat, start[i], ceilDiv(entries[i].data->size(), kMiniSectorSize));
    else
      writeChain(fat, start[i], ceilDiv(entries[i].data->size(), kSectorSize));
  }

  // The sibling tree of every storage.
  // Assigned one by one: g++ 12 zero-fills some elements of "= {}" in constant evaluation, losing
  // the member defaults.
  DirectoryNode nodes[kMaxEntries];
  for (DirectoryNode& node : nodes) node = DirectoryNode{};
  for (std::size_t storage = 0; storage < ids; ++storage) {
    if (storage != 0 && !entries[storage - 1].storage) continue;
    const int parent = static_cast<int>(storage) - 1;
    uint32_t sorted[kMaxEntries] = {};
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (entries[i].parent != parent) continue;
      std::size_t at = n++;
      for (; at > 0 && nameLess(entries[i].name, entries[sorted[at - 1] - 1].name); --at)
        sorted[at] = sorted[at - 1];
      sorted[at] = static_cast<uint32_t>(i + 1);
    }
    int fullLevels = 0;
    while ((std::size_t{1} << (fullLevels + 1)) - 1 <= n) ++fullLevels;
    nodes[storage].child = linkTree(nodes, sorted, 0, n, 0, fullLevels);
  }

  const std::size_t base = out.size();
  // Header.
  for (uint8_t b : {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}) out.byte(b);
  out.zeros(16);    // header class, unused
  out.u16(0x003E);  // minor version
  out.u16(0x0003);  // major version
  out.u16(0xFFFE);  // little-endian byte order mark
  out.u16(9);       // sector size 2^9
  out.u16(6);       // mini sector size 2^6
  out.zeros(6);
  out.u32(0);  // directory sector count: always 0 in version 3
  out.u32(static_cast<uint32_t>(fatSectors));
  out.u32(firstDir);
  out.u32(0);  // transaction signature
  out.u32(static_cast<uint32_t>(kMiniStreamCutoff));
  out.u32(miniFatSectors != 0 ? firstMiniFat : kEndOfChain);
  out.u32(static_cast<uint32_t>(miniFatSectors));
  out.u32(kEndOfChain);  // no further allocation-table index sectors
  out.u32(0);
  for (std::size_t i = 0; i < kHeaderFatSlots; ++i)
    out.u32(i < fatSectors ? static_cast<uint32_t>(i) : kFreeSector);

  for (std::size_t i = 0; i < fatSectors * kIdsPerSector; ++i) out.u32(fat[i]);

  // Directory.
  for (std::size_t id = 0; id < dirSectors * kEntriesPerSector; ++id) {
    if (id >= ids) {
      out.zeros(68);
      out.u32(kNoStream);
      out.u32(kNoStream);
      out.u32(kNoStream);
      out.zeros(48);
      continue;
    }
    const CompoundEntry* e = id == 0 ? nullptr : &entries[id - 1];
    const std::string_view name = e != nullptr ? e->name : "Root Entry";
    if (name.size() > 31) throw "name too long";
    for (char c : name) out.u16(static_cast<unsigned char>(c));
    out.zeros(64 - 2 * name.size());
    out.u16(static_cast<uint32_t>(2 * (name.size() + 1)));
    out.byte(e == nullptr ? 5 : e->storage ? 1 : 2);
    out.byte(nodes[id].red ? 0 : 1);
    out.u32(nodes[id].left);
    out.u32(nodes[id].right);
    out.u32(nodes[id].child);
    if (e == nullptr)
      writeGuid(out, rootClass);
    else
      out.zeros(16);
    out.u32(0);  // state bits
    out.u64(e != nullptr && e->storage ? e->created : 0);
    out.u64(e == nullptr ? rootModified : e->storage ? e->modified : 0);
    if (e == nullptr) {
      out.u32(miniSectors != 0 ? firstMiniStream : kEndOfChain);
      out.u64(miniStreamBytes);
    } else if (e->storage) {
      out.u32(0);
      out.u64(0);
    } else {
      out.u32(start[id - 1]);
      out.u64(e->data->size());
    }
  }

  for (std::size_t i = 0; i < miniFatSectors * kIdsPerSector; ++i) out.u32(miniFat[i]);

  // Mini stream, then the large streams, each padded to whole (mini) sectors.
  const std::size_t miniBase = out.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!mini[i]) continue;
    out.bytes(*entries[i].data);
    padTo(out, kMiniSectorSize, miniBase);
  }
  padTo(out, kSectorSize, base);
  for (std::size_t i = 0; i < count; ++i) {
    if (entries[i].storage || mini[i] || entries[i].data->size() == 0) continue;
    out.bytes(*entries[i].data);
    padTo(out, kSectorSize, base);
  }
  delete[] fat;
  delete[] miniFat;
}

}  // namespace vorta3::resources
