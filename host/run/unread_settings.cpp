#include "host/run/unread_settings.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>

#include "host/arrays.h"
#include "host/baselib.h"
#include "host/flowsheet.h"
#include "host/paths.h"
#include "host/references.h"
#include "host/run/driver.h"
#include "host/run/setting_needs.h"
#include "host/run/value_swaps.h"
#include "host/text.h"

namespace tekmo {

namespace {
ReadProbe* g_probe = nullptr;

// A variable the library's assignments give the run (its SPEC code 4), read as the run does not.
bool takenAsGiven(const QZ_VarParamProp& property) {
  const auto* variable = dynamic_cast<const QZ_Variable*>(&property);
  if (!variable) return false;
  const ReadNotes notes = g_readNotes;
  g_readNotes = ReadNotes::Off;
  const bool given =
      variable->SPEC.fv().ValueType() == vt::Spec && variable->SPEC.fv().Spec() == QZ_SPEC_FIXED;
  g_readNotes = notes;
  return given;
}
}  // namespace

void noteProbedRead(const QZ_VarParamProp& property) {
  if (g_probe) g_probe->read(property);
}

void noteProbedOption(const std::string& name) {
  if (g_probe) g_probe->readOption(name);
}

ReadProbe::ReadProbe() : m_before(g_readNotes) {
  g_probe = this;
  g_readNotes = ReadNotes::Probe;
}

ReadProbe::~ReadProbe() { release(); }

void ReadProbe::release() {
  if (m_released) return;
  m_released = true;
  g_readNotes = m_before;
  g_probe = nullptr;
}

void ReadProbe::resume() {
  if (!m_released) return;
  m_released = false;
  m_before = g_readNotes;
  g_probe = this;
  g_readNotes = ReadNotes::Probe;
}

ReadProbe* ReadProbe::active() { return g_readNotes == ReadNotes::Probe ? g_probe : nullptr; }

void ReadProbe::read(const QZ_VarParamProp& property) {
  if (m_tape) m_tape->push_back({&property, {}});
  ++m_reads;
  m_lastRead = &property;
  // A part of a test the run did not read stands under its gate, and is no other read of the run's
  // (the probe of what makes a value, which reads every part, takes it as it took it before).
  if (m_aside && !m_whole) {
    if (!m_open.empty() && property.IsUserValue() && !property.WasRead()) noteSwitches(property, m_unread[&property]);
    return;
  }
  if (m_swaps) [[unlikely]]
    m_swaps->read(property, {testing(), leftOut(), making()});
  if (m_collect) m_collect->push_back(&property);
  if (m_loopSet && !m_loopSets.empty()) m_loopSets.back().push_back(&property);
  if (!m_askedMade.empty() && m_open.empty() && property.IsUserValue()) {
    if (m_loopSet && !m_loops.empty())
      m_loops.back().push_back(&property);
    else if (m_making)
      m_makingUsers.push_back(&property);
    else
      m_used.insert(&property);
  }
  if (m_statement) m_statementReads.push_back(&property);
  // A test read under a switch reads under it too.
  if (m_testing) m_tested.push_back(&property);
  if (m_making) {
    m_lastValueRead = &property;
    constexpr size_t kValueReads = 32;  // a collector over a structure's reaction types reads 14 and more
    if (std::find(m_valueReads.begin(), m_valueReads.end(), &property) == m_valueReads.end()) {
      if (m_valueReads.size() < kValueReads)
        m_valueReads.push_back(&property);
      else
        m_valueReadsOver = true;
    }
  }
  if (m_inEquation && !m_open.empty()) {
    if (m_watched.count(&property))
      m_equationNames.push_back(&property);
    else if (!m_namesGiven)
      m_namesGiven = takenAsGiven(property);
  } else if (m_inEquation && m_watched.count(&property)) {
    // Read by an equation of the run: the switches held over every such read.
    WatchedReads& watched = m_watchedReads[&property];
    std::optional<Switches>& all = watched.held;
    Switches held;
    for (const QZ_VarParamProp* s : m_held)
      if (s && s != &property) held.push_back(s);
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    for (const QZ_VarParamProp* s : held)
      if (std::find(watched.heldSome.begin(), watched.heldSome.end(), s) == watched.heldSome.end())
        watched.heldSome.push_back(s);
    if (all) {
      Switches both;
      std::set_intersection(all->begin(), all->end(), held.begin(), held.end(), std::back_inserter(both));
      held = std::move(both);
    }
    all = std::move(held);
  }
  if (m_open.empty() || !property.IsUserValue() || property.WasRead()) return;
  noteSwitches(property, m_unread[&property]);
}

void ReadProbe::equationEnd() {
  if (--m_inEquation) return;
  // Named by an equation a test leaves out, which would state it: its switches.
  if (!m_namesGiven)
    for (const QZ_VarParamProp* v : m_equationNames) noteSwitches(*v, m_watchedReads[v].gated);
  m_equationNames.clear();
  m_namesGiven = false;
}

void ReadProbe::noteSwitches(const QZ_VarParamProp& property, Reads& reads) const {
  if (reads.overflow) return;
  // A setting is not its own switch: a test of it after a branch that tested it too. A gate no
  // switch opens leaves none to name.
  std::vector<const Switches*> gates;
  size_t sets = 1;
  for (const Switches& g : m_open) {
    if (g.empty()) return;
    if (std::find(g.begin(), g.end(), &property) != g.end()) continue;
    gates.push_back(&g);
    sets *= g.size();
    if (sets > kMostSets) {
      reads.overflow = true;
      return;
    }
  }
  if (gates.empty()) return;
  // One switch of each gate: every way of choosing them.
  std::vector<size_t> at(gates.size(), 0);
  for (size_t n = 0; n < sets; ++n) {
    Switches switches;
    for (size_t k = 0, rest = n; k < gates.size(); ++k) {
      at[k] = rest % gates[k]->size();
      rest /= gates[k]->size();
      const QZ_VarParamProp* s = (*gates[k])[at[k]];
      if (std::find(switches.begin(), switches.end(), s) == switches.end()) switches.push_back(s);
    }
    std::sort(switches.begin(), switches.end());
    if (std::find(reads.seen.begin(), reads.seen.end(), switches) != reads.seen.end()) continue;
    if (reads.seen.size() == kMostSets) {
      reads.overflow = true;
      return;
    }
    reads.seen.push_back(std::move(switches));
  }
}

ReadProbe::Switches ReadProbe::decided(TestMark mark) {
  if (m_decisions.size() > mark.decisions) {
    Switches switches = std::move(m_decisions[mark.decisions]);
    m_decisions.resize(mark.decisions);
    return switches;
  }
  if (m_reads > mark.reads && m_lastRead) return {m_lastRead};
  return {};
}

void ReadProbe::decide(Switches switches) {
  if (m_tape) m_tape->push_back({nullptr, {}, Read::Kind::Decided, switches});
  m_decisions.push_back(std::move(switches));
}

void ReadProbe::asideBegin(Switches switches) {
  if (m_tape) m_tape->push_back({nullptr, {}, Read::Kind::Aside, switches});
  ++m_aside;
  open(std::move(switches));
}

void ReadProbe::asideEnd() {
  if (m_tape) m_tape->push_back({nullptr, {}, Read::Kind::AsideEnd});
  gateClose();
  --m_aside;
}

void ReadProbe::replay(const std::vector<Read>& tape) {
  for (const Read& r : tape) switch (r.kind) {
      case Read::Kind::Value:
        r.property ? read(*r.property) : readOption(r.option);
        break;
      case Read::Kind::Decided:
        decide(r.switches);
        break;
      case Read::Kind::Aside:
        asideBegin(r.switches);
        break;
      case Read::Kind::AsideEnd:
        asideEnd();
        break;
      case Read::Kind::Compared:
        compared(r.literal, r.same);
        break;
    }
}

namespace {
// The object that holds a property, an element of an array of them or a facet: where a user sets it.
const QZ_Container* holderOf(const QZ_VarParamProp& property) {
  const QZ_VarParamProp* owner = property.FacetOwner();
  const QZ_VarParamProp& p = owner ? *owner : property;
  const QZ_Containable* array = p.elementArray();
  return (array ? *array : p).RegisteredIn();
}

// Whether the setting makes a system of its own (SystemCase), by its name in a model of the row's type.
bool makesSystem(const QZ_VarParamProp& setting) {
  const QZ_Container* holder = holderOf(setting);
  for (const SystemCase& row : settingRules().systemCases)
    if (holder && equalFolded(setting.PropertyName(), row.setting) &&
        holder->ContainerDerivesFrom(("Model " + std::string(row.type) + "\tV12").c_str()))
      return true;
  return false;
}
}  // namespace

void ReadProbe::gave(const QZ_VarParamProp* target, const VXValue& value) {
  if (!target || !target->FacetName() || !equalFolded(target->FacetName(), "SPEC")) return;
  if (value.ValueType() != vt::Spec || value.Spec() != QZ_SPEC_FIXED) return;
  // Given only in another system than the run's (another phase case): the run's equations compute it.
  for (const Switches& gate : m_open)
    for (const QZ_VarParamProp* s : gate)
      if (makesSystem(*s) || makesSystem(origin(*s))) return;
  m_givenInSomeCase.insert(target);
}

void ReadProbe::assigned(const QZ_VarParamProp* target, int number, unsigned a, bool exact) {
  if (m_swaps) [[unlikely]]
    m_swaps->assigned(target, exact ? m_lastValueRead : nullptr);
  if (m_askCauses) {
    // A reference asked after whose value the statement hands into another object (or an element the
    // run did not make): the run hands its structure on, or would under the gates open.
    for (const QZ_VarParamProp* p : m_valueReads) {
      if (!m_alsoUnread.count(p) || (target && holderOf(*target) == holderOf(*p))) continue;
      if (m_open.empty()) {
        if (target) m_handedInRun.insert(p);
      } else {
        noteSwitches(*p, m_handed[p]);
      }
    }
  }
  // Of the options a switch may be: a text, a logical or a set of texts given a value of its own, not an
  // element of an array of values (what a run of thousands of reactions assigns most).
  if (m_askCauses && target && m_open.empty() && !target->FacetName() && !target->elementArray() &&
      (target->Kind() == ValueKind::String || target->Kind() == ValueKind::Logical ||
       target->Kind() == ValueKind::StringSet)) {
    Cause c;
    std::vector<const QZ_VarParamProp*> reads;
    for (const QZ_VarParamProp* p : m_valueReads)
      if (!p->AsStructureRef()) reads.push_back(p);
    if (reads.empty() && !m_loopSets.empty())
      for (const QZ_VarParamProp* p : m_loopSets.back())
        if (!p->AsStructureRef()) reads.push_back(p);
    if (reads.empty() && m_valueOptions.size() == 1)
      c.option = m_valueOptions.front();
    else if (reads.size() == 1 && m_valueOptions.empty())
      c.from = reads.front();
    else if (reads.empty() && m_valueOptions.empty())
      for (auto held = m_held.rbegin(); held != m_held.rend() && !c.under; ++held) c.under = *held;
    m_causes[target] = std::move(c);
  }
  if (!m_askedMade.empty()) {
    // What a value the run gives a property read is used; what makes a target asked, or a facet, is not.
    if (target && m_open.empty() && !target->FacetName() && !m_askedMade.count(target)) {
      m_used.insert(m_makingUsers.begin(), m_makingUsers.end());
      m_usedOptions.insert(m_makingOptions.begin(), m_makingOptions.end());
      for (std::vector<const QZ_VarParamProp*>& loop : m_loops) {
        m_used.insert(loop.begin(), loop.end());
        loop.clear();
      }
    }
    m_makingUsers.clear();
  }
  // A statement a test leaves out made nothing in the run.
  if (!target || !m_open.empty()) {
    m_makingOptions.clear();
    return;
  }
  if (m_askedMade.count(target)) {
    std::vector<ValueMade>& made = m_valuesMade[target];
    if (std::none_of(made.begin(), made.end(),
                     [&](const ValueMade& m) { return m.number == number && m.a == a; })) {
      ValueMade m{number, a, {}, m_makingOptions};
      for (const QZ_VarParamProp* p : m_valueReads)
        if (!p->AsStructureRef()) m.reads.push_back(p);
      // A scalar given the element of the loop it stands in is made of the loop's set.
      if (m_valueReads.empty() && !m_loopSets.empty() && !target->elementArray())
        for (const QZ_VarParamProp* p : m_loopSets.back())
          if (!p->AsStructureRef() && std::find(m.reads.begin(), m.reads.end(), p) == m.reads.end())
            m.reads.push_back(p);
      made.push_back(std::move(m));
    }
  }
  m_makingOptions.clear();
  const QZ_VarParamProp* source = exact ? m_lastValueRead : nullptr;
  if (!exact && !m_valueReadsOver) {
    // The references a path goes through are read on the way: the value is made of the rest.
    for (const QZ_VarParamProp* p : m_valueReads) {
      if (p->AsStructureRef()) continue;
      if (source) return;
      source = p;
    }
  }
  // A copy hands a setting into another object (an element, a submodel): one within the object gives
  // a setting of its own a default, and a flowsheet global is a default the flowsheet gives every
  // model. Either way the object's own is the setting.
  if (!source || source == target || source->AsStructureRef() || holderOf(*source) == holderOf(*target) ||
      holderOf(*source) == &flowsheet())
    return;
  std::vector<Copy>& copies = m_copies[target];
  constexpr size_t kCopies = 16;
  const Copy copy{source, number, a, exact};
  if (copies.size() < kCopies &&
      std::none_of(copies.begin(), copies.end(), [&](const Copy& c) {
        return c.source == source && c.number == number && c.a == a && c.exact == exact;
      }))
    copies.push_back(copy);
}

const QZ_VarParamProp& ReadProbe::origin(const QZ_VarParamProp& property) const {
  const QZ_VarParamProp* at = &property;
  constexpr int kMostSteps = 16;
  for (int step = 0; step < kMostSteps && !at->IsUserValue(); ++step) {
    const auto it = m_copies.find(at);
    if (it == m_copies.end() || it->second.empty()) break;
    // The value of the largest a stands, the last of equal ones, as the host keeps it.
    const Copy* standing = &it->second.front();
    for (const Copy& c : it->second)
      if (c.a >= standing->a) standing = &c;
    at = standing->source;
  }
  return *at;
}

std::vector<const QZ_VarParamProp*> ReadProbe::copiesOf(const QZ_VarParamProp& setting) const {
  std::vector<const QZ_VarParamProp*> out;
  for (const auto& [target, copies] : m_copies)
    if (target != &setting && !target->IsUserValue() && &origin(*target) == &setting) out.push_back(target);
  return out;
}

const QZ_VarParamProp* ReadProbe::copiedInto(const QZ_VarParamProp& target, int number, unsigned a) const {
  const auto it = m_copies.find(&target);
  if (it == m_copies.end()) return nullptr;
  for (const Copy& c : it->second)
    if (c.exact && c.number == number && c.a == a) return &origin(*c.source);
  return nullptr;
}

const ReadProbe::ValueMade* ReadProbe::valueMade(const QZ_VarParamProp& target, int number,
                                                 unsigned a) const {
  const auto it = m_valuesMade.find(&target);
  if (it == m_valuesMade.end()) return nullptr;
  for (const ValueMade& m : it->second)
    if (m.number == number && m.a == a) return &m;
  return nullptr;
}

const std::vector<const QZ_VarParamProp*>* ReadProbe::madeOf(const QZ_VarParamProp& target, int number,
                                                             unsigned a) const {
  const ValueMade* made = valueMade(target, number, a);
  return made ? &made->reads : nullptr;
}

const std::vector<std::string>* ReadProbe::optionsMadeOf(const QZ_VarParamProp& target, int number,
                                                         unsigned a) const {
  const ValueMade* made = valueMade(target, number, a);
  return made ? &made->options : nullptr;
}

const QZ_VarParamProp* ReadProbe::aloneIn(const Switches& raw, const QZ_VarParamProp& setting) const {
  const QZ_VarParamProp* only = nullptr;
  for (const QZ_VarParamProp* s : raw) {
    const QZ_VarParamProp* o = s ? &origin(*s) : nullptr;
    if (o && (o == &setting || o == only)) continue;
    if (only || !o) return nullptr;
    only = o;
  }
  return only;
}

std::vector<const QZ_VarParamProp*> ReadProbe::deciders(
    const QZ_VarParamProp& setting, const std::function<bool(const QZ_VarParamProp&)>& usable,
    size_t most) const {
  std::vector<const QZ_VarParamProp*> out;
  const auto it = m_unread.find(&setting);
  if (it == m_unread.end() || it->second.overflow) return out;
  // Naming the switches reads them: not as the run.
  const ReadNotes notes = g_readNotes;
  g_readNotes = ReadNotes::Off;
  for (const Switches& raw : it->second.seen) {
    // One switch alone, told by its origin, stands between this read and the run.
    const QZ_VarParamProp* only = aloneIn(raw, setting);
    if (!only || std::find(out.begin(), out.end(), only) != out.end() || !usable(*only)) continue;
    out.push_back(only);
    if (out.size() == most) break;
  }
  g_readNotes = notes;
  return out;
}

std::vector<const QZ_VarParamProp*> ReadProbe::handingDeciders(const QZ_VarParamProp& reference,
                                                               size_t most) const {
  std::vector<const QZ_VarParamProp*> out;
  const auto it = m_handed.find(&reference);
  if (m_handedInRun.count(&reference) || it == m_handed.end() || it->second.overflow) return out;
  const ReadNotes notes = g_readNotes;
  g_readNotes = ReadNotes::Off;
  for (const Switches& raw : it->second.seen) {
    const QZ_VarParamProp* only = aloneIn(raw, reference);
    if (!only || std::find(out.begin(), out.end(), only) != out.end()) continue;
    out.push_back(only);
    if (out.size() == most) break;
  }
  g_readNotes = notes;
  return out;
}

std::vector<const QZ_VarParamProp*> ReadProbe::decidersOfValue(
    const QZ_VarParamProp& value, Decides kind, const std::function<bool(const QZ_VarParamProp&)>& usable,
    size_t most) const {
  std::vector<const QZ_VarParamProp*> out;
  const auto it = m_watchedReads.find(&value);
  if (it == m_watchedReads.end() || most == 0) return out;
  const ReadNotes notes = g_readNotes;
  g_readNotes = ReadNotes::Off;
  auto add = [&](const QZ_VarParamProp* s) {
    if (!s || out.size() == most || std::find(out.begin(), out.end(), s) != out.end() || !usable(*s)) return;
    out.push_back(s);
  };
  if (kind == Decides::Stating && !it->second.gated.overflow)
    for (const Switches& raw : it->second.gated.seen) add(aloneIn(raw, value));
  if (kind == Decides::Leaving)
    for (const QZ_VarParamProp* s : it->second.heldSome) add(&origin(*s));
  else if (it->second.held)
    for (const QZ_VarParamProp* s : *it->second.held) add(&origin(*s));
  g_readNotes = notes;
  return out;
}

ReadProbe::ReadProbe(WholeTests) : ReadProbe() { m_whole = true; }

std::vector<QZ_ModelType*> runObjects(QZ_ModelType& root) {
  std::vector<QZ_ModelType*> tops{&root};
  for (const auto& [name, structure] : flowsheet().Structures())
    if (structure != &root) tops.push_back(structure);
  std::vector<QZ_ModelType*> objects;
  for (QZ_ModelType* top : tops)
    for (const auto& [model, depth] : objectTree(*top)) objects.push_back(model);
  return objects;
}

void ReadProbe::walk(QZ_ModelType& root) { walkObjects(runObjects(root), true); }

void ReadProbe::walkTop(QZ_ModelType& top) {
  std::vector<QZ_ModelType*> objects;
  for (const auto& [model, depth] : objectTree(top)) objects.push_back(model);
  walkObjects(objects, false);
}

void ReadProbe::walkObjects(const std::vector<QZ_ModelType*>& objects, bool complete) {
  walkAssignments(objects);
  walkStatements(objects, complete);
}

namespace {
void probePrograms(const std::vector<QZ_ModelType*>& objects, bool assigning) {
  for (QZ_ModelType* model : objects)
    for (const QZ_ModelType::ProgramRun& run : model->ProgramsRun())
      if (run.assigns == assigning) run.probe(run.program, *model, run.self, run.a, run.b);
}
}  // namespace

void ReadProbe::walkAssignments(const std::vector<QZ_ModelType*>& objects) { probePrograms(objects, true); }

void ReadProbe::walkStatements(const std::vector<QZ_ModelType*>& objects, bool complete) {
  m_copiesKnown = complete;
  probePrograms(objects, false);
  m_copiesKnown = false;
}

bool ReadProbe::kept(const QZ_VarParamProp& property) const {
  return (property.IsUserValue() && !property.WasRead()) || m_watched.count(&property);
}

ReadProbe::Origins ReadProbe::withGate(const Switches& switches) const {
  if (!m_copiesKnown) return {};
  Origins o = m_origins.empty() ? Origins{} : m_origins.back();
  if (o.more) return o;
  if (switches.empty()) {
    o.more = true;
    return o;
  }
  // The origins of this gate, each once (at most those followed, and one more to tell it wide).
  std::array<const QZ_VarParamProp*, Origins::kCommon + 1> from{};
  size_t count = 0;
  for (const QZ_VarParamProp* s : switches) {
    const QZ_VarParamProp* f = &origin(*s);
    o.kept = o.kept || kept(*s) || kept(*f);
    if (count <= Origins::kCommon && std::find(from.begin(), from.begin() + count, f) == from.begin() + count)
      from[count++] = f;
  }
  if (count == 1) {
    if (o.joined) {
      const bool common = o.wide || std::find(o.common.begin(), o.common.begin() + o.commons, from[0]) !=
                                        o.common.begin() + o.commons;
      o.wide = false;
      o.commons = common ? 1 : 0;
      o.common[0] = from[0];
    }
    if (from[0] == o.first || from[0] == o.second) return o;
    if (!o.first)
      o.first = from[0];
    else if (!o.second)
      o.second = from[0];
    else
      o.more = true;
    return o;
  }
  // A gate of several switches: what is common to every gate is followed from here on.
  if (!o.joined) {
    o.joined = true;
    // The gates before, of one switch each, have at most one origin in common.
    if (o.second) {
      o.commons = 0;
    } else if (o.first) {
      o.commons = 1;
      o.common[0] = o.first;
    } else if (count > Origins::kCommon) {
      o.wide = true;
      return o;
    } else {
      std::copy(from.begin(), from.begin() + count, o.common.begin());
      o.commons = count;
      return o;
    }
  }
  if (o.wide) {
    // Not followed: what this gate holds is all that can be common now.
    if (count > Origins::kCommon) return o;
    o.wide = false;
    std::copy(from.begin(), from.begin() + count, o.common.begin());
    o.commons = count;
    return o;
  }
  size_t kept = 0;
  for (size_t k = 0; k < o.commons; ++k)
    if (count > Origins::kCommon || std::find(from.begin(), from.begin() + count, o.common[k]) != from.begin() + count)
      o.common[kept++] = o.common[k];
  o.commons = kept;
  return o;
}

void ReadProbe::statementBegin() {
  if (!m_whole) return;
  m_statement = true;
  // The tests it stands under decide too.
  m_statementReads.assign(m_tested.begin(), m_tested.end());
  m_statementOptions.clear();
}

void ReadProbe::compared(const char* literal, bool same) {
  if (!m_swaps || !m_testing || m_tested.empty()) return;
  if (m_tape) {
    Read r{nullptr, {}, Read::Kind::Compared};
    r.literal = literal;
    r.same = same;
    m_tape->push_back(std::move(r));
  }
  m_swaps->compared(m_tested.size(), *m_tested.back(), literal, same);
}

void ReadProbe::askSwaps(ValueSwaps* swaps) {
  m_swaps = swaps;
  if (swaps) swaps->originsBy([this](const QZ_VarParamProp& p) -> const QZ_VarParamProp& { return origin(p); });
}

void ReadProbe::retest(size_t mark, bool held, const std::function<bool()>& again) {
  m_swaps->tested(m_tested, mark, m_tested.size(), leftOut(), held, again);
}
void ReadProbe::swapsOpened(const QZ_VarParamProp* gateSwitch, size_t from, size_t to) {
  m_swaps->opened(gateSwitch, from, to);
}
void ReadProbe::swapsClosed() { m_swaps->closed(); }
void ReadProbe::swapsDropped(size_t mark) { m_swaps->dropped(mark); }

void ReadProbe::readOption(const std::string& name) {
  if (m_tape) m_tape->push_back({nullptr, name});
  if (m_askCauses && m_making && std::find(m_valueOptions.begin(), m_valueOptions.end(), name) == m_valueOptions.end())
    m_valueOptions.push_back(name);
  if (m_statement) m_statementOptions.push_back(name);
  if (!m_askedMade.empty() && m_open.empty()) {
    if (m_making && !m_loopSet)
      m_makingOptions.push_back(name);
    else
      m_usedOptions.insert(name);
  }
}

void ReadProbe::statementEnd(const QZ_Containable* made) {
  if (!m_statement) return;
  m_statement = false;
  if (!made) return;
  Made& from = m_made[made];
  for (const QZ_VarParamProp* p : m_statementReads)
    if (std::find(from.settings.begin(), from.settings.end(), p) == from.settings.end())
      from.settings.push_back(p);
  for (const std::string& o : m_statementOptions)
    if (std::find(from.options.begin(), from.options.end(), o) == from.options.end())
      from.options.push_back(o);
}

}  // namespace tekmo

// ---- the warnings of a run ----------------------------------------------------------------------

namespace tekmo {

namespace {

// The references of the run (also elements of arrays of them) that would take a structure: where a
// user names it. *misnamed: one of them names a structure the run lacks or it does not take, which
// the run reports as a problem that lists the structures it takes.
std::vector<std::string> referencesTaking(QZ_StructureType& structure, const std::string& name,
                                          const std::vector<ModelReport>& models, bool* misnamed) {
  std::vector<std::string> out;
  // Only the tops of the run take a name from the user: the references below copy theirs.
  for (const ModelReport& m : models) {
    if (m.depth) continue;
    auto check = [&](const QZ_Containable* p) {
      auto* ref = const_cast<QZ_GlobalStructureRefBase*>(p ? p->AsStructureRef() : nullptr);
      if (!ref) return;
      // A reference refused for naming this structure, of a type it does not take, says so already.
      const bool refused = !ref->StandingRefusal().empty();
      if (refused && equalFolded(ref->fv().String(), name)) *misnamed = true;
      if (!ref->AcceptsStructure(&structure)) return;
      if (refused) *misnamed = true;
      // A reference whose name another setting gives is named by that setting.
      std::string setting = ref->SettingName();
      if (setting == ref->DisplayName()) setting = pathOf(*ref, m.model);
      if (std::find(out.begin(), out.end(), setting) == out.end()) out.push_back(std::move(setting));
    };
    for (QZ_Containable* p : m.model->Properties()) {
      check(p);
      if (const QZ_Matrix* array = p->AsMatrix())
        array->ForEachElement([&](const QZ_Type& element) { check(&element); });
    }
  }
  return out;
}

// The reads of naming a switch are not the run's.
struct NotesOff {
  ReadNotes before = g_readNotes;
  NotesOff() { g_readNotes = ReadNotes::Off; }
  ~NotesOff() { g_readNotes = before; }
};

// The switches of a run in the user's words, each told once: the multiports are found by their
// connection sets in one walk of the run's properties, and a switch's words and whether it can be
// named are kept once made, so a gap of many values costs what its distinct switches cost.
class SwitchNames {
 public:
  SwitchNames(const std::vector<ModelReport>& models, const QZ_ModelType& root, const std::string& type)
      : m_root(root), m_type(type) {
    for (const ModelReport& m : models)
      for (const QZ_Containable* p : m.model->Properties())
        if (const auto* port = dynamic_cast<const QZ_MULTIPORT_BaseType*>(p))
          m_ports.emplace(&port->ConnectionSet, port);
  }
  // "NAME is VALUE", or what is connected to a port; "" for one a user cannot set (an internal set
  // or copy).
  const std::string& words(const QZ_VarParamProp& s) { return told(s).words; }
  // Named where a user can set it, and set otherwise where the run takes that value.
  bool usable(const QZ_VarParamProp& s) {
    Told& t = told(s);
    if (!t.usable) t.usable = !t.words.empty() && takesOtherValue(m_root, m_type, s);
    return *t.usable;
  }

 private:
  struct Told {
    std::string words;
    std::optional<bool> usable;
  };
  Told& told(const QZ_VarParamProp& s) {
    auto [at, added] = m_told.try_emplace(&s);
    if (added) at->second.words = wordsOf(s);
    return at->second;
  }
  std::string wordsOf(const QZ_VarParamProp& s) const {
    const NotesOff off;
    // The multiport whose connections set is: a user connects streams to it, by its name.
    if (const auto port = m_ports.find(&s); port != m_ports.end()) {
      const std::string name = treePath(*port->second);
      const VXValue& names = s.fv();
      if (names.SetSize() == 0) return "nothing is connected to " + name;
      constexpr int kListed = 3;
      std::string line = name + " is connected to ";
      for (int k = 0; k < names.SetSize() && k < kListed; ++k) line += (k ? ", " : "") + shown(names.String(k));
      return names.SetSize() > kListed ? line + " and others" : line;
    }
    const std::string name = settingName(s);
    return name.empty() ? name : name + " is " + s.fv().Describe();
  }

  const QZ_ModelType& m_root;
  const std::string& m_type;
  std::unordered_map<const QZ_VarParamProp*, const QZ_MULTIPORT_BaseType*> m_ports;
  std::unordered_map<const QZ_VarParamProp*, Told> m_told;
};

}  // namespace

namespace {
// The user's own setting that made a switch so, in the user's words: the switch itself where the user
// set it, else what the assignments made it of (a component-list option the user gave, through the
// values made on the way: TRUECOMPS "No" under SSIMAPP, the element of SIMAPP, which the option
// TRUE-COMP makes), where another of its values may be given; "" where none is.
std::string causeWords(const ReadProbe& probe, SwitchNames& names, QZ_ModelType& root, const QZ_VarParamProp& from) {
  const NotesOff off;
  const QZ_VarParamProp* s = &probe.origin(from);
  constexpr int kSteps = 6;
  for (int step = 0; s && step < kSteps; ++step) {
    if (s->IsUserValue()) return names.usable(*s) ? names.words(*s) : "";
    const ReadProbe::Cause* c = probe.causeOf(*s);
    if (!c) return "";
    if (!c->option.empty()) {
      // An option the user gave, on the root or a structure, that the rows list other values of.
      const QZ_ComponentListOption* given = nullptr;
      const auto find = [&](QZ_ModelType& m) {
        const QZ_ComponentListOption* o = m.ComponentList.Options().Find(c->option.c_str());
        if (!given && o && o->IsExplicit()) given = o;
      };
      find(root);
      for (const auto& [name, structure] : flowsheet().Structures()) find(*structure);
      for (const OptionValues& row : settingRules().optionValues) {
        if (!equalFolded(row.option, c->option)) continue;
        if (!given || !std::strchr(row.values, '|')) return "";
        const QZ_SetValue& value = given->v();
        std::vector<std::string> elements;
        for (int i = 0; i < value.SetSize(); ++i) elements.push_back(shown(value.String(i)));
        return "the component-list option " + std::string(row.option) + " is " + listed(elements);
      }
      return "";
    }
    s = c->under ? c->under : c->from;
    if (s) s = &probe.origin(*s);
  }
  return "";
}
}  // namespace

std::string settingName(const QZ_VarParamProp& property) {
  const NotesOff off;
  const QZ_VarParamProp* owner = property.FacetOwner();
  std::string name = treePath(owner ? *owner : property);
  if (const char* facet = property.FacetName()) name += std::string(".") + facet;
  if (name.find("<unnamed>") != std::string::npos || name.rfind("QZ_", 0) == 0 ||
      name.find(".QZ_") != std::string::npos)
    return {};
  return name;
}

namespace {
std::vector<QZ_ModelType*> objectsOf(const std::vector<ModelReport>& models) {
  std::vector<QZ_ModelType*> objects;
  for (const ModelReport& m : models) objects.push_back(m.model);
  return objects;
}
}  // namespace

// The programs' probes note their reads to the probe alive.
void walkPrograms(ReadProbe& probe, const std::vector<ModelReport>& models) {
  if (ReadProbe::active() == &probe) probe.walkObjects(objectsOf(models), true);
}

void walkAssignments(ReadProbe& probe, const std::vector<ModelReport>& models) {
  if (ReadProbe::active() == &probe) probe.walkAssignments(objectsOf(models));
}

void walkStatements(ReadProbe& probe, const std::vector<ModelReport>& models) {
  if (ReadProbe::active() == &probe) probe.walkStatements(objectsOf(models), true);
}

DecidingSettings decidingSettings(const std::vector<const QZ_VarParam*>& values,
                                  const std::vector<ModelReport>& models, const QZ_ModelType& root,
                                  const std::string& type, const ReadProbe* walked) {
  DecidingSettings out;
  if (values.empty()) return out;
  std::unordered_set<const QZ_VarParamProp*> watched(values.begin(), values.end());
  std::optional<ReadProbe> own;
  if (!walked || !std::all_of(values.begin(), values.end(), [&](const QZ_VarParam* v) { return walked->watches(*v); })) {
    own.emplace();
    own->watch(watched);
    walkPrograms(*own, models);
    own->release();
    walked = &*own;
  }
  const ReadProbe& probe = *walked;
  SwitchNames names(models, root, type);
  const auto usable = [&](const QZ_VarParamProp& s) { return names.usable(s); };
  // The switches a part's settings are chosen from, by each value (see decidersOf in the report).
  constexpr size_t kEach = 8;
  for (const QZ_VarParam* v : values) {
    if (!watched.erase(v)) continue;  // each once
    Deciding d;
    const auto named = [&](const QZ_VarParamProp* s) -> const std::string& {
      const std::string& words = names.words(*s);
      if (std::none_of(d.settings.begin(), d.settings.end(), [&](const auto& n) { return n.second == s; }))
        d.settings.emplace_back(words, s);
      return words;
    };
    for (const QZ_VarParamProp* s : probe.decidersOfValue(*v, ReadProbe::Decides::Stating, usable, kEach)) {
      d.stating.push_back(named(s));
      // A text the user left without a value: what it makes (a submodel's option copied from it) lacks
      // its setting, and the equations that state the value wait for it.
      if (!s->IsUserValue() && s->fv().ValueType() == vt::String && *s->fv().String() == '\0')
        d.leftOut.push_back(settingName(*s));
    }
    for (const QZ_VarParamProp* s : probe.decidersOfValue(*v, ReadProbe::Decides::Reading, usable, kEach))
      d.reading.push_back(named(s));
    for (const QZ_VarParamProp* s : probe.decidersOfValue(*v, ReadProbe::Decides::Leaving, usable, kEach))
      d.leaving.push_back(named(s));
    if (!d.stating.empty() || !d.leaving.empty()) out.emplace(v, std::move(d));
  }
  return out;
}

std::vector<std::string> Session::unreadSettings(const std::vector<ModelReport>& models) {
  std::vector<std::string> out;
  // A structure run alone is read by the models that name it, none of which is in the run.
  if (!m_root || dynamic_cast<QZ_StructureType*>(m_root)) return out;
  struct Unread {
    const Given* given;
    const QZ_VarParamProp* property;
  };
  std::vector<Unread> unread;
  std::set<const QZ_VarParamProp*> seen;
  for (const Given& g : m_given) {
    const QZ_VarParamProp* p = findGiven(g);
    // Bounds, scales and specifications are the solver's.
    if (!p || p->FacetName() || !p->IsUserValue() || p->WasRead() || !seen.insert(p).second) continue;
    unread.push_back({&g, p});
  }
  // A structure no reference named: one line for it, none for its members.
  for (const std::string& name : m_structures) {
    auto* structure = dynamic_cast<QZ_StructureType*>(flowsheet().FindStructure(name.c_str()));
    if (!structure || structure->Referenced()) continue;
    const bool namedByUnread = std::any_of(unread.begin(), unread.end(), [&](const Unread& u) {
      return u.property->AsStructureRef() && equalFolded(u.property->fv().String(), name);
    });
    std::erase_if(unread, [&](const Unread& u) { return u.given->model == structure; });
    if (namedByUnread) continue;
    const Recorder::Quiet quiet;
    bool misnamed = false;
    const std::vector<std::string> where = referencesTaking(*structure, name, models, &misnamed);
    if (misnamed) continue;
    std::string line =
        "the global structure " + name + " is named by no reference of the run, so nothing reads it";
    constexpr size_t kListed = 3;
    for (size_t k = 0; k < where.size() && k < kListed; ++k)
      line += (k ? " or " : ": name it in ") + where[k];
    out.push_back(std::move(line));
  }
  if (unread.empty()) return out;
  // A global structure's members are read by the objects its references are handed to: the run's
  // references to the structures whose members are unread.
  std::unordered_map<const QZ_Container*, std::vector<const QZ_VarParamProp*>> referencesTo;
  for (const Unread& u : unread)
    if (dynamic_cast<QZ_StructureType*>(u.given->model)) referencesTo.try_emplace(u.given->model);
  std::unordered_set<const QZ_VarParamProp*> references;
  if (!referencesTo.empty()) {
    const NotesOff off;
    for (const ModelReport& m : models)
      for (const QZ_Containable* p : m.model->Properties())
        if (const QZ_GlobalStructureRefBase* ref = p->AsStructureRef())
          if (const auto it = referencesTo.find(flowsheet().FindStructure(ref->fv().String()));
              it != referencesTo.end() && references.insert(ref).second)
            it->second.push_back(ref);
  }
  // Which switch left each unread: the programs walked again as a probe.
  ReadProbe probe;
  if (!references.empty()) probe.askCauses(std::move(references));
  walkPrograms(probe, models);
  // A switch is named where a user can set it, and set otherwise where the run takes that value.
  SwitchNames names(models, *m_root, m_type);
  const auto usable = [&](const QZ_VarParamProp& s) { return names.usable(s); };
  constexpr size_t kNamed = 3;
  for (const Unread& u : unread) {
    std::string line;
    for (const QZ_VarParamProp* s : probe.deciders(*u.property, usable, kNamed))
      line += (line.empty() ? " is read by nothing while " : " and ") + names.words(*s);
    // A structure's member that no switch of its own leaves unread: the switches under which the run
    // would hand the structure on, told by the user's own setting that made them so.
    if (const auto it = referencesTo.find(u.given->model); line.empty() && it != referencesTo.end())
      for (const QZ_VarParamProp* ref : it->second)
        for (const QZ_VarParamProp* s : probe.handingDeciders(*ref, kNamed))
          if (const std::string cause = causeWords(probe, names, *m_root, *s);
              !cause.empty() && line.find(cause) == std::string::npos)
            line += (line.empty() ? " is read by nothing while " : " and ") + cause;
    out.push_back(u.given->written + (line.empty() ? " is read by no assignment or equation of the run" : line));
  }
  return out;
}

}  // namespace tekmo
