// Resources of a model library: data blobs the library carries for the host's user interface, found by
// type, name and language. A library stores them in one ELF section (layout below) that the host reads
// from the library's file; the library runs no code for them and exports nothing for them.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tekmo {

// Layout of the resource section. All integers are unsigned 32-bit little-endian.
//   header:  magic (8 bytes), format version, entry count, total size of the image
//   entries: type id, type name offset, name id, name offset, language, code page, data offset, data size
//   then zero-terminated type and name texts and the data, at the offsets the entries give.
// An id of 0 means the type or name is a text at its offset (offsets count from the section's start);
// a non-zero id is a numbered type or name and its offset is 0.
namespace rsrc {
inline constexpr char kSectionName[] = ".tekmo_rsrc";
inline constexpr char kMagic[8] = {'T', 'K', 'R', 'S', 'R', 'C', '\0', '\0'};
inline constexpr uint32_t kFormatVersion = 1;
inline constexpr uint32_t kHeaderSize = 20;
inline constexpr uint32_t kEntrySize = 32;
inline constexpr uint32_t kVersionType = 16;  // the numbered type of the version block
}  // namespace rsrc

// A type or name: a number, or a text compared without regard to ASCII case. Written "#16" for a number.
struct ResourceId {
  uint32_t number = 0;  // non-zero for a numbered id
  std::string text;     // the text of a named id

  static ResourceId parse(std::string_view s);  // "#16" is numbered, anything else named
  std::string str() const;
  bool matches(const ResourceId& other) const;
};

struct Resource {
  ResourceId type;
  ResourceId name;
  uint16_t language = 0;
  uint32_t codePage = 0;
  std::string bytes;
};

class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The resources of one library, in the order the library stores them.
class ResourceTable {
 public:
  // Reads the resources of a library loaded with dlopen, from the file it was loaded from.
  static ResourceTable ofLibrary(void* handle);
  // Reads the resources of a library file. A file without a resource section has none.
  static ResourceTable fromFile(const std::string& path);
  // Decodes a section image; throws ResourceError when it is malformed.
  static ResourceTable fromSection(std::string_view image);

  const std::vector<Resource>& list() const { return resources_; }
  // The resource of that type, name and language, or null.
  const Resource* find(const ResourceId& type, const ResourceId& name, uint16_t language) const;

 private:
  std::vector<Resource> resources_;
};

}  // namespace tekmo
