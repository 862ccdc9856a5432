// True components and a liquid reactor's initialisation as a user runs them: each gap of the tables
// is one line that names the settings and what closes it, the rest of the run's structure is still
// held past it, and the run that follows the line is square.
#include <algorithm>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

std::vector<std::string> sampleRun(const std::string& sample, const std::vector<std::string>& settings) {
  std::vector<std::string> words = {"run", "VORTA3", "--case",
                                    std::string(VORTA3_TEST_DATA) + "/" + sample + "_case.json", "--summary"};
  words.insert(words.end(), settings.begin(), settings.end());
  return words;
}

std::vector<std::string> plainRun(const std::vector<std::string>& settings) {
  std::vector<std::string> words = {"run", "VORTA3", "--components", "A,B,C", "--summary"};
  words.insert(words.end(), settings.begin(), settings.end());
  return words;
}

struct GapRun {
  std::vector<std::string> words;
  std::vector<std::string> problems;  // each problem line holds one of these, in order; none: exit 0
  std::string warning;                // a warning line holds it, where given
};

const std::vector<std::string> kLiquidOutlets = {"--connect", "IN_F=F1", "--connect", "OUT_L=L1"};
const std::vector<std::string> kVent = {"--connect", "OUT_V=V1"};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const char* kTrueNoChemistry =
    "error in TRUECOMPS: \"Yes\" flashes the liquid by the true components of a "
    "chemistry, and the component list names none: give its options TRUE-COMP";
const char* kOverrides = "TRUECOMPS \"Yes\" overrides \"No\", the value the component list's options give";
const char* kVentLine =
    "error in OUT_V: a \"Liquid-Only\" reactor vents a vapour outlet at the bubble point, "
    "whose flash states the liquid's mole fractions X";
const char* kLiquidInit =
    "error in INIT: a \"Liquid-Only\" reactor that initialises (INIT \"Yes\") states its "
    "pressure P, which the tables give, as the inlet pressure PIN, and no equation states "
    "its liquid level LEVEL: free the pressure and give the level (P.SPEC=Free, "
    "LEVEL.SPEC=Fixed)";
const char* kTrueInit = "error in INIT: a reactor of true components (TRUECOMPS \"Yes\") that initialises";

// The run's problem lines, in order, each holding its expected text; none: exit 0.
void expectGapRun(const GapRun& run) {
  std::string words;
  for (const std::string& w : run.words) words += " " + w;
  const Result r = tekmo(run.words);
  EXPECT_EQ(r.status, run.problems.empty() ? 0 : 1) << words << "\n  got: " << r.err;
  std::vector<std::string> problems;
  size_t at = 0;
  for (size_t end; (end = r.err.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = r.err.substr(at, end - at);
    if (line.rfind("tekmo: problem: ", 0) == 0) problems.push_back(line);
  }
  ASSERT_EQ(problems.size(), run.problems.size()) << words << "\n  got: " << r.err;
  for (size_t k = 0; k < problems.size(); ++k)
    EXPECT_TRUE(contains(problems[k], run.problems[k])) << words << "\n  got: " << r.err;
  if (!run.warning.empty()) {
    EXPECT_TRUE(contains(r.err, "tekmo: warning: " + run.warning)) << words << "\n  got: " << r.err;
  }
  EXPECT_FALSE(contains(r.err, "QZ_")) << r.err;
}

TEST(TekmoTablesGaps, EachRunIsSquareOrTellsItsGapInOneLineThatClosesIt) {
  const std::vector<std::string> liquidOnly = {"--set", "VALIDPHASES=Liquid-Only"};
  const std::vector<std::string> init = {"--set", "INIT=Yes"};
  const std::vector<std::string> followed = {"--set", "P.SPEC=Free", "--set", "LEVEL.SPEC=Fixed"};
  const std::vector<std::string> pressureDriven = {"--global", "GLOBALPDRIVEN=true"};
  const GapRun runs[] = {
      // TRUECOMPS "Yes" by hand with no chemistry: one problem, with the vent or without.
      {sampleRun("reactor_power_law", with(with({"--set", "TRUECOMPS=Yes"}, kLiquidOutlets), kVent)),
       {kTrueNoChemistry},
       kOverrides},
      {sampleRun("reactor_power_law", with({"--set", "TRUECOMPS=Yes"}, kLiquidOutlets)),
       {kTrueNoChemistry},
       kOverrides},
      // Against what the options give, with a chemistry: a warning, and the run stands.
      {sampleRun("reactor_true_components", {"--set", "TRUECOMPS=No"}),
       {},
       "TRUECOMPS \"No\" overrides \"Yes\", the value the component list's options give"},
      // The vent's rule holds for true components as for apparent ones; without the vent it is square.
      {sampleRun("reactor_true_components", with(with(liquidOnly, kLiquidOutlets), kVent)), {kVentLine}, ""},
      {sampleRun("reactor_true_components", with(liquidOnly, kLiquidOutlets)), {}, ""},
      {plainRun(with(with(liquidOnly, kLiquidOutlets), kVent)), {kVentLine}, ""},
      // True components that initialise, in both phase cases that take them; INIT "No" is square.
      {sampleRun("reactor_true_components", with(with(liquidOnly, kLiquidOutlets), init)), {kTrueInit}, ""},
      {sampleRun("reactor_true_components", with(init, with(kLiquidOutlets, kVent))), {kTrueInit}, ""},
      {sampleRun("reactor_true_components", with(kLiquidOutlets, kVent)), {}, ""},
      // A liquid reactor that initialises; followed, square.
      {plainRun(with(with(liquidOnly, init), kLiquidOutlets)), {kLiquidInit}, ""},
      {plainRun(with(with(with(liquidOnly, init), kLiquidOutlets), followed)), {}, ""},
      // With a vent both lines stand, and nothing else: each is the vent's or the initialisation's.
      {plainRun(with(with(with(liquidOnly, init), kLiquidOutlets), kVent)), {kVentLine, kLiquidInit}, ""},
      // Pressure-driven, the initialisation frees the pressure drop's set point too: the line says so,
      // and followed the run is square.
      {plainRun(with(with(with(liquidOnly, init), kLiquidOutlets), pressureDriven)),
       {"LEVEL nor, pressure-driven, the set point of its pressure drop P_DROPR: free the pressure and give "
        "the "
        "level and the set point (P.SPEC=Free, LEVEL.SPEC=Fixed, P_DROPR.SPEC=Fixed)"},
       ""},
      {plainRun(with(with(with(with(liquidOnly, init), kLiquidOutlets), pressureDriven), followed)),
       {"LEVEL nor, pressure-driven, the set point of its pressure drop P_DROPR"},
       ""},
      {plainRun(with(with(with(with(liquidOnly, init), kLiquidOutlets), pressureDriven),
                     with(followed, {"--set", "P_DROPR.SPEC=Fixed"}))),
       {},
       ""},
      // With reverse flow the feed's reverse-flow state reads the liquid's AV, which the tables state
      // only outside initialisation: a line of its own beside the vent's and the initialisation's.
      {plainRun(with(with(with(with(liquidOnly, init), kLiquidOutlets), kVent),
                     {"--global", "GLOBALRFLOW=true", "--global", "GLOBALPDRIVEN=true"})),
       {kVentLine, "error in INIT: a \"Liquid-Only\" reactor that initialises",
        "error in INIT: a pressure-driven reactor with reverse flow (GLOBALRFLOW) that initialises (INIT \"Yes\") "
        "reads the availability AV of the phases its feeds flow back as (RFLOWPHASE), which the tables state "
        "only outside initialisation: fix it (AV(\"Liquid\").SPEC=Fixed) and give its value"},
       ""},
      // The rest of the structure past the gaps' lines: a value the user freed, which neither the vent
      // nor the initialisation explains.
      {plainRun(with(with(with(with(liquidOnly, init), kLiquidOutlets), kVent), {"--set", "CAT_DEACT.SPEC=Free"})),
       {kVentLine, "error in INIT: a \"Liquid-Only\" reactor that initialises",
        "CAT_DEACT.SPEC=Free leaves CAT_DEACT stated by no equation"},
       ""},
  };
  for (const GapRun& run : runs) expectGapRun(run);
}

// Two liquids, pressure-driven with reverse flow: a feed flowing back takes the liquids' own
// availabilities unless one product connection draws the products, and the outlets state those only
// while the products draw each liquid. Each line names them and what closes it; each closing, followed,
// is square, in both phase cases of two liquids without a vapour.
TEST(TekmoTablesGaps, TwoLiquidsFlowingBackTellTheLiquidsAvailabilitiesAndEachClosingIsSquare) {
  const std::vector<std::string> reverse = {"--global", "GLOBALPDRIVEN=true", "--global", "GLOBALRFLOW=true",
                                            "--connect", "IN_F=F1"};
  const std::vector<std::string> eachLiquid = {"--connect", "OUT_P=S1", "--connect", "OUT_P=S2",
                                               "--set", "P_OUTPHASE(\"S1\")=Liquid1",
                                               "--set", "P_OUTPHASE(\"S2\")=Liquid2"};
  const std::vector<std::string> init = {"--set", "INIT=Yes", "--set", "P.SPEC=Free", "--set", "LEVEL.SPEC=Fixed",
                                         "--set", "P_DROPR.SPEC=Fixed"};
  const std::vector<std::string> fixBoth = {"--set", "AV_L1.SPEC=Fixed", "--set", "AV_L2.SPEC=Fixed"};
  const std::vector<std::string> asLiquid1 = {"--set", "RFLOWPHASE(\"F1\")=Liquid1"};
  // The free-water phase case holds the water component.
  const auto plainRun = [](const std::vector<std::string>& settings) {
    return with({"run", "VORTA3", "--components", "A,B,Water", "--summary"}, settings);
  };
  for (const char* phases : {"Liquid-Liquid", "Liquid-FreeWater"}) {
    const std::vector<std::string> base = with({"--set", std::string("VALIDPHASES=") + phases}, reverse);
    const std::string outP = std::string("error in OUT_P: a \"") + phases +
                             "\" reactor, pressure-driven (GLOBALPDRIVEN) with reverse flow (GLOBALRFLOW), ";
    const GapRun runs[] = {
        // No product connected: every value of RFLOWPHASE reads AV_L1, AV_L2 or both.
        {plainRun(base),
         {outP + "with no product connected to OUT_P, gives its feeds flowing back (RFLOWPHASE(\"F1\") \"Mixed\") "
                 "the availabilities of its liquids, AV_L1 and AV_L2, which the tables state only while the "
                 "products draw each liquid: connect a product to OUT_P, whose liquid the feeds then take, or draw "
                 "each liquid through a product connection of its own (P_OUTPHASE \"Liquid1\" and \"Liquid2\"), "
                 "or fix them (AV_L1.SPEC=Fixed, AV_L2.SPEC=Fixed) and give their values"},
         ""},
        {plainRun(with(base, asLiquid1)),
         {"(RFLOWPHASE(\"F1\") \"Liquid1\") the availability of one liquid, AV_L1, which the tables state only "
          "while the products draw each liquid: connect a product to OUT_P, whose liquid the feeds then take, or "
          "draw each liquid through a product connection of its own (P_OUTPHASE \"Liquid1\" and \"Liquid2\"), or "
          "fix it (AV_L1.SPEC=Fixed) and give its value"},
         ""},
        // The user's own PDRIVEN is named as written.
        {plainRun(with(base, {"--set", "PDRIVEN=true"})), {"pressure-driven (PDRIVEN) with reverse flow"}, ""},
        // Two product connections that draw the mixture.
        {plainRun(with(base, {"--connect", "OUT_P=S1", "--connect", "OUT_P=S2", "--set",
                              "P_OUTPHASE(\"S1\")=Liquid1", "--set", "P_OUTPHASE(\"S2\")=Liquid1"})),
         {"whose 2 product connections (OUT_P) do not draw each liquid, gives its feeds flowing back "
          "(RFLOWPHASE(\"F1\") \"Mixed\") the availabilities of its liquids, AV_L1 and AV_L2, which the tables "
          "state only while the products draw each liquid: draw the products through one connection, or",
          "error in P_OUTPHASE(\"S1\"): a product that draws \"Liquid1\" alone"},
         ""},
        // Each closing the line offers.
        {plainRun(with(base, {"--connect", "OUT_P=S1"})), {}, ""},
        {plainRun(with(base, eachLiquid)), {}, ""},
        {plainRun(with(base, fixBoth)), {}, ""},
        {plainRun(with(with(base, asLiquid1), {"--set", "AV_L1.SPEC=Fixed"})), {}, ""},
        // Initialising, the same feed reads the same values, which the tables then state in no case.
        {plainRun(with(with(base, init), eachLiquid)),
         {"error in INIT: a pressure-driven reactor with reverse flow (GLOBALRFLOW) that initialises (INIT \"Yes\") "
          "reads the availability AV of the phases its feeds flow back as (RFLOWPHASE), which the tables state only "
          "outside initialisation: fix them (AV_L1.SPEC=Fixed, AV_L2.SPEC=Fixed) and give their values"},
         ""},
        {plainRun(with(with(base, init), fixBoth)), {}, ""},
        {plainRun(with(with(base, init), {"--connect", "OUT_P=S1"})), {"fix it (AV(\"Liquid\").SPEC=Fixed)"}, ""},
    };
    for (const GapRun& run : runs) expectGapRun(run);
  }
  // With a vapour the outlets state each liquid's availability while both are drawn; initialising, a
  // feed flowing back as one liquid reads that liquid's.
  const std::vector<std::string> vapour = with({"--set", "VALIDPHASES=Vapor-Liquid-Liquid"}, reverse);
  expectGapRun({plainRun(with(vapour, with(eachLiquid, asLiquid1))), {}, ""});
  expectGapRun({plainRun(with(with(vapour, with(eachLiquid, asLiquid1)), {"--set", "INIT=Yes"})),
                {"fix them (AV_L1.SPEC=Fixed, P_DROPR.SPEC=Fixed)"},
                ""});
}

}  // namespace
