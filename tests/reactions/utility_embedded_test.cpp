// The types in their holders. The embedded submodels, the equilibrium-constant model EQUILCALC of the
// equilibrium rate model and the concentration copy IDRVFORCE of the reaction model, are one
// property of their holder each and register their own properties on themselves; their external
// references find what the holder's properties of the same names are or lead to. Every type's
// externals name properties its holder has.
#include <gtest/gtest.h>

#include <string>

#include "models/reactions/equilibrium/equilrxnrate.h"
#include "models/reactions/configuration/kobrxndistunion.h"
#include "models/reactions/configuration/kobrxnmodel.h"
#include "tests/reactions/utility_fixture.h"
#include "tests/support/class_names.h"
#include "tests/support/recorded.h"

extern "C" {
IUnknown* Factory();
IUnknown* MF2CONCFactory();
IUnknown* EQUILRXNRATEFactory();
IUnknown* CUSTOMRXNRATEFactory();
IUnknown* CALCCONCFactory();
IUnknown* CALCDHRXNFactory();
IUnknown* CALCKEQFactory();
IUnknown* USERREACTIONFactory();
IUnknown* KOBRXNMODELFactory();
IUnknown* KOBRXNCFGMODELFactory();
IUnknown* KOBRXNDISTUNIONFactory();
}

namespace {

using kinetics::Made;
using testsupport::fill;
using testsupport::problems;
using testsupport::registrationsIn;
using testsupport::setText;

using UtilityEmbedded = reactions::ConfigurationTest;

// What the holder's property of that name is, or leads to when it is a reference itself.
QZ_Containable* holderTarget(QZ_Container& holder, const std::string& name) {
  QZ_Containable* own = holder.FindRegistered(name.c_str());
  if (auto* reference = dynamic_cast<QZ_ExternalBase*>(own)) return reference->ExternalLink();
  return own;
}

TEST_F(UtilityEmbedded, TheEquilibriumConstantIsOnePropertyOfItsRateModelWithItsOwnList) {
  Made<QZ_EQUILRXNRATE> rate(EQUILRXNRATEFactory());
  QZ_CALCKEQ& keq = rate->EQUILCALC;
  EXPECT_EQ(rate->FindRegistered("EQUILCALC"), &keq);
  EXPECT_EQ(keq.RegisteredIn(), rate.get());
  EXPECT_EQ(keq.ConstructCalls(), 1);
  EXPECT_EQ(keq.Properties().size(), 22u);
  EXPECT_EQ(registrationsIn(&keq).size(), 22u);
  EXPECT_EQ(keq.FindRegistered("TEQ"), &keq.TEQ);
  EXPECT_EQ(rate->FindRegistered("TEQ"), nullptr);
}

// In a reaction model's distribution of R1: every external of EQUILCALC finds the target of the rate
// model's property of the same name, which leads on through the distribution to the reaction model.
// Only IRXNCFGMODEL, which the reaction model takes from a reactor, finds nothing here.
TEST_F(UtilityEmbedded, TheEquilibriumConstantsExternalsFindItsRateModels) {
  Made<QZ_KOBRXNMODEL> model(KOBRXNMODELFactory());
  setText(model->IRXNCFG, "CFG1");
  setText(model->ComponentList, R"(A"B"C")");
  model->SetDims();
  QZ_KOBRXNDISTUNION* distribution = model->RXNDIST.FindElement("R1");
  ASSERT_NE(distribution, nullptr);
  fill(distribution->QZ_EQUIL_SET1, R"(1")");
  distribution->SetDims();
  QZ_EQUILRXNRATE* rate = distribution->EQUIL.FindElement(1);
  ASSERT_NE(rate, nullptr);
  QZ_CALCKEQ& keq = rate->EQUILCALC;
  tekmo::recorder().clear();
  int externals = 0, resolved = 0;
  for (QZ_Containable* p : keq.Properties()) {
    auto* reference = dynamic_cast<QZ_ExternalBase*>(p);
    if (!reference) continue;
    SCOPED_TRACE(p->PropertyName());
    ++externals;
    QZ_Containable* target = reference->ExternalLink();
    EXPECT_EQ(target, holderTarget(*rate, p->PropertyName()));
    if (target) ++resolved;
  }
  EXPECT_EQ(externals, 10);
  EXPECT_EQ(resolved, 9);
  EXPECT_EQ(keq.T.ExternalLink(), &model->T);
  EXPECT_EQ(keq.KEQ.ExternalLink(), &model->KEQ);
  EXPECT_EQ(keq.IRXN.ExternalLink(), &distribution->IRXN);
  for (const std::string& problem : problems())
    EXPECT_NE(problem.find("IRXNCFGMODEL"), std::string::npos) << problem;
}

TEST_F(UtilityEmbedded, TheConcentrationCopysExternalsAreTheReactionModelsOwn) {
  Made<QZ_KOBRXNMODEL> model(KOBRXNMODELFactory());
  QZ_CALCCONC& copy = model->IDRVFORCE;
  EXPECT_EQ(model->FindRegistered("IDRVFORCE"), &copy);
  EXPECT_EQ(copy.Properties().size(), 8u);
  EXPECT_EQ(registrationsIn(&copy).size(), 8u);
  tekmo::recorder().clear();
  EXPECT_EQ(copy.P.ExternalLink(), &model->P);
  EXPECT_EQ(copy.RHO.ExternalLink(), &model->RHO);
  EXPECT_EQ(copy.Z.ExternalLink(), &model->Z);
  EXPECT_EQ(copy.MW.ExternalLink(), &model->MW);
  EXPECT_EQ(copy.DRVFORCE.ExternalLink(), &model->DRVFORCE);
  EXPECT_EQ(copy.ICFG.ExternalLink(), &model->ICFG);
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
}

// Wherever a type is held, its externals name properties of the holder of the same target class: the
// target itself, or the holder's own external to it.
TEST_F(UtilityEmbedded, EachTypesExternalsMatchItsHoldersProperties) {
  struct Case {
    IUnknown* (*holder)();
    IUnknown* (*element)();
    size_t externals;
  };
  const Case cases[] = {{KOBRXNDISTUNIONFactory, EQUILRXNRATEFactory, 15},
                        {KOBRXNDISTUNIONFactory, CUSTOMRXNRATEFactory, 22},
                        {EQUILRXNRATEFactory, CALCKEQFactory, 10},
                        {KOBRXNMODELFactory, MF2CONCFactory, 4},
                        {KOBRXNMODELFactory, CALCCONCFactory, 7},
                        {KOBRXNCFGMODELFactory, CALCDHRXNFactory, 4},
                        {Factory, USERREACTIONFactory, 6}};
  for (const Case& c : cases) {
    Made<QZ_ModelType> holder(c.holder());
    Made<QZ_ModelType> element(c.element());
    SCOPED_TRACE(element->QZ_DefaultDESCRIPTION());
    size_t externals = 0;
    for (QZ_Containable* p : element->Properties()) {
      const std::string cls = testsupport::tableClass(*p);
      if (!cls.starts_with("QZ_External<")) continue;
      ++externals;
      QZ_Containable* match = holder->FindRegistered(p->PropertyName().c_str());
      ASSERT_NE(match, nullptr) << p->PropertyName();
      const std::string held = testsupport::tableClass(*match);
      EXPECT_TRUE(held == cls || "QZ_External<" + held + ">" == cls) << p->PropertyName() << ": " << held;
    }
    EXPECT_EQ(externals, c.externals);
  }
}

}  // namespace
