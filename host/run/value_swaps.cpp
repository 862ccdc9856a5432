#include "host/run/value_swaps.h"

#include <algorithm>

#include "host/text.h"

namespace tekmo {

namespace {
bool sameValue(const VXValue& a, const VXValue& b) { return equalFolded(a.Describe(), b.Describe()); }

// How many tests left out that take the other way are noted per value, and how many switches and
// literals are kept to be asked.
constexpr size_t kSeen = 64;
constexpr size_t kSwitches = 3;
constexpr size_t kLiterals = 8;
}  // namespace

ValueSwaps::ValueSwaps(std::vector<Asked> asked) : m_origin([](const QZ_VarParamProp& p) -> const QZ_VarParamProp& {
  return p;
}) {
  m_values.reserve(asked.size());
  for (Asked& a : asked) {
    if (!m_of.emplace(a.property, m_values.size()).second) continue;
    m_values.push_back({a.property, std::move(a.library), {a.property}, a.restates, false, false, {}, 0});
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

bool ValueSwaps::counts(const QZ_VarParamProp& property) const {
  const auto it = m_of.find(&property);
  return it != m_of.end() && m_values[it->second].counts;
}

void ValueSwaps::read(const QZ_VarParamProp& property, At at) {
  Value* v = of(property);
  // A test's reads are asked after as the test (tested); what a test leaves out is not the run's, but
  // a read outside a test there tells where the value would count.
  if (!v || v->counts) return;
  // One that restates the library's counts as read wherever the run reads it.
  if (v->restates && !at.leftOut) return counts(*v);
  if (at.testing) return;
  if (at.leftOut) {
    if (v->seen < kSeen) {
      ++v->seen;
      noteWhere(*v);
    }
    return;
  }
  if (!at.making) return counts(*v);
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

void ValueSwaps::tested(const std::vector<const QZ_VarParamProp*>& tested, size_t from, size_t to, bool leftOut,
                        bool held, const std::function<bool()>& again) {
  std::vector<Value*> asked;
  for (size_t i = from; i < to; ++i) {
    Value* v = of(*tested[i]);
    if (!v || v->counts || std::find(asked.begin(), asked.end(), v) != asked.end()) continue;
    asked.push_back(v);
    if (!leftOut) {
      v->tested = true;
      if (other(*v, held, again)) {
        counts(*v);
      } else if (const QZ_VarParamProp* decides = tested[to - 1]; of(*decides) != v) {
        // The test stopped at another value, which decided it: set otherwise, this value may.
        std::vector<const char*> literals;
        for (const Compared& c : m_compared)
          if (c.at > from && c.at <= to && c.property == decides && !c.same) literals.push_back(c.literal);
        const Unnoted unnoted;
        noteWhere(*v, m_origin(*decides), literals);
      }
    } else if (v->seen < kSeen && (v->restates || other(*v, held, again))) {
      ++v->seen;
      noteWhere(*v);
    }
  }
}

void ValueSwaps::noteWhere(Value& v) {
  // The value may count were the gates open to this test to hold: where they come to one switch a user
  // sets (told by its origin), that switch, with the literals its tests found it unequal to.
  const QZ_VarParamProp* only = nullptr;
  std::vector<const char*> literals;
  const Unnoted unnoted;
  for (const Gate& g : m_gates) {
    if (!g.gateSwitch) return;
    const QZ_VarParamProp* o = &m_origin(*g.gateSwitch);
    if (of(*o) == &v) continue;
    if (only && o != only) return;
    only = o;
    literals.insert(literals.end(), g.literals.begin(), g.literals.end());
  }
  if (only) noteWhere(v, *only, literals);
}

void ValueSwaps::noteWhere(Value& v, const QZ_VarParamProp& setting, const std::vector<const char*>& literals) {
  if (of(setting) == &v) return;
  auto at = std::find_if(v.where.begin(), v.where.end(), [&](const Where& w) { return w.setting == &setting; });
  if (at == v.where.end()) {
    if (v.where.size() == kSwitches) return;
    v.where.push_back({&setting, {}});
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

ValueSwaps::Found ValueSwaps::found(const QZ_VarParamProp& property) const {
  const auto it = m_of.find(&property);
  if (it == m_of.end() || m_values[it->second].property != &property) return {};
  const Value& v = m_values[it->second];
  if (v.counts) return {Found::Kind::Counts, nullptr};
  if (v.restates) return {Found::Kind::ReadByNothing, &v.where};
  // Read by none of the run's tests, it changes nothing where the run read no copy of it either.
  const bool copiesUnread = v.held.size() > 1 && std::none_of(v.held.begin() + 1, v.held.end(), [](const auto* c) {
                              const Unnoted unnoted;
                              return c->WasRead();
                            });
  if (v.tested || copiesUnread) return {Found::Kind::ChangesNothing, &v.where};
  // Neither a test of the run nor anything else it settled on read it, nor a copy: what read it was a
  // pass of the assignments that a later one replaced.
  if (v.held.size() == 1) return {Found::Kind::ReadByNothing, &v.where};
  return {};
}

}  // namespace tekmo
