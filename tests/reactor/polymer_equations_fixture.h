// A polymer reactor for the tests of the end of its polymer section: the options, sets, feeds and
// outlets of one case, the free-radical or Ziegler-Natta structure it names, and the rows it must
// state, worked out from the rows' conditions apart from the library's control structure.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "host/run/driver.h"
#include "host/text.h"
#include "models/polymer/free_radical/frglobal2.h"
#include "models/polymer/ziegler_natta/zieglernatta4.h"
#include "models/polymer/ziegler_natta/znglobal.h"
#include "tests/reactor/reactor_fixture.h"
#include "tests/support/equation_rows.h"

namespace polymer_equations {

using namespace testsupport::rows;
using Names = std::vector<std::string>;

// The table is a function-local static, built at the first call and kept until the process ends.
// allFiles() stores its address, so it must never become a temporary or a per-test object. The
// three accessors below work the same way.
inline const RowFile& attributes() {
  static const RowFile f("reactor_polymer_attributes.rows");
  return f;
}
inline const RowFile& balances() {
  static const RowFile f("reactor_site_balances.rows");
  return f;
}
inline const RowFile& rates() {
  static const RowFile f("reactor_site_rates.rows");
  return f;
}
inline const RowFile& averages() {
  static const RowFile f("reactor_polymer_averages.rows");
  return f;
}
// The expectations take rows 1049 to 1076 from the first table, 1077 to 1098 from the second, 1099
// to 1132 from the third and 1133 to 1164 from the last, so a row that moves to another table
// needs its lookup moved too.
inline const std::vector<const RowFile*>& allFiles() {
  static const std::vector<const RowFile*> files = {&attributes(), &balances(), &rates(), &averages()};
  return files;
}

// One polymer reactor. Every connection holds the reactor's polymer sets unless portSets says
// otherwise (keyed as the rows name them: OUT_L.Connection("L1").RSET).
struct Case {
  // The defaults describe a liquid-only free-radical reactor without sites whose structure is
  // open. A test changes only what it is about, so a new default here shifts the expected rows of
  // many tests.
  std::string polymerInProduct = "Yes";
  std::string phases = "Liquid-Only";
  std::string init = "No";
  std::string disable = "No";
  std::string method = "Equation";
  std::string kinetics = "Free-Radical";
  std::string rxnPhase = "L";
  std::string polymerLiquids = "L1-L2";  // VALIDPOLLIQ
  std::string disengage = "No";
  bool openFR = true, openZN = false;  // OPENFR, OPENZN name a structure
  std::string distribution = "On", gpc = "Off";
  Names components = {"A", "B", "C", "D"};
  Names elementComponents = {"E", "B", "A"};  // of FR(1) and ZN(1): C and D are not theirs
  Names polymer = {"A"}, catalyst = {"C"};
  Names segments = {"S1", "S2"}, segAtts = {"SFLOW", "LEN"}, atts = {"ZMOM", "SMOM"};
  // Empty sites send expectedFor() to the site-free rows; one element is enough to switch to the
  // site rows.
  std::vector<int> sites;
  Names siteAtts = {"SZMOM", "SSMOM"}, siteSegAtts = {"SSFLOW"}, catAtts = {"CA"},
        catSiteAtts = {"CSA", "CSB"};
  // A scale alone states nothing: the scaled-moment rows also need the attribute of the same name
  // in atts, segAtts, siteAtts or siteSegAtts.
  Names scales = {"ZMOM", "SFLOW", "SMOM", "SZMOM", "SSFLOW", "SSMOM"};  // POLSCALESET
  std::vector<int> reactions = {1, 2};
  std::vector<int> rset = {3, 10, 31, 100};
  Names feeds = {"S1"}, polymerFeeds = {"S1"}, catalystFeeds = {"S1"};
  // The two lists run in parallel: productPhases[k] is the phase of products[k]. It may be longer
  // than products, as when a test clears only the products, but never shorter, because
  // carriesPolymer() indexes it unchecked.
  Names products = {"P1"}, productPhases = {"Mixed"};
  Names vapours, liquids;
  // An override replaces the whole set of one connection and leaves the reactor's own set alone.
  // Integer sets are written as texts here, such as {"3", "10", "100"} for a RSET.
  std::map<std::string, Names> portSets;
};

inline bool is(const std::string& value, const char* literal) { return tekmo::equalFolded(value, literal); }
inline bool holds(const Names& set, const char* element) {
  for (const auto& e : set)
    if (is(e, element)) return true;
  return false;
}
inline Names textsOf(const std::vector<int>& values) {
  Names out;
  for (int v : values) out.push_back(std::to_string(v));
  return out;
}
// Each element is closed by a quote mark, the last one included: {"A", "B"} becomes A"B". An empty
// list becomes an empty text, which is how a case clears a set.
inline std::string literal(const Names& list) {
  std::string s;
  for (const auto& n : list) s += n + "\"";
  return s;
}
inline std::string eqn(int n) { return "QZ_Eqn" + std::to_string(n); }
inline std::string connectionName(const char* port, const std::string& k) {
  return std::string(port) + ".Connection(" + tekmo::indexText(k) + ")";
}

// The polymer sets that the reactor and every connection hold, by name, with their elements in the
// case (strings or integers).
struct PortSet {
  const char* name;
  // Exactly one of texts and integers is set and the other is null. Readers test texts first and
  // dereference integers without a further check, so an entry with both null would crash.
  Names Case::*texts;
  std::vector<int> Case::*integers;
  // The two accessors reach the member of the same name in the reactor and in a connection, so one
  // loop can fill both from the same table.
  QZ_VarParamProp& (*ofReactor)(QZ_VORTA3&);
  QZ_VarParamProp& (*ofPort)(QZ_MATERIALPORTRP&);
};
// NAME is used twice: as a string for the lookup key and as the member that the two lambdas
// return. The lambdas capture nothing, which is what lets them convert to the plain function
// pointers of PortSet.
#define POLYMER_PORT_SET(NAME, TEXTS, INTEGERS)                                                             \
  PortSet {                                                                                                 \
#NAME, TEXTS, INTEGERS,                                                                                 \
        [](QZ_VORTA3 & x) -> QZ_VarParamProp& { return x.NAME; },                                           \
                                                               [](QZ_MATERIALPORTRP &                       \
                                                                  x) -> QZ_VarParamProp& { return x.NAME; } \
  }
inline const std::vector<PortSet>& portSetsOfCase() {
  static const std::vector<PortSet> sets = {
      POLYMER_PORT_SET(SEGMENTS, &Case::segments, nullptr),
      POLYMER_PORT_SET(SITES, nullptr, &Case::sites),
      POLYMER_PORT_SET(ATTS, &Case::atts, nullptr),
      POLYMER_PORT_SET(SEGATTS, &Case::segAtts, nullptr),
      POLYMER_PORT_SET(SITEATTS, &Case::siteAtts, nullptr),
      POLYMER_PORT_SET(SITESEGATTS, &Case::siteSegAtts, nullptr),
      POLYMER_PORT_SET(CATATTS, &Case::catAtts, nullptr),
      POLYMER_PORT_SET(CATSITEATTS, &Case::catSiteAtts, nullptr),
      POLYMER_PORT_SET(RSET, nullptr, &Case::rset),
  };
  return sets;
}
#undef POLYMER_PORT_SET

// The comparison is exact, not case-folded. An unknown name throws, so a misspelt set ends the
// test instead of passing as an empty one.
inline const PortSet& portSetNamed(const std::string& name) {
  for (const PortSet& s : portSetsOfCase())
    if (name == s.name) return s;
  throw std::runtime_error("no port set " + name);
}

// The elements of a connection's set in the case.
inline Names portSet(const Case& c, const std::string& connection, const PortSet& s) {
  // The key must match letter by letter, for example IN_F.Connection("S2").RSET. A key with a
  // typing error is silently ignored and the connection keeps the set of the case.
  auto it = c.portSets.find(connection + "." + s.name);
  if (it != c.portSets.end()) return it->second;
  return s.texts ? c.*s.texts : textsOf(c.*s.integers);
}

inline Sets setsOf(const Case& c) {
  // The component lists of FR(1) and ZN(1) are entered apart from the reactor's: by default they
  // are E, B, A against A, B, C, D. Rows that loop over an element's list therefore cannot pass by
  // using the reactor's list.
  Sets s{{"ComponentList", texts(c.components)},
         {"FR(1).ComponentList", texts(c.elementComponents)},
         {"ZN(1).ComponentList", texts(c.elementComponents)},
         {"POLYMER", texts(c.polymer)},
         {"CATALYST", texts(c.catalyst)},
         {"SEGMENTS", texts(c.segments)},
         {"SEGATTS", texts(c.segAtts)},
         {"ATTS", texts(c.atts)},
         {"SITES", ints(c.sites)},
         {"SITEATTS", texts(c.siteAtts)},
         {"SITESEGATTS", texts(c.siteSegAtts)},
         {"CATATTS", texts(c.catAtts)},
         {"CATSITEATTS", texts(c.catSiteAtts)},
         {"RSET", ints(c.rset)},
         {"POLYMERCONS", texts(c.polymerFeeds)},
         {"CATALYSTCONS", texts(c.catalystFeeds)}};
  auto port = [&](const char* name, const Names& connections) {
    s[std::string(name) + ".ConnectionSet"] = texts(connections);
    for (const auto& k : connections)
      for (const PortSet& p : portSetsOfCase()) {
        Elements e = texts(portSet(c, connectionName(name, k), p));
        // portSet() hands back texts even for SITES and RSET, so the integer mark is put back here
        // from the kind of the set. It also holds for an override that was written as strings.
        e.integers = p.integers != nullptr;
        s[connectionName(name, k) + "." + p.name] = e;
      }
  };
  port("IN_F", c.feeds);
  port("OUT_P", c.products);
  port("OUT_V", c.vapours);
  port("OUT_L", c.liquids);
  return s;
}

// ---- the rows a case states, from the rows' conditions ------------------------------------------

inline Binding bindText(const char* variable, const std::string& value) {
  // The flag in Value tells a text key from an integer one: false here, true in bindInt().
  return {{variable, Value{false, value}}};
}
inline Binding bindInt(const char* variable, int value) {
  return {{variable, Value{true, std::to_string(value)}}};
}
inline Binding operator+(Binding a, const Binding& b) {
  // The left binding is a copy, so neither operand changes. The operands are meant to bind
  // different variables, as i and a do for the catalyst site rows.
  a.insert(b.begin(), b.end());
  return a;
}

// Names compare without regard to case, so "vapor-liquid-liquid" counts as well. The other three
// phase cases have row groups of their own.
inline bool twoLiquids(const Case& c) {
  for (const char* p : {"Liquid-FreeWater", "Liquid-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"})
    if (is(c.phases, p)) return true;
  return false;
}
inline bool carriesPolymer(const Case& c, size_t k) {
  // An outlet marked Liquid1 or Liquid2 carries polymer only if VALIDPOLLIQ admits that liquid:
  // Liquid2 under "L1-only" does not, under "L1-L2" it does. Mixed and Liquid carry it under every
  // setting, and Vapor under none.
  const std::string& phase = c.productPhases[k];
  const std::string& liquids = c.polymerLiquids;
  return (is(phase, "Liquid1") && (is(liquids, "L1-only") || is(liquids, "L1-L2"))) ||
         (is(phase, "Liquid2") && (is(liquids, "L2-only") || is(liquids, "L1-L2"))) || is(phase, "Mixed") ||
         is(phase, "Liquid");
}

// Rows first..last of a file, in order, under a binding.
inline void addRange(Expected& e, const RowFile& f, int first, int last, const Binding& outer = {}) {
  // Both ends are included and every number between them must be in this one file, so a range may
  // not run across two tables.
  for (int n = first; n <= last; ++n) e.add(f[eqn(n)], outer);
}

// Per outlet connection, the rows first..last of the multiport (the product's only when the
// connection carries polymer).
inline void addOutlets(const Case& c, Expected& e, const RowFile& f, int product, int liquid, int vapour,
                       int count, bool vapourToo) {
  // Each of the three numbers starts a block of count rows. With 1068, 1070, 1072 and a count of
  // 2, products take 1068 and 1069, liquids 1070 and 1071, vapours 1072 and 1073. Blocks repeat
  // per connection with k bound to its name.
  for (size_t k = 0; k < c.products.size(); ++k)
    if (carriesPolymer(c, k)) addRange(e, f, product, product + count - 1, bindText("k", c.products[k]));
  for (const auto& k : c.liquids) addRange(e, f, liquid, liquid + count - 1, bindText("k", k));
  if (vapourToo)
    for (const auto& k : c.vapours) addRange(e, f, vapour, vapour + count - 1, bindText("k", k));
}

// Whether every polymer feed's grid holds chain length r: the balances read the feeds' W(r).
inline bool feedsHold(const Case& c, int r) {
  // Without polymer components no feed is read, so a short grid cannot hold a balance back.
  if (c.polymer.empty()) return true;
  // One feed that lacks r is enough to drop the balance for that r. With no polymer feeds the loop
  // does not run and every r passes.
  for (const auto& k : c.polymerFeeds) {
    const Names grid = portSet(c, connectionName("IN_F", k), portSetNamed("RSET"));
    bool found = false;
    for (const auto& g : grid) found = found || g == std::to_string(r);
    if (!found) return false;
  }
  return true;
}

inline void expectSiteFree(const Case& c, Expected& e) {
  const auto& f = attributes();
  // All three options must agree before any link row is due. With reactions disabled, another
  // method or other kinetics, only the outlet and scaling rows further down remain.
  if (is(c.disable, "No") && is(c.method, "Equation") && is(c.kinetics, "Free-Radical")) {
    if (!c.openFR) {
      e.add(f["QZ_Eqn1049"]);
    } else if (twoLiquids(c)) {
      // L1 starts at 1050, L2 at 1053, and every other value at 1056. The last arm also takes "V",
      // so a two-liquid case that reacts in V expects the same rows as one that reacts in L.
      const int first = is(c.rxnPhase, "L1") ? 1050 : is(c.rxnPhase, "L2") ? 1053 : 1056;
      addRange(e, f, first, first + 2);
    } else if (is(c.phases, "Liquid-Only")) {
      addRange(e, f, 1059, 1061);
    } else if (is(c.phases, "Vapor-Only")) {
      addRange(e, f, 1062, 1064);
    } else if (is(c.phases, "Vapor-Liquid")) {
      addRange(e, f, 1065, 1067);
    }
  }
  addOutlets(c, e, f, 1068, 1070, 1072, 2, is(c.disengage, "Yes"));
  // Named by literal keys: stated only where the elements exist.
  if (holds(c.scales, "ZMOM") && holds(c.atts, "ZMOM")) e.add(f["QZ_Eqn1074"]);
  if (holds(c.scales, "SFLOW") && holds(c.segAtts, "SFLOW")) e.add(f["QZ_Eqn1075"]);
  if (holds(c.atts, "SMOM") && holds(c.scales, "SMOM")) e.add(f["QZ_Eqn1076"]);
}

inline void expectSites(const Case& c, Expected& e) {
  {
    const auto& f = balances();
    const bool reacting = is(c.disable, "No");
    if (is(c.init, "No")) {
      for (int i : c.sites) {
        const Binding site = bindInt("i", i);
        // The rows come in pairs, odd with reactions and even without. They are added site by
        // site: for sites 1 and 2 the order is 1077, 1079, 1081 for site 1, then the same three
        // for site 2.
        e.add(f[reacting ? "QZ_Eqn1077" : "QZ_Eqn1078"], site)
            .add(f[reacting ? "QZ_Eqn1079" : "QZ_Eqn1080"], site)
            .add(f[reacting ? "QZ_Eqn1081" : "QZ_Eqn1082"], site);
      }
      e.add(f[reacting ? "QZ_Eqn1083" : "QZ_Eqn1084"]);
    } else {
      // Initialisation tells three feed counts apart: none, exactly one, whose name is bound to k,
      // and several, where the rows are added per site.
      if (c.polymerFeeds.empty()) {
        addRange(e, f, 1085, 1086);
      } else if (c.polymerFeeds.size() == 1) {
        addRange(e, f, 1087, 1088, bindText("k", c.polymerFeeds[0]));
      } else {
        for (int i : c.sites) addRange(e, f, 1089, 1090, bindInt("i", i));
      }
      // Unlike the polymer feeds, catalyst feeds have only two arms: none and several share rows
      // 1093 and 1094.
      if (c.catalystFeeds.size() == 1)
        addRange(e, f, 1091, 1092, bindText("k", c.catalystFeeds[0]));
      else
        addRange(e, f, 1093, 1094);
    }
    // These rows, and 1098 after them, are due whether or not the reactor initialises or reacts.
    for (int i : c.sites) addRange(e, f, 1095, 1097, bindInt("i", i));
    e.add(f["QZ_Eqn1098"]);
  }
  if (is(c.disable, "No")) {
    const auto& f = rates();
    if (is(c.method, "Procedure")) {
      if (c.reactions.empty()) addRange(e, f, 1099, 1103);  // else a call, checked as a call
    } else if (is(c.method, "Equation") && is(c.kinetics, "Zeigler Natta")) {
      // An unnamed structure gives the zero-rate rows 1114 to 1118 whatever the phases are,
      // because the phase is looked at only once a structure is open.
      if (!c.openZN) {
        addRange(e, f, 1114, 1118);
      } else {
        // The site is the outer loop: sites 1 and 2 with CSA and CSB give (1, CSA), (1, CSB), (2,
        // CSA), (2, CSB).
        for (int i : c.sites)
          for (const auto& a : c.catSiteAtts) addRange(e, f, 1119, 1120, bindInt("i", i) + bindText("a", a));
        for (const auto& a : c.catAtts) addRange(e, f, 1121, 1122, bindText("a", a));
        // Vapor-Only has no arm here, so such a case keeps just the catalyst links 1119 to 1122.
        if (twoLiquids(c)) {
          const int first = is(c.rxnPhase, "L1") ? 1123 : is(c.rxnPhase, "L2") ? 1125 : 1127;
          addRange(e, f, first, first + 1);
        } else if (is(c.phases, "Vapor-Liquid")) {
          addRange(e, f, 1129, 1130);
        } else if (is(c.phases, "Liquid-Only")) {
          addRange(e, f, 1131, 1132);
        }
      }
    }
  }
  const auto& f = averages();
  // Four rows per connection this time: 1133 to 1136 for products, 1137 to 1140 for liquids, 1141
  // to 1144 for vapours.
  addOutlets(c, e, f, 1133, 1137, 1141, 4, is(c.disengage, "Yes"));
  // Named by literal keys: stated only where the elements exist.
  if (holds(c.scales, "SZMOM") && holds(c.siteAtts, "SZMOM")) e.add(f["QZ_Eqn1145"]);
  if (holds(c.scales, "SSFLOW") && holds(c.siteSegAtts, "SSFLOW")) e.add(f["QZ_Eqn1146"]);
  if (holds(c.siteAtts, "SSMOM") && holds(c.scales, "SSMOM")) e.add(f["QZ_Eqn1147"]);
}

inline void expectAverages(const Case& c, Expected& e) {
  const auto& f = averages();
  e.add(f["QZ_Eqn1148"]);
  // Either attribute is enough, so a case must drop both SMOM and SSMOM to reach row 1151.
  if (holds(c.atts, "SMOM") || holds(c.siteAtts, "SSMOM"))
    addRange(e, f, 1149, 1150);
  else
    e.add(f["QZ_Eqn1151"]);
  if (!is(c.distribution, "On")) return;
  // The distribution has a wider vapour condition than the attribute rows: a Vapor-Only reactor
  // passes W to its vapour outlets even without disengagement.
  addOutlets(c, e, f, 1152, 1153, 1154, 1, is(c.disengage, "Yes") || is(c.phases, "Vapor-Only"));
  const bool reacting = is(c.disable, "No") && is(c.method, "Equation");
  const bool gpc = is(c.gpc, "On");
  auto balance = [&](const char* name, int r) {
    if (feedsHold(c, r)) e.add(f[name], bindInt("r", r));
  };
  // A reacting case whose structure is not open matches none of the three arms, because the last
  // one needs reacting to be false. W then gets no balance at all.
  if (reacting && c.openFR && is(c.kinetics, "Free-Radical")) {
    for (int r : c.rset) {
      e.add(f[gpc ? "QZ_Eqn1155" : "QZ_Eqn1156"], bindInt("r", r));
      balance("QZ_Eqn1157", r);
    }
  } else if (reacting && c.openZN && is(c.kinetics, "Zeigler Natta")) {
    for (int i : c.sites) {
      // Without segments the row reads no SSFLOW element of the site segments, so the scale alone
      // is enough. With segments both must exist.
      if (holds(c.scales, "SSFLOW") && (c.segments.empty() || holds(c.siteSegAtts, "SSFLOW")))
        e.add(f["QZ_Eqn1159"], bindInt("i", i));
      // Only i is bound. The chain lengths are left to the row's own loop, so an empty RSET makes
      // it state nothing.
      e.add(f[gpc ? "QZ_Eqn1160" : "QZ_Eqn1161"], bindInt("i", i));
    }
    for (int r : c.rset) {
      e.add(f["QZ_Eqn1162"], bindInt("r", r));
      balance("QZ_Eqn1163", r);
    }
  } else if (!reacting) {
    for (int r : c.rset) balance("QZ_Eqn1164", r);
  }
}

inline Expected expectedFor(const Case& c) {
  Expected e(setsOf(c));
  if (is(c.polymerInProduct, "No")) return e;
  // The two branches cover the rows up to 1147 and exclude each other; the averages follow in
  // both.
  if (c.sites.empty())
    expectSiteFree(c, e);
  else
    expectSites(c, e);
  expectAverages(c, e);
  return e;
}

// ---- the reactor of a case ----------------------------------------------------------------------

class PolymerEquations : public reactor::ReactorTest {
 protected:
  void TearDown() override {
    // The reactor goes first, while the structures it names are still alive. Member order alone
    // would do the opposite, since structures is declared after r and would be destroyed before
    // it.
    r.reset();
    structures.clear();
    ReactorTest::TearDown();
  }

  // Makes the reactor of the case, runs the lifecycle and returns what the reactor stated; the host's
  // cross-check must pass, and the problems recorded while stating must be the ones given.
  const tekmo::ModelEquations& state(const Case& c, const Names& expectedProblems = {}) {
    // A test may call this many times, so each call first undoes the last one. The returned
    // equations belong to the reactor in r: a reference from an earlier call dangles after this
    // line.
    r.reset();
    structures.clear();
    testsupport::resetHost();
    std::string why;
    auto& sheet = tekmo::flowsheet();
    // The globals and structures are put on the flowsheet after the reset and before the reactor
    // exists, so that OPENFR and OPENZN have something to name when they are set.
    EXPECT_TRUE(sheet.SetGlobalText("DISTRIBUTION", c.distribution.c_str(), &why)) << why;
    EXPECT_TRUE(sheet.SetGlobalText("GPC", c.gpc.c_str(), &why)) << why;
    QZ_ZNGLOBAL* zn = nullptr;
    if (c.openFR) {
      structures.emplace_back(held(new QZ_FRGLOBAL2(true, nullptr)));
      EXPECT_TRUE(sheet.AddStructure("FR1", structures.back().get(), &why)) << why;
    }
    if (c.openZN) {
      zn = new QZ_ZNGLOBAL(true, nullptr);
      structures.emplace_back(held(zn));
      EXPECT_TRUE(sheet.AddStructure("ZN1", zn, &why)) << why;
      reactor::setText(zn->CATSET, literal(c.catalyst).c_str());
    }
    r = std::make_unique<reactor::Reactor>();
    QZ_VORTA3& x = **r;
    using reactor::setText;
    setText(x.ComponentList, literal(c.components).c_str());
    setText(x.POLYMER_IN_PRODUCT, c.polymerInProduct.c_str());
    setText(x.VALIDPHASES, c.phases.c_str());
    setText(x.INIT, c.init.c_str());
    setText(x.DISABLEREACS, c.disable.c_str());
    setText(x.POLMETHOD, c.method.c_str());
    setText(x.POLKINETICS, c.kinetics.c_str());
    setText(x.POLRXNPHASE, c.rxnPhase.c_str());
    setText(x.VALIDPOLLIQ, c.polymerLiquids.c_str());
    setText(x.DISENGSWT, c.disengage.c_str());
    if (c.openFR) setText(x.OPENFR, "FR1");
    if (c.openZN) setText(x.OPENZN, "ZN1");
    setText(x.POLYMER, literal(c.polymer).c_str());
    setText(x.CATALYST, literal(c.catalyst).c_str());
    setText(x.POLYMERCONS, literal(c.polymerFeeds).c_str());
    setText(x.CATALYSTCONS, literal(c.catalystFeeds).c_str());
    setText(x.POLSCALESET, literal(c.scales).c_str());
    setText(x.REACTIONSET, literal(textsOf(c.reactions)).c_str());
    for (const PortSet& s : portSetsOfCase())
      setText(s.ofReactor(x), literal(s.texts ? c.*s.texts : textsOf(c.*s.integers)).c_str());
    auto connect = [&](auto& port, const char* name, const Names& list) {
      for (const auto& k : list) {
        // A failed assertion leaves only this lambda, not state(), so the case goes on with the
        // connections made so far and the test is marked as failed.
        auto* made = dynamic_cast<QZ_MATERIALPORTRP*>(port.CreateConnectionPort(k.c_str(), 0));
        ASSERT_NE(made, nullptr) << k;
        for (const PortSet& s : portSetsOfCase())
          setText(s.ofPort(*made), literal(portSet(c, connectionName(name, k), s)).c_str());
      }
    };
    connect(x.IN_F, "IN_F", c.feeds);
    connect(x.OUT_P, "OUT_P", c.products);
    connect(x.OUT_V, "OUT_V", c.vapours);
    connect(x.OUT_L, "OUT_L", c.liquids);
    Names problems;
    tekmo::prepare(x, problems);
    // The elements of P_OUTPHASE, FR and ZN are looked up only after the first prepare(). One that
    // does not exist gives null and is passed over, as with ZN(1) in a case that does not make it.
    for (size_t k = 0; k < c.products.size(); ++k)
      if (auto* phase = dynamic_cast<QZ_VarParamProp*>(x.P_OUTPHASE.Find(c.products[k].c_str())))
        setText(*phase, c.productPhases[k].c_str());
    if (auto* fr = dynamic_cast<QZ_ModelType*>(x.FR.Find(1)))
      setText(fr->ComponentList, literal(c.elementComponents).c_str());
    if (auto* element = dynamic_cast<QZ_ZIEGLERNATTA4*>(x.ZN.Find(1))) {
      setText(element->ComponentList, literal(c.elementComponents).c_str());
      setText(element->ZN, "ZN1");
      setText(element->SITES, literal(textsOf(c.sites)).c_str());
      setText(element->CATATTS, literal(c.catAtts).c_str());
      setText(element->CATSITEATTS, literal(c.catSiteAtts).c_str());
    }
    tekmo::prepare(x, problems);  // the elements' arrays follow what was set on them
    tekmo::recorder().clear();    // elements that this case does not make were looked for
    tekmo::stateEquations(x, problems);
    EXPECT_EQ(problems, Names{});
    EXPECT_EQ(tekmo::crossCheck(x.Equations(), &x), Names{});
    // The call is qualified because the local list problems hides the method of that name. The two
    // differ: the local list comes from preparing and stating, the method gives what the host
    // recorded.
    EXPECT_EQ(reactor::ReactorTest::problems(), expectedProblems);
    return x.Equations();
  }

  void expectCase(const Case& c, const Names& expectedProblems = {}) {
    const tekmo::ModelEquations& stated = state(c, expectedProblems);
    // The expectation is worked out from the case alone and never reads the reactor, so a mistake
    // in the reactor's conditions cannot carry over into it.
    expectStated(stated, r->get(), allFiles(), expectedFor(c));
  }

  // The names stated from the files, in order.
  Names stated() const {
    Names out;
    for (const auto& eq : (*r)->Equations().equations())
      for (const RowFile* f : allFiles())
        if (f->has(eq.name)) out.push_back(eq.name);
    return out;
  }
  // A row stated over a set counts once per element, so a balance over four chain lengths counts
  // four.
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& eq : (*r)->Equations().equations()) n += eq.name == name;
    return n;
  }

  static QZ_ModelType* held(QZ_ModelType* m) {
    // The reference taken here is the one that Release gives back when the unique_ptr lets go;
    // without it that release would drop a reference the test never owned.
    m->AddRef();
    return m;
  }
  struct Release {
    void operator()(QZ_ModelType* m) const { m->Release(); }
  };
  std::unique_ptr<reactor::Reactor> r;
  std::vector<std::unique_ptr<QZ_ModelType, Release>> structures;
};

}  // namespace polymer_equations
