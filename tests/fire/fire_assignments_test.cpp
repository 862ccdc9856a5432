// The fire model's starting values: every statement once in number order with the context of the
// call and the kind it is written with, the reads of values earlier statements or the user left, and
// the even composition over the component list as it stands.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "tests/fire/fire_fixture.h"

namespace {

using fire::FireTest;
using tekmo::EventKind;

using FireAssignments = FireTest;

// Keeps the recorded order and any repeats. Assignments recorded without a call context are passed
// over, so they cannot disturb the statement counts.
std::vector<const tekmo::Event*> statements() {
  std::vector<const tekmo::Event*> out;
  for (const tekmo::Event* e : tekmo::recorder().of(EventKind::Assign))
    if (e->hasContext) out.push_back(e);
  return out;
}

double real(const QZ_VarParamProp& p) { return p.Real(); }
// The flowsheet global behind a reference of the model.
template <class G>
auto& global(G& reference) {
  // The link must already be set. As the cast is to a reference, a linked object of another type
  // throws std::bad_cast instead of giving a null pointer.
  return dynamic_cast<typename G::target_type&>(*reference.GlobalLink());
}

TEST_F(FireAssignments, EveryStatementRunsOnceInOrderWithTheCallsContextAndItsKind) {
  struct Case {
    const char* components;
    int fractions;
  };
  // A double quote closes each component name, so the first text holds three. Statement 63 runs
  // once per component: three times there, and not at all for the null list.
  for (const Case& c : {Case{R"(A"B"C")", 3}, Case{nullptr, 0}}) {
    SCOPED_TRACE(c.components ? c.components : "no components");
    fresh();
    QZ_FIRECALCS& m = make({}, c.components);
    m.SetDims();
    // A planted result: getting -5 back shows that ExecuteAssignments hands on what its base
    // returns. The recorder is cleared after SetDims, so only the call's own events are examined.
    tekmo::baseResults().assignments = -5;
    tekmo::recorder().clear();
    EXPECT_EQ(m.ExecuteAssignments(5, 7), -5);
    // BaseA is one less than the first argument, 5 - 1 = 4, and BaseB is the second unchanged; the
    // events still carry 5 and 7.
    EXPECT_EQ(m.BaseA(), 4);
    EXPECT_EQ(m.BaseB(), 7);

    std::vector<int> numbers, expected;
    std::map<std::string, std::set<int>> kinds;
    for (const tekmo::Event* e : statements()) {
      EXPECT_TRUE(e->b == 7 && e->a == 5) << e->stmt << " " << e->name;
      EXPECT_EQ(e->outcome, "accepted") << e->stmt << " " << e->name;
      numbers.push_back(e->stmt);
      kinds[e->valueKind].insert(e->stmt);
    }
    for (int n = 1; n <= 62; ++n) expected.push_back(n);
    expected.insert(expected.end(), c.fractions, 63);
    EXPECT_EQ(numbers, expected);
    std::map<std::string, size_t> counts;
    for (const auto& [kind, numbers] : kinds) counts[kind] = numbers.size();
    // Statement 63 writes a real, so that kind has one number less without components. With them
    // the kinds add up to 36 + 14 + 2 + 4 + 4 + 3 = 63, one kind per statement.
    const size_t reals = c.fractions ? 36 : 35;
    EXPECT_EQ(counts, (std::map<std::string, size_t>{{"real", reals},
                                                     {"string", 14},
                                                     {"logical", 2},
                                                     {"integer", 4},
                                                     {"set", 4},
                                                     {"specification", 3}}));
    EXPECT_EQ(kinds["integer"], (std::set<int>{38, 39, 40, 62}));
    EXPECT_EQ(testsupport::problems(), std::vector<std::string>{});

    double sum = 0.0;
    for (const QZ_Matrix::Entry* e : m.Y.Entries()) {
      const auto* y = dynamic_cast<const QZ_VarParamProp*>(e->element);
      ASSERT_NE(y, nullptr);
      EXPECT_DOUBLE_EQ(y->Real(), 1.0 / 3.0);
      sum += y->Real();
    }
    if (c.fractions) {
      EXPECT_NEAR(sum, 1.0, 1e-15);
    }
  }
}

TEST_F(FireAssignments, ValuesAsWrittenAndReadFromEarlierStatements) {
  QZ_FIRECALCS& m = make({}, R"(A")");
  m.SetDims();
  m.ExecuteAssignments(1, 0);
  EXPECT_EQ(real(global(m.PI)), 3.141593);
  EXPECT_EQ(real(global(m.DEL_VL)), -0.005);
  // Both copies read the global DEL_VL, so the statement that sets it has to run before theirs.
  EXPECT_EQ(real(m.DEL_VL1), -0.005);
  EXPECT_EQ(real(m.DEL_VL2), -0.005);
  EXPECT_EQ(m.T.UPPER.Real(), 9726.85);
  EXPECT_EQ(m.T.LOWER.Real(), -253.15);
  EXPECT_EQ(real(m.PAMB), 1.01325);
  EXPECT_EQ(real(m.DISCHARGE_COEFFICIENT), 0.975);
  EXPECT_EQ(m.PAMB.SPEC.fv().Spec(), QZ_SPEC_FIXED);
  EXPECT_EQ(global(m.TAMB).SPEC.fv().Spec(), QZ_SPEC_FIXED);
  EXPECT_EQ(global(m.STRAVAIL).fv().Describe(), R"({"Liquid", "Solid", "Vapor"})");
  for (const char* option :
       {"INSULCREDIT", "DRAINCREDIT", "WATERSPRAYCREDIT", "PORTABLETANK", "REFRIGERATEDTANK"})
    EXPECT_STREQ(property(option).String(), "No") << option;
  EXPECT_STREQ(m.ORIENTATION.String(), "Vertical");
  EXPECT_STREQ(m.H_TYPE.String(), "Elliptical");
  EXPECT_STREQ(m.FIRESTANDARD.String(), "API-521");  // its type's default: no statement sets it

  // The copies follow the global as the user set it.
  std::string why;
  ASSERT_TRUE(tekmo::flowsheet().SetGlobalText("DEL_VL", "-0.25", &why)) << why;
  // This second run leaves the user's -0.25 in the global, and both copies take it in place of
  // -0.005.
  m.ExecuteAssignments(1, 0);
  EXPECT_EQ(real(m.DEL_VL1), -0.25);
  EXPECT_EQ(real(m.DEL_VL2), -0.25);
}

// The counts read the values that stand when their statements run: the library's 0, or the user's.
TEST_F(FireAssignments, TheReactionSetsFollowTheCounts) {
  struct Case {
    std::vector<fire::Setting> settings;
    int nrid;
    const char *nrtype, *ureactions;
  };
  // With nothing set, the counts are 0 and the sets empty. NURID = 3 makes NRID 3 and fills NRTYPE
  // and NURTYPE; NRUTOT = 2 fills only UREACTIONS.
  const Case cases[] = {
      {{}, 0, "{}", "{}"}, {{{"NURID", "3"}}, 3, "{1, 2, 3}", "{}"}, {{{"NRUTOT", "2"}}, 0, "{}", "{1, 2}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nrtype);
    fresh();
    QZ_FIRECALCS& m = make(c.settings);
    m.SetDims();
    m.ExecuteAssignments(1, 0);
    EXPECT_EQ(m.NRID.Integer(), c.nrid);
    EXPECT_EQ(m.NRTYPE.fv().Describe(), c.nrtype);
    EXPECT_EQ(m.NURTYPE.fv().Describe(), c.nrtype);
    EXPECT_EQ(m.UREACTIONS.fv().Describe(), c.ureactions);
  }
}

TEST_F(FireAssignments, AUsersCreditOutlivesTheDefault) {
  QZ_FIRECALCS& m = make({{"INSULCREDIT", "Yes"}, {"ORIENTATION", "Horizontal"}});
  m.SetDims();
  m.ExecuteAssignments(1, 0);
  EXPECT_STREQ(m.INSULCREDIT.String(), "Yes");
  EXPECT_STREQ(m.ORIENTATION.String(), "Horizontal");
  EXPECT_STREQ(m.DRAINCREDIT.String(), "No");
  for (const tekmo::Event* e : statements()) {
    // A statement that meets a user's value is still recorded; only its outcome differs from the
    // "accepted" that the first test finds when the user has set nothing.
    if (e->stmt == 48 || e->stmt == 53) {
      EXPECT_NE(e->outcome, "accepted") << e->stmt;
    }
  }
}

}  // namespace
