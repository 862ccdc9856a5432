// The polymer kinetics under the reactor through the driver's API: the reactor's rows name the
// kinetics elements' members, the kinetics name the reactor's own rates, and a reaction type switched
// in a structure between two runs of one flowsheet enters the mechanism at the next run or leaves it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "declarations/equations/arena.h"
#include "host/arrays.h"
#include "host/equations.h"
#include "host/flowsheet.h"
#include "host/paths.h"
#include "host/text.h"
#include "tests/scenarios/polymer_scenario.h"
#include "tests/scenarios/run_case.h"
#include "tests/support/host_state.h"
#include "tests/support/values.h"
#include "tools/tekmo/case_file.h"

namespace {

using scenarios::Kinetics;

class PolymerRuns : public testsupport::HostStateTest {
 protected:
  // A session over the reactor with the ready case of the kinetics applied.
  std::unique_ptr<tekmo::Session> readySession(Kinetics k) {
    auto session = std::make_unique<tekmo::Session>(scenarios::library());
    std::string why;
    const tekmo::Settings settings = tekmo::cli::readCaseText(scenarios::readyCaseFile(k), "ready case");
    EXPECT_TRUE(session->create("VORTA3", &why) && session->apply(settings, &why)) << why;
    return session;
  }
};

const tekmo::ModelReport& modelAt(const tekmo::RunReport& report, const std::string& path) {
  for (const tekmo::ModelReport& m : report.models)
    if (m.path == path) return m;
  throw std::runtime_error("no element " + path);
}

// The variables the equations of a model name, as paths from the reactor.
std::vector<std::string> namedBy(const tekmo::ModelReport& m, const QZ_Container* root) {
  std::set<std::string> paths;
  for (const tekmo::StatedEquation& eq : m.model->Equations().equations())
    for (const tekmo::PrefixNode& n : eq.nodes)
      if (n.kind == tekmo::PrefixNode::Kind::Variable) paths.insert(tekmo::pathOf(*n.var, root));
  return {paths.begin(), paths.end()};
}

// The members of an element (the part of a path after prefix, up to its indices) among paths.
std::set<std::string> membersOf(const std::vector<std::string>& paths, const std::string& prefix) {
  std::set<std::string> out;
  for (const std::string& p : paths)
    if (p.rfind(prefix, 0) == 0)
      out.insert(p.substr(prefix.size(), p.find('(', prefix.size()) - prefix.size()));
  return out;
}

// The paths among paths that begin with one of the names, followed by an index.
std::vector<std::string> elementsOf(const std::vector<std::string>& paths,
                                    const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& p : paths)
    for (const std::string& n : names)
      if (p.rfind(n + "(", 0) == 0) out.push_back(p);
  return out;
}

TEST_F(PolymerRuns, TheReactorAndTheFreeRadicalElementsNameEachOthersVariables) {
  auto session = readySession(Kinetics::FreeRadical);
  const tekmo::RunReport report = session->run();
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
  const QZ_Container* root = session->root();
  const std::vector<std::string> reactor = namedBy(report.models.front(), root);
  EXPECT_EQ(membersOf(reactor, "FR(1)."), (std::set<std::string>{"BETA", "RATES", "RHOL", "TAU", "X", "XP"}));
  // The mechanism's rates are the reactor's own variables, the ones its balances name.
  const std::vector<std::string> rates =
      elementsOf(namedBy(modelAt(report, "FR(1).FRM"), root), {"RI", "RSCALAR", "RSEG"});
  EXPECT_EQ(rates, (std::vector<std::string>{"RI(\"INI\")", "RI(\"M1\")", "RI(\"M2\")", "RI(\"POL\")",
                                             "RSCALAR(\"SMOM\")", "RSCALAR(\"TMOM\")", "RSCALAR(\"ZMOM\")",
                                             "RSEG(\"S1\", \"SFLOW\")", "RSEG(\"S2\", \"SFLOW\")"}));
  for (const std::string& r : rates) EXPECT_TRUE(std::binary_search(reactor.begin(), reactor.end(), r)) << r;
}

TEST_F(PolymerRuns, TheReactorAndTheZieglerNattaElementNameEachOthersVariables) {
  auto session = readySession(Kinetics::ZieglerNatta);
  const tekmo::RunReport report = session->run();
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
  const QZ_Container* root = session->root();
  const std::vector<std::string> reactor = namedBy(report.models.front(), root);
  EXPECT_EQ(membersOf(reactor, "ZN(1)."),
            (std::set<std::string>{"CATSCALAR", "CATSITE", "RCATSCALAR", "RCATSITE", "RHOL", "X"}));
  // The kinetics' rates are the reactor's own variables, the ones its balances name.
  const std::vector<std::string> rates =
      elementsOf(namedBy(modelAt(report, "ZN(1)"), root), {"RI", "RSITE", "RSITESEG"});
  EXPECT_EQ(rates.size(),
            6u + 2 * 2 + 2 * 2 * 3);  // components, sites by attributes, segments by sites by attributes
  for (const std::string& r : rates) EXPECT_TRUE(std::binary_search(reactor.begin(), reactor.end(), r)) << r;
}

// The switch of a reaction type in the structure that the flowsheet holds.
QZ_VarParamProp& reactionSwitch(const std::string& structure, const std::string& type) {
  QZ_ModelType* s = tekmo::flowsheet().FindStructure(structure.c_str());
  if (s)
    if (const QZ_Matrix* array = s->FindRegistered("REACTION")->AsMatrix())
      for (const QZ_Matrix::Entry* e : array->Entries())
        if (tekmo::equalFolded(e->index.front(), type)) return dynamic_cast<QZ_VarParamProp&>(*e->element);
  throw std::runtime_error("no REACTION(\"" + type + "\") in " + structure);
}

size_t stated(const tekmo::RunReport& report, const std::string& path,
              const std::vector<std::string>& names) {
  size_t n = 0;
  for (const tekmo::StatedEquation& eq : modelAt(report, path).model->Equations().equations())
    n += std::find(names.begin(), names.end(), eq.name) != names.end();
  return n;
}

TEST_F(PolymerRuns, AReactionTypeSwitchedOnEntersAtTheNextRunAndSwitchedOffLeaves) {
  struct Switch {
    Kinetics kinetics;
    const char* structure;
    const char* type;
    const char* element;
    std::vector<std::string> equations;  // the type's rate-constant pair
    size_t count;                        // its instances in the ready case
  };
  const Switch switches[] = {
      {Kinetics::FreeRadical, "FR1", "CHAT-MON", "FR(1).FRM", {"QZ_Eqn14", "QZ_Eqn15"}, 4},  // two monomers
      {Kinetics::ZieglerNatta, "ZN1", "ACT-SPON", "ZN(1)", {"QZ_Eqn4", "QZ_Eqn5"}, 2},       // two sites
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.type);
    testsupport::resetHost();
    auto session = readySession(s.kinetics);
    for (const char* value : {"No", "Yes", "No"}) {
      SCOPED_TRACE(value);
      testsupport::setText(reactionSwitch(s.structure, s.type), value);
      const tekmo::RunReport report = session->run();
      EXPECT_TRUE(report.problems.empty()) << report.problems.front();
      EXPECT_EQ(stated(report, s.element, s.equations), value[0] == 'Y' ? s.count : 0u);
    }
  }
}

// The statement trees are built once per type: once the reaction layer's and both kinetics' sample
// cases have run, running each again in a new session builds nothing more.
TEST_F(PolymerRuns, RunningACaseAgainBuildsNoTree) {
  const std::vector<tekmo::Settings> cases = {
      tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/reactor_five_classes_case.json"),
      tekmo::cli::readCaseText(scenarios::readyCaseFile(Kinetics::FreeRadical), "ready case"),
      tekmo::cli::readCaseText(scenarios::readyCaseFile(Kinetics::ZieglerNatta), "ready case")};
  auto runAll = [&] {
    for (const tekmo::Settings& settings : cases) {
      testsupport::resetHost();
      tekmo::Session session(scenarios::library());
      std::string why;
      ASSERT_TRUE(session.create("VORTA3", &why) && session.apply(settings, &why)) << why;
      const tekmo::RunReport report = session.run();
      EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    }
  };
  runAll();
  const size_t built = decl::arena::size();
  for (int again = 0; again < 2; ++again) runAll();
  EXPECT_EQ(decl::arena::size(), built);
}

}  // namespace
