// The Ziegler-Natta kinetics' test cases: a reactor whose structure ZN1 a case fills (components,
// roles, sites, reaction types), run as tekmo runs it, with ZN(1) the model under test.
#pragma once
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/evaluate.h"
#include "host/run/structure/structure_check.h"
#include "host/run/structure/structure_report.h"
#include "tests/polymer/frmech2_fixture.h"
#include "tests/polymer/polymer_fixture.h"
#include "tests/polymer/sites_applied.h"
#include "tests/support/equation_rows.h"
#include "tests/support/values.h"

namespace zieglernatta4_cases {

using Names = std::vector<std::string>;
using namespace testsupport::rows;

// The 28 reaction types in the order their pairs are stated, with their codes.
const std::vector<std::pair<const char*, const char*>> kTypes = {
    {"ACT-SPON", "SSA"},     {"ACT-COCAT", "SAC"},    {"ACT-EDONOR", "SAE"},   {"ACT-H2", "SAH"},
    {"ACT-MON", "SAM"},      {"CHAIN-INI", "CI"},     {"PROPAGATION", "CP"},   {"CHAT-MON", "CTM"},
    {"CHAT-AGENT", "CTA"},   {"CHAT-SOL", "CTS"},     {"CHAT-COCAT", "CTC"},   {"CHAT-H2", "CTH"},
    {"CHAT-EDONOR", "CTE"},  {"CHAT-SPON", "SCT"},    {"DEACT-POISON", "SDP"}, {"DEACT-COCAT", "SDC"},
    {"DEACT-MON", "SDM"},    {"DEACT-EDONOR", "SDE"}, {"DEACT-H2", "SDH"},     {"DEACT-SPON", "SSD"},
    {"COCAT-POISON", "CCP"}, {"FSINH-H2", "SIH"},     {"RSINH-H2", "SRH"},     {"FSINH-POISON", "SIP"},
    {"RSINH-POISON", "SRP"}, {"TDB-POLY", "TDB"},     {"ATACT-PROP", "ATA"},   {"CAT-ACTIVATE", "ACC"}};

// The structure's roles: the count, the names and the set each fills.
struct Role {
  const char* count;
  const char* names;
  const char* set;
};
const Role kRoles[] = {{"NCAT", "CATALYST", "CATSET"}, {"NCOCAT", "COCATALYST", "COCATSET"},
                       {"NMON", "MONOMER", "MONSET"},  {"NH2", "HYDROGEN", "H2SET"},
                       {"NPOI", "POISON", "POISET"},   {"NPRECAT", "PRECATALYST", "PRECATSET"},
                       {"NSOL", "SOLVENT", "SOLSET"},  {"NAG", "AGENT", "AGSET"},
                       {"NDONOR", "DONOR", "DONSET"},  {"NBYP", "BYPRODUCT", "BYPSET"}};

// One case: the component list, the structure's roles by set, the sites, the terminal double bond
// and the reaction types' options (a type not named is "No").
struct Case {
  Names components = {"CAT", "COCAT", "A", "B", "H2", "POL"};
  Names polymer = {"POL"};
  std::map<std::string, Names> roles = {
      {"CATSET", {"CAT"}}, {"COCATSET", {"COCAT"}}, {"MONSET", {"A", "B"}}, {"H2SET", {"H2"}}};
  int sites = 2;
  std::string tdb;
  std::map<std::string, std::string> reactions = {{"PROPAGATION", "Yes"}, {"CHAIN-INI", "Yes"}};
  std::vector<std::pair<std::string, std::string>> structureValues;
  // The catalyst attributes the component list selects, and segments beyond the monomers' and the
  // terminal double bond's.
  Names catalystAttributes = {"CPSFLOW", "CDSFLOW", "CVSFLOW", "CISFLOW"};
  Names otherSegments;
  // The polymer attributes selected, and the flowsheet's DISTRIBUTION (a flowsheet global outlives
  // the session, so every case sets it).
  Names polyAtt = {"LSEFLOW", "LSSFLOW", "SSFLOW", "SZMOM", "SSMOM"};
  std::string distribution = "Off";
};

// Every component in one role, a terminal-double-bond segment, every type given one option.
inline Case everyRole(const char* option) {
  Case c;
  c.components = {"CAT", "COCAT", "A", "B", "H2", "POI", "PRE", "SOL", "AG", "DON", "BYP", "N2", "POL"};
  c.roles = {{"CATSET", {"CAT"}}, {"COCATSET", {"COCAT"}}, {"MONSET", {"A", "B"}}, {"H2SET", {"H2"}},
             {"POISET", {"POI"}}, {"PRECATSET", {"PRE"}},  {"SOLSET", {"SOL"}},    {"AGSET", {"AG"}},
             {"DONSET", {"DON"}}, {"BYPSET", {"BYP"}}};
  c.tdb = "STDB";
  c.reactions.clear();
  for (const auto& [type, code] : kTypes) c.reactions[type] = option;
  return c;
}

// The site-segment attributes a selection may hold.
inline const Names kSiteSegmentAttributes = {"ASEFLOW", "ASSFLOW", "DSEFLOW", "DSSFLOW",
                                             "LSEFLOW", "LSSFLOW", "SSFLOW"};

// The selection's names that a set of attribute names holds, in the selection's order.
inline Names selected(const Case& c, const Names& kind) {
  Names out;
  for (const std::string& a : c.polyAtt)
    if (std::find(kind.begin(), kind.end(), a) != kind.end()) out.push_back(a);
  return out;
}

inline Names rolesOf(const Case& c, const char* set) {
  const auto it = c.roles.find(set);
  return it == c.roles.end() ? Names{} : it->second;
}
inline std::string optionOf(const Case& c, const char* type) {
  const auto it = c.reactions.find(type);
  return it == c.reactions.end() ? "No" : it->second;
}
inline bool is(const std::string& value, const char* literal) { return tekmo::equalFolded(value, literal); }

inline tekmo::Settings settingsOf(const Case& c) {
  tekmo::Settings s;
  s.components = c.components;
  Names segments;
  for (const std::string& m : rolesOf(c, "MONSET")) segments.push_back("S" + m);
  if (!c.tdb.empty()) segments.push_back(c.tdb);
  segments.insert(segments.end(), c.otherSegments.begin(), c.otherSegments.end());
  s.componentOptions = {{"POLYMER", c.polymer},  {"CATALYST", rolesOf(c, "CATSET")},
                        {"SEGMENTS", segments},  {"SITES", {std::to_string(c.sites)}},
                        {"POLY-ATT", c.polyAtt}, {"CATA-ATT", c.catalystAttributes}};
  s.values = {{"POLYMER_IN_PRODUCT", "Yes"},
              {"VALIDPHASES", "Liquid-Only"},
              {"POLMETHOD", "Equation"},
              {"POLKINETICS", "Zeigler Natta"},
              {"OPENZN", "ZN1"}};
  tekmo::Settings::GlobalStructure zn{"ZN1", "ZNGLOBAL", {}};
  for (const Role& role : kRoles) {
    const Names names = rolesOf(c, role.set);
    if (names.empty()) continue;
    zn.values.push_back({role.count, std::to_string(names.size())});
    for (size_t i = 0; i < names.size(); ++i)
      zn.values.push_back({std::string(role.names) + "(" + std::to_string(i + 1) + ")", names[i]});
  }
  for (const std::string& m : rolesOf(c, "MONSET")) zn.values.push_back({"SEGMON(\"" + m + "\")", "S" + m});
  if (!c.tdb.empty()) zn.values.push_back({"TDB", c.tdb});
  for (const auto& [type, option] : c.reactions) zn.values.push_back({"REACTION(\"" + type + "\")", option});
  for (const auto& value : c.structureValues) zn.values.push_back({value.first, value.second});
  s.globalStructures = {zn};
  s.globals = {{"DISTRIBUTION", c.distribution}};
  s.connections = {{"IN_F", "F1"}, {"OUT_P", "P1"}};
  return s;
}

// The sets the rows name, in a case.
inline Sets setsOf(const Case& c) {
  Sets s{{"ComponentList", texts(c.components)}, {"POLYMER", texts(c.polymer)}};
  for (const Role& role : kRoles) s[role.set] = texts(rolesOf(c, role.set));
  std::vector<int> sites;
  for (int k = 1; k <= c.sites; ++k) sites.push_back(k);
  s["SITES"] = ints(sites);
  s["TDBSEG"] = texts(c.tdb.empty() ? Names{} : Names{c.tdb});
  s["SEGLIST"] = texts(c.otherSegments);
  s["SITESEGATTS"] = texts(selected(c, kSiteSegmentAttributes));
  for (const auto& [type, code] : kTypes)
    s[std::string(code) + "SET"] = texts(is(optionOf(c, type), "No") ? Names{} : Names{code});
  return s;
}

// The calls of an equation, one word each: o<code> an operator, d a real, i<value> an integer, v an
// element.
inline std::string prefixShape(const tekmo::StatedEquation& eq) {
  using K = tekmo::PrefixNode::Kind;
  std::string s;
  for (const tekmo::PrefixNode& n : eq.nodes) {
    s += n.kind == K::Op        ? "o" + std::to_string(n.code)
         : n.kind == K::Real    ? std::string("d")
         : n.kind == K::Integer ? "i" + std::to_string(n.code)
                                : std::string("v");
    s += ' ';
  }
  return s;
}

class ZieglerNattaCaseTest : public polymer::PolymerTest {
 protected:
  void TearDown() override {
    session.reset();
    polymer::PolymerTest::TearDown();
  }

  // Runs the settings as tekmo does, with what beforeRun changes once they went in; the problems of
  // the run are returned. model is ZN(1). A report of a selected reaction type whose role or attribute
  // is left out (or of no chain initiation) goes to needs, and the lines of the run's structure to
  // structure, not among the problems returned: these cases select types for the rows they state, not
  // as a complete system; the tekmo tests and the polymer matrix hold those reports.
  Names runSettings(const tekmo::Settings& s, const std::function<void()>& beforeRun = nullptr) {
    session = std::make_unique<tekmo::Session>(frmech2::library());
    std::string why;
    EXPECT_TRUE(session->create("VORTA3", &why)) << why;
    EXPECT_TRUE(polymer::applyWithSites(*session, s, &why)) << why;
    if (beforeRun) beforeRun();
    report = session->run();
    model = nullptr;
    for (const tekmo::ModelReport& m : report.models)
      if (m.path == "ZN(1)") model = dynamic_cast<QZ_ZIEGLERNATTA4*>(m.model);
    EXPECT_NE(model, nullptr);
    Names problems = frmech2::apartFromNeeds(report.problems, needs);
    // A run held to its structure reported nothing before it: its lines are the structure's.
    structure.clear();
    if (report.structure.checked) structure = std::exchange(problems, {});
    // So is the report that stands in for them with two catalysts, whose attributes the reactor
    // states once per catalyst.
    std::erase_if(problems, [&](const std::string& p) {
      const bool catalysts = p.rfind("error in CATALYST: the reactor holds one value", 0) == 0;
      if (catalysts) structure.push_back(p);
      return catalysts;
    });
    return problems;
  }
  Names run(const Case& c) { return runSettings(settingsOf(c)); }

  const tekmo::ModelEquations& equations() const { return model->Equations(); }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& eq : equations().equations()) n += eq.name == name;
    return n;
  }
  const tekmo::StatedEquation& first(const std::string& name) const {
    for (const auto& eq : equations().equations())
      if (eq.name == name) return eq;
    throw std::runtime_error("no " + name);
  }
  size_t positionOf(const std::string& name) const {
    const auto& all = equations().equations();
    for (size_t at = 0; at < all.size(); ++at)
      if (all[at].name == name) return at;
    throw std::runtime_error("no " + name);
  }
  // An element of the model or the structure takes a value, written as the host reads it.
  template <class T>
  static void setValue(T* property, double value) {
    auto* p = dynamic_cast<QZ_VarParamProp*>(property);
    ASSERT_NE(p, nullptr);
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    testsupport::setText(*p, text);
  }

  std::unique_ptr<tekmo::Session> session;
  tekmo::RunReport report;
  QZ_ZIEGLERNATTA4* model = nullptr;
  Names needs;
  Names structure;
};

}  // namespace zieglernatta4_cases
