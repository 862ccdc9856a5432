// The fire geometry: the fire liquid level, the wetted wall area (from the wetted-area routine) and
// the wetted area for fire calculations. The orientation and the standard pick one of four cases;
// run-time conditionals compare the elevation, and the top of the liquid or of the vessel, with the
// height that the standard counts above the flame. Every case takes three positions.
#include "models/fire/firecalcs_equations.h"
#include "models/reactor/equations/procedure_sites.h"

namespace fire_equations {

using namespace decl;

namespace {

constexpr int kGeometryGroup = 37;

// The two vertical cases differ only in the height above the flame and in their names and tags.
struct VerticalCase {
  double height;
  const char* above;        // the elevation is above the height
  const char* liquidBelow;  // the top of the liquid is below it
  const char* headBelow;    // the head's area, when the top of the liquid is below the height
  const char* headAt;       // the head's area, otherwise
  const char* eqn[13];      // the equation and call names, in the order they stand
  int32_t tags[3];          // the three calls, in the same order
};

constexpr VerticalCase kVerticalApi521 = {
    7.62,
    "QZ_If6",
    "QZ_If7",
    "QZ_If8",
    "QZ_If10",
    {"QZ_Eqn13", "QZ_Eqn14", "QZ_Eqn15", "QZ_Eqn16", "QZ_Eqn17", "QZ_Eqn18", "QZ_Eqn19", "QZ_Eqn20",
     "QZ_Eqn21", "QZ_Eqn22", "QZ_Eqn23", "QZ_Eqn24", "QZ_Eqn25"},
    {363256656, 363252624, 363252848}};
constexpr VerticalCase kVerticalOther = {
    9.144,
    "QZ_If12",
    "QZ_If13",
    "QZ_If14",
    "QZ_If16",
    {"QZ_Eqn26", "QZ_Eqn27", "QZ_Eqn28", "QZ_Eqn29", "QZ_Eqn30", "QZ_Eqn31", "QZ_Eqn32", "QZ_Eqn33",
     "QZ_Eqn34", "QZ_Eqn35", "QZ_Eqn36", "QZ_Eqn37", "QZ_Eqn38"},
    {363254304, 363254640, 363256096}};

}  // namespace

void declareGeometry(Program& p) {
  const Expr EPS = global(&M::EPS), PI = global(&M::PI);
  const Expr ELEVATION = m(&M::ELEVATION), LEVEL = m(&M::LEVEL), D_TANK = m(&M::D_TANK);
  const Expr FIRELEVEL = m(&M::FIRELEVEL), AWETTED = m(&M::AWETTED), AFIRE = m(&M::AFIRE);
  const Expr H_TYPE = m(&M::H_TYPE);

  auto eq = [&](const char* name, Expr residual) { p.eq(name, kGeometryGroup, std::move(residual)); };
  // The wetted wall area of the vessel filled to the fire liquid level.
  auto wetted = [&](const char* name, int32_t tag) {
    p.procedure(call<QZProc_PWETAREAVES>(name, kGeometryGroup, tag,
                                         {arg(m(&M::FIRELEVEL)), arg(m(&M::L_TANK)), arg(m(&M::D_TANK)),
                                          arg(m(&M::ORIENTATION)), arg(m(&M::H_TYPE)), arg(m(&M::AWETTED))}));
  };
  // AFIRE as the wetted area less one head's area, a share of pi D^2.
  auto lessHead = [&](double share) { return AFIRE - max(EPS, AWETTED - share * ((PI * D_TANK) * D_TANK)); };
  const Expr wholeArea = AFIRE - max(EPS, AWETTED);

  auto vertical = [&](const VerticalCase& v) {
    const Expr height(v.height);
    // A vessel at grade loses one head's area unless its heads are flat.
    auto fireArea = [&](const char* name, const char* elliptical, const char* other, const char* whole) {
      p.conditional(
          name, (ELEVATION < EPS) && (text("Flat") != H_TYPE),
          [&] {
            p.when(is(&M::H_TYPE, "Elliptical"), [&] {
               eq(elliptical, lessHead(0.3450432495));
             }).otherwise([&] { eq(other, lessHead(0.5)); });
          },
          [&] { eq(whole, wholeArea); });
    };
    p.conditional(
        v.above, ELEVATION > height,
        [&] {
          eq(v.eqn[0], AFIRE - EPS);
          eq(v.eqn[1], FIRELEVEL - EPS);
          wetted(v.eqn[2], v.tags[0]);
        },
        [&] {
          p.conditional(
              v.liquidBelow, (ELEVATION + LEVEL) < height,
              [&] {
                eq(v.eqn[3], FIRELEVEL - max(EPS, LEVEL));
                wetted(v.eqn[4], v.tags[1]);
                fireArea(v.headBelow, v.eqn[5], v.eqn[6], v.eqn[7]);
              },
              [&] {
                eq(v.eqn[8], FIRELEVEL - max(EPS, height - ELEVATION));
                wetted(v.eqn[9], v.tags[2]);
                fireArea(v.headAt, v.eqn[10], v.eqn[11], v.eqn[12]);
              });
        });
  };

  p.when(is(&M::ORIENTATION, "Horizontal"), [&] {
     p.when(is(&M::FIRESTANDARD, "API-521"), [&] {
        p.conditional(
            "QZ_If3", ELEVATION > 7.62,
            [&] {
              eq("QZ_Eqn1", FIRELEVEL - EPS);
              wetted("QZ_Eqn2", 363255200);
              eq("QZ_Eqn3", AFIRE - EPS);
            },
            [&] {
              p.conditional(
                  "QZ_If4", (ELEVATION + D_TANK) < 7.62,
                  [&] {
                    eq("QZ_Eqn4", FIRELEVEL - max(EPS, LEVEL));
                    wetted("QZ_Eqn5", 363251840);
                    eq("QZ_Eqn6", wholeArea);
                  },
                  [&] {
                    eq("QZ_Eqn7", FIRELEVEL - max(EPS, 7.62 - ELEVATION));
                    wetted("QZ_Eqn8", 363252064);
                    eq("QZ_Eqn9", wholeArea);
                  });
            });
      }).otherwise([&] {
       // No height limit and no floor: the whole liquid level, three quarters of the area.
       eq("QZ_Eqn10", FIRELEVEL - LEVEL);
       wetted("QZ_Eqn11", 363256432);
       eq("QZ_Eqn12", AFIRE - max(EPS, 0.75 * AWETTED));
     });
   }).otherwise([&] {
    p.when(is(&M::FIRESTANDARD, "API-521"), [&] { vertical(kVerticalApi521); }).otherwise([&] {
      vertical(kVerticalOther);
    });
  });
}

}  // namespace fire_equations
