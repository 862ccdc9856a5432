// One reactor configuration for the statements from the catalyst deactivation on (vent, outlets,
// reverse flow, vessel, catalyst and polymer): its options, connections and the sets the polymer and
// catalyst statements loop over, set directly. The fixture makes the reactor, runs the lifecycle and
// fails on any problem the host records, a cross-check disagreement included.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "host/run/driver.h"
#include "host/text.h"
#include "models/properties/flash2/props_flash2.h"
#include "tests/reactor/reactor_fixture.h"
#include "tests/support/equation_rows.h"

namespace reactor::late {

using namespace testsupport::rows;

struct Case {
  std::string phases = "Vapor-Liquid";
  std::string init = "No";
  std::string exported = "No";
  std::string ignoreCatVol = "No";
  std::string disengage = "No";
  std::string catCalc = "Constant";
  std::string trueComps = "No";
  bool reverseFlow = false;  // GLOBALRFLOW and PDRIVEN together, unless one is set below
  std::optional<bool> globalReverseFlow, pressureDriven;
  std::vector<std::string> components = {"A", "B", "C"};
  std::vector<std::string> feeds = {"S1"};
  std::vector<std::string> feedPhases = {"Mixed"};  // RFLOWPHASE per feed
  std::vector<std::string> products = {"P1"};
  std::vector<std::string> productPhases = {"Mixed"};
  std::vector<std::string> vapours, liquids;
  std::vector<std::string> connectionComponents;  // of every connection; empty: the reactor's
  // Distribution points and catalyst.
  std::string distType = "MWD";
  std::vector<int> rset;
  std::vector<std::string> catalyst, catalystCons;
  std::vector<int> sites;
  std::vector<std::string> catAtts, catSiteAtts;
  std::string validCatLiq = "L1-only";
  // Polymer.
  std::string polymerInProduct = "No";
  std::vector<std::string> polymer, polymerCons, segments;
  // The later statements name ZMOM and SFLOW without testing for them.
  std::vector<std::string> atts = {"ZMOM", "SMOM"}, segAtts = {"SFLOW", "LEN"};
  std::vector<std::string> siteAtts = {"SZMOM", "SSMOM"}, siteSegAtts = {"SSFLOW"};
  std::string disableReacs = "No";
  std::string polMethod = "Procedure";
  std::string polKinetics = "Free-Radical";
  std::string polRxnPhase = "L";
  std::vector<int> reactionSet;
  // The attribute sets of every connection; unset: the reactor's.
  std::vector<std::string> connectionAtts, connectionSegments;
  bool connectionAttsSet = false;
  std::vector<std::string> elementSegments;  // of every property or flash element; unset: SEGMENTS
  bool elementSegmentsSet = false;
  std::vector<std::string> expectedProblems;  // what the host records, in order
};

inline bool is(const std::string& value, const char* literal) { return tekmo::equalFolded(value, literal); }
inline bool oneOf(const std::string& value, std::initializer_list<const char*> literals) {
  for (const char* l : literals)
    if (is(value, l)) return true;
  return false;
}
inline std::string names(const std::vector<std::string>& list) {
  std::string text;
  for (const auto& n : list) text += n + "\"";
  return text;
}
inline std::string numbers(const std::vector<int>& list) {
  std::string text;
  for (int n : list) text += std::to_string(n) + "\"";
  return text;
}
inline std::string eqn(int n) { return "QZ_Eqn" + std::to_string(n); }
inline Binding bind(const char* variable, const std::string& value) {
  return {{variable, Value{false, value}}};
}

// Reverse flow needs both the flowsheet's switch and a pressure-driven reactor.
inline bool reverses(const Case& c) {
  return c.globalReverseFlow.value_or(c.reverseFlow) && c.pressureDriven.value_or(c.reverseFlow);
}

// The procedure calls a case makes in groups 329 to 347, by their equation's name, in order; "" for a
// call that states no equation (no element in any output).
inline std::vector<std::string> expectedCalls(const Case& c) {
  const std::string& ph = c.phases;
  const bool polymer = !is(c.polymerInProduct, "No");
  const bool vent = !c.vapours.empty() && oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"});
  const bool twoLiquids =
      oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"});
  std::vector<std::string> out;
  if (vent) {
    if (!polymer) out.push_back(eqn(767));  // the polymer's own bubble point takes its place
    out.push_back(eqn(768));
  }
  out.push_back(eqn(941));
  if (!is(ph, "Vapor-Only")) out.push_back(eqn(942));
  if (twoLiquids) out.push_back(eqn(948));
  if (!polymer) return out;
  if (vent) out.push_back(eqn(972));
  if (is(c.disengage, "Yes")) {
    out.push_back(eqn(978));
    out.push_back(c.segments.empty() ? "" : eqn(979));
    if (is(ph, "Vapor-Liquid")) out.push_back(eqn(983));
    if (oneOf(ph, {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"})) {
      out.push_back(eqn(987));
      out.push_back(eqn(991));
    }
  }
  if (is(c.disableReacs, "No") && c.sites.empty() && is(c.polMethod, "Procedure") && !c.reactionSet.empty()) {
    if (oneOf(ph, {"Liquid-Only", "Vapor-Only"}))
      out.push_back(eqn(1042));
    else if (is(ph, "Vapor-Liquid"))
      out.push_back(eqn(1043));
    else if (twoLiquids && is(c.polRxnPhase, "L"))
      out.push_back(eqn(1044));
    else if (twoLiquids && is(c.polRxnPhase, "L1"))
      out.push_back(eqn(1045));
    else if (twoLiquids && is(c.polRxnPhase, "L2"))
      out.push_back(eqn(1046));
  }
  return out;
}

const char* const kElements[] = {"PVAP", "PLIQ", "PLIQW", "PFLASH2", "PFLASH2W", "PFLASH3", "PLIQL2", "PFL2"};

// The sets the rows name, for the case.
inline Sets setsOf(const Case& c) {
  Sets s{{"ComponentList", texts(c.components)},
         {"IN_F.ConnectionSet", texts(c.feeds)},
         {"OUT_P.ConnectionSet", texts(c.products)},
         {"OUT_V.ConnectionSet", texts(c.vapours)},
         {"OUT_L.ConnectionSet", texts(c.liquids)},
         {"RSET", ints(c.rset)},
         {"SEGMENTS", texts(c.segments)},
         {"CATALYST", texts(c.catalyst)},
         {"CATALYSTCONS", texts(c.catalystCons)},
         {"SITES", ints(c.sites)},
         {"CATATTS", texts(c.catAtts)},
         {"CATSITEATTS", texts(c.catSiteAtts)},
         {"POLYMER", texts(c.polymer)},
         {"POLYMERCONS", texts(c.polymerCons)},
         {"ATTS", texts(c.atts)},
         {"SEGATTS", texts(c.segAtts)}};
  const auto& connectionComponents = c.connectionComponents.empty() ? c.components : c.connectionComponents;
  const auto& atts = c.connectionAttsSet ? c.connectionAtts : c.atts;
  const auto& segments = c.connectionAttsSet ? c.connectionSegments : c.segments;
  for (const auto& [port, list] : {std::pair{"IN_F", &c.feeds}, std::pair{"OUT_P", &c.products},
                                   std::pair{"OUT_V", &c.vapours}, std::pair{"OUT_L", &c.liquids}})
    for (const auto& k : *list) {
      const std::string conn = std::string(port) + ".Connection(" + tekmo::indexText(k) + ").";
      s[conn + "ComponentList"] = texts(connectionComponents);
      s[conn + "SITES"] = ints(c.sites);
      s[conn + "CATATTS"] = texts(c.connectionAttsSet ? c.connectionAtts : c.catAtts);
      s[conn + "CATSITEATTS"] = texts(c.connectionAttsSet ? c.connectionAtts : c.catSiteAtts);
      s[conn + "ATTS"] = texts(atts);
      s[conn + "SEGATTS"] = texts(c.connectionAttsSet ? c.connectionAtts : c.segAtts);
      s[conn + "SEGMENTS"] = texts(segments);
    }
  for (const char* e : kElements) {
    s[std::string(e) + "(1).ComponentList"] = texts(c.components);
    s[std::string(e) + "(1).SEGMENTS"] = texts(c.elementSegmentsSet ? c.elementSegments : c.segments);
  }
  return s;
}

class LateEquations : public ReactorTest {
 protected:
  void TearDown() override {
    r.reset();
    ReactorTest::TearDown();
  }

  // Makes the reactor of the case and states its equations; every problem the host records fails the
  // test, but for the earlier tables' missing connection fractions when the connections hold other
  // components than the reactor (those tables loop over the reactor's components).
  const tekmo::ModelEquations& state(const Case& c) {
    r.reset();
    testsupport::resetHost();
    std::string why;
    auto& flowsheet = tekmo::flowsheet();
    EXPECT_TRUE(flowsheet.SetGlobalText("GLOBALRFLOW",
                                        c.globalReverseFlow.value_or(c.reverseFlow) ? "TRUE" : "FALSE", &why))
        << why;
    EXPECT_TRUE(flowsheet.SetGlobalText("DISTTYPE", c.distType.c_str(), &why)) << why;
    r = std::make_unique<Reactor>();
    QZ_VORTA3& x = **r;
    const std::pair<QZ_VarParamProp*, std::string> settings[] = {
        {&x.ComponentList, names(c.components)},
        {&x.VALIDPHASES, c.phases},
        {&x.INIT, c.init},
        {&x.ISEXPORTEDSSMODEL, c.exported},
        {&x.IGNORECATVOL, c.ignoreCatVol},
        {&x.DISENGSWT, c.disengage},
        {&x.CAT_CALC, c.catCalc},
        {&x.TRUECOMPS, c.trueComps},
        {&x.PDRIVEN, c.pressureDriven.value_or(c.reverseFlow) ? "TRUE" : "FALSE"},
        {&x.RSET, numbers(c.rset)},
        {&x.SEGMENTS, names(c.segments)},
        {&x.CATALYST, names(c.catalyst)},
        {&x.CATALYSTCONS, names(c.catalystCons)},
        {&x.SITES, numbers(c.sites)},
        {&x.CATATTS, names(c.catAtts)},
        {&x.CATSITEATTS, names(c.catSiteAtts)},
        {&x.VALIDCATLIQ, c.validCatLiq},
        {&x.POLYMER_IN_PRODUCT, c.polymerInProduct},
        {&x.POLYMER, names(c.polymer)},
        {&x.POLYMERCONS, names(c.polymerCons)},
        {&x.ATTS, names(c.atts)},
        {&x.SEGATTS, names(c.segAtts)},
        {&x.DISABLEREACS, c.disableReacs},
        {&x.POLMETHOD, c.polMethod},
        {&x.POLKINETICS, c.polKinetics},
        {&x.POLRXNPHASE, c.polRxnPhase},
        {&x.REACTIONSET, numbers(c.reactionSet)},
        {&x.SITEATTS, names(c.siteAtts)},
        {&x.SITESEGATTS, names(c.siteSegAtts)},
        {&x.POLSCALESET, names({"ZMOM", "SFLOW", "SMOM", "SZMOM", "SSFLOW", "SSMOM"})},  // the scaled moments
    };
    for (const auto& [property, text] : settings) setText(*property, text.c_str());
    auto connect = [&](auto& port, const std::vector<std::string>& list) {
      for (const auto& n : list) {
        auto* conn = dynamic_cast<QZ_MATERIALPORTRPREV*>(port.CreateConnectionPort(n.c_str(), 0));
        ASSERT_NE(conn, nullptr) << n;
        if (!c.connectionComponents.empty())
          setText(conn->ComponentList, names(c.connectionComponents).c_str());
        setText(conn->SITES, numbers(c.sites).c_str());
        setText(conn->CATATTS, names(c.connectionAttsSet ? c.connectionAtts : c.catAtts).c_str());
        setText(conn->CATSITEATTS, names(c.connectionAttsSet ? c.connectionAtts : c.catSiteAtts).c_str());
        setText(conn->ATTS, names(c.connectionAttsSet ? c.connectionAtts : c.atts).c_str());
        setText(conn->SEGATTS, names(c.connectionAttsSet ? c.connectionAtts : c.segAtts).c_str());
        setText(conn->SEGMENTS, names(c.connectionAttsSet ? c.connectionSegments : c.segments).c_str());
        setText(conn->SITEATTS, names(c.siteAtts).c_str());
        setText(conn->SITESEGATTS, names(c.siteSegAtts).c_str());
      }
    };
    connect(x.IN_F, c.feeds);
    connect(x.OUT_P, c.products);
    connect(x.OUT_V, c.vapours);
    connect(x.OUT_L, c.liquids);
    std::vector<std::string> problems;
    tekmo::prepare(x, problems);
    auto setEach = [](auto& array, const std::vector<std::string>& keys,
                      const std::vector<std::string>& values) {
      for (size_t k = 0; k < keys.size() && k < values.size(); ++k)
        if (auto* option = dynamic_cast<QZ_VarParamProp*>(array.Find(keys[k].c_str())))
          setText(*option, values[k].c_str());
    };
    setEach(x.P_OUTPHASE, c.products, c.productPhases);
    setEach(x.RFLOWPHASE, c.feeds, c.feedPhases);
    const std::string segments = names(c.elementSegmentsSet ? c.elementSegments : c.segments);
    for (QZ_Type* element : {x.PVAP.Find(1), x.PLIQ.Find(1), x.PLIQW.Find(1), x.PFLASH2.Find(1),
                             x.PFLASH2W.Find(1), x.PFLASH3.Find(1), x.PLIQL2.Find(1), x.PFL2.Find(1)})
      if (auto* model = dynamic_cast<QZ_ModelType*>(element)) {
        setText(model->ComponentList, names(c.components).c_str());
        if (auto* set = dynamic_cast<QZ_VarParamProp*>(model->FindRegistered("SEGMENTS")))
          setText(*set, segments.c_str());
      }
    tekmo::recorder().clear();  // the elements that this case does not make were looked for
    tekmo::stateEquations(x, problems);
    for (std::string& line : tekmo::crossCheck(x.Equations(), &x)) problems.push_back(std::move(line));
    EXPECT_EQ(problems, std::vector<std::string>{});
    std::vector<std::string> recorded = ReactorTest::problems();
    if (!c.connectionComponents.empty())
      std::erase_if(recorded,
                    [](const std::string& p) { return p.rfind("Z: ", 0) == 0 || p.rfind("ZREV: ", 0) == 0; });
    EXPECT_EQ(recorded, c.expectedProblems);
    return x.Equations();
  }

  // The names stated from the files, in order, and how often one name was stated.
  std::vector<std::string> statedFrom(const RowFile& f) const {
    std::vector<std::string> out;
    for (const auto& eq : (*r)->Equations().equations())
      if (f.has(eq.name)) out.push_back(eq.name);
    return out;
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& eq : (*r)->Equations().equations()) n += eq.name == name;
    return n;
  }
  // The procedure calls of groups 329 to 347 by their equation's name, in order; "" for a call that
  // states no equation.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    const auto& eqs = (*r)->Equations();
    for (const auto& call : eqs.procedureCalls())
      if (call.offset >= 329 && call.offset <= 347)
        out.push_back(call.begin < call.end ? eqs.equations()[call.begin].callName : "");
    return out;
  }
  // The conditional blocks of that name.
  size_t blocks(const std::string& name) const {
    size_t n = 0;
    for (const auto& b : (*r)->Equations().conditionalBlocks()) n += b.name == name;
    return n;
  }
  // The procedure equations of one call site.
  size_t outputsOf(const std::string& site) const {
    size_t n = 0;
    for (const auto& eq : (*r)->Equations().equations()) n += eq.procedure && eq.callName == site;
    return n;
  }

  std::unique_ptr<Reactor> r;
};

}  // namespace reactor::late
