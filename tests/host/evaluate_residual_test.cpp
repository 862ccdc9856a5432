// Residuals of stated equations at the current values, checked against hand calculations.
#include <gtest/gtest.h>

#include <cmath>

#include "host/evaluate.h"
#include "tests/host/equations_fixture.h"

namespace {

// The tests state the tank's equations first and set values afterwards, which works because a
// residual reads its variables when it is computed.
class Residuals : public eqtest::TankTest {};

// Taking the common base lets one helper set variables, parameters and derivatives alike.
void set(QZ_VarParamProp& v, double x) { v.SetCurrentValue(x); }

TEST_F(Residuals, OfTheTanksEquations) {
  state();
  auto* element = dynamic_cast<testlib::QZ_PROPS*>(tank.PVAP.Find(1));
  ASSERT_NE(element, nullptr);
  set(tank.T, 300.0);
  set(element->T, 310.5);
  set(*dynamic_cast<QZ_VarParamProp*>(tank.Z.Find("A")), 0.25);
  set(*dynamic_cast<QZ_VarParamProp*>(tank.Z.Find("B")), 0.5);
  set(tank.QCUM, 2.0);
  set(dynamic_cast<QZ_VarParamProp&>(tank.QCUM.DERIVATIVE()), -0.5);

  const auto& eqs = tank.Equations();
  // residualOf takes a position in the list, not an equation index, since the two branches of a
  // block share indices. An unknown name fails the test and returns a default Evaluation, so the
  // remaining checks still run.
  auto residual = [&](const char* name) {
    const auto& list = eqs.equations();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].name == name) return tekmo::residualOf(eqs, i);
    ADD_FAILURE() << name;
    return tekmo::Evaluation{};
  };
  // 310.5 - 300.0 = 10.5.
  EXPECT_DOUBLE_EQ(residual("QZ_Eqn1").value, 10.5);     // PVAP(1).T - T
  // -1.0 + 0.25 + 0.5 = -0.25.
  EXPECT_DOUBLE_EQ(residual("QZ_Eqn199").value, -0.25);  // -1.0 + sum[Z("A"), Z("B")]
  // -0.5 + 2.0 = 1.5.
  EXPECT_DOUBLE_EQ(residual("QZ_Eqn449").value, 1.5);    // $QCUM + QCUM
  // This equation is in the block's second branch, the one above in its first. Both have a
  // residual at the same values, because residualOf does not choose a branch.
  EXPECT_DOUBLE_EQ(residual("QZ_Eqn451").value, 2.0);    // single(QCUM)

  // The block's condition: abs(-1.0 + SOLMODE) >= 1e-05.
  std::string why;
  auto condition = tekmo::treeOf(eqs.conditionalBlocks()[0].condition, nullptr, false, &why);
  ASSERT_TRUE(condition) << why;
  EXPECT_EQ(tekmo::evaluate(*condition).value, 1.0);
  set(tank.SOLMODE, 1.0);
  // The same tree gives a new result, since it refers to SOLMODE and does not hold a copy:
  // abs(-1.0 + 1.0) is 0, below 1e-05, so the condition is false.
  EXPECT_EQ(tekmo::evaluate(*condition).value, 0.0);
}

TEST_F(Residuals, ProcedureEquationsGoThroughTheHook) {
  state();
  const auto& eqs = tank.Equations();
  const size_t first = eqs.procedureCalls()[0].begin;
  // With no hook set, a procedure equation has no residual and the error says why.
  const auto none = tekmo::residualOf(eqs, first);
  EXPECT_FALSE(none.ok);
  EXPECT_NE(none.error.find("procedure"), std::string::npos);

  // The hook gets the procedure and the output's number, counted from 1. Returning ten times that
  // number shows which output was asked for.
  tekmo::setProcedureResidual([](QZ_ProcedureType& proc, int sequence) {
    tekmo::Evaluation r;
    r.ok = std::string(proc.RoutineName()) == "VX55IF_spchrx";
    r.value = 10.0 * sequence;
    return r;
  });
  // The second equation of the call is output 2, so the hook returns 10.0 * 2.
  EXPECT_EQ(tekmo::residualOf(eqs, first + 1).value, 20.0);
  // The hook is not tied to the tank and would stay set for later tests, so it is cleared here.
  tekmo::setProcedureResidual(nullptr);
  // A position one past the last equation gives a failed result.
  EXPECT_FALSE(tekmo::residualOf(eqs, eqs.equations().size()).ok);
}

TEST(Evaluate, OperatorsOfTheHost) {
  const std::pair<const char*, double> cases[] = {
      {"2 ^ 10", 1024.0},
      {"neg(3)", -3.0},
      {"sqr(-1.0 + 3)", 4.0},
      {"max(2, 3.5)", 3.5},
      {"min(2, 3.5)", 2.0},
      {"abs(-2)", 2.0},
      {"exp(0)", 1.0},
      {"ln(1.0)", 0.0},
      {"f17(-2)", 0.0},
      {"f17(0.5)", 1.0},
      {"f31(1.0)", std::atan(1.0)},
      {"L46[1, 5, 3]", 5.0},
      {"L47[4, 1.5, 3]", 1.5},
      {"sum[]", 0.0},
      {"prod[2, 3, 4]", 24.0},
      {"(3 / 2) - 1", 0.5},
      {"3 > 2", 1.0},
      {"2 >= 3", 0.0},
      {"single(7)", 7.0},
      {"#3 * 2", 6.0},
  };
  for (const auto& [text, value] : cases) {
    std::string why;
    auto e = tekmo::parseExpression(text, &why);
    ASSERT_TRUE(e) << text << ": " << why;
    const auto r = tekmo::evaluate(*e);
    // A failed assertion ends the whole table, so the text is streamed to show which row stopped
    // it.
    ASSERT_TRUE(r.ok) << text << ": " << r.error;
    EXPECT_DOUBLE_EQ(r.value, value) << text;
  }
}

TEST(Evaluate, TermsWithoutANumberHaveNoValue) {
  // All four parse, so the failure comes from evaluation: a name bound to no object, a text beside
  // a number, an empty L46 list (unlike sum[], which is 0), and a set used as a number.
  for (const char* text : {"T - 1", "\"Off\" + 1", "L46[]", "{1, 2} + 1"}) {
    auto e = tekmo::parseExpression(text);
    ASSERT_TRUE(e) << text;
    const auto r = tekmo::evaluate(*e);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_FALSE(r.error.empty()) << text;
  }
}

// A text term compared with a string property, as an option test compares: ASCII case ignored. A
// text beside a number still has no value.
TEST(Evaluate, TextComparedWithAStringIgnoresCase) {
  QZ_STRINGPARAMETER credit(true);
  QZ_REALPARAMETER area(true);
  // The node keeps the object's address, so the property must outlive it, and its value is read at
  // evaluation.
  auto term = [](const QZ_VarParam& object) {
    tekmo::Expr e;
    e.kind = tekmo::Expr::Kind::Variable;
    e.object = &object;
    return e;
  };
  auto compare = [](int code, tekmo::Expr a, tekmo::Expr b) {
    tekmo::Expr e;
    e.code = code;
    e.args = {std::move(a), std::move(b)};
    return tekmo::evaluate(e);
  };
  auto text = [](const char* t) {
    tekmo::Expr e;
    e.kind = tekmo::Expr::Kind::Text;
    e.text = t;
    return e;
  };
  struct Case {
    const char* value;
    int code;
    double expected;
  };
  // An empty string is a value like any other: it compares unequal to "Yes" and does not fail.
  for (const Case& c : {Case{"Yes", EOP_EQ, 1.0}, Case{"yes", EOP_EQ, 1.0}, Case{"No", EOP_EQ, 0.0},
                        Case{"YES", EOP_NE, 0.0}, Case{"No", EOP_NE, 1.0}, Case{"", EOP_EQ, 0.0}}) {
    SCOPED_TRACE(std::string(c.value) + " code " + std::to_string(c.code));
    credit.SetCurrentValue(c.value);
    // Both orders are tried, so the text may stand on either side of the operator.
    for (const auto& r :
         {compare(c.code, text("Yes"), term(credit)), compare(c.code, term(credit), text("Yes"))}) {
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_EQ(r.value, c.expected);
    }
  }
  EXPECT_FALSE(compare(EOP_EQ, text("Yes"), term(area)).ok);
  // Even beside a string property, a text has no value under the greater-than operator.
  EXPECT_FALSE(compare(EOP_GT, text("Yes"), term(credit)).ok);
}

}  // namespace
