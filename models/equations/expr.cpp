/*
 * Builds the immutable nodes that expression handles share; resolvers, loop sets and slots are
 * only stored here and read at each walk.
 */
#include "models/equations/expr.h"

#include "models/equations/conditions.h"

namespace decl {

namespace {
NodePtr make(Node n) { return std::make_shared<const Node>(std::move(n)); }
}  // namespace

Expr::Expr(double x) {
  Node n;
  n.kind = Node::Kind::Real;
  n.real = x;
  m_node = make(std::move(n));
}

Expr::Expr(int x) {
  Node n;
  n.kind = Node::Kind::Integer;
  n.integer = x;
  m_node = make(std::move(n));
}

// The text is copied, and null becomes an empty string.
Expr::Expr(const char* text) {
  Node n;
  n.kind = Node::Kind::Text;
  n.text = text ? text : "";
  m_node = make(std::move(n));
}

// Operand order is kept because the walk emits it as prefix order; subtrees are shared, not
// copied.
Expr op(EOp code, std::vector<Expr> operands) {
  Node n;
  n.kind = Node::Kind::Op;
  n.code = code;
  for (auto& e : operands) n.operands.push_back(e.node());
  return Expr(make(std::move(n)));
}

Expr var(Resolve resolve) {
  Node n;
  n.kind = Node::Kind::Var;
  n.resolve = std::move(resolve);
  return Expr(make(std::move(n)));
}

Expr derivative(Resolve resolveVariable) {
  Node n;
  n.kind = Node::Kind::Derivative;
  n.resolve = std::move(resolveVariable);
  return Expr(make(std::move(n)));
}

// The item is stored once and walked again per combination of loop elements; an empty set leaves
// just the operator and its end marker.
Expr list(EOp code, std::vector<LoopSpec> loops, Expr item) {
  Node n;
  n.kind = Node::Kind::List;
  n.code = code;
  n.loops = std::move(loops);
  n.operands.push_back(item.node());
  return Expr(make(std::move(n)));
}

// Use only inside a loop binding this slot: its iterator is null elsewhere.
Expr index(IntIndex i) {
  Node n;
  n.kind = Node::Kind::Iterator;
  n.slot = i.slot;
  return Expr(make(std::move(n)));
}

}  // namespace decl
