#include "host/parse_tree.h"

#include <map>

#include "host/parse.h"
#include "host/paths.h"
#include "host/text.h"

namespace tekmo {

namespace {

class Builder {
 public:
  Builder(const std::vector<PrefixNode>& nodes, const QZ_Container* root, bool withNames)
      : m_nodes(nodes), m_root(root), m_withNames(withNames) {}

  std::optional<Expr> build(std::string* error) {
    if (m_nodes.empty()) return fail(error, "an empty expression");
    auto e = node(error);
    if (e && m_pos != m_nodes.size())
      return fail(error, std::to_string(m_nodes.size() - m_pos) + " element(s) after the whole expression");
    return e;
  }

 private:
  std::optional<Expr> fail(std::string* error, const std::string& why) {
    if (error && error->empty()) *error = why;
    return std::nullopt;
  }

  std::optional<Expr> node(std::string* error) {
    if (m_pos >= m_nodes.size()) return fail(error, "the expression ends inside an operator");
    const PrefixNode& n = m_nodes[m_pos++];
    Expr e;
    switch (n.kind) {
      case PrefixNode::Kind::Op:
        return op(n.code, error);
      case PrefixNode::Kind::Variable:
        e.kind = Expr::Kind::Variable;
        e.object = n.var;
        if (m_withNames && n.var) {
          std::string why;
          auto path = parsePath(pathOf(*n.var, m_root), &why);
          if (path)
            e.path = std::move(*path);
          else
            e.path.segments.push_back({pathOf(*n.var, m_root), false, {}});
        }
        return e;
      case PrefixNode::Kind::Real:
        e.kind = Expr::Kind::Real;
        e.real = n.real;
        return e;
      case PrefixNode::Kind::Integer:
        e.kind = Expr::Kind::Integer;
        e.number = n.code;
        return e;
      case PrefixNode::Kind::Iterator:
        e.kind = Expr::Kind::Iterator;
        e.number = n.code;
        return e;
      case PrefixNode::Kind::TextIterator:
        e.kind = Expr::Kind::TextIterator;
        e.text = n.text;
        return e;
      case PrefixNode::Kind::Text:
        e.kind = Expr::Kind::Text;
        e.text = n.text;
        return e;
      case PrefixNode::Kind::Set:
        e.kind = Expr::Kind::Set;
        e.text = n.text;
        return e;
      case PrefixNode::Kind::Spec:
        e.kind = Expr::Kind::Spec;
        e.number = n.code;
        return e;
    }
    return fail(error, "an element of unknown kind");
  }

  std::optional<Expr> op(int code, std::string* error) {
    Expr e;
    e.kind = Expr::Kind::Op;
    e.code = code;
    const OpInfo* info = opInfo(code);
    const OpForm form = info ? info->form : OpForm::Pair;
    auto operand = [&]() {
      auto a = node(error);
      if (!a) return false;
      e.args.push_back(std::move(*a));
      return true;
    };
    switch (form) {
      case OpForm::End:
        return fail(error, "a list end outside a list");
      case OpForm::Single:
      case OpForm::Function:
        if (!operand()) return std::nullopt;
        return e;
      case OpForm::Pair:
      case OpForm::Infix:
        if (!operand() || !operand()) return std::nullopt;
        return e;
      case OpForm::List:
        for (;;) {
          if (m_pos >= m_nodes.size()) return fail(error, "a list without its end");
          const PrefixNode& next = m_nodes[m_pos];
          if (next.kind == PrefixNode::Kind::Op && next.code == EOP_END_LIST) {
            ++m_pos;
            return e;
          }
          if (!operand()) return std::nullopt;
        }
    }
    return fail(error, "an operator of unknown form");
  }

  const std::vector<PrefixNode>& m_nodes;
  const QZ_Container* m_root;
  bool m_withNames;
  size_t m_pos = 0;
};

bool sameIndex(const Index& a, const Index& b) {
  return a.kind == b.kind && a.number == b.number && a.text == b.text;
}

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
    case Index::Kind::Param:
      return true;
    case Index::Kind::Integer:
      return r.kind == Index::Kind::Integer && r.number == p.number;
    case Index::Kind::Text:
      return r.kind == Index::Kind::Text && equalFolded(r.text, p.text);
    case Index::Kind::Loop:
      if (r.kind == Index::Kind::Integer) return bind(b, p.text, {false, r.number - p.number, {}});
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
    if (!equalFolded(x.name, y.name) || x.indices.size() != y.indices.size()) return false;
    for (size_t k = 0; k < x.indices.size(); ++k)
      if (!matchIndex(x.indices[k], y.indices[k], b)) return false;
  }
  return true;
}

bool match(const Expr& p, const Expr& r, Bindings& b) {
  switch (p.kind) {
    case Expr::Kind::LoopIndex:
      if (r.kind == Expr::Kind::Iterator) return bind(b, p.text, {false, r.number, {}});
      if (r.kind == Expr::Kind::TextIterator) return bind(b, p.text, {true, 0, r.text});
      return false;
    case Expr::Kind::Variable:
      return r.kind == p.kind && matchPath(p.path, r.path, b);
    case Expr::Kind::Real:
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
      Bindings inner = b;
      for (const Loop& l : p.loops) inner.erase(l.variable);
      if (p.args.empty() || !match(p.args.front(), item, inner)) return false;
    }
    return true;
  }
  if (p.args.size() != r.args.size()) return false;
  for (size_t i = 0; i < p.args.size(); ++i)
    if (!match(p.args[i], r.args[i], b)) return false;
  return true;
}

}  // namespace

std::optional<Expr> treeOf(const std::vector<PrefixNode>& nodes, const QZ_Container* root, bool withNames,
                           std::string* error) {
  return Builder(nodes, root, withNames).build(error);
}

bool sameTree(const Expr& a, const Expr& b) {
  if (a.kind != b.kind || a.code != b.code || a.number != b.number || a.text != b.text ||
      a.args.size() != b.args.size() || a.loops.size() != b.loops.size())
    return false;
  if (a.kind == Expr::Kind::Real && !(a.real == b.real)) return false;
  if (a.kind == Expr::Kind::Variable && !samePath(a.path, b.path)) return false;
  for (size_t i = 0; i < a.loops.size(); ++i)
    if (a.loops[i].variable != b.loops[i].variable || a.loops[i].set != b.loops[i].set) return false;
  for (size_t i = 0; i < a.args.size(); ++i)
    if (!sameTree(a.args[i], b.args[i])) return false;
  return true;
}

bool matches(const Expr& pattern, const Expr& recorded) {
  Bindings b;
  return match(pattern, recorded, b);
}

}  // namespace tekmo
