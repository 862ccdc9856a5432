// The assignment executor on a small unit: what each kind of statement makes the host record, in
// order, with the context (b, a, number) of every value.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/run/driver.h"
#include "tests/assignments/unit_model.h"
#include "tests/support/host_state.h"
#include "tests/support/values.h"

namespace {

using namespace decl;
using assigntest::Sub;
using assigntest::Unit;
using tekmo::EventKind;

// Fixes the class to Unit, so that declarations can write m(&Unit::X) without naming the field's
// type.
template <class F>
Ref<F> m(F Unit::*member) {
  // The parameter hides the function of the same name, so the call needs its namespace.
  return decl::member(member);
}

// The fixture holds one reference each on the unit and on the structure ZN1. Every test starts
// with a new unit, and a test that walks a table of cases calls makeUnit again for each, so no
// case sees values assigned by another.
class Executor : public testsupport::HostStateTest {
 protected:
  void SetUp() override {
    HostStateTest::SetUp();
    // ZN1 has to be in the flowsheet before a program runs: the case that tests namesNoStructure
    // counts on the name being found.
    zn = new QZ_ZNGLOBAL(true, nullptr);
    zn->AddRef();
    std::string why;
    ASSERT_TRUE(tekmo::flowsheet().AddStructure("ZN1", zn, &why)) << why;
    makeUnit();
  }
  void TearDown() override {
    // The pointer holds the address of a program local to the test body, which is gone by now, so
    // it is cleared before the unit is released.
    Unit::program() = nullptr;
    unit->Release();
    zn->Release();
    HostStateTest::TearDown();
  }

  // A unit in mode "a" with the names P, Q, R and one submodel element.
  void makeUnit() {
    // On the first call unit is still null. Later calls give back the old unit, so pointers into
    // it must not be kept across makeUnit.
    if (unit) unit->Release();
    unit = new Unit(true, nullptr);
    unit->AddRef();
    testsupport::setText(unit->MODE, "a");
    // A quote ends each element, so this text is the three names P, Q and R.
    testsupport::fill(unit->NAMES, "P\"Q\"R\"");
    testsupport::fill(unit->QZ_SUB_SET1, "1\"");
    unit->ComponentList.Options()("CHEMISTRY").Set(QZ_StrSetValue("GLYCOL\"WATER\""));
    unit->SetDims();
    // Drops whatever building the unit recorded, so that only events of the assignments are
    // counted.
    tekmo::recorder().clear();
  }

  // Runs the unit's assignments with this program as the host would (a = 7, b = 3) and returns what
  // they recorded: "n NAME = value" per Assign, "n NAME = value pass p" per index set, "missing" per
  // missing element, "n error: ..." per recorded error.
  std::vector<std::string> run(AssignmentProgram& program) {
    // The pointer stays set after run returns, so the program must live as long as the unit may
    // still execute it; the range test executes the unit once more in this way.
    Unit::program() = &program;
    tekmo::recorder().clear();
    unit->ExecuteAssignments(7, 3);
    std::vector<std::string> out;
    // Events of other kinds are passed over, so an expected list fixes the order of these four
    // kinds only.
    for (const tekmo::Event& e : tekmo::recorder().events()) {
      const std::string n = std::to_string(e.stmt) + " ";
      if (e.kind == EventKind::Assign) {
        // ExecuteAssignments takes a first and b second, hence 7 and 3 here. A wrong context fails
        // the test but the list is still completed.
        EXPECT_TRUE(e.hasContext && e.b == 3 && e.a == 7) << e.name;
        // The event keeps the object, not its path, so the path is worked out here, relative to
        // the unit, while the unit is still alive.
        const auto* target = static_cast<const QZ_VarParamProp*>(e.object);
        out.push_back(n + tekmo::pathOf(*target, unit) + (e.facet.empty() ? "" : "." + e.facet) + " = " +
                      e.valueKind + " " + e.detail);
      } else if (e.kind == EventKind::InitialiseInternalIndexSet) {
        out.push_back(n + e.name + " = " + e.detail + " pass " + std::to_string(e.number));
      } else if (e.kind == EventKind::FindMiss) {
        // No number or name is added, so a case with two misses shows their count and place but
        // not which statements made them.
        out.push_back("missing");
      } else if (e.kind == EventKind::Error) {
        out.push_back(n + "error: " + e.detail);
      }
    }
    return out;
  }

  // Null until the first makeUnit, which tests it before releasing.
  Unit* unit = nullptr;
  QZ_ZNGLOBAL* zn = nullptr;
};

// One row of the table: declare fills an empty program, recorded is the exact list that run must
// return, order included, and what names the row in a failure message.
struct Case {
  const char* what;
  std::function<void(AssignmentProgram&)> declare;
  std::vector<std::string> recorded;
};

TEST_F(Executor, StatementsOfEveryShape) {
  const Case cases[] = {
      {"a loop over three elements assigns each under one number",
       [](AssignmentProgram& p) {
         const TextIndex k = p.textIndex();
         p.loop(over(k, m(&Unit::NAMES).set()),
                [&] { p.assign(4, self<Unit>().at(&Unit::W, k), val::real(0.25)); });
       },
       {"4 W(\"P\") = real 0.25", "4 W(\"Q\") = real 0.25", "4 W(\"R\") = real 0.25"}},
      {"an inner loop starts again for every outer element; a loop takes its set as it stands then",
       [](AssignmentProgram& p) {
         const TextIndex k = p.textIndex();
         const IntIndex i = p.intIndex();
         p.assign(1, m(&Unit::IDS), val::set(integers("1\"2\"")));
         p.loop(over(k, m(&Unit::NAMES).set()), [&] {
           p.loop(over(i, m(&Unit::IDS).set()), [&] { p.assign(2, m(&Unit::N), val::integer(i)); });
           p.assign(3, self<Unit>().at(&Unit::W, k), val::real(0.5));
         });
         p.assign(4, m(&Unit::IDS), val::set(m(&Unit::QZ_SUB_SET1).set()));
         // Statement 4 has cut IDS to {1} by now, so this loop makes one Assign, where the loop
         // over the same set above made two in each round.
         p.loop(over(i, m(&Unit::IDS).set()), [&] { p.assign(5, m(&Unit::N), val::integer(i)); });
       },
       {"1 IDS = set {1, 2}", "2 N = integer 1", "2 N = integer 2", "3 W(\"P\") = real 0.5",
        "2 N = integer 1", "2 N = integer 2", "3 W(\"Q\") = real 0.5", "2 N = integer 1", "2 N = integer 2",
        "3 W(\"R\") = real 0.5", "4 IDS = set {1}", "5 N = integer 1"}},
      {"a loop walks its set as it stood when it began, though its body assigns the set",
       [](AssignmentProgram& p) {
         const IntIndex i = p.intIndex();
         p.assign(1, m(&Unit::IDS), val::set(integers("1\"2\"")));
         p.loop(over(i, m(&Unit::IDS).set()), [&] {
           p.assign(2, m(&Unit::IDS), val::set(integers("3\"")));
           // In the second round i is 2, although IDS has been {3} since the first. The loop after
           // this one starts from {3} and so gives N = 3.
           p.assign(3, m(&Unit::N), val::integer(i));
         });
         p.loop(over(i, m(&Unit::IDS).set()), [&] { p.assign(4, m(&Unit::N), val::integer(i)); });
       },
       {"1 IDS = set {1, 2}", "2 IDS = set {3}", "3 N = integer 1", "2 IDS = set {3}", "3 N = integer 2",
        "4 N = integer 3"}},
      {"a copy reads what the statement before it assigned, in its kind",
       [](AssignmentProgram& p) {
         p.assign(1, m(&Unit::X), val::real(2.5));
         p.assign(2, m(&Unit::Y), val::read(m(&Unit::X)));
         p.assign(3, m(&Unit::T), val::integer(120));
         // MODE is copied onto itself to show that a string is read and assigned as a string, as
         // statement 2 shows for a real.
         p.assign(4, m(&Unit::MODE), val::read(m(&Unit::MODE)));
       },
       {"1 X = real 2.5", "2 Y = real 2.5", "3 T = integer 120", "4 MODE = string \"a\""}},
      {"facets and a flowsheet global",
       [](AssignmentProgram& p) {
         p.assign(1, m(&Unit::T)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
         // The global still reads 0 here. Statement 3 sets it to 9.5, and the same read in
         // statement 4 then gives 9.5, so the value is fetched at each statement and not at
         // declaration.
         p.assign(2, m(&Unit::T)->*&QZ_REALVARIABLE::UPPER, val::read(m(&Unit::G).global()));
         p.assign(3, m(&Unit::G).global(), val::real(9.5));
         p.assign(4, m(&Unit::T)->*&QZ_REALVARIABLE::LOWER, val::read(m(&Unit::G).global()));
       },
       {"1 T.SPEC = specification spec 4", "2 T.UPPER = real 0", "3 G = real 9.5", "4 T.LOWER = real 9.5"}},
      {"a component-list option, a structure's name and a joined text are read when the statement runs",
       [](AssignmentProgram& p) {
         // The option was set as CHEMISTRY in makeUnit and is found by its lower-case name.
         p.assign(1, m(&Unit::NAMES), val::set(val::listOption("chemistry")));
         p.assign(2, m(&Unit::MODE), val::structureName(m(&Unit::OPEN)));
         p.assign(3, dereferenced(m(&Unit::OPEN)), val::text("ZN1"));
         // OPEN was filled by statement 3, so the joined text ends in ZN1, while statement 2,
         // which ran before that, got an empty name.
         p.assign(4, m(&Unit::MODE), val::concat("Chemistry.", m(&Unit::OPEN)));
         // ZN1 is in the flowsheet, so the condition is false and no statement 5 appears in the
         // list.
         p.when(namesNoStructure(m(&Unit::OPEN)), [&] { p.assign(5, m(&Unit::X), val::real(1.0)); });
       },
       {"1 NAMES = set {\"GLYCOL\", \"WATER\"}", "2 MODE = string \"\"", "3 OPEN = string \"ZN1\"",
        "4 MODE = string \"Chemistry.ZN1\""}},
      {"a false guard makes no Assign; a one-or-none loop runs once with index 1",
       [](AssignmentProgram& p) {
         const IntIndex i = p.intIndex();
         // ON is false in a new unit, so the guarded loop has no round and leaves no record.
         p.guard(isTrue(m(&Unit::ON)), i, [&] { p.assign(1, m(&Unit::X), val::real(1.0)); });
         // MODE is "a" and matches "A", so text is compared without regard to case. The single
         // round binds i to 1, and SUB(1) exists because makeUnit fills its set with 1.
         p.guard(equals(m(&Unit::MODE), "A"), i,
                 [&] { p.assign(2, self<Unit>().at(&Unit::SUB, i)->*&Sub::T, val::real(5.0)); });
       },
       {"2 SUB(1).T = real 5"}},
      {"an else-if chain stops at its first match",
       [](AssignmentProgram& p) {
         // With MODE "a" the first test fails and the second matches. The third would match as
         // well, but it is not reached, so only statement 2 is recorded.
         p.when(equals(m(&Unit::MODE), "B"), [&] { p.assign(1, m(&Unit::X), val::real(1.0)); })
             .elseIf(equals(m(&Unit::MODE), "A"), [&] { p.assign(2, m(&Unit::X), val::real(2.0)); })
             .elseIf(oneOf(m(&Unit::MODE), {"c", "a"}), [&] { p.assign(3, m(&Unit::X), val::real(3.0)); })
             .otherwise([&] { p.assign(4, m(&Unit::X), val::real(4.0)); });
         p.when(equals(m(&Unit::MODE), "B"), [&] {
            p.assign(5, m(&Unit::X), val::real(1.0));
          }).otherwise([&] { p.assign(6, m(&Unit::X), val::real(6.0)); });
       },
       {"2 X = real 2", "6 X = real 6"}},
      {"an early end skips the rest of its block, what follows the block and pass 1 still run",
       [](AssignmentProgram& p) {
         p.assign(1, m(&Unit::X), val::real(1.0));
         // In pass 0 ON is false, the flag is 0 and the set is empty. The body then sets ON, so
         // pass 1 counts 1 and gives {1}. The body itself runs once, between the two.
         p.passes([&] { p.indexSet(2, m(&Unit::QZ_SUB_SET1), upTo(flag(isTrue(m(&Unit::ON))))); },
                  [&] {
                    p.block([&] {
                      p.assign(3, m(&Unit::ON), val::logical(true));
                      // The condition holds because statement 3 has just set ON. The end leaves
                      // only the enclosing block, so 4 is skipped and 5 is made.
                      p.when(isTrue(m(&Unit::ON)), [&] { p.end(); });
                      p.assign(4, m(&Unit::X), val::real(4.0));
                    });
                    p.assign(5, m(&Unit::Y), val::real(5.0));
                  });
         p.assign(6, m(&Unit::X), val::real(6.0));
       },
       {"1 X = real 1", "2 QZ_SUB_SET1 = {} pass 0", "3 ON = logical true", "5 Y = real 5",
        "2 QZ_SUB_SET1 = {1} pass 1", "6 X = real 6"}},
      {"a missing element is skipped and recorded, and the next statement runs",
       [](AssignmentProgram& p) {
         // W has the elements P, Q and R. The missing S is tried first as a target and then, in
         // statement 2, as a source; either way nothing is assigned.
         p.assign(1, self<Unit>().at(&Unit::W, "S"), val::real(1.0));
         p.assign(2, m(&Unit::Y), val::read(self<Unit>().at(&Unit::W, "S")));
         p.assign(3, self<Unit>().at(&Unit::W, "Q"), val::real(0.5));
       },
       {"missing", "missing", "3 W(\"Q\") = real 0.5"}},
      {"a real that is not finite is not assigned, and why is recorded",
       [](AssignmentProgram& p) {
         p.assign(1, m(&Unit::X), val::real(3.0));
         p.assign(2, m(&Unit::X),
                  val::number(flag(equals(m(&Unit::MODE), "a")) / numberOf(m(&Unit::Y))));  // 1/0
         // X / 1 gives 3, which shows that the refused statement 2 left X at its old value.
         p.assign(3, m(&Unit::Y), val::number(numberOf(m(&Unit::X)) / flag(equals(m(&Unit::MODE), "a"))));
       },
       {"1 X = real 3", "2 error: statement 2: X not assigned: the value inf is not finite", "3 Y = real 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The new unit must come before run, as the expected lists assume its starting values.
    makeUnit();
    AssignmentProgram program;
    c.declare(program);
    EXPECT_EQ(run(program), c.recorded);
  }
}

// Statements 1 to 3 all need {1..N}, as a set, as a loop and as an index set, while statement 4
// does not and shows that the program goes on after a refusal.
TEST_F(Executor, RangesFromCountsHoldAtMostTheSetBound) {
  AssignmentProgram p;
  const IntIndex i = p.intIndex();
  p.assign(1, m(&Unit::IDS), val::set(range(m(&Unit::N))));
  p.loop(over(i, range(m(&Unit::N))), [&] { p.assign(2, m(&Unit::X), val::integer(i)); });
  p.indexSet(3, m(&Unit::IDS), upTo(numberOf(m(&Unit::N))));
  p.assign(4, m(&Unit::Y), val::real(4.0));
  // The leading 0 is the event's own statement field; for this refusal the number stands only in
  // the text.
  const std::string refused =
      "0 error: statement 1: {1..N} is not built: N = 2147483647 is more than the set bound of 10000000";
  const struct {
    const char* count;
    std::vector<std::string> recorded;
  } cases[] = {
      {"0", {"1 IDS = set {}", "3 IDS = {} pass 0", "4 Y = real 4"}},
      {"2",
       {"1 IDS = set {1, 2}", "2 X = integer 1", "2 X = integer 2", "3 IDS = {1, 2} pass 0", "4 Y = real 4"}},
      // Not built: the statements that need it are not made, one problem names the first, the rest runs.
      {"2147483647", {refused, "4 Y = real 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    makeUnit();
    // Set after makeUnit, which would replace the unit. One program serves all counts because N is
    // read when it runs.
    testsupport::setText(unit->N, c.count);
    EXPECT_EQ(run(p), c.recorded);
  }
  // Asked again in a later pass, the same count is not recorded again.
  unit->ExecuteAssignments(7, 3);
  EXPECT_EQ(tekmo::recorder().errorCount(), 1u);
  EXPECT_EQ(unit->IDS.fv().SetSize(), 0);

  // At the bound the range is built.
  AssignmentProgram bound;
  bound.assign(1, m(&Unit::Y), val::number(sizeOf(range(m(&Unit::N)))));
  testsupport::setText(unit->N, "10000000");
  // run clears the recorder first, so the zero error count below speaks for this run alone.
  run(bound);
  EXPECT_EQ(unit->Y.Real(), 1e7);
  EXPECT_EQ(tekmo::recorder().errorCount(), 0u);
}

TEST_F(Executor, NotFiniteKeepsTheOldValue) {
  AssignmentProgram p;
  p.assign(1, m(&Unit::X), val::real(3.0));
  // Y is 0 in a new unit, so the quotient is not a number.
  p.assign(2, m(&Unit::X), val::number(numberOf(m(&Unit::Y)) / numberOf(m(&Unit::Y))));  // 0.0 / 0.0
  run(p);
  EXPECT_EQ(unit->X.Real(), 3.0);
  const auto errors = tekmo::recorder().of(EventKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  // Here the event carries the statement's number and the target's name itself, unlike the refused
  // range.
  EXPECT_EQ(errors[0]->stmt, 2);
  EXPECT_EQ(errors[0]->name, "X");
}

// A truncated real becomes the integer toward zero; one that is not finite or beyond the integer range
// is refused before the conversion, the old value stays and the record says why.
TEST_F(Executor, ATruncatedRealIsCheckedBeforeItBecomesAnInteger) {
  // The values sit on both sides of the limits: 2147483647.5 lies above the largest integer but
  // truncates onto it and is accepted, and so does -2147483648.5 at the lower end, while
  // 2147483648.0 is already one too many.
  const struct {
    double y;
    std::vector<std::string> recorded;
  } cases[] = {
      {2.99, {"1 X = real 3", "2 X = integer 2"}},
      {-2.99, {"1 X = real 3", "2 X = integer -2"}},
      {2147483647.5, {"1 X = real 3", "2 X = integer 2147483647"}},
      {-2147483648.5, {"1 X = real 3", "2 X = integer -2147483648"}},
      {2147483648.0,
       {"1 X = real 3",
        "2 error: statement 2: X not assigned: the value 2147483648 lies outside "
        "the integer range"}},
      {-1e300,
       {"1 X = real 3",
        "2 error: statement 2: X not assigned: the value -1e+300 lies outside the "
        "integer range"}},
      {std::nan(""), {"1 X = real 3", "2 error: statement 2: X not assigned: the value nan is not finite"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    AssignmentProgram p;
    p.assign(1, m(&Unit::X), val::real(3.0));
    const double y = c.y;
    // The number comes from a reader called when the statement runs, so y reaches the check
    // directly, without being stored in a field of the unit first.
    p.assign(2, m(&Unit::X), val::truncated(Number([y](const Context&) { return y; })));
    EXPECT_EQ(run(p), c.recorded);
  }
}

// A reader that counts its calls shows which tests ran.
TEST_F(Executor, AndStopsAtTheFirstFailingTestWhileAProductReadsEveryFactor) {
  int reads[3] = {};
  auto counted = [&](int k, bool result) {
    // The counters are captured by reference and keep counting over both programs of the test; k
    // and result are copied, as they end with the call to counted.
    return Condition([&reads, k, result](const Context&) {
      ++reads[k];
      return result;
    });
  };
  AssignmentProgram p;
  // All three conditions are built at declaration; the stop happens when the statement runs. The
  // second is false, so the third is not read.
  p.indexSet(1, m(&Unit::QZ_SUB_SET1), upTo(flag(counted(0, true) && counted(1, false) && counted(2, true))));
  run(p);
  EXPECT_EQ(reads[0], 1);
  EXPECT_EQ(reads[1], 1);
  EXPECT_EQ(reads[2], 0);

  AssignmentProgram product;
  product.indexSet(1, m(&Unit::QZ_SUB_SET1),
                   upTo(flag(counted(0, true)) * flag(counted(1, false)) * flag(counted(2, true))));
  EXPECT_EQ(run(product), std::vector<std::string>{"1 QZ_SUB_SET1 = {} pass 0"});
  // The counts go on from the first program: 1, 1 and 0 become 2, 2 and 1, so each factor was read
  // once, even the one after the zero.
  EXPECT_EQ(reads[0], 2);
  EXPECT_EQ(reads[1], 2);
  EXPECT_EQ(reads[2], 1);
}

TEST_F(Executor, TheIndexSetMakesTheElementsAStatementAddresses) {
  // Empties the set that makeUnit filled, so SUB(1) can come only from the program's own index
  // set.
  testsupport::fill(unit->QZ_SUB_SET1, nullptr);
  AssignmentProgram p;
  const IntIndex i = p.intIndex();
  p.passes([&] { p.indexSet(1, m(&Unit::QZ_SUB_SET1), upTo(flag(isTrue(m(&Unit::ON))))); },
           [&] { p.assign(2, m(&Unit::ON), val::logical(true)); });
  // The loop has to follow the passes: only pass 1 puts 1 into the set, and a loop over the empty
  // set of pass 0 would assign nothing.
  p.loop(over(i, m(&Unit::QZ_SUB_SET1).set()),
         [&] { p.assign(3, self<Unit>().at(&Unit::SUB, i)->*&Sub::T, val::real(50.0)); });
  EXPECT_EQ(run(p), (std::vector<std::string>{"1 QZ_SUB_SET1 = {} pass 0", "2 ON = logical true",
                                              "1 QZ_SUB_SET1 = {1} pass 1", "3 SUB(1).T = real 50"}));
}

// A miss of a pass that a later one heals is told in brief; one that stands in the pass that settles
// is told whole, through the settings that make its array's elements.
TEST_F(Executor, AMissThatStandsIsToldByTheSettingsThatMakeItsArray) {
  testsupport::fill(unit->QZ_SUB_SET1, nullptr);
  AssignmentProgram p;
  // MODE is "a", so the set becomes {1}. SUB(2) in the next statement is therefore missing in
  // every pass.
  p.indexSet(1, m(&Unit::QZ_SUB_SET1), upTo(flag(equals(m(&Unit::MODE), "a"))));
  p.assign(2, self<Unit>().at(&Unit::SUB, 2)->*&Sub::T, val::real(50.0));
  // prepare runs the assignments itself, so the program is set and the recorder cleared here and
  // not through run.
  Unit::program() = &p;
  tekmo::recorder().clear();
  std::vector<std::string> problems;
  size_t settledFrom = 0;
  // The second pass changes nothing more and settles. settledFrom then marks where its events
  // begin, which leaves the first pass's miss out of the next check.
  EXPECT_EQ(tekmo::prepare(*unit, problems, &settledFrom), 2);  // the first makes SUB(1)
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_EQ(tekmo::errorEvents(settledFrom),
            std::vector<std::string>{"missing element: SUB(2) is not there: the assignments make them from "
                                     "MODE \"a\""});
  std::vector<std::string> told;
  // From event 0 both passes are covered; the filter keeps the lines about SUB, the brief one of
  // the first pass and then the full one.
  for (const std::string& line : tekmo::errorEvents(0))
    if (line.find("SUB(") != std::string::npos) told.push_back(line);
  EXPECT_EQ(told, (std::vector<std::string>{"missing element: SUB(2) is not there",
                                            "missing element: SUB(2) is not there: the assignments make "
                                            "them from MODE \"a\""}));
}

// The checks act while a program is being declared, so nothing is run here and the unit plays no
// part.
TEST_F(Executor, WrongDeclarationsAreRefusedNamingTheStatement) {
  const struct {
    std::function<void(AssignmentProgram&)> declare;
    const char* message;
  } cases[] = {
      {[](AssignmentProgram& p) {
         p.assign(2, m(&Unit::X), val::real(1.0));
         p.assign(2, m(&Unit::Y), val::real(1.0));
       },
       "statement 2 is declared after statement 2: numbers rise in declaration order, each once"},
      {[](AssignmentProgram& p) {
         p.assign(5, m(&Unit::X), val::real(1.0));
         // Numbers are checked across blocks: the 4 inside the block is compared with the 5
         // declared outside it.
         p.block([&] { p.assign(4, m(&Unit::Y), val::real(1.0)); });
       },
       "statement 4 is declared after statement 5: numbers rise in declaration order, each once"},
      {[](AssignmentProgram& p) { p.assign(0, m(&Unit::X), val::real(1.0)); },
       "statement 0: numbers start at 1"},
      {[](AssignmentProgram& p) {
         const TextIndex k = p.textIndex();
         // k is the program's first index, hence #0 in the message, and no loop has bound it.
         p.assign(1, self<Unit>().at(&Unit::W, k), val::real(1.0));
       },
       "statement 1 reads loop index #0 outside the loop that binds it"},
  };
  for (const auto& c : cases) {
    AssignmentProgram p;
    try {
      c.declare(p);
      // Reached only if the declaration was accepted. An exception of another type is not caught
      // below and fails the test too.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const DeclarationError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
