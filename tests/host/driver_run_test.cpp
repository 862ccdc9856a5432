// The driver over the test library: loading, creating through factories, settings, the lifecycle to
// a fixed point, and the checks that catch a model whose registration and expressions disagree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "host/flowsheet.h"
#include "host/references.h"
#include "tests/host/equations_fixture.h"
#include "tests/support/tank_inputs.h"

namespace {

const std::string kLibrary = std::string(VORTA3_BIN_DIR) + "/TESTLIB.so";

// The tank with these components, its run square: its pressure, temperature and limits, which no
// equation of it states, and the fractions of each component sum but the first, fixed as a user
// fixes them.
tekmo::Settings squareTank(const std::vector<std::string>& components) {
  tekmo::Settings s;
  s.components = components;
  for (const char* input : testsupport::kTankInputs)
    s.values.push_back({std::string(input) + ".SPEC", "Fixed"});
  for (size_t k = 1; k < components.size(); ++k)
    for (const char* sum : {"Z", "PVAP(1).Y"})
      s.values.push_back({std::string(sum) + "(\"" + components[k] + "\").SPEC", "Fixed"});
  return s;
}

class Driver : public hosttest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    std::string why;
    library = tekmo::Library::open(kLibrary, &why);
    ASSERT_TRUE(library) << why;
  }
  std::unique_ptr<tekmo::Library> library;
};

TEST_F(Driver, TypesComeFromTheFactoriesOfTheLibrary) {
  EXPECT_EQ(library->mainType(), "TESTLIB");
  std::vector<std::string> types = library->types();
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types.front(), "TESTLIB");
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<std::string>{"MISMATCH", "PROPS", "STORE", "TESTLIB"}));
  EXPECT_NE(library->factory("props"), nullptr);
  EXPECT_EQ(library->factory("NONE"), nullptr);
}

// The test library is linked into this program too: the same types through its own factories.
extern "C" IUnknown* Factory();
extern "C" IUnknown* PROPSFactory();

TEST_F(Driver, ALinkedLibraryRunsThroughItsFactories) {
  const auto linked = tekmo::Library::linked("TESTLIB", &Factory, {{"PROPS", &PROPSFactory}});
  EXPECT_EQ(linked->types(), (std::vector<std::string>{"TESTLIB", "PROPS"}));
  EXPECT_EQ(linked->factory("props"), &PROPSFactory);
  EXPECT_EQ(linked->factory("MISMATCH"), nullptr);
  tekmo::Session session(*linked);
  std::string why;
  ASSERT_TRUE(session.create("testlib", &why)) << why;
  ASSERT_TRUE(session.apply(squareTank({"A", "B"}), &why)) << why;
  const tekmo::RunReport report = session.run();
  EXPECT_TRUE(report.ok()) << report.problems.front();
  EXPECT_EQ(report.models[0].stated, 7);
  EXPECT_FALSE(session.create("MISMATCH", &why));
  EXPECT_EQ(why, "unknown type \"MISMATCH\"; the library exports TESTLIB, PROPS");
}

TEST_F(Driver, LibrariesThatCannotBeLoaded) {
  const std::string text = testing::TempDir() + "/" + std::to_string(getpid()) + "_not_a_library.so";
  std::ofstream(text) << "not a library";
  for (const std::string& path : {std::string("/nonexistent/VORTA3.so"), text}) {
    std::string why;
    EXPECT_EQ(tekmo::Library::open(path, &why), nullptr) << path;
    EXPECT_NE(why.find(path), std::string::npos) << why;
  }
}

TEST_F(Driver, RunsTheTreeToAFixedPointAndChecksIt) {
  tekmo::Session session(*library);
  std::string why;
  ASSERT_TRUE(session.create("TESTLIB", &why)) << why;
  tekmo::Settings s = squareTank({"A", "B", "C"});
  s.values.push_back({"SOLMODE", "1"});
  s.connections = {{"IN_F", "S1"}, {"IN_F", "S2"}};
  ASSERT_TRUE(session.apply(s, &why)) << why;
  const tekmo::RunReport report = session.run();
  EXPECT_TRUE(report.ok()) << report.problems.front();
  // Two passes make the elements and settle before the value is set, one checks the values against
  // what the assignments leave, and the run's own pass changes nothing.
  EXPECT_EQ(report.passes, 4);

  std::vector<std::string> paths;
  for (const auto& m : report.models) paths.push_back(m.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"", "PVAP(1)", "IN_F", "IN_F.CONNECTION(\"S1\")",
                                             "IN_F.CONNECTION(\"S2\")"}));
  EXPECT_EQ(report.models[0].registered, 7);
  EXPECT_EQ(report.models[0].stated, 7);
  EXPECT_EQ(report.models[1].stated, 1);
  EXPECT_EQ(report.models[1].depth, 1);

  // The element's component list follows the root's.
  auto* element = report.models[1].model;
  EXPECT_EQ(tekmo::printStated(element->Equations().equations()[0], element),
            "-1.0 + sum[Y(\"A\"), Y(\"B\"), Y(\"C\")]");
}

TEST_F(Driver, CrossCheckCatchesARegistrationThatMissesAnItem) {
  tekmo::Session session(*library);
  std::string why;
  ASSERT_TRUE(session.create("MISMATCH", &why)) << why;
  const tekmo::RunReport report = session.run();
  ASSERT_FALSE(report.ok());
  const auto has = [&](const std::string& text) {
    return std::any_of(report.problems.begin(), report.problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("TminusP: registered [T], stated [T, P]"));
  EXPECT_TRUE(has("JacPattern filled 2 pattern entries, the registration 1"));
}

TEST_F(Driver, CrossCheckSeesGroupsCountsAndBranches) {
  eqtest::Scripted m;
  m.registration = [](eqtest::Scripted& m) {
    m.SetGroupLimits(1);
    m.AddNonZero(m.T);
    m.SetGroupLimits(2);
    m.AddNonZero(m.P);
    m.AddConditional();
    return m.SetLocalEqnCount(3);
  };
  m.expressions = [](eqtest::Scripted& m, int64_t*& p, int64_t*& q, int& count) {
    for (auto* v : {&m.T, &m.P, &m.Q}) {
      const int n = count;
      m.AddEquation("E", count, v == &m.P ? 3 : 1);
      m.AddOp(EOP_TERM, n);
      m.AddTerm(*v, p, q, n);
    }
  };
  std::vector<std::string> problems;
  tekmo::stateEquations(m, problems);
  const auto lines = tekmo::crossCheck(m.Equations(), &m);
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "registration entry 1 (group offset 2) and E: group 2 registered, 3 stated",
                "E (stated at position 2) has no registration entry",
                "conditional branches end after entries [2] in the registration, after [] in the expressions",
            }));
}

// JacPattern's count goes on from the host's base by the equations stated, a conditional block's
// once; SetLocalEqnCount is given what SetUpEquations returns.
TEST_F(Driver, CountsGoOnFromTheBaseWithABlockCountedOnce) {
  tekmo::baseResults().patterns = 40;
  struct Case {
    int extra;  // added to the count JacPattern returns
    int local;  // given to SetLocalEqnCount
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {0, 42, {}},
      {1,
       42,
       {"SetUpEquations counted 42 equations, JacPattern 43",
        "JacPattern returned 43, the base's 40 and the equations stated make 42"}},
      {0, 41, {"SetLocalEqnCount was given 41, SetUpEquations returned 42"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra * 100 + c.local);
    eqtest::Scripted m;
    m.registration = [&](eqtest::Scripted& m) {
      for (auto* v : {&m.T, &m.P}) {
        m.SetGroupLimits(1);
        m.AddNonZero(*v);
        m.AddConditional();
      }
      m.SetGroupLimits(2);
      m.AddNonZero(m.Q);
      m.SetLocalEqnCount(c.local);
      return 42;
    };
    m.expressions = [&](eqtest::Scripted& m, int64_t*& p, int64_t*& q, int& count) {
      count = tekmo::baseResults().patterns;
      auto equation = [&](QZ_REALVARIABLE& v, int group) {
        const int n = count;
        m.AddEquation("E", count, group);
        m.AddOp(EOP_TERM, n);
        m.AddTerm(v, p, q, n);
      };
      const int start = count;
      equation(m.T, 1);
      m.AddConditional();
      m.AddCondExpress(start, "QZ_If1", 1);
      m.AddOp(EOP_GT, count - 1);
      m.AddTerm(m.Q, p, q, count - 1);
      m.AddTerm(0.0, count - 1);
      m.EndCondExpress(count - 1);
      count = start;
      equation(m.P, 1);
      m.AddConditional();
      equation(m.Q, 2);
      count += c.extra;
    };
    std::vector<std::string> problems;
    tekmo::stateEquations(m, problems);
    EXPECT_EQ(problems, c.problems);
  }
}

TEST_F(Driver, SettingsAreCheckedBeforeAnyIsApplied) {
  struct Case {
    tekmo::Settings settings;
    std::string error;
    bool discarded;  // a refused value throws the objects away
  };
  auto values = [](std::vector<tekmo::Settings::Value> v) {
    tekmo::Settings s;
    s.values = {{"SOLMODE", "2"}};
    s.values.insert(s.values.end(), v.begin(), v.end());
    return s;
  };
  tekmo::Settings twice;
  twice.components = std::vector<std::string>{"A", "a"};
  tekmo::Settings port;
  port.connections = {{"OUT_X", "S1"}};
  tekmo::Settings structure;
  structure.globalStructures = {{"R-1", "NOSUCHTYPE", {}}};
  const Case cases[] = {
      {values({{"NOPE", "1"}}), "unknown property \"NOPE\"", false},
      {values({{"PVAP", "1"}}), "PVAP is an array: name one of its elements", true},
      {twice, "component \"a\" is listed twice", false},
      {port, "unknown port \"OUT_X\"", false},
      {structure, "unknown type \"NOSUCHTYPE\" of global structure \"R-1\"", false},
      {values({{"VALIDPHASES", "Gas"}}),
       "VALIDPHASES: \"Gas\" is not a valid value; valid values are \"Liquid-Only\", \"Vapor-Liquid\", "
       "\"Vapor-Only\"",
       true},
      {values({{"SOLMODE", "fast"}}), "SOLMODE: \"fast\" is not a number", true},
  };
  for (const auto& c : cases) {
    tekmo::Session session(*library);
    std::string why;
    ASSERT_TRUE(session.create("TESTLIB", &why));
    EXPECT_FALSE(session.apply(c.settings, &why)) << c.error;
    EXPECT_NE(why.find(c.error), std::string::npos) << why;
    if (c.discarded) {
      EXPECT_EQ(session.root(), nullptr) << c.error;
    } else {
      auto* tank = dynamic_cast<testlib::QZ_TESTLIB*>(session.root());
      ASSERT_NE(tank, nullptr);
      EXPECT_EQ(tank->SOLMODE.Real(), 0.0) << c.error;  // the first setting was not applied
      EXPECT_FALSE(tank->ComponentList.IsUserValue());
    }
  }
}

// An element is found by the whole of each index, case aside: a text with a zero byte after an
// element's index names no element.
TEST_F(Driver, APathNamesAnElementByTheWholeOfItsIndex) {
  const std::pair<std::string, bool> cases[] = {
      {"Z(\"b\")", true},
      {std::string("Z(\"B\0x\")", 9), false},
  };
  for (const auto& [path, found] : cases) {
    tekmo::Session session(*library);
    std::string why;
    ASSERT_TRUE(session.create("TESTLIB", &why));
    tekmo::Settings s;
    s.components = std::vector<std::string>{"A", "B"};
    s.values = {{path, "0.25"}};
    EXPECT_EQ(session.apply(s, &why), found) << why;
    if (!found) {
      EXPECT_NE(why.find("has no such element; Z has Z(\"A\"), Z(\"B\")"), std::string::npos) << why;
    }
  }
}

TEST_F(Driver, GlobalsAndUnknownTypes) {
  tekmo::Session session(*library);
  std::string why;
  EXPECT_FALSE(session.create("NOSUCHTYPE", &why));
  EXPECT_EQ(why, "unknown type \"NOSUCHTYPE\"; the library exports TESTLIB, MISMATCH, PROPS, STORE");
  ASSERT_TRUE(session.create("TESTLIB", &why));
  tekmo::Settings unknown;
  unknown.globals = {{"EPS", "1e-6"}};  // nothing in TESTLIB refers to it
  EXPECT_FALSE(session.apply(unknown, &why));
  EXPECT_EQ(why, "unknown flowsheet global \"EPS\": nothing in TESTLIB refers to it");
  ASSERT_TRUE(session.create("TESTLIB", &why));
  tekmo::Settings s = squareTank({"A"});
  s.globalStructures = {{"CFG", "STORE", {{"T", "350"}}}};
  ASSERT_TRUE(session.apply(s, &why)) << why;
  QZ_ModelType* structure = tekmo::flowsheet().FindStructure("cfg");
  ASSERT_NE(structure, nullptr);
  EXPECT_EQ(dynamic_cast<testlib::QZ_STORE*>(structure)->T.Real(), 350.0);
  const auto report = session.run();
  EXPECT_TRUE(report.ok()) << report.problems.front();
  EXPECT_EQ(report.models.back().model, structure);  // flowsheet structures run after the tree
}

// Reads X(1) before its own statement gives X's set {1}, so the first pass misses it; standing, it
// also reads X(7), which no pass makes, its external N, which no model offers, refuses a range, and
// its equations read X(9).
class Settling : public QZ_GENERICMODEL {
 public:
  Settling() : QZ_GENERICMODEL(false, nullptr) {
    Construct();
    QZ_X_SET1.AddProperty(this, "QZ_X_SET1", nullptr, 0, false);
    X.AddProperty(this, "X", nullptr, 0, false);
    N.AddProperty(this, "N", nullptr, 0, false);
  }
  void SetDims() override {
    X.SetDim(QZ_X_SET1);
    QZ_GENERICMODEL::SetDims();
  }
  qz_long ExecuteAssignments(int a, int b) override {
    const qz_long status = QZ_GENERICMODEL::ExecuteAssignments(a - 1, b);
    X.Find(1);
    if (standing) {
      X.Find(7);
      *N;
      RefuseRange("2147483647", "X", "too many elements");
    }
    QZ_IntSetValue one("1\"");
    QZ_Value v(one, 0u, 1u, 1);
    InitialiseInternalIndexSet(QZ_X_SET1, &v, 0);
    return status;
  }
  int SetUpEquations() override {
    if (standing) X.Find(9);
    return QZ_GENERICMODEL::SetUpEquations();
  }
  static inline bool standing = false;
  QZ_INTEGERSET QZ_X_SET1;
  testlib::Array<QZ_BASE_I, testlib::Allocated<testlib::Variable>> X;
  QZ_External<QZ_INTEGERPARAMETER> N;
};

IUnknown* settlingFactory() {
  auto* object = new testlib::Allocated<Settling>;
  object->AddRef();
  return object;
}

// The run counts what the settled tree does: a miss of an early pass that a later one heals stays in
// the log only, while a miss, an unresolved external and a refused range that stand are problems,
// once each, although the last two are recorded once per report.
TEST_F(Driver, OnlyWhatStandsInTheSettlingPassIsAProblem) {
  const auto linked = tekmo::Library::linked("SETTLING", &settlingFactory, {});
  for (bool standing : {false, true}) {
    SCOPED_TRACE(standing);
    Settling::standing = standing;
    tekmo::Session session(*linked);
    std::string why;
    ASSERT_TRUE(session.create("SETTLING", &why)) << why;
    const size_t first = tekmo::recorder().size();
    const tekmo::RunReport report = session.run();
    EXPECT_EQ(report.passes, 2);  // the set made X(1) in the first, the second settles
    EXPECT_GT(report.countedFrom, first);
    // Healed, it is told in brief: nothing was looked for.
    EXPECT_EQ(tekmo::errorEvents(first).front(), "missing element: X(1) is not there");
    if (!standing) {
      EXPECT_TRUE(report.ok()) << report.problems.front();
      continue;
    }
    ASSERT_EQ(report.problems.size(), 4u) << ::testing::PrintToString(report.problems);
    EXPECT_EQ(report.problems[0], "missing element: X(7) is not there: the settings make no such element");
    EXPECT_NE(report.problems[1].find("\"N\": no enclosing model"), std::string::npos) << report.problems[1];
    EXPECT_EQ(report.problems[2], "error in X: too many elements");
    // Told whole, as the settled pass's, once every equation is stated.
    EXPECT_EQ(report.problems[3], "missing element: X(9) is not there: the settings make no such element");
  }
  Settling::standing = false;
}

TEST_F(Driver, MissingElementsAreProblems) {
  const size_t first = tekmo::recorder().events().size();
  hosttest::Holder holder;
  holder.SetDims();
  EXPECT_EQ(holder.PVAP.Find(3), nullptr);
  const auto lines = tekmo::errorEvents(first);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("missing element: ", 0), 0u) << lines[0];
}

}  // namespace
