// The assignments of the vapour and liquid property submodels: the flowsheet limits and property
// mode, the bounds and equal fractions taken from them, the polymer switch and its effect on the mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "tests/properties/properties_fixture.h"

namespace {

using namespace properties;
using tekmo::EventKind;

// What the tests need to tell the two types apart: the name of the composition array.
template <class M>
struct Phase;
template <>
struct Phase<QZ_PROPS_VAPOR> {
  static constexpr const char* kType = "PROPS_VAPOR";
  static constexpr const char* kComposition = "Y";
  static QZ_BASE_S& composition(QZ_PROPS_VAPOR& m) { return m.Y; }
};
template <>
struct Phase<QZ_PROPS_LIQUID> {
  static constexpr const char* kType = "PROPS_LIQUID";
  static constexpr const char* kComposition = "X";
  static QZ_BASE_S& composition(QZ_PROPS_LIQUID& m) { return m.X; }
};

// One statement as the recorder shows it: number, target (with its facet), value, outcome.
struct Statement {
  int number;
  std::string target, value, outcome;
  bool operator==(const Statement&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Statement& s) {
  return out << s.number << " " << s.target << " = " << s.value << " (" << s.outcome << ")";
}

template <class M>
class SinglePhaseAssignments : public PropertiesTest {
 protected:
  // A factory-made object with the component list and its SEGMENTS option, dimensioned.
  void make(const char* components, const char* segments = nullptr) {
    model = std::make_unique<Ref<M>>(type(Phase<M>::kType).factory());
    if (components) setText((*model)->ComponentList, components);
    if (segments) (*model)->ComponentList.Options()("SEGMENTS").Set(QZ_StrSetValue(segments));
    (*model)->SetDims();
  }
  M& m() { return **model; }

  // The statements of one ExecuteAssignments(1, 0), in order.
  std::vector<Statement> run() {
    tekmo::recorder().clear();
    m().ExecuteAssignments(1, 0);
    return made();
  }
  std::vector<Statement> made() {
    std::vector<Statement> out;
    for (const tekmo::Event* e : events(EventKind::Assign))
      if (e->hasContext)
        out.push_back({e->stmt, e->name + (e->facet.empty() ? "" : "." + e->facet), e->detail, e->outcome});
    return out;
  }

  static std::vector<Statement> limits() {
    return {{1, "GLOBALPROPMODE", "\"Rigorous\"", "accepted"},
            {2, "P_MAX", "500", "accepted"},
            {3, "P_MIN", "1e-05", "accepted"},
            {4, "T_MAX", "9726.85", "accepted"},
            {5, "T_MIN", "-253.15", "accepted"},
            {6, "PROPMODE", "\"Rigorous\"", "accepted"},
            {7, "T.LOWER", "-253.15", "accepted"},
            {8, "T.UPPER", "9726.85", "accepted"},
            {9, "P.LOWER", "1e-05", "accepted"},
            {10, "P.UPPER", "500", "accepted"}};
  }
  static std::string composition(const char* c) {
    return std::string(Phase<M>::kComposition) + "(\"" + c + "\")";
  }
  static QZ_VarParamProp& global(const char* name) {
    return *dynamic_cast<QZ_VarParamProp*>(tekmo::flowsheet().FindGlobal(name));
  }

  std::unique_ptr<Ref<M>> model;
};

using Types = ::testing::Types<QZ_PROPS_VAPOR, QZ_PROPS_LIQUID>;
TYPED_TEST_SUITE(SinglePhaseAssignments, Types);

TYPED_TEST(SinglePhaseAssignments, ThreeComponentsTakeEqualFractionsAndTheBoundsComeFromTheGlobals) {
  this->make(R"(A"B"C")", R"(S1"S2")");
  tekmo::baseResults().assignments = -5;
  tekmo::recorder().clear();
  EXPECT_EQ(this->m().ExecuteAssignments(7, 3), -5);
  EXPECT_EQ(this->m().BaseA(), 6);
  EXPECT_EQ(this->m().BaseB(), 3);
  for (const tekmo::Event* e : this->events(EventKind::Assign))
    EXPECT_TRUE(e->b == 3 && e->a == 7) << e->name;

  std::vector<Statement> expected = this->limits();
  for (const char* c : {"A", "B", "C"})
    expected.push_back({11, this->composition(c), "0.3333333333333333", "accepted"});
  expected.push_back({12, "POLYMERPROP", "\"No\"", "accepted"});
  expected.push_back({13, "SEGMENTS", R"({"S1", "S2"})", "accepted"});
  EXPECT_EQ(this->made(), expected);

  // The variable types' wider bounds give way to the flowsheet's limits.
  EXPECT_EQ(this->m().T.LOWER.Real(), -253.15);
  EXPECT_EQ(this->m().T.UPPER.Real(), 9726.85);
  EXPECT_EQ(this->m().P.LOWER.Real(), 1e-05);
  EXPECT_EQ(this->m().P.UPPER.Real(), 500.0);
  EXPECT_EQ(this->global("T_MIN").Real(), -253.15);
  auto* b = dynamic_cast<QZ_VarParamProp*>(Phase<TypeParam>::composition(this->m()).Find("B"));
  ASSERT_NE(b, nullptr);
  EXPECT_DOUBLE_EQ(b->Real(), 1.0 / 3.0);
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

TYPED_TEST(SinglePhaseAssignments, AnEmptyComponentListMakesNoFractionStatement) {
  this->make(nullptr);
  std::vector<Statement> expected = this->limits();
  expected.push_back({12, "POLYMERPROP", "\"No\"", "accepted"});
  expected.push_back({13, "SEGMENTS", "{}", "accepted"});
  EXPECT_EQ(this->run(), expected);
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

// The copies read the globals when they run: after statement 1 has overridden a weaker value, and as
// the user set them, whose values no library statement replaces.
TYPED_TEST(SinglePhaseAssignments, TheCopiesReadTheGlobalsAsTheyStandThen) {
  this->make(R"(A")");
  QZ_Value weaker("Local", 0, 0, 1);
  this->m().GLOBALPROPMODE.GlobalLink()->Assign(&weaker);
  this->run();
  EXPECT_STREQ(this->m().PROPMODE.String(), "Rigorous");

  std::string why;
  ASSERT_TRUE(tekmo::flowsheet().SetGlobalText("GLOBALPROPMODE", "Local", &why)) << why;
  ASSERT_TRUE(tekmo::flowsheet().SetGlobalText("T_MAX", "400", &why)) << why;
  this->run();
  EXPECT_STREQ(this->m().PROPMODE.String(), "Local");
  EXPECT_EQ(this->m().T.UPPER.Real(), 400.0);
}

// Statement 14 follows POLYMERPROP as it stands after statement 12, without regard to case: a
// container's "yes" that prevails over the own "No" makes the mode rigorous whatever the global says.
TYPED_TEST(SinglePhaseAssignments, APolymerPhaseIsRigorous) {
  struct Case {
    const char* polymer;  // the container's value, or none
    const char* mode;
    bool statement14;
  };
  for (const Case& c : {Case{nullptr, "Local", false}, Case{"yes", "Rigorous", true},
                        Case{"Yes", "Rigorous", true}, Case{"No", "Local", false}}) {
    SCOPED_TRACE(c.polymer ? c.polymer : "none");
    testsupport::resetHost();
    this->make(R"(A")");
    std::string why;
    ASSERT_TRUE(tekmo::flowsheet().SetGlobalText("GLOBALPROPMODE", "Local", &why)) << why;
    if (c.polymer) {
      QZ_Value container(c.polymer, 0, 5, 9);
      this->m().POLYMERPROP.Assign(&container);
    }
    const std::vector<Statement> made = this->run();
    EXPECT_STREQ(this->m().PROPMODE.String(), c.mode);
    const Statement last = made.back();
    EXPECT_EQ(last.number == 14, c.statement14) << last;
    if (c.statement14) {
      EXPECT_EQ(last, (Statement{14, "PROPMODE", "\"Rigorous\"", "accepted"}));
      EXPECT_EQ(made[made.size() - 3],
                (Statement{12, "POLYMERPROP", "\"No\"", "overridden by an assignment with a larger a"}));
    }
  }
}

}  // namespace
