// The phase-property, flash and fire submodels in a user's hands: a phase case the electrolyte flash
// states no equilibrium for, a phase case or rigour no flash routine takes, key components that are
// none, an element the phase case never makes, a fire vessel that cannot be. Each is refused in one
// line naming the user's setting, alone and as an element of the reactor.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

const std::string kElectrolyte = std::string(VORTA3_TEST_DATA) + "/props_eflash_case.json";

std::vector<std::string> electrolyte(const std::string& setting) {
  return {"run", "PROPS_EFLASH", "--case", kElectrolyte, "--set", setting};
}

// The reactor over the electrolyte sample's chemistry, its vapour-liquid flash the electrolyte one.
std::vector<std::string> reactorElectrolyte(const std::string& setting) {
  Json c = Json::parse(std::ifstream(kElectrolyte));
  c["set"] = {{"TRUECOMPS", "Yes"}, {"CHEMISTRYNAME", "EC"}, {"VALIDPHASES", "Vapor-Liquid"}};
  return {"run", "VORTA3", "--case", writeFile("reactor_electrolyte.json", c.dump()), "--set", setting};
}

std::vector<std::string> submodel(const std::string& type, std::vector<std::string> settings) {
  std::vector<std::string> words = {"run", type, "--components", "A,B"};
  for (auto& s : settings) words.insert(words.end(), {"--set", std::move(s)});
  return words;
}

// A submodel run alone takes from the user the values its parent's links state: fixed.
std::vector<std::string> given(std::vector<std::string> words, const std::vector<std::string>& values) {
  for (const std::string& v : values) words.insert(words.end(), {"--set", v + ".SPEC=Fixed"});
  return words;
}

struct Case {
  std::vector<std::string> words;
  std::string message;  // part of the one line on stderr
};

TEST(TekmoFlashSettings, RefusedInOneLineInTheUsersWords) {
  const std::string eflashCases =
      ": the electrolyte flash states its balances and phase equilibrium only for "
      "\"Vapor-Liquid\", \"Liquid-Only\" or \"Vapor-Only\"";
  const Case cases[] = {
      // Phase cases of the electrolyte flash's list that it states no equilibrium for.
      {electrolyte("VALIDPHASES=Vapor-Liquid-Liquid"),
       "tekmo: VALIDPHASES is \"Vapor-Liquid-Liquid\"" + eflashCases},
      {electrolyte("VALIDPHASES=Solid-Only"), "tekmo: VALIDPHASES is \"Solid-Only\"" + eflashCases},
      {reactorElectrolyte("PEFLASH2(1).VALIDPHASES=Solid-Only"),
       "tekmo: PEFLASH2(1).VALIDPHASES is \"Solid-Only\"" + eflashCases},
      // Texts the flash routines take as they stand.
      {submodel("PROPS_FLASH2", {"VALIDPHASES=banana"}),
       "VALIDPHASES is \"banana\": the two-phase flash's equilibrium takes the phase case \"Vapor-Liquid\""},
      {submodel("PROPS_FLASH3", {"VALIDPHASES=Vapor-Liquid"}),
       "VALIDPHASES is \"Vapor-Liquid\": the three-phase flash's equilibrium takes the phase case "
       "\"Vapor-Liquid-Liquid\""},
      {submodel("PROPS_FLASH3", {"RIGOR=banana"}),
       "RIGOR is \"banana\": the three-phase flash's routines take the rigour \"FULL\""},
      {submodel("PROPS_FLASH2W", {"RIGOR=FULL"}),
       "RIGOR is \"FULL\": the free-water flash's routines take the rigour \"DECANT\""},
      {{"run", "VORTA3", "--set", "VALIDPHASES=Vapor-Liquid-Liquid", "--set", "PFLASH3(1).RIGOR=banana"},
       "PFLASH3(1).RIGOR is \"banana\""},
      // Key components.
      {submodel("PROPS_FLASH3", {"KEYCOMPS=A\"Q\""}), "KEYCOMPS: \"Q\" is not one of the components"},
      {submodel("PROPS_FLASH3", {"LIQIDMETHOD=Key components"}),
       "LIQIDMETHOD is \"Key components\", but KEYCOMPS names no key component"},
      {submodel("PROPS_LLE", {"LIQIDMETHOD=Key components"}),
       "LIQIDMETHOD is \"Key components\", but KEYCOMPS names no key component"},
      {{"run", "VORTA3", "--components", "A,B", "--set", "VALIDPHASES=Liquid-Liquid", "--set",
        "PLIQL2(1).KEYCOMPS=C\""},
       "PLIQL2(1).KEYCOMPS: \"C\" is not one of the components"},
      // An element the reactor's phase case does not make.
      {{"run", "VORTA3", "--set", "PVAP(1).PROPMODE=Local"},
       "PVAP has no elements: its elements are made only in the phase case \"Vapor-Only\" (VALIDPHASES)"},
      {{"run", "VORTA3", "--set", "VALIDPHASES=Vapor-Only", "--set", "PFLASH2(1).PROPMODE=Local"},
       "PFLASH2 has no elements: its elements are made only in the phase case \"Vapor-Liquid\" (VALIDPHASES) "
       "with TRUECOMPS \"No\""},
      // The fire's vessel.
      {{"run", "FIRECALCS", "--set", "D_TANK=0"}, "D_TANK = 0.0: the tank's diameter is not above 0"},
      {{"run", "FIRECALCS", "--set", "L_TANK=10", "--set", "LEVEL=12"},
       "LEVEL = 12.0 lies above L_TANK = 10.0: the liquid level lies within the tank's length"},
      // An integer with a list of valid values (a stage's holdup bases), alone and as the reactor's
      // element.
      {{"run", "USERREACTION", "--set", "DISTI_IHVBAS=0"},
       "tekmo: DISTI_IHVBAS: 0 is not a valid value; valid values are 1, 2, 3"},
      {{"run", "VORTA3", "--case", std::string(VORTA3_TEST_DATA) + "/reactor_user_reaction_case.json", "--set",
        "USR(1, 1).DISTI_IHLBAS=4"},
       "tekmo: USR(1, 1).DISTI_IHLBAS: 4 is not a valid value; valid values are 1, 2, 3"},
  };
  for (const auto& c : cases) expectOneLineInTheUsersWords(tekmo(c.words), 2, c.message);
}

// The settings a line asks for, as the user writes them: every PATH.SPEC=Fixed it names.
std::vector<std::string> fixesNamed(const std::string& line) {
  static const std::regex fix(
      R"(([A-Za-z_][A-Za-z_0-9]*(\([^)]*\))?(\.[A-Za-z_][A-Za-z_0-9]*(\([^)]*\))?)*)\.SPEC=Fixed)");
  std::vector<std::string> paths;
  for (auto m = std::sregex_iterator(line.begin(), line.end(), fix); m != std::sregex_iterator(); ++m)
    paths.push_back((*m)[1]);
  return paths;
}

// A submodel run alone is short of what its parent's links give: the line names those values and the
// unit that gives them (never the options that decide its own equations), every one at once, each by
// the setting that fixes it; followed as written, it closes.
TEST(TekmoFlashSettings, ASubmodelRunAloneNamesWhatItsParentGives) {
  const std::string parent =
      " given by the reactor it serves through its links, and no equation of its own states ";
  const std::string feed = "P, T, Z(\"A\") and Z(\"B\") are" + parent +
                           "them: fix them (P.SPEC=Fixed, T.SPEC=Fixed, Z(\"A\").SPEC=Fixed and "
                           "Z(\"B\").SPEC=Fixed) and give their values";
  const struct {
    std::vector<std::string> words;
    std::string told;
  } cases[] = {
      {submodel("PROPS_FLASH2", {}), "PROPS_FLASH2 run alone: " + feed},
      {submodel("PROPS_FLASH3", {}), "PROPS_FLASH3 run alone: " + feed},
      {submodel("PROPS_LLE", {}), "PROPS_LLE run alone: " + feed},
      {submodel("PROPS_LIQUID", {}),
       "PROPS_LIQUID run alone: P, T, X(\"A\") and X(\"B\") are" + parent +
           "them: fix them (P.SPEC=Fixed, T.SPEC=Fixed, X(\"A\").SPEC=Fixed and X(\"B\").SPEC=Fixed)"},
      {submodel("PROPS_VAPOR", {}),
       "PROPS_VAPOR run alone: P, T, Y(\"A\") and Y(\"B\") are" + parent +
           "them: fix them (P.SPEC=Fixed, T.SPEC=Fixed, Y(\"A\").SPEC=Fixed and Y(\"B\").SPEC=Fixed)"},
      // Beyond the values the line lists by name, it still gives the setting of each.
      {{"run", "PROPS_FLASH2", "--components", "A,B,C,D,E,F"},
       "PROPS_FLASH2 run alone: P, T, Z(\"A\"), Z(\"B\") and 4 more are" + parent +
           "them: fix them (P.SPEC=Fixed, T.SPEC=Fixed, Z(\"A\").SPEC=Fixed, Z(\"B\").SPEC=Fixed, "
           "Z(\"C\").SPEC=Fixed, Z(\"D\").SPEC=Fixed, Z(\"E\").SPEC=Fixed and Z(\"F\").SPEC=Fixed)"},
      // WATERID names a component, never a phase: the gap is the composition the reactor gives.
      {{"run", "PROPS_FLASH2W", "--components", "A,H2O", "--global", "WATERID=H2O", "--set", "T.SPEC=Fixed",
        "--set", "P.SPEC=Fixed"},
       "PROPS_FLASH2W run alone: Z(\"A\") and Z(\"H2O\") are" + parent +
           "them: fix them (Z(\"A\").SPEC=Fixed and Z(\"H2O\").SPEC=Fixed)"},
      {{"run", "PROPS_LWE", "--components", "A,H2O", "--global", "WATERID=H2O"},
       "PROPS_LWE run alone: P, T, Z(\"A\") and Z(\"H2O\") are" + parent},
      // The water the line on WATERID asks for, added to the components.
      {{"run", "PROPS_LWE", "--components", "A,Water"},
       "PROPS_LWE run alone: P, T, Z(\"A\") and Z(\"Water\") are" + parent},
      // The fire's vessel: its level, which only a branch its size decides reads, told with its size,
      // and its elevation, which the geometry's tests and a branch nested in another's read.
      {{"run", "FIRECALCS"},
       "FIRECALCS run alone: D_TANK, ELEVATION, LEVEL and L_TANK are" + parent +
           "them: fix them (D_TANK.SPEC=Fixed, ELEVATION.SPEC=Fixed, LEVEL.SPEC=Fixed and L_TANK.SPEC=Fixed)"},
      // The electrolyte flash's composition and enthalpy are its reactor's, in every phase case it
      // takes, whether or not it computes entropies.
      {submodel("PROPS_EFLASH", {}), "PROPS_EFLASH run alone: "},
      {submodel("PROPS_EFLASH", {"ENTROPYCALCULATION=Yes"}), "PROPS_EFLASH run alone: "},
      {submodel("PROPS_EFLASH", {"ENTROPYCALCULATION=Yes", "VALIDPHASES=Liquid-Only"}),
       "PROPS_EFLASH run alone: "},
      {submodel("PROPS_EFLASH", {"ENTROPYCALCULATION=Yes", "VALIDPHASES=Vapor-Only"}),
       "PROPS_EFLASH run alone: "},
      {submodel("PROPS_EFLASH", {"T.SPEC=Fixed", "P.SPEC=Fixed", "ENTROPYCALCULATION=Yes"}),
       "PROPS_EFLASH run alone: "},
      // A user reaction has its state, volumes, phase fractions and compositions from its reactor.
      {submodel("USERREACTION", {}), "USERREACTION run alone: BETA, F, LF, P and 13 more are" + parent},
  };
  for (const auto& c : cases) {
    const Result r = tekmo(c.words);
    expectOneLineInTheUsersWords(r, 1, "tekmo: problem: " + c.told);
    const std::vector<std::string> fixes = fixesNamed(r.err);
    ASSERT_FALSE(fixes.empty()) << r.err;
    const Result followed = tekmo(given(c.words, fixes));
    EXPECT_EQ(followed.status, 0) << c.told << "\n" << followed.err;
    EXPECT_EQ(followed.err, "") << c.told;
  }
}

// A flash's efficiency type "Murphree" reads the inlet vapour YIN, which nothing states: the line names
// EFFTYPE as the user wrote it, never the phase case or the flash's basis that hold the flash at all.
// Followed, the run closes; run alone, it leads to the line of what the reactor gives, which closes it.
TEST(TekmoFlashSettings, AnEfficiencyTypeReadingAValueNothingStatesIsNamed) {
  const auto reactor = [](std::vector<std::string> words) {
    words.insert(words.begin(), {"run", "VORTA3", "--connect", "IN_F=F1", "--summary"});
    return words;
  };
  const struct {
    std::vector<std::string> words;
    std::string told;
    std::string followed;  // the setting the line asks for
  } cases[] = {
      {submodel("PROPS_FLASH2", {"T.SPEC=Fixed", "P.SPEC=Fixed", "EFFTYPE=Murphree"}),
       "leave 4 of them unstated while EFFTYPE is \"Murphree\": set it otherwise", "EFFTYPE=Vaporization"},
      {submodel("PROPS_FLASH3", {"T.SPEC=Fixed", "P.SPEC=Fixed", "EFFTYPE=Murphree"}),
       "while EFFTYPE is \"Murphree\": set it otherwise", "EFFTYPE=Vaporization"},
      {reactor({"--components", "A,B,C", "--set", "PFLASH2(1).EFFTYPE=Murphree"}),
       "leave 3 of them unstated while PFLASH2(1).EFFTYPE is \"Murphree\": set it otherwise",
       "PFLASH2(1).EFFTYPE=Vaporization"},
      // The phase case given as well is no more the cause than when left to its default.
      {reactor({"--components", "A,B,C", "--set", "VALIDPHASES=Vapor-Liquid-Liquid", "--set",
                "PFLASH3(1).EFFTYPE=Murphree"}),
       "while PFLASH3(1).EFFTYPE is \"Murphree\": set it otherwise", "PFLASH3(1).EFFTYPE=Vaporization"},
      {reactor({"--components", "A,H2O", "--global", "WATERID=H2O", "--set",
                "VALIDPHASES=Vapor-Liquid-FreeWater", "--set", "PFLASH2W(1).EFFTYPE=Murphree"}),
       "while PFLASH2W(1).EFFTYPE is \"Murphree\": set it otherwise", "PFLASH2W(1).EFFTYPE=Vaporization"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    const Result r = tekmo(c.words);
    expectOneLineInTheUsersWords(r, 1, c.told);
    for (const char* other : {"VALIDPHASES is", "FLASHBASIS is"}) EXPECT_FALSE(contains(r.err, other)) << r.err;
    std::vector<std::string> words = c.words;
    words.insert(words.end(), {"--set", c.followed});
    Result followed = tekmo(words);
    if (followed.status != 0) {
      expectOneLineInTheUsersWords(followed, 1, "run alone: ");
      followed = tekmo(given(words, fixesNamed(followed.err)));
    }
    EXPECT_EQ(followed.status, 0) << followed.err;
    EXPECT_EQ(followed.err, "");
  }
}

// The kinetics and polymer types read their reactor's values through references, which find nothing
// when one runs alone: one line says which unit runs it and with which settings, in place of what the
// missing values break. Run so, the reactor runs, or tells the next setting its kinetics need.
TEST(TekmoFlashSettings, AKineticsTypeRunAloneSaysWhichUnitRunsIt) {
  const auto reactor = [](const Json& set, const Json& structure) {
    Json c = {{"components", {"A", "B"}}, {"set", set}, {"globalStructures", Json::array({structure})}};
    static int written = 0;
    return std::vector<std::string>{"run", "VORTA3", "--case",
                                    writeFile("held_" + std::to_string(++written) + ".json", c.dump())};
  };
  const Json polymer = {{"POLYMER_IN_PRODUCT", "Yes"}, {"POLMETHOD", "Equation"}};
  Json freeRadical = polymer, zieglerNatta = polymer;
  freeRadical.update({{"POLKINETICS", "Free-Radical"}, {"OPENFR", "FR1"}});
  zieglerNatta.update({{"POLKINETICS", "Zeigler Natta"}, {"OPENZN", "ZN1"}});
  const Json configured = {{"NRXNCFG", 1}, {"IRXNCFG(1)", "CFG1"}};
  const auto configuration = [](Json set) {
    return Json{{"name", "CFG1"}, {"type", "KOBRXNCFG"}, {"set", set}};
  };
  const auto ofClass = [&](const char* kind) { return configuration({{"NCLS", 1}, {"ACTIVECLS(1)", kind}}); };
  const std::string inReactor = " and runs only inside VORTA3: run VORTA3 with ";
  const std::string freeRadicalHow =
      "POLYMER_IN_PRODUCT \"Yes\", POLMETHOD \"Equation\", POLKINETICS \"Free-Radical\" and OPENFR naming a "
      "structure of type FRGLOBAL2";
  const std::string configurationHow = "NRXNCFG 1 and IRXNCFG(1) naming a structure of type KOBRXNCFG";
  const struct {
    const char* type;
    std::string told;
    std::vector<std::string> followed;  // the run the line asks for
    std::vector<std::string> set = {};  // settings of the type run alone
  } cases[] = {
      {"FREERADICAL2",
       "FREERADICAL2 reads values of the model that holds it (MWS, RI, RSCALAR and 1 more)" + inReactor +
           freeRadicalHow,
       reactor(freeRadical, {{"name", "FR1"}, {"type", "FRGLOBAL2"}})},
      {"FRMECH2",
       "FRMECH2 reads values of the model that holds it (BETA, MWS, RATES and 5 more)" + inReactor +
           freeRadicalHow,
       reactor(freeRadical, {{"name", "FR1"}, {"type", "FRGLOBAL2"}})},
      {"ZIEGLERNATTA4",
       "ZIEGLERNATTA4 reads values of the model that holds it (RI and T)" + inReactor +
           "POLYMER_IN_PRODUCT \"Yes\", POLMETHOD \"Equation\", POLKINETICS \"Zeigler Natta\" and OPENZN "
           "naming a structure of type ZNGLOBAL",
       reactor(zieglerNatta, {{"name", "ZN1"}, {"type", "ZNGLOBAL"}})},
      {"KOBRXNMODEL",
       "KOBRXNMODEL reads values of the model that holds it (IRXNCFGMODEL)" + inReactor + configurationHow,
       reactor(configured, configuration(Json::object()))},
      {"KOBRXNDISTUNION",
       "KOBRXNDISTUNION reads values of the model that holds it (IRXNCFGMODEL and RXNSTATUS)" + inReactor +
           configurationHow,
       reactor(configured, configuration(Json::object()))},
      {"KOBCLSDISTUNION",
       "KOBCLSDISTUNION reads values of the model that holds it" + inReactor + configurationHow +
           " whose NCLS is 1 or more",
       reactor(configured, configuration({{"NCLS", 1}}))},
      {"POWERLAWRXNRATE",
       "POWERLAWRXNRATE reads values of the model that holds it (IRXN)" + inReactor + configurationHow +
           " whose ACTIVECLS names the class \"PowerLaw\"",
       reactor(configured, ofClass("PowerLaw"))},
      {"EQUILRXNRATE", "EQUILRXNRATE reads values of the model that holds it (ICLS, IRXN, KEQ and 2 more)",
       reactor(configured, ofClass("Equil"))},
      {"LHHWRXNRATE", "LHHWRXNRATE reads values of the model that holds it (IRXN)",
       reactor(configured, ofClass("LHHW"))},
      {"GLHHWRXNRATE", "GLHHWRXNRATE reads values of the model that holds it (IRXN)",
       reactor(configured, ofClass("GLHHW"))},
      {"GLHHWCLSDIST", "GLHHWCLSDIST reads values of the model that holds it (ICLS)",
       reactor(configured, ofClass("GLHHW"))},
      {"CUSTOMRXNRATE", "CUSTOMRXNRATE reads values of the model that holds it (IRXN)",
       reactor(configured, ofClass("Custom"))},
      {"CALCKEQ",
       "CALCKEQ reads values of the model that holds it (T)" + inReactor + configurationHow +
           " with a reversible reaction of a \"PowerLaw\", \"LHHW\" or \"GLHHW\" class whose reverse "
           "parameters are computed (RXNPARAM(r).REVERSIBLE \"Yes\", REVPARAMCALC \"Automatic\")",
       reactor(configured, configuration({{"RXNSET", "R1\""},
                                          {"RXNPARAM(\"R1\").REVERSIBLE", "Yes"},
                                          {"RXNPARAM(\"R1\").REVPARAMCALC", "Automatic"}}))},
      // A user reaction is linked like a flash, but a stage's holdups it reads from its reactor.
      {"USERREACTION",
       "USERREACTION reads values of the model that holds it (ML and MV)" + inReactor +
           "NURID 1 or more and MODTYPE \"KOLVEN\"",
       {"run", "VORTA3", "--case", std::string(VORTA3_TEST_DATA) + "/reactor_user_reaction_case.json"},
       {"--set", "MODTYPE=KOLVEN"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<std::string> alone = {"run", c.type, "--components", "A,B"};
    alone.insert(alone.end(), c.set.begin(), c.set.end());
    expectOneLineInTheUsersWords(tekmo(alone), 1, "tekmo: problem: " + c.told);
    const Result followed = tekmo(c.followed);
    if (followed.status != 0) {
      // A further problem of the reactor's own settings, in one line.
      EXPECT_EQ(std::count(followed.err.begin(), followed.err.end(), '\n'), 1) << followed.err;
      EXPECT_FALSE(contains(followed.err, "runs only inside")) << followed.err;
    }
  }
}

// Every type the library exports, run alone as a new user first runs it: it runs, or one line says
// what to give it or which unit runs it (the cases above follow each such line), never the problems
// that follow from its being alone.
TEST(TekmoFlashSettings, EveryExportedTypeRunsAloneOrSaysWhatItNeeds) {
  const Result types = tekmo({"types"});
  ASSERT_EQ(types.status, 0) << types.err;
  std::istringstream names(types.out);
  for (std::string type; std::getline(names, type);) {
    SCOPED_TRACE(type);
    const Result r = tekmo({"run", type, "--components", "A,B", "--summary"});
    if (r.status == 0) {
      EXPECT_EQ(r.err, "");
      continue;
    }
    expectOneLineInTheUsersWords(r, 1, "tekmo: problem: ");
    EXPECT_TRUE(contains(r.err, type + " run alone: ") || contains(r.err, " and runs only inside VORTA3: ") ||
                contains(r.err, "add \"Water\" to the components"))
        << r.err;
  }
}

TEST(TekmoFlashSettings, ValuesTheEquationsTakeRun) {
  // The electrolyte sample fixes the liquid's values; the vapour alone takes its composition.
  const std::vector<std::string> vapour = {"Y(\"H2O\")",  "Y(\"H+\")",  "Y(\"OH-\")",
                                           "Y(\"NACL\")", "Y(\"NA+\")", "Y(\"CL-\")"};
  const std::vector<std::string> feed = {"T", "P", "Z(\"A\")", "Z(\"B\")"};
  const std::vector<std::string> runs[] = {
      electrolyte("VALIDPHASES=Liquid-Only"),
      given(electrolyte("VALIDPHASES=Vapor-Only"), vapour),
      reactorElectrolyte("PEFLASH2(1).VALIDPHASES=Vapor-Liquid"),
      // Options compare without regard to case, as the equations' tests do.
      given(submodel("PROPS_FLASH2", {"VALIDPHASES=vapor-liquid"}), feed),
      given(submodel("PROPS_FLASH3", {"RIGOR=full"}), feed),
      given(submodel("PROPS_FLASH3", {"LIQIDMETHOD=Key components", "KEYCOMPS=b\""}), feed),
      given({"run", "FIRECALCS", "--set", "L_TANK=10", "--set", "LEVEL=10"},
            {"D_TANK", "L_TANK", "LEVEL", "ELEVATION"}),
  };
  for (const auto& words : runs) {
    const Result r = tekmo(words);
    EXPECT_NE(r.status, 2) << r.err;
    // The three-phase flash's equations read its rigour only on another basis: said, not refused.
    const bool rigour = std::find(words.begin(), words.end(), "RIGOR=full") != words.end();
    // The reactor's true components given by hand, with the chemistry named by CHEMISTRYNAME rather
    // than the component list's options: the run stands, and says what the options would give.
    const bool byHand = std::any_of(words.begin(), words.end(),
                                    [](const std::string& w) { return contains(w, "reactor_electrolyte.json"); });
    // A vapour-only flash has no ions: the sample's component types of its ions change nothing.
    const bool vapourOnly = std::find(words.begin(), words.end(), "VALIDPHASES=Vapor-Only") != words.end();
    const auto ion = [](const char* c) {
      return "tekmo: warning: EC.CTYPE(\"" + std::string(c) +
             "\") \"Ion\" changes nothing in the run: every test that reads it takes the same way with \"VLE\", "
             "its value without it; it would count with VALIDPHASES other than \"Vapor-Only\"\n";
    };
    EXPECT_EQ(r.err, rigour ? "tekmo: warning: RIGOR is read by nothing while FLASHBASIS is \"Equation\"\n"
                     : vapourOnly ? ion("H+") + ion("OH-")
                     : byHand
                         ? "tekmo: warning: TRUECOMPS \"Yes\" overrides \"No\", the value the component list's "
                           "options give: \"Yes\" only with TRUE-COMP \"Yes\" and a CHEMISTRY, in the phase cases "
                           "\"Liquid-Only\" and \"Vapor-Liquid\" (VALIDPHASES)\n"
                         : "")
        << r.err;
  }
}

TEST(TekmoFlashSettings, PropertiesSayWhichOptionsChangeNoEquation) {
  const Result text = tekmo({"properties", "PROPS_EFLASH"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(contains(text.out, "METHOD QZ_COMPONENTS"));
  EXPECT_TRUE(contains(text.out, " -- \"Log\" changes no equation: no equation reads XLOG or SFACTORLOG"));
  // Every option of these types that changes no equation says so, and no other.
  const std::map<std::string, std::map<std::string, std::string>> notes = {
      {"FIRECALCS",
       {{"DISCHARGEAREACALC", "no equation states the discharge area ADISCHARGE"},
        {"WETTEDAREA", "reads the wetted area AFIRE that its equations state"}}},
      {"FRGLOBAL2",
       {{"GELEFFECT", "GELCORR and GELPARAMS, which no equation reads"},
        {"GELCORR", "the gel effect's correlations are GELCORRELATION"}}},
      {"CUSTOMRXNPARAM", {{"RATEEXPRESSION", "no equation reads the text"}}},
  };
  for (const auto& [type, noted] : notes)
    for (const auto& row : Json::parse(tekmo({"properties", type, "--json"}).out)) {
      const auto note = noted.find(row["name"].get<std::string>());
      if (note != noted.end())
        EXPECT_TRUE(contains(row.value("note", ""), note->second)) << row;
      else
        EXPECT_FALSE(row.contains("note")) << row;
    }
}

}  // namespace
