// The equations of the vapour and liquid property submodels: which calls each property case makes, in
// what order and groups, every call site's class, mode, identifier, flag and arguments, the liquid's
// density link, the counting frame, and residuals through the stand-in routines' real formulas.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/component_data.h"
#include "host/evaluate.h"
#include "host/flowsheet.h"
#include "host/parse.h"
#include "host/print.h"
#include "host/procedure.h"
#include "host/run/driver.h"
#include "tests/properties/properties_fixture.h"

namespace {

using namespace properties;
using tekmo::EventKind;

// What the user sets before the lifecycle: properties of the object and flowsheet globals, by name.
struct Setting {
  const char* name;
  const char* text;
  // When false, the name is looked up among the object's own properties; when true, among the
  // flowsheet's globals. Settings that leave it out, such as kPolymer, therefore act on the
  // object.
  bool global = false;
};

// One stated equation: its name and group offset.
struct Stated {
  // A procedure call's name carries an index in brackets, as in "Rig_molweight[1]"; the liquid's
  // explicit density equation has none.
  std::string name;
  int offset;
  bool operator==(const Stated&) const = default;
};
// Lets a failed comparison print the equations as "name @offset" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Stated& s) { return out << s.name << " @" << s.offset; }

class SinglePhaseEquations : public PropertiesTest {
 protected:
  void TearDown() override {
    // The residual hook and the component data belong to the host and not to the fixture's object,
    // so they would reach the next test if they were left set. They are undone before the base's
    // own teardown runs.
    tekmo::setProcedureResidual(nullptr);
    tekmo::clearComponentData();
    PropertiesTest::TearDown();
  }

  // A factory-made object of the type with the settings, taken through the driver's lifecycle; every
  // problem, the counting/emitting disagreements and the cross-check's included, fails the test.
  QZ_ModelType& state(const char* typeName, const char* components, std::vector<Setting> settings,
                      const char* segments = nullptr) {
    // The new object replaces the one from the previous call, so a reference returned earlier must
    // not be used once state() is called again.
    model = std::make_unique<Ref<>>(type(typeName).factory());
    QZ_ModelType& m = **model;
    // A null list leaves ComponentList as the factory made it, which is how the tests get arrays
    // without elements.
    if (components) setText(m.ComponentList, components);
    if (segments) m.ComponentList.Options()("SEGMENTS").Set(QZ_StrSetValue(segments));
    for (const Setting& s : settings) {
      std::string why;
      // A global is set on the flowsheet, which reports the reason for a refusal in why; the
      // lookup on the object is then skipped.
      if (s.global) {
        EXPECT_TRUE(tekmo::flowsheet().SetGlobalText(s.name, s.text, &why)) << why;
        continue;
      }
      // dynamic_cast passes a null pointer through, so the one check below catches both an unknown
      // name and a property of another class. It is an EXPECT with a guard because ASSERT returns
      // without a value and cannot be used in a function that returns a reference.
      auto* property = dynamic_cast<QZ_VarParamProp*>(m.FindRegistered(s.name));
      EXPECT_NE(property, nullptr) << s.name;
      if (property) setText(*property, s.text);
    }
    std::vector<std::string> problems;
    // The settings must be in place before this step, and stateEquations comes after it. The
    // cross-check goes last because it reads the equations stated by then.
    tekmo::prepare(m, problems);
    tekmo::stateEquations(m, problems);
    for (std::string& line : tekmo::crossCheck(m.Equations(), &m)) problems.push_back(std::move(line));
    // The qualified name is needed because the local vector called problems hides any function of
    // that name.
    for (std::string& line : testsupport::problems()) problems.push_back(std::move(line));
    EXPECT_EQ(problems, std::vector<std::string>{});
    return m;
  }

  static std::vector<Stated> stated(QZ_ModelType& m) {
    std::vector<Stated> out;
    for (const auto& eq : m.Equations().equations()) out.push_back({eq.name, eq.offset});
    return out;
  }

  std::unique_ptr<Ref<>> model;
};

// This sets the global and not PROPMODE itself, so the local case is reached through the
// assignment that copies the global into the submodel.
const Setting kLocal{"GLOBALPROPMODE", "Local", true};
const Setting kPolymer{"POLYMERPROP", "Yes"};

TEST_F(SinglePhaseEquations, EachPropertyCaseStatesItsCallsInOrderAndGroup) {
  struct Case {
    const char* label;
    const char* type;
    std::vector<Setting> settings;
    std::vector<Stated> expected;
  };
  // The lists are compared whole, so a missing, extra or reordered call fails, and so does a
  // changed offset. The molar weight has its own offset, 2, in the vapour, while the liquid's
  // equations all share 3.
  const std::vector<Stated> vapourRigorous = {
      {"Rig_enth_mol_vap[1]", 1}, {"Rig_dens_mol_vap[1]", 1}, {"Rig_molweight[1]", 2}};
  // The parameter call comes first because it yields DSID, which the local enthalpy and density
  // calls take as an input. The molar weight still comes from the rigorous call.
  const std::vector<Stated> vapourLocal = {{"Loc_vapor_par[1]", 1},
                                           {"Loc_enth_mol_vap[1]", 1},
                                           {"Loc_dens_mol_vap[1]", 1},
                                           {"Rig_molweight[1]", 2}};
  const std::vector<Stated> liquidRigorous = {{"Rig_enth_mol_liq[1]", 3},
                                              {"Rig_dens_mol_liq[1]", 3},
                                              {"Rig_molweight[1]", 3},
                                              {"Rig_dens_mass_liq", 3}};
  // The mass density and the molar weight are stated before the closing equation, which links RHOM
  // and MW to RHO.
  const std::vector<Stated> liquidLocal = {{"Loc_Params[1]", 3},
                                           {"Loc_enth_mol_liq[1]", 3},
                                           {"Loc_dens_mass_liq[1]", 3},
                                           {"Loc_molweight[1]", 3},
                                           {"Loc_dens_mol_liq", 3}};
  // Setting the polymer switch in the rigorous case replaces just the enthalpy and density calls,
  // by QZ_Eqn3 and QZ_Eqn4; the molar weight and the liquid's density link stay as they are.
  const Case cases[] = {
      {"vapour, defaults", "PROPS_VAPOR", {}, vapourRigorous},
      {"vapour, rigorous in small letters", "PROPS_VAPOR", {{"PROPMODE", "rigorous"}}, vapourRigorous},
      {"vapour, polymer",
       "PROPS_VAPOR",
       {kPolymer},
       {{"QZ_Eqn3[1]", 1}, {"QZ_Eqn4[1]", 1}, {"Rig_molweight[1]", 2}}},
      {"vapour, local global", "PROPS_VAPOR", {kLocal}, vapourLocal},
      // The user's "Local" prevails over statement 14; the local case does not look at POLYMERPROP.
      {"vapour, local polymer", "PROPS_VAPOR", {{"PROPMODE", "Local"}, kPolymer}, vapourLocal},
      {"liquid, defaults", "PROPS_LIQUID", {}, liquidRigorous},
      {"liquid, rigorous in small letters", "PROPS_LIQUID", {{"PROPMODE", "rigorous"}}, liquidRigorous},
      {"liquid, polymer",
       "PROPS_LIQUID",
       {kPolymer},
       {{"QZ_Eqn3[1]", 3}, {"QZ_Eqn4[1]", 3}, {"Rig_molweight[1]", 3}, {"Rig_dens_mass_liq", 3}}},
      {"liquid, local global", "PROPS_LIQUID", {kLocal}, liquidLocal},
      {"liquid, local polymer", "PROPS_LIQUID", {{"PROPMODE", "Local"}, kPolymer}, liquidLocal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears the host between cases, so that a global set by one, such as the "Local" of kLocal,
    // does not decide the mode of the next.
    testsupport::resetHost();
    QZ_ModelType& m = state(c.type, R"(A"B")", c.settings);
    EXPECT_EQ(stated(m), c.expected);
  }
}

// Every call site once: class, mode and argument order (as the call describes itself), identifier and
// flag. Two components and one polymer segment.
TEST_F(SinglePhaseEquations, EveryCallSiteHasItsClassModeIdentifierFlagAndArguments) {
  struct Site {
    int32_t id;
    // The flag is 1 for the two parameter calls, Loc_vapor_par and Loc_Params, which are also the
    // ones with mode 5; the other calls have 0.
    int flag;
    std::string call;  // class, routine@library, mode, inputs, outputs
  };
  const std::string Y = R"([2: Y("A"), Y("B")])", X = R"([2: X("A"), X("B")])", S = R"([1: SFLOWC("S1")])";
  const std::map<std::string, Site> vapour = {
      {"Rig_enth_mol_vap",
       {355507600, 0, "QZProc_PENTH_MOL_VAP VX55IF_gpidvhx@pbx mode 0 in (T, P, " + Y + ") out (H)"}},
      {"Rig_dens_mol_vap",
       {355503008, 0, "QZProc_PDENS_MOL_VAP VX55IF_gpidvmx@pbx mode 0 in (T, P, " + Y + ") out (RHO)"}},
      {"QZ_Eqn3",
       {355503232, 0,
        "QZProc_PENTH_MOL_VAPP VX55IF_gpipenthv@pbx mode 0 in (T, P, " + Y + ", ZMOMC, " + S +
            ", SMOMC) out (H)"}},
      {"QZ_Eqn4",
       {355504576, 0,
        "QZProc_PDENS_MOL_VAPP VX55IF_gpipdenv@pbx mode 0 in (T, P, " + Y + ", ZMOMC, " + S +
            ", SMOMC) out (RHO)"}},
      {"Loc_vapor_par",
       {355510400, 1, "QZProc_PVAPOR_PAR VX55IF_gplvpr@QZPropMod mode 5 in (T, P, " + Y + ") out (DSID)"}},
      {"Loc_enth_mol_vap",
       {355510848, 0,
        "QZProc_PENTH_MOL_VAPL VX55IF_pbxvex@QZPropMod mode 0 in (T, P, " + Y + ", DSID) out (H)"}},
      {"Loc_dens_mol_vap",
       {355514432, 0, "QZProc_PDENS_MOL_VAPL VX55IF_pbxvmx@QZPropMod mode 0 in (T, P, DSID) out (RHO)"}},
      {"Rig_molweight", {355512080, 0, "QZProc_PMOLWEIGHT VX55IF_gpi0wx@pbx mode 0 in (" + Y + ") out (MW)"}},
  };
  // Rig_dens_mass_liq and Loc_dens_mol_liq are not listed: they are explicit equations and leave
  // no procedure event. The 1 among the inputs of two local calls is a constant argument, not a
  // property.
  const std::map<std::string, Site> liquid = {
      {"Loc_Params",
       {355497408, 1, "QZProc_PLIQUID_PAR VX55IF_gpllpr@QZPropMod mode 5 in (T, P, " + X + ") out (DSID)"}},
      {"Loc_enth_mol_liq",
       {355497744, 0,
        "QZProc_PENTH_MOL_LIQL VX55IF_pbxlex@QZPropMod mode 0 in (T, " + X + ", DSID, 1) out (H)"}},
      {"Loc_dens_mass_liq",
       {355497856, 0, "QZProc_PDENS_MASS_LIQL VX55IF_pbxldx@QZPropMod mode 0 in (T, DSID, 1) out (RHOM)"}},
      {"Loc_molweight",
       {355498976, 0, "QZProc_PMOLWEIGHTL VX55IF_pbx0wx@QZPropMod mode 0 in (" + X + ", DSID) out (MW)"}},
      {"Rig_enth_mol_liq",
       {355496960, 0, "QZProc_PENTH_MOL_LIQ VX55IF_gpidlhx@pbx mode 0 in (T, P, " + X + ") out (H)"}},
      {"Rig_dens_mol_liq",
       {355497184, 0, "QZProc_PDENS_MOL_LIQ VX55IF_gpidlmx@pbx mode 0 in (T, P, " + X + ") out (RHO)"}},
      {"QZ_Eqn3",
       {355497296, 0,
        "QZProc_PENTH_MOL_LIQP VX55IF_gpipenth@pbx mode 0 in (T, P, " + X + ", ZMOMC, " + S +
            ", SMOMC) out (H)"}},
      {"QZ_Eqn4",
       {355498192, 0,
        "QZProc_PDENS_MOL_LIQP VX55IF_gpipden@pbx mode 0 in (T, P, " + X + ", ZMOMC, " + S +
            ", SMOMC) out (RHO)"}},
      {"Rig_molweight", {355498304, 0, "QZProc_PMOLWEIGHT VX55IF_gpi0wx@pbx mode 0 in (" + X + ") out (MW)"}},
  };
  for (const auto& [typeName, sites] :
       {std::pair{"PROPS_VAPOR", &vapour}, std::pair{"PROPS_LIQUID", &liquid}}) {
    // Filled over all three settings, since no single one reaches every call. For the vapour the
    // defaults give 3 names, the polymer case adds 2 and the local case 3 more, which makes 8; for
    // the liquid it is 3 + 2 + 4 = 9.
    std::map<std::string, Site> seen;
    for (const std::vector<Setting>& settings : {std::vector<Setting>{}, {kPolymer}, {kLocal}}) {
      testsupport::resetHost();
      QZ_ModelType& m = state(typeName, R"(A"B")", settings, R"(S1")");
      for (const tekmo::Event* e : events(EventKind::Procedure)) {
        if (e->outcome != "equation") continue;
        EXPECT_EQ(e->container, &m);
        // The index is cut off, so "Rig_molweight[1]" is stored as "Rig_molweight"; without a
        // bracket, find returns npos and the whole name is kept. A call made under several
        // settings is overwritten, and the last one is compared.
        seen[e->name.substr(0, e->name.find('['))] =
            Site{static_cast<int32_t>(e->number), e->flag, e->detail};
      }
    }
    // With equal sizes, finding each expected name below also proves that no unexpected call was
    // made.
    ASSERT_EQ(seen.size(), sites->size()) << typeName;
    for (const auto& [name, site] : *sites) {
      SCOPED_TRACE(std::string(typeName) + " " + name);
      const auto found = seen.find(name);
      ASSERT_NE(found, seen.end());
      EXPECT_EQ(found->second.id, site.id);
      EXPECT_EQ(found->second.flag, site.flag);
      EXPECT_EQ(found->second.call, site.call);
    }
  }
}

// Arrays follow their sets as they stand: no component gives Y or X no element, yet every call is
// made; a polymer phase without segments passes SFLOWC empty.
TEST_F(SinglePhaseEquations, EmptySetsGiveEmptyArraysAndEveryCallIsStillMade) {
  struct Case {
    const char* type;
    std::vector<Setting> settings;
    const char* components;
    std::vector<std::string> arrays;  // each call's description holds this, in call order
  };
  // An array without elements is described as "[0]". In the second text it has to stand between
  // ZMOMC and SMOMC, so that only an empty SFLOWC matches and not an empty composition.
  const std::string none = "[0]", noSegments = "ZMOMC, [0], SMOMC";
  // The local density calls take no array, so their whole argument list is given in place of an
  // empty one. The polymer cases have one component, which tells the empty SFLOWC from the filled
  // Y or X.
  const Case cases[] = {
      {"PROPS_VAPOR", {}, nullptr, {none, none, none}},
      {"PROPS_VAPOR", {kLocal}, nullptr, {none, none, "(T, P, DSID)", none}},
      {"PROPS_VAPOR", {kPolymer}, R"(A")", {noSegments, noSegments, R"([1: Y("A")])"}},
      {"PROPS_LIQUID", {}, nullptr, {none, none, none}},
      {"PROPS_LIQUID", {kLocal}, nullptr, {none, none, "(T, DSID, 1)", none}},
      {"PROPS_LIQUID", {kPolymer}, R"(A")", {noSegments, noSegments, R"([1: X("A")])"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.settings.empty() ? "" : std::string(" ") + c.settings[0].name));
    testsupport::resetHost();
    state(c.type, c.components, c.settings);
    std::vector<std::string> calls;
    for (const tekmo::Event* e : events(EventKind::Procedure))
      if (e->outcome == "equation" && e->stmt == 1) calls.push_back(e->detail);
    // Asserted first because the loop below indexes both vectors by call order.
    ASSERT_EQ(calls.size(), c.arrays.size());
    for (size_t k = 0; k < calls.size(); ++k)
      EXPECT_NE(calls[k].find(c.arrays[k]), std::string::npos) << calls[k];
  }
}

// The liquid's one explicit equation prints as its row, reads back to the recorded tree and registers
// its three variables in order, under either name.
TEST_F(SinglePhaseEquations, TheDensityLinkIsItsRowUnderEitherName) {
  // The local and the rigorous case state the same equation under different names, so one set of
  // checks serves both.
  for (const auto& [settings, name] : {std::pair{std::vector<Setting>{kLocal}, "Loc_dens_mol_liq"},
                                       std::pair{std::vector<Setting>{}, "Rig_dens_mass_liq"}}) {
    SCOPED_TRACE(name);
    testsupport::resetHost();
    QZ_ModelType& m = state("PROPS_LIQUID", R"(A"B")", settings);
    const auto& equations = m.Equations().equations();
    ASSERT_FALSE(equations.empty());
    // The link is the last equation in both cases, after all the procedure calls.
    const auto& link = equations.back();
    EXPECT_EQ(link.name, name);
    const std::string printed = tekmo::printStated(link, &m);
    EXPECT_EQ(printed, "(RHOM / MW) - RHO");
    std::string error;
    // The recorded nodes are also compared as a tree with the parsed row, so the check does not
    // rest on the printer alone: a text that looks right cannot hide a different structure.
    const auto recorded = tekmo::treeOf(link.nodes, &m, true, &error);
    ASSERT_TRUE(recorded) << error;
    const auto row = tekmo::parseExpression("(RHOM / MW) - RHO", &error);
    ASSERT_TRUE(row) << error;
    EXPECT_TRUE(tekmo::sameTree(*row, *recorded));
    // In prefix: minus, divide, then the three variables.
    ASSERT_EQ(link.nodes.size(), 5u);
    EXPECT_EQ(link.nodes[0].code, 20);
    EXPECT_EQ(link.nodes[1].code, 22);

    const auto& entry = m.Equations().registration().back();
    std::vector<std::string> items;
    // An item without a variable shows up as "#", so a constant registered among the three would
    // fail the comparison instead of being read through a null pointer.
    for (const auto& item : entry.items) items.push_back(item.var ? item.var->PropertyName() : "#");
    EXPECT_EQ(items, (std::vector<std::string>{"RHOM", "MW", "RHO"}));
    EXPECT_EQ(entry.offset, 3);
  }
}

// SetUpEquations keeps the count beyond its base's as its own; the procedure counts go to an owning
// model when there is one, the link's registration stays with the submodel.
TEST_F(SinglePhaseEquations, TheOwnCountIsBeyondTheBaseAndAnOwnerTakesTheProcedureCounts) {
  // Declared outside the loops so that it outlives the submodels that are built with it as their
  // container.
  QZ_PROPS_VAPOR owner(true, nullptr);
  for (QZ_Container* container : {static_cast<QZ_Container*>(nullptr), static_cast<QZ_Container*>(&owner)}) {
    SCOPED_TRACE(container ? "owned" : "alone");
    for (auto* m : {static_cast<QZ_ModelType*>(new QZ_PROPS_VAPOR(true, container)),
                    static_cast<QZ_ModelType*>(new QZ_PROPS_LIQUID(true, container))}) {
      m->AddRef();
      setText(m->ComponentList, R"(A"B")");
      // This test does not go through state(), so it sizes the arrays itself before the equations
      // are counted.
      m->SetDims();
      m->Equations().clearRegistration();
      // The base is made to report 2 equations. The vapour adds its 3 calls for a total of 5, the
      // liquid its 3 calls and the link for 6, and the own count must then be 3 or 4, without the
      // base's 2.
      tekmo::baseResults().equations = 2;
      {
        // The scope lives in its own block, so it has ended before the submodel it refers to is
        // released.
        tekmo::RegistrationScope scope(*m);
        const bool liquid = dynamic_cast<QZ_PROPS_LIQUID*>(m) != nullptr;
        EXPECT_EQ(m->SetUpEquations(), liquid ? 6 : 5);
        // The two classes each have their own m_ownEqnCount, so it is read through the derived
        // type.
        const int64_t own = liquid ? dynamic_cast<QZ_PROPS_LIQUID*>(m)->m_ownEqnCount
                                   : dynamic_cast<QZ_PROPS_VAPOR*>(m)->m_ownEqnCount;
        EXPECT_EQ(own, liquid ? 4 : 3);
        const auto& entries = m->Equations().registration();
        ASSERT_EQ(entries.size(), liquid ? 4u : 3u);
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(entries[k].target, container ? container : m) << k;
        if (liquid) {
          // This holds for both containers: even with an owner, the link is registered with the
          // submodel.
          EXPECT_EQ(entries[3].target, m);
        }
      }
      // The base's result is shared by the whole host, so it is put back to 0 and does not add to
      // a later count.
      tekmo::baseResults().equations = 0;
      m->Release();
    }
  }
}

// The residuals through the routines' formulas: at Y = (0.5, 0.5) and 80 C the molar weight row
// vanishes at the mixture's molar weight and the enthalpy row at the ideal-gas enthalpy.
TEST_F(SinglePhaseEquations, ResidualsFollowTheRoutinesFormulas) {
  tekmo::setComponentData("A", {.molarWeight = 78.11, .vapourHeatCapacity = 0.0001});
  tekmo::setComponentData("B", {.molarWeight = 92.14, .vapourHeatCapacity = 0.00015});
  // No composition is set here: with two components the submodel's own assignment gives each the
  // fraction 1/2, which the expected values below rely on.
  QZ_ModelType& m = state("PROPS_VAPOR", R"(A"B")", {{"T", "80"}});
  auto* vapour = dynamic_cast<QZ_PROPS_VAPOR*>(&m);
  ASSERT_NE(vapour, nullptr);
  tekmo::evaluateProcedureRows();
  // Looks the equation up and computes its residual anew on every call, so a value of H or MW
  // changed in between is taken into account.
  auto residual = [&](const char* name) {
    const auto& equations = m.Equations().equations();
    for (size_t k = 0; k < equations.size(); ++k)
      if (equations[k].name == name) {
        const auto r = tekmo::residualOf(m.Equations(), k);
        EXPECT_TRUE(r.ok) << r.error;
        return r.value;
      }
    // The failure is recorded explicitly because the 0.0 returned next would otherwise satisfy the
    // checks that expect a vanishing residual.
    ADD_FAILURE() << name << " not stated";
    return 0.0;
  };
  // 55 K above the reference: 55 (0.5 x 0.0001 + 0.5 x 0.00015).
  setText(vapour->H, "0.006875");
  EXPECT_NEAR(residual("Rig_enth_mol_vap[1]"), 0.0, 1e-15);
  setText(vapour->MW, "85.125");
  // The mixture's molar weight is 0.5 x 78.11 + 0.5 x 92.14 = 39.055 + 46.07 = 85.125, the value
  // just set.
  EXPECT_NEAR(residual("Rig_molweight[1]"), 0.0, 1e-12);
  setText(vapour->MW, "86.125");
  // One unit above the mixture's value gives +1, which fixes both the sign of the row, MW minus
  // the routine's result, and its scale.
  EXPECT_NEAR(residual("Rig_molweight[1]"), 1.0, 1e-12);
}

}  // namespace
