#include "host/run/structure/structure_incidence.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "host/baselib.h"
#include "host/container.h"
#include "host/equations.h"
#include "host/model.h"
#include "host/paths.h"
#include "host/run/empty_divisors.h"
#include "host/run/setting_rules.h"
#include "host/run/settings_lookup.h"
#include "host/text.h"
#include "host/time_spent.h"

namespace tekmo::structure {

const StatedEquation& equationOf(const Row& row) { return row.model->Equations().equations()[row.index]; }

// A user's code is read as the library's same code: Fixed gives the value; Free, Initial and
// RateInitial leave it an unknown of the run (Initial and RateInitial only start it).
bool userFreed(const QZ_VarParam& v) {
  const auto* variable = dynamic_cast<const QZ_Variable*>(&v);
  return variable && variable->SPEC.IsUserValue() && variable->SPEC.fv().Spec() != QZ_SPEC_FIXED;
}

bool userFixed(const QZ_VarParam& v) {
  const auto* variable = dynamic_cast<const QZ_Variable*>(&v);
  return variable && variable->SPEC.IsUserValue() && variable->SPEC.fv().Spec() == QZ_SPEC_FIXED;
}

namespace {

constexpr int kMaxDepth = 64;  // guards against a cycle in the registration data

const QZ_Containable* up(const QZ_Containable& x) {
  const QZ_Containable* array = x.elementArray();
  const QZ_Containable& from = array ? *array : x;
  if (const QZ_Container* c = from.AsContainer()) return c->Parent();
  return from.RegisteredIn();
}

// The variables the rows name, each by its place in the order first named. The largest runs name tens
// of millions of terms over some thousands of variables: a table of its own, open and probed in
// place, where a node-based map took a cache miss for each term.
class FirstNamed {
 public:
  // v's place, made where v is new.
  int32_t add(const QZ_VarParam* v) {
    if (2 * (m_values.size() + 1) > m_slots.size()) grow();
    for (size_t at = slot(v);; at = (at + 1) & (m_slots.size() - 1)) {
      if (m_slots[at].first == v) return m_slots[at].second;
      if (!m_slots[at].first) {
        m_slots[at] = {v, static_cast<int32_t>(m_values.size())};
        m_values.push_back(v);
        return m_slots[at].second;
      }
    }
  }
  // v's place, or -1 where no row named it.
  int32_t find(const QZ_VarParam* v) const {
    if (m_slots.empty()) return -1;
    for (size_t at = slot(v);; at = (at + 1) & (m_slots.size() - 1)) {
      if (m_slots[at].first == v) return m_slots[at].second;
      if (!m_slots[at].first) return -1;
    }
  }
  const std::vector<const QZ_VarParam*>& values() const { return m_values; }

 private:
  size_t slot(const QZ_VarParam* v) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(v) >> 4) * 0x9E3779B97F4A7C15ull >> m_shift);
  }
  void grow() {
    const size_t size = m_slots.empty() ? 1024 : 2 * m_slots.size();
    m_shift = 64 - std::countr_zero(size);
    m_slots.assign(size, {nullptr, -1});
    for (size_t k = 0; k < m_values.size(); ++k)
      for (size_t at = slot(m_values[k]);; at = (at + 1) & (size - 1))
        if (!m_slots[at].first) {
          m_slots[at] = {m_values[k], static_cast<int32_t>(k)};
          break;
        }
  }

  std::vector<std::pair<const QZ_VarParam*, int32_t>> m_slots;
  std::vector<const QZ_VarParam*> m_values;
  int m_shift = 64;
};

// The variables an equation names, after the products with a structurally zero factor: an empty sum
// or a literal 0 makes its product name nothing (the double-bond uptake of a kinetics without double
// bonds, sum[] * FTDBS, reads no FTDBS). So does a value the settings leave zero (the divisor check's
// zeros: a rate constant a reaction type at "Hide" states as single(K)), in every equation but the
// one that states it, and the value itself stands in none of them.
class Named {
 public:
  // What a zero factor multiplies goes to zeroed; where the factor is a value the settings leave
  // zero, each value it took away to folded, with that value.
  Named(const std::vector<PrefixNode>& nodes, std::vector<const QZ_VarParam*>& out,
        std::vector<const QZ_VarParam*>& zeroed, const StatedZeros* zeros = nullptr,
        const StatedEquation* equation = nullptr,
        std::vector<std::pair<const QZ_VarParam*, const QZ_VarParam*>>* folded = nullptr,
        const std::unordered_set<const StatedEquation*>* leftOut = nullptr)
      : m_nodes(nodes),
        m_out(out),
        m_zeroed(zeroed),
        m_zeros(zeros),
        m_equation(equation),
        m_folded(folded),
        m_leftOut(leftOut) {}

  void collect() {
    if (!mayHoldZero()) {
      for (const PrefixNode& n : m_nodes)
        if (n.kind == PrefixNode::Kind::Variable && n.var) m_out.push_back(n.var);
      return;
    }
    while (m_pos < m_nodes.size()) node();
  }

  // The first value the settings leave zero that took other values from the equation, or null (one
  // that took only itself changes no matching: its own equation states it alone).
  const QZ_VarParam* zeroRead() const { return m_took; }

 private:
  bool zeroValue(const QZ_VarParam* v) const {
    return m_zeros && v && m_zeros->mayBeZero(*v) && m_zeros->zero(*v, *m_equation) &&
           !(m_leftOut && m_leftOut->count(m_zeros->statement(*v)));
  }

  bool mayHoldZero() const {
    for (size_t i = 0; i < m_nodes.size(); ++i) {
      const PrefixNode& n = m_nodes[i];
      if ((n.kind == PrefixNode::Kind::Integer && n.code == 0) ||
          (n.kind == PrefixNode::Kind::Real && n.real == 0.0))
        return true;
      if (n.kind == PrefixNode::Kind::Variable && zeroValue(n.var)) return true;
      if (n.kind == PrefixNode::Kind::Op && i + 1 < m_nodes.size() &&
          m_nodes[i + 1].kind == PrefixNode::Kind::Op && m_nodes[i + 1].code == EOP_END_LIST) {
        const OpInfo* info = opInfo(n.code);
        if (info && info->form == OpForm::List) return true;
      }
    }
    return false;
  }

  // Reads one subexpression; true when it is structurally zero.
  bool node() {
    if (m_pos >= m_nodes.size()) return false;
    const PrefixNode& n = m_nodes[m_pos++];
    switch (n.kind) {
      case PrefixNode::Kind::Variable:
        if (zeroValue(n.var)) {
          m_met.push_back(n.var);
          return true;
        }
        if (n.var) m_out.push_back(n.var);
        return false;
      case PrefixNode::Kind::Integer:
        return n.code == 0;
      case PrefixNode::Kind::Real:
        return n.real == 0.0;
      case PrefixNode::Kind::Op:
        break;
      default:
        return false;
    }
    const OpInfo* info = opInfo(n.code);
    const OpForm form = info ? info->form : OpForm::Pair;
    const size_t mark = m_out.size(), met = m_met.size();
    switch (form) {
      case OpForm::End:
        return false;
      case OpForm::Single:
      case OpForm::Function: {
        const bool zero = node();
        return zero &&
               (n.code == EOP_NEGATE || n.code == EOP_SQUARE || n.code == EOP_TERM || n.code == EOP_SQRT);
      }
      case OpForm::Pair:
      case OpForm::Infix: {
        const bool a = node();
        const bool b = node();
        bool zero = false;
        if (n.code == EOP_TIMES || n.code == EOP_AND)
          zero = a || b;
        else if (n.code == EOP_DIVIDE)
          zero = a;
        else if (n.code == EOP_PLUS || n.code == EOP_MINUS)
          zero = a && b;
        if (zero) drop(mark, met);
        return zero;
      }
      case OpForm::List: {
        bool all = true, any = false;
        while (m_pos < m_nodes.size()) {
          const PrefixNode& next = m_nodes[m_pos];
          if (next.kind == PrefixNode::Kind::Op && next.code == EOP_END_LIST) {
            ++m_pos;
            break;
          }
          const bool zero = node();
          all = all && zero;
          any = any || zero;
        }
        const bool zero = n.code == EOP_SIGMA ? all : n.code == EOP_PRODUCT ? any : false;
        if (zero) drop(mark, met);
        return zero;
      }
    }
    return false;
  }

  void drop(size_t mark, size_t met) {
    if (m_folded && met < m_met.size() && mark < m_out.size()) {
      for (size_t k = mark; k < m_out.size(); ++k) m_folded->emplace_back(m_out[k], m_met[met]);
      if (!m_took) m_took = m_met[met];
    }
    m_zeroed.insert(m_zeroed.end(), m_out.begin() + static_cast<std::ptrdiff_t>(mark), m_out.end());
    m_out.resize(mark);
  }

  const std::vector<PrefixNode>& m_nodes;
  std::vector<const QZ_VarParam*>& m_out;
  std::vector<const QZ_VarParam*>& m_zeroed;
  const StatedZeros* m_zeros;
  const StatedEquation* m_equation;
  std::vector<std::pair<const QZ_VarParam*, const QZ_VarParam*>>* m_folded;
  // The equations a told gap leaves out: a value they state as zero is none.
  const std::unordered_set<const StatedEquation*>* m_leftOut;
  std::vector<const QZ_VarParam*> m_met;  // the values left zero read, in order
  const QZ_VarParam* m_took = nullptr;
  size_t m_pos = 0;
};

// The nearest model that holds x (x itself when it is one), or null: a flowsheet global.
const QZ_ModelType* modelOf(const QZ_Containable& x) {
  const QZ_Containable* at = &x;
  for (int depth = 0; at && depth < kMaxDepth; ++depth) {
    if (const QZ_ModelType* m = at->AsModel()) return m;
    at = up(*at);
  }
  return nullptr;
}

// The property an element stands in (its array), or x itself.
const std::string& memberName(const QZ_Containable& x) {
  const QZ_Containable* array = x.elementArray();
  return (array ? *array : x).PropertyName();
}

// Which values at the ports the unit at the other end states (docs/design.md, "The structure of a
// run"): a connected port's value that a row of its holder's type names, unless an equation the row
// lists names it or its holder states an equation the row lists within; every other value is this
// unit's.
class PortValues {
 public:
  // The equations that name each value, and those each model states, of the equations the rows list.
  PortValues(const std::unordered_map<const QZ_VarParam*, std::vector<std::string>>& statedBy,
             const std::unordered_map<const QZ_ModelType*, std::unordered_set<std::string>>& statedIn)
      : m_statedBy(statedBy), m_statedIn(statedIn) {}

  // The row of the value's port that gives v to the unit at the other end, or null.
  const PortStream* otherEnd(const QZ_VarParam& v) {
    // Up from v to the nearest port, noting the member of the port that holds v.
    const QZ_Containable* member = nullptr;
    const QZ_Containable* at = &v;
    const QZ_PortType* port = nullptr;
    bool connected = false;  // the port or one under it on the way (a multiport's connection)
    for (int depth = 0; at && depth < kMaxDepth; ++depth) {
      if (const auto* p = dynamic_cast<const QZ_PortType*>(at)) {
        connected = connected || portOf(*p).connected;
        if (p->Direction() == QZ_DIRECTION_IN || p->Direction() == QZ_DIRECTION_OUT) {
          port = p;
          break;
        }
      }
      member = at;
      at = up(*at);
    }
    if (!port || !member || !connected) return nullptr;
    const Port& found = portOf(*port);
    if (!found.holder) return nullptr;
    for (const PortStream& row : settingRules().portStreams) {
      if (!equalFolded(row.port, found.name) || !equalFolded(row.value, memberName(*member)) ||
          !found.holder->ContainerDerivesFrom(("Model " + std::string(row.type) + "\tV12").c_str()))
        continue;
      if (const auto it = m_statedBy.find(&v); it != m_statedBy.end())
        for (const std::string& name : it->second)
          if (among(name, row.unless)) return nullptr;
      if (const auto it = m_statedIn.find(found.holder); it != m_statedIn.end())
        for (const std::string& name : it->second)
          if (among(name, row.within)) return nullptr;
      return &row;
    }
    return nullptr;
  }

 private:
  struct Port {
    bool connected = false;
    std::string name;                       // the port's, or its multiport's for a connection
    const QZ_ModelType* holder = nullptr;  // the model that holds the port
  };
  const Port& portOf(const QZ_PortType& port) {
    if (auto it = m_ports.find(&port); it != m_ports.end()) return it->second;
    Port out;
    out.connected = port.IsConnected.fv().Logical();
    const QZ_Containable* named = &port;
    // A connection of a multiport stands in the multiport's array: the multiport is the port by name.
    if (const QZ_Containable* above = up(port);
        port.elementArray() && above && dynamic_cast<const QZ_MULTIPORT_BaseType*>(above))
      named = above;
    out.name = named->PropertyName();
    if (const QZ_Containable* above = up(*named)) out.holder = modelOf(*above);
    return m_ports.emplace(&port, std::move(out)).first->second;
  }
  const std::unordered_map<const QZ_VarParam*, std::vector<std::string>>& m_statedBy;
  const std::unordered_map<const QZ_ModelType*, std::unordered_set<std::string>>& m_statedIn;
  std::unordered_map<const QZ_PortType*, Port> m_ports;
};

// Where a variable's value comes from in every reading: given for the run (its SPEC, or a global),
// the unit at a port's other end (its row), or this system.
struct Source {
  bool given = false;
  const PortStream* otherEnd = nullptr;
};

// What a told gap's closing takes as given or as unknown, whatever the specifications say.
struct Taken {
  std::unordered_set<const QZ_VarParam*> given, unknown;
};

Source sourceOf(const QZ_VarParam& v, PortValues& ports, const Taken& taken) {
  if (taken.given.count(&v)) return {true};
  if (taken.unknown.count(&v)) return {false};
  const auto* variable = dynamic_cast<const QZ_Variable*>(&v);
  if (!variable) return {true};
  // Fixed (4) gives the value for the run (UA, TAMB), the library's or a user's; Initial (2) and
  // RateInitial (8) only start it (the holdups), so the run states it.
  const QZ_VarParamProp& spec = variable->SPEC;
  if (spec.fv().Spec() == QZ_SPEC_FIXED) return {true};
  if (!modelOf(v)) return {true};
  // A port's value the user frees is this unit's to state, whatever the other end would.
  if (spec.IsUserValue()) return {false};
  const PortStream* row = ports.otherEnd(v);
  return {row != nullptr, row};
}

// The conditional blocks of all models, with each equation's innermost block and branch.
struct Blocks {
  struct Block {
    int parent = -1;                        // global number
    int branchInParent = 0;                 // which of the parent's branches holds it
    int32_t topBegin = 0, topEnd = 0;       // the rows of the outermost block around it
    std::vector<const QZ_VarParam*> reads;  // what its test reads (a derivative as its variable)
    std::vector<int32_t> tests;             // the columns among them
  };
  std::vector<Block> blocks;
  std::vector<int32_t> group;   // per block: its choice
  std::vector<int32_t> inner;   // per row: its innermost block, or -1
  std::vector<uint8_t> branch;  // per row: 0 first, 1 second

  // Whether a row stands when the blocks take these branches (chosen(b) gives block b's branch).
  template <class Chosen>
  bool stands(int32_t row, Chosen chosen) const {
    int b = inner[row];
    int br = branch[row];
    for (size_t steps = 0; b >= 0 && steps <= blocks.size(); ++steps) {
      if (chosen(b) != br) return false;
      br = blocks[b].branchInParent;
      b = blocks[b].parent;
    }
    return true;
  }

  // Whether the host reaches block b's test when the blocks take these branches.
  template <class Chosen>
  bool reached(int b, Chosen chosen) const {
    for (size_t steps = 0; blocks[b].parent >= 0 && steps <= blocks.size(); ++steps) {
      if (chosen(blocks[b].parent) != blocks[b].branchInParent) return false;
      b = blocks[b].parent;
    }
    return true;
  }
};

// A selection of the host: the branch of each choice it sets (choice, branch), in order of choice;
// every other choice on its first branch.
using Selection = std::vector<std::pair<int32_t, uint8_t>>;

// The selection that takes block b's second branch: b's choice on it, and the choice of each block
// around b on the branch that holds b. None where two of them would need one choice both ways (a
// block nested in the first branch of a block whose test reads alike).
std::optional<Selection> reaching(const Blocks& blocks, int b) {
  Selection out{{blocks.group[b], 1}};
  for (size_t steps = 0; blocks.blocks[b].parent >= 0 && steps <= blocks.blocks.size(); ++steps) {
    const int32_t choice = blocks.group[blocks.blocks[b].parent];
    const auto branch = static_cast<uint8_t>(blocks.blocks[b].branchInParent);
    const auto at = std::find_if(out.begin(), out.end(), [&](const auto& c) { return c.first == choice; });
    if (at == out.end())
      out.emplace_back(choice, branch);
    else if (at->second != branch)
      return std::nullopt;
    b = blocks.blocks[b].parent;
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A condition as text that is the same for the same test on another object of its kind: its nodes,
// each by kind and exact value, and a value by its path in the object.
std::string conditionKey(const ConditionalBlock& block, const QZ_ModelType& model) {
  std::string key;
  for (const PrefixNode& n : block.condition) {
    key += static_cast<char>('a' + static_cast<int>(n.kind));
    switch (n.kind) {
      case PrefixNode::Kind::Variable:
        if (n.var) key += pathOf(*n.var, &model);
        break;
      case PrefixNode::Kind::Real: {
        // Exact: printed at six decimals, 1e-7 and 2e-7 would read alike.
        char exact[32];
        std::snprintf(exact, sizeof exact, "%a", n.real);
        key += exact;
        break;
      }
      case PrefixNode::Kind::Text:
      case PrefixNode::Kind::TextIterator:
      case PrefixNode::Kind::Set:
        key += n.text.str();
        break;
      default:
        key += std::to_string(n.code);
    }
    key += ' ';
  }
  return key;
}

// Whether a told gap's closing leaves the model's equation out.
bool leftOutBy(const Closing& closing, const QZ_ModelType* model, const StatedEquation& eq) {
  // A procedure's outputs are named after the call, with their place in brackets.
  const std::string_view name = std::string_view(eq.name).substr(0, eq.name.find('['));
  for (const LeftOut& left : closing.leftOut) {
    if (model != left.model || name != left.name) continue;
    if (!left.output.empty()) {
      if (!eq.procedure || eq.nodes.empty() || !eq.nodes.front().var) continue;
      const std::string path = pathOf(*eq.nodes.front().var, left.model);
      if (path != left.output && path.rfind(left.output + "(", 0) != 0) continue;
    }
    return true;
  }
  return false;
}

}  // namespace

bool atPort(const QZ_VarParam& v) {
  const QZ_Containable* at = up(v);
  for (int depth = 0; at && depth < kMaxDepth; ++depth, at = up(*at))
    if (dynamic_cast<const QZ_PortType*>(at)) return true;
  return false;
}

bool portFlow(const QZ_VarParam& v) { return equalFolded(v.PropertyName(), "F") && atPort(v); }

Incidence incidenceOf(const std::vector<QZ_ModelType*>& models, const Closing& closing, const StatedZeros* zeros) {
  Incidence out;
  if (zeros && !zeros->any()) zeros = nullptr;
  // The values the settings' zeros took from the equations, each with such a zero.
  std::vector<std::pair<const QZ_VarParam*, const QZ_VarParam*>> folded;
  Blocks blocks;
  // What each row names, one list for all rows: row r's from namedStart[r] to namedStart[r + 1], each
  // a variable by its place in firstNamed.
  std::vector<int32_t> named;
  std::vector<char> derivative;  // per entry of named: its derivative is named
  std::vector<uint32_t> namedStart{0};
  std::vector<const QZ_VarParam*> buffer, zeroed;
  FirstNamed firstNamed;  // every variable named, in order of first naming
  std::unordered_map<std::string, int32_t> groups;
  // The equations a port's row lists as stating its values, the values each names and the models
  // that state each.
  std::unordered_set<std::string> statingPorts, statingWithin;
  for (const PortStream& row : settingRules().portStreams) {
    for (const std::string& name : split(row.unless, "|"))
      if (!name.empty()) statingPorts.insert(name);
    for (const std::string& name : split(row.within, "|"))
      if (!name.empty()) statingWithin.insert(name);
  }
  std::unordered_map<const QZ_VarParam*, std::vector<std::string>> statedBy;
  std::unordered_map<const QZ_ModelType*, std::unordered_set<std::string>> statedIn;
  std::unordered_set<const StatedEquation*> leftOutStatements;
  if (zeros && !closing.leftOut.empty())
    for (QZ_ModelType* model : models)
      for (const StatedEquation& eq : model->Equations().equations())
        if (leftOutBy(closing, model, eq)) leftOutStatements.insert(&eq);

  for (QZ_ModelType* model : models) {
    const ModelEquations& eqs = model->Equations();
    const std::vector<StatedEquation>& equations = eqs.equations();
    const int32_t first = static_cast<int32_t>(out.rows.size());
    // A branch whose test reads a value the settings leave zero is one that zero decides at run time
    // (a vapour flow stated 0 beside a test of it): its equations are read as stated.
    std::vector<char> decided;
    if (zeros)
      for (const ConditionalBlock& cb : eqs.conditionalBlocks())
        if (std::any_of(cb.condition.begin(), cb.condition.end(), [&](const PrefixNode& n) {
              return n.kind == PrefixNode::Kind::Variable && n.var && zeros->mayBeZero(*n.var) &&
                     zeros->zero(*n.var);
            })) {
          decided.resize(equations.size(), 0);
          for (size_t k = cb.firstBegin; k < cb.end && k < equations.size(); ++k) decided[k] = 1;
        }
    for (uint32_t i = 0; i < equations.size(); ++i) {
      // A run of a few large equations takes seconds here with no block taken: the run's time is
      // looked at for each.
      checkTimeSpent();
      out.rows.push_back({model, i});
      buffer.clear();
      const bool fold = zeros && !equations[i].procedure && (decided.empty() || !decided[i]);
      Named reader(equations[i].nodes, buffer, zeroed, fold ? zeros : nullptr, &equations[i], &folded,
                   leftOutStatements.empty() ? nullptr : &leftOutStatements);
      reader.collect();
      if (zeros) out.rowZero.push_back(reader.zeroRead());
      const bool statesPort = statingPorts.count(equations[i].name) > 0;
      if (statingWithin.count(equations[i].name)) statedIn[model].insert(equations[i].name);
      for (const QZ_VarParam* v : buffer) {
        if (statesPort) statedBy[v].push_back(equations[i].name);
        if (!v->IsSolverVariable()) continue;  // a parameter
        // A derivative is named as the variable it differentiates.
        const QZ_DerivativeVariable* d = v->AsDerivative();
        if (d) v = &d->Of();
        named.push_back(firstNamed.add(v));
        derivative.push_back(d != nullptr);
      }
      namedStart.push_back(static_cast<uint32_t>(named.size()));
      blocks.inner.push_back(-1);
      blocks.branch.push_back(0);
    }
    // The model's blocks. A block's list may hold an inner block before the one that holds it (the
    // inner one closes first), so the outermost block's rows are found once all stand.
    const std::vector<ConditionalBlock>& own = eqs.conditionalBlocks();
    const int base = static_cast<int>(blocks.blocks.size());
    const auto outermost = [&](size_t b) {
      for (size_t steps = 0; steps < own.size() && own[b].parent >= 0; ++steps)
        b = static_cast<size_t>(own[b].parent);
      return b;
    };
    for (size_t b = 0; b < own.size(); ++b) {
      const ConditionalBlock& cb = own[b];
      Blocks::Block block;
      block.parent = cb.parent >= 0 ? base + cb.parent : -1;
      if (cb.parent >= 0) block.branchInParent = cb.firstBegin >= own[cb.parent].secondBegin ? 1 : 0;
      const ConditionalBlock& top = own[outermost(b)];
      block.topBegin = first + static_cast<int32_t>(top.firstBegin);
      block.topEnd = first + static_cast<int32_t>(top.end);
      for (const PrefixNode& n : cb.condition) {
        if (n.kind != PrefixNode::Kind::Variable || !n.var) continue;
        const QZ_VarParam* v = n.var;
        if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
        block.reads.push_back(v);
        // A value only a test reads is one the run must know as well.
        if (v->IsSolverVariable()) firstNamed.add(v);
      }
      blocks.blocks.push_back(std::move(block));
      const auto [at, added] = groups.emplace(conditionKey(cb, *model), static_cast<int32_t>(groups.size()));
      blocks.group.push_back(at->second);
    }
    // Each row to its innermost block: outer blocks first, so an inner one takes its rows after.
    const auto depth = [&](size_t b) {
      size_t d = 0;
      for (; d < own.size() && own[b].parent >= 0; ++d) b = static_cast<size_t>(own[b].parent);
      return d;
    };
    std::vector<size_t> order(own.size());
    for (size_t b = 0; b < own.size(); ++b) order[b] = b;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return depth(x) < depth(y); });
    for (const size_t b : order) {
      const ConditionalBlock& cb = own[b];
      for (size_t k = cb.firstBegin; k < cb.end && k < equations.size(); ++k) {
        blocks.inner[first + k] = base + static_cast<int>(b);
        blocks.branch[first + k] = k >= cb.secondBegin ? 1 : 0;
      }
    }
  }

  // A value whose every term a zero of the settings took away is an unknown that nothing states.
  for (auto& [v, zero] : folded) {
    if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
    if (v->IsSolverVariable()) firstNamed.add(v);
  }
  // The unknowns: the variables nothing gives.
  // A value the user freed that the equations name only where a zero factor multiplies it: nothing
  // can state it.
  std::unordered_set<const QZ_VarParam*> zeroOnly;
  for (const QZ_VarParam* v : zeroed) {
    if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
    if (userFreed(*v) && firstNamed.find(v) < 0 && zeroOnly.insert(v).second) out.freedUnread.push_back(v);
  }
  PortValues ports(statedBy, statedIn);
  const Taken taken{{closing.given.begin(), closing.given.end()}, {closing.unknown.begin(), closing.unknown.end()}};
  const std::vector<const QZ_VarParam*>& candidates = firstNamed.values();
  // Of each variable named: its column (-1 where it is known), and whether its derivative is named.
  std::vector<int32_t> columnOfNamed(candidates.size(), -1);
  std::vector<char> state(candidates.size(), 0);
  for (size_t k = 0; k < named.size(); ++k)
    if (derivative[k]) state[named[k]] = 1;
  for (size_t k = 0; k < candidates.size(); ++k) {
    const QZ_VarParam* v = candidates[k];
    const Source source = sourceOf(*v, ports, taken);
    if (source.otherEnd) out.otherEnd.push_back({v, source.otherEnd->from});
    if (source.given) continue;
    columnOfNamed[k] = static_cast<int32_t>(out.unknowns.size());
    out.unknowns.push_back(v);
  }
  const auto columnOf = [&](const QZ_VarParam* v) {
    const int32_t k = firstNamed.find(v);
    return k < 0 ? -1 : columnOfNamed[k];
  };
  for (Blocks::Block& block : blocks.blocks)
    for (const QZ_VarParam* v : block.reads)
      if (const int32_t c = columnOf(v); c >= 0) block.tests.push_back(c);
  out.graph.columnCount = out.integrating.columnCount = static_cast<int>(out.unknowns.size());
  std::vector<int32_t> row, integrating;
  std::vector<uint64_t> marks;  // a bit per column, for the longest rows
  const auto rowOf = [&](size_t r) {
    row.clear();
    integrating.clear();
    for (uint32_t k = namedStart[r]; k < namedStart[r + 1]; ++k) {
      if ((k & 0xffff) == 0) checkTimeSpent();  // one row may name tens of millions
      const int32_t c = columnOfNamed[named[k]];
      if (c < 0) continue;
      row.push_back(c);
      if (derivative[k] || !state[named[k]]) integrating.push_back(c);
    }
    for (std::vector<int32_t>* columns : {&row, &integrating}) {
      if (columns->size() <= (size_t{1} << 16)) {
        std::sort(columns->begin(), columns->end());
        columns->erase(std::unique(columns->begin(), columns->end()), columns->end());
        continue;
      }
      // One equation of millions of terms: its columns marked and read back in order, in a time
      // linear in them (sorting them took a second) and looking at the time as it goes.
      marks.assign((out.unknowns.size() + 63) / 64, 0);
      for (size_t k = 0; k < columns->size(); ++k) {
        if ((k & 0xffff) == 0) checkTimeSpent();
        const auto c = static_cast<uint32_t>((*columns)[k]);
        marks[c >> 6] |= uint64_t{1} << (c & 63);
      }
      columns->clear();
      for (size_t w = 0; w < marks.size(); ++w) {
        if ((w & 0xffff) == 0) checkTimeSpent();
        for (uint64_t m = marks[w]; m; m &= m - 1)
          columns->push_back(static_cast<int32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(m))));
      }
    }
  };
  // The graphs' sizes first, at most one column per name read: grown by doubling, those of the largest
  // runs would ask for up to twice what they hold, past the budget of a run that fits.
  out.graph.columns.reserve(named.size());
  out.integrating.columns.reserve(named.size());
  out.graph.start.reserve(namedStart.size());
  out.integrating.start.reserve(namedStart.size());
  for (size_t r = 0; r + 1 < namedStart.size(); ++r) {
    checkTimeSpent();  // the graphs take no block: their room is taken above
    rowOf(r);
    out.graph.addRow(row);
    out.integrating.addRow(integrating);
  }
  out.folded = !folded.empty() ||
               std::any_of(out.rowZero.begin(), out.rowZero.end(), [](const QZ_VarParam* v) { return v; });
  if (!folded.empty()) {
    std::vector<char> read(out.unknowns.size(), 0);
    for (const int32_t c : out.graph.columns) read[c] = 1;
    for (const auto& [v, zero] : folded)
      if (const int32_t c = columnOf(v); c >= 0 && !read[c])
        if (out.foldedBy.emplace(v, zero).second) out.foldedColumn.emplace(v, c);
  }

  const int32_t rows = static_cast<int32_t>(out.rows.size());
  out.baseline.resize(rows);
  // The equations a told gap leaves out stand in no selection.
  std::vector<char> leftOut(rows, 0);
  for (int32_t r = 0; r < rows && !closing.leftOut.empty(); ++r)
    leftOut[r] = leftOutBy(closing, out.rows[r].model, equationOf(out.rows[r]));
  auto firstBranches = [](int) { return 0; };
  for (int32_t r = 0; r < rows; ++r) out.baseline[r] = blocks.stands(r, firstBranches) && !leftOut[r];
  // The blocks whose tests read a value the run may state: the host reads it where it reaches them.
  std::vector<int> tested;
  for (size_t b = 0; b < blocks.blocks.size(); ++b)
    if (!blocks.blocks[b].tests.empty()) tested.push_back(static_cast<int>(b));
  for (const int b : tested)
    if (blocks.reached(b, firstBranches))
      out.baselineTests.insert(out.baselineTests.end(), blocks.blocks[b].tests.begin(),
                               blocks.blocks[b].tests.end());
  std::vector<std::vector<int>> blocksOf(groups.size());
  for (size_t b = 0; b < blocks.blocks.size(); ++b) blocksOf[blocks.group[b]].push_back(static_cast<int>(b));
  // One selection per second branch the host may take, those that set the same choices alike once: as
  // many as the kinds of test and the nestings among them, not 2^k.
  std::set<Selection> made;
  std::vector<std::pair<int32_t, int32_t>> extents;
  for (size_t b = 0; b < blocks.blocks.size(); ++b) {
    const std::optional<Selection> selection = reaching(blocks, static_cast<int>(b));
    if (!selection || !made.insert(*selection).second) continue;
    auto chosen = [&](int block) {
      for (const auto& [choice, branch] : *selection)
        if (choice == blocks.group[block]) return static_cast<int>(branch);
      return 0;
    };
    Alternative alt;
    // The rows of the outermost blocks around every block of the choices it sets, each scanned once.
    extents.clear();
    for (const auto& [choice, branch] : *selection)
      for (const int k : blocksOf[choice])
        extents.emplace_back(blocks.blocks[k].topBegin, blocks.blocks[k].topEnd);
    std::sort(extents.begin(), extents.end());
    int32_t scanned = -1;
    for (const auto& [begin, end] : extents)
      for (int32_t r = std::max(begin, scanned + 1); r < end && r < rows; ++r) {
        scanned = r;
        const bool stands = blocks.stands(r, chosen);
        if (stands && !out.baseline[r] && !leftOut[r]) alt.come.push_back(r);
        if (!stands && out.baseline[r]) alt.leave.push_back(r);
      }
    for (const int k : tested)
      if (blocks.reached(k, chosen))
        alt.tests.insert(alt.tests.end(), blocks.blocks[k].tests.begin(), blocks.blocks[k].tests.end());
    std::unordered_set<const QZ_VarParam*> deciding;
    for (const auto& [choice, branch] : *selection)
      for (const int k : blocksOf[choice])
        if (blocks.reached(k, chosen))
          for (const QZ_VarParam* v : blocks.blocks[k].reads)
            if (deciding.insert(v).second) alt.decidedBy.push_back(v);
    if (!alt.come.empty() || !alt.leave.empty() || alt.tests != out.baselineTests)
      out.alternatives.push_back(std::move(alt));
  }
  return out;
}

}  // namespace tekmo::structure
