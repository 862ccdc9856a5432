// The reaction layer's equations held against their rows (tests/data/reaction_*.rows): the
// configuration model's activities and heat-of-reaction links, the reaction model's molar weights,
// generation rates and heat corrections, and the rate distribution's zero rate; the host's
// cross-check holds in every case (the run reports no problem unless the case expects one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "host/print.h"
#include "tests/reactions/reaction_layer_case.h"
#include "tests/support/equation_rows.h"
#include "tests/support/values.h"

namespace {

using namespace testsupport::rows;
using layer::put;

const RowFile& configurationRows() {
  static const RowFile f("reaction_cfgmodel.rows");
  return f;
}
const RowFile& modelRows() {
  static const RowFile f("reaction_model.rows");
  return f;
}
const RowFile& distributionRows() {
  static const RowFile f("reaction_distunion.rows");
  return f;
}

Value text(const std::string& v) { return Value{false, v}; }
Value integer(int v) { return Value{true, std::to_string(v)}; }

class ReactionLayerEquations : public layer::LayerTest {
 protected:
  std::vector<std::string> printed(QZ_ModelType& object) const {
    std::vector<std::string> out;
    for (const auto& eq : object.Equations().equations()) out.push_back(tekmo::printStated(eq, &object));
    return out;
  }
};

// The configuration model: one activity product per reaction, and under "Simple" with heats of
// reaction the submodel's links; "No" leaves only the products, whatever the property option.
TEST_F(ReactionLayerEquations, TheConfigurationModelsActivitiesAndHeatLinks) {
  struct Case {
    const char *option, *heat;
    std::vector<const char*> rows;
  };
  const Case cases[] = {{"Simple", "Yes", {"QZ_Eqn2", "QZ_Eqn3"}},
                        {"Simple", "No", {}},
                        {"Rigorous", "Yes", {}},
                        {"Rigorous", "No", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.heat);
    tekmo::Settings s = layer::powerLawCase();
    put(configuration(s), "PROPOPTION", c.option);
    put(configuration(s), "CALCHEATOFREACTION", c.heat);
    put(configuration(s), "RXNACTDEF", "X\"Y\"");
    put(configuration(s), "ACTIVEACT(\"R1\")", "Y\"X\"");
    const bool heat = std::string(c.heat) == "Yes";
    // The simple heats read the configuration model's temperature, which no equation of the reactor
    // states: the user gives it.
    if (!c.rows.empty()) put(s.values, "IRXNCFGMODEL(1).T.SPEC", "Fixed");
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    Sets sets{{"RXNSET", texts({"R1", "R2"})},
              {"ACTIVEACT(\"R1\")", texts({"Y", "X"})},
              {"ACTIVEACT(\"R2\")", texts({})},
              {"ComponentList", texts({"A", "B", "C"})},
              {"n", ints({heat ? 1 : 0})}};
    Expected e(sets);
    e.add(configurationRows()["QZ_Eqn1"]);
    for (const char* name : c.rows) e.add(configurationRows()[name]);
    expectStated(configurationModel().Equations(), &configurationModel(), {&configurationRows()}, e);
    EXPECT_EQ(stated(configurationModel()), 2 + (c.rows.empty() ? 0 : 4));
    EXPECT_EQ(printed(configurationModel())[1], "TOTALACT(\"R2\") - prod[]");
    EXPECT_EQ(configurationModel().Equations().registration()[1].items.size(), 1u);
  }
}

// The reaction model over two phases and three components with heats of reaction; "no" or any other
// text fixes the corrections at zero.
TEST_F(ReactionLayerEquations, TheReactionModelsRatesAndCorrections) {
  struct Case {
    const char* heat;
    std::vector<const char*> corrections;
  };
  const Case cases[] = {
      {"Yes", {"QZ_Eqn3", "QZ_Eqn4"}}, {"yES", {"QZ_Eqn3", "QZ_Eqn4"}}, {"No", {"QZ_Eqn5", "QZ_Eqn6"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heat);
    tekmo::Settings s = layer::powerLawCase();
    put(s.values, "VALIDPHASES", "Vapor-Liquid");
    put(configuration(s), "CALCHEATOFREACTION", c.heat);
    std::erase_if(configuration(s),
                  [](const auto& v) { return v.name.find("COEF(\"R2\")") != std::string::npos; });
    put(configuration(s), "RXNPARAM(\"R2\").PHASE", "Vapor");
    put(configuration(s), "CSTOICH(\"Vapor\", \"B\").ACTIVERXN", "R2\"");
    put(configuration(s), "CSTOICH(\"Vapor\", \"B\").COEF(\"R2\")", "-1");
    put(configuration(s), "CSTOICH(\"Vapor\", \"C\").ACTIVERXN", "R2\"");
    put(configuration(s), "CSTOICH(\"Vapor\", \"C\").COEF(\"R2\")", "1");
    // R2 moves to the vapour: C takes part in no liquid reaction.
    put(configuration(s), "CSTOICH(\"Liquid\", \"B\").ACTIVERXN", "R1\"");
    put(configuration(s), "CSTOICH(\"Liquid\", \"C\").ACTIVERXN", "");
    // The configuration model lacks C: it counts on the left of the molar weight only.
    run(s,
        [](QZ_VORTA3& x) { testsupport::setText(x.IRXNCFGMODEL.FindElement(1)->ComponentList, "A\"B\""); });
    // The heat submodel takes that list too: R2's product C has no mixture element there, and its
    // mixtures run over the listed components only, addressing no missing element.
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    Sets sets{{"ACTIVEPHASE", texts({"Liquid", "Vapor"})},
              {"RXNSET", texts({"R1", "R2"})},
              {"ComponentList", texts({"A", "B", "C"})},
              {"^IRXNCFGMODEL(1).ComponentList", texts({"A", "B"})},
              {"CSTOICH(\"Liquid\", \"A\").ACTIVERXN", texts({"R1"})},
              {"CSTOICH(\"Liquid\", \"B\").ACTIVERXN", texts({"R1"})},
              {"CSTOICH(\"Liquid\", \"C\").ACTIVERXN", texts({})},
              {"CSTOICH(\"Vapor\", \"A\").ACTIVERXN", texts({})},
              {"CSTOICH(\"Vapor\", \"B\").ACTIVERXN", texts({"R2"})},
              {"CSTOICH(\"Vapor\", \"C\").ACTIVERXN", texts({"R2"})}};
    const Binding at{{"ICFG", integer(1)}};
    Expected e(sets);
    e.add(modelRows(), {"QZ_Eqn1", "QZ_Eqn2"}, at);
    for (const char* name : c.corrections) e.add(modelRows()[name], at);
    expectStated(model().Equations(), &model(), {&modelRows()}, e);
    std::vector<int> offsets;
    for (const auto& eq : model().Equations().equations()) offsets.push_back(eq.offset);
    EXPECT_EQ(offsets, (std::vector<int>{83, 83, 84, 84, 84, 84, 84, 84, 85, 85, 85}));
    EXPECT_EQ(stated(model()), 11);
  }

  // No phase: no equation per phase, and the total correction is an empty sum.
  tekmo::Settings s = layer::powerLawCase();
  std::erase_if(configuration(s), [](const auto& v) { return v.name.rfind("CSTOICH", 0) == 0; });
  put(configuration(s), "CALCHEATOFREACTION", "Yes");
  run(s, [](QZ_VORTA3&) { noActivePhase(); });  // tekmo refuses it against the reactions' phases
  EXPECT_EQ(printed(model()), std::vector<std::string>{"QRXNCORR - sum[]"});
}

// A reaction switched off anywhere gets its rate fixed at zero by its distribution.
TEST_F(ReactionLayerEquations, ASwitchedOffReactionsRateIsZero) {
  tekmo::Settings s = layer::powerLawCase();
  put(configuration(s), "RXNPARAM(\"R1\").STATUS", "Off");
  run(s);
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  Expected e(Sets{});
  e.add(distributionRows()["QZ_Eqn1"], {{"m", integer(1)}, {"IRXN", text("R1")}});
  expectStated(distribution("R1").Equations(), &distribution("R1"), {&distributionRows()}, e);
  EXPECT_EQ(printed(distribution("R1")), std::vector<std::string>{"single(^IRXNMODEL(1).RATE(\"R1\"))"});
  EXPECT_EQ(distribution("R1").Equations().registration()[0].offset, 82);
  EXPECT_EQ(stated(distribution("R2")), 0);
  EXPECT_EQ(distribution("R1").POWERLAW.Entries().size(), 0u);
}

// An ICFG that names no configuration model: the miss is reported, every equation that reads the
// configuration model is skipped by both interpreters alike, and the counts agree.
TEST_F(ReactionLayerEquations, AConfigurationNumberWithoutItsModelIsReported) {
  // tekmo refuses an ICFG against the configuration count that makes it: a host takes it after a
  // first run.
  run(layer::powerLawCase(), [this](QZ_VORTA3&) {
    std::string why;
    ASSERT_TRUE(model().ICFG.SetUserText("2", &why)) << why;
  });
  EXPECT_EQ(stated(model()), 0);
  EXPECT_EQ(model().Equations().equations().size(), 0u);
  EXPECT_EQ(*model().Equations().localEqnCount(), 0);
  bool reported = false;
  for (const std::string& p : report.problems) {
    EXPECT_NE(p.find("IRXNCFGMODEL(2)"), std::string::npos) << p;
    reported = reported || p.find("IRXNMODEL(1):") == std::string::npos;
  }
  EXPECT_TRUE(reported);
}

// A rate model the run's own passes make first (the class changed after the settings) reports no
// problem: its first pass addresses it before the array holds it, and the run counts from the pass
// where the tree settled.
TEST_F(ReactionLayerEquations, ARateModelFirstMadeInTheRunReportsNoProblem) {
  tekmo::Settings s = layer::powerLawCase();
  put(configuration(s), "ACTIVECLS(1)", "LHHW");
  run(s, [](QZ_VORTA3&) {
    auto* cfg = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1"));
    ASSERT_NE(cfg, nullptr);
    testsupport::setText(*cfg->ACTIVECLS.FindElement(1), "PowerLaw");
  });
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  EXPECT_NE(distribution("R1").POWERLAW.FindElement(1), nullptr);
  EXPECT_EQ(distribution("R1").LHHW.FindElement(1), nullptr);
  EXPECT_GT(tekmo::recorder().of(tekmo::EventKind::FindMiss).size(), 0u);
}

}  // namespace
