// A procedure call site of a declaration: the class, its mode, whether it takes the component list,
// the argument list, the group offset, the site's identifier and the calling equation's name. One
// argument list drives both the counting pass of SetUpEquations and the two passes of JacPattern.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "declarations/equations/refs.h"

namespace decl {

struct Frame;

struct ProcArg {
  enum class Kind { Variable, Real, Integer, Text, TextOfIndex, Array };
  Kind kind = Kind::Variable;
  Resolve variable;             // Variable; Array: the element at the dims' current indices
  bool solverVariable = false;  // Variable, Array: the property is a variable (an output may be only that)
  double real = 0.0;            // Real
  int integer = 0;              // Integer
  const char* text = nullptr;   // Text
  int slot = -1;                // TextOfIndex: the current element of a text loop
  std::span<const LoopSpec> dims;  // Array: one loop per dimension, in index order (in the arena)
  Slots reads;                  // the loops outside the argument that it reads
};

// Arguments as the declarations write them. A property argument is a reference to a variable or
// parameter, never an expression; numbers and texts are constants.
template <class E>
requires std::is_base_of_v<QZ_VarParam, E> ProcArg arg(const Ref<E>& property) {
  ProcArg a;
  a.kind = ProcArg::Kind::Variable;
  a.variable = property.resolver();
  a.solverVariable = std::is_base_of_v<QZ_Variable, E>;
  a.reads = property.slots();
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
  a.reads = Slots(i.slot);
  return a;
}
// An array argument: element(dims' current indices) for every combination, the first index fastest.
ProcArg arrayArgument(Resolve element, bool solverVariable, const Slots& elementReads, const LoopSpec* begin,
                      const LoopSpec* end);
template <class E>
requires std::is_base_of_v<QZ_VarParam, E> ProcArg array(std::initializer_list<LoopSpec> dims,
                                                         const Ref<E>& element) {
  return arrayArgument(element.resolver(), std::is_base_of_v<QZ_Variable, E>, element.slots(), dims.begin(),
                       dims.end());
}
template <class E>
requires std::is_base_of_v<QZ_VarParam, E> ProcArg array(const std::vector<LoopSpec>& dims,
                                                         const Ref<E>& element) {
  return arrayArgument(element.resolver(), std::is_base_of_v<QZ_Variable, E>, element.slots(), dims.data(),
                       dims.data() + dims.size());
}

struct ProcedureSite;
// The counting pass and the emitting passes of one procedure class, instantiated once per class.
using SiteAction = void (*)(const ProcedureSite&, Context&, Frame&);

struct ProcedureSite {
  std::string name;  // the calling equation's name
  int offset = 0;    // group offset
  int32_t id = 0;    // call-site identifier
  int mode = 0;
  int flag = 0;  // the integer handed on with the procedure's equations (0 at most sites)
  bool componentList = false;
  std::vector<ProcArg> args;
  SiteAction count = nullptr;
  SiteAction emit = nullptr;

  // The loops outside the site that its arguments read.
  Slots reads() const {
    Slots all;
    for (const ProcArg& a : args) all += a.reads;
    return all;
  }
};

}  // namespace decl
