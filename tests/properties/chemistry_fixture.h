// What the chemistry and electrolyte-flash tests share: a chemistry made through its factory with the
// reactions and component types a user gives it, taken through its assignments.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/flowsheet.h"
#include "host/run/driver.h"
#include "tests/properties/properties_fixture.h"

namespace properties {

// One reaction as the user writes it: number, type, reactants and products with their coefficients.
struct Species {
  const char* name;
  double stoic;
};
struct Reaction {
  int number;
  const char* type;
  std::vector<Species> reactants, products;
};
using ComponentTypes = std::vector<std::pair<const char*, const char*>>;

class ChemistryTest : public PropertiesTest {
 protected:
  // A chemistry over the components with the user's component types (and salt reactions of salts) and
  // reactions, taken through the lifecycle; no problem may be recorded.
  QZ_CHEMISTRY& chemistry(const char* components, const ComponentTypes& types,
                          const std::vector<Reaction>& reactions, const ComponentTypes& salts = {}) {
    chem = std::make_unique<Ref<QZ_CHEMISTRY>>(type("CHEMISTRY").factory());
    QZ_CHEMISTRY& c = **chem;
    setText(c.ComponentList, components);
    react(reactions);
    for (const auto& [name, ctype] : types) setText(*c.CTYPE.FindElement(name), ctype);
    for (const auto& [name, reaction] : salts) setText(*c.CSALT.FindElement(name), reaction);
    prepareChemistry();
    return c;
  }

  // The user's reactions: NRXN and its salt reactions NSRXN, then per reaction its type, lists and
  // coefficients.
  void react(const std::vector<Reaction>& reactions) {
    QZ_CHEMISTRY& c = **chem;
    std::string numbers, salts;
    for (const Reaction& r : reactions) {
      numbers += std::to_string(r.number) + "\"";
      if (std::string(r.type) == "Salt") salts += std::to_string(r.number) + "\"";
    }
    setText(c.NRXN, numbers.c_str());
    setText(c.NSRXN, salts.c_str());
    c.SetDims();
    for (const Reaction& r : reactions) {
      setText(*c.RXN_TYPE.FindElement(r.number), r.type);
      auto list = [&](auto& array, const std::vector<Species>& species) {
        std::string names;
        for (const Species& s : species) {
          names += std::string(s.name) + "\"";
          setText(*c.STOIC.FindElement(r.number, s.name), std::to_string(s.stoic).c_str());
        }
        setText(*array.FindElement(r.number), names.c_str());
      };
      list(c.REAC, r.reactants);
      list(c.PROD, r.products);
    }
  }

  void prepareChemistry() {
    std::vector<std::string> found;
    tekmo::prepare(**chem, found);
    EXPECT_EQ(found, std::vector<std::string>{});
    EXPECT_EQ(problems(), std::vector<std::string>{});
  }

  // The chemistry as a global structure of the flowsheet, by name.
  void publish(const char* name) {
    std::string why;
    EXPECT_TRUE(tekmo::flowsheet().AddStructure(name, chem->get(), &why)) << why;
  }

  // An element's value as the host describes it, or "missing".
  template <class A, class... K>
  static std::string of(A& array, K... keys) {
    auto* e = array.FindElement(keys...);
    return e ? e->fv().Describe() : "missing";
  }

  std::unique_ptr<Ref<QZ_CHEMISTRY>> chem;
};

}  // namespace properties
