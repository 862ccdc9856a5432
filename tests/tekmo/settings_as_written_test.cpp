// A user's settings read as written and as the tables label them: the SPEC codes by their
// words (Free 1, Initial 2, Fixed 4, RateInitial 8), each read as the library's same code is; every
// problem line names what closes it, and the fix it offers, followed, closes it.
#include <nlohmann/json.hpp>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

std::vector<std::string> powerLaw(std::initializer_list<std::string> more) {
  std::vector<std::string> words = {"run", "VORTA3", "--case", kPowerLaw};
  words.insert(words.end(), more);
  return words;
}

// A word and its number are one code, the code the tables give its label: the library's UA, a value
// the run takes as given, is Fixed.
TEST(TekmoSpecificationCodes, WordsAreTheTablesLabels) {
  for (const auto& [word, code] : std::vector<std::pair<std::string, std::string>>{
           {"Free", "1"}, {"Initial", "2"}, {"Fixed", "4"}, {"RateInitial", "8"}}) {
    SCOPED_TRACE(word);
    for (const std::string& written : {word, code}) {
      const Result r = tekmo(powerLaw({"--set", "UA.SPEC=" + written, "--assignments"}));
      EXPECT_TRUE(contains(r.out, "(user): UA.SPEC = spec " + code + " (user)\n")) << r.out;
      EXPECT_TRUE(contains(r.out, "(root): UA.SPEC = spec 4 (accepted, statement 282)\n"));
    }
  }
  const Result refused = tekmo(powerLaw({"--set", "E.SPEC=Given"}));
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(contains(refused.err, "Free, Initial, Fixed or RateInitial (1, 2, 4, 8)")) << refused.err;
}

std::string heatStreamStated(const std::string& heating) {
  return "error in IN_HS: a heat stream into IN_HS gives the reactor's duties what it brings, and the "
         "heating "
         "option HEATOPT \"" +
         heating +
         "\" states the heating duty Q as well, while no heat stream out through OUT_HS takes the "
         "difference: "
         "connect a heat stream to OUT_HS, or set HEATOPT \"Constant duty\" for the heat streams in to give "
         "the "
         "duty";
}

std::vector<std::string> reverseFlow(std::initializer_list<std::string> more) {
  std::vector<std::string> words = {"run",          "VORTA3",
                                    "--components", "A,B",
                                    "--set",        "VALIDPHASES=Vapor-Liquid",
                                    "--set",        "INIT=Yes",
                                    "--global",     "GLOBALRFLOW=true",
                                    "--global",     "GLOBALPDRIVEN=true",
                                    "--connect",    "IN_F=F1"};
  words.insert(words.end(), more);
  return words;
}

std::string reverseFlowInitialised(const std::string& rest) {
  return "error in INIT: a pressure-driven reactor with reverse flow (GLOBALRFLOW) that initialises (INIT "
         "\"Yes\") reads the availability AV of the phases its feeds flow back as (RFLOWPHASE), which the "
         "tables "
         "state only outside initialisation" +
         rest + ", or run it without initialisation (INIT \"No\")";
}

// Each problem line, followed once: the run gives the line, and the fix it offers closes it.
TEST(TekmoSpecificationCodes, EachLineFollowedClosesItsProblem) {
  struct Case {
    std::vector<std::string> words;
    std::string line;                 // the one line on stderr; "" for a clean run
    std::vector<std::string> follow;  // the fix the line offers, as settings
  };
  const Case cases[] = {
      // The library's own code for the energy holdup, by number and by word: a state it starts.
      {powerLaw({"--set", "E.SPEC=2"}), "", {}},
      {powerLaw({"--set", "E.SPEC=Initial"}), "", {}},
      // A value the library gives, only started by the user's code: the run states it, and nothing can.
      {powerLaw({"--set", "QR.SPEC=Initial"}),
       "QR.SPEC=Initial leaves QR stated by no equation (the library gives it): fix it again",
       {"--set", "QR.SPEC=Fixed"}},
      {powerLaw({"--set", "QR.SPEC=8"}),
       "QR.SPEC=8 leaves QR stated by no equation (the library gives it): fix it again",
       {"--set", "QR.SPEC=Fixed"}},
      // A value the equations state, fixed by its number: quoted as written.
      {powerLaw({"--set", "T.SPEC=4"}),
       "T.SPEC=4 gives T, which the equations state as well: free it, or free QR (QR.SPEC=Free) to hold it",
       {"--set", "QR.SPEC=Free"}},
      // Two values freed where one equation is short of one: fixing one of them closes it.
      {powerLaw({"--set", "V.SPEC=Fixed", "--set", "L.SPEC=Free", "--set", "DIAM.SPEC=Free"}),
       "DIAM.SPEC=Free and L.SPEC=Free leave DIAM and L stated by no equation (the library gives them): fix "
       "one of them again",
       {"--set", "L.SPEC=Fixed"}},
      {powerLaw({"--set", "T.SPEC=Fixed", "--set", "QR.SPEC=Free", "--set", "QCOOLR.SPEC=Free"}),
       "QCOOLR.SPEC=Free and QR.SPEC=Free leave QCOOLR and QR stated by no equation (the library gives "
       "them): fix one of them again",
       {"--set", "QCOOLR.SPEC=Fixed"}},
      // A state given for the run: its balance states it as well.
      {powerLaw({"--set", "MC(\"A\").SPEC=Fixed"}),
       "MC(\"A\").SPEC=Fixed gives MC(\"A\"), which the equations state as well: free it, or free QR "
       "(QR.SPEC=Free) to hold it",
       {"--set", "MC(\"A\").SPEC=Initial"}},
      // A heat stream in while the heating option states the duty itself: the stream's duty is stated
      // twice until a heat stream out takes the difference or the duty is the heat streams'.
      {powerLaw({"--connect", "IN_HS=H1", "--set", "VALIDPHASES=Vapor-Liquid", "--set", "HEATOPT=LMTD"}),
       heatStreamStated("LMTD"),
       {"--connect", "OUT_HS=H2"}},
      {powerLaw({"--connect", "IN_HS=H1", "--set", "VALIDPHASES=Vapor-Liquid", "--set", "HEATOPT=LMTD"}),
       heatStreamStated("LMTD"),
       {"--set", "HEATOPT=Constant duty"}},
      {powerLaw({"--connect", "IN_HS=H1", "--set", "HEATOPT=Constant temperature"}),
       heatStreamStated("Constant temperature"),
       {"--set", "HEATOPT=Constant duty"}},
      {{"run", "VORTA3", "--components", "A,B", "--set", "VALIDPHASES=Vapor-Only", "--connect", "IN_HS=H1",
        "--set", "HEATOPT=Evaporating"},
       heatStreamStated("Evaporating"),
       {"--connect", "OUT_HS=H2"}},
      // The medium's flow solved for the stream's duty: square.
      {powerLaw({"--connect", "IN_HS=H1", "--set", "VALIDPHASES=Vapor-Liquid", "--set", "HEATOPT=LMTD",
                 "--set", "FL_MED.SPEC=Free"}),
       "",
       {}},
      // Two products drawing a liquid each and a vapour outlet: the values to give are the outlets'
      // flows, never the pressure, which the tables give only in a phase case without a vapour.
      {{"run", "VORTA3", "--components", "A,B,C", "--set", "VALIDPHASES=Vapor-Liquid-Liquid", "--connect",
        "IN_F=F1", "--connect", "OUT_P=P1", "--connect", "OUT_P=P2", "--set", "P_OUTPHASE(\"P1\")=Liquid1",
        "--set", "P_OUTPHASE(\"P2\")=Liquid2", "--connect", "OUT_V=V1"},
       "the equations read E, FL1_OUT, FL1_OUTR and 12 more, and leave 3 of them unstated while INIT is "
       "\"No\" "
       "and VALIDPHASES is \"Vapor-Liquid-Liquid\": set one of them otherwise, or fix FV_OUTR, "
       "OUT_P.CONNECTION(\"P1\").F and OUT_P.CONNECTION(\"P2\").F (FV_OUTR.SPEC=Fixed, "
       "OUT_P.CONNECTION(\"P1\").F.SPEC=Fixed and OUT_P.CONNECTION(\"P2\").F.SPEC=Fixed) and give their "
       "values",
       {"--set", "FV_OUTR.SPEC=Fixed", "--set", "OUT_P.CONNECTION(\"P1\").F.SPEC=Fixed", "--set",
        "OUT_P.CONNECTION(\"P2\").F.SPEC=Fixed"}},
      // A pressure-driven reactor with reverse flow that initialises: the availability of the phases its
      // feed flows back as, and with a vapour the pressure drop's set point, are stated by nothing.
      {reverseFlow({"--set", "P_DROPR.SPEC=Fixed"}),
       reverseFlowInitialised(
           ": fix them (AV(\"Liquid\").SPEC=Fixed, AV(\"Vapor\").SPEC=Fixed) and give their "
           "values"),
       {"--set", "AV(\"Liquid\").SPEC=Fixed", "--set", "AV(\"Vapor\").SPEC=Fixed"}},
      {reverseFlow({"--set", "P_DROPR.SPEC=Fixed"}),
       reverseFlowInitialised(
           ": fix them (AV(\"Liquid\").SPEC=Fixed, AV(\"Vapor\").SPEC=Fixed) and give their "
           "values"),
       {"--set", "INIT=No"}},
      {reverseFlow({"--set", "RFLOWPHASE(\"F1\")=Liquid"}),
       reverseFlowInitialised(
           ", and the set point of its pressure drop P_DROPR, which the initialisation frees: "
           "fix them (AV(\"Liquid\").SPEC=Fixed, P_DROPR.SPEC=Fixed) and give their values"),
       {"--set", "AV(\"Liquid\").SPEC=Fixed", "--set", "P_DROPR.SPEC=Fixed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    const Result r = tekmo(c.words);
    if (c.line.empty()) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      continue;
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tekmo: problem: " + c.line + "\n");
    const Result followed = tekmo(c.words + c.follow);
    EXPECT_EQ(followed.status, 0) << followed.err;
  }
}

// Contradictory input is told: a reaction a reactor switches off for a component the run lacks is a
// warning naming the reaction, the setting and the component (the run goes on as before).
TEST(TekmoSpecificationCodes, AReactionSwitchedOffForAnAbsentComponentWarns) {
  struct Case {
    std::string sample, setting, warning;
  };
  const Case cases[] = {
      {"reactor_power_law", "CFG1.RXNPARAM(\"R1\").REACTANTS=A\"Q\"",
       "CFG1.RXNPARAM(\"R1\").REACTANTS: \"Q\" is not one of the components"},
      {"reactor_power_law", "CFG1.RXNPARAM(\"R2\").PRODUCTS=C\"Q\"",
       "CFG1.RXNPARAM(\"R2\").PRODUCTS: \"Q\" is not one of the components"},
      {"reactor_power_law", "CFG1.RXNPARAM(\"R1\").ACTIVECOMPS=A\"X\"",
       "CFG1.RXNPARAM(\"R1\").ACTIVECOMPS: \"X\" is not one of the components"},
      {"reactor_lhhw", "CFG1.RXNPARAM(\"R1\").LHHW(1).ADSPARAM(2).ACTIVECOMPS=A\"X\"",
       "CFG1.RXNPARAM(\"R1\").LHHW(1).ADSPARAM(2).ACTIVECOMPS: \"X\" is not one of the components"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    const std::string sample = tekmotest::sample(c.sample);
    const Result plain = tekmo({"run", "VORTA3", "--case", sample, "--json"});
    const Result absent = tekmo({"run", "VORTA3", "--case", sample, "--set", c.setting, "--json"});
    EXPECT_EQ(absent.status, 0) << absent.err;
    const std::string reaction = c.setting.substr(0, c.setting.find(").") + 1);
    EXPECT_EQ(absent.err, "tekmo: warning: " + c.warning + ": the reactor switches " + reaction +
                              " off, and its rate is 0\n");
    EXPECT_NE(Json::parse(plain.out)["structure"], Json::parse(absent.out)["structure"]);
  }
}

// Names mistyped or doubled are refused in one line: one stream on two ports (as one port connected
// twice is), an element of the library's own that no setting makes.
TEST(TekmoSpecificationCodes, DoubledOrAbsentNamesAreRefused) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"run", "VORTA3", "--components", "A,B", "--connect", "IN_F=F1", "--connect", "OUT_L=S1", "--connect",
        "OUT_V=S1"},
       "stream \"S1\" is connected to \"OUT_L\" and to \"OUT_V\": a stream joins one port of the unit"},
      {{"run", "VORTA3", "--components", "A,B", "--connect", "IN_F=S1", "--connect", "OUT_L=s1"},
       "stream \"s1\" is connected to \"IN_F\" and to \"OUT_L\""},
      {{"run", "VORTA3", "--components", "A,B,C", "--set", "VALIDPHASES=Vapor-Liquid-Liquid", "--set",
        "PFLASH3(1).KEYCOMPSA(\"C\")=C"},
       "PFLASH3(1).KEYCOMPSA(\"C\") has no such element; PFLASH3(1).KEYCOMPSA has no elements: its elements "
       "are made one per key component the flash's KEYCOMPS names"},
  };
  for (const auto& [words, line] : cases) {
    SCOPED_TRACE(line);
    expectOneLineInTheUsersWords(tekmo(words), 2, line);
  }
}

}  // namespace
