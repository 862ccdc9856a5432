// The rate models' property routines with real formulas, reached through their procedure classes and
// the stand-in libraries: the power function max(c, eps)^e, Antoine vapour pressures, the pure
// liquids' fugacity coefficients Psat / P and the ideal coefficients 1. Each case checks hand values
// and derivative rows against central differences.
#include <cmath>

#include "procedures/rate_property_procedures.h"
#include "tests/procedures/physics_fixtures.h"

namespace physicstest {
namespace {

// c = 2, e = 3 with the floor a parameter: 8, and the row 1, -e c^(e-1), -y ln c with no column for
// the floor. Below the floor the floor is the base and carries the derivative.
TEST_F(RoutinePhysics, PowerFunction) {
  Caller m;
  auto proc = build<QZProc_PPOW>({scalar(number(m, "CONCUSER", 2.0)), scalar(number(m, "EXPONENT", 3.0)),
                                  scalar(m.param("EPSPOW")), scalar(m.var("COMPDRVFORCETERM"))});
  EXPECT_NEAR(solve(*proc)[0], 8.0, 1e-15);
  std::vector<double> row(3);
  int position = 0;
  ASSERT_EQ(proc->ProcJacobian(row.data(), &position), 0);
  EXPECT_EQ(row[0], 1.0);
  EXPECT_NEAR(row[1], -12.0, 1e-14);
  EXPECT_NEAR(row[2], -5.545177, 1e-6);
  EXPECT_NEAR(row[2], -8.0 * std::log(2.0), 1e-14);

  const ScalarCase cases[] = {{"above the floor", {1.5, 0.5, 1e-3}, std::sqrt(1.5)},
                              {"below the floor", {1e-6, 2.0, 1e-3}, 1e-6},
                              {"a negative exponent", {4.0, -0.5, 1e-35}, 0.5}};
  for (const ScalarCase& c : cases) checkScalar<QZProc_PPOW>(c, {"C", "E", "EPS"});
}

// A base at or below zero has no power.
TEST_F(RoutinePhysics, PowerOfNoBaseFails) {
  Caller m;
  auto proc = build<QZProc_PPOW>({scalar(number(m, "C", 0.0)), scalar(number(m, "E", 0.5)),
                                  scalar(number(m, "EPS", 0.0)), scalar(m.var("OUT"))});
  int result = 0;
  residualRows(*proc, &result);
  EXPECT_EQ(result, tekmo::kRoutineFailed);
}

class CoefficientPhysics : public RoutinePhysics {
 protected:
  void SetUp() override {
    RoutinePhysics::SetUp();
    setTwoComponents();
    setComponents(R"(A"B")");
  }
  template <class P>
  Owned<P> coefficients(Caller& m, double p) {
    return build<P>({scalar(number(m, "T", 80.0)), scalar(number(m, "P", p)), numbers(m, "X", {0.3, 0.7}),
                     numbers(m, "PHI", {0.0, 0.0})});
  }
  // At 80 C the vapour pressures are 1 bar and 10^-0.4 bar.
  const double m_p2 = std::pow(10.0, -0.4);
};

TEST_F(CoefficientPhysics, VapourPressures) {
  Caller m;
  auto proc = build<QZProc_PVAP_PRESSURES>({scalar(number(m, "T", 80.0)), numbers(m, "PSAT", {0.0, 0.0})});
  const auto psat = solve(*proc);
  EXPECT_NEAR(psat[0], 1.0, 1e-15);
  EXPECT_NEAR(psat[1], m_p2, 1e-15);
  checkDerivativeRows(*proc, 1e-6);
}

// The liquid's fugacity coefficients are the pure liquids' Psat / P, whatever the composition; the
// routine's own derivatives along T and P. A pressure at or below zero is a failure.
TEST_F(CoefficientPhysics, LiquidFugacityCoefficients) {
  Caller m;
  auto proc = coefficients<QZProc_PFUGA_LIQ>(m, 2.0);
  const auto phi = solve(*proc);
  EXPECT_NEAR(phi[0], 0.5, 1e-15);
  EXPECT_NEAR(phi[1], m_p2 / 2.0, 1e-15);
  checkDerivativeRows(*proc, 1e-7);

  Caller n;
  auto vacuum = coefficients<QZProc_PFUGA_LIQ>(n, 0.0);
  int result = 0;
  residualRows(*vacuum, &result);
  EXPECT_EQ(result, tekmo::kRoutineFailed);
}

// An ideal liquid's activity coefficients and an ideal gas's fugacity coefficients are 1.
TEST_F(CoefficientPhysics, IdealCoefficientsAreOne) {
  Caller m;
  auto activity = coefficients<QZProc_PACT_COEFF_LIQ>(m, 2.0);
  EXPECT_EQ(solve(*activity), (std::vector<double>{1.0, 1.0}));
  checkDerivativeRows(*activity, 1e-9);
  Caller n;
  auto vapour = coefficients<QZProc_PFUGA_VAP>(n, 2.0);
  EXPECT_EQ(solve(*vapour), (std::vector<double>{1.0, 1.0}));
  checkDerivativeRows(*vapour, 1e-9);
}

}  // namespace
}  // namespace physicstest
