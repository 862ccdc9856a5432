// The power-law kinetics in the sample reactor: the coefficients' starting values, the rate model's
// starting values as recorded events, its equations held against their rows
// (tests/data/reaction_power_law.rows) over a table of cases, its power-procedure sites, and two
// residuals through the evaluator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/evaluate.h"
#include "host/flowsheet.h"
#include "models/reactions/power_law/powerlawrxnparam.h"
#include "models/reactions/power_law/powerlawrxnrate.h"
#include "models/reactions/utilities/calckeq.h"
#include "tests/reactions/rate_model_case.h"
#include "tests/reactions/rate_rows.h"
#include "tests/support/equation_rows.h"
#include "tests/support/values.h"

namespace {

using namespace testsupport::rows;
using layer::put;

// Runs the sample reactor under many option settings and checks what the power-law rate model did
// in response. The fixture tests start from layer::powerLawCase, edit the settings where needed,
// call run, and only then look up model objects, because the elements come into being during a
// run. After that, made() gives the recorded starting values keyed by statement number, names()
// gives the stated equations in order, and registration() gives the variables tied to each
// equation. The expected rows are loaded once, on the first call here, and shared by the equation
// table and the operator census.
const RowFile& powerLawRows() {
  static const RowFile f("reaction_power_law.rows");
  return f;
}

using layer::Made;
using layer::perCatalystWeight;
using layer::reaction;
using layer::set;
using layer::setValue;

// Adds one accessor to the shared rate-model fixture; run, report, session, model() and
// parameters() come from the base.
class PowerLaw : public layer::RateModelTest {
 protected:
  // The rate model is element 1 of POWERLAW under the reaction's distribution. The result refers
  // to an object in the flowsheet, so call this after run().
  QZ_POWERLAWRXNRATE& rate(const char* r = "R1") const {
    return *present(distribution(r).POWERLAW.FindElement(1));
  }
};

// Eight coefficients with four records each, in the order value, SPEC, LOWER, UPPER, take the
// numbers 1 to 32. AR is the fifth name, so its value has number 4 * 4 + 1 = 17.
TEST_F(PowerLaw, TheCoefficientsStartAtZeroButTheReverseFirstAtMinusTen) {
  run(layer::powerLawCase());
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  auto* cfg = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1"));
  ASSERT_NE(cfg, nullptr);
  QZ_POWERLAWRXNPARAM* pl = cfg->RXNPARAM.FindElement("R1")->POWERLAW.FindElement(1);
  ASSERT_NE(pl, nullptr);
  const auto m = made(*pl);
  // The size counts repeated numbers as well, so an extra or doubled record fails here before the
  // walk by number begins.
  ASSERT_EQ(m.size(), 32u);
  int number = 1;
  for (const char* name : {"AF", "BF", "CF", "DF", "AR", "BR", "CR", "DR"}) {
    SCOPED_TRACE(name);
    const std::string value = std::string(name) == "AR" ? "-10" : "0";
    const std::vector<std::pair<std::string, std::string>> four = {{name, value},
                                                                   {std::string(name) + ".SPEC", "4"},
                                                                   {std::string(name) + ".LOWER", "-1e+15"},
                                                                   {std::string(name) + ".UPPER", "1e+15"}};
    for (const auto& [target, v] : four) {
      // This has to be an ASSERT: the next line dereferences find(), which is end() when the
      // number was not recorded.
      ASSERT_EQ(m.count(number), 1u) << number;
      const Made& got = m.find(number)->second;
      EXPECT_EQ(got.target, target);
      EXPECT_NE(got.value.find(v), std::string::npos) << got.value;
      ++number;
    }
  }
  EXPECT_EQ(m.find(17)->second.kind, "real");
}

// Starting values from the rate model's statements, case by case: (number, value) with relative 1e-12.
TEST_F(PowerLaw, StartingValuesFollowTheReactionsOptions) {
  using Case = layer::StartingCase;
  // With T = 100 read as 373.15 absolute, the standard form gives 1000 * 373.15 * exp(-0.01 /
  // (8.314e-6 * 373.15)), about 373150 * 0.039827 = 14861, expected at number 15. In the reference
  // form TREF is also 100, so the temperature ratio is 1 and the exponent 0, which leaves PRE_EXP
  // = 1000 at number 16.
  const auto kinetic = [](tekmo::Settings& s) {
    put(s.values, "IRXNMODEL(1).T", "100");
    reaction(s, "PRE_EXP", "1000");
    reaction(s, "TEMP_EXP", "1");
    reaction(s, "ACT_ENERGY", "0.01");
  };
  // Here each active component contributes 1e5 raised to its exponent. A has exponent 1 and B gets
  // 2 in the loop below, so number 21 is 1e5 * 1e10 = 1e15. With no component the product is empty
  // and the scale is 1.
  const auto pressure = [](tekmo::Settings& s) {
    reaction(s, "CBASIS", "Partial pressure");
    reaction(s, "PRESUNIT", "N/sqm");
    reaction(s, "ACTIVECOMPS", "A\"B\"");
  };
  // Each case gives its settings, the numbers expected with their values, and last the numbers
  // that must not be made. The last list pins the branch choice: the standard form makes 15 and
  // not 16, the reference form the reverse.
  const Case cases[] = {
      {"standard", kinetic, {{15, 14861.371504262612}}, {16, 17}},
      {"reference",
       [&](tekmo::Settings& s) {
         kinetic(s);
         // Lower case here, "Reference" in the equation table below: both select the reference
         // form.
         reaction(s, "KMETHOD", "reference");
         reaction(s, "TREF", "100");
       },
       {{16, 1000.0}},
       {15, 17}},
      {"pressure scale", pressure, {{21, 1e15}}, {22}},
      {"pressure scale, no component",
       [&](tekmo::Settings& s) {
         pressure(s);
         reaction(s, "ACTIVECOMPS", "");
       },
       {{21, 1.0}, {23, 1.0}},
       {22}},
      {"offset at the threshold",
       [](tekmo::Settings& s) {
         reaction(s, "CBASIS", "Partial pressure");
         // The comparison is strict: an offset of exactly 0.001 makes no start 18, while 0.0011 in
         // the next case does.
         reaction(s, "CONCUNITCONV2", "0.001");
       },
       {},
       {18}},
      {"offset above the threshold",
       [](tekmo::Settings& s) {
         reaction(s, "CBASIS", "Partial pressure");
         reaction(s, "CONCUNITCONV2", "0.0011");
         // Start 18 is minus the offset over the factor: -0.0011 / 2 = -0.00055.
         reaction(s, "CONCUNITCONV1", "2");
       },
       {{18, -0.00055}},
       {}},
      {"user-specified constants",
       [](tekmo::Settings& s) {
         reaction(s, "REVERSIBLE", "Yes");
         reaction(s, "REVPARAMCALC", "User-Specified");
         // Only AF is set. Number 24 becomes exp(1), while number 25 is exp(-10) because AR keeps
         // its own starting value of -10.
         reaction(s, "POWERLAW(1).AF", "1");
       },
       {{24, std::exp(1.0)}, {25, std::exp(-10.0)}, {23, 1.0}},
       {27, 28, 29, 32}},
      {"irreversible",
       [](tekmo::Settings&) {},
       {{32, 1.0}, {33, 0.0}, {34, 0.0}},
       {24, 25, 26, 27, 28, 29, 30, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh base case each time, so that options set by one case cannot leak into the next.
    tekmo::Settings s = layer::powerLawCase();
    c.settings(s);
    run(s);
    // Exponents 1 and 2 where there are two components: the elements exist after a first run.
    if (QZ_REALVARIABLE* b = parameters().EXPONENT.FindElement("B")) {
      // EXPONENT has an element B only where B is an active component; elsewhere the pointer is
      // null and the first run stands.
      setValue(b, 2.0);
      // The same session runs again so that the starts are computed with B's new exponent, and
      // report is replaced to describe the run being checked.
      report = session->run();
    }
    expectStartingValues(rate(), c);
  }
}

// The index set is made in both passes: {} for an irreversible reaction, {1} with "Automatic", whose
// equilibrium-constant submodel then names the configuration.
TEST_F(PowerLaw, TheEquilibriumSubmodelExistsOnlyForAutomaticReverseConstants) {
  for (const bool automatic : {false, true}) {
    SCOPED_TRACE(automatic);
    tekmo::Settings s = layer::powerLawCase();
    if (automatic) {
      reaction(s, "REVERSIBLE", "Yes");
      reaction(s, "REVPARAMCALC", "Automatic");
    }
    run(s);
    const auto m = made(rate());
    const std::string set = automatic ? "{1}" : "{}";
    ASSERT_EQ(m.count(5), 2u);
    // Both records under number 5 are checked, one for each pass; find() would show just one of
    // them.
    for (auto [it, end] = m.equal_range(5); it != end; ++it) EXPECT_EQ(it->second.value, set);
    QZ_CALCKEQ* keq = rate().EQUILCALC.FindElement(1);
    EXPECT_EQ(keq != nullptr, automatic);
    // Start 8 goes with the submodel, so an empty index set leaves it without any record.
    EXPECT_EQ(m.count(8), automatic ? 1u : 0u);
    if (keq) {
      EXPECT_EQ(keq->IRXNCFG.fv().String(), std::string("CFG1"));
    }
  }
}

// "Cat-Wt" with no holdup: the rate's holdup factor is 1 / 1e-5.
TEST_F(PowerLaw, ACatalystRateWithoutHoldupScalesByTheSmallGuard) {
  tekmo::Settings s = layer::powerLawCase();
  put(s.values, "IRXNMODEL(1).T", "100");
  reaction(s, "PRE_EXP", "1000");
  reaction(s, "RBASIS", "Cat-Wt");
  // The callback empties the liquid holdup on the reactor. The assertion after the run makes sure
  // the zero is still there; otherwise the guarded factor would not be what is tested.
  run(s, [](QZ_VORTA3& x) { setValue(x.IRXNMODEL.FindElement(1)->HOLDUP.FindElement("Liquid"), 0.0); });
  const auto m = made(rate());
  ASSERT_EQ(model().HOLDUP.FindElement("Liquid")->fv().Real(), 0.0);
  const double net = real(m, 15) * real(m, 23);
  // With a net of zero the expected rate would be zero too, and the comparison would say nothing
  // about the holdup factor.
  ASSERT_GT(net, 0.0);
  QZ_KOBRXNCFGMODEL& cm = configurationModel();
  const double bed = (1.0 - cm.BEDVOIDAGE.fv().Real()) * cm.CATDENSITY.fv().Real();
  const double eff = model().CATEFF.FindElement("Liquid")->fv().Real();
  auto* cfg = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1"));
  const double conv = cfg->RXNPARAM.FindElement("R1")->RATEUNITCONV.fv().Real();
  // 100000 is the guarded 1 / holdup, and bed is the solid fraction times the catalyst density.
  // The catalyst form of the rate is recorded as start 36; the volume form, used in the last test,
  // is start 35.
  const double want = 100000.0 * 3600.0 * conv * (bed * (eff * net));
  EXPECT_NEAR(real(m, 36), want, 1e-12 * std::fabs(want));
}

// The equations of one reaction over a table of cases: the names in order, and every row's tree and
// registration against the rows file.
TEST_F(PowerLaw, TheEquationsFollowTheReactionsOptions) {
  // An equation appears in names once for each component it is stated for, but in rows only once.
  // With A and B forward and C reverse, QZ_Eqn6 covers all three, QZ_Eqn8 covers A and B, and
  // QZ_Eqn17 covers C, giving three, two and one entries.
  struct Case {
    const char* what;
    std::function<void(tekmo::Settings&)> settings;
    std::vector<std::string> names;  // the equations stated, in order
    std::vector<const char*> rows;   // the rows among them, in order
    Sets sets;
  };
  // The two E. sets are the forward and the reverse components, and plain ACTIVECOMPS is their
  // union. That is why adding C further down changes the union and the reverse set but leaves
  // E.ACTIVECOMPS at A and B.
  const Sets ab{{"ACTIVECOMPS", texts({"A", "B"})},
                {"E.ACTIVECOMPS", texts({"A", "B"})},
                {"E.ACTIVECOMPSREV", texts({})}};
  // In these settings a double quote closes each name: A"B" stands for the set {A, B} and C" for
  // {C}.
  const auto both = [](tekmo::Settings& s) { reaction(s, "ACTIVECOMPS", "A\"B\""); };
  const auto reversible = [&](tekmo::Settings& s) {
    both(s);
    reaction(s, "REVERSIBLE", "Yes");
    reaction(s, "ACTIVECOMPSREV", "C\"");
  };
  Sets abc = ab;
  abc["ACTIVECOMPS"] = texts({"A", "B", "C"});
  abc["E.ACTIVECOMPSREV"] = texts({"C"});
  const Case cases[] = {
      {"irreversible",
       both,
       {"RateConstant", "QZ_Eqn6", "QZ_Eqn6", "QZ_Eqn8", "QZ_Eqn8", "DFTerm", "QZ_Eqn20", "QZ_Eqn21",
        "QZ_Eqn22", "ReactionRate"},
       {"RateConstant (standard)", "QZ_Eqn6", "QZ_Eqn8", "DFTerm", "QZ_Eqn20", "QZ_Eqn21", "QZ_Eqn22",
        "ReactionRate (volume)"},
       ab},
      {"automatic",
       [&](tekmo::Settings& s) {
         reversible(s);
         // The reverse constant comes from QZ_Eqn14 to QZ_Eqn16 here. With "User-Specified" in the
         // next case, DFConst, DFConstRev and RateConstantRev take their place, while QZ_Eqn17 and
         // DFTermrev stay.
         reaction(s, "REVPARAMCALC", "Automatic");
       },
       {"RateConstant", "QZ_Eqn6", "QZ_Eqn6", "QZ_Eqn6", "QZ_Eqn8", "QZ_Eqn8", "DFTerm", "QZ_Eqn14",
        "QZ_Eqn15", "QZ_Eqn16", "QZ_Eqn17", "DFTermrev", "ReactionRate"},
       {"RateConstant (standard)", "QZ_Eqn6", "QZ_Eqn8", "DFTerm", "QZ_Eqn14", "QZ_Eqn15", "QZ_Eqn16",
        "QZ_Eqn17", "DFTermrev", "ReactionRate (volume)"},
       abc},
      {"user-specified, catalyst",
       [&](tekmo::Settings& s) {
         reversible(s);
         reaction(s, "REVPARAMCALC", "User-Specified");
         perCatalystWeight(s);
         reaction(s, "KMETHOD", "Reference");
       },
       {"RateConstant", "QZ_Eqn6", "QZ_Eqn6", "QZ_Eqn6", "QZ_Eqn8", "QZ_Eqn8", "DFTerm", "DFConst",
        "DFConstRev", "RateConstantRev", "QZ_Eqn17", "DFTermrev", "ReactionRate"},
       {"RateConstant (reference)", "QZ_Eqn6", "QZ_Eqn8", "DFTerm", "DFConst", "DFConstRev",
        "RateConstantRev", "QZ_Eqn17", "DFTermrev", "ReactionRate (catalyst)"},
       abc},
      {"fugacity, per pascal",
       [&](tekmo::Settings& s) {
         both(s);
         // Fugacity, like partial pressure below, states QZ_Eqn7 for each forward component where
         // the base case states QZ_Eqn8.
         reaction(s, "CBASIS", "fugacity");
       },
       {"RateConstant", "QZ_Eqn6", "QZ_Eqn6", "QZ_Eqn7", "QZ_Eqn7", "DFTerm", "QZ_Eqn20", "QZ_Eqn21",
        "QZ_Eqn22", "ReactionRate"},
       {"RateConstant (standard)", "QZ_Eqn6", "QZ_Eqn7", "DFTerm", "QZ_Eqn20", "QZ_Eqn21", "QZ_Eqn22",
        "ReactionRate (volume)"},
       ab},
      {"partial pressure in N/sqm",
       [&](tekmo::Settings& s) {
         both(s);
         reaction(s, "CBASIS", "Partial pressure");
         // N/sqm switches the rate constant to its pressure form, RateConstantP. Fugacity above
         // and torr below keep RateConstant.
         reaction(s, "PRESUNIT", "N/sqm");
       },
       {"RateConstantP", "QZ_Eqn6", "QZ_Eqn6", "QZ_Eqn7", "QZ_Eqn7", "DFTerm", "QZ_Eqn20", "QZ_Eqn21",
        "QZ_Eqn22", "ReactionRate"},
       {"RateConstantP (standard)", "QZ_Eqn6", "QZ_Eqn7", "DFTerm", "QZ_Eqn20", "QZ_Eqn21", "QZ_Eqn22",
        "ReactionRate (volume)"},
       ab},
      {"partial pressure in N/sqm, reference",
       [&](tekmo::Settings& s) {
         both(s);
         reaction(s, "CBASIS", "Partial pressure");
         reaction(s, "PRESUNIT", "N/sqm");
         reaction(s, "KMETHOD", "Reference");
       },
       {"RateConstantP", "QZ_Eqn6", "QZ_Eqn6", "QZ_Eqn7", "QZ_Eqn7", "DFTerm", "QZ_Eqn20", "QZ_Eqn21",
        "QZ_Eqn22", "ReactionRate"},
       {"RateConstantP (reference)", "QZ_Eqn6", "QZ_Eqn7", "DFTerm", "QZ_Eqn20", "QZ_Eqn21", "QZ_Eqn22",
        "ReactionRate (volume)"},
       ab},
      // On concentrations that are partial pressures: the unit converts those alone.
      {"partial pressure in torr",
       [&](tekmo::Settings& s) {
         both(s);
         reaction(s, "CBASIS", "Partial pressure");
         reaction(s, "PRESUNIT", "torr");
         set(s, "ACTIVECONCTYPE(1, 2)", "Partial pressure");
       },
       {"RateConstant", "QZ_Eqn6", "QZ_Eqn6", "QZ_Eqn7", "QZ_Eqn7", "DFTerm", "QZ_Eqn20", "QZ_Eqn21",
        "QZ_Eqn22", "ReactionRate"},
       {"RateConstant (standard)", "QZ_Eqn6", "QZ_Eqn7", "DFTerm", "QZ_Eqn20", "QZ_Eqn21", "QZ_Eqn22",
        "ReactionRate (volume)"},
       ab},
      {"procedure powers",
       [&](tekmo::Settings& s) {
         // The power procedures take the place of QZ_Eqn8 and QZ_Eqn17. Their sites appear in
         // names with a "[1]" but have no entry in rows; ThePowerProcedureSites checks their
         // arguments instead.
         reversible(s);
         reaction(s, "REVPARAMCALC", "Automatic");
         set(s, "POWMETHOD", "Procedure");
       },
       {"RateConstant", "QZ_Eqn6", "QZ_Eqn6", "QZ_Eqn6", "QZ_Eqn9[1]", "QZ_Eqn9[1]", "DFTerm", "QZ_Eqn14",
        "QZ_Eqn15", "QZ_Eqn16", "QZ_Eqn18[1]", "DFTermrev", "ReactionRate"},
       {"RateConstant (standard)", "QZ_Eqn6", "DFTerm", "QZ_Eqn14", "QZ_Eqn15", "QZ_Eqn16", "DFTermrev",
        "ReactionRate (volume)"},
       abc},
      {"no active component",
       [&](tekmo::Settings& s) { reaction(s, "ACTIVECOMPS", ""); },
       {"RateConstant", "DFTerm", "QZ_Eqn20", "QZ_Eqn21", "QZ_Eqn22", "ReactionRate"},
       {"RateConstant (standard)", "DFTerm", "QZ_Eqn20", "QZ_Eqn21", "QZ_Eqn22", "ReactionRate (volume)"},
       {{"ACTIVECOMPS", texts({})}, {"E.ACTIVECOMPS", texts({})}, {"E.ACTIVECOMPSREV", texts({})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = layer::powerLawCase();
    c.settings(s);
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    EXPECT_EQ(names(rate()), c.names);
    EXPECT_EQ(stated(rate()), static_cast<int>(c.names.size()));
    layer::expectRateRows(
        rate(), powerLawRows(), c.rows, c.sets,
        {{"IRXN", Value{false, "R1"}}, {"ICFG", Value{true, "1"}}, {"PHASE", Value{false, "Liquid"}}}, 51,
        56);
  }
}

// "RateConstant" names T and C_TO_K twice each, as its tree holds them.
TEST_F(PowerLaw, TheRateConstantRegistersTheTemperatureAtEachUse) {
  run(layer::powerLawCase());
  QZ_POWERLAWRXNRATE& r = rate();
  int t = 0, cToK = 0;
  // Entry 0 is RateConstant, the first equation in every case above. In the standard form T +
  // C_TO_K occurs once in the power and once in the exponential, hence two of each. Links are
  // compared by address, and each match adds 1.
  for (const tekmo::RegisteredItem& item : r.Equations().registration()[0].items) {
    t += item.var == r.T.ExternalLink();
    cToK += item.var == r.C_TO_K.GlobalLink();
  }
  EXPECT_EQ(t, 2);
  EXPECT_EQ(cToK, 2);
}

// Residuals through the evaluator at hand-computed points.
TEST_F(PowerLaw, RateAndDrivingForceConstantResiduals) {
  tekmo::Settings s = layer::powerLawCase();
  reaction(s, "REVERSIBLE", "Yes");
  reaction(s, "REVPARAMCALC", "User-Specified");
  run(s);
  QZ_POWERLAWRXNRATE& r = rate();
  auto* cfg = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1"));
  QZ_KOBRXNPARAMUNION* entry = cfg->RXNPARAM.FindElement("R1");
  // The values are put in after the run and evaluated as they stand. The rate closes by hand: 3600
  // * 1 * (2 * 0.5 - 0) = 3600, which is the RATE given below.
  setValue(&entry->RATEUNITCONV, 1.0);
  setValue(&r.DRVSCALE, 1.0);
  setValue(model().K.FindElement("R1"), 2.0);
  setValue(model().DRVFORCETERM.FindElement("R1"), 0.5);
  // A zero reverse constant removes the reverse part, so the value of DRVFORCETERMREV does not
  // matter.
  setValue(model().KREV.FindElement("R1"), 0.0);
  setValue(model().RATE.FindElement("R1"), 3600.0);
  setValue(&entry->POWERLAW.FindElement(1)->AF, 1.0);
  // DFC is the exponential of AF; with AF = 1 the value e closes DFConst.
  setValue(&r.DFC, std::exp(1.0));
  const auto& eqs = r.Equations().equations();
  for (const char* name : {"ReactionRate", "DFConst"}) {
    SCOPED_TRACE(name);
    size_t at = 0;
    while (at < eqs.size() && eqs[at].name != name) ++at;
    // residualOf takes a position, so the name is looked up first, and the test stops here rather
    // than index past the end.
    ASSERT_LT(at, eqs.size());
    const tekmo::Evaluation v = tekmo::residualOf(r.Equations(), at);
    ASSERT_TRUE(v.ok) << v.error;
    EXPECT_NEAR(v.value, 0.0, 1e-9);
  }
}

// The operators of the rows, each row once: what the tables count.
TEST(PowerLawRows, TheOperatorCensus) {
  // The tokens include their surrounding spaces or opening bracket, so the minus in a number such
  // as 1e-5 is not taken for a subtraction.
  const std::vector<std::pair<const char*, int>> census = {
      {" + ", 29}, {" - ", 22},  {" * ", 40}, {" / ", 18}, {" ^ ", 7},    {"exp(", 6},
      {"ln(", 2},  {"prod[", 2}, {"max(", 3}, {"neg(", 4}, {"single(", 3}};
  std::map<std::string, int> counted;
  for (const char* name : {"RateConstantP (standard)",
                           "RateConstant (standard)",
                           "RateConstantP (reference)",
                           "RateConstant (reference)",
                           "RateConstant (fixed)",
                           "QZ_Eqn6",
                           "QZ_Eqn7",
                           "QZ_Eqn8",
                           "DFTerm",
                           "DFConst",
                           "DFConstRev",
                           "RateConstantRev",
                           "QZ_Eqn14",
                           "QZ_Eqn15",
                           "QZ_Eqn16",
                           "QZ_Eqn17",
                           "DFTermrev",
                           "QZ_Eqn20",
                           "QZ_Eqn21",
                           "QZ_Eqn22",
                           "ReactionRate (volume)",
                           "ReactionRate (catalyst)"}) {
    const std::string& residual = powerLawRows()[name].residual;
    for (const auto& [token, expected] : census)
      for (size_t at = residual.find(token); at != std::string::npos; at = residual.find(token, at + 1))
        ++counted[token];
  }
  // A token that was never found reads as 0 from the map, so a vanished operator shows up as a
  // mismatch.
  for (const auto& [token, expected] : census) EXPECT_EQ(counted[token], expected) << token;
}

// The two power-procedure sites: class, routine, mode, argument order and name, their identifiers,
// counted on the rate model (an array element has no owning container); counting equals emitting.
TEST_F(PowerLaw, ThePowerProcedureSites) {
  tekmo::Settings s = layer::powerLawCase();
  reaction(s, "REVERSIBLE", "Yes");
  reaction(s, "REVPARAMCALC", "Automatic");
  reaction(s, "ACTIVECOMPSREV", "C\"");
  set(s, "POWMETHOD", "Procedure");
  run(s);
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  std::vector<std::string> sites;
  // Events keep their context as an untyped pointer. Casting to the QZ_Containable base first
  // gives the address of that subobject, which under multiple inheritance can differ from the
  // address of the whole model.
  const void* self = static_cast<const QZ_Containable*>(&rate());
  for (size_t i = report.countedFrom; i < tekmo::recorder().events().size(); ++i) {
    const tekmo::Event& e = tekmo::recorder().events()[i];
    if (e.kind == tekmo::EventKind::Procedure && e.outcome == "equation" && e.context == self)
      sites.push_back(e.name + " " + std::to_string(e.number) + " " + e.detail);
    // The rate model's own variables by their path from the reactor.
    const std::string path = "IRXNMODEL(1).RXNDIST(\"R1\").POWERLAW(1).";
    // The shortened text no longer contains the path, so the inner loop ends, and passing over the
    // same site again changes nothing.
    for (std::string& site : sites)
      for (size_t at; (at = site.find(path)) != std::string::npos;) site.replace(at, path.size(), "RL.");
  }
  const std::string call = "QZProc_PPOW TEKMO13_spPow@Runvex mode 0 in (";
  // The base case has A as its one forward component and C is added in reverse, so there is one
  // site in each direction. Each takes the concentration, the exponent and EPSPOW, and yields the
  // component's driving force term.
  EXPECT_EQ(
      sites,
      (std::vector<std::string>{
          "QZ_Eqn9[1] 355565504 " + call +
              R"(RL.CONCUSER("A"), RXNPARAM("R1").EXPONENT("A"), IRXNCFGMODEL(1).EPSPOW) out (RL.COMPDRVFORCETERM("A")))",
          "QZ_Eqn18[1] 355559680 " + call +
              R"(RL.CONCUSER("C"), RXNPARAM("R1").EXPONENTREV("C"), IRXNCFGMODEL(1).EPSPOW) out (RL.COMPDRVFORCETERMREV("C")))"}));
  // An array element has no owning container: the counts go to the rate model itself.
  int counted = 0;
  for (const auto& entry : rate().Equations().registration()) counted += entry.target == &rate();
  EXPECT_EQ(counted, static_cast<int>(rate().Equations().registration().size()));
  EXPECT_EQ(stated(rate()), static_cast<int>(rate().Equations().equations().size()));
}

// What the rate model reads and cannot find, or cannot compute, it leaves: a converter that is not
// there skips the statement and the equation that read it (both interpreters alike, the miss on
// record); a zero unit factor makes no concentration (the value would not be finite).
TEST_F(PowerLaw, MissingOrUncomputableInputsAreSkippedAndRecorded) {
  {
    SCOPED_TRACE("no converter");
    tekmo::Settings s = layer::powerLawCase();
    // Selects concentration type 2, for which the lookup of DRVFORCE(2) finds no converter.
    put(s.values, "IRXNMODEL(1).RXNDIST(\"R1\").IRXNCONCTYPE", "2");
    run(s);
    ASSERT_FALSE(report.problems.empty());
    for (const std::string& p : report.problems) EXPECT_NE(p.find("DRVFORCE(2)"), std::string::npos) << p;
    // The statement leaves no record at all here, unlike the zero factor below, where it is
    // recorded as "skipped".
    EXPECT_EQ(made(rate()).count(19), 0u);
    const auto stated = names(rate());
    EXPECT_EQ(std::count(stated.begin(), stated.end(), "QZ_Eqn6"), 0);
    // The local vector named stated hides the fixture's function, so the call needs this->.
    EXPECT_EQ(this->stated(rate()), static_cast<int>(stated.size()));
    // The base case states eight equations: RateConstant, QZ_Eqn6, QZ_Eqn8, DFTerm, QZ_Eqn20 to
    // QZ_Eqn22 and ReactionRate. Without QZ_Eqn6 seven remain.
    EXPECT_EQ(stated.size(), 7u);
  }
  {
    SCOPED_TRACE("zero unit factor");
    tekmo::Settings s = layer::powerLawCase();
    reaction(s, "CBASIS", "Partial pressure");
    reaction(s, "CONCUNITCONV1", "0");
    // The offset must exceed the 0.001 threshold for start 18 to be attempted; it then comes to
    // -0.01 / 0.
    reaction(s, "CONCUNITCONV2", "0.01");
    run(s);
    const auto m = made(rate());
    for (int number : {18, 19}) {
      ASSERT_EQ(m.count(number), 1u) << number;
      const Made& got = m.find(number)->second;
      EXPECT_EQ(got.outcome, "skipped");
      EXPECT_NE(got.value.find("not finite"), std::string::npos) << got.value;
    }
  }
}

// The reaction model's own zero starts of KREV, DRVFORCETERMREV and RATE carry a larger a: the rate
// model's values for them are recorded as overridden, and its rate reads the values that stand.
TEST_F(PowerLaw, TheReactionModelsZeroStartsStand) {
  // Each list has one number for each of the three variables. The statements that supply KREV and
  // DRVFORCETERMREV change with the options, while the rate is number 35 in all three cases.
  struct Case {
    const char* what;
    std::function<void(tekmo::Settings&)> settings;
    std::vector<int> overridden;
  };
  const Case cases[] = {
      {"irreversible", [](tekmo::Settings&) {}, {33, 34, 35}},
      {"user-specified",
       [](tekmo::Settings& s) {
         reaction(s, "REVERSIBLE", "Yes");
         reaction(s, "REVPARAMCALC", "User-Specified");
       },
       {26, 31, 35}},
      {"automatic",
       [](tekmo::Settings& s) {
         reaction(s, "REVERSIBLE", "Yes");
         reaction(s, "REVPARAMCALC", "Automatic");
       },
       {29, 31, 35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = layer::powerLawCase();
    put(s.values, "IRXNMODEL(1).T", "100");
    reaction(s, "PRE_EXP", "1000");
    c.settings(s);
    run(s);
    const auto m = made(rate());
    for (int number : c.overridden) {
      ASSERT_EQ(m.count(number), 1u) << number;
      // Only the beginning is compared, so the outcome may carry further text after "overridden".
      EXPECT_EQ(m.find(number)->second.outcome.rfind("overridden", 0), 0u) << number;
    }
    // K and DRVFORCETERM, the two factors of net below, have no competing zero start, so their
    // values are accepted.
    for (int number : {15, 23}) EXPECT_EQ(m.find(number)->second.outcome, "accepted") << number;
    EXPECT_EQ(model().KREV.FindElement("R1")->fv().Real(), 0.0);
    // net = K DRVFORCETERM - 0 * 0: the rate as the rate model computed it from the standing values.
    const double rateValue = real(m, 35), net = real(m, 15) * real(m, 23);
    // An overridden start still has its computed value on record, which is why number 35 can be
    // compared although RATE itself keeps its zero.
    EXPECT_NEAR(rateValue, 3600.0 * parameters().RATEUNITCONV.fv().Real() * net,
                1e-12 * std::fabs(rateValue));
  }
}

}  // namespace
