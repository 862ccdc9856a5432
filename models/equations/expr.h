// Expressions of equation declarations: small nodes built with ordinary C++ operators over five
// kinds of term (variable or parameter, time derivative, real, integer, integer-loop index). A node
// tree is built once per model type; the interpreters walk it for each call.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/model.h"
#include "models/equations/context.h"

namespace decl {

struct Node;
using NodePtr = std::shared_ptr<const Node>;

// Where a term's property is found at the time of the call; null when an element is missing.
using Resolve = std::function<QZ_VarParam*(const Context&)>;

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
  int slot = -1;                  // Iterator
  std::string text;               // Text
  std::vector<LoopSpec> loops;    // List: outermost first
};

// An expression handle with the operators of the table notation.
class Expr {
 public:
  Expr(double x);         // a real term: 1.0
  Expr(int x);            // an integer term: 3600
  Expr(const char* text);  // a text term
  explicit Expr(NodePtr node) : m_node(std::move(node)) {}
  const NodePtr& node() const { return m_node; }

 private:
  NodePtr m_node;
};

Expr op(EOp code, std::vector<Expr> operands);
Expr var(Resolve resolve);
Expr derivative(Resolve resolveVariable);

inline Expr operator+(Expr a, Expr b) { return op(EOP_PLUS, {a, b}); }
inline Expr operator-(Expr a, Expr b) { return op(EOP_MINUS, {a, b}); }
inline Expr operator*(Expr a, Expr b) { return op(EOP_TIMES, {a, b}); }
inline Expr operator/(Expr a, Expr b) { return op(EOP_DIVIDE, {a, b}); }
inline Expr operator>(Expr a, Expr b) { return op(EOP_GT, {a, b}); }
inline Expr operator>=(Expr a, Expr b) { return op(EOP_GE, {a, b}); }
inline Expr operator<(Expr a, Expr b) { return op(EOP_LT, {a, b}); }
inline Expr operator==(Expr a, Expr b) { return op(EOP_EQ, {a, b}); }
inline Expr operator!=(Expr a, Expr b) { return op(EOP_NE, {a, b}); }
inline Expr operator&&(Expr a, Expr b) { return op(EOP_AND, {a, b}); }
inline Expr operator||(Expr a, Expr b) { return op(EOP_OR, {a, b}); }
inline Expr pow(Expr a, Expr b) { return op(EOP_POWER, {a, b}); }
inline Expr max(Expr a, Expr b) { return op(EOP_MAX, {a, b}); }
inline Expr min(Expr a, Expr b) { return op(EOP_MIN, {a, b}); }
inline Expr neg(Expr a) { return op(EOP_NEGATE, {a}); }
inline Expr f17(Expr a) { return op(EOP_F17, {a}); }
inline Expr f31(Expr a) { return op(EOP_F31, {a}); }
inline Expr sqrt(Expr a) { return op(EOP_SQRT, {a}); }
inline Expr exp(Expr a) { return op(EOP_EXP, {a}); }
inline Expr ln(Expr a) { return op(EOP_LN, {a}); }
inline Expr abs(Expr a) { return op(EOP_ABS, {a}); }
inline Expr sqr(Expr a) { return op(EOP_SQUARE, {a}); }
// The equation is this single term.
inline Expr single(Expr a) { return op(EOP_TERM, {a}); }

// A list operator over one or more loops (outermost first); the item is emitted once per element.
Expr list(EOp code, std::vector<LoopSpec> loops, Expr item);
inline Expr sum(std::vector<LoopSpec> loops, Expr item) { return list(EOP_SIGMA, std::move(loops), item); }
inline Expr prod(std::vector<LoopSpec> loops, Expr item) { return list(EOP_PRODUCT, std::move(loops), item); }
inline Expr L46(std::vector<LoopSpec> loops, Expr item) { return list(EOP_L46, std::move(loops), item); }
inline Expr L47(std::vector<LoopSpec> loops, Expr item) { return list(EOP_L47, std::move(loops), item); }

}  // namespace decl
