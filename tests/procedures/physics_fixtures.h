// Procedure objects of real classes reached through the stand-in routine libraries: an object built
// over an argument list, what its routine computes (solve), its residual rows, and its derivative
// rows held against central differences; a component table with two components for the property
// routines.
#pragma once
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "host/component_data.h"
#include "tests/procedures/procedure_fixtures.h"

namespace physicstest {

using proctest::Args;
using proctest::Caller;
using proctest::scalar;

struct Releaser {
  void operator()(QZ_ProcedureType* p) const { p->Release(); }
};
template <class P>
using Owned = std::unique_ptr<P, Releaser>;

struct ScalarCase {
  const char* name;
  std::vector<double> inputs;
  double expected;
  bool smooth = true;  // derivative rows checked against differences
};

class RoutinePhysics : public proctest::ProcedureTest {
 protected:
  void TearDown() override {
    tekmo::clearComponentData();
    proctest::ProcedureTest::TearDown();
  }

  // An equation object of class P over the argument list, both passes made; a class with a component
  // list gets the fixture's.
  template <class P>
  Owned<P> build(const Args& args) {
    Owned<P> proc;
    if constexpr (std::is_constructible_v<P, bool, int, QZ_COMPONENTLISTNAME*>)
      proc.reset(new P(false, P::kSetMode, &m_list));
    else
      proc.reset(new P(false, P::kSetMode));
    proctest::passTwice(*proc, args);
    EXPECT_EQ(proc->ArgumentStatus(), 0);
    return proc;
  }

  // One scalar output of class P from scalar inputs of these names: the hand value, and the derivative
  // rows where the routine is smooth around the inputs.
  template <class P>
  void checkScalar(const ScalarCase& c, std::initializer_list<const char*> names);

  void setComponents(const char* literal) {
    std::string why;
    ASSERT_TRUE(m_list.SetUserText(literal, &why)) << why;
  }

  QZ_COMPONENTLISTNAME m_list;
};

// Variables and parameters of a calling model, with their values.
inline QZ_VarParamProp* number(Caller& m, const char* name, double x) {
  QZ_VarParamProp* v = m.var(name);
  v->SetCurrentValue(x);
  return v;
}
inline QZ_VarParamProp* words(Caller& m, const char* name, const char* s) {
  QZ_VarParamProp* v = m.textParam(name);
  v->SetCurrentValue(s);
  return v;
}
inline proctest::Arg numbers(Caller& m, const char* name, const std::vector<double>& values) {
  std::vector<std::string> labels;
  for (size_t k = 0; k < values.size(); ++k) labels.push_back("\"C" + std::to_string(k + 1) + "\"");
  auto elements = m.vars(name, labels);
  for (size_t k = 0; k < values.size(); ++k) elements[k]->SetCurrentValue(values[k]);
  return proctest::array({static_cast<int>(values.size())}, elements);
}

inline std::vector<QZ_VarParamProp*> outputsOf(const QZ_ProcedureType& proc) {
  std::vector<QZ_VarParamProp*> out;
  for (int64_t k = 0; k < proc.OutputValueCount(); ++k)
    out.push_back(proc.Variables()[proc.InputVariableCount() + k]);
  return out;
}

// The residual rows: the result of ProcResiduals and one row per output element.
inline std::vector<double> residualRows(QZ_ProcedureType& proc, int* result = nullptr) {
  std::vector<double> rows(static_cast<size_t>(proc.OutputValueCount()), std::nan(""));
  int position = 0;
  const int r = proc.ProcResiduals(rows.data(), &position);
  if (result)
    *result = r;
  else
    EXPECT_EQ(r, 0);
  EXPECT_EQ(position, static_cast<int>(rows.size()));
  return rows;
}

// What the routine computes: with every output at 0 each residual row is minus the computed value.
// The outputs are then set to it, where every residual row must vanish.
inline std::vector<double> solve(QZ_ProcedureType& proc) {
  const auto outputs = outputsOf(proc);
  for (auto* o : outputs) o->SetCurrentValue(0.0);
  std::vector<double> computed = residualRows(proc);
  for (size_t k = 0; k < outputs.size(); ++k) {
    computed[k] = -computed[k];
    outputs[k]->SetCurrentValue(computed[k]);
  }
  const auto rows = residualRows(proc);
  for (size_t k = 0; k < rows.size(); ++k)
    EXPECT_NEAR(rows[k], 0.0, 1e-12 * (1.0 + std::abs(computed[k]))) << k;
  return computed;
}

// The derivative rows against central differences of the residual rows, variable by variable (a
// variable passed twice owns two columns, whose sum is its derivative).
inline void checkDerivativeRows(QZ_ProcedureType& proc, double tolerance) {
  const int64_t rows = proc.OutputValueCount();
  const int64_t stride = proc.InputSolverVariableCount() + 1;
  std::vector<double> values(static_cast<size_t>(rows * stride), std::nan(""));
  int position = 0;
  ASSERT_EQ(proc.ProcJacobian(values.data(), &position), 0);
  ASSERT_EQ(position, rows * stride);

  std::map<QZ_VarParamProp*, std::vector<double>> columns;  // by variable, summed over its columns
  std::vector<QZ_VarParamProp*> order;
  int64_t column = 1;
  for (int32_t k = 0; k < proc.InputVariableCount(); ++k) {
    QZ_VarParamProp* x = proc.Variables()[k];
    if (!x->IsSolverVariable()) continue;
    auto [at, fresh] = columns.try_emplace(x, std::vector<double>(static_cast<size_t>(rows), 0.0));
    if (fresh) order.push_back(x);
    for (int64_t r = 0; r < rows; ++r) at->second[r] += values[r * stride + column];
    ++column;
  }
  for (int64_t r = 0; r < rows; ++r) EXPECT_EQ(values[r * stride], 1.0) << "row " << r;

  for (QZ_VarParamProp* x : order) {
    const double base = x->Real(), h = 1e-6 * std::max(1.0, std::abs(base));
    x->SetCurrentValue(base + h);
    const auto up = residualRows(proc);
    x->SetCurrentValue(base - h);
    const auto down = residualRows(proc);
    x->SetCurrentValue(base);
    for (int64_t r = 0; r < rows; ++r) {
      const double difference = (up[r] - down[r]) / (2.0 * h);
      EXPECT_NEAR(columns[x][r], difference, tolerance * std::max(1.0, std::abs(difference)))
          << x->DisplayName() << ", row " << r;
    }
  }
  residualRows(proc);  // back at the base point
}

template <class P>
void RoutinePhysics::checkScalar(const ScalarCase& c, std::initializer_list<const char*> names) {
  SCOPED_TRACE(c.name);
  Caller m;
  Args args;
  size_t k = 0;
  for (const char* name : names) args.push_back(scalar(number(m, name, c.inputs[k++])));
  args.push_back(scalar(m.var("OUT")));
  auto proc = build<P>(args);
  EXPECT_NEAR(solve(*proc)[0], c.expected, 1e-15 * std::max(1.0, std::abs(c.expected)));
  if (c.smooth) checkDerivativeRows(*proc, 1e-7);
}

// Benzene-like and toluene-like components with round Antoine constants (bar, C): at 80 C their
// vapour pressures are 1 bar and 10^-0.4 bar. The table's names ignore case.
inline void setTwoComponents() {
  tekmo::setComponentData("A", {.molarWeight = 78.11,
                                .antoineA = 4.0,
                                .antoineB = 1200.0,
                                .antoineC = 220.0,
                                .vapourHeatCapacity = 0.0001,
                                .heatOfVaporisation = 0.03});
  tekmo::setComponentData("b", {.molarWeight = 92.14,
                                .antoineA = 4.1,
                                .antoineB = 1350.0,
                                .antoineC = 220.0,
                                .vapourHeatCapacity = 0.00015,
                                .heatOfVaporisation = 0.035});
}

}  // namespace physicstest
