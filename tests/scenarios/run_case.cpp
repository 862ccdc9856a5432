#include "tests/scenarios/run_case.h"

#include <algorithm>
#include <map>
#include <memory>

#include "host/equations.h"
#include "host/recorder.h"
#include "models/reactor/vorta3.h"
#include "tests/scenarios/polymer_scenario.h"
#include "tests/scenarios/structure_gaps.h"
#include "tests/support/host_state.h"
#include "tools/tekmo/case_file.h"

#define EXPORTED_TYPE(Name, Export, Kind, Base) extern "C" IUnknown* Export##Factory();
#include "frame/exported_types.def"

namespace scenarios {

using tekmo::Event;
using tekmo::EventKind;

const tekmo::Library& library() {
  static const std::unique_ptr<tekmo::Library> linked = [] {
    std::vector<std::pair<std::string, tekmo::Library::Factory>> others;
#define EXPORTED_TYPE(Name, Export, Kind, Base) \
  if (*#Export) others.emplace_back(#Export, &Export##Factory);
#include "frame/exported_types.def"
    return tekmo::Library::linked("VORTA3", &Factory, others);
  }();
  return *linked;
}

namespace {

// At most this many lines of one kind of failure per case: one wrong statement repeats in every call.
constexpr size_t kLinesPerCheck = 5;

class Failures {
 public:
  explicit Failures(std::vector<std::string>& out) : m_out(out) {}
  void add(const std::string& check, const std::string& line) {
    if (++m_counts[check] <= kLinesPerCheck) m_out.push_back(line);
  }

 private:
  std::vector<std::string>& m_out;
  std::map<std::string, size_t> m_counts;
};

bool isPatternTerm(const tekmo::PrefixNode& n) {
  using K = tekmo::PrefixNode::Kind;
  return n.kind == K::Variable || n.kind == K::Iterator || n.kind == K::TextIterator;
}

std::string missLine(const Event& e) {
  return "missing element " + e.name + e.detail + " (in " + e.operation + ")";
}

// The one miss the case expects, as the run's problems name it, is found where it is expected and as
// often: in the reactor's assignment calls that the run counts and in its equations. calls holds the
// first event of every call of the reactor's assignments; first is the run's first counted event.
// Returns how many the run counted.
size_t checkExpectedMiss(const std::string& missing, const QZ_VORTA3& reactor, size_t first,
                         const std::vector<uint64_t>& calls, Failures& fail) {
  std::map<std::string, int> seen;  // by operation, the assignments' by call
  std::vector<int> perCall(calls.size(), 0);
  size_t counted = 0;
  for (const Event* e : tekmo::recorder().of(EventKind::FindMiss, first)) {
    if (e->name != missing || e->detail != "(1)" || e->context != &reactor) continue;
    ++counted;
    if (e->operation == "ExecuteAssignments" && !calls.empty()) {
      const auto after = std::upper_bound(calls.begin(), calls.end(), e->seq);
      if (after == calls.begin())
        fail.add("events", missLine(*e));
      else
        ++perCall[static_cast<size_t>(after - calls.begin() - 1)];
    } else {
      ++seen[e->operation];
    }
  }
  // The element's polymer flag and segments in every call that reaches them (the last one does), and
  // three equations, each looked for once by the registration and once by the emission.
  for (size_t k = 0; k < perCall.size(); ++k)
    if (perCall[k] != 2 && (perCall[k] != 0 || k + 1 == perCall.size()))
      fail.add("expected", "assignment call " + std::to_string(k + 1) + " missed " + missing + "(1) " +
                               std::to_string(perCall[k]) + " times, twice expected");
  const std::map<std::string, int> expected = {{"SetUpEquations", 3}, {"JacPattern", 3}};
  if (seen != expected) {
    std::string text;
    for (const auto& [operation, n] : seen) text += " " + operation + " " + std::to_string(n);
    fail.add("expected", "the equations missed " + missing + "(1) in" + (text.empty() ? " none" : text) +
                             ", 3 times in each of registration and emission expected");
  }
  return counted;
}

// The reactor's statements: numbered 1-703, rising through each call apart from the index sets'
// second pass, 595 never, and the 19 index sets in both passes. Returns the first event of each call.
std::vector<uint64_t> checkAssignments(const QZ_VORTA3& reactor, size_t first, Failures& fail) {
  std::vector<const Event*> events = tekmo::recorder().of(EventKind::Assign, first);
  for (const Event* e : tekmo::recorder().of(EventKind::InitialiseInternalIndexSet, first))
    events.push_back(e);
  for (const Event* e : tekmo::recorder().of(EventKind::Error, first)) events.push_back(e);
  std::erase_if(events, [&](const Event* e) {
    return e->context != &reactor || !e->hasContext || e->operation != "ExecuteAssignments";
  });
  std::sort(events.begin(), events.end(), [](const Event* a, const Event* b) { return a->seq < b->seq; });

  std::vector<uint64_t> starts;
  size_t k = 0;
  while (k < events.size()) {
    // A call starts with the first global default and runs to the next one.
    size_t end = k + 1;
    while (end < events.size() && !(events[end]->kind == EventKind::Assign && events[end]->stmt == 1)) ++end;
    starts.push_back(events[k]->seq);
    const std::string call = "assignment call " + std::to_string(starts.size()) + ": ";
    int last = 0, indexSets[2] = {0, 0};
    for (size_t i = k; i < end; ++i) {
      const Event& e = *events[i];
      if (e.stmt < 1 || e.stmt > 703)
        fail.add("numbers", call + "statement number " + std::to_string(e.stmt));
      if (e.stmt == 595) fail.add("595", call + "statement 595 assigned " + e.name);
      if (e.kind == EventKind::InitialiseInternalIndexSet) {
        if (e.stmt < 156 || e.stmt > 174 || e.number < 0 || e.number > 1)
          fail.add("index sets", call + "index set " + e.name + " as statement " + std::to_string(e.stmt) +
                                     " in pass " + std::to_string(e.number));
        else
          ++indexSets[e.number];
        continue;
      }
      if (e.stmt < last)
        fail.add("order", call + "statement " + std::to_string(e.stmt) + " (" + e.name +
                              ") after statement " + std::to_string(last));
      last = std::max(last, e.stmt);
    }
    if (events[k]->stmt != 1)
      fail.add("start", call + "begins with statement " + std::to_string(events[k]->stmt));
    if (indexSets[0] != 19 || indexSets[1] != 19)
      fail.add("index sets", call + std::to_string(indexSets[0]) + " index sets in pass 0 and " +
                                 std::to_string(indexSets[1]) + " in pass 1, 19 each expected");
    k = end;
  }
  if (starts.empty()) fail.add("start", "the reactor's assignments never ran");
  return starts;
}

// What the reactor keeps of its last call of each: its own equations and its pattern entries.
void checkCounts(const tekmo::RunReport& report, QZ_VORTA3& reactor, Failures& fail) {
  const tekmo::ModelReport& root = report.models.front();
  const int64_t own = static_cast<int64_t>(root.registered) - tekmo::baseResults().equations;
  if (reactor.m_ownEqnCount != own)
    fail.add("counts", "m_ownEqnCount is " + std::to_string(reactor.m_ownEqnCount) +
                           ", the reactor registered " + std::to_string(own) + " beyond its base");
  int64_t terms = 0;
  for (const auto& eq : reactor.Equations().equations())
    terms += std::count_if(eq.nodes.begin(), eq.nodes.end(), isPatternTerm);
  if (reactor.m_nPatternEntries != terms)
    fail.add("counts", "m_nPatternEntries is " + std::to_string(reactor.m_nPatternEntries) +
                           ", the equations hold " + std::to_string(terms) +
                           " variable, derivative and iterator terms");
}

std::vector<std::string> run(const std::string& name, const std::string& caseText, const std::string& missing,
                             const ExpectedReports& reports, const RunChecks& more) {
  std::vector<std::string> out;
  Failures fail(out);
  testsupport::resetHost();
  tekmo::Settings settings;
  try {
    settings = tekmo::cli::readCaseText(caseText, name);
  } catch (const std::exception& e) {
    return {e.what()};
  }
  tekmo::Session session(library());
  std::string why;
  const size_t first = tekmo::recorder().size();
  if (!session.create("VORTA3", &why) || !session.apply(settings, &why)) return {"settings refused: " + why};
  const tekmo::RunReport report = session.run();
  auto* reactor = dynamic_cast<QZ_VORTA3*>(session.root());
  if (!reactor) return {"the root is no reactor"};

  // The run's problems are the count: only the miss the case expects may be among them. The
  // assignment events are read from the first setting on, the misses from where the run counts.
  const std::vector<uint64_t> calls = checkAssignments(*reactor, first, fail);
  // The line may go on to name the object that looked for the element and what makes it.
  const std::string expectedLine = "missing element: " + missing + "(1)";
  size_t missLines = 0;
  std::vector<bool> reported(reports.problems.size(), false);
  for (const std::string& problem : report.problems) {
    const auto known =
        std::find_if(reports.problems.begin(), reports.problems.end(),
                     [&](const std::string& text) { return problem.find(text) != std::string::npos; });
    if (known != reports.problems.end())
      reported[static_cast<size_t>(known - reports.problems.begin())] = true;
    else if (!missing.empty() && (problem == expectedLine || problem.rfind(expectedLine + " ", 0) == 0))
      ++missLines;
    else
      fail.add(problem.rfind("missing element: ", 0) == 0 || problem.rfind("error in ", 0) == 0 ? "events"
                                                                                                : "host",
               problem);
  }
  if (!missing.empty()) {
    const size_t counted = checkExpectedMiss(missing, *reactor, report.countedFrom, calls, fail);
    if (counted != missLines)
      fail.add("expected", "the run reports " + std::to_string(missLines) + " misses of " + missing +
                               "(1), the reactor's events from where it counts hold " +
                               std::to_string(counted));
  }
  checkCounts(report, *reactor, fail);
  // The submodels' groups where the registry puts them.
  OffsetsUsed used;
  for (const std::string& line : checkGroups(report, used)) fail.add("groups", line);
  for (size_t k = 0; k < reports.problems.size(); ++k)
    if (!reported[k]) fail.add("expected", "expected problem not reported: " + reports.problems[k]);
  if (more) more(session, report, out);
  // Nothing reads the log any more: the session's end need not make the texts of its events.
  tekmo::recorder().clear();
  return out;
}

}  // namespace

std::vector<std::string> runCase(const Case& c, const std::string& caseText) {
  // Square, every gap counted (a run reports only those a row tells); a run that reports a problem
  // is not held to its structure, the problem is the cause.
  const RunChecks square = [](tekmo::Session& session, const tekmo::RunReport& report,
                              std::vector<std::string>& out) {
    if (!report.problems.empty()) return;
    for (std::string& line : structureGaps(report, session.root())) out.push_back("structure: " + line);
  };
  return run(tag(c) + ".json", caseText, expectedMissing(c), expectedReports(c), square);
}

std::vector<std::string> runCaseText(const std::string& name, const std::string& caseText,
                                     const RunChecks& more) {
  return run(name, caseText, "", {}, more);
}

}  // namespace scenarios
