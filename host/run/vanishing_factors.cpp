#include "host/run/vanishing_factors.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "host/equations.h"
#include "host/evaluate.h"
#include "host/flowsheet.h"
#include "host/paths.h"
#include "host/prefix_walk.h"
#include "host/print.h"
#include "host/run/driver.h"
#include "host/text.h"

namespace tekmo {

namespace {

// A part of an expression as the walk closes it: its value where the current values give one, and
// the values it read (a range of the walk's list).
struct Part {
  std::optional<double> value;
  bool vanished = false;  // an exponential that comes out 0 or not finite from a finite exponent
  const QZ_VarParam* lone = nullptr;  // the part is this one value
  size_t readFrom = 0, readTo = 0;
};

struct Found {
  Part factor, exponential;
  double product = 0;
};

// The values the run starts from. A value of one model that an equation states from values of another
// (`IRXNMODEL(1).T - T`, a link; `TK - (273.15 + ^T)` through a reference) starts where the run gives
// it: at what that expression makes of their start values, not at its own default (the reactor's
// temperature, not the rate model's 25 C). A value the user gave or fixed starts where it stands.
class StartValues {
 public:
  explicit StartValues(const std::vector<ModelReport>& models) {
    for (const ModelReport& m : models)
      for (const StatedEquation& eq : m.model->Equations().equations()) {
        const std::vector<PrefixNode>& n = eq.nodes;
        if (eq.procedure || n.size() < 3 || n[0].kind != PrefixNode::Kind::Op || n[0].code != EOP_MINUS ||
            !real(n[1]) || given(*n[1].var))
          continue;
        const QZ_Container* own = holder(*n[1].var);
        const bool linked = std::any_of(n.begin() + 2, n.end(), [&](const PrefixNode& x) {
          return x.kind == PrefixNode::Kind::Variable && x.var && holder(*x.var) != own;
        });
        if (linked) m_defined.try_emplace(n[1].var, &eq);
      }
  }
  // The value v starts from: its own where nothing links it, or where the link cannot be evaluated.
  double value(const QZ_VarParam& v) {
    const auto known = m_value.find(&v);
    if (known != m_value.end()) return known->second;
    const auto defined = m_defined.find(&v);
    double x = v.fv().Real();
    // A link of a link is followed; one that comes back to v keeps v's own value.
    if (defined != m_defined.end() && m_open.insert(&v).second) {
      const std::vector<PrefixNode> rhs(defined->second->nodes.begin() + 2, defined->second->nodes.end());
      Evaluate e{*this};
      PrefixWalk<Evaluate> walk(rhs, e);
      if (walk.run(nullptr) && e.result && std::isfinite(*e.result)) x = *e.result;
      m_open.erase(&v);
    }
    m_value.emplace(&v, x);
    return x;
  }
  // A start value as a line shows it: as the value itself holds it where they are the same.
  std::string shown(const QZ_VarParam& v) {
    const double x = value(v);
    for (const QZ_VarParam* as : {&v, &source(v)})
      if (x == as->fv().Real()) return as->fv().Describe();
    return formatReal(x);
  }
  // The value a user names for v: the one it copies, through links that are a value alone.
  const QZ_VarParam& source(const QZ_VarParam& v) const {
    const QZ_VarParam* at = &v;
    for (int steps = 0; steps < kMostSteps; ++steps) {
      const auto defined = m_defined.find(at);
      if (defined == m_defined.end() || defined->second->nodes.size() != 3) break;
      at = defined->second->nodes[2].var;
    }
    return *at;
  }

 private:
  static constexpr int kMostSteps = 64;
  static bool real(const PrefixNode& n) {
    return n.kind == PrefixNode::Kind::Variable && n.var && !n.var->AsDerivative() &&
           (n.var->Kind() == ValueKind::Real || n.var->Kind() == ValueKind::Integer);
  }
  static bool given(const QZ_VarParam& v) {
    const auto* variable = dynamic_cast<const QZ_Variable*>(&v);
    return v.IsUserValue() || !variable || variable->SPEC.fv().Integer() == QZ_SPEC_FIXED;
  }
  static const QZ_Container* holder(const QZ_VarParam& v) {
    const QZ_Containable* own = v.elementArray() ? v.elementArray() : &v;
    return own->RegisteredIn();
  }
  // An expression's value at the start values of what it reads.
  struct Evaluate {
    StartValues& start;
    std::vector<std::vector<double>> stack = {};
    std::optional<double> result = {};
    bool unknown = false;
    void leaf(const PrefixNode& n) {
      std::optional<double> x;
      if (n.kind == PrefixNode::Kind::Real) x = n.real;
      if (n.kind == PrefixNode::Kind::Integer) x = n.code;
      if (real(n)) x = start.value(*n.var);
      if (!x) unknown = true;
      done(x.value_or(0.0));
    }
    void open(int, OpForm) { stack.emplace_back(); }
    void operand(int, size_t) {}
    void close(int code, OpForm) {
      const std::vector<double> operands = std::move(stack.back());
      stack.pop_back();
      const std::optional<double> x = operatorValue(code, operands);
      if (!x) unknown = true;
      done(x.value_or(0.0));
    }
    void done(double x) {
      if (!stack.empty()) {
        stack.back().push_back(x);
      } else if (!unknown) {
        result = x;
      }
    }
  };
  std::unordered_map<const QZ_VarParam*, const StatedEquation*> m_defined;
  std::unordered_map<const QZ_VarParam*, double> m_value;
  std::unordered_set<const QZ_VarParam*> m_open;
};

class Walk {
 public:
  explicit Walk(StartValues& start) : m_start(start) {}
  void leaf(const PrefixNode& n) {
    Part p;
    p.readFrom = m_read.size();
    switch (n.kind) {
      case PrefixNode::Kind::Real:
        p.value = n.real;
        break;
      case PrefixNode::Kind::Integer:
        p.value = n.code;
        break;
      case PrefixNode::Kind::Variable:
        if (n.var && (n.var->Kind() == ValueKind::Real || n.var->Kind() == ValueKind::Integer))
          p.value = m_start.value(*n.var);
        p.lone = n.var;
        if (n.var) m_read.push_back(n.var);
        break;
      default:
        break;
    }
    p.readTo = m_read.size();
    done(std::move(p));
  }
  void open(int, OpForm) { m_open.push_back({m_read.size(), {}}); }
  void operand(int, size_t) {}
  void close(int code, OpForm) {
    Open o = std::move(m_open.back());
    m_open.pop_back();
    Part p;
    p.readFrom = o.readFrom;
    p.readTo = m_read.size();
    std::vector<double> values;
    bool known = true;
    for (const Part& part : o.operands) {
      known = known && part.value.has_value();
      if (part.value) values.push_back(*part.value);
    }
    if (known) p.value = operatorValue(code, values);
    if (code == EOP_EXP && p.value && values.size() == 1 && std::isfinite(values[0]) &&
        (*p.value == 0.0 || !std::isfinite(*p.value)))
      p.vanished = true;
    // A factor times such an exponential: the product is 0 while the factor is not, or not finite.
    if (code == EOP_TIMES && o.operands.size() == 2 && !m_found)
      for (int side = 0; side < 2; ++side) {
        const Part& e = o.operands[side];
        const Part& f = o.operands[1 - side];
        if (e.vanished && f.value && std::isfinite(*f.value) && *f.value != 0.0)
          m_found = Found{f, e, p.value.value_or(0.0)};
      }
    done(std::move(p));
  }

  const std::optional<Found>& found() const { return m_found; }
  const std::vector<const QZ_VarParam*>& read() const { return m_read; }

 private:
  struct Open {
    size_t readFrom;
    std::vector<Part> operands;
  };
  void done(Part p) {
    if (!m_open.empty()) m_open.back().operands.push_back(std::move(p));
  }
  StartValues& m_start;
  std::vector<Open> m_open;
  std::vector<const QZ_VarParam*> m_read;
  std::optional<Found> m_found;
};

bool holdsExponential(const std::vector<PrefixNode>& nodes) {
  return std::any_of(nodes.begin(), nodes.end(), [](const PrefixNode& n) {
    return n.kind == PrefixNode::Kind::Op && n.code == EOP_EXP;
  });
}

// A value as a user names it: a flowsheet global by its name, else its path.
std::string named(const QZ_VarParam& v, const QZ_Container* root) {
  if (flowsheet().FindGlobal(v.PropertyName().c_str()) == &v) return v.PropertyName();
  return pathOf(v, root);
}

// A value as the line names it, with the value the walk read: a copy's by what it copies.
std::string withValue(StartValues& start, const QZ_VarParam& v, const QZ_Container* root) {
  return named(start.source(v), root) + " = " + start.shown(v);
}

}  // namespace

std::vector<std::string> vanishingFactors(const std::vector<ModelReport>& models, const QZ_Container* root) {
  std::string line;
  size_t more = 0;
  std::optional<StartValues> start;
  for (const ModelReport& m : models)
    for (const StatedEquation& eq : m.model->Equations().equations()) {
      if (eq.procedure || !holdsExponential(eq.nodes)) continue;
      if (!start) start.emplace(models);
      Walk walk(*start);
      PrefixWalk<Walk> prefix(eq.nodes, walk);
      if (!prefix.run(nullptr) || !walk.found()) continue;
      if (!line.empty()) {
        ++more;
        continue;
      }
      const Found& f = *walk.found();
      // The value the equation states: the first it names.
      const QZ_VarParam* stated = walk.read().empty() ? nullptr : walk.read().front();
      const std::string what = stated ? named(*stated, root) : m.path + " " + eq.name;
      const std::string factor = f.factor.lone ? named(start->source(*f.factor.lone), root) + " is " +
                                                     start->shown(*f.factor.lone)
                                               : "is " + formatReal(*f.factor.value);
      std::vector<std::string> read;
      for (size_t k = f.exponential.readFrom; k < f.exponential.readTo; ++k) {
        const std::string named = withValue(*start, *walk.read()[k], root);
        if (std::find(read.begin(), read.end(), named) == read.end()) read.push_back(named);
      }
      line = what + (f.product == 0.0 ? " comes out 0, too small for a number," : " comes out not finite,") +
             " at the values the run starts from, while its factor " + factor +
             ": its exponential is computed from " + listed(read, 6) +
             ", one of them in a unit other than its own (\"tekmo help run\" gives the units)";
    }
  if (line.empty()) return {};
  if (more) line += " (and " + std::to_string(more) + (more == 1 ? " more equation alike)" : " more equations alike)");
  return {line};
}

}  // namespace tekmo
