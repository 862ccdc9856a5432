// The recorder makes its events' texts when the log is read. An object may go before that, and another
// may take its address: every event must still show the names it would have shown had its texts been
// made at once.
#include <gtest/gtest.h>

#include "host/recorder.h"
#include "tests/host/model_fixtures.h"

namespace {

using namespace hosttest;

// Another element type of Sub's size.
class Other : public Sub {
 public:
  using Sub::Sub;
};

// Elements made in one place, so that the one made after another went has its address for sure.
void* onePlace(std::size_t size);
template <class T>
class InOnePlace : public T {
 public:
  using T::T;
  static void* operator new(std::size_t size) noexcept { return onePlace(size); }
  static void operator delete(void*) noexcept {}
};
void* onePlace(std::size_t size) {
  alignas(std::max_align_t) static unsigned char place[sizeof(InOnePlace<Sub>)];
  return size <= sizeof(place) ? place : nullptr;
}
static_assert(sizeof(InOnePlace<Other>) == sizeof(InOnePlace<Sub>));

class Plant : public QZ_GENERICMODEL {
 public:
  Plant() : QZ_GENERICMODEL(false, nullptr) {
    Construct();
    QZ_A_SET1.AddProperty(this, "QZ_A_SET1", nullptr, 0, false);
    A.AddProperty(this, "A", nullptr, 0, false);
    QZ_B_SET1.AddProperty(this, "QZ_B_SET1", nullptr, 0, false);
    B.AddProperty(this, "B", nullptr, 0, false);
  }
  void SetDims() override {
    A.SetDim(QZ_A_SET1);
    B.SetDim(QZ_B_SET1);
    QZ_GENERICMODEL::SetDims();
  }
  QZ_INTEGERSET QZ_A_SET1;
  TestArray<QZ_BASE_I, InOnePlace<Sub>> A;
  QZ_INTEGERSET QZ_B_SET1;
  TestArray<QZ_BASE_I, InOnePlace<Other>> B;
};

class LazyPaths : public HostTest {
 protected:
  // What one element states about itself under its own operations: an assignment and a nonzero.
  static void record(Sub& element, double value) {
    {
      tekmo::Recorder::Scope scope("ExecuteAssignments", &element);
      QZ_Value v(value, 0u, 5u, 1);
      element.T.Assign(&v);
    }
    tekmo::Recorder::Scope scope("SetUpEquations", &element);
    element.SetGroupLimits(1);
    element.AddNonZero(element.P);
  }

  // A(1) states its events and goes; B(1), of another type, comes in the same pass of the plant and
  // states its own. Read at the end (lazy) or after each step (as eager recording would show them):
  // every event's texts, in order.
  std::vector<std::string> scenario(bool eager) {
    tekmo::recorder().clear();
    Plant plant;
    plant.SetDims();
    auto readNow = [&] {
      if (eager) tekmo::recorder().events();
    };
    fill(plant, plant.QZ_A_SET1, "1\"");
    auto* first = dynamic_cast<Sub*>(plant.A.Find(1));
    EXPECT_NE(first, nullptr);
    record(*first, 1.0);
    readNow();
    const void* firstPlace = first;
    {
      tekmo::Recorder::Scope scope("ExecuteAssignments", &plant);
      fill(plant, plant.QZ_A_SET1, "");
      fill(plant, plant.QZ_B_SET1, "1\"");
    }
    auto* second = dynamic_cast<Sub*>(plant.B.Find(1));
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(static_cast<const void*>(second), firstPlace);
    record(*second, 2.0);
    readNow();

    std::vector<std::string> out;
    for (const tekmo::Event& e : tekmo::recorder().events())
      out.push_back(std::string(tekmo::eventKindName(e.kind)) + " by " + e.contextName + " in " +
                    e.operation + ": " + e.name + " " + e.detail + " " + e.outcome);
    return out;
  }
};

TEST_F(LazyPaths, EventsShowThePathsTheirObjectsHadWhenTheyWereRecorded) {
  const std::vector<std::string> lazy = scenario(false);
  const std::vector<std::string> eager = scenario(true);
  EXPECT_EQ(lazy, eager);

  auto has = [&](const std::string& text) { return std::find(lazy.begin(), lazy.end(), text) != lazy.end(); };
  EXPECT_TRUE(has("Assign by A(1) in ExecuteAssignments: T 1 accepted")) << ::testing::PrintToString(lazy);
  EXPECT_TRUE(has("AddNonZero by A(1) in SetUpEquations: A(1).P  ")) << ::testing::PrintToString(lazy);
  EXPECT_TRUE(
      has("DeleteElement by  in ExecuteAssignments: A (1) (anonymous namespace)::InOnePlace<hosttest::Sub>"))
      << ::testing::PrintToString(lazy);
  EXPECT_TRUE(has("Assign by B(1) in ExecuteAssignments: T 2 accepted")) << ::testing::PrintToString(lazy);
  EXPECT_TRUE(has("AddNonZero by B(1) in SetUpEquations: B(1).P  ")) << ::testing::PrintToString(lazy);
}

// A registration's description ("" kept apart from none) and an assigned facet's name are read after
// their objects went.
TEST_F(LazyPaths, RegistrationsAndFacetsKeepTheirTextsAfterTheirObjectsGo) {
  tekmo::recorder().clear();
  Plant plant;
  {
    QZ_REALVARIABLE v(true);
    v.AddProperty(&plant, "V", "", 0, false);
    QZ_Value lower(1.5, 0u, 5u, 1);
    v.LOWER.Assign(&lower);
  }
  std::vector<std::string> out;
  for (const tekmo::Event& e : tekmo::recorder().events())
    if (e.kind == tekmo::EventKind::AddProperty || e.kind == tekmo::EventKind::Assign)
      out.push_back(e.name + (e.description ? " [" + *e.description + "]" : "") + " " + e.valueKind + " " +
                    e.facet + " " + e.detail + " " + e.outcome);
  const std::vector<std::string> expected = {
      "QZ_A_SET1 Type  QZ_INTEGERSET ",
      "A Type  hosttest::TestArray<QZ_BASE_I, (anonymous namespace)::InOnePlace<hosttest::Sub>> ",
      "QZ_B_SET1 Type  QZ_INTEGERSET ",
      "B Type  hosttest::TestArray<QZ_BASE_I, (anonymous namespace)::InOnePlace<(anonymous namespace)::Other>> ",
      "V [] Type  QZ_REALVARIABLE ",
      "V real LOWER 1.5 accepted",
  };
  EXPECT_EQ(out, expected);
}

// A rename or a move shows in the events recorded after it and in none before, whether the log is
// read after each step or once at the end: an object's own name, its container's, and its place.
TEST_F(LazyPaths, RenamesAndMovesShowInLaterEventsOnly) {
  auto scenario = [](bool eager) {
    tekmo::recorder().clear();
    QZ_REALVARIABLE v(true);
    Sub s(true, nullptr);
    Plant plant;
    auto state = [&](double value) {
      QZ_Value x(value, 0u, 5u, 1);
      v.Assign(&x);
      tekmo::Recorder::Scope scope("SetUpEquations", &s);
      s.SetGroupLimits(1);
      s.AddNonZero(s.P);
      s.AddNonZero(v);
      if (eager) tekmo::recorder().events();
    };
    s.AddProperty(&plant, "S1", nullptr, 0, false);
    v.AddProperty(&plant, "V", nullptr, 0, false);
    state(1);
    s.AddProperty(&plant, "S2", nullptr, 0, false);
    state(2);
    v.AddProperty(&s, "W", nullptr, 0, false);
    state(3);
    std::vector<std::string> out;
    for (const tekmo::Event& e : tekmo::recorder().events())
      if (e.kind == tekmo::EventKind::Assign || e.kind == tekmo::EventKind::AddNonZero)
        out.push_back(e.name + " " + e.detail);
    return out;
  };
  const std::vector<std::string> expected = {"V 1", "S1.P ", "V ",    "V 2",  "S2.P ",
                                             "V ",  "W 3",   "S2.P ", "S2.W "};
  EXPECT_EQ(scenario(false), expected);
  EXPECT_EQ(scenario(true), expected);
}

// An operation's context is named at each settling, from the name it has then: once named, the name
// stands only until the context itself, a container above it, or the flowsheet's structure over its
// tree change. The first registrations of other objects (each settles) change none of them.
TEST_F(LazyPaths, ContextsShowTheNamesTheyHadWhenTheirEventsWereRecorded) {
  auto scenario = [](bool eager) {
    tekmo::recorder().clear();
    Plant plant;
    plant.AddRef();  // the flowsheet's reference, given back below, must not delete it
    Sub s(true, nullptr);
    QZ_REALVARIABLE a(true), b(true), c(true);
    auto state = [&] {
      tekmo::Recorder::Scope scope("SetUpEquations", &s);
      s.SetGroupLimits(1);
      if (eager) tekmo::recorder().events();
    };
    state();
    a.AddProperty(&plant, "A", nullptr, 0, false);
    state();
    s.AddProperty(&plant, "S", nullptr, 0, false);
    state();
    b.AddProperty(&plant, "B", nullptr, 0, false);
    std::string error;
    EXPECT_TRUE(tekmo::flowsheet().AddStructure("FS", &plant, &error)) << error;
    state();
    c.AddProperty(&plant, "C", nullptr, 0, false);
    state();
    std::vector<std::string> out;
    for (const tekmo::Event& e : tekmo::recorder().events())
      if (e.kind == tekmo::EventKind::SetGroupLimits) out.push_back(e.contextName);
    tekmo::flowsheet().RemoveStructure("FS");
    return out;
  };
  const std::vector<std::string> expected = {"", "", "S", "FS.S", "FS.S"};
  EXPECT_EQ(scenario(false), expected);
  EXPECT_EQ(scenario(true), expected);
}

}  // namespace
