// A reaction switched off because the component list lacks one of its components, or by its own
// status, still stands in its configuration: the heat-of-reaction submodel and the reactor's custom
// links must address only elements that exist, so the run records no missing element.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/reactions/reaction_layer_case.h"

namespace {

using layer::LayerTest;

class SwitchedOff : public LayerTest {};

// Without C, R2 (B -> C) is off; its mixtures are over the listed components, one equation for every
// element of ZREAC and ZPROD as for R1: 2 + 2 n in group 39 per reaction.
TEST_F(SwitchedOff, TheHeatSubmodelStatesMixturesOverTheListedComponents) {
  tekmo::Settings s = tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/reactor_heats_case.json");
  s.components = std::vector<std::string>{"A", "B"};
  std::erase_if(configuration(s),
                [](const tekmo::Settings::Value& v) { return v.name.find("\"C\")") != std::string::npos; });
  run(s);
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  QZ_ModelType& heats = *present(configurationModel().CALCDHRXN.FindElement(1));
  int mixtures = 0;
  for (const auto& eq : heats.Equations().equations()) mixtures += eq.offset == 39;
  EXPECT_EQ(mixtures, 2 * (2 + 2 * 2));
}

// The custom sample's links feed its rate model while R1 is on and name nothing once it is off.
TEST_F(SwitchedOff, TheReactorLinksOnlyACustomReactionThatHasItsRateModel) {
  for (const char* status : {"On", "Off"}) {
    SCOPED_TRACE(status);
    tekmo::Settings s = tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/reactor_custom_case.json");
    layer::put(configuration(s), "RXNPARAM(\"R1\").STATUS", status);
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    int links = 0;
    for (const auto& eq : reactor().Equations().equations())
      if (eq.name.size() == 9 && eq.name >= "QZ_Eqn527" && eq.name <= "QZ_Eqn571") ++links;
    if (std::string(status) == "On")
      EXPECT_GT(links, 0);
    else
      EXPECT_EQ(links, 0);
  }
}

}  // namespace
