// What the tests of the liquid-free-water and liquid-liquid submodels share: an object taken through
// the driver's lifecycle with the user's settings, what it stated (names and group offsets) and the
// call sites it made, as the recorder shows them.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/equations.h"
#include "host/flowsheet.h"
#include "host/run/driver.h"
#include "tests/properties/properties_fixture.h"

namespace properties {

// What the user sets before the lifecycle: a property of the object or a flowsheet global, by name.
struct Setting {
  std::string name;
  std::string text;
  bool global = false;
};

// One stated equation: its name and group offset.
struct Stated {
  std::string name;
  int offset;
  bool operator==(const Stated&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Stated& s) {
  return out << s.name << " @" << s.offset;
}

// One call site as its procedure equations' event shows it: identifier, flag and the call (class,
// routine@library, mode, inputs, outputs).
struct Site {
  int32_t id;
  int flag;
  std::string call;
  bool operator==(const Site&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Site& s) {
  return out << s.id << " flag " << s.flag << " " << s.call;
}

class TwoLiquidTest : public PropertiesTest {
 protected:
  // A factory-made object of the type with the settings, taken through the driver's lifecycle (with
  // a second round of assignments and equations when again is given). The counting/emitting
  // cross-check must hold; every recorded problem fails the test unless expected lists it.
  QZ_ModelType& state(const char* typeName, const char* components, const std::vector<Setting>& settings,
                      const char* segments = nullptr, const std::vector<std::string>& expected = {}) {
    model = std::make_unique<Ref<>>(type(typeName).factory());
    QZ_ModelType& m = **model;
    if (components) setText(m.ComponentList, components);
    if (segments) m.ComponentList.Options()("SEGMENTS").Set(QZ_StrSetValue(segments));
    apply(settings);
    restate();
    std::vector<std::string> seen = problems();
    EXPECT_EQ(seen, expected);
    return m;
  }

  // The user's settings on the object made last.
  void apply(const std::vector<Setting>& settings) {
    QZ_ModelType& m = **model;
    for (const Setting& s : settings) {
      std::string why;
      if (s.global) {
        EXPECT_TRUE(tekmo::flowsheet().SetGlobalText(s.name.c_str(), s.text.c_str(), &why)) << why;
        continue;
      }
      auto* property = dynamic_cast<QZ_VarParamProp*>(m.FindRegistered(s.name.c_str()));
      EXPECT_NE(property, nullptr) << s.name;
      if (property) setText(*property, s.text.c_str());
    }
  }

  // The lifecycle again on the object made last, its equations stated afresh; the cross-check's
  // findings fail the test.
  void restate() {
    QZ_ModelType& m = **model;
    std::vector<std::string> found;
    tekmo::prepare(m, found);
    tekmo::stateEquations(m, found);
    for (std::string& line : tekmo::crossCheck(m.Equations(), &m)) found.push_back(std::move(line));
    EXPECT_EQ(found, std::vector<std::string>{});
  }

  static std::vector<Stated> stated(QZ_ModelType& m) {
    std::vector<Stated> out;
    for (const auto& eq : m.Equations().equations()) out.push_back({eq.name, eq.offset});
    return out;
  }

  // The call sites made since the recorder was last cleared, by site name, each with the model its
  // procedure equations went to checked to be m.
  static std::map<std::string, Site> sites(QZ_ModelType& m) {
    std::map<std::string, Site> out;
    for (const tekmo::Event* e : events(tekmo::EventKind::Procedure)) {
      if (e->outcome != "equation") continue;
      EXPECT_EQ(e->container, &m);
      // The call's description comes with its first output.
      out.emplace(e->name.substr(0, e->name.find('[')),
                  Site{static_cast<int32_t>(e->number), e->flag, e->detail});
    }
    return out;
  }

  std::unique_ptr<Ref<>> model;
};

}  // namespace properties
