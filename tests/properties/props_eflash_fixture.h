// What the electrolyte-flash tests share: a chemistry "EC" of one equilibrium, one dissociation and two
// salt reactions (one with a product outside the flash's list) and a reaction whose only species has
// coefficient 0, and a flash over a list naming it, taken through the lifecycle.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/equations.h"
#include "tests/properties/chemistry_fixture.h"

namespace properties {

// The chemistry's list holds Q, the flash's does not.
inline const char* const kChemistryList = R"(W"H"OH"CA"CL"CACL2"HCL"V0"Q")";
inline const char* const kFlashList = R"(W"H"OH"CA"CL"CACL2"HCL"V0")";
inline const double kShare = 1.0 / 8;

class EflashTest : public ChemistryTest {
 protected:
  void SetUp() override {
    ChemistryTest::SetUp();
    chemistry(kChemistryList,
              {{"H", "Ion"}, {"OH", "Ion"}, {"CA", "Ion"}, {"CL", "Ion"}, {"CACL2", "Salt"}, {"HCL", "Dis"}},
              {{1, "Equil", {{"W", -1}}, {{"H", 1}, {"OH", 1}}},
               {2, "Dis", {{"HCL", -1}}, {{"H", 1}, {"CL", 1}}},
               {3, "Salt", {{"CACL2", -1}}, {{"CA", 1}, {"CL", 2}}},
               {4, "Salt", {{"W", -1}}, {{"Q", 1}}},
               {5, "Equil", {{"V0", 0}}, {}}},
              {{"CACL2", "3"}});
    publish("EC");
  }

  // A flash over the list naming the chemistry, with the user's values (property name, element key or
  // "" for a scalar, text), taken through the lifecycle; then one more run of its assignments, whose
  // statements the recorder keeps.
  QZ_PROPS_EFLASH& flash(const std::vector<std::vector<std::string>>& settings = {}, const char* name = "EC",
                         const char* list = kFlashList) {
    object = std::make_unique<Ref<QZ_PROPS_EFLASH>>(type("PROPS_EFLASH").factory());
    QZ_PROPS_EFLASH& f = **object;
    setText(f.ComponentList, list);
    setText(f.CHEMISTRYNAME, name);
    f.SetDims();
    for (const auto& s : settings) {
      auto* p = f.FindRegistered(s[0].c_str());
      auto* array = dynamic_cast<QZ_BASE_S*>(p);
      auto* target = array ? dynamic_cast<QZ_VarParamProp*>(array->Find(s[1].c_str()))
                           : dynamic_cast<QZ_VarParamProp*>(p);
      EXPECT_NE(target, nullptr) << s[0];
      if (target) setText(*target, s[2].c_str());
    }
    std::vector<std::string> found;
    tekmo::prepare(f, found);
    EXPECT_EQ(found, std::vector<std::string>{});
    lifecycleProblems = problems();
    tekmo::recorder().clear();
    f.ExecuteAssignments(1, 0);
    return f;
  }

  // The targets of statement n in the last run, in order.
  static std::vector<std::string> targets(int n) {
    std::vector<std::string> out;
    for (const tekmo::Event* e : events(tekmo::EventKind::Assign))
      if (e->hasContext && e->stmt == n) out.push_back(e->name + (e->facet.empty() ? "" : "." + e->facet));
    return out;
  }

  // The flash's equations stated; the registration must agree with the emission.
  QZ_PROPS_EFLASH& state() {
    QZ_PROPS_EFLASH& f = **object;
    std::vector<std::string> found;
    tekmo::stateEquations(f, found);
    for (std::string& line : tekmo::crossCheck(f.Equations(), &f)) found.push_back(std::move(line));
    EXPECT_EQ(found, std::vector<std::string>{});
    return f;
  }

  // The names of the equations stated last, in order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& eq : (*object)->Equations().equations()) out.push_back(eq.name);
    return out;
  }

  std::unique_ptr<Ref<QZ_PROPS_EFLASH>> object;
  std::vector<std::string> lifecycleProblems;
};

}  // namespace properties
