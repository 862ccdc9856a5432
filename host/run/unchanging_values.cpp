#include "host/run/unchanging_values.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "host/flowsheet.h"
#include "host/run/driver.h"
#include "host/run/unread_settings.h"
#include "host/run/value_swaps.h"
#include "host/text.h"

namespace tekmo {

namespace {
// A value's own notation: a text quoted, a number or a logical as written.
std::string described(const VXValue& v) { return v.Describe(); }

bool sameValue(const VXValue& a, const VXValue& b) { return equalFolded(described(a), described(b)); }

// What the walks of a run may read in all, across every value asked after (see unchangingValues): some
// 5 million reads a second, so about 4 s. A walk of the reactor at 1000 components reads 0.6 million.
constexpr size_t kWalkReads = 20'000'000;

// The values of an option other than its own that a user may give it: a logical's other, a text's
// valid list; none where no list says.
std::vector<VXValue> otherValues(const QZ_VarParamProp& setting) {
  std::vector<VXValue> out;
  const VXValue& own = setting.fv();
  if (own.ValueType() == vt::Logical) {
    out.push_back(VXValue::FromLogical(!own.Logical()));
  } else if (const auto* option = dynamic_cast<const QZ_STRINGPARAMETER*>(&setting);
             option && own.ValueType() == vt::String) {
    const VXValue& valid = option->VALID.fv();
    constexpr int kValues = 8;
    for (int i = 0; i < valid.SetSize() && static_cast<int>(out.size()) < kValues; ++i)
      if (!equalFolded(valid.String(i), own.String())) out.push_back(VXValue::FromString(valid.String(i)));
  }
  return out;
}

// Whether a user may give setting the value: within its valid list where it has one.
bool admitted(const QZ_VarParamProp& setting, const VXValue& value) {
  const auto* option = dynamic_cast<const QZ_STRINGPARAMETER*>(&setting);
  if (!option || value.ValueType() != vt::String) return true;
  const VXValue& valid = option->VALID.fv();
  if (valid.SetSize() == 0) return true;
  for (int i = 0; i < valid.SetSize(); ++i)
    if (equalFolded(valid.String(i), value.String())) return true;
  return false;
}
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
      if (!g.library) continue;
      // The user's text as the library's value writes it gives it again: asked only whether the run
      // as it settled reads it (a pass of the assignments it replaced may have, and no other).
      const bool restates = equalFolded(g.text, described(*g.library)) ||
                            (g.library->ValueType() == vt::String && equalFolded(g.text, g.library->String()));
      const QZ_VarParamProp* p = findGiven(g);
      // Unread, the setting is told as such; a rule's warning of it says what there is to say.
      // One the run read outside its tests counts: a value made of it, an equation's term, a loop.
      if (!p || p != g.libraryOf || !p->IsUserValue() || !p->WasRead() || readsOutsideTests().count(p) ||
          (!restates && sameValue(p->fv(), *g.library)) ||
          std::find(m_warned.begin(), m_warned.end(), g.written) != m_warned.end() ||
          std::any_of(given.begin(), given.end(), [&](const auto& x) { return x.second == p; }))
        continue;
      asked.push_back({p, *g.library, restates});
      given.emplace_back(&g, p);
    }
  }
  if (asked.empty()) return out;
  std::vector<QZ_ModelType*> objects;
  for (const ModelReport& m : models) objects.push_back(m.model);
  // What the walks may read in all: each walk reads every object's tests and equations until the
  // values it asks after count, and asking where they would count is a walk per setting's value a
  // line may name. A run whose walks would pass it is asked what it can be, and the rest is said once.
  size_t left = kWalkReads;
  size_t unasked = 0;  // the values given left unasked, or some of whose settings were
  // Walks the run's programs as a probe asking swaps, the objects that hold a value asked after (or a
  // copy) first: their own tests and equations decide most values, and the walk stops once all count.
  // False where it stopped at what is left of the budget, undecided.
  const auto walk = [&](ReadProbe& probe, ValueSwaps& swaps) {
    const size_t most = left;
    // The holders and the objects under them first (a copy handed into a submodel is read there), then
    // the rest.
    const auto holdersFirst = [&] {
      std::unordered_set<const QZ_Container*> holders;
      for (const QZ_VarParamProp* p : swaps.held()) {
        const QZ_VarParamProp& owner = p->FacetOwner() ? *p->FacetOwner() : *p;
        const QZ_Containable* array = owner.elementArray();
        holders.insert((array ? *array : owner).RegisteredIn());
      }
      std::vector<const ModelReport*> first, under, rest;
      int below = -1;  // the depth of the holder whose objects the walk of the run's order is under
      for (const ModelReport& m : models) {
        if (below >= 0 && m.depth <= below) below = -1;
        if (holders.count(m.model)) {
          first.push_back(&m);
          if (below < 0) below = m.depth;
        } else {
          (below >= 0 ? under : rest).push_back(&m);
        }
      }
      // Of the holders and the objects under them, those that state fewer equations first: a copy is
      // mostly read by a small submodel of a large holder (the driving force of a reaction model of
      // thousands of reactions).
      first.insert(first.end(), under.begin(), under.end());
      objects.clear();
      for (std::vector<const ModelReport*>* group : {&first, &rest}) {
        std::stable_sort(group->begin(), group->end(),
                         [](const ModelReport* a, const ModelReport* b) { return a->stated < b->stated; });
        for (const ModelReport* m : *group) objects.push_back(m->model);
      }
    };
    probe.askSwaps(&swaps);
    // Object by object, the assignments first, to stop once every value counts.
    const auto over = [&](bool assignments) {
      for (QZ_ModelType* o : objects) {
        if (swaps.decided() || probe.reads() >= most) return;
        assignments ? probe.walkAssignments({o}) : probe.walkStatements({o}, false);
      }
    };
    holdersFirst();
    over(true);
    holdersFirst();
    over(false);
    // The assignments again where they copied a value, as the copy may be read by the assignments of
    // objects walked before it was made; the equations read it where they were walked.
    if (swaps.copies() > 0) over(true);
    probe.askSwaps(nullptr);
    left -= std::min(left, probe.reads());
    return swaps.decided() || probe.reads() < most;
  };
  std::vector<ValueSwaps::Asked> each;
  for (const ValueSwaps::Asked& a : asked) each.push_back(a);
  ValueSwaps swaps(std::move(asked));
  ReadProbe probe;
  const bool whole = walk(probe, swaps);
  probe.release();
  const Unnoted unnoted;
  // Each setting a line may name, at each of its values a test compared it with (or, where none did,
  // each other value it takes), asked once for every value that names it: held so, with its copies,
  // while the programs are walked again; a value that then counts names it, and one that does not
  // leaves it out.
  struct Named {
    const QZ_VarParamProp* setting;
    VXValue value;
    std::vector<size_t> values;  // of given, those whose line may name it
    std::vector<size_t> counting;
    bool asked = false;
  };
  std::vector<Named> named;
  std::vector<ValueSwaps::Found> found(given.size());
  for (size_t k = 0; k < given.size(); ++k) {
    found[k] = swaps.found(*given[k].second);
    if (found[k].kind == ValueSwaps::Found::Kind::Counts || !whole || !found[k].where) continue;
    for (const ValueSwaps::Where& w : *found[k].where) {
      if (settingName(*w.setting).empty()) continue;
      std::vector<VXValue> values;
      for (const char* l : w.literals) values.push_back(VXValue::FromString(l));
      if (values.empty()) values = otherValues(*w.setting);
      for (VXValue& v : values) {
        if (sameValue(v, w.setting->fv()) || !admitted(*w.setting, v)) continue;
        auto at = std::find_if(named.begin(), named.end(),
                               [&](const Named& n) { return n.setting == w.setting && sameValue(n.value, v); });
        if (at == named.end()) at = named.insert(named.end(), {w.setting, std::move(v), {}, {}, false});
        if (std::find(at->values.begin(), at->values.end(), k) == at->values.end()) at->values.push_back(k);
      }
    }
  }
  for (Named& n : named) {
    if (left == 0) break;
    std::vector<const QZ_VarParamProp*> holding = probe.copiesOf(*n.setting);
    holding.insert(holding.begin(), n.setting);
    std::vector<VXValue> held(holding.size(), n.value);
    for (size_t i = 0; i < holding.size(); ++i) const_cast<QZ_VarParamProp*>(holding[i])->ExchangeHeld(held[i]);
    std::vector<ValueSwaps::Asked> these;
    for (size_t k : n.values) these.push_back(each[k]);
    ValueSwaps again(std::move(these));
    {
      ReadProbe reread;
      n.asked = walk(reread, again);
    }
    for (size_t i = 0; i < holding.size(); ++i) const_cast<QZ_VarParamProp*>(holding[i])->ExchangeHeld(held[i]);
    for (size_t k : n.values)
      if (again.counts(*given[k].second)) n.counting.push_back(k);
  }
  for (size_t k = 0; k < given.size(); ++k) {
    const auto& [g, p] = given[k];
    if (found[k].kind == ValueSwaps::Found::Kind::Counts) continue;
    if (!whole) {
      ++unasked;
      continue;
    }
    if (!found[k].where) continue;
    bool leftSome = false;
    std::vector<std::string> counts;
    for (const ValueSwaps::Where& w : *found[k].where) {
      std::vector<std::string> kept;
      size_t asked = 0;
      for (const Named& n : named) {
        if (n.setting != w.setting || std::find(n.values.begin(), n.values.end(), k) == n.values.end()) continue;
        if (!n.asked) {
          leftSome = true;
          continue;
        }
        ++asked;
        if (std::find(n.counting.begin(), n.counting.end(), k) != n.counting.end()) kept.push_back(described(n.value));
      }
      if (kept.empty()) continue;
      const std::string name = settingName(*w.setting);
      counts.push_back(w.literals.empty() && kept.size() == asked && !leftSome
                           ? name + " other than " + described(w.setting->fv())
                           : name + " " + listed(kept, SIZE_MAX, " or "));
    }
    std::string line = g->written + " " + described(p->fv()) + " changes nothing in the run: " +
                       (found[k].kind == ValueSwaps::Found::Kind::ReadByNothing
                            ? std::string("no test or equation reads it once the assignments have settled")
                            : "every test that reads it takes the same way with " + described(*g->library) +
                                  ", its value without it");
    if (!counts.empty()) line += "; it would count with " + listed(counts, SIZE_MAX, " or with ");
    out.push_back(std::move(line));
    if (leftSome) ++unasked;
  }
  if (unasked > 0)
    out.push_back("the run did not ask whether " + std::to_string(unasked) +
                  (unasked == 1 ? " value given changes anything, or where it would count"
                                : " values given change anything, or where they would count") +
                  ": reading the run's programs again to ask would pass what a run may read for it");
  return out;
}

}  // namespace tekmo
