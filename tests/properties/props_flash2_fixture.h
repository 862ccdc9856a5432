// The fixture of the flash submodel tests: an object of a flash type with its component list, its
// segments, its own settings and flowsheet globals, taken through the driver's lifecycle, and what it
// stated and recorded on the way.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "host/print.h"
#include "host/procedure.h"
#include "host/run/driver.h"
#include "tests/properties/properties_fixture.h"
#include "tests/support/equation_rows.h"

// Their own namespace: the other submodels' fixtures share the executable.
namespace properties::flash2 {

// What the user sets before the lifecycle: a property of the object or a flowsheet global, by name.
struct Setting {
  const char* name;
  const char* text;
  bool global = false;
};

// A call site as the host recorded its first equation: identifier, flag, and the call describing
// itself (class, routine@library, mode, inputs, outputs).
struct Site {
  int64_t id;
  bool flag;
  std::string call;
  bool operator==(const Site&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Site& s) {
  return out << s.id << (s.flag ? " flag " : " ") << s.call;
}

class FlashTest : public PropertiesTest {
 protected:
  // A factory-made object of the type with the settings, through the lifecycle; returns every
  // problem: errors, missing elements and disagreements between counting and emitting.
  std::vector<std::string> run(const char* typeName, const char* components,
                               const std::vector<Setting>& settings, const char* segments = nullptr) {
    testsupport::resetHost();
    model = std::make_unique<Ref<>>(type(typeName).factory());
    QZ_ModelType& m = **model;
    if (components) setText(m.ComponentList, components);
    if (segments) m.ComponentList.Options()("SEGMENTS").Set(QZ_StrSetValue(segments));
    std::vector<std::string> problems;
    for (const Setting& s : settings) {
      std::string why;
      if (s.global) {
        if (!tekmo::flowsheet().SetGlobalText(s.name, s.text, &why)) problems.push_back(why);
        continue;
      }
      auto* property = dynamic_cast<QZ_VarParamProp*>(m.FindRegistered(s.name));
      if (!property) problems.push_back(std::string("no property ") + s.name);
      if (property) setText(*property, s.text);
    }
    tekmo::prepare(m, problems);
    tekmo::stateEquations(m, problems);
    for (std::string& line : tekmo::crossCheck(m.Equations(), &m)) problems.push_back(std::move(line));
    for (std::string& line : testsupport::problems()) problems.push_back(std::move(line));
    return problems;
  }
  // The same, expecting no problem.
  QZ_ModelType& state(const char* typeName, const char* components, const std::vector<Setting>& settings,
                      const char* segments = nullptr) {
    EXPECT_EQ(run(typeName, components, settings, segments), std::vector<std::string>{});
    return **model;
  }
  QZ_ModelType& m() { return **model; }

  // The names of the stated equations, in order.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& eq : m().Equations().equations()) out.push_back(eq.name);
    return out;
  }
  // The stated equation of that name printed in the tables' notation; "" when there is none.
  std::string printed(const std::string& name) {
    for (const auto& eq : m().Equations().equations())
      if (eq.name == name) return tekmo::printStated(eq, &m());
    ADD_FAILURE() << name << " not stated";
    return "";
  }
  // What the registration of the stated equation of that name lists, as the host prints it.
  std::string registered(const std::string& name) {
    const auto& equations = m().Equations().equations();
    const std::vector<size_t> entries = testsupport::rows::registrationEntries(m().Equations());
    for (size_t k = 0; k < equations.size(); ++k) {
      if (equations[k].name != name) continue;
      std::string out;
      for (const auto& item : m().Equations().registration().at(entries[k]).items)
        out += (out.empty() ? "" : ", ") + tekmo::printRegisteredItem(item, &m());
      return out;
    }
    ADD_FAILURE() << name << " not stated";
    return "";
  }
  // Every call site the last lifecycle built, by its equation name.
  std::map<std::string, Site> sites() {
    std::map<std::string, Site> out;
    for (const tekmo::Event* e : events(tekmo::EventKind::Procedure))
      if (e->outcome == "equation" && e->stmt == 1)
        out[e->name.substr(0, e->name.find('['))] = Site{e->number, e->flag, e->detail};
    return out;
  }

  std::unique_ptr<Ref<>> model;
};

}  // namespace properties::flash2
