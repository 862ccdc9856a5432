// The nine types as their factories make them: every property of their tables registered in order,
// with its name, class and description, through the AddProperty of its kind, into the object itself
// or its owner; the members laid out in declaration order; the type defaults a fresh object reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/properties/golden_properties.h"
#include "tests/properties/properties_fixture.h"

namespace {

using namespace properties;
using RegistrationTest = PropertiesTest;

// The registration order of a table: its declaration order, except that an internal index set
// (QZ_<array>_SET1) is registered right before its array, which is declared first.
std::vector<PropertyRow> registrationOrder(const std::vector<PropertyRow>& declared) {
  std::vector<PropertyRow> out;
  for (const PropertyRow& row : declared) {
    // The set is looked for only right after its array, so the declared order KEYCOMPS, KEYCOMPSA,
    // QZ_KEYCOMPSA_SET1 becomes KEYCOMPS, QZ_KEYCOMPSA_SET1, KEYCOMPSA. A set row standing
    // anywhere else keeps its declared place. The empty check comes first because back() on an
    // empty vector is undefined.
    if (!out.empty() && std::string(row.name) == "QZ_" + std::string(out.back().name) + "_SET1") {
      // Inserting before the last element leaves the array at the back, so the next row is still
      // compared with the array and not with the set.
      out.insert(out.end() - 1, row);
    } else {
      out.push_back(row);
    }
  }
  return out;
}

// The AddProperty a property of that class goes through.
std::string pathOf(const std::string& cls) {
  // rfind with position 0 can match only at the start, which makes this a prefix test: a class
  // that merely holds "QZ_Global<" as a template argument does not count as a global.
  if (cls.rfind("QZ_Global<", 0) == 0) return "Global";
  if (cls.rfind("QZ_GLOBALSTRUCTUREREFNAME<", 0) == 0) return "GlobalStructureRef";
  return "Type";
}

TEST_F(RegistrationTest, RegistersTheRowsOfEachTableInOrder) {
  for (const TypeTable& table : goldenTables()) {
    SCOPED_TRACE(table.type);
    // Emptied for each type, so that the events read below come from this factory call and not
    // from the type before it.
    tekmo::recorder().clear();
    Ref<> object(type(table.type).factory());
    ASSERT_NE(object.get(), nullptr);
    EXPECT_EQ(object->RefCount(), 1u);
    EXPECT_EQ(object->ConstructCalls(), 1);  // the base's step, before the own properties
    const auto registered = registrationsIn(object.get());
    const auto& properties = object->Properties();
    const auto expected = registrationOrder(table.rows);
    // Both sizes are asserted before the loop because it indexes the events and the property list
    // with the same k. A mismatch ends the whole test, so the tables after this one are then not
    // checked.
    ASSERT_EQ(registered.size(), expected.size());
    ASSERT_EQ(properties.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      const PropertyRow& row = expected[k];
      SCOPED_TRACE(row.name);
      const tekmo::Event& e = *registered[k];
      EXPECT_EQ(e.name, row.name);
      // The event must carry the very pointer that stands at the same place in the object's list.
      // This ties the recorded name and path to that member and shows that the two orders agree.
      EXPECT_EQ(e.object, properties[k]);
      // Taken as a reference because typeid gives the run-time class only for an object of a
      // polymorphic type; applied to the pointer it would give the pointer's declared type.
      const auto& property = *properties[k];
      EXPECT_EQ(tekmo::className(typeid(property)), row.cls);
      EXPECT_EQ(e.valueKind, pathOf(row.cls));
      EXPECT_EQ(e.direction, 0);
      EXPECT_FALSE(e.flag);
      // The row's pointer is tested first because a std::string cannot be built from a null
      // pointer.
      if (row.description)
        EXPECT_EQ(e.description, std::optional<std::string>(row.description));
      else
        EXPECT_EQ(e.description, std::nullopt);  // a null pointer, not ""
    }
    // Members lie in declaration order, so they are built in it and destroyed in its reverse.
    for (size_t k = 1; k < table.rows.size(); ++k) {
      // These lookups follow table.rows, the declared order, and not the rearranged expected rows:
      // an internal set is registered before its array but lies after it. Comparing neighbours is
      // enough, since the order of addresses carries over from pair to pair.
      const auto* before = object->FindRegistered(table.rows[k - 1].name);
      const auto* after = object->FindRegistered(table.rows[k].name);
      // The addresses are compared as integers because the language leaves the result of < on
      // pointers to separate objects unspecified.
      EXPECT_LT(reinterpret_cast<uintptr_t>(before), reinterpret_cast<uintptr_t>(after))
          << table.rows[k - 1].name << " is not declared before " << table.rows[k].name;
    }
  }
}

// Counted from what the host recorded, not from the tables above.
TEST_F(RegistrationTest, CountsOfPropertiesDescriptionsAndReferences) {
  // The described count takes every registration that has a description, whatever its path;
  // globals and structureReferences count the registrations by the AddProperty they went through.
  struct Counts {
    const char* type;
    size_t properties, described, globals, structureReferences;
  };
  const Counts counts[] = {
      {"PROPS_VAPOR", 18, 6, 5, 0},     {"PROPS_LIQUID", 19, 6, 5, 0},  {"PROPS_LWE", 39, 12, 9, 0},
      {"PROPS_LLE", 54, 23, 9, 0},      {"PROPS_FLASH3", 61, 19, 9, 0}, {"PROPS_FLASH2", 43, 14, 8, 0},
      {"PROPS_FLASH2W", 55, 16, 10, 0}, {"PROPS_EFLASH", 79, 67, 6, 1}, {"CHEMISTRY", 28, 18, 0, 0}};
  size_t total = 0;
  for (const Counts& c : counts) {
    SCOPED_TRACE(c.type);
    tekmo::recorder().clear();
    Ref<> object(type(c.type).factory());
    // Reading a missing key with [] creates it with 0, so a type that has no structure reference
    // or no global compares as 0 below without a special case.
    std::map<std::string, size_t> paths;
    size_t described = 0;
    for (const tekmo::Event* e : registrationsIn(object.get())) {
      ++paths[e->valueKind];
      // This tests whether the optional is present, not whether the text is empty: a property
      // described with "" would be counted, one registered with a null pointer is not.
      if (e->description) ++described;
      if (e->valueKind == "GlobalStructureRef") {
        EXPECT_EQ(e->name, "CHEM");
      }
    }
    EXPECT_EQ(object->Properties().size(), c.properties);
    EXPECT_EQ(described, c.described);
    EXPECT_EQ(paths["Global"], c.globals);
    EXPECT_EQ(paths["GlobalStructureRef"], c.structureReferences);
    total += object->Properties().size();
  }
  // The nine property counts above add up to this: 18 + 19 + 39 + 54 + 61 + 43 + 55 + 79 + 28 =
  // 396. A change to one type's properties has to change both its row and this total.
  EXPECT_EQ(total, 396u);
}

TEST_F(RegistrationTest, AnInternalIndexSetIsRegisteredBeforeItsArrayAndDeclaredAfterIt) {
  // The position is the zero-based place of the set in the registered list, with KEYCOMPS just
  // before it and the array just after. A property registered earlier or removed there shifts
  // these numbers.
  for (const auto& [name, position] : {std::pair{"PROPS_LLE", 16}, std::pair{"PROPS_FLASH3", 17}}) {
    SCOPED_TRACE(name);
    Ref<> object(type(name).factory());
    const auto& properties = object->Properties();
    // The highest index read below is position + 1, so the list needs at least position + 2
    // entries, which is 18 for PROPS_LLE.
    ASSERT_GE(properties.size(), static_cast<size_t>(position + 2));
    EXPECT_EQ(properties[position - 1]->PropertyName(), "KEYCOMPS");
    EXPECT_EQ(properties[position]->PropertyName(), "QZ_KEYCOMPSA_SET1");
    EXPECT_EQ(properties[position + 1]->PropertyName(), "KEYCOMPSA");
    // The casts check the classes as well: a null result means that the property at that place is
    // not a string set, or not an array.
    const auto* set = dynamic_cast<const QZ_STRINGSET*>(properties[position]);
    const auto* array = dynamic_cast<const QZ_BASE_S*>(properties[position + 1]);
    ASSERT_NE(set, nullptr);
    ASSERT_NE(array, nullptr);
    // The set has the higher address although it comes first in the list, so the order of
    // registration cannot simply be taken from the layout of the members, or the other way round.
    EXPECT_GT(reinterpret_cast<uintptr_t>(set), reinterpret_cast<uintptr_t>(array));
  }
}

TEST_F(RegistrationTest, RegistersIntoItsOwnerOrNowhere) {
  for (const TypeEntry& t : types()) {
    SCOPED_TRACE(t.name);
    tekmo::recorder().clear();
    // With the flag false and no owner, the object has nowhere to register: its list stays empty,
    // the base's construct step does not run and no AddProperty event is recorded.
    QZ_ModelType* bare = t.construct(false, nullptr);
    ASSERT_NE(bare, nullptr);
    // The object comes as a raw pointer here, without a Ref, so the test takes a reference itself
    // and gives it back with Release; the pointer must not be used after that.
    bare->AddRef();
    EXPECT_TRUE(bare->Properties().empty());
    EXPECT_EQ(bare->ConstructCalls(), 0);
    EXPECT_TRUE(events(tekmo::EventKind::AddProperty).empty());
    bare->Release();

    // The owner is declared before the held object and outlives it. The held object's members take
    // themselves out of the owner's list when they are destroyed, so the owner has to be there
    // until Release has returned.
    vorta3::Heap<QZ_GENERICMODEL> owner(false, nullptr);
    QZ_ModelType* held = t.construct(true, &owner);
    held->AddRef();
    // With an owner the properties go into the owner's list alone, and the submodel's own list
    // stays empty even though its flag is true.
    EXPECT_TRUE(held->Properties().empty());
    EXPECT_FALSE(owner.Properties().empty());
    // Equal sizes mean that each entry in the owner's list is matched by an event recorded against
    // the owner.
    EXPECT_EQ(registrationsIn(&owner).size(), owner.Properties().size());
    held->Release();
    EXPECT_TRUE(owner.Properties().empty());  // each member left the owner's list as it went
  }
}

TEST_F(RegistrationTest, AFreshLiquidLiquidSubmodelReadsItsTypeDefaults) {
  // Neither SetDims nor ExecuteAssignments is called on this object, so the values read here are
  // those that construction gave it, before the flowsheet's limits replace the bounds.
  Ref<QZ_PROPS_LLE> lle(PROPS_LLEFactory());
  EXPECT_STREQ(lle->KLLSPEC.String(), "Property method");
  EXPECT_STREQ(lle->KLLBASIS.String(), "Mole");
  EXPECT_STREQ(lle->LIQIDMETHOD.String(), "Density");
  EXPECT_EQ(lle->T.Real(), 25.0);
  EXPECT_EQ(lle->T.QZ_LOWERValue(), -246.0);
  EXPECT_EQ(lle->T.QZ_UPPERValue(), 5000.0);
  EXPECT_EQ(lle->T.BaseUnit(), "C");
}

// The properties that the reactor's assignments and equations name on its submodel elements, each
// under that name and with that class (an array's class with its value class, as the reactor names
// it).
TEST_F(RegistrationTest, HasEveryMemberTheReactorNames) {
  // Each pair holds a property name and the class expected for it, with arrays written out in full
  // as element class and value class.
  struct Named {
    const char* type;
    std::vector<std::pair<const char*, const char*>> members;
  };
  // clang-format off
  const Named named[] = {
      {"PROPS_VAPOR", {{"H", "QZ_ENTH_MOL_VAP"}, {"MW", "QZ_MOLWEIGHT"}, {"P", "QZ_PRESSURE"}, {"POLYMERPROP", "QZ_YESNO"}, {"RHO", "QZ_DENS_MOL_VAP"}, {"SEGMENTS", "QZ_STRINGSET"}, {"SFLOWC", "QZ_ARRAY_S<QZ_SEG_MASS, QZ_SEG_MASS>"}, {"SMOMC", "QZ_SMOM_MASS"}, {"T", "QZ_TEMPERATURE"}, {"Y", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"ZMOMC", "QZ_ZMOM_MASS"}}},
      {"PROPS_LIQUID", {{"H", "QZ_ENTH_MOL_LIQ"}, {"MW", "QZ_MOLWEIGHT"}, {"P", "QZ_PRESSURE"}, {"POLYMERPROP", "QZ_YESNO"}, {"RHO", "QZ_DENS_MOL_LIQ"}, {"SEGMENTS", "QZ_STRINGSET"}, {"SFLOWC", "QZ_ARRAY_S<QZ_SEG_MASS, QZ_SEG_MASS>"}, {"SMOMC", "QZ_SMOM_MASS"}, {"T", "QZ_TEMPERATURE"}, {"X", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"ZMOMC", "QZ_ZMOM_MASS"}}},
      {"PROPS_LWE", {{"H", "QZ_ENTH_MOL"}, {"HL1", "QZ_ENTH_MOL_LIQ"}, {"HL2", "QZ_ENTH_MOL_LIQ"}, {"LF1", "QZ_FRACTION"}, {"LF2", "QZ_FRACTION"}, {"MWL1", "QZ_MOLWEIGHT"}, {"MWL2", "QZ_MOLWEIGHT"}, {"P", "QZ_PRESSURE"}, {"POLYMERPROP", "QZ_YESNO"}, {"RHOL1", "QZ_DENS_MOL_LIQ"}, {"RHOL2", "QZ_DENS_MOL_LIQ"}, {"SEGMENTS", "QZ_STRINGSET"}, {"SFLOWC", "QZ_ARRAY_S<QZ_SEG_MASS, QZ_SEG_MASS>"}, {"SMOMC", "QZ_SMOM_MASS"}, {"T", "QZ_TEMPERATURE"}, {"X1", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"X2", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"Z", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"ZMOMC", "QZ_ZMOM_MASS"}}},
      {"PROPS_LLE", {{"H", "QZ_ENTH_MOL"}, {"HL1", "QZ_ENTH_MOL_LIQ"}, {"HL2", "QZ_ENTH_MOL_LIQ"}, {"LF1", "QZ_FRACTION"}, {"LF2", "QZ_FRACTION"}, {"MWL1", "QZ_MOLWEIGHT"}, {"MWL2", "QZ_MOLWEIGHT"}, {"P", "QZ_PRESSURE"}, {"POLYMERPROP", "QZ_YESNO"}, {"RHOL1", "QZ_DENS_MOL_LIQ"}, {"RHOL2", "QZ_DENS_MOL_LIQ"}, {"SEGMENTS", "QZ_STRINGSET"}, {"SFLOWC", "QZ_ARRAY_S<QZ_SEG_MASS, QZ_SEG_MASS>"}, {"SMOMC", "QZ_SMOM_MASS"}, {"T", "QZ_TEMPERATURE"}, {"X1", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"X2", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"Z", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"ZMOMC", "QZ_ZMOM_MASS"}}},
      {"PROPS_FLASH3", {{"H", "QZ_ENTH_MOL"}, {"HL1", "QZ_ENTH_MOL_LIQ"}, {"HL2", "QZ_ENTH_MOL_LIQ"}, {"HV", "QZ_ENTH_MOL_VAP"}, {"LF1", "QZ_LIQFRACTION"}, {"LF2", "QZ_LIQFRACTION"}, {"MWL1", "QZ_MOLWEIGHT"}, {"MWL2", "QZ_MOLWEIGHT"}, {"MWV", "QZ_MOLWEIGHT"}, {"P", "QZ_PRESSURE"}, {"POLYMERPROP", "QZ_YESNO"}, {"RHOL1", "QZ_DENS_MOL_LIQ"}, {"RHOL2", "QZ_DENS_MOL_LIQ"}, {"RHOV", "QZ_DENS_MOL_VAP"}, {"SEGMENTS", "QZ_STRINGSET"}, {"SFLOWC", "QZ_ARRAY_S<QZ_SEG_MASS, QZ_SEG_MASS>"}, {"SMOMC", "QZ_SMOM_MASS"}, {"T", "QZ_TEMPERATURE"}, {"VF", "QZ_VAPFRACTION"}, {"X1", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"X2", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"Y", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"Z", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"ZMOMC", "QZ_ZMOM_MASS"}}},
      {"PROPS_FLASH2W", {{"H", "QZ_ENTH_MOL"}, {"HL1", "QZ_ENTH_MOL_LIQ"}, {"HL2", "QZ_ENTH_MOL_LIQ"}, {"HV", "QZ_ENTH_MOL_VAP"}, {"LF1", "QZ_LIQFRACTION"}, {"LF2", "QZ_LIQFRACTION"}, {"MWL1", "QZ_MOLWEIGHT"}, {"MWL2", "QZ_MOLWEIGHT"}, {"MWV", "QZ_MOLWEIGHT"}, {"P", "QZ_PRESSURE"}, {"POLYMERPROP", "QZ_YESNO"}, {"RHOL1", "QZ_DENS_MOL_LIQ"}, {"RHOL2", "QZ_DENS_MOL_LIQ"}, {"RHOV", "QZ_DENS_MOL_VAP"}, {"SEGMENTS", "QZ_STRINGSET"}, {"SFLOWC", "QZ_ARRAY_S<QZ_SEG_MASS, QZ_SEG_MASS>"}, {"SMOMC", "QZ_SMOM_MASS"}, {"T", "QZ_TEMPERATURE"}, {"VF", "QZ_VAPFRACTION"}, {"X1", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"X2", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"Y", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"Z", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"ZMOMC", "QZ_ZMOM_MASS"}}},
      {"PROPS_FLASH2", {{"H", "QZ_ENTH_MOL"}, {"HL", "QZ_ENTH_MOL_LIQ"}, {"HV", "QZ_ENTH_MOL_VAP"}, {"LF", "QZ_LIQFRACTION"}, {"MWL", "QZ_MOLWEIGHT"}, {"MWV", "QZ_MOLWEIGHT"}, {"P", "QZ_PRESSURE"}, {"POLYMERPROP", "QZ_YESNO"}, {"RHOL", "QZ_DENS_MOL_LIQ"}, {"RHOV", "QZ_DENS_MOL_VAP"}, {"SEGMENTS", "QZ_STRINGSET"}, {"SFLOWC", "QZ_ARRAY_S<QZ_SEG_MASS, QZ_SEG_MASS>"}, {"SMOMC", "QZ_SMOM_MASS"}, {"T", "QZ_TEMPERATURE"}, {"VF", "QZ_VAPFRACTION"}, {"X", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"Y", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"Z", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"ZMOMC", "QZ_ZMOM_MASS"}}},
      {"PROPS_EFLASH", {{"CHEMISTRYNAME", "QZ_STRINGPARAMETER"}, {"GEN", "QZ_ARRAY_S<QZ_NOTYPE, QZ_NOTYPE>"}, {"HLS", "QZ_ENTH_MOL"}, {"HT", "QZ_ENTH_MOL"}, {"HV", "QZ_ENTH_MOL_VAP"}, {"LSF", "QZ_NOTYPE"}, {"MWLS", "QZ_MOLWEIGHT"}, {"MWV", "QZ_MOLWEIGHT"}, {"P", "QZ_PRESSURE"}, {"RHOLS", "QZ_DENS_MOL"}, {"RHOV", "QZ_DENS_MOL_VAP"}, {"T", "QZ_TEMPERATURE"}, {"VALIDPHASES", "QZ_VALIDPHASETYPE"}, {"VF", "QZ_NOTYPE"}, {"XS", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"Y", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}, {"ZT", "QZ_ARRAY_S<QZ_MOLEFRACTION, QZ_MOLEFRACTION>"}}},
  };
  // clang-format on
  // An array whose value class is its element class is written with the element class alone.
  static const std::regex sameValue(R"(^(QZ_ARRAY_\w+)<(.+), \2>$)");
  for (const Named& n : named) {
    SCOPED_TRACE(n.type);
    Ref<> object(type(n.type).factory());
    for (const auto& [name, cls] : n.members) {
      const QZ_Containable* p = object->FindRegistered(name);
      ASSERT_NE(p, nullptr) << name;
      EXPECT_EQ(p->PropertyName(), name);  // the same spelling, not only case-blind
      // The expected class is shortened before the comparison: "QZ_ARRAY_S<QZ_SEG_MASS,
      // QZ_SEG_MASS>" becomes "QZ_ARRAY_S<QZ_SEG_MASS>". The pattern requires both arguments to be
      // the same text, so an array with two different classes and a class that is no array pass
      // through unchanged.
      EXPECT_EQ(tekmo::className(typeid(*p)), std::regex_replace(cls, sameValue, "$1<$2>")) << name;
    }
  }
}

}  // namespace
