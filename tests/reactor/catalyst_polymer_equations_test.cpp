// The reactor's statements from the catalyst attributes on: without polymer the catalyst attributes
// and nothing after them; with polymer the bubble point, surface tensions, outflow and moments, the
// reaction volume, the site-free attribute balances and the rate procedure or zero rates. Which rows a
// case states is worked out here from the rows' conditions, apart from the library; the call sites of
// every procedure in these and the earlier groups are checked whole.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/procedure.h"
#include "host/recorder.h"
#include "tests/reactor/outlet_polymer_case.h"

namespace {

using namespace reactor::late;

const RowFile& catalyst() {
  static const RowFile f("reactor_catalyst_attributes.rows");
  return f;
}
const RowFile& polymer() {
  static const RowFile f("reactor_polymer_outflow.rows");
  return f;
}
const RowFile& rates() {
  static const RowFile f("reactor_polymer_rates.rows");
  return f;
}
const std::vector<const RowFile*>& files() {
  static const std::vector<const RowFile*> all = {&catalyst(), &polymer(), &rates()};
  return all;
}

void addAll(Expected& e, const RowFile& f, std::initializer_list<int> rows, const Binding& outer = {}) {
  for (int n : rows) e.add(f[eqn(n)], outer);
}

// ---- the rows a case states, from the tables' conditions -----------------------------------------

void expectCatalyst(const Case& c, Expected& e) {
  const auto& f = catalyst();
  if (c.catalystCons.empty()) return;
  if (is(c.init, "No")) {
    addAll(e, f, {958, 959});
  } else if (c.catalystCons.size() == 1) {
    addAll(e, f, {960, 961}, bind("k", c.catalystCons[0]));
  } else {
    addAll(e, f, {962, 963});
  }
  addAll(e, f, {964, 965});
  for (size_t k = 0; k < c.products.size(); ++k) {
    const std::string& ph = c.productPhases[k];
    const bool carries = (is(ph, "Liquid1") && oneOf(c.validCatLiq, {"L1-only", "L1-L2"})) ||
                         (is(ph, "Liquid2") && oneOf(c.validCatLiq, {"L2-only", "L1-L2"})) ||
                         is(ph, "Mixed") || is(ph, "Liquid");
    if (carries) addAll(e, f, {966, 967}, bind("k", c.products[k]));
  }
  for (const auto& k : c.liquids) addAll(e, f, {968, 969}, bind("k", k));
  if (is(c.disengage, "Yes"))
    for (const auto& k : c.vapours) addAll(e, f, {970, 971}, bind("k", k));
}

void expectPolymer(const Case& c, Expected& e) {
  const auto& f = polymer();
  const std::string& ph = c.phases;
  const bool dynamic = is(c.init, "No");
  if (!c.vapours.empty() && oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"}))
    addAll(e, f, {973, 974, 975});
  if (is(c.disengage, "Yes")) {
    addAll(e, f, {976, 977, 980});
    if (is(ph, "Vapor-Liquid")) addAll(e, f, {981, 982, 984});
    if (oneOf(ph, {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}))
      addAll(e, f, {985, 986, 988, 989, 990, 992});
  }
  // PLIQ(1) and PFLASH2(1) exist only without true components.
  const bool plain = is(c.trueComps, "No");
  if (is(ph, "Vapor-Only")) {
    if (dynamic) e.add(f["QZ_Eqn993"]);
    addAll(e, f, {994, 995, 996});
  } else if (is(ph, "Liquid-Only")) {
    if (dynamic) e.add(f["QZ_Eqn997"]);
    if (plain) addAll(e, f, {998, 999, 1000});
  } else if (oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid"})) {
    if (dynamic) e.add(f["QZ_Eqn1001"]);
    if (is(ph, "Liquid-FreeWater"))
      addAll(e, f, {1002, 1003, 1004});
    else
      addAll(e, f, {1005, 1006, 1007});
  } else if (oneOf(ph, {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"})) {
    if (dynamic) e.add(f["QZ_Eqn1008"]);
    if (is(ph, "Vapor-Liquid") && plain) addAll(e, f, {1009, 1010, 1011});
    if (is(ph, "Vapor-Liquid-FreeWater")) addAll(e, f, {1012, 1013, 1014});
    if (is(ph, "Vapor-Liquid-Liquid")) addAll(e, f, {1015, 1016, 1017});
  }
  if (is(c.init, "Yes")) e.add(f[c.polymerCons.empty() ? "QZ_Eqn1018" : "QZ_Eqn1019"]);
}

void expectRates(const Case& c, Expected& e) {
  const auto& f = rates();
  const std::string& ph = c.phases;
  const bool rx = is(c.disableReacs, "No");
  const bool twoLiquids =
      oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"});
  if (rx) {
    e.add(f["QZ_Eqn1020"]);
    if (is(ph, "Vapor-Only")) e.add(f["QZ_Eqn1021"]);
    if (is(ph, "Liquid-Only")) e.add(f["QZ_Eqn1022"]);
    if (is(ph, "Vapor-Liquid")) e.add(f["QZ_Eqn1023"]);
    if (twoLiquids && is(c.polRxnPhase, "L")) e.add(f["QZ_Eqn1024"]);
    if (twoLiquids && is(c.polRxnPhase, "L1")) e.add(f["QZ_Eqn1025"]);
    if (twoLiquids && is(c.polRxnPhase, "L2")) e.add(f["QZ_Eqn1026"]);
  }
  if (!c.sites.empty()) return;
  if (is(c.init, "No")) {
    e.add(f[rx ? "QZ_Eqn1027" : "QZ_Eqn1028"]).add(f[rx ? "QZ_Eqn1029" : "QZ_Eqn1030"]);
  } else if (c.polymerCons.empty()) {
    addAll(e, f, {1031, 1032});
  } else if (c.polymerCons.size() == 1) {
    addAll(e, f, {1033, 1034}, bind("k", c.polymerCons[0]));
  } else {
    addAll(e, f, {1035, 1036});
  }
  addAll(e, f, {1037, 1038});
  if (!rx) return;
  if (is(c.polMethod, "Procedure") && c.reactionSet.empty()) addAll(e, f, {1039, 1040, 1041});
  if (is(c.polMethod, "Equation") && is(c.polKinetics, "Free-Radical")) addAll(e, f, {1047, 1048});
}

Expected expectedFor(const Case& c) {
  Expected e(setsOf(c));
  if (is(c.polymerInProduct, "No")) {
    expectCatalyst(c, e);
  } else {
    expectPolymer(c, e);
    expectRates(c, e);
  }
  return e;
}

// A polymer case: two polymer components among four, two segments, attributes of both kinds.
Case polymerCase() {
  Case c;
  c.polymerInProduct = "Yes";
  c.components = {"A", "B", "P1", "P2"};
  c.polymer = {"P1", "P2"};
  c.segments = {"S1", "S2"};
  c.atts = {"ZMOM", "SMOM"};
  c.segAtts = {"SFLOW", "LEN"};  // the scaled attributes name ZMOM, SMOM and SFLOW
  c.feeds = {"F1"};
  c.polymerCons = {"F1"};
  return c;
}

// A catalyst case without polymer: one catalyst on two sites with attributes of both kinds.
Case catalystCase() {
  Case c;
  c.components = {"A", "B", "CAT"};
  c.catalyst = {"CAT"};
  c.feeds = {"F1", "F2"};
  c.catalystCons = {"F1"};
  c.sites = {1, 2};
  c.catAtts = {"CZMOM"};
  c.catSiteAtts = {"CSFRAC", "CSMOM"};
  return c;
}

class CatalystPolymerEquations : public LateEquations {
 protected:
  void expectCase(const Case& c) {
    const tekmo::ModelEquations& stated = state(c);
    expectStated(stated, r->get(), files(), expectedFor(c));
    EXPECT_EQ(calls(), expectedCalls(c));
    for (const auto& eq : stated.equations()) reached.insert(eq.name);
  }
  // The rows of the files that no case so far stated.
  std::vector<std::string> missed(const std::vector<const RowFile*>& of) const {
    std::vector<std::string> out;
    for (const RowFile* f : of)
      for (const Row& row : f->rows())
        if (!row.condition && !reached.count(row.name)) out.push_back(row.name);
    return out;
  }
  // The last equation the reactor stated.
  std::string last() const {
    const auto& eqs = (*r)->Equations().equations();
    return eqs.empty() ? "" : eqs.back().name;
  }

  std::set<std::string> reached;
};

TEST(CatalystPolymerEquationRows, TheFilesHoldEveryStatementOnce) {
  size_t rows = 0;
  for (const RowFile* f : files()) rows += f->rows().size();
  EXPECT_EQ(rows, 14u + 42u + 24u);
}

// Without polymer the catalyst attributes are the last statements: dynamic, from one feed or from
// several; the product outlets by their phase and the liquids the catalyst may take; the vapour outlets
// only with disengagement. Without a catalyst feed nothing at all from the catalyst outflow on.
TEST_F(CatalystPolymerEquations, WithoutPolymerTheCatalystAttributesEndTheEquations) {
  struct Row {
    const char* init;
    std::vector<std::string> catalystCons;
    const char* validCatLiq;
    const char* disengage;
  };
  const Row table[] = {
      {"No", {"F1"}, "L1-only", "No"},       {"Yes", {"F1"}, "L2-only", "Yes"},
      {"Yes", {"F1", "F2"}, "L1-L2", "Yes"}, {"No", {"F2", "F1"}, "l1-l2", "No"},
      {"Yes", {}, "L1-only", "Yes"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(std::string("INIT ") + row.init + ", " + std::to_string(row.catalystCons.size()) +
                 " feeds, " + row.validCatLiq);
    Case c = catalystCase();
    c.init = row.init;
    c.catalystCons = row.catalystCons;
    c.validCatLiq = row.validCatLiq;
    c.disengage = row.disengage;
    c.products = {"P1", "P2", "P3", "P4"};
    c.productPhases = {"Liquid1", "Liquid2", "Vapor", "Mixed"};
    c.liquids = {"L1"};
    c.vapours = {"V1"};
    expectCase(c);
    if (row.catalystCons.empty()) {
      // Nothing from the catalyst outflow on: the liquid volume's statement ends the reactor's.
      EXPECT_EQ(last(), "QZ_Eqn943");
    } else {
      EXPECT_TRUE(catalyst().has(last())) << last();
    }
  }
  EXPECT_EQ(missed({&catalyst()}), std::vector<std::string>{});
}

// With one catalyst feed at initialisation, only the attributes the feed has too; holdups and outflow
// once per catalyst component, dynamic or initialised.
TEST_F(CatalystPolymerEquations, OneCatalystFeedGivesTheAttributesItHas) {
  Case c = catalystCase();
  c.init = "Yes";
  c.connectionAttsSet = true;
  c.connectionAtts = {"CSMOM"};  // the feed's site attributes and scalar attributes alike
  c.components = {"A", "CAT", "CAT2"};
  c.catalyst = {"CAT", "CAT2"};
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn960"), 2u);  // two sites, one shared site attribute
  EXPECT_EQ(count("QZ_Eqn961"), 0u);
  EXPECT_EQ(count("QZ_Eqn964"), 2u * 2 * 2);
  EXPECT_EQ(count("QZ_Eqn957"), 2u);  // the outflow once per catalyst component too
  c.init = "No";
  c.phases = "Liquid-Only";
  c.connectionAttsSet = false;  // the feeds' attributes are read in the balances
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn955"), 2u);
}

// The whole polymer branch: every phase case, dynamic or initialised, with and without disengagement,
// a vapour outlet or not, reactions on or off, by procedure or equations, the polymer feeds varying.
TEST_F(CatalystPolymerEquations, WithPolymerEveryCaseStatesExactlyTheRowsWhoseConditionsHold) {
  const char* const phases[] = {
      "Vapor-Only",   "Liquid-Only",         "Liquid-FreeWater",      "Liquid-Liquid",
      "Vapor-Liquid", "vapor-liquid-liquid", "Vapor-Liquid-FreeWater"};
  const std::vector<std::vector<std::string>> feeds = {{}, {"F1"}, {"F1", "F2"}};
  const char* const reactionPhases[] = {"L", "L1", "L2", "V"};
  int n = 0;
  for (const char* ph : phases)
    for (const char* init : {"No", "Yes"})
      for (const char* disengage : {"No", "Yes"})
        for (const char* method : {"Procedure", "Equation"}) {
          Case c = polymerCase();
          c.phases = ph;
          c.init = init;
          c.disengage = disengage;
          c.polMethod = method;
          c.disableReacs = n % 5 == 4 ? "Yes" : "No";
          c.polRxnPhase = reactionPhases[n % 4];
          c.reactionSet = n % 3 ? std::vector<int>{1, 2} : std::vector<int>{};
          c.feeds = {"F1", "F2"};
          c.polymerCons = feeds[n % 3];
          c.vapours = n % 2 ? std::vector<std::string>{"V1"} : std::vector<std::string>{};
          c.products = {"P1"};
          c.liquids = n % 4 ? std::vector<std::string>{"L1"} : std::vector<std::string>{};
          ++n;
          SCOPED_TRACE(std::string(ph) + ", INIT " + init + ", DISENGSWT " + disengage + ", " + method +
                       ", case " + std::to_string(n));
          expectCase(c);
          if (HasFailure()) return;
        }
  EXPECT_EQ(missed({&polymer(), &rates()}), std::vector<std::string>{});
}

// Catalyst sites: the rates and volume but no site-free attribute; the catalyst outflow runs on the
// polymer alone. Without a named free-radical structure the zero rates; with Ziegler-Natta kinetics
// none.
TEST_F(CatalystPolymerEquations, SitesAndKineticsChooseTheAttributeStatements) {
  Case c = polymerCase();
  c.sites = {1};
  c.catalyst = {"A"};
  c.polymerCons = {};
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn956"), 1u);
  EXPECT_EQ(count("QZ_Eqn1037"), 0u);
  c = polymerCase();
  c.polMethod = "Equation";
  c.polKinetics = "Zeigler Natta";
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn1047"), 0u);
  // Each polymer component states the outflow and each attribute holdup again.
  EXPECT_EQ(count("QZ_Eqn1008"), 2u);
  EXPECT_EQ(count("QZ_Eqn1037"), 2u * 2);
}

// With true components the liquid-only and vapour-liquid reactors have no PLIQ(1) and PFLASH2(1): their
// moment statements are not stated, in either operation, and the host records each missing element.
TEST_F(CatalystPolymerEquations, MomentsOfAMissingElementAreSkippedAndRecorded) {
  for (const char* phases : {"Liquid-Only", "Vapor-Liquid"}) {
    SCOPED_TRACE(phases);
    Case c = polymerCase();
    c.phases = phases;
    c.trueComps = "Yes";
    const std::string element = is(phases, "Liquid-Only") ? "PLIQ" : "PFLASH2";
    // Three statements, looked for by the registration and by the emission.
    c.expectedProblems.assign(6, element + ": (1) error: no element at " + element + "(1)");
    expectCase(c);  // the cross-check included
    EXPECT_EQ(count("QZ_Eqn" + std::string(element == "PLIQ" ? "998" : "1009")), 0u);
  }
}

}  // namespace

namespace {

// Every call site of the reactor's groups from the vent on, once: class, routine, mode and arguments
// in order (as the call describes itself), identifier, and whether the class takes the component
// list. Two components A and P (the polymer), two segments S and T, one scalar and two segment
// attributes, one reaction.
TEST_F(CatalystPolymerEquations, EveryCallSiteHasItsClassModeArgumentsAndIdentifier) {
  struct Site {
    int32_t id;
    bool list;
    std::string call;
  };
  const std::string Z = R"([2: Z("A"), Z("P")])", Y = R"([2: Y("A"), Y("P")])", X = R"([2: X("A"), X("P")])";
  const std::string S = R"([2: SFLOWC("S"), SFLOWC("T")])";
  // Two-dimensional arrays pass the segment index fastest.
  auto bySegment = [](const char* array) {
    std::string e;
    for (const char* a : {"SFLOW", "LEN"})
      for (const char* s : {"S", "T"})
        e += std::string(e.empty() ? "" : ", ") + array + "(\"" + s + "\", \"" + a + "\")";
    return "[2x2: " + e + "]";
  };
  auto rates = [&](const std::string& v) {
    return "QZProc_PREACTIONP_MOL VX55IF_gpiprxn@pbx mode 0 in (T, P, [2: " + v + "(\"A\"), " + v +
           "(\"P\")], [1: POLSCALAR(\"ZMOM\")], " + bySegment("POLSEG") +
           ", [1: REACTIONS(1)]) out ([2: RI(\"A\"), RI(\"P\")], [1: RSCALAR(\"ZMOM\")], " +
           bySegment("RSEG") + ")";
  };
  auto tension = [&](const char* w, const char* out) {
    return std::string("QZProc_PSURF_TENS VX55IF_gpidltx@pbx mode 0 in (T, P, [2: ") + w + "(\"A\"), " + w +
           "(\"P\")]) out (" + out + ")";
  };
  const std::map<std::string, Site> sites = {
      {"QZ_Eqn767",
       {394753200, true,
        "QZProc_PFLASHTV VX55IF_gpi2tv@pbx mode 100 in (T, VFBUB, " + Z + ") out (PBUB, " + Y + ", " + X +
            ", HVBUB, HLBUB)"}},
      {"QZ_Eqn768",
       {394750064, true,
        "QZProc_PDENS_MOL_VAP VX55IF_gpidvmx@pbx mode 0 in (T, PBUB, " + Y + ") out (RHOV)"}},
      {"QZ_Eqn941",
       {394758464, true, "QZProc_PVTVOL VX55IF_spvtvol@Runvex mode 0 in (L, DIAM, HTYPE) out (V)"}},
      {"QZ_Eqn942",
       {394762384, false,
        "QZProc_PLEVVES VX55IF_splevv@Runvex mode 0 in (LEVEL, L, DIAM, VSTYPE, HTYPE) out (VL_WITH_CAT)"}},
      {"QZ_Eqn948",
       {394759248, false,
        "QZProc_PLEVVES VX55IF_splevv@Runvex mode 0 in (LEVEL2, L, DIAM, VSTYPE, HTYPE) out (VL2_WITH_CAT)"}},
      {"QZ_Eqn972",
       {394781872, true,
        "QZProc_PFLASHTVP VX55IF_gpip2tv@pbx mode 100 in (T, VFBUB, " + Z + ", ZMOMC, " + S +
            ", SMOMC) out (PBUB, " + Y + ", " + X + ", HVBUB, HLBUB)"}},
      {"QZ_Eqn978",
       {394782432, true,
        R"(QZProc_PDENS_MOL_LIQP VX55IF_gpipden@pbx mode 0 in (T, P, [2: X2_("A"), X2_("P")], ZMOMC, )" + S +
            ", SMOMC) out (RHOPOL)"}},
      {"QZ_Eqn979",
       {394779296, true,
        R"(QZProc_PMOLWEIGHTS_SEG VX55IF_gpizsp@pbx mode 0 in () out ([2: MWSEGS("S"), MWSEGS("T")]))"}},
      {"QZ_Eqn983", {394784336, true, tension("X_", "GAMMA_NP")}},
      {"QZ_Eqn987", {394783440, true, tension("X1_", "GAMMA_NP1")}},
      {"QZ_Eqn991", {394783552, true, tension("X_", "GAMMA_NP")}},
      {"QZ_Eqn1042", {394790608, true, rates("Z")}},
      {"QZ_Eqn1043", {394787360, true, rates("X")}},
      {"QZ_Eqn1044", {394789264, true, rates("X")}},
      {"QZ_Eqn1045", {394789600, true, rates("X1")}},
      {"QZ_Eqn1046", {394789040, true, rates("X2")}},
  };
  struct Setting {
    const char* phases;
    const char* polymer;
    const char* reactionPhase;
  };
  const Setting settings[] = {
      {"Liquid-Only", "No", "L"},          {"Liquid-Liquid", "No", "L"},
      {"Liquid-Only", "Yes", "L"},         {"Vapor-Liquid", "Yes", "L"},
      {"Vapor-Liquid-Liquid", "Yes", "L"}, {"Vapor-Liquid-Liquid", "Yes", "L1"},
      {"Liquid-FreeWater", "Yes", "L2"},
  };
  std::map<std::string, Site> seen;
  for (const Setting& s : settings) {
    SCOPED_TRACE(std::string(s.phases) + ", polymer " + s.polymer + ", " + s.reactionPhase);
    Case c = polymerCase();
    c.polymerInProduct = s.polymer;
    c.phases = s.phases;
    c.polRxnPhase = s.reactionPhase;
    c.components = {"A", "P"};
    c.polymer = {"P"};
    c.segments = {"S", "T"};
    c.atts = {"ZMOM"};
    c.segAtts = {"SFLOW", "LEN"};
    c.reactionSet = {1};
    c.disengage = "Yes";
    c.vapours = {"V1"};
    expectCase(c);
    for (const tekmo::Event* e : events(tekmo::EventKind::Procedure)) {
      if (e->outcome != "equation" || e->stmt != 1) continue;  // a call describes itself at its first output
      const std::string site = e->name.substr(0, e->name.find('['));
      if (!sites.count(site)) continue;
      bool list = false;
      for (const auto& eq : (*r)->Equations().equations())
        if (eq.procedure && eq.callName == site) list = eq.procedure->ComponentListName() != nullptr;
      seen[site] = Site{static_cast<int32_t>(e->number), list, e->detail};
    }
  }
  ASSERT_EQ(seen.size(), sites.size());
  for (const auto& [name, site] : sites) {
    SCOPED_TRACE(name);
    const Site& found = seen[name];
    EXPECT_EQ(found.id, site.id);
    EXPECT_EQ(found.list, site.list);
    EXPECT_EQ(found.call, site.call);
  }
}

}  // namespace

namespace {

// Without segments the segment molar weights are still asked for, as an array of size 0; a two-liquid
// reactor whose polymer reacts in the vapour states no reaction volume and calls no rate procedure.
TEST_F(CatalystPolymerEquations, EmptySegmentsAndAVapourReactionPhase) {
  Case c = polymerCase();
  c.segments = {};
  c.disengage = "Yes";
  c.phases = "Vapor-Liquid-Liquid";
  c.polRxnPhase = "V";
  c.reactionSet = {1};
  expectCase(c);
  // The segment weights' call is made in both operations and states no equation.
  expectEmptyCallCountedAndStated("VX55IF_gpizsp@pbx",
                                  "QZProc_PMOLWEIGHTS_SEG VX55IF_gpizsp@pbx mode 0 in () out ([0])", 347,
                                  "QZ_Eqn979");
  EXPECT_EQ(outputsOf("QZ_Eqn979"), 0u);
  size_t empty = 0;
  for (const auto& call : (*r)->Equations().procedureCalls())
    empty += call.begin == call.end && call.offset == 347;
  EXPECT_EQ(empty, 1u);
  for (const char* call : {"QZ_Eqn1044", "QZ_Eqn1045", "QZ_Eqn1046"}) EXPECT_EQ(outputsOf(call), 0u) << call;
  EXPECT_EQ(count("QZ_Eqn1024") + count("QZ_Eqn1025") + count("QZ_Eqn1026"), 0u);
}

}  // namespace
