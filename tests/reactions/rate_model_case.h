// What the rate models' tests read of a run: the statements an object made, by number, the
// equations' names, the reaction's parameters, and the settings of the case's configuration.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/flowsheet.h"
#include "tests/reactions/reaction_layer_case.h"
#include "tests/support/values.h"

namespace layer {

// A case of a rate model's starting values: its settings, the statements made with their values
// (relative 1e-12) and the statements not made.
struct StartingCase {
  const char* what;
  std::function<void(tekmo::Settings&)> settings;
  std::vector<std::pair<int, double>> values;
  std::vector<int> absent;
};

class RateModelTest : public LayerTest {
 protected:
  QZ_KOBRXNPARAMUNION& parameters() const {
    auto* cfg = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1"));
    return *present(present(cfg)->RXNPARAM.FindElement("R1"));
  }

  // The power-procedure equations the object stated in the settled run: name, call-site number and
  // the call, its own variables' path (path, from the reactor) written "RL.".
  std::vector<std::string> powerSites(const QZ_ModelType& object, const std::string& path) const {
    std::vector<std::string> sites;
    const void* self = static_cast<const QZ_Containable*>(&object);
    for (size_t i = report.countedFrom; i < tekmo::recorder().events().size(); ++i) {
      const tekmo::Event& e = tekmo::recorder().events()[i];
      if (e.kind != tekmo::EventKind::Procedure || e.outcome != "equation" || e.context != self) continue;
      std::string site = e.name + " " + std::to_string(e.number) + " " + e.detail;
      for (size_t at; (at = site.find(path)) != std::string::npos;) site.replace(at, path.size(), "RL.");
      sites.push_back(site);
    }
    return sites;
  }
  // The settled run has no problem, and object made the case's statements with their values and
  // none of those it lacks.
  void expectStartingValues(const QZ_ModelType& object, const StartingCase& c) const {
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    const auto m = made(object);
    for (const auto& [number, value] : c.values)
      EXPECT_NEAR(real(m, number), value, 1e-12 * std::max(1.0, std::fabs(value))) << number;
    for (int number : c.absent) EXPECT_EQ(m.count(number), 0u) << number;
  }
  // An array element has no owning container: the counts go to the object itself, and counting
  // equals emitting.
  void expectCountedOnItself(QZ_ModelType& object) const {
    int counted = 0;
    for (const auto& entry : object.Equations().registration()) counted += entry.target == &object;
    EXPECT_EQ(counted, static_cast<int>(object.Equations().registration().size()));
    EXPECT_EQ(stated(object), static_cast<int>(object.Equations().equations().size()));
  }
};

inline void set(tekmo::Settings& s, const std::string& name, const std::string& value) {
  put(s.globalStructures.front().values, name, value);
}
inline void reaction(tekmo::Settings& s, const std::string& member, const std::string& value) {
  set(s, "RXNPARAM(\"R1\")." + member, value);
}
// A rate per catalyst weight in a reactor that holds catalyst: without any the rate is zero, which
// the run reports.
inline void perCatalystWeight(tekmo::Settings& s) {
  reaction(s, "RBASIS", "Cat-Wt");
  put(s.values, "BEDVOIDAGE", "0.4");
}

template <class T>
void setValue(T* property, double value) {
  auto* p = dynamic_cast<QZ_VarParamProp*>(property);
  ASSERT_NE(p, nullptr);
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  testsupport::setText(*p, text);
}

}  // namespace layer
