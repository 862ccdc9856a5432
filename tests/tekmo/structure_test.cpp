// The structure of a run's system: a run whose equations read values that no equation states, through
// an index its settings name, fails with one line per cause naming those settings; the samples, as a
// user runs them, report nothing.
#include <cstring>
#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

std::function<void(Json&)> structureSet(const std::string& path, const Json& value) {
  return [=](Json& c) { c["globalStructures"][0]["set"][path] = value; };
}

std::function<void(Json&)> set(const std::string& path, const Json& value) {
  return [=](Json& c) { c["set"][path] = value; };
}

struct StructureCase {
  std::string sample;
  std::function<void(Json&)> change;
  std::vector<std::string> told;  // parts of the one line
};

TEST(TekmoStructure, AValueReadAndStatedByNothingIsOneLineNamingTheSettings) {
  const std::string phases = "it is none of those the reactor's phase case VALIDPHASES holds";
  const StructureCase cases[] = {
      // Reactions of the liquid in a vapour-only reactor: their holdup, composition and density.
      {"reactor_five_classes",
       set("VALIDPHASES", "Vapor-Only"),
       {"the phase \"Liquid\" that ", "CFG1.RXNPARAM(\"R1\").PHASE", "CFG1.RXNPARAM(\"R2\").PHASE",
        "CFG1.RXNPARAM(\"R4\").PHASE", phases}},
      // A rate on the vapour's partial pressures in a liquid-only reactor.
      {"reactor_five_classes",
       set("VALIDPHASES", "Liquid-Only"),
       {"the phase \"Vapor\" that ", "CFG1.ACTIVECONCTYPE(2, 1)", phases}},
      // Every reaction of the liquid in a vapour-only reactor: the reaction model has no phase stated.
      {"reactor_power_law",
       set("VALIDPHASES", "Vapor-Only"),
       {"the phase \"Liquid\" that ", "CFG1.RXNPARAM(\"R1\").PHASE", "CFG1.RXNPARAM(\"R2\").PHASE", phases}},
      // A reaction of the second liquid in a liquid-only reactor.
      {"reactor_power_law",
       structureSet("RXNPARAM(\"R2\").PHASE", "Liquid2"),
       {"the phase \"Liquid2\" that CFG1.RXNPARAM(\"R2\").PHASE names", phases}},
      // A custom variable of a phase the reactor lacks: linked to Y or X2, which no equation states.
      {"reactor_custom",
       set("VALIDPHASES", "Liquid-Only"),
       {"the phase \"Vapor\" that CFG1.RXNPARAM(\"R1\").CUSTOM(1).CUSTOMVARS(\"V2\").VARPHASE names",
        phases}},
      {"reactor_custom",
       structureSet("RXNPARAM(\"R1\").CUSTOM(1).CUSTOMVARS(\"V1\").VARPHASE", "Liquid2"),
       {"the phase \"Liquid2\" that CFG1.RXNPARAM(\"R1\").CUSTOM(1).CUSTOMVARS(\"V1\").VARPHASE names",
        phases}},
      // A fugacity of no phase: the rate model states none, and the custom term reads it. The custom
      // term is the user's expression, which the structure does not show: a rule of the family says so.
      {"reactor_custom",
       [](Json& c) {
         c["globalStructures"][0]["set"].erase("RXNPARAM(\"R1\").CUSTOM(1).CUSTOMVARS(\"V1\").VARPHASE");
       },
       {"error in CFG1.RXNPARAM(\"R1\").CUSTOM(1).CUSTOMVARS(\"V1\").VARPHASE: the custom variable's VARTYPE "
        "\"Fugacity\" reads a value of a phase, and VARPHASE names none"}},
  };
  for (const StructureCase& c : cases) {
    SCOPED_TRACE(c.told.front());
    const Result r = tekmo({"run", "VORTA3", "--summary", "--case", sampleCaseWith(c.sample, c.change)});
    expectOneLineInTheUsersWords(r, 1, c.told.front());
    for (const std::string& part : c.told) EXPECT_TRUE(contains(r.err, part)) << part << "\n  got: " << r.err;
    for (const char* internal : {"IRXNMODEL", "QZ_", "DRVFORCE"})
      EXPECT_FALSE(contains(r.err, internal)) << internal;
  }
}

// What no row tells is told by name: the values read and stated by nothing, and those to fix (given,
// the run is square); an equation too many through the value the user fixed that it states. The run
// states every equation first.
TEST(TekmoStructure, GapsNoRowTellsAreToldByNameAndTheFixClosesThem) {
  // A vapour-liquid reactor that initialises with reverse flow reads the phases' AV, which the
  // equations state only outside initialisation, and the pressure drop's set point.
  const std::vector<std::string> initialising = {"run",          "VORTA3",
                                                 "--components", "A,B",
                                                 "--set",        "VALIDPHASES=Vapor-Liquid",
                                                 "--set",        "INIT=Yes",
                                                 "--global",     "GLOBALRFLOW=true",
                                                 "--global",     "GLOBALPDRIVEN=true",
                                                 "--connect",    "IN_F=F1",
                                                 "--summary"};
  struct Run {
    std::vector<std::string> more;
    int status;
    std::string told;  // the one line; "" for a clean run
  };
  const std::string five = tekmotest::sample("reactor_five_classes");
  const Run runs[] = {
      // The phases' AV, which the equations state only outside initialisation, and the pressure-drop set
      // point, which the initialisation frees: told by the reactor's rule, each value to fix named until
      // the user fixed it.
      {{},
       1,
       "tekmo: problem: error in INIT: a pressure-driven reactor with reverse flow (GLOBALRFLOW) that "
       "initialises (INIT \"Yes\") reads the availability AV of the phases its feeds flow back as "
       "(RFLOWPHASE), which the tables state only outside initialisation, and the set point of its pressure "
       "drop P_DROPR, which the initialisation frees: fix them (AV(\"Liquid\").SPEC=Fixed, "
       "AV(\"Vapor\").SPEC=Fixed, P_DROPR.SPEC=Fixed) and give their values, or run it without initialisation "
       "(INIT \"No\")\n"},
      {{"--set", "AV(\"Liquid\").SPEC=Fixed", "--set", "AV(\"Vapor\").SPEC=Fixed"},
       1,
       "tekmo: problem: error in INIT: a pressure-driven reactor with reverse flow (GLOBALRFLOW) that "
       "initialises (INIT \"Yes\") reads the availability AV of the phases its feeds flow back as "
       "(RFLOWPHASE), which the tables state only outside initialisation, and the set point of its pressure "
       "drop P_DROPR, which the initialisation frees: fix it (P_DROPR.SPEC=Fixed) and give its value, or run "
       "it without initialisation (INIT \"No\")\n"},
      {{"--set", "AV(\"Liquid\").SPEC=Fixed", "--set", "AV(\"Vapor\").SPEC=Fixed", "--set",
        "P_DROPR.SPEC=Fixed"},
       0,
       ""},
  };
  for (const Run& run : runs) {
    std::vector<std::string> words = initialising;
    words.insert(words.end(), run.more.begin(), run.more.end());
    const Result r = tekmo(words);
    EXPECT_EQ(r.status, run.status) << r.err;
    EXPECT_EQ(r.err, run.told);
  }
  // A liquid-only run of the user-reaction sample leaves the level and the vapour density unstated:
  // values the run computes, never offered to fix; the phase case decides them.
  const std::string user = tekmotest::sample("reactor_user_reaction");
  const Result levels = tekmo({"run", "VORTA3", "--case", user, "--set", "VALIDPHASES=Liquid-Only", "--summary"});
  EXPECT_EQ(levels.status, 1);
  EXPECT_EQ(levels.err,
            "tekmo: problem: the equations read E, LEVEL, MC(\"A\") and 12 more, and leave 2 of them "
            "unstated while "
            "VALIDPHASES is \"Liquid-Only\": set it otherwise\n");
  // A liquid-only reactor that initialises (a feed connected) states its inlet pressure twice and its
  // level by nothing:
  // a gap of the tables themselves, told by its rule with what closes it, and nothing more.
  const std::string powerLaw = kPowerLaw;
  const Result twice = tekmo({"run", "VORTA3", "--case", powerLaw, "--set", "VALIDPHASES=Liquid-Only",
                              "--set", "INIT=Yes", "--connect", "IN_F=F1", "--summary"});
  EXPECT_EQ(twice.status, 1);
  EXPECT_EQ(twice.err,
            "tekmo: problem: error in INIT: a \"Liquid-Only\" reactor that initialises (INIT \"Yes\") states its "
            "pressure P, which the tables give, as the inlet pressure PIN, and no equation states its liquid "
            "level LEVEL: free the pressure and give the level (P.SPEC=Free, LEVEL.SPEC=Fixed)\n");
  // A submodel run alone short of what its parent's links give: those values, named as the parent's
  // (the electrolyte flash, its temperature not given as its parent would).
  const std::string flash = sampleCaseWith("props_eflash", [](Json& c) { c["set"].erase("T.SPEC"); });
  const Result alone = tekmo({"run", "PROPS_EFLASH", "--case", flash, "--summary"});
  EXPECT_EQ(alone.status, 1);
  EXPECT_EQ(alone.err,
            "tekmo: problem: PROPS_EFLASH run alone: T is given by the reactor it serves through its links, "
            "and no equation of its own states it: fix it (T.SPEC=Fixed) and give its value\n");
  // The flash's enthalpy is its parent's too: without it, the flash is short of one of those values.
  const std::string enthalpy = sampleCaseWith("props_eflash", [](Json& c) { c["set"].erase("HLS.SPEC"); });
  const Result linked = tekmo({"run", "PROPS_EFLASH", "--case", enthalpy, "--summary"});
  EXPECT_EQ(linked.status, 1);
  EXPECT_EQ(
      linked.err,
      "tekmo: problem: PROPS_EFLASH run alone: HLS is given by the reactor it serves through its links, "
      "and no equation of its own states it: fix it (HLS.SPEC=Fixed) and give its value\n");
  // Where no value a user gives closes the gap and no setting decides it, the line says what the
  // equations short of it compute (the test library's tank, given all but its flow limit).
  const Result limit =
      tekmo(withLibrary({"run", "TESTLIB", "--components", "A", "--set", "T.SPEC=Fixed", "--set",
                         "P.SPEC=Fixed", "--set", "P_MIN.SPEC=Fixed", "--set", "P_MAX.SPEC=Fixed", "--set",
                         "DEL_PL.SPEC=Fixed", "--set", "DEL_PU.SPEC=Fixed", "--summary"}));
  EXPECT_EQ(limit.status, 1);
  EXPECT_EQ(
      limit.err,
      "tekmo: problem: the equations read AV(\"VAPOR\"), FV_OVER and F_MAX, and leave 1 of them unstated, "
      "values the run computes: the equations that compute FV_OVER are 1 short, and no setting of the "
      "run decides it\n");
  // A fixed value the equations state: free it, or free the given value its part alone reads, the
  // duty, which then holds the temperature.
  const Result fixed = tekmo({"run", "VORTA3", "--case", five, "--set", "T.SPEC=Fixed", "--summary"});
  EXPECT_EQ(fixed.status, 1);
  EXPECT_EQ(fixed.err,
            "tekmo: problem: T.SPEC=Fixed gives T, which the equations state as well: free it, or free QR "
            "(QR.SPEC=Free) to hold it\n");
  EXPECT_TRUE(contains(fixed.out, "386 equations, 1 problem")) << fixed.out;
  EXPECT_EQ(tekmo({"run", "VORTA3", "--case", five, "--set", "T.SPEC=Fixed", "--set", "QR.SPEC=Free"}).status,
            0);
  // A fixed cumulative duty: the duty is read where the run integrates it, a branch the system with
  // every first branch does not take, so freeing it would leave that system short; none is offered.
  const Result cumulative = tekmo({"run", "VORTA3", "--case", five, "--set", "QCUM.SPEC=Fixed", "--summary"});
  EXPECT_EQ(cumulative.err,
            "tekmo: problem: QCUM.SPEC=Fixed gives QCUM, which the equations state as well: free it\n");
}

// The fire run alone reads its vessel's values in branches the host chooses at run time: its elevation
// in its geometry's tests and in the second branch of a second branch, its design pressure in the last
// test of a heat load's else-if chain four deep. The run-alone line names every such value; followed
// once, it closes the run.
TEST(TekmoStructure, ARunAloneLineNamesWhatEveryBranchReadsAndFollowedOnceCloses) {
  struct StructureCase {
    std::vector<std::string> settings;
    std::vector<std::string> fixes;  // as the line names them, in its order
  };
  const StructureCase cases[] = {
      // Only the nested branches read ELEVATION beside the tests.
      {{"D_TANK.SPEC=Fixed", "LEVEL.SPEC=Fixed", "L_TANK.SPEC=Fixed"}, {"ELEVATION"}},
      // Nothing given: the vertical vessel's geometry, the level read only under the first test.
      {{}, {"D_TANK", "ELEVATION", "LEVEL", "L_TANK"}},
      // A horizontal vessel under API-2000 reads no elevation, and the design pressure in the chain's
      // last test alone.
      {{"FIRESTANDARD=API-2000", "ORIENTATION=Horizontal"}, {"DESIGNP", "D_TANK", "LEVEL", "L_TANK"}},
      {{"FIRESTANDARD=NFPA-30"}, {"DESIGNP", "D_TANK", "ELEVATION", "LEVEL", "L_TANK"}},
      // The insulation credit reads the environmental factor.
      {{"FIRESTANDARD=API-2000", "INSULCREDIT=Yes", "D_TANK.SPEC=Fixed", "LEVEL.SPEC=Fixed",
        "L_TANK.SPEC=Fixed", "ELEVATION.SPEC=Fixed", "DESIGNP.SPEC=Fixed"},
       {"ENVFACTOR"}},
  };
  for (const StructureCase& c : cases) {
    std::vector<std::string> run = {"run", "FIRECALCS"};
    for (const std::string& s : c.settings) run.insert(run.end(), {"--set", s});
    SCOPED_TRACE(c.fixes.front());
    std::vector<std::string> settings;
    for (const std::string& v : c.fixes) settings.push_back(v + ".SPEC=Fixed");
    const bool one = c.fixes.size() == 1;
    std::string list;
    for (size_t k = 0; k < settings.size(); ++k)
      list += (k == 0 ? "" : k + 1 == settings.size() ? " and " : ", ") + settings[k];
    const Result r = tekmo(run);
    expectOneLineInTheUsersWords(r, 1, "FIRECALCS run alone: ");
    EXPECT_TRUE(contains(r.err, std::string(": fix ") + (one ? "it" : "them") + " (" + list + ") and give"))
        << r.err;
    for (const std::string& s : settings) run.insert(run.end(), {"--set", s});
    const Result followed = tekmo(run);
    EXPECT_EQ(followed.status, 0) << followed.err;
  }
}

// A fire whose copy of the reactor's standard the user overrides to NFPA-30 reads, in the last test of
// its heat load's chain, a design pressure the reactor links only for its own NFPA-30 or API-2000: the
// branch the fire's area chooses is short of it, told with what its tests read; fixed, the run stands.
TEST(TekmoStructure, ABranchShortOfAValueIsToldWithWhatItsTestsReadAndTheFixCloses) {
  const std::string overridden = sampleCaseWith("reactor_five_classes", [](Json& c) {
    c["set"]["DOFIRECALCS"] = true;
    c["set"]["DIAM"] = 2;
    c["set"]["FIRELOADS(1).FIRESTANDARD"] = "NFPA-30";
  });
  const std::vector<std::string> run = {"run", "VORTA3", "--case", overridden};
  const Result r = tekmo(run);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "tekmo: warning: FIRELOADS(1).FIRESTANDARD \"NFPA-30\" overrides \"API-521\", the value the "
            "assignments copy from FIRESTANDARD\n"
            "tekmo: problem: in the branch that FIRELOADS(1).AFIRE chooses at run time, the equations read "
            "FIRELOADS(1).DESIGNP, and no equation states it: fix it (FIRELOADS(1).DESIGNP.SPEC=Fixed) and give "
            "its value\n");
  std::vector<std::string> fixed = run;
  fixed.insert(fixed.end(), {"--set", "FIRELOADS(1).DESIGNP.SPEC=Fixed"});
  EXPECT_EQ(tekmo(fixed).status, 0);
}

// A value the library gives and the user frees is stated by nothing: the run says so through the
// user's own setting, where nothing is connected to the heat outlet to take it up and where a zero factor
// multiplies every mention of it; fixed again, the run is clean.
TEST(TekmoStructure, AFreedValueIsToldThroughTheUsersSetting) {
  const std::string data = std::string(VORTA3_TEST_DATA) + "/";
  struct Freed {
    std::string sample, value;
  };
  const Freed cases[] = {
      {"reactor_power_law_case.json", "CAT_DEACT"},
      {"reactor_power_law_case.json", "L"},
      {"reactor_power_law_case.json", "IRXNMODEL(1).RXNDIST(\"R1\").POWERLAW(1).DRVSCALE"},
      {"reactor_user_reaction_case.json", "USR(1, 1).QHR(1)"},
      {"ziegler_natta_case.json", "ZN(1).MAX_SITES"},
  };
  for (const Freed& c : cases) {
    SCOPED_TRACE(c.sample + " " + c.value);
    const std::vector<std::string> run = {"run", "VORTA3", "--case", data + c.sample, "--set", c.value + ".SPEC=Free"};
    const Result freed = tekmo(run);
    EXPECT_EQ(freed.status, 1);
    EXPECT_EQ(freed.err, "tekmo: problem: " + c.value + ".SPEC=Free leaves " + c.value +
                             " stated by no equation (the library gives it): fix it again\n");
    std::vector<std::string> again = run;
    again.insert(again.end(), {"--set", c.value + ".SPEC=Fixed"});
    const Result fixed = tekmo(again);
    EXPECT_EQ(fixed.status, 0) << fixed.err;
  }
}

// What a user tried, each told in one line through the setting the user gave or the one that decides,
// with no value the run computes offered to fix: values freed with the ports connected, a
// Ziegler-Natta catalyst the component list leaves out, a polymer feed of a stream not connected.
TEST(TekmoStructure, EachGapIsToldThroughASettingAUserActsOn) {
  const std::string powerLaw = kPowerLaw;
  struct Tried {
    std::vector<std::string> words;
    int status;
    std::string told;
  };
  std::vector<Tried> tried;
  for (const std::string value :
       {"CAT_DEACT", "L", "QR", "DIAM", "IRXNMODEL(1).RXNDIST(\"R1\").POWERLAW(1).DRVSCALE"})
    tried.push_back({{"run", "VORTA3", "--case", powerLaw, "--connect", "IN_F=F1", "--connect", "OUT_L=L1",
                      "--set", value + ".SPEC=Free"},
                     1,
                     value + ".SPEC=Free leaves " + value +
                         " stated by no equation (the library gives it): fix it again"});
  tried.push_back(
      {{"run", "VORTA3", "--case",
        sampleCaseWith("ziegler_natta", [](Json& c) { c["componentOptions"]["CATALYST"] = Json::array(); })},
       1,
       "error in CATALYST: the Ziegler-Natta kinetics ZN1 name the catalyst \"CAT\" (ZN1.CATALYST(1)), "
       "which the component list's option CATALYST does not name: the reactor links the catalyst's "
       "attributes to none, and no equation states them: name \"CAT\" in the option CATALYST"});
  tried.push_back(
      {{"run", "VORTA3", "--case",
        sampleCaseWith("free_radical",
                       [](Json& c) {
                         c.erase("connect");
                         c["set"].erase("OUT_P.CONNECTION(\"P1\").F.SPEC");
                       })},
       2,
       "POLYMER_IN_FEED(\"F1\") has no such element; POLYMER_IN_FEED has no elements: it holds one "
       "element per stream connected to IN_F, so connect F1 to IN_F"});
  for (const Tried& t : tried) {
    SCOPED_TRACE(t.told);
    expectOneLineInTheUsersWords(tekmo(t.words), t.status, t.told);
  }
}

// A setting the user left out that a submodel's option is copied from (a concentration type's basis,
// which the configuration's models take as their CBASIS): the gap is told through it, before any value
// the submodel states once it is given, for every class of reaction; given, the run closes.
TEST(TekmoStructure, ASettingLeftOutIsToldBeforeTheValuesItMakesStated) {
  for (const char* sample : {"reactor_power_law", "reactor_lhhw", "reactor_equilibrium", "reactor_custom",
                             "reactor_five_classes", "reactor_heats"}) {
    SCOPED_TRACE(sample);
    const std::string left = sampleCaseWith(
        sample, [](Json& c) { c["globalStructures"][0]["set"].erase("ACTIVECONCTYPE(1, 2)"); });
    const Result r = tekmo({"run", "VORTA3", "--summary", "--case", left});
    expectOneLineInTheUsersWords(r, 1, "while CFG1.ACTIVECONCTYPE(1, 2) is given no value: give it one\n");
    EXPECT_FALSE(contains(r.err, "SPEC=Fixed")) << r.err;
    const Result given =
        tekmo({"run", "VORTA3", "--summary", "--case", left, "--set", "CFG1.ACTIVECONCTYPE(1, 2)=Molarity"});
    EXPECT_EQ(given.status, 0) << given.err;
  }
}

// --json gives the structure's size and the values of connected ports taken from the units at their
// other ends; a port with nothing connected gives none.
TEST(TekmoStructure, JsonSaysWhatTheCheckTookFromThePorts) {
  const std::string sample = kPowerLaw;
  const Json alone = Json::parse(tekmo({"run", "VORTA3", "--case", sample, "--json"}).out);
  EXPECT_EQ(alone["structure"]["equations"], alone["structure"]["unknowns"]);
  EXPECT_TRUE(alone["structure"]["fromUpstream"].empty());
  EXPECT_TRUE(alone["structure"]["fromDownstream"].empty());
  const std::vector<std::string> connect = {"run",       "VORTA3",   "--case",    sample,
                                            "--connect", "IN_F=F1",  "--connect", "OUT_L=L1"};
  std::vector<std::string> words = connect;
  words.push_back("--json");
  const Json connected = Json::parse(tekmo(words).out);
  // The feed's forward state is the unit upstream's, the liquid outlet's flow the one downstream's;
  // every other value is an unknown the reactor states.
  EXPECT_EQ(connected["structure"]["equations"], connected["structure"]["unknowns"]);
  EXPECT_FALSE(connected["structure"]["fromUpstream"].empty());
  for (const auto& path : connected["structure"]["fromUpstream"])
    EXPECT_EQ(path.get<std::string>().rfind("IN_F.CONNECTION(\"F1\").", 0), 0u) << path;
  EXPECT_EQ(connected["structure"]["fromDownstream"], Json::array({"OUT_L.CONNECTION(\"L1\").F"}));
  // So a value the equations state, fixed, is one too many even with the ports connected, and the
  // duty given up for the temperature closes it.
  words = connect;
  words.insert(words.end(), {"--set", "T.SPEC=Fixed"});
  const Result fixed = tekmo(words);
  EXPECT_EQ(fixed.status, 1);
  EXPECT_EQ(fixed.err,
            "tekmo: problem: T.SPEC=Fixed gives T, which the equations state as well: free it, or free QR "
            "(QR.SPEC=Free) to hold it\n");
  words.insert(words.end(), {"--set", "QR.SPEC=Free"});
  const Result held = tekmo(words);
  EXPECT_EQ(held.status, 0) << held.err;
}

// The tables leave the polymer's mass fraction in the whole liquid unstated in a two-liquid reactor
// without a vapour: the free-radical run says so through POLRXNPHASE, and one liquid closes it. A
// vapour-only reactor links the Ziegler-Natta kinetics to no phase.
TEST(TekmoStructure, APolymerRunNamesThePhaseItsKineticsReactIn) {
  const std::string sample = tekmotest::sample("free_radical");
  // (The free-water case needs the water component; the scenario matrix runs it.)
  for (const char* phases : {"Liquid-Liquid"}) {
    const std::vector<std::string> run = {"run", "VORTA3", "--case", sample, "--set",
                                          std::string("VALIDPHASES=") + phases};
    const Result whole = tekmo(run);
    EXPECT_EQ(whole.status, 1);
    EXPECT_EQ(whole.err, "tekmo: problem: error in POLRXNPHASE: the free-radical kinetics react in the whole liquid "
                         "(POLRXNPHASE \"L\"), whose mass fractions XM a \"" +
                             std::string(phases) +
                             "\" reactor does not state: set POLRXNPHASE to \"L1\" or \"L2\", the liquid the "
                             "polymer forms in\n");
    for (const char* liquid : {"L1", "L2"}) {
      std::vector<std::string> one = run;
      one.insert(one.end(), {"--set", std::string("POLRXNPHASE=") + liquid});
      const Result r = tekmo(one);
      EXPECT_EQ(r.status, 0) << liquid << ": " << r.err;
    }
  }
  // The Ziegler-Natta kinetics have no link to a vapour-only reactor's phase.
  const std::string zieglerNatta = tekmotest::sample("ziegler_natta");
  const Result vapour = tekmo({"run", "VORTA3", "--case", zieglerNatta, "--set", "VALIDPHASES=Vapor-Only"});
  EXPECT_EQ(vapour.status, 1);
  EXPECT_EQ(vapour.err,
            "tekmo: problem: error in VALIDPHASES: the Ziegler-Natta kinetics react in a liquid, and a "
            "\"Vapor-Only\" "
            "reactor links their composition and density to none: their concentrations are stated by no "
            "equation\n");
}

// Every sample as a user runs it reports nothing (the scenario tests hold the reactor's samples square).
TEST(TekmoStructure, EverySampleRunsClean) {
  const std::map<std::string, std::string> roots = {{"frglobal2_case.json", "FRGLOBAL2"},
                                                    {"znglobal_case.json", "ZNGLOBAL"},
                                                    {"reaction_configuration_case.json", "KOBRXNCFG"},
                                                    {"props_eflash_case.json", "PROPS_EFLASH"}};
  for (const auto& entry : std::filesystem::directory_iterator(VORTA3_TEST_DATA)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with("_case.json")) continue;
    const auto root = roots.find(name);
    const Result r = tekmo(
        {"run", root == roots.end() ? "VORTA3" : root->second, "--summary", "--case", entry.path().string()});
    EXPECT_EQ(r.status, 0) << name << "\n" << r.err;
  }
}

}  // namespace

namespace {

// The other values a setting takes, as a refused value's line lists them ("valid values are ...").
std::vector<std::string> otherValues(std::vector<std::string> run, const std::string& setting,
                                     const std::string& own) {
  run.insert(run.end(), {"--set", setting + "=~"});
  const std::string err = tekmo(run).err;
  std::vector<std::string> out;
  const size_t at = err.find("valid values are ");
  if (at == std::string::npos) return out;
  const size_t end = err.find(" (", at);
  const std::string list = err.substr(at, end == std::string::npos ? std::string::npos : end - at);
  for (size_t open = list.find('"'); open != std::string::npos; open = list.find('"', open)) {
    const size_t close = list.find('"', open + 1);
    if (close == std::string::npos) break;
    if (const std::string v = list.substr(open + 1, close - open - 1); v != own) out.push_back(v);
    open = close + 1;
  }
  return out;
}

// The settings a line names as deciding ("while A is "x", B is "y" and C is "z": set ... otherwise"),
// each with its value.
std::vector<std::pair<std::string, std::string>> namedAsDeciding(const std::string& line) {
  std::vector<std::pair<std::string, std::string>> out;
  const size_t from = line.rfind(" while "), to = line.rfind(": set ");
  if (from == std::string::npos || to == std::string::npos || to < from) return out;
  const std::string list = line.substr(from + 7, to - from - 7);
  for (size_t at = 0; at < list.size();) {
    const size_t is = list.find(" is \"", at);
    if (is == std::string::npos) break;
    const size_t close = list.find('"', is + 5);
    std::string name = list.substr(at, is - at);
    out.emplace_back(name, list.substr(is + 5, close - is - 5));
    at = close + 1;
    for (const char* sep : {", ", " and "})
      if (list.compare(at, std::strlen(sep), sep) == 0) at += std::strlen(sep);
  }
  return out;
}

// A setting a line names to change, with the values to try: those the line says to set, else every
// other value the setting takes.
struct Named {
  std::string setting;
  std::vector<std::string> values;
};

// The quoted texts of a list ("\"L1\" or \"L2\""), up to the first text that is not one.
std::vector<std::string> quotedList(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size() && text[at] == '"') {
    const size_t close = text.find('"', at + 1);
    if (close == std::string::npos) break;
    out.push_back(text.substr(at + 1, close - at - 1));
    at = close + 1;
    for (const char* sep : {", ", " or ", " and "})
      if (text.compare(at, std::strlen(sep), sep) == 0) at += std::strlen(sep);
  }
  return out;
}

// The settings a line names to change, in each way a line names one: as deciding ("while A is \"x\"
// ...: set it otherwise"), as the setting in error ("error in A: ... set A to \"x\" or \"y\""), and as
// a value the user fixed that the equations state ("A.SPEC=Fixed gives A, ...: free it").
std::vector<Named> namedToChange(const std::vector<std::string>& run, const std::string& line) {
  std::vector<Named> out;
  for (const auto& [setting, own] : namedAsDeciding(line)) out.push_back({setting, otherValues(run, setting, own)});
  if (const size_t at = line.find("error in "); at != std::string::npos) {
    const size_t end = line.find(": ", at);
    const std::string setting = line.substr(at + 9, end - at - 9);
    const size_t to = line.find("set " + setting + " to ");
    std::vector<std::string> values =
        to == std::string::npos ? std::vector<std::string>{} : quotedList(line.substr(to + setting.size() + 8));
    if (values.empty()) values = otherValues(run, setting, "");
    out.push_back({setting, values});
  }
  const size_t fixed = line.find(".SPEC=Fixed gives ");
  if (fixed != std::string::npos && contains(line, ": free it")) {
    const size_t from = line.rfind(' ', fixed) + 1;
    out.push_back({line.substr(from, fixed - from) + ".SPEC", {"Free"}});
  }
  return out;
}

// The gap of a run's system, unknowns less equations as --json gives them; none where the structure was
// not checked (another problem came first) or the run was refused.
std::optional<long> gapOf(std::vector<std::string> run) {
  std::erase(run, std::string("--summary"));
  run.push_back("--json");
  const Result r = tekmo(run);
  if (r.status == 2) return std::nullopt;
  const Json j = Json::parse(r.out, nullptr, false);
  if (j.is_discarded() || !j.contains("structure") || !j["structure"].contains("unknowns"))
    return std::nullopt;
  return j["structure"]["unknowns"].get<long>() - j["structure"]["equations"].get<long>();
}

}  // namespace

// Each line names a setting whose change alters what it reports: followed once as it says, with
// nothing else changed, the run closes or gives another line that is followed in turn. A setting the
// library chose that states the gap alike at every value is not named in place of the user's that
// brought it in: a reaction model of the liquid in a vapour-only reactor is short of the phase, whatever
// the basis of its concentrations; the exported steady-state model's residence time states the volume
// the vessel's size gives, whatever the phase case; a free-radical run given catalyst sites reads
// values at them that its kinetics never state, whatever attributes are selected.
TEST(TekmoStructure, EachLineFollowedOnceClosesTheRunOrLeadsToOneThatDoes) {
  const std::string heats = tekmotest::sample("reactor_heats");
  const std::string liquidPhase =
      "the phase \"Liquid\" that CFG1.ACTIVECONCTYPE(1, 1), CFG1.RXNPARAM(\"R1\").PHASE and "
      "CFG1.RXNPARAM(\"R2\").PHASE name is read by the equations, and no equation states its 6 values: it is "
      "none of those the reactor's phase case VALIDPHASES holds";
  const std::vector<std::string> exported = {"run",      "VORTA3",    "--components", "A,B,C",
                                             "--connect", "IN_F=F1",  "--set",        "ISEXPORTEDSSMODEL=Yes",
                                             "--connect", "OUT_P=P1"};
  const auto sites = [](bool given) {
    return sampleCaseWith("free_radical", [given](Json& c) {
      c["componentOptions"]["POLY-ATT"].push_back("SZMOM");
      if (given) c["componentOptions"]["SITES"] = Json::array({"2"});
    });
  };
  struct Step {
    std::vector<std::string> follow;  // what the line before says to set, appended
    int status;
    std::string told;  // part of the one line (of each, where lines says more); "" for a clean run
    size_t lines = 1;
  };
  struct Chain {
    std::vector<std::string> run;
    std::vector<Step> steps;
  };
  std::vector<Chain> chains = {
      {{"run", "VORTA3", "--case", heats, "--set", "VALIDPHASES=Vapor-Only"},
       {{{}, 1, liquidPhase}, {{"VALIDPHASES=Vapor-Liquid"}, 0, ""}}},
      {{"run", "VORTA3", "--case", heats, "--set", "VALIDPHASES=Vapor-Only"},
       {{{}, 1, liquidPhase}, {{"VALIDPHASES=Liquid-Only"}, 0, ""}}},
      {exported,
       {{{}, 1, "which other equations state already, while ISEXPORTEDSSMODEL is \"Yes\": set it otherwise"},
        {{"ISEXPORTEDSSMODEL=No"}, 0, ""}}},
      // Both given: either, set otherwise, closes it or leaves the other's line.
      {exported + std::vector<std::string>{"--set", "VALIDPHASES=Liquid-Only"},
       {{{},
         1,
         "while VALIDPHASES is \"Liquid-Only\" and ISEXPORTEDSSMODEL is \"Yes\": set one of them otherwise"},
        {{"VALIDPHASES=Vapor-Liquid"},
         1,
         "while VALIDPHASES is \"Vapor-Liquid\" and ISEXPORTEDSSMODEL is \"Yes\": set one of them otherwise"},
        {{"ISEXPORTEDSSMODEL=No"}, 0, ""}}},
      {{"run", "VORTA3", "--case", sites(true)},
       {{{},
         2,
         "component-list option \"SITES\" gives the reactor 2 catalyst sites, and the free-radical kinetics "
         "(POLKINETICS \"Free-Radical\") have none: no equation states the values the reactor reads at them; "
         "leave \"SITES\" out"}}},
      {{"run", "VORTA3", "--case", sites(false)}, {{{}, 0, ""}}},
      {{"run", "VORTA3", "--components", "A,B", "--set", "DISENGSWT=Yes", "--set",
        "DISENGAGEMENT=DIERS Bubbly Morris", "--set", "ALPHA_CALC=Numerical", "--set", "SEGS=5"},
       {{{}, 1, "DISENGAGEMENT is \"DIERS Bubbly Morris\"", 2}, {{"DISENGSWT=No"}, 0, ""}}},
  };
  // Every basis of the concentrations leaves the same gap: the phase is told, never the basis.
  for (const char* basis : {"Mole fraction", "Mass fraction", "Partial pressure", "Mole gamma", "Activity"})
    chains.push_back({{"run", "VORTA3", "--case", heats, "--set", "VALIDPHASES=Vapor-Only", "--set",
                       std::string("CFG1.ACTIVECONCTYPE(1, 2)=") + basis},
                      {{{}, 1, liquidPhase}, {{"VALIDPHASES=Liquid-Only"}, 0, ""}}});
  for (const Chain& c : chains) {
    std::vector<std::string> run = c.run;
    run.push_back("--summary");
    std::string before;
    for (const Step& s : c.steps) {
      for (const std::string& setting : s.follow) run.insert(run.end(), {"--set", setting});
      SCOPED_TRACE(run.back() + " " + s.told);
      const Result r = tekmo(run);
      if (s.told.empty()) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(contains(r.err, "problem")) << r.err;
        continue;
      }
      if (s.lines == 1) {
        expectOneLineInTheUsersWords(r, s.status, s.told);
      } else {
        EXPECT_EQ(r.status, s.status) << r.err;
        const std::vector<std::string> lines = linesOf(r.err);
        EXPECT_EQ(lines.size(), s.lines) << r.err;
        for (const std::string& line : lines) EXPECT_TRUE(contains(line, s.told)) << line;
      }
      EXPECT_NE(r.err, before);
      before = r.err;
    }
  }
}

// Each sample in each phase case: every run that does not close reaches a line, and the line names a
// setting another value of which closes the run or changes its gap (every basis of a reaction model's
// concentrations in a reactor without their phase leaves the same gap: the basis is no such setting),
// as deciding ("while A is ...: set it otherwise"), as the setting in error, as the value the user
// fixed, or as the phase case that lacks a phase none of it holds (closed by one that holds it). A
// line that names no setting fails, and so does a sweep that reaches fewer lines than it does now:
// one that passes by reaching none holds nothing.
TEST(TekmoStructure, EverySamplesLineInEveryPhaseCaseNamesASettingThatAltersIt) {
  const std::vector<std::string> phases = {"Liquid-Only", "Vapor-Only", "Vapor-Liquid", "Liquid-Liquid",
                                           "Vapor-Liquid-Liquid"};
  size_t reached = 0;
  for (const char* sample : {"free_radical", "reactor_custom", "reactor_equilibrium", "reactor_five_classes",
                             "reactor_glhhw", "reactor_heats", "reactor_lhhw", "reactor_polymer",
                             "reactor_power_law", "reactor_user_reaction"}) {
    for (const std::string& phase : phases) {
      SCOPED_TRACE(std::string(sample) + " " + phase);
      const std::vector<std::string> run = {"run",   "VORTA3", "--case", tekmotest::sample(sample),
                                            "--set", "VALIDPHASES=" + phase, "--summary"};
      const Result r = tekmo(run);
      if (r.status == 0) continue;
      // The problem the run reports last, or the refusal.
      std::string line;
      for (const std::string& l : linesOf(r.err))
        if (contains(l, "problem: ") || (line.empty() && !contains(l, "warning: "))) line = l;
      ASSERT_FALSE(line.empty()) << r.err;
      ++reached;
      if (contains(line, "it is none of those the reactor's phase case VALIDPHASES holds")) {
        const size_t open = line.find("the phase \"") + 11;
        const std::string held = line.substr(open, line.find('"', open) - open);
        bool closed = false;
        for (const std::string& other : phases) {
          if (other == phase || !contains(other, held.substr(0, 6))) continue;
          std::vector<std::string> followed = run;
          followed.insert(followed.end(), {"--set", "VALIDPHASES=" + other});
          closed = closed || tekmo(followed).status == 0;
        }
        EXPECT_TRUE(closed) << line;
        continue;
      }
      const std::vector<Named> named = namedToChange(run, line);
      EXPECT_FALSE(named.empty()) << "no setting named: " << line;
      const std::optional<long> gap = gapOf(run);
      bool altered = false;
      for (const Named& n : named)
        for (const std::string& other : n.values) {
          std::vector<std::string> followed = run;
          followed.insert(followed.end(), {"--set", n.setting + "=" + other});
          const Result f = tekmo(followed);
          // Another problem before the structure (a basis that needs the water component) is no change of
          // the gap.
          const std::optional<long> now = f.status == 1 ? gapOf(followed) : std::nullopt;
          altered = f.status == 0 || (now && now != gap);
          if (altered) break;
        }
      EXPECT_TRUE(altered) << line;
    }
  }
  // Of the 50 runs, 20 reach a line today: 11 tell a phase the phase case lacks, 3 name the phase case
  // as deciding, 4 the value of a port's flow fixed by the case, 2 a setting in error.
  EXPECT_GE(reached, 20u);
}
