// tekmo: the command-line host. Loads a model library (VORTA3.so beside this binary unless
// --library or TEKMO_LIBRARY names another) and shows what its types register and state.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "host/text.h"
#include "tools/tekmo/cli.h"
#include "tools/tekmo/resources_command.h"

namespace {

const char kUsage[] =
    "usage: tekmo COMMAND [ARGS] [--library PATH]\n"
    "\n"
    "Commands:\n"
    "  types                  the types the model library exports\n"
    "  properties TYPE        the properties a type registers, in order, with defaults and valid values\n"
    "  run TYPE [OPTIONS]     create TYPE, apply settings, state its equations and check them\n"
    "  script TYPE NAME       the text of a script of TYPE\n"
    "  scripts TYPE           the names of the scripts of TYPE\n"
    "  resources              the resources of the model library\n"
    "  procedures [--json]    the procedure classes of the model library\n"
    "  help [COMMAND|case]    this text, the help of a command, or the case-file and value syntax\n"
    "\n"
    "The model library is VORTA3.so beside tekmo, or TEKMO_LIBRARY, or --library PATH.\n"
    "Run \"tekmo help COMMAND\" or \"tekmo COMMAND --help\" for the options of a command.\n"
    "--version prints the version of tekmo.\n";

const char kResourcesUsage[] =
    "usage: tekmo resources [--dump TYPE/NAME] [--library PATH]\n"
    "\n"
    "Lists the resources of the model library, or writes the bytes of one.\n";

const char kCaseHelp[] =
    "Values, paths and case files of \"tekmo run\"\n"
    "\n"
    "Paths (--set PATH=VALUE, and the names under \"set\" in a case file) start at the object run:\n"
    "  T                         a property of the object\n"
    "  T.UPPER  T.SPEC           a facet: SPEC, LOWER, UPPER, SCALE or RECORD, where the property has it\n"
    "  PVAP(1).PROPMODE          a property of an element of an array of models\n"
    "  P_OUTPHASE(\"S1\")          an element of an array; text indices in double quotes, integers bare,\n"
    "                            several indices separated by commas: X(\"A\", 2)\n"
    "  IN_F.CONNECTION(\"S1\").F   a property of a connection made with --connect IN_F=S1\n"
    "A flowsheet global is set with --global NAME=VALUE, a port is connected with --connect.\n"
    "Values are checked after the assignments have run, so an option's valid list is the one they\n"
    "leave. If one setting is refused, none is applied.\n"
    "\n"
    "Values by the kind of the property:\n"
    "  real         a finite decimal number: 1, -0.5, 1e-05 (not nan, inf or beyond 1.8e308)\n"
    "  integer      -2147483648 to 2147483647\n"
    "  logical      true/false, yes/no or 1/0\n"
    "  SPEC         Free, Fixed, Initial or RateInitial (or 1, 2, 4, 8)\n"
    "  text/option  the text as written; an option only takes one of its valid values\n"
    "  set          a set literal: every element followed by a double quote, in order:\n"
    "                 A\"B\"C\"      the texts A, B and C\n"
    "                 \"A\"         the empty text and A\n"
    "                 1\":4\"7\"    1, 2, 3, 4 and 7 (\":n\" ends a range begun by the element before,\n"
    "                             and must lie above it; at most 10000000 elements)\n"
    "               an empty value is the empty set. Components (--components A,B) may not hold a\n"
    "               double quote, control characters or surrounding blanks.\n"
    "\n"
    "A case file holds the same settings as one JSON object; every key is optional and given once:\n"
    "  {\n"
    "    \"components\": [\"N2\", \"O2\"],\n"
    "    \"componentOptions\": {\"SEGMENTS\": [\"S1\", \"S2\"]},\n"
    "    \"set\": {\"VALIDPHASES\": \"Vapor-Only\", \"T.UPPER\": 500, \"P_OUTPHASE(\\\"S1\\\")\": "
    "\"Liquid1\"},\n"
    "    \"globals\": {\"EPS\": 1e-05},\n"
    "    \"globalStructures\": [{\"name\": \"R-1\", \"type\": \"KOBRXNCFG\", \"set\": {\"NAME\": "
    "\"VALUE\"}},\n"
    "                         {\"name\": \"EC\", \"type\": \"CHEMISTRY\", \"components\": [\"H2O\", "
    "\"H+\"]}],\n"
    "    \"connect\": {\"IN_F\": [\"S1\", \"S2\"], \"OUT_HS\": \"Q1\"}\n"
    "  }\n"
    "Numbers are taken as written. Options on the command line add to the file's settings (a later\n"
    "value of the same property wins); --components replaces the file's list. A global structure\n"
    "takes the run's component list and its options, unless its entry gives its own \"components\".\n"
    "\n"
    "The test library TESTLIB.so (built with the tests) is a small tank model to try all of this on:\n"
    "  tekmo run TESTLIB --library build/default/bin/TESTLIB.so --components A,B \\\n"
    "      --connect IN_F=S1 --set 'IN_F.CONNECTION(\"S1\").F=5' --set T.UPPER=400 --assignments\n";

int resources(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const tekmo::cli::Args common = tekmo::cli::parseCommon(args);
  if (common.help) {
    out << kResourcesUsage;
    return 0;
  }
  return runResourcesCommand(common.words, out, err, common.library);
}

using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

Command commandNamed(const std::string& name) {
  struct Entry {
    const char* name;
    Command run;
  };
  static const Entry kCommands[] = {
      {"types", runTypesCommand},           {"properties", runPropertiesCommand}, {"run", runRunCommand},
      {"script", runScriptCommand},         {"scripts", runScriptsCommand},       {"resources", resources},
      {"procedures", runProceduresCommand},
  };
  for (const auto& c : kCommands)
    if (name == c.name) return c.run;
  return nullptr;
}

int dispatch(const std::vector<std::string>& words) {
  if (words.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string& command = words[0];
  if (command == "--version") {
    std::cout << "tekmo " << TEKMO_VERSION << '\n';
    return 0;
  }
  if (command == "--help" || command == "-h" || command == "help") {
    if (words.size() == 1) {
      std::cout << kUsage;
      return 0;
    }
    if (words.size() == 2 && words[1] == "case") {
      std::cout << kCaseHelp;
      return 0;
    }
    if (Command c = words.size() == 2 ? commandNamed(words[1]) : nullptr)
      return c({"--help"}, std::cout, std::cerr);
    throw tekmo::cli::UsageError("no help on \"" + words.back() + "\"; run \"tekmo help\"");
  }
  if (Command c = commandNamed(command))
    return c(std::vector<std::string>(words.begin() + 1, words.end()), std::cout, std::cerr);
  throw tekmo::cli::UsageError("unknown command \"" + command + "\"; run \"tekmo help\"");
}

// Every message is one line, whatever bytes the user's input held.
void report(const char* message) { std::cerr << "tekmo: " << tekmo::escapeControls(message) << '\n'; }

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  try {
    status = dispatch(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const tekmo::cli::UsageError& e) {
    report(e.what());
    status = 2;
  } catch (const std::exception& e) {
    report(e.what());
    status = 1;
  }
  // Output that did not reach its file (a full disk, a closed pipe) is a failure too.
  if (!std::cout.flush()) {
    std::cout.clear();
    report((std::string("cannot write the output: ") + std::strerror(errno)).c_str());
    return status == 0 ? 1 : status;
  }
  return status;
}
