#include "tools/tekmo/run_output.h"

#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "host/equations.h"
#include "host/paths.h"
#include "host/print.h"
#include "host/recorder.h"

namespace tekmo::cli {

namespace {
std::string titleOf(const ModelReport& m) {
  return (m.path.empty() ? std::string("(root)") : m.path) + " " + m.type;
}

std::string plural(int n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : word.back() == 's' ? "es" : "s");
}
}  // namespace

void printSummary(std::ostream& out, const RunView& run) {
  int total = 0;
  for (const auto& m : run.report.models) total += m.stated;
  out << run.type << ": " << plural(static_cast<int>(run.report.models.size()), "object") << ", "
      << plural(total, "equation") << ", " << plural(static_cast<int>(run.report.problems.size()), "problem")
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

// The name of the object whose operation made an event: "(root)", a path, or "(user)" for a setting.
// The object is named as it was when the event was recorded: it may have gone since, and another
// may have its address now.
std::string madeBy(const Event& e) {
  return !e.context ? std::string("(user)") : e.contextName.empty() ? std::string("(root)") : e.contextName;
}

// withSkips adds the statements the assignments skipped. f gets the event, who made it and its
// outcome in the user's words: an assignment that another took precedence over names that one, the
// latest before it to the same property with a larger a.
template <class F>
void forEachAssignment(const RunView& run, bool withSkips, F&& f) {
  const auto& events = recorder().events();
  std::map<std::pair<const void*, std::string>, const Event*> taken;  // a property's last accepted one
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    const bool assignment = e.kind == EventKind::Assign;
    if (assignment && e.hasContext && e.outcome == "accepted") taken[{e.object, e.facet}] = &e;
    if (i < run.firstEvent || (!isAssignment(e) && !(withSkips && isSkip(e)))) continue;
    std::string outcome = e.outcome;
    if (assignment && e.hasContext && outcome.rfind("overridden by an assignment with a larger a", 0) == 0)
      if (const auto won = taken.find({e.object, e.facet}); won != taken.end() && won->second->a > e.a)
        outcome =
            "overridden by statement " + std::to_string(won->second->stmt) + " of " + madeBy(*won->second);
    f(e, madeBy(e), outcome);
  }
}
}  // namespace

void printAssignments(std::ostream& out, const RunView& run) {
  forEachAssignment(run, true, [&](const Event& e, const std::string& by, const std::string& outcome) {
    const std::string statement = e.hasContext ? ", statement " + std::to_string(e.stmt) : "";
    if (isSkip(e)) {
      out << by << ": skipped: " << (e.kind == EventKind::FindMiss ? e.outcome : e.detail) << '\n';
      return;
    }
    out << by << ": " << e.name << (e.facet.empty() ? "" : "." + e.facet) << " = " << e.detail;
    if (e.kind == EventKind::InitialiseInternalIndexSet)
      out << " (index set, pass " << e.number << statement << ")";
    else
      out << " (" << outcome << statement << ")";
    out << '\n';
  });
}

void printRegistrations(std::ostream& out, const RunView& run) {
  for (const auto& m : run.report.models) {
    out << "== registration of " << titleOf(m) << '\n';
    printRegistration(out, m.model->Equations(), m.model);
  }
}

void printAllEquations(std::ostream& out, const RunView& run) {
  for (const auto& m : run.report.models) {
    out << "== equations of " << titleOf(m) << '\n';
    printEquations(out, m.model->Equations(), m.model);
  }
}

void printJson(std::ostream& out, const RunView& run) {
  using Json = nlohmann::ordered_json;
  Json doc;
  doc["type"] = run.type;
  doc["passes"] = run.report.passes;
  doc["problems"] = run.report.problems;
  Json assignments = Json::array();
  forEachAssignment(run, false, [&](const Event& e, const std::string& by, const std::string& outcome) {
    const bool indexSet = e.kind == EventKind::InitialiseInternalIndexSet;
    Json a;
    a["number"] = e.hasContext ? Json(e.stmt) : Json();
    a["by"] = by;
    a["target"] = e.name;
    a["facet"] = e.facet;
    a["kind"] = indexSet ? "index set" : e.valueKind;
    a["value"] = e.detail;
    a["outcome"] = indexSet && outcome.empty() ? std::string("accepted") : outcome;
    a["pass"] = indexSet ? Json(e.number) : Json();
    assignments.push_back(std::move(a));
  });
  doc["assignments"] = std::move(assignments);
  Json models = Json::array();
  for (const auto& m : run.report.models) {
    const ModelEquations& eqs = m.model->Equations();
    Json model;
    model["path"] = m.path;
    model["type"] = m.type;
    model["equationCount"] = m.stated;
    Json entries = Json::array();
    for (const auto& e : eqs.registration()) {
      Json entry;
      entry["offset"] = e.offset;
      Json items = Json::array();
      for (const auto& item : e.items) items.push_back(printRegisteredItem(item, m.model));
      entry["items"] = std::move(items);
      if (e.procNonZeros) entry["procedureNonZeros"] = e.procNonZeros;
      entries.push_back(std::move(entry));
    }
    model["registration"] = std::move(entries);
    Json equations = Json::array();
    for (const auto& eq : eqs.equations()) {
      Json e;
      e["index"] = eq.index;
      e["name"] = eq.name;
      e["offset"] = eq.offset;
      e["residual"] = printStated(eq, m.model);
      equations.push_back(std::move(e));
    }
    model["equations"] = std::move(equations);
    // Both branches of a block are in "equations": a block gives its branches as [begin, end) there,
    // and the position in "conditionals" of the block it stands in.
    Json blocks = Json::array();
    for (const auto& b : eqs.conditionalBlocks()) {
      Json block;
      block["name"] = b.name;
      block["depth"] = b.depth;
      block["condition"] = printCondition(b, m.model);
      block["parent"] = b.parent < 0 ? Json() : Json(b.parent);
      block["first"] = Json::array({b.firstBegin, b.secondBegin});
      block["second"] = Json::array({b.secondBegin, b.end});
      blocks.push_back(std::move(block));
    }
    model["conditionals"] = std::move(blocks);
    models.push_back(std::move(model));
  }
  doc["models"] = std::move(models);
  // Names are bytes the library or the user chose: what is no UTF-8 is replaced, never thrown at.
  out << doc.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace tekmo::cli
