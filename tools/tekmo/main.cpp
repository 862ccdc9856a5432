// tekmo: the command-line host. Loads a model library (VORTA3.so beside this binary unless
// --library or TEKMO_LIBRARY names another) and shows what its types register and state.
#include <iostream>
#include <string>
#include <vector>

#include "tools/tekmo/cli.h"

#if __has_include("tools/tekmo/resources_command.h")
#include "tools/tekmo/resources_command.h"
#define TEKMO_HAS_RESOURCES 1
#endif

namespace {

const char kUsage[] =
    "usage: tekmo COMMAND [ARGS] [--library PATH]\n"
    "\n"
    "Commands:\n"
    "  types                  the types the model library exports\n"
    "  properties TYPE        the properties a type registers, in order\n"
    "  run TYPE [OPTIONS]     create TYPE, apply settings, state its equations and check them\n"
    "  script TYPE NAME       the text of a script of TYPE\n"
    "  resources              the resources of the model library\n"
    "  procedures [--json]    the procedure classes of the model library\n"
    "\n"
    "The model library is VORTA3.so beside tekmo, or TEKMO_LIBRARY, or --library PATH.\n"
    "Run \"tekmo COMMAND --help\" for the options of a command.\n";

const char kResourcesUsage[] =
    "usage: tekmo resources [--dump TYPE/NAME] [--library PATH]\n"
    "\n"
    "Lists the resources of the model library, or writes the bytes of one.\n";

int resources(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const tekmo::cli::Args common = tekmo::cli::parseCommon(args);
  if (common.help) {
    out << kResourcesUsage;
    return 0;
  }
#ifdef TEKMO_HAS_RESOURCES
  return runResourcesCommand(common.words, out, err, common.library);
#else
  (void)err;
  out << "no resources\n";
  return 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    std::cout << kUsage;
    return words.empty() ? 2 : 0;
  }
  const std::string command = words[0];
  const std::vector<std::string> args(words.begin() + 1, words.end());
  try {
    if (command == "types") return runTypesCommand(args, std::cout, std::cerr);
    if (command == "properties") return runPropertiesCommand(args, std::cout, std::cerr);
    if (command == "run") return runRunCommand(args, std::cout, std::cerr);
    if (command == "script") return runScriptCommand(args, std::cout, std::cerr);
    if (command == "resources") return resources(args, std::cout, std::cerr);
    if (command == "procedures") return runProceduresCommand(args, std::cout, std::cerr);
    throw tekmo::cli::UsageError("unknown command \"" + command + "\"; run \"tekmo --help\"");
  } catch (const tekmo::cli::UsageError& e) {
    std::cerr << "tekmo: " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "tekmo: " << e.what() << '\n';
    return 1;
  }
}
