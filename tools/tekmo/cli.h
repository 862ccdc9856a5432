// Shared pieces of the tekmo commands: the words of a command line, the model library to use, and
// the one-line error convention (a message on stderr; exit status 2 for refused input, 1 for
// problems the checks found).
#pragma once
#include <exception>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/run/driver.h"

namespace tekmo::cli {

// Input the command refuses: a mistake in the command line, a file or library that cannot be used,
// a setting that cannot be right. The command prints it as one line and exits with status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Memory ran out: one line saying what the command was doing ("out of memory while STAGE: DETAIL").
// The text is made in place, without allocating.
class OutOfMemory : public std::exception {
 public:
  OutOfMemory(std::string_view stage, std::string_view detail) noexcept;
  const char* what() const noexcept override { return m_text; }

 private:
  char m_text[4352];  // a stage and a path shown whole
};

// Memory ran out while the command was at STAGE: says so in one line on err, after what out holds,
// and ends the process with status 1 at once. The handler that calls it holds the command's objects
// alive: taking them apart needs memory of its own, and nothing is left to do. The detail is the
// number of live elements, or the model library's path for a command that makes no object.
[[noreturn]] void quitOutOfMemory(std::ostream& out, std::ostream& err, std::string_view stage) noexcept;
[[noreturn]] void quitOutOfMemory(std::ostream& out, std::ostream& err, std::string_view stage,
                                  const Library& library) noexcept;

// The run passed its budget (budget.h): says so in one line on err, after what out holds, and ends the
// process with status 2 at once, the command's objects held as quitOutOfMemory holds them.
[[noreturn]] void quitPastBudget(std::ostream& out, std::ostream& err, const std::string& line) noexcept;

// An option a command knows: a flag, or one that takes a value as --name=VALUE or --name VALUE.
struct Option {
  const char* name;  // with its dashes: "--set"
  bool takesValue = false;
  bool once = false;  // given twice is a mistake (always so for a flag)
};

// A command line split by the usual conventions: options (with their values, in order) and the
// other words. --help/-h and --library are known to every command.
struct Args {
  std::vector<std::string> words;
  std::vector<std::pair<std::string, std::string>> options;
  std::string library;  // --library PATH, else TEKMO_LIBRARY, else VORTA3.so beside tekmo
  bool help = false;

  bool has(std::string_view option) const;
  std::optional<std::string> value(std::string_view option) const;  // the last one given
};
Args parse(const std::string& command, const std::vector<std::string>& words,
           std::initializer_list<Option> options = {});

// NAME=VALUE of an option; UsageError naming the option when malformed.
std::pair<std::string, std::string> splitAssignment(const std::string& option, const std::string& text);

// At most `most` words for a command that takes what `takes` says ("one TYPE"): UsageError naming the
// first word too many, in the same words for every command.
void noMoreWords(const std::string& command, const std::vector<std::string>& words, size_t most,
                 const std::string& takes);

// The model library, opened the way every command opens it; UsageError when it cannot be,
// OutOfMemory when memory is too short to load it.
std::unique_ptr<Library> loadLibrary(const std::string& path);

// The object of type in session, made in place: the session lives past the caller's try, since
// memory run out ends the process without taking it apart. UsageError for a type the library lacks.
void createObject(std::optional<Session>& session, const Library& library, const std::string& type);

}  // namespace tekmo::cli

// The commands; each returns the exit status.
int runTypesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runPropertiesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runRunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runScriptCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runProceduresCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runScriptsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runResourcesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
