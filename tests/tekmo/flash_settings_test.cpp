// The phase-property, flash and fire submodels in a user's hands: a phase case the electrolyte flash
// states no equilibrium for, a phase case or rigour no flash routine takes, key components that are
// none, an element the phase case never makes, a fire vessel that cannot be. Each is refused in one
// line naming the user's setting, alone and as an element of the reactor.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;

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
  };
  for (const auto& c : cases) expectOneLineInTheUsersWords(tekmo(c.words), 2, c.message);
}

// A submodel run alone is short of what its parent's links give: the line names those values and the
// unit that gives them (never the options that decide its own equations), and fixing them closes it.
TEST(TekmoFlashSettings, ASubmodelRunAloneNamesWhatItsParentGives) {
  const std::string parent =
      " given by the reactor it serves through its links, and no equation of its own states ";
  const struct {
    std::vector<std::string> words;
    std::string told;
    std::vector<std::string> values;  // what the line names, fixed in turn
  } cases[] = {
      {submodel("PROPS_FLASH2", {}),
       "PROPS_FLASH2 run alone: P, T, Z(\"A\") and Z(\"B\") are" + parent + "them: fix them (P.SPEC=Fixed)",
       {"P", "T", "Z(\"A\")", "Z(\"B\")"}},
      {submodel("PROPS_FLASH3", {}),
       "PROPS_FLASH3 run alone: P, T, Z(\"A\") and Z(\"B\") are" + parent,
       {"P", "T", "Z(\"A\")", "Z(\"B\")"}},
      {submodel("PROPS_LLE", {}),
       "PROPS_LLE run alone: P, T, Z(\"A\") and Z(\"B\") are" + parent,
       {"P", "T", "Z(\"A\")", "Z(\"B\")"}},
      {submodel("PROPS_LIQUID", {}),
       "PROPS_LIQUID run alone: P, T, X(\"A\") and X(\"B\") are" + parent,
       {"P", "T", "X(\"A\")", "X(\"B\")"}},
      {submodel("PROPS_VAPOR", {}),
       "PROPS_VAPOR run alone: P, T, Y(\"A\") and Y(\"B\") are" + parent,
       {"P", "T", "Y(\"A\")", "Y(\"B\")"}},
      // WATERID names a component, never a phase: the gap is the composition the reactor gives.
      {{"run", "PROPS_FLASH2W", "--components", "A,H2O", "--global", "WATERID=H2O", "--set", "T.SPEC=Fixed",
        "--set", "P.SPEC=Fixed"},
       "PROPS_FLASH2W run alone: Z(\"A\") and Z(\"H2O\") are" + parent,
       {"Z(\"A\")", "Z(\"H2O\")"}},
      {{"run", "PROPS_LWE", "--components", "A,H2O", "--global", "WATERID=H2O"},
       "PROPS_LWE run alone: P, T, Z(\"A\") and Z(\"H2O\") are" + parent,
       {"P", "T", "Z(\"A\")", "Z(\"H2O\")"}},
      // The fire's vessel, its level told once its size is given.
      {{"run", "FIRECALCS"}, "FIRECALCS run alone: D_TANK and L_TANK are" + parent, {"D_TANK", "L_TANK"}},
      {given({"run", "FIRECALCS"}, {"D_TANK", "L_TANK"}),
       "FIRECALCS run alone: LEVEL is" + parent + "it",
       {"LEVEL"}},
  };
  for (const auto& c : cases) {
    expectOneLineInTheUsersWords(tekmo(c.words), 1, "tekmo: problem: " + c.told);
    const Result followed = tekmo(given(c.words, c.values));
    if (c.words[1] == "FIRECALCS" && c.values.size() == 2) continue;  // the next case follows it
    EXPECT_EQ(followed.status, 0) << c.told << "\n" << followed.err;
    EXPECT_EQ(followed.err, "") << c.told;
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
      given({"run", "FIRECALCS", "--set", "L_TANK=10", "--set", "LEVEL=10"}, {"D_TANK", "L_TANK", "LEVEL"}),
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
    EXPECT_EQ(r.err, rigour ? "tekmo: warning: RIGOR is read by nothing while FLASHBASIS is \"Equation\"\n"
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
