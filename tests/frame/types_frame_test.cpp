// The exported types as classes: what their factories make, their description strings and
// derivation chains, the two halves of construction, and allocation through the host.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/exported_classes.h"
#include "host/alloc.h"
#include "host/baselib.h"
#include "host/text.h"
#include "tests/frame/types_table.h"

namespace {

using frame_test::ExportedType;
using frame_test::exportedTypes;

// An object made by a factory, released at the end of the scope.
struct Released {
  void operator()(IUnknown* object) const {
    if (object) object->Release();
  }
};
using Object = std::unique_ptr<IUnknown, Released>;

QZ_ModelType& model(const Object& object) { return dynamic_cast<QZ_ModelType&>(*object); }

TEST(ExportedTypes, FactoryMakesARegisteredObjectOfItsKind) {
  for (const ExportedType& t : exportedTypes()) {
    SCOPED_TRACE(t.name);
    Object object(t.factory());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->RefCount(), 1u);
    QZ_ModelType& m = model(object);
    EXPECT_STREQ(m.QZ_DefaultDESCRIPTION(), t.description().c_str());
    // The generic base's registration ran once, however deep the chain of library bases.
    EXPECT_EQ(m.ConstructCalls(), 1);
    EXPECT_EQ(m.Parent(), nullptr);
    EXPECT_EQ(dynamic_cast<QZ_StructureType*>(&m) != nullptr, t.kind == "Structure");
    EXPECT_EQ(m.Residuals(nullptr, 0, 0), 0);
    EXPECT_EQ(m.Jacobian(nullptr, 0, 0), 0);
    // One description for the type: a second object hands back the same pointer.
    Object second(t.factory());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(model(second).QZ_DefaultDESCRIPTION(), m.QZ_DefaultDESCRIPTION());
  }
}

// Every type answers true for its own description and those of its library bases, whatever the
// case, and false for every other exported type's.
TEST(ExportedTypes, ContainerDerivesFromFollowsTheBaseChain) {
  for (const ExportedType& t : exportedTypes()) {
    SCOPED_TRACE(t.name);
    Object object(t.factory());
    ASSERT_NE(object, nullptr);
    const QZ_ModelType& m = model(object);
    for (const ExportedType& other : exportedTypes())
      EXPECT_EQ(m.ContainerDerivesFrom(other.description().c_str()), frame_test::derivesFrom(t, other))
          << other.name;
    EXPECT_TRUE(m.ContainerDerivesFrom(tekmo::lowerAscii(t.description()).c_str()));
    // Only the whole string counts: the bare name and the string without its version are not it.
    EXPECT_FALSE(m.ContainerDerivesFrom(t.name.c_str()));
    EXPECT_FALSE(m.ContainerDerivesFrom((t.kind + " " + t.name).c_str()));
    EXPECT_FALSE(m.ContainerDerivesFrom(nullptr));
    // Past the library's own types the host's generic base answers, a space in place of the tab
    // included.
    EXPECT_TRUE(m.ContainerDerivesFrom(t.kind.c_str()));
    std::string spaced = t.description();
    spaced[spaced.find('\t')] = ' ';
    const auto* generic = dynamic_cast<const QZ_GENERICMODEL*>(&m);
    EXPECT_EQ(m.ContainerDerivesFrom(spaced.c_str()),
              generic ? generic->QZ_GENERICMODEL::ContainerDerivesFrom(spaced.c_str())
                      : dynamic_cast<const QZ_GENERICSTRUCTURE&>(m).QZ_GENERICSTRUCTURE::ContainerDerivesFrom(
                            spaced.c_str()));
  }
}

TEST(ExportedTypes, ReactionConfigurationChain) {
  QZ_KOBRXNCFG config(true, nullptr);
  QZ_KOBRXNBASECFG base(true, nullptr);
  EXPECT_TRUE(config.ContainerDerivesFrom("STRUCTURE kobrxnbasecfg\tv12"));
  EXPECT_TRUE(config.ContainerDerivesFrom("Structure KOBRXNATTRDEF\tV12"));
  EXPECT_FALSE(base.ContainerDerivesFrom("Structure KOBRXNCFG\tV12"));
  EXPECT_FALSE(config.ContainerDerivesFrom("Model KOBRXNCFG\tV12"));
}

TEST(ExportedTypes, WithoutTheFlagNothingRegistersAndTheOwnerIsKept) {
  QZ_KOBRXNCFG owner(false, nullptr);
  EXPECT_EQ(owner.ConstructCalls(), 0);
  QZ_KOBRXNMODEL element(false, &owner);
  EXPECT_EQ(element.ConstructCalls(), 0);
  EXPECT_EQ(element.Parent(), &owner);
  QZ_PROPS_VAPOR registered(true, &owner);
  EXPECT_EQ(registered.ConstructCalls(), 1);
  EXPECT_EQ(registered.Parent(), &owner);
}

TEST(ExportedTypes, RefusedAllocationGivesNullAndConstructsNothing) {
  for (const ExportedType& t : exportedTypes()) {
    SCOPED_TRACE(t.name);
    const tekmo::AllocationStats before = tekmo::allocationStats();
    tekmo::failAllocationNumber(1);
    IUnknown* object = t.factory();
    tekmo::failAllocationNumber(0);
    EXPECT_EQ(object, nullptr);
    const tekmo::AllocationStats after = tekmo::allocationStats();
    EXPECT_EQ(after.failures, before.failures + 1);
    EXPECT_EQ(after.allocations, before.allocations);
    if (object) object->Release();
  }
}

}  // namespace
