// Rows of an equation table held against what a model stated. A row file under tests/data holds the
// rows as the tables write them; a test names the sets of its fixture, lists the rows it expects in
// emission order (instantiated over those sets), and expectStated checks that the equations the model
// stated from those files are exactly these: same name at the same position, same group offset, the
// same tree (read back with the host's parser) and a registration equal to the row's items.
//
// Adding a row file: create tests/data/<behaviour>.rows. Each line is one of
//   # a comment                   (blank lines are ignored too)
//   define NAME(X) = text         a shorthand of this file; NAME(arg) in later rows becomes text with
//                                 every whole word X replaced by arg (define NAME = text takes none,
//                                 define NAME(X, Y) = text one argument per parameter)
//   name | group | for each | residual [| items]
// "for each" is the row's loops, outermost first: "c in ComponentList; k in IN_F.ConnectionSet", empty
// for none. A set is a name the test gives elements for, an integer literal {1} or {1, 3}, a range
// {1..n} (n an integer, a bound loop variable or a name the test gives one integer for), or names
// joined by * (intersection, left order) and - (difference); a set may read the outer loops' variables.
// An index that names a parameter (XM(WATERID), V_I(SEGS)) takes the value the test binds to it.
// A name stated by more than one row carries a tag in parentheses that tells the rows apart:
// "alpha_m_eq (form 2)" states alpha_m_eq.
// items, when given, is the registration as a comma-separated list of names (loop variables allowed;
// [v in S; w in T: a, b] names a and b for every element of its loops); without it the registration
// must equal the residual's terms in prefix order.
// A conditional block is a row with an empty group: its name, its loops and its condition
// ("QZ_If194 |  |  | abs((-1.0 + SOLMODE)) >= 1e-05"). A test adds it with Expected::conditional and
// the rows of its two branches; both branches are stated, the second on the first one's indices, and
// the running count (what the registration counts too) rises by one branch.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/equations.h"
#include "host/flowsheet.h"
#include "host/parse.h"
#include "host/parse_tree.h"
#include "host/paths.h"
#include "host/print.h"
#include "host/text.h"

namespace testsupport::rows {

// The elements of a set in a fixture, as text; integer sets say so.
struct Elements {
  std::vector<std::string> values;
  bool integers = false;
};
inline Elements texts(std::vector<std::string> values) { return {std::move(values), false}; }
inline Elements ints(const std::vector<int>& values) {
  Elements e{{}, true};
  for (int v : values) e.values.push_back(std::to_string(v));
  return e;
}
// The sets of a fixture by the name the rows give them: "ComponentList", "PVAP(1).ComponentList".
using Sets = std::map<std::string, Elements>;

// The current element of each loop variable.
struct Value {
  bool integer = false;
  std::string text;
};
using Binding = std::map<std::string, Value>;

struct Row {
  std::string name;        // as the file writes it, tag included
  std::string stated;      // the name the model states
  bool condition = false;  // a conditional block's condition: no group, no registration
  int group = 0;
  std::vector<tekmo::Loop> loops;  // outermost first
  std::string residual;            // shorthands expanded
  tekmo::Expr pattern;
  std::vector<std::string> items;  // as listed; empty: the residual's terms
};

namespace detail {

inline std::string trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

inline std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  int depth = 0;
  std::string cur;
  for (char ch : s) {
    if (ch == '(' || ch == '[' || ch == '{') ++depth;
    if (ch == ')' || ch == ']' || ch == '}') --depth;
    if (ch == sep && depth == 0) {
      out.push_back(trim(cur));
      cur.clear();
    } else {
      cur += ch;
    }
  }
  out.push_back(trim(cur));
  return out;
}

inline std::string replaceWord(const std::string& text, const std::string& word, const std::string& by) {
  return std::regex_replace(text, std::regex("\\b" + word + "\\b"), by);
}

struct Shorthand {
  std::string parameter;  // empty: none
  std::string text;
};

// NAME(arg) and bare NAME replaced by their text, until none is left.
inline std::string expand(std::string text, const std::map<std::string, Shorthand>& shorthands) {
  for (const auto& [name, s] : shorthands) {
    const std::regex use("\\b" + name + "\\b");
    std::smatch m;
    for (int guard = 0; std::regex_search(text, m, use); ++guard) {
      if (guard > 1000) throw std::runtime_error("shorthand " + name + " does not end");
      const size_t at = static_cast<size_t>(m.position(0));
      size_t end = at + name.size();
      std::string body = s.text;
      if (!s.parameter.empty()) {
        if (end >= text.size() || text[end] != '(') throw std::runtime_error(name + " needs an argument");
        int depth = 0;
        size_t close = end;
        for (; close < text.size(); ++close) {
          if (text[close] == '(') ++depth;
          if (text[close] == ')' && --depth == 0) break;
        }
        // Parameters first become marks no argument holds, so an argument never meets a parameter.
        const std::vector<std::string> parameters = split(s.parameter, ',');
        // One parameter takes the whole text, commas and all: SI(r, q, c).
        const std::string inside = text.substr(end + 1, close - end - 1);
        const std::vector<std::string> arguments =
            parameters.size() == 1 ? std::vector<std::string>{inside} : split(inside, ',');
        if (arguments.size() != parameters.size())
          throw std::runtime_error(name + " takes " + std::to_string(parameters.size()) + " arguments");
        for (size_t k = 0; k < parameters.size(); ++k)
          body = replaceWord(body, parameters[k], "\x01" + std::to_string(k) + "\x01");
        for (size_t k = 0; k < parameters.size(); ++k)
          body = std::regex_replace(body, std::regex("\x01" + std::to_string(k) + "\x01"), arguments[k]);
        end = close + 1;
      }
      text = text.substr(0, at) + body + text.substr(end);
    }
  }
  return text;
}

inline std::string valueText(const Value& v) { return v.integer ? v.text : tekmo::indexText(v.text); }

}  // namespace detail

// The rows of one file under tests/data, by name.
class RowFile {
 public:
  explicit RowFile(const std::string& fileName) {
    const std::string path = std::string(VORTA3_TEST_DATA) + "/" + fileName;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::map<std::string, detail::Shorthand> shorthands;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string where = fileName + ":" + std::to_string(number) + ": ";
      line = detail::trim(line);
      if (line.empty() || line[0] == '#') continue;
      if (line.rfind("define ", 0) == 0) {
        const size_t eq = line.find(" = ");
        std::string head = detail::trim(line.substr(7, eq - 7));
        detail::Shorthand s{{}, detail::trim(line.substr(eq + 3))};
        if (const size_t open = head.find('('); open != std::string::npos) {
          s.parameter = head.substr(open + 1, head.size() - open - 2);
          head = head.substr(0, open);
        }
        shorthands[head] = s;
        continue;
      }
      const auto fields = detail::split(line, '|');
      if (fields.size() < 4) throw std::runtime_error(where + "a row has name | group | for each | residual");
      Row row;
      row.name = fields[0];
      row.stated = row.name.substr(0, row.name.find(" ("));
      row.condition = fields[1].empty();
      if (!row.condition) row.group = std::stoi(fields[1]);
      if (!fields[2].empty())
        for (const std::string& clause : detail::split(fields[2], ';')) {
          const size_t in = clause.find(" in ");
          if (in == std::string::npos) throw std::runtime_error(where + "a loop is \"v in S\": " + clause);
          row.loops.push_back({detail::trim(clause.substr(0, in)), detail::trim(clause.substr(in + 4))});
        }
      row.residual = detail::expand(fields[3], shorthands);
      std::string error;
      auto parsed = tekmo::parseExpression(row.residual, &error);
      if (!parsed) throw std::runtime_error(where + row.residual + ": " + error);
      row.pattern = std::move(*parsed);
      if (fields.size() > 4)
        for (const std::string& item : detail::split(detail::expand(fields[4], shorthands), ','))
          row.items.push_back(item);
      if (m_index.count(row.name)) throw std::runtime_error(where + row.name + " twice");
      m_index[row.name] = m_rows.size();
      if (!row.condition) m_stated.insert(row.stated);
      m_rows.push_back(std::move(row));
    }
  }

  const std::vector<Row>& rows() const { return m_rows; }
  // Whether an equation's row of the file (not a block's condition) states that name.
  bool has(const std::string& name) const { return m_stated.count(name) != 0; }
  bool hasCondition(const std::string& name) const {
    auto it = m_index.find(name);
    return it != m_index.end() && m_rows[it->second].condition;
  }
  const Row& operator[](const std::string& name) const {
    auto it = m_index.find(name);
    if (it == m_index.end()) throw std::runtime_error("no row " + name);
    return m_rows[it->second];
  }

 private:
  std::vector<Row> m_rows;
  std::map<std::string, size_t> m_index;
  std::set<std::string> m_stated;
};

// The elements of a set as a row writes it, under the current binding.
inline Elements evaluateSet(const std::string& text, const Binding& binding, const Sets& sets) {
  const std::string t = detail::trim(text);
  if (const size_t dots = t.find(".."); !t.empty() && t.front() == '{' && dots != std::string::npos) {
    // A bound: an integer, a bound loop variable or a set of one integer the fixture gives.
    auto bound = [&](std::string b) {
      b = detail::trim(b);
      if (auto it = binding.find(b); it != binding.end()) return std::stoi(it->second.text);
      if (auto it = sets.find(b); it != sets.end() && it->second.values.size() == 1)
        return std::stoi(it->second.values.front());
      return std::stoi(b);
    };
    std::vector<int> values;
    for (int v = bound(t.substr(1, dots - 1)), last = bound(t.substr(dots + 2, t.size() - dots - 3));
         v <= last; ++v)
      values.push_back(v);
    return ints(values);
  }
  if (!t.empty() && t.front() == '{') {
    std::vector<int> values;
    for (const std::string& v : detail::split(t.substr(1, t.size() - 2), ','))
      if (!v.empty()) values.push_back(std::stoi(v));
    return ints(values);
  }
  // Operands joined by " * " and " - ", left to right.
  static const std::regex joint(" ([*-]) ");
  std::vector<std::string> operands;
  std::vector<char> operators;
  size_t from = 0;
  for (std::sregex_iterator it(t.begin(), t.end(), joint), end; it != end; ++it) {
    operands.push_back(t.substr(from, static_cast<size_t>(it->position(0)) - from));
    operators.push_back((*it)[1].str()[0]);
    from = static_cast<size_t>(it->position(0) + it->length(0));
  }
  operands.push_back(t.substr(from));
  auto lookup = [&](std::string name) {
    for (const auto& [variable, value] : binding)
      name = detail::replaceWord(name, variable, detail::valueText(value));
    auto it = sets.find(detail::trim(name));
    if (it == sets.end()) throw std::runtime_error("the fixture gives no elements for the set " + name);
    return it->second;
  };
  Elements result = lookup(operands[0]);
  for (size_t i = 0; i < operators.size(); ++i) {
    const Elements other = lookup(operands[i + 1]);
    auto holds = [&](const std::string& v) {
      for (const auto& o : other.values)
        if (tekmo::equalFolded(o, v)) return true;
      return false;
    };
    Elements kept{{}, result.integers};
    for (const auto& v : result.values)
      if (holds(v) == (operators[i] == '*')) kept.values.push_back(v);
    result = kept;
  }
  return result;
}

// Every combination of the loops from position first on, inner loops fastest.
inline void eachBinding(const std::vector<tekmo::Loop>& loops, size_t first, Binding binding,
                        const Sets& sets, const std::function<void(const Binding&)>& f) {
  if (first == loops.size()) return f(binding);
  if (binding.count(loops[first].variable)) return eachBinding(loops, first + 1, binding, sets, f);
  const Elements set = evaluateSet(loops[first].set, binding, sets);
  for (const std::string& v : set.values) {
    binding[loops[first].variable] = Value{set.integers, v};
    eachBinding(loops, first + 1, binding, sets, f);
  }
}

// The row with its loop variables bound and its lists written out over the fixture's sets.
inline tekmo::Expr instantiate(const tekmo::Expr& pattern, const Binding& binding, const Sets& sets) {
  using K = tekmo::Expr::Kind;
  tekmo::Expr e = pattern;
  if (e.kind == K::Variable) {
    for (auto& segment : e.path.segments)
      for (auto& index : segment.indices) {
        if (index.kind == tekmo::Index::Kind::Param && !binding.count(index.text)) continue;
        if (index.kind != tekmo::Index::Kind::Loop && index.kind != tekmo::Index::Kind::Param) continue;
        auto it = binding.find(index.text);
        if (it == binding.end()) throw std::runtime_error("unbound loop variable " + index.text);
        if (it->second.integer) {
          index.kind = tekmo::Index::Kind::Integer;
          index.number = std::stoi(it->second.text) + index.number;
        } else {
          index.kind = tekmo::Index::Kind::Text;
          index.text = it->second.text;
        }
      }
    return e;
  }
  if (e.kind == K::LoopIndex) {
    auto it = binding.find(e.text);
    if (it == binding.end()) throw std::runtime_error("unbound loop variable " + e.text);
    e.kind = it->second.integer ? K::Iterator : K::TextIterator;
    if (it->second.integer)
      e.number = std::stoi(it->second.text);
    else
      e.text = it->second.text;
    return e;
  }
  if (e.kind != K::Op) return e;
  e.args.clear();
  if (!pattern.loops.empty()) {
    e.loops.clear();
    // The list's own variables are fresh: outer values of the same names do not hold inside.
    Binding outer = binding;
    for (const auto& l : pattern.loops) outer.erase(l.variable);
    eachBinding(pattern.loops, 0, outer, sets,
                [&](const Binding& b) { e.args.push_back(instantiate(pattern.args.front(), b, sets)); });
    return e;
  }
  for (const auto& a : pattern.args) e.args.push_back(instantiate(a, binding, sets));
  return e;
}

// One expected equation: a row and the elements of its loops.
struct Instance {
  const Row* row = nullptr;
  Binding binding;
};

// The instances of a row over the fixture's sets, in emission order; variables bound in outer are
// kept (for rows that alternate inside one shared loop).
inline std::vector<Instance> instances(const Row& row, const Sets& sets, const Binding& outer = {}) {
  std::vector<Instance> out;
  eachBinding(row.loops, 0, outer, sets, [&](const Binding& b) { out.push_back({&row, b}); });
  return out;
}

// One expected conditional block: its condition row under the loops' elements, and where its
// branches lie in the expected instances: [firstBegin, secondBegin) and [secondBegin, end).
struct ExpectedBlock {
  const Row* condition = nullptr;
  Binding binding;
  size_t firstBegin = 0, secondBegin = 0, end = 0;
};

// Expected instances, appended in emission order.
class Expected {
 public:
  explicit Expected(const Sets& sets) : m_sets(sets) {}
  Expected& add(const Row& row, const Binding& outer = {}) {
    for (auto& i : instances(row, m_sets, outer)) m_list.push_back(std::move(i));
    return *this;
  }
  Expected& add(const RowFile& file, std::initializer_list<const char*> names, const Binding& outer = {}) {
    for (const char* n : names) add(file[n], outer);
    return *this;
  }
  // A conditional block once (a block inside loops is added once per pass, with the loops' elements
  // in outer): first and second add the rows of its branches, which may hold blocks of their own.
  Expected& conditional(const Row& condition, const std::function<void()>& first,
                        const std::function<void()>& second, const Binding& outer = {}) {
    if (!condition.condition) throw std::runtime_error(condition.name + " is no conditional block");
    const size_t at = m_blocks.size();
    m_blocks.push_back({&condition, outer, m_list.size(), 0, 0});
    first();
    m_blocks[at].secondBegin = m_list.size();
    second();
    m_blocks[at].end = m_list.size();
    return *this;
  }
  const std::vector<Instance>& list() const { return m_list; }
  const std::vector<ExpectedBlock>& blocks() const { return m_blocks; }
  const Sets& sets() const { return m_sets; }

 private:
  Sets m_sets;
  std::vector<Instance> m_list;
  std::vector<ExpectedBlock> m_blocks;  // in the order their blocks begin
};

namespace detail {

// The tables write a member of a global structure as the object reads it (entry.PRE_EXP), where the
// host prints it after the structure's name (CFG1.RXNPARAM("R1").PRE_EXP): rows are held against
// what was stated without that name. How the name is printed is the printers' own test.
inline bool namesStructure(const std::string& name) {
  return tekmo::flowsheet().FindStructure(name.c_str()) != nullptr;
}
inline tekmo::Expr withoutStructureNames(tekmo::Expr e) {
  auto& segments = e.path.segments;
  if (e.kind == tekmo::Expr::Kind::Variable && !e.path.outside && segments.size() > 1 &&
      !segments.front().indexed && namesStructure(segments.front().name))
    segments.erase(segments.begin());
  for (tekmo::Expr& a : e.args) a = withoutStructureNames(std::move(a));
  return e;
}
inline std::string withoutStructureName(const std::string& item) {
  const size_t dot = item.find('.');
  return dot != std::string::npos && item.find_first_of("(\"$^") > dot && namesStructure(item.substr(0, dot))
             ? item.substr(dot + 1)
             : item;
}

// Registration items of an instantiated tree, in prefix order, as the host prints them.
inline void termsOf(const tekmo::Expr& e, std::vector<std::string>& out) {
  using K = tekmo::Expr::Kind;
  switch (e.kind) {
    case K::Variable:
      out.push_back(tekmo::formatPath(e.path));
      return;
    case K::Iterator:
      out.push_back("#" + std::to_string(e.number));
      return;
    case K::TextIterator:
      out.push_back("#" + tekmo::indexText(e.text));
      return;
    default:
      break;
  }
  for (const auto& a : e.args) termsOf(a, out);
}

// Items under a binding, their brackets written out: [v in S; w in T: a, b] names a and b for every
// element of the loops (outermost first), and brackets may nest.
inline void writeItems(const std::vector<std::string>& items, const Binding& binding, const Sets& sets,
                       std::vector<std::string>& out) {
  for (std::string item : items) {
    if (item.empty() || item.front() != '[') {
      for (const auto& [variable, value] : binding) item = replaceWord(item, variable, valueText(value));
      out.push_back(item);
      continue;
    }
    const std::string inner = item.substr(1, item.size() - 2);
    const size_t colon = inner.find(':');
    if (colon == std::string::npos) throw std::runtime_error("an item bracket is [v in S: items]: " + item);
    std::vector<tekmo::Loop> loops;
    Binding outer = binding;
    for (const std::string& clause : split(inner.substr(0, colon), ';')) {
      const size_t in = clause.find(" in ");
      if (in == std::string::npos) throw std::runtime_error("a loop is \"v in S\": " + clause);
      loops.push_back({trim(clause.substr(0, in)), trim(clause.substr(in + 4))});
      outer.erase(loops.back().variable);
    }
    const std::vector<std::string> list = split(inner.substr(colon + 1), ',');
    eachBinding(loops, 0, outer, sets, [&](const Binding& b) { writeItems(list, b, sets, out); });
  }
}

inline std::string joined(const std::vector<std::string>& items) {
  std::string s;
  for (const auto& i : items) s += (s.empty() ? "" : ", ") + i;
  return s;
}

inline std::string folded(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace detail

// The registration entry of each stated equation: a procedure call takes one entry for all its
// equations (and one when it states none), any other equation one.
inline std::vector<size_t> registrationEntries(const tekmo::ModelEquations& eqs) {
  const auto& equations = eqs.equations();
  std::vector<size_t> emptyCallsAt(equations.size() + 1, 0);
  for (const tekmo::ProcedureCall& call : eqs.procedureCalls())
    if (call.begin == call.end) ++emptyCallsAt[call.begin];
  std::vector<size_t> out;
  size_t entry = 0;
  const QZ_ProcedureType* lastCall = nullptr;
  for (size_t i = 0; i < equations.size(); ++i) {
    entry += emptyCallsAt[i];
    if (emptyCallsAt[i]) lastCall = nullptr;
    const QZ_ProcedureType* call = equations[i].procedure;
    if (i > 0 && (!call || call != lastCall)) ++entry;
    out.push_back(entry);
    lastCall = call;
  }
  return out;
}

// The running count over everything the object stated: each equation takes the next index, except
// that a block's second branch starts again at the index of its first; the count the registration
// arrived at is the one after the last equation (one branch of every block).
inline void expectRunningCount(const tekmo::ModelEquations& eqs) {
  const auto& equations = eqs.equations();
  std::map<size_t, int> restarts;  // position of a second branch's first equation: the block's index
  const auto& blocks = eqs.conditionalBlocks();
  // The equations of [from, to) that count: those in no second branch of a block lying inside it.
  auto counted = [&](size_t from, size_t to) {
    size_t n = 0;
    for (size_t i = from; i < to; ++i) {
      bool second = false;
      for (const tekmo::ConditionalBlock& c : blocks)
        if (from <= c.firstBegin && c.end <= to && c.secondBegin <= i && i < c.end) second = true;
      if (!second) ++n;
    }
    return n;
  };
  for (const tekmo::ConditionalBlock& b : blocks) {
    EXPECT_EQ(counted(b.secondBegin, b.end), counted(b.firstBegin, b.secondBegin))
        << b.name << ": branches differ in size";
    if (b.firstBegin < b.secondBegin) {
      EXPECT_EQ(equations[b.firstBegin].index, b.firstIndex) << b.name << " starts at another index";
    }
    if (b.secondBegin < b.end) restarts[b.secondBegin] = b.firstIndex;
  }
  for (size_t i = 1; i < equations.size(); ++i) {
    const auto restart = restarts.find(i);
    const int want = restart != restarts.end() ? restart->second : equations[i - 1].index + 1;
    EXPECT_EQ(equations[i].index, want) << equations[i].name << " stated at position " << i;
  }
  if (!equations.empty() && eqs.localEqnCount()) {
    EXPECT_EQ(*eqs.localEqnCount(), equations.back().index + 1) << "the registration's count";
  }
}

// The equations that eqs holds from rows of files equal the expected instances, in order: same name,
// group offset and tree, and a registration equal to the row's items. Other equations (of other
// tables) are passed over; the entries are those of registrationEntries. The conditional blocks named in
// files are the expected ones, with the same branches and condition, and the running count holds over
// everything stated.
inline void expectStated(const tekmo::ModelEquations& eqs, const QZ_Container* root,
                         const std::vector<const RowFile*>& files, const Expected& expected) {
  auto known = [&](const std::string& name) {
    for (const RowFile* f : files)
      if (f->has(name)) return true;
    return false;
  };
  const auto& equations = eqs.equations();
  const auto& entries = eqs.registration();
  // First the names in order, shown whole when they differ.
  std::vector<std::string> stated, wanted;
  for (const auto& eq : equations)
    if (known(eq.name)) stated.push_back(eq.name);
  for (const Instance& i : expected.list()) wanted.push_back(i.row->stated);
  EXPECT_EQ(stated, wanted);
  if (stated != wanted) return;
  expectRunningCount(eqs);

  // The blocks, their branches as positions among the rows' equations.
  auto knownCondition = [&](const std::string& name) {
    for (const RowFile* f : files)
      if (f->hasCondition(name)) return true;
    return false;
  };
  std::vector<size_t> before(equations.size() + 1, 0);  // rows' equations before each position
  for (size_t i = 0; i < equations.size(); ++i)
    before[i + 1] = before[i] + (known(equations[i].name) ? 1 : 0);
  auto describe = [](const std::string& name, size_t a, size_t b, size_t c) {
    return name + " [" + std::to_string(a) + ", " + std::to_string(b) + ", " + std::to_string(c) + ")";
  };
  std::vector<const tekmo::ConditionalBlock*> statedBlocks;
  std::vector<std::string> blocksStated, blocksWanted;
  for (const tekmo::ConditionalBlock& b : eqs.conditionalBlocks())
    if (knownCondition(b.name)) {
      statedBlocks.push_back(&b);
      blocksStated.push_back(describe(b.name, before[b.firstBegin], before[b.secondBegin], before[b.end]));
    }
  for (const ExpectedBlock& b : expected.blocks())
    blocksWanted.push_back(describe(b.condition->name, b.firstBegin, b.secondBegin, b.end));
  EXPECT_EQ(blocksStated, blocksWanted) << "conditional blocks with their branches [first, second, end)";
  if (blocksStated != blocksWanted) return;
  for (size_t k = 0; k < statedBlocks.size(); ++k) {
    const ExpectedBlock& want = expected.blocks()[k];
    SCOPED_TRACE("the condition of " + want.condition->name);
    std::string error;
    const auto recorded = tekmo::treeOf(statedBlocks[k]->condition, root, true, &error);
    ASSERT_TRUE(recorded) << error;
    const tekmo::Expr row = instantiate(want.condition->pattern, want.binding, expected.sets());
    EXPECT_TRUE(tekmo::matches(row, detail::withoutStructureNames(*recorded)))
        << tekmo::printCondition(*statedBlocks[k], root) << "\nagainst " << tekmo::printExpression(row);
  }

  const std::vector<size_t> entryOf = registrationEntries(eqs);
  size_t position = 0;
  for (size_t i = 0; i < equations.size(); ++i) {
    const tekmo::StatedEquation& eq = equations[i];
    const size_t thisEntry = entryOf[i];
    if (!known(eq.name)) continue;
    const Instance& want = expected.list()[position++];
    SCOPED_TRACE(eq.name + " stated at position " + std::to_string(i));
    EXPECT_EQ(eq.offset, want.row->group);
    std::string error;
    const auto recorded = tekmo::treeOf(eq.nodes, root, true, &error);
    ASSERT_TRUE(recorded) << error;
    const std::string printed = tekmo::printStated(eq, root);
    const auto reread = tekmo::parseExpression(printed, &error);
    ASSERT_TRUE(reread) << printed << ": " << error;
    EXPECT_TRUE(tekmo::sameTree(*reread, *recorded)) << printed;
    const tekmo::Expr row = instantiate(want.row->pattern, want.binding, expected.sets());
    EXPECT_TRUE(tekmo::matches(row, detail::withoutStructureNames(*recorded)))
        << printed << "\nagainst " << tekmo::printExpression(row) << "\nfrom " << want.row->residual;

    std::vector<std::string> items;
    if (want.row->items.empty())
      detail::termsOf(row, items);
    else
      detail::writeItems(want.row->items, want.binding, expected.sets(), items);
    ASSERT_LT(thisEntry, entries.size()) << "no registration entry";
    std::vector<std::string> registered;
    for (const auto& item : entries[thisEntry].items)
      registered.push_back(detail::withoutStructureName(tekmo::printRegisteredItem(item, root)));
    EXPECT_EQ(entries[thisEntry].offset, want.row->group);
    EXPECT_EQ(detail::folded(detail::joined(registered)), detail::folded(detail::joined(items)));
  }
}

}  // namespace testsupport::rows
