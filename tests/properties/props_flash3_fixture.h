// What the three-phase flash's tests share: a factory-made flash with its component list, segments,
// own settings and flowsheet globals, taken through the driver's lifecycle, and what it stated and
// recorded on the way.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "host/print.h"
#include "host/run/driver.h"
#include "tests/properties/properties_fixture.h"

namespace properties::flash3 {

// What the user sets before the lifecycle: a property of the flash or a flowsheet global, by name.
struct Setting {
  std::string name;
  std::string text;
  bool global = false;
};
inline Setting basis(const char* value) { return {"GLOBALFLASHBASIS", value, true}; }

// A call site as the host recorded its first procedure equation: identifier, flag and the call
// describing itself (class, routine@library, mode, inputs, outputs).
struct Site {
  int32_t id;
  int flag;
  std::string call;
  bool operator==(const Site&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Site& s) {
  return out << s.id << " flag " << s.flag << " " << s.call;
}

class Flash3Test : public PropertiesTest {
 protected:
  // A fresh host and a factory-made flash with the settings, through the lifecycle. Every problem
  // (errors, missing elements, counting that disagrees with emitting) fails the test.
  QZ_PROPS_FLASH3& state(const char* components, const std::vector<Setting>& settings,
                         const char* segments = nullptr) {
    testsupport::resetHost();
    model = std::make_unique<Ref<>>(type("PROPS_FLASH3").factory());
    if (components) setText(m().ComponentList, components);
    // The flash takes its segments as set, from no list option.
    if (segments) setText(flash().SEGMENTS, segments);
    apply(settings);
    restate();
    return flash();
  }
  // The user's settings on the flash.
  void apply(const std::vector<Setting>& settings) {
    for (const Setting& s : settings) {
      std::string why;
      if (s.global) {
        EXPECT_TRUE(tekmo::flowsheet().SetGlobalText(s.name.c_str(), s.text.c_str(), &why)) << why;
        continue;
      }
      auto* property = dynamic_cast<QZ_VarParamProp*>(m().FindRegistered(s.name.c_str()));
      EXPECT_NE(property, nullptr) << s.name;
      if (property) setText(*property, s.text.c_str());
    }
  }
  // The lifecycle again on the flash, its equations stated afresh.
  void restate() {
    std::vector<std::string> found;
    tekmo::prepare(m(), found);
    tekmo::stateEquations(m(), found);
    for (std::string& line : tekmo::crossCheck(m().Equations(), &m())) found.push_back(std::move(line));
    for (std::string& line : problems()) found.push_back(std::move(line));
    EXPECT_EQ(found, std::vector<std::string>{});
  }

  QZ_ModelType& m() { return **model; }
  QZ_PROPS_FLASH3& flash() { return dynamic_cast<QZ_PROPS_FLASH3&>(m()); }

  // The names of the stated equations, in order.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& eq : m().Equations().equations()) out.push_back(eq.name);
    return out;
  }
  // The stated equation of that name (the first) in the tables' notation.
  std::string printed(const std::string& name) {
    for (const auto& eq : m().Equations().equations())
      if (eq.name == name) return tekmo::printStated(eq, &m());
    ADD_FAILURE() << name << " not stated";
    return "";
  }
  // The call sites made since the recorder was last cleared, by name; a site called once per
  // component as its last call.
  std::map<std::string, Site> sites() {
    std::map<std::string, Site> out;
    for (const tekmo::Event* e : events(tekmo::EventKind::Procedure)) {
      if (e->outcome != "equation" || e->stmt != 1) continue;
      EXPECT_EQ(e->container, &m());
      out[e->name.substr(0, e->name.find('['))] = Site{static_cast<int32_t>(e->number), e->flag, e->detail};
    }
    return out;
  }

  std::unique_ptr<Ref<>> model;
};

}  // namespace properties::flash3
