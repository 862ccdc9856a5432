// The reactor's statements from the catalyst deactivation to the catalyst outflow held against the rows
// of their tables: deactivation, bubble-point vent, outlet pressures and temperatures, outlet states,
// the feeds' reverse-flow state, vessel volume and levels, distribution points, catalyst outflow.
// Which rows a case states is worked out here from the rows' conditions, apart from the library.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/recorder.h"
#include "tests/reactor/outlet_polymer_case.h"

namespace {

using namespace reactor::late;

const RowFile& vent() {
  static const RowFile f("reactor_vent_outlet_ports.rows");
  return f;
}
const RowFile& states() {
  static const RowFile f("reactor_outlet_states.rows");
  return f;
}
const RowFile& reverse() {
  static const RowFile f("reactor_reverse_flow.rows");
  return f;
}
const RowFile& vessel() {
  static const RowFile f("reactor_vessel_catalyst_outflow.rows");
  return f;
}
const std::vector<const RowFile*>& files() {
  static const std::vector<const RowFile*> all = {&vent(), &states(), &reverse(), &vessel()};
  return all;
}

bool hasVent(const Case& c) {
  return !c.vapours.empty() && oneOf(c.phases, {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"});
}

// ---- the rows a case states, from the tables' conditions -----------------------------------------

void expectVent(const Case& c, Expected& e) {
  const auto& f = vent();
  if (is(c.catCalc, "Time-dependant"))
    e.conditional(
        f["QZ_If365"], [&] { e.add(f["QZ_Eqn759"]); }, [&] { e.add(f["QZ_Eqn760"]); });
  if (hasVent(c)) {
    for (int n = 761; n <= 766; ++n) e.add(f[eqn(n)]);
    for (int n = 769; n <= 771; ++n) e.add(f[eqn(n)]);
  }
  for (const auto& k : c.products) {
    e.add(f[is(c.phases, "Vapor-Only") ? "QZ_Eqn772" : "QZ_Eqn773"], bind("k", k));
    e.add(f["QZ_Eqn774"], bind("k", k)).add(f["QZ_Eqn775"], bind("k", k));
  }
  for (const auto& k : c.vapours) {
    e.add(f["QZ_Eqn776"], bind("k", k)).add(f["QZ_Eqn777"], bind("k", k));
    e.add(f[hasVent(c) ? "QZ_Eqn778" : "QZ_Eqn779"], bind("k", k));
  }
  for (const auto& k : c.liquids) {
    e.add(f[is(c.phases, "Vapor-Only") ? "QZ_Eqn780" : "QZ_Eqn781"], bind("k", k));
    e.add(f["QZ_Eqn782"], bind("k", k)).add(f["QZ_Eqn783"], bind("k", k));
  }
}

// Rows first.. of one outlet, for each of its connections.
void perConnection(Expected& e, const std::vector<std::string>& connections,
                   std::initializer_list<int> rows) {
  for (const auto& k : connections)
    for (int n : rows) e.add(states()[eqn(n)], bind("k", k));
}

void expectStates(const Case& c, Expected& e) {
  const auto& f = states();
  const std::string& ph = c.phases;
  if (!is(c.init, "No")) {
    perConnection(e, c.products, {784, 785, 786});
    perConnection(e, c.liquids, {787, 788, 789});
    perConnection(e, c.vapours, {790, 791, 792});
    return;
  }
  if (oneOf(ph, {"Vapor-Only", "Liquid-Only"})) {
    perConnection(e, c.products, {793, 794, 795});
    perConnection(e, c.liquids, {796, 797, 798});
    // No row of these cases ties a vapour outlet's enthalpy (nor of the two-liquid cases below):
    // the tables have no statement at the two unused positions 801 and 822.
    perConnection(e, c.vapours, {799, 800});
    return;
  }
  const char* const order[] = {"Mixed", "Liquid", "Liquid1", "Liquid2", "Vapor"};
  if (oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid"})) {
    for (size_t k = 0; k < c.products.size(); ++k)
      for (int n = 0; n < 5; ++n)
        if (is(c.productPhases[k], order[n]))
          perConnection(e, {c.products[k]}, {802 + 3 * n, 803 + 3 * n, 804 + 3 * n});
    perConnection(e, c.liquids, {817, 818, 819});
    perConnection(e, c.vapours, {820, 821});
    return;
  }
  for (size_t k = 0; k < c.products.size(); ++k) {
    const std::string& phase = c.productPhases[k];
    if (is(phase, "Mixed")) {
      e.conditional(
          f["QZ_If383"],
          [&] {
            perConnection(e, {c.products[k]}, {823, 824, 825});
          },
          [&] {
            perConnection(e, {c.products[k]}, {826, 827, 828});
          },
          bind("k", c.products[k]));
      continue;
    }
    const char* const drawn[] = {"Vapor", "Liquid", "Liquid1", "Liquid2"};
    for (int n = 0; n < 4; ++n)
      if (is(phase, drawn[n])) perConnection(e, {c.products[k]}, {829 + 3 * n, 830 + 3 * n, 831 + 3 * n});
  }
  if (is(c.disengage, "No")) {
    perConnection(e, c.liquids, {841, 842, 843});
    perConnection(e, c.vapours, {844, 845, 846});
  } else if (is(ph, "Vapor-Liquid")) {
    perConnection(e, c.liquids, {847, 848, 849});
    perConnection(e, c.vapours, {850, 851, 852});
  } else {
    perConnection(e, c.liquids, {853, 854, 855, 856});
    perConnection(e, c.vapours, {857, 858, 859, 860});
  }
}

// The first row of the case a feed connection takes.
int reverseCase(const Case& c, const std::string& feedPhase) {
  const std::string& ph = c.phases;
  const bool one = c.products.size() == 1;
  bool l1 = false, l2 = false;
  for (const auto& p : c.productPhases) {
    l1 = l1 || is(p, "Liquid1");
    l2 = l2 || is(p, "Liquid2");
  }
  const bool liquid = oneOf(feedPhase, {"Liquid", "Liquid1", "Liquid2"});
  if (is(ph, "Vapor-Only")) return 861;
  if (is(ph, "Liquid-Only")) return 865;
  if (is(ph, "Vapor-Liquid")) return is(feedPhase, "Vapor") ? 869 : is(feedPhase, "Liquid") ? 873 : 877;
  if (oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid"})) {
    if (one) return 881;
    return is(feedPhase, "Liquid1") ? 885 : is(feedPhase, "Liquid2") ? 889 : 893;
  }
  if (!oneOf(ph, {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"})) return 0;
  if (one) return liquid ? 897 : is(feedPhase, "Vapor") ? 901 : 905;
  if (l1 && l2) {
    const char* const phases[] = {"Liquid", "Liquid1", "Liquid2", "Vapor"};
    for (int n = 0; n < 4; ++n)
      if (is(feedPhase, phases[n])) return 909 + 4 * n;
    return 925;
  }
  return liquid ? 929 : is(feedPhase, "Vapor") ? 933 : 937;
}

void expectReverse(const Case& c, Expected& e) {
  if (!reverses(c)) return;
  for (size_t k = 0; k < c.feeds.size(); ++k)
    if (const int first = reverseCase(c, c.feedPhases[k]))
      for (int n = first; n < first + 4; ++n) e.add(reverse()[eqn(n)], bind("k", c.feeds[k]));
}

void expectVessel(const Case& c, Expected& e) {
  const auto& f = vessel();
  const std::string& ph = c.phases;
  const bool exp0 = is(c.exported, "No"), icv0 = is(c.ignoreCatVol, "No");
  if (!is(ph, "Vapor-Only")) {
    e.add(f[exp0 ? (icv0 ? "QZ_Eqn943" : "QZ_Eqn944") : (icv0 ? "QZ_Eqn945" : "QZ_Eqn946")]);
    if (!exp0 && is(ph, "Liquid-Only")) e.add(f["QZ_Eqn947"]);
  }
  if (oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}))
    e.add(f[exp0 ? (icv0 ? "QZ_Eqn949" : "QZ_Eqn950") : (icv0 ? "QZ_Eqn951" : "QZ_Eqn952")]);
  e.add(f[is(c.distType, "CLD") ? "QZ_Eqn953" : "QZ_Eqn954"]);
  const bool cat = (is(c.polymerInProduct, "Yes") || !c.catalystCons.empty()) && !c.sites.empty();
  if (!cat) return;
  if (!is(c.init, "No"))
    e.add(f["QZ_Eqn957"]);
  else if (oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"}))
    e.add(f["QZ_Eqn955"]);
  else if (oneOf(ph, {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}))
    e.add(f["QZ_Eqn956"]);
}

Expected expectedFor(const Case& c) {
  Expected e(setsOf(c));
  expectVent(c, e);
  expectStates(c, e);
  expectReverse(c, e);
  expectVessel(c, e);
  return e;
}

class OutletEquations : public LateEquations {
 protected:
  void expectCase(const Case& c) {
    const tekmo::ModelEquations& stated = state(c);
    expectStated(stated, r->get(), files(), expectedFor(c));
    EXPECT_EQ(calls(), expectedCalls(c));
  }
};

TEST(OutletEquationRows, TheFilesHoldEveryStatementOnce) {
  size_t rows = 0;
  for (const RowFile* f : files()) rows += f->rows().size();
  EXPECT_EQ(rows, 23u + 75u + 80u + 14u + 2u);  // and the two blocks' conditions
  EXPECT_FALSE(states().has("QZ_Eqn801"));
  EXPECT_FALSE(states().has("QZ_Eqn822"));
}

// Every phase case, both initialisations, disengagement or not, reverse flow or not, exported or not,
// the catalyst volume ignored or not, 0, 1 or 2 connections per port, the product and feed phases
// and the distribution style turning over.
TEST_F(OutletEquations, EveryCaseStatesExactlyTheRowsWhoseConditionsHold) {
  const char* const phases[] = {
      "Vapor-Only",   "Liquid-Only",         "Liquid-FreeWater",      "Liquid-Liquid",
      "Vapor-Liquid", "vapor-liquid-liquid", "Vapor-Liquid-FreeWater"};
  const std::vector<std::vector<std::string>> connections = {{}, {"S1"}, {"S1", "S2"}};
  const char* const productPhases[] = {"Mixed", "Vapor", "Liquid", "Liquid1", "Liquid2"};
  const char* const feedPhases[] = {"Mixed", "Vapor", "Liquid", "Liquid1", "Liquid2"};
  std::set<std::string> reached;
  int n = 0;
  for (const char* ph : phases)
    for (const char* init : {"No", "Yes"})
      for (const char* disengage : {"No", "Yes"})
        for (bool reverseFlow : {false, true}) {
          Case c;
          c.phases = ph;
          c.init = init;
          c.disengage = disengage;
          c.reverseFlow = reverseFlow;
          c.exported = n % 3 ? "No" : "Yes";
          c.ignoreCatVol = n % 4 < 2 ? "No" : "Yes";
          c.catCalc = n % 5 ? "Constant" : "TIME-DEPENDANT";
          c.distType = n % 2 ? "CLD" : "MWD";
          c.rset = n % 3 == 1 ? std::vector<int>{} : std::vector<int>{1, 2};
          c.segments = {"SEG1", "SEG2"};
          c.feeds = connections[(n + 1) % 3];
          c.feedPhases = {feedPhases[n % 5], feedPhases[(n + 2) % 5]};
          c.products = n % 7 == 3 ? std::vector<std::string>{"P1"} : std::vector<std::string>{"P1", "P2"};
          c.productPhases = {productPhases[n % 5], productPhases[(n + 3) % 5]};
          c.vapours = connections[n % 3];
          c.liquids = connections[(n + 2) % 3];
          c.catalyst = {"A"};
          c.catalystCons = n % 2 ? std::vector<std::string>{} : c.feeds;
          c.sites = {1};
          ++n;
          SCOPED_TRACE(std::string(ph) + ", INIT " + init + ", DISENGSWT " + disengage +
                       (reverseFlow ? ", reverse flow" : "") + ", case " + std::to_string(n));
          expectCase(c);
          if (HasFailure()) return;
          for (const auto& eq : (*r)->Equations().equations()) reached.insert(eq.name);
        }
  std::vector<std::string> missed;
  for (const RowFile* f : {&vent(), &states(), &vessel()})
    for (const Row& row : f->rows())
      if (!row.condition && !reached.count(row.name)) missed.push_back(row.name);
  // The vent's compositions need a connection named as a component (below).
  EXPECT_EQ(missed, std::vector<std::string>{"QZ_Eqn764"});
}

}  // namespace

namespace {

// Every reverse-flow case by the phase case, the product connections and their phases, and the
// feed's RFLOWPHASE; both feeds of a case take their own.
TEST_F(OutletEquations, EachFeedTakesTheReverseStateOfItsCase) {
  struct Row {
    const char* phases;
    std::vector<std::string> productPhases;  // one product connection each
    const char* feedPhase;
    int first;  // the case's first row; 0 for none
  };
  const Row table[] = {
      {"Vapor-Only", {"Mixed"}, "Liquid", 861},
      {"Liquid-Only", {"Vapor"}, "Vapor", 865},
      {"Vapor-Liquid", {"Mixed"}, "Vapor", 869},
      {"Vapor-Liquid", {"Mixed"}, "Liquid", 873},
      {"Vapor-Liquid", {"Mixed"}, "Liquid1", 877},  // a liquid of its own is the mixture here
      {"Liquid-Liquid", {"Liquid1"}, "Liquid2", 881},
      {"Liquid-FreeWater", {"Liquid1", "Liquid2"}, "Liquid1", 885},
      {"Liquid-Liquid", {}, "Liquid2", 889},  // no product: not one
      {"Liquid-Liquid", {"Mixed", "Vapor"}, "Mixed", 893},
      {"Vapor-Liquid-FreeWater", {"Vapor"}, "Liquid2", 897},
      {"Vapor-Liquid-Liquid", {"Mixed"}, "Vapor", 901},
      {"Vapor-Liquid-Liquid", {"Liquid"}, "Mixed", 905},
      {"Vapor-Liquid-Liquid", {"Liquid1", "Liquid2"}, "Liquid", 909},
      {"Vapor-Liquid-Liquid", {"Liquid2", "Liquid1", "Mixed"}, "Liquid1", 913},
      {"Vapor-Liquid-FreeWater", {"Liquid1", "Liquid2"}, "Liquid2", 917},
      {"Vapor-Liquid-Liquid", {"Liquid1", "Liquid2"}, "Vapor", 921},
      {"Vapor-Liquid-Liquid", {"Liquid1", "Liquid2"}, "Mixed", 925},
      {"Vapor-Liquid-Liquid", {"Liquid1", "Liquid1"}, "Liquid1", 929},  // only one liquid drawn
      {"Vapor-Liquid-Liquid", {}, "Vapor", 933},
      {"Vapor-Liquid-FreeWater", {"Mixed", "Vapor"}, "Mixed", 937},
  };
  std::set<std::string> reached;
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.phases) + ", feed " + row.feedPhase);
    Case c;
    c.reverseFlow = true;
    c.phases = row.phases;
    c.products = {};
    for (size_t k = 0; k < row.productPhases.size(); ++k) c.products.push_back("P" + std::to_string(k + 1));
    c.productPhases = row.productPhases;
    c.feeds = {"S1", "S2"};
    c.feedPhases = {row.feedPhase, "Vapor"};
    c.components = {"A", "B"};
    expectCase(c);
    std::vector<std::string> first = statedFrom(reverse());
    first.resize(std::min<size_t>(first.size(), 5));
    EXPECT_EQ(first, (std::vector<std::string>{eqn(row.first), eqn(row.first + 1), eqn(row.first + 2),
                                               eqn(row.first + 2), eqn(row.first + 3)}));
    for (const auto& name : statedFrom(reverse())) reached.insert(name);
  }
  EXPECT_EQ(reached.size(), reverse().rows().size());
}

TEST_F(OutletEquations, ReverseFlowNeedsBothTheFlowsheetAndThePressureDrivenReactor) {
  struct Row {
    bool global, driven;
  };
  for (const Row& row : {Row{false, false}, Row{true, false}, Row{false, true}}) {
    SCOPED_TRACE(std::string("GLOBALRFLOW ") + (row.global ? "true" : "false") + ", PDRIVEN " +
                 (row.driven ? "true" : "false"));
    Case c;
    c.globalReverseFlow = row.global;
    c.pressureDriven = row.driven;
    c.feeds = {"S1", "S2"};
    c.feedPhases = {"Vapor", "Liquid"};
    expectCase(c);
    EXPECT_EQ(statedFrom(reverse()), std::vector<std::string>{});
  }
  Case c;
  // A feed sharing no component with the reactor gets no composition row.
  c.reverseFlow = true;
  c.connectionComponents = {"D"};
  c.components = {"A", "B", "D"};
  c.feedPhases = {"Vapor"};
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn871"), 1u);
}

// The vent's composition loop runs over the names that are components of the flash element and
// connections of the vapour outlet at once: with ordinary stream names it states nothing, and the
// vent's composition is tied by no statement of the vent (kept as the tables give it: callers see
// the count).
TEST_F(OutletEquations, TheVentCompositionLoopNeedsAConnectionNamedAsAComponent) {
  Case c;
  c.phases = "Liquid-Only";
  c.vapours = {"V1", "B"};
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn764"), 3u);  // connection B, one per component of its list
  EXPECT_EQ(count("QZ_Eqn766"), 2u);
  EXPECT_EQ(count("QZ_Eqn771"), 2u);
  c.vapours = {"V1", "V2"};
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn764"), 0u);
}

// The bubble-point flash adds an equation per output element, the vapour density one; with polymer
// only the flash is left out; without a vent nothing of the vent is stated.
TEST_F(OutletEquations, TheVentsProceduresAndWhatLeavesThemOut) {
  Case c;
  c.phases = "Liquid-Liquid";
  c.components = {"A", "B", "C", "D"};
  c.vapours = {"V1"};
  expectCase(c);
  EXPECT_EQ(outputsOf("QZ_Eqn767"), 2u * 4 + 3);
  EXPECT_EQ(outputsOf("QZ_Eqn768"), 1u);
  c.polymerInProduct = "Yes";
  expectCase(c);
  EXPECT_EQ(outputsOf("QZ_Eqn767"), 0u);
  EXPECT_EQ(outputsOf("QZ_Eqn768"), 1u);
  for (const char* phases : {"Vapor-Liquid", "Liquid-Only"}) {
    c.phases = phases;
    c.vapours = is(phases, "Liquid-Only") ? std::vector<std::string>{} : std::vector<std::string>{"V1"};
    expectCase(c);
    EXPECT_EQ(outputsOf("QZ_Eqn768"), 0u) << phases;
  }
}

// The deactivation block only for the time-dependent method, spelled as the option type spells it in
// any letter case; it counts one equation.
TEST_F(OutletEquations, TheDeactivationBlockFollowsTheMethodsSpelling) {
  Case c;
  for (const char* method : {"Constant", "Time-dependant", "time-DEPENDANT"}) {
    SCOPED_TRACE(method);
    c.catCalc = method;
    expectCase(c);
    EXPECT_EQ(blocks("QZ_If365"), is(method, "Constant") ? 0u : 1u);
  }
}

// Two "Mixed" products of a vapour-liquid reactor: a block each, each counting its n + 2 rows once; a
// product sharing no component has no composition rows but its enthalpy and volume.
TEST_F(OutletEquations, MixedProductsChooseByTheirFlow) {
  Case c;
  c.products = {"P1", "P2"};
  c.productPhases = {"Mixed", "mixed"};
  expectCase(c);
  ASSERT_EQ(blocks("QZ_If383"), 2u);
  for (const auto& b : (*r)->Equations().conditionalBlocks())
    if (b.name == "QZ_If383") {
      EXPECT_EQ(b.secondBegin - b.firstBegin, 3u + 2);
    }
  c.connectionComponents = {"D"};
  c.components = {"A", "D"};
  c.productPhases = {"Vapor", "Liquid"};
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn830"), 1u);
  EXPECT_EQ(count("QZ_Eqn829") + count("QZ_Eqn831"), 2u);
  // A vapour product sharing no component with the reactor.
  c.components = {"A", "B"};
  c.products = {"P1"};
  c.productPhases = {"Vapor"};
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn830"), 0u);
  EXPECT_EQ(count("QZ_Eqn829"), 1u);
  EXPECT_EQ(count("QZ_Eqn831"), 1u);
}

}  // namespace
