#include "declarations/equations/expr.h"

#include "declarations/equations/conditions.h"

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

Expr text(const char* text) {
  Node n;
  n.kind = Node::Kind::Text;
  n.text = text ? text : "";
  return Expr(make(std::move(n)));
}

Expr op(EOp code, std::vector<Expr> operands) {
  Node n;
  n.kind = Node::Kind::Op;
  n.code = code;
  for (auto& e : operands) {
    n.reads += e.node()->reads;
    n.operands.push_back(e.node());
  }
  return Expr(make(std::move(n)));
}

Expr var(Resolve resolve, Slots reads) {
  Node n;
  n.kind = Node::Kind::Var;
  n.resolve = std::move(resolve);
  n.reads = std::move(reads);
  return Expr(make(std::move(n)));
}

Expr derivative(Resolve resolveVariable, Slots reads) {
  Node n;
  n.kind = Node::Kind::Derivative;
  n.resolve = std::move(resolveVariable);
  n.reads = std::move(reads);
  return Expr(make(std::move(n)));
}

Expr list(EOp code, std::vector<LoopSpec> loops, Expr item) {
  Node n;
  n.kind = Node::Kind::List;
  n.code = code;
  // Each loop's set may read the loops outside it; the item reads them all.
  Slots bound;
  for (const LoopSpec& l : loops) {
    n.reads += l.set.slots().without(bound);
    bound += Slots(l.slot);
  }
  n.reads += item.node()->reads.without(bound);
  n.loops = std::move(loops);
  n.operands.push_back(item.node());
  return Expr(make(std::move(n)));
}

Expr index(IntIndex i) {
  Node n;
  n.kind = Node::Kind::Iterator;
  n.slot = i.slot;
  n.reads = Slots(i.slot);
  return Expr(make(std::move(n)));
}

}  // namespace decl
