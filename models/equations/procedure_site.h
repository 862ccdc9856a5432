// A procedure call site of a declaration: the class, its mode, whether it takes the component list,
// the argument list, the group offset, the site's identifier and the calling equation's name. One
// argument list drives both the counting pass of SetUpEquations and the two passes of JacPattern.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "models/equations/expr.h"

namespace decl {

struct Frame;

struct ProcArg {
  enum class Kind { Variable, Real, Integer, Text, TextOfIndex, Array };
  Kind kind = Kind::Variable;
  Resolve variable;             // Variable; Array: the element at the dims' current indices
  double real = 0.0;            // Real
  int integer = 0;              // Integer
  const char* text = nullptr;   // Text
  int slot = -1;                // TextOfIndex: the current element of a text loop
  std::vector<LoopSpec> dims;   // Array: one loop per dimension, in index order
};

// Arguments as the declarations write them.
inline ProcArg arg(const Expr& variable) {
  ProcArg a;
  a.kind = ProcArg::Kind::Variable;
  a.variable = variable.node()->resolve;
  return a;
}
inline ProcArg constant(double x) {
  ProcArg a;
  a.kind = ProcArg::Kind::Real;
  a.real = x;
  return a;
}
inline ProcArg constant(int x) {
  ProcArg a;
  a.kind = ProcArg::Kind::Integer;
  a.integer = x;
  return a;
}
inline ProcArg constant(const char* text) {
  ProcArg a;
  a.kind = ProcArg::Kind::Text;
  a.text = text;
  return a;
}
inline ProcArg constant(TextIndex i) {
  ProcArg a;
  a.kind = ProcArg::Kind::TextOfIndex;
  a.slot = i.slot;
  return a;
}
// An array argument: element(dims' current indices) for every combination, the first index fastest.
inline ProcArg array(std::vector<LoopSpec> dims, const Expr& element) {
  ProcArg a;
  a.kind = ProcArg::Kind::Array;
  a.dims = std::move(dims);
  a.variable = element.node()->resolve;
  return a;
}

struct ProcedureSite {
  std::string name;  // the calling equation's name
  int offset = 0;    // group offset
  int32_t id = 0;    // call-site identifier
  int mode = 0;
  int flag = 0;  // the integer handed on with the procedure's equations (0 at most sites)
  bool componentList = false;
  std::vector<ProcArg> args;
  // Filled by procedureSite<P>(): one counting pass, and the emitting passes with the equations.
  std::function<void(const ProcedureSite&, Context&, Frame&)> count;
  std::function<void(const ProcedureSite&, Context&, Frame&)> emit;
};

}  // namespace decl
