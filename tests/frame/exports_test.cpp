// The export table of the built VORTA3.so as the host meets it: exactly four names per exported
// type, records of the right shape, factories reached through dlsym, and no code of ours at load.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/alloc.h"
#include "host/model.h"
#include "tests/frame/types_table.h"

namespace {

using frame_test::ExportedType;
using frame_test::exportedTypes;

// Checks the built shared library first as bytes on disk, then as a loaded module. ElfSymbols
// reads the whole file into memory, collects the section headers and turns a symbol table into a
// map by name, which the ExportTable tests compare with the names that exportedTypes() gives. The
// death test loads the library in a process of its own and compares allocation counts around
// dlopen and the first factory call. The LoadedLibrary tests hold one dlopen handle per test and
// reach records and factories through dlsym, with names built from each type's exportName.
const std::string kLibrary = VORTA3_BIN_DIR "/VORTA3.so";

// The symbols of a 64-bit ELF file, read from its section table.
class ElfSymbols {
 public:
  struct Symbol {
    uint64_t value = 0, size = 0;
    unsigned type = 0, bind = 0;
  };

  // Opens at the end so that tellg gives the file size. A file that cannot be opened leaves an
  // empty image, so the header read fails and valid() stays false.
  explicit ElfSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    m_image.resize(in ? static_cast<size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(m_image.data(), static_cast<std::streamsize>(m_image.size()));
    Elf64_Ehdr header{};
    if (!read(0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return;
    // Steps by the entry size the header states. A section header that lies outside the file is
    // still pushed, zeroed, so that positions in m_sections match the file's section numbers,
    // which sh_link refers to.
    for (unsigned i = 0; i < header.e_shnum; ++i) {
      Elf64_Shdr section{};
      read(header.e_shoff + uint64_t{i} * header.e_shentsize, section);
      m_sections.push_back(section);
    }
    m_valid = !m_sections.empty();
  }
  bool valid() const { return m_valid; }

  // Defined symbols of a symbol table (SHT_DYNSYM or SHT_SYMTAB) by name; false when there is none.
  bool defined(unsigned tableType, std::map<std::string, Symbol>& out) const {
    bool found = false;
    for (const Elf64_Shdr& table : m_sections) {
      // The entry size divides below, so a table that gives 0 is passed over. sh_link is the
      // number of the section holding the symbol names.
      if (table.sh_type != tableType || table.sh_entsize == 0 || table.sh_link >= m_sections.size()) continue;
      found = true;
      const Elf64_Shdr& names = m_sections[table.sh_link];
      // Entry 0 of an ELF symbol table is reserved and names nothing.
      for (uint64_t k = 1; k < table.sh_size / table.sh_entsize; ++k) {
        Elf64_Sym sym{};
        if (!read(table.sh_offset + k * table.sh_entsize, sym) || sym.st_shndx == SHN_UNDEF) continue;
        if (sym.st_name == 0 || sym.st_name >= names.sh_size) continue;
        const uint64_t at = names.sh_offset + sym.st_name;
        if (at >= m_image.size()) continue;
        // strnlen stops at the end of the file if a name has no zero. A later symbol of the same
        // name replaces an earlier one.
        out[std::string(m_image.data() + at, strnlen(m_image.data() + at, m_image.size() - at))] =
            Symbol{sym.st_value, sym.st_size, static_cast<unsigned>(ELF64_ST_TYPE(sym.st_info)),
                   static_cast<unsigned>(ELF64_ST_BIND(sym.st_info))};
      }
    }
    return found;
  }

 private:
  template <class T>
  bool read(uint64_t offset, T& out) const {
    // Subtracts rather than adding sizeof(T) to the offset: a huge offset from the file could wrap
    // round in the sum and pass.
    if (offset > m_image.size() || m_image.size() - offset < sizeof(T)) return false;
    std::memcpy(&out, m_image.data() + offset, sizeof(T));
    return true;
  }
  std::vector<char> m_image;
  std::vector<Elf64_Shdr> m_sections;
  bool m_valid = false;
};

TEST(ExportTable, HoldsExactlyTheFourNamesOfEachExportedType) {
  ElfSymbols elf(kLibrary);
  ASSERT_TRUE(elf.valid()) << kLibrary;
  std::map<std::string, ElfSymbols::Symbol> dynamic;
  ASSERT_TRUE(elf.defined(SHT_DYNSYM, dynamic));

  std::set<std::string> expected;
  for (const ExportedType& t : exportedTypes())
    for (const std::string& name : t.exportNames()) expected.insert(name);
  // 196 is 49 types with four names each. Two types sharing a name would make the set smaller and
  // fail here.
  ASSERT_EQ(expected.size(), 196u);

  std::set<std::string> exported;
  for (const auto& [name, sym] : dynamic) exported.insert(name);
  EXPECT_EQ(exported, expected);

  for (const ExportedType& t : exportedTypes()) {
    SCOPED_TRACE(t.name);
    const std::vector<std::string> names = t.exportNames();
    // The comparison above has already reported a missing name. Going on would make operator[]
    // insert an empty symbol for it and add misleading failures.
    if (!std::all_of(names.begin(), names.end(), [&](const std::string& n) { return dynamic.count(n); }))
      continue;
    // Relies on the order of exportNames(): factory, property info, compatibility record, data
    // block.
    const auto& factory = dynamic[names[0]];
    const auto& info = dynamic[names[1]];
    const auto& compatibility = dynamic[names[2]];
    const auto& data = dynamic[names[3]];
    EXPECT_EQ(factory.type, STT_FUNC);
    EXPECT_EQ(info.type, STT_FUNC);
    EXPECT_EQ(compatibility.type, STT_OBJECT);
    EXPECT_EQ(compatibility.size, 16u);
    EXPECT_EQ(data.type, STT_OBJECT);
    EXPECT_EQ(data.size, 220u);
    // The data block starts where the 16-byte compatibility record ends, so the two must stay
    // adjacent in the library.
    EXPECT_EQ(data.value, compatibility.value + 16);
    for (const std::string& n : names) EXPECT_EQ(dynamic[n].bind, STB_GLOBAL) << n;
  }
}

// A C++ initialiser of a namespace-scope object would show as a _GLOBAL__sub_I_ function, run from
// .init_array at load (the sanitizers' own module constructors are named otherwise).
TEST(ExportTable, LibraryHasNoStaticInitialisers) {
  ElfSymbols elf(kLibrary);
  std::map<std::string, ElfSymbols::Symbol> all;
  ASSERT_TRUE(elf.defined(SHT_SYMTAB, all)) << "the library is stripped: nothing to check";
  // With a start position of 0, rfind can match only at the beginning of the name, so 0 means the
  // name has the prefix.
  for (const auto& [name, sym] : all) EXPECT_NE(name.rfind("_GLOBAL__sub_I_", 0), 0u) << name;
}

// Loading runs none of the library's code: not one MyAllocate between dlopen and the first call.
// Checked in a fresh process, where the library cannot be loaded already.
TEST(ExportTableDeathTest, LoadingAllocatesNothing) {
  // The threadsafe style runs the test program again for the child instead of only forking, so
  // nothing an earlier test loaded is carried over.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only if the count stands still across dlopen and then grows in the
  // first factory call. The growth matters as much: it shows that the counter does see the
  // library's allocations, without which an unchanged count would prove nothing.
  EXPECT_EXIT(
      {
        const uint64_t before = tekmo::allocationCalls();
        void* handle = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
        const uint64_t loaded = tekmo::allocationCalls();
        auto factory = handle ? reinterpret_cast<frame_test::FactoryFn>(dlsym(handle, "Factory")) : nullptr;
        IUnknown* object = factory ? factory() : nullptr;
        const uint64_t created = tekmo::allocationCalls();
        if (object) object->Release();
        std::fprintf(stderr, "handle %d, load %llu, first call %llu\n", handle != nullptr,
                     static_cast<unsigned long long>(loaded - before),
                     static_cast<unsigned long long>(created - loaded));
        std::_Exit(handle && object && loaded == before && created > loaded ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

class LoadedLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    m_handle = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_handle, nullptr) << dlerror();
  }
  // Runs even when the assertion in SetUp has failed, hence the check for a null handle.
  void TearDown() override {
    if (m_handle) dlclose(m_handle);
  }
  // A missing name is recorded as a failure but does not end the test: the caller gets null, skips
  // that type and goes on with the next.
  template <class T>
  T symbol(const std::string& name) {
    void* address = dlsym(m_handle, name.c_str());
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<T>(address);
  }
  void* m_handle = nullptr;
};

TEST_F(LoadedLibrary, CompatibilityRecordsReadSixThenZerosWithTheDataBlockSixteenBytesOn) {
  // The initialiser fills the other 15 bytes with zero, so the comparison covers the whole record.
  const unsigned char expected[16] = {6};
  for (const ExportedType& t : exportedTypes()) {
    SCOPED_TRACE(t.name);
    const auto* record = symbol<const unsigned char*>("_Compatibility" + t.exportName);
    const auto* data = symbol<const unsigned char*>("_JacData" + t.exportName);
    if (!record || !data) continue;
    EXPECT_EQ(std::memcmp(record, expected, sizeof expected), 0);
    EXPECT_EQ(data - record, 16);
  }
}

TEST_F(LoadedLibrary, EachFactoryCallGivesANewObjectHoldingOneReference) {
  for (const ExportedType& t : exportedTypes()) {
    SCOPED_TRACE(t.name);
    auto factory = symbol<frame_test::FactoryFn>(t.exportName + "Factory");
    if (!factory) continue;
    IUnknown* first = factory();
    IUnknown* second = factory();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->RefCount(), 1u);
    EXPECT_EQ(second->RefCount(), 1u);
    const auto* model = dynamic_cast<QZ_ModelType*>(first);
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->QZ_DefaultDESCRIPTION(), t.description().c_str());
    // model points into the same object as first, so its description has to be read before this
    // release. A result of 0 shows that the factory's reference was the only one.
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_EQ(second->Release(), 0u);
  }
}

TEST_F(LoadedLibrary, PropertyInfoGivesEachTypeItsOwnZeroCell) {
  std::set<void**> cells;
  for (const ExportedType& t : exportedTypes()) {
    SCOPED_TRACE(t.name);
    auto info = symbol<frame_test::PropertyInfoFn>(t.exportName + "PropertyInfo");
    if (!info) continue;
    void** cell = info();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(info(), cell);
    EXPECT_EQ(*cell, nullptr);
    cells.insert(cell);
  }
  // A cell shared by two types would be inserted once and leave the set smaller than the list of
  // types.
  EXPECT_EQ(cells.size(), exportedTypes().size());
}

}  // namespace
