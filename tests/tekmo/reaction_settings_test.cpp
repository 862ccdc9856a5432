// Reaction settings a user forgets or mistypes: a value the reactor hands to its user reactions, a
// component a rate reads that is not one, a molal basis without its water component. Each gives one
// line in the user's words: refused before the run where the settings tell, reported by the run where
// only the equations do.
#include <algorithm>
#include <functional>
#include <sstream>
#include <nlohmann/json.hpp>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

// The reactor's sample with its first global structure's settings given, as its "set" would.
std::vector<std::string> reactorWith(const std::string& name, std::vector<std::string> settings) {
  std::vector<std::string> words{"run", "VORTA3", "--case", sample(name), "--summary"};
  for (auto& s : settings) {
    words.push_back("--set");
    words.push_back(std::move(s));
  }
  return words;
}

// The same, the configuration given a component list of its own, the run's.
std::vector<std::string> ownListWith(const std::string& name, const std::string& path,
                                     const std::string& value) {
  const std::string file = sampleCaseWith(name, [&](Json& c) {
    c["globalStructures"][0]["components"] = c["components"];
    c["globalStructures"][0]["set"][path] = value;
  });
  return {"run", "VORTA3", "--case", file, "--summary"};
}

// The configuration sample as the root, whose list is its own.
std::vector<std::string> configurationWith(const std::string& setting) {
  return {"run", "KOBRXNCFG", "--case", sample("reaction_configuration"), "--summary", "--set", setting};
}

struct ReactionCase {
  std::vector<std::string> words;
  int status;
  std::string message;  // part of the one line on stderr
};

TEST(TekmoReactionSettings, OneLineInTheUsersWords) {
  const std::string water = "needs the water component, and WATERID \"Water\" is not one of the components";
  const ReactionCase cases[] = {
      // The reactor's MODTYPE becomes each user reaction's model type and is held to its list.
      {reactorWith("reactor_user_reaction", {"MODTYPE=XYZ"}), 2,
       "tekmo: MODTYPE: \"XYZ\" is not a valid value; valid values are \"DOSSEL\", \"KOLVEN\", \"VORTA\", "
       "\"TUBARO\" (the assignments give MODTYPE to the user reactions)"},
      {reactorWith("reactor_user_reaction", {"MODTYPE="}), 2, "MODTYPE: \"\" is not a valid value"},
      // A concentration type's basis and phase take the values a reaction's CBASIS and PHASE take, and
      // nothing else, the empty text among the refused.
      {reactorWith("reactor_lhhw", {"CFG1.ACTIVECONCTYPE(1, 2)=X"}), 2,
       "tekmo: global structure \"CFG1\": ACTIVECONCTYPE(1, 2): \"X\" is not a valid value; valid values are "
       "\"Activity\", \"Fugacity\", \"Mass concentration\", \"Mass fraction\", \"Molal gamma\", \"Molality\", "
       "\"Molarity\", \"Mole fraction\", \"Mole gamma\", \"Partial pressure\" (a concentration type's basis, "
       "as a reaction's CBASIS)"},
      {reactorWith("reactor_lhhw", {"CFG1.ACTIVECONCTYPE(1, 2)="}), 2,
       "tekmo: global structure \"CFG1\": ACTIVECONCTYPE(1, 2): \"\" is not a valid value"},
      {reactorWith("reactor_custom", {"CFG1.NCONCTYPE=2", "CFG1.ACTIVECONCTYPE(2, 1)=Liquid",
                                      "CFG1.ACTIVECONCTYPE(2, 2)=Molarities"}),
       2, "ACTIVECONCTYPE(2, 2): \"Molarities\" is not a valid value"},
      {reactorWith("reactor_power_law", {"CFG1.ACTIVECONCTYPE(1, 1)="}), 2,
       "tekmo: global structure \"CFG1\": ACTIVECONCTYPE(1, 1): \"\" is not a valid value; valid values are "
       "\"Liquid\", \"Liquid1\", \"Liquid2\", \"Vapor\" (a concentration type's phase, as a reaction's PHASE)"},
      {reactorWith("reactor_power_law", {"CFG1.ACTIVECONCTYPE(1, 1)=Solid"}), 2,
       "ACTIVECONCTYPE(1, 1): \"Solid\" is not a valid value"},
      // A kinetic class takes the kinds a reaction's RXNCLASS takes.
      {reactorWith("reactor_power_law", {"CFG1.ACTIVECLS(1)=Power law"}), 2,
       "tekmo: global structure \"CFG1\": ACTIVECLS(1): \"Power law\" is not a valid value; valid values are "
       "\"Custom\", \"Equil\", \"GLHHW\", \"LHHW\", \"PowerLaw\" (a kinetic class, as a reaction's RXNCLASS)"},
      {reactorWith("reactor_power_law", {"CFG1.ACTIVECLS(1)="}), 2, "ACTIVECLS(1): \"\" is not a valid value"},
      // Driving-force and adsorbing components of a configuration whose list is its own.
      {configurationWith("RXNPARAM(\"R2\").ACTIVECOMPS=E\""), 2,
       "tekmo: RXNPARAM(\"R2\").ACTIVECOMPS: \"E\" is not one of the components"},
      {configurationWith("RXNPARAM(\"R1\").ACTIVECOMPSREV=A\"X\""), 2,
       "tekmo: RXNPARAM(\"R1\").ACTIVECOMPSREV: \"X\" is not one of the components"},
      {configurationWith("RXNPARAM(\"R2\").LHHW(1).ADSPARAM(2).ACTIVECOMPS=B\"X\""), 2,
       "tekmo: RXNPARAM(\"R2\").LHHW(1).ADSPARAM(2).ACTIVECOMPS: \"X\" is not one of the components"},
      {ownListWith("reactor_glhhw", "CLSPARAM(1).GLHHW(1).ADSPARAM(2).ACTIVECOMPS", "A\"Y\""), 2,
       "tekmo: global structure \"CFG1\": CLSPARAM(1).GLHHW(1).ADSPARAM(2).ACTIVECOMPS: \"Y\" is not one of "
       "the "
       "components"},
      // One that follows the run's list switches off the class's reactions, but the class's own
      // adsorption expression cannot be stated.
      {reactorWith("reactor_glhhw", {"CFG1.CLSPARAM(1).GLHHW(1).ADSPARAM(2).ACTIVECOMPS=A\"Y\""}), 1,
       "tekmo: problem: error in ACTIVECOMPS: CLSPARAM(1).GLHHW(1).ADSPARAM(2).ACTIVECOMPS: \"Y\" is not one "
       "of "
       "the components: the reactions of class 1 are switched off"},
      // A molal basis without the water component: its concentrations have no equation. Two
      // concentration types of that basis are one problem.
      {reactorWith("reactor_custom", {"CFG1.ACTIVECONCTYPE(1, 2)=Molality"}), 1,
       "tekmo: problem: error in WATERID: the concentration basis \"Molality\" " + water},
      {reactorWith("reactor_custom", {"CFG1.ACTIVECONCTYPE(1, 2)=molal gamma"}), 1,
       "the concentration basis \"molal gamma\" " + water},
      {reactorWith("reactor_custom",
                   {"CFG1.NCONCTYPE=2", "CFG1.ACTIVECONCTYPE(1, 2)=Molality",
                    "CFG1.ACTIVECONCTYPE(2, 1)=Liquid", "CFG1.ACTIVECONCTYPE(2, 2)=Molality"}),
       1, "the concentration basis \"Molality\" " + water},
      {reactorWith("reactor_custom", {"CFG1.RXNPARAM(\"R1\").CUSTOM(1).CUSTOMVARS(\"V1\").VARTYPE=Molality"}),
       1,
       "tekmo: problem: error in WATERID: reaction \"R1\" has a custom variable of VARTYPE \"Molality\", "
       "which " +
           water},
  };
  for (const auto& c : cases) expectOneLineInTheUsersWords(tekmo(c.words), c.status, c.message);
}

// Each line followed once closes the run: a concentration basis from the valid list (in any case), a
// heat-of-reaction model's own PROPOPTION named as the user wrote it and set otherwise, and an
// activation energy in kJ/kmol found at the temperature the reactor gives the rate model through its
// link (T 80, beside its reference temperature TREF 25), given in GJ/kmol.
TEST(TekmoReactionSettings, ALineFollowedOnceClosesTheRun) {
  const std::string r1 = "CFG1.RXNPARAM(\"R1\").";
  const std::vector<std::string> reference = {r1 + "PRE_EXP=1e6", r1 + "KMETHOD=Reference", "T=80"};
  const auto with = [](std::vector<std::string> a, const std::string& b) {
    a.push_back(b);
    return a;
  };
  const struct {
    const char* sample;
    std::vector<std::string> settings;
    int status;
    std::string told;  // part of the one line on stderr
    std::string followed;
  } cases[] = {
      {"reactor_lhhw", {"CFG1.ACTIVECONCTYPE(1, 2)=X"}, 2, "ACTIVECONCTYPE(1, 2): \"X\" is not a valid value",
       "CFG1.ACTIVECONCTYPE(1, 2)=mole fraction"},
      {"reactor_power_law", {"CFG1.ACTIVECLS(1)="}, 2, "ACTIVECLS(1): \"\" is not a valid value",
       "CFG1.ACTIVECLS(1)=powerlaw"},
      {"reactor_heats", {"IRXNCFGMODEL(1).CALCDHRXN(1).PROPOPTION=Simple"}, 1,
       "leave 4 of them unstated while IRXNCFGMODEL(1).CALCDHRXN(1).PROPOPTION is \"Simple\": set it otherwise",
       "IRXNCFGMODEL(1).CALCDHRXN(1).PROPOPTION=Rigorous"},
      {"reactor_power_law", with(reference, r1 + "ACT_ENERGY=50000"), 1,
       "tekmo: problem: IRXNMODEL(1).K(\"R1\") comes out not finite, at the values the run starts from, while its "
       "factor is 1000000.0: its exponential is computed from CFG1.RXNPARAM(\"R1\").ACT_ENERGY = 50000, R = "
       "8.31433, T = 80, C_TO_K = 273.15 and CFG1.RXNPARAM(\"R1\").TREF = 25, one of them in a unit other than its "
       "own",
       r1 + "ACT_ENERGY=0.05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    // The heat-of-reaction model's own PROPOPTION overrides its copy of the configuration's, with a warning.
    const Result r = tekmo(reactorWith(c.sample, c.settings));
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_TRUE(contains(r.err, c.told)) << r.err;
    EXPECT_FALSE(contains(r.err, "IRXNCFG is")) << r.err;
    const Result followed = tekmo(reactorWith(c.sample, with(c.settings, c.followed)));
    EXPECT_EQ(followed.status, 0) << followed.err;
    EXPECT_EQ(followed.err, "");
  }
  // At the reference temperature the exponential is 1 whatever the unit: nothing to tell.
  const Result atReference = tekmo(reactorWith("reactor_power_law", {r1 + "PRE_EXP=1e6", r1 + "KMETHOD=Reference",
                                                                      r1 + "ACT_ENERGY=50000"}));
  EXPECT_EQ(atReference.status, 0) << atReference.err;
}

// A rate per catalyst weight is a multiple of the catalyst mass: in a reactor without catalyst it is
// zero. The run states its rows and reports it after them; a bed given, or a rate on the reactor's
// volume, says nothing.
TEST(TekmoReactionSettings, ARatePerCatalystWeightWithoutCatalystIsOneProblem) {
  const std::string r1 = "CFG1.RXNPARAM(\"R1\").RBASIS";
  const std::string zero = " takes the rate per catalyst weight, and the reactor holds no catalyst (";
  const std::string needs =
      "): the rate is zero; give the bed its catalyst loading CATWT (fixed, with BEDVOIDAGE free: the bed's "
      "equation states one of them), or BEDVOIDAGE below 1 with CATDENSITY";
  const std::string bed[] = {"BEDVOIDAGE=0.4", "CATDENSITY=2000"};
  struct Bed {
    std::vector<std::string> settings;
    std::string told;  // the problem line; "" for a clean run
  };
  const Bed cases[] = {
      {{r1 + "=Cat-Wt"}, "error in " + r1 + ": \"Cat-Wt\"" + zero + "BEDVOIDAGE is 1" + needs},
      {{r1 + "=cat-wt"}, "error in " + r1 + ": \"cat-wt\"" + zero + "BEDVOIDAGE is 1" + needs},
      {{r1 + "=Cat-Wt", "BEDVOIDAGE=0.4", "CATDENSITY.LOWER=0", "CATDENSITY=0"},
       "error in " + r1 + ": \"Cat-Wt\"" + zero + "CATDENSITY is 0" + needs},
      {{r1 + "=Cat-Wt", bed[0], bed[1], "CATWT.SPEC=Fixed", "CATWT=0"},
       "error in " + r1 + ": \"Cat-Wt\"" + zero + "CATWT is fixed at 0" + needs},
      {{r1 + "=Cat-Wt", bed[0], bed[1]}, ""},
      {{r1 + "=Cat-Wt", "CATWT.SPEC=Fixed", "CATWT=500", "BEDVOIDAGE.SPEC=Free"}, ""},
      {{r1 + "=Reac-Vol"}, ""},
  };
  for (const Bed& c : cases) {
    const Result r = tekmo(reactorWith("reactor_power_law", c.settings));
    if (c.told.empty()) {
      EXPECT_EQ(r.status, 0) << c.settings[0] << "\n" << r.err;
      EXPECT_EQ(r.err, "");
    } else {
      expectOneLineInTheUsersWords(r, 1, "tekmo: problem: " + c.told);
      EXPECT_TRUE(contains(r.out, "1 problem")) << r.out;
    }
  }
  // An equilibrium reaction's rate reads no basis.
  const Result equil = tekmo(reactorWith("reactor_five_classes", {"CFG1.RXNPARAM(\"R4\").RBASIS=Cat-Wt"}));
  EXPECT_EQ(equil.status, 0) << equil.err;
}

// A reaction's CBASIS "Partial pressure" converts its concentrations from N/sqm to its PRESUNIT: on a
// concentration type of another unit the rate reads a number of no meaning (a gauge unit's offset
// leaves it below 0, floored), so each such pair is one problem naming both settings, and setting
// either as the line says runs clean. Pairs whose conversion has a meaning, or that the rate never
// reads, say nothing.
TEST(TekmoReactionSettings, APressureUnitOnConcentrationsOfAnotherUnitIsOneProblem) {
  const auto of = [](const std::string& r) { return "CFG1.RXNPARAM(\"" + r + "\")."; };
  const std::string type1 = "CFG1.ACTIVECONCTYPE(1, 2)";
  const auto partialPressure = [&](const std::string& r, const std::string& unit) {
    return std::vector<std::string>{of(r) + "CBASIS=Partial pressure", of(r) + "PRESUNIT=" + unit};
  };
  const auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Pair {
    const char* sample;
    std::vector<std::string> settings;
    std::string told;  // part of the one problem line; "" for a run that says nothing
    std::string reaction = "R1";
    std::string basisSetting = "CFG1.ACTIVECONCTYPE(1, 2)";
    std::string basis = "Molarity";       // the concentration type's, which the line offers the reaction
    std::vector<std::string> words = {};  // more of the command line
  };
  // Molarities in kmol/cum taken for partial pressures in bar: 100000 times too small a number.
  const std::string inBar =
      "tekmo: problem: error in CFG1.RXNPARAM(\"R1\").CBASIS: \"Partial pressure\" converts its "
      "concentrations from N/sqm to CFG1.RXNPARAM(\"R1\").PRESUNIT \"bar\", while its concentration type's "
      "basis CFG1.ACTIVECONCTYPE(1, 2) is \"Molarity\", in kmol/cum: its rate reads each concentration C as "
      "C / 100000; set CFG1.RXNPARAM(\"R1\").CBASIS to \"Molarity\", or CFG1.ACTIVECONCTYPE(1, 2) to "
      "\"Partial pressure\"";
  std::vector<Pair> cases = {
      {"reactor_power_law",
       partialPressure("R1", "bar"),
       inBar,
       "R1",
       type1,
       "Molarity",
       {"--connect", "IN_F=F1", "--connect", "OUT_L=L1"}},
      // A gauge unit takes one bar off a concentration of a few kmol/cum: below 0, floored, no rate.
      {"reactor_power_law", partialPressure("R1", "barg"),
       "\"barg\", while its concentration type's basis CFG1.ACTIVECONCTYPE(1, 2) is \"Molarity\", in "
       "kmol/cum: its rate reads each concentration C as (C - 100000) / 100000, below 0, which it floors to "
       "1e-35: the reaction vanishes; set"},
      // Every class of rate reads the reaction's own conversion; a reversible one keeps a reverse rate
      // of no positive exponent, and an equilibrium's concentration product is of the floored values.
      {"reactor_five_classes", partialPressure("R1", "psig"),
       "as (C - 100000) / 6894.7573, below 0, which it floors to 1e-35: the reaction vanishes; set"},
      {"reactor_five_classes", plus(partialPressure("R1", "kg/sqcmg"), {of("R1") + "EXPONENTREV(\"B\")=0"}),
       "as (C - 100000) / 98066.5, below 0, which it floors to 1e-35: its forward rate vanishes; set"},
      {"reactor_five_classes", partialPressure("R2", "mmHg"), "as C / 133.3223684; set", "R2"},
      {"reactor_five_classes", plus(partialPressure("R3", "torr"), {"CFG1.RXNCONCTYPE(\"R3\")=1"}),
       "as C / 133.32237; set", "R3"},
      {"reactor_five_classes", partialPressure("R4", "atmg"),
       "as (C - 100000) / 101325, below 0, which it floors to 1e-35; set", "R4"},
      {"reactor_five_classes", partialPressure("R5", "mbar"), "as C / 100; set", "R5"},
      // The converter's own basis, given, is the one its concentrations have.
      {"reactor_power_law",
       plus(partialPressure("R2", "kPa"), {"IRXNMODEL(1).DRVFORCE(1).CBASIS=Mass fraction"}),
       "its concentration type's basis IRXNMODEL(1).DRVFORCE(1).CBASIS is \"Mass fraction\", in kg/kg: its "
       "rate reads each concentration C as C / 1000; set",
       "R2", "IRXNMODEL(1).DRVFORCE(1).CBASIS", "Mass fraction"},
      // Sound: no conversion (N/sqm), concentrations in N/sqm, and rates that read none of it; a
      // factor the user gives is the user's own.
      {"reactor_power_law", partialPressure("R1", "N/sqm"), ""},
      {"reactor_power_law", plus(partialPressure("R1", "N/sqm"), {of("R1") + "CONCUNITCONV1=2"}), ""},
      {"reactor_power_law", plus(partialPressure("R1", "psig"), {"CFG1.RXNPARAM(\"R1\").STATUS=Off"}), ""},
      {"reactor_five_classes", partialPressure("R3", "bar"), ""},
      {"reactor_five_classes",
       plus(partialPressure("R4", "bar"),
            {"CFG1.RXNPARAM(\"R4\").KEQMETHOD=Rigorous", "CFG1.PROPOPTION=Rigorous"}),
       ""},
  };
  // Every basis a concentration type takes, under an absolute unit: only those in N/sqm give it a meaning.
  const struct {
    const char* basis;
    const char* unit;  // "" for one in N/sqm
  } bases[] = {{"Mole fraction", "in kmol/kmol"},
               {"Mass fraction", "in kg/kg"},
               {"Molarity", "in kmol/cum"},
               {"Molality", "in mol/kg of water"},
               {"Partial pressure", ""},
               {"Mass concentration", "in kg/cum"},
               {"Mole gamma", "without unit"},
               {"Molal gamma", "in mol/kg of water"},
               {"Fugacity", ""},
               {"Activity", "without unit"}};
  for (const auto& b : bases)
    cases.push_back({"reactor_power_law", plus(partialPressure("R1", "atm"), {type1 + "=" + b.basis}),
                     *b.unit ? "is \"" + std::string(b.basis) + "\", " + b.unit +
                                   ": its rate reads each concentration C as C / 101325; set"
                             : "",
                     "R1", type1, b.basis});
  // A molal basis reads the water component; C stands for it.
  const auto run = [&](const Pair& c, const std::vector<std::string>& settings) {
    std::vector<std::string> words = plus(reactorWith(c.sample, settings), c.words);
    if (std::any_of(settings.begin(), settings.end(),
                    [](const std::string& s) { return contains(s, "Molal"); }))
      words = plus(words, {"--global", "WATERID=C"});
    return tekmo(words);
  };
  // A setting given anew, in place of the case's.
  const auto setAnew = [](std::vector<std::string> settings, const std::string& path,
                          const std::string& value) {
    std::erase_if(settings, [&](const std::string& s) { return s.starts_with(path + "="); });
    settings.push_back(path + "=" + value);
    return settings;
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE(c.settings.front() + " " + c.settings[1] +
                 (c.settings.size() > 2 ? " " + c.settings[2] : ""));
    const Result r = run(c, c.settings);
    if (c.told.empty()) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      continue;
    }
    const std::string cbasis = of(c.reaction) + "CBASIS";
    // One problem; a value given over the one the assignments make (a converter's basis, an exponent)
    // is a warning of its own beside it.
    EXPECT_EQ(r.status, 1) << r.err;
    std::istringstream lines(r.err);
    int problems = 0;
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("tekmo: problem: ")) {
        ++problems;
        EXPECT_TRUE(contains(line, c.told)) << c.told << "\n  got: " << line;
      } else {
        EXPECT_TRUE(line.starts_with("tekmo: warning: ") && contains(line, " overrides ")) << line;
      }
    EXPECT_EQ(problems, 1) << r.err;
    EXPECT_FALSE(contains(r.err, "QZ_")) << r.err;
    EXPECT_TRUE(contains(r.err, "tekmo: problem: error in " + cbasis + ": \"Partial pressure\" converts"))
        << r.err;
    EXPECT_TRUE(contains(r.err, "; set " + cbasis + " to \"" + c.basis + "\", or " + c.basisSetting +
                                    " to \"Partial pressure\"\n"))
        << r.err;
    // Followed either way: the problem closes (a unit kept beside another basis is a warning).
    for (const auto& [path, value] :
         {std::pair{cbasis, c.basis}, std::pair{c.basisSetting, std::string("Partial pressure")}}) {
      const Result closed = run(c, setAnew(c.settings, path, value));
      EXPECT_EQ(closed.status, 0) << path << "\n" << closed.err;
      EXPECT_FALSE(contains(closed.err, "problem")) << path << "\n" << closed.err;
    }
  }
  // With the rates dropped from the balances nothing reads them but the warning that says so.
  const Result disabled =
      tekmo(reactorWith("reactor_power_law", plus(partialPressure("R1", "bar"), {"DISABLEREACS=Yes"})));
  EXPECT_EQ(disabled.status, 0) << disabled.err;
  EXPECT_FALSE(contains(disabled.err, "CBASIS")) << disabled.err;
}

// With reactions disabled an equilibrium reaction still holds the composition at a steady state:
// one problem naming it, every equation stated; switched off, it holds nothing.
TEST(TekmoReactionSettings, AnEquilibriumWithReactionsDisabledIsOneProblem) {
  const std::string disabled =
      "tekmo: warning: IRXNCFG(1) \"CFG1\": the balances drop the rates that this reaction configuration "
      "still "
      "states; DISABLEREACS is \"Yes\"\n";
  const Result held = tekmo(reactorWith("reactor_five_classes", {"DISABLEREACS=Yes"}));
  EXPECT_EQ(held.status, 1) << held.err;
  EXPECT_EQ(held.err,
            disabled +
                "tekmo: problem: error in CFG1.RXNPARAM(\"R4\").RXNCLASS: \"Equil\" holds the reaction at "
                "equilibrium at a steady state, and DISABLEREACS \"Yes\" drops its rate from the balances: "
                "the composition is held twice and the rate by nothing; switch the reaction off (STATUS "
                "\"Off\") or DISABLEREACS to \"No\"\n");
  EXPECT_TRUE(contains(held.out, "376 equations, 1 problem")) << held.out;
  const Result off =
      tekmo(reactorWith("reactor_five_classes", {"DISABLEREACS=Yes", "CFG1.RXNPARAM(\"R4\").STATUS=Off"}));
  EXPECT_EQ(off.status, 0) << off.err;
  EXPECT_EQ(off.err, disabled);
}

// A configuration the reactor runs whose rates form nothing: it holds no reaction, every reaction is
// switched off, or its reactions have no stoichiometric coefficient, so no balance reads their rates. The run
// solves: one warning, and the configuration completed runs clean. A reaction switched off, or every rate
// dropped by DISABLEREACS (a warning of its own), says nothing more.
TEST(TekmoReactionSettings, AConfigurationWhoseRatesReachNoBalanceIsOneWarning) {
  const auto powerLaw = [](const std::function<void(Json&)>& change) {
    return std::vector<std::string>{"run", "VORTA3", "--case", sampleCaseWith("reactor_power_law", change),
                                    "--summary"};
  };
  // The configuration's settings of which keep(path) holds.
  const auto keeping = [](std::function<bool(const std::string&)> keep) {
    return [keep](Json& c) {
      Json& set = c["globalStructures"][0]["set"];
      for (auto it = set.begin(); it != set.end();) it = keep(it.key()) ? std::next(it) : set.erase(it);
    };
  };
  const auto starts = [](const std::string& path, std::initializer_list<const char*> heads) {
    return std::any_of(heads.begin(), heads.end(), [&](const char* head) { return path.starts_with(head); });
  };
  const auto r2Unbalanced = keeping([](const std::string& path) {
    return !path.starts_with("CSTOICH(\"Liquid\", \"C\")") && !path.ends_with(".COEF(\"R2\")") &&
           !path.starts_with("CSTOICH(\"Liquid\", \"B\").ACTIVERXN");
  });
  const std::string head = "tekmo: warning: IRXNCFG(1) \"CFG1\": ";
  struct Told {
    std::vector<std::string> words;
    std::string warning;  // the one line on stderr; "" for a clean run
  };
  const Told cases[] = {
      {powerLaw(keeping([&](const std::string& path) {
         return !starts(path, {"RXN", "CSTOICH", "CLS", "ACTIVECLS", "NCLS", "NCONCTYPE", "ACTIVECONCTYPE"});
       })),
       head +
           "the reaction configuration holds no reaction (CFG1.RXNSET is empty), so every rate it gives the "
           "reactor is zero: name its reactions in CFG1.RXNSET"},
      {powerLaw(keeping([](const std::string& path) { return !path.starts_with("CSTOICH"); })),
       head +
           "no reaction of the configuration has a stoichiometric coefficient (no "
           "CFG1.CSTOICH(phase, component).ACTIVERXN holds them), so every rate it states reaches no "
           "balance: "
           "give each reactant and product of \"R1\" its coefficient (CFG1.CSTOICH(\"Liquid\", "
           "\"A\").ACTIVERXN holding \"R1\" and CFG1.CSTOICH(\"Liquid\", \"A\").COEF(\"R1\")), and likewise "
           "for the others"},
      {powerLaw([&](Json& c) {
         r2Unbalanced(c);
         c["globalStructures"][0]["set"]["CSTOICH(\"Liquid\", \"B\").ACTIVERXN"] = "R1\"";
       }),
       head + "the reaction \"R2\" has no stoichiometric coefficient (no CFG1.CSTOICH(phase, "
              "component).ACTIVERXN "
              "holds it), so its rate reaches no balance: give each reactant and product of \"R2\" its "
              "coefficient (CFG1.CSTOICH(\"Liquid\", \"B\").ACTIVERXN holding \"R2\" and "
              "CFG1.CSTOICH(\"Liquid\", \"B\").COEF(\"R2\"))"},
      // Every reaction switched off: no rate is left.
      {powerLaw([](Json& c) {
         c["globalStructures"][0]["set"]["RXNPARAM(\"R1\").STATUS"] = "Off";
         c["globalStructures"][0]["set"]["RXNPARAM(\"R2\").STATUS"] = "Off";
       }),
       head +
           "every reaction of the configuration is switched off (CFG1.RXNPARAM(\"R1\").STATUS and the "
           "others' are \"Off\"), so every rate it gives the reactor is zero: set the STATUS of at least one "
           "of them, CFG1.RXNPARAM(\"R1\").STATUS, to \"On\""},
      // Followed: the sample, whose reactions each have their coefficients; one reaction switched on.
      {powerLaw([](Json&) {}), ""},
      {powerLaw([](Json& c) { c["globalStructures"][0]["set"]["RXNPARAM(\"R2\").STATUS"] = "Off"; }), ""},
      {powerLaw([&](Json& c) {
         r2Unbalanced(c);
         c["globalStructures"][0]["set"]["CSTOICH(\"Liquid\", \"B\").ACTIVERXN"] = "R1\"";
         c["globalStructures"][0]["set"]["RXNPARAM(\"R2\").STATUS"] = "Off";
       }),
       ""},
  };
  for (const Told& c : cases) {
    const Result r = tekmo(c.words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.warning.empty() ? "" : c.warning + "\n");
    EXPECT_TRUE(contains(r.out, c.warning.empty() ? "0 problems (" : "0 problems, 1 warning")) << r.out;
  }
  // Following the first warning a step at a time: a reaction named is a further, different line.
  const Result further = tekmo(
      {"run", "VORTA3", "--case",
       sampleCaseWith("reactor_power_law", keeping([](const std::string& path) { return path == "RXNSET"; })),
       "--summary"});
  EXPECT_EQ(further.status, 2) << further.err;
  EXPECT_TRUE(contains(further.err, "RXNLIST(1) names no reaction")) << further.err;
  // Every rate dropped: the line of DISABLEREACS alone.
  const Result disabled = tekmo(powerLaw([&](Json& c) {
    keeping([](const std::string& path) { return !path.starts_with("CSTOICH"); })(c);
    c["set"]["DISABLEREACS"] = "Yes";
  }));
  EXPECT_EQ(disabled.status, 0) << disabled.err;
  EXPECT_EQ(disabled.err, head + "the balances drop the rates that this reaction configuration still states; "
                                 "DISABLEREACS is \"Yes\"\n");
  // A class and its concentration type kept, and no reaction: what the concentrations miss is told
  // through the empty reaction set, never through a phase the reactor holds.
  const Result typesAlone = tekmo(powerLaw(keeping([&](const std::string& path) {
    return !starts(path, {"RXN", "CSTOICH"});
  })));
  EXPECT_EQ(typesAlone.status, 1) << typesAlone.err;
  EXPECT_TRUE(contains(typesAlone.err, head + "the reaction configuration holds no reaction")) << typesAlone.err;
  EXPECT_FALSE(contains(typesAlone.err, "VALIDPHASES")) << typesAlone.err;
  std::istringstream lines(typesAlone.err);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("tekmo: problem: ")) {
      EXPECT_TRUE(contains(line, "CFG1.RXNSET")) << line;
    }
}

TEST(TekmoReactionSettings, WhatStandsRunsClean) {
  const std::vector<std::string> runs[] = {
      // Model types compare without regard to case; a user reaction's own value wins over the copy.
      reactorWith("reactor_user_reaction", {"MODTYPE=dossel"}),
      reactorWith("reactor_user_reaction", {"USR(1, 1).MODTYPE=dossel", "MODTYPE=XYZ"}),
      // (A reactor switches off a reaction that reads a component the run lacks, with a warning:
      // settings_as_written_test.cpp.)
      configurationWith("RXNPARAM(\"R2\").LHHW(1).ADSPARAM(2).ACTIVECOMPS=b\"c\""),
      // With the water component listed, the molal bases state their equations.
      {"run", "VORTA3", "--case", sample("reactor_custom"), "--components", "A,B,Water", "--set",
       "CFG1.ACTIVECONCTYPE(1, 2)=Molality", "--set",
       "CFG1.RXNPARAM(\"R1\").CUSTOM(1).CUSTOMVARS(\"V1\").VARTYPE=Molality", "--summary"},
  };
  for (const auto& words : runs) {
    const Result r = tekmo(words);
    EXPECT_EQ(r.status, 0) << r.err;
    // The sample's holdup bases are read by its own model type only.
    std::string type;
    for (const char* other : {"dossel", "TUBARO"})
      if (std::find_if(words.begin(), words.end(), [&](const std::string& w) {
            return w.ends_with(std::string("MODTYPE=") + other);
          }) != words.end())
        type = other;
    // The element's copy of MODTYPE is named by MODTYPE; an element's own value overrides the copy.
    const bool own = std::any_of(words.begin(), words.end(),
                                 [](const std::string& w) { return w.starts_with("USR(1, 1).MODTYPE="); });
    std::string warnings = own ? "tekmo: warning: USR(1, 1).MODTYPE \"" + type +
                                     "\" overrides \"XYZ\", the value the assignments copy from MODTYPE\n"
                               : "";
    for (const char* basis : {"DISTI_IHLBAS", "DISTI_IHVBAS"})
      if (!type.empty())
        warnings += std::string("tekmo: warning: USR(1, 1).") + basis + " is read by nothing while " +
                    (own ? "USR(1, 1)." : "") + "MODTYPE is \"" + type + "\"\n";
    EXPECT_EQ(r.err, warnings);
  }
}

}  // namespace
