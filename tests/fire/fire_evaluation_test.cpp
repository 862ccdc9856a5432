// The fire model's equations at hand-calculated points, through the host's evaluator: the conditions
// select the expected equations, and every selected equation of the block is zero where the standard
// puts the heat load and the wetted area for fire calculations. Also the strict bounds of the
// conditions, each evaluated as stated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/fire/fire_fixture.h"

namespace {

using fire::FireTest;
using fire::Setting;

using FireEvaluation = FireTest;

bool has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The selected equations of one group offset.
std::vector<std::string> ofGroup(QZ_FIRECALCS& m, const std::vector<std::string>& selected, int offset) {
  std::vector<std::string> out;
  for (const auto& eq : m.Equations().equations())
    if (eq.offset == offset && has(selected, eq.name) && !has(out, eq.name)) out.push_back(eq.name);
  return out;
}

// Heat loads in GJ/hr with the credits "No" unless said, FACTOR and DRAINFACTOR 1 unless said.
TEST_F(FireEvaluation, HeatLoadsAtHandCalculatedPoints) {
  struct Case {
    std::string label;
    std::vector<Setting> settings;
    double afire, designp, envfactor, drainfactor, factor, heatload;
    std::vector<std::string> selected;  // the heat-load block's equations the conditions select
  };
  std::vector<Case> cases = {
      {"API-521", {}, 50, 1.0, 1.0, 1.0, 1.0, 6.3163383958, {"QZ_Eqn40", "QZ_Eqn42"}},
      {"API-521, drainage",
       {{"DRAINCREDIT", "Yes"}},
       50,
       1.0,
       1.0,
       1.0,
       1.0,
       3.8447277192,
       {"QZ_Eqn40", "QZ_Eqn41"}},
      {"API-2000, drainage and insulation",
       {{"FIRESTANDARD", "API-2000"}, {"DRAINCREDIT", "Yes"}, {"INSULCREDIT", "Yes"}},
       50,
       1.0,
       0.3,
       0.5,
       0.15,
       1.1081181588,
       {"QZ_Eqn43", "QZ_Eqn45", "QZ_Eqn54"}},
      {"NFPA-30, drainage just above its bound",
       {{"FIRESTANDARD", "NFPA-30"}, {"DRAINCREDIT", "Yes"}},
       18.580607,
       1.0,
       1.0,
       1.0,
       0.5,
       2.1101114864,
       {"QZ_Eqn50", "QZ_Eqn53"}},
  };
  // The chain of both other standards.
  struct Point {
    double afire, designp;
    const char* refrigerated;
    double heatload;
    const char* equation;
  };
  for (const char* standard : {"API-2000", "NFPA-30"})
    for (const Point& p :
         {Point{10, 1.0, "No", 2.2713052232, "QZ_Eqn53"}, Point{50, 1.0, "No", 7.3874543923, "QZ_Eqn54"},
          Point{100, 1.0, "No", 10.7618753254, "QZ_Eqn55"}, Point{300, 1.0, "No", 14.8669364795, "QZ_Eqn57"},
          Point{300, 1.0, "Yes", 16.7089674935, "QZ_Eqn56"}}) {
      const bool api2000 = std::string(standard) == "API-2000";
      std::vector<std::string> factors =
          api2000 ? std::vector<std::string>{"QZ_Eqn44", "QZ_Eqn46"} : std::vector<std::string>{"QZ_Eqn52"};
      factors.push_back(p.equation);
      cases.push_back(
          {std::string(standard) + " at " + std::to_string(p.afire) + ", refrigerated " + p.refrigerated,
           {{"FIRESTANDARD", standard}, {"REFRIGERATEDTANK", p.refrigerated}},
           p.afire,
           p.designp,
           1.0,
           1.0,
           1.0,
           p.heatload,
           factors});
    }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fresh();
    QZ_FIRECALCS& m = state(c.settings);
    set("AFIRE", c.afire);
    set("DESIGNP", c.designp);
    set("ENVFACTOR", c.envfactor);
    set("DRAINFACTOR", c.drainfactor);
    set("FACTOR", c.factor);
    set("HEATLOAD", c.heatload);
    const std::vector<std::string> chosen = ofGroup(m, selected(), 38);
    EXPECT_EQ(chosen, c.selected);
    for (const std::string& name : chosen) EXPECT_NEAR(residual(name), 0.0, 1e-9 * c.heatload) << name;
  }
}

// The strict bounds, by the stated conditions: the tests that a value exactly at a bound fails.
TEST_F(FireEvaluation, BoundsAsTheConditionsStateThem) {
  struct Case {
    const char* label;
    std::vector<Setting> settings;
    std::vector<std::pair<const char*, double>> values;
    std::vector<std::pair<const char*, double>> conditions;
  };
  const Setting api2000{"FIRESTANDARD", "API-2000"};
  const Case cases[] = {
      {"the smallest area", {api2000}, {{"AFIRE", 18.580608}}, {{"QZ_If29", 0}, {"QZ_If30", 1}}},
      {"the largest area",
       {api2000},
       {{"AFIRE", 260.128512}},
       {{"QZ_If29", 0}, {"QZ_If30", 0}, {"QZ_If31", 0}}},
      {"the design pressure",
       {api2000},
       {{"AFIRE", 300}, {"DESIGNP", 1.0821976}},
       {{"QZ_If31", 0}, {"QZ_If32", 0}}},
      {"above the design pressure", {api2000}, {{"AFIRE", 300}, {"DESIGNP", 1.0821977}}, {{"QZ_If32", 1}}},
      {"drainage at its own bound",
       {{"FIRESTANDARD", "NFPA-30"}, {"DRAINCREDIT", "yes"}},
       {{"AFIRE", 18.580606}},
       {{"QZ_If27", 0}, {"QZ_If29", 1}}},
      {"drainage between the two bounds",
       {{"FIRESTANDARD", "NFPA-30"}, {"DRAINCREDIT", "Yes"}},
       {{"AFIRE", 18.580607}},
       {{"QZ_If27", 1}, {"QZ_If29", 1}}},
      {"horizontal at the height",
       {{"ORIENTATION", "Horizontal"}},
       {{"ELEVATION", 7.62}, {"D_TANK", 2}},
       {{"QZ_If3", 0}, {"QZ_If4", 0}}},
      {"vertical at the height of the other standards",
       {api2000},
       {{"ELEVATION", 9.144}, {"LEVEL", 0}},
       {{"QZ_If12", 0}, {"QZ_If13", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fresh();
    state(c.settings);
    for (const auto& [name, x] : c.values) set(name, x);
    for (const auto& [name, holds] : c.conditions) EXPECT_EQ(condition(name), holds) << name;
  }
}

// The wetted area for fire calculations where the wetted wall area is 20 m2 and the vessel 2 m wide,
// at grade with its liquid below the height: one head's area comes off for the vertical vessel.
TEST_F(FireEvaluation, WettedAreaForFireCalculations) {
  struct Case {
    const char* label;
    std::vector<Setting> settings;
    double afire;
    const char* equation;
  };
  const Case cases[] = {
      {"vertical, elliptical heads", {}, 15.6640581707, "QZ_Eqn18"},
      {"vertical, hemispherical heads", {{"H_TYPE", "Hemispherical"}}, 13.716814, "QZ_Eqn19"},
      {"vertical, flat heads", {{"H_TYPE", "Flat"}}, 20.0, "QZ_Eqn20"},
      {"horizontal, NFPA-30", {{"ORIENTATION", "Horizontal"}, {"FIRESTANDARD", "NFPA-30"}}, 15.0, "QZ_Eqn12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fresh();
    QZ_FIRECALCS& m = state(c.settings);
    set("ELEVATION", 0.0);
    set("LEVEL", 1.0);
    set("D_TANK", 2.0);
    set("AWETTED", 20.0);
    set("FIRELEVEL", 1.0);
    set("AFIRE", c.afire);
    const std::vector<std::string> chosen = ofGroup(m, selected(), 37);
    EXPECT_TRUE(has(chosen, c.equation));
    for (const std::string& name : chosen) {
      if (name.find('[') != std::string::npos) continue;  // the routine's equation
      EXPECT_NEAR(residual(name), 0.0, 1e-9 * c.afire) << name;
    }
  }
}

}  // namespace
