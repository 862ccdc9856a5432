// The reaction-class structures and the power-law, LHHW and GLHHW types as their factories make
// them: the properties registered in the order, with the names, classes, descriptions and
// AddProperty of their tables, a derived type's base rows first; internal index sets built after
// their arrays; the frames of the types without equations; failures part-way through construction.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "host/alloc.h"
#include "host/model.h"
#include "tests/reactions/kinetics_fixture.h"
#include "tests/reactions/kinetics_property_rows.h"

#define KINETICS_TYPES(X)                                                                        \
  X(KOBRXNATTRDEF)                                                                               \
  X(RXNCLSDEFSTRUCT)                                                                             \
  X(KOBRXNBASECFG)                                                                               \
  X(KOBRXNCFG) X(KOBCLSPARAMUNION) X(KOBRXNPARAMUNION) X(KOBRXNBASECFGMODEL) X(KOBRXNCFGMODEL)   \
      X(KOBRXNBASEMODEL) X(KOBRXNMODEL) X(KOBRXNDISTUNION) X(KOBCLSDISTUNION) X(POWERLAWRXNRATE) \
          X(POWERLAWRXNPARAM) X(LHHWRXNRATE) X(LHHWRXNPARAM) X(GLHHWRXNPARAM) X(GLHHWCLSPARAM)   \
              X(GLHHWRXNRATE) X(GLHHWCLSDIST)

#define KINETICS_FACTORY(T) IUnknown* T##Factory();
extern "C" {
KINETICS_TYPES(KINETICS_FACTORY)
}
#undef KINETICS_FACTORY

namespace {

using kinetics::KineticsTest;
using kinetics::Made;
using kinetics::Row;
using tekmo::EventKind;
using testsupport::registrationsIn;
using testsupport::tableClass;

struct TypeCase {
  const char* type;
  IUnknown* (*factory)();
  std::vector<std::span<const Row>> rows;  // the base's rows first
};

const std::vector<TypeCase>& typeCases() {
  using namespace kinetics;
  static const std::vector<TypeCase> cases = {
      {"KOBRXNATTRDEF", KOBRXNATTRDEFFactory, {}},
      {"RXNCLSDEFSTRUCT", RXNCLSDEFSTRUCTFactory, {kRXNCLSDEFSTRUCT}},
      {"KOBRXNBASECFG", KOBRXNBASECFGFactory, {kKOBRXNBASECFG}},
      {"KOBRXNCFG", KOBRXNCFGFactory, {kKOBRXNBASECFG, kKOBRXNCFG}},
      {"KOBCLSPARAMUNION", KOBCLSPARAMUNIONFactory, {kRXNCLSDEFSTRUCT, kKOBCLSPARAMUNION}},
      {"KOBRXNPARAMUNION", KOBRXNPARAMUNIONFactory, {kRXNCLSDEFSTRUCT, kKOBRXNPARAMUNION}},
      {"KOBRXNBASECFGMODEL", KOBRXNBASECFGMODELFactory, {kKOBRXNBASECFGMODEL}},
      {"KOBRXNCFGMODEL", KOBRXNCFGMODELFactory, {kKOBRXNBASECFGMODEL, kKOBRXNCFGMODEL}},
      {"KOBRXNBASEMODEL", KOBRXNBASEMODELFactory, {kKOBRXNBASEMODEL}},
      {"KOBRXNMODEL", KOBRXNMODELFactory, {kKOBRXNBASEMODEL, kKOBRXNMODEL}},
      {"KOBRXNDISTUNION", KOBRXNDISTUNIONFactory, {kKOBRXNDISTUNION}},
      {"KOBCLSDISTUNION", KOBCLSDISTUNIONFactory, {kKOBCLSDISTUNION}},
      {"POWERLAWRXNRATE", POWERLAWRXNRATEFactory, {kPOWERLAWRXNRATE}},
      {"POWERLAWRXNPARAM", POWERLAWRXNPARAMFactory, {kPOWERLAWRXNPARAM}},
      {"LHHWRXNRATE", LHHWRXNRATEFactory, {kLHHWRXNRATE}},
      {"LHHWRXNPARAM", LHHWRXNPARAMFactory, {kLHHWRXNPARAM}},
      {"GLHHWRXNPARAM", GLHHWRXNPARAMFactory, {kGLHHWRXNPARAM}},
      {"GLHHWCLSPARAM", GLHHWCLSPARAMFactory, {kGLHHWCLSPARAM}},
      {"GLHHWRXNRATE", GLHHWRXNRATEFactory, {kGLHHWRXNRATE}},
      {"GLHHWCLSDIST", GLHHWCLSDISTFactory, {kGLHHWCLSDIST}},
  };
  return cases;
}

std::vector<Row> allRows(const TypeCase& c) {
  std::vector<Row> out;
  for (std::span<const Row> part : c.rows) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The AddProperty a property's class goes through, as the host records it.
std::string registrationPath(const std::string& cls) {
  if (cls.starts_with("QZ_Global<")) return "Global";
  if (cls.starts_with("QZ_External<")) return "External";
  if (cls.starts_with("QZ_GLOBALSTRUCTUREREFNAME<")) return "GlobalStructureRef";
  return "Type";
}

void expectNoLeak() {
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

using KineticsRegistration = KineticsTest;

TEST_F(KineticsRegistration, RegistersTheRowsOfThePropertyTablesBaseFirst) {
  std::map<std::string, size_t> counts;
  for (const TypeCase& c : typeCases()) {
    SCOPED_TRACE(c.type);
    tekmo::recorder().clear();
    Made<QZ_ModelType> object(c.factory());
    ASSERT_NE(object.get(), nullptr);
    EXPECT_EQ(object->RefCount(), 1u);
    EXPECT_EQ(object->ConstructCalls(), 1);  // the root's registration step, once down the chain
    const auto registered = registrationsIn(object.get());
    const auto& properties = object->Properties();
    const std::vector<Row> rows = allRows(c);
    counts[c.type] = registered.size();
    ASSERT_EQ(registered.size(), rows.size());
    ASSERT_EQ(properties.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
      const Row& row = rows[k];
      SCOPED_TRACE(row.name);
      const tekmo::Event& e = *registered[k];
      EXPECT_EQ(row.position, static_cast<int>(k) + 1);
      EXPECT_EQ(e.name, row.name);
      EXPECT_EQ(e.object, properties[k]);
      EXPECT_EQ(tableClass(*properties[k]), row.cls);
      EXPECT_EQ(e.valueKind, registrationPath(row.cls));
      EXPECT_EQ(e.direction, 0);
      EXPECT_FALSE(e.flag);
      if (row.description)
        EXPECT_EQ(e.description, std::optional<std::string>(row.description));
      else
        EXPECT_EQ(e.description, std::nullopt);
    }
  }
  // The counts the types are known by.
  const std::map<std::string, size_t> expected = {
      {"KOBRXNATTRDEF", 0},    {"RXNCLSDEFSTRUCT", 1},   {"KOBRXNBASECFG", 30},      {"KOBRXNCFG", 33},
      {"KOBCLSPARAMUNION", 6}, {"KOBRXNPARAMUNION", 50}, {"KOBRXNBASECFGMODEL", 12}, {"KOBRXNCFGMODEL", 21},
      {"KOBRXNBASEMODEL", 20}, {"KOBRXNMODEL", 26},      {"KOBRXNDISTUNION", 35},    {"KOBCLSDISTUNION", 15},
      {"POWERLAWRXNRATE", 36}, {"POWERLAWRXNPARAM", 8},  {"LHHWRXNRATE", 43},        {"LHHWRXNPARAM", 14},
      {"GLHHWRXNPARAM", 8},    {"GLHHWCLSPARAM", 11},    {"GLHHWRXNRATE", 36},       {"GLHHWCLSDIST", 25}};
  EXPECT_EQ(counts, expected);
}

// Members are laid out in declaration order, so an internal index set built after its array sits
// at a higher address than the array, although it is registered right before it.
TEST_F(KineticsRegistration, AnInternalIndexSetIsBuiltAfterTheArrayItPrecedesInTheList) {
  int pairs = 0;
  for (const TypeCase& c : typeCases()) {
    SCOPED_TRACE(c.type);
    Made<QZ_ModelType> object(c.factory());
    const auto& properties = object->Properties();
    for (size_t k = 0; k < properties.size(); ++k) {
      const std::string name = properties[k]->PropertyName();
      if (!name.starts_with("QZ_") || !dynamic_cast<const QZ_INTEGERSET*>(properties[k])) continue;
      size_t array = k + 1;
      while (array < properties.size() && dynamic_cast<const QZ_INTEGERSET*>(properties[array])) ++array;
      ASSERT_LT(array, properties.size()) << name;
      const std::string arrayName = properties[array]->PropertyName();
      EXPECT_TRUE(name.starts_with("QZ_" + arrayName + "_SET")) << name << " before " << arrayName;
      EXPECT_GT(dynamic_cast<const void*>(properties[k]), dynamic_cast<const void*>(properties[array]))
          << name;
      ++pairs;
    }
  }
  // KOBRXNBASECFG 5 (in KOBRXNBASECFG and KOBRXNCFG), KOBCLSPARAMUNION 2, KOBRXNPARAMUNION 8,
  // KOBRXNCFGMODEL 1, KOBRXNDISTUNION 5, KOBCLSDISTUNION 1, the three rate models 1 each, LHHWRXNPARAM
  // and GLHHWCLSPARAM 1 each.
  EXPECT_EQ(pairs, 5 + 5 + 2 + 8 + 1 + 5 + 1 + 3 + 2);
}

// Types without equations of their own: the count is the base's, the group base is taken, a failing
// base is passed on at once, and JacPattern adds no pattern entry.
TEST_F(KineticsRegistration, TypesWithoutEquationsReportTheBasesCount) {
  const char* equationless[] = {
      "KOBRXNATTRDEF",    "RXNCLSDEFSTRUCT",    "KOBRXNBASECFG",   "KOBRXNCFG",       "KOBCLSPARAMUNION",
      "KOBRXNPARAMUNION", "KOBRXNBASECFGMODEL", "KOBRXNBASEMODEL", "KOBCLSDISTUNION", "POWERLAWRXNPARAM",
      "LHHWRXNPARAM",     "GLHHWRXNPARAM",      "GLHHWCLSPARAM"};
  for (const TypeCase& c : typeCases()) {
    if (std::find_if(std::begin(equationless), std::end(equationless),
                     [&](const char* t) { return std::string(t) == c.type; }) == std::end(equationless))
      continue;
    SCOPED_TRACE(c.type);
    Made<QZ_ModelType> object(c.factory());
    QZ_ModelType::m_stLastGroup = 40;
    tekmo::baseResults().equations = 7;
    EXPECT_EQ(object->SetUpEquations(), 7);
    int64_t pattern[4] = {};
    int64_t* p = pattern;
    int64_t* q = pattern;
    tekmo::baseResults().patterns = 7;
    EXPECT_EQ(object->JacPattern(p, q, nullptr), 7);
    EXPECT_EQ(p, pattern);
    tekmo::baseResults().equations = -2;
    EXPECT_EQ(object->SetUpEquations(), -2);
    tekmo::baseResults() = {};
  }
}

// The two roots assign nothing: each level hands a - 1 to the next, and the host's answer comes back.
TEST_F(KineticsRegistration, TheRootsAssignNothingAndPassTheBasesResult) {
  struct Case {
    IUnknown* (*factory)();
    int baseA;
  };
  for (const Case& c : {Case{KOBRXNATTRDEFFactory, 4}, Case{RXNCLSDEFSTRUCTFactory, 3}}) {
    Made<QZ_ModelType> object(c.factory());
    tekmo::recorder().clear();
    tekmo::baseResults().assignments = 9;
    EXPECT_EQ(object->ExecuteAssignments(5, 2), 9);
    EXPECT_EQ(object->BaseAssignmentCalls(), 1);
    EXPECT_EQ(object->BaseA(), c.baseA);
    EXPECT_EQ(object->BaseB(), 2);
    EXPECT_TRUE(tekmo::recorder().of(EventKind::Assign).empty());
  }
}

// A registration that throws at any point (in a base's rows, in an embedded submodel, at the last
// row) destroys what was built, and every block goes back to the allocator; a refused allocation
// builds nothing.
TEST_F(KineticsRegistration, AFailureDuringConstructionLeavesTheAllocatorBalanced) {
  for (const TypeCase& c : typeCases()) {
    SCOPED_TRACE(c.type);
    tekmo::recorder().clear();
    { Made<QZ_ModelType> object(c.factory()); }
    const uint64_t calls = tekmo::recorder().of(EventKind::AddProperty).size();
    for (uint64_t k = 1; k <= calls; ++k) {
      SCOPED_TRACE(k);
      tekmo::recorder().clear();
      const int64_t live = tekmo::allocationStats().live();
      tekmo::failAddPropertyNumber(k);
      IUnknown* object = nullptr;
      EXPECT_THROW(object = c.factory(), tekmo::HostError);
      EXPECT_EQ(object, nullptr);
      EXPECT_EQ(tekmo::recorder().of(EventKind::AddProperty).size(), k - 1);
      EXPECT_EQ(tekmo::allocationStats().live(), live);
    }
    tekmo::failAddPropertyNumber(0);
    const int64_t live = tekmo::allocationStats().live();
    tekmo::failAllocationNumber(1);
    EXPECT_EQ(c.factory(), nullptr);
    EXPECT_EQ(tekmo::allocationStats().live(), live);
    tekmo::failAllocationNumber(0);
  }
  expectNoLeak();
}

}  // namespace
