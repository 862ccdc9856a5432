// What the rate models' tests read of a run: the statements an object made, by number, the
// equations' names, the reaction's parameters, and the settings of the case's configuration.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "tests/reactions/reaction_layer_case.h"
#include "tests/support/values.h"

namespace layer {

// One recorded assignment of a statement: its target relative to the object, the value's kind and text.
struct Made {
  std::string target, kind, value, outcome;
};

class RateModelTest : public LayerTest {
 protected:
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
  // An array element has no owning container: the counts go to the object itself, and counting
  // equals emitting.
  void expectCountedOnItself(QZ_ModelType& object) const {
    int counted = 0;
    for (const auto& entry : object.Equations().registration()) counted += entry.target == &object;
    EXPECT_EQ(counted, static_cast<int>(object.Equations().registration().size()));
    EXPECT_EQ(stated(object), static_cast<int>(object.Equations().equations().size()));
  }

  std::vector<std::string> names(QZ_ModelType& object) const {
    std::vector<std::string> out;
    for (const auto& eq : object.Equations().equations()) out.push_back(eq.name);
    return out;
  }
};

inline void set(tekmo::Settings& s, const std::string& name, const std::string& value) {
  put(s.globalStructures.front().values, name, value);
}
inline void reaction(tekmo::Settings& s, const std::string& member, const std::string& value) {
  set(s, "RXNPARAM(\"R1\")." + member, value);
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
