// The equation declarations: one statement tree, registered by SetUpEquations and emitted by
// JacPattern. The tests declare small programs on a tank and hold what the host recorded against
// the frames' rules and the worked examples.
#include <gtest/gtest.h>

#include <sstream>

#include "host/flowsheet.h"
#include "host/parse.h"
#include "host/print.h"
#include "host/recorder.h"
#include "host/run/driver.h"
#include "tests/equations/dsl_model.h"

namespace {

using namespace decl;
using dsltest::Cfg;
using dsltest::Sub;
using dsltest::Tank;
using tekmo::EventKind;

// Keeps the recorder's order across the kinds asked for, so a test can hold registration and
// emission calls against one expected sequence. The pointers point into the recorder's own events,
// so they must be read before the recorder is cleared or records more. A kind listed twice would
// return its events twice.
std::vector<const tekmo::Event*> eventsOf(std::initializer_list<EventKind> kinds) {
  std::vector<const tekmo::Event*> out;
  for (const auto& e : tekmo::recorder().events())
    for (EventKind k : kinds)
      if (e.kind == k) out.push_back(&e);
  return out;
}

// Gives a test a fresh tank with components A and B, the phase option vapor-only, the phases VAPOR
// and LIQUID in AVSET, and one PVAP element, number 1. CONNS is left unfilled, which the tests of
// empty sets rely on. A test builds a local Program, passes it to state(), then reads the result
// through printed(), registered() or the recorder.
class Declarations : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recorder outlives a test, so events of the test before would otherwise be counted here.
    tekmo::recorder().clear();
    tank = new Tank(true, nullptr);
    // The fixture's own reference, given back by Release in TearDown.
    tank->AddRef();
    std::string error;
    // The quote mark ends each name in a set's text, so this gives the two components A and B.
    ASSERT_TRUE(tank->ComponentList.SetUserText("A\"B\"", &error)) << error;
    ASSERT_TRUE(tank->VALIDPHASES.SetUserText("vapor-only", &error)) << error;
    ASSERT_TRUE(tank->AVSET.SetUserText("VAPOR\"LIQUID\"", &error)) << error;
    // The arguments are the lower and upper bound: (1, 1) is the set {1}, while (1, 0), used
    // further down, is empty.
    tank->QZ_PVAP_SET1.ReplaceContent(QZ_IntSetValue(1, 1));
    // Sizes the arrays from the sets filled above, so it has to come after them. A test that
    // changes a set and needs the elements to follow calls it again.
    tank->SetDims();
  }
  void TearDown() override {
    // The program is a local of the test body and is already destroyed here, so the static pointer
    // to it must not stay behind.
    Tank::program() = nullptr;
    tank->Release();
    // The base's results and the last group number are static state that some tests change. Left
    // alone, a base result of -1 or a group base of 1000 would leak into the next test.
    tekmo::baseResults() = {};
    QZ_ModelType::m_stLastGroup = 0;
  }

  // States the tank's equations with this program; returns SetUpEquations' and JacPattern's results.
  std::pair<int, int> state(Program& program) {
    // Only the address is kept, so the program must live as long as the tank may state equations.
    // Tests that call SetUpEquations or JacPattern themselves rely on this pointer still being
    // set.
    Tank::program() = &program;
    // The list is emptied first so that a second state() in one test reports its own disagreements
    // only.
    problems.clear();
    return tekmo::stateEquations(*tank, problems);
  }
  // Prints the emitted equations in emission order, with element keys and loop indices already
  // resolved, for example PVAP(1).T or #2. An equation that was skipped leaves no gap.
  std::vector<std::string> printed() const {
    std::vector<std::string> out;
    for (const auto& eq : tank->Equations().equations()) out.push_back(tekmo::printStated(eq, tank));
    return out;
  }
  // Prints the items registered for one statement that was carried out, counted from 0 in
  // registration order. An equation in a loop has one entry per pass, and an entry that does not
  // exist makes at() throw.
  std::vector<std::string> registered(size_t entry) const {
    std::vector<std::string> out;
    for (const auto& item : tank->Equations().registration().at(entry).items)
      out.push_back(tekmo::printRegisteredItem(item, tank));
    return out;
  }

  Tank* tank = nullptr;
  std::vector<std::string> problems;
};

// Shorthands for the tank's members.
template <class F>
Ref<F> m(F Tank::*member) {
  // F is deduced from the member pointer, so the reference keeps the member's own type and a test
  // need not spell it out.
  return decl::member(member);
}

TEST_F(Declarations, WorkedExampleGuardedLink) {
  Program program;
  IntIndex i = program.intIndex();
  // The option was set as vapor-only and is compared with Vapor-Only, so the guard holds only
  // because case is ignored. Inside it i reads 1, which selects PVAP(1).
  program.guard(equals(m(&Tank::VALIDPHASES), "Vapor-Only"), i,
                [&] { program.eq("QZ_Eqn1", 176, self<Tank>().at(&Tank::PVAP, i)->*&Sub::T - m(&Tank::T)); });
  // A base other than 0 shows that the equation's offset is added to it: 1000 + 176 = 1176.
  QZ_ModelType::m_stLastGroup = 1000;
  const auto [registeredCount, stated] = state(program);
  EXPECT_EQ(registeredCount, 1);
  EXPECT_EQ(stated, 1);
  EXPECT_TRUE(problems.empty()) << problems.front();

  // Three events come from the registration (the group limit and one nonzero per variable) and
  // four from the emission (the equation, the operator and two terms). The checks below depend on
  // that order.
  const auto calls = eventsOf({EventKind::SetGroupLimits, EventKind::AddNonZero, EventKind::AddEquation,
                               EventKind::AddOp, EventKind::AddTerm});
  ASSERT_EQ(calls.size(), 7u);
  auto* element = dynamic_cast<Sub*>(tank->PVAP.Find(1));
  EXPECT_EQ(calls[0]->number, 1176);  // the group base plus the offset
  // The objects are compared by address, which proves that the element's own T was registered and
  // not the tank's T of the same name.
  EXPECT_EQ(calls[1]->object, &element->T);
  EXPECT_EQ(calls[2]->object, &tank->T);
  EXPECT_EQ(calls[3]->name, "QZ_Eqn1");
  EXPECT_EQ(calls[4]->detail, "20");
  EXPECT_EQ(calls[5]->object, &element->T);
  EXPECT_EQ(calls[6]->object, &tank->T);
  for (size_t k = 3; k < 7; ++k) EXPECT_EQ(calls[k]->number, 0) << k;  // every call at index 0
  EXPECT_EQ(printed(), std::vector<std::string>{"PVAP(1).T - T"});
}

// A guard inside another binds its own index: the outer one still reads its element after the
// inner one ends.
TEST_F(Declarations, NestedGuardsKeepTheirOwnIndex) {
  Program program;
  IntIndex i = program.intIndex();
  IntIndex j = program.intIndex();
  // Both guards hold, so i and j both read 1. INNER is stated while both are bound, OUTER after
  // j's guard has ended; were the two to share one binding, OUTER could lose its element.
  program.guard(equals(m(&Tank::VALIDPHASES), "Vapor-Only"), i, [&] {
    program.guard(equals(m(&Tank::VALIDPHASES), "Vapor-Only"), j,
                  [&] { program.eq("INNER", 1, self<Tank>().at(&Tank::PVAP, j)->*&Sub::T - m(&Tank::T)); });
    program.eq("OUTER", 2, self<Tank>().at(&Tank::PVAP, i)->*&Sub::T - m(&Tank::P));
  });
  const auto [count, stated] = state(program);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(stated, 2);
  // The second term, T or P, tells the two equations apart, since both read the same PVAP element.
  EXPECT_EQ(printed(), (std::vector<std::string>{"PVAP(1).T - T", "PVAP(1).T - P"}));
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Declarations, FailedGuardStatesNothingAndOptionsIgnoreCase) {
  Program program;
  IntIndex i = program.intIndex();
  // The tank is vapor-only, so this test fails and Q1 is neither registered nor emitted.
  program.guard(equals(m(&Tank::VALIDPHASES), "Liquid-Only"), i,
                [&] { program.eq("Q1", 1, m(&Tank::T) - m(&Tank::P)); });
  // The match comes from the second option in the list and again differs from the tank's text in
  // case.
  program.guard(oneOf(m(&Tank::VALIDPHASES), {"Liquid-Only", "VAPOR-ONLY"}), i,
                [&] { program.eq("Q2", 2, m(&Tank::T) - 1); });
  const auto [count, stated] = state(program);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(stated, 1);
  ASSERT_EQ(tank->Equations().equations().size(), 1u);
  EXPECT_EQ(tank->Equations().equations()[0].name, "Q2");
  EXPECT_EQ(printed()[0], "T - 1");  // an integer literal stays an integer
}

TEST_F(Declarations, RepeatedItemsAreRegisteredAtEveryOccurrence) {
  Program program;
  // FV_OUT is written twice and so must be registered twice. Registration follows the order in
  // which the tree is written, without merging repeats, so that it lines up with the terms emitted
  // later.
  program.eq("VF", 3, m(&Tank::VF_OUT) - m(&Tank::FV_OUT) / (m(&Tank::FV_OUT) + m(&Tank::FL_OUT)));
  state(program);
  EXPECT_EQ(registered(0), (std::vector<std::string>{"VF_OUT", "FV_OUT", "FV_OUT", "FL_OUT"}));
  EXPECT_EQ(printed()[0], "VF_OUT - (FV_OUT / (FV_OUT + FL_OUT))");
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Declarations, SumsOverSetsAndEmptySets) {
  Program program;
  TextIndex c = program.textIndex();
  TextIndex k = program.textIndex();
  // The components are A and B, so the list expands to Z("A") and Z("B") in set order.
  program.eq("ZSUM", 4, Expr(-1.0) + sum({over(c, components())}, self<Tank>().at(&Tank::Z, c)));
  // CONNS is empty here. The equation is still stated, with an empty list as its second operand.
  program.eq("FSUM", 5,
             m(&Tank::F_IN) - sum({over(k, m(&Tank::CONNS).set())}, self<Tank>().at(&Tank::FC, k)));
  state(program);
  EXPECT_EQ(printed(), (std::vector<std::string>{"-1.0 + sum[Z(\"A\"), Z(\"B\")]", "F_IN - sum[]"}));
  // The empty sum adds no item, which leaves F_IN as the only one of the second equation.
  EXPECT_EQ(registered(1), std::vector<std::string>{"F_IN"});
  // FSUM is stated last, so the operators of its empty list are the last two recorded.
  const auto ops = eventsOf({EventKind::AddOp});
  ASSERT_GE(ops.size(), 2u);
  EXPECT_EQ(ops[ops.size() - 2]->detail, "44");  // the empty list: its code, then 0 at once
  EXPECT_EQ(ops.back()->detail, "0");
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Declarations, LoopsGiveOneEquationPerElementAndIndexTerms) {
  Program program;
  TextIndex c = program.textIndex();
  IntIndex n = program.intIndex();
  // {A, B} and {B, C} share only B, so this loop states one equation.
  program.loop(over(c, intersect(components(), strings("B\"C\""))),
               [&] { program.eq("ZB", 6, self<Tank>().at(&Tank::Z, c) - 0.5); });
  // The text holds 1 and then a range up to 3, which gives the elements 1, 2 and 3 and three
  // equations. With the one above that makes four.
  program.loop(over(n, integers("1\":3\"")), [&] { program.eq("IDX", 7, m(&Tank::T) - index(n) * 2); });
  state(program);
  EXPECT_EQ(printed(),
            (std::vector<std::string>{"Z(\"B\") - 0.5", "T - (#1 * 2)", "T - (#2 * 2)", "T - (#3 * 2)"}));
  // Entry 0 is ZB and entry 1 is the first pass of IDX, whose two items are T and the index.
  EXPECT_EQ(registered(1).size(), 2u);  // the index is registered like a variable
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Declarations, BaseCountsAndTheFrames) {
  Program program;
  IntIndex n = program.intIndex();
  // The count comes from a function called with the context instead of from a property, so the
  // loop has 300 passes without any input being set.
  program.loop(over(n, range([](const Context&) { return 300; })),
               [&] { program.eq("E", 8, m(&Tank::T) - 1.0); });
  // Makes the base class report 40 equations of its own in both halves. The tank's equations must
  // be numbered after them.
  tekmo::baseResults().equations = 40;
  tekmo::baseResults().patterns = 40;
  const auto [count, stated] = state(program);
  // The returned counts include the base's, 40 + 300 = 340, while m_ownEqnCount and
  // m_nPatternEntries hold the tank's 300 alone.
  EXPECT_EQ(count, 340);
  EXPECT_EQ(stated, 340);
  EXPECT_EQ(tank->m_ownEqnCount, 300);
  const auto totals = tekmo::recorder().of(EventKind::SetLocalEqnCount);
  ASSERT_FALSE(totals.empty());
  EXPECT_EQ(totals.back()->number, 340);
  EXPECT_EQ(tank->m_nPatternEntries, 300);
  // Indices count from 0, so the base takes 0 to 39 and the tank's first equation gets 40.
  EXPECT_EQ(tank->Equations().equations().front().index, 40);

  // A failing base: returned at once, nothing registered, the group base kept.
  tekmo::recorder().clear();
  // A negative result stands for a failed base. The recorder was cleared just before, so an event
  // found below can only come from the call that follows.
  tekmo::baseResults().equations = -1;
  // An arbitrary value that the failing call must leave as it is.
  tank->m_groupBase = 77;
  // Called directly, with the program from state() still in place: there are equations to state,
  // and only the base's failure keeps them from being registered.
  EXPECT_EQ(tank->SetUpEquations(), -1);
  EXPECT_TRUE(tekmo::recorder().of(EventKind::SetGroupLimits).empty());
  EXPECT_TRUE(tekmo::recorder().of(EventKind::SetLocalEqnCount).empty());
  EXPECT_EQ(tank->m_groupBase, 77);
}

TEST_F(Declarations, WorkedExampleConditionalBlock) {
  Program program;
  // Either branch may be the active one when the model is solved, so both are emitted, yet they
  // share their equation indices and count once. That is why the two branches have the same number
  // of equations.
  program.conditional(
      "QZ_If194", abs(Expr(-1.0) + m(&Tank::SOLMODE)) >= 1e-05,
      [&] {
        program.eq("QZ_Eqn449", 297, m(&Tank::QCUM).der() + m(&Tank::QCUM));
        program.eq("QZ_Eqn450", 297, m(&Tank::QCOOLCUM).der() + m(&Tank::QCOOLCUM));
      },
      [&] {
        program.eq("QZ_Eqn451", 297, single(m(&Tank::QCUM)));
        program.eq("QZ_Eqn452", 297, single(m(&Tank::QCOOLCUM)));
      });
  const auto [count, stated] = state(program);
  EXPECT_EQ(count, 2);  // one branch's worth
  EXPECT_EQ(stated, 2);
  EXPECT_EQ(tekmo::recorder().of(EventKind::AddConditional).size(), 4u);  // two per interpretation
  EXPECT_TRUE(problems.empty()) << problems.front();

  const auto seq = eventsOf({EventKind::AddEquation, EventKind::AddConditional, EventKind::AddCondExpress,
                             EventKind::AddOp, EventKind::AddTerm, EventKind::EndCondExpress});
  std::vector<std::string> got;
  // The registration also records conditional events. They are skipped up to the first
  // AddEquation, where the emission begins.
  bool emitting = false;
  for (const auto* e : seq) {
    emitting = emitting || e->kind == EventKind::AddEquation;
    if (!emitting) continue;
    // A conditional marker becomes a bar. Other events show their name or, where they have none,
    // their detail, so an event with neither leaves just its index, as the "@1" below that closes
    // the condition.
    std::string what = e->kind == EventKind::AddConditional ? "|" : (e->name.empty() ? e->detail : e->name);
    if (e->kind != EventKind::AddConditional && e->kind != EventKind::AddEquation)
      what += "@" + std::to_string(e->number);
    got.push_back(what);
  }
  // The first branch takes indices 0 and 1. The bar and the condition follow it, the condition's
  // parts carrying index 1, the last one used. The second branch then starts again at 0, and a
  // second bar ends the block. A leading $ marks a derivative.
  const std::vector<std::string> want = {
      "QZ_Eqn449", "19@0",       "$QCUM@0", "QCUM@0", "QZ_Eqn450", "19@1",   "$QCOOLCUM@1", "QCOOLCUM@1",
      "|",         "QZ_If194@0", "10@1",    "39@1",   "19@1",      "-1.0@1", "SOLMODE@1",   "1e-05@1",
      "@1",        "QZ_Eqn451",  "1@0",     "QCUM@0", "QZ_Eqn452", "1@1",    "QCOOLCUM@1",  "|"};
  EXPECT_EQ(got, want);
  const auto& block = tank->Equations().conditionalBlocks().at(0);
  EXPECT_EQ(tekmo::printCondition(block, tank), "abs((-1.0 + SOLMODE)) >= 1e-05");
}

TEST_F(Declarations, WorkedExampleProcedureCall) {
  Program program;
  program.procedure(
      call<QZProc_PCHAIRX>("QZ_Eqn284", 294, 4711,
                           {constant(1.0), arg(m(&Tank::P)), arg(m(&Tank::F_MAX)), arg(m(&Tank::P_MIN)),
                            arg(m(&Tank::P_MAX)), arg(m(&Tank::DEL_PL)), arg(m(&Tank::DEL_PU)), constant(0),
                            arg(self<Tank>().at(&Tank::AV, "VAPOR")), arg(m(&Tank::FV_OVER))}));
  const auto [count, stated] = state(program);
  // The call yields one equation per output, and it has two.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(stated, 2);
  // Of the ten arguments two are constants and two are outputs, which leaves six solver inputs.
  // Each equation has those six and its own output: 2 x 7 = 14.
  EXPECT_EQ(tank->m_procNonZeros, 14);  // 2 equations x (6 solver inputs + 1)
  EXPECT_TRUE(problems.empty()) << problems.front();
  const auto& eqs = tank->Equations();
  ASSERT_EQ(eqs.equations().size(), 2u);
  // The host names the equations after the call, with the output's number in brackets counted from
  // 1.
  EXPECT_EQ(eqs.equations()[0].name, "QZ_Eqn284[1]");
  EXPECT_EQ(eqs.equations()[1].name, "QZ_Eqn284[2]");
  ASSERT_EQ(eqs.procedureCalls().size(), 1u);
  EXPECT_EQ(eqs.procedureCalls()[0].offset, 294);
  const auto modes = tekmo::recorder().of(EventKind::Procedure);
  ASSERT_FALSE(modes.empty());
  // An equation of a procedure carries the object that stands for its call. The flag and the
  // call-site number are read back from it; no flag was passed here, so it must be 0.
  auto* first = dynamic_cast<const QZ_ProcedureEquationType*>(eqs.equations()[0].object);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Flag(), 0);
  EXPECT_EQ(first->Site(), 4711);
}

TEST_F(Declarations, ACallSiteHandsItsFlagOnWithItsEquations) {
  Program program;
  // The same kind of call as above with one more argument at the end, the flag 1.
  program.procedure(call<QZProc_PNINE>(
      "F1", 10, 3,
      {arg(m(&Tank::T)), arg(m(&Tank::P)), arg(m(&Tank::F_IN)), arg(m(&Tank::F_MAX)), arg(m(&Tank::FV_OUT)),
       arg(m(&Tank::FL_OUT)), arg(m(&Tank::P_MIN)), arg(m(&Tank::P_MAX)), arg(m(&Tank::DEL_PL)),
       arg(m(&Tank::DEL_PU)), arg(m(&Tank::FV_OVER))},
      1));
  state(program);
  ASSERT_EQ(tank->Equations().equations().size(), 2u);
  // Both outputs' equations are checked, because the flag must reach each of them and not just the
  // first.
  for (const auto& eq : tank->Equations().equations()) {
    auto* object = dynamic_cast<const QZ_ProcedureEquationType*>(eq.object);
    ASSERT_NE(object, nullptr) << eq.name;
    EXPECT_EQ(object->Flag(), 1) << eq.name;
  }
}

TEST_F(Declarations, ProcedureCountsTwoOutputsAndNineSolverInputs) {
  Program program;
  std::vector<ProcArg> args = {arg(m(&Tank::T)),      arg(m(&Tank::P)),      arg(m(&Tank::F_IN)),
                               arg(m(&Tank::F_MAX)),  arg(m(&Tank::FV_OUT)), arg(m(&Tank::FL_OUT)),
                               arg(m(&Tank::P_MIN)),  arg(m(&Tank::P_MAX)),  arg(m(&Tank::DEL_PL)),
                               arg(m(&Tank::DEL_PU)), arg(m(&Tank::FV_OVER))};
  program.procedure(call<QZProc_PNINE>("N9", 10, 1, args));
  const auto [count, stated] = state(program);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(stated, 2);
  // Eleven arguments less two outputs leave nine solver inputs, so 2 x (9 + 1) = 20.
  EXPECT_EQ(tank->m_procNonZeros, 20);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Declarations, ArrayArgumentsRunTheFirstIndexFastest) {
  std::string error;
  // Gives the outer loop two passes, S1 and S2. Z(c) does not depend on them, so its values simply
  // repeat.
  ASSERT_TRUE(tank->CONNS.SetUserText("S1\"S2\"", &error));
  tank->SetDims();
  Program program;
  TextIndex c = program.textIndex();
  TextIndex k = program.textIndex();
  // A two-dimensional input (components x connections) given as Z(c) for the fastest index: the
  // element lookup reads both loops, the component loop restarts for every connection.
  program.procedure(call<QZProc_PARRAY>(
      "ARR", 11, 2,
      {array({over(c, components()), over(k, m(&Tank::CONNS).set())}, self<Tank>().at(&Tank::Z, c)),
       constant("text"), array({over(c, components())}, self<Tank>().at(&Tank::Z, c))}));
  state(program);
  EXPECT_TRUE(problems.empty()) << problems.front();
  // The procedure event of the emitting object lists its inputs in the order they were passed.
  bool seen = false;
  for (const auto* e : tekmo::recorder().of(EventKind::Procedure)) {
    // With the component index running fastest the order is A, B for S1 and A, B again for S2.
    // Were the connections fastest, it would read A, A, B, B.
    if (e->detail.find("Z(\"A\"), Z(\"B\"), Z(\"A\"), Z(\"B\")") != std::string::npos) seen = true;
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(tank->Equations().equations().size(), 2u);  // one per output element
}

TEST_F(Declarations, MissingElementsSkipTheStatementInBothHalves) {
  tank->QZ_PVAP_SET1.ReplaceContent(QZ_IntSetValue(1, 0));  // no PVAP(1) any more
  Program program;
  // The key 1 is fixed, but the element is looked up when the statement runs. With the set empty
  // the lookup fails and the whole equation is left out, not just the term.
  program.eq("LINK", 12, self<Tank>().at(&Tank::PVAP, 1)->*&Sub::T - m(&Tank::T));
  program.eq("KEEP", 13, m(&Tank::T) - 1.0);
  // Both halves must skip LINK. If only one did, the two counts would differ and KEEP would get a
  // wrong index.
  const auto [count, stated] = state(program);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(stated, 1);
  EXPECT_EQ(printed(), std::vector<std::string>{"T - 1.0"});
  EXPECT_FALSE(tekmo::recorder().of(EventKind::FindMiss).empty());  // the host shows the miss
}

// The emission takes the elements the registration has just found, for equations and call sites
// alike: a statement whose element was missing is looked up again (its miss shown again), and a
// tree changed between the two halves is read anew.
TEST_F(Declarations, EmissionFindsAgainWhatRegistrationMissedOrWhatChanged) {
  std::string error;
  ASSERT_TRUE(tank->NEQ.SetUserText("2", &error)) << error;
  Program program;
  IntIndex n = program.intIndex();
  // PVAP(n - 1) over {1..NEQ}: PVAP(0) is missing, so only n = 2 states.
  program.loop(over(n, range(m(&Tank::NEQ))), [&] {
    // This holds the path PVAP(n - 1).T and not an element. The equation and the procedure
    // argument below both resolve it anew for the current n.
    const auto shifted = self<Tank>().at(&Tank::PVAP, n - 1)->*&Sub::T;
    program.eq("SHIFTED", 3, shifted - index(n));
    program.procedure(call<QZProc_PNINE>(
        "N9", 10, 1,
        {arg(shifted), arg(m(&Tank::P)), arg(m(&Tank::F_IN)), arg(m(&Tank::F_MAX)), arg(m(&Tank::FV_OUT)),
         arg(m(&Tank::FL_OUT)), arg(m(&Tank::P_MIN)), arg(m(&Tank::P_MAX)), arg(m(&Tank::DEL_PL)),
         arg(m(&Tank::DEL_PU)), arg(m(&Tank::FV_OVER))}));
  });
  const auto [count, stated] = state(program);
  // For n = 2 there is one equation from SHIFTED and two from the call's outputs. For n = 1 there
  // is nothing.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(stated, 3);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(printed().front(), "PVAP(1).T - #2");
  EXPECT_EQ(tekmo::recorder().of(EventKind::FindMiss).size(), 4u);  // the equation and the site, twice

  // PVAP(1) goes after the registration: the emission states neither the equation nor the call.
  tekmo::recorder().clear();
  // Clears what state() registered, so that the two halves can now be run by hand with a change
  // between them.
  tank->Equations().clearRegistration();
  {
    // The scope marks the tank as the object that is registering and must end before the emission
    // starts.
    tekmo::RegistrationScope registrant(*tank);
    EXPECT_EQ(tank->SetUpEquations(), 3);
  }
  // Emptying the set is not enough: SetDims has to run for the element itself to go, which the
  // next check confirms.
  tank->QZ_PVAP_SET1.ReplaceContent(QZ_IntSetValue(1, 0));
  tank->SetDims();
  ASSERT_EQ(tank->PVAP.Find(1), nullptr);
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  QZ_EquationType* none = nullptr;
  // The registration promised three equations, but the emission must look at the elements as they
  // are now and return 0. Using the element remembered from the registration would mean reading an
  // object that is gone.
  EXPECT_EQ(tank->JacPattern(p, q, &none), 0);
  EXPECT_TRUE(tank->Equations().equations().empty());
}

// A key changed between the two halves, with no element made or gone, is read anew by the emission.
TEST_F(Declarations, EmissionReadsAKeyChangedAfterTheRegistration) {
  std::string error;
  ASSERT_TRUE(tank->NEQ.SetUserText("1", &error)) << error;
  Program program;
  program.eq("BYNUMBER", 2, self<Tank>().at(&Tank::PVAP, m(&Tank::NEQ))->*&Sub::T - 2.0);
  // The test does not use state(), because that runs both halves in one go and leaves no room to
  // change NEQ in between.
  Tank::program() = &program;
  tekmo::recorder().clear();
  {
    tekmo::RegistrationScope registrant(*tank);
    EXPECT_EQ(tank->SetUpEquations(), 1);
  }
  // PVAP(1) was found by the registration. The miss expected at the end can therefore only come
  // from the emission reading NEQ again.
  EXPECT_TRUE(tekmo::recorder().of(EventKind::FindMiss).empty());
  ASSERT_TRUE(tank->NEQ.SetUserText("2", &error)) << error;  // PVAP(2) is missing
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  QZ_EquationType* none = nullptr;
  tank->JacPattern(p, q, &none);
  EXPECT_TRUE(tank->Equations().equations().empty());
  EXPECT_FALSE(tekmo::recorder().of(EventKind::FindMiss).empty());
}

// The emission takes the tests and loop sets the registration has just read while nothing changed
// since; a value changed between the two halves is read anew by every kind of statement that decides.
TEST_F(Declarations, EmissionDecidesAgainOnValuesChangedAfterTheRegistration) {
  std::string error;
  ASSERT_TRUE(tank->NEQ.SetUserText("1", &error)) << error;
  Program program;
  IntIndex n = program.intIndex();
  IntIndex one = program.intIndex();
  // The three statements cover three ways of deciding: a chain of tests, a guard, and a loop whose
  // size is read from NEQ.
  program.when(equals(m(&Tank::VALIDPHASES), "Vapor-Only"), [&] { program.eq("IF", 1, m(&Tank::T) - 1.0); })
      .otherwise([&] { program.eq("ELSE", 1, m(&Tank::T) - 2.0); });
  program.guard(equals(m(&Tank::VALIDPHASES), "Vapor-Only"), one,
                [&] { program.eq("GUARD", 2, m(&Tank::T) - index(one)); });
  program.loop(over(n, range(m(&Tank::NEQ))), [&] { program.eq("EACH", 3, m(&Tank::T) - index(n)); });
  Tank::program() = &program;
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  QZ_EquationType* none = nullptr;
  // Registers with the present values, then changes the options that are given, then emits. A null
  // leaves that value as it is, and values stay changed for the next call.
  auto registerThenEmit = [&](const char* phases, const char* count) {
    tank->Equations().clearRegistration();
    {
      tekmo::RegistrationScope registrant(*tank);
      tank->SetUpEquations();
    }
    if (phases) {
      ASSERT_TRUE(tank->VALIDPHASES.SetUserText(phases, &error)) << error;
    }
    if (count) {
      ASSERT_TRUE(tank->NEQ.SetUserText(count, &error)) << error;
    }
    tank->JacPattern(p, q, &none);
  };
  registerThenEmit(nullptr, nullptr);
  EXPECT_EQ(printed(), (std::vector<std::string>{"T - 1.0", "T - #1", "T - #1"}));
  // Registered as vapor-only with NEQ = 1, emitted as liquid-only with NEQ = 3: the chain moves to
  // its other branch, the guard drops out and the loop grows to three passes.
  registerThenEmit("Liquid-Only", "3");
  EXPECT_EQ(printed(), (std::vector<std::string>{"T - 2.0", "T - #1", "T - #2", "T - #3"}));
  // The opposite way round. GUARD was not registered this time and must still appear, while the
  // range {1..0} is empty and EACH vanishes.
  registerThenEmit("Vapor-Only", "0");
  EXPECT_EQ(printed(), (std::vector<std::string>{"T - 1.0", "T - #1"}));
}

TEST_F(Declarations, ARangeBeyondTheSetBoundIsNotBuiltAndItsStatementsAreNotMade) {
  std::string error;
  // The largest 32-bit signed integer. Building such a set would exhaust memory, and counting past
  // its end would overflow an int.
  ASSERT_TRUE(tank->NEQ.SetUserText("2147483647", &error)) << error;
  Program program;
  IntIndex n = program.intIndex();
  program.loop(over(n, range(m(&Tank::NEQ))), [&] { program.eq("EACH", 1, m(&Tank::T) - index(n)); });
  // The sum is not taken as empty when its range is refused. The whole equation is dropped, since
  // T - sum[] would be a different statement.
  program.eq("SUM", 2, m(&Tank::T) - sum({over(n, range(m(&Tank::NEQ)))}, index(n)));
  program.eq("KEEP", 3, m(&Tank::T) - 1.0);
  const auto [count, stated] = state(program);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(stated, 1);
  EXPECT_EQ(printed(), std::vector<std::string>{"T - 1.0"});
  EXPECT_TRUE(problems.empty()) << problems.front();
  // One problem for the object and count, from both halves and both statements.
  const auto errors = tekmo::recorder().of(EventKind::Error);
  // The message names EACH, the first statement to meet the range; SUM meets the same one and adds
  // no second message.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->name, "NEQ");
  EXPECT_EQ(errors[0]->detail,
            "the statements from equation EACH: {1..NEQ} is not built: NEQ = 2147483647 is more than the set "
            "bound of "
            "10000000");
}

TEST_F(Declarations, CrossCheckCatchesARawStatementThatDisagrees) {
  Program good;
  // A raw statement supplies both halves itself. This first function is the registration: it sets
  // the group, counts one equation and registers its one item.
  good.raw({[](Context& c, Frame& f) {
              c.model->SetGroupLimits(f.groupBase + 1);
              ++f.count;
              c.model->AddNonZero(static_cast<Tank*>(c.self)->T);
            },
            [](Context& c, Frame& f) {
              // The emission half. The operator and the term go in at f.count - 1, the index of
              // the equation just added.
              auto* t = static_cast<Tank*>(c.self);
              t->AddEquation("RAW", f.count, f.groupBase + 1);
              t->AddOp(EOP_TERM, f.count - 1);
              t->AddTerm(t->T, *f.p, *f.q, f.count - 1);
            }});
  state(good);
  EXPECT_TRUE(problems.empty()) << problems.front();

  Program broken;
  broken.raw({[](Context& c, Frame& f) {
                c.model->SetGroupLimits(f.groupBase + 1);
                ++f.count;  // registers no item
              },
              [](Context& c, Frame& f) {
                // The same emission as in the good statement. The equation counts agree in both
                // halves, so the missing item is the only thing the cross-check can find.
                auto* t = static_cast<Tank*>(c.self);
                t->AddEquation("RAW", f.count, f.groupBase + 1);
                t->AddOp(EOP_TERM, f.count - 1);
                t->AddTerm(t->T, *f.p, *f.q, f.count - 1);
              }});
  state(broken);
  EXPECT_FALSE(problems.empty());
}

TEST_F(Declarations, IfChainsTakeTheFirstBranchThatHolds) {
  Program program;
  // The tank is vapor-only: the first test fails, the second holds, and the last branch is not
  // reached.
  program.when(equals(m(&Tank::VALIDPHASES), "Liquid-Only"), [&] { program.eq("A", 1, m(&Tank::T) - 1.0); })
      .elseIf(equals(m(&Tank::VALIDPHASES), "Vapor-Only"), [&] { program.eq("B", 1, m(&Tank::T) - 2.0); })
      .otherwise([&] { program.eq("C", 1, m(&Tank::T) - 3.0); });
  // A chain may be a single test with no other branch. CONNS is empty, so D is stated.
  program.when(isEmpty(m(&Tank::CONNS).set()), [&] { program.eq("D", 1, m(&Tank::T) - 4.0); });
  program.when(sizeOf(components()) == 2 && notEmpty(m(&Tank::AVSET).set()),
               [&] { program.eq("E", 1, m(&Tank::T) - 5.0); });
  state(program);
  EXPECT_EQ(printed(), (std::vector<std::string>{"T - 2.0", "T - 4.0", "T - 5.0"}));
}

TEST_F(Declarations, KeysAreReadWhenTheStatementRuns) {
  std::string error;
  ASSERT_TRUE(tank->NEQ.SetUserText("2", &error)) << error;
  ASSERT_TRUE(tank->PHASEKEY.SetUserText("liquid", &error)) << error;
  Program program;
  IntIndex n = program.intIndex();
  program.eq("BYTEXT", 1, self<Tank>().at(&Tank::AV, m(&Tank::PHASEKEY)) - 1.0);
  program.eq("BYNUMBER", 2, self<Tank>().at(&Tank::PVAP, m(&Tank::NEQ))->*&Sub::T - 2.0);
  // PVAP(n - 1) over {1..NEQ}: PVAP(0) is missing, so only n = 2 states its row.
  program.loop(over(n, range(m(&Tank::NEQ))),
               [&] { program.eq("SHIFTED", 3, self<Tank>().at(&Tank::PVAP, n - 1)->*&Sub::T - index(n)); });
  const size_t built = arena::size();  // stating reads the keys and builds nothing
  state(program);
  // With NEQ = 2, BYNUMBER asks for the missing PVAP(2) and is left out. The key was entered as
  // liquid and finds the element LIQUID, so keys ignore case.
  EXPECT_EQ(printed(), (std::vector<std::string>{"AV(\"LIQUID\") - 1.0", "PVAP(1).T - #2"}));

  ASSERT_TRUE(tank->PHASEKEY.SetUserText("Vapor", &error)) << error;
  // Now BYNUMBER finds PVAP(1) and appears, while SHIFTED has the single pass n = 1, asks for
  // PVAP(0) and disappears.
  ASSERT_TRUE(tank->NEQ.SetUserText("1", &error)) << error;
  state(program);
  EXPECT_EQ(printed(), (std::vector<std::string>{"AV(\"VAPOR\") - 1.0", "PVAP(1).T - 2.0"}));
  // Stating the same program twice with different keys must not add nodes, or the arena would grow
  // with every call.
  EXPECT_EQ(arena::size(), built);
}

TEST_F(Declarations, StructuresBehindReferencesAreFoundAtEveryCall) {
  auto* cfg = new Cfg(true, nullptr);
  cfg->AddRef();
  std::string error;
  ASSERT_TRUE(tekmo::flowsheet().AddStructure("C1", cfg, &error)) << error;
  ASSERT_TRUE(cfg->ACTIVEPHASE.SetUserText("Liquid\"Vapor\"", &error)) << error;
  // Declared while CFG names nothing yet. The path is followed when a statement runs, so the same
  // program works before and after the structure is named.
  const auto structure = m(&Tank::CFG).structure();
  Program program;
  // Without a structure this test counts as not holding, and the link inside is not reached. The
  // two tests together state exactly one equation in either case.
  program.when(contains((structure->*&Cfg::ACTIVEPHASE).set(), "VAPOR"),
               [&] { program.eq("LINK", 1, structure->*&Cfg::TS - m(&Tank::T)); });
  program.when(namesNoStructure(m(&Tank::CFG)), [&] { program.eq("NONE", 2, single(m(&Tank::T))); });

  state(program);
  EXPECT_EQ(printed(), std::vector<std::string>{"single(T)"});  // no structure named yet

  ASSERT_TRUE(tank->CFG.SetUserText("C1", &error)) << error;
  state(program);
  ASSERT_EQ(tank->Equations().equations().size(), 1u);
  EXPECT_EQ(tank->Equations().equations()[0].name, "LINK");
  const auto& items = tank->Equations().registration().at(0).items;
  ASSERT_EQ(items.size(), 2u);
  // The item is the T-like member of the structure itself, compared by address, and not a copy
  // held by the tank.
  EXPECT_EQ(items[0].var, &cfg->TS);
  EXPECT_TRUE(problems.empty()) << problems.front();
  // The order matters: the tank stops naming the structure before the flowsheet drops it and the
  // test gives up its own reference.
  tank->CFG.SetUserText("", &error);
  tekmo::flowsheet().Reset();
  cfg->Release();
}

TEST_F(Declarations, ConditionalBlocksInsideLoopsRestartTheirIndicesEachPass) {
  Program program;
  TextIndex c = program.textIndex();
  // Makes the reference afresh at each use. It reads c when the statement runs, so one declaration
  // serves both passes.
  auto z = [&] { return self<Tank>().at(&Tank::Z, c); };
  program.loop(over(c, components()), [&] {
    program.conditional(
        "QZ_IfZ", Expr(z()) > 0.0, [&] { program.eq("FIRST", 1, z() - 1.0); },
        [&] { program.eq("SECOND", 1, single(z())); });
  });
  const auto [count, stated] = state(program);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(stated, 2);
  EXPECT_TRUE(problems.empty()) << problems.front();
  const auto& eqs = tank->Equations().equations();
  // Two passes with two branches each give four emitted equations, though only two are counted.
  ASSERT_EQ(eqs.size(), 4u);
  EXPECT_EQ(eqs[0].index, eqs[1].index);  // both branches of the first pass
  EXPECT_EQ(eqs[2].index, eqs[3].index);
  // The second pass starts one index after the first, not two: the indices run 0, 0, 1, 1.
  EXPECT_EQ(eqs[2].index, eqs[0].index + 1);
  const auto& blocks = tank->Equations().conditionalBlocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(tekmo::printCondition(blocks[1], tank), "Z(\"B\") > 0.0");
}

// A declaration that reads the wrong thing is refused when the program is built, by a message that
// names the statement (mistakes that C++ can see are compile errors instead: tests/compile_fail).
TEST_F(Declarations, WrongDeclarationsAreRefusedNamingTheStatement) {
  auto z = [](TextIndex c) { return self<Tank>().at(&Tank::Z, c); };
  // The nine inputs of the procedure in order. A case appends its own arguments, so the first one
  // added is number 10 and the second number 11, the two outputs.
  std::vector<ProcArg> nine = {arg(m(&Tank::T)),     arg(m(&Tank::P)),      arg(m(&Tank::F_IN)),
                               arg(m(&Tank::F_MAX)), arg(m(&Tank::FV_OUT)), arg(m(&Tank::FL_OUT)),
                               arg(m(&Tank::P_MIN)), arg(m(&Tank::P_MAX)),  arg(m(&Tank::DEL_PL))};
  struct Case {
    const char* what;
    std::function<void(Program&)> declare;
    const char* message;
  };
  const Case cases[] = {
      {"an index outside any loop",
       [&](Program& p) {
         TextIndex c = p.textIndex();
         p.eq("OUTSIDE", 1, z(c) - 1.0);
       },
       "OUTSIDE: reads loop index #0 outside the loop that binds it"},
      {"a list's index after its list",
       [&](Program& p) {
         TextIndex c = p.textIndex();
         // The list binds c only for its own terms, so the z(c) inside is accepted and the one
         // after it is refused.
         p.eq("AFTER", 1, sum({over(c, components())}, z(c)) + z(c));
       },
       "AFTER: reads loop index #0 outside"},
      {"an index in a test outside its loop",
       [&](Program& p) {
         TextIndex k = p.textIndex();
         // A test has no name of its own, so the message names it by the first equation inside.
         p.when(equals(self<Tank>().at(&Tank::AV, k), "x"), [&] { p.eq("TESTED", 1, m(&Tank::T) - 1.0); });
       },
       "the test around TESTED: reads loop index #0 outside"},
      {"a loop whose set reads its own index",
       [&](Program& p) {
         IntIndex i = p.intIndex();
         // The set must be known before the loop can bind i, so it cannot depend on i.
         p.loop(over(i, range(self<Tank>().at(&Tank::PVAP, i)->*&Sub::T)),
                [&] { p.eq("SELF", 1, m(&Tank::T) - 1.0); });
       },
       "the set of the loop around SELF: reads loop index #0 outside"},
      {"an index bound again inside its loop",
       [&](Program& p) {
         TextIndex c = p.textIndex();
         p.loop(over(c, components()),
                [&] { p.loop(over(c, components()), [&] { p.eq("TWICE", 1, z(c) - 1.0); }); });
       },
       "the loop around TWICE: binds loop index #0 again inside its own loop"},
      {"a procedure argument outside its loop",
       [&](Program& p) {
         TextIndex c = p.textIndex();
         std::vector<ProcArg> args = nine;
         // The refused index sits at an output position, but the loop check is what must report
         // it.
         args.push_back(arg(z(c)));
         args.push_back(arg(m(&Tank::FV_OVER)));
         p.procedure(call<QZProc_PNINE>("PROCLOOP", 1, 1, args));
       },
       "PROCLOOP: reads loop index #0 outside"},
      {"a constant at an output",
       [&](Program& p) {
         std::vector<ProcArg> args = nine;
         args.push_back(arg(m(&Tank::DEL_PU)));
         args.push_back(constant(1.0));
         p.procedure(call<QZProc_PNINE>("CONSTOUT", 1, 1, args));
       },
       "CONSTOUT: argument 11 is an output of QZProc_PNINE and must be a variable"},
      {"a parameter at an output",
       [&](Program& p) {
         std::vector<ProcArg> args = nine;
         // SOLMODE is a property and so passes as an argument in C++. That it is a parameter and
         // cannot be solved for shows only when the call is checked against the procedure's
         // outputs.
         args.push_back(arg(m(&Tank::SOLMODE)));
         args.push_back(arg(m(&Tank::DEL_PU)));
         p.procedure(call<QZProc_PNINE>("PARAMOUT", 1, 1, args));
       },
       "PARAMOUT: argument 10 is an output of QZProc_PNINE and must be a variable"},
      {"an argument too few", [&](Program& p) { p.procedure(call<QZProc_PNINE>("SHORT", 1, 1, nine)); },
       "SHORT: QZProc_PNINE takes 11 arguments, not 9"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new program per case starts its index numbering again, which is why the messages can all
    // say #0.
    Program program;
    try {
      k.declare(program);
      // Reached only when nothing was thrown. It does not stop the test, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const DeclarationError& e) {
      // Searches for the expected text within the message, so some cases give only its beginning.
      EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
    }
  }
}

// C++ precedence stands in for the tables' brackets. A row written A - B + C where the table says
// A - (B + C) states (A - B) + C: registration and emission come from the one tree, so they agree
// and the cross-check passes; only the row held against its table's text shows the mistake.
TEST_F(Declarations, APrecedenceMistakeIsCaughtByTheGoldenRowNotByTheCrossCheck) {
  const auto golden = tekmo::parseExpression("T - (P + F_IN)");
  ASSERT_TRUE(golden);
  // Rebuilds a tree from the nodes the host recorded for the first equation, so the comparison
  // rests on what was emitted and not on the declaration.
  auto recordedTree = [&] {
    std::string error;
    auto tree = tekmo::treeOf(tank->Equations().equations().at(0).nodes, tank, true, &error);
    EXPECT_TRUE(tree) << error;
    return tree;
  };

  Program wrong;
  // C++ groups from the left. With T = 5, P = 2 and F_IN = 1 this gives (5 - 2) + 1 = 4, where the
  // golden row gives 5 - (2 + 1) = 2.
  wrong.eq("ROW", 1, m(&Tank::T) - m(&Tank::P) + m(&Tank::F_IN));
  state(wrong);
  EXPECT_TRUE(problems.empty()) << problems.front();  // the cross-check sees nothing wrong
  EXPECT_EQ(printed()[0], "(T - P) + F_IN");
  EXPECT_FALSE(tekmo::sameTree(*golden, *recordedTree()));

  Program right;
  right.eq("ROW", 1, m(&Tank::T) - (m(&Tank::P) + m(&Tank::F_IN)));
  state(right);
  // With the brackets written out the recorded tree matches, which shows that the mismatch above
  // came from the grouping alone.
  EXPECT_TRUE(tekmo::sameTree(*golden, *recordedTree()));
}

}  // namespace
