// The dimensions of the reaction-layer models and structures: each array over the sets its type
// names, the configuration's sets and the reaction's parameters read through IRXNCFG and IRXN when
// SetDims runs; a reference that names nothing leaves the dependent arrays empty, with the miss on
// record and nothing dereferenced.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "host/alloc.h"
#include "host/flowsheet.h"
#include "models/reactions/glhhw/glhhwrxnrate.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/configuration/kobrxnmodel.h"
#include "models/reactions/lhhw/lhhwrxnrate.h"
#include "models/reactions/power_law/powerlawrxnrate.h"
#include "tests/reactions/kinetics_fixture.h"

extern "C" {
IUnknown* KOBRXNCFGFactory();
IUnknown* KOBRXNBASECFGMODELFactory();
IUnknown* KOBRXNCFGMODELFactory();
IUnknown* KOBRXNBASEMODELFactory();
IUnknown* KOBRXNMODELFactory();
IUnknown* KOBRXNDISTUNIONFactory();
IUnknown* KOBCLSDISTUNIONFactory();
IUnknown* POWERLAWRXNRATEFactory();
IUnknown* LHHWRXNRATEFactory();
IUnknown* GLHHWRXNRATEFactory();
IUnknown* GLHHWCLSDISTFactory();
}

// What the reactor's equations address of the reaction layer, with the classes they rely on.
static_assert(std::is_same_v<decltype(QZ_KOBRXNCFG::RXNPARAM), QZ_ARRAY_S<QZ_KOBRXNPARAMUNION>>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNCFG::ACTIVEPHASE), QZ_STRINGSET>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNCFG::RXNSET), QZ_STRINGSET>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNPARAMUNION::RXNCLASS), QZ_RXNCLASSDEF_RXNCLSDEFSTRUCT>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNPARAMUNION::CUSTOM), QZ_ARRAY_I<QZ_CUSTOMRXNPARAM>>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNCFGMODEL::MWS), QZ_ARRAY_S<QZ_MOLWEIGHT>>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNCFGMODEL::BEDVOIDAGE), QZ_CAT_FRACTION>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNCFGMODEL::CATDENSITY), QZ_DENS_MASS_SOL>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNMODEL::T), QZ_TEMPERATURE>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNMODEL::P), QZ_PRESSURE>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNMODEL::RHO), QZ_ARRAY_S<QZ_DENS_MOL>>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNMODEL::Z), QZ_ARRAY_SS<QZ_MOLEFRACTION>>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNMODEL::HOLDUP), QZ_ARRAY_S<QZ_FRACTION>>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNMODEL::RXNDIST), QZ_ARRAY_S<QZ_KOBRXNDISTUNION>>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNMODEL::COMPRATE), QZ_ARRAY_SS<QZ_REACTION>>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNMODEL::QRXNCORR), QZ_HEAT_REACT>);
static_assert(std::is_same_v<decltype(QZ_KOBRXNDISTUNION::CUSTOM), QZ_ARRAY_I<QZ_CUSTOMRXNRATE>>);

namespace {

using kinetics::KineticsTest;
using kinetics::Made;
using kinetics::problems;
using testsupport::fill;
using testsupport::setText;
using Keys = std::vector<std::string>;

// The property of that name, or null.
QZ_Containable* property(QZ_Container& object, const std::string& name) {
  for (QZ_Containable* p : object.Properties())
    if (p->PropertyName() == name) return p;
  return nullptr;
}

// The elements of an array by their index values ("Liquid,A"), in index order.
Keys keysOf(QZ_Container& object, const std::string& array) {
  auto* matrix = dynamic_cast<QZ_Matrix*>(property(object, array));
  EXPECT_NE(matrix, nullptr) << array;
  Keys out;
  if (!matrix) return out;
  for (const QZ_Matrix::Entry* e : matrix->Entries()) {
    std::string key;
    for (const std::string& i : e->index) key += (key.empty() ? "" : ",") + i;
    out.push_back(key);
  }
  return out;
}

void expectDimensions(QZ_Container& object, const std::map<std::string, Keys>& expected) {
  for (const auto& [array, keys] : expected) EXPECT_EQ(keysOf(object, array), keys) << array;
}

class KineticsDimensions : public KineticsTest {
 protected:
  // Configuration CFG1 in the flowsheet: components A, B, C; reactions R1 and R2 in the liquid and
  // vapour phases; one class, two concentration types; R1 driven by A and B forward and C back.
  void SetUp() override {
    KineticsTest::SetUp();
    cfg = addConfiguration("CFG1", R"(R1"R2")");
    setText(cfg->ACTIVEPHASE, R"(Liquid"Vapor")");
    setText(cfg->CLSSET, R"(1")");
    setText(cfg->CONCTYPESET, R"(1"2")");
    cfg->SetDims();
    QZ_KOBRXNPARAMUNION* r1 = cfg->RXNPARAM.FindElement("R1");
    ASSERT_NE(r1, nullptr);
    setText(r1->ACTIVECOMPS, R"(A"B")");
    setText(r1->ACTIVECOMPSREV, R"(C")");
  }

  // A configuration the flowsheet holds under name, with components A, B, C and the reactions given.
  static QZ_KOBRXNCFG* addConfiguration(const char* name, const char* reactions) {
    Made<QZ_KOBRXNCFG> made(KOBRXNCFGFactory());
    std::string why;
    EXPECT_TRUE(tekmo::flowsheet().AddStructure(name, made.get(), &why)) << why;
    setText(made->ComponentList, R"(A"B"C")");
    setText(made->RXNSET, reactions);
    return made.get();  // the flowsheet keeps its reference
  }

  // A model made by its factory, naming CFG1, with components A, B, C.
  template <class M>
  static void nameConfiguration(M& model) {
    setText(model.IRXNCFG, "CFG1");
    setText(model.ComponentList, R"(A"B"C")");
  }

  QZ_KOBRXNCFG* cfg = nullptr;
};

const Keys kPhaseComponents = {"Liquid,A", "Liquid,B", "Liquid,C", "Vapor,A", "Vapor,B", "Vapor,C"};
const Keys kPhases = {"Liquid", "Vapor"};
const Keys kReactions = {"R1", "R2"};
const Keys kComponents = {"A", "B", "C"};

TEST_F(KineticsDimensions, TheConfigurationsArraysFollowItsSets) {
  fill(cfg->QZ_RXNCLS_SET2, R"(1":2")");
  cfg->SetDims();
  expectDimensions(*cfg, {{"CSTOICH", kPhaseComponents},
                          {"RXNCLS", {"R1,1", "R1,2", "R2,1", "R2,2"}},
                          {"CLSCONCTYPE", {"1"}},
                          {"RXNCONCTYPE", kReactions},
                          {"ACTIVEACT", kReactions},
                          {"RXNACT", {}},
                          {"ACTIVECLS", {}},
                          {"CLSPARAM", {"1"}},
                          {"RXNPARAM", kReactions}});
  QZ_KOBRXNPARAMUNION* r1 = cfg->RXNPARAM.FindElement("R1");
  r1->SetDims();
  expectDimensions(*r1, {{"EXPONENT", {"A", "B"}}, {"EXPONENTREV", {"C"}}, {"POWERLAW", {}}});
  // A reaction's parameters read the configuration's phases and property option by name.
  EXPECT_EQ(r1->ACTIVEPHASE.ExternalLink(), static_cast<QZ_Containable*>(&cfg->ACTIVEPHASE));
  EXPECT_EQ(r1->PROPOPTION.ExternalLink(), static_cast<QZ_Containable*>(&cfg->PROPOPTION));
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
}

TEST_F(KineticsDimensions, TheModelsReadTheConfigurationTheyName) {
  Made<QZ_KOBRXNBASEMODEL> base(KOBRXNBASEMODELFactory());
  Made<QZ_KOBRXNCFGMODEL> cfgModel(KOBRXNCFGMODELFactory());
  Made<QZ_KOBRXNMODEL> model(KOBRXNMODELFactory());
  nameConfiguration(*base);
  nameConfiguration(*cfgModel);
  nameConfiguration(*model);
  base->SetDims();
  cfgModel->SetDims();
  model->SetDims();
  const std::map<std::string, Keys> baseModel = {{"Z", kPhaseComponents},
                                                 {"COMPRATE", kPhaseComponents},
                                                 {"RHO", kPhases},
                                                 {"MW", kPhases},
                                                 {"HOLDUP", kPhases},
                                                 {"CATEFF", kPhases},
                                                 {"K", kReactions},
                                                 {"KREV", kReactions},
                                                 {"KEQ", kReactions},
                                                 {"LNKEQ", kReactions},
                                                 {"RATE", kReactions},
                                                 {"DRVFORCETERM", kReactions},
                                                 {"DRVFORCETERMREV", kReactions},
                                                 {"QRXNCORRPHASE", kPhases}};
  expectDimensions(*base, baseModel);
  expectDimensions(*model, baseModel);
  expectDimensions(
      *model,
      {{"RXNSTATUS", kReactions}, {"DRVFORCE", {"1", "2"}}, {"CLSDIST", {"1"}}, {"RXNDIST", kReactions}});
  expectDimensions(*cfgModel, {{"MWS", kComponents},
                               {"DHRXNREF", kReactions},
                               {"DHRXNCORR", kReactions},
                               {"DHRXNCORRPHASE", {"Liquid,R1", "Liquid,R2", "Vapor,R1", "Vapor,R2"}},
                               {"CPMC", kComponents},
                               {"COMPPRIMARYPHASE", kComponents},
                               {"HREACTION", kReactions},
                               {"RXNACT", {}},
                               {"TOTALACT", kReactions},
                               {"RXNSTATUS", kReactions},
                               {"CALCDHRXN", {}}});
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());

  // Each call reads the configuration the reference names then.
  addConfiguration("CFG2", R"(R3")");
  setText(model->IRXNCFG, "CFG2");
  model->SetDims();
  expectDimensions(*model, {{"K", {"R3"}}, {"RXNDIST", {"R3"}}, {"Z", {}}, {"DRVFORCE", {}}});
}

// The rate models of a reaction, inside its rate distribution inside the reaction model: one table
// row per kinetics kind, with the arrays that follow the reaction's parameters.
struct RateCase {
  const char* kind;  // the distribution's array
  IUnknown* (*factory)();
};
const RateCase kRateCases[] = {
    {"POWERLAW", POWERLAWRXNRATEFactory}, {"LHHW", LHHWRXNRATEFactory}, {"GLHHW", GLHHWRXNRATEFactory}};

QZ_GENERICMODEL* rateModelOf(QZ_KOBRXNDISTUNION& distribution, const std::string& kind) {
  auto* array = dynamic_cast<QZ_BASE_I*>(property(distribution, kind));
  return array ? dynamic_cast<QZ_GENERICMODEL*>(array->Find(1)) : nullptr;
}

TEST_F(KineticsDimensions, ARateModelSizesItsArraysFromItsReactionsParameters) {
  Made<QZ_KOBRXNMODEL> model(KOBRXNMODELFactory());
  nameConfiguration(*model);
  model->SetDims();
  QZ_KOBRXNDISTUNION* distribution = model->RXNDIST.FindElement("R1");
  ASSERT_NE(distribution, nullptr);
  setText(distribution->IRXN, "R1");
  setText(distribution->IRXNCFG, "CFG1");
  for (const char* set : {"QZ_POWERLAW_SET1", "QZ_LHHW_SET1", "QZ_GLHHW_SET1"})
    fill(*dynamic_cast<QZ_Set*>(property(*distribution, set)), R"(1")");
  distribution->SetDims();
  for (const RateCase& c : kRateCases) {
    SCOPED_TRACE(c.kind);
    QZ_GENERICMODEL* rate = rateModelOf(*distribution, c.kind);
    ASSERT_NE(rate, nullptr);
    setText(*dynamic_cast<QZ_VarParamProp*>(property(*rate, "IRXNCFG")), "CFG1");
    fill(*dynamic_cast<QZ_Set*>(property(*rate, "ACTIVECOMPS")), R"(A"C")");
    fill(*dynamic_cast<QZ_Set*>(property(*rate, "QZ_EQUILCALC_SET1")), R"(1")");
    if (auto* terms = dynamic_cast<QZ_Set*>(property(*rate, "ADSTERMSET"))) fill(*terms, R"(1":2")");
    rate->SetDims();
    // The reaction's identity is the distribution's own; the reaction model's state is reached
    // through the distribution's external of the same name.
    auto link = [&](const char* name) {
      return dynamic_cast<QZ_ExternalBase*>(property(*rate, name))->ExternalLink();
    };
    EXPECT_EQ(link("IRXN"), static_cast<QZ_Containable*>(&distribution->IRXN));
    EXPECT_EQ(link("T"), static_cast<QZ_Containable*>(&model->T));
    EXPECT_EQ(link("RATE"), static_cast<QZ_Containable*>(&model->RATE));
    expectDimensions(*rate, {{"COMPDRVFORCETERM", {"A", "B"}},
                             {"COMPDRVFORCETERMREV", {"C"}},
                             {"CONCUSER", {"A", "C"}},
                             {"EQUILCALC", {"1"}}});
    if (std::string(c.kind) == "LHHW")
      expectDimensions(*rate, {{"KADS", {"1", "2"}},
                               {"LNKADS", {"1", "2"}},
                               {"KADTERMSCALE", {"1", "2"}},
                               {"ADSCOMPDRVFORCETERM", {"1,A", "1,B", "1,C", "2,A", "2,B", "2,C"}}});
  }
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
}

// Made by its factory alone a rate model has no reaction (IRXN resolves to nothing and reads "") and
// no configuration: the arrays over the reaction's sets stay empty, the host records why, and
// nothing is dereferenced. The same for a reaction the configuration lacks.
TEST_F(KineticsDimensions, ARateModelWithoutItsReactionLeavesTheReactionsArraysEmpty) {
  for (const RateCase& c : kRateCases) {
    SCOPED_TRACE(c.kind);
    tekmo::recorder().clear();
    Made<QZ_GENERICMODEL> rate(c.factory());
    rate->SetDims();
    expectDimensions(*rate, {{"COMPDRVFORCETERM", {}}, {"COMPDRVFORCETERMREV", {}}, {"CONCUSER", {}}});
    bool unresolved = false, missing = false;
    for (const tekmo::Event& e : tekmo::recorder().events()) {
      unresolved |= e.kind == tekmo::EventKind::Error && e.detail.find("IRXN") != std::string::npos;
      missing |= e.kind == tekmo::EventKind::FindMiss && e.name.find("RXNPARAM") != std::string::npos;
    }
    EXPECT_TRUE(unresolved) << ::testing::PrintToString(problems());
    EXPECT_TRUE(missing) << ::testing::PrintToString(problems());
  }

  Made<QZ_KOBRXNMODEL> model(KOBRXNMODELFactory());
  nameConfiguration(*model);
  model->SetDims();
  QZ_KOBRXNDISTUNION* distribution = model->RXNDIST.FindElement("R2");
  setText(distribution->IRXN, "R9");
  fill(distribution->QZ_POWERLAW_SET1, R"(1")");
  distribution->SetDims();
  QZ_GENERICMODEL* rate = rateModelOf(*distribution, "POWERLAW");
  ASSERT_NE(rate, nullptr);
  setText(*dynamic_cast<QZ_VarParamProp*>(property(*rate, "IRXNCFG")), "CFG1");
  tekmo::recorder().clear();
  rate->SetDims();
  expectDimensions(*rate, {{"COMPDRVFORCETERM", {}}, {"COMPDRVFORCETERMREV", {}}});
  ASSERT_EQ(problems().size(), 1u);
  EXPECT_NE(problems()[0].find("RXNPARAM(\"R9\")"), std::string::npos) << problems()[0];
}

// A model whose configuration reference names nothing reads the reference's empty placeholder.
TEST_F(KineticsDimensions, AModelNamingNoConfigurationHasNoElementsOverItsSets) {
  Made<QZ_KOBRXNMODEL> model(KOBRXNMODELFactory());
  Made<QZ_KOBRXNCFGMODEL> cfgModel(KOBRXNCFGMODELFactory());
  setText(model->ComponentList, R"(A"B"C")");
  setText(cfgModel->ComponentList, R"(A"B"C")");
  model->SetDims();
  cfgModel->SetDims();
  expectDimensions(*model, {{"Z", {}}, {"K", {}}, {"RXNDIST", {}}, {"CLSDIST", {}}, {"DRVFORCE", {}}});
  expectDimensions(*cfgModel, {{"MWS", kComponents}, {"DHRXNCORRPHASE", {}}, {"TOTALACT", {}}});
}

// Elements the arrays cannot get storage for are not made; whatever was made goes back.
TEST_F(KineticsDimensions, ARefusedElementAllocationLeavesTheAllocatorBalanced) {
  for (uint64_t k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    Made<QZ_KOBRXNMODEL> model(KOBRXNMODELFactory());
    nameConfiguration(*model);
    tekmo::failAllocationNumber(k);
    model->SetDims();
    tekmo::failAllocationNumber(0);
  }
}

// The externals of a model held by a distribution are found among the distribution's properties
// under the same name: an external of the same target, or the target itself.
TEST_F(KineticsDimensions, TheExternalsOfADistributionsModelsMatchItsProperties) {
  struct Case {
    IUnknown* (*holder)();
    IUnknown* (*element)();
    size_t externals;
  };
  const Case cases[] = {{KOBRXNDISTUNIONFactory, POWERLAWRXNRATEFactory, 22},
                        {KOBRXNDISTUNIONFactory, LHHWRXNRATEFactory, 22},
                        {KOBRXNDISTUNIONFactory, GLHHWRXNRATEFactory, 22},
                        {KOBCLSDISTUNIONFactory, GLHHWCLSDISTFactory, 11}};
  for (const Case& c : cases) {
    Made<QZ_ModelType> holder(c.holder());
    Made<QZ_ModelType> element(c.element());
    SCOPED_TRACE(element->QZ_DefaultDESCRIPTION());
    size_t externals = 0;
    for (QZ_Containable* p : element->Properties()) {
      const std::string cls = testsupport::tableClass(*p);
      if (!cls.starts_with("QZ_External<")) continue;
      ++externals;
      QZ_Containable* match = property(*holder, p->PropertyName());
      ASSERT_NE(match, nullptr) << p->PropertyName();
      const std::string held = testsupport::tableClass(*match);
      EXPECT_TRUE(held == cls || "QZ_External<" + held + ">" == cls) << p->PropertyName() << ": " << held;
    }
    EXPECT_EQ(externals, c.externals);
  }
}

}  // namespace
