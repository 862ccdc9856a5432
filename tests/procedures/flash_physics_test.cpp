// The flash routines with real formulas, reached through their procedure classes and the stand-in
// libraries: Raoult K-values and the two rigorous equilibrium relations on two components. Each case
// checks hand values, and the routine's derivative rows against central differences.
#include <cmath>

#include "procedures/flash_procedures.h"
#include "tests/procedures/physics_fixtures.h"

namespace physicstest {
namespace {

class FlashPhysics : public RoutinePhysics {
 protected:
  void SetUp() override {
    RoutinePhysics::SetUp();
    setTwoComponents();
    setComponents(R"(A"B")");
  }
  // At 80 C the vapour pressures are 1 bar and 10^-0.4 bar.
  const double m_p2 = std::pow(10.0, -0.4);
};

TEST_F(FlashPhysics, RaoultKValues) {
  Caller m;
  auto proc = build<QZProc_PKVALUES>({scalar(number(m, "T", 80.0)), scalar(number(m, "P", 2.0)),
                                      numbers(m, "X1", {0.4, 0.6}), numbers(m, "Y", {0.7, 0.3}),
                                      numbers(m, "K1", {0.0, 0.0})});
  const auto k = solve(*proc);
  EXPECT_NEAR(k[0], 0.5, 1e-15);
  EXPECT_NEAR(k[1], m_p2 / 2.0, 1e-15);
  checkDerivativeRows(*proc, 1e-7);
}

// y = EFF (1 + LOCK) K x; with EFF 1 and LOCK 0 the residual vanishes where y = K x. The lock value is a
// variable at one site and the real constant 0.0 at another.
TEST_F(FlashPhysics, EquilibriumRelation) {
  struct Case {
    const char* name;
    double p, lock, eff;
    bool lockVariable;
  };
  const Case cases[] = {{"at equilibrium", 0.8, 0.0, 1.0, false},
                        {"at equilibrium, lock variable", 0.8, 0.0, 1.0, true},
                        {"locked, less efficient", 0.8, 0.5, 0.7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double x[] = {0.4, 0.6}, k[] = {1.0 / c.p, m_p2 / c.p};
    const double y[] = {k[0] * x[0], k[1] * x[1]};
    Caller m;
    auto proc = build<QZProc_PYKX>(
        {numbers(m, "Y", {y[0], y[1]}), numbers(m, "X", {x[0], x[1]}), numbers(m, "EFF", {c.eff, c.eff}),
         c.lockVariable ? scalar(number(m, "LOCK1", c.lock)) : proctest::real(c.lock),
         scalar(number(m, "T", 80.0)), scalar(number(m, "P", c.p)),
         scalar(words(m, "VALIDPHASES", "Vapor-Liquid")), numbers(m, "RESID", {0.0, 0.0})});
    const auto r = solve(*proc);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(r[i], y[i] - c.eff * (1.0 + c.lock) * k[i] * x[i], 1e-15) << i;
    if (c.eff == 1.0 && c.lock == 0.0) {
      EXPECT_NEAR(std::abs(r[0]) + std::abs(r[1]), 0.0, 1e-15);
    }
    checkDerivativeRows(*proc, 1e-7);
  }
}

// y = YIN + EFF ((1 + LOCK) K x - YIN): with EFF 0 the residual vanishes where y = YIN, with EFF 1 and
// LOCK 0 where y = K x.
TEST_F(FlashPhysics, MurphreeRelation) {
  struct Case {
    const char* name;
    double eff, lock;
  };
  const double p = 0.8, x[] = {0.4, 0.6}, yin[] = {0.3, 0.7};
  const double k[] = {1.0 / p, m_p2 / p};
  for (const Case& c :
       {Case{"no efficiency", 0.0, 0.2}, Case{"full efficiency", 1.0, 0.0}, Case{"between", 0.6, 0.1}}) {
    SCOPED_TRACE(c.name);
    const double y[] = {c.eff == 0.0 ? yin[0] : k[0] * x[0], c.eff == 0.0 ? yin[1] : k[1] * x[1]};
    Caller m;
    auto proc = build<QZProc_PYKX_MURPHREE>(
        {numbers(m, "Y", {y[0], y[1]}), numbers(m, "X", {x[0], x[1]}), numbers(m, "EFF", {c.eff, c.eff}),
         scalar(number(m, "LOCK1", c.lock)), numbers(m, "YIN", {yin[0], yin[1]}),
         scalar(number(m, "T", 80.0)), scalar(number(m, "P", p)),
         scalar(words(m, "VALIDPHASES", "Vapor-Liquid")), numbers(m, "RESID", {0.0, 0.0})});
    const auto r = solve(*proc);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(r[i], y[i] - (yin[i] + c.eff * ((1.0 + c.lock) * k[i] * x[i] - yin[i])), 1e-15) << i;
      if (c.name != std::string("between")) {
        EXPECT_NEAR(r[i], 0.0, 1e-15) << i;
      }
    }
    checkDerivativeRows(*proc, 1e-7);
  }
}

}  // namespace
}  // namespace physicstest
