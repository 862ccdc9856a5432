// Opening a model library and finding its factories.
#include <dlfcn.h>
#include <elf.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <type_traits>

#include "host/run/driver.h"
#include "host/text.h"

namespace tekmo {

std::string programDirectory() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  const std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

namespace {
bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads parts of a file by offset; none reaches past its end. A library file is tens of megabytes
// in a sanitizer build, and its factories are found from a few kilobytes of it.
class FileRanges {
 public:
  FileRanges(const std::string& path, uint64_t size) : m_in(path, std::ios::binary), m_size(size) {}
  bool ok() const { return static_cast<bool>(m_in); }
  uint64_t size() const { return m_size; }

  // The bytes from offset on, at most count of them: fewer at the end of the file.
  bool read(uint64_t offset, uint64_t count, std::string& out) {
    out.clear();
    if (offset >= m_size) return true;
    out.resize(static_cast<size_t>(std::min(count, m_size - offset)));
    return readInto(offset, out.data(), out.size());
  }
  // A record of the file's headers, whole or not at all.
  template <class T>
  bool readAt(uint64_t offset, T& out) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (offset > m_size || m_size - offset < sizeof(T)) return false;
    return readInto(offset, reinterpret_cast<char*>(&out), sizeof(T));
  }

 private:
  bool readInto(uint64_t offset, char* to, size_t count) {
    m_in.clear();
    m_in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(m_in.read(to, static_cast<std::streamsize>(count)));
  }

  std::ifstream m_in;
  uint64_t m_size;
};

// Whether the address space has room for a mapping of `size` bytes: the loader maps the whole
// library at once, and when it cannot, that is memory run out, not a damaged library.
bool roomFor(uint64_t size) {
  if (size == 0 || size > SIZE_MAX) return true;
  void* at =
      mmap(nullptr, static_cast<size_t>(size), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (at == MAP_FAILED) return errno != ENOMEM;
  munmap(at, static_cast<size_t>(size));
  return true;
}

std::string stemOf(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace

// The machine this program runs on: a library built for another cannot be loaded into it.
#if defined(__x86_64__)
constexpr uint16_t kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kMachine = EM_AARCH64;
#else
constexpr uint16_t kMachine = EM_NONE;  // not checked
#endif

std::vector<std::string> factorySymbols(const std::string& path, std::string* error, uint64_t* loadSpan) {
  auto fail = [&](const std::string& why) {
    if (error) *error = shownPath(path) + ": " + why;
    return std::vector<std::string>{};
  };
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail("is a directory");
  if (!S_ISREG(info.st_mode)) return fail("is not a regular file");
  FileRanges file(path, static_cast<uint64_t>(info.st_size));
  if (!file.ok()) return fail(std::string("cannot be read: ") + std::strerror(errno));
  Elf64_Ehdr header;
  if (!file.readAt(0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64)
    return fail("not a 64-bit ELF library");
  if (header.e_ident[EI_DATA] != ELFDATA2LSB || (kMachine != EM_NONE && header.e_machine != kMachine))
    return fail("a library built for another machine (ELF machine " + std::to_string(header.e_machine) + ")");
  if (header.e_type != ET_DYN) return fail("not a shared library");
  // The loader maps every loadable segment from the file; one reaching past its end (a truncated
  // copy) would fault on first touch, so it is refused before the loader sees it.
  if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0) return fail("bad program headers");
  uint64_t lowest = UINT64_MAX, highest = 0;
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    if (!file.readAt(header.e_phoff + uint64_t{i} * sizeof(Elf64_Phdr), segment))
      return fail("truncated or damaged (a program header lies past its end)");
    if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC) continue;
    if (segment.p_offset > file.size() || segment.p_filesz > file.size() - segment.p_offset)
      return fail("truncated or damaged (a segment reaches past its end)");
    if (segment.p_type != PT_LOAD) continue;
    lowest = std::min(lowest, segment.p_vaddr);
    highest = std::max(highest, segment.p_vaddr + std::min(segment.p_memsz, UINT64_MAX - segment.p_vaddr));
  }
  if (loadSpan) *loadSpan = highest > lowest ? highest - lowest : 0;
  if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shoff > file.size() ||
      uint64_t{header.e_shnum} * sizeof(Elf64_Shdr) > file.size() - header.e_shoff)
    return fail("truncated or damaged (bad section table)");

  std::vector<std::string> out;
  std::string table, names;
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr symbols;
    if (!file.readAt(header.e_shoff + uint64_t{i} * header.e_shentsize, symbols))
      return fail("truncated or damaged (bad section table)");
    if (symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize == 0) continue;
    Elf64_Shdr namesSection;
    if (!file.readAt(header.e_shoff + uint64_t{symbols.sh_link} * header.e_shentsize, namesSection))
      return fail("truncated or damaged (bad symbol names)");
    // Entry k is read at k * sh_entsize from the table's start; all of them lie in the file.
    const uint64_t count = symbols.sh_size / symbols.sh_entsize;
    if (count > 0 && (symbols.sh_offset > file.size() ||
                      (count - 1) > (file.size() - symbols.sh_offset) / symbols.sh_entsize ||
                      file.size() - symbols.sh_offset - (count - 1) * symbols.sh_entsize < sizeof(Elf64_Sym)))
      return fail("truncated or damaged (bad symbol table)");
    const uint64_t span = count == 0 ? 0 : (count - 1) * symbols.sh_entsize + sizeof(Elf64_Sym);
    if (!file.read(symbols.sh_offset, span, table) ||
        !file.read(namesSection.sh_offset, namesSection.sh_size, names))
      return fail("cannot be read");
    for (uint64_t k = 0; k < count; ++k) {
      Elf64_Sym sym;
      std::memcpy(&sym, table.data() + k * symbols.sh_entsize, sizeof sym);
      if (sym.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(sym.st_info) != STT_FUNC) continue;
      if (sym.st_name >= names.size()) continue;
      const char* start = names.data() + sym.st_name;
      const std::string name(start, strnlen(start, names.size() - sym.st_name));
      if (endsWith(name, "Factory")) out.push_back(name);
    }
  }
  return out;
}

std::unique_ptr<Library> Library::open(const std::string& path, std::string* error) {
  if (path.empty()) {
    if (error) *error = "cannot load the model library: no path given";
    return nullptr;
  }
  std::string why;
  uint64_t span = 0;
  const auto symbols = factorySymbols(path, &why, &span);
  if (!why.empty()) {
    if (error) *error = "cannot load the model library " + why;
    return nullptr;
  }
  if (symbols.empty()) {
    if (error)
      *error = "cannot load the model library " + shownPath(path) +
               ": it is no model library (it exports no factory)";
    return nullptr;
  }
  // The main type has no name of its own in the library: it is named after the file, which so must
  // be a name as the user's are (every command line, listing and message prints it as it is) and must
  // not take the name of another of its types (a copy of the library named after one of its other
  // types would list that type twice and run the main type under its name).
  const bool hasMain = std::find(symbols.begin(), symbols.end(), "Factory") != symbols.end();
  if (const std::string stem = stemOf(path); hasMain && (stem.empty() || !goodName("type name", stem, &why))) {
    if (error)
      *error = "cannot load the model library " + shownPath(path) + ": its main type is named after the file, " +
               (stem.empty() ? std::string("whose name gives none before its first dot") : "and its " + why) +
               ": rename the file";
    return nullptr;
  }
  if (hasMain)
    for (const std::string& s : symbols)
      if (s != "Factory" && equalFolded(s.substr(0, s.size() - std::strlen("Factory")), stemOf(path))) {
        if (error)
          *error = "cannot load the model library " + shown(path) +
                   ": its main type is named after the file, and " + shown(stemOf(path)) +
                   " is the name of another of its types: name the file after the main type";
        return nullptr;
      }
  // A bare file name means the file here, not a search of the loader's directories.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle && !roomFor(span)) throw std::bad_alloc();
  if (!handle) {
    // The loader's message starts with the file's name, which ours gives already.
    const char* raw = dlerror();
    std::string message = raw ? raw : "the loader gave no reason";
    if (message.rfind(file + ": ", 0) == 0) message.erase(0, file.size() + 2);
    if (error) *error = "cannot load the model library " + shownPath(path) + ": " + message;
    return nullptr;
  }
  std::unique_ptr<Library> lib(new Library);
  lib->m_handle = handle;
  lib->m_path = path;
  for (const std::string& s : symbols)
    if (s != "Factory") lib->m_types.push_back(s.substr(0, s.size() - std::strlen("Factory")));
  std::sort(lib->m_types.begin(), lib->m_types.end());
  if (hasMain) {
    lib->m_mainType = stemOf(path);
    lib->m_types.insert(lib->m_types.begin(), lib->m_mainType);
  }
  return lib;
}

std::unique_ptr<Library> Library::linked(const std::string& mainType, Factory main,
                                         const std::vector<std::pair<std::string, Factory>>& others) {
  std::unique_ptr<Library> lib(new Library);
  lib->m_mainType = mainType;
  lib->m_linked = others;
  std::sort(lib->m_linked.begin(), lib->m_linked.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  lib->m_linked.insert(lib->m_linked.begin(), {mainType, main});
  for (const auto& [type, factory] : lib->m_linked) lib->m_types.push_back(type);
  return lib;
}

Library::~Library() {
  if (m_handle) dlclose(m_handle);
}

Library::Factory Library::factory(const std::string& type) const {
  if (!m_handle) {
    for (const auto& [t, f] : m_linked)
      if (equalFolded(t, type)) return f;
    return nullptr;
  }
  for (const std::string& t : m_types) {
    if (!equalFolded(t, type)) continue;
    const std::string symbol = t == m_mainType ? "Factory" : t + "Factory";
    return reinterpret_cast<Factory>(dlsym(m_handle, symbol.c_str()));
  }
  return nullptr;
}

}  // namespace tekmo
