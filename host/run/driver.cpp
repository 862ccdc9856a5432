#include "host/run/driver.h"

#include <algorithm>
#include <new>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_set>

#include "host/arrays.h"
#include "host/baselib.h"
#include "host/equations.h"
#include "host/flowsheet.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/references.h"
#include "host/run/empty_divisors.h"
#include "host/run/vanishing_factors.h"
#include "host/time_spent.h"
#include "host/run/missing_elements.h"
#include "host/run/structure/structure_report.h"
#include "host/run/submodel_settings.h"
#include "host/run/unchanging_values.h"
#include "host/run/unread_settings.h"
#include "host/text.h"

namespace tekmo {

namespace {

// The first argument of ExecuteAssignments: the root's is the largest, every level below takes a
// smaller one, so a container's assignment into an element beats the element's own default (the
// library passes a - 1 to its base, which must still beat the level below).
constexpr int kRootA = 1 << 20;
constexpr int kLevelStep = 16;
constexpr int kMaxPasses = 50;

// The objects a walk has met, so that one reached twice is walked once.
class Seen {
 public:
  // True when p is new to the walk. Open addressing on the address: a walk meets a few hundred
  // objects, and a node of its own for each cost more than the walk.
  bool insert(const void* p) {
    if (2 * (m_used + 1) > m_slots.size()) grow();
    const size_t mask = m_slots.size() - 1;
    for (size_t i = slotOf(p, mask);; i = (i + 1) & mask) {
      if (m_slots[i] == p) return false;
      if (!m_slots[i]) {
        m_slots[i] = p;
        ++m_used;
        return true;
      }
    }
  }

 private:
  static size_t slotOf(const void* p, size_t mask) {
    return static_cast<size_t>(reinterpret_cast<uintptr_t>(p) * 0x9e3779b97f4a7c15ull >> 32) & mask;
  }
  void grow() {
    std::vector<const void*> old(std::max<size_t>(256, 2 * m_slots.size()), nullptr);
    old.swap(m_slots);
    m_used = 0;
    for (const void* p : old)
      if (p) insert(p);
  }
  std::vector<const void*> m_slots;
  size_t m_used = 0;
};

// The models a container holds directly: registered models and ports, and the model elements of its
// arrays (found through non-model containers too). Only what can hold models is walked: variables and
// the elements of arrays of variables are not visited.
void childrenOf(QZ_Container& c, std::vector<QZ_ModelType*>& out, Seen& seen);

void elementsOf(QZ_Matrix& array, std::vector<QZ_ModelType*>& out, Seen& seen) {
  if (!array.ElementsMayHoldModels()) return;
  array.VisitElements([&](QZ_Type& element) {
    if (!seen.insert(&element)) return;
    if (QZ_ModelType* model = element.AsModel())
      out.push_back(model);
    else if (QZ_Container* c = element.AsContainer())
      childrenOf(*c, out, seen);
    else if (QZ_Matrix* inner = element.AsMatrix())
      elementsOf(*inner, out, seen);
  });
}

void childrenOf(QZ_Container& c, std::vector<QZ_ModelType*>& out, Seen& seen) {
  for (const QZ_Container::TreeProperty& p : c.TreeProperties()) {
    if (!seen.insert(p.property)) continue;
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

// Every object that exists is dimensioned before any assignment runs, so a container's statements
// find the elements of its children's arrays (a feed connection's compositions) in the same pass.
void dimension(QZ_ModelType& model, Seen& seen) {
  {
    Recorder::Scope scope("SetDims", &model);
    ReadNoting noting;
    model.SetDims();
  }
  for (QZ_ModelType* child : childrenOf(model, seen)) dimension(*child, seen);
}

void assign(QZ_ModelType& model, int depth, Seen& seen, std::vector<std::string>& problems) {
  ReadNoting noting;
  checkTimeSpent();
  {
    Recorder::Scope scope("SetDims", &model);
    model.SetDims();
  }
  {
    Recorder::Scope scope("ExecuteAssignments", &model);
    // A set emptied and built again within the call leaves the variables it indexes as they were.
    QZ_Matrix::ParkVanished parking;
    const qz_long r = model.ExecuteAssignments(kRootA - depth * kLevelStep, 0);
    if (r < 0)
      problems.push_back(className(typeid(model)) + ": ExecuteAssignments returned " + std::to_string(r));
  }
  // Children are found after the object's own assignments, which decide which elements exist.
  for (QZ_ModelType* child : childrenOf(model, seen)) assign(*child, depth + 1, seen, problems);
}

std::vector<QZ_ModelType*> roots(QZ_ModelType& root) {
  std::vector<QZ_ModelType*> out{&root};
  for (const auto& [name, structure] : flowsheet().Structures())
    if (structure != &root) out.push_back(structure);
  return out;
}

// The errors of structure references that still name no structure they accept. Dereference records
// such an error once, maybe in a round of assignments before the run; the run reports it all the same.
std::vector<std::string> standingRefusals(const std::vector<ModelReport>& models) {
  std::vector<std::string> out;
  auto check = [&](const QZ_Containable* p) {
    if (const QZ_GlobalStructureRefBase* ref = p ? p->AsStructureRef() : nullptr)
      if (std::string why = ref->StandingRefusal(); !why.empty()) out.push_back("error in " + why);
  };
  for (const ModelReport& m : models)
    for (const QZ_Containable* p : m.model->Properties()) {
      check(p);
      if (const QZ_Matrix* array = p->AsMatrix())
        array->ForEachElement([&](const QZ_Type& element) { check(&element); });
    }
  return out;
}

}  // namespace

std::vector<std::pair<QZ_ModelType*, int>> objectTree(QZ_ModelType& root) {
  std::vector<std::pair<QZ_ModelType*, int>> out;
  Seen seen;
  walk(root, 0, seen, out);
  return out;
}

int prepare(QZ_ModelType& root, std::vector<std::string>& problems, size_t* settledFrom) {
  for (int pass = 1; pass <= kMaxPasses; ++pass) {
    checkTimeSpent();
    const uint64_t before = structureChanges();
    const size_t firstEvent = recorder().size();
    // What an earlier pass read of the user's values, the settled pass replaces.
    forgetReadsOutsideTests();
    // Each pass is a report of its own: a problem that stands is recorded again in the last one.
    recorder().newReport();
    std::vector<std::string> lines;
    {
      // Told whole below if this pass is the one reported: a later pass heals what it misses else.
      MissesToldInBrief inBrief;
      Seen dimensioned;
      if (pass == 1)
        for (QZ_ModelType* r : roots(root)) dimension(*r, dimensioned);
      Seen seen;
      for (QZ_ModelType* r : roots(root)) assign(*r, 0, seen, lines);
    }
    if (structureChanges() == before || pass == kMaxPasses) {
      // What the tree did before it settled (an element read before its set held it) has healed.
      tellMissesWhole(firstEvent);
      if (settledFrom) *settledFrom = firstEvent;
      for (auto& line : lines) problems.push_back(std::move(line));
      if (structureChanges() == before) return pass;
    }
  }
  problems.push_back("the object tree still changes after " + std::to_string(kMaxPasses) +
                     " passes of SetDims and ExecuteAssignments");
  return kMaxPasses;
}

std::pair<int, int> stateEquations(QZ_ModelType& model, std::vector<std::string>& problems) {
  ModelEquations& eqs = model.Equations();
  int registered = 0, stated = 0;
  {
    eqs.clearRegistration();
    Recorder::Scope scope("SetUpEquations", &model);
    RegistrationScope registrant(model);
    ReadNoting noting;
    registered = model.SetUpEquations();
  }
  if (registered < 0) {
    problems.push_back("SetUpEquations returned " + std::to_string(registered));
    return {registered, 0};
  }
  // The run checks how many entries JacPattern fills, not what they hold: it counts them.
  const size_t registeredEntries = eqs.registeredNonZeros();
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  eqs.countPattern(registeredEntries);
  {
    Recorder::Scope scope("JacPattern", &model);
    QZ_EquationType* none = nullptr;
    ReadNoting noting;
    stated = model.JacPattern(p, q, &none);
  }
  eqs.clearPatternBuffers();
  const size_t entries = reinterpret_cast<uintptr_t>(p) / sizeof(int64_t);
  if (entries != registeredEntries)
    problems.push_back("JacPattern filled " + std::to_string(entries) +
                       " pattern entries, the registration " + std::to_string(registeredEntries));
  if (stated != registered)
    problems.push_back("SetUpEquations counted " + std::to_string(registered) + " equations, JacPattern " +
                       std::to_string(stated));
  // Both counts go on from the host's own base: the object adds what it stated.
  const int counted = baseResults().patterns + static_cast<int>(eqs.countedEquations());
  if (stated != counted)
    problems.push_back("JacPattern returned " + std::to_string(stated) + ", the base's " +
                       std::to_string(baseResults().patterns) + " and the equations stated make " +
                       std::to_string(counted));
  if (eqs.localEqnCount() && *eqs.localEqnCount() != registered)
    problems.push_back("SetLocalEqnCount was given " + std::to_string(*eqs.localEqnCount()) +
                       ", SetUpEquations returned " + std::to_string(registered));
  return {registered, stated};
}

std::vector<std::string> errorEvents(size_t first) {
  std::vector<std::string> out;
  // Only these two kinds are read: the texts of the others are made only if the log is read, or
  // before their objects go while it is kept.
  for (const Event* event : recorder().problems(first)) {
    const Event& e = *event;
    if (e.kind == EventKind::Error)
      out.push_back("error in " + e.name + ": " + e.detail);
    else if (e.kind == EventKind::FindMiss) {
      // Worded as it was recorded, in the words of the settings, with the object that looked: its
      // path holds the reaction, site or monomer the user wrote.
      out.push_back(
          "missing element: " +
          (e.description ? *e.description : missingElementProblem(nullptr, e.name, e.detail, e.contextName)));
    }
  }
  return out;
}

// ---- Session ------------------------------------------------------------------------------------

Session::Session(const Library& library) : m_library(library) { flowsheet().OpenSession(); }

Session::~Session() {
  discard();
  flowsheet().CloseSession();
}

void Session::discard() {
  for (const auto& name : m_structures) flowsheet().RemoveStructure(name.c_str());
  m_structures.clear();
  if (m_object) m_object->Release();
  m_object = nullptr;
  m_root = nullptr;
  m_passes = 0;
  m_sizing.clear();
  m_afterRun.clear();
  m_tablesGaps.clear();
  m_overrides.clear();
  m_warnings.clear();
  m_warningsBesideNoProblem.clear();
  m_warned.clear();
  m_given.clear();
}

bool Session::create(const std::string& type, std::string* error) {
  discard();
  Library::Factory factory = m_library.factory(type);
  if (!factory) {
    std::string known;
    for (const auto& t : m_library.types()) known += (known.empty() ? "" : ", ") + t;
    return fail(error,
                "unknown type " + shown(type) + "; the library exports " + (known.empty() ? "none" : known));
  }
  IUnknown* object = factory();
  // A factory answers null when the allocator refused the object's memory.
  if (!object) throw std::bad_alloc();
  auto* model = dynamic_cast<QZ_ModelType*>(object);
  if (!model) {
    if (object) object->Release();
    return fail(error, "the factory of " + shown(type) + " made no model");
  }
  m_object = object;
  m_root = model;
  m_type = type;
  for (const auto& t : m_library.types())
    if (equalFolded(t, type)) m_type = t;
  return true;
}

RunReport Session::run() {
  RunReport report;
  if (!m_root) {
    report.problems.push_back("no object to run");
    return report;
  }
  forgetReadsOutsideTests();
  report.passes = m_passes + prepare(*m_root, report.problems, &report.countedFrom);

  Seen seen;
  for (QZ_ModelType* r : roots(*m_root)) {
    std::vector<std::pair<QZ_ModelType*, int>> tree;
    walk(*r, 0, seen, tree);
    for (const auto& [model, depth] : tree) {
      ModelReport m;
      m.model = model;
      m.depth = depth;
      // As the recorder names the object of an event (a global structure by the flowsheet's name).
      m.path = treePath(*model);
      m.type = className(typeid(*model));
      report.models.push_back(std::move(m));
    }
  }
  // The equations of many objects may miss elements of as many arrays: told whole once all are stated.
  const size_t equationsFrom = recorder().size();
  {
    MissesToldInBrief inBrief;
    for (auto& m : report.models) {
      std::vector<std::string> lines;
      std::tie(m.registered, m.stated) = stateEquations(*m.model, lines);
      for (auto& line : crossCheck(m.model->Equations(), m_root)) lines.push_back(std::move(line));
      for (auto& line : lines) report.problems.push_back((m.path.empty() ? "(root)" : m.path) + ": " + line);
    }
  }
  tellMissesWhole(equationsFrom);
  // Read before any probe walks the cases the run did not take, whose references may find nothing too.
  const bool readHolder = holderRead(*m_root);
  for (auto& line : errorEvents(report.countedFrom)) report.problems.push_back(std::move(line));
  for (auto& line : standingRefusals(report.models))
    if (std::find(report.problems.begin(), report.problems.end(), line) == report.problems.end())
      report.problems.push_back(std::move(line));
  // A division by a sum over an empty set passes the structure and computes a number of nothing: told
  // through the settings that leave the set empty where nothing else is reported, as the structure's
  // cause.
  // Its zeros are the structure's: a value stated as zero names nothing in the other equations.
  StatedZeros zeros;
  if (report.problems.empty() && m_afterRun.empty() && m_overrides.empty())
    for (std::string& line : emptyDivisors(report.models, m_root, &zeros)) report.problems.push_back(std::move(line));
  // So does a rate constant that an exponential leaves 0 or beyond a number (a parameter in the wrong
  // unit): the system is square, and what it computes is nothing.
  if (report.problems.empty() && m_afterRun.empty() && m_overrides.empty())
    for (std::string& line : vanishingFactors(report.models, m_root)) report.problems.push_back(std::move(line));
  // A run that reports nothing else is held to the structure of its system: what its equations read
  // is stated or given, and nothing is stated twice. Another problem comes first, as its cause; a
  // gap of the tables comes first too, and the rest of the structure is read as its line closes it.
  std::vector<std::string> gapLines;
  structure::Closing closing;
  bool closingKnown = true;
  for (const TablesGap& gap : m_tablesGaps) {
    gapLines.push_back(gap.line);
    closingKnown = closingKnown && gap.known;
    closing.given.insert(closing.given.end(), gap.closing.given.begin(), gap.closing.given.end());
    closing.unknown.insert(closing.unknown.end(), gap.closing.unknown.begin(), gap.closing.unknown.end());
    closing.leftOut.insert(closing.leftOut.end(), gap.closing.leftOut.begin(), gap.closing.leftOut.end());
  }
  if (report.problems.empty() && m_afterRun.empty() && m_overrides.empty() && closingKnown) {
    std::vector<QZ_ModelType*> models;
    for (const ModelReport& m : report.models) models.push_back(m.model);
    // The check reads the specifications (a user's SPEC is read so, and warns of nothing).
    // A value to give, where the system is short: one the user freed, a port's flow, or one the
    // library's assignments give in some case of the tables. Those the assignments give are found by
    // a walk of every case as a probe, made only then; it watches the values of the parts that are
    // not square as well, so that the settings that decide them come of the same walk.
    std::optional<ReadProbe> walked;
    std::unordered_set<const QZ_VarParamProp*> watched;
    std::optional<std::unordered_set<const QZ_VarParam*>> named;  // what the run's equations name
    const auto offered = [&](const QZ_VarParam& v) {
      const auto* variable = dynamic_cast<const QZ_Variable*>(&v);
      if (!variable) return false;
      if (structure::userFreed(v) || structure::portFlow(v) || linkedByParent(m_root, v)) return true;
      // A submodel's value its unit links in, which no equation of the run names: the unit's settings
      // leave the link out (a fire's standard the user set apart from the reactor's reads a design
      // pressure the reactor links only for its own), and a user gives it in the unit's place.
      if (linkedByParent(nullptr, v)) {
        if (!named) {
          named.emplace();
          for (const ModelReport& m : report.models)
            for (const StatedEquation& eq : m.model->Equations().equations())
              for (const PrefixNode& node : eq.nodes)
                if (node.kind == PrefixNode::Kind::Variable && node.var)
                  named->insert(node.var->AsDerivative() ? &node.var->AsDerivative()->Of() : node.var);
        }
        if (!named->count(&v)) return true;
      }
      // A port's other values are the unit's to state or the other end's, by its rows.
      if (structure::atPort(v)) return false;
      if (!walked) {
        walked.emplace();
        walked->watch(std::move(watched));
        walkAssignments(*walked, report.models);
        walked->release();
      }
      return walked->givenInSomeCase().count(&variable->SPEC) > 0;
    };
    const auto watching = [&](const std::vector<const QZ_VarParam*>& values) {
      watched.insert(values.begin(), values.end());
    };
    // First with the zeros folded and no values to give asked (no walk); where that is not square, the
    // system as stated is read without them, as before: the zeros are the cause only where it is
    // square. Else what it lacks is told first, and the zeros' line follows once that is closed.
    // Where the zeros took nothing away, the first check is the system as stated, made whole.
    StructureFindings findings = [&] {
      ReadNoting noting;
      return checkStructure(models, offered, closing, watching, &zeros, true);
    }();
    bool zeroed = false;
    if (findings.folded && !findings.square()) {
      ReadNoting noting;
      StructureFindings stated = checkStructure(models, offered, closing, watching);
      if (!stated.square())
        findings = std::move(stated);
      else if (!(zeroed = !findings.zeros.empty()))
        findings = checkStructure(models, offered, closing, watching, &zeros);
    }
    report.structure.checked = true;
    report.structure.equations = report.structure.closedEquations = findings.equations;
    report.structure.unknowns = report.structure.closedUnknowns = findings.unknowns;
    // A told gap's closing leaves equations out and takes values as given or unknown: the run's own
    // counts are those of its system as stated.
    if (!closing.given.empty() || !closing.unknown.empty() || !closing.leftOut.empty()) {
      const structure::Incidence own = structure::incidenceOf(models);
      report.structure.equations = static_cast<size_t>(std::count(own.baseline.begin(), own.baseline.end(), 1));
      report.structure.unknowns = own.unknowns.size();
      report.structure.gapsClosed = true;
    }
    for (const structure::OtherEnd& v : findings.otherEnd)
      (std::string_view(v.from) == "upstream" ? report.structure.fromUpstream : report.structure.fromDownstream)
          .push_back(pathOf(*v.value, m_root));
    // A submodel run alone short of what its parent's links give it: told as those values.
    // Where the zeros are the cause, their line stands alone.
    const std::string linked = zeroed ? "" : linkedValuesUnstated(*m_root, findings, [&](const auto& given) {
      structure::Closing more = closing;
      more.given.insert(more.given.end(), given.begin(), given.end());
      return checkStructure(models, offered, more);
    });
    if (!linked.empty()) {
      report.problems.push_back(linked);
    } else if (zeroed) {
      // The zeros the settings make are the cause: told through the switch that makes them.
      report.problems.push_back(zeroedBySettings(findings, zeros.causeOf(findings.zeros), m_root));
    } else if (!findings.square()) {
      std::vector<GivenSetting> given;
      for (const Given& g : m_given) given.push_back({g.written, findGiven(g), g.text});
      // The settings that decide the gap or the surplus: the programs walked once more, only then.
      std::vector<const QZ_VarParam*> values;
      for (const auto* list :
           {&findings.leftFree, &findings.unmatched, &findings.under, &findings.overStated})
        for (const QZ_VarParam* v : *list) {
          if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
          values.push_back(v);
        }
      std::optional<DecidingSettings> deciding;
      report.problems = structureProblems(findings, given, m_root, [&]() -> const DecidingSettings& {
        if (deciding) return *deciding;
        // The walk that found the values to give goes on through the equations where it watches each
        // value asked after; else the settings are found by a walk of their own.
        const bool walkOn = walked && std::all_of(values.begin(), values.end(),
                                                  [&](const QZ_VarParam* v) { return walked->watches(*v); });
        if (walkOn) {
          walked->resume();
          walkStatements(*walked, report.models);
          walked->release();
        }
        deciding = decidingSettings(values, report.models, *m_root, m_type, walkOn ? &*walked : nullptr);
        return *deciding;
      });
    }
  }
  // The rows an override breaks report nothing the override does not say.
  if (!m_overrides.empty()) report.problems = m_overrides;
  report.problems.insert(report.structure.checked ? report.problems.begin() : report.problems.end(),
                         gapLines.begin(), gapLines.end());
  report.problems.insert(report.problems.end(), m_afterRun.begin(), m_afterRun.end());
  // A type that runs only inside another, run alone: every problem follows from what it cannot read.
  if (!report.problems.empty())
    if (std::string held = heldOnlyInside(*m_root, readHolder); !held.empty()) report.problems = {std::move(held)};
  report.warnings = m_warnings;
  if (report.problems.empty())
    report.warnings.insert(report.warnings.end(), m_warningsBesideNoProblem.begin(),
                           m_warningsBesideNoProblem.end());
  for (std::string& line : unreadSettings(report.models)) {
    const bool warned = std::any_of(m_warned.begin(), m_warned.end(), [&](const std::string& written) {
      return line.rfind(written + " is read by ", 0) == 0;
    });
    if (!warned) report.warnings.push_back(std::move(line));
  }
  // A value the rules read to make a problem changes what the run reports: the problems come first.
  if (report.problems.empty())
    for (std::string& line : unchangingValues(report.models)) report.warnings.push_back(std::move(line));
  return report;
}

}  // namespace tekmo
