// The stand-in routines with real formulas, reached as the reactor reaches them: through a procedure
// object of the reactor's class, the host's routine libraries and the residual and derivative rows.
// Each case checks hand-calculated outputs, residual rows that vanish at those outputs and derivative
// rows against central differences of the residual rows.
//
// Routines whose physics would be guesswork keep their placeholder model: the polymer reaction
// results, the true-component composition, surface tension, the polymer flash and density, the
// overflow ramps and the duty limits.
#include <cmath>
#include <numbers>

#include "procedures/reactor_procedures.h"
#include "tests/procedures/physics_fixtures.h"

namespace physicstest {
namespace {

using std::numbers::pi;

// ---- Runvex and Tidewell: ratios, limits, ramps, temperature differences --------------------------

TEST_F(RoutinePhysics, Division) {
  Caller m;
  auto* denominator = number(m, "LF", 4.0);
  auto proc =
      build<QZProc_PDIVIDE>({scalar(number(m, "LF1", 3.0)), scalar(denominator), scalar(m.var("BETA"))});
  EXPECT_DOUBLE_EQ(solve(*proc)[0], 0.75);
  std::vector<double> row(3);
  int position = 0;
  ASSERT_EQ(proc->ProcJacobian(row.data(), &position), 0);
  EXPECT_EQ(row, (std::vector<double>{1.0, -0.25, 0.1875}));  // d(BETA - a/b): -1/b, a/b^2
  checkDerivativeRows(*proc, 1e-7);

  denominator->SetCurrentValue(0.0);
  int result = 0;
  residualRows(*proc, &result);
  EXPECT_EQ(result, tekmo::kRoutineFailed);  // a zero divisor is a failure, not a number
}

// Countercurrent flow: the end differences are (1 in - 2 out) and (1 out - 2 in). The reactor passes
// its temperature as both ends of stream 1 (one variable twice, whose two columns add up).
TEST_F(RoutinePhysics, LogMeanTemperatureDifference) {
  struct Pair {
    double in1, in2, out1, out2, expected;
  };
  const Pair pairs[] = {
      {100.0, 20.0, 100.0, 60.0, -40.0 / std::log(0.5)},        // cooling: 40 and 80 K, 57.7078
      {50.0, 150.0, 50.0, 90.0, 60.0 / std::log(0.4)},          // heating: -40 and -100 K, -65.4814
      {80.0, 50.0, 80.0, 50.0, 30.0},                           // equal differences: their value
      {80.0, 50.0, 80.0, 50.0 + 1e-8, 30.0 - 0.5e-8},           // nearly equal: the arithmetic mean
      {150.0, 20.0, 90.0, 60.0, 20.0 / std::log(90.0 / 70.0)},  // an exchanger: 90 and 70 K
  };
  EXPECT_NEAR(pairs[0].expected, 57.7078, 1e-4);
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::to_string(p.in1) + " " + std::to_string(p.in2) + " " + std::to_string(p.out1) + " " +
                 std::to_string(p.out2));
    Caller m;
    auto* in1 = number(m, "T", p.in1);
    auto* out1 = p.out1 == p.in1 ? in1 : number(m, "T_OUT", p.out1);
    auto proc = build<QZProc_PLMTD>({scalar(in1), scalar(number(m, "TMED_IN", p.in2)), scalar(out1),
                                     scalar(number(m, "TMED_OUT", p.out2)), proctest::text("Countercurrent"),
                                     scalar(m.var("LMTD"))});
    EXPECT_NEAR(solve(*proc)[0], p.expected, 1e-12 * std::abs(p.expected));
    checkDerivativeRows(*proc, 1e-6);
  }
}

// A temperature cross and an arrangement the routine does not know are failures, not numbers.
TEST_F(RoutinePhysics, LogMeanOutsideItsDomainFails) {
  const std::pair<double, const char*> cases[] = {{60.0, "Countercurrent"}, {90.0, "Sideways"}};
  for (auto [outlet, arrangement] : cases) {
    Caller m;
    auto* t = number(m, "T", 70.0);
    auto proc = build<QZProc_PLMTD>({scalar(t), scalar(number(m, "TMED_IN", 90.0)), scalar(t),
                                     scalar(number(m, "TMED_OUT", outlet)), proctest::text(arrangement),
                                     scalar(m.var("LMTD"))});
    int result = 0;
    residualRows(*proc, &result);
    EXPECT_EQ(result, tekmo::kRoutineFailed) << arrangement;
  }
}

TEST_F(RoutinePhysics, CopyLimitAndRamps) {
  checkScalar<QZProc_PCOPY1>({"copy", {2.5}, 2.5}, {"VF_DIS_X"});
  const ScalarCase limits[] = {{"inside", {0.4, 0.0001, 1.0}, 0.4},
                               {"below", {-0.2, 0.0001, 1.0}, 0.0001},
                               {"above", {1.3, 0.0, 0.99}, 0.99}};
  for (const auto& c : limits) checkScalar<QZProc_PLIMIT>(c, {"ALPHA", "ZERO", "ALPHA_MAX"});
  // specified drop, pressure, lowest pressure: the outlet P - drop stays at or above the lowest
  const ScalarCase drops[] = {{"whole drop", {0.5, 3.0, 1.0}, 0.5},
                              {"held at the limit", {0.5, 1.2, 1.0}, 0.2},
                              {"no room", {0.5, 0.9, 1.0}, 0.0}};
  for (const auto& c : drops) checkScalar<QZProc_PMINRAMP>(c, {"P_DROPR", "P", "P_MIN"});
  // x, x1, x2, y1, y2
  const ScalarCase ramps[] = {{"before", {1.0, 2.0, 6.0, 0.0, 1.0}, 0.0},
                              {"between", {3.0, 2.0, 6.0, 0.0, 1.0}, 0.25},
                              {"falling", {5.0, 2.0, 6.0, 4.0, 2.0}, 2.5},
                              {"after", {7.0, 2.0, 6.0, 0.0, 1.0}, 1.0},
                              {"step", {2.0, 2.0, 2.0, 0.0, 1.0}, 1.0, false}};
  for (const auto& c : ramps) checkScalar<QZProc_PRAMP>(c, {"VL", "VOL_L", "VOL_LL", "ZERO", "ONE"});
}

// ---- Runvex: vessel geometry -------------------------------------------------------------------

struct VesselCase {
  const char* name;
  const char* type;
  const char* head;
  double level, length, diameter;
  double volume, area;  // by hand; NAN: not checked
};

// Diameter 2 (radius 1). Elliptical heads are 2:1: depth 0.5, volume pi/3 and area
// pi/2 (2 + asinh(sqrt 3)/sqrt 3) each; hemispherical heads are half spheres.
const double kEllipticalHeadArea = pi / 2.0 * (2.0 + std::asinh(std::sqrt(3.0)) / std::sqrt(3.0));
const double kSegment = pi / 3.0 - 0.5 * std::sqrt(0.75);  // circle of radius 1 cut 0.5 above its bottom
const VesselCase kVessels[] = {
    // level in the cylinder: one head and 1.5 m of the cylinder
    {"vertical elliptical", "Vertical", "Elliptical", 2.0, 3.0, 2.0, pi / 3.0 + pi * 1.5,
     kEllipticalHeadArea + 2.0 * pi * 1.5},
    // level in the lower head: a cap 0.2 high of the half spheroid
    {"vertical elliptical, low", "Vertical", "Elliptical", 0.2, 3.0, 2.0, pi*(0.04 / 0.5 - 0.008 / 0.75),
     NAN},
    {"vertical flat, full", "VERTICAL", "flat", 5.0, 3.0, 2.0, 3.0 * pi, 2.0 * pi + 6.0 * pi},
    // level 0.5: the segment along 4 m, and the two heads' cap (a sphere's)
    {"horizontal hemispherical", "Horizontal", "Hemispherical", 0.5, 4.0, 2.0,
     4.0 * kSegment + pi * 0.25 * 2.5 / 3.0, 4.0 * 2.0 * pi / 3.0 + 2.0 * pi * 0.5},
    {"horizontal flat", "Horizontal", "Flat", 0.5, 4.0, 2.0, 4.0 * kSegment,
     4.0 * 2.0 * pi / 3.0 + 2.0 * kSegment},
    // half full: half of everything
    {"horizontal elliptical, half", "Horizontal", "Elliptical", 1.0, 4.0, 2.0,
     (4.0 * pi + 2.0 * pi / 3.0) / 2.0, (8.0 * pi + 2.0 * kEllipticalHeadArea) / 2.0},
};

TEST_F(RoutinePhysics, VesselVolumeAndWettedAreaUpToALevel) {
  for (const VesselCase& c : kVessels) {
    SCOPED_TRACE(c.name);
    Caller m;
    const Args shape = {scalar(number(m, "LEVEL", c.level)), scalar(number(m, "L", c.length)),
                        scalar(number(m, "DIAM", c.diameter)), scalar(words(m, "VSTYPE", c.type)),
                        scalar(words(m, "HTYPE", c.head))};
    Args volume = shape, area = shape;
    volume.push_back(scalar(m.var("VL_WITH_CAT")));
    area.push_back(scalar(m.var("AWETTED")));

    auto levves = build<QZProc_PLEVVES>(volume);
    EXPECT_NEAR(solve(*levves)[0], c.volume, 1e-12 * c.volume);
    checkDerivativeRows(*levves, 1e-6);
    auto wetted = build<QZProc_PWETAREAVES>(area);
    const double a = solve(*wetted)[0];
    if (!std::isnan(c.area)) {
      EXPECT_NEAR(a, c.area, 1e-10 * c.area);
    }
    checkDerivativeRows(*wetted, 1e-5);
  }
}

// The total volume, and the level routine's volume of a vessel filled to the top, are the same.
TEST_F(RoutinePhysics, VesselVolume) {
  struct Total {
    const char* head;
    double volume;
  };
  const Total totals[] = {{"Elliptical", 3.0 * pi + 2.0 * pi / 3.0},
                          {"Hemispherical", 3.0 * pi + 4.0 * pi / 3.0},
                          {"Flat", 3.0 * pi}};
  for (const Total& t : totals) {
    SCOPED_TRACE(t.head);
    Caller m;
    auto* length = number(m, "L", 3.0);
    auto* diameter = number(m, "DIAM", 2.0);
    auto* head = words(m, "HTYPE", t.head);
    auto total = build<QZProc_PVTVOL>({scalar(length), scalar(diameter), scalar(head), scalar(m.var("V"))});
    EXPECT_NEAR(solve(*total)[0], t.volume, 1e-12 * t.volume);
    checkDerivativeRows(*total, 1e-7);
    auto* level = number(m, "LEVEL", 10.0);
    auto* filled = m.var("VL");
    for (auto [name, type] : {std::pair{"VSTYPE", "Vertical"}, std::pair{"VSTYPE2", "Horizontal"}}) {
      auto full = build<QZProc_PLEVVES>({scalar(level), scalar(length), scalar(diameter),
                                         scalar(words(m, name, type)), scalar(head), scalar(filled)});
      EXPECT_NEAR(solve(*full)[0], t.volume, 1e-12 * t.volume) << type;
    }
  }
  EXPECT_EQ(m_list.OpenPropertiesCalls(), 0);  // the total volume's calls were bracketed, and closed
}

TEST_F(RoutinePhysics, UnknownVesselTypeFails) {
  Caller m;
  auto proc = build<QZProc_PLEVVES>({scalar(number(m, "LEVEL", 1.0)), scalar(number(m, "L", 3.0)),
                                     scalar(number(m, "DIAM", 2.0)), scalar(words(m, "VSTYPE", "Spherical")),
                                     scalar(words(m, "HTYPE", "Flat")), scalar(m.var("V"))});
  int result = 0;
  residualRows(*proc, &result);
  EXPECT_EQ(result, tekmo::kRoutineFailed);
}

// ---- pbx: ideal properties from component data --------------------------------------------------

TEST_F(RoutinePhysics, MolarWeightsFromComponentData) {
  setTwoComponents();
  setComponents(R"(A"B")");
  Caller m;
  auto proc = build<QZProc_PMOLWEIGHTS>({numbers(m, "MWS", {0.0, 0.0})});
  EXPECT_EQ(solve(*proc), (std::vector<double>{78.11, 92.14}));
}

// A component the host has no data for makes the call fail; so does a host without any data.
TEST_F(RoutinePhysics, MissingComponentDataFails) {
  setComponents(R"(A"B"C")");
  Caller m;
  auto bare = build<QZProc_PMOLWEIGHTS>({numbers(m, "MWS", {0.0, 0.0, 0.0})});
  setTwoComponents();
  auto partial = build<QZProc_PMOLWEIGHTS>({numbers(m, "MW", {0.0, 0.0, 0.0})});
  for (QZ_ProcedureType* proc :
       {static_cast<QZ_ProcedureType*>(bare.get()), static_cast<QZ_ProcedureType*>(partial.get())}) {
    int result = 0;
    residualRows(*proc, &result);
    EXPECT_EQ(result, tekmo::kRoutineFailed);
  }
}

// An ideal gas: P / (R T) = 1e5 / (8314.462618 x 298.15) kmol/m3 at 25 C and 1 bar, whatever the
// composition.
TEST_F(RoutinePhysics, IdealGasVapourDensity) {
  setComponents(R"(A"B")");
  Caller m;
  auto proc = build<QZProc_PDENS_MOL_VAP>({scalar(number(m, "T", 25.0)), scalar(number(m, "PBUB", 1.0)),
                                           numbers(m, "Y", {0.3, 0.7}), scalar(m.var("RHOV"))});
  EXPECT_NEAR(solve(*proc)[0], 1e5 / (8314.462618 * 298.15), 1e-15);
  checkDerivativeRows(*proc, 1e-7);
}

Args flashArguments(Caller& m, double t, double vf) {
  return {scalar(number(m, "T", t)), scalar(number(m, "VF", vf)), numbers(m, "Z", {0.4, 0.6}),
          scalar(m.var("P")),        numbers(m, "Y", {0.0, 0.0}), numbers(m, "X", {0.0, 0.0}),
          scalar(m.var("HV")),       scalar(m.var("HL"))};
}

// At 80 C the K-values are 1/P and p/P with p = 10^-0.4. With vapour fraction 1/2 the Rachford-Rice
// equation 0.4 (1 - P)/(1 + P) + 0.6 (p - P)/(p + P) = 0 becomes P^2 + 0.2 (1 - p) P - p = 0.
TEST_F(RoutinePhysics, FlashAtTemperatureAndVapourFraction) {
  setTwoComponents();
  setComponents(R"(A"B")");
  const double p = std::pow(10.0, -0.4);
  const double pressure = (-0.2 * (1.0 - p) + std::sqrt(0.04 * (1.0 - p) * (1.0 - p) + 4.0 * p)) / 2.0;
  const double k[] = {1.0 / pressure, p / pressure}, z[] = {0.4, 0.6};
  double x[2], y[2];
  for (int i = 0; i < 2; ++i) {
    x[i] = z[i] / (1.0 + 0.5 * (k[i] - 1.0));
    y[i] = k[i] * x[i];
  }
  const double hv = (y[0] * 0.0001 + y[1] * 0.00015) * 55.0;  // from 25 C
  const double hl = x[0] * (0.0001 * 55.0 - 0.03) + x[1] * (0.00015 * 55.0 - 0.035);

  Caller m;
  auto proc = build<QZProc_PFLASHTV>(flashArguments(m, 80.0, 0.5));
  const auto out = solve(*proc);
  const double expected[] = {pressure, y[0], y[1], x[0], x[1], hv, hl};
  ASSERT_EQ(out.size(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(out[i], expected[i], 1e-12) << "output " << i;
  EXPECT_NEAR(out[1] + out[2], 1.0, 1e-14);
  EXPECT_NEAR(0.5 * out[1] + 0.5 * out[3], 0.4, 1e-14);  // material balance of A
  checkDerivativeRows(*proc, 1e-4);                      // the template's own finite differences
}

// At vapour fraction 0 the flash is the bubble point, P = sum z Psat, and at 1 the dew point,
// 1/P = sum z / Psat.
TEST_F(RoutinePhysics, FlashAtTheBubbleAndDewPoints) {
  setTwoComponents();
  setComponents(R"(A"B")");
  const double p = std::pow(10.0, -0.4);
  Caller m;
  auto bubble = build<QZProc_PFLASHTV>(flashArguments(m, 80.0, 0.0));
  const auto b = solve(*bubble);
  EXPECT_NEAR(b[0], 0.4 + 0.6 * p, 1e-14);
  EXPECT_NEAR(b[1], 0.4 / b[0], 1e-14);  // y = z Psat / P
  EXPECT_NEAR(b[3], 0.4, 1e-14);         // the liquid is the feed
  Caller n;
  auto dew = build<QZProc_PFLASHTV>(flashArguments(n, 80.0, 1.0));
  const auto d = solve(*dew);
  EXPECT_NEAR(d[0], 1.0 / (0.4 + 0.6 / p), 1e-14);
  EXPECT_NEAR(d[1], 0.4, 1e-14);  // the vapour is the feed
}

}  // namespace
}  // namespace physicstest
