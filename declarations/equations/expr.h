// Expressions of equation declarations: small nodes built with ordinary C++ operators over five
// kinds of term (variable or parameter, time derivative, real, integer, integer-loop index). A node
// tree is built once per model type; the interpreters walk it for each call. The operators and their
// functions come from the host's operator table, one row each.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "declarations/equations/path.h"
#include "host/model.h"

namespace decl {

struct Node;
// Nodes live in the arena (arena.h) for as long as the trees that hold them.
using NodePtr = const Node*;

// A loop of a list or a statement: an index slot and the set it runs over.
struct LoopSpec {
  int slot = -1;
  bool text = false;
  SetSource set;
};

struct Node {
  enum class Kind { Op, Var, Derivative, Real, Integer, Iterator, Text, List };
  Kind kind = Kind::Op;
  EOp code = EOP_END_LIST;        // Op and List
  std::vector<NodePtr> operands;  // Op: its operands; List: one item
  Resolve resolve;                // Var, Derivative
  double real = 0.0;
  int integer = 0;
  int slot = -1;                // Iterator
  std::string text;             // Text
  std::vector<LoopSpec> loops;  // List: outermost first
  Slots reads;                  // the loop slots the node reads that no list inside it binds
};

// An expression handle with the operators of the table notation. Numbers convert to terms of their
// own kind (1 is an integer term, 1.0 a real one); text does not: a text term is written text("...").
// A pointer to its node, so a declaring file copies and drops it for nothing.
class Expr {
 public:
  Expr(double x);  // a real term: 1.0
  Expr(int x);     // an integer term: 3600
  Expr(const char*) = delete;
  explicit Expr(NodePtr node) : m_node(node) {}
  NodePtr node() const { return m_node; }

 private:
  NodePtr m_node;
};

Expr op(EOp code, std::initializer_list<Expr> operands);
Expr var(Resolve resolve, Slots reads);
Expr derivative(Resolve resolveVariable, Slots reads);
// A text term.
Expr text(const char* text);
// A list operator over one or more loops (outermost first); the item is emitted once per element.
Expr list(EOp code, std::initializer_list<LoopSpec> loops, Expr item);
Expr list(EOp code, const std::vector<LoopSpec>& loops, Expr item);

// One function per operator of the table: operator+, neg, max, sum, ... Defined once (expr.cpp), so
// a declaring file calls them rather than building each node in place.
#define DECL_OP_End(function, code)
#define DECL_OP_Single(function, code) Expr function(Expr a);
#define DECL_OP_Function(function, code) DECL_OP_Single(function, code)
#define DECL_OP_Infix(function, code) Expr function(Expr a, Expr b);
#define DECL_OP_Pair(function, code) DECL_OP_Infix(function, code)
#define DECL_OP_List(function, code)                               \
  Expr function(std::initializer_list<LoopSpec> loops, Expr item); \
  Expr function(const std::vector<LoopSpec>& loops, Expr item);
#define EQ_OP(code, number, spelling, form, function, value) DECL_OP_##form(function, code)
#include "host/equations.def"
#undef DECL_OP_End
#undef DECL_OP_Single
#undef DECL_OP_Function
#undef DECL_OP_Infix
#undef DECL_OP_Pair
#undef DECL_OP_List

}  // namespace decl
