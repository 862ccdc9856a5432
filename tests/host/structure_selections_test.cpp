// The structure check over the branches the host chooses at run time: a block nested in another's
// second branch, an else-if chain three deep, and a value only a test reads are each checked in the
// selection that takes them, and the line names what the tests of that selection read; blocks whose
// tests read alike on many objects stay one choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/equations.h"
#include "host/run/driver.h"
#include "host/run/structure/structure_check.h"
#include "host/run/structure/structure_report.h"
#include "tests/host/model_fixtures.h"

namespace {

// An equation naming some values, or a block whose test compares one value with a number.
struct Stmt {
  std::vector<int> names;  // an equation: the values it names (A = 0, B = 1, ...)
  int test = -1;           // a block: the value its test reads
  double bound = 0;
  std::vector<Stmt> first, second;
};
Stmt eq(std::vector<int> names) {
  Stmt s;
  s.names = std::move(names);
  return s;
}
Stmt block(int test, double bound, std::vector<Stmt> first, std::vector<Stmt> second) {
  Stmt s;
  s.test = test;
  s.bound = bound;
  s.first = std::move(first);
  s.second = std::move(second);
  return s;
}
constexpr int A = 0, B = 1, C = 2, D = 3;

// A model that states the statements, registration and expressions alike.
class Stated : public QZ_GENERICMODEL {
 public:
  explicit Stated(std::vector<Stmt> program)
      : QZ_GENERICMODEL(false, nullptr), m_program(std::move(program)) {
    Construct();
    const char* names[] = {"A", "B", "C", "D"};
    for (int k = 0; k < 4; ++k) m_values[k].AddProperty(this, names[k], nullptr, 0, false);
  }
  int SetUpEquations() override {
    int count = 0;
    registerAll(m_program, count);
    SetLocalEqnCount(count);
    return count;
  }
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType**) override {
    ResetExpressions();
    int count = 0;
    emitAll(m_program, p, q, count, 1);
    return count;
  }

 private:
  void registerAll(const std::vector<Stmt>& program, int& count) {
    for (const Stmt& s : program) {
      if (s.test < 0) {
        SetGroupLimits(1);
        ++count;
        for (int v : s.names) AddNonZero(m_values[v]);
        continue;
      }
      const int saved = count;
      registerAll(s.first, count);
      AddConditional();
      count = saved;
      registerAll(s.second, count);
      AddConditional();
    }
  }
  void emitAll(const std::vector<Stmt>& program, int64_t*& p, int64_t*& q, int& count, int depth) {
    for (const Stmt& s : program) {
      if (s.test < 0) {
        const int n = count;
        AddEquation(("E" + std::to_string(n)).c_str(), count, 1);
        for (size_t k = 0; k + 1 < s.names.size(); ++k) AddOp(EOP_PLUS, n);
        if (s.names.size() == 1) AddOp(EOP_TERM, n);
        for (int v : s.names) AddTerm(m_values[v], p, q, n);
        continue;
      }
      const int start = count;
      emitAll(s.first, p, q, count, depth + 1);
      AddConditional();
      AddCondExpress(start, ("QZ_If" + std::to_string(depth) + std::to_string(start)).c_str(), depth);
      const int c = count - 1;
      AddOp(EOP_GT, c);
      AddTerm(m_values[s.test], p, q, c);
      AddTerm(s.bound, c);
      EndCondExpress(c);
      count = start;
      emitAll(s.second, p, q, count, depth + 1);
      AddConditional();
    }
  }
  std::vector<Stmt> m_program;
  QZ_REALVARIABLE m_values[4] = {QZ_REALVARIABLE(true), QZ_REALVARIABLE(true), QZ_REALVARIABLE(true),
                                 QZ_REALVARIABLE(true)};
};

class StructureSelections : public hosttest::HostTest {};

// Each program is square with every block on its first branch and with each block's second branch
// taken alone; only the selection named (the blocks around it on the branches that hold it) is not.
TEST_F(StructureSelections, EveryBranchIsCheckedWithTheBlocksAroundIt) {
  struct Case {
    const char* what;
    std::vector<Stmt> program;
    std::string told;  // the one line, "" for a square run
  };
  const Case cases[] = {
      {"a block in another's second branch reads C there",
       {eq({A}), block(A, 1, {eq({B})}, {block(B, 2, {eq({B})}, {eq({B, C})})})},
       "in the branch that A and B choose at run time, the equations read B and C, and leave 1 of them "
       "unstated, values the run computes: the equations that compute C are 1 short, and no setting of "
       "the run decides it"},
      {"an else-if chain three deep states B twice at its end",
       {eq({A}), eq({C}),
        block(A, 1, {eq({B})}, {block(A, 2, {eq({B})}, {block(A, 3, {eq({B, C})}, {eq({A, C})})})})},
       "in the branch that A chooses at run time, 1 equation too many state A and C, which other equations "
       "state already"},
      {"the same chain square in every branch",
       {eq({A}), eq({C}),
        block(A, 1, {eq({B})}, {block(A, 2, {eq({B})}, {block(A, 3, {eq({B, C})}, {eq({B, A})})})})},
       ""},
      // Printed at six decimals, the two tests would read alike and be one choice, whose second
      // branches together leave C unstated; each alone is square.
      {"two tests that differ below the sixth decimal are two choices",
       {eq({A}), block(A, 1e-7, {eq({B, C})}, {eq({B})}), block(A, 2e-7, {eq({B, C})}, {eq({B})})},
       ""},
      {"a value only a test reads",
       {eq({A}), block(D, 0, {eq({B})}, {eq({A, B})})},
       "the equations read D, and no equation states it, values the run computes: the equations that "
       "compute D are 1 short, and no setting of the run decides it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stated model(c.program);
    std::vector<std::string> stating;
    tekmo::stateEquations(model, stating);
    EXPECT_EQ(stating, std::vector<std::string>{});
    const tekmo::StructureFindings findings = tekmo::checkStructure({&model});
    const std::vector<std::string> told = tekmo::structureProblems(findings, {}, &model);
    EXPECT_EQ(told, c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told});
  }
}

// Many objects with the same nested blocks make one choice per branch, not one per object or 2^k.
TEST_F(StructureSelections, BlocksWhoseTestsReadAlikeStayOneChoice) {
  const std::vector<Stmt> program = {eq({A}), block(A, 1, {eq({B})}, {block(B, 2, {eq({B})}, {eq({B})})})};
  std::vector<std::unique_ptr<Stated>> models;
  std::vector<QZ_ModelType*> all;
  for (int k = 0; k < 20; ++k) {
    models.push_back(std::make_unique<Stated>(program));
    std::vector<std::string> stating;
    tekmo::stateEquations(*models.back(), stating);
    all.push_back(models.back().get());
  }
  const tekmo::structure::Incidence inc = tekmo::structure::incidenceOf(all);
  EXPECT_EQ(inc.alternatives.size(), 2u);  // the outer block's second branch, and the inner one's in it
  EXPECT_TRUE(tekmo::checkStructure(all).square());
}

}  // namespace
