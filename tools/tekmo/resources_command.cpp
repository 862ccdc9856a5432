#include "tools/tekmo/resources_command.h"

#include <dlfcn.h>

#include <algorithm>
#include <iomanip>
#include <memory>

#include "host/resources.h"

namespace {

constexpr const char* kUsage = "usage: tekmo resources [--dump TYPE/NAME]\n";

struct LibraryCloser {
  void operator()(void* handle) const { dlclose(handle); }
};

std::string label(const tekmo::Resource& r) { return r.type.str() + "/" + r.name.str(); }

void list(const tekmo::ResourceTable& table, std::ostream& out) {
  size_t width = 8;
  for (const tekmo::Resource& r : table.list()) width = std::max(width, label(r).size());
  out << std::left << std::setw(static_cast<int>(width)) << "RESOURCE"
      << "  LANGUAGE  CODEPAGE  BYTES\n";
  for (const tekmo::Resource& r : table.list())
    out << std::left << std::setw(static_cast<int>(width)) << label(r) << "  " << std::setw(8) << r.language
        << "  " << std::setw(8) << r.codePage << "  " << r.bytes.size() << "\n";
}

int dump(const tekmo::ResourceTable& table, const std::string& what, std::ostream& out, std::ostream& err) {
  const size_t slash = what.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == what.size()) {
    err << "tekmo resources: expected TYPE/NAME, got \"" << what << "\"\n" << kUsage;
    return 2;
  }
  const auto type = tekmo::ResourceId::parse(std::string_view(what).substr(0, slash));
  const auto name = tekmo::ResourceId::parse(std::string_view(what).substr(slash + 1));
  for (const tekmo::Resource& r : table.list()) {
    if (!r.type.matches(type) || !r.name.matches(name)) continue;
    out.write(r.bytes.data(), static_cast<std::streamsize>(r.bytes.size()));
    out.flush();
    return out ? 0 : 1;
  }
  err << "tekmo resources: the library has no resource " << what << "\n";
  return 1;
}

}  // namespace

int runResourcesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const std::string& libraryPath) {
  const bool dumping = !args.empty() && args[0] == "--dump";
  if (!(args.empty() || (dumping && args.size() == 2))) {
    err << kUsage;
    return 2;
  }
  // Resources belong to a loaded library: load it as the host would, then read them from its file.
  std::unique_ptr<void, LibraryCloser> library(dlopen(libraryPath.c_str(), RTLD_LAZY | RTLD_LOCAL));
  if (!library) {
    const char* why = dlerror();
    err << "tekmo resources: cannot load " << libraryPath << ": " << (why != nullptr ? why : "unknown error")
        << "\n";
    return 1;
  }
  try {
    const tekmo::ResourceTable table = tekmo::ResourceTable::ofLibrary(library.get());
    if (dumping) return dump(table, args[1], out, err);
    list(table, out);
    return 0;
  } catch (const tekmo::ResourceError& e) {
    err << "tekmo resources: " << e.what() << "\n";
    return 1;
  }
}
