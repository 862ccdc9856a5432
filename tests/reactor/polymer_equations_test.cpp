// The end of the reactor's polymer section held against the rows of its tables: free-radical and
// Ziegler-Natta links, site and catalyst balances and rates, outlet attributes, moments, averages and
// the chain-length distribution; the kinetics calls by class, arguments and identifier; and elements
// named by literal keys that do not exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/procedure.h"
#include "tests/reactor/polymer_equations_fixture.h"

namespace {

using namespace polymer_equations;

TEST(PolymerEquationRows, TheFilesHoldEveryEquationStatementOnce) {
  size_t rows = 0;
  for (const RowFile* f : allFiles()) rows += f->rows().size();
  // Rows 1049 to 1164 are 116 statements. Ten kinetics calls, 1104 to 1113, and the segment
  // weights call 1158 are not in the tables, which leaves 105.
  EXPECT_EQ(rows, 105u);  // and eleven procedure calls
  EXPECT_EQ(attributes().rows().front().name, "QZ_Eqn1049");
  EXPECT_EQ(averages().rows().back().name, "QZ_Eqn1164");
}

// The matrix: every phase case, with and without sites, under each kind of kinetics with its structure
// named or not (for the procedure method: reactions listed or not), the other options turning over.
TEST_F(PolymerEquations, EveryCaseStatesExactlyTheRowsWhoseConditionsHold) {
  // One name is in lower case on purpose of the comparison: the reactor and the expectation must
  // both ignore case.
  const char* const phases[] = {
      "Vapor-Only",   "Liquid-Only",         "Liquid-FreeWater",      "Liquid-Liquid",
      "Vapor-Liquid", "vapor-liquid-liquid", "Vapor-Liquid-FreeWater"};
  const char* const kinetics[] = {"free-radical", "Zeigler Natta", "procedure", "disabled"};
  const Names connections[] = {{}, {"S1"}, {"S1", "S2"}};
  const char* const outletPhases[] = {"Mixed", "Vapor", "Liquid1", "Liquid2", "liquid"};
  const char* const polymerLiquids[] = {"L1-only", "L2-only", "L1-L2"};
  const char* const reactingPhases[] = {"L", "L1", "L2", "V"};
  std::set<std::string> reached;
  // The seed and the generator are fixed by the code and the standard, so case n has the same
  // options in every run and a failure can be repeated.
  std::minstd_rand turn(29);
  int n = 0;
  // The loop variable is a reference into the array because the position of the phase is later
  // taken from its address.
  for (const char* const& ph : phases)
    for (bool withSites : {false, true})
      for (const char* kind : kinetics)
        for (bool named : {true, false}) {
          // Every combination starts from fresh defaults. The four loops give 7 x 2 x 4 x 2 = 112
          // cases.
          Case c;
          c.phases = ph;
          if (withSites) c.sites = {1, 2};
          if (is(kind, "disabled")) {
            // For disabled reactions the flag named changes nothing by itself; the second round
            // differs only in the options drawn below.
            c.disable = "Yes";
          } else if (is(kind, "procedure")) {
            c.method = "Procedure";
            if (!named) c.reactions = {};
          } else {
            c.kinetics = is(kind, "free-radical") ? "Free-Radical" : "Zeigler Natta";
            // Both flags are set, so at most one structure is open and it fits the kinetics. The
            // default would otherwise leave the free-radical one open beside Ziegler-Natta.
            c.openFR = named && is(kind, "free-radical");
            c.openZN = named && !is(kind, "free-radical");
          }
          // The other options from a fixed pseudo-random sequence, so they do not move in step
          // with the loops above.
          auto pick = [&](size_t k) { return static_cast<size_t>(turn()) % k; };
          c.init = pick(3) == 0 ? "Yes" : "No";
          // The position modulo 4 picks the phase: Liquid-FreeWater at 2 gets L2, Liquid-Liquid at
          // 3 gets V, vapor-liquid-liquid at 5 gets L1. V takes the last arm of the two-liquid
          // rows, which is how 1056 and 1127 are reached.
          c.rxnPhase = reactingPhases[static_cast<size_t>(&ph - phases) % 4];  // each two-liquid case its own
          c.disengage = pick(2) ? "Yes" : "No";
          c.gpc = pick(2) ? "On" : "Off";
          c.distribution = pick(6) == 0 ? "Off" : "On";
          if (pick(4) == 0) c.catAtts = {};
          // The comma puts both assignments under the one condition. SMOM and SSMOM have to go
          // together, or row 1151 would never be due.
          if (pick(3) == 0) c.atts = {"ZMOM"}, c.siteAtts = {"SZMOM"};
          if (pick(2)) c.polymer = {"A", "B"};
          if (pick(2)) c.catalyst = {"C", "D"};
          c.feeds = connections[pick(3)];
          c.polymerFeeds = c.feeds;
          // The catalyst feeds are the first 0, 1 or 2 of the feeds. The minimum keeps the end
          // inside the list when there are fewer feeds than the number drawn.
          c.catalystFeeds.assign(c.feeds.begin(),
                                 c.feeds.begin() + static_cast<long>(std::min(pick(3), c.feeds.size())));
          c.products = {"P1", "P2"};
          c.productPhases = {outletPhases[pick(5)], outletPhases[pick(5)]};
          c.polymerLiquids = polymerLiquids[pick(3)];
          c.vapours = connections[pick(3)];
          c.liquids = connections[pick(3)];
          ++n;
          SCOPED_TRACE(std::string(ph) + (withSites ? ", two sites, " : ", no sites, ") + kind +
                       (named ? ", named" : ", not named") + ", INIT " + c.init + ", POLRXNPHASE " +
                       c.rxnPhase + ", DISENGSWT " + c.disengage + ", case " + std::to_string(n));
          expectCase(c);
          // The first bad case ends the matrix. HasFailure() would stay true afterwards, and the
          // later cases would only bury the useful message.
          if (HasFailure()) return;
          for (const auto& eq : (*r)->Equations().equations()) reached.insert(eq.name);
        }
  // A row whose condition no case meets would pass every comparison unnoticed. This loop demands
  // that each row of the tables was stated at least once.
  for (const RowFile* f : allFiles())
    for (const Row& row : f->rows()) EXPECT_TRUE(reached.count(row.name)) << row.name << " never stated";
}

// What a case states between two positions: the names in order, a run of one name as "N xK", a
// procedure call once as "call N".
class PolymerCounts : public PolymerEquations {
 protected:
  Names between(int first, int last) const {
    Names out;
    const QZ_ProcedureType* lastCall = nullptr;
    std::string previous;
    int run = 0;
    // Writes out the finished run and starts a new one. With no run open it does nothing, so the
    // very first item may call it too.
    auto flush = [&] {
      if (run) out.push_back(run > 1 ? previous + " x" + std::to_string(run) : previous);
      run = 0;
    };
    for (const auto& eq : (*r)->Equations().equations()) {
      // Other statements of the reactor have other names and are skipped before the number is
      // read. The prefix has six characters, which is where the digits start.
      if (eq.name.rfind("QZ_Eqn", 0) != 0) continue;
      const int number = std::stoi(eq.name.substr(6));
      if (number < first || number > last) continue;
      std::string item = std::to_string(number);
      if (eq.procedure) {
        // A call with several outputs shows up as several equations that share one procedure
        // object. Only the first is taken, so the call counts once however many outputs it has.
        if (eq.procedure == lastCall) continue;
        lastCall = eq.procedure;
        item = "call " + item;
      }
      // Only neighbours are merged: a row that comes back after another one starts a new item, so
      // the result also shows the order of statement.
      if (item != previous) flush();
      previous = item;
      ++run;
    }
    // The last run has no successor to close it.
    flush();
    return out;
  }

  // The registered items of the first equation of that name (a procedure call takes one entry).
  Names registered(const std::string& name) const {
    const auto& eqs = (*r)->Equations();
    size_t entry = 0;
    const QZ_ProcedureType* lastCall = nullptr;
    for (const auto& eq : eqs.equations()) {
      const size_t thisEntry = entry;
      // The registration has one entry per plain equation and one per call, while the equations
      // list a call once per output. After one plain equation and a call with three outputs, the
      // next plain equation is at entry 2, not 4.
      if (!eq.procedure || eq.procedure != lastCall) ++entry;
      lastCall = eq.procedure;
      if (eq.name != name) continue;
      Names out;
      for (const auto& item : eqs.registration()[thisEntry].items)
        out.push_back(tekmo::printRegisteredItem(item, r->get()));
      return out;
    }
    // A name that was not stated gives an empty list, the same as an equation without items;
    // callers check count() first.
    return {};
  }
};

TEST_F(PolymerCounts, EachCaseStatesWhatTheTablesCount) {
  // Each entry changes the default case through set, and stated lists what between(first, last)
  // must return. Rows outside that window are still checked by expectCase().
  struct Row {
    const char* label;
    void (*set)(Case&);
    int first, last;
    Names stated;
  };
  const Row table[] = {
      {"no polymer: nothing of the section's end",
       [](Case& c) {
         // expectedFor() returns at once for this option, so the window covers the whole section
         // and must stay empty.
         c.polymerInProduct = "No";
         c.openFR = false;
       },
       1049,
       1164,
       {}},
      {"free-radical without a structure: zero segment rates, FR(1) never named",
       [](Case& c) { c.openFR = false; },
       1049,
       1067,
       {"1049 x4"}},
      {"two liquids reacting in L: the one liquid's variables",
       [](Case& c) { c.phases = "Vapor-Liquid-Liquid"; },
       1049,
       1067,
       {"1056", "1057 x2", "1058"}},
      {"vapour only: the vapour's fraction and density",
       [](Case& c) { c.phases = "Vapor-Only"; },
       1049,
       1067,
       {"1062", "1063 x2", "1064"}},
      {"two polymer components: XP tied twice",
       [](Case& c) {
         // L1 selects rows 1050 to 1052. The second polymer component doubles the first of them.
         c.phases = "Liquid-Liquid";
         c.rxnPhase = "L1";
         c.polymer = {"A", "B"};
       },
       1049,
       1067,
       {"1050 x2", "1051 x2", "1052"}},
      {"no outlet connection: the scaled moments only",
       [](Case& c) { c.products = {}; },
       1068,
       1076,
       {"1074", "1075 x2", "1076"}},
      {"no SMOM attribute: no third scaled moment, SMOMC alone",
       [](Case& c) {
         // POLSCALESET still lists SMOM, so 1076 is missing here for want of the attribute, not of
         // the scale. 1075 comes once per segment.
         c.products = {};
         c.atts = {"ZMOM"};
         c.siteAtts = {"SZMOM"};
       },
       1068,
       1151,
       {"1074", "1075 x2", "1148", "1151"}},
      {"balances without reactions",
       [](Case& c) {
         // Disabled reactions select the even rows 1078 to 1084 of each pair. Rows 1095 to 1098 do
         // not depend on reactions and stay.
         c.sites = {1};
         c.disable = "Yes";
         c.siteAtts = {"SZMOM"};
         c.segments = {"S1"};
       },
       1077,
       1098,
       {"1078", "1080", "1082 x2", "1084", "1095", "1096", "1097 x2", "1098"}},
      {"initialisation without a polymer or catalyst feed",
       [](Case& c) {
         // No polymer feed has rows of its own, 1085 and 1086, whereas no catalyst feed shares
         // 1093 and 1094 with the case of several.
         c.sites = {1, 2};
         c.init = "Yes";
         c.polymerFeeds = {};
         c.catalystFeeds = {};
       },
       1085,
       1094,
       {"1085 x4", "1086 x4", "1093 x4", "1094"}},
      {"liquid only without catalyst scalars: the ionic call with Z",
       [](Case& c) {
         // An empty CATATTS is what turns call 1104 into 1105. All outputs of the call collapse
         // into the single item.
         c.sites = {1, 2};
         c.method = "Procedure";
         c.catAtts = {};
       },
       1099,
       1132,
       {"call 1105"}},
      {"procedure without reactions: the zero rates",
       [](Case& c) {
         // Without reactions there is nothing to call, and the rows 1099 to 1103 take the place of
         // the procedure.
         c.sites = {1};
         c.method = "Procedure";
         c.reactions = {};
       },
       1099,
       1132,
       {"1099 x4", "1100 x2", "1101 x2", "1102", "1103 x2"}},
      {"two liquids reacting in V: no call",
       [](Case& c) {
         // The row tables cannot show a call that was made or left out, so the empty list here is
         // the check that V leads to none.
         c.sites = {1};
         c.method = "Procedure";
         c.phases = "Vapor-Liquid-Liquid";
         c.rxnPhase = "V";
       },
       1099,
       1132,
       {}},
      {"Ziegler-Natta without a structure: the zero rates",
       [](Case& c) {
         c.sites = {1};
         c.kinetics = "Zeigler Natta";
         c.openFR = false;
       },
       1099,
       1132,
       {"1114 x4", "1115 x2", "1116 x2", "1117", "1118 x2"}},
      {"Ziegler-Natta in the vapour: the catalyst links only, two catalysts per (i, a)",
       [](Case& c) {
         // With one site and one site attribute, the two catalysts account for both counts of 1119
         // and 1120. The rate links from 1123 on have no vapour-only rows.
         c.sites = {1};
         c.kinetics = "Zeigler Natta";
         c.openZN = true;
         c.phases = "Vapor-Only";
         c.catalyst = {"C", "D"};
         c.catSiteAtts = {"CSA"};
       },
       1099,
       1132,
       {"1119 x2", "1120 x2", "1121 x2", "1122 x2"}},
      {"distribution off: nothing after the averages",
       [](Case& c) { c.distribution = "Off"; },
       1148,
       1164,
       {"1148", "1149", "1150"}},
      {"Ziegler-Natta with an empty grid: the call and the site fractions remain",
       [](Case& c) {
         // The loops over chain length have nothing to state, which removes 1161 to 1163. The
         // fractions in 1159 run over the sites and remain, one for each of the two.
         c.sites = {1, 2};
         c.kinetics = "Zeigler Natta";
         c.openZN = true;
         c.rset = {};
         c.products = {};
       },
       1152,
       1164,
       {"call 1158", "1159 x2"}},
      {"vapour only without disengagement: W to the vapour outlet, no site attributes",
       [](Case& c) {
         // DISENGSWT is off, so the vapour attribute rows 1141 to 1144 are absent. Vapor-Only
         // alone is enough for 1154, stated for chain lengths 3 and 10.
         c.sites = {1};
         c.phases = "Vapor-Only";
         c.products = {};
         c.vapours = {"V1"};
         c.rset = {3, 10};
         c.method = "Procedure";
       },
       1133,
       1154,
       {"1145", "1146 x2", "1147", "1148", "1149", "1150", "1154 x2"}},
      {"procedure method: the balance without generation per (r, p)",
       [](Case& c) {
         // The procedure method does not count as reacting for the distribution, which leads to
         // 1164: two chain lengths times two polymer components make four.
         c.method = "Procedure";
         c.products = {};
         c.polymer = {"A", "B"};
         c.rset = {3, 10};
       },
       1152,
       1164,
       {"1164 x4"}},
      {"SSMOM among the site attributes without SMOM among the attributes: both averages",
       [](Case& c) {
         c.sites = {1};
         c.atts = {"ZMOM"};
         c.siteAtts = {"SZMOM", "SSMOM"};
         c.products = {};
         c.distribution = "Off";
       },
       1145,
       1151,
       {"1145", "1146 x2", "1147", "1148", "1149", "1150"}},
      {"free-radical without a structure: W gets no balance",
       [](Case& c) {
         // The method is still Equation and reactions are on, so the balance without generation,
         // 1164, is not a substitute here.
         c.openFR = false;
         c.products = {};
       },
       1152,
       1164,
       {}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.label);
    Case c;
    row.set(c);
    expectCase(c);
    // This second check is written by hand and does not go through expectedFor(), so an error
    // shared by the reactor and the worked-out rows would still show. It also sees the procedure
    // calls.
    EXPECT_EQ(between(row.first, row.last), row.stated);
  }
}

// The GPC mode adds one chain-length term to each instantaneous distribution, registered through the
// loop's iterator.
TEST_F(PolymerCounts, TheGpcModeAddsOneChainLengthTerm) {
  struct Row {
    const char* gpc;
    const char* kinetics;
    const char* name;
    size_t items, chainLengths;
  };
  // Within each pair both numbers differ by exactly one, 13 and 4 against 12 and 3 for instance,
  // so the one added item is itself a chain length.
  const Row table[] = {{"On", "Free-Radical", "QZ_Eqn1155", 13, 4},
                       {"Off", "Free-Radical", "QZ_Eqn1156", 12, 3},
                       {"On", "Zeigler Natta", "QZ_Eqn1160", 8, 3},
                       {"Off", "Zeigler Natta", "QZ_Eqn1161", 7, 2}};
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.kinetics) + ", GPC " + row.gpc);
    Case c;
    c.gpc = row.gpc;
    c.kinetics = row.kinetics;
    if (is(c.kinetics, "Zeigler Natta")) {
      // The Ziegler-Natta distribution is stated per site, so one site gives one row.
      c.sites = {1};
      c.openZN = true;
    }
    // A single chain length keeps the row to one statement and gives the iterator one printed
    // form, #31, that can be counted.
    c.rset = {31};
    expectCase(c);
    ASSERT_EQ(count(row.name), 1u);
    const Names items = registered(row.name);
    EXPECT_EQ(items.size(), row.items);
    size_t lengths = 0;
    for (const auto& item : items) lengths += item == "#31";
    EXPECT_EQ(lengths, row.chainLengths);
  }
}

// Every call site once: class, mode, component list, identifier, name and the arguments in order.
TEST_F(PolymerCounts, EveryCallSiteHasItsClassModeListIdentifierAndArguments) {
  const std::string T = "T, P, ";
  // The arrays print with the first index running fastest: both sites for SZMOM, then both for
  // SSMOM. The prefix gives the extents, here two sites by two attributes.
  const std::string sites =
      R"([2x2: POLSITE(1, "SZMOM"), POLSITE(2, "SZMOM"), POLSITE(1, "SSMOM"), POLSITE(2, "SSMOM")], )"
      R"([1x2x1: POLSITESEG("S1", 1, "SSFLOW"), POLSITESEG("S1", 2, "SSFLOW")], )";
  const std::string catScalars = R"([1: CATSCALAR("CA")], )";
  const std::string catSites =
      R"([2x1: CATSITE(1, "CSA"), CATSITE(2, "CSA")], [1: REACTIONS(1)]) out (RI_, )";
  const std::string outputs =
      R"([2x2: RSITE(1, "SZMOM"), RSITE(2, "SZMOM"), RSITE(1, "SSMOM"), RSITE(2, "SSMOM")], )"
      R"([1x2x1: RSITESEG("S1", 1, "SSFLOW"), RSITESEG("S1", 2, "SSFLOW")], )";
  // For "X1" this gives [2: X1("A"), X1("B")], with the comma and space that the next argument
  // needs.
  auto composition = [](const char* x) {
    const std::string v = x;
    return "[2: " + v + R"(("A"), )" + v + R"(("B")], )";
  };
  struct Row {
    const char* phases;
    const char* rxnPhase;
    bool catalystScalars;
    const char* name;
    int32_t id;
    const char* composition;
  };
  // The rows run in pairs of one composition variable, with and without catalyst scalars.
  // Liquid-only reads Z, a reaction in L reads X, and L1 or L2 reads X1 or X2. The lower-case "l"
  // checks that the phase compares without regard to case.
  const Row table[] = {
      {"Liquid-Only", "L", true, "QZ_Eqn1104", 394794528, "Z"},
      {"Liquid-Only", "L", false, "QZ_Eqn1105", 394792400, "Z"},
      {"Vapor-Liquid", "L", true, "QZ_Eqn1106", 394797104, "X"},
      {"Vapor-Liquid", "L", false, "QZ_Eqn1107", 394797216, "X"},
      {"Liquid-Liquid", "L", true, "QZ_Eqn1108", 394792960, "X"},
      {"Vapor-Liquid-FreeWater", "l", false, "QZ_Eqn1109", 394795984, "X"},
      {"Liquid-FreeWater", "L1", true, "QZ_Eqn1110", 394794192, "X1"},
      {"Vapor-Liquid-Liquid", "L1", false, "QZ_Eqn1111", 394796432, "X1"},
      {"Liquid-Liquid", "L2", true, "QZ_Eqn1112", 394794864, "X2"},
      {"Liquid-Liquid", "L2", false, "QZ_Eqn1113", 394795312, "X2"},
  };
  // The calls of these sites and of the segment weights (the reactor makes others outside the polymer
  // section).
  std::set<std::string> polymerSites = {"QZ_Eqn1158"};
  for (const Row& row : table) polymerSites.insert(row.name);
  // Collects the recorded calls of the current case. The event name carries indices from the
  // bracket on, which are cut off before the lookup; a name without a bracket is kept whole.
  auto calls = [&] {
    std::vector<const tekmo::Event*> out;
    for (const tekmo::Event* e : events(tekmo::EventKind::Procedure))
      if (e->outcome == "equation" && e->stmt == 1 &&
          polymerSites.count(e->name.substr(0, e->name.find('['))))
        out.push_back(e);
    return out;
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    Case c;
    // These small sets are the ones spelled out in the expected texts above: two components, one
    // segment, two sites, one catalyst site attribute and one reaction. Change either side only
    // together with the other.
    c.components = {"A", "B"};
    c.catalyst = {"B"};
    c.sites = {1, 2};
    c.segments = {"S1"};
    c.catSiteAtts = {"CSA"};
    c.reactions = {1};
    c.method = "Procedure";
    c.phases = row.phases;
    c.rxnPhase = row.rxnPhase;
    // Without catalyst scalars the call is of the other class and has neither the CATSCALAR input
    // nor the RCATSCALAR output.
    if (!row.catalystScalars) c.catAtts = {};
    c.distribution = "Off";
    expectCase(c);
    const auto found = calls();
    ASSERT_EQ(found.size(), 1u);
    const tekmo::Event& e = *found.front();
    EXPECT_EQ(e.name.substr(0, e.name.find('[')), row.name);
    EXPECT_EQ(e.number, row.id);
    EXPECT_FALSE(e.flag);
    const std::string cls = row.catalystScalars ? "QZProc_PREACTIONPZN_MOL VX55IF_gpiprzn@pbx mode 0 in ("
                                                : "QZProc_PREACTIONPIO_MOL VX55IF_gpiprio@pbx mode 0 in (";
    std::string want = cls + T + composition(row.composition) + sites +
                       (row.catalystScalars ? catScalars : "") + catSites + outputs +
                       (row.catalystScalars ? R"([1: RCATSCALAR("CA")], )" : "") +
                       R"([2x1: RCATSITE(1, "CSA"), RCATSITE(2, "CSA")]))";
    want.replace(want.find("RI_"), 3, R"([2: RI("A"), RI("B")])");
    EXPECT_EQ(e.detail, want);
    const auto* proc = static_cast<const QZ_ProcedureType*>(e.object);
    // Addresses are compared, so the call must point at the reactor's own component list; an equal
    // list elsewhere, such as that of an element, would fail.
    EXPECT_EQ(proc->ComponentListName(), &(*r)->ComponentList);
  }

  // The segment weights of the Ziegler-Natta distribution: no input, one output over the segments,
  // only without disengagement.
  for (const char* disengage : {"No", "Yes"}) {
    SCOPED_TRACE(std::string("DISENGSWT ") + disengage);
    Case c;
    c.components = {"A", "B"};
    c.catalyst = {"B"};
    // The segments stay at their default S1 and S2, which is why the output below has two entries.
    c.sites = {1};
    c.kinetics = "Zeigler Natta";
    c.openZN = true;
    c.disengage = disengage;
    expectCase(c);
    const auto found = calls();
    // The call is not part of the expected rows, so expectCase() passes either way and this branch
    // is what checks its absence.
    if (is(c.disengage, "Yes")) {
      EXPECT_TRUE(found.empty());
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name.substr(0, found[0]->name.find('[')), "QZ_Eqn1158");
    EXPECT_EQ(found[0]->number, 394803824);
    EXPECT_EQ(
        found[0]->detail,
        R"(QZProc_PMOLWEIGHTS_SEG VX55IF_gpizsp@pbx mode 0 in () out ([2: MWSEGS("S1"), MWSEGS("S2")]))");
    EXPECT_EQ(static_cast<const QZ_ProcedureType*>(found[0]->object)->ComponentListName(),
              &(*r)->ComponentList);
  }
}

// Elements named by literal keys are not tested for membership by the tables: without them the
// statement is skipped in both operations and the host records the miss; the cross-check holds.
std::string missing(const std::string& array, const std::string& keys) {
  // missing("W", "31") gives W: (31) error: no element at W(31). Text keys are passed with their
  // quotes.
  return array + ": (" + keys + ") error: no element at " + array + "(" + keys + ")";
}
Names twice(Names once) {
  // The whole list is repeated, {a, b} giving a, b, a, b, because one operation runs through all
  // statements before the other begins.
  Names all = once;
  all.insert(all.end(), once.begin(), once.end());
  return all;
}

TEST_F(PolymerEquations, StatementsNamingMissingElementsAreSkippedAndRecorded) {
  Case c;
  c.atts = {"SMOM"};  // no ZMOM attribute
  c.method = "Procedure";
  c.feeds = {"S1", "S2"};
  c.polymerFeeds = c.feeds;
  // The reactor and feed S1 keep chain length 31, so only the balance that reads W of S2 at 31 is
  // lost. Three of the four chain lengths remain.
  c.portSets[connectionName("IN_F", "S2") + ".RSET"] = {"3", "10", "100"};  // lacks 31
  c.products = {};
  // Registration, then emission, each records its misses.
  const Names feedGrid = {missing("POLSCALAR", R"("ZMOM")"), missing("W", "31")};
  expectCase(c, twice(feedGrid));
  EXPECT_EQ(count("QZ_Eqn1074"), 0u);
  EXPECT_EQ(count("QZ_Eqn1164"), 3u);

  Case sites;
  sites.sites = {1, 2};
  // The site attribute costs row 1145 one miss. The absent scale costs one for each of two
  // segments and each of two sites, so five are expected per operation.
  sites.siteAtts = {"SSMOM"};                                  // no SZMOM
  sites.scales = {"ZMOM", "SFLOW", "SMOM", "SZMOM", "SSMOM"};  // no SSFLOW scale
  sites.kinetics = "Zeigler Natta";
  sites.openZN = true;
  sites.products = {};
  // An empty grid keeps the chain-length rows, and any misses of their own, out of this case.
  sites.rset = {};
  // QZ_Eqn1145 once, QZ_Eqn1146 per segment, QZ_Eqn1159 per site.
  const Names scale = {missing("POLSITE", R"(1, "SZMOM")"), missing("POLSCALES", R"("SSFLOW")"),
                       missing("POLSCALES", R"("SSFLOW")"), missing("POLSCALES", R"("SSFLOW")"),
                       missing("POLSCALES", R"("SSFLOW")")};
  expectCase(sites, twice(scale));
  EXPECT_EQ(count("QZ_Eqn1145") + count("QZ_Eqn1146") + count("QZ_Eqn1159"), 0u);

  // Without sites: no SFLOW segment attribute, one miss per segment.
  Case segments;
  // The scale SFLOW is still listed, so each segment's statement gets as far as POLSEG before it
  // finds nothing.
  segments.segAtts = {"LEN"};
  segments.products = {};
  expectCase(segments, twice({missing("POLSEG", R"("S1", "SFLOW")"), missing("POLSEG", R"("S2", "SFLOW")")}));
  EXPECT_EQ(count("QZ_Eqn1075"), 0u);
  EXPECT_EQ(count("QZ_Eqn1074") + count("QZ_Eqn1076"), 2u);

  // The SSFLOW scale is there but not the site segment attribute: per segment, and per site and
  // polymer component.
  sites.siteAtts = {"SZMOM", "SSMOM"};
  // A statement stops at its first missing element. The two segments therefore report site 1 only,
  // and the two sites report segment S1 only, although the other elements are missing as well.
  sites.siteSegAtts = {"SLEN"};
  sites.scales = {"ZMOM", "SFLOW", "SMOM", "SZMOM", "SSFLOW", "SSMOM"};
  const Names segment = {
      missing("POLSITESEG", R"("S1", 1, "SSFLOW")"), missing("POLSITESEG", R"("S2", 1, "SSFLOW")"),
      missing("RSITESEG", R"("S1", 1, "SSFLOW")"), missing("RSITESEG", R"("S1", 2, "SSFLOW")")};
  expectCase(sites, twice(segment));
  EXPECT_EQ(count("QZ_Eqn1146") + count("QZ_Eqn1159"), 0u);
  EXPECT_EQ(count("QZ_Eqn1145"), 1u);

  // A feed grid without chain length 31 in the free-radical and the Ziegler-Natta balances.
  for (const char* kinetics : {"Free-Radical", "Zeigler Natta"}) {
    SCOPED_TRACE(kinetics);
    Case grid;
    grid.kinetics = kinetics;
    if (is(kinetics, "Zeigler Natta")) {
      grid.sites = {1};
      grid.openZN = true;
    }
    grid.feeds = {"S1", "S2"};
    grid.polymerFeeds = grid.feeds;
    grid.portSets[connectionName("IN_F", "S2") + ".RSET"] = {"3", "10", "100"};
    grid.products = {};
    // One polymer component reads W at 31 once per operation, so the miss appears twice in all.
    expectCase(grid, twice({missing("W", "31")}));
    const char* balance = is(kinetics, "Zeigler Natta") ? "QZ_Eqn1163" : "QZ_Eqn1157";
    EXPECT_EQ(count(balance), 3u) << balance;
  }
}

}  // namespace
