// SetDims of the nine types: every array over its index sets, in the order of its type, as the sets
// stand at the call; the key-component array following its internal index set between calls; the
// electrolyte flash's reaction arrays following the chemistry CHEM names, and none when it names none.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/properties/properties_fixture.h"

namespace {

using namespace properties;
using tekmo::EventKind;

using DimensionsTest = PropertiesTest;

// An array and its index sets in dimension order: "C" the component list, "SEGMENTS" and
// "QZ_KEYCOMPSA_SET1" sets of the object, "NRXN" and "NSRXN" sets of the chemistry.
struct Dimension {
  const char* array;
  std::vector<std::string> sets;
};

// clang-format off
const std::map<std::string, std::vector<Dimension>> kDimensions = {
    {"PROPS_VAPOR", {{"Y", {"C"}}, {"SFLOWC", {"SEGMENTS"}}}},
    {"PROPS_LIQUID", {{"X", {"C"}}, {"SFLOWC", {"SEGMENTS"}}}},
    {"PROPS_LWE", {{"X1", {"C"}}, {"X2", {"C"}}, {"Z", {"C"}}, {"SFLOWC", {"SEGMENTS"}}}},
    {"PROPS_LLE", {{"KEYCOMPSA", {"QZ_KEYCOMPSA_SET1"}}, {"X1", {"C"}}, {"X2", {"C"}}, {"Z", {"C"}}, {"EFF", {"C"}},
                   {"KLL_A", {"C"}}, {"KLL_B", {"C"}}, {"KLL_C", {"C"}}, {"KLL_D", {"C"}}, {"K", {"C"}},
                   {"MWC", {"C"}}, {"VLSTDC", {"C"}}, {"SFLOWC", {"SEGMENTS"}}}},
    {"PROPS_FLASH3", {{"KEYCOMPSA", {"QZ_KEYCOMPSA_SET1"}}, {"X1", {"C"}}, {"X2", {"C"}}, {"Y", {"C"}}, {"Z", {"C"}},
                      {"EFF1", {"C"}}, {"EFF2", {"C"}}, {"YIN", {"C"}}, {"RESID", {"C"}}, {"K1", {"C"}},
                      {"K2", {"C"}}, {"SFLOWC", {"SEGMENTS"}}}},
    {"PROPS_FLASH2", {{"X", {"C"}}, {"Y", {"C"}}, {"Z", {"C"}}, {"EFF", {"C"}}, {"YIN", {"C"}}, {"RESID", {"C"}},
                      {"K", {"C"}}, {"SFLOWC", {"SEGMENTS"}}}},
    {"PROPS_FLASH2W", {{"X1", {"C"}}, {"X2", {"C"}}, {"Y", {"C"}}, {"Z", {"C"}}, {"EFF1", {"C"}}, {"YIN", {"C"}},
                       {"RESID", {"C"}}, {"K1", {"C"}}, {"SFLOWC", {"SEGMENTS"}}}},
    {"PROPS_EFLASH", {{"ZF", {"C"}}, {"XS", {"C"}}, {"X", {"C"}}, {"XT", {"C"}}, {"XLOG", {"C"}}, {"Y", {"C"}},
                      {"ZT", {"C"}}, {"W", {"NSRXN", "C"}}, {"HS", {"NSRXN"}}, {"SS", {"NSRXN"}},
                      {"RHOS", {"NSRXN"}}, {"RHOMS", {"NSRXN"}}, {"MWS", {"NSRXN"}}, {"SF", {"NSRXN"}},
                      {"SFACTOR", {"NSRXN"}}, {"SFACTORLOG", {"NSRXN"}}, {"GEN", {"C"}}, {"KVLE", {"C"}},
                      {"EFF", {"C"}}, {"YIN", {"C"}}, {"RESID", {"C"}}, {"EQRESID", {"NRXN"}}, {"EXT", {"NRXN"}},
                      {"XSALT", {"NSRXN"}}, {"XIONPROD", {"NSRXN"}}}},
    {"CHEMISTRY", {{"CTYPE", {"C"}}, {"CSALT", {"C"}}, {"RXN_STATUS", {"NRXN"}}, {"RXN_TYPE", {"NRXN"}},
                   {"RXN_FORM", {"NRXN"}}, {"STOIC", {"NRXN", "C"}}, {"REAC", {"NRXN"}}, {"PROD", {"NRXN"}},
                   {"R1ARRAY", {"NRXN", "C"}}, {"R2ARRAY", {"NRXN", "C"}}, {"P1ARRAY", {"NRXN", "C"}},
                   {"P2ARRAY", {"NRXN", "C"}}, {"R1", {"NRXN"}}, {"R2", {"NRXN"}}, {"P1", {"NRXN"}},
                   {"P2", {"NRXN"}}, {"GENARRAY", {"NRXN", "C"}}, {"RXNSET", {"C"}}}},
};
// clang-format on

QZ_Matrix& array(QZ_ModelType& object, const char* name) {
  auto* a = dynamic_cast<QZ_Matrix*>(object.FindRegistered(name));
  if (!a) throw std::invalid_argument(std::string("no array ") + name);
  return *a;
}

// A chemistry held by the flowsheet under a name, with its reaction and salt-reaction sets.
void addChemistry(const char* name, const char* reactions, const char* saltReactions) {
  Ref<QZ_CHEMISTRY> chemistry(CHEMISTRYFactory());
  fill(chemistry->NRXN, reactions);
  fill(chemistry->NSRXN, saltReactions);
  std::string why;
  EXPECT_TRUE(tekmo::flowsheet().AddStructure(name, chemistry.get(), &why)) << why;
}

TEST_F(DimensionsTest, EveryArrayOverItsSetsInTheOrderOfItsType) {
  for (const TypeEntry& t : types()) {
    SCOPED_TRACE(t.name);
    testsupport::resetHost();
    // The sets the object is given below: their sizes and first elements. A flash's reactions are
    // those of the chemistry C1, the chemistry's its own.
    const bool chemistry = std::string(t.name) == "CHEMISTRY";
    const std::map<std::string, std::pair<size_t, std::string>> sets = {{"C", {3, "A"}},
                                                                        {"SEGMENTS", {1, "S1"}},
                                                                        {"QZ_KEYCOMPSA_SET1", {2, "0"}},
                                                                        {"NRXN", {chemistry ? 2 : 3, "1"}},
                                                                        {"NSRXN", {1, "2"}}};
    addChemistry("C1", R"(1"2"3")", R"(2")");
    Ref<> object(t.factory());
    const auto& dimensions = kDimensions.at(t.name);

    // Nothing in the sets: every array stays empty.
    object->SetDims();
    for (const Dimension& d : dimensions) EXPECT_EQ(array(*object, d.array).ElementCount(), 0u) << d.array;

    setText(object->ComponentList, R"(A"B"Water")");
    if (auto* segments = dynamic_cast<QZ_Set*>(object->FindRegistered("SEGMENTS"))) fill(*segments, R"(S1")");
    if (auto* keys = dynamic_cast<QZ_Set*>(object->FindRegistered("QZ_KEYCOMPSA_SET1")))
      fill(*keys, R"(0"A")");
    if (auto* flash = dynamic_cast<QZ_PROPS_EFLASH*>(object.get())) setText(flash->CHEM, "C1");
    if (auto* own = dynamic_cast<QZ_CHEMISTRY*>(object.get())) fill(own->NRXN, R"(1"2")");
    tekmo::recorder().clear();
    object->SetDims();

    const auto setDims = events(EventKind::SetDim);
    ASSERT_EQ(setDims.size(), dimensions.size());
    for (size_t k = 0; k < dimensions.size(); ++k) {
      const Dimension& d = dimensions[k];
      SCOPED_TRACE(d.array);
      QZ_Matrix& a = array(*object, d.array);
      EXPECT_EQ(setDims[k]->object, &a);
      EXPECT_EQ(setDims[k]->number, static_cast<int64_t>(d.sets.size()));
      size_t elements = 1;
      std::vector<std::string> first;  // the first element's index: the first dimension varies slowest
      for (const std::string& s : d.sets) {
        elements *= sets.at(s).first;
        first.push_back(sets.at(s).second);
      }
      ASSERT_EQ(a.ElementCount(), elements);
      EXPECT_EQ(a.Entries().front()->index, first);
    }
    EXPECT_TRUE(problems().empty()) << problems().front();
  }
}

TEST_F(DimensionsTest, TheKeyComponentArrayFollowsItsIndexSetBetweenCalls) {
  for (const char* name : {"PROPS_LLE", "PROPS_FLASH3"}) {
    SCOPED_TRACE(name);
    Ref<> object(type(name).factory());
    object->SetDims();
    auto& set = dynamic_cast<QZ_Set&>(*object->FindRegistered("QZ_KEYCOMPSA_SET1"));
    auto& keys = dynamic_cast<QZ_BASE_S&>(array(*object, "KEYCOMPSA"));
    EXPECT_EQ(keys.ElementCount(), 0u);

    // The assignments fill the set and write KEYCOMPSA(k) in the same run, with no SetDims between.
    for (const auto& [literal, expected] :
         {std::pair<const char*, std::vector<std::string>>{R"(0"A")", {"0", "A"}},
          {R"(0")", {"0"}},
          {R"(0"B"A")", {"0", "B", "A"}}}) {
      SCOPED_TRACE(literal);
      QZ_Value value(QZ_StrSetValue(literal), 0u, 1u, 10);
      object->InitialiseInternalIndexSet(set, &value, 0);
      std::vector<std::string> elements;
      for (const QZ_Matrix::Entry* e : keys.Entries()) elements.push_back(e->index.at(0));
      EXPECT_EQ(elements, expected);
      for (const std::string& k : expected) EXPECT_NE(keys.Find(k.c_str()), nullptr) << k;
    }
    EXPECT_TRUE(problems().empty()) << problems().front();
  }
}

// The reaction arrays of the flash and the sets they follow: the chemistry's, never the flash's own.
const char* const kSaltArrays[] = {"HS", "SS",      "RHOS",       "RHOMS", "MWS",
                                   "SF", "SFACTOR", "SFACTORLOG", "XSALT", "XIONPROD"};
const char* const kReactionArrays[] = {"EQRESID", "EXT"};

TEST_F(DimensionsTest, TheElectrolyteFlashFollowsTheChemistryItNamesAtEveryCall) {
  addChemistry("C1", R"(1"2"3")", R"(2")");
  addChemistry("C2", "", "");
  Ref<QZ_PROPS_EFLASH> flash(PROPS_EFLASHFactory());
  setText(flash->ComponentList, R"(A"B"Water")");
  fill(flash->NRXN, R"(7")");  // the flash's own sets play no part
  setText(flash->CHEM, "C1");
  flash->SetDims();

  std::vector<std::string> w;
  for (const QZ_Matrix::Entry* e : flash->W.Entries()) w.push_back(e->index.at(0) + "," + e->index.at(1));
  EXPECT_EQ(w, (std::vector<std::string>{"2,A", "2,B", "2,Water"}));
  for (const char* name : kSaltArrays) {
    QZ_Matrix& a = array(*flash, name);
    ASSERT_EQ(a.ElementCount(), 1u) << name;
    EXPECT_EQ(a.Entries().front()->index.at(0), "2") << name;
  }
  for (const char* name : kReactionArrays) EXPECT_EQ(array(*flash, name).ElementCount(), 3u) << name;
  EXPECT_TRUE(problems().empty()) << problems().front();

  // Re-pointed at a chemistry with empty sets: the next SetDims empties them.
  setText(flash->CHEM, "C2");
  flash->SetDims();
  EXPECT_EQ(flash->W.ElementCount(), 0u);
  for (const char* name : kSaltArrays) EXPECT_EQ(array(*flash, name).ElementCount(), 0u) << name;
  for (const char* name : kReactionArrays) EXPECT_EQ(array(*flash, name).ElementCount(), 0u) << name;
  EXPECT_EQ(flash->ZF.ElementCount(), 3u);  // the component arrays stay as they were
}

// CHEM naming no chemistry (the flash's default), naming one the flowsheet does not hold, or leading
// nowhere because not even a placeholder could be made: the 13 reaction arrays get no element, the
// host has recorded why, and nothing else changes.
TEST_F(DimensionsTest, AFlashWhoseChemistryIsMissingHasNoReactionArrays) {
  struct Case {
    const char* chem;
    bool refuseStorage;  // the placeholder's allocation fails
    const char* recorded;
  };
  const Case cases[] = {{"", false, "names no structure"},
                        {"NOSUCH", false, "the flowsheet has no global structure \"NOSUCH\""},
                        {"", true, "no placeholder structure could be made"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chem) + (c.refuseStorage ? " without storage" : ""));
    testsupport::resetHost();
    addChemistry("C1", R"(1"2")", R"(1")");
    Ref<QZ_PROPS_EFLASH> flash(PROPS_EFLASHFactory());
    setText(flash->ComponentList, R"(A"B")");
    setText(flash->CHEM, "C1");
    flash->SetDims();
    ASSERT_EQ(flash->W.ElementCount(), 2u);

    setText(flash->CHEM, c.chem);
    tekmo::recorder().clear();
    if (c.refuseStorage) tekmo::failAllocationNumber(1);  // the first allocation: the placeholder
    flash->SetDims();
    tekmo::failAllocationNumber(0);

    EXPECT_EQ(flash->W.ElementCount(), 0u);
    for (const char* name : kSaltArrays) EXPECT_EQ(array(*flash, name).ElementCount(), 0u) << name;
    for (const char* name : kReactionArrays) EXPECT_EQ(array(*flash, name).ElementCount(), 0u) << name;
    EXPECT_EQ(flash->ZF.ElementCount(), 2u);
    bool recorded = false;
    for (const tekmo::Event& e : tekmo::recorder().events())
      if ((e.kind == EventKind::Error || e.kind == EventKind::ResolveReference) &&
          (e.detail.find(c.recorded) != std::string::npos || e.outcome.find(c.recorded) != std::string::npos))
        recorded = true;
    EXPECT_TRUE(recorded) << c.recorded;
  }
}

}  // namespace
