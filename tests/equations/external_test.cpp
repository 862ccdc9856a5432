// External references in the declarations: a rate model's statements read its container's variables
// through QZ_External<T>, followed through ExternalLink each time a statement runs. The rate model's
// statement trees are built once per type, so two containers must each give their own variables.
#include "types/references/external.h"

#include <gtest/gtest.h>

#include "declarations/assignments/program.h"
#include "declarations/equations/frame.h"
#include "host/print.h"
#include "host/run/driver.h"
#include "tests/support/host_state.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/variables/variable_types.h"

namespace {

using namespace decl;
using tekmo::EventKind;

// A rate of one reaction: RATE = K(IRXN) * T of the container, and a copy of the container's T.
class Rate : public vorta3::LibraryType<Rate, QZ_GENERICMODEL> {
 public:
  Rate(bool withProperties, QZ_Container* container) : LibraryType(container) {
    if (withProperties) RegisterProperties();
  }
  static const char* TypeDescription() { return "Model EXTRATE\tV12"; }
  void RegisterProperties() {
    RegisterBaseProperties();
    QZ_Container* c = RegistrationContainer();
    T.AddProperty(c, "T", nullptr, 0, false);
    K.AddProperty(c, "K", nullptr, 0, false);
    IRXN.AddProperty(c, "IRXN", nullptr, 0, false);
    RATE.AddProperty(c, "RATE", nullptr, 0, false);
    TCOPY.AddProperty(c, "TCOPY", nullptr, 0, false);
  }

  qz_long ExecuteAssignments(int a, int b) override {
    const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
    static const AssignmentProgram program = [] {
      AssignmentProgram p;
      p.assign(1, member(&Rate::TCOPY), val::read(external(&Rate::T)));
      // The container's element as a target, chosen by a test on the container's T.
      p.when(numberOf(external(&Rate::T)) > 0.0,
             [&] { p.assign(2, external(&Rate::K).at(member(&Rate::IRXN)), val::real(0.25)); });
      return p;
    }();
    runAssignments(program, *this, a, b);
    return status;
  }
  static const Program& equations() {
    static const Program program = [] {
      Program p;
      p.eq("RATE", 1, member(&Rate::RATE) - external(&Rate::K).at(member(&Rate::IRXN)) * external(&Rate::T));
      p.eq("KEEP", 2, member(&Rate::RATE) - 1.0);
      return p;
    }();
    return program;
  }
  int SetUpEquations() override {
    return decl::setUpEquations(*this, BaseType::SetUpEquations(), equations(), m_pOwner, m_groupBase, m_own);
  }
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override {
    return decl::jacPattern(
        *this, p, q, [&] { return BaseType::JacPattern(p, q, r); }, equations(), m_groupBase, m_entries);
  }

  QZ_External<QZ_TEMPERATURE> T;
  QZ_External<QZ_ARRAY_I<QZ_FRACTION>> K;
  QZ_INTEGERPARAMETER IRXN{true};
  QZ_FRACTION RATE{true};
  QZ_REALPARAMETER TCOPY{true};
  int32_t m_groupBase = 0;
  int64_t m_own = 0, m_entries = 0;
};

// The container: T (unless it lacks it), the array K over {1, 2}, one rate model.
class Reactor : public vorta3::LibraryType<Reactor, QZ_GENERICMODEL> {
 public:
  explicit Reactor(bool withT) : LibraryType(nullptr) {
    RegisterBaseProperties();
    T.AddProperty(this, withT ? "T" : "TEMPERATURE", nullptr, 0, false);
    QZ_K_SET1.AddProperty(this, "QZ_K_SET1", nullptr, 0, false);
    K.AddProperty(this, "K", nullptr, 0, false);
    QZ_RATES_SET1.AddProperty(this, "QZ_RATES_SET1", nullptr, 0, false);
    RATES.AddProperty(this, "RATES", nullptr, 0, false);
  }
  static const char* TypeDescription() { return "Model EXTREACTOR\tV12"; }
  void SetDims() override {
    K.SetDim(QZ_K_SET1);
    RATES.SetDim(QZ_RATES_SET1);
    BaseType::SetDims();
  }
  QZ_TEMPERATURE T{true};
  QZ_INTEGERSET QZ_K_SET1;
  QZ_ARRAY_I<QZ_FRACTION> K;
  QZ_INTEGERSET QZ_RATES_SET1;
  QZ_ARRAY_I<Rate> RATES;
};

class ExternalDeclarations : public testsupport::HostStateTest {
 protected:
  // A container with one rate model for reaction 2, run as the driver runs a tree; the rate model.
  Rate& run(Reactor& reactor) {
    std::string why;
    EXPECT_TRUE(reactor.T.SetUserText("350.0", &why)) << why;
    EXPECT_TRUE(reactor.QZ_K_SET1.SetUserText("1\"2\"", &why)) << why;
    EXPECT_TRUE(reactor.QZ_RATES_SET1.SetUserText("1\"", &why)) << why;
    reactor.SetDims();
    Rate* rate = reactor.RATES.FindElement(1);
    EXPECT_NE(rate, nullptr);
    EXPECT_TRUE(rate->IRXN.SetUserText("2", &why)) << why;
    tekmo::prepare(reactor, problems);
    for (const auto& [model, depth] : tekmo::objectTree(reactor)) {
      tekmo::stateEquations(*model, problems);
      for (auto& line : tekmo::crossCheck(model->Equations(), &reactor)) problems.push_back(line);
    }
    return *rate;
  }
  static std::vector<std::string> printed(const Rate& rate) {
    std::vector<std::string> out;
    for (const auto& eq : const_cast<Rate&>(rate).Equations().equations())
      out.push_back(tekmo::printStated(eq, &rate));
    return out;
  }
  std::vector<std::string> problems;
};

TEST_F(ExternalDeclarations, AStatementReadsItsOwnContainersPropertiesWhereverAMemberMayStand) {
  Reactor first(true), second(true);
  Rate& a = run(first);
  Rate& b = run(second);
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (Rate* rate : {&a, &b}) {
    // Registered and emitted alike (the cross-check above); the container's terms print as outside ones.
    EXPECT_EQ(printed(*rate), (std::vector<std::string>{"RATE - (^K(2) * ^T)", "RATE - 1.0"}));
    EXPECT_EQ(rate->TCOPY.fv().Real(), 350.0);
  }
  // One tree for the type, each object its own container's variables.
  const auto& itemsOf = [](Rate& r) { return r.Equations().registration().at(0).items; };
  ASSERT_EQ(itemsOf(a).size(), 3u);
  EXPECT_EQ(itemsOf(a)[1].var, first.K.FindElement(2));
  EXPECT_EQ(itemsOf(a)[2].var, &first.T);
  EXPECT_EQ(itemsOf(b)[2].var, &second.T);
  // The element assigned through the container's array.
  EXPECT_EQ(first.K.FindElement(2)->fv().Real(), 0.25);
  EXPECT_EQ(tekmo::recorder().errorCount(), 0u);
}

TEST_F(ExternalDeclarations, AContainerLackingTheTargetSkipsTheStatementInBothHalvesAndRecordsOneMiss) {
  Reactor bare(false);
  Rate& rate = run(bare);
  EXPECT_EQ(printed(rate), std::vector<std::string>{"RATE - 1.0"});
  ASSERT_EQ(rate.Equations().registration().size(), 1u);
  // The assignments that read T were not made either: the copy and the guarded element keep theirs.
  EXPECT_EQ(rate.TCOPY.fv().Real(), QZ_REALPARAMETER(true).fv().Real());
  EXPECT_NE(bare.K.FindElement(2)->fv().Real(), 0.25);
  const auto errors = tekmo::recorder().of(EventKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->name, "ExternalLink");
  EXPECT_NE(errors[0]->detail.find("\"T\": no enclosing model has a property of that name"),
            std::string::npos);
  EXPECT_TRUE(tekmo::recorder().of(EventKind::FindMiss).empty());
  EXPECT_EQ(problems, std::vector<std::string>{}) << "the cross-check holds";
}

}  // namespace
