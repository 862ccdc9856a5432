#include "host/run/unchanging_values.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "host/flowsheet.h"
#include "host/run/driver.h"
#include "host/run/unread_settings.h"
#include "host/text.h"

namespace tekmo {

namespace {
// The reads of asking a test again, or of comparing values, are not the run's.
struct Unnoted {
  ReadNotes before = g_readNotes;
  Unnoted() { g_readNotes = ReadNotes::Off; }
  ~Unnoted() { g_readNotes = before; }
};

// A value's own notation: a text quoted, a number or a logical as written.
std::string described(const VXValue& v) { return v.Describe(); }

bool sameValue(const VXValue& a, const VXValue& b) { return equalFolded(described(a), described(b)); }

// How many tests left out that take the other way are noted per value, and how many switches and
// literals a line names.
constexpr size_t kSeen = 64;
constexpr size_t kSwitches = 3;
constexpr size_t kLiterals = 8;
}  // namespace

int g_testsReading = 0;

namespace {
std::unordered_set<const QZ_VarParamProp*>& readsOutsideTests() {
  static auto* reads = new std::unordered_set<const QZ_VarParamProp*>;  // read as the process ends too
  return *reads;
}
}  // namespace

void noteReadOutsideTests(const QZ_VarParamProp& property) { readsOutsideTests().insert(&property); }
void forgetReadsOutsideTests() { readsOutsideTests().clear(); }

std::optional<VXValue> libraryValue(const QZ_VarParamProp& property) {
  const ValueKind kind = property.Kind();
  if (property.IsUserValue() || property.FacetName() ||
      (kind != ValueKind::String && kind != ValueKind::Logical))
    return std::nullopt;
  const Unnoted unnoted;
  return property.fv();
}

ValueSwaps::ValueSwaps(std::vector<Asked> asked) {
  m_values.reserve(asked.size());
  for (Asked& a : asked) {
    if (!m_of.emplace(a.property, m_values.size()).second) continue;
    m_values.push_back({a.property, std::move(a.library), {a.property}, false, false, {}, 0});
  }
  m_undecided = m_values.size();
}

ValueSwaps::Value* ValueSwaps::of(const QZ_VarParamProp& property) {
  const auto it = m_of.find(&property);
  return it == m_of.end() ? nullptr : &m_values[it->second];
}

void ValueSwaps::counts(Value& v) {
  if (v.counts) return;
  v.counts = true;
  --m_undecided;
}

void ValueSwaps::read(const ReadProbe& probe, const QZ_VarParamProp& property) {
  Value* v = of(property);
  // A test's reads are asked after as the test (tested); what a test leaves out is not the run's.
  // A test's reads are asked after as the test (tested); what a test leaves out is not the run's, but
  // a read outside a test there tells where the value would count.
  if (!v || v->counts || probe.testing()) return;
  if (probe.leftOut()) {
    if (v->seen < kSeen) {
      ++v->seen;
      noteWhere(probe, *v);
    }
    return;
  }
  if (!probe.making()) return counts(*v);
  if (std::find(m_making.begin(), m_making.end(), v) == m_making.end()) m_making.push_back(v);
}

void ValueSwaps::assigned(const QZ_VarParamProp* target, const QZ_VarParamProp* copied) {
  std::vector<Value*> making;
  making.swap(m_making);
  for (Value* v : making) {
    if (v->counts) continue;
    // A copy into a property of the library's holds the value: its reads are the value's. Anything
    // else made of it (a structure named through a reference too) counts.
    const bool copy =
        target && copied && of(*copied) == v && !target->IsUserValue() && !target->FacetName() && [&] {
          const Unnoted unnoted;
          return sameValue(target->fv(), v->property->fv());
        }();
    if (!copy) {
      counts(*v);
    } else if (m_of.emplace(target, static_cast<size_t>(v - m_values.data())).second) {
      v->held.push_back(target);
      ++m_copies;
    }
  }
}

bool ValueSwaps::other(Value& v, bool held, const std::function<bool()>& again) {
  const Unnoted unnoted;
  std::vector<VXValue> library(v.held.size(), v.library);
  for (size_t i = 0; i < v.held.size(); ++i)
    const_cast<QZ_VarParamProp*>(v.held[i])->ExchangeHeld(library[i]);
  const bool now = again();
  for (size_t i = 0; i < v.held.size(); ++i)
    const_cast<QZ_VarParamProp*>(v.held[i])->ExchangeHeld(library[i]);
  return now != held;
}

void ValueSwaps::tested(const ReadProbe& probe, size_t from, size_t to, bool held,
                        const std::function<bool()>& again) {
  std::vector<Value*> asked;
  for (size_t i = from; i < to; ++i) {
    Value* v = of(*probe.testedAt(i));
    if (!v || v->counts || std::find(asked.begin(), asked.end(), v) != asked.end()) continue;
    asked.push_back(v);
    if (!probe.leftOut()) {
      v->tested = true;
      if (other(*v, held, again)) {
        counts(*v);
      } else if (const QZ_VarParamProp* decides = probe.testedAt(to - 1); of(*decides) != v) {
        // The test stopped at another value, which decided it: set otherwise, this value may.
        std::vector<const char*> literals;
        for (const Compared& c : m_compared)
          if (c.at > from && c.at <= to && c.property == decides && !c.same) literals.push_back(c.literal);
        const Unnoted unnoted;
        noteWhere(*v, probe.origin(*decides), literals);
      }
    } else if (v->seen < kSeen && other(*v, held, again)) {
      ++v->seen;
      noteWhere(probe, *v);
    }
  }
}

void ValueSwaps::noteWhere(const ReadProbe& probe, Value& v) {
  // The value would count were the gates open to this test to hold: where they come to one switch
  // a user sets (told by its origin), that switch, with the literals its tests found it unequal to.
  const QZ_VarParamProp* only = nullptr;
  std::vector<const char*> literals;
  const Unnoted unnoted;
  for (const Gate& g : m_gates) {
    if (!g.gateSwitch) return;
    const QZ_VarParamProp* o = &probe.origin(*g.gateSwitch);
    if (of(*o) == &v) continue;
    if (only && o != only) return;
    only = o;
    literals.insert(literals.end(), g.literals.begin(), g.literals.end());
  }
  if (only) noteWhere(v, *only, literals);
}

void ValueSwaps::noteWhere(Value& v, const QZ_VarParamProp& setting,
                           const std::vector<const char*>& literals) {
  const QZ_VarParamProp* only = &setting;
  if (of(setting) == &v) return;
  auto at = std::find_if(v.where.begin(), v.where.end(), [&](const Where& w) { return w.setting == only; });
  if (at == v.where.end()) {
    if (v.where.size() == kSwitches) return;
    v.where.push_back({only, {}});
    at = v.where.end() - 1;
  }
  for (const char* l : literals)
    if (at->literals.size() < kLiterals && std::none_of(at->literals.begin(), at->literals.end(),
                                                        [&](const char* x) { return equalFolded(x, l); }))
      at->literals.push_back(l);
}

void ValueSwaps::compared(size_t at, const QZ_VarParamProp& property, const char* literal, bool same) {
  m_compared.push_back({at, &property, literal, same});
}

void ValueSwaps::opened(const QZ_VarParamProp* gateSwitch, size_t from, size_t to) {
  Gate g{gateSwitch, {}};
  for (const Compared& c : m_compared)
    if (gateSwitch && c.at > from && c.at <= to && c.property == gateSwitch && !c.same)
      g.literals.push_back(c.literal);
  m_gates.push_back(std::move(g));
}

void ValueSwaps::dropped(size_t mark) {
  while (!m_compared.empty() && m_compared.back().at > mark) m_compared.pop_back();
}

std::vector<const QZ_VarParamProp*> ValueSwaps::held() const {
  std::vector<const QZ_VarParamProp*> out;
  for (const Value& v : m_values)
    if (!v.counts) out.insert(out.end(), v.held.begin(), v.held.end());
  return out;
}

const std::vector<ValueSwaps::Where>* ValueSwaps::changesNothing(const QZ_VarParamProp& property) const {
  const auto it = m_of.find(&property);
  if (it == m_of.end()) return nullptr;
  const Value& v = m_values[it->second];
  // Read by none of the run's tests, it changes nothing where the run read no copy of it either.
  const bool copiesUnread = v.held.size() > 1 && std::none_of(v.held.begin() + 1, v.held.end(),
                                                              [](const auto* c) { return c->WasRead(); });
  return v.property != &property || v.counts || !(v.tested || copiesUnread) ? nullptr : &v.where;
}

// ---- the warnings of a run ----------------------------------------------------------------------

std::vector<std::string> Session::unchangingValues(const std::vector<ModelReport>& models) {
  std::vector<std::string> out;
  // A structure run alone is read by the models that name it, none of which is in the run.
  if (!m_root || dynamic_cast<QZ_StructureType*>(m_root)) return out;
  std::vector<ValueSwaps::Asked> asked;
  std::vector<std::pair<const Given*, const QZ_VarParamProp*>> given;
  {
    const Unnoted unnoted;
    for (const Given& g : m_given) {
      // The user's text as the library's value writes it gives it again: nothing to find (and no
      // path to resolve, of thousands given).
      if (!g.library || equalFolded(g.text, described(*g.library)) ||
          (g.library->ValueType() == vt::String && equalFolded(g.text, g.library->String())))
        continue;
      const QZ_VarParamProp* p = findGiven(g);
      // Unread, the setting is told as such; a rule's warning of it says what there is to say.
      // One the run read outside its tests counts: a value made of it, an equation's term, a loop.
      if (!p || p != g.libraryOf || !p->IsUserValue() || !p->WasRead() || readsOutsideTests().count(p) ||
          sameValue(p->fv(), *g.library) ||
          std::find(m_warned.begin(), m_warned.end(), g.written) != m_warned.end() ||
          std::any_of(given.begin(), given.end(), [&](const auto& x) { return x.second == p; }))
        continue;
      asked.push_back({p, *g.library});
      given.emplace_back(&g, p);
    }
  }
  // The walk below reads every object's tests and equations until the values asked after all count:
  // a sixth of a clean run of hundreds of reactions, or of the DIERS profile at thousands of segments.
  // A run larger than any a user sets by hand (more values asked after, objects or equations than
  // these) is not walked, so that a clean run at the limits costs what it did.
  constexpr size_t kAskedMost = 256, kObjectsMost = 500;
  constexpr int64_t kEquationsMost = 5000;
  int64_t equations = 0;
  for (const ModelReport& m : models) equations += std::max(m.stated, 0);
  if (asked.empty() || asked.size() > kAskedMost || models.size() > kObjectsMost || equations > kEquationsMost)
    return out;
  ValueSwaps swaps(std::move(asked));
  {
    std::vector<QZ_ModelType*> objects;
    for (const ModelReport& m : models) objects.push_back(m.model);
    ReadProbe probe;
    // The objects that hold a value asked after, or a copy of it, first: their own tests and
    // equations decide most values, and the walk stops once all count.
    const auto holdersFirst = [&] {
      std::unordered_set<const QZ_Container*> holders;
      for (const QZ_VarParamProp* p : swaps.held()) {
        const QZ_VarParamProp& owner = p->FacetOwner() ? *p->FacetOwner() : *p;
        const QZ_Containable* array = owner.elementArray();
        holders.insert((array ? *array : owner).RegisteredIn());
      }
      std::stable_partition(objects.begin(), objects.end(),
                            [&](const QZ_ModelType* o) { return holders.count(o) > 0; });
    };
    probe.askSwaps(&swaps);
    // Object by object, the assignments first, to stop once every value counts; the assignments again
    // where they copied a value, as the copy may be read by objects walked before.
    const auto walk = [&](bool assignments) {
      for (QZ_ModelType* o : objects) {
        if (swaps.decided()) return;
        assignments ? probe.walkAssignments({o}) : probe.walkStatements({o}, false);
      }
    };
    holdersFirst();
    walk(true);
    if (swaps.copies() > 0) walk(true);
    holdersFirst();
    walk(false);

    probe.askSwaps(nullptr);
  }
  const Unnoted unnoted;
  for (const auto& [g, p] : given) {
    const std::vector<ValueSwaps::Where>* where = swaps.changesNothing(*p);
    if (!where) continue;
    std::string line = g->written + " " + described(p->fv()) +
                       " changes nothing in the run: every test that reads it takes the same way with " +
                       described(*g->library) + ", its value without it";
    std::vector<std::string> counts;
    for (const ValueSwaps::Where& w : *where) {
      const std::string name = settingName(*w.setting);
      if (name.empty()) continue;
      std::vector<std::string> literals;
      for (const char* l : w.literals) literals.push_back(quoted(l));
      counts.push_back(literals.empty() ? name + " other than " + described(w.setting->fv())
                                        : name + " " + listed(literals, SIZE_MAX, " or "));
    }
    if (!counts.empty()) line += "; it would count with " + listed(counts, SIZE_MAX, " or with ");
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace tekmo
