// The image of the resource section: header, one entry per resource, the type and name texts, then
// each resource's bytes on an 8-byte boundary (layout in host/resources.h).
#pragma once
#include <cstdint>
#include <string_view>

#include "frame/resources/byte_buffer.h"
#include "frame/resources/custom_forms.h"
#include "frame/resources/model_file.h"
#include "frame/resources/resource_index.h"
#include "frame/resources/stylesheets.h"
#include "frame/resources/version_block.h"
#include "host/resources.h"

namespace vorta3::resources {

// Packs the resources into one image whose offsets count from the start of the buffer, which must
// therefore be empty on entry. buildSection reserves the entry table, then runs over kResources
// twice: the first pass fills in ids, language and code page and appends the id texts, the second
// appends each resource's bytes and patches in where they lie.
struct ResourceRow {
  std::string_view type;
  std::string_view name;
  uint32_t language;
  uint32_t codePage;
  void (*build)(ByteBuffer&);
};

inline constexpr ResourceRow kResources[] = {
#define RESOURCE(type, name, language, codePage, builder) {type, name, language, codePage, builder},
#include "frame/resources/resources.def"
};

// "#16" is the number 16; any other id is a text.
constexpr uint32_t idNumber(std::string_view id) {
  // Zero means "a text" to the caller, so a numbered id has to be above zero.
  if (id.empty() || id[0] != '#') return 0;
  uint32_t n = 0;
  // Expects digits only after the mark: for "#16", n goes 0, 1, 16.
  for (char c : id.substr(1)) n = n * 10 + static_cast<uint32_t>(c - '0');
  return n;
}

constexpr void buildSection(ByteBuffer& out) {
  namespace rsrc = tekmo::rsrc;
  constexpr std::size_t count = std::size(kResources);
  for (char c : rsrc::kMagic) out.byte(static_cast<unsigned char>(c));
  out.u32(rsrc::kFormatVersion);
  out.u32(static_cast<uint32_t>(count));
  out.u32(0);  // total size, written at the end
  const std::size_t entries = out.size();
  out.zeros(count * rsrc::kEntrySize);

  // An id takes two words of its entry: the number, then the offset of a zero-terminated text. For
  // a numbered id the second word keeps the zero it was reserved with.
  auto putId = [&](std::size_t field, std::string_view id) {
    const uint32_t number = idNumber(id);
    out.patchU32(field, number);
    if (number != 0) return;
    out.patchU32(field + 4, static_cast<uint32_t>(out.size()));
    out.text(id);
    out.byte(0);
  };
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = entries + i * rsrc::kEntrySize;
    putId(entry, kResources[i].type);
    putId(entry + 8, kResources[i].name);
    out.patchU32(entry + 16, kResources[i].language);
    out.patchU32(entry + 20, kResources[i].codePage);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = entries + i * rsrc::kEntrySize;
    // Padding goes in before start is taken, so it counts in no resource's size.
    out.alignTo(8);
    const std::size_t start = out.size();
    kResources[i].build(out);
    out.patchU32(entry + 24, static_cast<uint32_t>(start));
    out.patchU32(entry + 28, static_cast<uint32_t>(out.size() - start));
  }
  // The total size sits at 16 because the magic takes 8 bytes and the version and count 4 each.
  out.patchU32(16, static_cast<uint32_t>(out.size()));
}

}  // namespace vorta3::resources
