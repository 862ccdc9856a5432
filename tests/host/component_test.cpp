/*
 * Checks how a component list follows another one and how calls that open and close a properties
 * block are paired. A following list reads its components and options from its leader until it is
 * given its own, and keeps the components when the leader is destroyed. Refused operations show up
 * as a count in the shared recorder, which the tests read after the calls under test.
 */
#include <gtest/gtest.h>

#include "host/components.h"
#include "tests/host/model_fixtures.h"

namespace {

using namespace hosttest;
using tekmo::EventKind;

class ComponentTest : public HostTest {
 protected:
  static std::vector<std::string> elements(const VXValue& v) {
    std::vector<std::string> out;
    for (int i = 0; i < v.SetSize(); ++i) out.emplace_back(v.String(i));
    return out;
  }
};

TEST_F(ComponentTest, AnElementTakesItsContainersListUntilItIsSetOnTheElement) {
  Holder holder;
  std::string why;
  // A double quote ends each item instead of enclosing it, so this text reads as the two
  // components N2 and H2O.
  ASSERT_TRUE(holder.ComponentList.SetUserText("N2\"H2O\"", &why)) << why;
  holder.ComponentList.Options()("SITES").Set(QZ_SetValue("2"));
  holder.SetDims();
  fill(holder, holder.QZ_PVAP_SET1, "1\"");
  auto* sub = dynamic_cast<Sub*>(holder.PVAP.Find(1));
  // Stops the test here if the element was not made or is no Sub, since the next line dereferences
  // it.
  ASSERT_NE(sub, nullptr);
  QZ_COMPONENTLISTNAME& list = *sub->ComponentList;

  EXPECT_EQ(elements(list.fv()), (std::vector<std::string>{"N2", "H2O"}));
  // The option was set as SITES and is found as sites, so the lookup ignores case.
  EXPECT_EQ(elements((*list.Options())("sites").v()), (std::vector<std::string>{"2"}));
  EXPECT_EQ((*list.Options())("KBASE").v().SetSize(), 0);  // an option nobody set reads as empty

  // Later changes of the container reach the element, components and options alike.
  ASSERT_TRUE(holder.ComponentList.SetUserText("N2\"H2O\"CO2\"", &why));
  holder.ComponentList.Options()("SITES").Set(QZ_SetValue("3"));
  // Nothing is called on the element in between: its next read alone gives 3 components where it
  // gave 2.
  EXPECT_EQ(list.fv().SetSize(), 3);
  EXPECT_EQ(elements(list.Options()("SITES").v()), (std::vector<std::string>{"3"}));

  // What is set on the element itself stays.
  ASSERT_TRUE(list.SetUserText("AIR\"", &why));
  list.Options()("SITES").Set(QZ_SetValue("5"));
  ASSERT_TRUE(holder.ComponentList.SetUserText("N2\"", &why));
  holder.ComponentList.Options()("SITES").Set(QZ_SetValue("1"));
  EXPECT_EQ(elements(list.fv()), (std::vector<std::string>{"AIR"}));
  EXPECT_EQ(elements(list.Options()("SITES").v()), (std::vector<std::string>{"5"}));
}

TEST_F(ComponentTest, AListThatOutlivesTheOneItFollowsKeepsItsComponents) {
  QZ_COMPONENTLISTNAME follower;
  {
    QZ_COMPONENTLISTNAME leader;
    std::string why;
    ASSERT_TRUE(leader.SetUserText("A\"", &why));
    leader.Options()("POLYMER").Set(QZ_SetValue("PE"));
    follower.Follow(&leader);
    EXPECT_EQ(follower.Following(), &leader);
  }
  // The leader died with the inner block, so the link must be null and not dangle. The component A
  // survives, but the POLYMER option does not.
  EXPECT_EQ(follower.Following(), nullptr);
  EXPECT_EQ(elements(follower.fv()), (std::vector<std::string>{"A"}));
  EXPECT_EQ(follower.Options()("POLYMER").v().SetSize(), 0);

  follower.Follow(&follower);  // refused
  EXPECT_EQ(follower.Following(), nullptr);
  EXPECT_EQ(tekmo::recorder().errorCount(), 1u);
}

TEST_F(ComponentTest, PropertiesCallsMustNest) {
  QZ_COMPONENTLISTNAME list;
  list.BeginPropertiesCall();
  list.BeginPropertiesCall();
  list.EndPropertiesCall();
  EXPECT_EQ(list.OpenPropertiesCalls(), 1);
  list.EndPropertiesCall();
  EXPECT_EQ(tekmo::recorder().errorCount(), 0u);
  list.EndPropertiesCall();  // one too many
  // The surplus end leaves the depth at 0, not -1. It adds one error and no event, so three end
  // calls leave two end events.
  EXPECT_EQ(list.OpenPropertiesCalls(), 0);
  EXPECT_EQ(tekmo::recorder().errorCount(), 1u);
  EXPECT_EQ(count(EventKind::BeginPropertiesCall), 2u);
  EXPECT_EQ(count(EventKind::EndPropertiesCall), 2u);
}

}  // namespace
