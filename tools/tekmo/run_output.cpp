#include "tools/tekmo/run_output.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <streambuf>
#include <string_view>
#include <unordered_map>

#include "host/equations.h"
#include "host/paths.h"
#include "host/print.h"
#include "host/procedure_print.h"
#include "host/recorder.h"
#include "host/text.h"
#include "tools/tekmo/json_writer.h"

namespace tekmo::cli {

namespace {
std::string titleOf(const ModelReport& m) {
  std::string title;
  appendBoundedRow(title, escapeRow((m.path.empty() ? std::string("(root)") : m.path) + " " + m.type));
  return title;
}

std::string plural(int n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : word.back() == 's' ? "es" : "s");
}
}  // namespace

void printSummary(std::ostream& out, const RunView& run) {
  int total = 0;
  for (const auto& m : run.report.models) total += m.stated;
  out << run.type << ": " << plural(static_cast<int>(run.report.models.size()), "object") << ", "
      << plural(total, "equation") << ", "
      << plural(static_cast<int>(run.report.problems.size()), "problem")
      // Counted where there are any: a run that reads every setting reads as it always did.
      << (run.report.warnings.empty()
              ? std::string()
              : ", " + plural(static_cast<int>(run.report.warnings.size()), "warning"))
      << " (" << plural(run.report.passes, "pass") << " of assignments)\n";
  for (const auto& m : run.report.models)
    out << "  " << std::string(2 * m.depth, ' ') << titleOf(m) << ": " << plural(m.stated, "equation")
        << '\n';
}

namespace {
// The assignments and index sets of the run, each with the object whose operation made it: "(root)",
// a path, or "(user)" for a setting.
bool isAssignment(const Event& e) {
  return e.kind == EventKind::Assign || e.kind == EventKind::InitialiseInternalIndexSet;
}
// A statement that found no element, or whose value could not be made, is skipped.
bool isSkip(const Event& e) {
  return (e.kind == EventKind::FindMiss || e.kind == EventKind::Error) && e.operation == "ExecuteAssignments";
}
bool mayBeAssignment(EventKind k) {
  return k == EventKind::Assign || k == EventKind::InitialiseInternalIndexSet || k == EventKind::FindMiss ||
         k == EventKind::Error;
}

bool isAssign(EventKind k) { return k == EventKind::Assign; }

// The name of the object whose operation made an event: "(root)", a path, or "(user)" for a setting.
// The object is named as it was when the event was recorded: it may have gone since, and another
// may have its address now.
std::string_view madeBy(const Event& e) {
  return !e.context ? "(user)" : e.contextName.empty() ? "(root)" : std::string_view(e.contextName);
}

bool overriddenByA(const Event& e) {
  return e.kind == EventKind::Assign && e.hasContext &&
         e.outcome.rfind("overridden by an assignment with a larger a", 0) == 0;
}

// Every assignment, index set and skipped statement, in order, with who made it and its outcome in
// the user's words: an assignment that another took precedence over names that one, the latest
// accepted before it to the same property with a larger a. The log is read through an event at a
// time, so the rows of a large run are written as they are read, never held: a first reading finds the
// few properties whose assignments were overridden, and only theirs are followed for the winner.
template <class F>
void forEachAssignment(const RunView& run, F&& f) {
  using Property = std::pair<const void*, std::string>;  // the object and the facet assigned
  std::set<Property> overridden;
  recorder().readThrough(run.firstEvent, isAssign, [&](const Event& e) {
    if (overriddenByA(e)) overridden.insert({e.object, e.facet});
  });
  struct Winner {
    unsigned a;
    int stmt;
    std::string by;
  };
  std::map<Property, Winner> taken;  // an overridden property's last accepted assignment
  recorder().readThrough(run.firstEvent, mayBeAssignment, [&](const Event& e) {
    if (!isAssignment(e) && !isSkip(e)) return;
    if (e.kind == EventKind::Assign && e.hasContext && e.outcome == "accepted" && !overridden.empty() &&
        overridden.count({e.object, e.facet}))
      taken[{e.object, e.facet}] = {e.a, e.stmt, std::string(madeBy(e))};
    if (overriddenByA(e))
      if (const auto won = taken.find({e.object, e.facet}); won != taken.end() && won->second.a > e.a) {
        f(e, madeBy(e),
          "overridden by statement " + std::to_string(won->second.stmt) + " of " + won->second.by);
        return;
      }
    f(e, madeBy(e), e.outcome);
  });
}

// What a skipped statement's row says after "skipped: ".
const std::string& skipReason(const Event& e) { return e.kind == EventKind::FindMiss ? e.outcome : e.detail; }
}  // namespace

void printAssignments(std::ostream& out, const RunView& run) {
  std::string row, bounded;
  forEachAssignment(run, [&](const Event& e, std::string_view by, std::string_view outcome) {
    const std::string statement = e.hasContext ? ", statement " + std::to_string(e.stmt) : "";
    row.assign(by).append(": ");
    if (isSkip(e)) {
      row.append("skipped: ").append(skipReason(e));
    } else {
      row.append(e.name).append(e.facet.empty() ? "" : "." + e.facet).append(" = ").append(e.detail);
      if (e.kind == EventKind::InitialiseInternalIndexSet)
        row.append(" (index set, pass ").append(std::to_string(e.number)).append(statement).append(")");
      else
        row.append(" (").append(outcome).append(statement).append(")");
    }
    // Each text of a row within its bound and the row within a message's, however long the value:
    // --json holds it whole.
    bounded.clear();
    appendBoundedRow(bounded, row);
    out << escapeControls(bounded) << '\n';
  });
}

namespace {
// What is written to it goes on through RowBound: a row prints whole, and every text in it (a set
// element given in --set names elements as a name does) within its bound. A residual of hundreds of
// megabytes is written as it comes, in pieces of 64 KiB.
class BoundedRows : public std::streambuf {
 public:
  explicit BoundedRows(std::ostream& out) : m_out(out) {}
  BoundedRows(const BoundedRows&) = delete;
  BoundedRows& operator=(const BoundedRows&) = delete;
  // What is left is written here, not as it goes: a destructor may not run out of memory.
  void finish() {
    m_bound.end(m_written);
    write();
  }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    m_bound.put(std::string_view(s, static_cast<size_t>(n)), m_written);
    if (m_written.size() >= kPiece) write();
    return n;
  }

 private:
  static constexpr size_t kPiece = 64 << 10;
  void write() {
    m_out.write(m_written.data(), static_cast<std::streamsize>(m_written.size()));
    m_written.clear();
  }
  std::ostream& m_out;
  RowBound m_bound;
  std::string m_written;
};

// Each model's rows after its title, through BoundedRows. A stream swallows what its buffer throws:
// memory run out while a row is written goes on to the run's one line, never a shorter output.
template <class Print>
void printBounded(std::ostream& out, const RunView& run, const char* title, const Print& print) {
  BoundedRows rows(out);
  std::ostream bounded(&rows);
  bounded.exceptions(std::ios::badbit);
  for (const auto& m : run.report.models) {
    bounded << title << titleOf(m) << '\n';
    print(bounded, m.model->Equations(), m.model);
  }
  rows.finish();
}
}  // namespace

void printRegistrations(std::ostream& out, const RunView& run) {
  printBounded(out, run, "== registration of ", printRegistration);
}

void printAllEquations(std::ostream& out, const RunView& run) {
  printBounded(out, run, "== equations of ", printEquations);
}

namespace {
void writeAssignments(JsonWriter& w, const RunView& run) {
  w.key("assignments").beginArray();
  forEachAssignment(run, [&](const Event& e, std::string_view by, std::string_view outcome) {
    const bool indexSet = e.kind == EventKind::InitialiseInternalIndexSet, skip = isSkip(e);
    w.beginObject();
    w.key("number");
    e.hasContext ? w.integer(e.stmt) : w.null();
    w.key("by").text(by);
    w.key("target").text(e.name);
    w.key("facet").text(e.facet);
    // A skipped statement assigned nothing: its row says why, as --assignments does, and its value is
    // empty text, so that a reader of the values meets a text in every row.
    w.key("kind").text(skip ? "skipped" : indexSet ? "index set" : e.valueKind);
    w.key("value").text(skip ? std::string_view() : std::string_view(e.detail));
    w.key("outcome").text(skip ? skipReason(e) : indexSet && outcome.empty() ? "accepted" : outcome);
    w.key("pass");
    indexSet ? w.integer(e.number) : w.null();
    w.end();
  });
  w.end();
}

bool printsAsCall(const ProcedureCall& call) { return call.end != call.begin && call.procedure; }

// Given only by a model that has calls, as "procedureNonZeros" only by an entry that has some.
void writeProcedureCalls(JsonWriter& w, const ModelEquations& eqs, const QZ_Container* root) {
  const auto& calls = eqs.procedureCalls();
  if (std::none_of(calls.begin(), calls.end(), printsAsCall)) return;
  w.key("procedureCalls").beginArray();
  for (const ProcedureCall& call : calls) {
    if (!printsAsCall(call)) continue;
    const StatedEquation& first = eqs.equations()[call.begin];
    const QZ_ProcedureType& proc = *call.procedure;
    w.beginObject();
    w.key("name").text(first.callName);
    w.key("offset").integer(call.offset);
    w.key("class").text(procedureClassName(proc));
    w.key("routine").text(proc.RoutineName() ? proc.RoutineName() : "?");
    w.key("library").text(proc.RoutineLibrary() ? proc.RoutineLibrary() : "?");
    w.key("mode").integer(proc.ModeValue());
    for (const bool outputs : {false, true}) {
      w.key(outputs ? "outputs" : "inputs").beginArray();
      for (const auto& arg : proc.Arguments())
        if (arg.output == outputs) w.text(describeProcedureArgument(arg, root));
      w.end();
    }
    w.key("identifier");
    if (auto* eq = dynamic_cast<const QZ_ProcedureEquationType*>(first.object))
      w.integer(eq->Site());
    else
      w.null();
    w.key("equations")
        .beginArray()
        .integer(static_cast<int64_t>(call.begin))
        .integer(static_cast<int64_t>(call.end))
        .end();
    w.end();
  }
  w.end();
}

void writeModel(JsonWriter& w, const ModelReport& m) {
  const ModelEquations& eqs = m.model->Equations();
  w.beginObject();
  w.key("path").text(m.path);
  w.key("type").text(m.type);
  w.key("equationCount").integer(m.stated);
  w.key("registration").beginArray();
  for (const auto& e : eqs.registration()) {
    w.beginObject();
    w.key("offset").integer(e.offset);
    w.key("items").beginArray();
    for (const auto& item : e.items) w.text(printRegisteredItem(item, m.model));
    w.end();
    if (e.procNonZeros) w.key("procedureNonZeros").integer(e.procNonZeros);
    w.end();
  }
  w.end();
  w.key("equations").beginArray();
  for (const auto& eq : eqs.equations()) {
    w.beginObject();
    w.key("index").integer(eq.index);
    w.key("name").text(eq.name);
    w.key("offset").integer(eq.offset);
    w.key("residual").beginText();
    printStated(eq, m.model, [&](std::string_view piece) { w.textPiece(piece); });
    w.endText();
    w.end();
  }
  w.end();
  // Both branches of a block are in "equations": a block gives its branches as [begin, end) there,
  // and the position in "conditionals" of the block it stands in.
  w.key("conditionals").beginArray();
  for (const auto& b : eqs.conditionalBlocks()) {
    w.beginObject();
    w.key("name").text(b.name);
    w.key("depth").integer(b.depth);
    w.key("condition").beginText();
    printCondition(b, m.model, [&](std::string_view piece) { w.textPiece(piece); });
    w.endText();
    w.key("parent");
    b.parent < 0 ? w.null() : w.integer(b.parent);
    const auto position = [](size_t p) { return static_cast<int64_t>(p); };
    w.key("first").beginArray().integer(position(b.firstBegin)).integer(position(b.secondBegin)).end();
    w.key("second").beginArray().integer(position(b.secondBegin)).integer(position(b.end)).end();
    w.end();
  }
  w.end();
  // A call's line of --equations: the call stands before its equations [begin, end).
  writeProcedureCalls(w, eqs, m.model);
  w.end();
}
}  // namespace

void printWarnings(std::ostream& err, const std::vector<std::string>& warnings) {
  for (const auto& w : warnings) err << "tekmo: warning: " << escapeControls(w) << '\n';
}

void printProblems(std::ostream& err, const std::vector<std::string>& problems) {
  std::unordered_map<std::string_view, size_t> times;
  for (const auto& p : problems) ++times[p];
  for (const auto& p : problems) {
    const auto it = times.find(p);
    if (it->second == 0) continue;  // printed already
    err << "tekmo: problem: " << escapeControls(p);
    if (it->second > 1) err << " (" << it->second << " times)";
    err << '\n';
    it->second = 0;
  }
}

// Written as it is made: the document of a large run is never held whole.
void printJson(std::ostream& out, const RunView& run) {
  JsonWriter w(out);
  w.beginObject();
  w.key("type").text(run.type);
  w.key("passes").integer(run.report.passes);
  w.key("problems").beginArray();
  for (const auto& problem : run.report.problems) w.text(problem);
  w.end();
  w.key("warnings").beginArray();
  for (const auto& warning : run.report.warnings) w.text(warning);
  w.end();
  // The structure's counts and the port values taken from the other end, where the check ran.
  if (const StructureSummary& s = run.report.structure; s.checked) {
    w.key("structure").beginObject();
    w.key("equations").integer(static_cast<int64_t>(s.equations));
    w.key("unknowns").integer(static_cast<int64_t>(s.unknowns));
    // Where the run told a gap of the tables, the counts the check matched once its lines close it.
    if (s.gapsClosed) {
      w.key("gapsClosed").beginObject();
      w.key("equations").integer(static_cast<int64_t>(s.closedEquations));
      w.key("unknowns").integer(static_cast<int64_t>(s.closedUnknowns));
      w.end();
    }
    w.key("fromUpstream").beginArray();
    for (const auto& path : s.fromUpstream) w.text(path);
    w.end();
    w.key("fromDownstream").beginArray();
    for (const auto& path : s.fromDownstream) w.text(path);
    w.end();
    w.end();
  }
  writeAssignments(w, run);
  w.key("models").beginArray();
  for (const auto& m : run.report.models) writeModel(w, m);
  w.end();
  w.end().finish();
}

}  // namespace tekmo::cli
