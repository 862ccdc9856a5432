// The version block, read with a small reader of the platform's nested-block layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/frame/resource_fixture.h"

namespace {

// A block: length, value length, type (1 text, 0 binary), UTF-16 key, value, child blocks; every key end,
// value and child aligned to 4 bytes from the start of the resource.
struct Block {
  std::string key;
  uint16_t type = 0;
  std::string value;  // binary bytes, or the text narrowed from UTF-16 without its terminating zero
  std::vector<Block> children;
};

// Reads nested blocks from a string that it refers to but does not own, so the string must outlive
// the reader. Positions count from the start of the resource and not of the block, as the
// alignment rule needs.
class BlockReader {
 public:
  explicit BlockReader(const std::string& bytes) : b_(bytes) {}

  // Sets end to the position just after the block by its own stated length, without padding; the
  // caller aligns before it reads the next one.
  Block read(size_t at, size_t* end) {
    Block block;
    const size_t length = u16(at);
    const size_t valueLength = u16(at + 2);
    block.type = static_cast<uint16_t>(u16(at + 4));
    *end = at + length;
    // Six bytes are the three 16-bit fields at the front. Without this minimum, a child of length
    // 0 would leave the loop over the children at the same position for ever.
    if (length < 6 || *end > b_.size()) throw std::runtime_error("block overruns the resource");
    size_t p = at + 6;
    // Keeps the low byte of each UTF-16 unit, which is enough for ASCII keys. p stops on the
    // terminating zero, which the next step passes over.
    for (uint32_t c; (c = u16(p)) != 0; p += 2) block.key += static_cast<char>(c);
    p = align(p + 2);
    // The value length counts bytes for binary but UTF-16 units, the final zero included, for
    // text: "VORTA3" counts as 7 and takes 14 bytes.
    if (block.type == 0) {
      block.value = b_.substr(p, valueLength);
      p += valueLength;
    } else if (valueLength != 0) {
      for (size_t i = 0; i + 1 < valueLength; ++i) block.value += static_cast<char>(u16(p + 2 * i));
      if (u16(p + 2 * (valueLength - 1)) != 0) throw std::runtime_error("text value without its zero");
      p += 2 * valueLength;
    }
    // Aligning can carry p beyond the end after the last child, so the test is for less than, not
    // for equality.
    for (p = align(p); p < *end; p = align(p)) {
      size_t childEnd = 0;
      block.children.push_back(read(p, &childEnd));
      if (childEnd > *end) throw std::runtime_error("child overruns its parent");
      p = childEnd;
    }
    return block;
  }

  uint32_t u16(size_t at) const {
    if (at + 2 > b_.size()) throw std::runtime_error("read past the resource");
    return static_cast<unsigned char>(b_[at]) | static_cast<unsigned char>(b_[at + 1]) << 8;
  }
  static uint32_t u32(const std::string& s, size_t at) {
    uint32_t v = 0;
    // Goes from the highest byte down, as the value is stored low byte first; at() throws if the
    // string is too short.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s.at(at + i));
    return v;
  }

 private:
  // Rounds up to a multiple of 4: 54 gives 57 and then 56, while 56 stays 56.
  static size_t align(size_t p) { return (p + 3) & ~size_t{3}; }
  const std::string& b_;
};

TEST(ResourceVersion, FixedPartStringTableAndTranslation) {
  const std::string bytes = resource_test::resourceBytes("#16", "#1");
  BlockReader reader(bytes);
  size_t end = 0;
  const Block root = reader.read(0, &end);
  // The root's length must account for the whole resource, with no bytes left over.
  EXPECT_EQ(end, bytes.size());
  EXPECT_EQ(root.key, "VS_VERSION_INFO");

  // 52 bytes are the 13 fields of 4 bytes listed below, in that order.
  ASSERT_EQ(root.value.size(), 52u);
  // Each version is two words with two 16-bit parts apiece: 38 << 16 is 38.0 and 380 is 0.380,
  // together the 38, 0, 0, 380 of the FileVersion string.
  const std::pair<const char*, uint32_t> fixed[] = {
      {"signature", 0xFEEF04BD},
      {"layout version", 0x10000},
      {"file version, high", 38 << 16},
      {"file version, low", 380},
      {"product version, high", 38 << 16},
      {"product version, low", 0},
      {"flags mask", 0x3F},
      {"flags", 0},
      {"OS", 0x40004},
      {"file type", 2},
      {"subtype", 0},
      {"date, high", 0},
      {"date, low", 0},
  };
  for (size_t i = 0; i < std::size(fixed); ++i)
    EXPECT_EQ(BlockReader::u32(root.value, 4 * i), fixed[i].second) << fixed[i].first;

  ASSERT_EQ(root.children.size(), 2u);
  const Block& info = root.children[0];
  EXPECT_EQ(info.key, "StringFileInfo");
  ASSERT_EQ(info.children.size(), 1u);
  // The key is language and code page in hexadecimal: 0809 is 2057, the language the resource is
  // looked up by, and the Translation value below holds the same pair.
  EXPECT_EQ(info.children[0].key, "080904B0");
  std::vector<std::pair<std::string, std::string>> strings;
  for (const Block& s : info.children[0].children) {
    EXPECT_EQ(s.type, 1) << s.key;
    strings.emplace_back(s.key, s.value);
  }
  // Has to stop the test on a mismatch, because entries 0 and 5 are indexed next.
  ASSERT_EQ(strings.size(), 12u);
  // The comment and the notice are ours to word; they must say something.
  EXPECT_EQ(strings[0].first, "Comments");
  EXPECT_NE(strings[0].second.find("12"), std::string::npos) << strings[0].second;
  EXPECT_EQ(strings[5].first, "LegalCopyright");
  EXPECT_FALSE(strings[5].second.empty());
  // Both texts have had their own checks, so they are masked to let one comparison cover the
  // names, values and order of all the strings.
  strings[0].second = strings[5].second = "*";
  EXPECT_EQ(strings, (std::vector<std::pair<std::string, std::string>>{
                         {"Comments", "*"},
                         {"CompanyName", ""},
                         {"FileDescription", "VORTA3"},
                         {"FileVersion", "38, 0, 0, 380"},
                         {"InternalName", "VORTA3"},
                         {"LegalCopyright", "*"},
                         {"LegalTrademarks", ""},
                         {"OriginalFilename", "VORTA3.dll"},
                         {"PrivateBuild", ""},
                         {"ProductName", "VORTA3"},
                         {"ProductVersion", "38, 0, 0, 0"},
                         {"SpecialBuild", ""},
                     }));

  const Block& vars = root.children[1];
  EXPECT_EQ(vars.key, "VarFileInfo");
  ASSERT_EQ(vars.children.size(), 1u);
  EXPECT_EQ(vars.children[0].key, "Translation");
  EXPECT_EQ(vars.children[0].type, 0);
  EXPECT_EQ(vars.children[0].value, std::string("\x09\x08\xB0\x04", 4));  // 0x0809, then 0x04B0
}

}  // namespace
