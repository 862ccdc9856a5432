/*
 * Turns a command line into options and words, opens the model library, and ends the process when
 * memory or the budget runs out. parse fills an Args, whose has and value then answer from the
 * stored options, and settles the library path that loadLibrary can open. Refused input leaves as
 * a UsageError for the caller to print. The quit functions instead print their own line and never
 * return.
 */
#include "tools/tekmo/cli.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <ostream>

#include "host/properties.h"
#include "host/text.h"

namespace tekmo::cli {

bool Args::has(std::string_view option) const {
  return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == option; });
}

// Searches from the back, so the last one given wins. A given but empty value comes back as an
// empty string, not as nullopt.
std::optional<std::string> Args::value(std::string_view option) const {
  for (auto o = options.rbegin(); o != options.rend(); ++o)
    if (o->first == option) return o->second;
  return std::nullopt;
}

Args parse(const std::string& command, const std::vector<std::string>& words,
           std::initializer_list<Option> known) {
  static const Option kLibrary{"--library", true, true};
  Args args;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "--help" || w == "-h") {
      // Parsing goes on after this, so a mistake in a later word still throws.
      args.help = true;
      continue;
    }
    // A lone "-" is a word (standard input, where a file is expected); every other dash starts an option.
    if (w.empty() || w[0] != '-' || w == "-") {
      args.words.push_back(w);
      continue;
    }
    // Only the first '=' splits: "--set=A=1" gives the name "--set" and the value "A=1". Without
    // one, eq is npos and substr takes the whole word.
    const size_t eq = w.find('=');
    const std::string name = w.substr(0, eq);
    const Option* option = name == kLibrary.name ? &kLibrary : nullptr;
    for (const Option& o : known)
      if (name == o.name) option = &o;
    if (!option)
      throw UsageError(command + ": unknown option " + shown(name) + "; run \"tekmo help " + command + "\"");
    // A flag given again says nothing more: a mistake, as a value given twice where one is taken.
    if ((option->once || !option->takesValue) && args.has(option->name))
      throw UsageError(name + " is given twice");
    std::string value;
    if (!option->takesValue) {
      if (eq != std::string::npos) throw UsageError(name + " takes no value");
    } else if (eq != std::string::npos) {
      value = w.substr(eq + 1);
    } else {
      // An option's value is never the next option: "--set --json" misses its value.
      if (i + 1 >= words.size() || words[i + 1].rfind("--", 0) == 0)
        throw UsageError(name + " needs a value");
      // Steps past the value so that the loop doesn't read it again as a word. Values such as "-5"
      // or "-" pass here; one that starts with "--" needs the '=' form.
      value = words[++i];
    }
    args.options.emplace_back(name, std::move(value));
  }
  if (auto library = args.value(kLibrary.name)) {
    if (library->empty()) throw UsageError("--library needs the path of a model library");
    args.library = *library;
  } else {
    // An empty TEKMO_LIBRARY counts as unset, while an empty --library is refused above.
    const char* env = std::getenv("TEKMO_LIBRARY");
    args.library = env && *env ? env : programDirectory() + "/VORTA3.so";
  }
  return args;
}

std::pair<std::string, std::string> splitAssignment(const std::string& option, const std::string& text) {
  const size_t eq = text.find('=');
  // The name must not be empty, but the value may be: "A=" gives {"A", ""}.
  if (eq == std::string::npos || eq == 0)
    throw UsageError("malformed " + option + " " + shown(text) + ": expected NAME=VALUE");
  return {text.substr(0, eq), text.substr(eq + 1)};
}

void noMoreWords(const std::string& command, const std::vector<std::string>& words, size_t most,
                 const std::string& takes) {
  if (words.size() > most)
    throw UsageError(command + " takes " + takes + ": " + shown(words[most]) + " is one word too many");
}

OutOfMemory::OutOfMemory(std::string_view stage, std::string_view detail) noexcept {
  // The views need not end in a null, so their lengths are passed as precisions; snprintf cuts
  // what doesn't fit.
  std::snprintf(m_text, sizeof m_text, "out of memory while %.*s: %.*s", static_cast<int>(stage.size()),
                stage.data(), static_cast<int>(detail.size()), detail.data());
}

namespace {
[[noreturn]] void quit(std::ostream& out, std::ostream& err, const OutOfMemory& failure) noexcept {
  try {
    out.flush();
    err << "tekmo: " << failure.what() << '\n';
    err.flush();
  } catch (...) {
  }
  // _Exit runs no destructors and need not flush streams, hence the flushes above. An exception
  // there is swallowed, so the status stays 1.
  std::_Exit(1);
}
}  // namespace

void quitPastBudget(std::ostream& out, std::ostream& err, const std::string& line) noexcept {
  try {
    out.flush();
    err << "tekmo: " << escapeControls(line) << '\n';
    err.flush();
  } catch (...) {
  }
  std::_Exit(2);
}

void quitOutOfMemory(std::ostream& out, std::ostream& err, std::string_view stage) noexcept {
  // On the stack, as the heap may be exhausted; the longest 64-bit count takes 30 bytes with its
  // null.
  char elements[32];
  std::snprintf(elements, sizeof elements, "%lld elements", static_cast<long long>(tekmo::liveElements()));
  quit(out, err, OutOfMemory(stage, elements));
}

void quitOutOfMemory(std::ostream& out, std::ostream& err, std::string_view stage,
                     const Library& library) noexcept {
  // The path is shown as loading it shows it, where the memory for that is left.
  try {
    quit(out, err, OutOfMemory(stage, shownPath(library.path())));
  } catch (const std::bad_alloc&) {
    // Reached only when building the shown path throws, since quit is noexcept; this fixed text
    // needs no allocation.
    quit(out, err, OutOfMemory(stage, "the model library"));
  }
}

void createObject(std::optional<Session>& session, const Library& library, const std::string& type) {
  // Replaces any session already held. If create then fails, the new session stays in place
  // without its object.
  session.emplace(library);
  std::string error;
  if (!session->create(type, &error)) throw UsageError(error);
}

std::unique_ptr<Library> loadLibrary(const std::string& path) {
  std::string error;
  try {
    auto lib = Library::open(path, &error);
    if (!lib) throw UsageError(error);
    return lib;
  } catch (const std::bad_alloc&) {
    throw OutOfMemory("loading the model library", shownPath(path));
  }
}

}  // namespace tekmo::cli
