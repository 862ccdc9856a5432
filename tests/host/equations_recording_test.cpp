// What the host keeps of an object's registration and expressions: pattern entries within the given
// buffers, positions checked, procedure objects held and let go, counts routed to the registering
// object, nested conditional blocks.
#include <gtest/gtest.h>

#include <sstream>

#include "host/node_events.h"
#include "tests/host/equations_fixture.h"

namespace {

using eqtest::Proc;
using eqtest::Scripted;
using tekmo::EventKind;

class Recording : public hosttest::HostTest {};

void tMinusP(Scripted& m, int64_t*& p, int64_t*& q, int& count) {
  const int n = count;
  m.AddEquation("E", count, 1);
  m.AddOp(EOP_MINUS, n);
  m.AddTerm(m.T, p, q, n);
  m.AddTerm(m.P, p, q, n);
}

TEST_F(Recording, PatternEntriesAreWrittenOnlyInsideTheBuffers) {
  Scripted m;
  m.expressions = [](Scripted& m, int64_t*& p, int64_t*& q, int& count) {
    tMinusP(m, p, q, count);
    const int n = count;
    m.AddEquation("F", count, 1);
    m.AddOp(EOP_TERM, n);
    m.AddTerm(m.Q, p, q, n);
  };
  int64_t rows[4] = {-1, -1, -1, -7}, cols[4] = {-1, -1, -1, -7};
  int64_t* p = rows;
  int64_t* q = cols;
  m.Equations().setPatternBuffers(rows, rows + 2, cols, cols + 2);
  m.JacPattern(p, q, nullptr);
  EXPECT_EQ(p - rows, 3);  // every term advanced the cursors
  EXPECT_EQ(q - cols, 3);
  EXPECT_EQ(rows[0], 0);
  EXPECT_EQ(cols[1], 1);   // the term's place in its equation
  EXPECT_EQ(rows[2], -1);  // beyond the buffer: nothing written
  EXPECT_EQ(m.Equations().patternOverflow(), 1u);
  EXPECT_EQ(eqtest::errors(), 1u);

  // Without buffers the cursors still advance, from wherever they point, and nothing is written.
  m.Equations().clearPatternBuffers();
  tekmo::recorder().clear();
  int64_t* none = nullptr;
  int64_t* none2 = nullptr;
  m.JacPattern(none, none2, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(none), 3 * sizeof(int64_t));
  EXPECT_EQ(eqtest::errors(), 0u);
}

TEST_F(Recording, OperatorsAndTermsMustCarryTheOpenEquationsIndex) {
  Scripted m;
  m.expressions = [](Scripted& m, int64_t*& p, int64_t*& q, int& count) {
    m.AddOp(EOP_MINUS, 0);  // no equation yet
    const int n = count;
    m.AddEquation("E", count, 1);
    m.AddOp(EOP_MINUS, n + 1);  // wrong position: kept, but reported
    m.AddTerm(m.T, p, q, n);
    m.AddTerm(2, n);
  };
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  m.JacPattern(p, q, nullptr);
  EXPECT_EQ(eqtest::errors(), 2u);
  ASSERT_EQ(m.Equations().equations().size(), 1u);
  EXPECT_EQ(m.Equations().equations()[0].nodes.size(), 3u);
  EXPECT_EQ(tekmo::printStated(m.Equations().equations()[0], &m), "T - 2");
}

// An equation's nodes may be read while it is open, and another object may state its equations in
// between: each equation keeps its own nodes, in order, and the last one gets them when read.
TEST_F(Recording, EquationsReadOrInterruptedWhileOpenKeepTheirNodes) {
  Scripted inner;
  inner.expressions = [](Scripted& m, int64_t*& p, int64_t*& q, int& count) { tMinusP(m, p, q, count); };
  Scripted m;
  size_t seenOpen = 0;
  m.expressions = [&](Scripted& m, int64_t*& p, int64_t*& q, int& count) {
    tMinusP(m, p, q, count);
    const int n = count;
    m.AddEquation("F", count, 1);
    m.AddOp(EOP_TIMES, n);
    m.AddTerm(m.Q, p, q, n);
    seenOpen = m.Equations().equations().back().nodes.size();
    inner.JacPattern(p, q, nullptr);
    m.AddOp(EOP_PLUS, n);
    m.AddTerm(m.T, p, q, n);
    m.AddTerm(2.0, n);
  };
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  m.JacPattern(p, q, nullptr);
  EXPECT_EQ(seenOpen, 2u);
  ASSERT_EQ(m.Equations().equations().size(), 2u);
  EXPECT_EQ(tekmo::printStated(m.Equations().equations()[0], &m), "T - P");
  EXPECT_EQ(tekmo::printStated(m.Equations().equations()[1], &m), "Q * (T + 2.0)");
  ASSERT_EQ(inner.Equations().equations().size(), 1u);
  EXPECT_EQ(tekmo::printStated(inner.Equations().equations()[0], &inner), "T - P");
  EXPECT_EQ(eqtest::errors(), 0u);
}

TEST_F(Recording, MalformedExpressionsPrintTheirElements) {
  Scripted m;
  m.expressions = [](Scripted& m, int64_t*& p, int64_t*& q, int& count) {
    const int n = count;
    m.AddEquation("Short", count, 1);
    m.AddOp(EOP_MINUS, n);
    m.AddTerm(m.T, p, q, n);
  };
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  m.JacPattern(p, q, nullptr);
  EXPECT_EQ(tekmo::printStated(m.Equations().equations()[0], &m),
            "<malformed: the expression ends inside an operator; prefix: op20 T>");
}

TEST_F(Recording, TheHostHoldsEquationObjectsAndProceduresUntilTheNextReset) {
  class Eq : public QZ_EquationType {
   public:
    const char* EquationName() const override { return "C[1]"; }
  };
  Scripted m;
  ASSERT_EQ(Proc::live(), 0);
  m.expressions = [](Scripted& m, int64_t*& p, int64_t*& q, int& count) {
    auto* proc = new Proc;
    m.AddEquation(new Eq, count, 5);
    m.AddProcExpression(proc, 1, count - 1, "C");
    m.AddTerm(m.Q, p, q, count - 1);
    m.AddProcCall(proc, 5);
    m.AddProcCall(nullptr, 6);  // a call without output elements
    proc->Release();            // the creator lets go; the host keeps it
  };
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  m.JacPattern(p, q, nullptr);
  EXPECT_EQ(Proc::live(), 1);
  const auto& eqs = m.Equations();
  ASSERT_EQ(eqs.procedureCalls().size(), 2u);
  EXPECT_EQ(eqs.procedureCalls()[0].begin, 0u);
  EXPECT_EQ(eqs.procedureCalls()[0].end, 1u);
  EXPECT_EQ(eqs.procedureCalls()[1].procedure, nullptr);
  EXPECT_EQ(eqs.procedureCalls()[1].begin, eqs.procedureCalls()[1].end);
  EXPECT_EQ(eqs.equations()[0].name, "C[1]");
  EXPECT_EQ(eqs.equations()[0].sequence, 1);
  EXPECT_EQ(tekmo::printStated(eqs.equations()[0], &m), "procedure VX55IF_test@pbx output 1: Q");

  m.JacPattern(p, q, nullptr);  // states it all again: the first call's objects go
  EXPECT_EQ(Proc::live(), 1);
  {
    Scripted other;
    other.expressions = m.expressions;
    other.JacPattern(p, q, nullptr);
    EXPECT_EQ(Proc::live(), 2);
  }  // the object's end lets go of what it held
  EXPECT_EQ(Proc::live(), 1);
  m.ResetExpressions();
  EXPECT_EQ(Proc::live(), 0);
  EXPECT_EQ(eqtest::errors(), 0u);
}

// A submodel made with an owner counts its procedure calls on the owner; the entry still belongs to
// the submodel, with the nonzeros it added to its own m_procNonZeros.
TEST_F(Recording, ProcedureCountsOnTheOwnerBelongToTheRegisteringObject) {
  Scripted owner;
  Scripted sub(&owner);
  sub.registration = [&owner](Scripted& m) {
    int count = 0;
    m.SetGroupLimits(3);
    ++count;
    m.AddNonZero(m.T);
    owner.SetGroupLimits(4);  // what a procedure's count does
    count += 2;
    m.m_procNonZeros += 6;
    return m.SetLocalEqnCount(count);
  };
  owner.Equations().clearRegistration();
  sub.Equations().clearRegistration();
  {
    tekmo::RegistrationScope scope(sub);
    EXPECT_EQ(sub.SetUpEquations(), 3);
  }
  EXPECT_TRUE(owner.Equations().registration().empty());
  const auto& entries = sub.Equations().registration();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].items.size(), 1u);
  EXPECT_EQ(entries[0].procNonZeros, 0);
  EXPECT_EQ(entries[1].target, &owner);
  EXPECT_EQ(entries[1].procNonZeros, 6);
  EXPECT_EQ(sub.Equations().localEqnCount(), 3);
  EXPECT_EQ(sub.Equations().registeredNonZeros(), 7u);
}

TEST_F(Recording, RegistrationItemsAreVariablesAndLoopValues) {
  Scripted m;
  m.Equations().clearRegistration();
  QZ_IntegerSetIter i(QZ_IntSetValue(2, 3));
  QZ_StringSetIter s(*QZ_SetValue::ParseStrings("A\""));
  ASSERT_TRUE(i.Next());
  ASSERT_TRUE(s.Next());
  m.AddNonZero(m.T);  // before any group: refused
  EXPECT_EQ(eqtest::errors(), 1u);
  m.SetGroupLimits(QZ_ModelType::m_stLastGroup + 9);
  m.AddNonZero(m.T.DERIVATIVE());
  m.AddNonZero(i);
  m.AddNonZero(s);
  std::ostringstream out;
  tekmo::printRegistration(out, m.Equations(), &m);
  EXPECT_EQ(out.str(), "9 | $T, #2, #\"A\"\n");
}

// With the events of nodes and registered items left out, the host keeps every equation and
// registration as it would and records every error met on the way; the events come back after.
TEST_F(Recording, WithoutNodeEventsEquationsRegistrationsAndErrorsStay) {
  Scripted m;
  m.expressions = [](Scripted& m, int64_t*& p, int64_t*& q, int& count) {
    m.AddOp(EOP_MINUS, 0);  // no equation yet
    const int n = count;
    m.AddEquation("E", count, 1);
    m.AddOp(EOP_MINUS, n + 1);  // wrong position: kept, but reported
    m.AddTerm(m.T, p, q, n);
    m.AddTerm(m.P, p, q, n);  // past the pattern's one entry
  };
  const auto nodeEvents = [] {
    return eqtest::eventsOf({EventKind::AddOp, EventKind::AddTerm, EventKind::AddNonZero}).size();
  };
  {
    const tekmo::WithoutNodeEvents left;
    int64_t rows[1], cols[1];
    int64_t* p = rows;
    int64_t* q = cols;
    m.Equations().setPatternBuffers(rows, rows + 1, cols, cols + 1);
    m.JacPattern(p, q, nullptr);
    m.Equations().clearRegistration();
    m.AddNonZero(m.T);  // before any group
    m.SetGroupLimits(QZ_ModelType::m_stLastGroup + 9);
    m.AddNonZero(m.P);
    EXPECT_EQ(eqtest::errors(), 4u);  // the operator, its position, the pattern entry, the item
    EXPECT_EQ(nodeEvents(), 0u);
    EXPECT_EQ(eqtest::eventsOf({EventKind::AddEquation}).size(), 1u);
    ASSERT_EQ(m.Equations().equations().size(), 1u);
    EXPECT_EQ(tekmo::printStated(m.Equations().equations()[0], &m), "T - P");
    std::ostringstream out;
    tekmo::printRegistration(out, m.Equations(), &m);
    EXPECT_EQ(out.str(), "9 | P\n");
  }
  m.Equations().clearPatternBuffers();
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  m.JacPattern(p, q, nullptr);
  EXPECT_EQ(nodeEvents(), 4u);  // every node handed over, the refused one too
}

// An if / else-if chain: the inner block stands in the outer one's second branch, and the closing
// AddConditional calls come in a row.
TEST_F(Recording, NestedConditionalBlocks) {
  Scripted m;
  m.expressions = [](Scripted& m, int64_t*& p, int64_t*& q, int& count) {
    auto equation = [&](const char* name) {
      const int n = count;
      m.AddEquation(name, count, 1);
      m.AddOp(EOP_TERM, n);
      m.AddTerm(m.T, p, q, n);
    };
    auto condition = [&](int start, const char* name, double limit) {
      m.AddConditional();
      m.AddCondExpress(start, name, 1);
      m.AddOp(EOP_GT, count - 1);
      m.AddTerm(m.P, p, q, count - 1);
      m.AddTerm(limit, count - 1);
      m.EndCondExpress(count - 1);
    };
    equation("Before");
    const int s = count;
    equation("A");
    condition(s, "QZ_If1", 2.5);
    count = s;
    equation("B");
    condition(s, "QZ_If2", 1.0);
    count = s;
    equation("C");
    m.AddConditional();
    m.AddConditional();
    equation("After");
  };
  int64_t rows[8], cols[8];
  int64_t* p = rows;
  int64_t* q = cols;
  m.Equations().setPatternBuffers(rows, rows + 8, cols, cols + 8);
  EXPECT_EQ(m.JacPattern(p, q, nullptr), 3);
  EXPECT_EQ(p - rows, 5);  // the conditions' terms take no pattern entries
  EXPECT_EQ(m.Equations().countedEquations(), 3u);  // Before, one of A, B and C, After
  const auto& blocks = m.Equations().conditionalBlocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].firstBegin, 1u);
  EXPECT_EQ(blocks[0].secondBegin, 2u);
  EXPECT_EQ(blocks[0].end, 4u);
  EXPECT_EQ(blocks[1].parent, 0);
  EXPECT_EQ(blocks[1].firstBegin, 2u);
  EXPECT_EQ(blocks[1].end, 4u);
  std::ostringstream out;
  tekmo::printEquations(out, m.Equations(), &m);
  EXPECT_EQ(out.str(),
            "0 Before | 1 | single(T)\n"
            "QZ_If1 if P > 2.5\n"
            "  1 A | 1 | single(T)\n"
            "QZ_If1 else\n"
            "  QZ_If2 if P > 1.0\n"
            "    1 B | 1 | single(T)\n"
            "  QZ_If2 else\n"
            "    1 C | 1 | single(T)\n"
            "  QZ_If2 end\n"
            "QZ_If1 end\n"
            "2 After | 1 | single(T)\n");
  EXPECT_EQ(eqtest::errors(), 0u);
}

// A statement tree as the library emits it: a block's first branch comes before its condition, so a
// block nested in a first branch reaches the host before the block that encloses it.
struct Stmt {
  std::string name;  // an equation, or a block when it has branches
  std::vector<Stmt> first, second;
};

void emit(Scripted& m, int64_t*& p, int64_t*& q, int& count, const std::vector<Stmt>& list, int depth) {
  for (const Stmt& s : list) {
    if (s.first.empty() && s.second.empty()) {
      const int n = count;
      m.AddEquation(s.name.c_str(), count, 1);
      m.AddOp(EOP_TERM, n);
      m.AddTerm(m.T, p, q, n);
      continue;
    }
    const int start = count;
    emit(m, p, q, count, s.first, depth + 1);
    m.AddConditional();
    m.AddCondExpress(start, s.name.c_str(), depth + 1);
    m.AddOp(EOP_GT, count - 1);
    m.AddTerm(m.P, p, q, count - 1);
    m.AddTerm(1.0, count - 1);
    m.EndCondExpress(count - 1);
    count = start;
    emit(m, p, q, count, s.second, depth + 1);
    m.AddConditional();
  }
}

TEST_F(Recording, BlocksNestedInEitherBranchPrintInsideTheirBlock) {
  const Stmt a{"A", {}, {}}, b{"B", {}, {}}, c{"C", {}, {}}, d{"D", {}, {}}, e{"E", {}, {}};
  const Stmt before{"Before", {}, {}}, after{"After", {}, {}};
  struct Case {
    const char* what;
    std::vector<Stmt> tree;
    const char* printed;
  };
  const Case cases[] = {
      {"in a first branch",
       {before, {"If1", {a, {"If2", {b}, {c}}}, {d}}, after},
       "0 Before | 1 | single(T)\n"
       "If1 if P > 1.0\n"
       "  1 A | 1 | single(T)\n"
       "  If2 if P > 1.0\n"
       "    2 B | 1 | single(T)\n"
       "  If2 else\n"
       "    2 C | 1 | single(T)\n"
       "  If2 end\n"
       "If1 else\n"
       "  1 D | 1 | single(T)\n"
       "If1 end\n"
       "2 After | 1 | single(T)\n"},
      {"in a second branch, after an equation",
       {{"If1", {a}, {d, {"If2", {b}, {c}}}}, after},
       "If1 if P > 1.0\n"
       "  0 A | 1 | single(T)\n"
       "If1 else\n"
       "  0 D | 1 | single(T)\n"
       "  If2 if P > 1.0\n"
       "    1 B | 1 | single(T)\n"
       "  If2 else\n"
       "    1 C | 1 | single(T)\n"
       "  If2 end\n"
       "If1 end\n"
       "2 After | 1 | single(T)\n"},
      {"two levels deep in first branches, beside a sibling block",
       {{"If0", {a}, {b}}, {"If1", {{"If2", {{"If3", {a}, {b}}}, {c}}, e}, {d}}, after},
       "If0 if P > 1.0\n"
       "  0 A | 1 | single(T)\n"
       "If0 else\n"
       "  0 B | 1 | single(T)\n"
       "If0 end\n"
       "If1 if P > 1.0\n"
       "  If2 if P > 1.0\n"
       "    If3 if P > 1.0\n"
       "      1 A | 1 | single(T)\n"
       "    If3 else\n"
       "      1 B | 1 | single(T)\n"
       "    If3 end\n"
       "  If2 else\n"
       "    1 C | 1 | single(T)\n"
       "  If2 end\n"
       "  2 E | 1 | single(T)\n"
       "If1 else\n"
       "  1 D | 1 | single(T)\n"
       "If1 end\n"
       "2 After | 1 | single(T)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::recorder().clear();
    Scripted m;
    m.expressions = [&c](Scripted& m, int64_t*& p, int64_t*& q, int& count) {
      emit(m, p, q, count, c.tree, 0);
    };
    int64_t* p = nullptr;
    int64_t* q = nullptr;
    m.JacPattern(p, q, nullptr);
    std::ostringstream out;
    tekmo::printEquations(out, m.Equations(), &m);
    EXPECT_EQ(out.str(), c.printed);
    EXPECT_EQ(eqtest::errors(), 0u);
  }
}

}  // namespace

// The texts of registration and expression events are made when the log is read. Read after the
// objects they name are gone, they are what they would have been when recorded.
TEST_F(Recording, EventTextsOutliveTheObjectsTheyName) {
  using Texts = std::vector<std::string>;
  auto texts = [] {
    Texts out;
    for (const auto& e : tekmo::recorder().events())
      out.push_back(std::string(tekmo::eventKindName(e.kind)) + " " + e.name + " " + e.detail + " " +
                    e.valueKind + " " + e.operation);
    return out;
  };
  auto run = [&](bool readInside) {
    Texts inside;
    {
      Scripted m;
      QZ_REALVARIABLE z(true);
      z.setElementLabel(&m.Q, "\"A\"");
      m.registration = [&](Scripted& s) {
        s.SetGroupLimits(QZ_ModelType::m_stLastGroup + 3);
        s.AddNonZero(s.T.DERIVATIVE());
        s.AddNonZero(z);
        return s.SetLocalEqnCount(1);
      };
      m.expressions = [&](Scripted& s, int64_t*& p, int64_t*& q, int& count) {
        const int n = count;
        s.AddEquation("E", count, QZ_ModelType::m_stLastGroup + 3);
        s.AddOp(EOP_MINUS, n);
        s.AddTerm(s.T.DERIVATIVE(), p, q, n);
        s.AddOp(EOP_TIMES, n);
        s.AddTerm(z, p, q, n);
        s.AddTerm(2.5, n);
      };
      tekmo::recorder().clear();
      tekmo::Recorder::Scope scope("SetUpEquations", &m);
      m.SetUpEquations();
      int64_t* p = nullptr;
      int64_t* q = nullptr;
      m.JacPattern(p, q, nullptr);
      if (readInside) inside = texts();
    }
    return readInside ? inside : texts();
  };
  const Texts before = run(true);
  const Texts after = run(false);
  EXPECT_EQ(after, before);
  const Texts expected{"SetGroupLimits  3  SetUpEquations",
                       "AddNonZero $T  variable SetUpEquations",
                       "AddNonZero Q(\"A\")  variable SetUpEquations",
                       "SetLocalEqnCount    SetUpEquations",
                       "ResetExpressions    SetUpEquations",
                       "AddEquation E 3  SetUpEquations",
                       "AddOp  20 operator SetUpEquations",
                       "AddTerm  $T variable SetUpEquations",
                       "AddOp  21 operator SetUpEquations",
                       "AddTerm  Q(\"A\") variable SetUpEquations",
                       "AddTerm  2.5 real SetUpEquations"};
  EXPECT_EQ(after, expected);
}

// A variable's path is taken when the recorder settles, before the variable changes: a term recorded
// before its element label changed keeps the old path, one recorded after shows the new one.
TEST_F(Recording, TermsKeepThePathTheirVariableHadWhenRecorded) {
  Scripted m;
  QZ_REALVARIABLE z(true);
  z.setElementLabel(&m.Q, "\"A\"");
  tekmo::recorder().clear();
  m.SetGroupLimits(QZ_ModelType::m_stLastGroup + 1);
  m.AddNonZero(z);
  m.AddNonZero(z);
  z.setElementLabel(&m.Q, "\"B\"");
  m.AddNonZero(z);
  std::vector<std::string> names;
  for (const tekmo::Event* e : tekmo::recorder().of(tekmo::EventKind::AddNonZero)) names.push_back(e->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Q(\"A\")", "Q(\"A\")", "Q(\"B\")"}));
}
