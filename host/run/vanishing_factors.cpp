#include "host/run/vanishing_factors.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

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

// The values the run starts from. A submodel's value that an equation of another model sets equal to
// one of its own (`IRXNMODEL(1).T - T`, a link) starts where the run gives it: at the value of its
// links that the user set, else at that of the model nearest the root (the reactor's temperature, not
// the submodel's own default).
class StartValues {
 public:
  explicit StartValues(const std::vector<ModelReport>& models) {
    std::unordered_map<const QZ_Container*, int> depth;
    for (const ModelReport& m : models) depth.emplace(m.model, m.depth);
    const auto holder = [](const QZ_VarParam* v) {
      const QZ_Containable* own = v->elementArray() ? v->elementArray() : v;
      return own->RegisteredIn();
    };
    for (const ModelReport& m : models)
      for (const StatedEquation& eq : m.model->Equations().equations()) {
        const std::vector<PrefixNode>& n = eq.nodes;
        if (eq.procedure || n.size() != 3 || n[0].kind != PrefixNode::Kind::Op || n[0].code != EOP_MINUS ||
            !real(n[1]) || !real(n[2]) || holder(n[1].var) == holder(n[2].var))
          continue;
        join(n[1].var, n[2].var);
      }
    // Each set of linked values by the one that gives the others their start.
    const auto rank = [&](const QZ_VarParam* v) {
      const auto at = depth.find(holder(v));
      return std::pair(v->IsUserValue() ? 0 : 1, at == depth.end() ? INT_MAX : at->second);
    };
    // Every linked value is a key of m_link (a set's member links to itself).
    std::unordered_map<const QZ_VarParam*, const QZ_VarParam*> best;
    for (const auto& [v, next] : m_link) {
      const QZ_VarParam*& b = best[find(v)];
      if (!b || rank(v) < rank(b)) b = v;
    }
    for (const auto& [v, next] : m_link) m_from[v] = best[find(v)];
  }
  // The value whose start v takes: itself where nothing links it.
  const QZ_VarParam& of(const QZ_VarParam& v) const {
    const auto at = m_from.find(&v);
    return at == m_from.end() ? v : *at->second;
  }

 private:
  static bool real(const PrefixNode& n) {
    return n.kind == PrefixNode::Kind::Variable && n.var && !n.var->AsDerivative() &&
           (n.var->Kind() == ValueKind::Real || n.var->Kind() == ValueKind::Integer);
  }
  // The sets of linked values, each by one of its members: a value links to another of its set, and
  // every walk to the member shortens the way (a link per component and configuration makes long ones).
  const QZ_VarParam* find(const QZ_VarParam* v) {
    const QZ_VarParam* top = v;
    for (auto at = m_link.find(top); at != m_link.end() && at->second != top; at = m_link.find(top)) top = at->second;
    while (v != top) {
      const QZ_VarParam*& next = m_link[v];
      v = std::exchange(next, top);
    }
    return top;
  }
  void join(const QZ_VarParam* a, const QZ_VarParam* b) {
    a = find(a);
    b = find(b);
    if (a == b) return;
    if (m_size[a] < m_size[b]) std::swap(a, b);
    m_link[b] = a;
    m_link.try_emplace(a, a);
    m_size[a] += m_size[b] + 1;
  }
  std::unordered_map<const QZ_VarParam*, const QZ_VarParam*> m_link, m_from;
  std::unordered_map<const QZ_VarParam*, size_t> m_size;
};

class Walk {
 public:
  explicit Walk(const StartValues& start) : m_start(start) {}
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
          p.value = m_start.of(*n.var).fv().Real();
        p.lone = n.var ? &m_start.of(*n.var) : nullptr;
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
  const StartValues& m_start;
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

std::string withValue(const QZ_VarParam& v, const QZ_Container* root) {
  return named(v, root) + " = " + v.fv().Describe();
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
      const std::string factor = f.factor.lone ? named(*f.factor.lone, root) + " is " + f.factor.lone->fv().Describe()
                                               : "is " + formatReal(*f.factor.value);
      std::vector<std::string> read;
      for (size_t k = f.exponential.readFrom; k < f.exponential.readTo; ++k) {
        const std::string named = withValue(start->of(*walk.read()[k]), root);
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
