// The polymer types' SetDims: every array over the sets of its row, in declaration order, each set
// read when the call runs (the structure's sets through the reference, looked up anew); the shapes the
// elements take; and a reference that names no structure leaves the arrays over its sets empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "tests/polymer/polymer_fixture.h"

namespace {

using polymer::Object;
using polymer::PolymerTest;
using tekmo::EventKind;
using testsupport::fill;
using testsupport::setText;

struct DimensionRow {
  std::string array;
  std::vector<std::string> sets;  // "components", a set of the object, or "S.NAME" of its structure
};
using Rows = std::vector<DimensionRow>;

// The free-radical codes in the order of their rate families, each with the sets after its own
// code set.
const std::vector<std::pair<std::string, std::vector<std::string>>> kFrCodes = {
    {"ID", {"INISET"}},
    {"SI", {"MONSISET", "CINISET"}},
    {"CI", {"MONSET"}},
    {"CP", {"MONSET", "MONSET"}},
    {"CTM", {"MONSET", "MONSET"}},
    {"TC", {"MONSET", "MONSET"}},
    {"TD", {"MONSET", "MONSET"}},
    {"CTA", {"MONSET", "AGSET"}},
    {"CX", {"MONSET", "INHSET"}},
    {"IDC", {"INISET", "CATSET"}},
    {"CTP", {"MONSET", "MONSET"}},
    {"CTS", {"MONSET", "SOLSET"}},
    {"BS", {"MONSET"}},
    {"SCB", {"MONSET", "MONSET"}}};

// The Ziegler-Natta codes in their order, each with the sets after its own code set; "SITES" is the
// site set of the object that holds the array.
const std::vector<std::pair<std::string, std::vector<std::string>>> kZnCodes = {
    {"SSA", {"SITES", "CATSET"}},
    {"SAC", {"SITES", "CATSET", "COCATSET"}},
    {"SAE", {"SITES", "CATSET", "DONSET"}},
    {"SAH", {"SITES", "CATSET", "H2SET"}},
    {"SAM", {"SITES", "CATSET", "MONSET"}},
    {"CI", {"SITES", "MONSET"}},
    {"CP", {"SITES", "MONSET", "MONSET"}},
    {"CTM", {"SITES", "MONSET", "MONSET"}},
    {"CTA", {"SITES", "MONSET", "AGSET"}},
    {"CTS", {"SITES", "MONSET", "SOLSET"}},
    {"CTC", {"SITES", "MONSET", "COCATSET"}},
    {"CTH", {"SITES", "MONSET", "H2SET"}},
    {"CTE", {"SITES", "MONSET", "DONSET"}},
    {"SCT", {"SITES", "MONSET"}},
    {"SDP", {"SITES", "POISET"}},
    {"SDC", {"SITES", "COCATSET"}},
    {"SDM", {"SITES", "MONSET"}},
    {"SDE", {"SITES", "DONSET"}},
    {"SDH", {"SITES", "H2SET"}},
    {"SSD", {"SITES"}},
    {"CCP", {"COCATSET", "POISET"}},
    {"SIH", {"SITES", "H2SET"}},
    {"SRH", {"SITES", "H2SET"}},
    {"SIP", {"SITES", "POISET"}},
    {"SRP", {"SITES", "POISET"}},
    {"TDB", {"SITES", "MONSET", "TDBSEG"}},
    {"ATA", {"SITES", "MONSET", "MONSET"}},
    {"ACC", {"PRECATSET", "CATSET"}}};

std::vector<std::string> prefixed(const std::string& prefix, std::vector<std::string> sets) {
  for (std::string& s : sets)
    if (s != "SITES") s = prefix + s;
  return sets;
}

Rows frGlobalRows() {
  Rows rows;
  for (const char* role :
       {"INITIATOR", "AGENT", "INHIBITOR", "COINITIATOR", "MONOMER", "CATALYST", "SOLVENT"})
    rows.push_back({role, {std::string("QZ_") + role + "_SET1"}});
  rows.push_back({"SEGMON", {"MONSET"}});
  for (const char* array : {"RXNCODE", "REACTION", "RXNARRAY"}) rows.push_back({array, {"ALLREACTIONS"}});
  rows.push_back({"NRAD", {"INISET"}});
  rows.push_back({"EFF", {"INISET"}});
  auto family = [&](const std::string& prefix, const std::string& code, std::vector<std::string> sets) {
    sets.insert(sets.begin(), code + "SET");
    rows.push_back({prefix + code, sets});
  };
  for (const auto& [code, sets] : kFrCodes) {
    for (const char* prefix : {"K0_", "AE_", "AV_", "TR_"}) family(prefix, code, sets);
    if (code == "ID") rows.push_back({"MONSI", {"QZ_MONSI_SET1"}});
    if (code == "SI")
      for (const char* array : {"A_SI", "B_SI", "C_SI"}) rows.push_back({array, {"MONSISET"}});
  }
  rows.push_back({"GEL_EFF", {"IDSET", "INISET"}});
  for (const auto& [code, sets] : kFrCodes) family("GEL_", code, sets);
  rows.push_back({"GELCORRELATION", {"GELIDSET"}});
  rows.push_back({"GELPARAMETERS", {"GELIDSET", "GELPARAMSET"}});
  rows.push_back({"GELEFFECT", {"ALLGELSET"}});
  rows.push_back({"GELARRAY", {"ALLGELSET"}});
  rows.push_back({"GELCORR", {"GELSET"}});
  rows.push_back({"GELPARAMS", {"GELSET", "GELPARAMSET"}});
  return rows;
}

Rows frMechanismRows() {
  Rows rows = {{"POLSCALES", {"POLYATTSEL"}}, {"CONC", {"components"}}, {"F", {"S.MONSET"}}};
  for (const auto& [code, sets] : kFrCodes) {
    std::vector<std::string> all = prefixed("S.", sets);
    all.insert(all.begin(), "S." + code + "SET");
    rows.push_back({"K_" + code, all});
  }
  for (const char* array : {"MU0", "MU0_", "MU1", "LAM1", "ALPHA", "FEG", "SFRAC", "FPL"})
    rows.push_back({array, {"S.MONSET"}});
  return rows;
}

Rows znGlobalRows() {
  Rows rows;
  for (const char* role : {"CATALYST", "COCATALYST", "MONOMER", "HYDROGEN", "POISON", "PRECATALYST",
                           "SOLVENT", "AGENT", "DONOR", "BYPRODUCT"})
    rows.push_back({role, {std::string("QZ_") + role + "_SET1"}});
  rows.push_back({"SEGMON", {"MONSET"}});
  for (const char* array : {"RXNCODE", "RXNARRAY", "REACTION"}) rows.push_back({array, {"ALLZNREACTIONS"}});
  const std::set<std::string> transfer = {"CTM", "CTA", "CTS", "CTC", "CTH", "CTE", "SCT"};
  for (const auto& [code, sets] : kZnCodes) {
    std::vector<std::string> all = sets;
    all.insert(all.begin(), code + "SET");
    for (const std::string prefix : {"K0_", "AE_", "ORD_", "TR_", "TDBF_"}) {
      if (prefix == "ORD_" && code == "SSD") continue;
      if (prefix == "TDBF_" && !transfer.count(code)) continue;
      rows.push_back({prefix + code, all});
    }
  }
  return rows;
}

Rows znKineticsRows() {
  Rows rows = {{"POLSCALES", {"QZ_POLSCALES_SET1"}},
               {"RATES", {"components"}},
               {"X", {"components"}},
               {"CONC", {"components"}},
               {"RCATSCALAR", {"S.CATSET", "CATATTS"}},
               {"RCATSITE", {"S.CATSET", "SITES", "CATSITEATTS"}},
               {"CATSCALAR", {"S.CATSET", "CATATTS"}},
               {"CATSITE", {"S.CATSET", "SITES", "CATSITEATTS"}}};
  for (const auto& [code, sets] : kZnCodes) {
    std::vector<std::string> all = prefixed("S.", sets);
    all.insert(all.begin(), "QZ_K_" + code + "_SET1");
    rows.push_back({"K_" + code, all});
  }
  for (const char* array : {"MU0", "RMU0", "MU1", "RMU1"}) rows.push_back({array, {"S.MONSET", "SITES"}});
  rows.push_back({"CPS", {"S.CATSET"}});
  rows.push_back({"RTCPS", {"S.CATSET"}});
  rows.push_back({"CVS", {"S.CATSET", "SITES"}});
  rows.push_back({"FRACCVS", {"S.CATSET", "SITES"}});
  rows.push_back({"SUMCVS", {"SITES"}});
  rows.push_back({"CAS", {"SITES"}});
  for (const char* array : {"RTCVS", "CIS", "FRACCIS"}) rows.push_back({array, {"S.CATSET", "SITES"}});
  rows.push_back({"SUMCIS", {"SITES"}});
  rows.push_back({"RTCIS", {"S.CATSET", "SITES"}});
  rows.push_back({"CDS", {"S.CATSET"}});
  rows.push_back({"RTCDS", {"S.CATSET"}});
  for (const char* array : {"ALPHA", "FEG"}) rows.push_back({array, {"S.MONSET", "SITES"}});
  rows.push_back({"TAU", {"SITES"}});
  return rows;
}

// Every set of a container gets two elements of its own: 1 and 2 or NAME1 and NAME2, so each set is
// told apart by what it holds.
void fillEverySet(QZ_Container& c) {
  for (QZ_Containable* p : c.Properties()) {
    auto* set = dynamic_cast<QZ_Set*>(p);
    if (!set) continue;
    const std::string& name = p->PropertyName();
    fill(*set,
         set->Kind() == tekmo::ValueKind::IntegerSet ? R"(1"2")" : (name + "1\"" + name + "2\"").c_str());
  }
}

class DimensionsTest : public PolymerTest {
 protected:
  // The SetDim calls on arrays registered in the object, in order.
  static std::vector<const tekmo::Event*> dimensionsOf(const QZ_Container& object) {
    std::vector<const tekmo::Event*> out;
    for (const tekmo::Event* e : events(EventKind::SetDim))
      if (static_cast<const QZ_Containable*>(e->object)->RegisteredIn() == &object) out.push_back(e);
    return out;
  }

  // Runs SetDims and holds its calls against the rows: the arrays in order, each over the sets of its
  // row, as they stand; and each array's elements span exactly those sets.
  static void expectRows(QZ_ModelType& object, QZ_Container* structure, const Rows& rows) {
    tekmo::recorder().clear();
    object.SetDims();
    const auto calls = dimensionsOf(object);
    ASSERT_EQ(calls.size(), rows.size());
    size_t arrays = 0;
    for (const QZ_Containable* p : object.Properties())
      arrays += dynamic_cast<const QZ_Matrix*>(p) != nullptr;
    EXPECT_EQ(arrays, rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
      const DimensionRow& row = rows[k];
      SCOPED_TRACE(row.array);
      EXPECT_EQ(calls[k]->name, row.array);
      std::string expected;
      size_t count = 1;
      for (const std::string& name : row.sets) {
        QZ_Set* set = name == "components" ? &object.ComponentList
                      : name.starts_with("S.")
                          ? dynamic_cast<QZ_Set*>(structure->FindRegistered(name.c_str() + 2))
                          : dynamic_cast<QZ_Set*>(object.FindRegistered(name.c_str()));
        ASSERT_NE(set, nullptr) << name;
        expected += (expected.empty() ? "" : "; ") + set->DisplayName() + " " + set->fv().Describe();
        count *= set->fv().SetSize();
      }
      EXPECT_EQ(calls[k]->number, static_cast<int64_t>(row.sets.size()));
      EXPECT_EQ(calls[k]->detail, expected);
      auto* array = dynamic_cast<QZ_Matrix*>(object.FindRegistered(row.array.c_str()));
      ASSERT_NE(array, nullptr);
      EXPECT_EQ(array->ElementCount(), count);
    }
    EXPECT_TRUE(problems().empty()) << problems().front();
  }

  // A structure the flowsheet holds under name S1.
  template <class S>
  static Object<S>& addStructure(Object<S>& structure) {
    std::string why;
    EXPECT_TRUE(tekmo::flowsheet().AddStructure("S1", structure.get(), &why)) << why;
    return structure;
  }

  // The index values of an array's elements, in index order.
  static std::vector<std::vector<std::string>> indexes(const QZ_Matrix& array) {
    std::vector<std::vector<std::string>> out;
    for (const QZ_Matrix::Entry* e : array.Entries()) out.push_back(e->index);
    return out;
  }
};

TEST_F(DimensionsTest, TheStructuresDimensionEveryArrayOverTheSetsOfItsRow) {
  Object<QZ_FRGLOBAL2> fr;
  fillEverySet(*fr);
  expectRows(*fr, nullptr, frGlobalRows());
  Object<QZ_ZNGLOBAL> zn;
  fillEverySet(*zn);
  expectRows(*zn, nullptr, znGlobalRows());
}

TEST_F(DimensionsTest, TheModelsDimensionTheirArraysOverTheirOwnAndTheStructuresSets) {
  {
    Object<QZ_FRGLOBAL2> fr;
    fillEverySet(*addStructure(fr));
    Object<QZ_FRMECH2> mechanism;
    fillEverySet(*mechanism);
    setText(mechanism->ComponentList, R"(A"B"C")");
    setText(mechanism->FR, "S1");
    expectRows(*mechanism, fr.get(), frMechanismRows());
  }
  tekmo::flowsheet().Reset();
  Object<QZ_ZNGLOBAL> zn;
  fillEverySet(*addStructure(zn));
  Object<QZ_ZIEGLERNATTA4> kinetics;
  fillEverySet(*kinetics);
  setText(kinetics->ComponentList, R"(A"B"C")");
  setText(kinetics->ZN, "S1");
  expectRows(*kinetics, zn.get(), znKineticsRows());
}

TEST_F(DimensionsTest, TheGelEffectModelDimensionsItsThreeArrays) {
  Object<QZ_FREERADICAL2> model;
  setText(model->ComponentList, R"(A"B"C")");
  fill(model->QZ_GF_SET1, R"(0"1")");
  expectRows(*model, nullptr, {{"X", {"components"}}, {"RATES", {"components"}}, {"GF", {"QZ_GF_SET1"}}});
}

TEST_F(DimensionsTest, ZieglerNattaRateParametersSpanTheirCodeSitesAndRoles) {
  Object<QZ_ZNGLOBAL> zn;
  fill(zn->MONSET, R"(A"B")");
  fill(zn->SITES, R"(1")");
  fill(zn->CPSET, R"(CP")");
  zn->SetDims();
  const std::vector<std::vector<std::string>> pairs = {
      {"CP", "1", "A", "A"}, {"CP", "1", "A", "B"}, {"CP", "1", "B", "A"}, {"CP", "1", "B", "B"}};
  for (QZ_Matrix* array : std::vector<QZ_Matrix*>{&zn->K0_CP, &zn->AE_CP, &zn->ORD_CP, &zn->TR_CP})
    EXPECT_EQ(indexes(*array), pairs) << array->PropertyName();
  EXPECT_EQ(zn->SEGMON.ElementCount(), 2u);

  // Every role and code in use: with no sites only the rate arrays of CCP and ACC keep elements,
  // with no poison none of SDP, SIP, SRP and CCP.
  fillEverySet(*zn);
  auto nonEmpty = [&](const char* emptied) {
    fill(*dynamic_cast<QZ_Set*>(zn->FindRegistered(emptied)), "");
    zn->SetDims();
    std::set<std::string> codes;
    for (const QZ_Containable* p : zn->Properties()) {
      const std::string& name = p->PropertyName();
      auto* array = dynamic_cast<const QZ_Matrix*>(p);
      if (array && name.find('_') != std::string::npos && !name.starts_with("QZ_") &&
          array->ElementCount() > 0)
        codes.insert(name.substr(name.find('_') + 1));
    }
    fillEverySet(*zn);
    return codes;
  };
  EXPECT_EQ(nonEmpty("SITES"), (std::set<std::string>{"CCP", "ACC"}));
  std::set<std::string> withoutPoison;
  for (const auto& [code, sets] : kZnCodes) withoutPoison.insert(code);
  for (const char* code : {"SDP", "SIP", "SRP", "CCP"}) withoutPoison.erase(code);
  EXPECT_EQ(nonEmpty("POISET"), withoutPoison);
}

TEST_F(DimensionsTest, FreeRadicalFamiliesFollowTheCodeAndMonomerSets) {
  Object<QZ_FRGLOBAL2> fr;
  fill(fr->CPSET, R"(CP")");
  fill(fr->MONSET, R"(A"B")");
  fr->SetDims();
  EXPECT_EQ(fr->K0_CP.ElementCount(), 4u);
  EXPECT_EQ(indexes(fr->GEL_CP), indexes(fr->K0_CP));
  EXPECT_EQ(indexes(fr->K0_CP).back(), (std::vector<std::string>{"CP", "B", "B"}));
  EXPECT_EQ(fr->K0_TC.ElementCount(), 0u);  // its code is not in use

  // With every code and role in use, an empty MONSET empties every family over it.
  fillEverySet(*fr);
  fill(fr->MONSET, "");
  fr->SetDims();
  for (const auto& [code, sets] : kFrCodes) {
    const bool overMonomers = std::count(sets.begin(), sets.end(), "MONSET") > 0;
    for (const char* prefix : {"K0_", "AE_", "AV_", "TR_", "GEL_"}) {
      const auto* array = dynamic_cast<QZ_Matrix*>(fr->FindRegistered((prefix + code).c_str()));
      ASSERT_NE(array, nullptr);
      EXPECT_EQ(array->ElementCount() == 0, overMonomers) << prefix << code;
    }
  }
}

TEST_F(DimensionsTest, TheMechanismFollowsTheStructureItsReferenceNames) {
  Object<QZ_FRGLOBAL2> fr;
  addStructure(fr);
  fill(fr->CPSET, R"(CP")");
  fill(fr->MONSET, R"(A"B")");
  Object<QZ_FRMECH2> mechanism;
  setText(mechanism->FR, "S1");
  mechanism->SetDims();
  EXPECT_EQ(mechanism->K_CP.ElementCount(), 4u);
  for (QZ_Matrix* array : std::vector<QZ_Matrix*>{&mechanism->F, &mechanism->MU0, &mechanism->MU0_,
                                                  &mechanism->MU1, &mechanism->LAM1, &mechanism->ALPHA,
                                                  &mechanism->FEG, &mechanism->SFRAC, &mechanism->FPL})
    EXPECT_EQ(array->ElementCount(), 2u) << array->PropertyName();
  EXPECT_EQ(mechanism->K_TC.ElementCount(), 0u);
  EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(DimensionsTest, TheKineticsSpanTheirOwnCodeSetAndTheStructuresRoles) {
  Object<QZ_ZNGLOBAL> zn;
  addStructure(zn);
  fill(zn->COCATSET, R"(CC")");
  fill(zn->POISET, R"(PO")");
  Object<QZ_ZIEGLERNATTA4> kinetics;
  setText(kinetics->ZN, "S1");
  setText(kinetics->ComponentList, R"(CC"PO"M")");
  fill(kinetics->QZ_K_CCP_SET1, R"(CCP")");
  kinetics->SetDims();
  EXPECT_EQ(indexes(kinetics->K_CCP), (std::vector<std::vector<std::string>>{{"CCP", "CC", "PO"}}));
  for (QZ_Matrix* array : std::vector<QZ_Matrix*>{&kinetics->RATES, &kinetics->X, &kinetics->CONC})
    EXPECT_EQ(indexes(*array), (std::vector<std::vector<std::string>>{{"CC"}, {"PO"}, {"M"}}));
  EXPECT_EQ(kinetics->K_SDP.ElementCount(), 0u);  // its code set is still empty
  EXPECT_TRUE(problems().empty()) << problems().front();
}

// A model whose structure reference names no structure (or one the flowsheet does not have) dimensions
// every array over the structure's sets by an empty placeholder, so they have no elements; the host
// records the resolution. When even the placeholder cannot be made the arrays stay as they were and
// nothing reads through the missing structure.
template <class M, class S>
void expectEmptyWithoutStructure(QZ_GLOBALSTRUCTUREREFNAME<S> M::*reference,
                                 const std::vector<std::string>& own) {
  SCOPED_TRACE(polymer::Exported<M>::name);
  auto structureArrays = [](M& model, const std::vector<std::string>& own) {
    size_t elements = 0, arrays = 0;
    for (const QZ_Containable* p : model.Properties()) {
      auto* array = dynamic_cast<const QZ_Matrix*>(p);
      if (!array || std::count(own.begin(), own.end(), p->PropertyName())) continue;
      elements += array->ElementCount();
      ++arrays;
    }
    return std::make_pair(arrays, elements);
  };
  Object<S> structure;
  fillEverySet(*structure);
  std::string why;
  ASSERT_TRUE(tekmo::flowsheet().AddStructure("S1", structure.get(), &why)) << why;

  Object<M> model;
  fillEverySet(*model);
  setText(model->ComponentList, R"(A")");
  setText((*model).*reference, "S1");
  model->SetDims();
  const auto [arrays, elements] = structureArrays(*model, own);
  EXPECT_GT(elements, arrays);

  for (const char* name : {"", "NOSUCH"}) {
    SCOPED_TRACE(name);
    tekmo::recorder().clear();
    ((*model).*reference).SetUserText(name, &why);
    model->SetDims();
    EXPECT_EQ(structureArrays(*model, own), std::make_pair(arrays, size_t{0}));
    EXPECT_FALSE(tekmo::recorder().of(EventKind::ResolveReference).empty() &&
                 tekmo::recorder().of(EventKind::Error).empty());
  }

  // No storage for a placeholder: the error is recorded and nothing is read through a null structure.
  // With nothing in its own sets, the placeholder is the first allocation of the model's SetDims.
  Object<M> fresh;
  tekmo::recorder().clear();
  tekmo::failAllocationNumber(1);
  fresh->SetDims();
  tekmo::failAllocationNumber(0);
  const auto errors = tekmo::recorder().of(EventKind::Error);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const tekmo::Event* e) {
    return e->name == "Dereference" && e->detail.find("no placeholder") != std::string::npos;
  }));
  EXPECT_EQ(structureArrays(*fresh, own).second, 0u);
}

TEST_F(DimensionsTest, AReferenceNamingNoStructureLeavesTheArraysOverItsSetsEmpty) {
  expectEmptyWithoutStructure(&QZ_FRMECH2::FR, {"POLSCALES", "CONC"});
  tekmo::flowsheet().Reset();
  expectEmptyWithoutStructure(&QZ_ZIEGLERNATTA4::ZN,
                              {"POLSCALES", "RATES", "X", "CONC", "SUMCVS", "CAS", "SUMCIS", "TAU", "K_SSD"});
}

}  // namespace
