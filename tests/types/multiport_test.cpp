// Multiports: the multiport counts itself before its connections, makes one connection port per
// connected name with the multiport's current direction and export state, and refuses names that
// cannot be a new connection.
#include "types/multiports/multiport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/types/ports_fixture.h"

namespace {

using modelling::ModellingTest;
using tekmo::EventKind;

using MultiportTest = ModellingTest;

// Construction alone must register the array and tie it to its index set. The set is still empty,
// so there are no elements yet.
TEST_F(MultiportTest, RegistersAndDimensionsItsConnectionArray) {
  QZ_QZ_MIMATERIALPORTRPREV multiport;
  const auto added = events(EventKind::AddProperty);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]->name, "CONNECTION");
  EXPECT_EQ(added[0]->description, std::optional<std::string>("Active Multiport connections"));
  EXPECT_EQ(added[0]->container, &multiport);
  EXPECT_EQ(added[0]->direction, 0);
  EXPECT_FALSE(added[0]->flag);
  ASSERT_EQ(events(EventKind::SetDim).size(), 1u);
  EXPECT_EQ(multiport.CONNECTION.ElementCount(), 0u);
}

TEST_F(MultiportTest, ANewMultiportIsItsOnlyPort) {
  QZ_QZ_MIHEATPORT multiport;
  EXPECT_EQ(multiport.PortCount(true), 1);
  // GetPort counts the index down as it passes ports. Index 0 is the multiport itself and leaves
  // -1; index 1 would be the first connection, and there is none.
  int index = 0;
  EXPECT_EQ(multiport.GetPort(index, true), &multiport);
  EXPECT_EQ(index, -1);
  index = 1;
  EXPECT_EQ(multiport.GetPort(index, true), nullptr);
}

TEST_F(MultiportTest, AConnectionPortRegistersOnItselfAndTakesTheMultiportsSettings) {
  QZ_QZ_MIMATERIALPORTRPREV multiport;
  multiport.SetDirection(QZ_DIRECTION_IN);
  multiport.HostPortType(1);
  // Drops the multiport's own registration, so that each AddProperty event seen below must come
  // from the new port.
  tekmo::recorder().clear();

  QZ_PortType* s1 = multiport.CreateConnectionPort("S1", 0);
  auto* port = dynamic_cast<QZ_MATERIALPORTRPREV*>(s1);
  ASSERT_NE(port, nullptr);
  // The name goes into the connection set, and the array dimensioned by that set then holds the
  // port. The settings are found on both the array and the port.
  EXPECT_TRUE(multiport.ConnectionSet.fv().Contains("S1"));
  EXPECT_EQ(port->Properties().size(), 30u);
  for (const tekmo::Event* e : events(EventKind::AddProperty)) EXPECT_EQ(e->container, port);
  EXPECT_EQ(multiport.CONNECTION.Direction(), QZ_DIRECTION_IN);
  EXPECT_EQ(multiport.CONNECTION.HostPortType(), 1);
  EXPECT_EQ(port->Direction(), QZ_DIRECTION_IN);
  EXPECT_EQ(port->HostPortType(), 1);
  EXPECT_EQ(multiport.FindConnectionPort("s1"), s1);  // connection names ignore case

  EXPECT_EQ(multiport.PortCount(false), 2);
  // The multiport uses up index 0, so index 1 reaches S1, the second of the two ports counted.
  int index = 1;
  EXPECT_EQ(multiport.GetPort(index, false), s1);
  EXPECT_TRUE(errors().empty());
}

TEST_F(MultiportTest, SettingsApplyAsTheyStandAtEachConnection) {
  QZ_QZ_MOMATERIALPORTRPREV multiport;
  multiport.SetDirection(QZ_DIRECTION_OUT);
  multiport.UnsetIsToBeExported();
  QZ_PortType* p1 = multiport.CreateConnectionPort("P1", 0);
  ASSERT_NE(p1, nullptr);
  EXPECT_FALSE(multiport.CONNECTION.IsToBeExported());
  EXPECT_FALSE(p1->IsToBeExported());

  // A port takes the settings when it is made and does not follow later changes: P1 stays an
  // outlet after the multiport is turned to IN, and P2 is made as an inlet.
  multiport.SetDirection(QZ_DIRECTION_IN);
  QZ_PortType* p2 = multiport.CreateConnectionPort("P2", 0);
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(p2->Direction(), QZ_DIRECTION_IN);
  EXPECT_EQ(p1->Direction(), QZ_DIRECTION_OUT);
}

TEST_F(MultiportTest, FindingAnUnknownConnectionChangesNothing) {
  QZ_QZ_MIHEATPORT multiport;
  ASSERT_NE(multiport.CreateConnectionPort("H1", 0), nullptr);
  tekmo::recorder().clear();
  EXPECT_EQ(multiport.FindConnectionPort("nope"), nullptr);
  EXPECT_EQ(multiport.FindConnectionPort(nullptr), nullptr);
  EXPECT_EQ(multiport.ConnectionSet.fv().SetSize(), 1);
  EXPECT_EQ(multiport.CONNECTION.ElementCount(), 1u);
  // An array asked for an index outside its sets records a miss. The empty record shows that an
  // unknown or null name is answered without such a lookup, and without adding the name.
  EXPECT_TRUE(tekmo::recorder().events().empty());
}

TEST_F(MultiportTest, RefusesNamesThatCannotBeANewConnection) {
  QZ_QZ_MIHEATPORT multiport;
  QZ_PortType* h1 = multiport.CreateConnectionPort("H1", 0);
  ASSERT_NE(h1, nullptr);
  // Two duplicates, one differing only in case, then an empty and a null name. Each must give one
  // error and assign nothing, so the set keeps its single name.
  for (const char* name : {"H1", "h1", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(name ? name : "(null)");
    tekmo::recorder().clear();
    EXPECT_EQ(multiport.CreateConnectionPort(name, 0), nullptr);
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_TRUE(events(EventKind::Assign).empty());
  }
  EXPECT_EQ(multiport.ConnectionSet.fv().SetSize(), 1);
  EXPECT_EQ(multiport.FindConnectionPort("H1"), h1);
}

TEST_F(MultiportTest, ANameWithoutAPortGivesNull) {
  QZ_QZ_MIHEATPORT multiport;
  tekmo::failAllocationNumber(1);  // the connection port's storage
  EXPECT_EQ(multiport.CreateConnectionPort("H1", 0), nullptr);
  // Other messages may come with it, so the text is searched for in all of them.
  const auto messages = errors();  // the host tells that no port could be made
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                          [](const std::string& m) { return m.find("no storage") != std::string::npos; }));
  // The name is entered before the port is made, so it stays in the set when the storage is
  // refused. A name in the set is therefore no proof that its port exists, and callers have to
  // check for null.
  EXPECT_TRUE(multiport.ConnectionSet.fv().Contains("H1"));
  EXPECT_EQ(multiport.CONNECTION.ElementCount(), 0u);
  EXPECT_EQ(multiport.FindConnectionPort("H1"), nullptr);
}

}  // namespace
