// A reactor set up for the tests of its later equations: options and element values by name,
// multiport connections, flowsheet globals, global structures made before the elements exist and
// submodel values set once they do; then the lifecycle, and what the reactor stated.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/equations.h"
#include "host/flowsheet.h"
#include "host/procedure.h"
#include "host/run/driver.h"
#include "tests/reactor/reactor_fixture.h"

namespace reactor {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The names as a set literal: A"B"C".
inline std::string setLiteral(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += n + "\"";
  return text;
}

class EquationCaseTest : public ReactorTest {
 protected:
  struct Setup {
    std::vector<std::string> components = {"A", "B", "C"};
    Pairs values;       // reactor properties; "NAME(key)" names an element, set once it exists
    Pairs connections;  // multiport, connection name
    Pairs globals;      // flowsheet globals
    std::function<void(EquationCaseTest&)> structures = nullptr;  // before the first lifecycle pass
    std::function<void(QZ_VORTA3&)> elements = nullptr;           // after it
    // Missing elements of other tables that the case does not set up, by array: "POLSCALES" (the
    // polymer section's literal keys while the reactor holds no polymer attributes).
    std::vector<std::string> othersMissing = {};
  };

  void TearDown() override {
    reactor.reset();
    structures.clear();
    ReactorTest::TearDown();
  }

  // Runs the lifecycle on the reactor of the setup and returns what it stated; the host's checks
  // (registration against emission item by item, missing elements) must pass unless the case allows
  // problems, and statedProblems keeps what they found.
  const tekmo::ModelEquations& state(const Setup& s, bool problemsAllowed = false) {
    reactor.reset();
    structures.clear();
    testsupport::resetHost();
    std::string why;
    for (const auto& [name, text] : s.globals)
      EXPECT_TRUE(tekmo::flowsheet().SetGlobalText(name.c_str(), text.c_str(), &why)) << why;
    reactor = std::make_unique<Reactor>();
    QZ_VORTA3& x = **reactor;
    setText(x.ComponentList, setLiteral(s.components).c_str());
    Pairs elements;
    for (const auto& [name, text] : s.values) {
      if (name.find('(') != std::string::npos) {
        elements.emplace_back(name, text);
        continue;
      }
      auto* p = dynamic_cast<QZ_VarParamProp*>(x.FindRegistered(name.c_str()));
      if (!p) throw std::invalid_argument("no property " + name);
      setText(*p, text.c_str());
    }
    for (const auto& [port, name] : s.connections) {
      auto* multiport = dynamic_cast<QZ_MULTIPORT_BaseType*>(x.FindRegistered(port.c_str()));
      EXPECT_TRUE(multiport && multiport->CreateConnectionPort(name.c_str(), 0)) << port << " " << name;
    }
    if (s.structures) s.structures(*this);
    std::vector<std::string> problems;
    tekmo::prepare(x, problems);
    for (const auto& [name, text] : elements) setText(element(x, name), text.c_str());
    tekmo::prepare(x, problems);  // the elements follow the values just given
    if (s.elements) s.elements(x);
    tekmo::prepare(x, problems);
    preparedProblems = ReactorTest::problems();  // what the lifecycle recorded before stating
    tekmo::recorder().clear();
    problems.clear();
    tekmo::stateEquations(x, problems);
    for (std::string& line : tekmo::crossCheck(x.Equations(), &x)) problems.push_back(std::move(line));
    if (!problemsAllowed) {
      EXPECT_EQ(problems, std::vector<std::string>{});
      std::vector<std::string> own;
      for (const std::string& problem : ReactorTest::problems()) {
        bool other = false;
        for (const std::string& array : s.othersMissing) other |= problem.rfind(array + ": ", 0) == 0;
        if (!other) own.push_back(problem);
      }
      EXPECT_EQ(own, std::vector<std::string>{});
    }
    statedProblems = problems;
    return x.Equations();
  }

 public:
  // A global structure the flowsheet holds as name, with one reference of the test's own.
  template <class S>
  S& addStructure(const char* name) {
    auto* s = new S(true, nullptr);
    s->AddRef();
    structures.emplace_back(s);
    std::string why;
    EXPECT_TRUE(tekmo::flowsheet().AddStructure(name, s, &why)) << why;
    return *s;
  }

 protected:
  // A property of the reactor's element, "NAME(key)".
  static QZ_VarParamProp& element(QZ_VORTA3& r, const std::string& path) {
    const size_t open = path.find('(');
    const std::string name = path.substr(0, open), key = path.substr(open + 1, path.size() - open - 2);
    QZ_Containable* array = r.FindRegistered(name.c_str());
    QZ_Type* found = nullptr;
    if (auto* s = dynamic_cast<QZ_BASE_S*>(array))
      found = s->Find(key.c_str());
    else if (auto* i = dynamic_cast<QZ_BASE_I*>(array))
      found = i->Find(std::stoi(key));
    if (!found) throw std::invalid_argument("no element " + path);
    return *found;
  }

  // The names of the equations stated, in order, whose group offset lies in [first, last].
  std::vector<std::string> namesIn(int first, int last) const {
    std::vector<std::string> out;
    for (const auto& eq : (*reactor)->Equations().equations())
      if (eq.offset >= first && eq.offset <= last && !eq.procedure) out.push_back(eq.name);
    return out;
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& eq : (*reactor)->Equations().equations()) n += eq.name == name && !eq.procedure;
    return n;
  }

  // Every procedure call of the last emission in groups 313 to 328 as "name #identifier class
  // routine@library mode m in (inputs) out (outputs)", in order, with " and the component list" when
  // the procedure was given the reactor's.
  std::vector<std::string> procedureSites() const {
    std::set<const void*> ours;  // the host holds these procedures
    for (const auto& call : (*reactor)->Equations().procedureCalls())
      if (call.offset >= 313 && call.offset <= 328) ours.insert(call.procedure);
    std::vector<std::string> out;
    for (const auto* e : tekmo::recorder().of(tekmo::EventKind::Procedure)) {
      if (e->number == 0 || e->detail.empty() || !ours.count(e->object)) continue;
      const auto* proc = static_cast<const QZ_ProcedureType*>(e->object);
      const QZ_COMPONENTLISTNAME* list = proc->ComponentListName();
      EXPECT_TRUE(!list || list == &(*reactor)->ComponentList) << e->name;
      out.push_back(e->name.substr(0, e->name.find('[')) + " #" + std::to_string(e->number) + " " +
                    e->detail + (list ? " and the component list" : ""));
    }
    return out;
  }

  std::unique_ptr<Reactor> reactor;
  std::vector<std::string> preparedProblems, statedProblems;

 private:
  struct Releaser {
    void operator()(QZ_ModelType* s) const { s->Release(); }
  };
  std::vector<std::unique_ptr<QZ_ModelType, Releaser>> structures;
};

}  // namespace reactor
