// A setting the user gave that the run reads nowhere is a warning: one line naming the setting and,
// where the declarations show one, the switch that leaves it unread; exit 0, counted in --summary
// and listed in --json. The samples give none.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

struct Unread {
  const char* sample;
  std::vector<std::pair<std::string, Json>> set;  // paths under "set", or NAME.PATH of a structure
  std::string warning;
  const char* feed = nullptr;                              // a stream connected to IN_F
  std::vector<std::pair<std::string, Json>> globals = {};  // under "globals"
  std::function<void(Json&)> change = {};                  // made to the sample before the settings
};

// Writes the settings into the sample: a path starting with a structure's name goes to that structure.
std::string caseOf(const Unread& u) {
  return sampleCaseWith(u.sample, [&](Json& c) {
    if (u.change) u.change(c);
    if (u.feed) c["connect"]["IN_F"] = u.feed;
    for (const auto& [name, value] : u.globals) c["globals"][name] = value;
    Json none = Json::array();
    Json& structures = c.contains("globalStructures") ? c["globalStructures"] : none;
    for (const auto& [path, value] : u.set) {
      bool inStructure = false;
      for (auto& g : structures)
        if (path.rfind(g["name"].get<std::string>() + ".", 0) == 0) {
          g["set"][path.substr(g["name"].get<std::string>().size() + 1)] = value;
          inStructure = true;
        }
      if (!inStructure) c["set"][path] = value;
    }
  });
}

// The sample's reactions of the liquid made reactions of the vapour, for a reactor without liquid:
// a reaction of a phase the reactor lacks reads values that no equation states.
void reactionsOfTheVapour(Json& c) {
  Json& set = c["globalStructures"][0]["set"];
  Json moved = Json::object();
  for (const auto& item : set.items()) {
    std::string path = item.key();
    const std::string liquid = "CSTOICH(\"Liquid\"";
    if (path.rfind(liquid, 0) == 0) path = "CSTOICH(\"Vapor\"" + path.substr(liquid.size());
    const bool phase = path.ends_with(").PHASE") || path == "ACTIVECONCTYPE(1, 1)";
    moved[path] = phase ? Json("Vapor") : item.value();
  }
  set = moved;
}

TEST(UnreadSettings, ASettingNothingReadsIsOneWarningNamingItsSwitch) {
  const std::vector<Unread> cases = {
      {"reactor_five_classes",
       {{"DOFIRECALCS", false}, {"FIRESTANDARD", "API-521"}},
       "FIRESTANDARD is read by nothing while DOFIRECALCS is false"},
      {"free_radical",
       {{"POLMETHOD", "Procedure"}},
       "OPENFR is read by nothing while POLMETHOD is \"Procedure\""},
      // Read to build what only a switch's rates read: said by the rows beside the structure.
      // (N_SI 0: at 1 it needs MONSI(1) named, a second setting warned of.)
      {"free_radical",
       {{"FR1.N_SI", 0}},
       "FR1.N_SI 0: the special initiation reactions are read only while the reaction type \"INIT-SP\" is "
       "switched on; REACTION(\"INIT-SP\") is \"No\""},
      {"free_radical",
       {{"FR1.GELEFFECTS", "No"}, {"FR1.GEL_CP(\"CP\", \"M1\", \"M1\")", 1}},
       "FR1.GEL_CP(\"CP\", \"M1\", \"M1\") 1: the gel-effect correlation a rate constant takes matters only "
       "while gel effects are included; GELEFFECTS is \"No\""},
      // The equation left out names a missing element first: what it names after is read under the switch.
      {"reactor_five_classes",
       {{"DOFIRECALCS", false}, {"ELEVATION", 3}},
       "ELEVATION is read by nothing while DOFIRECALCS is false"},
      // Read only with the fire loads on and a FIRESTANDARD other than its own: no switch decides alone.
      {"reactor_five_classes",
       {{"DOFIRECALCS", false}, {"DESIGNP", 2}},
       "DESIGNP is read by no assignment or equation of the run"},
      // A branch after the one taken: its own test reads under the taken one's switch.
      {"free_radical",
       {{"FR1.GELEFFECTS", "No"}, {"FR1.GELCORRELATION(1)", "Correlation 1"}},
       "FR1.GELCORRELATION(1) is read by nothing while FR1.GELEFFECTS is \"No\""},
      {"free_radical",
       {{"FR1.GELEFFECTS", "No"}, {"FR1.GELPARAMETERS(1,\"a1\")", 1}},
       "FR1.GELPARAMETERS(1,\"a1\") is read by nothing while FR1.GELEFFECTS is \"No\""},
      // Read only by the rate models of another class, which the reaction does not make.
      {"reactor_five_classes",
       {{"CFG1.RXNPARAM(\"R4\").PRE_EXP", 5}},
       "CFG1.RXNPARAM(\"R4\").PRE_EXP is read by no assignment or equation of the run"},
      {"reactor_five_classes",
       {{"CFG1.RXNPARAM(\"R4\").EXPONENT(\"C\")", 2}},
       "CFG1.RXNPARAM(\"R4\").EXPONENT(\"C\") is read by no assignment or equation of the run"},
      {"reactor_five_classes",
       {{"CFG1.CALCHEATOFREACTION", "No"}, {"CFG1.RXNPARAM(\"R1\").DHRXNREF", -10}},
       "CFG1.RXNPARAM(\"R1\").DHRXNREF is read by no assignment or equation of the run"},
      // Read, but to no effect: the rules beside the families say so. (Rates of power laws: an
      // equilibrium's condition would still hold the composition with no rate in the balances.)
      {"reactor_power_law",
       {{"DISABLEREACS", "Yes"}},
       "IRXNCFG(1) \"CFG1\": the balances drop the rates that this reaction configuration still states; "
       "DISABLEREACS is \"Yes\""},
      {"reactor_power_law",
       {{"CATALYST_IN_FEED(\"F1\")", "Yes"}},
       "CATALYST_IN_FEED(\"F1\") \"Yes\": only Ziegler-Natta polymer kinetics or catalyst sites (the "
       "component-list option SITES) read a catalyst in the feed, so no equation changes; POLYMER_IN_PRODUCT "
       "is \"No\"",
       "F1"},
      {"free_radical",
       {{"CATALYST_IN_FEED(\"F1\")", "Yes"}},
       "CATALYST_IN_FEED(\"F1\") \"Yes\": only Ziegler-Natta polymer kinetics read a catalyst in the feed, "
       "so no equation changes; POLKINETICS is \"Free-Radical\""},
      // The unit's own unread line gives way to the one that says where the partial pressures go.
      {"reactor_power_law",
       {{"CFG1.ACTIVECONCTYPE(1, 2)", "Partial pressure"}, {"CFG1.RXNPARAM(\"R1\").PRESUNIT", "atm"}},
       "CFG1.RXNPARAM(\"R1\").PRESUNIT \"atm\" is read by nothing while its CBASIS is \"Molarity\": the unit "
       "applies only with CBASIS \"Partial pressure\", so the partial pressures of its concentration type "
       "(ACTIVECONCTYPE(1, 2) \"Partial pressure\") enter its rate in N/sqm"},
      {"reactor_power_law",
       {{"CFG1.RXNPARAM(\"R2\").RXNCLASS", "LHHW"}},
       "CFG1.RXNPARAM(\"R2\").RXNCLASS \"LHHW\" overrides \"PowerLaw\", the kind ACTIVECLS gives its class "
       "RXNCLS(r, 1)"},
      // Values no equation reads in any case (`tekmo properties` notes them).
      {"reactor_five_classes",
       {{"DOFIRECALCS", true}, {"DIAM", 2}, {"FIRELOADS(1).WETTEDAREA", 5}},
       "FIRELOADS(1).WETTEDAREA is read by no assignment or equation of the run"},
      {"free_radical",
       {{"FR1.GELEFFECT(\"INITIATION\")", "Yes"}, {"FR1.GELCORR(\"INITIATION\")", "Correlation 1"}},
       "FR1.GELCORR(\"INITIATION\") is read by no assignment or equation of the run"},
      {"reactor_five_classes",
       {{"CFG1.RXNPARAM(\"R5\").CUSTOM(1).RATEEXPRESSION", "K*A"}},
       "CFG1.RXNPARAM(\"R5\").CUSTOM(1).RATEEXPRESSION is read by no assignment or equation of the run"},
      // A flowsheet global is a setting like any other, named as the user wrote it.
      {"reactor_five_classes",
       {},
       "GPC is read by no assignment or equation of the run",
       nullptr,
       {{"GPC", "On"}}},
      {"reactor_five_classes",
       {},
       "eps is read by nothing while ISEXPORTEDSSMODEL is \"No\" and INIT is \"No\" and HEATOPT is "
       "\"Constant duty\"",
       nullptr,
       {{"eps", 1e-6}}},
      {"reactor_custom",
       {},
       "WATERID is read by nothing while CFG1.RXNPARAM(\"R1\").CUSTOM(1).MOLALCOMPNEEDED is false and "
       "CFG1.ACTIVECONCTYPE(1, 2) is \"Molarity\"",
       nullptr,
       {{"WATERID", "H2O"}}},
  };
  for (const Unread& u : cases) {
    const std::string file = caseOf(u);
    const Result r = tekmo({"run", "VORTA3", "--case", file, "--summary"});
    expectOneLineInTheUsersWords(r, 0, "tekmo: warning: " + u.warning);
    EXPECT_TRUE(contains(r.out, "0 problems, 1 warning ")) << r.out;
    const Result json = tekmo({"run", "VORTA3", "--case", file, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(Json::parse(json.out)["warnings"], Json::array({u.warning}));
  }
}

// True components in a phase case whose tables take none: the run holds the apparent components,
// and the warning names the option and the phase case (the chemistry's own unread lines follow).
// Followed, the phase cases that take them warn of nothing (the sample's own is one).
TEST(UnreadSettings, TrueComponentsInAPhaseCaseThatTakesNoneAreAWarning) {
  for (const char* phases : {"Vapor-Only", "Liquid-Liquid", "Vapor-Liquid-Liquid"}) {
    const Result r = tekmo(
        {"run", "VORTA3", "--case",
         sampleCaseWith("reactor_true_components", [&](Json& c) { c["set"]["VALIDPHASES"] = phases; })});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err,
                         "tekmo: warning: the component-list option TRUE-COMP \"Yes\" has no effect while "
                         "VALIDPHASES is \"" +
                             std::string(phases) +
                             "\": the true components of the chemistry \"EC\" are taken only in the "
                             "phase cases \"Liquid-Only\" and \"Vapor-Liquid\""))
        << r.err;
  }
  const Result liquid = tekmo(
      {"run", "VORTA3", "--case",
       sampleCaseWith("reactor_true_components", [](Json& c) { c["set"]["VALIDPHASES"] = "Liquid-Only"; })});
  EXPECT_FALSE(contains(liquid.err, "TRUE-COMP")) << liquid.err;
}

// True components from a chemistry that holds no reaction, or whose reactions are all switched off:
// none forms, every generation is zero, and the run solves: one warning. Followed (the sample's
// reactions), it says nothing.
TEST(UnreadSettings, TrueComponentsOfAChemistryWithoutReactionsAreAWarning) {
  const Result r = tekmo({"run", "VORTA3", "--case", sampleCaseWith("reactor_true_components", [](Json& c) {
                            Json& set = c["globalStructures"][0]["set"];
                            for (auto it = set.begin(); it != set.end();)
                              it = it.key().starts_with("CTYPE(") && it.value() == "Ion" ? std::next(it)
                                                                                        : set.erase(it);
                          })});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "tekmo: warning: the chemistry \"EC\" of the true components (the component-list option CHEMISTRY) "
            "holds no reaction: Chemistry.EC.NRXN is empty, so no true component forms and every generation "
            "RATEELEC is zero; name its reactions in Chemistry.EC.NRXN\n");
  // Switched off whole, or each of its reactions: the same, told by the switch.
  const std::string head =
      "tekmo: warning: the chemistry \"EC\" of the true components (the component-list "
      "option CHEMISTRY) ";
  const std::string zero = ", so no true component forms and every generation RATEELEC is zero; ";
  const struct {
    std::vector<std::pair<std::string, std::string>> set;
    std::string warning;
  } off[] = {
      {{{"STATUS", "Off"}},
       head + "is switched off (Chemistry.EC.STATUS is \"Off\")" + zero +
           "set Chemistry.EC.STATUS to \"On\"\n"},
      {{{"RXN_STATUS(1)", "Off"}, {"RXN_STATUS(2)", "Off"}},
       head + "has every reaction switched off (Chemistry.EC.RXN_STATUS(1) and the others' are \"Off\")" +
           zero + "set Chemistry.EC.RXN_STATUS(1) to \"On\"\n"},
      {{{"RXN_STATUS(2)", "Off"}}, ""},
  };
  for (const auto& c : off) {
    const Result r =
        tekmo({"run", "VORTA3", "--case", sampleCaseWith("reactor_true_components", [&](Json& j) {
                 for (const auto& [name, value] : c.set) j["globalStructures"][0]["set"][name] = value;
               })});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.warning);
  }
  const Result sample = tekmo({"run", "VORTA3", "--case", std::string(VORTA3_TEST_DATA) +
                                                              "/reactor_true_components_case.json"});
  EXPECT_EQ(sample.status, 0) << sample.err;
  EXPECT_EQ(sample.err, "");
}

// Globals the run reads, from a case file or the command line, say nothing; one it does not read is
// a warning there too.
TEST(UnreadSettings, AGlobalTheRunReadsSaysNothing) {
  const std::string molal = caseOf(
      {"reactor_custom", {{"CFG1.ACTIVECONCTYPE(1, 2)", "Molality"}}, "", nullptr, {{"WATERID", "H2O"}}});
  const Result water = tekmo({"run", "VORTA3", "--case", molal, "--components", "A,B,H2O", "--summary"});
  EXPECT_EQ(water.status, 0) << water.err;
  EXPECT_EQ(water.err, "");
  const std::string bounds = caseOf({"reactor_five_classes", {}, "", nullptr, {{"T_MAX", 900}}});
  const Result read = tekmo({"run", "VORTA3", "--case", bounds, "--global", "t_min=-200", "--summary"});
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.err, "");
  const Result unread = tekmo({"run", "VORTA3", "--case", bounds, "--global", "GPC=On", "--summary"});
  EXPECT_EQ(unread.err, "tekmo: warning: GPC is read by no assignment or equation of the run\n");
}

// The switch named decides: set to another of its values, with nothing else changed, the run would
// read the setting. Every switch that alone stands between a read and the run is named, as the user
// sets it (an element's copy by the setting copied, a port's connections by the port); one the rows
// refuse to set otherwise decides nothing. A user's value on a copy overrides it with a warning that
// names the setting copied.
TEST(UnreadSettings, TheSwitchNamedDecidesAndIsTheSettingTheUserSets) {
  std::vector<Unread> cases;
  // The vessel's mass is read with the wall's heat or at the reactor's temperature, in every phase case.
  for (const std::string phases :
       {"Vapor-Liquid", "Vapor-Only", "Liquid-Only", "Liquid-Liquid", "Vapor-Liquid-Liquid"})
    cases.push_back(
        {"reactor_power_law",
         {{"VALIDPHASES", phases},
          {"EQHEATOPT", "HeatTransferVarTemp"},
          {"EQINTHEATTRANS", "Internals Only"},
          {"M_VESSEL", 5}},
         "M_VESSEL is read by nothing while EQINTHEATTRANS is \"Internals Only\" and EQHEATOPT is "
         "\"HeatTransferVarTemp\"",
         nullptr,
         {},
         phases == "Vapor-Only" ? reactionsOfTheVapour : std::function<void(Json&)>()});
  // With the simple heat of reaction, the configuration model's temperature is read and no link
  // states it: the user fixes it.
  const std::pair<std::string, Json> heatsAt = {"IRXNCFGMODEL(1).T.SPEC", "Fixed"};
  const std::vector<Unread> more = {
      // The fire loads read the vessel type too, but a vapour-only reactor refuses them.
      {"reactor_power_law",
       {{"VALIDPHASES", "Vapor-Only"},
        {"EQHEATOPT", "HeatTransferVarTemp"},
        {"EQINTHEATTRANS", "Wall Only"},
        {"WALLWETHTC", "No"},
        {"VSTYPE", "Horizontal"}},
       "VSTYPE is read by nothing while WALLWETHTC is \"No\" and VALIDPHASES is \"Vapor-Only\"",
       nullptr,
       {},
       reactionsOfTheVapour},
      // The vent's temperature needs a vapour outlet connected.
      {"reactor_power_law", {{"TVENT", 300}}, "TVENT is read by nothing while nothing is connected to OUT_V"},
      // The heat-of-reaction element copies the configuration's PROPOPTION.
      {"reactor_heats",
       {{"CFG1.PROPOPTION", "Simple"}, {"CFG1.RXNPARAM(\"R1\").PREF_DH", 3}, heatsAt},
       "CFG1.RXNPARAM(\"R1\").PREF_DH is read by nothing while CFG1.PROPOPTION is \"Simple\""},
      // With the fire loads on, the design pressure is read by the other two standards.
      {"reactor_five_classes",
       {{"DOFIRECALCS", true}, {"DIAM", 2}, {"DESIGNP", 2}},
       "DESIGNP is read by nothing while FIRESTANDARD is \"API-521\""},
      // The user reaction's model type is the reactor's MODTYPE, copied.
      {"reactor_user_reaction",
       {{"USR(1, 1).DOFLASH", "Yes"}},
       "USR(1, 1).DOFLASH is read by nothing while MODTYPE is \"KOLVEN\""},
      // A user's value on a copy: the kinetics, the fire element.
      {"reactor_heats",
       {{"CFG1.PROPOPTION", "Simple"}, {"IRXNCFGMODEL(1).CALCDHRXN(1).PROPOPTION", "Rigorous"}, heatsAt},
       "IRXNCFGMODEL(1).CALCDHRXN(1).PROPOPTION \"Rigorous\" overrides \"Simple\", the value the assignments "
       "copy from CFG1.PROPOPTION"},
      {"reactor_heats",
       {{"IRXNCFGMODEL(1).CALCHEATOFREACTION", "No"}},
       "IRXNCFGMODEL(1).CALCHEATOFREACTION \"No\" overrides \"Yes\", the value the assignments copy from "
       "CFG1.CALCHEATOFREACTION"},
      // A number: it overrides the copy's value, so it stands in place of its unread line.
      {"reactor_power_law",
       {{"IRXNCFGMODEL(1).EPSPOW", 0.1}},
       "IRXNCFGMODEL(1).EPSPOW 0.1 overrides 1e-04, the value the assignments copy from CFG1.EPSPOW"},
      // (The other way, an NFPA-30 fire in an API-521 reactor reads a design pressure the reactor does
      // not link: tests/tekmo/structure_test.cpp.)
      {"reactor_five_classes",
       {{"DOFIRECALCS", true}, {"DIAM", 2}, {"FIRESTANDARD", "NFPA-30"}, {"FIRELOADS(1).FIRESTANDARD", "API-521"}},
       "FIRELOADS(1).FIRESTANDARD \"API-521\" overrides \"NFPA-30\", the value the assignments copy from "
       "FIRESTANDARD"},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  for (const Unread& u : cases) {
    const Result r = tekmo({"run", "VORTA3", "--case", caseOf(u), "--summary"});
    EXPECT_EQ(r.status, 0) << u.warning << "\n" << r.err;
    EXPECT_EQ(r.err, "tekmo: warning: " + u.warning + "\n");
    for (const char* internal : {"QZ_", "<unnamed>", "no elements yet", "{}"})
      EXPECT_FALSE(contains(r.err, internal)) << internal << " in\n" << r.err;
  }
  // A value the copy gives anyway overrides nothing; a number compares as a number.
  for (const Unread& same : std::vector<Unread>{
           {"reactor_heats",
            {{"CFG1.PROPOPTION", "Simple"}, {"IRXNCFGMODEL(1).CALCDHRXN(1).PROPOPTION", "simple"}, heatsAt},
            ""},
           {"reactor_power_law", {{"IRXNCFGMODEL(1).EPSPOW", 0.0001}}, ""}}) {
    const Result r = tekmo({"run", "VORTA3", "--summary", "--case", caseOf(same)});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(contains(r.err, "overrides")) << r.err;
  }
}

// A setting read only under tests joined by && and ||, which the run stopped reading before it: each
// setting that alone turns the joined test is named, though the class of the reaction was the last
// the run read. Followed once, each named switch set to the value that turns the test, nothing else
// changed, the setting is read: the warning goes.
TEST(UnreadSettings, EachSwitchThatAloneTurnsAJoinedTestIsNamedAndFollowedReadsTheSetting) {
  const std::string r1 = "CFG1.RXNPARAM(\"R1\")";
  const std::vector<std::pair<std::string, Json>> userReverse = {
      {r1 + ".REVERSIBLE", "Yes"}, {r1 + ".REVPARAMCALC", "User-Specified"}};
  struct Joined {
    Unread unread;
    std::vector<std::pair<std::string, Json>> follow;  // each alone
  };
  const auto with = [&](std::vector<std::pair<std::string, Json>> more) {
    std::vector<std::pair<std::string, Json>> set = userReverse;
    set.insert(set.end(), more.begin(), more.end());
    return set;
  };
  const std::vector<Joined> cases = {
      // The equilibrium coefficients: a reversible reaction with REVPARAMCALC "Automatic", or an
      // "Equil" class, and then KEQMETHOD.
      {{"reactor_power_law",
        with({{r1 + ".KEQMETHOD", "Correlation"}, {r1 + ".ACTIVECOMPSREV", "B\""}}),
        r1 + ".KEQMETHOD is read by nothing while " + r1 + ".REVPARAMCALC is \"User-Specified\" and "
        "CFG1.ACTIVECLS(1) is \"PowerLaw\""},
       {{r1 + ".REVPARAMCALC", "Automatic"}, {"CFG1.ACTIVECLS(1)", "Equil"}}},
      {{"reactor_power_law",
        with({{r1 + ".KEQMETHOD", "Rigorous"}}),
        r1 + ".KEQMETHOD is read by nothing while " + r1 + ".REVPARAMCALC is \"User-Specified\" and "
        "CFG1.ACTIVECLS(1) is \"PowerLaw\""},
       {{r1 + ".REVPARAMCALC", "Automatic"}, {"CFG1.ACTIVECLS(1)", "Equil"}}},
      // (An "Equil" class here meets the sample's LHHW parameters, a refusal of its own.)
      {{"reactor_lhhw",
        with({{r1 + ".KEQMETHOD", "Rigorous"}}),
        r1 + ".KEQMETHOD is read by nothing while " + r1 + ".REVPARAMCALC is \"User-Specified\" and "
        "CFG1.ACTIVECLS(1) is \"LHHW\""},
       {{r1 + ".REVPARAMCALC", "Automatic"}}},
  };
  for (const Joined& j : cases) {
    const Result r = tekmo({"run", "VORTA3", "--case", caseOf(j.unread)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "tekmo: warning: " + j.unread.warning + "\n");
    for (const auto& [setting, value] : j.follow) {
      Unread followed = j.unread;
      followed.set.emplace_back(setting, value);
      const Result f = tekmo({"run", "VORTA3", "--case", caseOf(followed)});
      EXPECT_EQ(f.status, 0) << setting << "\n" << f.err;
      EXPECT_EQ(f.err, "") << setting;
    }
  }
}

// Each switch of POLYMER_IN_PRODUCT's branch is named once, by the switch that leaves the branch out.
TEST(UnreadSettings, EverySettingABranchLeavesOutIsNamedOnce) {
  const Result r = tekmo(
      {"run", "VORTA3", "--summary", "--case", caseOf({"free_radical", {{"POLYMER_IN_PRODUCT", "No"}}, ""})});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* setting : {"POLMETHOD", "POLKINETICS", "OPENFR"})
    EXPECT_TRUE(contains(r.err, std::string("tekmo: warning: ") + setting +
                                    " is read by nothing while POLYMER_IN_PRODUCT is \"No\"\n"))
        << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 3) << r.err;
}

// Special initiation given whole while its reaction type is off: one line for each setting.
TEST(UnreadSettings, SpecialInitiationWhileItsTypeIsOffIsALineEach) {
  const Result r = tekmo(
      {"run", "VORTA3", "--summary", "--case",
       caseOf({"free_radical", {{"FR1.N_SI", 1}, {"FR1.MONSI(1)", "M1"}, {"FR1.A_SI(\"M1\")", 2}}, ""})});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "0 problems, 3 warnings ")) << r.out;
  for (const char* setting : {"N_SI 1", "MONSI(1) \"M1\"", "A_SI(\"M1\") 2"})
    EXPECT_TRUE(contains(r.err, std::string("tekmo: warning: FR1.") + setting + ": ")) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 3) << r.err;
  EXPECT_FALSE(contains(r.err, "read by no")) << r.err;
}

// A structure with reactions that no reference names: one line for it, none for its members.
TEST(UnreadSettings, AStructureNothingNamesIsOneWarning) {
  const std::string file = sampleCaseWith("reactor_power_law", [](Json& c) {
    c["set"].erase("NRXNCFG");
    c["set"].erase("IRXNCFG(1)");
  });
  const Result r = tekmo({"run", "VORTA3", "--case", file, "--summary"});
  expectOneLineInTheUsersWords(
      r, 0, "tekmo: warning: the global structure CFG1 is named by no reference of the run");
}

// Every sample reads every setting it gives: a warning there would be one on a setting the run reads.
TEST(UnreadSettings, NoSampleWarns) {
  const std::map<std::string, std::string> otherRoots = {{"frglobal2_case.json", "FRGLOBAL2"},
                                                         {"znglobal_case.json", "ZNGLOBAL"},
                                                         {"reaction_configuration_case.json", "KOBRXNCFG"},
                                                         {"props_eflash_case.json", "PROPS_EFLASH"}};
  size_t samples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VORTA3_TEST_DATA)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with("_case.json")) continue;
    const auto other = otherRoots.find(name);
    const Result r = tekmo(
        {"run", other == otherRoots.end() ? "VORTA3" : other->second, "--summary", "--case", entry.path()});
    EXPECT_FALSE(contains(r.err, "warning")) << name << "\n" << r.err;
    ++samples;
  }
  EXPECT_GT(samples, 15u);
}

}  // namespace

// A product that draws the vapour from a reactor of liquids alone is shut: the tables state its flow
// zero. One warning in each such phase case, naming the outlet's phase and the phase case; followed
// (a phase the reactor holds), the run says nothing.
TEST(UnreadSettings, AnOutletShutByThePhaseItDrawsIsAWarning) {
  const auto run = [](const char* phases, const char* drawn) {
    return tekmotest::tekmo({"run", "VORTA3", "--components", "A,B,Water", "--summary", "--connect", "OUT_P=S1", "--set",
                  std::string("VALIDPHASES=") + phases, "--set", std::string("P_OUTPHASE(\"S1\")=") + drawn});
  };
  for (const char* phases : {"Liquid-Liquid", "Liquid-FreeWater"}) {
    const Result r = run(phases, "Vapor");
    expectOneLineInTheUsersWords(
        r, 0,
        "tekmo: warning: P_OUTPHASE(\"S1\") \"Vapor\": the product draws the vapour, and a reactor without a "
        "vapour gives it none, so its flow is zero and the outlet is shut: draw a phase the reactor holds "
        "(\"Mixed\", \"Liquid\", \"Liquid1\", \"Liquid2\"), or give the reactor a vapour; VALIDPHASES is \"" +
            std::string(phases) + "\"");
    for (const char* held : {"Mixed", "Liquid"}) {
      const Result followed = run(phases, held);
      EXPECT_EQ(followed.status, 0) << followed.err;
      EXPECT_EQ(followed.err, "");
    }
  }
  // With a vapour the product draws it.
  const Result vapour = run("Vapor-Liquid", "Vapor");
  EXPECT_EQ(vapour.status, 0) << vapour.err;
  EXPECT_EQ(vapour.err, "");
}
