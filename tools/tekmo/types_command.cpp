// `tekmo types`: the exported types of the model library, the main type first.
#include <ostream>

#include "host/text.h"
#include "tools/tekmo/cli.h"

int runTypesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  const auto common = tekmo::cli::parse("types", args);
  if (common.help) {
    out << "usage: tekmo types [--library PATH]\n\nThe types the model library exports, one per line.\n";
    return 0;
  }
  tekmo::cli::noMoreWords("types", common.words, 0, "no words");
  const auto library = tekmo::cli::loadLibrary(common.library);
  for (const auto& type : library->types()) out << type << '\n';
  return 0;
}
