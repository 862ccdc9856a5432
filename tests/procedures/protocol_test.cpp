#include <functional>

#include "tests/procedures/procedure_fixtures.h"

namespace proctest {
namespace {

// The class of every case: inputs T, P, an array of compositions and a parameter; two scalar outputs.
struct Site {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  QZ_VarParamProp* T = m.var("T");
  QZ_VarParamProp* P = m.var("P");
  std::vector<QZ_VarParamProp*> Y = m.vars("Y", labels({"A", "B"}));
  QZ_VarParamProp* TREF = m.param("TREF");
  QZ_VarParamProp* H = m.var("H");
  QZ_VarParamProp* CP = m.var("CP");
  QZ_VarParamProp* SPEC = &m.var("S")->SPEC;  // a facet: a property, not a variable
  Args good() const { return {scalar(T), scalar(P), array({2}, Y), scalar(TREF), scalar(H), scalar(CP)}; }
};

using Pass = std::function<void(QZ_DynamicProcExtensions&, Site&)>;

void goodPass(QZ_DynamicProcExtensions& x, Site& s) { pass(x, s.good()); }

// The first three arguments, then whatever the case does.
void start(QZ_DynamicProcExtensions& x, Site& s) {
  x.AddVariableArgument(s.T);
  x.AddVariableArgument(s.P);
}

struct BadList {
  const char* name;
  Pass counting;
  Pass storing;  // the storing pass, when the counting pass was good
};

const BadList kBadLists[] = {
    {"TooManyArguments",
     [](auto& x, auto& s) {
       goodPass(x, s);
       x.AddVariableArgument(s.H);
     },
     nullptr},
    {"TooFewArguments",
     [](auto& x, auto& s) {
       pass(x, {scalar(s.T), scalar(s.P), array({2}, s.Y), scalar(s.TREF), scalar(s.H)});
     },
     nullptr},
    {"NegativeExtent",
     [](auto& x, auto& s) {
       start(x, s);
       x.BeginArrayArgument();
       x.AddArrayDimension(-1);
     },
     nullptr},
    {"ConstantForAnOutput",
     [](auto& x, auto& s) {
       pass(x, {scalar(s.T), scalar(s.P), array({2}, s.Y), scalar(s.TREF), real(2.0), scalar(s.CP)});
     },
     nullptr},
    {"ScalarForAnArray",
     [](auto& x, auto& s) {
       pass(x, {scalar(s.T), scalar(s.P), scalar(s.Y[0])});
     },
     nullptr},
    {"ArrayForAScalar", [](auto& x, auto& s) { pass(x, {array({1}, {s.T})}); }, nullptr},
    {"TextForANumber", [](auto& x, auto&) { pass(x, {text("Countercurrent")}); }, nullptr},
    {"ExtraDimension",
     [](auto& x, auto& s) {
       start(x, s);
       x.BeginArrayArgument();
       x.AddArrayDimension(2);
       x.AddArrayDimension(2);
     },
     nullptr},
    {"ElementBeforeItsSize",
     [](auto& x, auto& s) {
       start(x, s);
       x.BeginArrayArgument();
       x.AddArrayElement(s.Y[0]);
     },
     nullptr},
    {"MissingElement",
     [](auto& x, auto& s) {
       pass(x, {scalar(s.T), scalar(s.P), array({3}, s.Y), scalar(s.TREF)});
     },
     nullptr},
    {"ExtraElement",
     [](auto& x, auto& s) {
       pass(x, {scalar(s.T), scalar(s.P), array({1}, s.Y), scalar(s.TREF)});
     },
     nullptr},
    {"NullElement", [](auto& x, auto&) { x.AddVariableArgument(nullptr); }, nullptr},
    {"StoringPassWithAConstant", goodPass,
     [](auto& x, auto& s) {
       pass(x, {scalar(s.T), scalar(s.P), array({2}, s.Y), real(25.0), scalar(s.H), scalar(s.CP)});
     }},
    {"StoringPassWithMoreElements", goodPass,
     [](auto& x, auto& s) {
       std::vector<QZ_VarParamProp*> three = s.Y;
       three.push_back(s.T);
       pass(x, {scalar(s.T), scalar(s.P), array({3}, three)});
     }},
    {"FacetForAnOutput",
     [](auto& x, auto& s) {
       pass(x, {scalar(s.T), scalar(s.P), array({2}, s.Y), scalar(s.TREF), scalar(s.H), scalar(s.SPEC)});
     },
     nullptr},
    {"StoringPassWithAFacet", goodPass,
     [](auto& x, auto& s) {
       pass(x, {scalar(s.T), scalar(s.P), array({2}, s.Y), scalar(s.TREF), scalar(s.SPEC), scalar(s.CP)});
     }},
    {"StoringPassCutShort", goodPass,
     [](auto& x, auto& s) {
       pass(x, {scalar(s.T), scalar(s.P)});
     }},
};

class BadArgumentList : public ProcedureTest, public ::testing::WithParamInterface<BadList> {};

// A list that does not fit the class is refused at the first fault: one error, a failure result, no
// equation, no registered call, and nothing written past what the class holds.
TEST_P(BadArgumentList, IsRefusedWithOneError) {
  const BadList& c = GetParam();
  Site s;
  int count = 5;
  if (!c.storing) {
    QZProc_PENTH_VAP counting(true, 0, &s.list);
    c.counting(counting, s);
    EXPECT_EQ(counting.CountProcedureNonZeros(&s.m, 1, count), kProcedureArgumentError);
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(s.m.Equations().registration().empty());
    EXPECT_LE(counting.DimensionCursor(), 1);
    EXPECT_EQ(errorCount(), 1u);
    tekmo::recorder().clear();
  }

  auto* proc = new QZProc_PENTH_VAP(false, 0, &s.list);
  c.counting(*proc, s);
  proc->EndArgumentPass();
  EXPECT_EQ(proc->WorkArray() == nullptr, c.storing == nullptr);  // a bad count makes no work array
  (c.storing ? c.storing : c.counting)(*proc, s);
  proc->EndArgumentPass();
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  proc->AddProcedureEquations(1, 7, p, q, count, &s.m, "E", 0);
  EXPECT_EQ(proc->ArgumentStatus(), kProcedureArgumentError);
  EXPECT_EQ(count, 5);
  EXPECT_TRUE(s.m.Equations().equations().empty());
  EXPECT_TRUE(s.m.Equations().procedureCalls().empty());
  const auto errors = tekmo::recorder().of(tekmo::EventKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0]->name.find("VX55IF_gpidvhx"), std::string::npos) << errors[0]->name;
  EXPECT_EQ(proc->Release(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadArgumentList, ::testing::ValuesIn(kBadLists),
                         [](const auto& info) { return std::string(info.param.name); });

// Procedure equations need the storing pass: a counting object cannot state them.
TEST_F(ProcedureTest, CountingObjectStatesNoEquations) {
  Site s;
  QZProc_PENTH_VAP counting(true, 0, &s.list);
  goodPass(counting, s);
  int count = 0;
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  counting.AddProcedureEquations(1, 7, p, q, count, &s.m, "E", 0);
  EXPECT_EQ(counting.ArgumentStatus(), kProcedureArgumentError);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(s.m.Equations().equations().empty());
  EXPECT_EQ(errorCount(), 1u);
}

// Without memory for the work array the object refuses the storing pass instead of writing into
// nothing.
TEST_F(ProcedureTest, RefusedWorkArrayStopsTheObject) {
  Site s;
  auto* proc = new QZProc_PENTH_VAP(false, 0, &s.list);
  goodPass(*proc, s);
  tekmo::failAllocationNumber(1);
  proc->EndArgumentPass();
  EXPECT_EQ(proc->WorkArray(), nullptr);
  EXPECT_EQ(proc->ArgumentStatus(), kProcedureArgumentError);
  goodPass(*proc, s);
  int count = 0;
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  proc->AddProcedureEquations(1, 7, p, q, count, &s.m, "E", 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(errorCount(), 2u);  // the refused allocation and the missing work array
  proc->Release();
}

}  // namespace
}  // namespace proctest
