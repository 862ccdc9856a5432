/*
 * Builds the expression nodes that declarations are made of. Each factory fills a Node by value,
 * make moves it into the arena as const, and the returned Expr holds only the pointer. Every node
 * gathers in reads the loop slots it still needs from outside, so a parent takes them from its
 * operands without walking the tree. The per-operator functions come from the host's table and end
 * in op or list.
 */
#include "declarations/equations/expr.h"

#include "declarations/equations/arena.h"
#include "declarations/equations/conditions.h"

namespace decl {

namespace {
NodePtr make(Node n) { return arena::make<const Node>(std::move(n)); }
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

// A null pointer becomes the empty text, because a std::string cannot be assigned from null.
Expr text(const char* text) {
  Node n;
  n.kind = Node::Kind::Text;
  n.text = text ? text : "";
  return Expr(make(std::move(n)));
}

// Operands keep the order given, which is the prefix order the interpreters walk them in.
Expr op(EOp code, std::initializer_list<Expr> operands) {
  Node n;
  n.kind = Node::Kind::Op;
  n.code = code;
  for (const Expr& e : operands) {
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

namespace {
Expr list(EOp code, const LoopSpec* begin, const LoopSpec* end, Expr item) {
  Node n;
  n.kind = Node::Kind::List;
  n.code = code;
  // Each loop's set may read the loops outside it; the item reads them all.
  Slots bound;
  for (const LoopSpec* l = begin; l != end; ++l) {
    // Runs before the loop's own slot is bound, so a set sees only the loops outside it: for i
    // over A, then j over {1..i}, slot i is already bound and adds nothing to reads.
    n.reads += l->set.slots().without(bound);
    bound += Slots(l->slot);
  }
  n.reads += item.node()->reads.without(bound);
  n.loops.assign(begin, end);
  n.operands.push_back(item.node());
  return Expr(make(std::move(n)));
}
}  // namespace

Expr list(EOp code, std::initializer_list<LoopSpec> loops, Expr item) {
  return list(code, loops.begin(), loops.end(), item);
}
Expr list(EOp code, const std::vector<LoopSpec>& loops, Expr item) {
  return list(code, loops.data(), loops.data() + loops.size(), item);
}

#define DECL_OP_End(function, code)
#define DECL_OP_Single(function, code) \
  Expr function(Expr a) { return op(code, {a}); }
#define DECL_OP_Function(function, code) DECL_OP_Single(function, code)
#define DECL_OP_Infix(function, code) \
  Expr function(Expr a, Expr b) { return op(code, {a, b}); }
#define DECL_OP_Pair(function, code) DECL_OP_Infix(function, code)
#define DECL_OP_List(function, code)                                                                  \
  Expr function(std::initializer_list<LoopSpec> loops, Expr item) { return list(code, loops, item); } \
  Expr function(const std::vector<LoopSpec>& loops, Expr item) { return list(code, loops, item); }
// The form column is pasted onto DECL_OP_, so an Infix row defines a two-operand function.
#define EQ_OP(code, number, spelling, form, function, value) DECL_OP_##form(function, code)
#include "host/equations.def"
#undef DECL_OP_End
#undef DECL_OP_Single
#undef DECL_OP_Function
#undef DECL_OP_Infix
#undef DECL_OP_Pair
#undef DECL_OP_List

// The slot stays in reads until an enclosing list binds it.
Expr index(IntIndex i) {
  Node n;
  n.kind = Node::Kind::Iterator;
  n.slot = i.slot;
  n.reads = Slots(i.slot);
  return Expr(make(std::move(n)));
}

}  // namespace decl
