// `tekmo resources`: lists the resources of the model library, or writes the bytes of one of them.
#include <algorithm>
#include <iomanip>
#include <new>
#include <ostream>

#include "host/resources.h"
#include "host/text.h"
#include "tools/tekmo/cli.h"

namespace {

// Reads the resource table from the file of the opened library, then either prints an aligned
// listing or writes the raw bytes of the one resource that --dump names. A table that can't be
// read and a name that isn't found both leave as a UsageError. Memory running out goes to
// quitOutOfMemory, which needs the library, so that is opened outside the try block.
const char kUsage[] =
    "usage: tekmo resources [--dump TYPE/NAME] [--library PATH]\n"
    "\n"
    "Lists the resources of the model library (type/name, language, code page, size), or writes the\n"
    "bytes of one of them: --dump TYPE/NAME, where \"#16/#1\" names a numbered type and name.\n";

std::string label(const tekmo::Resource& r) { return r.type.str() + "/" + r.name.str(); }

void list(const tekmo::ResourceTable& table, std::ostream& out) {
  // Starts at 8, the length of the heading RESOURCE, so short labels can't push the columns out of
  // line; a longest label of 12 characters makes it 12.
  size_t width = 8;
  for (const tekmo::Resource& r : table.list()) width = std::max(width, label(r).size());
  out << std::left << std::setw(static_cast<int>(width)) << "RESOURCE"
      << "  LANGUAGE  CODEPAGE  BYTES\n";
  for (const tekmo::Resource& r : table.list())
    out << std::left << std::setw(static_cast<int>(width)) << label(r) << "  " << std::setw(8) << r.language
        << "  " << std::setw(8) << r.codePage << "  " << r.bytes.size() << "\n";
}

// Splits at the first slash: "#16/#1" has it at 3, giving "#16" and "#1", while any later slash
// stays in the name. The first match wins, and the reference returned is good only while the table
// lives.
const tekmo::Resource& find(const tekmo::ResourceTable& table, const std::string& what) {
  const size_t slash = what.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == what.size())
    throw tekmo::cli::UsageError("resources: --dump takes TYPE/NAME, not " + tekmo::shown(what));
  const auto type = tekmo::ResourceId::parse(std::string_view(what).substr(0, slash));
  const auto name = tekmo::ResourceId::parse(std::string_view(what).substr(slash + 1));
  for (const tekmo::Resource& r : table.list())
    if (r.type.matches(type) && r.name.matches(name)) return r;
  throw tekmo::cli::UsageError("the library has no resource " + tekmo::shown(what) +
                               "; \"tekmo resources\" lists them");
}

}  // namespace

int runResourcesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto common = tekmo::cli::parse("resources", args, {{"--dump", true, true}});
  if (common.help) {
    out << kUsage;
    return 0;
  }
  if (!common.words.empty()) tekmo::cli::noMoreWords("resources", common.words, 0, "no words");
  // The library is opened as every command opens it (so a damaged file is refused before it is
  // mapped), then its resources are read from its file.
  const auto library = tekmo::cli::loadLibrary(common.library);
  try {
    const tekmo::ResourceTable table = tekmo::ResourceTable::fromFile(library->path());
    if (const auto what = common.value("--dump")) {
      const tekmo::Resource& r = find(table, *what);
      // Nothing is added, not even a line end, so the output is exactly the resource's bytes.
      out.write(r.bytes.data(), static_cast<std::streamsize>(r.bytes.size()));
      return 0;
    }
    list(table, out);
    return 0;
  } catch (const tekmo::ResourceError& e) {
    throw tekmo::cli::UsageError(e.what());
  } catch (const std::bad_alloc&) {
    tekmo::cli::quitOutOfMemory(out, err, "reading the resources", *library);
  }
}
