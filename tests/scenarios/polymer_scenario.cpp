/*
 * Builds the two tables of polymer cases, turns a case into settings, and runs one case down to a
 * list of failure lines. A case is the ready file plus a function that edits the parsed settings;
 * the small helpers at the top make those edits in the first global structure, the component list
 * and the component options. runPolymerCase does not apply the edit itself: it takes the text of a
 * case file that already holds it, applies that to a new session and runs it. The report is then
 * held against the expected problems, the group registry and the equation formulas, and against
 * the structure gaps when no problem was reported. The flowsheet and the recorder are shared
 * between cases, so the host is reset before a run and the recorder cleared after its checks.
 */
#include "tests/scenarios/polymer_scenario.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "host/equations.h"
#include "host/flowsheet.h"
#include "host/recorder.h"
#include "tests/scenarios/polymer_counts.h"
#include "tests/scenarios/run_case.h"
#include "tests/scenarios/structure_gaps.h"
#include "tests/support/host_state.h"
#include "tools/tekmo/case_file.h"

namespace scenarios {

namespace {

using Values = std::vector<tekmo::Settings::Value>;

// Replaces the value of name, or adds it.
void put(Values& values, const std::string& name, const std::string& text) {
  // Names are compared as exact text, index and quotes included, so SEGMON("M2") spelled in
  // another way would be added as a second entry and leave the first in place.
  for (auto& v : values)
    if (v.name == name) {
      v.text = text;
      return;
    }
  values.push_back({name, text});
}

// A name that is not there is no error: the settings then stay as they were.
void drop(Values& values, const std::string& name) {
  std::erase_if(values, [&](const tekmo::Settings::Value& v) { return v.name == name; });
}

// Needs at least one global structure. runPolymerCase looks up the structure of the same first
// entry for its formulas, so the edits and the counts concern one structure.
Values& structure(tekmo::Settings& s) { return s.globalStructures.front().values; }

// Gives the stored list itself, so that callers can assign to it or append to it in the same
// statement. An option the ready case does not name is first added with an empty list.
std::vector<std::string>& option(tekmo::Settings& s, const std::string& name) {
  for (auto& [option, values] : s.componentOptions)
    if (option == name) return values;
  return s.componentOptions.emplace_back(name, std::vector<std::string>{}).second;
}

// The component list must be set and hold at least one name, as the insertion point is one before
// its end. Names added one after another keep their order: INI, M1, POL with AG and then INH
// becomes INI, M1, AG, INH, POL.
void addComponents(tekmo::Settings& s, const std::vector<std::string>& names) {
  // Before the polymer, which the ready cases list last.
  s.components->insert(s.components->end() - 1, names.begin(), names.end());
}

// A role of the structure filled with one more component, the n-th.
void role(tekmo::Settings& s, const char* count, const char* array, const char* component, int n = 1) {
  // The count is set to n, not raised by one, so n has to be one more than the entries the role
  // already has. A second catalyst CAT2 with n = 2 gives NCAT 2 and CATALYST(2) = CAT2 and leaves
  // CATALYST(1) alone.
  addComponents(s, {component});
  put(structure(s), count, std::to_string(n));
  put(structure(s), std::string(array) + "(" + std::to_string(n) + ")", component);
}

// The quotes belong to the name, as in REACTION("CHAT-MON"), so that the entry of the ready case
// is replaced where it has one. The cases below use the values Yes, No and Hide.
void reaction(tekmo::Settings& s, const char* type, const char* value) {
  put(structure(s), "REACTION(\"" + std::string(type) + "\")", value);
}

// A further monomer of the free-radical case on its own segment.
void frMonomer(tekmo::Settings& s, int n) {
  // With n = 3 this adds the component M3 and the segment S3, sets NMON to 3, MONOMER(3) to M3 and
  // SEGMON("M3") to S3. The five edits belong together: a segment without its SEGMON entry is the
  // reported case "segnomon" below.
  const std::string m = "M" + std::to_string(n), seg = "S" + std::to_string(n);
  addComponents(s, {m});
  option(s, "SEGMENTS").push_back(seg);
  put(structure(s), "NMON", std::to_string(n));
  put(structure(s), "MONOMER(" + std::to_string(n) + ")", m);
  put(structure(s), "SEGMON(\"" + m + "\")", seg);
}

// Without a list of problems the case expects a run that reports none, and any problem line counts
// as a failure.
PolymerCase fr(std::string words, std::string tag, std::function<void(tekmo::Settings&)> change,
               std::vector<std::string> problems = {}) {
  return {Kinetics::FreeRadical, std::move(words), std::move(tag), std::move(change), std::move(problems)};
}

PolymerCase zn(std::string words, std::string tag, std::function<void(tekmo::Settings&)> change,
               std::vector<std::string> problems = {}) {
  return {Kinetics::ZieglerNatta, std::move(words), std::move(tag), std::move(change), std::move(problems)};
}

// A segment of terminal double bonds in the Ziegler-Natta case, polymerised as value says.
void tdbSegment(tekmo::Settings& s, const char* value) {
  // The segment has to be both in the option SEGMENTS and named by TDB in the structure. Of the
  // three values the cases try, No is the one that expects a problem.
  option(s, "SEGMENTS").push_back("STDB");
  put(structure(s), "TDB", "STDB");
  reaction(s, "TDB-POLY", value);
}

}  // namespace

// The table is built at the first call and the same object is returned after that. Tags differ
// within a table, but "ready" and "all" occur in both, so a tag tells a case apart only together
// with its kinetics.
const std::vector<PolymerCase>& freeRadicalCases() {
  static const std::vector<PolymerCase> cases = {
      fr("the ready case", "ready", [](tekmo::Settings&) {}),
      fr("one monomer", "mon1",
         [](tekmo::Settings& s) {
           // The reverse of frMonomer: the second monomer leaves the components, the segments and
           // the count, and the entries indexed by it are dropped, since put can replace a value
           // but not remove it.
           s.components = {"INI", "M1", "POL"};
           option(s, "SEGMENTS") = {"S1"};
           put(structure(s), "NMON", "1");
           drop(structure(s), "MONOMER(2)");
           drop(structure(s), "SEGMON(\"M2\")");
         }),
      fr("three monomers", "mon3", [](tekmo::Settings& s) { frMonomer(s, 3); }),
      fr("DISTRIBUTION \"Off\"", "distoff",
         [](tekmo::Settings& s) { put(s.globals, "DISTRIBUTION", "Off"); }),
      // With the live ends' balances the total of live chains has no equation of its own, and the
      // steady-state first and second moments still name it: a gap the mechanism's tables leave, which
      // the run reports.
      fr("LEFLOW selected", "le", [](tekmo::Settings& s) { option(s, "POLY-ATT").push_back("LEFLOW"); },
         {"total of live chains SMU0"}),
      // A segment no monomer forms: the reactor's balances name its rates, which the mechanism states
      // only for the monomers' segments.
      fr("a segment no monomer forms", "segnomon",
         [](tekmo::Settings& s) { option(s, "SEGMENTS").push_back("S3"); },
         {"the segment \"S3\" is formed by no monomer"}),
      fr("LSFLOW selected", "ls", [](tekmo::Settings& s) { option(s, "POLY-ATT").push_back("LSFLOW"); }),
      fr("LSMOM selected", "lsm", [](tekmo::Settings& s) { option(s, "POLY-ATT").push_back("LSMOM"); }),
      fr("three monomers with LEFLOW, LSFLOW and LSMOM selected", "mon3lelslsm",
         [](tekmo::Settings& s) {
           // LEFLOW alone expects the problem about SMU0; here, and in the case "all", LSFLOW and
           // LSMOM are selected with it and no problem is expected.
           frMonomer(s, 3);
           for (const char* a : {"LEFLOW", "LSFLOW", "LSMOM"}) option(s, "POLY-ATT").push_back(a);
         }),
      fr("an inhibitor with \"INHIBITION\" \"Hide\"", "inhhide",
         [](tekmo::Settings& s) {
           // The inhibitor is present as a component and in its role while its reaction type is
           // hidden, and the run has to stay free of problems and keep its equation counts.
           role(s, "NINH", "INHIBITOR", "INH");
           reaction(s, "INHIBITION", "Hide");
         }),
      fr("an agent with \"CHAT-AGENT\" \"Hide\"", "aghide",
         [](tekmo::Settings& s) {
           role(s, "NAG", "AGENT", "AG");
           reaction(s, "CHAT-AGENT", "Hide");
         }),
      // Without chain initiation the radical balance names the primary radicals and states nothing of
      // them; a selected type whose role or attribute is left out states rates over nothing, or rates
      // nothing reads.
      fr("\"CHAIN-INI\" \"No\"", "cino", [](tekmo::Settings& s) { reaction(s, "CHAIN-INI", "No"); },
         {"the reaction type \"CHAIN-INI\" is not selected"}),
      fr("\"INIT-DEC\" without an initiator", "noini",
         [](tekmo::Settings& s) { drop(structure(s), "INITIATOR(1)"); },
         {"the reaction type \"INIT-DEC\" is selected but the structure names no initiator (INITIATOR)"}),
      fr("\"SC-BRANCH\" without \"SCB\"", "scbnoatt",
         [](tekmo::Settings& s) { reaction(s, "SC-BRANCH", "Yes"); },
         {"the reaction type \"SC-BRANCH\" is selected but the attribute \"SCB\" is not"}),
      fr("\"SC-BRANCH\" with the live ends' balances \"LEFLOW\", which read its rates", "scble",
         [](tekmo::Settings& s) {
           // Unlike the case before, the missing attribute "SCB" is not expected as a problem,
           // because the live ends' balances read the branching rates. What remains is the gap
           // that LEFLOW leaves when selected alone.
           reaction(s, "SC-BRANCH", "Yes");
           option(s, "POLY-ATT").push_back("LEFLOW");
         },
         {"total of live chains SMU0"}),
      // Reaches every group of the mechanism: every role, every reaction type, every attribute.
      fr("every role, reaction type and attribute", "all",
         [](tekmo::Settings& s) {
           // Each call inserts its component before the polymer, so the new ones are listed in the
           // order of the calls.
           role(s, "NCINI", "COINITIATOR", "CINI");
           role(s, "NCAT", "CATALYST", "CAT");
           role(s, "NAG", "AGENT", "AG");
           role(s, "NINH", "INHIBITOR", "INH");
           role(s, "NSOL", "SOLVENT", "SOL");
           // MONSI names M1, which is a component already; role would put it into the component
           // list a second time, so the count and the entry are set directly.
           put(structure(s), "N_SI", "1");
           put(structure(s), "MONSI(1)", "M1");
           for (const char* type :
                {"INIT-DEC", "INIT-CAT", "INIT-SP", "CHAIN-INI", "PROPAGATION", "CHAT-MON", "CHAT-AGENT",
                 "INHIBITION", "TERM-COMB", "TERM-DIS", "CHAT-POL", "CHAT-SOL", "B-SCISSION", "SC-BRANCH"})
             reaction(s, type, "Yes");
           for (const char* a : {"LEFLOW", "LSFLOW", "LSMOM", "LCB", "SCB"})
             option(s, "POLY-ATT").push_back(a);
         }),
  };
  return cases;
}

const std::vector<PolymerCase>& zieglerNattaCases() {
  static const std::vector<PolymerCase> cases = {
      zn("the ready case", "ready", [](tekmo::Settings&) {}),
      zn("one site", "site1", [](tekmo::Settings& s) { option(s, "SITES") = {"1"}; }),
      // With two catalysts the reactor states each catalyst attribute from both: the run reports it.
      zn("two catalysts", "cat2",
         [](tekmo::Settings& s) {
           // The structure's CATALYST array and the component option CATALYST are separate lists,
           // and the second catalyst has to enter both.
           role(s, "NCAT", "CATALYST", "CAT2", 2);
           option(s, "CATALYST").push_back("CAT2");
         },
         {"error in CATALYST: the reactor holds one value of each catalyst attribute"}),
      zn("two catalysts on one site", "cat2site1",
         [](tekmo::Settings& s) {
           // The same edit with the sites cut to one. The expected problem stays the same, as it
           // comes from the number of catalysts and not from the sites.
           role(s, "NCAT", "CATALYST", "CAT2", 2);
           option(s, "CATALYST").push_back("CAT2");
           option(s, "SITES") = {"1"};
         },
         {"error in CATALYST: the reactor holds one value of each catalyst attribute"}),
      zn("\"CISFLOW\" with inhibition by hydrogen and its reverse", "cisrev",
         [](tekmo::Settings& s) {
           // CISFLOW is selected here and in the next case, and neither expects a problem, with or
           // without the reverse reaction. The case after them selects the reverse without the
           // attribute and is reported.
           option(s, "CATA-ATT").push_back("CISFLOW");
           reaction(s, "FSINH-H2", "Yes");
           reaction(s, "RSINH-H2", "Yes");
         }),
      zn("\"CISFLOW\" with inhibition by hydrogen, without its reverse", "cis",
         [](tekmo::Settings& s) {
           option(s, "CATA-ATT").push_back("CISFLOW");
           reaction(s, "FSINH-H2", "Yes");
         }),
      // Reported configurations: the run names what no equation defines, once.
      zn("inhibition by hydrogen and its reverse without \"CISFLOW\"", "rev",
         [](tekmo::Settings& s) {
           reaction(s, "FSINH-H2", "Yes");
           reaction(s, "RSINH-H2", "Yes");
         },
         {"reverse inhibition \"RSINH-H2\" is selected but the catalyst site attribute \"CISFLOW\" is not"}),
      zn("a terminal-double-bond segment with \"TDB-POLY\" \"No\"", "tdbno",
         [](tekmo::Settings& s) { tdbSegment(s, "No"); },
         {"a terminal-double-bond segment with \"TDB-POLY\" at \"No\""}),
      zn("the site third moment \"STMOM\" without the live second moment \"LSSMOM\"", "stmom",
         [](tekmo::Settings& s) { option(s, "POLY-ATT").push_back("STMOM"); },
         {"the site attribute \"STMOM\" is selected but \"LSSMOM\" is not",
          "missing element: the polymer attribute \"LSSMOM\" that ZN(1) reads is none of those the "
          "component-list option POLY-ATT selects: select it there"}),
      zn("the site third moment \"STMOM\" with the live second moment \"LSSMOM\"", "stmomlssmom",
         [](tekmo::Settings& s) {
           // The counterpart of the case before: selecting LSSMOM as well removes both of its
           // expected problems.
           option(s, "POLY-ATT").push_back("STMOM");
           option(s, "POLY-ATT").push_back("LSSMOM");
         }),
      zn("a terminal-double-bond segment with \"TDB-POLY\" \"Yes\"", "tdbyes",
         [](tekmo::Settings& s) { tdbSegment(s, "Yes"); }),
      zn("a terminal-double-bond segment with \"TDB-POLY\" \"Hide\"", "tdbhide",
         [](tekmo::Settings& s) { tdbSegment(s, "Hide"); }),
      zn("\"ACT-COCAT\" without a co-catalyst", "nococat",
         [](tekmo::Settings& s) {
           // The role left out with its count: a count given over no name is refused as the count's.
           drop(structure(s), "NCOCAT");
           drop(structure(s), "COCATALYST(1)");
         },
         {"the reaction type \"ACT-COCAT\" is selected but the structure names no co-catalyst (COCATALYST)"}),
      zn("\"ATACT-PROP\" without \"SATFLOW\"", "atanoatt",
         [](tekmo::Settings& s) { reaction(s, "ATACT-PROP", "Yes"); },
         {"the reaction type \"ATACT-PROP\" is selected but the site attribute \"SATFLOW\" is not"}),
      zn("\"TDB-POLY\" without a terminal-double-bond segment", "tdbnoseg",
         [](tekmo::Settings& s) { reaction(s, "TDB-POLY", "Yes"); },
         {"the reaction type \"TDB-POLY\" is selected but the structure names no terminal-double-bond "
          "segment (TDB)"}),
      zn("DISTRIBUTION \"On\"", "diston", [](tekmo::Settings& s) { put(s.globals, "DISTRIBUTION", "On"); }),
      // Reaches every group of the kinetics: every role and every reaction type.
      zn("every role and reaction type, a component without a role and a segment of no monomer", "all",
         [](tekmo::Settings& s) {
           // N2 gets no role and SX no monomer. Here neither is expected as a problem, while the
           // free-radical table expects one for a segment no monomer forms.
           addComponents(s, {"N2"});
           option(s, "SEGMENTS").push_back("SX");
           role(s, "NPRECAT", "PRECATALYST", "PRECAT");
           role(s, "NDONOR", "DONOR", "DON");
           role(s, "NPOI", "POISON", "POI");
           role(s, "NSOL", "SOLVENT", "SOL");
           role(s, "NAG", "AGENT", "AG");
           role(s, "NBYP", "BYPRODUCT", "BYP");
           // CISFLOW and SATFLOW have to be selected because RSINH-H2 and ATACT-PROP are switched
           // on below, and each of these is a reported problem without its attribute.
           option(s, "CATA-ATT").push_back("CISFLOW");
           option(s, "POLY-ATT").push_back("SATFLOW");
           for (const char* type :
                {"ACT-SPON",     "ACT-COCAT",  "ACT-EDONOR",   "ACT-H2",      "ACT-MON",    "CHAIN-INI",
                 "PROPAGATION",  "CHAT-MON",   "CHAT-AGENT",   "CHAT-SOL",    "CHAT-COCAT", "CHAT-H2",
                 "CHAT-EDONOR",  "CHAT-SPON",  "DEACT-POISON", "DEACT-COCAT", "DEACT-MON",  "DEACT-EDONOR",
                 "DEACT-H2",     "DEACT-SPON", "COCAT-POISON", "FSINH-H2",    "RSINH-H2",   "FSINH-POISON",
                 "RSINH-POISON", "ATACT-PROP", "CAT-ACTIVATE"})
             reaction(s, type, "Yes");
           // TDB-POLY is not in the list above: it is switched on here together with its segment,
           // without which it would be reported.
           tdbSegment(s, "Yes");
         }),
  };
  return cases;
}

std::string readyCaseFile(Kinetics k) {
  // A file that cannot be opened raises nothing here and gives an empty text, so the failure shows
  // where the text is read.
  const std::string file =
      std::string(VORTA3_TEST_DATA) + "/" +
      (k == Kinetics::FreeRadical ? "free_radical_case.json" : "ziegler_natta_case.json");
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The ready file is read again for each call, so the edit of one case cannot reach the settings of
// another.
tekmo::Settings settingsOf(const PolymerCase& c) {
  tekmo::Settings s = tekmo::cli::readCaseText(readyCaseFile(c.kinetics), c.tag + ".json");
  c.change(s);
  return s;
}

const std::map<std::string, std::pair<int, int>>& groupRegistry() {
  // Each GROUPS line of the included file becomes one entry, the type's name turned into a string:
  // GROUPS(T, 10, 19) gives {"T", {10, 19}}. The names must be spelled as the report's model types
  // are, or the lookup in checkGroups passes the type over. Of two lines for one type the map
  // keeps the first.
  static const std::map<std::string, std::pair<int, int>> registry = {
#define GROUPS(Type, First, Last) {#Type, {First, Last}},
#include "tests/scenarios/group_registry.def"
#undef GROUPS
  };
  return registry;
}

// Walks the whole model tree and adds to used without clearing it, so a caller can gather the
// offsets of many runs in one set.
std::vector<std::string> checkGroups(const tekmo::RunReport& report, OffsetsUsed& used) {
  std::vector<std::string> out;
  for (const tekmo::ModelReport& m : report.models) {
    const auto range = groupRegistry().find(m.type);
    // A type without a registry entry is passed over: its offsets are neither checked nor added to
    // used.
    if (range == groupRegistry().end()) continue;
    const auto& [low, high] = range->second;
    // Plain copies of the bounds for the lambda to capture; structured bindings cannot be captured
    // before C++20.
    const int first = low, last = high;
    auto check = [&](int offset, const std::string& what) {
      // Noted before the range is tested, so an offset outside the range counts as used too. Both
      // bounds are allowed: with 10 and 19, offset 19 passes and offset 20 gives a line.
      used.insert({m.type, offset});
      if (offset < first || offset > last)
        out.push_back(m.path + ": " + what + " in group +" + std::to_string(offset) + ", outside +" +
                      std::to_string(first) + " to +" + std::to_string(last));
    };
    const tekmo::ModelEquations& eqs = m.model->Equations();
    // Equations and registrations share the numbering of groups, so both are checked.
    // Registrations are reported under a fixed label in place of a name.
    for (const tekmo::StatedEquation& eq : eqs.equations()) check(eq.offset, eq.name);
    for (const tekmo::RegistrationEntry& r : eqs.registration()) check(r.offset, "a registration");
  }
  return out;
}

namespace {

// Gives null for a path the tree does not have, which expectCount turns into a failure line. The
// pointer refers into the report and must not outlive it.
const tekmo::ModelReport* modelAt(const tekmo::RunReport& report, const std::string& path) {
  for (const tekmo::ModelReport& m : report.models)
    if (m.path == path) return &m;
  return nullptr;
}

}  // namespace

std::vector<std::string> runPolymerCase(const PolymerCase& c, const std::string& caseText,
                                        OffsetsUsed& used) {
  // Comes before the session is made, since structures and equations of the case before would
  // otherwise still be in the shared host state.
  testsupport::resetHost();
  tekmo::Settings settings;
  try {
    settings = tekmo::cli::readCaseText(caseText, c.tag + ".json");
  } catch (const std::exception& e) {
    // A text that cannot be read leaves nothing to run, so its message is the single line
    // returned.
    return {e.what()};
  }
  std::vector<std::string> out;
  tekmo::Session session(library());
  std::string why;
  // Apply is tried only when create succeeded, so why holds the message of the step that failed.
  // No run follows and the later checks are skipped.
  if (!session.create("VORTA3", &why) || !session.apply(settings, &why)) return {"settings refused: " + why};
  const tekmo::RunReport report = session.run();

  // Only the problems the case expects, each of them.
  std::vector<bool> seen(c.problems.size(), false);
  for (const std::string& problem : report.problems) {
    bool expected = false;
    // Goes through all the expected parts without stopping at a hit, since one problem line may
    // contain several of them and each has to be marked as seen. The same part may also be met by
    // more than one problem line.
    for (size_t k = 0; k < c.problems.size(); ++k)
      if (problem.find(c.problems[k]) != std::string::npos) expected = seen[k] = true;
    if (!expected) out.push_back("problem: " + problem);
  }
  // An expected problem that stays away is a failure as well, so a case has to be changed when the
  // model stops reporting it.
  for (size_t k = 0; k < c.problems.size(); ++k)
    if (!seen[k]) out.push_back("expected problem not reported: " + c.problems[k]);

  for (std::string& line : checkGroups(report, used)) out.push_back(std::move(line));

  // Looked up after the run, by the name the settings give. It may be null, which expectCount
  // tests.
  QZ_ModelType* structure = tekmo::flowsheet().FindStructure(settings.globalStructures.front().name.c_str());
  auto expectCount = [&](const std::string& path, const std::function<int(QZ_ModelType&)>& formula) {
    const tekmo::ModelReport* m = modelAt(report, path);
    // The formulas below dereference the structure, so both pointers are tested before formula is
    // called. Either one missing gives the same line and skips the count.
    if (!m || !structure) {
      out.push_back("no element " + path);
      return;
    }
    // The formula works out the count from the structure and, where it takes one, the model; the
    // other side is what the model counted while stating its equations.
    const int count = formula(*m->model);
    const auto stated = static_cast<int>(m->model->Equations().countedEquations());
    if (stated != count)
      out.push_back(path + " states " + std::to_string(stated) + " equations, its formula " +
                    std::to_string(count));
  };
  // The free-radical kinetics are two models, the element FR(1) and its mechanism FRM, each with
  // its own formula. The Ziegler-Natta element is a single model with a single count.
  if (c.kinetics == Kinetics::FreeRadical) {
    expectCount("FR(1)", [&](QZ_ModelType&) { return freeRadicalCount(*structure); });
    expectCount("FR(1).FRM", [&](QZ_ModelType& m) { return mechanismCount(*structure, m); });
  } else {
    expectCount("ZN(1)", [&](QZ_ModelType& m) { return zieglerNattaCount(*structure, m); });
  }

  // Square, every gap counted (a run reports only those a row tells), unless the run reports a
  // problem: that is the cause.
  if (report.problems.empty())
    for (std::string& line : structureGaps(report, session.root())) out.push_back("structure: " + line);
  // Done last, because the checks above still read the equations of the run; the next case then
  // starts without what this one recorded.
  tekmo::recorder().clear();
  return out;
}

}  // namespace scenarios
