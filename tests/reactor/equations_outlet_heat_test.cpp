// The reactor's outlet fractions and overflows, energy balance, heating and cooling duties, vessel heat
// transfer, heat streams, two-liquid mix, molar weights and catalyst bed, held against the rows of
// their tables over a matrix of cases, and the named cases their tables single out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/print.h"
#include "host/procedure_print.h"
#include "tests/reactor/outlet_heat_case.h"

namespace {

using namespace reactor::outlet_heat;

// The two lists run in parallel: products[i] names an outlet and phases[i] says what it draws, so
// both need the same length. Liquid lines use the same type, with the line's draw-off method in
// phases.
struct Outlets {
  std::vector<std::string> products, phases;
};

// Every phase case, initialised or not, exported or not and with each flow mode; the other options
// and the connections turn over from case to case, and every row and call is reached.
TEST_F(OutletHeatEquations, EveryCaseStatesExactlyTheRowsWhoseConditionsHold) {
  // Spellings mix upper and lower case on purpose of the comparison: "liquid-only" here has to
  // select the same rows as "Liquid-Only" in the named cases below.
  const char* const phaseCases[] = {
      "Vapor-Only",   "liquid-only",         "Liquid-FreeWater",      "Liquid-Liquid",
      "Vapor-Liquid", "vapor-liquid-liquid", "Vapor-Liquid-FreeWater"};
  // The entries run from no product at all, where sums over products are empty, to five products
  // that draw five different phases.
  const Outlets outlets[] = {
      {{}, {}},
      {{"P1"}, {"Mixed"}},
      {{"P1"}, {"Liquid1"}},
      {{"P1", "P2"}, {"Liquid1", "Liquid2"}},
      {{"P1"}, {"Vapor"}},
      {{"P1", "P2", "P3", "P4", "P5"}, {"Liquid", "liquid2", "Liquid1", "Mixed", "Vapor"}},
  };
  const Outlets lines[] = {{{}, {}},
                           {{"L1"}, {"Homogeneous Liquid"}},
                           {{"L1", "L2"}, {"Breakthrough", "homogeneous liquid"}},
                           {{"L1", "L2"}, {"Homogeneous", "User Specified Liquid"}}};
  // One list serves vapour lines, feeds and heat inlets, so each of them is seen with zero, one
  // and two connections. The lists are picked by different divisors of n to vary them against each
  // other.
  const std::vector<std::vector<std::string>> connections = {{}, {"S1"}, {"S1", "S2"}};
  const char* const heating[] = {"Constant duty", "Constant temperature", "LMTD",
                                 "Condensing",    "Evaporating",          "Dynamic"};
  const char* const cooling[] = {"Constant duty", "Constant temperature", "LMTD"};
  const char* const equipment[] = {"NoHeatTransfer", "HeatTransferConstTemp", "HeatTransferVarTemp"};
  const char* const internals[] = {"Internals Only", "Internals & Wall", "Wall Only"};
  const char* const heads[] = {"Flat", "Elliptical", "Hemispherical"};

  std::set<std::string> seen;
  // n numbers the cases and is the single source of the turning options. The loops give 7 * 2 * 2
  // * 4 = 112 cases, so n runs from 0 to 111 when the settings are read. Changing the length of a
  // list or the nesting of the loops changes which options meet, and may leave a row unreached.
  int n = 0;
  for (const char* phases : phaseCases)
    for (const char* init : {"No", "Yes"})
      for (const char* exported : {"No", "Yes"})
        for (int flow = 0; flow < 4; ++flow) {
          Case c;
          c.phases = phases;
          c.init = init;
          c.exported = exported;
          // The four flow values spell out two flags: 0 sets neither, 1 sets pressure driving, 2
          // sets both and 3 sets reverse flow alone.
          c.pdriven = flow == 1 || flow == 2;
          c.globalReverseFlow = flow >= 2;
          // For n = 7 this takes entry 1, P1 drawing "Mixed", while the liquid lines take entry (7
          // / 2) % 4 = 3 and the feeds entry (7 / 3) % 3 = 2.
          const Outlets& o = outlets[n % 6];
          c.products = o.products;
          c.productPhases = o.phases;
          const Outlets& l = lines[(n / 2) % 4];
          c.liquids = l.products;
          c.liquidPhases = l.phases;
          c.vapours = connections[n % 3];
          c.feeds = connections[(n / 3) % 3];
          // Disengagement holds for remainders 0, 1 and 2 of five, and the environment option
          // below for 1 and 4. Together the five remainders give all four combinations of the two
          // options.
          c.disengage = n % 5 < 3 ? "Yes" : "No";
          c.trueComps = (n / 2) % 2 ? "Yes" : "No";
          // Heating turns with every case and cooling with every sixth, so 18 consecutive cases
          // pair each heating mode with each cooling mode. Outlets also turn on n % 6, so a
          // heating mode meets the same outlet entry each time.
          c.heating = heating[n % 6];
          c.cooling = cooling[(n / 6) % 3];
          // Equipment changes with every case and internals with every third, which covers their
          // nine combinations in nine consecutive cases.
          c.equipment = equipment[n % 3];
          c.internals = internals[(n / 3) % 3];
          c.wetWall = n % 4 < 2 ? "Yes" : "No";
          c.environment = n % 5 == 1 || n % 5 == 4 ? "Yes" : "No";
          c.head = heads[(n / 5) % 3];
          c.ignoreCatalyst = n % 2 ? "No" : "Yes";
          c.heatInlets = connections[(n / 4) % 3];
          c.heatOutletConnected = n % 9 < 4;
          // An empty component list comes up at n = 0, 11, 22 and so on to 110. Eleven shares no
          // factor with the other cycles, so the empty list meets varied options.
          c.components = n % 11 == 0 ? std::vector<std::string>{} : std::vector<std::string>{"A", "B", "C"};
          // The count moves on before the trace is built, so the trace numbers cases from 1:
          // settings chosen with n = 7 are reported as case 8.
          ++n;
          SCOPED_TRACE("case " + std::to_string(n) + ": " + phases + ", INIT " + init + ", exported " +
                       exported + ", flow " + std::to_string(flow) + ", heating " + c.heating + ", cooling " +
                       c.cooling + ", " + c.equipment + " / " + c.internals);
          const auto& eqs = expectCase(c);
          // Stops at the first failing case, whose trace is the one to read. Going on would repeat
          // the failure over later cases, and the coverage check below would then report on an
          // unreliable set.
          if (HasFailure()) return;
          // An equation that comes from a procedure call is noted under the call's name, because
          // that is the name the coverage check looks for. Conditional blocks are kept in a list
          // of their own and are added separately.
          for (const auto& eq : eqs.equations()) seen.insert(eq.procedure ? eq.callName : eq.name);
          for (const auto& b : eqs.conditionalBlocks()) seen.insert(b.name);
        }
  // Names are collected rather than asserted one by one, so a failure prints the whole list of
  // rows and calls that no case reached.
  std::vector<std::string> never;
  for (const RowFile* f : files())
    for (const Row& row : f->rows())
      if (!seen.count(row.name)) never.push_back(row.name);
  // The row files hold no entry for procedure calls, so their 28 numbers are listed by hand. They
  // are the same numbers as the keys of the site table in EveryProcedureSiteIsTheTables, and the
  // two lists have to change together.
  for (int k : {284, 289, 293, 296, 301, 305, 316, 317, 322, 331, 335, 343, 356, 361,
                362, 363, 364, 371, 372, 391, 423, 429, 441, 447, 448, 466, 477, 478})
    if (!seen.count(eqn(k))) never.push_back(eqn(k));
  EXPECT_EQ(never, std::vector<std::string>{});
}

// What the tables say of particular cases, as the names stated in a range of groups (a procedure call
// by its equation's name).
TEST_F(OutletHeatEquations, NamedCasesStateWhatTheTablesSay) {
  // A case is the default Case with one change applied by set, followed by the group range to look
  // at and the equation numbers expected there.
  struct Named {
    const char* what;
    std::function<void(Case&)> set;
    // Both ends of the group range are included, so equal values select a single group.
    int first, last;
    // Order and repeats matter: the numbers stand in the order in which the equations are stated,
    // which need not be ascending.
    std::vector<int> stated;
  };
  auto products = [](std::vector<std::string> names, std::vector<std::string> phases) {
    // The returned setter outlives this call, so it captures the two lists by value. A reference
    // capture would leave it pointing at parameters that are gone.
    return [=](Case& c) {
      c.products = names;
      c.productPhases = phases;
    };
  };
  const Named table[] = {
      {"vapour only, pressure not driving, one vapour line",
       [](Case& c) {
         c.phases = "Vapor-Only";
         c.products = {};
         c.vapours = {"V1"};
       },
       294,
       294,
       {284, 286}},
      {"vapour only while initialising, two feeds",
       [](Case& c) {
         c.phases = "Vapor-Only";
         c.init = "Yes";
         c.feeds = {"S1", "S2"};
       },
       294,
       294,
       {292, 293}},
      {"two liquids drawn apart",
       [&](Case& c) {
         c.phases = "Liquid-Liquid";
         // The first product draws liquid 2 and the second liquid 1, which is why 310 is expected
         // before 309: these rows follow the order of the products, not their own numbers.
         products({"P1", "P2"}, {"Liquid2", "Liquid1"})(c);
       },
       294,
       294,
       {310, 309, 316, 317, 318, 319, 326, 325, 331, 336}},
      {"only liquid 1 drawn",
       [&](Case& c) {
         c.phases = "Liquid-FreeWater";
         // No product draws liquid 2 here, so the single call 322 on the whole liquid volume is
         // expected where the previous case has the pair 316 and 317, one call per liquid.
         products({"P1", "P2"}, {"Liquid1", "Mixed"})(c);
       },
       294,
       294,
       {309, 307, 322, 325, 323, 331, 336}},
      {"pressure driven, one product",
       [](Case& c) { c.pdriven = true; },
       294,
       294,
       {337, 342, 343, 356, 371, 376}},
      {"pressure driven, two products",
       [&](Case& c) {
         c.pdriven = true;
         // Against the case with one product, 337, 342 and 376 drop out, and 338, 339, 377 and 378
         // come in. Calls 343, 356 and 371 stay.
         products({"P1", "P2"}, {"Vapor", "Liquid"})(c);
       },
       294,
       294,
       {338, 339, 343, 356, 371, 377, 378}},
      {"initialising", [](Case& c) { c.init = "Yes"; }, 295, 295, {418, 422}},
      {"initialising, liquid with walls",
       [](Case& c) {
         c.init = "Yes";
         c.phases = "Liquid-Only";
         c.equipment = "HeatTransferVarTemp";
         // Compared with the plain initialising case, 420 takes the place of 422 while 418 stays.
         c.internals = "Wall Only";
       },
       295,
       295,
       {418, 420}},
      {"constant duty", [](Case&) {}, 296, 297, {423}},
      {"LMTD", [](Case& c) { c.heating = "LMTD"; }, 296, 297, {426, 428, 429}},
      {"LMTD, vapour only",
       [](Case& c) {
         c.heating = "LMTD";
         // Without a liquid, 427 replaces 426; the two equations after it are the same for both.
         c.phases = "Vapor-Only";
       },
       296,
       297,
       {427, 428, 429}},
      {"constant temperature in capitals",
       [](Case& c) { c.heating = "Constant TEMPERATURE"; },
       296,
       297,
       {424}},
      {"defaults", [](Case&) {}, 303, 307, {462, 471, 472}},
      {"walls and internals, wetted",
       [](Case& c) {
         c.equipment = "HeatTransferVarTemp";
         c.internals = "Internals & Wall";
         c.wetWall = "Yes";
       },
       303,
       305,
       {458, 462, 463, 464, 465, 466, 467, 468, 469}},
      {"wall only, to the environment, flat",
       [](Case& c) {
         c.equipment = "HeatTransferVarTemp";
         c.internals = "Wall Only";
         c.environment = "Yes";
         c.head = "Flat";
       },
       303,
       305,
       {457, 460, 465, 469, 470}},
      {"heat inlets, outlet not connected",
       [](Case& c) {
         // With the outlet left unconnected, 473 is expected next to 472; the following case
         // connects the outlet and expects 472 alone.
         c.heatInlets = {"H1", "H2"};
       },
       306,
       307,
       {472, 473}},
      {"heat inlets, outlet connected",
       [](Case& c) {
         c.heatInlets = {"H1"};
         c.heatOutletConnected = true;
       },
       306,
       307,
       {472}},
      {"liquid-liquid", [](Case& c) { c.phases = "Liquid-Liquid"; }, 308, 308, {474, 474, 475, 476}},
      {"vapour-liquid-liquid",
       [](Case& c) { c.phases = "Vapor-Liquid-Liquid"; },
       308,
       309,
       {474, 474, 475, 477, 478}},
      {"catalyst volume counted", [](Case& c) { c.ignoreCatalyst = "No"; }, 310, 312, {479, 480, 482}},
  };
  for (const Named& n : table) {
    SCOPED_TRACE(n.what);
    Case c;
    // Each case starts from a fresh default, so a setting made for one row of the table can't leak
    // into the next.
    n.set(c);
    expectCase(c);
    std::vector<std::string> want;
    // Repeats are kept: the two-liquid cases list 474 twice because it is stated once per
    // component and the default case has two, A and B.
    for (int k : n.stated) want.push_back(eqn(k));
    // expectCase holds the case against the row files; this holds it against numbers written out
    // by hand, so a wrong condition in a row file still shows. statedIn takes no case and reads
    // what the expectCase call just before it left behind.
    EXPECT_EQ(statedIn(n.first, n.last), want);
  }
}

// Registrations the tables count: the feeds' fractions in a list, a sum over no product, the level
// fraction's bottom twice, the medium's heat capacity twice, BETA twice per component.
TEST_F(OutletHeatEquations, RegistrationsCountEveryOccurrence) {
  Case c;
  c.phases = "Vapor-Only";
  c.init = "Yes";
  c.feeds = {"S1", "S2"};
  expectCase(c);
  // One equation carries both feeds: its registration lists the product's fraction first, then one
  // entry for each feed in connection order.
  EXPECT_EQ(registered("QZ_Eqn292"),
            (std::vector<std::string>{"OUT_P.CONNECTION(\"P1\").AV", "IN_F.CONNECTION(\"S1\").AV",
                                      "IN_F.CONNECTION(\"S2\").AV"}));
  for (const char* phases : {"Liquid-Only", "Liquid-Liquid"}) {
    // Starts from the defaults again, so the initialising flag and the two feeds of the case above
    // don't carry over.
    c = Case();
    c.phases = phases;
    c.products = {};
    expectCase(c);
    // The same sum over products sits in row 306 for one liquid and in 336 for two. With no
    // product it adds nothing to the list, and just the two terms outside the sum remain.
    EXPECT_EQ(registered(is(phases, "Liquid-Only") ? "QZ_Eqn306" : "QZ_Eqn336"),
              (std::vector<std::string>{"FML_OUT", "MWL"}));
  }
  c = Case();
  c.heating = "LMTD";
  expectCase(c);
  // The size counts occurrences, so a variable that the equation uses twice adds two. Removing
  // duplicates would lower this number.
  EXPECT_EQ(registered("QZ_Eqn426").size(), 8u);
  // No heat inlet: the sum is its operator directly followed by the end of the list.
  const auto& eqs = (*r)->Equations().equations();
  for (const auto& eq : eqs)
    if (eq.name == "QZ_Eqn472") {
      // With no heat inlet the sum is still part of the equation and prints as "sum[]"; it is not
      // left out or replaced by zero.
      EXPECT_EQ(tekmo::printStated(eq, r->get()), "OUT_HS.Q + (QCOOL + (Q - sum[]))");
      bool emptySum = false;
      // Comparing i + 1 with the size keeps the look at the next node in range and, unlike size()
      // - 1, does not wrap round when the list is empty.
      for (size_t i = 0; i + 1 < eq.nodes.size(); ++i)
        emptySum =
            emptySum || (eq.nodes[i].code == 44 && eq.nodes[i + 1].kind == tekmo::PrefixNode::Kind::Op &&
                         eq.nodes[i + 1].code == 0);
      EXPECT_TRUE(emptySum);
    }
  // The case is not reset here: it keeps its other defaults and changes from LMTD to dynamic
  // heating, with a three-phase case and three components set below.
  c.heating = "Dynamic";
  c.phases = "Vapor-Liquid-FreeWater";
  c.components = {"A", "B", "C"};
  expectCase(c);
  EXPECT_EQ(registered("QZ_Eqn440").size(), 11u);
  EXPECT_EQ(statedIn(308, 308).size(), 5u);  // three 474, 475 and the division
  // Equation 474 is stated for A, B and C under one name, and the entries compared are those of
  // component A. BETA comes up twice, so four distinct variables make five entries.
  EXPECT_EQ(registered("QZ_Eqn474"),
            (std::vector<std::string>{"X(\"A\")", "BETA", "X1(\"A\")", "BETA", "X2(\"A\")"}));
}

// Under disengagement a liquid line that draws the mixed liquid ("Homogeneous Liquid", in any letter
// case) takes the liquid's fraction; every other method fixes its fraction at 1. The tables test a
// misspelt literal here that no valid value equals, which would fix every line.
TEST_F(OutletHeatEquations, ALiquidLineDrawingTheMixedLiquidTakesItsFraction) {
  Case c;
  c.disengage = "Yes";
  c.liquids = {"L1", "L2", "L3", "L4", "L5"};
  // The first two entries differ in letter case alone and must give the same equation.
  // "Homogeneous" checks that a shared beginning is not taken for a match.
  c.liquidPhases = {"Homogeneous Liquid", "HOMOGENEOUS LIQUID", "Homogeneous", "Breakthrough",
                    "User Specified Liquid"};
  const auto& eqs = expectCase(c);
  std::vector<std::string> lines;
  // Either of the two equations is collected, in stated order, so the position in the list shows
  // which form each line received.
  for (const auto& eq : eqs.equations())
    if (eq.name == "QZ_Eqn382" || eq.name == "QZ_Eqn383") lines.push_back(tekmo::printStated(eq, r->get()));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "OUT_L.CONNECTION(\"L1\").AV - AV(\"Liquid\")",
                       "OUT_L.CONNECTION(\"L2\").AV - AV(\"Liquid\")", "-1.0 + OUT_L.CONNECTION(\"L3\").AV",
                       "-1.0 + OUT_L.CONNECTION(\"L4\").AV", "-1.0 + OUT_L.CONNECTION(\"L5\").AV"}));
}

// The first block follows the worked example call by call: two equations, the close of the first
// branch, the condition on the index of the branch's last equation, the second branch on the same
// indices, the close; the count rises by two, the other two blocks by one each.
TEST_F(OutletHeatEquations, TheCumulativeBlocksFollowTheWorkedExample) {
  Case c;
  c.heating = "Condensing";
  c.cooling = "LMTD";
  const auto& eqs = expectCase(c);
  // The block's position depends on how many equations come before it, so its first index is
  // looked up and everything below is written relative to it. The assertion that follows stops the
  // test if the equation was not found and n is still -1.
  int n = -1;
  for (const auto& eq : eqs.equations())
    if (eq.name == "QZ_Eqn449") n = eq.index;
  ASSERT_GE(n, 0);
  std::vector<std::string> got;
  // Two flags steer the walk through the log: inBlock turns on at equation 449 and stays on, while
  // inCondition is on just between the start and the end of a condition.
  bool inBlock = false, inCondition = false;
  for (const tekmo::Event& e : tekmo::recorder().events()) {
    if (e.kind == tekmo::EventKind::AddEquation && e.name == "QZ_Eqn449") inBlock = true;
    if (!inBlock) continue;
    // Each noted entry carries the index logged with its event, so the comparison covers the
    // numbering as well as the order of calls.
    const std::string at = "@" + std::to_string(e.number);
    switch (e.kind) {
      case tekmo::EventKind::AddEquation:
        got.push_back(e.name + at);
        break;
      case tekmo::EventKind::AddConditional:
        got.push_back("|");
        break;
      case tekmo::EventKind::AddCondExpress:
        got.push_back(e.name + "," + e.detail + at);
        inCondition = true;
        break;
      case tekmo::EventKind::EndCondExpress:
        got.push_back("end" + at);
        inCondition = false;
        break;
      case tekmo::EventKind::AddOp:
      case tekmo::EventKind::AddTerm:
        // Operators and terms are noted just inside a condition. Those of the equations' own
        // bodies are passed over, or they would fill the list before the block ends.
        if (inCondition) got.push_back(e.detail + at);
        break;
      default:
        break;
    }
    // Seventeen is the length of the expected list, which ends at the opening of the second
    // block's condition. This break leaves the loop; the ones above leave just the switch.
    if (got.size() == 17) break;
  }
  auto i = [&](int k) { return "@" + std::to_string(n + k); };
  // The first branch takes n and n + 1, and the second branch takes the same two again with 451
  // and 452. Equation 453 therefore gets n + 2, not n + 4. The condition is opened with index n,
  // while its operands and its end carry n + 1.
  EXPECT_EQ(got,
            (std::vector<std::string>{"QZ_Eqn449" + i(0), "QZ_Eqn450" + i(1), "|", "QZ_If194,1" + i(0),
                                      "10" + i(1), "39" + i(1), "19" + i(1), "-1.0" + i(1), "SOLMODE" + i(1),
                                      "1e-05" + i(1), "end" + i(1), "QZ_Eqn451" + i(0), "QZ_Eqn452" + i(1),
                                      "|", "QZ_Eqn453" + i(2), "|", "QZ_If196,1" + i(2)}));
  // Looks up the final index by name. A name that was not stated would read as 0, which can't
  // equal any expected value, since n is at least 0 and the smallest offset is 2.
  std::map<std::string, int> index;
  for (const auto& eq : eqs.equations()) index[eq.name] = eq.index;
  EXPECT_EQ(index["QZ_Eqn454"], n + 2);
  EXPECT_EQ(index["QZ_Eqn455"], n + 3);
  EXPECT_EQ(index["QZ_Eqn456"], n + 3);
  // The three blocks take 2 + 1 + 1 indices, so the first equation checked after them stands at n
  // + 4.
  EXPECT_EQ(index["QZ_Eqn462"], n + 4);
}

// The 28 procedure call sites as the tables give them: class, mode, whether the component list goes
// with it, the arguments in order (inputs, then outputs), the identifier and the group. The counting
// instance of registration is built with (true, mode), the stating one with (false, mode).
TEST_F(OutletHeatEquations, EveryProcedureSiteIsTheTables) {
  // What a procedure call should look like, keyed below by its equation's name. The arguments are
  // held as the text that describeProcedure prints.
  struct Site {
    int group;
    const char* className;
    int mode;
    const char* in;
    const char* out;
    int32_t id;
  };
  const char* const CHV = "1.0, P, F_MAX, P_MIN, P_MAX, DEL_PL, DEL_PU, 0";
  const char* const CHL = "1.0, VL, F_MAX, V_HEEL_LOC, VACT, DEL_VL_LOC, DEL_VU_LOC, 1";
  // Differs from CHL just in its second argument, VLDUM in place of VL. The D forms of the
  // two-liquid lists below replace VL1 and VL2 in the same way.
  const char* const CHLD = "1.0, VLDUM, F_MAX, V_HEEL_LOC, VACT, DEL_VL_LOC, DEL_VU_LOC, 1";
  const char* const C12 = "1.0, VL1, VL2, F_MAX, VACT, DEL_VL1, DEL_VU_LOC";
  // The mirror of C12: the two liquid volumes change places and the lower width is that of liquid
  // 2.
  const char* const C21 = "1.0, VL2, VL1, F_MAX, VACT, DEL_VL2, DEL_VU_LOC";
  const char* const C12D = "1.0, VL1DUM, VL2DUM, F_MAX, VACT, DEL_VL1, DEL_VU_LOC";
  const char* const C21D = "1.0, VL2DUM, VL1DUM, F_MAX, VACT, DEL_VL2, DEL_VU_LOC";
  const char* const MR = "P_DROPR, P, P_MIN";
  // The phase names are in capitals here although other tests print "Liquid"; the comparison below
  // ignores letter case.
  const char* const vapour = "AV(\"VAPOR\"), FV_OVER";
  const char* const liquid = "AV(\"LIQUID\"), FL_OVER";
  const char* const ramp = "QZProc_PCHAIRX";
  const char* const ramp12 = "QZProc_PL12CHAIRX";
  const char* const minRamp = "QZProc_PMINRAMP";
  const std::map<std::string, Site> sites = {
      {"QZ_Eqn284", {294, ramp, 5, CHV, vapour, 392646976}},
      {"QZ_Eqn289", {294, minRamp, 0, MR, "P_DROP", 392645184}},
      {"QZ_Eqn293", {294, minRamp, 0, MR, "P_DROP", 392646080}},
      {"QZ_Eqn296", {294, ramp, 5, CHL, liquid, 392655488}},
      {"QZ_Eqn301", {294, minRamp, 0, MR, "P_DROP", 392658848}},
      {"QZ_Eqn305", {294, minRamp, 0, MR, "P_DROP", 392656720}},
      {"QZ_Eqn316", {294, ramp12, 5, C12, "AV_L1, FL1_OVER", 392657728}},
      {"QZ_Eqn317", {294, ramp12, 5, C21, "AV_L2, FL2_OVER", 392654928}},
      {"QZ_Eqn322", {294, ramp, 5, CHL, liquid, 392655824}},
      {"QZ_Eqn331", {294, minRamp, 0, MR, "P_DROP", 392652800}},
      {"QZ_Eqn335", {294, minRamp, 0, MR, "P_DROP", 392655264}},
      {"QZ_Eqn343", {294, minRamp, 0, MR, "P_DROP", 392658624}},
      {"QZ_Eqn356", {294, ramp, 5, CHV, vapour, 392662656}},
      {"QZ_Eqn361", {294, ramp12, 5, C12, "AV_L1, FL1_OVER", 392664560}},
      {"QZ_Eqn362", {294, ramp12, 5, C21, "AV_L2, FL2_OVER", 392660976}},
      {"QZ_Eqn363", {294, ramp12, 5, C12D, "AV_L1, FL1_OVER", 392662768}},
      {"QZ_Eqn364", {294, ramp12, 5, C21D, "AV_L2, FL2_OVER", 392663888}},
      {"QZ_Eqn371", {294, ramp, 5, CHL, liquid, 392664448}},
      {"QZ_Eqn372", {294, ramp, 5, CHLD, liquid, 392664336}},
      {"QZ_Eqn391", {294, minRamp, 0, MR, "P_DROP", 392661984}},
      {"QZ_Eqn423", {296, "QZProc_PQSPEC", 5, "QR, T, T_MIN, T_MAX, DELTA_T", "Q", 392670160}},
      {"QZ_Eqn429",
       {297, "QZProc_PLMTD", 20, "T, TMED_IN, T, TMED_OUT, \"Countercurrent\"", "LMTD", 392671616}},
      {"QZ_Eqn441", {298, "QZProc_PQSPEC", 5, "QCOOLR, T, T_MIN, T_MAX, DELTA_T", "QCOOL", 392671952}},
      {"QZ_Eqn447",
       {298, "QZProc_PLMTD", 20, "T, TCOOL_IN, T, TCOOL_OUT, \"Countercurrent\"", "LMTDCOOL", 392673072}},
      {"QZ_Eqn448", {299, "QZProc_PSOLMODE", 0, "", "SOLMODE", 392670608}},
      {"QZ_Eqn466", {305, "QZProc_PWETAREAVES", 0, "LEVEL, L, DIAM, VSTYPE, HTYPE", "AWETTED", 392673184}},
      {"QZ_Eqn477", {308, "QZProc_PDIVIDE", 20, "LF1, LF", "BETA", 392670944}},
      {"QZ_Eqn478", {309, "QZProc_PMOLWEIGHTS", 0, "", "[2: MWS(\"A\"), MWS(\"B\")]", 392666800}},
  };
  // Cases that between them reach every site.
  std::vector<Case> cases(9);
  cases[0].phases = "Vapor-Only";
  cases[0].pdriven = true;
  cases[0].heating = "LMTD";
  cases[0].cooling = "LMTD";
  cases[1].phases = "Vapor-Only";
  cases[1].init = "Yes";
  cases[2].phases = "Liquid-Only";
  cases[3].phases = "Liquid-Only";
  cases[3].init = "Yes";
  cases[4].phases = "Liquid-Liquid";
  cases[4].products = {"P1", "P2"};
  cases[4].productPhases = {"Liquid1", "Liquid2"};
  cases[4].equipment = "HeatTransferVarTemp";
  cases[4].internals = "Wall Only";
  cases[4].wetWall = "Yes";
  cases[5].phases = "Liquid-Liquid";
  cases[5].init = "Yes";
  cases[6].phases = "Vapor-Liquid-Liquid";
  cases[6].pdriven = true;
  cases[6].products = cases[4].products;
  cases[6].productPhases = cases[4].productPhases;
  // Copies the case before it and changes disengagement alone. The pair reaches both forms of the
  // two-liquid calls: 361 and 362 on VL1 and VL2, 363 and 364 on VL1DUM and VL2DUM.
  cases[7] = cases[6];
  cases[7].disengage = "Yes";
  cases[8].disengage = "Yes";  // a mixed product: the liquid's fraction on the capped volume
  cases.push_back(Case());
  cases.back().init = "Yes";
  cases.push_back(Case());
  cases.back().phases = "Liquid-FreeWater";
  cases.push_back(Case());  // the defaults: the liquid's fraction on its volume

  std::set<std::string> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phases + ", INIT " + c.init);
    const auto& eqs = expectCase(c);
    // Registration's instances first, then the stating ones, in the same order.
    std::vector<const tekmo::Event*> counting, stating;
    for (const tekmo::Event* e : events(tekmo::EventKind::Procedure))
      if (e->outcome == "SetMode") (e->flag ? counting : stating).push_back(e);
    // The same position k is used in both lists further down, so they must be equally long before
    // anything is looked up.
    ASSERT_EQ(counting.size(), stating.size());
    std::map<const void*, int32_t> ids;
    // Maps each procedure object to the identifier logged with its equation event of stmt 1. An
    // object without such an event would read as 0, which no site expects.
    for (const tekmo::Event* e : events(tekmo::EventKind::Procedure))
      if (e->outcome == "equation" && e->stmt == 1) ids[e->object] = static_cast<int32_t>(e->number);
    const auto entries = registrationEntries(eqs);
    for (const tekmo::ProcedureCall& call : eqs.procedureCalls()) {
      // Passes over calls without a procedure object, which is how an empty call appears, and
      // calls outside groups 294 to 312.
      if (!call.procedure || call.offset < 294 || call.offset > 312) continue;
      const std::string name = eqs.equations()[call.begin].callName;
      SCOPED_TRACE(name);
      seen.insert(name);
      const auto site = sites.find(name);
      // Ends the test on a call that the table doesn't hold, since the iterator could not be read
      // on the next line. It also makes the final count meaningful.
      ASSERT_NE(site, sites.end());
      const Site& want = site->second;
      // The group is checked twice, on the stated call and on the registration entry that belongs
      // to its first equation, so the two operations can't drift apart.
      EXPECT_EQ(call.offset, want.group);
      EXPECT_EQ(eqs.registration().at(entries[call.begin]).offset, want.group);
      EXPECT_EQ(ids[call.procedure], want.id);
      const std::string described = tekmo::describeProcedure(*call.procedure, r->get());
      const std::string tail =
          "mode " + std::to_string(want.mode) + " in (" + want.in + ") out (" + want.out + ")";
      // The description starts with the class name, followed by an instance name that is not
      // compared, so its start and its end are checked apart. The added space keeps a class whose
      // name merely begins the same from matching.
      EXPECT_EQ(described.rfind(std::string(want.className) + " ", 0), 0u) << described;
      // The minimum guards against a description shorter than the expected tail: the start
      // position would otherwise wrap round and substr would throw.
      EXPECT_TRUE(tekmo::equalFolded(
          described.substr(described.size() - std::min(described.size(), tail.size())), tail))
          << described << "\nwanted " << tail;
      EXPECT_EQ(call.procedure->ComponentListName() != nullptr, name == "QZ_Eqn478");
      size_t k = 0;
      while (k < stating.size() && stating[k]->object != call.procedure) ++k;
      ASSERT_LT(k, stating.size());
      // Position k was found in the stating list by object. Since both lists are in the same
      // order, the same position gives the counting instance of this call.
      EXPECT_EQ(counting[k]->number, want.mode);
      EXPECT_EQ(stating[k]->number, want.mode);
      EXPECT_EQ(counting[k]->detail, stating[k]->detail);
    }
  }
  // Every name in seen was found in the table, so equal sizes mean that each of the 28 sites was
  // reached at least once.
  EXPECT_EQ(seen.size(), sites.size());
}

// With no component the molar weights are still called, in both operations, with an array of size 0:
// the call states no equation and the count does not move.
TEST_F(OutletHeatEquations, TheMolarWeightsOfNoComponentAreAnEmptyCall) {
  Case c;
  c.components = {};
  const auto& eqs = expectCase(c);
  // Counts the calls of group 309 so that the checks inside the loop can't pass merely because no
  // such call was there.
  size_t empty = 0;
  for (const tekmo::ProcedureCall& call : eqs.procedureCalls())
    if (call.offset == 309) {
      ++empty;
      // An empty range is what keeps the equation count still, and the missing procedure object is
      // what the site test above uses to skip such calls.
      EXPECT_EQ(call.begin, call.end);
      EXPECT_EQ(call.procedure, nullptr);
    }
  EXPECT_EQ(empty, 1u);
  expectEmptyCallCountedAndStated(
      "VX55IF_gpizw0@pbx", "QZProc_PMOLWEIGHTS VX55IF_gpizw0@pbx mode 0 in () out ([0])", 309, "QZ_Eqn478");
}

TEST(OutletHeatRows, TheFilesHoldEveryStatementOnce) {
  size_t rows = 0, blocks = 0;
  // A row with a condition is a conditional block and any other row a statement. A row lost from
  // the files or added to them moves one of the two totals.
  for (const RowFile* f : files())
    for (const Row& row : f->rows()) row.condition ? ++blocks : ++rows;
  EXPECT_EQ(rows, 173u);  // and 28 procedure calls
  EXPECT_EQ(blocks, 3u);
  // Looks at the text of the row itself, without building a case: the residual of equation 393
  // must not mention EFLOW.
  EXPECT_EQ(energy()["QZ_Eqn393"].residual.find("EFLOW"), std::string::npos);
}

}  // namespace
