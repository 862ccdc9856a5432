#include "host/evaluate.h"

#include <algorithm>
#include <cmath>

#include "host/paths.h"
#include "host/print.h"

namespace tekmo {

namespace {

ProcedureResidual& procedureHook() {
  static ProcedureResidual hook;
  return hook;
}

struct NoValue {
  std::string why;
};

double value(const Expr& e);

double operand(const Expr& e, size_t i) {
  if (i >= e.args.size()) throw NoValue{"an operator without its operand"};
  return value(e.args[i]);
}

double op(const Expr& e) {
  auto a = [&] { return operand(e, 0); };
  auto b = [&] { return operand(e, 1); };
  switch (e.code) {
    case EOP_TERM:
      return a();
    case EOP_AND:
      return (a() != 0 && b() != 0) ? 1 : 0;
    case EOP_OR:
      return (a() != 0 || b() != 0) ? 1 : 0;
    case EOP_EQ:
      return a() == b() ? 1 : 0;
    case EOP_GT:
      return a() > b() ? 1 : 0;
    case EOP_GE:
      return a() >= b() ? 1 : 0;
    case EOP_LT:
      return a() < b() ? 1 : 0;
    case EOP_NE:
      return a() != b() ? 1 : 0;
    case EOP_NEGATE:
      return -a();
    case EOP_F17:
      return a() > 0 ? 1 : 0;
    case EOP_PLUS:
      return a() + b();
    case EOP_MINUS:
      return a() - b();
    case EOP_TIMES:
      return a() * b();
    case EOP_DIVIDE:
      return a() / b();
    case EOP_POWER:
      return std::pow(a(), b());
    case EOP_F31:
      return std::atan(a());
    case EOP_SQRT:
      return std::sqrt(a());
    case EOP_EXP:
      return std::exp(a());
    case EOP_LN:
      return std::log(a());
    case EOP_ABS:
      return std::fabs(a());
    case EOP_SQUARE: {
      const double x = a();
      return x * x;
    }
    case EOP_MAX:
      return std::max(a(), b());
    case EOP_MIN:
      return std::min(a(), b());
    case EOP_SIGMA:
    case EOP_PRODUCT: {
      double r = e.code == EOP_SIGMA ? 0.0 : 1.0;
      for (const Expr& item : e.args) r = e.code == EOP_SIGMA ? r + value(item) : r * value(item);
      return r;
    }
    case EOP_L46:
    case EOP_L47: {
      if (e.args.empty()) throw NoValue{"an empty L" + std::to_string(e.code) + " list"};
      double r = value(e.args.front());
      for (const Expr& item : e.args)
        r = e.code == EOP_L46 ? std::max(r, value(item)) : std::min(r, value(item));
      return r;
    }
  }
  throw NoValue{"operator " + std::to_string(e.code) + " has no value in this host"};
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
  if (position >= eqs.equations().size()) {
    r.error = "no equation at position " + std::to_string(position);
    return r;
  }
  const StatedEquation& eq = eqs.equations()[position];
  if (eq.procedure) {
    if (!procedureHook()) {
      r.error = eq.name + " is a procedure equation and no procedure evaluation is installed";
      return r;
    }
    return procedureHook()(*eq.procedure, eq.sequence);
  }
  auto tree = treeOf(eq.nodes, nullptr, false, &r.error);
  if (!tree) return r;
  return evaluate(*tree);
}

void setProcedureResidual(ProcedureResidual hook) { procedureHook() = std::move(hook); }

}  // namespace tekmo
