// Model library files as `tekmo resources` and every other command read them before the loader
// sees them: the checks of the ELF headers, the factory names from the symbol table and the
// resource section. A damaged or foreign file is an answer; a crash or a read past the end is not.
// Nothing here is loaded: the bytes are read as a file only.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "host/resources.h"
#include "host/run/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The readers take a path: the input becomes a file in memory, named through /proc.
  static const int fd = memfd_create("library", 0);
  if (fd < 0) return 0;
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  std::string why;
  (void)tekmo::factorySymbols(path, &why);
  try {
    (void)tekmo::ResourceTable::fromFile(path);
  } catch (const tekmo::ResourceError&) {
  }
  return 0;
}
