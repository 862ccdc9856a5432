/*
 * Drives the host's model, structure and port base classes through small types derived from them.
 * Types with properties register them in their constructors, and a multiport makes its connection
 * ports by adding names to the set its array runs over. Results are read back from the objects and
 * from the shared recorder, which a test clears just before the step whose events it counts,
 * because building a Holder or a Reactor records registrations too. The values in
 * tekmo::baseResults() are shared as well and must be set before the calls that return them.
 */
#include <gtest/gtest.h>

#include "host/text.h"
#include "tests/host/model_fixtures.h"

namespace {

using namespace hosttest;
using tekmo::EventKind;

class ModelTest : public HostTest {};

TEST_F(ModelTest, BasesBuiltWithoutTheFlagRegisterNothingAndKeepTheirContainer) {
  Holder owner;
  // Holder's constructor has just registered three properties; clearing here leaves only what the
  // next objects record.
  tekmo::recorder().clear();
  // With the flag false Sub skips RegisterProperties, so neither Construct nor AddProperty runs,
  // yet the owner still reaches the base as the parent.
  Sub quiet(false, &owner);
  EXPECT_EQ(count(EventKind::AddProperty), 0u);
  EXPECT_EQ(quiet.ConstructCalls(), 0);
  EXPECT_EQ(quiet.Parent(), &owner);

  QZ_GENERICSTRUCTURE structure(true, nullptr);
  QZ_GENERICPORT port(true, nullptr);
  QZ_CONTROLPORT control(true, nullptr);
  EXPECT_EQ(structure.ConstructCalls() + port.ConstructCalls() + control.ConstructCalls(), 3);
  EXPECT_EQ(count(EventKind::AddProperty), 0u);  // the bases have no properties of their own
  EXPECT_EQ(structure.Parent(), nullptr);
}

// Each level hands a - 1 to the level below, as generated types do.
class Level1 : public QZ_GENERICMODEL {
 public:
  Level1() : QZ_GENERICMODEL(false, nullptr) {}
  qz_long ExecuteAssignments(int a, int b) override { return QZ_GENERICMODEL::ExecuteAssignments(a - 1, b); }
};
class Level2 : public Level1 {
 public:
  qz_long ExecuteAssignments(int a, int b) override { return Level1::ExecuteAssignments(a - 1, b); }
};

// Traced for a = 10: Level2 passes on 9, Level1 passes on 8, and the base stores 8, while b stays
// 3. The result -7 must come back through both levels unaltered.
TEST_F(ModelTest, ExecuteAssignmentsReachesTheBaseWithAMinusTheDepthAndReturnsItsResult) {
  Level2 model;
  tekmo::baseResults().assignments = -7;
  EXPECT_EQ(model.ExecuteAssignments(10, 3), -7);
  EXPECT_EQ(model.BaseAssignmentCalls(), 1);
  EXPECT_EQ(model.BaseA(), 8);
  EXPECT_EQ(model.BaseB(), 3);
}

TEST_F(ModelTest, BaseEquationCountsAreWhatTheTestAsksFor) {
  QZ_GENERICMODEL model(false, nullptr);
  QZ_GENERICSTRUCTURE structure(false, nullptr);
  QZ_GENERICPORT port(false, nullptr);
  // A negative count is handed through like any other: n = -2 gives -2 equations and -1 patterns.
  // Residuals answers 0 whatever n is.
  for (int n : {0, 4, -2}) {
    tekmo::baseResults().equations = n;
    tekmo::baseResults().patterns = n + 1;
    int64_t cells[1];
    int64_t *p = cells, *q = cells;
    for (QZ_ModelType* m : std::initializer_list<QZ_ModelType*>{&model, &structure, &port}) {
      EXPECT_EQ(m->SetUpEquations(), n);
      EXPECT_EQ(m->JacPattern(p, q, nullptr), n + 1);
      EXPECT_EQ(m->Residuals(nullptr, 0, 0), 0);
    }
    // The pattern count is only reported. Even when it is 5, p still points at the start of cells,
    // which has room for a single entry.
    EXPECT_EQ(p, cells);
  }
}

TEST_F(ModelTest, GenericBasesAnswerTheirOwnDescriptionWithoutRegardToCase) {
  QZ_GENERICMODEL model(false, nullptr);
  QZ_GENERICSTRUCTURE structure(false, nullptr);
  QZ_CONTROLPORT control(false, nullptr);
  struct Case {
    const QZ_Type& object;
    const char* name;
    bool derives;
  };
  // A name matches when it is the whole description or its leading words. For "Port CONTROLPORT"
  // both "port" and "Port controlport" match, but "Port CONTROL" stops inside a word and does not.
  // A null name matches nothing.
  const Case cases[] = {
      {model, "model", true},           {model, "Structure", false}, {structure, "STRUCTURE", true},
      {structure, "Model", false},      {control, "port", true},     {control, "Port controlport", true},
      {control, "Port CONTROL", false}, {model, nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.object.ContainerDerivesFrom(c.name), c.derives) << (c.name ? c.name : "null");
  EXPECT_STREQ(model.QZ_DefaultDESCRIPTION(), "Model");
  EXPECT_STREQ(control.QZ_DefaultDESCRIPTION(), "Port CONTROLPORT");
}

class Port : public QZ_GENERICPORT {
 public:
  Port(bool withProperties, QZ_Container* owner) : QZ_GENERICPORT(false, owner) {
    if (!withProperties) return;
    Construct();
    F.AddProperty(this, "F", "Molar flow rate", 0, false);
    Z.AddProperty(this, "Z", "Mole fractions", 0, false);
  }
  // Z gets its index set before the base's SetDims runs, the same order as in Holder.
  void SetDims() override {
    Z.SetDim(*ComponentList);
    QZ_GENERICPORT::SetDims();
  }
  QZ_REALVARIABLE F{true};
  TestArray<QZ_BASE_S, RealVar> Z;
};

TEST_F(ModelTest, APortTakesItsDirectionFromRegistrationUnlessOneIsSet) {
  Holder holder;
  QZ_CONTROLPORT signal(true, nullptr);
  Port out(true, nullptr);
  signal.AddProperty(&holder, "INPUTSIGNAL2", nullptr, QZ_DIRECTION_IN, false);
  out.AddProperty(&holder, "OUT_HS", nullptr, QZ_DIRECTION_OUT, false);
  // Cleared after the registrations, so the counts below cover only the calls made on the two
  // ports from here on.
  tekmo::recorder().clear();
  signal.UnsetIsToBeExported();
  EXPECT_EQ(out.HostPortType(2), 2);
  EXPECT_EQ(out.HostPortType(0), 2);  // 0 only asks

  EXPECT_EQ(signal.Direction(), QZ_DIRECTION_IN);
  EXPECT_FALSE(signal.IsToBeExported());
  EXPECT_TRUE(out.IsToBeExported());
  out.SetDirection(QZ_DIRECTION_IN);
  EXPECT_EQ(out.Direction(), QZ_DIRECTION_IN);
  // The call with 0 changes nothing but is recorded like the one that set the type, hence two
  // events.
  ASSERT_EQ(count(EventKind::HostPortType), 2u);
  EXPECT_EQ(tekmo::recorder().of(EventKind::HostPortType)[0]->name, "OUT_HS");
  EXPECT_EQ(count(EventKind::UnsetIsToBeExported), 1u);

  EXPECT_FALSE(out.IsConnected.IsConnected());
  out.Connect();
  EXPECT_TRUE(out.IsConnected.IsConnected());
  out.Disconnect();
  EXPECT_FALSE(out.IsConnected.IsConnected());
}

// A container finds its properties by name without regard to case, the first registered of a name
// first, and keeps up with registrations and departures between lookups.
TEST_F(ModelTest, AContainerFindsWhatIsRegisteredNowByName) {
  Holder a;
  RealVar x(true), y(true);
  EXPECT_EQ(a.FindRegistered("X"), nullptr);  // looked up before it is there
  x.AddProperty(&a, "X", nullptr, 0, false);
  EXPECT_EQ(a.FindRegistered("x"), &x);
  y.AddProperty(&a, "x", nullptr, 0, false);
  EXPECT_EQ(a.FindRegistered("X"), &x);  // the first of a name wins
  {
    RealVar z(true);
    z.AddProperty(&a, "Z", nullptr, 0, false);
    EXPECT_EQ(a.FindRegistered("z"), &z);
  }
  EXPECT_EQ(a.FindRegistered("Z"), nullptr);  // gone with the object
  // T was registered by Holder's constructor, before any lookup, and must still be found after
  // other entries came and went.
  EXPECT_EQ(a.FindRegistered("T"), &a.T);
  EXPECT_EQ(a.FindRegistered(nullptr), nullptr);
}

// A multiport made the way the library makes one.
class Multiport : public QZ_MULTIPORT_BaseType {
 public:
  Multiport() {
    CONNECTION.AddProperty(this, "CONNECTION", "Active Multiport connections", 0, false);
    CONNECTION.SetDim(ConnectionSet);
  }
  // The array takes over the multiport's direction and export state before the set grows, so that
  // the element made for the new name can take them from the array. The set is then assigned as a
  // whole: a copy of the present names plus the new one, since assigning the new name alone would
  // drop the earlier connections. The port is finally looked up by name, so a failure to make it
  // shows as null.
  QZ_PortType* CreateConnectionPort(const char* name, unsigned u) override {
    CONNECTION.SetDirection(Direction());
    if (IsToBeExported())
      CONNECTION.HostPortType(QZ_PortType::HostPortType());
    else
      CONNECTION.UnsetIsToBeExported();
    QZ_StrSetValue connections(ConnectionSet.fv());
    connections += name;
    QZ_Value value(connections, u);
    ConnectionSet.Assign(&value);
    return FindConnectionPort(name);
  }
  // Null comes back both when no element has the name and when the element is not a port.
  QZ_PortType* FindConnectionPort(const char* name) override {
    return dynamic_cast<QZ_PortType*>(CONNECTION.Find(name));
  }
  int PortCount(bool) override { return 1 + CONNECTION.PortCount(false); }
  // Counts index down in place, with the multiport itself at 0. With S1 and S2 connected, index 2
  // becomes 1 and the array gives its second port, S2; index 3 becomes 2, past the array's end,
  // and gives null.
  QZ_Type* GetPort(int& index, bool) override {
    return --index < 0 ? this : CONNECTION.GetPort(index, false);
  }

  TestArray<QZ_BASE_S, Allocated<Port>> CONNECTION;
};

class Reactor : public QZ_GENERICMODEL {
 public:
  Reactor() : QZ_GENERICMODEL(false, nullptr) {
    Construct();
    IN_F.AddProperty(this, "IN_F", nullptr, QZ_DIRECTION_IN, false);
    // Direction and port type are set before any connection exists, because CreateConnectionPort
    // copies them at the time it is called.
    IN_F.HostPortType(1);
  }
  Multiport IN_F;
};

TEST_F(ModelTest, AMultiportCountsItselfThenItsConnections) {
  Reactor reactor;
  Multiport& in = reactor.IN_F;
  EXPECT_EQ(in.PortCount(false), 1);
  int index = 0;
  EXPECT_EQ(in.GetPort(index, false), &in);
  EXPECT_EQ(index, -1);

  QZ_PortType* s1 = in.CreateConnectionPort("S1", 0);
  ASSERT_NE(s1, nullptr);
  EXPECT_TRUE((*in).fv().Contains("S1"));
  EXPECT_EQ(names(*s1), (std::vector<std::string>{"F", "Z"}));
  // The parent is the multiport, not the CONNECTION array that holds the port.
  EXPECT_EQ(s1->Parent(), &in);
  EXPECT_EQ(s1->Direction(), QZ_DIRECTION_IN);
  EXPECT_EQ(s1->HostPortType(), 1);
  EXPECT_EQ(in.CONNECTION.Direction(), QZ_DIRECTION_IN);
  EXPECT_EQ(in.CONNECTION.HostPortType(), 1);

  QZ_PortType* s2 = in.CreateConnectionPort("S2", 0);
  EXPECT_EQ(in.PortCount(false), 3);
  index = 2;
  EXPECT_EQ(in.GetPort(index, false), s2);
  index = 3;
  EXPECT_EQ(in.GetPort(index, false), nullptr);

  // Cleared so that the one miss counted below is the search for S3. Searching must not add the
  // name either: the set keeps its two.
  tekmo::recorder().clear();
  EXPECT_EQ(in.FindConnectionPort("S3"), nullptr);
  EXPECT_EQ((*in).fv().SetSize(), 2);
  EXPECT_EQ(count(EventKind::FindMiss), 1u);
}

TEST_F(ModelTest, ConnectionPortsTakeTheComponentsOfTheModelAroundTheMultiport) {
  Reactor reactor;
  std::string why;
  ASSERT_TRUE(reactor.ComponentList.SetUserText("A\"B\"", &why)) << why;
  auto* s1 = dynamic_cast<Port*>(reactor.IN_F.CreateConnectionPort("S1", 0));
  ASSERT_NE(s1, nullptr);
  s1->SetDims();
  EXPECT_EQ(s1->Z.ElementCount(), 2u);
  ASSERT_TRUE(reactor.ComponentList.SetUserText("A\"B\"C\"", &why)) << why;
  // The count follows the model's component list without another SetDims on the port.
  EXPECT_EQ(s1->Z.ElementCount(), 3u);
  EXPECT_NE(s1->Z.Find("c"), nullptr);
}

TEST_F(ModelTest, AMultiportThatIsNotExportedKeepsItsConnectionsUnexported) {
  Multiport mp;
  // This must come before the connection is made: CreateConnectionPort then takes its other branch
  // and passes the unexported state on to the array.
  mp.UnsetIsToBeExported();
  QZ_PortType* s1 = mp.CreateConnectionPort("S1", 0);
  ASSERT_NE(s1, nullptr);
  EXPECT_FALSE(mp.CONNECTION.IsToBeExported());
  EXPECT_FALSE(s1->IsToBeExported());
}

}  // namespace
