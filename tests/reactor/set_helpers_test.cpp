// The sets the reactor builds from its arrays: each operation (each instance of the outlet phases)
// refills one result of its own on every call, whichever reactor calls it, and skips an index whose
// element is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reactor/reactor_fixture.h"

namespace {

using reactor::fill;
using reactor::Reactor;
using reactor::ReactorTest;
using reactor::setText;

using SetHelpersTest = ReactorTest;

// A reactor whose product outlet has one connection per phase given, each drawing that phase.
void connectProducts(QZ_VORTA3& r, const std::vector<const char*>& phases) {
  int n = 0;
  for (const char* phase : phases) {
    const std::string name = "P" + std::to_string(++n);
    ASSERT_NE(r.OUT_P.CreateConnectionPort(name.c_str(), 0), nullptr);
    r.SetDims();
    auto* element = r.P_OUTPHASE.FindElement(name.c_str());
    ASSERT_NE(element, nullptr);
    setText(*element, phase);
  }
  r.SetDims();
}

TEST_F(SetHelpersTest, OutletPhasesAreThePhasesOfTheProductConnections) {
  Reactor none, one, two;
  connectProducts(*one, {"Liquid1"});
  connectProducts(*two, {"Vapor", "Liquid1", "Vapor"});
  EXPECT_EQ(none->CollectOutletPhases<1>()->SetSize(), 0);
  EXPECT_EQ(one->CollectOutletPhases<1>()->Describe(), R"({"Liquid1"})");
  EXPECT_EQ(two->CollectOutletPhases<1>()->Describe(), R"({"Vapor", "Liquid1"})");
  EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(SetHelpersTest, EachOperationRefillsItsOwnResult) {
  Reactor liquid, vapor;
  connectProducts(*liquid, {"Liquid1"});
  connectProducts(*vapor, {"Vapor"});

  QZ_SetValue* const first = liquid->CollectOutletPhases<1>();
  QZ_SetValue* const other = liquid->CollectOutletPhases<2>();
  EXPECT_NE(first, other);
  EXPECT_NE(liquid->CollectOutletPhases<3>(), first);
  EXPECT_NE(liquid->CollectOutletPhases<4>(), liquid->CollectOutletPhases<3>());

  // Another reactor's call of the same instance: the same object, now holding its answer.
  EXPECT_EQ(vapor->CollectOutletPhases<1>(), first);
  EXPECT_EQ(first->Describe(), R"({"Vapor"})");
  EXPECT_EQ(other->Describe(), R"({"Liquid1"})");

  // An empty walk leaves it empty, not with the last answer.
  Reactor none;
  EXPECT_EQ(none->CollectOutletPhases<1>(), first);
  EXPECT_EQ(first->SetSize(), 0);
  EXPECT_EQ(other->Describe(), R"({"Liquid1"})");
}

TEST_F(SetHelpersTest, FeedPolymersAndCatalystsAreNamedPerFeedConnection) {
  Reactor r;
  ASSERT_NE(r->IN_F.CreateConnectionPort("F1", 0), nullptr);
  ASSERT_NE(r->IN_F.CreateConnectionPort("F2", 0), nullptr);
  ASSERT_NE(r->IN_F.CreateConnectionPort("F3", 0), nullptr);
  r->SetDims();
  setText(*r->POLARRAY.FindElement("F1"), "HDPE");
  setText(*r->POLARRAY.FindElement("F3"), "PP");
  setText(*r->CATARRAY.FindElement("F2"), "TICL4");

  QZ_SetValue* const polymers = r->CollectFeedPolymers();
  QZ_SetValue* const catalysts = r->CollectFeedCatalysts();
  EXPECT_NE(polymers, catalysts);
  // A connection naming none adds the empty string, which the assignments take out.
  EXPECT_EQ(polymers->Describe(), R"({"HDPE", "", "PP"})");
  EXPECT_EQ(catalysts->Describe(), R"({"", "TICL4"})");
  EXPECT_TRUE(polymers->IsStringSet());
}

class DistributionPointsTest : public SetHelpersTest {
 protected:
  // RARRAY over the given points, each holding ten times its index.
  void points(const char* literal) {
    fill(r->QZ_RARRAY_SET1, literal);
    r->SetDims();
    for (int i = 1; i <= 3; ++i)
      if (auto* element = r->RARRAY.FindElement(i)) setText(*element, std::to_string(10 * i).c_str());
  }
  void switches(const char* distribution, const char* polymer, const char* count) {
    std::string why;
    ASSERT_TRUE(tekmo::flowsheet().SetGlobalText("DISTRIBUTION", distribution, &why)) << why;
    ASSERT_TRUE(tekmo::flowsheet().SetGlobalText("NPTSMWD", count, &why)) << why;
    setText(r->POLYMER_IN_PRODUCT, polymer);
  }
  Reactor r;
};

TEST_F(DistributionPointsTest, AreTheValuesOfRarrayWhileTheDistributionIsOn) {
  struct Case {
    const char* distribution;
    const char* polymer;
    const char* count;
    const char* expected;
  };
  const Case cases[] = {
      {"on", "yes", "3", "{10, 20, 30}"}, {"ON", "Yes", "2", "{10, 20}"},
      {"Off", "Yes", "3", "{}"},          {"On", "No", "3", "{}"},
      {"On", "Yes", "0", "{}"},           {"On", "Yes", "-4", "{}"},
  };
  points(R"(1":3")");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.distribution) + " " + c.polymer + " " + c.count);
    switches(c.distribution, c.polymer, c.count);
    QZ_SetValue* result = r->CollectDistributionPoints();
    EXPECT_EQ(result->Describe(), c.expected);
  }
  EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(DistributionPointsTest, SkipAPointWhoseElementIsMissing) {
  switches("On", "Yes", "3");
  for (const auto& [literal, expected] :
       {std::pair{R"(2"3")", "{20, 30}"}, std::pair{R"(1"3")", "{10, 30}"}}) {
    points(literal);
    tekmo::recorder().clear();
    EXPECT_EQ(r->CollectDistributionPoints()->Describe(), expected);
    // The host reports the element asked for and not found.
    EXPECT_EQ(tekmo::recorder().of(tekmo::EventKind::FindMiss).size(), 1u);
  }
}

}  // namespace
