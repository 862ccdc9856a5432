// The dimensions of the equilibrium, custom, utility and user-reaction types: each array over the
// sets its type names, in the type's order, the sets read when SetDims runs; the configuration's
// sets and the reaction's parameters looked up through IRXNCFG and IRXN at each call, and nothing
// dereferenced when they lead nowhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/alloc.h"
#include "models/reactions/utilities/adsparam.h"
#include "models/reactions/utilities/calcdhrxn.h"
#include "models/reactions/utilities/calckeq.h"
#include "models/reactions/utilities/cstoichparam.h"
#include "models/reactions/custom/customrxnparam.h"
#include "models/reactions/custom/customrxnrate.h"
#include "models/reactions/equilibrium/equilrxnrate.h"
#include "models/reactions/configuration/kobrxndistunion.h"
#include "models/reactions/configuration/kobrxnmodel.h"
#include "models/reactions/utilities/mf2conc.h"
#include "models/reactions/user/userreaction.h"
#include "tests/reactions/utility_fixture.h"

extern "C" {
IUnknown* MF2CONCFactory();
IUnknown* EQUILRXNRATEFactory();
IUnknown* CUSTOMRXNRATEFactory();
IUnknown* ADSPARAMFactory();
IUnknown* CALCCONCFactory();
IUnknown* CALCDHRXNFactory();
IUnknown* CALCKEQFactory();
IUnknown* CSTOICHPARAMFactory();
IUnknown* CUSTOMRXNPARAMFactory();
IUnknown* USERREACTIONFactory();
IUnknown* KOBRXNMODELFactory();
}

namespace {

using kinetics::Made;
using reactions::expectDimensions;
using reactions::kComponents;
using reactions::Keys;
using reactions::kReactions;
using testsupport::fill;
using testsupport::problems;
using testsupport::setText;

using UtilityDimensions = reactions::ConfigurationTest;

// The component arrays of the custom rate model, in the order SetDims sizes them.
const Keys kCustomComponentArrays = {"PSAT",
                                     "PARTIALPRESSURE",
                                     "ACT_COEFF",
                                     "ACT_COEFFL1",
                                     "ACT_COEFFL2",
                                     "ACT_COEFFSL",
                                     "GAMMA",
                                     "GAMMA1",
                                     "GAMMA2",
                                     "GAMMASL",
                                     "PHIL",
                                     "PHIL1",
                                     "PHIL2",
                                     "PHISL",
                                     "PHIV",
                                     "FUGL",
                                     "FUGL1",
                                     "FUGL2",
                                     "FUGSL",
                                     "FUGV",
                                     "X",
                                     "X1",
                                     "X2",
                                     "XSL",
                                     "Y",
                                     "XM",
                                     "XM1",
                                     "XM2",
                                     "XMSL",
                                     "YM",
                                     "CONCL",
                                     "CONCL1",
                                     "CONCL2",
                                     "CONCSL",
                                     "CONCV",
                                     "MOLALL",
                                     "MOLALL1",
                                     "MOLALL2",
                                     "MOLALSL",
                                     "CONCML",
                                     "CONCML1",
                                     "CONCML2",
                                     "CONCMSL",
                                     "CONCMV",
                                     "TRUEMOLARCONCL",
                                     "TRUEMOLARCONCL1",
                                     "TRUEMOLARCONCL2"};

// One type made by its factory with components A, B, C and its own sets given, then SetDims: the
// arrays it sizes, in order, and what some of them hold.
struct DimensionCase {
  const char* type;
  IUnknown* (*factory)();
  std::function<void(QZ_ModelType&)> give;  // values of the type's own sets
  Keys order;
  std::map<std::string, Keys> elements;
};

std::vector<DimensionCase> dimensionCases() {
  Keys custom = kCustomComponentArrays;
  custom.insert(custom.end(), {"CONCUSER", "CUSTOMVARS"});  // no reaction: its two arrays are left alone
  std::map<std::string, Keys> customElements = {{"CONCUSER", {"C"}}, {"CUSTOMVARS", {"K1"}}};
  for (const std::string& array : kCustomComponentArrays) customElements[array] = kComponents;
  return {
      {"MF2CONC",
       MF2CONCFactory,
       {},
       {"Z", "CONC", "FUGA_COEFF_VAP", "FUGA_COEFF_LIQ", "GAMMA"},
       {{"Z", kComponents}, {"GAMMA", kComponents}}},
      {"CALCKEQ", CALCKEQFactory, {}, {"G_0", "ZEQ", "STOIC_COEF"}, {{"STOIC_COEF", kComponents}}},
      {"ADSPARAM",
       ADSPARAMFactory,
       [](QZ_ModelType& m) { setText(dynamic_cast<QZ_ADSPARAM&>(m).ACTIVECOMPS, R"(B"C")"); },
       {"EXPONENT"},
       {{"EXPONENT", {"B", "C"}}}},
      {"CSTOICHPARAM",
       CSTOICHPARAMFactory,
       [](QZ_ModelType& m) { setText(dynamic_cast<QZ_CSTOICHPARAM&>(m).ACTIVERXN, R"(R2")"); },
       {"COEF"},
       {{"COEF", {"R2"}}}},
      {"CUSTOMRXNPARAM",
       CUSTOMRXNPARAMFactory,
       [](QZ_ModelType& m) { setText(dynamic_cast<QZ_CUSTOMRXNPARAM&>(m).VARNAMELIST, R"(K1"PA")"); },
       {"CUSTOMVARS"},
       {{"CUSTOMVARS", {"K1", "PA"}}}},
      {"EQUILRXNRATE",
       EQUILRXNRATEFactory,
       [](QZ_ModelType& m) { setText(dynamic_cast<QZ_EQUILRXNRATE&>(m).ACTIVECOMPS, R"(A"C")"); },
       {"ZEQ", "FUGA_COEFF_VAP", "FUGA_COEFF_LIQ", "A", "GAMMA", "COMPDRVFORCETERM", "CONCUSER"},
       {{"A", kComponents}, {"COMPDRVFORCETERM", {"A", "C"}}, {"CONCUSER", {"A", "C"}}}},
      {"CUSTOMRXNRATE",
       CUSTOMRXNRATEFactory,
       [](QZ_ModelType& m) {
         auto& rate = dynamic_cast<QZ_CUSTOMRXNRATE&>(m);
         setText(rate.ACTIVECOMPS, R"(C")");
         setText(rate.VARNAMELIST, R"(K1")");
       },
       custom,
       {{"PSAT", kComponents},
        {"TRUEMOLARCONCL2", kComponents},
        {"CONCUSER", {"C"}},
        {"CUSTOMVARS", {"K1"}}}},
      {"USERREACTION",
       USERREACTIONFactory,
       [](QZ_ModelType& m) {
         auto& user = dynamic_cast<QZ_USERREACTION&>(m);
         setText(user.REACTIONS, R"(1"2")");
         fill(user.QZ_DBLKREAL_SET1, R"(1":3")");
         fill(user.QZ_DRINT_SET1, R"(1")");
       },
       {"RPHASE", "USERHOR", "CONC", "RATE", "DBLKREAL", "DBLKINT", "DRINT", "DRREAL", "Z",  "Y",
        "X",      "X1",      "X2",   "COEF", "RATEU",    "QHR",     "QH",    "QPROP",  "HL", "HV"},
       {{"CONC", {"A,1", "A,2", "B,1", "B,2", "C,1", "C,2"}},
        {"COEF", {"A,1", "A,2", "B,1", "B,2", "C,1", "C,2"}},
        {"RATEU", {"1", "2"}},
        {"DBLKREAL", {"1", "2", "3"}},
        {"DBLKINT", {}},
        {"DRINT", {"1"}},
        {"HV", kComponents}}},
  };
}

TEST_F(UtilityDimensions, EachArrayIsSizedOverItsSetsInTheTypesOrder) {
  for (const DimensionCase& c : dimensionCases()) {
    SCOPED_TRACE(c.type);
    Made<QZ_ModelType> object(c.factory());
    setText(object->ComponentList, R"(A"B"C")");
    if (c.give) c.give(*object);
    tekmo::recorder().clear();
    object->SetDims();
    EXPECT_EQ(reactions::dimensionedArrays(*object), c.order);
    expectDimensions(*object, c.elements);

    // Every set is read when SetDims runs; a second call with the same sets changes nothing.
    setText(object->ComponentList, R"(B")");
    object->SetDims();
    object->SetDims();
    for (const auto& [array, keys] : c.elements)
      if (keys == kComponents) expectDimensions(*object, {{array, {"B"}}});
  }
}

// Elements the arrays get no storage for are not made, and what was made goes back with the object.
TEST_F(UtilityDimensions, ARefusedElementAllocationLeavesTheAllocatorBalanced) {
  for (const DimensionCase& c : dimensionCases()) {
    SCOPED_TRACE(c.type);
    for (uint64_t k = 1; k <= 8; ++k) {
      SCOPED_TRACE(k);
      const int64_t live = tekmo::allocationStats().live();
      {
        Made<QZ_ModelType> object(c.factory());
        setText(object->ComponentList, R"(A"B"C")");
        if (c.give) c.give(*object);
        tekmo::failAllocationNumber(k);
        object->SetDims();
        tekmo::failAllocationNumber(0);
      }
      EXPECT_EQ(tekmo::allocationStats().live(), live);
    }
  }
}

TEST_F(UtilityDimensions, AnEmptyComponentListLeavesTheComponentArraysEmpty) {
  Made<QZ_CUSTOMRXNRATE> rate(CUSTOMRXNRATEFactory());
  rate->SetDims();
  for (const std::string& array : kCustomComponentArrays) expectDimensions(*rate, {{array, {}}});
  Made<QZ_USERREACTION> user(USERREACTIONFactory());
  setText(user->REACTIONS, R"(1")");
  user->SetDims();
  expectDimensions(*user, {{"CONC", {}}, {"COEF", {}}, {"RATEU", {"1"}}, {"RATE", {}}});
}

// The heat-of-reaction submodel spans the reactions of the configuration its IRXNCFG names at the
// time of the call; naming none it reads the reference's empty placeholder.
TEST_F(UtilityDimensions, TheHeatsOfReactionFollowTheConfigurationsReactions) {
  Made<QZ_CALCDHRXN> heats(CALCDHRXNFactory());
  setText(heats->ComponentList, R"(A"B"C")");
  heats->SetDims();
  EXPECT_EQ(reactions::dimensionedArrays(*heats),
            Keys({"DHPROP", "HREAC", "HPROD", "ZREAC", "ZPROD", "SUMREAC", "SUMPROD", "INERTS", "CPMC", "MWC",
                  "COMPPRIMARYPHASE"}));
  expectDimensions(*heats, {{"DHPROP", {}}, {"ZREAC", {}}, {"CPMC", kComponents}});

  setText(heats->IRXNCFG, "CFG1");
  heats->SetDims();
  expectDimensions(*heats, {{"DHPROP", kReactions},
                            {"INERTS", kReactions},
                            {"ZPROD", {"R1,A", "R1,B", "R1,C", "R2,A", "R2,B", "R2,C"}},
                            {"MWC", kComponents}});

  addConfiguration("CFG2", R"(R3")");
  setText(heats->IRXNCFG, "CFG2");
  heats->SetDims();
  expectDimensions(*heats, {{"HREAC", {"R3"}}, {"ZREAC", {"R3,A", "R3,B", "R3,C"}}});
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
}

// The custom rate model of R1 inside its distribution inside the reaction model: the driving-force
// arrays span R1's components, forward and reverse, as the configuration holds them at each call.
TEST_F(UtilityDimensions, TheCustomRateModelFollowsItsReactionsParameters) {
  Made<QZ_KOBRXNMODEL> model(KOBRXNMODELFactory());
  setText(model->IRXNCFG, "CFG1");
  setText(model->ComponentList, R"(A"B"C")");
  model->SetDims();
  QZ_KOBRXNDISTUNION* distribution = model->RXNDIST.FindElement("R1");
  ASSERT_NE(distribution, nullptr);
  setText(distribution->IRXN, "R1");
  fill(distribution->QZ_CUSTOM_SET1, R"(1")");
  distribution->SetDims();
  QZ_CUSTOMRXNRATE* rate = distribution->CUSTOM.FindElement(1);
  ASSERT_NE(rate, nullptr);
  setText(rate->IRXNCFG, "CFG1");
  rate->SetDims();
  expectDimensions(*rate,
                   {{"COMPDRVFORCETERM", {"A", "B"}}, {"COMPDRVFORCETERMREV", {"C"}}, {"X", kComponents}});

  QZ_KOBRXNPARAMUNION* r1 = cfg->RXNPARAM.FindElement("R1");
  setText(r1->ACTIVECOMPS, R"(B")");
  setText(r1->ACTIVECOMPSREV, R"(A"C")");
  rate->SetDims();
  expectDimensions(*rate, {{"COMPDRVFORCETERM", {"B"}}, {"COMPDRVFORCETERMREV", {"A", "C"}}});
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
}

// Made by its factory alone the custom rate model has no reaction: IRXN resolves to nothing and
// RXNPARAM("") of the placeholder configuration is missing. The arrays over the reaction's sets stay
// empty, the host records both, and the rest of SetDims still runs.
TEST_F(UtilityDimensions, ACustomRateModelWithoutItsReactionLeavesTheReactionsArraysEmpty) {
  Made<QZ_CUSTOMRXNRATE> rate(CUSTOMRXNRATEFactory());
  setText(rate->ComponentList, R"(A")");
  setText(rate->VARNAMELIST, R"(K1")");
  tekmo::recorder().clear();
  rate->SetDims();
  expectDimensions(
      *rate,
      {{"COMPDRVFORCETERM", {}}, {"COMPDRVFORCETERMREV", {}}, {"CUSTOMVARS", {"K1"}}, {"PSAT", {"A"}}});
  bool unresolved = false, missing = false;
  for (const tekmo::Event& e : tekmo::recorder().events()) {
    unresolved |= e.kind == tekmo::EventKind::Error && e.detail.find("IRXN") != std::string::npos;
    missing |= e.kind == tekmo::EventKind::FindMiss && e.name.find("RXNPARAM") != std::string::npos;
  }
  EXPECT_TRUE(unresolved) << ::testing::PrintToString(problems());
  EXPECT_TRUE(missing) << ::testing::PrintToString(problems());
}

}  // namespace
