// The reactor's disengagement equations held against the rows of their tables: the switch, the
// outlets' vapour fractions, the vessel length, the vapour totals, the simple methods and the DIERS
// swell models with their closed forms, segment profile and coupling. Which rows a case states is
// worked out here from the rows' conditions, apart from the library's control structure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/text.h"
#include "tests/reactor/equation_case.h"
#include "tests/support/equation_rows.h"

namespace {

using namespace testsupport::rows;
using reactor::setLiteral;
using reactor::setText;

// The two row files are the tables the tests are held against; this one covers the switch and the
// simple methods. A Case describes one reactor setting: setupOf() turns it into a reactor, while
// expectSwitch() and expectDiers() decide from the same settings which rows must appear.
// expectCase() joins the two, states the equations and compares, after which namesIn(), count()
// and procedureSites() answer for the reactor stated last. The file is read on first use and kept
// for the rest of the run.
const RowFile& switchRows() {
  static const RowFile f("reactor_disengagement.rows");
  return f;
}
const RowFile& diers() {
  static const RowFile f("reactor_diers_swell.rows");
  return f;
}
const std::vector<const RowFile*>& files() {
  static const std::vector<const RowFile*> all = {&switchRows(), &diers()};
  return all;
}

// Compares without regard to case, so settings such as "no" and "diers bubbly morris" select the
// same rows as the usual spelling.
bool is(const std::string& value, const char* literal) { return tekmo::equalFolded(value, literal); }
bool oneOf(const std::string& value, std::initializer_list<const char*> literals) {
  for (const char* l : literals)
    if (is(value, l)) return true;
  return false;
}
std::string eqn(int n) { return "QZ_Eqn" + std::to_string(n); }
// The false marks the value as text; segment numbers are bound with true instead. A row written
// for k is thereby tied to one connection, such as k = V1.
Binding bindText(const char* variable, const std::string& value) { return {{variable, Value{false, value}}}; }

// One reactor setting; a test changes what it is about and leaves the rest. vapours and
// vapourPhases run in parallel, as do liquids and liquidPhases: each name needs a phase at the
// same index, and surplus phases are not read.
struct Case {
  std::string phases = "Vapor-Liquid";
  std::string disengage = "Yes";  // DISENGSWT
  std::string method = "Vapor";   // DISENGAGEMENT
  std::string alphaCalc = "Analytical", coupling = "DIERS", area = "Average";
  std::string vessel = "Vertical", head = "Elliptical";
  std::string userTension = "No", polymer = "No";
  // Kept as text because it is set on the reactor as written and parsed here only for the
  // comparison with 1.0001.
  std::string c0 = "1.5";
  int segments = 3;
  std::vector<std::string> components = {"A", "B", "C"};
  std::vector<std::string> vapours = {"V1"}, vapourPhases = {"Disengagement"};
  std::vector<std::string> liquids = {"L1"}, liquidPhases = {"Breakthrough"};
  // The order differs from components and D is extra, so an equation taken over the wrong one of
  // the two lists differs from its row.
  std::vector<std::string> vapourComponents = {"C", "A", "D", "B"};  // of every vapour connection
};

// ---- the rows a case states, from the tables' conditions -----------------------------------------

Sets setsOf(const Case& c) {
  Sets s{{"ComponentList", texts(c.components)},
         {"OUT_V.ConnectionSet", texts(c.vapours)},
         {"OUT_L.ConnectionSet", texts(c.liquids)}};
  for (const auto& k : c.vapours)
    s["OUT_V.Connection(\"" + k + "\").ComponentList"] = texts(c.vapourComponents);
  // Segments count from 1, so 3 gives {1, 2, 3} and 0 leaves the set empty.
  std::vector<int> segments;
  for (int i = 1; i <= c.segments; ++i) segments.push_back(i);
  s["SEGSSET"] = ints(segments);
  return s;
}

// Adds the rows of a DIERS method. expectSwitch() calls it after ruling out the phase cases
// without vapour beside liquid, so that condition is not tested again here.
void expectDiers(const Case& c, Expected& e) {
  const auto& f = diers();
  const bool bubbly = oneOf(c.method, {"DIERS Bubbly Original", "DIERS Bubbly Morris"});
  e.add(f, {"Area_XSection", "jg_inf_eq", "psi_F_eq", "jg_dash_eq", "Xmass_eq", "Xm_mol_eq"});
  // With two liquid phases the procedures give SUR_TEN1 and SUR_TEN2 rather than SUR_TEN, as the
  // call-site test shows for Vapor-Liquid-Liquid, and one more equation is stated. A tension set
  // by the user drops it.
  if (is(c.userTension, "No") && oneOf(c.phases, {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}))
    e.add(f["QZ_Eqn685"]);
  e.add(f[bubbly ? "U_inf_Bubbly" : "U_inf_CT"]);
  // Initialize is in this list and in the one for the profile, so it states the closed form and
  // the segments together; Analytical and Numerical state one of them each.
  if (oneOf(c.alphaCalc, {"Analytical", "Initialize"})) {
    e.add(f["I_C0am_eq"]);
    if (!bubbly) {
      e.add(f, {"psi_eq", "alpha_m_eq (form 3)", "alpha_eq", "alpha_m_dash_eq (form 3)"});
    } else {
      e.add(f, {"surface_vf_max", "surface_vf_flow"});
      if (is(c.method, "DIERS Bubbly Original")) {
        e.add(f, {"alpha_m_eq (form 1)", "alpha_m_dash_eq (form 1)"});
      } else {
        e.add(f, {"DBM_d_low", "DBM_d_low_dash"});
        // The split is strict: 1.0001 takes the four rows of form 2, 1.00011 the thirteen of form
        // 1.
        if (std::stod(c.c0) > 1.0001)
          e.add(f, {"DBM_I3 (form 1)", "DBM_I3_dash (form 1)", "DBM_A", "DBM_B", "DBM_D", "DBM_a_low",
                    "DBM_b_low", "DBM_Phi1", "DBM_Phi2", "DBM_a_low_dash", "DBM_b_low_dash", "DBM_Phi_dash1",
                    "DBM_Phi_dash2"});
        else
          e.add(f, {"DBM_I3 (form 2)", "alpha_m_eq (form 2)", "DBM_I3_dash (form 2)",
                    "alpha_m_dash_eq (form 2)"});
      }
    }
  }
  if (oneOf(c.alphaCalc, {"Numerical", "Initialize"})) {
    const bool average = is(c.area, "Average");
    // Two profiles with the same layout, the second six numbers on for the _DASH variables. Each
    // segment adds three rows; 720 and 726 are left out because they are procedure calls, not
    // equations. With three segments and the rigorous area the first profile gives 718, 719, 722
    // for segment 1, then 718, 719, 723 for segments 2 and 3.
    for (int first : {718, 724})
      for (int i = 1; i <= c.segments; ++i) {
        const Binding at = {{"i", Value{true, std::to_string(i)}}};
        e.add(f[eqn(first)], at).add(f[eqn(first + 1)], at);
        // Average takes first + 3 throughout. Rigorous needs first + 4 for segment 1, which has no
        // segment before it, and first + 5 from segment 2 on.
        e.add(f[eqn(average ? first + 3 : i == 1 ? first + 4 : first + 5)], at);
      }
    const Binding top = {{"SEGS", Value{true, std::to_string(c.segments)}}};
    e.add(f["QZ_Eqn730"], top);
    // Numerical states 731 to 734. Initialize states 735 to 738 instead, which work on copies such
    // as ALPHA_M_IX because the closed form is stated beside them.
    const int first = is(c.alphaCalc, "Numerical") ? 731 : 735;
    for (int n = first; n < first + 4; ++n) e.add(f[eqn(n)], top);
  }
  e.add(f, {"Liquid_swell_volume_2p", "V_dif_eq"});
  if (is(c.coupling, "DIERS"))
    e.add(f["Vap_dis_surface"])
        .conditional(
            f["QZ_If362"],
            [&] {
              // The rows of both branches are expected in every such case: the block carries them
              // together and leaves the choice to its condition.
              e.add(f, {"Dis_liquid_phase_DIERS", "X0_x_eq_DIERS"});
            },
            [&] {
              e.add(f, {"Dis_liquid_phase_allvap", "X0_x_eq_allvap"});
            });
  else
    e.add(f, {"Dis_liquid_phase_rig", "X0_x_eq_rig"});
  e.add(f["vf_of_vapor_2p"]);
}

// Follows the conditions of the switch table from the outside in, with early ends: DISENGSWT No
// has its own short list, and a case without vapour beside liquid stops after the vapour totals.
void expectSwitch(const Case& c, Expected& e) {
  const auto& f = switchRows();
  if (is(c.disengage, "No")) {
    e.add(f, {"VaporFlow", "LiquidFlow", "LengthOverall"});
    e.add(f[is(c.phases, "Vapor-Only") ? "QZ_Eqn647" : "QZ_Eqn648"]);
    return;
  }
  if (!is(c.disengage, "Yes")) return;
  for (size_t k = 0; k < c.liquids.size(); ++k) {
    const std::string& option = c.liquidPhases[k];
    const char* row = is(option, "Homogeneous Liquid") ? "QZ_Eqn650"
                      : is(option, "Homogeneous")      ? "QZ_Eqn651"
                      : is(option, "Breakthrough")     ? "QZ_Eqn652"
                                                       : nullptr;
    // An option without a row, such as User Specified Liquid, leaves the pointer null and adds
    // nothing.
    if (row) e.add(f[row], bindText("k", c.liquids[k]));
  }
  if (is(c.vessel, "Vertical")) {
    if (is(c.head, "Flat")) e.add(f["QZ_Eqn653"]);
    if (is(c.head, "Elliptical")) e.add(f["QZ_Eqn654"]);
    if (is(c.head, "Hemispherical")) e.add(f["QZ_Eqn655"]);
  } else if (is(c.vessel, "Horizontal")) {
    e.add(f["QZ_Eqn656"]);
  }
  // Both forms are stated under the same names, without the form suffix; QZ_Eqn658 belongs to the
  // case with outlets alone.
  if (!c.vapours.empty())
    e.add(f, {"Total_vapor_flow_mol (form 1)", "QZ_Eqn658", "Total_vapor_flow_mass (form 1)"});
  else
    e.add(f, {"Total_vapor_flow_mol (form 2)", "Total_vapor_flow_mass (form 2)"});
  if (oneOf(c.phases, {"Vapor-Only", "Liquid-Only", "Liquid-FreeWater", "Liquid-Liquid"})) return;
  for (size_t k = 0; k < c.vapours.size(); ++k) {
    const std::string& option = c.vapourPhases[k];
    const char* row = is(option, "Disengagement") ? "Stream_vf_dis"
                      : is(option, "Homogeneous") ? "Stream_vf_Hom"
                      : is(option, "Vapor")       ? "Stream_vf_vap"
                                                  : nullptr;
    if (row) e.add(f[row], bindText("k", c.vapours[k]));
  }
  e.add(f["QZ_Eqn665"]);
  // The chain ends in a general else: a method not named in it gets QZ_Eqn756 and QZ_Eqn757.
  const std::string& m = c.method;
  if (is(m, "Homogeneous"))
    e.add(f, {"vf_of_vapor_hom", "Liquid_swell_volume_hom", "QZ_Eqn668"});
  else if (is(m, "Vapor"))
    e.add(f, {"vf_of_vapor_vap", "Phase_Switch_eq", "Liquid_swell_volume_vap", "QZ_Eqn672"});
  else if (is(m, "Liquid"))
    e.add(f, {"vf_of_vapor_liq", "Liquid_swell_volume_liq", "QZ_Eqn675"});
  else if (oneOf(m, {"DIERS Bubbly Original", "DIERS Bubbly Morris", "DIERS Churn-Turbulent"}))
    expectDiers(c, e);
  else if (is(m, "User"))
    e.add(f, {"QZ_Eqn754", "QZ_Eqn755"});
  else
    e.add(f, {"QZ_Eqn756", "QZ_Eqn757"});
  e.add(f["QZ_Eqn758"]);
}

// ---- the reactor of a case ------------------------------------------------------------------------

class DisengagementEquations : public reactor::EquationCaseTest {
 protected:
  Setup setupOf(const Case& c) {
    Setup s;
    s.components = c.components;
    // The polymer section's own misses: attribute scales this fixture does not select, and the phase
    // elements that true components leave out (their moment links are skipped and recorded).
    if (!is(c.polymer, "No")) s.othersMissing = {"POLSCALES", "PLIQ", "PFLASH2"};
    s.values = {{"VALIDPHASES", c.phases},
                {"DISENGSWT", c.disengage},
                {"DISENGAGEMENT", c.method},
                {"ALPHA_CALC", c.alphaCalc},
                {"COUPLING_CALC", c.coupling},
                {"XAREA_CALC", c.area},
                {"VSTYPE", c.vessel},
                {"HTYPE", c.head},
                {"PROPUSER_SUR_TEN", c.userTension},
                {"POLYMER_IN_PRODUCT", c.polymer},
                {"C0", c.c0},
                {"SEGS", std::to_string(c.segments)}};
    for (size_t k = 0; k < c.vapours.size(); ++k) {
      s.connections.emplace_back("OUT_V", c.vapours[k]);
      s.values.emplace_back("V_OUTPHASE(" + c.vapours[k] + ")", c.vapourPhases[k]);
    }
    for (size_t k = 0; k < c.liquids.size(); ++k) {
      s.connections.emplace_back("OUT_L", c.liquids[k]);
      s.values.emplace_back("L_OUTPHASE(" + c.liquids[k] + ")", c.liquidPhases[k]);
    }
    // Captured by value: the function is stored in the setup and outlives this call, so it must
    // not depend on the caller's case staying unchanged.
    s.elements = [c](QZ_VORTA3& x) {
      // The general coupling reads X0_X, which no equation states: the user fixes it.
      if (is(c.coupling, "General")) setText(x.X0_X.SPEC, "Fixed");
      // Each outlet is looked up by name in the built reactor; one that is not found as a model
      // port is passed over.
      for (const auto& k : c.vapours)
        if (auto* port = dynamic_cast<QZ_ModelType*>(x.OUT_V.CONNECTION.Find(k.c_str())))
          setText(port->ComponentList, setLiteral(c.vapourComponents).c_str());
    };
    return s;
  }

  // The expectation comes from the case alone and is complete before the reactor is stated, so the
  // library's own choice of rows has no part in it. The returned equations let a test look
  // further, at indices or blocks.
  const tekmo::ModelEquations& expectCase(const Case& c) {
    Expected e(setsOf(c));
    expectSwitch(c, e);
    const tekmo::ModelEquations& stated = state(setupOf(c));
    expectStated(stated, reactor->get(), files(), e);
    return stated;
  }
};

// ---- tests ----------------------------------------------------------------------------------------

TEST(DisengagementEquationRows, TheFilesHoldEveryExpressionStatementOnce) {
  size_t equations = 0, blocks = 0;
  for (const RowFile* f : files())
    for (const Row& row : f->rows()) (row.condition ? blocks : equations)++;
  // A row lost from the tables or added to them shows here even if no case below would state it.
  EXPECT_EQ(equations, 102u);
  EXPECT_EQ(blocks, 1u);
  EXPECT_EQ(diers()["alpha_m_eq (form 3)"].stated, "alpha_m_eq");
}

// Every phase case with each method, switch and outlet option.
TEST_F(DisengagementEquations, EveryMethodStatesExactlyTheRowsWhoseConditionsHold) {
  // Seven phase cases, seven methods and two switch values make 98 reactors.
  const char* const phases[] = {
      "Vapor-Only",   "Liquid-Only",         "Liquid-FreeWater",      "Liquid-Liquid",
      "Vapor-Liquid", "vapor-liquid-liquid", "Vapor-Liquid-FreeWater"};
  const char* const methods[] = {
      "Homogeneous",           "Vapor", "Liquid", "DIERS Bubbly Original", "diers bubbly morris",
      "DIERS Churn-Turbulent", "User"};
  const char* const heads[] = {"Flat", "Elliptical", "Hemispherical"};
  const std::vector<std::vector<std::string>> connections = {{}, {"K1"}, {"K1", "K2", "K3", "K4"}};
  // Turns the remaining settings over without multiplying the cases. At n = 0 there is no vapour
  // outlet, K1 is the liquid outlet and the head is Flat; at n = 3 these are the same but the
  // vessel is Horizontal.
  int n = 0;
  for (const char* ph : phases)
    for (const char* method : methods)
      for (const char* disengage : {"Yes", "no"}) {
        Case c;
        c.phases = ph;
        c.method = method;
        c.disengage = disengage;
        c.head = heads[n % 3];
        c.vessel = n % 4 == 3 ? "Horizontal" : "Vertical";
        c.vapours = connections[n % 3];
        c.vapourPhases = {"Disengagement", "Homogeneous", "Vapor", "User Specified"};
        // Cuts the options to the number of outlets: with K1 alone just Disengagement is left.
        c.vapourPhases.resize(c.vapours.size());
        c.liquids = connections[(n + 1) % 3];
        c.liquidPhases = {"Homogeneous Liquid", "Homogeneous", "Breakthrough", "User Specified Liquid"};
        c.liquidPhases.resize(c.liquids.size());
        ++n;
        SCOPED_TRACE(std::string(ph) + ", " + method + ", DISENGSWT " + disengage);
        expectCase(c);
        if (HasFailure()) return;
      }
}

// The DIERS models: every way of finding the void fraction, coupling and cross-section, C0 on both
// sides of the Morris split, with and without the surface tension procedures.
TEST_F(DisengagementEquations, EveryDiersVariantStatesExactlyTheRowsWhoseConditionsHold) {
  const char* const phases[] = {"Vapor-Liquid", "Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"};
  const char* const c0s[] = {"1.0001", "1.00011", "1.5"};
  // Drives the settings not looped over, for 36 reactors in all. At n = 7, which is the original
  // bubbly method with Initialize, General and Rigorous, the phases are Vapor-Liquid-Liquid, C0 is
  // 1.0001, PROPUSER_SUR_TEN is No and POLYMER_IN_PRODUCT is Yes.
  int n = 0;
  for (const char* method : {"DIERS Bubbly Original", "DIERS Bubbly Morris", "DIERS Churn-Turbulent"})
    for (const char* alpha : {"Analytical", "Initialize", "Numerical"})
      for (const char* coupling : {"DIERS", "General"})
        for (const char* area : {"Average", "Rigorous"}) {
          Case c;
          c.method = method;
          c.alphaCalc = alpha;
          c.coupling = coupling;
          c.area = area;
          c.phases = phases[n % 3];
          c.c0 = c0s[(n / 2) % 3];
          c.userTension = n % 4 == 1 ? "Yes" : "No";
          c.polymer = n % 5 == 2 ? "Yes" : "No";
          ++n;
          SCOPED_TRACE(std::string(method) + ", " + alpha + ", " + coupling + ", " + area + ", " + c.phases +
                       ", C0 " + c.c0);
          expectCase(c);
          if (HasFailure()) return;
        }
}

TEST_F(DisengagementEquations, WithoutDisengagementOutletsCarryOnePhase) {
  Case c;
  c.disengage = "No";
  c.vapours = {"V1", "V2"};
  c.vapourPhases = {"Vapor", "Vapor"};
  c.liquids = {"L1"};
  expectCase(c);
  EXPECT_EQ(namesIn(328, 328),
            (std::vector<std::string>{"VaporFlow", "VaporFlow", "LiquidFlow", "LengthOverall", "QZ_Eqn648"}));
  EXPECT_TRUE(procedureSites().empty());
  c.phases = "Vapor-Only";
  // Without outlets the flow rows have nothing to run over. The phase lists keep their entries,
  // which go unread because the loops follow the names.
  c.vapours = c.liquids = {};
  expectCase(c);
  EXPECT_EQ(namesIn(328, 328), (std::vector<std::string>{"LengthOverall", "QZ_Eqn647"}));
}

// Without a vapour phase beside the liquid the group ends after the vapour totals; a horizontal
// vessel's length is its diameter whatever its heads.
TEST_F(DisengagementEquations, ALiquidCaseStopsAfterTheVapourTotals) {
  Case c;
  c.phases = "Liquid-Only";
  c.vessel = "Horizontal";
  c.head = "Flat";
  c.method = "DIERS Bubbly Morris";
  expectCase(c);
  // The first row comes from L1 at its default Breakthrough, the form of the vapour totals from
  // V1; the DIERS method chosen above adds no row.
  EXPECT_EQ(namesIn(328, 328), (std::vector<std::string>{"QZ_Eqn652", "QZ_Eqn656", "Total_vapor_flow_mol",
                                                         "QZ_Eqn658", "Total_vapor_flow_mass"}));
}

TEST_F(DisengagementEquations, TheMorrisRelationsSplitJustAboveOne) {
  const struct {
    const char* c0;
    size_t statements;  // after DBM_d_low_dash
  } cases[] = {{"1.0", 4}, {"1.0001", 4}, {"1.00011", 13}, {"1.5", 13}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.c0);
    Case c;
    c.method = "DIERS Bubbly Morris";
    c.c0 = row.c0;
    expectCase(c);
    const auto names = namesIn(328, 328);
    // The rows strictly between the two markers are counted. The default Analytical calculation
    // matters here, since profile rows would also fall into that span.
    const auto from = std::find(names.begin(), names.end(), "DBM_d_low_dash");
    const auto to = std::find(names.begin(), names.end(), "Liquid_swell_volume_2p");
    ASSERT_NE(from, names.end());
    EXPECT_EQ(static_cast<size_t>(to - from - 1), row.statements);
  }
}

// The profile over three segments: the area of segment 1 from its own level, the later ones from the
// step since the segment before; the sums run over the segments so far, the averages over all.
TEST_F(DisengagementEquations, TheProfileReadsTheSegmentBeforeAndTheTopOne) {
  Case c;
  c.method = "DIERS Churn-Turbulent";
  c.alphaCalc = "Numerical";
  c.area = "Rigorous";
  const auto& eqs = expectCase(c);
  std::vector<std::string> areas;
  for (const auto& name : namesIn(328, 328))
    if (name == "QZ_Eqn722" || name == "QZ_Eqn723") areas.push_back(name);
  EXPECT_EQ(areas, (std::vector<std::string>{"QZ_Eqn722", "QZ_Eqn723", "QZ_Eqn723"}));
  // Equations and registration entries are numbered apart, so each equation's entry is looked up
  // through this list.
  const auto entries = registrationEntries(eqs);
  for (size_t k = 0; k < eqs.equations().size(); ++k)
    if (eqs.equations()[k].name == "QZ_Eqn732") {
      EXPECT_EQ(eqs.registration()[entries[k]].items.size(), 10u);  // ALPHA and three entries per segment
    }
  EXPECT_EQ(count("I_C0am_eq"), 0u);
}

// The coupling's block: its two branches take the same two indices.
TEST_F(DisengagementEquations, TheCouplingBlockTakesTwoIndices) {
  Case c;
  c.method = "DIERS Bubbly Original";
  const auto& eqs = expectCase(c);
  std::vector<const tekmo::ConditionalBlock*> coupling;
  for (const auto& b : eqs.conditionalBlocks())
    if (b.name == "QZ_If362") coupling.push_back(&b);
  ASSERT_EQ(coupling.size(), 1u);
  const auto& block = *coupling[0];
  EXPECT_EQ(block.name, "QZ_If362");
  // The second branch starts two equations after the first, so the first holds exactly two.
  ASSERT_EQ(block.secondBegin - block.firstBegin, 2u);
  // Each pair shares one index, so the equation count stays the same whichever branch is taken.
  EXPECT_EQ(eqs.equations()[block.firstBegin].index, eqs.equations()[block.secondBegin].index);
  EXPECT_EQ(eqs.equations()[block.firstBegin + 1].index, eqs.equations()[block.secondBegin + 1].index);
  std::string error;
  // Compared as a tree below, so spacing in the text does not matter.
  const auto condition = tekmo::treeOf(block.condition, reactor->get(), true, &error);
  ASSERT_TRUE(condition) << error;
  EXPECT_TRUE(tekmo::sameTree(*condition, *tekmo::parseExpression("F_OUT_V > (0.0001 + F_DIS)")))
      << tekmo::printExpression(*condition);
}

// Fewer than one segment: no segment to loop over and no top segment; the statements that name it
// are passed over (the misses recorded), the averages over no segment (0 / 0) are not stated, and the
// two operations still agree.
TEST_F(DisengagementEquations, NoSegmentsSkipsTheTopSegmentsStatements) {
  Case c;
  c.method = "DIERS Churn-Turbulent";
  c.alphaCalc = "Numerical";
  c.segments = 0;
  // state() is called directly because expectDiers() would still add the top segment's rows from
  // 730 on, bound to SEGS 0.
  state(setupOf(c), true);
  EXPECT_EQ(statedProblems, std::vector<std::string>{});
  for (int n = 718; n <= 738; ++n) EXPECT_EQ(count(eqn(n)), 0u) << n;
  EXPECT_EQ(tekmo::recorder().of(tekmo::EventKind::FindMiss).size(), 6u);  // 730, 731, 733 in both operations

  // Beside the closed form the copies of the top segment are missed, and their averages left out too.
  c.alphaCalc = "Initialize";
  state(setupOf(c), true);
  EXPECT_EQ(statedProblems, std::vector<std::string>{});
  for (int n = 718; n <= 738; ++n) EXPECT_EQ(count(eqn(n)), 0u) << n;
  EXPECT_EQ(count("I_C0am_eq"), 1u);
  // Six again and not twelve: the misses of the first state() call are no longer in the record.
  EXPECT_EQ(tekmo::recorder().of(tekmo::EventKind::FindMiss).size(), 6u);  // 730, 735, 737 in both operations
}

// Every procedure call site of the group: class, routine, mode, arguments in order, identifier.
TEST_F(DisengagementEquations, ProcedureSitesPassTheirArgumentsInOrder) {
  Case c;
  c.phases = "Vapor-Liquid-Liquid";
  c.method = "DIERS Bubbly Morris";
  c.alphaCalc = "Initialize";
  // Two components fix the count in the tension text below, which opens with [2: and then lists A
  // and B.
  c.components = {"A", "B"};
  c.segments = 2;
  expectCase(c);
  const std::string ramp = " QZProc_PRAMP VX55IF_spramp@Tidewell mode 0 in (";
  const std::string limit = " QZProc_PLIMIT VX55IF_splim@runvex mode 0 in (";
  const std::string tension = " QZProc_PSURF_TENS VX55IF_gpidltx@pbx mode 0 in (T, P, [2: ";
  const std::string level = " QZProc_PLEVVES VX55IF_splevv@Runvex mode 0 in (";
  // Builds the expected line of one level call; for QZ_Eqn726 and segment 2 it reads
  // LEVEL_I_DASH(2) and writes V_I_DASH(2).
  auto levels = [&](const char* name, int id, const std::string& suffix, int i) {
    const std::string s = std::to_string(i);
    return std::string(name) + " #" + std::to_string(id) + level + "LEVEL_I" + suffix + "(" + s +
           "), L, DIAM, VSTYPE, HTYPE) out (V_I" + suffix + "(" + s + "))";
  };
  EXPECT_EQ(
      procedureSites(),
      (std::vector<std::string>{
          "liq_breakthrough #394740320" + ramp + "VL, VOL_L, VOL_LL, ZERO, ONE) out (VF_BREAK)",
          "QZ_Eqn683 #394748944" + tension + R"(X1("A"), X1("B")]) out (SUR_TEN1) and the component list)",
          "QZ_Eqn684 #394742784" + tension + R"(X2("A"), X2("B")]) out (SUR_TEN2) and the component list)",
          "I_C0am_limit #394749840" + limit + "I_C0AM, 0.0001, ONE) out (I_C0AM_LIM)",
          "limit_alpha_m_dash #394749504" + limit + "ALPHA_M_DASH, ZERO, 0.99) out (ALPHA_M_DASH_LIM)",
          levels("QZ_Eqn720", 394753312, "", 1), levels("QZ_Eqn720", 394753312, "", 2),
          levels("QZ_Eqn726", 394754880, "_DASH", 1), levels("QZ_Eqn726", 394754880, "_DASH", 2),
          "limit_alpha #394752976" + limit + "ALPHA, ZERO, ALPHA_MAX) out (ALPHA_LIM)",
          "phase_switch_eq #394754992" + ramp + "V_DIF, ZERO, MIN_V_DIF, ZERO, ONE) out (PHASE_SWITCH)",
          "QZ_Eqn751 #394750288 QZProc_PCOPY1 VX55IF_spcopy1@runvex mode 0 in (VF_DIS_X) out (VF_DIS)"}));

  c.phases = "Vapor-Liquid";
  c.method = "User";
  expectCase(c);
  const auto sites = procedureSites();
  // The first site is left out of the comparison; the two that belong to the User method follow.
  EXPECT_EQ(std::vector<std::string>(sites.begin() + 1, sites.end()),
            (std::vector<std::string>{
                "QZ_Eqn752 #394753872" + ramp + "VL, VOL_L, VOL_LL, ZERO, ONE) out (VAP_ONLY)",
                "QZ_Eqn753 #394755328" + ramp + "VV, VOL_L, VOL_LL, ZERO, ONE) out (LIQ_ONLY)"}));

  // Churn-turbulent with the user's surface tension: no tension call, the churn-turbulent velocity.
  c.method = "DIERS Churn-Turbulent";
  c.alphaCalc = "Analytical";
  c.userTension = "Yes";
  expectCase(c);
  std::vector<std::string> names;
  for (const auto& site : procedureSites()) names.push_back(site.substr(0, site.find(' ')));
  EXPECT_EQ(names, (std::vector<std::string>{"liq_breakthrough", "I_C0am_limit", "limit_alpha",
                                             "phase_switch_eq", "QZ_Eqn751"}));
  EXPECT_EQ(count("U_inf_CT"), 1u);
  c.userTension = "No";
  expectCase(c);
  // The second site, right after liq_breakthrough: with one liquid phase there is a single tension
  // call, on X.
  EXPECT_EQ(procedureSites()[1],
            "QZ_Eqn682 #394746704" + tension + R"(X("A"), X("B")]) out (SUR_TEN) and the component list)");
}

}  // namespace
