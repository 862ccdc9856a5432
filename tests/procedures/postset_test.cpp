#include "tests/procedures/call_fixtures.h"

namespace calltest {
namespace {

// The mixed call: a real constant, the flagged integer, a flagged 2 x 1 array, a text constant, the
// flagged scalar S, a flagged array of two texts and the unflagged scalar U. Word layout: 0 constant,
// 1 integer, 2-3 array, 4-8 text, 9 S, 10-19 texts, 20 U, 21-22 outputs.
struct Site {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  SolverInteger count;
  SolverText first, second;
  std::vector<QZ_VarParamProp*> R = m.vars("R", labels({"1", "2"}));
  QZ_VarParamProp* S = m.var("S");
  QZ_VarParamProp* P = m.param("P");
  QZ_VarParamProp* U = m.var("U");
  Site() {
    set(R[0], 1.0);
    set(R[1], 2.0);
    set(S, 3.0);
    set(P, 3.0);
    set(U, 8.0);
    first.SetCurrentValue("KEEP");
    second.SetCurrentValue("OLD");
    std::string why;
    EXPECT_TRUE(R[1]->SetUserValue(VXValue::FromReal(2.0), &why)) << why;
  }
};

struct PostsetCase {
  const char* name;
  bool integerConstant;  // the flagged integer passed as a constant
  bool hostAnswer;       // the host's PostsetInputs
  bool parameterForS;    // a parameter (no solver variable) in S's place
  std::vector<std::string> notified;
};

void PrintTo(const PostsetCase& c, std::ostream* os) { *os << c.name; }

class Postset : public CallTest, public ::testing::WithParamInterface<PostsetCase> {};

const PostsetCase kCases[] = {
    {"FlaggedInputsWrittenBack", false, true, false, {"count", "R2", "S", "text"}},
    {"ConstantInBetweenIsPassedOver", true, true, false, {"R2", "S", "text"}},
    {"NotASolverVariable", false, true, true, {"count", "R2", "text"}},
    {"HostSaysNo", false, false, false, {}},
};

// The routine changes every input word. Only flagged inputs passed as variables that are solver
// variables take the new values; an unchanged element, an empty text field, an unflagged input and a
// constant are passed over without losing the pairing of the elements after them. A default-assigned
// value is assigned, a user's value set; each write is reported to the update controller.
TEST_P(Postset, WritesBackWhereTheFlagsSay) {
  const PostsetCase& c = GetParam();
  tekmo::procedureHostAnswers().postsetInputs = c.hostAnswer;
  Controller controller;
  tekmo::setUpdateController(&controller);
  Site s;
  QZ_VarParamProp* inS = c.parameterForS ? s.P : s.S;
  CMIXED proc(false, CMIXED::kSetMode, &s.list);
  passTwice(proc, {real(1.0), c.integerConstant ? integer(0) : scalar(&s.count), array({2, 1}, s.R),
                   text("ABC"), scalar(inS), array({2}, {&s.first, &s.second}), scalar(s.U),
                   scalar(s.m.var("Y1")), scalar(s.m.var("Y2"))});
  script().outputs = {0.0, 0.0};
  script().realEdits = {{0, 99.0}, {2, 1.0}, {3, 9.5}, {9, 4.25}, {20, 100.0}};
  script().integerEdits = {{1, 7}};
  script().textEdits = {{10, ""}, {15, "XY  "}};
  tekmo::recorder().clear();
  ASSERT_EQ(proc.CallRoutine(QZ_ProcedureType::CallOutputs, true), 0);

  const bool on = c.hostAnswer;
  EXPECT_EQ(s.count.Integer(), on && !c.integerConstant ? 7 : 0);
  EXPECT_EQ(s.R[0]->Real(), 1.0);
  EXPECT_EQ(s.R[1]->Real(), on ? 9.5 : 2.0);
  EXPECT_EQ(inS->Real(), on && !c.parameterForS ? 4.25 : 3.0);
  EXPECT_STREQ(s.first.String(), "KEEP");
  EXPECT_STREQ(s.second.String(), on ? "XY" : "OLD");
  EXPECT_EQ(s.U->Real(), 8.0);

  std::vector<std::string> notified;
  for (QZ_VarParamProp* v : controller.notified)
    notified.push_back(v == &s.count    ? "count"
                       : v == s.R[1]    ? "R2"
                       : v == inS       ? "S"
                       : v == &s.second ? "text"
                                        : "?");
  EXPECT_EQ(notified, c.notified);
  // S took its value through an assignment, R2 (the user's) through SetCurrentValue.
  size_t assignsToS = 0, assignsToR2 = 0;
  for (const auto* e : tekmo::recorder().of(tekmo::EventKind::Assign)) {
    assignsToS += e->object == inS;
    assignsToR2 += e->object == s.R[1];
  }
  EXPECT_EQ(assignsToS, on && !c.parameterForS ? 1u : 0u);
  EXPECT_EQ(assignsToR2, 0u);
}

INSTANTIATE_TEST_SUITE_P(All, Postset, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The calls of a finite-difference pass write nothing back: only the perturbed variable is restored
// after each, so a write-back would leave the inputs out of step with the outputs kept for the base
// point. The base call's write-back stands.
TEST_F(CallTest, NoWriteBackInsideFiniteDifferences) {
  tekmo::procedureHostAnswers().postsetInputs = true;
  Controller controller;
  tekmo::setUpdateController(&controller);
  Division d;
  auto& [m, a, b, y] = d;
  CDIVFD proc(false, CDIVFD::kSetMode);
  passTwice(proc, {scalar(a), scalar(b), scalar(y)});
  script().realEdits = {{0, 10.0}};  // each call moves a to 10 plus the calls before it
  script().countedEdits = true;
  std::vector<double> rows(3);
  int position = 0;
  ASSERT_EQ(proc.ProcJacobian(rows.data(), &position), 0);
  EXPECT_EQ(script().calls.size(), 3u);
  EXPECT_EQ(controller.notified, (std::vector<QZ_VarParamProp*>{a}));
  EXPECT_EQ(a->Real(), 10.0);

  std::vector<double> residual(1);
  position = 0;
  ASSERT_EQ(proc.ProcResiduals(residual.data(), &position), 0);
  EXPECT_EQ(script().calls.size(), 3u);
  EXPECT_EQ(residual[0], y->Real() - 10.0 / 4.0);
}

}  // namespace
}  // namespace calltest
