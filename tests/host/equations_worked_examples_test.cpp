// The worked examples of expression emission, stated by the test library's tank: a guarded link, a
// procedure call and a conditional block, recorded call by call and printed as the tables write them.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/host/equations_fixture.h"

namespace {

using eqtest::eventsOf;
using tekmo::EventKind;

// Each test calls state() on the fixture's tank, which fills both the shared recorder and
// tank.Equations(). The same statement can therefore be checked twice: as a sequence of events,
// and as stored equations printed or turned into trees.
class WorkedExamples : public eqtest::TankTest {};

TEST_F(WorkedExamples, GuardedLinkIsOneEquationOfTwoTerms) {
  state();
  // Find gives a general object, so the cast is needed to reach the element's own T. It yields
  // null if the element is absent or of another type, and the test then stops before any
  // dereference.
  auto* element = dynamic_cast<testlib::QZ_PROPS*>(tank.PVAP.Find(1));
  ASSERT_NE(element, nullptr);
  // Filtering to these three kinds makes the equation's events adjacent: AddEquation at first[0],
  // the operator at first[1], and the two terms at first[2] and first[3].
  const auto calls = eventsOf({EventKind::AddEquation, EventKind::AddOp, EventKind::AddTerm});
  const auto first = std::find_if(calls.begin(), calls.end(), [&](auto* e) { return e->name == "QZ_Eqn1"; });
  ASSERT_LE(first + 4, calls.end());
  EXPECT_EQ((*first)->number, 0);  // the base counted no equation
  EXPECT_EQ((*first)->detail, "176");
  EXPECT_EQ(first[1]->kind, EventKind::AddOp);
  EXPECT_EQ(first[1]->detail, "20");
  EXPECT_EQ(first[2]->object, &element->T);
  EXPECT_EQ(first[3]->object, &tank.T);
  // The operator and both terms repeat the index given to AddEquation, here 0, which ties them to
  // the open equation.
  for (int k = 1; k < 4; ++k) EXPECT_EQ(first[k]->number, 0);

  const auto* eq = eqtest::find(tank.Equations(), "QZ_Eqn1");
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(tekmo::printStated(*eq, &tank), "PVAP(1).T - T");
  // Comparing trees does not depend on spacing or parentheses, unlike the printed text checked
  // just above.
  EXPECT_TRUE(tekmo::matches(eqtest::parsed("PVAP(1).T - T"), eqtest::treeOf(*eq, &tank)));
}

TEST_F(WorkedExamples, GuardThatFailsStatesNothing) {
  // The option has to be set and prepare run before state(), because the guard is decided while
  // the equations are being stated. Messages from this prepare go to a local list that no check
  // reads.
  ASSERT_TRUE(tank.VALIDPHASES.SetUserText("liquid-only", nullptr));
  std::vector<std::string> ignored;
  tekmo::prepare(tank, ignored);
  state();
  EXPECT_EQ(eqtest::find(tank.Equations(), "QZ_Eqn1"), nullptr);
  // The guard also skips the registration. The entry at 176, first in the full listing, is gone
  // and 286 moves to the front, so registration and expressions still agree.
  EXPECT_EQ(tank.Equations().registration().front().offset, 286);
  EXPECT_TRUE(problems.empty());
}

TEST_F(WorkedExamples, ProcedureCallAddsOneEquationPerOutputAndKeepsTheProcedure) {
  state();
  const auto& eqs = tank.Equations();
  ASSERT_EQ(eqs.procedureCalls().size(), 1u);
  const tekmo::ProcedureCall& call = eqs.procedureCalls()[0];
  ASSERT_NE(call.procedure, nullptr);
  EXPECT_EQ(call.offset, 294);
  // begin and end form a half-open range of positions in equations(), one position for each output
  // of the call.
  EXPECT_EQ(call.end - call.begin, 2u);
  EXPECT_GE(call.procedure->RefCount(), 1u);  // JacPattern let go of it; the host holds it

  // With these four kinds, each output takes nine adjacent events: AddEquation, AddProcExpression
  // and seven terms. The second output therefore starts at it[9], and the closing AddProcCall
  // stands at it[18].
  const auto seq = eventsOf(
      {EventKind::AddEquation, EventKind::AddProcExpression, EventKind::AddTerm, EventKind::AddProcCall});
  auto it = std::find_if(seq.begin(), seq.end(), [](auto* e) { return e->name == "QZ_Eqn284[1]"; });
  ASSERT_NE(it, seq.end());
  // The index is read from the event rather than written as a constant, so equations added ahead
  // of the call do not disturb the checks. The second output must follow at n + 1.
  const int n = static_cast<int>((*it)->number);
  // Output element, then the six input variables that are solver variables; constants give no term.
  const std::vector<const void*> terms1 = {tank.AV.Find("VAPOR"), &tank.P,      &tank.F_MAX, &tank.P_MIN,
                                           &tank.P_MAX,           &tank.DEL_PL, &tank.DEL_PU};
  EXPECT_EQ(it[1]->kind, EventKind::AddProcExpression);
  EXPECT_EQ(it[1]->name, "QZ_Eqn284");
  EXPECT_EQ(it[1]->detail, "1");
  EXPECT_EQ(it[1]->number, n);
  // Comparing addresses shows that each term names the tank's own variable in the expected order;
  // an equal name or value would not be enough.
  for (size_t k = 0; k < terms1.size(); ++k) EXPECT_EQ(it[2 + k]->object, terms1[k]) << k;
  const auto* second = it[2 + terms1.size()];
  EXPECT_EQ(second->name, "QZ_Eqn284[2]");
  EXPECT_EQ(second->number, n + 1);
  EXPECT_EQ(it[3 + terms1.size()]->detail, "2");
  EXPECT_EQ(it[4 + terms1.size()]->object, &tank.FV_OVER);
  // Two outputs of seven terms each give 4 + 2 * 7 = 18, the event right after the last term of
  // the second output.
  const auto* closing = it[4 + 2 * terms1.size()];
  EXPECT_EQ(closing->kind, EventKind::AddProcCall);
  EXPECT_EQ(closing->number, 294);

  // The registration counted the same equations and nonzeros: 2 x (6 solver inputs + 1).
  EXPECT_EQ(eqs.registration()[3].procNonZeros, 14);
  // The tank registers this call on itself and has no other, so its running total equals the
  // single entry's count.
  EXPECT_EQ(tank.m_procNonZeros, 14);
  EXPECT_TRUE(tekmo::crossCheck(eqs, &tank).empty());

  // eqs is a reference and shows the emptied list at once. call referred to an element of that
  // list, so it must not be read after this line.
  tank.ResetExpressions();  // a new JacPattern replaces everything: the host lets go
  EXPECT_TRUE(eqs.procedureCalls().empty());
}

// The walk starts at the first branch's first equation and compares every event up to the block's
// end with a fixed list, so a missing, extra or reordered call fails the test.
TEST_F(WorkedExamples, ConditionalBlockReusesIndicesAndCarriesItsCondition) {
  state();
  const auto seq = eventsOf({EventKind::AddEquation, EventKind::AddConditional, EventKind::AddCondExpress,
                             EventKind::AddOp, EventKind::AddTerm, EventKind::EndCondExpress});
  auto it = std::find_if(seq.begin(), seq.end(), [](auto* e) { return e->name == "QZ_Eqn449"; });
  ASSERT_NE(it, seq.end());
  const int n = static_cast<int>((*it)->number);
  std::vector<std::pair<EventKind, std::string>> got;
  // The first AddConditional ends the first branch and comes before the condition; the second ends
  // the whole block. Stopping after two takes in both branches and nothing stated later.
  for (int closes = 0; it != seq.end() && closes < 2; ++it) {
    closes += (*it)->kind == EventKind::AddConditional;
    // Operators and terms have no name, so their detail (operator code or variable path) is used
    // instead. EndCondExpress has neither and is left with its position alone.
    std::string what = (*it)->name.empty() ? (*it)->detail : (*it)->name;
    if ((*it)->kind == EventKind::AddConditional) what.clear();
    // Equations are listed by name only; the other kinds get "@" and the index they were given, so
    // a node put on the wrong equation shows up as a difference.
    if ((*it)->kind != EventKind::AddConditional && (*it)->kind != EventKind::AddEquation)
      what += "@" + std::to_string((*it)->number);
    got.emplace_back((*it)->kind, what);
  }
  const std::string m = "@" + std::to_string(n + 1);
  // AddCondExpress carries the block's start index n, while the condition's nodes carry n + 1, the
  // index of the last equation stated. The nodes come in prefix order: 10 (>=), 39 (abs), 19 (+),
  // then -1.0, SOLMODE and 1e-05, which reads abs(-1.0 + SOLMODE) >= 1e-05.
  const std::vector<std::pair<EventKind, std::string>> want = {
      {EventKind::AddEquation, "QZ_Eqn449"},
      {EventKind::AddOp, "19@" + std::to_string(n)},
      {EventKind::AddTerm, "$QCUM@" + std::to_string(n)},
      {EventKind::AddTerm, "QCUM@" + std::to_string(n)},
      {EventKind::AddEquation, "QZ_Eqn450"},
      {EventKind::AddOp, "19" + m},
      {EventKind::AddTerm, "$QCOOLCUM" + m},
      {EventKind::AddTerm, "QCOOLCUM" + m},
      {EventKind::AddConditional, ""},
      {EventKind::AddCondExpress, "QZ_If194@" + std::to_string(n)},
      {EventKind::AddOp, "10" + m},
      {EventKind::AddOp, "39" + m},
      {EventKind::AddOp, "19" + m},
      {EventKind::AddTerm, "-1.0" + m},
      {EventKind::AddTerm, "SOLMODE" + m},
      {EventKind::AddTerm, "1e-05" + m},
      {EventKind::EndCondExpress, m},
      {EventKind::AddEquation, "QZ_Eqn451"},
      {EventKind::AddOp, "1@" + std::to_string(n)},
      {EventKind::AddTerm, "QCUM@" + std::to_string(n)},
      {EventKind::AddEquation, "QZ_Eqn452"},
      {EventKind::AddOp, "1" + m},
      {EventKind::AddTerm, "QCOOLCUM" + m},
      {EventKind::AddConditional, ""},
  };
  EXPECT_EQ(got, want);

  const auto& eqs = tank.Equations();
  ASSERT_EQ(eqs.conditionalBlocks().size(), 1u);
  const tekmo::ConditionalBlock& b = eqs.conditionalBlocks()[0];
  EXPECT_EQ(b.name, "QZ_If194");
  EXPECT_EQ(b.firstIndex, n);
  // These are positions in the list, not equation indices. With n = 5, the four equations stand at
  // positions 5 to 8 but have indices 5, 6, 5, 6, so secondBegin is 7 and end is 9.
  EXPECT_EQ(b.secondBegin - b.firstBegin, 2u);
  EXPECT_EQ(b.end - b.secondBegin, 2u);
  EXPECT_TRUE(b.closed);
  EXPECT_EQ(eqs.equations()[b.secondBegin].index, n);  // the second branch takes the same indices
  EXPECT_EQ(tekmo::printCondition(b, &tank), "abs((-1.0 + SOLMODE)) >= 1e-05");
  std::string why;
  auto condition = tekmo::treeOf(b.condition, &tank, true, &why);
  ASSERT_TRUE(condition) << why;
  // The printed condition has an extra pair of parentheses around the sum; the tree does not, so
  // it equals the one parsed from the plain form.
  EXPECT_TRUE(tekmo::sameTree(*condition, eqtest::parsed("abs(-1.0 + SOLMODE) >= 1e-05")));
  EXPECT_EQ(tekmo::printStated(eqs.equations()[b.firstBegin], &tank), "$QCUM + QCUM");
  EXPECT_EQ(tekmo::printStated(eqs.equations()[b.secondBegin], &tank), "single(QCUM)");
}

TEST_F(WorkedExamples, TankPrintsItsRegistrationAndEquations) {
  state();
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  std::ostringstream reg, eqs;
  tekmo::printRegistration(reg, tank.Equations(), &tank);
  tekmo::printEquations(eqs, tank.Equations(), &tank);
  // Both branches are registered one after the other under the same offset, 297, and only the end
  // lines separate them. The procedure's entry shows a count because its nonzeros are added as a
  // number, not item by item.
  EXPECT_EQ(reg.str(),
            "176 | PVAP(1).T, T\n"
            "286 | F_IN, IN_F.CONNECTION(\"S1\").F\n"
            "287 | Z(\"A\"), Z(\"B\")\n"
            "294 | procedure, 14 nonzeros\n"
            "297 | $QCUM, QCUM\n"
            "297 | $QCOOLCUM, QCOOLCUM\n"
            "  (end of a conditional branch)\n"
            "297 | QCUM\n"
            "297 | QCOOLCUM\n"
            "  (end of a conditional branch)\n");
  EXPECT_EQ(
      eqs.str(),
      "0 QZ_Eqn1 | 176 | PVAP(1).T - T\n"
      "1 QZ_Eqn185 | 286 | F_IN - sum[IN_F.CONNECTION(\"S1\").F]\n"
      "2 QZ_Eqn199 | 287 | -1.0 + sum[Z(\"A\"), Z(\"B\")]\n"
      "call QZ_Eqn284 | 294 | Procedure VX55IF_spchrx@Runvex mode 5 in (1.0, P, F_MAX, P_MIN, P_MAX, DEL_PL, "
      "DEL_PU, 0) out (AV(\"VAPOR\"), FV_OVER)\n"
      "3 QZ_Eqn284[1] | 294 | procedure VX55IF_spchrx@Runvex output 1: AV(\"VAPOR\"); P, F_MAX, P_MIN, "
      "P_MAX, DEL_PL, DEL_PU\n"
      "4 QZ_Eqn284[2] | 294 | procedure VX55IF_spchrx@Runvex output 2: FV_OVER; P, F_MAX, P_MIN, P_MAX, "
      "DEL_PL, DEL_PU\n"
      "QZ_If194 if abs((-1.0 + SOLMODE)) >= 1e-05\n"
      "  5 QZ_Eqn449 | 297 | $QCUM + QCUM\n"
      "  6 QZ_Eqn450 | 297 | $QCOOLCUM + QCOOLCUM\n"
      "QZ_If194 else\n"
      "  5 QZ_Eqn451 | 297 | single(QCUM)\n"
      "  6 QZ_Eqn452 | 297 | single(QCOOLCUM)\n"
      "QZ_If194 end\n");
  // Rows of the tables, loop variables standing for the components and connections.
  EXPECT_TRUE(tekmo::matches(eqtest::parsed("-1.0 + sum[for c in ComponentList: Z(c)]"),
                             eqtest::treeOf(*eqtest::find(tank.Equations(), "QZ_Eqn199"), &tank)));
  // The loop variable k has to match a concrete element: the tank has one connection, "S1", so the
  // stated sum holds a single term.
  EXPECT_TRUE(tekmo::matches(eqtest::parsed("F_IN - sum[for k in IN_F.ConnectionSet: IN_F.Connection(k).F]"),
                             eqtest::treeOf(*eqtest::find(tank.Equations(), "QZ_Eqn185"), &tank)));
}

}  // namespace
