// The version block in the platform's layout: nested blocks of (length, value length, type, UTF-16 key,
// value), each starting on a 4-byte boundary; the fixed part, then the string table and the translation.
#pragma once
#include <cstdint>
#include <string_view>

#include "frame/resources/byte_buffer.h"

namespace vorta3::resources {

namespace version {
inline constexpr uint32_t kFileVersion[4] = {38, 0, 0, 380};
inline constexpr uint32_t kProductVersion[4] = {38, 0, 0, 0};
inline constexpr uint32_t kFileFlagsMask = 0x3F;
inline constexpr uint32_t kFileFlags = 0;
inline constexpr uint32_t kFileOs = 0x40004;  // 32-bit Windows on NT
inline constexpr uint32_t kFileType = 2;      // dynamic library
inline constexpr uint32_t kLanguage = 0x0809;
inline constexpr uint32_t kCodePage = 0x04B0;
inline constexpr std::string_view kStringTableKey = "080904B0";
}  // namespace version

class VersionBlockWriter {
 public:
  constexpr explicit VersionBlockWriter(ByteBuffer& out) : out_(out) {}

  // Opens a block and returns where it starts; its length is written by close().
  constexpr std::size_t open(std::string_view key, uint32_t valueLength, uint32_t type) {
    out_.alignTo(4);
    const std::size_t start = out_.size();
    out_.u16(0);
    out_.u16(valueLength);
    out_.u16(type);
    utf16(key);
    out_.alignTo(4);
    return start;
  }
  constexpr void close(std::size_t start) {
    out_.patchU16(start, static_cast<uint32_t>(out_.size() - start));
  }

  // A string entry: its value length counts UTF-16 units including the terminating zero.
  constexpr void string(std::string_view key, std::string_view value) {
    const std::size_t at = open(key, static_cast<uint32_t>(value.size() + 1), 1);
    utf16(value);
    close(at);
  }

  constexpr void utf16(std::string_view s) {
    for (char c : s) out_.u16(static_cast<unsigned char>(c));
    out_.u16(0);
  }

 private:
  ByteBuffer& out_;
};

constexpr void buildVersionBlock(ByteBuffer& out) {
  using namespace version;
  VersionBlockWriter w(out);
  const std::size_t root = w.open("VS_VERSION_INFO", 52, 0);
  out.u32(0xFEEF04BD);  // signature of the fixed part
  out.u32(0x00010000);  // layout version of the fixed part
  out.u32(kFileVersion[0] << 16 | kFileVersion[1]);
  out.u32(kFileVersion[2] << 16 | kFileVersion[3]);
  out.u32(kProductVersion[0] << 16 | kProductVersion[1]);
  out.u32(kProductVersion[2] << 16 | kProductVersion[3]);
  out.u32(kFileFlagsMask);
  out.u32(kFileFlags);
  out.u32(kFileOs);
  out.u32(kFileType);
  out.u32(0);  // subtype
  out.u32(0);  // file date, high part
  out.u32(0);  // file date, low part

  const std::size_t info = w.open("StringFileInfo", 0, 1);
  const std::size_t table = w.open(kStringTableKey, 0, 1);
#define VERSION_STRING(key, value) w.string(key, value);
#include "frame/resources/version_strings.def"
  w.close(table);
  w.close(info);

  const std::size_t vars = w.open("VarFileInfo", 0, 1);
  const std::size_t translation = w.open("Translation", 4, 0);
  out.u16(kLanguage);
  out.u16(kCodePage);
  w.close(translation);
  w.close(vars);
  w.close(root);
}

}  // namespace vorta3::resources
