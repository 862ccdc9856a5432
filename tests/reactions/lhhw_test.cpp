// The LHHW kinetics in a reactor of one LHHW reaction, R1: A -> B with the adsorption terms {A} and
// {A, B} (tests/data/reactor_lhhw_case.json): the parameters' statements, the rate model's starting
// values as recorded events and its routines, its equations held against their rows
// (tests/data/reaction_lhhw.rows, the rate constant's from the power law's) over a table of cases, its
// power-procedure sites, two residuals through the evaluator, and the sample as a user runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "declarations/equations/interpret.h"
#include "host/evaluate.h"
#include "models/reactions/lhhw/lhhw_terms.h"
#include "models/reactions/utilities/calckeq.h"
#include "tests/reactions/rate_model_case.h"
#include "tests/support/equation_rows.h"
#include "tests/support/tekmo_process.h"

namespace {

using namespace testsupport::rows;
using layer::Made;
using layer::perCatalystWeight;
using layer::put;
using layer::reaction;
using layer::set;
using layer::setValue;

const std::string kSample = std::string(VORTA3_TEST_DATA) + "/reactor_lhhw_case.json";

tekmo::Settings lhhwCase() { return tekmo::cli::readCaseFile(kSample); }

// The sample with another number of adsorption terms: the settings of the terms beyond it go.
tekmo::Settings withTerms(int terms) {
  tekmo::Settings s = lhhwCase();
  auto& values = s.globalStructures.front().values;
  for (int beyond = terms + 1; beyond <= 2; ++beyond) {
    const std::string term = "ADSPARAM(" + std::to_string(beyond) + ")";
    values.erase(std::remove_if(values.begin(), values.end(),
                                [&](const auto& v) { return v.name.find(term) != std::string::npos; }),
                 values.end());
  }
  reaction(s, "LHHW(1).NADSTERM", std::to_string(terms));
  return s;
}

const RowFile& lhhwRows() {
  static const RowFile f("reaction_lhhw.rows");
  return f;
}
const RowFile& powerLawRows() {
  static const RowFile f("reaction_power_law.rows");
  return f;
}

std::vector<std::string> elements(const VXValue& set) {
  std::vector<std::string> out;
  QZ_StringSetIter each(set);
  while (each.Next()) out.push_back(each.v());
  return out;
}

class Lhhw : public layer::RateModelTest {
 protected:
  QZ_LHHWRXNRATE& rate() const { return *present(distribution("R1").LHHW.FindElement(1)); }
  QZ_LHHWRXNPARAM& lhhw() const { return *present(parameters().LHHW.FindElement(1)); }
};

// NADSTERM as the user gives it sizes the coefficients; the rest of the statements are the same in
// every case, the internal set filled in both passes.
TEST_F(Lhhw, TheParametersFollowTheNumberOfTerms) {
  for (const int terms : {0, 3}) {
    SCOPED_TRACE(terms);
    run(withTerms(terms));
    const auto m = made(lhhw());
    ASSERT_EQ(m.count(3), 1u);
    EXPECT_EQ(m.find(3)->second.value, terms ? "{1, 2, 3}" : "{}");
    std::vector<std::string> want;
    for (int i = 1; i <= terms; ++i)
      for (int k = 1; k <= 4; ++k)
        want.push_back("KADSCOEF(" + std::to_string(i) + ", " + std::to_string(k) + ")");
    const std::vector<std::pair<std::string, std::string>> facets = {
        {"", "0"}, {".SPEC", "4"}, {".LOWER", "-1e+15"}, {".UPPER", "1e+15"}};
    for (int number = 4; number <= 7; ++number) {
      std::vector<std::string> got;
      for (auto [it, end] = m.equal_range(number); it != end; ++it) {
        got.push_back(it->second.target.substr(0, it->second.target.find('.')));
        EXPECT_EQ(it->second.target.substr(it->second.target.find(')') + 1), facets[number - 4].first);
        EXPECT_NE(it->second.value.find(facets[number - 4].second), std::string::npos) << it->second.value;
      }
      EXPECT_EQ(got, want) << number;
    }
    EXPECT_EQ(lhhw().ADSPARAM.FindElement(terms) != nullptr, terms > 0);
    EXPECT_EQ(lhhw().ADSPARAM.FindElement(terms + 1), nullptr);
    ASSERT_EQ(m.count(1), 2u);
    for (auto [it, end] = m.equal_range(1); it != end; ++it) EXPECT_EQ(it->second.value, "{1, 2, 3, 4}");
    const std::map<int, std::pair<std::string, std::string>> single = {{8, {"ADS_POWER", "0"}},
                                                                       {9, {"ADS_POWER.SPEC", "spec 4"}},
                                                                       {10, {"ADS_POWER.LOWER", "0"}},
                                                                       {11, {"ADS_POWER.UPPER", "5"}},
                                                                       {28, {"AR", "-10"}},
                                                                       {43, {"DR.UPPER", "1e+15"}}};
    for (const auto& [number, want] : single) {
      ASSERT_EQ(m.count(number), 1u) << number;
      EXPECT_EQ(m.find(number)->second.target, want.first);
      EXPECT_EQ(m.find(number)->second.value, want.second);
    }
    EXPECT_EQ(m.find(8)->second.kind, "integer");
    EXPECT_EQ(m.find(28)->second.kind, "real");
  }
  run(layer::powerLawCase());
  EXPECT_EQ(parameters().LHHW.FindElement(1), nullptr);
}

// The routines over a table of fixtures: products of empty sets 1.0, sums over no term 0.0, the
// union once per component, a second union of its own terms only, and the pressure factor of a term.
TEST_F(Lhhw, TheStartingValueRoutines) {
  decl::Program slots;
  const decl::IntIndex term = slots.intIndex();
  const decl::TextIndex c = slots.textIndex();
  const auto evaluate = [&](const decl::Number& n, int at = 0) {
    decl::Context context;
    context.model = &rate();
    context.iterators.assign(decl::Slots::kMax, nullptr);
    QZ_SetValue one(vt::IntegerSet);
    one += at;
    decl::SlotIterator bound(context, term.slot, one);
    bound.Next();
    return n(context);
  };
  struct Case {
    const char* what;
    std::function<void(tekmo::Settings&)> settings;
    std::function<double()> value;
    double want;
  };
  const auto noTerm = [](tekmo::Settings& s) { s = withTerms(0); };
  const auto noComponent = [](tekmo::Settings& s) { reaction(s, "ACTIVECOMPS", ""); };
  const Case cases[] = {
      {"scale sum, no term", noTerm, [&] { return evaluate(lhhw::AdsScaleSum(term, c)); }, 0.0},
      {"expression sum, no term", noTerm, [&] { return evaluate(lhhw::AdsExpressionSum(term, c)); }, 0.0},
      {"forward product, no component", noComponent,
       [&] { return evaluate(lhhw::DrivingForceProduct(c, -1)); }, 1.0},
      {"forward pressure, no component", noComponent,
       [&] { return evaluate(lhhw::DrivingForcePressureFactor(c, -1)); }, 1.0},
      {"reverse product, no component", [](tekmo::Settings&) {},
       [&] { return evaluate(lhhw::ReverseDrivingForceProduct(c, -1)); }, 1.0},
      {"term product, no component",
       [](tekmo::Settings& s) { reaction(s, "LHHW(1).ADSPARAM(2).ACTIVECOMPS", ""); },
       [&] { return evaluate(lhhw::AdsTermProduct(term, c, -1), 2); }, 1.0},
      {"term pressure, exponents 1 and 0.5",
       [](tekmo::Settings& s) {
         reaction(s, "LHHW(1).ADSPARAM(2).EXPONENT(\"A\")", "1");
         reaction(s, "LHHW(1).ADSPARAM(2).EXPONENT(\"B\")", "0.5");
       },
       [&] { return evaluate(lhhw::AdsTermPressureFactor(term, c, -1), 2); }, 31622776.601683792},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    tekmo::Settings s = lhhwCase();
    k.settings(s);
    run(s);
    EXPECT_NEAR(k.value(), k.want, 1e-9 * std::max(1.0, k.want));
  }
  {
    SCOPED_TRACE("union");
    run(lhhwCase());
    EXPECT_EQ(elements(rate().CollectAdsorbingComponents()), (std::vector<std::string>{"A", "B"}));
    testsupport::setText(rate().ADSTERMSET, "1\"");
    EXPECT_EQ(elements(rate().CollectAdsorbingComponents()), std::vector<std::string>{"A"});
    testsupport::setText(rate().ADSTERMSET, "");
    EXPECT_EQ(elements(rate().CollectAdsorbingComponents()), std::vector<std::string>{});
  }
}

// Starting values from the rate model's statements, case by case: (number, value) with relative
// 1e-12, and the statements not made.
TEST_F(Lhhw, StartingValuesFollowTheReactionsOptions) {
  using Case = layer::StartingCase;
  const auto reversible = [](const char* how) {
    return [how](tekmo::Settings& s) {
      reaction(s, "REVERSIBLE", "Yes");
      reaction(s, "REVPARAMCALC", how);
    };
  };
  const Case cases[] = {
      {"irreversible",
       [](tekmo::Settings&) {},
       {{6, 1.0}, {7, 0.0}, {31, 1.0}},
       {22, 40, 41, 42, 43, 44, 45, 46, 47}},
      {"automatic", reversible("Automatic"), {{43, 1.0}, {44, 1.0}}, {40, 41, 42}},
      {"user-specified", reversible("User-Specified"), {{40, 1.0}, {41, std::exp(-10.0)}}, {22, 43, 44, 45}},
      {"no term", [](tekmo::Settings& s) { s = withTerms(0); }, {{31, 1.0}}, {14, 19, 25, 26, 30, 32}},
      {"pressure scale",
       [](tekmo::Settings& s) {
         reaction(s, "CBASIS", "Partial pressure");
         reaction(s, "PRESUNIT", "N/sqm");
         reaction(s, "EXPONENT(\"A\")", "2");
       },
       {{37, 1e10}},
       {31, 38}},
      {"adsorption constant at its reference",
       [](tekmo::Settings& s) {
         put(s.values, "IRXNMODEL(1).T", "100");
         reaction(s, "LHHW(1).KADSCOEF(1, 1)", "1");
         reaction(s, "LHHW(1).KADSCOEF(1, 2)", "-373.15");
       },
       {{26, 0.0}, {27, 1.0}},
       {25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = lhhwCase();
    c.settings(s);
    run(s);
    expectStartingValues(rate(), c);
  }
}

// The equilibrium-constant submodel names the configuration only with "Automatic".
TEST_F(Lhhw, TheEquilibriumSubmodelNamesTheConfiguration) {
  tekmo::Settings s = lhhwCase();
  reaction(s, "REVERSIBLE", "Yes");
  reaction(s, "REVPARAMCALC", "automatic");
  run(s);
  const auto m = made(rate());
  ASSERT_EQ(m.count(5), 2u);
  for (auto [it, end] = m.equal_range(5); it != end; ++it) EXPECT_EQ(it->second.value, "{1}");
  ASSERT_EQ(m.count(22), 1u);
  EXPECT_EQ(present(rate().EQUILCALC.FindElement(1))->IRXNCFG.fv().String(), std::string("CFG1"));
  EXPECT_EQ(m.count(45), 1u);
}

// Every component of the list starts in every term at 1.0, specification 4 and lower bound 0; the
// components of a term are then computed (code 1).
TEST_F(Lhhw, OnlyATermsOwnComponentsAreComputed) {
  run(lhhwCase());
  const auto m = made(rate());
  const auto targets = [&](int number) {
    std::vector<std::string> out;
    for (auto [it, end] = m.equal_range(number); it != end; ++it)
      out.push_back(it->second.target + " " + it->second.value);
    return out;
  };
  EXPECT_EQ(targets(19).size(), 6u);
  EXPECT_EQ(targets(20).size(), 6u);
  EXPECT_EQ(targets(21).size(), 6u);
  EXPECT_EQ(targets(28), (std::vector<std::string>{"ADSCOMPDRVFORCETERM(1, \"A\").SPEC spec 1",
                                                   "ADSCOMPDRVFORCETERM(2, \"A\").SPEC spec 1",
                                                   "ADSCOMPDRVFORCETERM(2, \"B\").SPEC spec 1"}));
  EXPECT_EQ(present(rate().ADSCOMPDRVFORCETERM.FindElement(1, "B"))->fv().Real(), 1.0);
  EXPECT_EQ(m.find(9)->second.value, "{\"A\", \"B\"}");
}

// The reaction model's own zero starts of KREV, DRVFORCETERMREV and RATE carry a larger a: the rate
// model's values for them are recorded as overridden.
TEST_F(Lhhw, TheReactionModelsZeroStartsStand) {
  const std::vector<std::pair<const char*, std::vector<int>>> cases = {
      {"No", {48}}, {"User-Specified", {42, 47, 48}}, {"Automatic", {45, 47, 48}}};
  for (const auto& [how, overridden] : cases) {
    SCOPED_TRACE(how);
    tekmo::Settings s = lhhwCase();
    put(s.values, "IRXNMODEL(1).T", "100");
    reaction(s, "PRE_EXP", "1000");
    if (std::string(how) != "No") {
      reaction(s, "REVERSIBLE", "Yes");
      reaction(s, "REVPARAMCALC", how);
    }
    run(s);
    const auto m = made(rate());
    for (int number : overridden) {
      ASSERT_EQ(m.count(number), 1u) << number;
      EXPECT_EQ(m.find(number)->second.outcome.rfind("overridden", 0), 0u) << number;
    }
  }
}

// With no adsorption term nothing assigns ADSEXPRESS, which keeps what it holds (here the 0 it
// starts from, put back before the run: the first passes, with the parameters' one term, gave it 1).
// The rate over it is not finite and is not assigned, the one record saying why; no recorded value
// is infinite or not a number.
TEST_F(Lhhw, ARateOverAnUnassignedExpressionIsSkipped) {
  run(withTerms(0), [](QZ_VORTA3& x) {
    QZ_KOBRXNDISTUNION* d = x.IRXNMODEL.FindElement(1)->RXNDIST.FindElement("R1");
    setValue(&present(d->LHHW.FindElement(1))->ADSEXPRESS, 0.0);
  });
  const auto m = made(rate());
  EXPECT_EQ(m.count(32), 0u);
  ASSERT_EQ(m.count(48), 1u);
  EXPECT_EQ(m.find(48)->second.outcome, "skipped");
  EXPECT_NE(m.find(48)->second.value.find("not finite"), std::string::npos) << m.find(48)->second.value;
  for (const auto& [number, got] : m) {
    const bool recordOfASkip = got.outcome.rfind("skipped", 0) == 0;
    for (const char* bad : {"inf", "nan"})
      EXPECT_TRUE(recordOfASkip || got.value.find(bad) == std::string::npos) << number << " " << got.value;
  }
}

// The equations of one reaction over a table of cases: the names in order, the count the model
// reports (the count of the table's formula), and every row's tree and registration.
TEST_F(Lhhw, TheEquationsFollowTheReactionsOptions) {
  struct Case {
    const char* what;
    std::function<void(tekmo::Settings&)> settings;
    std::vector<std::string> names;
    std::vector<const char*> rows;  // the rows among them, in order ("RateConstant": the power law's)
    Sets sets;
    int formula;  // |ACTIVECOMPS| + 2 |ADSTERMSET| + sum |ads(j)| + 3 + |E.ACTIVECOMPS| + V + W
  };
  const Sets sample{{"ACTIVECOMPS", texts({"A", "B"})},
                    {"E.ACTIVECOMPS", texts({"A"})},
                    {"E.ACTIVECOMPSREV", texts({})},
                    {"ADSTERMSET", ints({1, 2})},
                    {"LH.ADSPARAM(1).ACTIVECOMPS", texts({"A"})},
                    {"LH.ADSPARAM(2).ACTIVECOMPS", texts({"A", "B"})}};
  const std::vector<std::string> adsorption = {"QZ_Eqn1",  "QZ_Eqn1",    "LnKadsTerm",
                                               "KadsTerm", "LnKadsTerm", "KadsTerm"};
  const auto with = [&](std::vector<std::string> tail, std::vector<std::string> head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const std::vector<std::string> irreversible = {"QZ_Eqn25", "QZ_Eqn26", "QZ_Eqn27", "QZ_Eqn28",
                                                 "ReactionRate"};
  const auto reversible = [](const char* how) {
    return [how](tekmo::Settings& s) {
      reaction(s, "REVERSIBLE", "Yes");
      reaction(s, "REVPARAMCALC", how);
      reaction(s, "ACTIVECOMPSREV", "B\"");
    };
  };
  Sets withReverse = sample;
  withReverse["E.ACTIVECOMPSREV"] = texts({"B"});
  Sets noTerm = sample;
  noTerm["ACTIVECOMPS"] = texts({"A"});
  noTerm["ADSTERMSET"] = ints({});
  Sets emptyTerm = sample;
  emptyTerm["ACTIVECOMPS"] = texts({"A"});
  emptyTerm["LH.ADSPARAM(2).ACTIVECOMPS"] = texts({});
  const Case cases[] = {
      {"the sample",
       [](tekmo::Settings&) {},
       with(with(irreversible, {"AdsExpressTerm", "RateConstant", "QZ_Eqn13", "DFTerm"}),
            with({"QZ_Eqn4", "QZ_Eqn4", "QZ_Eqn4"}, adsorption)),
       {"QZ_Eqn1", "adsorption constants", "QZ_Eqn4", "AdsExpressTerm", "RateConstant (standard)", "QZ_Eqn13",
        "DFTerm", "QZ_Eqn25", "QZ_Eqn26", "QZ_Eqn27", "QZ_Eqn28", "ReactionRate (volume)"},
       sample,
       2 + 4 + 3 + 3 + 1 + 4 + 1},
      {"no term",
       [](tekmo::Settings& s) { s = withTerms(0); },
       with(irreversible, {"QZ_Eqn1", "QZ_Eqn6", "RateConstant", "QZ_Eqn13", "DFTerm"}),
       {"QZ_Eqn1", "QZ_Eqn6", "RateConstant (standard)", "QZ_Eqn13", "DFTerm", "QZ_Eqn25", "QZ_Eqn26",
        "QZ_Eqn27", "QZ_Eqn28", "ReactionRate (volume)"},
       noTerm,
       1 + 0 + 0 + 3 + 1 + 4 + 1},
      {"a term without components",
       [](tekmo::Settings& s) { reaction(s, "LHHW(1).ADSPARAM(2).ACTIVECOMPS", ""); },
       with(irreversible, {"QZ_Eqn1", "LnKadsTerm", "KadsTerm", "LnKadsTerm", "KadsTerm", "QZ_Eqn4",
                           "AdsExpressTerm", "RateConstant", "QZ_Eqn13", "DFTerm"}),
       {"QZ_Eqn1", "adsorption constants", "QZ_Eqn4", "AdsExpressTerm", "RateConstant (standard)", "QZ_Eqn13",
        "DFTerm", "QZ_Eqn25", "QZ_Eqn26", "QZ_Eqn27", "QZ_Eqn28", "ReactionRate (volume)"},
       emptyTerm,
       1 + 4 + 1 + 3 + 1 + 4 + 1},
      {"procedure powers",
       [](tekmo::Settings& s) { set(s, "POWMETHOD", "procedure"); },
       with(with(irreversible, {"AdsExpressTerm", "RateConstant", "QZ_Eqn14[1]", "DFTerm"}),
            with({"QZ_Eqn5[1]", "QZ_Eqn5[1]", "QZ_Eqn5[1]"}, adsorption)),
       {"QZ_Eqn1", "adsorption constants", "AdsExpressTerm", "RateConstant (standard)", "DFTerm", "QZ_Eqn25",
        "QZ_Eqn26", "QZ_Eqn27", "QZ_Eqn28", "ReactionRate (volume)"},
       sample,
       2 + 4 + 3 + 3 + 1 + 4 + 1},
      {"automatic",
       reversible("Automatic"),
       with({"AdsExpressTerm", "RateConstant", "QZ_Eqn13", "DFTerm", "QZ_Eqn19", "QZ_Eqn20", "QZ_Eqn21",
             "QZ_Eqn22", "DFTermrev", "ReactionRate"},
            with({"QZ_Eqn4", "QZ_Eqn4", "QZ_Eqn4"}, adsorption)),
       {"QZ_Eqn1", "adsorption constants", "QZ_Eqn4", "AdsExpressTerm", "RateConstant (standard)", "QZ_Eqn13",
        "DFTerm", "QZ_Eqn19", "QZ_Eqn20", "QZ_Eqn21", "QZ_Eqn22", "DFTermrev", "ReactionRate (volume)"},
       withReverse,
       2 + 4 + 3 + 3 + 1 + 5 + 1},
      {"user-specified, catalyst, reference",
       [&](tekmo::Settings& s) {
         reversible("User-Specified")(s);
         perCatalystWeight(s);
         reaction(s, "KMETHOD", "Reference");
       },
       with({"AdsExpressTerm", "RateConstant", "QZ_Eqn13", "DFTerm", "DFConst", "DFConstRev",
             "RateConstantRev", "QZ_Eqn22", "DFTermrev", "ReactionRate"},
            with({"QZ_Eqn4", "QZ_Eqn4", "QZ_Eqn4"}, adsorption)),
       {"QZ_Eqn1", "adsorption constants", "QZ_Eqn4", "AdsExpressTerm", "RateConstant (reference)",
        "QZ_Eqn13", "DFTerm", "DFConst", "DFConstRev", "RateConstantRev", "QZ_Eqn22", "DFTermrev",
        "ReactionRate (catalyst)"},
       withReverse,
       2 + 4 + 3 + 3 + 1 + 5 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = lhhwCase();
    c.settings(s);
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    EXPECT_EQ(names(rate()), c.names);
    EXPECT_EQ(stated(rate()), static_cast<int>(c.names.size()));
    EXPECT_EQ(stated(rate()), c.formula);
    Sets sets = c.sets;
    // The rows' E and LH stand for RXNPARAM(IRXN) and its LHHW(1): their sets go by the bound names too.
    for (const auto& [name, elements] : c.sets) {
      for (const auto& [shorthand, bound] : {std::pair<std::string, std::string>{"E.", "RXNPARAM(\"R1\")."},
                                             {"LH.", "RXNPARAM(\"R1\").LHHW(1)."}})
        if (name.rfind(shorthand, 0) == 0) {
          sets[bound + name.substr(shorthand.size())] = elements;
          sets["RXNPARAM(IRXN)." + std::string(shorthand == "LH." ? "LHHW(1)." : "") +
               name.substr(shorthand.size())] = elements;
        }
    }
    Expected e(sets);
    const Binding at{
        {"IRXN", Value{false, "R1"}}, {"ICFG", Value{true, "1"}}, {"PHASE", Value{false, "Liquid"}}};
    std::list<Row> shared;  // the power law's rate-constant rows at this model's offset, held for e
    for (const std::string name : c.rows) {
      if (name == "adsorption constants") {
        // "LnKadsTerm" and "KadsTerm" alternate, term by term.
        for (const std::string& t : c.sets.at("ADSTERMSET").values) {
          Binding term = at;
          term["t"] = Value{true, t};
          e.add(lhhwRows()["LnKadsTerm"], term).add(lhhwRows()["KadsTerm"], term);
        }
      } else if (name.rfind("RateConstant (", 0) == 0) {
        shared.push_back(powerLawRows()[name]);
        shared.back().group = 61;
        e.add(shared.back(), at);
      } else {
        e.add(lhhwRows()[name], at);
      }
    }
    expectStated(rate().Equations(), &rate(), {&lhhwRows(), &powerLawRows()}, e);
  }
}

// "LnKadsTerm" names T and C_TO_K three times each, as its tree holds them.
TEST_F(Lhhw, TheAdsorptionLogarithmRegistersTheTemperatureAtEachUse) {
  run(lhhwCase());
  QZ_LHHWRXNRATE& r = rate();
  const auto& eqs = r.Equations().equations();
  size_t at = 0;
  while (at < eqs.size() && eqs[at].name != "LnKadsTerm") ++at;
  ASSERT_LT(at, eqs.size());
  int t = 0, cToK = 0;
  for (const tekmo::RegisteredItem& item : r.Equations().registration()[at].items) {
    t += item.var == r.T.ExternalLink();
    cToK += item.var == r.C_TO_K.GlobalLink();
  }
  EXPECT_EQ(t, 3);
  EXPECT_EQ(cToK, 3);
}

// The three power-procedure sites: class, routine, argument order, name and identifier, counted on
// the rate model; counting equals emitting.
TEST_F(Lhhw, ThePowerProcedureSites) {
  tekmo::Settings s = withTerms(1);
  reaction(s, "REVERSIBLE", "Yes");
  reaction(s, "REVPARAMCALC", "Automatic");
  reaction(s, "ACTIVECOMPSREV", "B\"");
  set(s, "POWMETHOD", "Procedure");
  run(s);
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  const std::vector<std::string> sites = powerSites(rate(), "IRXNMODEL(1).RXNDIST(\"R1\").LHHW(1).");
  const std::string call = "QZProc_PPOW TEKMO13_spPow@Runvex mode 0 in (";
  EXPECT_EQ(
      sites,
      (std::vector<std::string>{
          "QZ_Eqn5[1] 355568752 " + call +
              R"(RL.CONCUSER("A"), RXNPARAM("R1").LHHW(1).ADSPARAM(1).EXPONENT("A"), IRXNCFGMODEL(1).EPSPOW) out (RL.ADSCOMPDRVFORCETERM(1, "A")))",
          "QZ_Eqn14[1] 355571440 " + call +
              R"(RL.CONCUSER("A"), RXNPARAM("R1").EXPONENT("A"), IRXNCFGMODEL(1).EPSPOW) out (RL.COMPDRVFORCETERM("A")))",
          "QZ_Eqn23[1] 355577488 " + call +
              R"(RL.CONCUSER("B"), RXNPARAM("R1").EXPONENTREV("B"), IRXNCFGMODEL(1).EPSPOW) out (RL.COMPDRVFORCETERMREV("B")))"}));
  expectCountedOnItself(rate());
}

// Residuals through the evaluator at hand-computed points.
TEST_F(Lhhw, AdsorptionResiduals) {
  run(withTerms(1));
  QZ_LHHWRXNRATE& r = rate();
  setValue(present(r.LNKADS.FindElement(1)), 0.7);
  setValue(present(r.KADS.FindElement(1)), std::exp(0.7));
  setValue(present(r.ADSCOMPDRVFORCETERM.FindElement(1, "A")), 3.0);
  setValue(present(r.KADS.FindElement(1)), 2.0);
  setValue(&lhhw().ADS_POWER, 1.0);
  setValue(&r.ADSSCALE, 1.0);
  setValue(&r.ADSEXPRESS, 6.0);
  const auto& eqs = r.Equations().equations();
  const auto residual = [&](const char* name) {
    size_t at = 0;
    while (at < eqs.size() && eqs[at].name != name) ++at;
    EXPECT_LT(at, eqs.size()) << name;
    const tekmo::Evaluation v = tekmo::residualOf(r.Equations(), at);
    EXPECT_TRUE(v.ok) << v.error;
    return v.value;
  };
  EXPECT_NEAR(residual("AdsExpressTerm"), 0.0, 1e-12);
  setValue(present(r.KADS.FindElement(1)), std::exp(0.7));
  EXPECT_NEAR(residual("KadsTerm"), 0.0, 1e-12);
}

// The sample as a new user runs it: no problem, the rate model stating its 18 equations.
TEST(LhhwSample, RunsWithoutAProblem) {
  const testsupport::Result r = testsupport::tekmo({"run", "VORTA3", "--case", kSample, "--summary"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find(", 0 problems"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("IRXNMODEL(1).RXNDIST(\"R1\").LHHW(1) QZ_LHHWRXNRATE: 18 equations"),
            std::string::npos)
      << r.out;
}

}  // namespace
