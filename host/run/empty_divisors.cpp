#include "host/run/empty_divisors.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "host/arrays.h"
#include "host/baselib.h"
#include "host/equations.h"
#include "host/evaluate.h"
#include "host/paths.h"
#include "host/run/driver.h"
#include "host/run/missing_elements.h"
#include "host/run/setting_rules.h"
#include "host/run/settings_lookup.h"
#include "host/run/unread_settings.h"
#include "host/text.h"
#include "host/time_spent.h"

namespace tekmo {

namespace {

// A constant this small beside an empty sum leaves the divisor a number of nothing (EPS, 1e-10).
constexpr double kSmall = 1e-3;

// What a part of a stated expression is worth where the run's settings decide it: a number known
// from the equation alone (literals, parameters, empty sums, values stated as empty sums), or not.
struct Term {
  bool known = false;
  double value = 0.0;
  bool empty = false;    // the number rests on an empty sum or a value the settings make zero
  bool assumes = false;  // on a value the first scan takes as zero, which may not be
  size_t end = 0;        // where the part ends in the nodes
  bool mark = false;     // the end of a list
};

// A part of a stated equation at [begin, end) of its nodes: a divisor, or the side of a residual.
struct Part {
  const ModelReport* model;
  const StatedEquation* equation;
  size_t begin, end;
};

class ZeroValues;

// A part of an equation's nodes, [begin, end).
struct Span {
  uint32_t begin, end;
};

// How a scan reads a value the equations state: in the first scan as zero whatever it is (a division
// it makes look empty is scanned again once the values stated as zero are known); then as zero where
// the equations state it so (ZeroValues), at a level of that chain.
struct ValuesStated {
  ZeroValues* zero = nullptr;  // null: take each as zero
  int level = 0;
};

Term known(double value, bool empty, bool assumes, size_t end) {
  return {true, value, empty, assumes, end, false};
}
Term other(size_t end) { return {false, 0.0, false, false, end, false}; }

bool isZero(ZeroValues& zeros, const QZ_VarParam* v, int level);

Term leaf(const PrefixNode& n, size_t end, const ValuesStated& values) {
  switch (n.kind) {
    case PrefixNode::Kind::Real:
      return known(n.real, false, false, end);
    case PrefixNode::Kind::Integer:
    case PrefixNode::Kind::Iterator:
      return known(n.code, false, false, end);
    case PrefixNode::Kind::Variable: {
      const QZ_VarParam* v = n.var;
      if (!v) return other(end);
      if (v->IsSolverVariable()) {
        if (!values.zero) return known(0.0, true, true, end);
        return isZero(*values.zero, v, values.level) ? known(0.0, true, false, end) : other(end);
      }
      if (v->Kind() != ValueKind::Real && v->Kind() != ValueKind::Integer) return other(end);
      // A parameter's value, read as the run does not.
      const ReadNotes notes = g_readNotes;
      g_readNotes = ReadNotes::Off;
      const double x = v->Real();
      g_readNotes = notes;
      return known(x, false, false, end);
    }
    default:
      return other(end);
  }
}

// An operator of one operand or two, valued as the evaluator values it where its operands are known.
Term function(int code, const Term& a) {
  if (!a.known) return other(a.end);
  const double operands[] = {a.value};
  const std::optional<double> x = operatorValue(code, operands);
  return x ? known(*x, a.empty, a.assumes, a.end) : other(a.end);
}

Term pair(int code, const Term& a, const Term& b) {
  const size_t end = b.end;
  // A factor that is zero makes the product zero, whatever the other is.
  if (code == EOP_TIMES || code == EOP_DIVIDE)
    for (const Term* t : {&a, code == EOP_TIMES ? &b : &a})
      if (t->known && t->value == 0.0) return known(0.0, t->empty, t->assumes, end);
  if (!a.known || !b.known) return other(end);
  const double operands[] = {a.value, b.value};
  const std::optional<double> x = operatorValue(code, operands);
  return x ? known(*x, a.empty || b.empty, a.assumes || b.assumes, end) : other(end);
}

// A divisor that is nothing but empty sums and small constants.
bool emptyDivisor(const Term& t) { return t.known && t.empty && std::fabs(t.value) <= kSmall; }

// Evaluates the part of an expression at [begin, end) from its last node to its first, so each
// operator meets its operands made. division, when given, is told each division whose divisor is
// empty (the divisor's begin and end, and what it is worth); at, when given, receives the parts that
// begin at the positions asked (ascending), each in its place.
template <class OnDivision>
Term scan(const std::vector<PrefixNode>& nodes, size_t begin, size_t end, const ValuesStated& values,
          OnDivision&& division, std::vector<Term>& stack, const std::vector<Span>* asked = nullptr,
          std::vector<Term>* at = nullptr) {
  stack.clear();
  size_t next = asked ? asked->size() : 0;  // the positions asked not yet met, from the last
  const auto keep = [&](size_t i) {
    while (next > 0 && (*asked)[next - 1].begin > i) --next;
    if (next > 0 && (*asked)[next - 1].begin == i && !stack.empty()) (*at)[--next] = stack.back();
  };
  for (size_t i = end; i-- > begin;) {
    if ((i & 0xffff) == 0) checkTimeSpent();  // one equation may hold tens of millions of nodes
    if (asked && i + 1 < end) keep(i + 1);
    const PrefixNode& n = nodes[i];
    if (n.kind != PrefixNode::Kind::Op) {
      stack.push_back(leaf(n, i + 1, values));
      continue;
    }
    const OpInfo* op = opInfo(n.code);
    const OpForm form = op ? op->form : OpForm::Pair;
    if (form == OpForm::End) {
      Term mark = other(i + 1);
      mark.mark = true;
      stack.push_back(mark);
      continue;
    }
    if (form == OpForm::List) {
      // The items up to the list's end, all known or not.
      bool all = true, empty = true, assumes = false;
      double sum = 0.0, product = 1.0;
      size_t listEnd = i + 1;
      while (!stack.empty() && !stack.back().mark) {
        const Term& t = stack.back();
        all = all && t.known;
        empty = empty && t.empty;
        assumes = assumes || t.assumes;
        sum += t.value;
        product *= t.value;
        stack.pop_back();
      }
      if (!stack.empty()) {
        listEnd = stack.back().end;
        stack.pop_back();
      }
      if (n.code == EOP_SIGMA && all)
        stack.push_back(known(sum, empty, assumes, listEnd));
      else if (n.code == EOP_PRODUCT && all)
        stack.push_back(known(product, false, assumes, listEnd));
      else
        stack.push_back(other(listEnd));
      continue;
    }
    if (form == OpForm::Single || form == OpForm::Function) {
      if (stack.empty()) return other(end);
      const Term a = stack.back();
      stack.back() = function(n.code, a);
      continue;
    }
    if (stack.size() < 2) return other(end);
    const Term a = stack.back();
    stack.pop_back();
    const Term b = stack.back();
    if (n.code == EOP_DIVIDE && emptyDivisor(b)) division(a.end, b.end, b);
    stack.back() = pair(n.code, a, b);
  }
  if (asked && begin < end) keep(begin);
  return stack.size() == 1 ? stack.back() : other(end);
}

// A number other than 0 written as such (1e08 in 1e08 * X): a factor that keeps the other's zero, and
// only it.
bool numberFactor(const PrefixNode& n) {
  return (n.kind == PrefixNode::Kind::Real && n.real != 0.0 && std::isfinite(n.real)) ||
         (n.kind == PrefixNode::Kind::Integer && n.code != 0);
}

// An operator open in a pass over a residual's nodes: where it begins, the operands it still awaits
// (a list: until its end), whether its operands are terms of the residual, whether it is one itself,
// and the number of a product of terms, which is none.
struct OpenOperator {
  static constexpr uint32_t kList = UINT32_MAX;
  uint32_t begin, left;
  bool terms, term;
  uint32_t number = UINT32_MAX;
};

// The additive terms of a residual, through sums, differences, negations, single(), sums of items and
// products with a number (1e08 * X), in the order of the nodes; an empty sum stays a term of its own
// (the set it runs over tells why it is zero). One pass that keeps only the operators open, so that a
// residual of millions of nodes costs no more than its depth beside its terms.
void additiveTerms(const std::vector<PrefixNode>& nodes, std::vector<OpenOperator>& open,
                   std::vector<Span>& out) {
  out.clear();
  open.clear();
  const auto isOp = [&](size_t i, int code) {
    return i < nodes.size() && nodes[i].kind == PrefixNode::Kind::Op && nodes[i].code == code;
  };
  for (size_t i = 0; i < nodes.size(); ++i) {
    const PrefixNode& n = nodes[i];
    const auto at = static_cast<uint32_t>(i);
    if (isOp(i, EOP_END_LIST)) {
      if (open.empty() || open.back().left != OpenOperator::kList) return;
      open.back().left = 1;  // the list is complete
    } else if (n.kind == PrefixNode::Kind::Op) {
      const bool term = open.empty() || open.back().terms;
      const OpInfo* op = opInfo(n.code);
      const OpForm form = op ? op->form : OpForm::Pair;
      const uint32_t operands = form == OpForm::List                                 ? OpenOperator::kList
                                : form == OpForm::Single || form == OpForm::Function ? 1u
                                                                                     : 2u;
      OpenOperator o{at, operands, false, false};
      if (term && (n.code == EOP_PLUS || n.code == EOP_MINUS || n.code == EOP_NEGATE || n.code == EOP_TERM ||
                   (n.code == EOP_SIGMA && !isOp(i + 1, EOP_END_LIST))))
        o.terms = true;
      else if (term && n.code == EOP_TIMES && i + 2 < nodes.size() && numberFactor(nodes[i + 1])) {
        o.terms = true;
        o.number = at + 1;
      } else if (term && n.code == EOP_TIMES && i + 2 < nodes.size() &&
                 nodes[i + 1].kind != PrefixNode::Kind::Op && numberFactor(nodes[i + 2])) {
        o.terms = true;
        o.number = at + 2;
      }
      o.term = term && !o.terms;
      open.push_back(o);
      continue;
    } else if (open.empty() || (open.back().terms && open.back().number != at)) {
      out.push_back({at, at + 1});
    }
    // A part ends here: it completes the operators it was the last operand of, inner first.
    while (!open.empty()) {
      OpenOperator& top = open.back();
      if (top.left == OpenOperator::kList || --top.left > 0) break;
      if (top.term) out.push_back({top.begin, at + 1});
      open.pop_back();
    }
    if (open.empty()) return;
  }
}

constexpr auto none = [](size_t, size_t, const Term&) {};

// How deep a value stated as zero may rest on others stated so; deeper, it is taken as not zero.
constexpr int kLevels = 64;

// The values the equations state as zero whatever else holds: each the only additive term of an
// equation of every run beside terms that are zero (empty sums, products with a factor stated as zero,
// sums of such), found when a scan asks, through as many levels as they go. single(K) states K as 0
// where a switch has the tables leave out its rate constant.
class ZeroValues {
 public:
  struct Stating {
    const ModelReport* model;
    const StatedEquation* equation;
    uint32_t from, count;  // its other terms: spans()[from, from + count)
    uint32_t next;         // the value's next stating, or kNone
    bool assumed;          // the first scan found its other terms zero only by taking values as zero
  };
  static constexpr uint32_t kNone = UINT32_MAX;
  // assumed: whether the other terms were zero in the first scan only by taking values as zero; where
  // not, they are zero whatever the values, and v is zero without a scan of its own.
  void add(const QZ_VarParam* v, const ModelReport& m, const StatedEquation& eq,
           const std::vector<Span>& terms, size_t lone, bool assumed) {
    const auto from = static_cast<uint32_t>(m_spans.size());
    for (size_t k = 0; k < terms.size(); ++k)
      if (k != lone) m_spans.push_back(terms[k]);
    const auto [at, added] = m_index.try_emplace(v, static_cast<uint32_t>(m_candidates.size()));
    if (added) {
      m_candidates.push_back(v);
      m_first.push_back(kNone);
      m_last.push_back(kNone);
      m_state.push_back(kUnknown);
      m_proved.push_back(kNone);
    }
    // A value's statings are tried in the order added.
    const auto index = static_cast<uint32_t>(m_statings.size());
    m_statings.push_back({&m, &eq, from, static_cast<uint32_t>(m_spans.size() - from), kNone, assumed});
    const uint32_t c = at->second;
    (m_last[c] == kNone ? m_first[c] : m_statings[m_last[c]].next) = index;
    m_last[c] = index;
  }
  // Each value some equation may state as zero, once.
  const std::vector<const QZ_VarParam*>& candidates() const { return m_candidates; }
  // Takes as zero each value a stating states so whatever the values it reads, without a scan.
  void proveUnassumed() {
    for (size_t c = 0; c < m_candidates.size(); ++c)
      for (uint32_t k = m_first[c]; m_state[c] != kZero && k != kNone; k = m_statings[k].next)
        if (!m_statings[k].assumed) {
          m_state[c] = kZero;
          m_proved[c] = k;
        }
  }
  bool any() const { return !m_candidates.empty(); }
  // Keeps only the values found zero and the statings that state them: the structure and its line
  // read no more, and the rest is most of a large run's equations.
  void keepFound() {
    ZeroValues kept;
    for (size_t c = 0; c < m_candidates.size(); ++c) {
      if (m_state[c] != kZero) continue;
      const Stating& s = m_statings[m_proved[c]];
      const auto from = static_cast<uint32_t>(kept.m_spans.size());
      kept.m_spans.insert(kept.m_spans.end(), m_spans.begin() + s.from, m_spans.begin() + s.from + s.count);
      kept.m_index.emplace(m_candidates[c], static_cast<uint32_t>(kept.m_candidates.size()));
      kept.m_candidates.push_back(m_candidates[c]);
      kept.m_first.push_back(static_cast<uint32_t>(kept.m_statings.size()));
      kept.m_last.push_back(kept.m_first.back());
      kept.m_proved.push_back(kept.m_first.back());
      kept.m_state.push_back(kZero);
      kept.m_statings.push_back({s.model, s.equation, from, s.count, kNone, s.assumed});
    }
    *this = std::move(kept);
  }
  const std::vector<Span>& spans() const { return m_spans; }
  // The equation that states v as zero, where a scan found it so.
  const Stating* statedBy(const QZ_VarParam* v) const {
    const auto it = m_index.find(v);
    if (it == m_index.end() || m_state[it->second] != kZero) return nullptr;
    return &m_statings[m_proved[it->second]];
  }
  bool zero(const QZ_VarParam* v, int level) {
    const auto it = m_index.find(v);
    if (it == m_index.end()) return false;
    const uint32_t c = it->second;
    if (m_state[c] != kUnknown) return m_state[c] == kZero;
    // Met again on its own way, or too deep: not taken as zero.
    m_state[c] = kNot;
    if (level >= kLevels) return false;
    // Made whole once: a scan at one level holds its stack while those below it are made.
    if (m_stacks.empty()) m_stacks.resize(kLevels);
    const ValuesStated values{this, level + 1};
    for (uint32_t k = m_first[c]; k != kNone; k = m_statings[k].next) {
      const Stating& s = m_statings[k];
      bool all = true;
      for (uint32_t t = s.from; s.assumed && all && t < s.from + s.count; ++t) {
        const Term term =
            scan(s.equation->nodes, m_spans[t].begin, m_spans[t].end, values, none, m_stacks[level]);
        all = term.known && !term.assumes && term.value == 0.0;
      }
      if (all) {
        m_state[c] = kZero;
        m_proved[c] = k;
        return true;
      }
    }
    return false;
  }

 private:
  enum : uint8_t { kUnknown, kNot, kZero };
  std::unordered_map<const QZ_VarParam*, uint32_t> m_index;  // per value, its place in the rest
  std::vector<const QZ_VarParam*> m_candidates;
  // Per value: its first and last stating, and the one found to state it zero.
  std::vector<uint32_t> m_first, m_last, m_proved;
  std::vector<uint8_t> m_state;
  std::vector<Stating> m_statings;
  std::vector<Span> m_spans;
  std::vector<std::vector<Term>> m_stacks;  // a scan's stack per level, kept
};

bool isZero(ZeroValues& zeros, const QZ_VarParam* v, int level) { return zeros.zero(v, level); }

// A value an equation may state as zero: a lone solver variable among its additive terms, the others
// zero in the first scan (values, each term's part, in which every value is taken as zero).
const QZ_VarParam* loneValue(const std::vector<PrefixNode>& nodes, const std::vector<Span>& terms,
                             const std::vector<Term>& values, size_t k) {
  const Span t = terms[k];
  const PrefixNode& n = nodes[t.begin];
  if (t.end != t.begin + 1 || n.kind != PrefixNode::Kind::Variable || !n.var || !n.var->IsSolverVariable())
    return nullptr;
  for (size_t o = 0; o < terms.size(); ++o)
    if (o != k && !(values[o].known && values[o].value == 0.0)) return nullptr;
  return n.var;
}

// The positions of the empty sums at [begin, end) of nodes.
std::vector<size_t> emptySums(const std::vector<PrefixNode>& nodes, size_t begin, size_t end) {
  std::vector<size_t> out;
  for (size_t i = begin; i + 1 < end; ++i)
    if (nodes[i].kind == PrefixNode::Kind::Op && nodes[i].code == EOP_SIGMA &&
        nodes[i + 1].kind == PrefixNode::Kind::Op && nodes[i + 1].code == EOP_END_LIST)
      out.push_back(i);
  return out;
}

// The equations of a model that hold in every run: those of no conditional block's branch.
std::vector<bool> unconditional(const ModelEquations& eqs) {
  std::vector<bool> out(eqs.equations().size(), true);
  for (const ConditionalBlock& block : eqs.conditionalBlocks())
    for (size_t k = block.firstBegin; k < block.end && k < out.size(); ++k) out[k] = false;
  return out;
}

// The rows that say what makes the elements of the arrays a set indexes (K0_TC over the free-radical
// termination set: "only while the reaction type "TERM-COMB" is switched on"), each once.
std::vector<std::string> rowsOfArraysOver(const QZ_VarParamProp& set) {
  std::vector<std::string> out;
  const QZ_Containable* top = nameTop(set);
  QZ_ModelType* model = top ? const_cast<QZ_Containable*>(top)->AsModel() : nullptr;
  if (!model) return out;
  for (const auto& [object, depth] : objectTree(*model))
    for (const QZ_Containable* p : object->Properties()) {
      const auto* array = dynamic_cast<const QZ_Matrix*>(p);
      if (!array) continue;
      const auto& sets = array->IndexSets();
      if (std::none_of(sets.begin(), sets.end(), [&](const QZ_Set* s) {
            return s && static_cast<const QZ_Containable*>(s) == static_cast<const QZ_Containable*>(&set);
          }))
        continue;
      if (const char* made = whatMakesElements(*array))
        if (std::find(out.begin(), out.end(), made) == out.end()) out.push_back(made);
    }
  return out;
}

// What leaves the sets of a division's empty sums empty, as a user sets it: a port's connections, the
// rows of the arrays a set indexes, else the settings the assignments make it from.
std::string setsCause(const std::vector<const QZ_VarParamProp*>& reads,
                    const std::vector<ModelReport>& models) {
  std::vector<const QZ_VarParamProp*> sets, emptySets;
  {
    const ReadNotes notes = g_readNotes;
    g_readNotes = ReadNotes::Off;
    for (const QZ_VarParamProp* p : reads) {
      if (!p->fv().IsSet() || std::find(sets.begin(), sets.end(), p) != sets.end()) continue;
      sets.push_back(p);
      if (p->fv().SetSize() == 0) emptySets.push_back(p);
    }
    g_readNotes = notes;
  }
  if (!emptySets.empty()) sets = emptySets;
  std::vector<std::string> ports, rows;
  std::vector<const QZ_VarParamProp*> made;
  for (const QZ_VarParamProp* p : sets) {
    const QZ_MULTIPORT_BaseType* port = nullptr;
    for (const ModelReport& m : models)
      if (const auto* multiport = dynamic_cast<const QZ_MULTIPORT_BaseType*>(m.model))
        if (static_cast<const QZ_Containable*>(&multiport->ConnectionSet) ==
            static_cast<const QZ_Containable*>(p))
          port = multiport;
    if (port) {
      const std::string name = treePath(*port);
      if (std::find(ports.begin(), ports.end(), name) == ports.end()) ports.push_back(name);
    } else if (const std::vector<std::string> said = rowsOfArraysOver(*p); !said.empty()) {
      for (const std::string& row : said)
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
    } else {
      made.push_back(p);
    }
  }
  std::vector<std::string> causes;
  if (!ports.empty())
    causes.push_back("it holds one element per stream connected to " + listed(ports) +
                     ", so connect a stream to " + listed(ports, SIZE_MAX, " or "));
  if (!rows.empty()) causes.push_back("its elements are made " + listed(rows, SIZE_MAX, ", or "));
  if (std::vector<std::string> settings = settingsBehind(made); !settings.empty()) {
    constexpr size_t kListed = 6;
    const size_t more = settings.size() > kListed ? settings.size() - kListed : 0;
    if (more) {
      settings.resize(kListed);
      settings.push_back(std::to_string(more) + " more settings");
    }
    const bool one = settings.size() == 1;
    causes.push_back("the assignments make it from " + listed(settings) + ", which leave" + (one ? "s" : "") +
                     " it empty: set " + (one ? "that" : "them") + " so that it holds elements");
  }
  return listed(causes, SIZE_MAX, "; ");
}

// The value that closes a line on a switch: the one its SwitchOn row writes first where it stands at
// another value that is on ("Hide": "Yes"); "" where no row tells.
std::string onValue(const QZ_VarParamProp& s) {
  const QZ_Containable* array = s.elementArray();
  const QZ_Containable& named = array ? *array : s;
  const QZ_Container* holder = named.RegisteredIn();
  if (!holder || s.fv().ValueType() != vt::String) return {};
  const std::string value = s.fv().String();
  for (const SwitchOn& row : settingRules().switches) {
    const std::string type = std::string(row.type) + "\tV12";
    if (!equalFolded(named.PropertyName(), row.option) || !among(value, row.on) ||
        !(holder->ContainerDerivesFrom(("Structure " + type).c_str()) ||
          holder->ContainerDerivesFrom(("Model " + type).c_str())))
      continue;
    const std::string on = split(row.on, "|").front();
    if (!equalFolded(on, value)) return on;
  }
  // An option of two values: the other.
  if (const auto* option = dynamic_cast<const QZ_STRINGPARAMETER*>(&s); option && option->VALID.fv().IsSet()) {
    const VXValue& valid = option->VALID.fv();
    if (valid.SetSize() == 2)
      for (int i = 0; i < 2; ++i)
        if (!equalFolded(valid.String(i), value)) return valid.String(i);
  }
  return {};
}

// What the tests that chose the statements of values stated as zero come to, as a user sets them:
// "FR1.REACTION("PROPAGATION") is "Hide"" and what closes it; each switch the innermost test a user
// can set, told once.
struct Switches {
  std::vector<std::string> words, closings;
  std::vector<const QZ_VarParamProp*> seen;
  bool given = false;  // one of them is a switch the user set
  void add(const std::vector<const QZ_VarParamProp*>& held, const ReadProbe& probe) {
    for (size_t k = held.size(); k-- > 0;) {
      if (!held[k]) continue;
      const QZ_VarParamProp& s = probe.origin(*held[k]);
      const ReadNotes notes = g_readNotes;
      g_readNotes = ReadNotes::Off;
      const std::string name = settingName(s);
      const std::string value = name.empty() ? "" : s.fv().Describe();
      const std::string on = name.empty() ? "" : onValue(s);
      g_readNotes = notes;
      if (name.empty()) continue;
      if (std::find(seen.begin(), seen.end(), &s) == seen.end()) {
        seen.push_back(&s);
        given = given || s.IsUserValue();
        words.push_back(name + " is " + value);
        closings.push_back(name + (on.empty() ? " to another of its values" : " to " + quoted(on)));
      }
      return;
    }
  }
};


// What makes a divisor, or a value the equations state as zero, zero: the equations asked after for
// their empty lists, those that state a value zero on nothing else (single(X)), a value the divisor
// reads that an equation states as an empty sum, and the first value stated zero on nothing else.
struct Told {
  size_t own = SIZE_MAX;  // the division's own equation among asks
  std::vector<size_t> asks;
  std::vector<size_t> chosen;
  const QZ_VarParam* value = nullptr;
  const QZ_VarParam* stated = nullptr;
};

}  // namespace

// The scan's values stated as zero, and what is asked of the programs to tell what makes them so.
struct StatedZeros::State {
  const std::vector<ModelReport>* models = nullptr;
  const QZ_Container* root = nullptr;
  ZeroValues zeros;
  // Every value found zero, with the equation that states it: the structure reads them as zeros.
  std::unordered_map<const QZ_VarParam*, const StatedEquation*> found;
  bool foundAll = false;

  // No equation is scanned again: the values the first scan found zero whatever the values they read
  // (single(K), X - sum[]), and those a divisor's scan has proved zero through them.
  void findAll() {
    if (foundAll) return;
    foundAll = true;
    if (!zeros.any()) return;
    zeros.proveUnassumed();
    for (const QZ_VarParam* v : zeros.candidates())
      if (const ZeroValues::Stating* s = zeros.statedBy(v)) found.emplace(v, s->equation);
    zeros.keepFound();
  }

  // What is asked of the walk: the equations and the positions of their empty lists.
  EmptyListsAsked asked;
  std::unordered_map<const StatedEquation*, size_t> askedAt;
  std::vector<const ModelReport*> walked;
  struct Rests {
    std::vector<size_t> asks;
    std::optional<size_t> chosen;
    std::vector<const QZ_VarParam*> reads;
  };
  std::unordered_map<const QZ_VarParam*, Rests> rests;
  std::map<std::pair<const ModelReport*, std::string>, size_t> statements;

  size_t ask(const Part& d) {
    auto [it, added] = askedAt.emplace(d.equation, asked.equations.size());
    if (added) asked.equations.push_back({d.equation, {}, {}, {}, false});
    std::vector<size_t>& lists = asked.equations[it->second].lists;
    for (size_t at : emptySums(d.equation->nodes, d.begin, d.end))
      if (std::find(lists.begin(), lists.end(), at) == lists.end()) lists.push_back(at);
    if (std::find(walked.begin(), walked.end(), d.model) == walked.end()) walked.push_back(d.model);
    return it->second;
  }
  void zeroReads(const StatedEquation& eq, size_t begin, size_t end, std::vector<const QZ_VarParam*>& into) {
    for (size_t i = begin; i < end; ++i)
      if (eq.nodes[i].kind == PrefixNode::Kind::Variable && zeros.statedBy(eq.nodes[i].var))
        into.push_back(eq.nodes[i].var);
  }
  // What each value stated as zero rests on, found once however many divisors read it: the equations
  // asked after for its empty lists, or the one that states it on nothing else, and the values stated
  // as zero that its equation reads. Statements that state many values alike (single(K) in a loop)
  // are asked after once, by their first equation.
  const Rests& restsOf(const QZ_VarParam* v) {
    auto [it, added] = rests.try_emplace(v);
    if (!added) return it->second;
    const ZeroValues::Stating& s = *zeros.statedBy(v);
    Rests r;
    for (uint32_t k = s.from; k < s.from + s.count; ++k) {
      const Span span = zeros.spans()[k];
      if (!emptySums(s.equation->nodes, span.begin, span.end).empty())
        r.asks.push_back(ask({s.model, s.equation, span.begin, span.end}));
      zeroReads(*s.equation, span.begin, span.end, r.reads);
    }
    if (r.asks.empty() && r.reads.empty()) {
      const auto [at, fresh] = statements.try_emplace({s.model, s.equation->name}, 0);
      if (fresh) at->second = ask({s.model, s.equation, 0, 0});
      r.chosen = at->second;
    }
    return it->second = std::move(r);
  }
  // Follows the values stated as zero from those given (at most this many) to what makes them so.
  static constexpr size_t kFollowed = 256;
  void follow(std::vector<const QZ_VarParam*> from, Told& t) {
    std::unordered_set<const QZ_VarParam*> followed;
    for (size_t next = 0; next < from.size() && followed.size() < kFollowed; ++next) {
      const QZ_VarParam* v = from[next];
      if (!followed.insert(v).second) continue;
      const Rests& r = restsOf(v);
      t.asks.insert(t.asks.end(), r.asks.begin(), r.asks.end());
      from.insert(from.end(), r.reads.begin(), r.reads.end());
      if (r.chosen && std::find(t.chosen.begin(), t.chosen.end(), *r.chosen) == t.chosen.end())
        t.chosen.push_back(*r.chosen);
      if (r.chosen && !t.stated) t.stated = v;
    }
    if (!from.empty() && t.chosen.empty()) t.value = from.front();
  }
  // The programs of the models asked after walked once as a probe.
  void walk(ReadProbe& probe) {
    probe.askEmptyLists(&asked);
    for (const ModelReport* m : walked)
      for (const QZ_ModelType::ProgramRun& run : m->model->ProgramsRun())
        run.probe(run.program, *m->model, run.self, run.a, run.b);
    probe.release();
  }
  // The sets whose emptiness leaves it zero, and the switches that chose its zeros.
  ZeroCause causeOf(const Told& t, const ReadProbe& probe) const {
    ZeroCause out;
    std::vector<const QZ_VarParamProp*> reads;
    for (size_t k : t.asks)
      for (const QZ_VarParamProp* p : asked.equations[k].reads)
        if (std::find(reads.begin(), reads.end(), p) == reads.end()) reads.push_back(p);
    Switches switches;
    for (size_t k : t.chosen) switches.add(asked.equations[k].held, probe);
    out.emptySets = !reads.empty() || t.chosen.empty();
    if (out.emptySets) out.sets = setsCause(reads, *models);
    // No switch chose the zero's own statement: one held over the statements that carry it to where it
    // is read (the division, a value that rests on it) decides as well; set otherwise, they are not
    // made (a volume the exported steady-state model states from the residence time).
    // So does one the user set there where the zero's own switches stand at the library's values: the
    // user's choice is what brought the division to the zero.
    if (!switches.given && (!t.chosen.empty() || out.sets.empty())) {
      Switches carrying;
      for (size_t k : t.asks)
        if (k != t.own) carrying.add(asked.equations[k].held, probe);
      if (carrying.words.empty() && t.own != SIZE_MAX) carrying.add(asked.equations[t.own].held, probe);
      if (switches.words.empty() || carrying.given) {
        out.carried = !carrying.words.empty();
        if (out.carried) switches = std::move(carrying);
      }
    }
    out.words = std::move(switches.words);
    out.closings = std::move(switches.closings);
    // Named by its array where it is an element, so that the elements a switch states alike are one.
    if (const QZ_VarParam* v = t.stated ? t.stated : t.value) {
      const QZ_Containable* array = v->elementArray();
      out.value = pathOf(array ? *array : *v, root);
    }
    return out;
  }
};

StatedZeros::StatedZeros() : m(std::make_unique<State>()) {}
StatedZeros::~StatedZeros() = default;

bool StatedZeros::zero(const QZ_VarParam& v, const StatedEquation& in) const {
  const auto it = m->found.find(&v);
  return it != m->found.end() && it->second != &in;
}

bool StatedZeros::zero(const QZ_VarParam& v) const { return m->found.count(&v) > 0; }

const StatedEquation* StatedZeros::statement(const QZ_VarParam& v) const {
  const auto it = m->found.find(&v);
  return it == m->found.end() ? nullptr : it->second;
}

bool StatedZeros::any() const { return !m->found.empty(); }

ZeroCause StatedZeros::causeOf(const std::vector<const QZ_VarParam*>& values) const {
  Told t;
  m->follow(values, t);
  ReadProbe probe;
  m->walk(probe);
  return m->causeOf(t, probe);
}

std::string ZeroCause::said() const {
  if (carried) return "while " + listed(words) + ", the equations carry " + value + ", which they state as 0";
  if (!words.empty()) return "while " + listed(words) + ", the equations state " + value + " as 0";
  if (emptySets) return "the equations state " + (value.empty() ? "a value" : value) + " as a sum over a set that is empty";
  return "the equations state " + value + " as 0";
}

std::string ZeroCause::closing() const {
  if (!closings.empty()) return "set " + listed(closings);
  if (!sets.empty()) return sets;
  return {};
}

std::vector<std::string> emptyDivisors(const std::vector<ModelReport>& models, const QZ_Container* root,
                                       StatedZeros* kept) {
  StatedZeros local;
  StatedZeros::State& state = (kept ? kept : &local)->state();
  state.models = &models;
  state.root = root;
  ZeroValues& zeros = state.zeros;
  // One scan of every equation: the divisions that are empty, those that look empty while every value
  // they read is taken as zero, and the equations that may state a value as zero.
  std::vector<Part> empty, maybe;
  std::vector<Term> stack, termValues;
  std::vector<Span> terms;
  std::vector<OpenOperator> open;
  const ValuesStated anyZero;
  for (const ModelReport& m : models) {
    const ModelEquations& eqs = m.model->Equations();
    const std::vector<StatedEquation>& equations = eqs.equations();
    std::vector<bool> always;
    for (size_t k = 0; k < equations.size(); ++k) {
      const StatedEquation& eq = equations[k];
      const std::vector<PrefixNode>& nodes = eq.nodes;
      if (eq.procedure || nodes.empty() || nodes.size() > UINT32_MAX) continue;
      additiveTerms(nodes, open, terms);
      termValues.assign(terms.size(), Term{});
      scan(
          nodes, 0, nodes.size(), anyZero,
          [&](size_t begin, size_t end, const Term& divisor) {
            (divisor.assumes ? maybe : empty).push_back({&m, &eq, begin, end});
          },
          stack, &terms, &termValues);
      for (size_t t = 0; t < terms.size(); ++t) {
        const QZ_VarParam* v = loneValue(nodes, terms, termValues, t);
        if (!v) continue;
        if (always.empty()) always = unconditional(eqs);
        if (!always[k]) break;
        bool assumed = false;
        for (size_t o = 0; o < terms.size(); ++o) assumed = assumed || (o != t && termValues[o].assumes);
        zeros.add(v, m, eq, terms, t, assumed);
      }
    }
  }
  // Those that looked empty, with the values the equations state as zero.
  const ValuesStated stated{&zeros, 0};
  if (zeros.any())
    for (const Part& d : maybe)
      if (emptyDivisor(scan(d.equation->nodes, d.begin, d.end, stated, none, stack))) empty.push_back(d);
  // The structure reads every value found zero as such: found only where it is checked (no division
  // is told), each value's equations scanned once.
  if (empty.empty()) {
    if (kept) {
      state.findAll();
      for (const auto& [v, equation] : state.found) kept->mark(v);
    }
    return {};
  }

  // What makes each divisor zero: its own empty sums, and the values it reads that the equations state
  // as zero, followed to the equations that state them: their empty sums, and where a value is zero
  // on nothing else (single(X)), the tests that chose its equation. The programs of the models that
  // state them are walked once as a probe, which notes what the sets of those lists read and the
  // switches of the tests held over those equations.
  std::vector<Told> told;
  std::vector<const QZ_VarParam*> follow;
  for (const Part& d : empty) {
    Told t;
    t.own = state.ask(d);
    t.asks.push_back(t.own);
    follow.clear();
    state.zeroReads(*d.equation, d.begin, d.end, follow);
    state.follow(follow, t);
    told.push_back(std::move(t));
  }
  ReadProbe probe;
  state.walk(probe);

  std::vector<std::string> lines;
  for (const Told& t : told) {
    const ZeroCause cause = state.causeOf(t, probe);
    std::string line;
    if (cause.emptySets) {
      line = t.value ? "the equations divide by " + pathOf(*t.value, root) +
                           ", which they state as a sum over a set that is empty"
                     : std::string("the equations divide by a sum over a set that is empty");
      line += !cause.sets.empty() ? ": " + cause.sets
              : cause.carried     ? " while " + listed(cause.words) + ": set " + listed(cause.closings)
                                  : ", and no setting of the run gives that set elements";
    }
    if (!t.chosen.empty() && cause.carried) {
      std::string zero = "the equations divide by a value that is zero while " + listed(cause.words) +
                         ": they state " + cause.value + " as 0, and the divisor rests on it: set " +
                         listed(cause.closings);
      line = line.empty() ? zero : line + "; " + zero;
    } else if (!t.chosen.empty()) {
      std::string zero = cause.words.empty()
                             ? "the equations divide by a value that is zero: they state " + cause.value +
                                   " as 0, and no setting of the run changes that"
                             : "the equations divide by a value that is zero while " +
                                   listed(cause.words) + ", under which they state " + cause.value +
                                   " as 0: set " + listed(cause.closings);
      line = line.empty() ? zero : line + "; " + zero;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace tekmo
