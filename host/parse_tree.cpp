/*
 * Builds expression trees from recorded prefix nodes and compares trees. treeOf sends the nodes
 * through PrefixWalk with a Builder as visitor, and prefixProblem makes the same walk with a
 * visitor that does nothing, for the message alone. Printed variable names go through parsePath,
 * so their paths have the same shape as those read from a table. sameTree asks for equality, while
 * matches treats its first tree as a pattern whose loop variables take values from the second.
 */
#include "host/parse_tree.h"

#include <map>

#include "host/parse.h"
#include "host/paths.h"
#include "host/prefix_walk.h"
#include "host/text.h"

namespace tekmo {

namespace {

// Builds the tree as the walk goes: an operator stands open until its last operand is in.
class Builder {
 public:
  Builder(const QZ_Container* root, bool withNames) : m_root(root), m_withNames(withNames) {}

  void leaf(const PrefixNode& n) {
    Expr e;
    switch (n.kind) {
      case PrefixNode::Kind::Variable:
        e.kind = Expr::Kind::Variable;
        e.object = n.var;
        // Both comparisons below look at the path and not at the object, so trees meant for
        // comparing need the names.
        if (m_withNames && n.var) {
          std::string why;
          auto path = parsePath(pathOf(*n.var, m_root), &why);
          // A printed path that does not parse is kept whole as the name of a single segment, and
          // the reason is dropped: the tree is still built.
          if (path)
            e.path = std::move(*path);
          else
            e.path.segments.push_back({pathOf(*n.var, m_root), false, {}});
        }
        break;
      case PrefixNode::Kind::Real:
        e.kind = Expr::Kind::Real;
        e.real = n.real;
        break;
      case PrefixNode::Kind::Integer:
        e.kind = Expr::Kind::Integer;
        e.number = n.code;
        break;
      case PrefixNode::Kind::Iterator:
        e.kind = Expr::Kind::Iterator;
        e.number = n.code;
        break;
      case PrefixNode::Kind::TextIterator:
        e.kind = Expr::Kind::TextIterator;
        e.text = n.text;
        break;
      case PrefixNode::Kind::Text:
        e.kind = Expr::Kind::Text;
        e.text = n.text;
        break;
      case PrefixNode::Kind::Set:
        e.kind = Expr::Kind::Set;
        e.text = n.text;
        break;
      case PrefixNode::Kind::Spec:
        e.kind = Expr::Kind::Spec;
        e.number = n.code;
        break;
      // Operators are put together by open and close, so there is nothing to fill in here.
      case PrefixNode::Kind::Op:
        break;
    }
    add(std::move(e));
  }
  void open(int code, OpForm) {
    Expr e;
    e.kind = Expr::Kind::Op;
    e.code = code;
    m_open.push_back(std::move(e));
  }
  void operand(int, size_t) {}
  // Takes the operator off the stack before adding it, so that add finds its parent on top. For "A
  // - B" open pushes the operator, the two leaves become its args, and close finds the stack empty
  // and makes it the whole tree.
  void close(int, OpForm) {
    Expr e = std::move(m_open.back());
    m_open.pop_back();
    add(std::move(e));
  }

  // Moves the tree out, so it is good for one call, after a walk that succeeded.
  Expr take() { return std::move(m_whole); }

 private:
  // The innermost open operator receives the expression as its next operand, which keeps the
  // operands in the order of the walk.
  void add(Expr e) {
    if (m_open.empty())
      m_whole = std::move(e);
    else
      m_open.back().args.push_back(std::move(e));
  }

  const QZ_Container* m_root;
  bool m_withNames;
  std::vector<Expr> m_open;
  Expr m_whole;
};

struct NoVisit {
  void leaf(const PrefixNode&) {}
  void open(int, OpForm) {}
  void operand(int, size_t) {}
  void close(int, OpForm) {}
};

bool sameIndex(const Index& a, const Index& b) {
  return a.kind == b.kind && a.number == b.number && a.text == b.text;
}

// Stricter than matchPath: names must agree in their exact spelling, and "M()" differs from "M".
bool samePath(const Path& a, const Path& b) {
  if (a.derivative != b.derivative || a.outside != b.outside || a.segments.size() != b.segments.size())
    return false;
  for (size_t i = 0; i < a.segments.size(); ++i) {
    const auto &x = a.segments[i], &y = b.segments[i];
    if (x.name != y.name || x.indexed != y.indexed || x.indices.size() != y.indices.size()) return false;
    for (size_t k = 0; k < x.indices.size(); ++k)
      if (!sameIndex(x.indices[k], y.indices[k])) return false;
  }
  return true;
}

// The value a loop variable stands for in one match.
struct Bound {
  bool text = false;
  int number = 0;
  std::string value;
};
using Bindings = std::map<std::string, Bound>;

// The first use of a variable fixes its value and later uses must agree with it. A number never
// agrees with a text.
bool bind(Bindings& b, const std::string& variable, const Bound& value) {
  auto it = b.find(variable);
  if (it == b.end()) {
    b.emplace(variable, value);
    return true;
  }
  if (it->second.text != value.text) return false;
  return value.text ? equalFolded(it->second.value, value.value) : it->second.number == value.number;
}

bool matchIndex(const Index& p, const Index& r, Bindings& b) {
  switch (p.kind) {
    // A parameter's value is not known here, so it accepts whatever index was recorded.
    case Index::Kind::Param:
      return true;
    case Index::Kind::Integer:
      return r.kind == Index::Kind::Integer && r.number == p.number;
    case Index::Kind::Text:
      return r.kind == Index::Kind::Text && equalFolded(r.text, p.text);
    case Index::Kind::Loop:
      // Solves for the variable: pattern "k-1" against a recorded 3 gives k = 3 - (-1) = 4, and k
      // must then be 4 elsewhere too.
      if (r.kind == Index::Kind::Integer) return bind(b, p.text, {false, r.number - p.number, {}});
      // A text has no neighbours to count to, so a variable with an offset cannot stand for one.
      if (r.kind == Index::Kind::Text) return p.number == 0 && bind(b, p.text, {true, 0, r.text});
      return false;
  }
  return false;
}

bool matchPath(const Path& p, const Path& r, Bindings& b) {
  if (p.derivative != r.derivative || p.outside != r.outside || p.segments.size() != r.segments.size())
    return false;
  for (size_t i = 0; i < p.segments.size(); ++i) {
    const auto &x = p.segments[i], &y = r.segments[i];
    // The indexed flag is not compared, only the number of indices, so "M()" matches "M".
    if (!equalFolded(x.name, y.name) || x.indices.size() != y.indices.size()) return false;
    for (size_t k = 0; k < x.indices.size(); ++k)
      if (!matchIndex(x.indices[k], y.indices[k], b)) return false;
  }
  return true;
}

// The roles are not interchangeable: only loop variables of p are bound. After a false b may hold
// bindings of the part that did match, so it must not be used further.
bool match(const Expr& p, const Expr& r, Bindings& b) {
  switch (p.kind) {
    case Expr::Kind::LoopIndex:
      if (r.kind == Expr::Kind::Iterator) return bind(b, p.text, {false, r.number, {}});
      if (r.kind == Expr::Kind::TextIterator) return bind(b, p.text, {true, 0, r.text});
      return false;
    case Expr::Kind::Variable:
      return r.kind == p.kind && matchPath(p.path, r.path, b);
    case Expr::Kind::Real:
      // Exact, without a tolerance, and an Integer 2 does not match a Real 2.0.
      return r.kind == p.kind && r.real == p.real;
    case Expr::Kind::Integer:
    case Expr::Kind::Iterator:
    case Expr::Kind::Spec:
      return r.kind == p.kind && r.number == p.number;
    case Expr::Kind::TextIterator:
    case Expr::Kind::Text:
    case Expr::Kind::Set:
      return r.kind == p.kind && r.text == p.text;
    case Expr::Kind::Op:
      break;
  }
  if (r.kind != Expr::Kind::Op || r.code != p.code) return false;
  if (!p.loops.empty()) {
    // Every item is an instance of the one item pattern, with the list's own variables fresh.
    for (const Expr& item : r.args) {
      // A copy for each item lets the list's variable change: with the item pattern F(k), F(1)
      // binds k to 1 and F(2) binds it to 2. Values bound outside still apply, and nothing bound
      // inside an item gets out.
      Bindings inner = b;
      // A variable of the list hides an outer one of the same name.
      for (const Loop& l : p.loops) inner.erase(l.variable);
      if (p.args.empty() || !match(p.args.front(), item, inner)) return false;
    }
    // Also reached when the recorded list is empty. Neither the number of items nor the text of
    // the loop's set is checked.
    return true;
  }
  // Without loops the operands are matched by position, so their order counts.
  if (p.args.size() != r.args.size()) return false;
  for (size_t i = 0; i < p.args.size(); ++i)
    if (!match(p.args[i], r.args[i], b)) return false;
  return true;
}

}  // namespace

std::optional<Expr> treeOf(const std::vector<PrefixNode>& nodes, const QZ_Container* root, bool withNames,
                           std::string* error) {
  Builder builder(root, withNames);
  // On failure the half-built tree goes away with the builder; error is passed on for the walk to
  // fill.
  if (!PrefixWalk<Builder>(nodes, builder).run(error)) return std::nullopt;
  return builder.take();
}

std::string prefixProblem(const std::vector<PrefixNode>& nodes) {
  NoVisit none;
  std::string why;
  // The result of the walk is ignored because the text tells enough: it stays empty unless the
  // walk writes a problem into it.
  PrefixWalk<NoVisit>(nodes, none).run(&why);
  return why;
}

bool sameTree(const Expr& a, const Expr& b) {
  // Compared whatever the kind, so a field that a kind does not use must hold the same value on
  // both sides.
  if (a.kind != b.kind || a.code != b.code || a.number != b.number || a.text != b.text ||
      a.args.size() != b.args.size() || a.loops.size() != b.loops.size())
    return false;
  // Exact comparison; a NaN equals nothing, so a tree holding one differs even from itself.
  if (a.kind == Expr::Kind::Real && !(a.real == b.real)) return false;
  if (a.kind == Expr::Kind::Variable && !samePath(a.path, b.path)) return false;
  for (size_t i = 0; i < a.loops.size(); ++i)
    if (a.loops[i].variable != b.loops[i].variable || a.loops[i].set != b.loops[i].set) return false;
  for (size_t i = 0; i < a.args.size(); ++i)
    if (!sameTree(a.args[i], b.args[i])) return false;
  return true;
}

// Starts without bindings, so one call's values do not affect the next. The pattern must come
// first.
bool matches(const Expr& pattern, const Expr& recorded) {
  Bindings b;
  return match(pattern, recorded, b);
}

}  // namespace tekmo
