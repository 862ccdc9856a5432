// The row harness on conditional blocks: a tank states a block per component, and expectStated holds
// the branches, their shared indices, the condition and the one-branch count against the rows; each
// kind of mismatch is reported.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/recorder.h"
#include "host/run/driver.h"
#include "tests/equations/dsl_model.h"
#include "tests/support/equation_rows.h"

namespace {

using namespace decl;
using namespace testsupport::rows;
using dsltest::Tank;

// Whether f reports a failure whose message holds text.
bool failsWith(const std::function<void()>& f, const std::string& text) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    f();
  }
  for (int i = 0; i < results.size(); ++i)
    if (std::string(results.GetTestPartResult(i).message()).find(text) != std::string::npos) return true;
  return false;
}

const RowFile& rowsFile() {
  static const RowFile f("row_harness_blocks.rows");
  return f;
}

class RowHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    tekmo::recorder().clear();
    tank = new Tank(true, nullptr);
    tank->AddRef();
    std::string error;
    ASSERT_TRUE(tank->ComponentList.SetUserText("A\"B\"", &error)) << error;
    tank->SetDims();
  }
  void TearDown() override {
    Tank::program() = nullptr;
    tank->Release();
    tekmo::baseResults() = {};
    QZ_ModelType::m_stLastGroup = 0;
  }

  // The tank states LINK, then per component the block with the given condition.
  const tekmo::ModelEquations& state(double threshold) {
    static Program* program = nullptr;
    delete program;
    program = new Program;
    Program& p = *program;
    TextIndex c = p.textIndex();
    auto z = [&] { return self<Tank>().at(&Tank::Z, c); };
    p.eq("LINK", 1, member(&Tank::P) - member(&Tank::T));
    p.loop(over(c, components()), [&] {
      p.conditional(
          "QZ_IfZ", Expr(z()) > threshold, [&] { p.eq("FIRST", 2, z() - 1.0); },
          [&] { p.eq("SECOND", 2, single(z())); });
    });
    Tank::program() = program;
    std::vector<std::string> problems;
    tekmo::stateEquations(*tank, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return tank->Equations();
  }

  // What the rows say the tank states; blocks false lists the branches' rows without their block.
  static Expected expected(bool blocks = true) {
    const RowFile& f = rowsFile();
    Expected e(Sets{{"ComponentList", texts({"A", "B"})}});
    e.add(f["LINK"]);
    for (const char* c : {"A", "B"}) {
      const Binding b = {{"c", Value{false, c}}};
      if (blocks)
        e.conditional(
            f["QZ_IfZ"], [&] { e.add(f["FIRST"], b); }, [&] { e.add(f["SECOND"], b); }, b);
      else
        e.add(f["FIRST"], b).add(f["SECOND"], b);
    }
    return e;
  }

  Tank* tank = nullptr;
};

TEST_F(RowHarness, BlocksAreHeldAgainstTheirRows) {
  const auto& eqs = state(0.0);
  expectStated(eqs, tank, {&rowsFile()}, expected());
  EXPECT_TRUE(
      failsWith([&] { expectStated(eqs, tank, {&rowsFile()}, expected(false)); }, "conditional blocks"));
  const auto& other = state(1.0);  // another condition than the row's
  EXPECT_TRUE(
      failsWith([&] { expectStated(other, tank, {&rowsFile()}, expected()); }, "the condition of QZ_IfZ"));
}

// A record whose second branch does not start again at the first one's index, or whose registration
// counted both branches, fails the running count.
TEST_F(RowHarness, TheRunningCountRestartsEachSecondBranchAndCountsOneBranch) {
  struct Case {
    const char* what;
    std::vector<int> indices;  // of FIRST, SECOND
    int registered;
    const char* message;
  };
  const Case cases[] = {
      {"sound", {0, 0}, 1, nullptr},
      {"second branch on the next index", {0, 1}, 2, "SECOND stated at position 1"},
      {"registration counting both branches", {0, 0}, 2, "the registration's count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::ModelEquations eqs(*tank);
    eqs.onSetLocalEqnCount(c.registered);
    eqs.onResetExpressions();
    eqs.onAddEquation("FIRST", nullptr, c.indices[0], 2);
    eqs.onAddConditional();
    eqs.onAddCondExpress(0, "QZ_IfZ", 1);
    eqs.onEndCondExpress(c.indices[0]);
    eqs.onAddEquation("SECOND", nullptr, c.indices[1], 2);
    eqs.onAddConditional();
    if (c.message)
      EXPECT_TRUE(failsWith([&] { expectRunningCount(eqs); }, c.message));
    else
      expectRunningCount(eqs);
  }
}

}  // namespace
