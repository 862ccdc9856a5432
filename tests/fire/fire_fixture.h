// The fire model as the host drives it: made by its factory, given a user's settings, taken through
// the lifecycle, and its stated equations read back: which ones the evaluated conditions select, and
// their residuals at the values a test gives.
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/evaluate.h"
#include "host/print.h"
#include "host/run/driver.h"
#include "models/fire/firecalcs.h"
#include "tests/support/host_state.h"
#include "tests/support/recorded.h"
#include "tests/support/values.h"

extern "C" IUnknown* FIRECALCSFactory();

namespace fire {

// A user's value for a property of the fire model, by name.
struct Setting {
  const char* name;
  const char* text;
};

class FireTest : public testsupport::HostStateTest {
 protected:
  void TearDown() override {
    release();
    HostStateTest::TearDown();
  }

  void release() {
    if (model) model->Release();
    model = nullptr;
  }
  // The next case of a loop starts from a fresh host.
  void fresh() {
    release();
    testsupport::resetHost();
  }

  QZ_VarParamProp& property(const char* name) const {
    auto* p = dynamic_cast<QZ_VarParamProp*>(model->FindRegistered(name));
    if (!p) throw std::invalid_argument(std::string("no property ") + name);
    return *p;
  }

  // A factory-made model with the component list (quoted names, each followed by ") and the
  // settings, not yet dimensioned.
  QZ_FIRECALCS& make(const std::vector<Setting>& settings, const char* components = nullptr) {
    release();
    model = dynamic_cast<QZ_FIRECALCS*>(FIRECALCSFactory());
    if (components) testsupport::setText(model->ComponentList, components);
    for (const Setting& s : settings) testsupport::setText(property(s.name), s.text);
    return *model;
  }

  // The model with the settings taken through the host's lifecycle; any problem fails the test: the
  // driver's, the registration/expression cross-check's and the recorded errors and missing elements.
  QZ_FIRECALCS& state(const std::vector<Setting>& settings) {
    QZ_FIRECALCS& m = make(settings);
    std::vector<std::string> problems;
    tekmo::prepare(m, problems);
    tekmo::stateEquations(m, problems);
    for (std::string& line : tekmo::crossCheck(m.Equations(), &m)) problems.push_back(std::move(line));
    for (std::string& line : testsupport::problems()) problems.push_back(std::move(line));
    EXPECT_EQ(problems, std::vector<std::string>{});
    return m;
  }

  void set(const char* name, double x) { property(name).SetCurrentValue(x); }

  // The value of a conditional block's condition at the current values: 1 or 0.
  double condition(const std::string& name) const {
    for (const tekmo::ConditionalBlock& b : model->Equations().conditionalBlocks()) {
      if (b.name != name) continue;
      std::string why;
      const auto tree = tekmo::treeOf(b.condition, nullptr, false, &why);
      if (!tree) throw std::runtime_error(name + ": " + why);
      const tekmo::Evaluation e = tekmo::evaluate(*tree);
      if (!e.ok) throw std::runtime_error(name + ": " + e.error);
      return e.value;
    }
    throw std::invalid_argument("no conditional " + name);
  }

  // The stated equations that the conditions select at the current values, in order: an equation
  // inside a block is selected when its branch is the one the block's condition picks.
  std::vector<std::string> selected() const {
    const auto& eqs = model->Equations();
    std::vector<std::string> out;
    for (size_t i = 0; i < eqs.equations().size(); ++i) {
      bool chosen = true;
      for (const tekmo::ConditionalBlock& b : eqs.conditionalBlocks()) {
        if (i >= b.firstBegin && i < b.secondBegin) chosen = chosen && condition(b.name) != 0.0;
        if (i >= b.secondBegin && i < b.end) chosen = chosen && condition(b.name) == 0.0;
      }
      if (chosen) out.push_back(eqs.equations()[i].name);
    }
    return out;
  }

  // The residual of a stated equation by name.
  double residual(const std::string& name) const {
    const auto& eqs = model->Equations();
    for (size_t i = 0; i < eqs.equations().size(); ++i) {
      if (eqs.equations()[i].name != name) continue;
      const tekmo::Evaluation e = tekmo::residualOf(eqs, i);
      if (!e.ok) throw std::runtime_error(name + ": " + e.error);
      return e.value;
    }
    throw std::invalid_argument("no equation " + name);
  }

  QZ_FIRECALCS* model = nullptr;
};

}  // namespace fire
