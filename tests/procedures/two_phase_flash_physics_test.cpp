// The two-phase flash at given temperature and pressure with real formulas, reached through its
// procedure class and the stand-in library "pbx": on two components inside the two-phase region its
// outputs are held against the properties of the split (the phases sum to 1, y = K x with Raoult
// K-values, the feed is the sum of its phases), and either side of it against the one phase and its
// first bubble or drop. Derivative rows, the template's differences and the routine's own, against
// central differences.
#include <cmath>

#include "procedures/two_phase_flash_procedures.h"
#include "tests/procedures/physics_fixtures.h"

namespace physicstest {
namespace {

// The flash with the routine's own derivatives in place of the template's differences.
QZ_PROCEDURE_CLASS(PFLASH_OWN_DERIVATIVES, "VX55IF_gpi2fe", "pbx", 3, 5, 3, 2, "list preset derivatives", 100,
                   "r* r* r1* ; r1 r1 r r r")

class TwoPhaseFlashPhysics : public RoutinePhysics {
 protected:
  void SetUp() override {
    RoutinePhysics::SetUp();
    setTwoComponents();
    setComponents(R"(A"B")");
  }
  template <class P>
  Owned<P> flash(Caller& m, double p) {
    return build<P>({scalar(number(m, "T", 80.0)), scalar(number(m, "P", p)), numbers(m, "Z", {0.4, 0.6}),
                     numbers(m, "Y", {0.0, 0.0}), numbers(m, "X", {0.0, 0.0}), scalar(m.var("VF")),
                     scalar(m.var("HV")), scalar(m.var("HL"))});
  }
  // Outputs Y1 Y2 X1 X2 VF HV HL; the enthalpies are those of the phases found, from 25 C.
  static void checkEnthalpies(const std::vector<double>& out) {
    EXPECT_NEAR(out[5], 55.0 * (out[0] * 0.0001 + out[1] * 0.00015), 1e-15);
    EXPECT_NEAR(out[6], out[2] * (0.0055 - 0.03) + out[3] * (0.00825 - 0.035), 1e-15);
  }
  // At 80 C the vapour pressures are 1 bar and 10^-0.4 bar.
  const double m_p2 = std::pow(10.0, -0.4);
};

// At 0.6 bar a feed (0.4, 0.6) lies between its bubble and dew points.
TEST_F(TwoPhaseFlashPhysics, SplitsAFeedInsideTheTwoPhaseRegion) {
  Caller m;
  auto proc = flash<QZProc_PFLASH>(m, 0.6);
  const auto out = solve(*proc);
  const double k[] = {1.0 / 0.6, m_p2 / 0.6}, z[] = {0.4, 0.6};
  const double vf = out[4];
  EXPECT_GT(vf, 0.0);
  EXPECT_LT(vf, 1.0);
  EXPECT_NEAR(out[0] + out[1], 1.0, 1e-14);
  EXPECT_NEAR(out[2] + out[3], 1.0, 1e-14);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(out[i], k[i] * out[2 + i], 1e-14) << i;
    EXPECT_NEAR(vf * out[i] + (1.0 - vf) * out[2 + i], z[i], 1e-14) << i;
  }
  checkEnthalpies(out);
  checkDerivativeRows(*proc, 1e-4);  // the template's differences

  Caller n;
  auto own = flash<QZProc_PFLASH_OWN_DERIVATIVES>(n, 0.6);
  const auto same = solve(*own);
  for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(same[i], out[i], 1e-15) << i;
  checkDerivativeRows(*own, 1e-6);
}

// Above its bubble pressure the feed is liquid and the vapour its first bubble, y = K z / sum K z; below
// its dew pressure it is vapour and the liquid its first drop, x = (z / K) / sum z / K.
TEST_F(TwoPhaseFlashPhysics, OnePhaseEitherSideOfTheRegion) {
  const double z[] = {0.4, 0.6};
  {
    Caller m;
    auto liquid = flash<QZProc_PFLASH_OWN_DERIVATIVES>(m, 1.0);
    const auto out = solve(*liquid);
    const double bubble = 0.4 + 0.6 * m_p2;
    EXPECT_EQ(out[4], 0.0);
    EXPECT_NEAR(out[0], 0.4 / bubble, 1e-14);
    EXPECT_NEAR(out[1], 0.6 * m_p2 / bubble, 1e-14);
    EXPECT_NEAR(out[2], z[0], 1e-15);
    EXPECT_NEAR(out[3], z[1], 1e-15);
    checkEnthalpies(out);
    checkDerivativeRows(*liquid, 1e-6);
  }
  {
    Caller m;
    auto vapour = flash<QZProc_PFLASH_OWN_DERIVATIVES>(m, 0.3);
    const auto out = solve(*vapour);
    const double dew = 0.4 + 0.6 / m_p2;
    EXPECT_EQ(out[4], 1.0);
    EXPECT_NEAR(out[0], z[0], 1e-15);
    EXPECT_NEAR(out[2], 0.4 / dew, 1e-14);
    EXPECT_NEAR(out[3], 0.6 / m_p2 / dew, 1e-14);
    checkEnthalpies(out);
    checkDerivativeRows(*vapour, 1e-6);
  }
}

// A pressure at or below zero, or a component without data, is a failure rather than a flash.
TEST_F(TwoPhaseFlashPhysics, OutsideItsDomainFails) {
  Caller m;
  auto proc = flash<QZProc_PFLASH>(m, 0.0);
  int result = 0;
  residualRows(*proc, &result);
  EXPECT_EQ(result, tekmo::kRoutineFailed);
  setComponents(R"(A"C")");
  Caller n;
  auto unknown = flash<QZProc_PFLASH>(n, 0.6);
  residualRows(*unknown, &result);
  EXPECT_EQ(result, tekmo::kRoutineFailed);
}

}  // namespace
}  // namespace physicstest
