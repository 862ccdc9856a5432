// The liquid-liquid submodel's assignments: the statements in order around the two passes of the
// key-component index set, the key components' names (also of a key component added since the last
// dimensioning), the copies of the globals and the polymer switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/properties/props_lwe_lle_fixture.h"

namespace {

using namespace properties;
using tekmo::EventKind;

// One statement as the recorder shows it: number, target (with its facet), value, outcome (the pass
// for the index set).
struct Statement {
  int number;
  std::string target, value, outcome;
  bool operator==(const Statement&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Statement& s) {
  return out << s.number << " " << s.target << " = " << s.value << " (" << s.outcome << ")";
}

std::vector<Statement> statements() {
  std::vector<Statement> out;
  for (const tekmo::Event& e : tekmo::recorder().events()) {
    if (!e.hasContext) continue;
    if (e.kind == EventKind::Assign)
      out.push_back({e.stmt, e.name + (e.facet.empty() ? "" : "." + e.facet), e.detail, e.outcome});
    if (e.kind == EventKind::InitialiseInternalIndexSet)
      out.push_back({e.stmt, e.name, e.detail, "pass " + std::to_string(e.number)});
  }
  return out;
}

class LleAssignments : public TwoLiquidTest {
 protected:
  QZ_PROPS_LLE& make(const char* components) {
    model = std::make_unique<Ref<>>(type("PROPS_LLE").factory());
    auto& m = dynamic_cast<QZ_PROPS_LLE&>(**model);
    if (components) setText(m.ComponentList, components);
    m.SetDims();
    return m;
  }
  // The statements of one ExecuteAssignments(1, 0), in order.
  std::vector<Statement> run() {
    tekmo::recorder().clear();
    (*model)->ExecuteAssignments(1, 0);
    return statements();
  }
  static std::vector<std::string> keyElements(QZ_PROPS_LLE& m) {
    std::vector<std::string> out;
    for (const QZ_Matrix::Entry* e : m.KEYCOMPSA.Entries()) {
      auto* text = dynamic_cast<QZ_VarParamProp*>(e->element);
      out.push_back(e->index.at(0) + "=" + (text ? text->String() : "?"));
    }
    return out;
  }
};

TEST_F(LleAssignments, ThreeComponentsRunEveryStatementBetweenTheTwoPasses) {
  make(R"(A"B"C")");
  tekmo::baseResults().assignments = -5;
  tekmo::recorder().clear();
  EXPECT_EQ((*model)->ExecuteAssignments(7, 3), -5);
  EXPECT_EQ((*model)->BaseA(), 6);
  for (const tekmo::Event* e : events(EventKind::Assign)) EXPECT_TRUE(e->b == 3 && e->a == 7) << e->name;

  const Statement keySet{10, "QZ_KEYCOMPSA_SET1", R"({"0"})", "pass 0"};
  std::vector<Statement> expected = {{1, "C_TO_K", "273.15", "accepted"},
                                     {2, "GLOBALFLASHBASIS", "\"Equation\"", "accepted"},
                                     {3, "GLOBALFLASHSMOOTHTOL", "1e-06", "accepted"},
                                     {4, "GLOBALLLSTABILITYCHECK", "\"On\"", "accepted"},
                                     {5, "GLOBALPROPMODE", "\"Rigorous\"", "accepted"},
                                     {6, "P_MAX", "500", "accepted"},
                                     {7, "P_MIN", "1e-05", "accepted"},
                                     {8, "T_MAX", "9726.85", "accepted"},
                                     {9, "T_MIN", "-253.15", "accepted"},
                                     keySet,
                                     {11, "PROPMODE", "\"Rigorous\"", "accepted"},
                                     {12, "FLASHBASIS", "\"Equation\"", "accepted"},
                                     {13, "FLASHSMOOTHTOL", "1e-06", "accepted"},
                                     {14, "LLSTABILITYCHECK", "\"On\"", "accepted"},
                                     {15, "KEYCOMPS", "{}", "accepted"},
                                     {17, "T.LOWER", "-253.15", "accepted"},
                                     {18, "T.UPPER", "9726.85", "accepted"},
                                     {19, "P.LOWER", "1e-05", "accepted"},
                                     {20, "P.UPPER", "500", "accepted"}};
  struct PerComponent {
    int number;
    const char* array;
    const char* facet;
    const char* value;
  };
  const PerComponent rows[] = {{21, "X1", "", "0.3333333333333333"},
                               {22, "X2", "", "0.3333333333333333"},
                               {23, "Z", "", "0.3333333333333333"},
                               {24, "EFF", ".SPEC", "spec 4"},
                               {25, "EFF", "", "1"},
                               {26, "KLL_A", ".SPEC", "spec 4"},
                               {27, "KLL_B", ".SPEC", "spec 4"},
                               {28, "KLL_C", ".SPEC", "spec 4"},
                               {29, "KLL_D", ".SPEC", "spec 4"},
                               {30, "MWC", ".SPEC", "spec 4"},
                               {31, "VLSTDC", ".SPEC", "spec 4"}};
  for (const PerComponent& r : rows)
    for (const char* c : {"A", "B", "C"})
      expected.push_back({r.number, std::string(r.array) + "(\"" + c + "\")" + r.facet, r.value, "accepted"});
  expected.push_back({32, "POLYMERPROP", "\"No\"", "accepted"});
  expected.push_back({10, "QZ_KEYCOMPSA_SET1", R"({"0"})", "pass 1"});
  EXPECT_EQ(statements(), expected);
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(LleAssignments, AnEmptyComponentListMakesNoPerComponentStatement) {
  make(nullptr);
  for (const Statement& s : run()) EXPECT_TRUE(s.number < 21 || s.number > 31) << s;
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

// The user's key components join "0" in the index set in both passes and survive statement 15; each
// element holds its own name in the same run. A key component added since the last dimensioning has
// its element too: the array follows the set that pass 0 fills.
TEST_F(LleAssignments, KeyComponentsNameTheirOwnElementsInTheSameRun) {
  QZ_PROPS_LLE& m = make(R"(A"B"C")");
  std::vector<Statement> made = run();
  EXPECT_EQ(keyElements(m), std::vector<std::string>{"0="});

  setText(m.KEYCOMPS, R"(A"B")");
  made = run();
  std::vector<Statement> keys;
  for (const Statement& s : made)
    if (s.number == 10 || s.number == 15 || s.number == 16) keys.push_back(s);
  const std::vector<Statement> expected = {{10, "QZ_KEYCOMPSA_SET1", R"({"0", "A", "B"})", "pass 0"},
                                           {15, "KEYCOMPS", "{}", "overridden by the user's value"},
                                           {16, "KEYCOMPSA(\"A\")", "\"A\"", "accepted"},
                                           {16, "KEYCOMPSA(\"B\")", "\"B\"", "accepted"},
                                           {10, "QZ_KEYCOMPSA_SET1", R"({"0", "A", "B"})", "pass 1"}};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(keyElements(m), (std::vector<std::string>{"0=", "A=A", "B=B"}));

  setText(m.KEYCOMPS, R"(A"B"C")");
  made = run();
  EXPECT_EQ(keyElements(m), (std::vector<std::string>{"0=", "A=A", "B=B", "C=C"}));
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

// The options copy the globals as they stand then: the stability check is "On" from the global's
// default over the option's own "Off". A container's "yes" on POLYMERPROP makes the mode rigorous
// whatever the global says.
TEST_F(LleAssignments, CopiesFollowTheGlobalsAndAPolymerLiquidIsRigorous) {
  for (const char* polymer : {static_cast<const char*>(nullptr), "yes"}) {
    SCOPED_TRACE(polymer ? polymer : "none");
    testsupport::resetHost();
    QZ_PROPS_LLE& m = make(R"(A")");
    EXPECT_STREQ(m.LLSTABILITYCHECK.String(), "Off");
    apply({{"GLOBALPROPMODE", "Local", true}, {"GLOBALFLASHSMOOTHTOL", "0.001", true}});
    if (polymer) {
      QZ_Value container(polymer, 0, 5, 9);
      m.POLYMERPROP.Assign(&container);
    }
    const std::vector<Statement> made = run();
    EXPECT_STREQ(m.LLSTABILITYCHECK.String(), "On");
    EXPECT_EQ(m.FLASHSMOOTHTOL.Real(), 0.001);
    EXPECT_STREQ(m.PROPMODE.String(), polymer ? "Rigorous" : "Local");
    EXPECT_EQ(made[made.size() - 2].number, polymer ? 33 : 32) << made[made.size() - 2];
  }
}

// Through the lifecycle: the parameter fit takes the key components' elements as its last input,
// and a second run that adds one finds its element.
TEST_F(LleAssignments, TheFitTakesTheKeyComponentsOfEachRun) {
  auto keysInput = [&](QZ_ModelType& m) {
    const std::string call = sites(m).at("Loc_lle_par").call;
    return call.substr(call.find("LIQIDMETHOD, ") + 13);
  };
  QZ_ModelType& m = state("PROPS_LLE", R"(A"B"C")", {{"KEYCOMPS", R"(A"B")"}});
  EXPECT_EQ(keysInput(m), R"([3: KEYCOMPSA("0"), KEYCOMPSA("A"), KEYCOMPSA("B")]) out (DSID, LOCK1, LOCK2))");

  apply({{"KEYCOMPS", R"(A"B"C")"}});
  tekmo::recorder().clear();
  restate();
  EXPECT_EQ(
      keysInput(m),
      R"([4: KEYCOMPSA("0"), KEYCOMPSA("A"), KEYCOMPSA("B"), KEYCOMPSA("C")]) out (DSID, LOCK1, LOCK2))");
  EXPECT_EQ(problems(), std::vector<std::string>{});

  testsupport::resetHost();
  QZ_ModelType& none = state("PROPS_LLE", R"(A"B")", {});
  EXPECT_EQ(keysInput(none), R"([1: KEYCOMPSA("0")]) out (DSID, LOCK1, LOCK2))");
}

}  // namespace
