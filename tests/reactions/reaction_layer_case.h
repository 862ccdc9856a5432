// A reactor holding one reaction configuration, CFG1, run through the driver as a user's case runs:
// the reactor's settings, the configuration as a global structure, the lifecycle and the host's
// checks; then what the configuration model, the reaction model and its distributions recorded and
// stated. The case is the sample: two power-law reactions in the liquid, R1: A -> B and R2: B -> C.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/equations.h"
#include "host/flowsheet.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/run/driver.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/configuration/kobrxnmodel.h"
#include "models/reactor/vorta3.h"
#include "tests/support/host_state.h"
#include "tests/support/statement_rows.h"
#include "tools/tekmo/case_file.h"

extern "C" {
IUnknown* Factory();
IUnknown* KOBRXNCFGFactory();
}

namespace layer {

using Values = std::vector<tekmo::Settings::Value>;

// One recorded assignment of a statement: its target relative to the object, the value's kind and text.
struct Made {
  std::string target, kind, value, outcome;
};

// The sample case's settings: the reactor's, and the configuration's as a global structure.
inline tekmo::Settings powerLawCase() {
  return tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/reactor_power_law_case.json");
}

// A setting of the case replaced, or added when it has none of that name.
inline void put(Values& values, const std::string& name, const std::string& text) {
  for (auto& v : values)
    if (v.name == name) {
      v.text = text;
      return;
    }
  values.push_back({name, text});
}

class LayerTest : public testsupport::HostStateTest {
 protected:
  void TearDown() override {
    session.reset();
    testsupport::HostStateTest::TearDown();
  }

  static const tekmo::Library& library() {
    static const std::unique_ptr<tekmo::Library> linked =
        tekmo::Library::linked("VORTA3", &Factory, {{"KOBRXNCFG", &KOBRXNCFGFactory}});
    return *linked;
  }

  // The settings applied and the lifecycle run; changed (when given) acts on the objects between
  // the two, as a user changing the configuration after a first run.
  const tekmo::RunReport& run(const tekmo::Settings& settings,
                              const std::function<void(QZ_VORTA3&)>& changed = nullptr) {
    session.reset();
    testsupport::resetHost();
    session = std::make_unique<tekmo::Session>(library());
    std::string why;
    if (!session->create("VORTA3", &why) || !session->apply(settings, &why))
      throw std::runtime_error("settings refused: " + why);
    if (changed) changed(reactor());
    report = session->run();
    return report;
  }
  Values& configuration(tekmo::Settings& s) { return s.globalStructures.front().values; }
  // The configuration CFG1 without an active phase, as a host sets it after a first run.
  static void noActivePhase() {
    auto* cfg = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1"));
    std::string why;
    ASSERT_TRUE(cfg && cfg->ACTIVEPHASE.SetUserText("", &why)) << why;
  }

  QZ_VORTA3& reactor() const { return *dynamic_cast<QZ_VORTA3*>(session->root()); }
  QZ_KOBRXNCFGMODEL& configurationModel() const { return *present(reactor().IRXNCFGMODEL.FindElement(1)); }
  QZ_KOBRXNMODEL& model() const { return *present(reactor().IRXNMODEL.FindElement(1)); }
  QZ_KOBRXNDISTUNION& distribution(const char* r) const { return *present(model().RXNDIST.FindElement(r)); }
  QZ_KOBCLSDISTUNION& classDistribution(int k) const { return *present(model().CLSDIST.FindElement(k)); }

  // What the object's statements recorded in the pass the run counts (level 1: its base's).
  std::vector<std::string> settled(const QZ_ModelType& object, int level = 0) const {
    return testsupport::recordedBy(object, level, report.countedFrom);
  }
  static std::vector<std::string> rows(const char* file, const std::vector<std::string>& reached) {
    return testsupport::reachedLines(testsupport::statementRows(file), reached);
  }
  // The report's count for the object.
  int stated(const QZ_ModelType& object) const {
    for (const auto& m : report.models)
      if (m.model == &object) return m.stated;
    ADD_FAILURE() << "no report of the object";
    return -1;
  }

  // The statements object made in the settled run, by number: every element of a loop under its own
  // target, and a statement not made (its outcome "skipped", the reason as its value).
  std::multimap<int, Made> made(const QZ_ModelType& object) const {
    std::multimap<int, Made> out;
    const void* self = static_cast<const QZ_Containable*>(&object);
    const auto& events = tekmo::recorder().events();
    unsigned top = 0;
    for (size_t i = report.countedFrom; i < events.size(); ++i)
      if (events[i].context == self && events[i].hasContext) top = std::max(top, events[i].a);
    for (size_t i = report.countedFrom; i < events.size(); ++i) {
      const tekmo::Event& e = events[i];
      if (e.context != self || !e.hasContext || e.a != top) continue;
      if (e.kind == tekmo::EventKind::Assign) {
        const auto* target = static_cast<const QZ_VarParamProp*>(e.object);
        out.insert({e.stmt,
                    {tekmo::pathOf(*target, &object) + (e.facet.empty() ? "" : "." + e.facet), e.valueKind,
                     e.detail, e.outcome}});
      } else if (e.kind == tekmo::EventKind::Error) {
        out.insert({e.stmt, {e.name, "", e.detail, e.outcome}});
      } else if (e.kind == tekmo::EventKind::InitialiseInternalIndexSet) {
        out.insert({e.stmt, {e.name, "set", e.detail, ""}});
      }
    }
    return out;
  }
  static double real(const std::multimap<int, Made>& m, int number) {
    const auto it = m.find(number);
    if (it == m.end()) {
      ADD_FAILURE() << "no statement " << number;
      return NAN;
    }
    return std::stod(it->second.value);
  }
  // The names of the equations the object stated, in order.
  static std::vector<std::string> names(QZ_ModelType& object) {
    std::vector<std::string> out;
    for (const auto& eq : object.Equations().equations()) out.push_back(eq.name);
    return out;
  }

  template <class E>
  static E* present(E* element) {
    if (!element) throw std::runtime_error("an element the case needs is missing");
    return element;
  }

  std::unique_ptr<tekmo::Session> session;
  tekmo::RunReport report;
};

}  // namespace layer
