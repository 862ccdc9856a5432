// The reactor's own options where its phase case or its other options leave them without effect, a
// global structure of a model's type and an unknown true-component choice: each is refused before the
// run, or reported once by the run, in one line that names the user's setting. What the phase case
// states rows for runs.
#include <algorithm>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

struct OptionCase {
  std::vector<std::string> settings;  // after "run VORTA3 --components A,B"
  int status;
  std::string message;  // the one line on stderr holds it
};

std::vector<std::string> reactor(const std::vector<std::string>& settings) {
  std::vector<std::string> words = {"run", "VORTA3", "--components", "A,B", "--summary"};
  words.insert(words.end(), settings.begin(), settings.end());
  return words;
}

std::string caseWithStructure(const std::string& type) {
  return writeFile("structure_" + type + ".json",
                   "{\"globalStructures\": [{\"name\": \"X\", \"type\": \"" + type + "\"}]}");
}

std::string trueComponents(const std::string& value) {
  return writeFile("true_comp_" + value + ".json",
                   "{\"componentOptions\": {\"TRUE-COMP\": [\"" + value + "\"], \"CHEMISTRY\": [\"EC\"]}}");
}

const std::string kDiers = "DISENGAGEMENT=DIERS Bubbly Morris";

TEST(TekmoReactorOptions, WithoutEffectInThePhaseCaseOneLineInTheUsersWords) {
  const OptionCase cases[] = {
      // An outlet phase the phase case lacks.
      {{"--connect", "OUT_P=S1", "--set", "P_OUTPHASE(\"S1\")=Liquid2"},
       2,
       "P_OUTPHASE(\"S1\") \"Liquid2\": a product outlet draws the first or the second liquid only in a "
       "phase case with two liquids; VALIDPHASES is \"Vapor-Liquid\""},
      {{"--connect", "OUT_P=S1", "--connect", "OUT_P=S2", "--set", "P_OUTPHASE(\"S2\")=liquid1", "--set",
        "VALIDPHASES=Liquid-Only"},
       2,
       "P_OUTPHASE(\"S2\") \"liquid1\": a product outlet draws the first or the second liquid only"},
      // Disengagement without a liquid.
      {{"--set", "VALIDPHASES=Vapor-Only", "--set", "DISENGSWT=Yes"},
       2,
       "DISENGSWT \"Yes\": disengagement separates vapour from a liquid, and the phase case has no liquid; "
       "VALIDPHASES is \"Vapor-Only\""},
      // A DIERS profile over no segments.
      {{"--set", "DISENGSWT=Yes", "--set", kDiers, "--set", "ALPHA_CALC=Numerical"},
       2,
       "ALPHA_CALC \"Numerical\": the DIERS void-fraction profile is computed over SEGS segments: set SEGS, "
       "the number of segments, to 1 or more; SEGS is 0"},
      {{"--set", "DISENGSWT=Yes", "--set", kDiers, "--set", "ALPHA_CALC=Initialize", "--set",
        "VALIDPHASES=Vapor-Liquid-Liquid"},
       2,
       "ALPHA_CALC \"Initialize\": the DIERS void-fraction profile is computed over SEGS segments"},
      // The general coupling reads a fraction only the user can give.
      {{"--set", "DISENGSWT=Yes", "--set", kDiers, "--set", "COUPLING_CALC=General"},
       1,
       "problem: error in COUPLING_CALC: \"General\" reads X0_X, the unlimited disengagement liquid "
       "fraction, which no equation states: fix it (X0_X.SPEC=Fixed) and give its value"},
      // Fire loads where the fire model computes none.
      {{"--set", "VALIDPHASES=Vapor-Liquid-FreeWater", "--set", "DOFIRECALCS=true"},
       2,
       "DOFIRECALCS true: the fire loads are computed only in the phase cases \"Vapor-Liquid\" and "
       "\"Vapor-Liquid-Liquid\"; VALIDPHASES is \"Vapor-Liquid-FreeWater\""},
      {{"--set", "VALIDPHASES=Liquid-Liquid", "--set", "DOFIRECALCS=yes"},
       2,
       "VALIDPHASES is \"Liquid-Liquid\""},
      // The fire's vessel is the reactor's: a diameter of 0 gives it no wetted area.
      {{"--set", "DOFIRECALCS=true", "--set", "DIAM=0"},
       2,
       "DOFIRECALCS true: the fire's vessel has the reactor's diameter, and its wetted area needs one "
       "above 0; DIAM is 0"},
      // A vessel of no volume, which the liquid's and the vapour's fractions divide by, with fire loads
      // or without, in any phase case; a length of 0 only between flat heads.
      {{"--set", "DOFIRECALCS=false", "--set", "DIAM=0"},
       2,
       "DIAM 0: the vessel's volume is computed from its diameter, and the liquid's and the vapour's "
       "fractions of it divide by it: set DIAM above 0; DIAM is 0"},
      {{"--set", "VALIDPHASES=Vapor-Only", "--set", "DIAM=0"}, 2, "DIAM 0: the vessel's volume"},
      {{"--set", "HTYPE=Flat", "--set", "L=0"},
       2,
       "L 0: between flat heads (HTYPE \"Flat\") the vessel's volume is its length times its section, and "
       "the liquid's and the vapour's fractions of it divide by it: set L above 0, or another HTYPE; L is 0"},
      // A feed flowing back as a liquid where a vapour-only reactor has none.
      {{"--set", "VALIDPHASES=Vapor-Only", "--connect", "IN_F=F1", "--set", "RFLOWPHASE(\"F1\")=Liquid"},
       2,
       "RFLOWPHASE(\"F1\") \"Liquid\": a feed flowing back carries a liquid only in a phase case with a "
       "liquid; VALIDPHASES is \"Vapor-Only\""},
      // A global structure is of a structure type, and the refusal names them.
      {{"--case", caseWithStructure("VORTA3")},
       2,
       "global structure \"X\": VORTA3 is a model, not a structure type; a global structure is of one of "
       "the structure types ADSPARAM, CHEMISTRY,"},
      {{"--case", caseWithStructure("PROPS_FLASH2")}, 2, "ZNGLOBAL"},
      {{"--case", caseWithStructure("FIRECALCS")}, 2, "FIRECALCS is a model, not a structure type"},
      // The true-component choice takes Yes or No.
      {{"--case", trueComponents("Banana")},
       2,
       "component-list option \"TRUE-COMP\": \"Banana\" is none of \"Yes\", \"No\""},
  };
  for (const OptionCase& c : cases) {
    const Result r = tekmo(reactor(c.settings));
    EXPECT_EQ(r.status, c.status) << c.message << "\n  got: " << r.err;
    if (c.status == 2) {
      EXPECT_TRUE(r.out.empty()) << c.message;
    }
    EXPECT_TRUE(contains(r.err, c.message)) << c.message << "\n  got: " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(contains(r.err, "QZ_")) << r.err;
    EXPECT_FALSE(contains(r.err, "no element at")) << r.err;
  }
}

TEST(TekmoReactorOptions, WhereThePhaseCaseTakesThemTheyRun) {
  const std::vector<std::string> runs[] = {
      {"--set", "VALIDPHASES=Liquid-Only", "--set", "DISENGSWT=Yes"},
      // Outside the DIERS methods the profile and SEGS play no part.
      {"--set", "DISENGSWT=Yes", "--set", "ALPHA_CALC=Numerical"},
      {"--set", "DISENGSWT=Yes", "--set", kDiers, "--set", "COUPLING_CALC=General", "--set",
       "X0_X.SPEC=Fixed"},
      {"--set", "VALIDPHASES=Vapor-Liquid-Liquid", "--set", "DOFIRECALCS=true"},
      {"--set", "DOFIRECALCS=true", "--set", "DIAM=0.5"},
      // Other heads keep a volume over a length of 0.
      {"--set", "L=0"},
      {"--set", "HTYPE=Hemispherical", "--set", "L=0"},
      {"--set", "VALIDPHASES=Vapor-Only", "--set", "DOFIRECALCS=false", "--connect", "OUT_P=P1"},
      {"--set", "VALIDPHASES=Vapor-Only", "--connect", "IN_F=F1", "--set", "RFLOWPHASE(\"F1\")=Vapor"},
  };
  for (const auto& settings : runs) {
    const Result r = tekmo(reactor(settings));
    EXPECT_EQ(r.status, 0) << settings.back() << "\n  got: " << r.err;
  }
  // Taken, and the run states them, though the tables leave a value they read unstated: one liquid
  // drawn alone, and a vapour-only reactor's vapour outlet.
  const std::pair<std::vector<std::string>, std::string> told[] = {
      {{"--connect", "OUT_P=S1", "--set", "P_OUTPHASE(\"S1\")=Liquid2", "--set", "VALIDPHASES=Vapor-Liquid-Liquid"},
       "error in P_OUTPHASE(\"S1\"): a product that draws \"Liquid2\" alone"},
      {{"--connect", "OUT_P=S1", "--set", "P_OUTPHASE(\"S1\")=Liquid1", "--set", "VALIDPHASES=Liquid-Liquid"},
       "error in P_OUTPHASE(\"S1\"): a product that draws \"Liquid1\" alone"},
      {{"--set", "VALIDPHASES=Vapor-Only", "--connect", "OUT_V=V1"},
       "error in OUT_V: a \"Vapor-Only\" reactor states no enthalpy H of a vapour outlet"},
  };
  for (const auto& [settings, line] : told) {
    const Result r = tekmo(reactor(settings));
    EXPECT_EQ(r.status, 1) << line;
    EXPECT_TRUE(contains(r.err, "tekmo: problem: " + line)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // The DIERS profile integrated numerically states the limiting void fraction twice and reads PSI,
  // which only the analytic profile states: the run states every equation and reports both.
  const Result numerical = tekmo(reactor(
      {"--set", "DISENGSWT=Yes", "--set", kDiers, "--set", "ALPHA_CALC=Numerical", "--set", "SEGS=3"}));
  EXPECT_EQ(numerical.status, 1) << numerical.err;
  EXPECT_TRUE(contains(numerical.out, "156 equations, 2 problems")) << numerical.out;
  EXPECT_TRUE(contains(numerical.err, "leave 1 of them unstated while ALPHA_CALC is \"Numerical\""))
      << numerical.err;
  EXPECT_TRUE(contains(numerical.err, "1 equation too many state ALPHA_DASH, ")) << numerical.err;
  // The sample reactor with true components finds its chemistry and works with it.
  const Result r = tekmo({"run", "VORTA3", "--case",
                          std::string(VORTA3_TEST_DATA) + "/reactor_true_components_case.json", "--summary"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "PEFLASH2(1) QZ_PROPS_EFLASH")) << r.out;
}

// Disengagement whose overflow method "User" states no pressure: whichever phase the product draws, a
// phase the vessel holds, the line never says it is none of the phase case's, and names the product's
// phase among the settings that decide the gap; followed (the product's flow fixed, or another method),
// it closes.
TEST(TekmoReactorOptions, AnOutletPhaseTheVesselHoldsIsNeverToldAsNoneOfItsPhases) {
  const std::vector<std::string> overflow = {"--connect", "IN_F=F1", "--connect", "OUT_P=P1", "--connect",
                                             "OUT_V=V1", "--set", "DISENGSWT=Yes", "--set", "DISENGOVERFLW=User"};
  const std::string fix = "OUT_P.CONNECTION(\"P1\").F.SPEC=Fixed";
  for (const char* phase : {"Vapor", "Liquid", "Mixed"}) {
    SCOPED_TRACE(phase);
    std::vector<std::string> settings = overflow;
    settings.insert(settings.end(), {"--set", std::string("P_OUTPHASE(\"P1\")=") + phase});
    const Result r = tekmo(reactor(settings));
    expectOneLineInTheUsersWords(r, 1, "leave 1 of them unstated while ");
    EXPECT_TRUE(contains(r.err, std::string("P_OUTPHASE(\"P1\") is \"") + phase + "\"")) << r.err;
    EXPECT_FALSE(contains(r.err, "none of those")) << r.err;
    EXPECT_TRUE(contains(r.err, "or fix OUT_P.CONNECTION(\"P1\").F (" + fix + ")")) << r.err;
    for (const std::string& followed : {fix, std::string("DISENGOVERFLW=2nd Order")}) {
      std::vector<std::string> more = settings;
      more.insert(more.end(), {"--set", followed});
      const Result closed = tekmo(reactor(more));
      EXPECT_EQ(closed.status, 0) << followed << "\n" << closed.err;
      EXPECT_EQ(closed.err, "");
    }
  }
}

// The environmental factor reaches the fire element by an equation, so the run reads it, but it
// enters the fire load only as insulation credit: where it changes no equation, one warning.
TEST(TekmoReactorOptions, AnEnvironmentalFactorWithoutInsulationCreditIsAWarning) {
  const std::pair<std::vector<std::string>, std::string> runs[] = {
      {{"--set", "DOFIRECALCS=true", "--set", "ENVFACTOR=0.5"},
       "tekmo: warning: ENVFACTOR 0.5: the environmental factor enters the fire load only with insulation "
       "credit (INSULCREDIT \"Yes\"), so no equation changes; INSULCREDIT is \"No\"\n"},
      {{"--set", "DOFIRECALCS=true", "--set", "ENVFACTOR=0.5", "--set", "INSULCREDIT=Yes", "--set",
        "FIRESTANDARD=NFPA-30"},
       "tekmo: warning: ENVFACTOR 0.5: the environmental factor enters the fire load only as insulation "
       "credit under \"API-521\" or \"API-2000\", so no equation changes; FIRESTANDARD is \"NFPA-30\"\n"},
      {{"--set", "DOFIRECALCS=true", "--set", "ENVFACTOR=0.5", "--set", "INSULCREDIT=Yes"}, ""},
      {{"--set", "DOFIRECALCS=true", "--set", "ENVFACTOR=0.5", "--set", "INSULCREDIT=Yes", "--set",
        "FIRESTANDARD=API-2000"},
       ""},
      // Without a fire nothing reads it: the switch that decides is the fire's own.
      {{"--set", "ENVFACTOR=0.5", "--set", "INSULCREDIT=Yes"},
       "tekmo: warning: ENVFACTOR is read by nothing while DOFIRECALCS is false\n"
       "tekmo: warning: INSULCREDIT is read by nothing while DOFIRECALCS is false\n"},
  };
  for (const auto& [settings, warnings] : runs) {
    const Result r = tekmo(reactor(settings));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, warnings);
  }
}

// A liquid outlet stays connected while the phase case changes: in a vapour-only reactor it takes the
// vapour's fraction (or, initialising, the feeds') and the vessel's pressure, with no problem.
TEST(TekmoReactorOptions, ALiquidOutletOfAVapourOnlyReactorDrawsTheVapour) {
  const struct {
    std::vector<std::string> settings;
    std::vector<std::string> stated;  // residuals of --equations
  } cases[] = {
      {{}, {"OUT_L.CONNECTION(\"L1\").AV - AV(\"Vapor\")", "OUT_L.CONNECTION(\"L1\").P - P"}},
      {{"--set", "INIT=Yes"},
       {"OUT_L.CONNECTION(\"L1\").AV - L46[IN_F.CONNECTION(\"F1\").AV]", "OUT_L.CONNECTION(\"L1\").P - P"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = {
        "run",       "VORTA3",  "--components", "A,B",      "--set",     "VALIDPHASES=Vapor-Only",
        "--connect", "IN_F=F1", "--connect",    "OUT_L=L1", "--summary", "--equations"};
    words.insert(words.end(), c.settings.begin(), c.settings.end());
    const Result r = tekmo(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(contains(r.out, ", 0 problems")) << r.out;
    for (const std::string& residual : c.stated)
      EXPECT_TRUE(contains(r.out, "| " + residual + "\n")) << residual;
  }
}

}  // namespace

// A setting the run would drop in silence: a component-list option given more values than the
// reactor takes (it keeps the last), a value given against the option the assignments make it from,
// a set given beside the count the assignments make it from that disagrees with it (the profile would
// run over the set and divide by the count). Each is refused in one line that names what is dropped
// and what to change; followed, the run takes what was given.
TEST(TekmoReactorOptions, ASettingTheRunWouldDropIsRefusedAndFollowedRuns) {
  const auto trueComponentsWith = [](const char* option, Json values) {
    return std::vector<std::string>{
        "run", "VORTA3", "--summary", "--case",
        sampleCaseWith("reactor_true_components", [&](Json& c) { c["componentOptions"][option] = values; })};
  };
  struct Dropped {
    std::vector<std::string> words;
    std::string message;
    std::vector<std::vector<std::string>> followed;  // each runs, exit 0, without the line
  };
  const auto trueComponentsSetting = [](const char* path, const char* value, Json option) {
    return std::vector<std::string>{
        "run", "VORTA3", "--summary", "--case", sampleCaseWith("reactor_true_components", [&](Json& c) {
          c["set"][path] = value;
          c["componentOptions"]["TRUE-COMP"] = option;
        })};
  };
  const std::string segments = "SEGSSET=1\":5\"";
  const Dropped cases[] = {
      {trueComponentsWith("TRUE-COMP", {"Yes", "No"}),
       "component-list option \"TRUE-COMP\" takes one value, and \"Yes\" and \"No\" are given: the run would "
       "take the last and drop the others; give one",
       {trueComponentsWith("TRUE-COMP", {"Yes"})}},
      {trueComponentsWith("CHEMISTRY", {"EC", "EC2"}),
       "component-list option \"CHEMISTRY\" takes one value, and \"EC\" and \"EC2\" are given",
       {trueComponentsWith("CHEMISTRY", {"EC"})}},
      // What the assignments make from a component-list option, given by hand against it.
      {trueComponentsSetting("SIMAPP", "No\"", {"Yes"}),
       "SIMAPP No\" overrides Yes\", which the assignments make from the component-list option TRUE-COMP: "
       "SIMAPP decides, and the component-list option TRUE-COMP is dropped; remove SIMAPP, or change the "
       "component-list option TRUE-COMP to agree with it",
       {trueComponentsWith("TRUE-COMP", {"Yes"}), trueComponentsSetting("SIMAPP", "No\"", {"No"})}},
      {reactor({"--set", "SEGS=2", "--set", segments}),
       "SEGSSET 1\":5\" overrides 1\"2\", which the assignments make from SEGS 2: SEGS counts the elements of "
       "SEGSSET, and SEGSSET holds others; remove SEGSSET, or change SEGS to agree with it",
       {reactor({"--set", "SEGS=2"}), reactor({"--set", "SEGS=5", "--set", segments})}},
      // A kinetics class's adsorption terms, beside the count of them.
      {{"run", "VORTA3", "--summary", "--case",
        sampleCaseWith("reactor_glhhw",
                       [](Json& c) { c["globalStructures"][0]["set"]["CLSPARAM(1).GLHHW(1).ADSTERMSET"] = "1\"2\"3\""; })},
       "CFG1.CLSPARAM(1).GLHHW(1).ADSTERMSET 1\"2\"3\" overrides 1\"2\", which the assignments make from "
       "CFG1.CLSPARAM(1).GLHHW(1).NADSTERM 2: CFG1.CLSPARAM(1).GLHHW(1).NADSTERM counts the elements",
       {{"run", "VORTA3", "--summary", "--case",
         sampleCaseWith("reactor_glhhw", [](Json& c) {
           c["globalStructures"][0]["set"]["CLSPARAM(1).GLHHW(1).ADSTERMSET"] = "1\"2\"";
         })}}},
      // The DIERS profile reads SEGS as well: the same line.
      {reactor({"--set", "SEGS=2", "--set", segments, "--set", "DISENGSWT=Yes", "--set", kDiers}),
       "SEGSSET 1\":5\" overrides 1\"2\", which the assignments make from SEGS 2: SEGS counts the elements",
       {reactor({"--set", "SEGS=5", "--set", segments, "--set", "DISENGSWT=Yes", "--set", kDiers})}},
  };
  for (const Dropped& d : cases) {
    expectOneLineInTheUsersWords(tekmotest::tekmo(d.words), 2, "tekmo: " + d.message);
    for (const auto& words : d.followed) {
      const Result r = tekmotest::tekmo(words);
      EXPECT_EQ(r.status, 0) << d.message << "\n  got: " << r.err;
      EXPECT_FALSE(contains(r.err, d.message.substr(0, 30))) << r.err;
    }
  }
}
