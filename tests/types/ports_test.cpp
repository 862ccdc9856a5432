// The port types: their properties and registration, the dimensions and assignments of each level,
// their place in the derivation chain, and the equation frames around the generic port's.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/equations.h"
#include "host/paths.h"
#include "host/print.h"
#include "host/run/driver.h"
#include "tests/types/ports_fixture.h"
#include "types/multiports/multiport.h"
#include "types/ports/heatport.h"
#include "types/ports/materialportrprev.h"

namespace {

using modelling::ModellingTest;
using tekmo::EventKind;

// One expected registration, compared field by field with a recorded AddProperty event.
struct Property {
  const char* name;
  const char* cls;
  const char* description;  // null: registered without one
  const char* form;         // the AddProperty that registered it
};

// clang-format off
const Property kMaterialPortRPREV[] = {
    {"F",           "QZ_FLOW_MOL",                    "Molar flow rate",             "Type"},
    {"Z",           "QZ_ARRAY_S<QZ_MOLEFRACTION>",    "Mole fractions",              "Type"},
    {"T",           "QZ_TEMPERATURE",                 "Temperature",                 "Type"},
    {"P",           "QZ_PRESSURE",                    "Pressure",                    "Type"},
    {"H",           "QZ_ENTH_MOL",                    "Molar enthalpy",              "Type"},
    {"V",           "QZ_VOL_MOL",                     "Molar Volume",                "Type"},
    {"T_MAX",       "QZ_Global<QZ_REALPARAMETER>",    "Temperature upper limit (C)", "Global"},
    {"T_MIN",       "QZ_Global<QZ_REALPARAMETER>",    "Temperature lower limit (C)", "Global"},
    {"AV",          "QZ_FRACTION",                    nullptr,                       "Type"},
    {"SLIP",        "QZ_NOTYPE",                      nullptr,                       "Type"},
    {"SEGMENTS",    "QZ_STRINGSET",                   nullptr,                       "Type"},
    {"SITES",       "QZ_INTEGERSET",                  nullptr,                       "Type"},
    {"ATTS",        "QZ_STRINGSET",                   nullptr,                       "Type"},
    {"SEGATTS",     "QZ_STRINGSET",                   nullptr,                       "Type"},
    {"SITEATTS",    "QZ_STRINGSET",                   nullptr,                       "Type"},
    {"SITESEGATTS", "QZ_STRINGSET",                   nullptr,                       "Type"},
    {"CATATTS",     "QZ_STRINGSET",                   nullptr,                       "Type"},
    {"CATSITEATTS", "QZ_STRINGSET",                   nullptr,                       "Type"},
    {"POLSCALAR",   "QZ_ARRAY_S<QZ_POLATTRIBUTES>",   nullptr,                       "Type"},
    {"POLSEG",      "QZ_ARRAY_SS<QZ_POLATTRIBUTES>",  nullptr,                       "Type"},
    {"POLSITE",     "QZ_ARRAY_IS<QZ_POLATTRIBUTES>",  nullptr,                       "Type"},
    {"POLSITESEG",  "QZ_ARRAY_SIS<QZ_POLATTRIBUTES>", nullptr,                       "Type"},
    {"CATSCALAR",   "QZ_ARRAY_S<QZ_POLATTRIBUTES>",   nullptr,                       "Type"},
    {"CATSITE",     "QZ_ARRAY_IS<QZ_POLATTRIBUTES>",  nullptr,                       "Type"},
    {"RSET",        "QZ_INTEGERSET",                  nullptr,                       "Type"},
    {"W",           "QZ_ARRAY_I<QZ_POS_LARGE>",       nullptr,                       "Type"},
    {"AVREV",       "QZ_FRACTION",                    nullptr,                       "Type"},
    {"TREV",        "QZ_TEMPERATURE",                 nullptr,                       "Type"},
    {"HREV",        "QZ_ENTH_MOL",                    nullptr,                       "Type"},
    {"ZREV",        "QZ_ARRAY_S<QZ_MOLEFRACTION>",    nullptr,                       "Type"},
};
// clang-format on

void expectRegistration(const QZ_Container& port, const std::vector<Property>& expected) {
  // Compares the recorded events with the table by position, so the order of registration counts
  // as much as the content. The recorder must hold nothing but this port's registrations when the
  // function is called.
  const auto added = tekmo::recorder().of(EventKind::AddProperty);
  // A fatal check, because the loop indexes both lists with the same i. It leaves this helper
  // only; the calling test goes on.
  ASSERT_EQ(added.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const tekmo::Event& e = *added[i];
    EXPECT_EQ(e.name, expected[i].name);
    EXPECT_EQ(e.detail, expected[i].cls);
    // A property registered without a description must be recorded as having none, which differs
    // from an empty text.
    EXPECT_EQ(e.description,
              expected[i].description ? std::optional<std::string>(expected[i].description) : std::nullopt);
    EXPECT_EQ(e.valueKind, expected[i].form);
    EXPECT_EQ(e.container, &port);  // no owner: on the port itself
    EXPECT_EQ(e.direction, 0);
    EXPECT_FALSE(e.flag);
  }
  // The events show the calls; this shows that the port's own list has also received the
  // properties.
  EXPECT_EQ(port.Properties().size(), expected.size());
}

using PortTest = ModellingTest;

// The table runs from the properties of the lower levels to AVREV, TREV, HREV and ZREV at the end,
// so a level that registered before its base would shift the rows and fail.
TEST_F(PortTest, MaterialPortRegistersItsThirtyPropertiesOnItselfInOrder) {
  QZ_MATERIALPORTRPREV port(true, nullptr);
  expectRegistration(port, {std::begin(kMaterialPortRPREV), std::end(kMaterialPortRPREV)});
  EXPECT_EQ(port.ConstructCalls(), 1);  // the generic port's registration ran once, first
}

TEST_F(PortTest, HeatPortRegistersItsHeatFlow) {
  QZ_HEATPORT port(true, nullptr);
  expectRegistration(port, {{"Q", "QZ_ENTHFLOW", "Heat flow rate", "Type"}});
}

// The constructor's first argument decides about registration. With false, the generic port's part
// does not run either, as the count of 0 shows.
TEST_F(PortTest, WithoutPropertiesNothingRegisters) {
  QZ_MATERIALPORTRPREV port(false, nullptr);
  EXPECT_TRUE(events(EventKind::AddProperty).empty());
  EXPECT_EQ(port.ConstructCalls(), 0);
}

// The second argument redirects registration: Q remains a member of port but is listed in owner.
// The owner is built with false so that its own Q does not appear in the list too.
TEST_F(PortTest, AnOwnerReceivesTheRegistrations) {
  QZ_HEATPORT owner(false, nullptr);
  QZ_HEATPORT port(true, &owner);
  ASSERT_EQ(owner.Properties().size(), 1u);
  EXPECT_EQ(owner.Properties()[0], &port.Q);
  EXPECT_TRUE(port.Properties().empty());
}

// Each material port level answers to its own description and passes other names down, so the most
// derived port accepts all six. The heat port shares only the generic "Port" with them.
TEST_F(PortTest, DerivesFromEveryDescriptionAlongItsChain) {
  QZ_MATERIALPORTRPREV material(false, nullptr);
  QZ_HEATPORT heat(false, nullptr);
  // The mixed spellings are deliberate: the comparison ignores case, while the tab and the version
  // suffix belong to the text.
  for (const char* name :
       {"Port MAINPORT\tV12", "port molefractionport\tv12", "Port MATERIALPORT\tV12",
        "PORT MATERIALPORTR\tV12", "Port MATERIALPORTRP\tV12", "Port MATERIALPORTRPREV\tV12"}) {
    EXPECT_TRUE(material.ContainerDerivesFrom(name)) << name;
    EXPECT_FALSE(heat.ContainerDerivesFrom(name)) << name;
  }
  EXPECT_TRUE(heat.ContainerDerivesFrom("pOrT hEaTpOrT\tV12"));
  EXPECT_FALSE(material.ContainerDerivesFrom("Port HEATPORT\tV12"));
  EXPECT_FALSE(material.ContainerDerivesFrom("MATERIALPORTRPREV"));  // the whole string, not the name
  EXPECT_TRUE(heat.ContainerDerivesFrom("Port"));                    // the generic port's answer
  EXPECT_STREQ(material.QZ_DefaultDESCRIPTION(), "Port MATERIALPORTRPREV\tV12");
}

// ---- dimensions and assignments -------------------------------------------------------------------

class MaterialPortAssignments : public ModellingTest {
 protected:
  // Gives the port four components and two reactions, dimensions its arrays, then empties the
  // recorder so that a test sees nothing but its own calls.
  void SetUp() override {
    ModellingTest::SetUp();
    std::string why;
    // In this notation a double quote closes each element, so the text yields the four names A, B,
    // C and D, and the next one the numbers 1 and 2.
    ASSERT_TRUE(port.ComponentList.SetUserText("A\"B\"C\"D\"", &why)) << why;
    ASSERT_TRUE(port.RSET.SetUserText("1\"2\"", &why)) << why;
    port.SetDims();
    tekmo::recorder().clear();
  }
  void TearDown() override {
    // Has to come before the base class's TearDown, which leaves the recorder empty; afterwards
    // there would be no errors left to find.
    EXPECT_TRUE(errors().empty());
    ModellingTest::TearDown();
  }

  // Built together with the fixture object, hence before SetUp runs, with its properties
  // registered on itself.
  QZ_MATERIALPORTRPREV port{true, nullptr};
};

// Dimensioning goes from the most derived level down: ZREV first, Z of the lowest array-holding
// level last. The assignments in the next test run the other way round.
TEST_F(MaterialPortAssignments, TheOwnArraysAreDimensionedBeforeTheBasesAre) {
  port.SetDims();
  std::vector<std::string> order;
  for (const tekmo::Event* e : events(EventKind::SetDim)) order.push_back(e->name);
  EXPECT_EQ(order, (std::vector<std::string>{"ZREV", "POLSCALAR", "POLSEG", "POLSITE", "POLSITESEG",
                                             "CATSCALAR", "CATSITE", "W", "Z"}));
  EXPECT_EQ(port.Z.ElementCount(), 4u);
  EXPECT_EQ(port.ZREV.ElementCount(), 4u);
  // W is indexed by RSET, which has two members, whereas Z and ZREV follow the four components.
  EXPECT_EQ(port.W.ElementCount(), 2u);
}

// Checks the full list of assignments in order, together with the context each level passes on.
// Every level calls its base with a lowered by one and b unchanged, and makes its own assignments
// after the base has returned.
TEST_F(MaterialPortAssignments, EachLevelAssignsAfterItsBaseWithItsOwnContext) {
  const int a = 100, b = 7;
  EXPECT_EQ(port.ExecuteAssignments(a, b), 0);
  // Six material port levels each take one off, so the generic port receives 94 from 100.
  EXPECT_EQ(port.BaseA(), a - 6);  // one level down per port type
  EXPECT_EQ(port.BaseB(), b);

  // T_MAX and T_MIN in the port are references. The assignments land on the parameters held by the
  // flowsheet, so the expected targets are those linked objects.
  auto* tMax = dynamic_cast<QZ_REALPARAMETER*>(port.T_MAX.GlobalLink());
  auto* tMin = dynamic_cast<QZ_REALPARAMETER*>(port.T_MIN.GlobalLink());
  ASSERT_TRUE(tMax && tMin);
  struct Row {
    const void* target;
    const char* facet;
    const char* value;
    const char* kind;
    int level;  // a - level is the context's a
    // Statement numbers start again at 1 on each level, and an assignment over a set uses one
    // number for all its elements.
    int stmt;
  };
  // The rows are listed in execution order, from the deepest assigning level, 5 (context 95), up
  // to the port's own level 0 (context 100). Together they make 20 assignments.
  std::vector<Row> expected;
  // Every mole fraction starts at one over the number of components: 1/4 gives 0.25.
  for (const char* c : {"A", "B", "C", "D"}) expected.push_back({port.Z.Find(c), "", "0.25", "real", 5, 1});
  expected.push_back({tMax, "", "9726.85", "real", 3, 1});
  expected.push_back({tMin, "", "-253.15", "real", 3, 2});
  expected.push_back({&port.AV, "", "1", "real", 3, 3});
  // The bounds of T take their values from the two limits, so these must have been assigned
  // earlier in the same level, as statements 1 and 2 are.
  expected.push_back({&port.T, "UPPER", "9726.85", "real", 3, 4});
  expected.push_back({&port.T, "LOWER", "-253.15", "real", 3, 5});
  expected.push_back({&port.SLIP, "", "1", "real", 2, 1});
  for (int i : {1, 2}) expected.push_back({port.W.Find(i), "LOWER", "-1", "integer", 1, 1});
  expected.push_back({&port.AVREV, "", "1", "real", 0, 1});
  expected.push_back({&port.TREV, "UPPER", "9726.85", "real", 0, 2});
  expected.push_back({&port.TREV, "LOWER", "-253.15", "real", 0, 3});
  for (const char* c : {"A", "B", "C", "D"})
    expected.push_back({port.ZREV.Find(c), "", "0.25", "real", 0, 4});
  expected.push_back({&port.F, "LOWER", "-1e+08", "real", 0, 5});

  const auto assigns = events(EventKind::Assign);
  // Fatal, since the loop below reads both lists at the same index.
  ASSERT_EQ(assigns.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("assignment " + std::to_string(i + 1));
    const tekmo::Event& e = *assigns[i];
    EXPECT_EQ(e.object, expected[i].target);
    EXPECT_EQ(e.facet, expected[i].facet);
    EXPECT_EQ(e.detail, expected[i].value);
    EXPECT_EQ(e.valueKind, expected[i].kind);
    EXPECT_TRUE(e.hasContext);
    EXPECT_EQ(e.b, static_cast<unsigned>(b));
    // For example, Z at level 5 must carry 95 and W at level 1 must carry 99. The event stores the
    // context unsigned, hence the cast.
    EXPECT_EQ(e.a, static_cast<unsigned>(a - expected[i].level));
    EXPECT_EQ(e.stmt, expected[i].stmt);
  }

  // The events above prove that the assignments were made; these lines prove that the values
  // arrived in the objects.
  EXPECT_DOUBLE_EQ(port.Z.FindElement("C")->Real(), 0.25);
  EXPECT_DOUBLE_EQ(port.T.UPPER.Real(), 9726.85);
  EXPECT_DOUBLE_EQ(port.TREV.LOWER.Real(), -253.15);
  EXPECT_DOUBLE_EQ(port.W.FindElement(2)->LOWER.Real(), -1.0);
  EXPECT_DOUBLE_EQ(port.F.LOWER.Real(), -1e8);
}

// A limit set by the user survives the port's own assignment of 9726.85, and the bounds of both
// temperatures are taken from the limit as it stands. T_MIN was not set, so the lower bound keeps
// its usual value.
TEST_F(MaterialPortAssignments, TheBoundsFollowTheLimitsTheFlowsheetHolds) {
  std::string why;
  ASSERT_TRUE(tekmo::flowsheet().SetGlobalText("T_MAX", "500", &why)) << why;
  port.ExecuteAssignments(10, 0);
  EXPECT_DOUBLE_EQ(port.T.UPPER.Real(), 500.0);
  EXPECT_DOUBLE_EQ(port.TREV.UPPER.Real(), 500.0);
  EXPECT_DOUBLE_EQ(port.T.LOWER.Real(), -253.15);
}

TEST_F(MaterialPortAssignments, WithoutComponentsOrReactionsNothingIsDividedOrBounded) {
  std::string why;
  // SetUp has already dimensioned the arrays for four components and two reactions, so emptying
  // the sets must be followed by SetDims before the arrays shrink.
  ASSERT_TRUE(port.ComponentList.SetUserText("", &why)) << why;
  ASSERT_TRUE(port.RSET.SetUserText("", &why)) << why;
  port.SetDims();
  tekmo::recorder().clear();
  port.ExecuteAssignments(10, 0);
  for (const tekmo::Event* e : events(EventKind::Assign)) {
    EXPECT_NE(e->detail, "0.25");
    // Looks at LOWER alone, since -1 is the bound given to the elements of W. Other facets are
    // replaced by an empty text and pass.
    EXPECT_NE(e->facet == "LOWER" ? e->detail : "", "-1");
  }
  // Of the 20 assignments with full sets, the four of Z, the four of ZREV and the two of W
  // disappear, which leaves 10.
  EXPECT_EQ(events(EventKind::Assign).size(), 10u);  // the scalars and bounds only
}

// A plain TEST without the fixture, so it clears the recorder itself beforehand and puts the
// generic base's answers back at the end.
TEST(PortAssignments, AHeatPortOnlyPassesTheContextDown) {
  QZ_HEATPORT port(true, nullptr);
  tekmo::recorder().clear();
  tekmo::baseResults().assignments = 3;
  // The 3 comes from the generic port and is returned as it is; the heat port adds no assignments
  // of its own.
  EXPECT_EQ(port.ExecuteAssignments(10, 2), 3);
  EXPECT_EQ(port.BaseA(), 9);
  EXPECT_TRUE(tekmo::recorder().of(EventKind::Assign).empty());
  // The answers are shared by everything in the process, so the 3 would otherwise still be there
  // after this test.
  tekmo::baseResults() = {};
}

// ---- equations ----------------------------------------------------------------------------------

TEST_F(PortTest, EachLevelReportsTheGenericPortsEquationCount) {
  QZ_MATERIALPORTRPREV port(true, nullptr);
  // Makes the generic port claim three equations. The six levels add none, so each has to record
  // the same 3 and the outermost call returns it.
  tekmo::baseResults().equations = 3;
  EXPECT_EQ(port.SetUpEquations(), 3);
  const auto counts = events(EventKind::SetLocalEqnCount);
  ASSERT_EQ(counts.size(), 6u);  // one per material port level
  for (const tekmo::Event* e : counts) EXPECT_EQ(e->number, 3);
  EXPECT_TRUE(port.Equations().registration().empty());
}

// A negative count is a failure. It must come back as it is, and no level may record it as an
// equation count.
TEST_F(PortTest, AFailingGenericPortIsReportedUnchanged) {
  QZ_HEATPORT port(true, nullptr);
  tekmo::baseResults().equations = -2;
  EXPECT_EQ(port.SetUpEquations(), -2);
  EXPECT_TRUE(events(EventKind::SetLocalEqnCount).empty());
}

TEST_F(PortTest, APortStatesNoEquation) {
  QZ_MATERIALPORTRPREV port(true, nullptr);
  ASSERT_EQ(port.SetUpEquations(), 0);
  // Both cursors start at the same buffer. With no equation there is no entry to write, so neither
  // may have moved afterwards.
  int64_t pattern[4] = {};
  int64_t* p = pattern;
  int64_t* q = pattern;
  EXPECT_EQ(port.JacPattern(p, q, nullptr), 0);
  EXPECT_EQ(p, pattern);
  EXPECT_EQ(q, pattern);
  // Each of the six levels resets its expressions once, even though none goes on to add an
  // equation or an operation.
  EXPECT_EQ(events(EventKind::ResetExpressions).size(), 6u);
  EXPECT_TRUE(events(EventKind::AddEquation).empty());
  EXPECT_TRUE(events(EventKind::AddOp).empty());
  EXPECT_TRUE(port.Equations().equations().empty());
}

// Takes a multiport with two connections through preparation, equation set-up and printing, and
// expects no equation, no output and no problem at any of the three objects.
TEST_F(PortTest, TheLifecycleRunsCleanOverAMultiportAndItsConnections) {
  QZ_QZ_MIMATERIALPORTRPREV feed;
  std::string why;
  ASSERT_TRUE(feed.ComponentList.SetUserText("A\"B\"C\"", &why)) << why;
  ASSERT_NE(feed.CreateConnectionPort("S1", 0), nullptr);
  ASSERT_NE(feed.CreateConnectionPort("S2", 0), nullptr);

  std::vector<std::string> problems;
  // Has to run before the tree is walked: the element counts and mole fractions checked at the end
  // depend on it, as nothing else here dimensions or assigns the connections.
  tekmo::prepare(feed, problems);
  const auto tree = tekmo::objectTree(feed);
  ASSERT_EQ(tree.size(), 3u);  // the multiport and its two connection ports
  for (const auto& [model, depth] : tree) {
    EXPECT_EQ(tekmo::stateEquations(*model, problems), std::make_pair(0, 0));
    EXPECT_TRUE(tekmo::crossCheck(model->Equations(), &feed).empty());
    std::ostringstream registration, equations;
    tekmo::printRegistration(registration, model->Equations(), &feed);
    tekmo::printEquations(equations, model->Equations(), &feed);
    EXPECT_EQ(registration.str(), "");
    EXPECT_EQ(equations.str(), "");
  }
  // The message is evaluated only when the check fails, that is when the list has a first element,
  // so front() is not called on an empty one.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_TRUE(tekmo::errorEvents(0).empty());
  auto* s1 = dynamic_cast<QZ_MATERIALPORTRPREV*>(feed.FindConnectionPort("S1"));
  ASSERT_NE(s1, nullptr);
  // The path is given relative to the multiport, with the connection's name as the index.
  EXPECT_EQ(tekmo::pathOf(s1->F, &feed), "CONNECTION(\"S1\").F");
  EXPECT_EQ(s1->ZREV.ElementCount(), 3u);  // the connection follows the multiport's components
  // One over three components. A third has no exact binary form, hence the small tolerance.
  EXPECT_NEAR(s1->Z.FindElement("B")->Real(), 1.0 / 3.0, 1e-15);
}

}  // namespace
