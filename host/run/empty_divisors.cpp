#include "host/run/empty_divisors.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "host/arrays.h"
#include "host/baselib.h"
#include "host/equations.h"
#include "host/evaluate.h"
#include "host/paths.h"
#include "host/run/driver.h"
#include "host/run/missing_elements.h"
#include "host/run/unread_settings.h"
#include "host/text.h"

namespace tekmo {

namespace {

// A constant this small beside an empty sum leaves the divisor a number of nothing (EPS, 1e-10).
constexpr double kSmall = 1e-3;

// What a part of a stated expression is worth where the run's settings decide it: a number known
// from the equation alone (literals, parameters, empty sums, values stated as empty sums), or not.
struct Term {
  bool known = false;
  double value = 0.0;
  bool empty = false;    // the number rests on an empty sum (or a value taken as zero)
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

// How a scan reads a value the equations state: as zero where an unconditional equation states it
// as an empty sum, in the first scan as zero whatever it is (a division it makes look empty is
// scanned again once those values are known).
struct ValuesStated {
  const std::unordered_map<const QZ_VarParam*, Part>* zero = nullptr;  // null: take each as zero
};

Term known(double value, bool empty, bool assumes, size_t end) {
  return {true, value, empty, assumes, end, false};
}
Term other(size_t end) { return {false, 0.0, false, false, end, false}; }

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
        return values.zero->count(v) ? known(0.0, true, false, end) : other(end);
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
// empty (the divisor's begin and end, and what it is worth); top, when given, receives the two
// operands of the top operator where it has two.
template <class OnDivision>
Term scan(const std::vector<PrefixNode>& nodes, size_t begin, size_t end, const ValuesStated& values,
          OnDivision&& division, std::vector<Term>& stack, Term* top = nullptr) {
  stack.clear();
  for (size_t i = end; i-- > begin;) {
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
    if (top && i == begin) {
      top[0] = a;
      top[1] = b;
    }
    stack.back() = pair(n.code, a, b);
  }
  return stack.size() == 1 ? stack.back() : other(end);
}

// The value an equation states as a lone variable (X, or a multiple of it, 1e08 * X) on one side of
// its residual, at [begin, end) of its nodes; null for another part.
const QZ_VarParam* loneValue(const std::vector<PrefixNode>& nodes, size_t begin, size_t end) {
  const auto variable = [&](size_t at) -> const QZ_VarParam* {
    return nodes[at].kind == PrefixNode::Kind::Variable && nodes[at].var && nodes[at].var->IsSolverVariable()
               ? nodes[at].var
               : nullptr;
  };
  if (end == begin + 1) return variable(begin);
  const auto number = [&](size_t at) {
    return nodes[at].kind == PrefixNode::Kind::Real || nodes[at].kind == PrefixNode::Kind::Integer;
  };
  if (end == begin + 3 && nodes[begin].kind == PrefixNode::Kind::Op && nodes[begin].code == EOP_TIMES) {
    if (number(begin + 1)) return variable(begin + 2);
    if (number(begin + 2)) return variable(begin + 1);
  }
  return nullptr;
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
std::string causeOf(const std::vector<const QZ_VarParamProp*>& reads,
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

}  // namespace

std::vector<std::string> emptyDivisors(const std::vector<ModelReport>& models, const QZ_Container* root) {
  // One scan of every equation: the values unconditional equations state as empty sums, the divisions
  // that are empty, and those that look empty while every value they read is taken as zero.
  std::unordered_map<const QZ_VarParam*, Part> zeroStated;  // the empty side of the stating equation
  std::vector<Part> empty, maybe;
  std::vector<Term> stack;
  const ValuesStated anyZero;
  const auto none = [](size_t, size_t, const Term&) {};
  for (const ModelReport& m : models) {
    const ModelEquations& eqs = m.model->Equations();
    const std::vector<StatedEquation>& equations = eqs.equations();
    std::vector<bool> always;
    for (size_t k = 0; k < equations.size(); ++k) {
      const StatedEquation& eq = equations[k];
      const std::vector<PrefixNode>& nodes = eq.nodes;
      if (eq.procedure || nodes.empty()) continue;
      Term top[2];
      scan(
          nodes, 0, nodes.size(), anyZero,
          [&](size_t begin, size_t end, const Term& divisor) {
            (divisor.assumes ? maybe : empty).push_back({&m, &eq, begin, end});
          },
          stack, top);
      // A residual X - (empty sums): X is zero wherever the equation holds, in every run.
      if (nodes.front().kind != PrefixNode::Kind::Op || nodes.front().code != EOP_MINUS) continue;
      const size_t split = top[0].end;
      for (int side = 0; side < 2; ++side) {
        const Term& sum = top[1 - side];
        if (!sum.known || !sum.empty || sum.assumes || sum.value != 0.0) continue;
        const QZ_VarParam* v = side == 0 ? loneValue(nodes, 1, split) : loneValue(nodes, split, nodes.size());
        if (!v || zeroStated.count(v)) continue;
        if (always.empty()) always = unconditional(eqs);
        if (always[k])
          zeroStated.emplace(v, side == 0 ? Part{&m, &eq, split, nodes.size()} : Part{&m, &eq, 1, split});
      }
    }
  }
  // Those that looked empty, with the values the equations state as empty sums.
  const ValuesStated stated{&zeroStated};
  if (!zeroStated.empty())
    for (const Part& d : maybe)
      if (emptyDivisor(scan(d.equation->nodes, d.begin, d.end, stated, none, stack))) empty.push_back(d);
  if (empty.empty()) return {};

  // The lists that leave each divisor empty: its own empty sums, and those of the equations that state
  // the values it reads as empty sums. The programs of the models that state them are walked once as
  // a probe, which notes what the sets of those lists read.
  EmptyListsAsked asked;
  std::unordered_map<const StatedEquation*, size_t> askedAt;
  std::vector<const ModelReport*> walked;
  const auto ask = [&](const Part& d) {
    auto [it, added] = askedAt.emplace(d.equation, asked.equations.size());
    if (added) asked.equations.push_back({d.equation, {}, {}, false});
    std::vector<size_t>& lists = asked.equations[it->second].lists;
    for (size_t at : emptySums(d.equation->nodes, d.begin, d.end))
      if (std::find(lists.begin(), lists.end(), at) == lists.end()) lists.push_back(at);
    if (std::find(walked.begin(), walked.end(), d.model) == walked.end()) walked.push_back(d.model);
    return it->second;
  };
  struct Told {
    std::vector<size_t> asks;
    const QZ_VarParam* value = nullptr;  // a value the divisor reads that an equation states as empty
  };
  std::vector<Told> told;
  for (const Part& d : empty) {
    Told t;
    t.asks.push_back(ask(d));
    const std::vector<PrefixNode>& nodes = d.equation->nodes;
    for (size_t i = d.begin; i < d.end; ++i) {
      if (nodes[i].kind != PrefixNode::Kind::Variable) continue;
      const auto it = zeroStated.find(nodes[i].var);
      if (it == zeroStated.end()) continue;
      if (!t.value) t.value = nodes[i].var;
      t.asks.push_back(ask(it->second));
    }
    told.push_back(std::move(t));
  }
  {
    ReadProbe probe;
    probe.askEmptyLists(&asked);
    for (const ModelReport* m : walked)
      for (const QZ_ModelType::ProgramRun& run : m->model->ProgramsRun())
        run.probe(run.program, *m->model, run.self, run.a, run.b);
    probe.release();
  }

  std::vector<std::string> lines;
  for (const Told& t : told) {
    std::vector<const QZ_VarParamProp*> reads;
    for (size_t k : t.asks)
      for (const QZ_VarParamProp* p : asked.equations[k].reads)
        if (std::find(reads.begin(), reads.end(), p) == reads.end()) reads.push_back(p);
    const std::string cause = causeOf(reads, models);
    std::string line = t.value ? "the equations divide by " + pathOf(*t.value, root) +
                                     ", which they state as a sum over a set that is empty"
                               : std::string("the equations divide by a sum over a set that is empty");
    line += cause.empty() ? ", and no setting of the run gives that set elements" : ": " + cause;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace tekmo
