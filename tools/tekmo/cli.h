// Shared pieces of the tekmo commands: the words of a command line, the model library to use, and
// the one-line error convention (a message on stderr, a non-zero exit).
#pragma once
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/driver.h"

namespace tekmo::cli {

// A mistake in what the user asked; the command prints it as one line and exits non-zero.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The words after the command name, with the options every command knows taken out.
struct Args {
  std::vector<std::string> words;
  std::string library;  // --library PATH, else TEKMO_LIBRARY, else VORTA3.so beside tekmo
  bool help = false;    // --help or -h
};
Args parseCommon(const std::vector<std::string>& words);

// The value of an option that takes one (--set X=1 or --set=X=1); moves i past it.
std::string optionValue(const std::vector<std::string>& words, size_t& i);
// NAME=VALUE of an option; UsageError naming the option when malformed.
std::pair<std::string, std::string> splitAssignment(const std::string& option, const std::string& text);

// The library, loaded; UsageError-free: a failure is reported as std::runtime_error.
std::unique_ptr<Library> loadLibrary(const std::string& path);

}  // namespace tekmo::cli

// The commands; each returns the exit status.
int runTypesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runPropertiesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runRunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runScriptCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runProceduresCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runScriptsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
