// Helpers for the tests of the host's equation side: a model whose SetUpEquations and JacPattern
// run what a test hands it, a procedure the host can hold, and the tank model of the test library
// brought to the point where its equations can be stated.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/equations.h"
#include "host/parse.h"
#include "host/print.h"
#include "host/run/driver.h"
#include "tests/host/model_fixtures.h"
#include "tests/testlib/testlib.h"

namespace eqtest {

using tekmo::EventKind;

// A model whose two equation operations run the test's code.
class Scripted : public QZ_GENERICMODEL {
 public:
  explicit Scripted(QZ_Container* owner = nullptr) : QZ_GENERICMODEL(false, owner) {
    Construct();
    for (auto* v : {&T, &P, &Q}) v->AddProperty(this, v == &T ? "T" : v == &P ? "P" : "Q", nullptr, 0, false);
  }
  int SetUpEquations() override { return registration ? registration(*this) : 0; }
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType**) override {
    ResetExpressions();
    int count = 0;
    if (expressions) expressions(*this, p, q, count);
    return count;
  }
  std::function<int(Scripted&)> registration;
  std::function<void(Scripted&, int64_t*&, int64_t*&, int&)> expressions;
  QZ_REALVARIABLE T{true}, P{true}, Q{true};
};

// A procedure object; counts the live ones so a test sees the host let go of it.
class Proc : public QZ_ProcedureType {
 public:
  Proc() {
    if (RefCount() == 0) AddRef();  // the creator's reference
    ++live();
  }
  ~Proc() override { --live(); }
  const char* RoutineName() const override { return "VX55IF_test"; }
  const char* RoutineLibrary() const override { return "pbx"; }
  static int& live() {
    static int n = 0;
    return n;
  }
};

// Events of the given kinds, in order.
inline std::vector<const tekmo::Event*> eventsOf(std::initializer_list<EventKind> kinds) {
  std::vector<const tekmo::Event*> out;
  for (const auto& e : tekmo::recorder().events())
    for (EventKind k : kinds)
      if (e.kind == k) out.push_back(&e);
  return out;
}

inline size_t errors() { return tekmo::recorder().errorCount(); }

inline tekmo::Expr parsed(const std::string& row) {
  std::string why;
  auto e = tekmo::parseExpression(row, &why);
  EXPECT_TRUE(e) << row << ": " << why;
  return e ? *e : tekmo::Expr{};
}

// The tree of a stated equation, names relative to root.
inline tekmo::Expr treeOf(const tekmo::StatedEquation& eq, const QZ_Container* root) {
  std::string why;
  auto e = tekmo::treeOf(eq.nodes, root, true, &why);
  EXPECT_TRUE(e) << eq.name << ": " << why;
  return e ? *e : tekmo::Expr{};
}

inline const tekmo::StatedEquation* find(const tekmo::ModelEquations& eqs, const std::string& name) {
  for (const auto& eq : eqs.equations())
    if (eq.name == name) return &eq;
  return nullptr;
}

// The tank with components A and B and one feed S1, its assignments settled.
class TankTest : public hosttest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    QZ_SetValue components(vt::StringSet);
    components += "A";
    components += "B";
    ASSERT_TRUE(tank.ComponentList.SetUserValue(components, nullptr));
    ASSERT_NE(tank.IN_F.CreateConnectionPort("S1", 0), nullptr);
    std::vector<std::string> problems;
    tekmo::prepare(tank, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
  }
  // SetUpEquations and JacPattern of the tank, parent before child; the recorder holds only these.
  void state() {
    tekmo::recorder().clear();
    for (auto& [model, depth] : tekmo::objectTree(tank)) tekmo::stateEquations(*model, problems);
  }
  testlib::QZ_TESTLIB tank;
  std::vector<std::string> problems;
};

}  // namespace eqtest
