/*
 * Turns an expression tree into a number by recursion. value() chooses by the kind of node, op()
 * sends operators to the table in tableValue, and the table's formulas fetch their operands back
 * through value(). Where no number exists, NoValue is thrown and unwinds the whole recursion;
 * evaluate keeps its text as the error, while operatorValue returns nullopt. residualOf finds an
 * equation by position and either calls the installed hook or builds a tree and evaluates it.
 */
#include "host/evaluate.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "host/paths.h"
#include "host/print.h"
#include "host/text.h"

namespace tekmo {

namespace {

// Holds the one hook of the process, made on first use. It is empty until setProcedureResidual
// fills it, and an empty one tests false.
ProcedureResidual& procedureHook() {
  static ProcedureResidual hook;
  return hook;
}

struct NoValue {
  std::string why;
};

double value(const Expr& e);

// i counts from 0. The operand is computed on each call, so a formula that never asks for b() does
// not need one.
double operand(const Expr& e, size_t i) {
  if (i >= e.args.size()) throw NoValue{"an operator without its operand"};
  return value(e.args[i]);
}

// e: the operator, a recorded tree's node or a bare code (operatorValue).
template <class Node>
[[noreturn]] double noValue(const Node& e) {
  throw NoValue{"operator " + std::to_string(e.code) + " has no value in this host"};
}
double square(double x) { return x * x; }
double sumOf(const std::vector<double>& items) {
  double r = 0.0;
  for (double x : items) r += x;
  return r;
}
// The empty product is 1, as the empty sum is 0. A largest or smallest item has no such neutral
// value, so those two throw on an empty list.
double productOf(const std::vector<double>& items) {
  double r = 1.0;
  for (double x : items) r *= x;
  return r;
}
template <class Node>
double largestOf(const Node& e, const std::vector<double>& items) {
  if (items.empty()) throw NoValue{"an empty L" + std::to_string(e.code) + " list"};
  return *std::max_element(items.begin(), items.end());
}
template <class Node>
double smallestOf(const Node& e, const std::vector<double>& items) {
  if (items.empty()) throw NoValue{"an empty L" + std::to_string(e.code) + " list"};
  return *std::min_element(items.begin(), items.end());
}

// The text of a text term or of a property holding a string; nothing for any other operand.
const std::string* textOf(const Expr& e) {
  if (e.kind == Expr::Kind::Text || e.kind == Expr::Kind::TextIterator) return &e.text;
  return nullptr;
}
std::optional<std::string> stringOf(const Expr& e) {
  if (const std::string* t = textOf(e)) return *t;
  if (e.kind == Expr::Kind::Variable && e.object && e.object->Kind() == ValueKind::String)
    return std::string(e.object->String());
  return std::nullopt;
}

// = and != of a text term and a string: compared as option tests compare, ignoring ASCII case.
std::optional<double> textComparison(const Expr& e) {
  // nullopt here means "not a comparison of texts", not "no value": op() then goes on to the
  // table. For "Dry" != "DRY", equalFolded is true and the code is not EOP_EQ, so true == false
  // gives 0.
  if ((e.code != EOP_EQ && e.code != EOP_NE) || e.args.size() != 2) return std::nullopt;
  if (!textOf(e.args[0]) && !textOf(e.args[1])) return std::nullopt;
  const auto a = stringOf(e.args[0]), b = stringOf(e.args[1]);
  if (!a || !b) return std::nullopt;
  return equalFolded(*a, *b) == (e.code == EOP_EQ) ? 1.0 : 0.0;
}

// The value of an operator from its row of the operator table, its operands from a(), b() and
// items().
template <class Node, class A, class B, class Items>
double tableValue(const Node& e, A a, B b, Items items) {
  switch (e.code) {
// Each row of the included table becomes one case, and its value text is compiled inside this
// function. The names e, a, b and items are therefore what the rows can use, and renaming them
// here can break rows.
#define EQ_OP(code, number, spelling, form, function, value) \
  case code:                                                 \
    return value;
#include "host/equations.def"
  }
  // Reached by a code that no row returned for. noValue never returns, so no return statement is
  // needed after it.
  noValue(e);
}

double op(const Expr& e) {
  // Must come before the table: a text term has no number, so fetching it through operand() would
  // throw.
  if (const auto compared = textComparison(e)) return *compared;
  auto a = [&] { return operand(e, 0); };
  auto b = [&] { return operand(e, 1); };
  auto items = [&] {
    std::vector<double> values;
    values.reserve(e.args.size());
    // One item without a value throws and so leaves the whole list without one.
    for (const Expr& item : e.args) values.push_back(value(item));
    return values;
  };
  return tableValue(e, a, b, items);
}

double value(const Expr& e) {
  switch (e.kind) {
    case Expr::Kind::Op:
      return op(e);
    case Expr::Kind::Real:
      return e.real;
    case Expr::Kind::Integer:
    case Expr::Kind::Iterator:
      return e.number;
    case Expr::Kind::Variable: {
      if (!e.object) throw NoValue{"the variable " + formatPath(e.path) + " has no object"};
      switch (e.object->Kind()) {
        case ValueKind::Real:
        case ValueKind::Integer:
        case ValueKind::Logical:
          return e.object->Real();
        default:
          throw NoValue{pathOf(*e.object, nullptr) + " does not hold a number"};
      }
    }
    // These kinds leave the switch for the shared throw below, which prints the term into the
    // message.
    case Expr::Kind::TextIterator:
    case Expr::Kind::LoopIndex:
    case Expr::Kind::Text:
    case Expr::Kind::Set:
    case Expr::Kind::Spec:
      break;
  }
  throw NoValue{"a term that is not a number: " + printExpression(e)};
}

}  // namespace

std::optional<double> operatorValue(int code, std::span<const double> operands) {
  // The table needs only a code member from its node here, so a bare struct can stand in for a
  // recorded tree.
  const struct { int code; } node{code};
  auto a = [&] {
    return operands.size() > 0 ? operands[0] : throw NoValue{"an operator without its operand"};
  };
  auto b = [&] {
    return operands.size() > 1 ? operands[1] : throw NoValue{"an operator without its operand"};
  };
  auto items = [&] { return std::vector<double>(operands.begin(), operands.end()); };
  try {
    return tableValue(node, a, b, items);
  } catch (const NoValue&) {
    return std::nullopt;
  }
}

Evaluation evaluate(const Expr& tree) {
  Evaluation r;
  try {
    r.value = value(tree);
    r.ok = true;
  } catch (const NoValue& n) {
    r.error = n.why;
  }
  return r;
}

Evaluation residualOf(const ModelEquations& eqs, size_t position) {
  Evaluation r;
  // position is unsigned, so a negative number passed in arrives as a huge one and is refused here
  // too.
  if (position >= eqs.equations().size()) {
    r.error = "no equation at position " + std::to_string(position);
    return r;
  }
  const StatedEquation& eq = eqs.equations()[position];
  if (eq.procedure) {
    // Calling an empty std::function would throw std::bad_function_call, which nothing here
    // catches.
    if (!procedureHook()) {
      r.error = eq.name + " is a procedure equation and no procedure evaluation is installed";
      return r;
    }
    return procedureHook()(*eq.procedure, eq.sequence);
  }
  // When no tree comes back, r goes out with ok still false and whatever treeOf wrote to its
  // error.
  auto tree = treeOf(eq.nodes, nullptr, false, &r.error);
  if (!tree) return r;
  return evaluate(*tree);
}

// Replaces the hook for the whole process; passing an empty function removes it.
void setProcedureResidual(ProcedureResidual hook) { procedureHook() = std::move(hook); }

}  // namespace tekmo
