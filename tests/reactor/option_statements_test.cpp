// The reactor's statements 440-576: the options handed to its electrolyte-flash, user-reaction and fire
// elements, outlet fractions and flow bounds, specifications by initialisation and phase case,
// reaction configurations and disengagement. Each case lists the rows it reaches, in order.
#include "tests/reactor/option_statements.h"

#include <gtest/gtest.h>

#include <set>

#include "declarations/assignments/program.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/kobrxnparamunion.h"
#include "models/reactions/custom/customrxnparam.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "tests/support/custom_requests.h"
#include "tests/support/tekmo_process.h"

namespace {

using reactor::OptionCase;
using reactor::OptionStatementsTest;
using reactor::setText;
using Values = std::vector<std::pair<std::string, std::string>>;

// The options the cases start from (a user's values, so the defaults of earlier statements do not
// decide), then the case's own.
Values with(const Values& own) {
  // The rows 446-459, 520 and 573-575 turn up in each expected list below whatever a case changes,
  // so a list is best read by what it has beyond them. A setting changed here shifts the starting
  // point of the cases that do not name it themselves, and their lists have to follow.
  Values v = {{"VALIDPHASES", "Vapor-Liquid"},
              {"TRUECOMPS", "No"},
              {"INIT", "No"},
              {"PDRIVEN", "false"},
              {"SUBCOOLED", "No"},
              {"ISEXPORTEDSSMODEL", "No"},
              {"HEATOPT", "Constant temperature"},
              {"DOFIRECALCS", "false"},
              {"DISENGSWT", "No"},
              {"DISENGAGEMENT", "Homogeneous"},
              {"EQHEATOPT", "NoHeatTransfer"},
              {"WALLWETHTC", "No"},
              {"CAT_CALC", "Constant"}};
  // The case's own values must come last. run() sets the properties in list order, so for a name
  // given twice the later text stands: VALIDPHASES is first "Vapor-Liquid" and then, say,
  // "Liquid-Only". Put in front, they would be overwritten by the defaults.
  v.insert(v.end(), own.begin(), own.end());
  return v;
}

// Holds the copied test data against the program itself, so that the cases below do not compare
// runs with a table that lacks a statement or has one too many.
TEST(OptionStatementRows, EveryRowIsDeclaredInOrder) {
  const auto rows = reactor::statementRows();
  // 576 - 440 + 1 = 137. The map's keys are unique and sorted, so this size together with the two
  // end keys checked next leaves no room for a gap. It is an ASSERT because begin() and rbegin()
  // may not be dereferenced on an empty map.
  ASSERT_EQ(rows.size(), 137u);
  EXPECT_EQ(rows.begin()->first, 440);
  EXPECT_EQ(rows.rbegin()->first, 576);
  std::vector<int> declared;
  for (int n : vorta3::reactor::assignmentProgram().numbers())
    if (n >= 440 && n <= 576) declared.push_back(n);
  std::vector<int> listed;
  // The map yields its keys in rising order, while numbers() is taken as it comes. The comparison
  // therefore also fails when the program gives the same statements in another order or gives one
  // twice.
  for (const auto& [n, row] : rows) listed.push_back(n);
  EXPECT_EQ(declared, listed);
}

// The order of the lists shows the loops. "444 1", "444 2", "445 1" means that 444 runs for both
// user reactions before 445 starts, whereas 527-533 is one loop body: "531 1" is followed by
// "527-528 2". check() accepts that step back because 527 <= 527 and 531 <= 533 lie within the
// pair {527, 533} of the table.
TEST_F(OptionStatementsTest, ElectrolyteAndUserReactionElements) {
  const OptionCase cases[] = {
      {"apparent components, a liquid case, no user reactions: no element option",
       with({{"VALIDPHASES", "Liquid-Only"}}),
       {},
       nullptr,
       {"446-459", "477-484", "497", "511-512", "520", "573-575"}},
      {"true components with vapour and liquid: the two-phase electrolyte flash only, a chemistry naming "
       "nothing forwarded as \"\"",
       with({{"TRUECOMPS", "Yes"}}),
       {},
       nullptr,
       {"442", "443 = string \"\"", "446-459", "477-484", "520", "573-575"}},
      {"true components in a liquid: the liquid electrolyte flash gets the chemistry's name",
       with({{"VALIDPHASES", "Liquid-Only"}, {"TRUECOMPS", "yes"}, {"CHEMISTRYNAME", "EC1"}}),
       {},
       [this](QZ_VORTA3&) { addStructure<QZ_CHEMISTRY>("EC1"); },
       {"440", "441 = string \"EC1\"", "446-459", "477-484", "497", "520", "573-575"}},
      {"two user reactions with two liquids: identity and phase options each, DOFLASH false forwarded",
       with({{"VALIDPHASES", "Liquid-Liquid"},
             {"NURTYPE", "1\"2\""},
             {"MODTYPE", "VORTA"},
             {"BLOCKID", "R1"},
             {"DOFLASH", "false"}}),
       {},
       nullptr,
       {"444 1", "444 2", "445 1", "445 2", "446-459", "477-484", "500", "511-512", "520", "527-528 1",
        "531 1", "527-528 2", "531 2", "573-575"}},
  };
  // Each check() goes through run(), which drops the previous reactor and structures first. A case
  // that names a structure, such as EC1, therefore has to add it in its own prepare, which runs
  // before the first assignments. Note that 511-512 are absent from both lists with true
  // components, in upper or lower case "yes".
  for (const OptionCase& c : cases) check(c);
}

// The value follows the number of phases: 1 for vapour or liquid alone, 2 for two phases, 3 for a
// vapour with two liquids, free water counting as a liquid. The lower-case "liquid-liquid" has to
// reach the same row 531 as "Liquid-Liquid" does in the test above.
TEST_F(OptionStatementsTest, UserReactionPhaseTypeByPhaseCase) {
  const struct {
    const char* phases;
    const char* nrty;
  } cases[] = {{"Vapor-Only", "529 USR(1, 1).NRTY = integer 1"},
               {"Liquid-Only", "530 USR(1, 1).NRTY = integer 1"},
               {"Liquid-FreeWater", "531 USR(1, 1).NRTY = integer 2"},
               {"liquid-liquid", "531 USR(1, 1).NRTY = integer 2"},
               {"Vapor-Liquid", "532 USR(1, 1).NRTY = integer 2"},
               {"Vapor-Liquid-FreeWater", "533 USR(1, 1).NRTY = integer 3"},
               {"Vapor-Liquid-Liquid", "533 USR(1, 1).NRTY = integer 3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phases);
    std::vector<std::string> nrty;
    // The text "1\"" is a list of one name, the quote ending the entry, so there is one user
    // reaction and one element USR(1, 1). The case's description stays empty because run() does
    // not read it and the trace is set above.
    for (const std::string& line : run({"", with({{"VALIDPHASES", c.phases}, {"NURTYPE", "1\""}})}))
      if (line.find(".NRTY") != std::string::npos) nrty.push_back(line);
    // Comparing the whole vector with one line also shows that no second row of 529-533 wrote NRTY
    // after the right one.
    EXPECT_EQ(nrty, std::vector<std::string>{c.nrty});
  }
}

// The lists build on each other. 460-464 come with the fire element, 465-467 are added by NFPA-30,
// and 468 by API-2000. In the free-water case the list stops at 459, although DOFIRECALCS is true.
TEST_F(OptionStatementsTest, FireInputsAndTheFireElement) {
  const OptionCase cases[] = {
      {"fire in a vapour-liquid-free-water vessel: the inputs only",
       with({{"DOFIRECALCS", "true"}, {"VALIDPHASES", "Vapor-Liquid-FreeWater"}}),
       {},
       nullptr,
       {"446-459", "477-484", "511-512", "520", "573-575"}},
      {"API-521: the five options only",
       with({{"DOFIRECALCS", "true"}, {"FIRESTANDARD", "API-521"}}),
       {},
       nullptr,
       {"446-464", "477-484", "511-512", "520", "573-575"}},
      {"API-2000: of the standard's credits only the refrigerated tank",
       with({{"DOFIRECALCS", "true"}, {"FIRESTANDARD", "API-2000"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}}),
       {},
       nullptr,
       {"446-464", "468", "477-484", "511-512", "520", "573-575"}},
      {"NFPA-30: all three credits, a user's value passed on",
       with({{"DOFIRECALCS", "true"}, {"FIRESTANDARD", "NFPA-30"}, {"PORTABLETANK", "Yes"}}),
       {},
       nullptr,
       {"446-467", "477-484", "511-512", "520", "573-575"}},
  };
  // After the loop the fixture still holds the reactor of the last case, since run() clears at its
  // start and not at its end. The two checks below need the NFPA-30 case to stay last: it is the
  // one that sets PORTABLETANK.
  for (const OptionCase& c : cases) check(c);
  // The user's "Yes" stands on the reactor and reaches the element.
  EXPECT_STREQ((**reactor).PORTABLETANK.String(), "Yes");
  EXPECT_STREQ(dynamic_cast<QZ_FIRECALCS*>((**reactor).FIRELOADS.Find(1))->PORTABLETANK.String(), "Yes");
}

// Matching flags of feed F1's reverse-flow state: HREV and ZREV("B") matched, TREV not.
void matchFeedState(QZ_VORTA3& r) {
  // The connection F1 has to exist by now. run() makes the connections before it calls prepare, so
  // a case using this helper must list {"IN_F", "F1"}.
  auto* feed = dynamic_cast<QZ_MATERIALPORTRPREV*>(r.IN_F.FindConnectionPort("F1"));
  // A failed ASSERT returns from this helper only. The test is marked as failed, but the case runs
  // on with the flags set so far.
  ASSERT_NE(feed, nullptr);
  // Gives ZREV its elements, which the lookup of "B" below relies on.
  feed->SetDims();
  setText(feed->HREV.ISMATCHED, "true");
  auto* b = dynamic_cast<QZ_REALVARIABLE*>(feed->ZREV.Find("B"));
  ASSERT_NE(b, nullptr);
  // The element for A keeps its flag as it was, which is why the case expects "492 F1 B" and no
  // "492 F1 A". Likewise 490 is reached and 491 is not.
  setText(b->ISMATCHED, "true");
}

void reverseFlow(QZ_VORTA3&) {
  std::string why;
  // The reverse-flow switch belongs to the flowsheet. It cannot stand among a case's values,
  // because run() looks those names up on the reactor and reports a failure for one it does not
  // find.
  EXPECT_TRUE(tekmo::flowsheet().SetGlobalText("GLOBALRFLOW", "true", &why)) << why;
}

TEST_F(OptionStatementsTest, OutletFractionsAndFlowBounds) {
  // All four flows are zero so that one list serves both phase cases: the two-phase fractions use
  // FV_OUT and FL_OUT, the three-phase ones FV_OUT, FL1_OUT and FL2_OUT. The sum is then 0, no
  // fraction can be formed, and 469 or 471-472 are expected as skipped.
  const Values zeroFlows = {{"FV_OUT", "0"}, {"FL_OUT", "0"}, {"FL1_OUT", "0"}, {"FL2_OUT", "0"}};
  // flows is taken by value, so the insertion below changes a copy and zeroFlows can be passed
  // twice. The expected numbers are shares of the total outflow: 3 / (3 + 1) = 0.75 for vapour,
  // leaving 0.25 for liquid, and with two liquids 2 / (2 + 1 + 1) = 0.5 and 1 / 4 = 0.25.
  auto exported = [&](const char* phases, Values flows) {
    flows.insert(flows.begin(), {{"VALIDPHASES", phases}, {"ISEXPORTEDSSMODEL", "Yes"}});
    return with(flows);
  };
  const OptionCase cases[] = {
      {"an exported vapour-liquid model starts its fractions from the flows",
       exported("Vapor-Liquid", {{"FV_OUT", "3"}, {"FL_OUT", "1"}}),
       {},
       nullptr,
       {"446-459", "469 = real 0.75", "470 = real 0.25", "477-484", "511-512", "520", "573-575"}},
      {"an exported vapour-liquid-liquid model: vapour and liquid-1 fractions, no liquid-2 fraction",
       exported("Vapor-Liquid-Liquid", {{"FV_OUT", "2"}, {"FL1_OUT", "1"}, {"FL2_OUT", "1"}}),
       {},
       nullptr,
       {"446-459", "471 = real 0.5", "472 = real 0.25", "477-484", "511-512", "520", "573-575"}},
      {"no outflow: no fraction is made, LF_OUT follows the fraction kept",
       exported("Vapor-Liquid", zeroFlows),
       {},
       nullptr,
       {"446-459", "469 skipped", "470 = real 0.5", "477-484", "511-512", "520", "573-575"}},
      {"no outflow with two liquids: neither fraction is made",
       exported("Vapor-Liquid-Liquid", zeroFlows),
       {},
       nullptr,
       {"446-459", "471-472 skipped", "477-484", "511-512", "520", "573-575"}},
      {"every outlet connected with reverse flow but not pressure driven: bounds everywhere, only matched "
       "reverse-flow state fixed, one product connection's set points",
       with({}),
       {{"IN_F", "F1"}, {"OUT_P", "P1"}, {"OUT_L", "L1"}, {"OUT_V", "V1"}},
       [](QZ_VORTA3& r) {
         // prepare runs before the first of the two assignment runs, so the recorded second run
         // sees the flags and the global switch from the start.
         matchFeedState(r);
         reverseFlow(r);
       },
       {"446-459", "473 V1", "474 L1", "477-484", "485 F1", "486 P1", "487 L1", "488 V1", "490 F1",
        "492 F1 B", "504-505", "511-512", "520", "573-575"}},
      {"reverse flow and pressure driven: no bound, no reverse-flow specification",
       with({{"PDRIVEN", "true"}}),
       {{"IN_F", "F1"}},
       [](QZ_VORTA3& r) {
         // The feed state and the switch are those of the case before, so the loss of 477-485, 490
         // and 492 comes from PDRIVEN. Pressure drive without reverse flow does not remove the
         // bounds: the two-liquid case of the specifications test below still reaches 477-484.
         matchFeedState(r);
         reverseFlow(r);
       },
       {"446-459", "503", "511-512", "520", "573-575"}},
  };
  for (const OptionCase& c : cases) check(c);
}

// With an outlet heat stream QR gets spec 4 from row 476, with or without an inlet. Heat in
// without heat out gives spec 1 from row 475.
TEST_F(OptionStatementsTest, HeatingDutySpecificationByHeatPorts) {
  const struct {
    const char* what;
    bool inlet, outlet;
    const char* qr;
  } cases[] = {{"no inlet heat stream", false, true, "476 QR.SPEC = specification spec 4"},
               {"heat in and out", true, true, "476 QR.SPEC = specification spec 4"},
               {"heat in only", true, false, "475 QR.SPEC = specification spec 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OptionCase option{"", with({{"HEATOPT", "Constant duty"}})};
    if (c.inlet) option.connections.emplace_back("IN_HS", "H1");
    // OUT_HS is a single port that is connected directly, unlike the multiport IN_HS, which takes
    // named connections. It has to wait for prepare because run() makes the reactor itself.
    if (c.outlet) option.prepare = [](QZ_VORTA3& r) { r.OUT_HS.Connect(); };
    std::vector<std::string> qr;
    // A line reads "number target = value", so the space before "QR." keeps out longer names that
    // end in QR. TMED_OUT lines are collected too: with a constant duty there should be none, and
    // a stray one would make the vector longer than the one expected line.
    for (const std::string& line : run(option))
      if (line.find(" QR.") != std::string::npos || line.find("TMED_OUT") != std::string::npos)
        qr.push_back(line);
    EXPECT_EQ(qr, std::vector<std::string>{c.qr});
  }
}

// Names such as "P_OUTPHASE(P1)" are elements. run() sets them after the first assignment run, and
// the second, recorded run acts on them. The key must be one of the case's connections, or the
// lookup throws.
TEST_F(OptionStatementsTest, SpecificationsByInitialisationAndPhaseCase) {
  const OptionCase cases[] = {
      {"initialised vapour-liquid: holdups, pressure drop and energy free; nothing for P, T and the set "
       "points",
       with({{"INIT", "Yes"}}),
       {{"OUT_P", "P1"}},
       nullptr,
       {"446-459", "477-484", "486 P1", "494 A", "494 B", "508", "513", "520", "573-575"}},
      {"vapour only, not pressure driven: holdups fixed, no pressure drop",
       with({{"VALIDPHASES", "Vapor-Only"}}),
       {},
       nullptr,
       {"446-459", "477-484", "493 A", "493 B", "511-512", "520", "573-575"}},
      {"two liquids, pressure driven: P and the pressure drop",
       with({{"VALIDPHASES", "Liquid-Liquid"}, {"PDRIVEN", "true"}}),
       {},
       nullptr,
       {"446-459", "477-484", "500-501", "511-512", "520", "573-575"}},
      {"two product connections: neither set point",
       with({}),
       {{"OUT_P", "P1"}, {"OUT_P", "P2"}},
       nullptr,
       {"446-459", "477-484", "486 P1", "486 P2", "511-512", "520", "573-575"}},
      {"a set point another model supplies keeps its specification",
       with({}),
       {{"OUT_P", "P1"}},
       [](QZ_VORTA3& r) { setText(r.FML_OUTR.ISCONNECTED, "true"); },
       {"446-459", "477-484", "486 P1", "505", "511-512", "520", "573-575"}},
      {"product outlets drawing both liquids apart: no disengagement average",
       with({{"DISENGSWT", "Yes"},
             {"P_OUTPHASE(P1)", "Liquid1"},
             {"P_OUTPHASE(P2)", "Liquid2"},
             {"L_OUTPHASE(L1)", "Homogeneous Liquid"}}),
       {{"OUT_P", "P1"}, {"OUT_P", "P2"}, {"OUT_L", "L1"}},
       nullptr,
       {"446-459", "474 L1", "477-484", "486 P1", "486 P2", "487 L1", "511-512", "520", "534 L1", "573-575"}},
      {"a liquid outlet drawing the homogeneous liquid: the average, not for a product drawing vapour",
       with({{"DISENGSWT", "Yes"}, {"P_OUTPHASE(P1)", "Vapor"}, {"L_OUTPHASE(L1)", "Homogeneous Liquid"}}),
       {{"OUT_P", "P1"}, {"OUT_L", "L1"}},
       nullptr,
       {"446-459", "474 L1", "477-484", "486 P1", "487 L1", "504-506", "511-512", "520", "534 L1",
        "573-575"}},
      {"product outlets drawing a mixed and a liquid stream: the average for each",
       with({{"DISENGSWT", "Yes"}, {"P_OUTPHASE(P1)", "Mixed"}, {"P_OUTPHASE(P2)", "liquid"}}),
       {{"OUT_P", "P1"}, {"OUT_P", "P2"}},
       nullptr,
       {"446-459", "477-484", "486 P1", "486 P2", "507", "507", "511-512", "520", "573-575"}},
      {"initialised: no average",
       with({{"INIT", "Yes"}, {"DISENGSWT", "Yes"}, {"L_OUTPHASE(L1)", "Homogeneous Liquid"}}),
       {{"OUT_L", "L1"}},
       nullptr,
       {"446-459", "474 L1", "477-484", "487 L1", "494 A", "494 B", "508", "513", "520", "534 L1",
        "573-575"}},
      {"subcooled vapour-liquid: energy free, temperature fixed",
       with({{"SUBCOOLED", "Yes"}}),
       {},
       nullptr,
       {"446-459", "477-484", "509-510", "520", "573-575"}},
      {"subcooled liquid: energy fixed, temperature free",
       with({{"SUBCOOLED", "Yes"}, {"VALIDPHASES", "Liquid-Only"}}),
       {},
       nullptr,
       {"446-459", "477-484", "497", "511-512", "520", "573-575"}},
      {"internals and wall start at the vessel's temperature",
       with({{"EQHEATOPT", "HeatTransferVarTemp"}, {"EQINTHEATTRANS", "Internals & Wall"}, {"T", "350"}}),
       {},
       nullptr,
       {"446-459", "477-484", "511-512", "516-517", "519", "520", "573-575"}},
      {"a wetted wall only",
       with({{"EQHEATOPT", "HeatTransferVarTemp"}, {"EQINTHEATTRANS", "Wall Only"}, {"WALLWETHTC", "Yes"}}),
       {},
       nullptr,
       {"446-459", "477-484", "511-512", "517-518", "520", "573-575"}},
      {"a liquid vessel with a vapour outlet, catalyst deactivating in time",
       with({{"VALIDPHASES", "Liquid-Only"}, {"CAT_CALC", "Time-dependant"}}),
       {{"OUT_V", "V1"}},
       nullptr,
       {"446-459", "473 V1", "477-484", "488 V1", "497", "511-512", "520", "572-576"}},
  };
  // The "507" listed twice is meant: the row runs once for each of the two product outlets and
  // names no element. check() looks for a falling number only, so a repeated one passes. In the
  // last case 572 comes from the catalyst setting, while 576 goes with a vapour outlet on a vessel
  // without vapour; the liquid-liquid case of the disengagement test reaches 576 without 572.
  for (const OptionCase& c : cases) check(c);
}

// An empty list is a real expectation here: for "Constant duty" and "Condensing" no statement of
// the range may touch TMED_OUT. The lower-case "dynamic" shows that the option is matched without
// regard to case.
TEST_F(OptionStatementsTest, MediumOutletTemperatureByHeatingOption) {
  const struct {
    const char* heating;
    std::vector<std::string> tmed;
  } cases[] = {{"Constant duty", {}},
               {"Condensing", {}},
               {"LMTD", {"514 TMED_OUT.SPEC = specification spec 1"}},
               {"dynamic", {"515 TMED_OUT.SPEC = specification spec 2"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heating);
    std::vector<std::string> tmed;
    for (const std::string& line : run({"", with({{"HEATOPT", c.heating}})}))
      if (line.find("TMED_OUT") != std::string::npos) tmed.push_back(line);
    EXPECT_EQ(tmed, c.tmed);
  }
}

// A configuration "CFG1" with reactions R1 (power law) and R2 (custom, needing true concentrations for
// the liquid and liquid-2 phases).
void addConfiguration(QZ_KOBRXNCFG& cfg) {
  // Each level is sized from a set before its elements can be looked up: RXNSET, then SetDims,
  // then RXNPARAM.Find. The custom reaction below repeats this with QZ_CUSTOM_SET1 and CUSTOM.
  // With SetDims moved ahead of its set, the lookups would not find the new elements.
  setText(cfg.RXNSET, "R1\"R2\"");
  cfg.SetDims();
  auto* powerLaw = dynamic_cast<QZ_KOBRXNPARAMUNION*>(cfg.RXNPARAM.Find("R1"));
  auto* custom = dynamic_cast<QZ_KOBRXNPARAMUNION*>(cfg.RXNPARAM.Find("R2"));
  ASSERT_TRUE(powerLaw && custom);
  setText(powerLaw->RXNCLASS, "PowerLaw");
  setText(custom->RXNCLASS, "Custom");
  testsupport::fill(custom->QZ_CUSTOM_SET1, "1\"");
  custom->SetDims();
  auto* param = dynamic_cast<QZ_CUSTOMRXNPARAM*>(custom->CUSTOM.Find(1));
  ASSERT_NE(param, nullptr);
  // These requests lead to rows 524 and 526 in the first case below; 525 is not reached.
  testsupport::requestFlags(*param, {"TRUECONCNEEDED", "LIQUIDPHASE", "L2PHASE"});
}

// 521-526 is one loop over the configurations, so the first one's 524 and 526 come before "521-522
// 2". The second has no name: its rows forward an empty string, 523 still runs, and no flag row
// follows.
TEST_F(OptionStatementsTest, ReactionConfigurationsAndTrueConcentrationFlags) {
  const OptionCase cases[] = {
      {"two configurations, the first with a custom reaction, the second naming none",
       with({{"NRXNCFG", "2"}, {"IRXNCFG(1)", "CFG1"}}),
       {},
       [this](QZ_VORTA3&) { addConfiguration(addStructure<QZ_KOBRXNCFG>("CFG1")); },
       {"446-459", "477-484", "511-512", "520", "521-522 1 = string \"CFG1\"", "523 1", "524", "526",
        "521-522 2 = string \"\"", "523 2", "573-575"}},
      {"true components: no flag",
       with({{"NRXNCFG", "1"}, {"IRXNCFG(1)", "CFG1"}, {"TRUECOMPS", "Yes"}, {"VALIDPHASES", "Vapor-Only"}}),
       {},
       [this](QZ_VORTA3&) { addConfiguration(addStructure<QZ_KOBRXNCFG>("CFG1")); },
       {"446-459", "477-484", "493 A", "493 B", "520", "521-522 1 = string \"CFG1\"", "523 1", "573-575"}},
  };
  // Both cases use the same configuration, with the same requests. The second still passes on the
  // name CFG1, but with true components rows 524 and 526 drop out, and 511-512 with them.
  for (const OptionCase& c : cases) check(c);
  // 520's 0 gives way to the user's count.
  EXPECT_EQ((**reactor).NRXNCFG.Integer(), 1);
}

// Outlets are handled in the order of their connections, not by row number. V2 ends at 563 and V3
// starts at 549, which check() accepts because both lie in the loop body 549-563. With vapour and
// one liquid a homogeneous liquid outlet reaches 534 alone; with two liquids it reaches 534-537.
TEST_F(OptionStatementsTest, DisengagementOutletsAndDiersParameters) {
  const OptionCase cases[] = {
      {"not considered: nothing",
       with({{"L_OUTPHASE(L1)", "Breakthrough"}}),
       {{"OUT_L", "L1"}},
       nullptr,
       {"446-459", "474 L1", "477-484", "487 L1", "511-512", "520", "573-575"}},
      {"breakthrough with vapour and liquid: the vapour fraction only",
       with({{"DISENGSWT", "Yes"}, {"L_OUTPHASE(L1)", "Breakthrough"}}),
       {{"OUT_L", "L1"}},
       nullptr,
       {"446-459", "474 L1", "477-484", "487 L1", "511-512", "520", "542 L1", "573-575"}},
      {"two liquids with a vapour: every choice of both outlets, the user's split leaving the slack's value",
       with({{"DISENGSWT", "Yes"},
             {"VALIDPHASES", "Vapor-Liquid-Liquid"},
             {"L_OUTPHASE(L1)", "Homogeneous Liquid"},
             {"L_OUTPHASE(L2)", "homogeneous"},
             {"L_OUTPHASE(L3)", "User Specified Liquid"},
             {"V_OUTPHASE(V1)", "Vapor"},
             {"V_OUTPHASE(V2)", "User Specified"},
             {"V_OUTPHASE(V3)", "Disengagement"},
             {"V_OUTPHASE(V4)", "Homogeneous"}}),
       {{"OUT_L", "L1"},
        {"OUT_L", "L2"},
        {"OUT_L", "L3"},
        {"OUT_V", "V1"},
        {"OUT_V", "V2"},
        {"OUT_V", "V3"},
        {"OUT_V", "V4"}},
       nullptr,
       {"446-459",    "473 V1",     "473 V2",     "473 V3",     "473 V4",     "474 L1",     "474 L2",
        "474 L3",     "477-484",    "487 L1",     "487 L2",     "487 L3",     "488 V1",     "488 V2",
        "488 V3",     "488 V4",     "506",        "511-512",    "520",        "534-537 L1", "538-541 L2",
        "546-548 L3", "557-560 V1", "561-563 V2", "549-552 V3", "553-556 V4", "573-575"}},
      {"two liquids without vapour: liquid outlets only, no DIERS parameters",
       with({{"DISENGSWT", "Yes"},
             {"VALIDPHASES", "Liquid-Liquid"},
             {"L_OUTPHASE(L1)", "Homogeneous"},
             {"V_OUTPHASE(V1)", "Vapor"},
             {"DISENGAGEMENT", "DIERS Bubbly Morris"},
             {"ALPHA_CALC", "Initialize"}}),
       {{"OUT_L", "L1"}, {"OUT_V", "V1"}},
       nullptr,
       {"446-459", "473 V1", "474 L1", "477-484", "487 L1", "488 V1", "500", "511-512", "520", "538 L1",
        "573-576"}},
      {"churn-turbulent, analytical: the surface tension's code, no exponents",
       with({{"DISENGSWT", "Yes"},
             {"VALIDPHASES", "Vapor-Liquid-FreeWater"},
             {"DISENGAGEMENT", "DIERS Churn-Turbulent"},
             {"ALPHA_CALC", "Analytical"},
             {"PROPUSER_SUR_TEN", "No"}}),
       {},
       nullptr,
       {"446-459", "477-484", "511-512", "520", "564", "573-575"}},
      {"bubbly Morris, initialised exponents, a user's surface tension",
       with({{"DISENGSWT", "Yes"},
             {"DISENGAGEMENT", "DIERS Bubbly Morris"},
             {"ALPHA_CALC", "Initialize"},
             {"PROPUSER_SUR_TEN", "Yes"}}),
       {},
       nullptr,
       {"446-459", "477-484", "511-512", "520", "565-568", "573-575"}},
      {"churn-turbulent, numerical exponents",
       with({{"DISENGSWT", "Yes"},
             {"DISENGAGEMENT", "DIERS Churn-Turbulent"},
             {"ALPHA_CALC", "Numerical"},
             {"PROPUSER_SUR_TEN", "No"}}),
       {},
       nullptr,
       {"446-459", "477-484", "511-512", "520", "564", "569-571", "573-575"}},
      {"a user's method: no surface tension, no exponents",
       with({{"DISENGSWT", "Yes"}, {"DISENGAGEMENT", "User"}, {"ALPHA_CALC", "Numerical"}}),
       {},
       nullptr,
       {"446-459", "477-484", "511-512", "520", "573-575"}},
  };
  // For the DIERS methods two choices are independent. PROPUSER_SUR_TEN picks 564 for "No" or 565
  // for "Yes", and ALPHA_CALC picks 566-568 for "Initialize", 569-571 for "Numerical" and nothing
  // for "Analytical". The user's method and the vessel without vapour reach none of 564-571.
  for (const OptionCase& c : cases) check(c);
}

// Takes the same statements through the command, without the starting values of with(), so
// whatever is not set here is the model's own default. L1 is given no L_OUTPHASE and still reaches
// 534, the row of a homogeneous liquid.
TEST(OptionStatementsCommand, ShowsTheStatementsOfTheSettingsAndConnections) {
  const testsupport::Result r =
      testsupport::tekmo({"run", "VORTA3", "--set", "DOFIRECALCS=true", "--set", "FIRESTANDARD=API-2000",
                          "--set", "DISENGSWT=Yes", "--connect", "OUT_L=L1", "--assignments", "--summary"});
  // Stops here when the command fails, showing its error text, rather than adding a failure for
  // each line not found in the output.
  ASSERT_EQ(r.status, 0) << r.err;
  // Two of the lines are given by statement number alone, so they hold whatever target and value
  // is printed before them.
  for (const char* line : {"(root): FIRELOADS(1).REFRIGERATEDTANK = \"No\" (accepted, statement 468)\n",
                           "(accepted, statement 474)\n", "(accepted, statement 534)\n",
                           "(root): FIREACTIVE = 1 (accepted, statement 458)\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

}  // namespace
