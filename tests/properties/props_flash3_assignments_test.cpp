// The three-phase flash's assignments: the statements in order around the two passes of the
// key-component index set, what a run without components leaves out, the key components' names (also
// of a key component added between two runs) and the polymer switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "declarations/assignments/program.h"
#include "tests/properties/props_flash3_fixture.h"

namespace {

using namespace properties;
using namespace properties::flash3;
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

class Flash3Assignments : public Flash3Test {
 protected:
  // A dimensioned flash, no assignments run yet.
  QZ_PROPS_FLASH3& make(const char* components, const char* segments = nullptr) {
    testsupport::resetHost();
    model = std::make_unique<Ref<>>(type("PROPS_FLASH3").factory());
    if (components) setText(m().ComponentList, components);
    if (segments) m().ComponentList.Options()("SEGMENTS").Set(QZ_StrSetValue(segments));
    m().SetDims();
    return flash();
  }
  // The statements of one ExecuteAssignments(1, 0), in order.
  std::vector<Statement> run() {
    tekmo::recorder().clear();
    m().ExecuteAssignments(1, 0);
    return statements();
  }
  // KEYCOMPSA's elements as index=text.
  std::vector<std::string> keyElements() {
    std::vector<std::string> out;
    for (const QZ_Matrix::Entry* e : flash().KEYCOMPSA.Entries()) {
      auto* text = dynamic_cast<QZ_VarParamProp*>(e->element);
      out.push_back(e->index.at(0) + "=" + (text ? text->String() : "?"));
    }
    return out;
  }
};

TEST_F(Flash3Assignments, ThreeComponentsRunEveryStatementBetweenTheTwoPasses) {
  make(R"(A"B"C")");
  tekmo::baseResults().assignments = -5;
  tekmo::recorder().clear();
  EXPECT_EQ(m().ExecuteAssignments(7, 3), -5);
  EXPECT_EQ(m().BaseA(), 6);
  tekmo::baseResults().assignments = 0;
  for (const tekmo::Event* e : events(EventKind::Assign)) EXPECT_TRUE(e->b == 3 && e->a == 7) << e->name;

  const Statement keySet{10, "QZ_KEYCOMPSA_SET1", R"({"0"})", "pass 0"};
  std::vector<Statement> expected = {{1, "GLOBALFLASHBASIS", "\"Equation\"", "accepted"},
                                     {2, "GLOBALFLASHSMOOTHTOL", "1e-06", "accepted"},
                                     {3, "GLOBALLLSTABILITYCHECK", "\"On\"", "accepted"},
                                     {4, "GLOBALPROPDAMPING", "\"Off\"", "accepted"},
                                     {5, "GLOBALPROPMODE", "\"Rigorous\"", "accepted"},
                                     {6, "P_MAX", "500", "accepted"},
                                     {7, "P_MIN", "1e-05", "accepted"},
                                     {8, "T_MAX", "9726.85", "accepted"},
                                     {9, "T_MIN", "-253.15", "accepted"},
                                     keySet,
                                     {11, "PROPMODE", "\"Rigorous\"", "accepted"},
                                     {12, "EFFTYPE", "\"Vaporization\"", "accepted"},
                                     {13, "FLASHBASIS", "\"Equation\"", "accepted"},
                                     {14, "RIGOR", "\"FULL\"", "accepted"},
                                     {15, "PROPDAMPING", "\"Off\"", "accepted"},
                                     {16, "FLASHSMOOTHTOL", "1e-06", "accepted"},
                                     {17, "LLSTABILITYCHECK", "\"On\"", "accepted"},
                                     {18, "KEYCOMPS", "{}", "accepted"},
                                     {20, "VALIDPHASES", "\"Vapor-Liquid-Liquid\"", "accepted"},
                                     {21, "T.LOWER", "-253.15", "accepted"},
                                     {22, "T.UPPER", "9726.85", "accepted"},
                                     {23, "P.LOWER", "1e-05", "accepted"},
                                     {24, "P.UPPER", "500", "accepted"}};
  struct PerComponent {
    int number;
    const char* array;
    const char* facet;
    const char* value;
  };
  const char* third = "0.3333333333333333";
  auto each = [&](std::initializer_list<PerComponent> rows) {
    for (const PerComponent& r : rows)
      for (const char* c : {"A", "B", "C"})
        expected.push_back(
            {r.number, std::string(r.array) + "(\"" + c + "\")" + r.facet, r.value, "accepted"});
  };
  each({{25, "X1", "", third}, {26, "X2", "", third}, {27, "Y", "", third}, {28, "Z", "", third}});
  expected.push_back({29, "VFR.LOWER", "-1", "accepted"});
  expected.push_back({30, "VFR.UPPER", "1001", "accepted"});
  each({{31, "EFF1", ".SPEC", "spec 4"},
        {32, "EFF1", "", "1"},
        {33, "EFF2", ".SPEC", "spec 4"},
        {34, "EFF2", "", "1"},
        {35, "RESID", ".SPEC", "spec 4"},
        {36, "RESID", "", "0"}});
  expected.push_back({37, "POLYMERPROP", "\"No\"", "accepted"});
  expected.push_back({10, "QZ_KEYCOMPSA_SET1", R"({"0"})", "pass 1"});
  EXPECT_EQ(statements(), expected);
  EXPECT_EQ(problems(), std::vector<std::string>{});

  // The bounds of VFR are integer values; the fixed values hold with code 4.
  for (const tekmo::Event* e : events(EventKind::Assign)) {
    if (e->stmt == 29 || e->stmt == 30) {
      EXPECT_EQ(e->valueKind, "integer") << e->stmt;
    }
  }
  EXPECT_EQ(flash().VFR.LOWER.Real(), -1.0);
  EXPECT_EQ(flash().VFR.UPPER.Real(), 1001.0);
  for (QZ_BASE_S* array : std::vector<QZ_BASE_S*>{&flash().EFF1, &flash().EFF2, &flash().RESID}) {
    auto* element = dynamic_cast<QZ_REALVARIABLE*>(array->Find("C"));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->SPEC.Integer(), 4);
  }
  EXPECT_EQ(QZ_PROPS_FLASH3::AssignmentStatements().numbers().back(), 38);
}

// No component: no fraction, efficiency or residual, so nothing divides by zero; KEYCOMPSA keeps the
// one element "0" of its index set.
TEST_F(Flash3Assignments, NoComponentMakesNoPerComponentStatement) {
  make(nullptr);
  std::vector<int> numbers;
  for (const Statement& s : run()) numbers.push_back(s.number);
  EXPECT_EQ(numbers, (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                       15, 16, 17, 18, 20, 21, 22, 23, 24, 29, 30, 37, 10}));
  EXPECT_EQ(keyElements(), std::vector<std::string>{"0="});
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

// Statement 19 names the element of each key component; the element of a key component added between
// two runs exists by then, as the array follows the set that pass 0 fills.
TEST_F(Flash3Assignments, AKeyComponentAddedBetweenTwoRunsNamesItsOwnElement) {
  QZ_PROPS_FLASH3& f = make(R"(A"B"C")");
  run();
  EXPECT_EQ(keyElements(), std::vector<std::string>{"0="});

  setText(f.KEYCOMPS, R"(B")");
  std::vector<Statement> keys;
  for (const Statement& s : run())
    if (s.number == 10 || s.number == 18 || s.number == 19) keys.push_back(s);
  const std::vector<Statement> expected = {{10, "QZ_KEYCOMPSA_SET1", R"({"0", "B"})", "pass 0"},
                                           {18, "KEYCOMPS", "{}", "overridden by the user's value"},
                                           {19, "KEYCOMPSA(\"B\")", "\"B\"", "accepted"},
                                           {10, "QZ_KEYCOMPSA_SET1", R"({"0", "B"})", "pass 1"}};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(keyElements(), (std::vector<std::string>{"0=", "B=B"}));
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

// Statement 38 reads POLYMERPROP after statement 37, without regard to case: a container's "yes"
// makes the properties rigorous though the flowsheet says "Local"; otherwise 11 is the last word.
TEST_F(Flash3Assignments, APolymerFlashIsRigorousWhateverTheFlowsheetSays) {
  for (const char* polymer : {static_cast<const char*>(nullptr), "yes"}) {
    SCOPED_TRACE(polymer ? polymer : "none");
    QZ_PROPS_FLASH3& f = make(R"(A")");
    apply({{"GLOBALPROPMODE", "Local", true}});
    if (polymer) {
      QZ_Value container(polymer, 0, 5, 9);
      f.POLYMERPROP.Assign(&container);
    }
    const std::vector<Statement> made = run();
    EXPECT_STREQ(f.PROPMODE.String(), polymer ? "Rigorous" : "Local");
    EXPECT_EQ(made[made.size() - 2].number, polymer ? 38 : 37) << made[made.size() - 2];
  }
}

}  // namespace
