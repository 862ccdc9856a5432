#include "tools/tekmo/cli.h"

#include <cstdlib>

namespace tekmo::cli {

std::string optionValue(const std::vector<std::string>& words, size_t& i) {
  const std::string& word = words[i];
  const size_t eq = word.find('=');
  if (word.rfind("--", 0) == 0 && eq != std::string::npos) return word.substr(eq + 1);
  if (i + 1 >= words.size()) throw UsageError(word + " needs a value");
  return words[++i];
}

std::pair<std::string, std::string> splitAssignment(const std::string& option, const std::string& text) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0)
    throw UsageError("malformed " + option + " \"" + text + "\": expected NAME=VALUE");
  return {text.substr(0, eq), text.substr(eq + 1)};
}

Args parseCommon(const std::vector<std::string>& words) {
  Args args;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "--help" || w == "-h")
      args.help = true;
    else if (w == "--library" || w.rfind("--library=", 0) == 0) {
      args.library = optionValue(words, i);
      if (args.library.empty()) throw UsageError("--library needs the path of a model library");
    } else
      args.words.push_back(w);
  }
  if (args.library.empty()) {
    const char* env = std::getenv("TEKMO_LIBRARY");
    args.library = env && *env ? env : programDirectory() + "/VORTA3.so";
  }
  return args;
}

std::unique_ptr<Library> loadLibrary(const std::string& path) {
  std::string error;
  auto lib = Library::open(path, &error);
  if (!lib) throw std::runtime_error(error);
  return lib;
}

}  // namespace tekmo::cli
