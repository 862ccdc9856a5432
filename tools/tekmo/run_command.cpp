// `tekmo run TYPE`: creates TYPE, applies the settings, runs the lifecycle over the object tree and
// shows what every object stated.
#include <charconv>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string>

#include "host/node_events.h"
#include "host/properties.h"
#include "host/recorder.h"
#include "host/run/setting_rules.h"
#include "host/text.h"
#include "models/setting_rules.h"
#include "tools/tekmo/budget.h"
#include "tools/tekmo/case_file.h"
#include "tools/tekmo/cli.h"
#include "tools/tekmo/run_output.h"

namespace {

using tekmo::cli::OutOfMemory;

// Turns the command line into settings and budgets, then takes one object through creation,
// settings, lifecycle and output. Flags are collected first and merged over the case file once
// that is read. A shared stage text is moved on before each step, and both the budget callback and
// the out-of-memory handler read it to say what the run was doing. The session is made from the
// library and the output reads the session's object and the recorder's log, so all of these must
// stay alive until the last line is printed.
const char kUsage[] =
    "usage: tekmo run TYPE [OPTIONS] [--library PATH]\n"
    "\n"
    "Creates TYPE, applies the settings, runs SetDims and ExecuteAssignments to a fixed point, then\n"
    "SetUpEquations and JacPattern on every object, and checks that registration and expressions agree.\n"
    "\n"
    "Settings:\n"
    "  --components A,B,C     the component list of the object\n"
    "  --set PATH=VALUE       a property of the object or of an element or connection under it:\n"
    "                         T=300, T.UPPER=500, PVAP(1).PROPMODE=Local, P_OUTPHASE(\"S1\")=Vapor,\n"
    "                         IN_F.CONNECTION(\"F1\").F=2; or of a global structure of the run, by\n"
    "                         its name: CFG1.RXNPARAM(\"R1\").PRE_EXP=2.5 (repeatable; see \"tekmo\n"
    "                         help case\")\n"
    "  --global NAME=VALUE    a flowsheet global that the object refers to (repeatable)\n"
    "  --connect PORT=NAME    connects a stream NAME to a port or multiport (repeatable)\n"
    "  --case FILE            settings from a JSON case file (- reads standard input); the options\n"
    "                         above add to it\n"
    "\n"
    "Budget (a run past it stops at once, in one line naming the counts that size it, the largest\n"
    "first, with exit status 2):\n"
    "  --memory-budget MB     the most memory the run may hold, in MB of 2^20 bytes, the model\n"
    "                         library and tekmo itself counted (default 2000: 2 GB); the counts'\n"
    "                         prices before the run are held to it as well\n"
    "  --time-budget S        the most processor time the run may take, in seconds (default 60)\n"
    "\n"
    "Units of the rate parameters (in RXNPARAM(r) of a reaction configuration, and the arrays of a\n"
    "free-radical or Ziegler-Natta structure named by the code of their reaction):\n"
    "  ACT_ENERGY  AE_ID ...    activation energy, GJ/kmol (0.05 is 50 kJ/mol)\n"
    "  TEMP_EXP                 temperature exponent, without unit\n"
    "  PRE_EXP                  pre-exponential factor: the rate unit (RATEUNITVOL, kmol/cum-s by\n"
    "                           default) over the concentrations' units to their EXPONENTs, over\n"
    "                           K^TEMP_EXP; with KMETHOD \"Reference\" the rate constant at TREF\n"
    "  TREF                     reference temperature, C\n"
    "  K0_ID  K0_CP ...         pre-exponential factor, 1/s for a step of one species, cum/kmol-s\n"
    "                           for one of two\n"
    "  TR_ID  TR_CP ...         reference temperature, K\n"
    "  AV_ID ...                activation volume, cum/kmol\n"
    "A rate constant that comes out not finite, or 0 while its pre-exponential factor is not (an\n"
    "activation energy in kJ/kmol comes out so), is a problem that names the parameters it came from:\n"
    "a reaction's K as computed, a free-radical or Ziegler-Natta structure's at the values the run\n"
    "starts from.\n"
    "\n"
    "Output (default: --summary --equations):\n"
    "  --summary              the objects and their equation counts\n"
    "  --assignments          every assignment and index set, with its outcome\n"
    "  --registration         the registered groups and items of every object\n"
    "  --equations            the equations of every object in the table notation\n"
    "  --json                 all of it as one JSON document, written as it is made (a model's\n"
    "                         \"conditionals\" give each block's branches as [begin, end) positions in\n"
    "                         its \"equations\", its \"procedureCalls\" the call lines of --equations;\n"
    "                         a skipped statement is an assignment of kind \"skipped\")\n"
    "\n"
    "Columns of --equations: POSITION NAME | GROUP | RESIDUAL, one line per equation, where GROUP is\n"
    "the group offset the equation was stated in and RESIDUAL the expression that is zero when the\n"
    "equation holds. Names in it, and in --registration and --assignments:\n"
    "  T  PVAP(1).T  Z(\"A\")     a property of the object, of an element under it, an element\n"
    "  ^IRXNMODEL(1).T          a property elsewhere in the run, named from the object run\n"
    "  CFG1.RXNPARAM(\"R1\").E    a member of the global structure CFG1, read through a reference\n"
    "  EPS                      a flowsheet global\n"
    "  $X  X.UPPER              the time derivative of X; a facet of X\n"
    "  #1  #\"A\"                 a value of a loop\n"
    "Operators, the outermost bare and every one below it in parentheses:\n"
    "  +  -  *  /  ^            arithmetic; a ^ b is a to the power b\n"
    "  ==  !=  >  >=  <  <=  and  or    comparisons and logic of a condition\n"
    "  neg(x)                   minus x\n"
    "  single(x)                an equation of one term: x = 0\n"
    "  exp(x)  ln(x)  sqrt(x)  abs(x)  sqr(x)\n"
    "                           functions of x (sqr: its square); f17(x) is 1 where x > 0, else 0;\n"
    "                           f31(x) the arc tangent\n"
    "  max(a, b)  min(a, b)     the larger, the smaller of two\n"
    "  sum[a, b]  prod[a, b]    the sum, the product of the items; sum[for j in S: x] the same over the\n"
    "                           elements j of S; an empty sum[] is 0 and an empty prod[] is 1 (its set\n"
    "                           has no elements)\n"
    "  L46[a, b]  L47[a, b]     the largest, the smallest item; an empty L46[] or L47[] has no value\n"
    "  spec(n)                  a specification code\n"
    "A procedure call prints one line before its equations, then one equation per output:\n"
    "  call NAME | GROUP | CLASS ROUTINE@LIBRARY mode M in (INPUTS) out (OUTPUTS) identifier N\n"
    "  POSITION NAME[a] | GROUP | procedure ROUTINE@LIBRARY output k: OUTPUT; INPUT, INPUT, ...\n"
    "where INPUTS and OUTPUTS list the arguments ([n: ...] an array of n elements, [2x3: ...] one of 2\n"
    "by 3, its first index fastest) and output k counts the output elements of the call from 1. The\n"
    "equation of output argument a is NAME[a]; one that is an array gives an equation per element,\n"
    "NAME[a_1] to NAME[a_n] (NAME[1_2]: the second element of the first output argument).\n"
    "A conditional block prints \"NAME if CONDITION\", its first branch, \"NAME else\", the second\n"
    "branch and \"NAME end\".\n"
    "Columns of --registration: GROUP | ITEMS, the variables each equation registered, in order.\n"
    "\n"
    "A refused command line or setting is one line on stderr and exit status 2, with nothing\n"
    "applied (\"tekmo help case\" says what is checked). Problems found by the checks go to stderr,\n"
    "a line repeated printed once with \"(N times)\", and the exit status is then 1. A run that runs\n"
    "out of memory says so in one line on stderr, with what it was doing, and exits with status 1.\n"
    "A setting given that the run reads nowhere (a switch leaves it out, or no reference names a\n"
    "structure given) is a warning: \"tekmo: warning: ...\" on stderr, naming the switch where one\n"
    "shows, counted by --summary and listed by --json; the exit status stays as it is. So is a setting\n"
    "read to no effect (IRXNCFG(1) while DISABLEREACS \"Yes\" drops its rates) and a value that overrides\n"
    "one the settings give (a reaction's RXNCLASS against its class); an override whose rows read what\n"
    "only the settings' value makes is one problem instead.\n"
    "\n"
    "Examples:\n"
    "  tekmo run VORTA3 --summary\n"
    "  tekmo run VORTA3 --components N2,O2 --connect IN_F=F1 --connect OUT_P=S1 \\\n"
    "      --set VALIDPHASES=Vapor-Only --set T=300 --set T.UPPER=500 --set 'PVAP(1).PROPMODE=Local' \\\n"
    "      --set 'P_OUTPHASE(\"S1\")=Vapor' --set 'IN_F.CONNECTION(\"F1\").F=2' --summary\n"
    "  tekmo run VORTA3 --global C_TO_K=273.15 --json\n";

// A budget's value: a whole number from 1 to most.
int64_t budgetValue(const tekmo::cli::Args& args, const char* option, int64_t most, int64_t otherwise,
                    const char* unit) {
  // An option that wasn't given yields the default as it is, without the range check below.
  const auto text = args.value(option);
  if (!text) return otherwise;
  int64_t value = 0;
  const char* end = text->data() + text->size();
  // from_chars takes no leading space or plus sign and stops at the first character that isn't a
  // digit, so the end must be compared too: "60s" parses as 60 but stops one short of the end and
  // is refused. Empty text and a number too large for 64 bits come back as an error code, and "-3"
  // parses but falls below 1.
  const auto [at, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc() || at != end || value < 1 || value > most)
    throw tekmo::cli::UsageError(std::string(option) + " " + tekmo::shown(*text) +
                                 ": give a whole number of " + unit + " from 1 to " + std::to_string(most));
  return value;
}

// Cuts the text at each comma and keeps the pieces exactly as written, without trimming spaces.
// "N2,O2" finds its comma at 2, pushes "N2", restarts at 3 and, finding no more commas, pushes
// "O2" and returns. Empty text gives an empty list, but an empty piece is kept: "A," gives "A" and
// "".
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

}  // namespace

// Returns 0 or 1 for a run that came to its end, by the report. A refused command line or setting
// leaves as a UsageError instead, and a passed budget or memory running out inside the main try
// block ends in a quit call, so no return follows there.
int runRunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  using tekmo::cli::UsageError;
  const auto common = tekmo::cli::parse("run", args,
                                        {{"--components", true},
                                         {"--set", true},
                                         {"--global", true},
                                         {"--connect", true},
                                         {"--case", true, true},
                                         {"--summary"},
                                         {"--assignments"},
                                         {"--registration"},
                                         {"--equations"},
                                         {"--json"},
                                         {"--memory-budget", true, true},
                                         {"--time-budget", true, true}});
  if (common.help) {
    out << kUsage;
    return 0;
  }
  if (common.words.empty()) throw UsageError("run needs a TYPE");
  tekmo::cli::noMoreWords("run", common.words, 1, "one TYPE");
  // A reference into common, which lives until the function returns; the output view is given the
  // same string.
  const std::string& type = common.words[0];
  // Held apart from the settings of the case file, since reading that file assigns the whole
  // Settings object and would wipe out flags already stored in it.
  tekmo::Settings flags;
  // Repeated --set, --global and --connect options pile up in the order they are met, while a
  // repeated --components replaces the earlier list. The options that match no branch here are
  // read below through has and value.
  for (const auto& [option, value] : common.options) {
    if (option == "--components") {
      flags.components = splitList(value);
    } else if (option == "--set") {
      auto [name, text] = tekmo::cli::splitAssignment(option, value);
      flags.values.push_back({name, text});
    } else if (option == "--global") {
      auto [name, text] = tekmo::cli::splitAssignment(option, value);
      flags.globals.push_back({name, text});
    } else if (option == "--connect") {
      auto [port, name] = tekmo::cli::splitAssignment(option, value);
      flags.connections.push_back({port, name});
    }
  }
  const bool json = common.has("--json");
  bool summary = common.has("--summary"), assignments = common.has("--assignments"),
       registration = common.has("--registration"), equations = common.has("--equations");
  // The default applies only when none of the four sections was asked for: --registration alone
  // prints the registration and nothing else. With --json these flags have no effect, as that
  // branch writes the whole document.
  if (!summary && !assignments && !registration && !equations) summary = equations = true;
  // The upper limit is 2^20 MB, which is 1048576 MB or one TB of 2^40 bytes.
  const int64_t megabytes =
      budgetValue(common, "--memory-budget", int64_t{1} << 20, tekmo::kRunMegabytes, "MB");
  // The upper limit is a week: 7 * 24 * 3600 = 604800 seconds.
  const int64_t seconds =
      budgetValue(common, "--time-budget", 7 * 24 * 3600, tekmo::cli::budget::kDefaultSeconds, "seconds");

  // Checked before anything is read or loaded, so an empty path is refused at once with a message
  // of its own.
  const auto caseFile = common.value("--case");
  if (caseFile && caseFile->empty())
    throw UsageError("--case needs the path of a case file, or - for standard input");

  // The order of these declarations matters, because locals are destroyed in reverse: the session,
  // made from the library, must go before it. They also stand before the budget callback, which
  // captures the settings and the session by reference.
  tekmo::Settings settings;
  std::unique_ptr<tekmo::Library> library;
  std::optional<tekmo::Session> session;
  // Every output reads the equations as stated and, of the log, the assignments and problems: the
  // log leaves out an event per node and per registered item, most of a large run's memory.
  const tekmo::WithoutNodeEvents nodeEventsLeftOut;
  // The callback compares the stage with this by address, not by text. The stage must therefore be
  // set from this very constant, as another literal with the same words could have a different
  // address.
  static constexpr const char* kCreating = "creating the object";
  // Read at the moment a budget passes or memory runs out, so it has to be changed before the step
  // it names begins, never after. Each text must read well after the word "while" in the budget
  // line.
  const char* stage = "reading the case file";
  // The moment the run passes its budget: its one line, from what stays whole wherever the run is (the
  // counts as the settings' last check priced them: countsThatSize reads no object), and the process
  // ends, with what the run made held as it is.
  const auto pastBudget = [&](tekmo::cli::budget::Passed passed) {
    // This one choice picks the option to name, the unit and the wording, so the line always names
    // the option that raises the budget that was passed.
    const bool memory = passed == tekmo::cli::budget::Passed::Memory;
    const std::string option = memory ? "--memory-budget" : "--time-budget";
    const std::string budget =
        memory ? std::to_string(megabytes) + " MB" : std::to_string(seconds) + " s of processor time";
    // In MB, like the budget it is compared with. With a budget of 100 and 150 held at the start,
    // lowering the settings could not help, so the line says only to give --memory-budget more.
    const int64_t atStart = tekmo::cli::budget::heldAtStart();
    // While the object is made no count of the settings sizes anything: the budget is too small.
    const std::string counts = stage != kCreating && session ? session->countsThatSize(settings) : "";
    // The counts are empty while the object is made, and before that too, as there is no session
    // yet to ask. The line then names just the option, for example "the run passed the 60 s of
    // processor time it may take while loading the model library: give --time-budget more".
    std::string line;
    if (memory && atStart > megabytes)
      line = "the " + budget + " the run may hold is less than the " + std::to_string(atStart) +
             " MB tekmo holds as the run begins: give " + option + " more";
    else
      line = "the run passed the " + budget + (memory ? " it may hold" : " it may take") + " while " + stage +
             (counts.empty() ? ": give " + option + " more"
                             : ": " + counts + " size it: lower them, or give " + option + " more");
    tekmo::cli::quitPastBudget(out, err, line);
  };
  // Lifted before the session is taken apart, however the command ends. Held from before the case
  // file is read, which the run's memory and time count as the rest of it.
  const tekmo::cli::budget::Held held(megabytes, seconds, pastBudget);

  // The case file first; the command line adds to it and, for the component list, replaces it.
  if (caseFile) {
    // Has a handler of its own because this step stands before the main try block, and because its
    // message can name the file or standard input.
    try {
      settings = tekmo::cli::readCaseFile(*caseFile);
    } catch (const std::bad_alloc&) {
      throw OutOfMemory("reading the case file",
                        *caseFile == "-" ? "standard input" : tekmo::shownPath(*caseFile));
    }
  }
  // Replaces the case file's list only where --components was given; otherwise that list stays.
  if (flags.components) settings.components = flags.components;
  // The flags go behind the case file's entries and nothing is dropped here: T=300 in the file and
  // --set T=310 leave both in the list, in that order, for apply to deal with. Globals and
  // connections are joined in the same way.
  settings.values.insert(settings.values.end(), flags.values.begin(), flags.values.end());
  settings.globals.insert(settings.globals.end(), flags.globals.begin(), flags.globals.end());
  settings.connections.insert(settings.connections.end(), flags.connections.begin(), flags.connections.end());
  // Set after the case file is read, since the assignment there replaces the whole object. It
  // gives the settings' check the same budget that the running process is held to.
  settings.megabytes = megabytes;

  stage = "loading the model library";
  library = tekmo::cli::loadLibrary(common.library);
  // Set before the try block is entered, so its handler has the right stage from the first
  // allocation on.
  stage = kCreating;
  try {
    // The settings are held to the model families' own rules.
    tekmo::useSettingRules(vorta3::settingRules());
    // Fills the empty optional declared above; every use of the session below depends on this call
    // having come first.
    tekmo::cli::createObject(session, *library, type);
    std::string error;
    // Taken after the object is created and before the settings are applied. The output reads the
    // log from this position, so it shows the settings' own assignments and the lifecycle's but
    // leaves out the events of the creation.
    const size_t firstEvent = tekmo::recorder().size();
    stage = "applying the settings";
    // A refusal stops here with the text that apply left in error, before the lifecycle starts and
    // before any output is written.
    if (!session->apply(settings, &error)) throw UsageError(error);
    stage = "running the lifecycle";
    const tekmo::RunReport report = session->run();

    stage = "writing the output";
    // Gathers what the printers share. It is built after the run because they read the objects and
    // the log as the lifecycle left them.
    const tekmo::cli::RunView view{report, *session->root(), type, firstEvent};
    // JSON goes before the text sections and excludes them, so the output stays a single document
    // even if --summary is given as well.
    if (json) {
      tekmo::cli::printJson(out, view);
    } else {
      // The sections come in this fixed order, whatever the order of the options on the command
      // line.
      if (summary) tekmo::cli::printSummary(out, view);
      if (assignments) tekmo::cli::printAssignments(out, view);
      if (registration) tekmo::cli::printRegistrations(out, view);
      if (equations) tekmo::cli::printAllEquations(out, view);
    }
    // Warnings and problems go to the error stream in both forms of output, so what is written to
    // the output stream can be piped or parsed by itself.
    tekmo::cli::printWarnings(err, report.warnings);
    tekmo::cli::printProblems(err, report.problems);
    // Nothing reads the log again: emptied now, it makes no texts for the objects as they go.
    tekmo::recorder().clear();
    // A last check before the status is settled, so that a budget passed while the output was
    // written still ends the run as a passed budget and not with an ordinary status. The log can
    // be cleared before it because the printers that read it are done.
    tekmo::cli::budget::stopIfPassed();
    return report.ok() ? 0 : 1;
  } catch (const std::bad_alloc&) {
    // Said while the objects still hold their memory (an array indexed by a set that goes makes its
    // lists again).
    tekmo::cli::quitOutOfMemory(out, err, stage);
  }
}
