// tekmo: the command-line host. Loads a model library (VORTA3.so beside this binary unless
// --library or TEKMO_LIBRARY names another) and shows what its types register and state.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "host/text.h"
#include "tools/tekmo/cli.h"

namespace {

// Turns a command line into one call of a command function, and the outcome into an exit status.
// dispatch answers the version and help words itself and finds the function for other words
// through commandNamed; that function writes to the streams it is handed and returns its status.
// Refusals travel as exceptions: dispatch and the commands throw, and main turns what reaches it
// into a line on stderr through report and a status of 2 or 1. Standard output is flushed and
// tested last, so a write that failed during the command still changes a status of 0.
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
    "  help [COMMAND|case]    this text (so does tekmo alone), the help of a command, or the\n"
    "                         case-file and value syntax\n"
    "\n"
    "  --version              the version of tekmo\n"
    "\n"
    "The model library is the file --library PATH names (a relative path is taken from the current\n"
    "folder), else the one TEKMO_LIBRARY names, else VORTA3.so beside tekmo; every command opens it\n"
    "alike and refuses a file that is no model library for this machine.\n"
    "Options take their value as --option=VALUE or --option VALUE.\n"
    "Run \"tekmo help COMMAND\" or \"tekmo COMMAND --help\" for the options of a command.\n"
    "\n"
    "Exit status: 0 done; 1 problems found by the checks of \"run\" (listed on stderr), output that\n"
    "could not be written, or memory run out (one line on stderr); 2 a refused command line, library,\n"
    "case file or setting (one line on stderr, nothing applied), or a run past its budget of memory or\n"
    "processor time (one line naming its counts; \"tekmo help run\").\n"
    "\n"
    "Examples:\n"
    "  tekmo types\n"
    "  tekmo properties VORTA3\n"
    "  tekmo run VORTA3 --summary\n"
    "  tekmo scripts VORTA3\n";

// The pieces below join into one literal, so each printed line needs its own \n. Two pieces carry
// none: the one ending in the P_OUTPHASE key and the one ending in --set. Each runs on into the
// next piece, and a \n there would break an example that users copy. The triple backslashes print
// as \" because the path is a JSON key there: P_OUTPHASE(\"S1\") in the case file is read as
// P_OUTPHASE("S1").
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
    "  CFG1.RXNPARAM(\"R1\").PRE_EXP\n"
    "                            a property of the run's global structure CFG1: what its entry's \"set\"\n"
    "                            names RXNPARAM(\"R1\").PRE_EXP (a model that only reads a value says\n"
    "                            where it lives)\n"
    "A flowsheet global is set with --global NAME=VALUE, a port is connected with --connect.\n"
    "\n"
    "What is checked, after the assignments have run (so against what they leave):\n"
    "  - an option's value stands in its valid list;\n"
    "  - a value the user sets lies within the property's bounds (LOWER..UPPER), and so does a\n"
    "    --global value;\n"
    "  - a LOWER or UPPER the user sets leaves the lower bound not above the upper;\n"
    "  - a SCALE the user sets is positive;\n"
    "  - a --global is one the object refers to, a component-list option one that it reads.\n"
    "Before anything runs: names of components, connections and global structures are UTF-8 text\n"
    "of at most 256 bytes without control characters, double quotes or surrounding blanks; at most\n"
    "1000 components, 1000 connections and 1000 global structures. A global structure's name is a\n"
    "plain name, as a path's first part is: ASCII letters, digits and underscores, not starting with a\n"
    "digit, or such names joined by dots (CFG1, R_1, Chemistry.EC; not R-1 or CFG.1).\n"
    "Counts that size the run, each at most (past these a run outgrows 2 GB or a minute):\n"
    "  50    a polymer structure's monomers NMON, catalysts NCAT and other roles (NCOCAT, NPRECAT,\n"
    "        NINI, NCINI, NINH, NAG, NSOL, NH2, NPOI, NDONOR, NBYP, N_SI)\n"
    "  100   sites NSITES, or the component-list option SITES\n"
    "  1000  reaction configurations NRXNCFG, user reaction IDs NURID\n"
    "  3000  segments SEGS, or the elements of SEGSSET\n"
    "  4000  elements of a list given for an index set (RXNSET) or of a component-list option\n"
    "        (SEGMENTS)\n"
    "  5000  kinetic classes NCLS, concentration types NCONCTYPE, adsorption terms NADSTERM,\n"
    "        reactions NR of a user reaction, gel-effect correlations NGEL\n"
    "and none below zero. Together, the counts share the 2 GB a run takes (each configuration's 4000\n"
    "custom reactions take about all of it, 3000 segments of the DIERS profile two thirds of it): a\n"
    "run whose counts add up past it is refused before it is made, and one that passes it as it runs\n"
    "(or passes a minute of processor time) stops at once, in one line that names the counts, exit\n"
    "status 2 (\"tekmo help run\": --memory-budget, --time-budget).\n"
    "If one setting is refused, none is applied and tekmo exits with status 2.\n"
    "\n"
    "Values by the kind of the property:\n"
    "  real         a finite decimal number: 1, -0.5, 1e-05 (not nan, inf or beyond 1.8e308)\n"
    "  integer      -2147483648 to 2147483647\n"
    "  logical      true/false, yes/no or 1/0\n"
    "  SPEC         Free, Initial, Fixed or RateInitial (or 1, 2, 4, 8)\n"
    "  text/option  the text as written; an option only takes one of its valid values\n"
    "  set          a set literal: every element followed by a double quote, in order:\n"
    "                 A\"B\"C\"      the texts A, B and C\n"
    "                 \"A\"         the empty text and A\n"
    "                 1\":4\"7\"    1, 2, 3, 4 and 7 (\":n\" ends a range begun by the element before,\n"
    "                             and must lie above it; at most 10000000 elements)\n"
    "               an empty value is the empty set.\n"
    "\n"
    "A case file (--case FILE, or --case - for standard input; a pipe such as --case <(jq . f) is\n"
    "read alike) holds the same settings as one JSON object, in at most 64 MiB (a larger file is\n"
    "refused unread); every key is optional and given once, and a path under \"set\" or \"globals\"\n"
    "once whatever its spelling (case, blanks). One for VORTA3:\n"
    "  {\n"
    "    \"components\": [\"N2\", \"O2\"],\n"
    "    \"componentOptions\": {\"SEGMENTS\": [\"S1\", \"S2\"]},\n"
    "    \"set\": {\"VALIDPHASES\": \"Vapor-Only\", \"T.UPPER\": 500, \"P_OUTPHASE(\\\"S1\\\")\": "
    "\"Vapor\"},\n"
    "    \"globals\": {\"EPS\": 1e-05},\n"
    "    \"globalStructures\": [{\"name\": \"R1\", \"type\": \"KOBRXNCFG\",\n"
    "                          \"set\": {\"PROPOPTION\": \"Rigorous\"}},\n"
    "                         {\"name\": \"Chemistry.EC\", \"type\": \"CHEMISTRY\",\n"
    "                          \"components\": [\"H2O\", \"H+\"]}],\n"
    "    \"connect\": {\"IN_F\": [\"F1\", \"F2\"], \"OUT_P\": \"S1\", \"OUT_HS\": \"Q1\"}\n"
    "  }\n"
    "Numbers are taken as written. Options on the command line add to the file's settings (a later\n"
    "value of the same property wins); --components replaces the file's list. A global structure\n"
    "takes the run's component list and its options, unless its entry gives its own \"components\".\n"
    "True components (VORTA3 with an electrolyte chemistry, in the phase cases Liquid-Only and\n"
    "Vapor-Liquid) need two component-list options: \"TRUE-COMP\": [\"Yes\"] (Yes or No) and\n"
    "\"CHEMISTRY\": [\"EC\"]; the reactor finds the chemistry as the global structure named \"Chemistry.\"\n"
    "followed by that value (here \"Chemistry.EC\", of type CHEMISTRY).\n"
    "\n"
    "Sample cases in tests/data/ of the source tree, run from its top folder (docs/manual.md tells more):\n"
    "  tekmo run PROPS_EFLASH --case tests/data/props_eflash_case.json  # electrolyte flash, chemistry\n"
    "  tekmo run VORTA3 --case tests/data/free_radical_case.json  # free-radical polymerisation\n"
    "  tekmo run VORTA3 --case tests/data/ziegler_natta_case.json  # Ziegler-Natta polymerisation\n"
    "  tekmo run VORTA3 --case tests/data/reactor_power_law_case.json  # two power-law reactions\n"
    "  tekmo run VORTA3 --case tests/data/reactor_heats_case.json  # power law, heats, R1 reversible\n"
    "  tekmo run VORTA3 --case tests/data/reactor_lhhw_case.json  # one LHHW reaction, two adsorption terms\n"
    "  tekmo run VORTA3 --case tests/data/reactor_glhhw_case.json  # one GLHHW class and reaction\n"
    "  tekmo run VORTA3 --case tests/data/reactor_equilibrium_case.json  # one equilibrium reaction\n"
    "  tekmo run VORTA3 --case tests/data/reactor_custom_case.json  # one custom reaction\n"
    "  tekmo run VORTA3 --case tests/data/reactor_user_reaction_case.json  # user reactions\n"
    "  tekmo run VORTA3 --case tests/data/reactor_five_classes_case.json  # every reaction class at once\n"
    "  tekmo run VORTA3 --case tests/data/reactor_true_components_case.json  # true components\n"
    "A member of a global structure is set from the command line by the structure's name first:\n"
    "  tekmo run VORTA3 --case tests/data/reactor_power_law_case.json --set "
    "'CFG1.RXNPARAM(\"R1\").PRE_EXP=2.5'\n"
    "\n"
    "The test library TESTLIB.so (built with the tests) is a small tank model to try all of this on\n"
    "(its equations state none of the tank's temperature, pressure and limits, so a run gives them):\n"
    "  tekmo run TESTLIB --library build/default/bin/TESTLIB.so --components A \\\n"
    "      --connect IN_F=S1 --set 'IN_F.CONNECTION(\"S1\").F=5' --set T.UPPER=400 --assignments \\\n"
    "      --set T.SPEC=Fixed --set P.SPEC=Fixed --set F_MAX.SPEC=Fixed --set P_MIN.SPEC=Fixed \\\n"
    "      --set P_MAX.SPEC=Fixed --set DEL_PL.SPEC=Fixed --set DEL_PU.SPEC=Fixed\n";

using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// Finds the function behind a command word, or null where the table has no such word. The caller
// must test for null before the call. "help" and "--version" are not in the table, since dispatch
// answers them before it looks here.
Command commandNamed(const std::string& name) {
  struct Entry {
    const char* name;
    // Takes the words after the command's name, the output stream and the error stream, and
    // returns the exit status.
    Command run;
  };
  // The order of the rows does not matter as long as no name stands twice: the first match wins.
  // The list of commands in kUsage is written by hand, so a row added here needs a line there as
  // well.
  static const Entry kCommands[] = {
      {"types", runTypesCommand},
      {"properties", runPropertiesCommand},
      {"run", runRunCommand},
      {"script", runScriptCommand},
      {"scripts", runScriptsCommand},
      {"resources", runResourcesCommand},
      {"procedures", runProceduresCommand},
  };
  // name is a std::string, so == compares characters and not addresses. The match is exact:
  // neither "Types" nor "type" finds "types".
  for (const auto& c : kCommands)
    if (name == c.name) return c.run;
  return nullptr;
}

// Takes the words after the program's name and returns the exit status, or throws UsageError for a
// command line it refuses. The order of the tests matters: the special words come before the table
// lookup, so a command given one of their names could not be reached.
int dispatch(const std::vector<std::string>& words) {
  // tekmo alone asks what it can do, as "tekmo help" does: the usage, which is no refusal.
  if (words.empty()) {
    std::cout << kUsage;
    return 0;
  }
  // The empty case has returned above, so there is a first word. The reference stays good because
  // words is not changed.
  const std::string& command = words[0];
  if (command == "--version") {
    // The slice leaves out "--version" itself, so the limit of 0 counts only what follows: "tekmo
    // --version now" passes on {"now"}.
    if (words.size() > 1)
      tekmo::cli::noMoreWords("--version", {words.begin() + 1, words.end()}, 0, "no words");
    std::cout << "tekmo " << TEKMO_VERSION << '\n';
    return 0;
  }
  // The model library is an option of each command: given first, it names no command.
  if (command.rfind("--library", 0) == 0)
    throw tekmo::cli::UsageError(
        "--library is an option of a command and follows it: tekmo COMMAND ... "
        "--library PATH");
  // The three spellings share one path, so "tekmo -h run" and "tekmo help run" give the same text.
  if (command == "--help" || command == "-h" || command == "help") {
    // help reads no model library: what it says holds for any.
    for (const std::string& w : words)
      if (w.rfind("--library", 0) == 0)
        throw tekmo::cli::UsageError("help takes no --library: its text holds for every model library");
    // With help alone the slice is empty, which is a valid range. The loop over --library runs
    // before this count, so "tekmo help run --library X" is told about the library and not about
    // its number of words.
    tekmo::cli::noMoreWords("help", {words.begin() + 1, words.end()}, 1, "at most one COMMAND (or \"case\")");
    // "help help" has to be caught here: commandNamed has no row for help, so it would end in the
    // "no help on" error below.
    if (words.size() == 1 || (words.size() == 2 && words[1] == "help")) {
      std::cout << kUsage;
      return 0;
    }
    // "case" is a topic and not a command. It is tested before the lookup, so a command of that
    // name would have its help hidden by this text.
    if (words.size() == 2 && words[1] == "case") {
      std::cout << kCaseHelp;
      return 0;
    }
    // The size test guards words[1]. A command gets "--help" as its only word, so its help text
    // stays in its own file, and "tekmo help run" makes the same call as "tekmo run --help".
    if (Command c = words.size() == 2 ? commandNamed(words[1]) : nullptr)
      return c({"--help"}, std::cout, std::cerr);
    // A lone help word has returned above, so the last word is one that the user gave after it.
    throw tekmo::cli::UsageError("no help on " + tekmo::shown(words.back()) + "; run \"tekmo help\"");
  }
  // The command sees only the words after its name: "tekmo types --json" hands it {"--json"}. The
  // vector is a temporary that lives until the call returns, so a command must not keep references
  // into it for later. The status it returns goes to main unchanged.
  if (Command c = commandNamed(command))
    return c(std::vector<std::string>(words.begin() + 1, words.end()), std::cout, std::cerr);
  // Reached only when the lookup gave null. As a UsageError it ends in status 2.
  throw tekmo::cli::UsageError("unknown command " + tekmo::shown(command) + "; run \"tekmo help\"");
}

// Every message is one line, whatever bytes the user's input held. Without the memory to make it
// so, it is written as it is: each text that may meet that is made of shown parts already.
void report(const char* message) {
  // report runs inside main's handlers, where an exception thrown anew is not caught by the
  // handlers beside them and would end the program without its status. escapeControls makes new
  // text, so a failed allocation has to be caught here, above all when the message is "out of
  // memory".
  try {
    std::cerr << "tekmo: " << tekmo::escapeControls(message) << '\n';
  } catch (const std::bad_alloc&) {
    // Uses the caller's characters directly and builds no new string.
    std::cerr << "tekmo: " << message << '\n';
  }
}

}  // namespace

// Status 2 means a refusal and 1 another failure; otherwise the command's own status stands. For
// "tekmo foo" the lookup gives null, dispatch throws UsageError, report writes one line, status
// becomes 2, and the flush below has nothing to change.
int main(int argc, char** argv) {
  // Declared outside the try, because the handlers set it and the test of the output reads it
  // afterwards.
  int status = 0;
  try {
    // argv[0] is left out, so tekmo alone gives an empty vector. The copy is made inside the try,
    // so that running out of memory here is reported like any other such failure.
    status = dispatch(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const tekmo::cli::UsageError& e) {
    report(e.what());
    status = 2;
  } catch (const std::bad_alloc&) {  // where no command said what it was doing
    // bad_alloc derives from std::exception, so this handler must stand before the general one,
    // which would otherwise take it. The fixed words are used because the text of its what()
    // differs between standard libraries.
    report("out of memory");
    status = 1;
  } catch (const std::exception& e) {
    report(e.what());
    // A failure that is no refusal gets 1, so a script can tell it from a command line or setting
    // it has to correct.
    status = 1;
  }
  // Output that did not reach its file (a full disk, a closed pipe) is a failure too.
  if (!std::cout.flush()) {
    // A write that failed earlier leaves the stream in its failed state, and flush does not mend
    // that. The one test above therefore covers all output of the run and not just the last of it.
    std::cout.clear();
    // The whole message is made before report writes anything, so writing to stderr cannot change
    // the errno it names. The temporary string lives until report returns, which keeps the c_str()
    // pointer good.
    report((std::string("cannot write the output: ") + std::strerror(errno)).c_str());
    // Only a success is turned into a failure: 0 becomes 1, while a 2 from a refusal stays 2 and
    // keeps the first cause.
    return status == 0 ? 1 : status;
  }
  return status;
}
