// The phase-property routines with real formulas, reached through their procedure classes and the
// stand-in libraries: the ideal mixture's molar weight and enthalpies on two components, and the
// phase factor. Each case checks the hand value, residual rows that vanish there, and derivative rows
// (the routine's own, or the template's differences) against central differences.
#include "procedures/phase_property_procedures.h"
#include "tests/procedures/physics_fixtures.h"

namespace physicstest {
namespace {

class PhasePhysics : public RoutinePhysics {
 protected:
  void SetUp() override {
    RoutinePhysics::SetUp();
    setTwoComponents();
    setComponents(R"(A"B")");
  }
};

// x = (0.3, 0.7): 0.3 x 78.11 + 0.7 x 92.14.
TEST_F(PhasePhysics, MolarWeightOfAMixture) {
  Caller m;
  auto proc = build<QZProc_PMOLWEIGHT>({numbers(m, "X", {0.3, 0.7}), scalar(m.var("MW"))});
  EXPECT_NEAR(solve(*proc)[0], 87.931, 1e-12);
  checkDerivativeRows(*proc, 1e-6);  // the template's differences
}

// At 80 C, 55 K above the reference, composition (0.3, 0.7): the vapour 55 (0.3 x 0.0001 + 0.7 x
// 0.00015); the liquid 0.3 (0.0055 - 0.03) + 0.7 (0.00825 - 0.035). Pressure does not enter.
TEST_F(PhasePhysics, IdealVapourAndLiquidEnthalpies) {
  Caller m;
  const Args state = {scalar(number(m, "T", 80.0)), scalar(number(m, "P", 3.0)), numbers(m, "Z", {0.3, 0.7})};
  Args vapour = state, liquid = state;
  vapour.push_back(scalar(m.var("HV")));
  liquid.push_back(scalar(m.var("HL")));
  auto hv = build<QZProc_PENTH_MOL_VAP>(vapour);
  EXPECT_NEAR(solve(*hv)[0], 0.007425, 1e-15);
  checkDerivativeRows(*hv, 1e-7);
  auto hl = build<QZProc_PENTH_MOL_LIQ>(liquid);
  EXPECT_NEAR(solve(*hl)[0], -0.026075, 1e-15);
  checkDerivativeRows(*hl, 1e-7);
}

// A component the host has no data for makes the call fail rather than count as zero.
TEST_F(PhasePhysics, EnthalpyWithoutComponentDataFails) {
  setComponents(R"(A"B"C")");
  Caller m;
  auto proc = build<QZProc_PENTH_MOL_VAP>({scalar(number(m, "T", 80.0)), scalar(number(m, "P", 1.0)),
                                           numbers(m, "Y", {0.2, 0.3, 0.5}), scalar(m.var("HV"))});
  int result = 0;
  residualRows(*proc, &result);
  EXPECT_EQ(result, tekmo::kRoutineFailed);
}

// One member of the pair at 0 gives 1, what the submodels' ZFACTOR = 1 relies on.
TEST_F(PhasePhysics, PhaseFactorIsOneWhenEitherMemberVanishes) {
  const ScalarCase cases[] = {{"no phase", {0.0, 0.3}, 1.0},
                              {"no factor", {0.4, 0.0}, 1.0},
                              {"both", {0.5, 0.4}, 1.2},
                              {"neither", {0.0, 0.0}, 1.0}};
  for (const ScalarCase& c : cases) checkScalar<QZProc_PPHASEFAC>(c, {"LF1", "L1FACTOR"});
}

}  // namespace
}  // namespace physicstest
