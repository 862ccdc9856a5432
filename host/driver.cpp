/*
 * Takes one model object through a host's cycle: create it by type name, apply a user's settings,
 * then run it. A run repeats the assignments over the object tree until its structure stops
 * changing, lists the models found, has each register and state its equations, and returns
 * disagreements and logged errors as text. The flowsheet is shared state outside the session, and
 * constructing, discarding or creating resets it, so sessions must not overlap. Settings and runs
 * need a successful create first; without one they report that there is no object.
 */
#include "host/driver.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_set>

#include "host/arrays.h"
#include "host/baselib.h"
#include "host/equations.h"
#include "host/flowsheet.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/text.h"

namespace tekmo {

namespace {

// The first argument of ExecuteAssignments: the root's is the largest, every level below takes a
// smaller one, so a container's assignment into an element beats the element's own default (the
// library passes a - 1 to its base, which must still beat the level below).
constexpr int kRootA = 1 << 20;
// Depth 2 gets 1048576 - 2 * 16 = 1048544. A step of 16 lets a class pass a - 1 down through 15
// bases before it would tie with the level below.
constexpr int kLevelStep = 16;
constexpr int kMaxPasses = 50;

// The models a container holds directly: registered models and ports, and the model elements of its
// arrays (found through non-model containers too). Only what can hold models is walked: variables and
// the elements of arrays of variables are not visited.
using Seen = std::unordered_set<const void*>;

void childrenOf(QZ_Container& c, std::vector<QZ_ModelType*>& out, Seen& seen);

void elementsOf(QZ_Matrix& array, std::vector<QZ_ModelType*>& out, Seen& seen) {
  if (!array.ElementsMayHoldModels()) return;
  array.VisitElements([&](QZ_Type& element) {
    // One seen set serves a whole walk, so an element reachable in two ways is taken only where it
    // is met first, and a cycle ends.
    if (!seen.insert(&element).second) return;
    if (auto* model = dynamic_cast<QZ_ModelType*>(&element))
      out.push_back(model);
    else if (auto* c = dynamic_cast<QZ_Container*>(&element))
      childrenOf(*c, out, seen);
    else if (auto* inner = dynamic_cast<QZ_Matrix*>(&element))
      elementsOf(*inner, out, seen);
  });
}

void childrenOf(QZ_Container& c, std::vector<QZ_ModelType*>& out, Seen& seen) {
  for (const QZ_Container::TreeProperty& p : c.TreeProperties()) {
    if (!seen.insert(p.property).second) continue;
    // The model test comes first because a model is a container too, and must be listed itself
    // instead of being opened here. The last branch can use the array unchecked, as TreeProperties
    // keeps only entries with one of the three set.
    if (p.model)
      out.push_back(p.model);
    else if (p.container)
      childrenOf(*p.container, out, seen);
    else
      elementsOf(*p.array, out, seen);
  }
}

std::vector<QZ_ModelType*> childrenOf(QZ_ModelType& model, Seen& seen) {
  std::vector<QZ_ModelType*> out;
  seen.insert(&model);
  childrenOf(static_cast<QZ_Container&>(model), out, seen);
  return out;
}

void walk(QZ_ModelType& model, int depth, Seen& seen, std::vector<std::pair<QZ_ModelType*, int>>& out) {
  out.emplace_back(&model, depth);
  for (QZ_ModelType* child : childrenOf(model, seen)) walk(*child, depth + 1, seen, out);
}

// Assigns a model and then everything below it, parents first. A negative result is noted as a
// problem but does not stop the descent.
void assign(QZ_ModelType& model, int depth, Seen& seen, std::vector<std::string>& problems) {
  {
    Recorder::Scope scope("SetDims", &model);
    model.SetDims();
  }
  {
    Recorder::Scope scope("ExecuteAssignments", &model);
    const qz_long r = model.ExecuteAssignments(kRootA - depth * kLevelStep, 0);
    if (r < 0)
      problems.push_back(className(typeid(model)) + ": ExecuteAssignments returned " + std::to_string(r));
  }
  // Children are found after the object's own assignments, which decide which elements exist.
  for (QZ_ModelType* child : childrenOf(model, seen)) assign(*child, depth + 1, seen, problems);
}

// Global structures are walked as further roots at depth 0, after the main one; the test keeps a
// root that is itself a structure from being listed twice.
std::vector<QZ_ModelType*> roots(QZ_ModelType& root) {
  std::vector<QZ_ModelType*> out{&root};
  for (const auto& [name, structure] : flowsheet().Structures())
    if (structure != &root) out.push_back(structure);
  return out;
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

// Parents come before their children, with the root at depth 0. Unlike run(), this leaves out the
// flowsheet's global structures unless the root reaches them.
std::vector<std::pair<QZ_ModelType*, int>> objectTree(QZ_ModelType& root) {
  std::vector<std::pair<QZ_ModelType*, int>> out;
  Seen seen;
  walk(root, 0, seen, out);
  return out;
}

// Repeats full passes until one leaves the structure counter alone, so the result includes that
// last quiet pass: elements made in pass 1 and none in pass 2 gives 2. Each pass starts with a
// fresh seen set, and a failure that recurs is added to problems once per pass.
int prepare(QZ_ModelType& root, std::vector<std::string>& problems) {
  for (int pass = 1; pass <= kMaxPasses; ++pass) {
    const uint64_t before = structureChanges();
    Seen seen;
    for (QZ_ModelType* r : roots(root)) assign(*r, 0, seen, problems);
    if (structureChanges() == before) return pass;
  }
  problems.push_back("the object tree still changes after " + std::to_string(kMaxPasses) +
                     " passes of SetDims and ExecuteAssignments");
  return kMaxPasses;
}

// Works in two steps that must agree: the registration fixes how many pattern entries there are,
// then JacPattern fills buffers of just that size. Both the entry count and the equation count are
// compared afterwards.
std::pair<int, int> stateEquations(QZ_ModelType& model, std::vector<std::string>& problems) {
  ModelEquations& eqs = model.Equations();
  int registered = 0, stated = 0;
  {
    // Entries of an earlier run would otherwise add to the new ones and inflate the buffer size.
    eqs.clearRegistration();
    Recorder::Scope scope("SetUpEquations", &model);
    // While this scope is open, registration calls made on other objects are kept with this model,
    // too.
    RegistrationScope registrant(model);
    registered = model.SetUpEquations();
  }
  if (registered < 0) {
    problems.push_back("SetUpEquations returned " + std::to_string(registered));
    return {registered, 0};
  }
  std::vector<int64_t> rows(eqs.registeredNonZeros()), columns(rows.size());
  int64_t* p = rows.data();
  int64_t* q = columns.data();
  eqs.setPatternBuffers(p, p + rows.size(), q, q + columns.size());
  {
    Recorder::Scope scope("JacPattern", &model);
    QZ_EquationType* none = nullptr;
    stated = model.JacPattern(p, q, &none);
  }
  // The buffers are local vectors, so the model's equations must forget their addresses before
  // this function returns.
  eqs.clearPatternBuffers();
  // Entries beyond the buffers are not written, but the cursor still moves on, so p may lie past
  // the vector and is subtracted as an integer. With room for 10 entries and 12 stated, 96 bytes /
  // 8 gives 12.
  const auto entries =
      static_cast<size_t>(reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(rows.data())) /
      sizeof(int64_t);
  if (entries != rows.size())
    problems.push_back("JacPattern filled " + std::to_string(entries) +
                       " pattern entries, the registration " + std::to_string(rows.size()));
  if (stated != registered)
    problems.push_back("SetUpEquations counted " + std::to_string(registered) + " equations, JacPattern " +
                       std::to_string(stated));
  return {registered, stated};
}

std::vector<std::string> errorEvents(size_t first) {
  std::vector<std::string> out;
  // Only these two kinds are read, so the other events' texts need not be made.
  std::vector<const Event*> events = recorder().of(EventKind::Error, first);
  for (const Event* e : recorder().of(EventKind::FindMiss, first)) events.push_back(e);
  // The two kinds were fetched one after the other; sorting by sequence number puts them back in
  // the order they happened.
  std::sort(events.begin(), events.end(), [](const Event* a, const Event* b) { return a->seq < b->seq; });
  for (const Event* event : events) {
    const Event& e = *event;
    if (e.kind == EventKind::Error)
      out.push_back("error in " + e.name + ": " + e.detail);
    else if (e.kind == EventKind::FindMiss) {
      // An outcome "error: no stage 3" becomes "missing element: no stage 3"; without an outcome
      // the name and detail are joined instead.
      std::string what = e.outcome.empty() ? e.name + e.detail : e.outcome;
      if (what.rfind("error: ", 0) == 0) what.erase(0, 7);
      out.push_back("missing element: " + what);
    }
  }
  return out;
}

// ---- Session ------------------------------------------------------------------------------------

Session::Session(const Library& library) : m_library(library) { flowsheet().Reset(); }

Session::~Session() { discard(); }

// m_root is a second view of m_object and holds no reference of its own, so one Release serves
// both and both are cleared.
void Session::discard() {
  if (m_object) m_object->Release();
  m_object = nullptr;
  m_root = nullptr;
  flowsheet().Reset();
}

// The old object goes before the type is looked up, so a failed create leaves the session empty.
bool Session::create(const std::string& type, std::string* error) {
  discard();
  Library::Factory factory = m_library.factory(type);
  if (!factory) {
    std::string known;
    for (const auto& t : m_library.types()) known += (known.empty() ? "" : ", ") + t;
    return fail(error,
                "unknown type \"" + type + "\"; the library exports " + (known.empty() ? "none" : known));
  }
  IUnknown* object = factory();
  auto* model = dynamic_cast<QZ_ModelType*>(object);
  if (!model) {
    if (object) object->Release();
    return fail(error, "the factory of \"" + type + "\" made no model");
  }
  // The factory's reference is taken over without an AddRef; discard() gives it back.
  m_object = object;
  m_root = model;
  return true;
}

// Checks all it can before changing anything, so a refusal in the first half leaves the object as
// it was. A failure in the second half discards the object, and the caller must create it again.
// Property names of global structures belong to the second half, because those objects do not
// exist earlier.
bool Session::apply(const Settings& s, std::string* error) {
  if (!m_root) return fail(error, "no object to apply settings to");
  QZ_ModelType& root = *m_root;

  // Check first, so that a mistake in the last setting leaves nothing of the first ones behind.
  std::vector<QZ_VarParamProp*> targets;
  for (const auto& v : s.values) {
    auto* p = dynamic_cast<QZ_VarParamProp*>(root.FindRegistered(v.name.c_str()));
    // Models, ports and arrays are registered properties as well, but are refused here like a name
    // that is not found.
    if (!p || dynamic_cast<QZ_Container*>(p) || dynamic_cast<QZ_Matrix*>(p))
      return fail(error, "unknown property \"" + v.name + "\" of " + className(typeid(root)));
    targets.push_back(p);
  }
  if (s.components) {
    std::set<std::string> names;
    for (const auto& c : *s.components) {
      if (c.empty()) return fail(error, "an empty component name");
      // Names are compared in lower case, so "N2" and "n2" count as the same component.
      if (!names.insert(lowerAscii(c)).second) return fail(error, "component \"" + c + "\" is listed twice");
    }
  }
  for (const auto& g : s.globals)
    if (g.name.empty()) return fail(error, "a flowsheet global without a name");
  std::vector<Library::Factory> structureFactories;
  std::set<std::string> structureNames;
  for (const auto& g : s.globalStructures) {
    if (g.name.empty()) return fail(error, "a global structure without a name");
    if (!structureNames.insert(lowerAscii(g.name)).second)
      return fail(error, "global structure \"" + g.name + "\" is given twice");
    structureFactories.push_back(m_library.factory(g.type));
    if (!structureFactories.back())
      return fail(error, "unknown type \"" + g.type + "\" of global structure \"" + g.name + "\"");
  }
  std::vector<QZ_PortType*> ports;
  for (const auto& c : s.connections) {
    auto* port = dynamic_cast<QZ_PortType*>(root.FindRegistered(c.port.c_str()));
    if (!port) return fail(error, "unknown port \"" + c.port + "\" of " + className(typeid(root)));
    if (c.name.empty()) return fail(error, "a connection of \"" + c.port + "\" without a name");
    ports.push_back(port);
  }

  // From here on settings take effect one by one, so any failure drops the half-set object.
  auto refuse = [&](const std::string& why) {
    discard();
    return fail(error, why);
  };
  std::string why;
  if (s.components) {
    QZ_SetValue set(vt::StringSet);
    for (const auto& c : *s.components) set += c.c_str();
    if (!root.ComponentList.SetUserValue(set, &why)) return refuse(why);
  }
  for (const auto& [name, elements] : s.componentOptions) {
    QZ_SetValue set(vt::StringSet);
    for (const auto& e : elements) set += e.c_str();
    root.ComponentList.Options()(name.c_str()).Set(set);
  }
  // targets[i] was found for s.values[i] in the check above; the two lists must stay parallel, as
  // must the factories and ports with theirs.
  for (size_t i = 0; i < s.values.size(); ++i)
    if (!targets[i]->SetUserText(s.values[i].text.c_str(), &why)) return refuse(why);
  for (const auto& g : s.globals)
    if (!flowsheet().SetGlobalText(g.name.c_str(), g.text.c_str(), &why)) return refuse(why);
  for (size_t i = 0; i < s.globalStructures.size(); ++i) {
    const auto& g = s.globalStructures[i];
    IUnknown* object = structureFactories[i]();
    auto* structure = dynamic_cast<QZ_ModelType*>(object);
    if (!structure) {
      if (object) object->Release();
      return refuse("the factory of \"" + g.type + "\" made no structure");
    }
    const bool added = flowsheet().AddStructure(g.name.c_str(), structure, &why);
    object->Release();  // the flowsheet holds its own reference
    // After the Release a structure that was not added may be gone, so it must not be used before
    // this test.
    if (!added) return refuse(why);
    for (const auto& v : g.values) {
      auto* p = dynamic_cast<QZ_VarParamProp*>(structure->FindRegistered(v.name.c_str()));
      if (!p) return refuse("unknown property \"" + v.name + "\" of global structure \"" + g.name + "\"");
      if (!p->SetUserText(v.text.c_str(), &why)) return refuse(why);
    }
  }
  for (size_t i = 0; i < s.connections.size(); ++i) {
    QZ_PortType* port = ports[i];
    // A multiport gets a new port under the connection's name, and that port is connected. For a
    // plain port the name has only been checked for being non-empty and is not used further.
    if (auto* multiport = dynamic_cast<QZ_MULTIPORT_BaseType*>(port)) {
      port = multiport->CreateConnectionPort(s.connections[i].name.c_str(), 0);
      if (!port)
        return refuse("\"" + s.connections[i].port + "\" made no connection \"" + s.connections[i].name +
                      "\"");
    }
    port->Connect();
  }
  return true;
}

RunReport Session::run() {
  RunReport report;
  if (!m_root) {
    report.problems.push_back("no object to run");
    return report;
  }
  // Only events from this point on are reported, so errors logged while settings were applied, or
  // in an earlier run, are not repeated.
  const size_t firstEvent = recorder().size();
  report.passes = prepare(*m_root, report.problems);

  std::vector<std::pair<QZ_ModelType*, int>> tree;
  {
    // The set is shared by all roots, so a model that two of them reach is reported once, under
    // the first.
    Seen seen;
    for (QZ_ModelType* r : roots(*m_root)) walk(*r, 0, seen, tree);
  }
  for (const auto& [model, depth] : tree) {
    ModelReport m;
    m.model = model;
    m.depth = depth;
    m.path = pathOf(*model, m_root);
    m.type = className(typeid(*model));
    report.models.push_back(std::move(m));
  }
  for (auto& m : report.models) {
    std::vector<std::string> lines;
    std::tie(m.registered, m.stated) = stateEquations(*m.model, lines);
    for (auto& line : crossCheck(m.model->Equations(), m_root)) lines.push_back(std::move(line));
    // Each line is prefixed with its model's path; the main root's path can be empty, so it is
    // shown as "(root)".
    for (auto& line : lines) report.problems.push_back((m.path.empty() ? "(root)" : m.path) + ": " + line);
  }
  // Read last, so that it covers both the assignments and the stating of equations.
  for (auto& line : errorEvents(firstEvent)) report.problems.push_back(std::move(line));
  return report;
}

}  // namespace tekmo
