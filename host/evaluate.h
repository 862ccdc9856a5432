// The evaluator: the residual of a stated equation at the current values of its properties, so a
// test can check an equation against a hand calculation.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "host/parse_tree.h"

namespace tekmo {

struct Evaluation {
  bool ok = false;
  double value = 0.0;
  std::string error;  // why there is no value
};

// The value of a recorded tree (variables through their objects). The host's own operators: f17 is
// a step (1 for a positive operand, else 0), f31 the arc tangent, L46 the largest and L47 the
// smallest item of a list; a comparison, and, or give 1 or 0.
Evaluation evaluate(const Expr& tree);

// The value of an operator of the table from the values of its operands (a list's items), as
// evaluate computes it; none for an operator without a value or an operand it lacks.
std::optional<double> operatorValue(int code, std::span<const double> operands);

// The residual of eqs.equations()[position]. Procedure equations go to the procedure hook.
Evaluation residualOf(const ModelEquations& eqs, size_t position);

// Residuals of procedure equations (output `sequence` of the call, from 1) come from here; without a
// hook they have no value.
using ProcedureResidual = std::function<Evaluation(QZ_ProcedureType& procedure, int sequence)>;
void setProcedureResidual(ProcedureResidual hook);

}  // namespace tekmo
