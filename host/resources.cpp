/*
 * Extracts a library's resource section from its ELF file and decodes it into a table that can be
 * searched. ofLibrary gets the file path from the dynamic loader and passes it to fromFile, which
 * has readElfSection pull out the section's bytes and fromSection decode them. Offsets and sizes
 * taken from the file are checked against what is really there before they are used, and a bad one
 * ends in a ResourceError. The finished table owns copies of its data, so neither the file nor the
 * section image has to outlive it.
 */
#include "host/resources.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <optional>

#include "host/text.h"

namespace tekmo {
namespace {

// The ELF structures are copied byte for byte from the file, so their fields are right only where
// the host's byte order is that of the ELFDATA2LSB files accepted below.
static_assert(std::endian::native == std::endian::little, "section headers are read in place");

// Reads byte ranges of a file, refusing any range that does not lie inside it.
class FileRange {
 public:
  explicit FileRange(const std::string& path) : path_(path), in_(path, std::ios::binary) {
    if (!in_) throw ResourceError("cannot open " + path);
    in_.seekg(0, std::ios::end);
    size_ = static_cast<uint64_t>(in_.tellg());
  }

  std::string read(uint64_t offset, uint64_t count) {
    // Comparing count with the remainder avoids offset + count, which could wrap in 64 bits. In a
    // file of 100 bytes, offset 90 with count 20 is refused because 20 > 10. The test comes before
    // the allocation, so a false count cannot ask for more memory than the file's size.
    if (offset > size_ || count > size_ - offset) throw ResourceError(path_ + " is not a valid ELF file");
    std::string bytes(count, '\0');
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(bytes.data(), static_cast<std::streamsize>(count));
    if (!in_) throw ResourceError("cannot read " + path_);
    return bytes;
  }

  template <class T>
  T readStruct(uint64_t offset) {
    const std::string bytes = read(offset, sizeof(T));
    T value;
    // Copied rather than cast, since the string's buffer promises no alignment for T. T must be
    // trivially copyable.
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
  }

  uint64_t size() const { return size_; }

 private:
  std::string path_;
  std::ifstream in_;
  uint64_t size_ = 0;
};

// The bytes of the named section of an ELF file, or nothing when the file has no such section.
std::optional<std::string> readElfSection(const std::string& path, std::string_view name) {
  FileRange file(path);
  const std::string notElf = path + " is not a 64-bit little-endian ELF file";
  if (file.size() < sizeof(Elf64_Ehdr)) throw ResourceError(notElf);
  const auto eh = file.readStruct<Elf64_Ehdr>(0);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
      eh.e_ident[EI_DATA] != ELFDATA2LSB)
    throw ResourceError(notElf);
  // A zero offset means that the file has no section header table, which counts as "no such
  // section" and not as an error.
  if (eh.e_shoff == 0) return std::nullopt;
  if (eh.e_shentsize != sizeof(Elf64_Shdr)) throw ResourceError(notElf);

  // Very large section counts and string-table indices live in the first section header.
  const auto first = file.readStruct<Elf64_Shdr>(eh.e_shoff);
  const uint64_t count = eh.e_shnum != 0 ? eh.e_shnum : first.sh_size;
  const uint64_t strIndex = eh.e_shstrndx != SHN_XINDEX ? eh.e_shstrndx : first.sh_link;
  // The division bounds count so that the multiplication in the next statement cannot wrap: with
  // 64-byte headers, a file of 6400 bytes admits at most 100. The strIndex test also turns away a
  // count of 0.
  if (count > file.size() / sizeof(Elf64_Shdr) || strIndex >= count) throw ResourceError(notElf);
  const std::string table = file.read(eh.e_shoff, count * sizeof(Elf64_Shdr));
  auto header = [&](uint64_t i) {
    Elf64_Shdr sh;
    std::memcpy(&sh, table.data() + i * sizeof(Elf64_Shdr), sizeof(Elf64_Shdr));
    return sh;
  };
  const Elf64_Shdr strings = header(strIndex);
  const std::string names = file.read(strings.sh_offset, strings.sh_size);

  for (uint64_t i = 0; i < count; ++i) {
    const Elf64_Shdr sh = header(i);
    // sh_name is an offset into the name table. A header whose name lies outside it, or has no
    // terminator, is passed over without failing the whole file.
    if (sh.sh_name >= names.size()) continue;
    const size_t end = names.find('\0', sh.sh_name);
    if (end == std::string::npos || std::string_view(names).substr(sh.sh_name, end - sh.sh_name) != name)
      continue;
    // A NOBITS section takes up no space in the file, so its offset and size describe no bytes
    // that could be read.
    if (sh.sh_type == SHT_NOBITS) throw ResourceError(path + ": resource section holds no data");
    return file.read(sh.sh_offset, sh.sh_size);
  }
  return std::nullopt;
}

uint32_t u32At(std::string_view image, size_t at) {
  uint32_t v = 0;
  // Builds the value from the highest byte down: the bytes 14 00 00 00 (hex) give 20. The cast
  // keeps bytes from 0x80 up from being sign-extended. The caller must make sure that four bytes
  // are there.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(image[at + i]);
  return v;
}

}  // namespace

ResourceId ResourceId::parse(std::string_view s) {
  // At most five digits are taken, so a number cannot overflow before the range test. "#16" gives
  // 16, and so does "#016"; "#0" and "#70000" are out of range and become named ids, as does
  // "#1a".
  if (s.size() >= 2 && s.size() <= 6 && s[0] == '#') {
    uint32_t n = 0;
    bool digits = true;
    for (char c : s.substr(1)) {
      if (c < '0' || c > '9') digits = false;
      n = n * 10 + static_cast<uint32_t>(c - '0');
    }
    if (digits && n >= 1 && n <= 0xFFFF) return ResourceId{n, {}};
  }
  return ResourceId{0, std::string(s)};
}

std::string ResourceId::str() const {
  if (number == 0) return text;
  std::string out = "#";
  return out.append(std::to_string(number));
}

bool ResourceId::matches(const ResourceId& other) const {
  // A named id has number 0, so this comparison also keeps a numbered id from ever matching a
  // named one. The texts count only when both ids are named.
  if (number != 0 || other.number != 0) return number == other.number;
  return equalFolded(text, other.text);
}

ResourceTable ResourceTable::ofLibrary(void* handle) {
  link_map* map = nullptr;
  // The loader reports an empty name for the main program, which leaves no path to open, so that
  // case fails together with a null handle.
  if (handle == nullptr || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr ||
      map->l_name == nullptr || map->l_name[0] == '\0')
    throw ResourceError("cannot find the file of the loaded library");
  return fromFile(map->l_name);
}

ResourceTable ResourceTable::fromFile(const std::string& path) {
  const std::optional<std::string> image = readElfSection(path, rsrc::kSectionName);
  if (!image) return ResourceTable{};
  try {
    return fromSection(*image);
  } catch (const ResourceError& e) {
    // fromSection sees only bytes, so the path is added to the message here.
    throw ResourceError(path + ": " + e.what());
  }
}

ResourceTable ResourceTable::fromSection(std::string_view image) {
  const ResourceError bad("malformed resource section");
  // The size test comes first so that the reads at 8, 12 and 16 stay inside the 20-byte header.
  // The magic ends in zero bytes, hence the explicit length.
  if (image.size() < rsrc::kHeaderSize || image.substr(0, 8) != std::string_view(rsrc::kMagic, 8)) throw bad;
  if (u32At(image, 8) != rsrc::kFormatVersion) throw ResourceError("unknown resource section format");
  const uint32_t count = u32At(image, 12);
  const uint32_t total = u32At(image, 16);
  // The section may be padded after the image.
  if (total > image.size() || total < rsrc::kHeaderSize ||
      count > (total - rsrc::kHeaderSize) / rsrc::kEntrySize)
    throw bad;
  // From here on image.size() is the stated total, so an offset that points into the padding is
  // refused like any other outside the image.
  image = image.substr(0, total);

  auto idAt = [&](uint32_t number, uint32_t offset) {
    if (number != 0) {
      if (offset != 0 || number > 0xFFFF) throw bad;
      return ResourceId{number, {}};
    }
    // An offset past the end and a text without a terminator both end up as an empty text, which
    // the test below rejects.
    const size_t end = offset < image.size() ? image.find('\0', offset) : std::string_view::npos;
    // A name the listing prints as it is: text on one line.
    const std::string_view text =
        end == std::string_view::npos ? std::string_view() : image.substr(offset, end - offset);
    if (text.empty() || holdsControlCharacter(text) || !validUtf8(text)) throw bad;
    return ResourceId{0, std::string(text)};
  };

  ResourceTable table;
  for (uint32_t i = 0; i < count; ++i) {
    // Entries follow the header directly: the first is at 20, the second at 52. The earlier limit
    // on count guarantees that all 32 bytes of each lie inside the image.
    const size_t at = rsrc::kHeaderSize + size_t{i} * rsrc::kEntrySize;
    Resource r;
    r.type = idAt(u32At(image, at), u32At(image, at + 4));
    r.name = idAt(u32At(image, at + 8), u32At(image, at + 12));
    const uint32_t language = u32At(image, at + 16);
    r.codePage = u32At(image, at + 20);
    const uint32_t offset = u32At(image, at + 24);
    const uint32_t size = u32At(image, at + 28);
    // The size is held against what remains after offset, as the sum of two 32-bit values could
    // wrap. An empty blob exactly at the end passes.
    if (language > 0xFFFF || offset > image.size() || size > image.size() - offset) throw bad;
    r.language = static_cast<uint16_t>(language);
    r.bytes = std::string(image.substr(offset, size));
    table.resources_.push_back(std::move(r));
  }
  return table;
}

// The language must match exactly; there is no fallback to another one. Of duplicates, the first
// stored wins. The pointer refers into this table and is good only as long as the table is.
const Resource* ResourceTable::find(const ResourceId& type, const ResourceId& name, uint16_t language) const {
  for (const Resource& r : resources_)
    if (r.type.matches(type) && r.name.matches(name) && r.language == language) return &r;
  return nullptr;
}

}  // namespace tekmo
