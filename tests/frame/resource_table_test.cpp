// Reading and looking up the resources of a library: the directory of VORTA3.so, lookups, and the
// rejection of malformed sections and files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/resources.h"
#include "tests/frame/resource_fixture.h"

namespace {

using resource_test::libraryResources;
using tekmo::ResourceError;
using tekmo::ResourceId;
using tekmo::ResourceTable;

// Checks how a ResourceTable is built and searched. The lookup tests use the built library's
// table, which libraryResources() reads once and shares. The decoding tests start from the small
// valid image that Image builds by hand, then overwrite one field or byte and expect a
// ResourceError. The last test reads library files from disk and compares them with the loaded
// table position by position, so the order of the resources counts.
TEST(ResourceTable, LibraryCarriesFiveResourcesInUkEnglish) {
  std::vector<std::string> labels;
  for (const tekmo::Resource& r : libraryResources().list()) {
    labels.push_back(r.type.str() + "/" + r.name.str());
    EXPECT_EQ(r.language, 2057) << labels.back();
    EXPECT_EQ(r.codePage, 0u) << labels.back();
    EXPECT_FALSE(r.bytes.empty()) << labels.back();
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"CONTENT/XML", "FDM/VORTA3", "CUSTOMFORM/VORTA3",
                                              "STYLESHEET/VORTA3", "#16/#1"}));
}

TEST(ResourceTable, FindsByTypeNameAndLanguage) {
  struct Case {
    const char* type;
    const char* name;
    uint16_t language;
    bool found;
  };
  // Letter case does not matter, and neither do leading zeros after a hash: #0016 is the number
  // 16. Without the hash, 16 is text and does not match the numbered type.
  const Case cases[] = {
      {"CONTENT", "XML", 2057, true}, {"content", "xml", 2057, true}, {"Fdm", "Vorta3", 2057, true},
      {"#16", "#1", 2057, true},      {"FDM", "VORTA3", 1033, false}, {"FDM", "VORTA", 2057, false},
      {"16", "1", 2057, false},       {"#16", "VORTA3", 2057, false}, {"#0016", "#01", 2057, true},
  };
  for (const Case& c : cases) {
    const tekmo::Resource* r =
        libraryResources().find(ResourceId::parse(c.type), ResourceId::parse(c.name), c.language);
    EXPECT_EQ(r != nullptr, c.found) << c.type << "/" << c.name << " " << c.language;
  }
}

TEST(ResourceTable, ParsesNumberedIdsOnlyAfterAHash) {
  struct Case {
    const char* text;
    uint32_t number;
  };
  // Number 0 marks a text id, so only 1 to 65535 become numbers. Both #0 and #65536 fall outside
  // and stay text, hash included.
  const Case cases[] = {{"#16", 16}, {"#65535", 65535}, {"#0", 0},  {"#65536", 0}, {"#1a", 0},
                        {"#", 0},    {"16", 0},         {"FDM", 0}, {"#-1", 0}};
  for (const Case& c : cases) {
    const ResourceId id = ResourceId::parse(c.text);
    EXPECT_EQ(id.number, c.number) << c.text;
    if (c.number == 0) {
      EXPECT_EQ(id.text, c.text);
    }
    EXPECT_EQ(id.str(), c.number != 0 ? "#" + std::to_string(c.number) : std::string(c.text));
  }
}

// A valid one-resource image: type "T" (text at 52), name #7, language 2057, data "abc" at 54.
struct Image {
  std::string bytes;

  Image() {
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end.
    bytes.assign("TKRSRC\0\0", 8);
    // Eight bytes of magic and eleven 4-byte words make 8 + 44 = 52, where the text starts. "T"
    // and its zero take 52 and 53 and the data 54 to 56, so the image size, the third word, is 57.
    for (uint32_t v : {1u, 1u, 57u, 0u, 52u, 7u, 0u, 2057u, 0u, 54u, 3u}) put(bytes.size(), v);
    bytes += std::string("T\0abc", 5);
  }
  // Writes the low byte first whatever the machine's own order. A field past the end makes the
  // image grow, which is how the constructor appends its words.
  void put(size_t at, uint32_t v) {
    if (at + 4 > bytes.size()) bytes.resize(at + 4);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
};

TEST(ResourceTable, DecodesASectionImage) {
  const ResourceTable table = ResourceTable::fromSection(Image().bytes);
  ASSERT_EQ(table.list().size(), 1u);
  const tekmo::Resource& r = table.list()[0];
  EXPECT_EQ(r.type.str() + "/" + r.name.str(), "T/#7");
  EXPECT_EQ(r.language, 2057);
  EXPECT_EQ(r.bytes, "abc");
  // Padding after the image is ignored.
  EXPECT_EQ(ResourceTable::fromSection(Image().bytes + std::string(7, '\0')).list().size(), 1u);
}

TEST(ResourceTable, RejectsMalformedSectionImages) {
  struct Case {
    const char* what;
    size_t at;  // offset of the field to overwrite
    uint32_t value;
  };
  // Each row breaks one field of the valid image. Offset 53 is the zero after "T", hence empty
  // text. Four bytes of data from 54 would end at 58, past 57. Offset 0xFFFFFFFE plus length 3
  // comes to 1 in 32 bits, so a bounds check that added in 32 bits would let it through.
  const Case cases[] = {
      {"bad magic", 0, 0x58585858},
      {"unknown format version", 8, 2},
      {"image larger than the section", 16, 58},
      {"image smaller than its header", 16, 12},
      {"more entries than fit", 12, 2},
      {"entry count overflowing", 12, 0xFFFFFFFF},
      {"type text outside the image", 24, 57},
      {"type text empty", 24, 53},
      {"numbered name with a text offset", 32, 52},
      {"language beyond 16 bits", 36, 0x10000},
      {"data past the end", 48, 4},
      {"data offset past the end", 44, 58},
      {"data offset wrapping around", 44, 0xFFFFFFFE},
  };
  for (const Case& c : cases) {
    Image image;
    image.put(c.at, c.value);
    EXPECT_THROW(ResourceTable::fromSection(image.bytes), ResourceError) << c.what;
  }
  Image unterminated;
  unterminated.bytes[53] = 'x';  // "T" runs on into the data, which holds no zero
  EXPECT_THROW(ResourceTable::fromSection(unterminated.bytes), ResourceError);
  // A name is text on one line: the listing prints it as it is.
  for (const char* name : {"\n", "\x1b", "\xff"}) {
    Image image;
    // Replaces the "T" at 52, leaving the rest of the image valid.
    image.bytes[52] = name[0];
    EXPECT_THROW(ResourceTable::fromSection(image.bytes), ResourceError) << static_cast<int>(name[0]);
  }
  // The image size occupies bytes 16 to 19, so 19 bytes cut it short by one.
  EXPECT_THROW(ResourceTable::fromSection(Image().bytes.substr(0, 19)), ResourceError);
}

TEST(ResourceTable, ReadsLibraryFiles) {
  // Straight from the file, the same resources as from the loaded library.
  const ResourceTable fromFile = ResourceTable::fromFile(resource_test::kLibraryPath);
  // Stops the test on a difference, since the loop below indexes both lists by the same count.
  ASSERT_EQ(fromFile.list().size(), libraryResources().list().size());
  for (size_t i = 0; i < fromFile.list().size(); ++i)
    EXPECT_EQ(fromFile.list()[i].bytes, libraryResources().list()[i].bytes);
  // A library without a resource section has no resources.
  EXPECT_TRUE(ResourceTable::fromFile(VORTA3_BIN_DIR "/libtekmo_host.so").list().empty());
  // A file of another kind, a missing file and a null handle are errors, unlike a library that
  // merely carries no resources.
  EXPECT_THROW(ResourceTable::fromFile(VORTA3_TEST_DATA "/resource_model_file_reader.py"), ResourceError);
  EXPECT_THROW(ResourceTable::fromFile(VORTA3_BIN_DIR "/no-such-library.so"), ResourceError);
  EXPECT_THROW(ResourceTable::ofLibrary(nullptr), ResourceError);
}

}  // namespace
