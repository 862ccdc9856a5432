// The GLHHW kinetics in the sample reactor (tests/data/reactor_glhhw_case.json: one class of two
// adsorption terms {A} and {A, B}, R1: A -> B): the parameters' starting values, the class model's
// and the rate model's starting values and their equations, held against their rows
// (tests/data/reaction_glhhw.rows) over tables of cases, and the adsorption model a reaction's
// sub-class does not find.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "models/reactions/configuration/kobclsdistunion.h"
#include "models/reactions/configuration/kobclsparamunion.h"
#include "models/reactions/configuration/kobrxndistunion.h"
#include "models/reactions/glhhw/glhhwclsdist.h"
#include "models/reactions/glhhw/glhhwclsparam.h"
#include "models/reactions/glhhw/glhhwrxnparam.h"
#include "models/reactions/glhhw/glhhwrxnrate.h"
#include "models/reactions/utilities/calckeq.h"
#include "tests/reactions/rate_model_case.h"
#include "tests/reactions/rate_rows.h"
#include "tests/reactions/reaction_layer_case.h"
#include "tests/support/equation_rows.h"

namespace {

using namespace testsupport::rows;
using layer::Made;
using layer::perCatalystWeight;
using layer::put;
using layer::reaction;
using layer::set;

// Runs the sample reactor case under changed settings and compares what the class parameters, the
// class model and the rate model record, start with and state with expected values. A test reads
// fresh settings with glhhwCase, edits them by name through the helpers, calls run, and then
// reaches the resulting objects through the fixture's accessors. made gives the recorded
// statements of an object by number, and names gives its equations in order. The accessors look
// into the current flowsheet, so they are called after run. The rows file is loaded once and
// shared by the equation tests.
const RowFile& glhhwRows() {
  static const RowFile f("reaction_glhhw.rows");
  return f;
}

tekmo::Settings glhhwCase() {
  return tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/reactor_glhhw_case.json");
}
// Names are compared as exact text, so quotes and spaces must be spelled as in the settings; a
// name that is not there changes nothing. remove_if only moves the kept values to the front, and
// erase then drops the tail.
void unset(tekmo::Settings& s, const std::string& name) {
  // Only the first global structure is edited, and front() needs the list to be non-empty.
  auto& values = s.globalStructures.front().values;
  values.erase(std::remove_if(values.begin(), values.end(), [&](const auto& v) { return v.name == name; }),
               values.end());
}
// The member is appended to the path of sub-class 1 of class 1: "PRESUNIT" becomes
// "CLSPARAM(1).GLHHW(1).PRESUNIT".
void inClass(tekmo::Settings& s, const std::string& member, const std::string& value) {
  set(s, "CLSPARAM(1).GLHHW(1)." + member, value);
}
// The class's basis, and the one concentration type's with it, so that the class finds its converter.
void classBasis(tekmo::Settings& s, const char* basis) {
  inClass(s, "CBASIS", basis);
  set(s, "ACTIVECONCTYPE(1, 2)", basis);
}
// One term of the one component A with exponent 1, in partial pressures of the unit given.
void oneTerm(tekmo::Settings& s, const char* unit) {
  // The sample has two terms. The second one's component list is taken out together with lowering
  // NADSTERM to 1, so that no setting is left for a term that is no longer counted.
  unset(s, "CLSPARAM(1).GLHHW(1).ADSPARAM(2).ACTIVECOMPS");
  inClass(s, "NADSTERM", "1");
  classBasis(s, "Partial pressure");
  inClass(s, "PRESUNIT", unit);
  inClass(s, "ADSPARAM(1).EXPONENT(\"A\")", "1");
}

class Glhhw : public layer::RateModelTest {
 protected:
  // The element is looked up afresh on each call. After another run, call the accessor again
  // instead of keeping the reference from before.
  QZ_GLHHWRXNRATE& rate() const { return *present(distribution("R1").GLHHW.FindElement(1)); }
  QZ_GLHHWCLSDIST& adsorption() const { return *present(classDistribution(1).GLHHW.FindElement(1)); }
  QZ_KOBRXNCFG& configuration() const {
    // The cast gives null when CFG1 is absent or is of another type, so the pointer goes through
    // present before it is dereferenced.
    return *present(dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1")));
  }
  QZ_GLHHWCLSPARAM& classParameters() const {
    return *present(present(configuration().CLSPARAM.FindElement(1))->GLHHW.FindElement(1));
  }
  // The recorded values of statement number, in order.
  static std::vector<std::string> values(const std::multimap<int, Made>& m, int number) {
    // Entries of one key stay in the order in which they were put into the multimap, so a
    // statement made twice gives its first value first. A number that was not recorded gives an
    // empty vector.
    std::vector<std::string> out;
    for (auto [it, end] = m.equal_range(number); it != end; ++it) out.push_back(it->second.value);
    return out;
  }
};

// The 32 statements of the reaction's coefficients: value, code 4, -1e15, 1e15 for each, AR at -10.
TEST_F(Glhhw, TheReactionsCoefficientsStartFixedAtZeroButTheReverseFirst) {
  run(glhhwCase());
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  // RXNPARAM is indexed by the reaction's name and GLHHW by the sub-class number.
  QZ_GLHHWRXNPARAM* gp = configuration().RXNPARAM.FindElement("R1")->GLHHW.FindElement(1);
  ASSERT_NE(gp, nullptr);
  const auto m = made(*gp);
  ASSERT_EQ(m.size(), 32u);
  const char* names[] = {"AF", "BF", "CF", "DF", "AR", "BR", "CR", "DR"};
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(names[n]);
    const std::string name = names[n];
    const std::vector<std::pair<std::string, double>> four = {{name, name == "AR" ? -10.0 : 0.0},
                                                              {name + ".SPEC", 4},
                                                              {name + ".LOWER", -1e15},
                                                              {name + ".UPPER", 1e15}};
    for (int k = 0; k < 4; ++k) {
      // Each coefficient takes four consecutive numbers. AR is n = 4, so its value is statement 17
      // and its specification 18; the last, DR.UPPER, is 4 * 7 + 1 + 3 = 32.
      const auto it = m.find(4 * n + 1 + k);
      ASSERT_NE(it, m.end());
      EXPECT_EQ(it->second.target, four[k].first);
      // A specification's value is written "spec 4".
      const std::string& v = it->second.value;
      // Without a space find_last_of returns npos, and npos + 1 wraps to 0, so a plain "-10" is
      // parsed whole while "spec 4" is parsed from the "4".
      EXPECT_EQ(std::stod(v.substr(v.find_last_of(' ') + 1)), four[k].second) << v;
    }
  }
  // The record shows what was assigned; these two lines read the object itself, to show that the
  // values are there when the run is over.
  EXPECT_EQ(gp->AR.fv().Real(), -10.0);
  EXPECT_EQ(gp->DR.SPEC.Integer(), 4);
}

// The class parameters' statements: the term count, the coefficients' loops, the adsorption power
// and the pressure unit's factor and offset, case by case.
TEST_F(Glhhw, TheClassParametersFollowTheBasisAndUnit) {
  // factor and offset are the expected CONCUNITCONV1 and CONCUNITCONV2. A number in madeNumbers
  // must be recorded at least once and one in absent not at all, which shows which branch the
  // settings took.
  struct Case {
    const char* what;
    std::function<void(tekmo::Settings&)> settings;
    double factor, offset;
    std::vector<int> madeNumbers, absent;
    int terms;
  };
  const Case cases[] = {
      {"the sample", [](tekmo::Settings&) {}, 1.0, 0.0, {2, 3, 4, 5, 10, 11}, {12, 23}, 2},
      {"no term from the user",
       [](tekmo::Settings& s) {
         // Both component lists go as well as the count, and statement 4 is then expected zero
         // times.
         unset(s, "CLSPARAM(1).GLHHW(1).ADSPARAM(1).ACTIVECOMPS");
         unset(s, "CLSPARAM(1).GLHHW(1).ADSPARAM(2).ACTIVECOMPS");
         inClass(s, "NADSTERM", "0");
       },
       1.0,
       0.0,
       {6, 7, 8, 9},
       {4, 5},
       0},
      {"gauge bar, in capitals",
       [](tekmo::Settings& s) {
         // The mixed capitals of the basis and the unit must select the same branch as the usual
         // spelling. A gauge unit has an offset besides its factor, here 100000 for both.
         classBasis(s, "partial PRESSURE");
         inClass(s, "PRESUNIT", "BARG");
       },
       100000.0,
       100000.0,
       {28, 29},
       {12, 24, 26, 30},
       2},
      {"molarity in psig",
       [](tekmo::Settings& s) { inClass(s, "PRESUNIT", "psig"); },
       1.0,
       0.0,
       {10, 11},
       {24, 25},
       2},
      {"millibar",
       [](tekmo::Settings& s) {
         // The basis has to change too: as the row before shows, a pressure unit has no effect
         // under molarity, and the factor would stay 1.0.
         classBasis(s, "Partial pressure");
         inClass(s, "PRESUNIT", "mbar");
       },
       100.0,
       0.0,
       {23},
       {24},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The settings are read again for each row, so one row's edits do not reach the next.
    tekmo::Settings s = glhhwCase();
    c.settings(s);
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    QZ_GLHHWCLSPARAM& clp = classParameters();
    const auto m = made(clp);
    // At least one is asked for, not exactly one, because a statement inside a loop or run in both
    // passes is recorded several times.
    for (int number : c.madeNumbers) EXPECT_GE(m.count(number), 1u) << number;
    for (int number : c.absent) EXPECT_EQ(m.count(number), 0u) << number;
    EXPECT_EQ(clp.CONCUNITCONV1.fv().Real(), c.factor);
    EXPECT_EQ(clp.CONCUNITCONV2.fv().Real(), c.offset);
    EXPECT_EQ(clp.ADSTERMSET.fv().SetSize(), c.terms);
    // Statement 4 is recorded four times for each term: 8 times for the sample's two terms and not
    // at all without terms.
    EXPECT_EQ(m.count(4), static_cast<size_t>(4 * c.terms));
    EXPECT_EQ(clp.ADS_POWER.fv().Real(), 0.0);
    EXPECT_EQ(clp.ADS_POWER.LOWER.Real(), 0.0);
    EXPECT_EQ(clp.ADS_POWER.UPPER.Real(), 5.0);
    // The coefficient numbers' set, in both passes.
    const std::vector<std::string> passes = values(m, 1);
    // This must hold before passes[0] and passes[1] are read.
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0], passes[1]);
    EXPECT_EQ(clp.QZ_KADSCOEF_SET2.fv().SetSize(), 4);
  }
  // The millibar factor is an integer, as the table writes it.
  tekmo::Settings s = glhhwCase();
  classBasis(s, "Partial pressure");
  inClass(s, "PRESUNIT", "mbar");
  run(s);
  const auto m = made(classParameters());
  ASSERT_EQ(m.count(23), 1u);
  // The comparison of the real value in the loop cannot tell 100 from 100.0, so the recorded kind
  // is checked here.
  EXPECT_EQ(m.find(23)->second.kind, "integer");
  EXPECT_EQ(m.find(23)->second.value, "100");
}

// The class model's starting values: its terms and components, the fixed scales and bounds.
TEST_F(Glhhw, TheClassModelsScalesAndBounds) {
  // The NAN entries belong to the row without terms, which has no term 1 and no component A to
  // read. The loop moves on before it would compare them; a comparison with NAN could not succeed.
  struct Case {
    const char* what;
    std::function<void(tekmo::Settings&)> settings;
    int terms;
    std::vector<std::string> components;
    double termScale, scale, lower;  // KADTERMSCALE(1), ADSSCALE, CONCUSER("A").LOWER
  };
  // The inner lambda captures p by value because it outlives this call. The pointer stays valid
  // since string literals are passed. With A's exponent at 1, the two rows expect 100000 to the
  // given power as ADSSCALE: 100000 for power 1 and 1.0 for power 0.
  const auto power = [](const char* p) {
    return [p](tekmo::Settings& s) {
      oneTerm(s, "N/sqm");
      inClass(s, "ADS_POWER", p);
    };
  };
  // The rows made with this check that the lower bound of CONCUSER("A") is minus the offset over
  // the factor. For gauge bar that is -100000 / 100000 = -1.0; for a unit without an offset it is
  // 0.
  const auto unit = [](const char* u) { return [u](tekmo::Settings& s) { oneTerm(s, u); }; };
  const Case cases[] = {
      {"the sample", [](tekmo::Settings&) {}, 2, {"A", "B"}, 1.0, 1.0, 0.0},
      {"no term, per pascal",
       [](tekmo::Settings& s) {
         // oneTerm goes first because it sets the count to 1 and gives A an exponent. The
         // following lines take both back and leave the basis and the unit in place.
         oneTerm(s, "N/sqm");
         unset(s, "CLSPARAM(1).GLHHW(1).ADSPARAM(1).EXPONENT(\"A\")");
         unset(s, "CLSPARAM(1).GLHHW(1).ADSPARAM(1).ACTIVECOMPS");
         inClass(s, "NADSTERM", "0");
       },
       0,
       {},
       NAN,
       1.0,
       NAN},
      {"per pascal, power 1", power("1"), 1, {"A"}, 1.0, 100000.0, 0.0},
      {"per pascal, power 0", power("0"), 1, {"A"}, 1.0, 1.0, 0.0},
      {"bar", unit("bar"), 1, {"A"}, 1.0, 1.0, 0.0},
      {"gauge bar", unit("barg"), 1, {"A"}, 1.0, 1.0, -1.0},
      {"gauge psi", unit("psig"), 1, {"A"}, 1.0, 1.0, -14.503773758649924},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = glhhwCase();
    c.settings(s);
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    QZ_GLHHWCLSDIST& ad = adsorption();
    EXPECT_EQ(ad.ADSTERMSET.fv().SetSize(), c.terms);
    std::vector<std::string> components;
    for (const auto* e : ad.CONCUSER.Entries()) components.push_back(e->index.front());
    // The whole list is compared, order included, so B must follow A and neither may appear twice.
    EXPECT_EQ(components, c.components);
    EXPECT_EQ(ad.KADS.Entries().size(), static_cast<size_t>(c.terms));
    // There is an element for each term with each of the three components, also for those the term
    // does not use: 6 for two terms.
    EXPECT_EQ(ad.ADSCOMPDRVFORCETERM.Entries().size(), static_cast<size_t>(3 * c.terms));
    // The tolerance grows with the value, from 1e-9 at a scale of 1.0 to 1e-4 at 100000.
    EXPECT_NEAR(ad.ADSSCALE.fv().Real(), c.scale, 1e-9 * c.scale);
    EXPECT_EQ(ad.ADSSCALE.SPEC.Integer(), 4);
    // Without terms the lookups below would have no element to find.
    if (c.terms == 0) continue;
    EXPECT_NEAR(ad.KADTERMSCALE.FindElement(1)->fv().Real(), c.termScale, 1e-12);
    EXPECT_NEAR(ad.CONCUSER.FindElement("A")->LOWER.Real(), c.lower, 1e-12);
  }
}

// A component of two terms is listed once and free in both; one in no term is fixed at 1.0; of two
// concentration types of the class's phase and basis, the later one stands.
TEST_F(Glhhw, TheClassModelsComponentsAndConcentrationType) {
  tekmo::Settings s = glhhwCase();
  set(s, "NCONCTYPE", "2");
  set(s, "ACTIVECONCTYPE(2, 1)", "Liquid");
  set(s, "ACTIVECONCTYPE(2, 2)", "Molarity");
  // The first concentration type is left as the sample has it, so both types now match the class.
  run(s);
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  QZ_GLHHWCLSDIST& ad = adsorption();
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ad.ADSCOMPDRVFORCETERM.FindElement(i, "A")->SPEC.Integer(), QZ_SPEC_FREE);
    // C is in neither term, whereas B is checked further down as fixed in term 1 and free in term
    // 2, whose list alone contains it.
    QZ_REALVARIABLE* c = ad.ADSCOMPDRVFORCETERM.FindElement(i, "C");
    EXPECT_EQ(c->SPEC.Integer(), QZ_SPEC_FIXED);
    EXPECT_EQ(c->fv().Real(), 1.0);
  }
  EXPECT_EQ(ad.ADSCOMPDRVFORCETERM.FindElement(1, "B")->SPEC.Integer(), QZ_SPEC_FIXED);
  EXPECT_EQ(ad.ADSCOMPDRVFORCETERM.FindElement(2, "B")->SPEC.Integer(), QZ_SPEC_FREE);
  // Each matching type is assigned in turn, so the record holds "1" and then "2", and the second
  // assignment is the value that remains.
  EXPECT_EQ(values(made(ad), 6), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(ad.ICLSCONCTYPE.fv().Integer(), 2);
  for (const auto& eq : ad.Equations().equations()) {
    if (eq.name == "QZ_Eqn3") {
      // The printed equation must refer to the second type, which shows that the index chosen at
      // the start is the one the equation uses.
      EXPECT_NE(tekmo::printStated(eq, &reactor()).find("DRVFORCE(2)"), std::string::npos);
    }
  }
}

// The class model's equations over a table of cases: the names in order, every row's tree and
// registration against the rows file, and the groups 45 to 48.
TEST_F(Glhhw, TheClassModelsEquations) {
  // names lists each stated equation, repeats included, while rows names a row of the rows file
  // once and leaves the repeats to sets. In the sample the single row QZ_Eqn4 stands for the three
  // pairs (1, A), (2, A) and (2, B).
  struct Case {
    const char* what;
    std::function<void(tekmo::Settings&)> settings;
    std::vector<std::string> names;
    std::vector<const char*> rows;
    Sets sets;
  };
  const std::string term = "CLSPARAM(1).GLHHW(1).ADSPARAM(";
  const Sets sample{{"ADSTERMSET", ints({1, 2})},
                    {"ACTIVECOMPS", texts({"A", "B"})},
                    {"CLASSTYPE", ints({1})},
                    {term + "1).ACTIVECOMPS", texts({"A"})},
                    {term + "2).ACTIVECOMPS", texts({"A", "B"})}};
  // B occurs only in term 2, so emptying that list also reduces the class's ACTIVECOMPS to A.
  Sets empty = sample;
  empty[term + "2).ACTIVECOMPS"] = texts({});
  empty["ACTIVECOMPS"] = texts({"A"});
  // Two equations for each term, in term order. They come first in each row that has terms.
  const std::vector<std::string> constants{"LnKadsTerm", "KadsTerm", "LnKadsTerm", "KadsTerm"};
  // The tail is appended to a copy, so constants is the same for each row that uses it.
  const auto with = [&](std::vector<std::string> tail) {
    std::vector<std::string> all = constants;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  const Case cases[] = {
      {"the sample, standard in small letters",
       [](tekmo::Settings& s) { set(s, "POWMETHOD", "standard"); },
       with({"QZ_Eqn3", "QZ_Eqn3", "QZ_Eqn4", "QZ_Eqn4", "QZ_Eqn4", "AdsExpressTerm"}),
       {"QZ_Eqn3", "QZ_Eqn4", "AdsExpressTerm"},
       sample},
      {"power procedure",
       [](tekmo::Settings& s) { set(s, "POWMETHOD", "Procedure"); },
       with({"QZ_Eqn3", "QZ_Eqn3", "QZ_Eqn5[1]", "QZ_Eqn5[1]", "QZ_Eqn5[1]", "AdsExpressTerm"}),
       {"QZ_Eqn3", "AdsExpressTerm"},
       sample},
      {"a term without components",
       [](tekmo::Settings& s) {
         set(s, "POWMETHOD", "Standard");
         // The term still exists with an empty list, so its two constants are still stated. Only
         // the pair (1, A) is left, which gives one QZ_Eqn3 and one QZ_Eqn4.
         inClass(s, "ADSPARAM(2).ACTIVECOMPS", "");
       },
       with({"QZ_Eqn3", "QZ_Eqn4", "AdsExpressTerm"}),
       {"QZ_Eqn3", "QZ_Eqn4", "AdsExpressTerm"},
       empty},
      {"no term",
       [](tekmo::Settings& s) {
         // With no term at all the constants disappear too, and QZ_Eqn6 is the one equation
         // expected.
         unset(s, "CLSPARAM(1).GLHHW(1).ADSPARAM(1).ACTIVECOMPS");
         unset(s, "CLSPARAM(1).GLHHW(1).ADSPARAM(2).ACTIVECOMPS");
         inClass(s, "NADSTERM", "0");
       },
       {"QZ_Eqn6"},
       {"QZ_Eqn6"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = glhhwCase();
    c.settings(s);
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    QZ_GLHHWCLSDIST& ad = adsorption();
    EXPECT_EQ(names(ad), c.names);
    EXPECT_EQ(stated(ad), static_cast<int>(c.names.size()));
    Expected e(c.sets);
    // The flag in Value is true for a number and false for a name, as with IRXN in the rate
    // model's test.
    const Binding at{{"ICLS", Value{true, "1"}}, {"ISUBCLS", Value{true, "1"}}, {"ICFG", Value{true, "1"}}};
    // Each term's two constants, term by term.
    if (c.sets.count("ADSTERMSET")) {
      for (const std::string& i : c.sets.at("ADSTERMSET").values) {
        // The copy keeps the binding of i out of the rows added after this loop. This local name
        // hides the path prefix declared above.
        Binding term = at;
        term["i"] = Value{true, i};
        // Adding both rows for one i at a time gives LnKadsTerm, KadsTerm for term 1 and then for
        // term 2, the order in which the model states them.
        e.add(glhhwRows(), {"LnKadsTerm", "KadsTerm"}, term);
      }
    }
    for (const char* row : c.rows) e.add(glhhwRows()[row], at);
    expectStated(ad.Equations(), &ad, {&glhhwRows()}, e);
    for (const auto& eq : ad.Equations().equations()) {
      // The exact names are tested before the prefix, because QZ_Eqn3 and QZ_Eqn6 would match
      // "QZ_Eqn" as well and be given 47. rfind with position 0 matches only at the start, which
      // leaves QZ_Eqn4 and QZ_Eqn5[1] for 47 and the two constants for 45.
      const int want = eq.name == "QZ_Eqn6" || eq.name == "AdsExpressTerm" ? 48
                       : eq.name == "QZ_Eqn3"                              ? 46
                       : eq.name.rfind("QZ_Eqn", 0) == 0                   ? 47
                                                                           : 45;
      EXPECT_EQ(eq.offset, want) << eq.name;
    }
  }
}

// With the power procedure, the sites' numbers: one per (term, component) pair of the class model,
// one per forward and reverse component of the rate model.
TEST_F(Glhhw, ThePowerProcedureSites) {
  tekmo::Settings s = glhhwCase();
  set(s, "POWMETHOD", "Procedure");
  reaction(s, "REVERSIBLE", "Yes");
  reaction(s, "REVPARAMCALC", "Automatic");
  // A quote ends each entry of a list: "B\"" holds one component and "A\"B\"" holds two.
  reaction(s, "ACTIVECOMPSREV", "B\"");
  run(s);
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  const auto sites = [&](const QZ_ModelType& object) {
    std::vector<std::string> out;
    // The event's context is compared as a bare address, and a base part may lie at another
    // address than the whole object. The cast therefore goes to QZ_Containable first.
    const void* self = static_cast<const QZ_Containable*>(&object);
    // Starting at countedFrom leaves out the events recorded before the part of the run that is
    // counted.
    for (size_t i = report.countedFrom; i < tekmo::recorder().events().size(); ++i) {
      const tekmo::Event& e = tekmo::recorder().events()[i];
      if (e.kind == tekmo::EventKind::Procedure && e.outcome == "equation" && e.context == self)
        out.push_back(e.name + " " + std::to_string(e.number));
    }
    return out;
  };
  // The three entries are the pairs (1, A), (2, A) and (2, B). They share one number because it
  // belongs to the call's place in the model, not to the pair.
  EXPECT_EQ(sites(adsorption()), std::vector<std::string>(3, "QZ_Eqn5[1] 355555536"));
  EXPECT_EQ(sites(rate()), (std::vector<std::string>{"QZ_Eqn8[1] 355578720", "QZ_Eqn17[1] 355582528"}));
}

// The rate model's starting values, case by case: (number, value) with relative 1e-12, and the
// statements not made.
TEST_F(Glhhw, TheRateModelsStartingValues) {
  using Case = layer::StartingCase;
  // The expected value of statement 21 is 100000 raised to the sum of the exponents: 1 for A and
  // 0.5 for B give 100000^1.5, about 3.16e7.
  const auto pressure = [](tekmo::Settings& s) {
    reaction(s, "CBASIS", "Partial pressure");
    reaction(s, "PRESUNIT", "N/sqm");
    reaction(s, "ACTIVECOMPS", "A\"B\"");
    reaction(s, "EXPONENT(\"B\")", "0.5");
  };
  const Case cases[] = {
      {"irreversible",
       [](tekmo::Settings&) {},
       {{6, 1.0}, {7, 0.0}, {31, 1.0}, {32, 0.0}, {33, 0.0}},
       {14, 21, 23, 24, 25, 26, 27, 28, 29, 30}},
      {"automatic",
       [](tekmo::Settings& s) {
         reaction(s, "REVERSIBLE", "Yes");
         reaction(s, "REVPARAMCALC", "Automatic");
       },
       {{26, 1.0}, {27, 1.0}},
       {23, 24, 25, 31, 32, 33}},
      {"user-specified",
       [](tekmo::Settings& s) {
         reaction(s, "REVERSIBLE", "Yes");
         reaction(s, "REVPARAMCALC", "User-Specified");
         // The forward constant starts at exp(1) from this AF. The reverse one starts at exp(-10)
         // because AR is left at its own start of -10.
         reaction(s, "GLHHW(1).AF", "1");
       },
       {{23, std::exp(1.0)}, {24, std::exp(-10.0)}},
       {14, 26, 27, 28, 31, 32, 33}},
      {"exponents 1 and 0.5 per pascal", pressure, {{21, std::pow(100000.0, 1.5)}}, {}},
      {"offset at the threshold",
       [](tekmo::Settings& s) {
         reaction(s, "CBASIS", "Partial pressure");
         // Exactly 0.001 does not count as an offset, so statement 18 is not made. The next row's
         // 0.0011 does, and with a factor of 2 it gives -0.0011 / 2 = -0.00055.
         reaction(s, "CONCUNITCONV2", "0.001");
       },
       {},
       {18}},
      {"offset above the threshold",
       [](tekmo::Settings& s) {
         reaction(s, "CBASIS", "Partial pressure");
         reaction(s, "CONCUNITCONV2", "0.0011");
         reaction(s, "CONCUNITCONV1", "2");
       },
       {{18, -0.00055}},
       {}},
      {"standard in small letters",
       [](tekmo::Settings& s) {
         // The temperature is set on the reactor's own values, not on the reaction. The 100 enters
         // as 373.15 K: about 1000 * 373.15 * exp(-10000 / (8.3143 * 373.15)) = 14861.
         put(s.values, "IRXNMODEL(1).T", "100");
         reaction(s, "KMETHOD", "standard");
         reaction(s, "PRE_EXP", "1000");
         reaction(s, "TEMP_EXP", "1");
         reaction(s, "ACT_ENERGY", "0.01");
       },
       {{15, 14861.371504262612}},
       {16, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = glhhwCase();
    c.settings(s);
    run(s);
    expectStartingValues(rate(), c);
  }
  // Automatic reverse constants: the equilibrium submodel names the configuration.
  tekmo::Settings s = glhhwCase();
  reaction(s, "REVERSIBLE", "Yes");
  reaction(s, "REVPARAMCALC", "Automatic");
  run(s);
  const auto m = made(rate());
  EXPECT_EQ(values(m, 5), (std::vector<std::string>{"{1}", "{1}"}));
  // The lookup is asserted first because the next line dereferences it.
  ASSERT_NE(rate().EQUILCALC.FindElement(1), nullptr);
  EXPECT_EQ(rate().EQUILCALC.FindElement(1)->IRXNCFG.fv().String(), std::string("CFG1"));
  EXPECT_EQ(m.count(14), 1u);
}

// The reaction model's own zero starts of KREV, DRVFORCETERMREV and RATE stand over the rate model's.
TEST_F(Glhhw, TheReactionModelsZeroStartsStand) {
  run(glhhwCase());
  const auto m = made(rate());
  for (int number : {32, 33, 34}) {
    ASSERT_EQ(m.count(number), 1u) << number;
    // The outcome only has to begin with "overridden"; whatever text follows is not compared.
    EXPECT_EQ(m.find(number)->second.outcome.rfind("overridden", 0), 0u) << number;
  }
  // These two have no competing start, so the rate model's own values must be taken.
  for (int number : {15, 22}) EXPECT_EQ(m.find(number)->second.outcome, "accepted") << number;
}

// The rate model's equations over a table of cases.
TEST_F(Glhhw, TheRateModelsEquations) {
  struct Case {
    const char* what;
    std::function<void(tekmo::Settings&)> settings;
    std::vector<std::string> names;
    std::vector<const char*> rows;
    Sets sets;
  };
  // REVPARAMCALC is left to each row, since it decides between the automatic and the
  // user-specified reverse equations.
  const auto reverse = [](tekmo::Settings& s) {
    reaction(s, "REVERSIBLE", "Yes");
    reaction(s, "ACTIVECOMPSREV", "B\"");
  };
  // ACTIVECOMPS holds the forward and reverse components together, while the two E. sets keep them
  // apart. In ab that makes {A, B} from A forward and B reverse, hence two ConcU equations there.
  const Sets a{
      {"ACTIVECOMPS", texts({"A"})}, {"E.ACTIVECOMPS", texts({"A"})}, {"E.ACTIVECOMPSREV", texts({})}};
  Sets ab = a;
  ab["ACTIVECOMPS"] = texts({"A", "B"});
  ab["E.ACTIVECOMPSREV"] = texts({"B"});
  const std::vector<std::string> irreversible{"QZ_Eqn19", "QZ_Eqn20", "QZ_Eqn21", "ReactionRate"};
  // This local lambda hides the fixture's function of the same name, which is why the loop below
  // calls this->names.
  const auto names = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const Case cases[] = {
      {"the sample",
       [](tekmo::Settings&) {},
       names({"RateConstant", "ConcU", "QZ_Eqn7", "DFTerm"}, irreversible),
       {"RateConstant (standard)", "ConcU", "QZ_Eqn7", "DFTerm", "QZ_Eqn19", "QZ_Eqn20", "QZ_Eqn21",
        "ReactionRate (volume)"},
       a},
      {"automatic",
       [&](tekmo::Settings& s) {
         reverse(s);
         reaction(s, "REVPARAMCALC", "Automatic");
       },
       {"RateConstant", "ConcU", "ConcU", "QZ_Eqn7", "DFTerm", "QZ_Eqn13", "QZ_Eqn14", "QZ_Eqn15", "QZ_Eqn16",
        "DFTermrev", "ReactionRate"},
       {"RateConstant (standard)", "ConcU", "QZ_Eqn7", "DFTerm", "QZ_Eqn13", "QZ_Eqn14", "QZ_Eqn15",
        "QZ_Eqn16", "DFTermrev", "ReactionRate (volume)"},
       ab},
      {"user-specified, catalyst, reference",
       [&](tekmo::Settings& s) {
         reverse(s);
         reaction(s, "REVPARAMCALC", "User-Specified");
         perCatalystWeight(s);
         reaction(s, "KMETHOD", "Reference");
       },
       {"RateConstant", "ConcU", "ConcU", "QZ_Eqn7", "DFTerm", "DFConst", "DFConstRev", "RateConstantRev",
        "QZ_Eqn16", "DFTermrev", "ReactionRate"},
       {"RateConstant (reference)", "ConcU", "QZ_Eqn7", "DFTerm", "DFConst", "DFConstRev", "RateConstantRev",
        "QZ_Eqn16", "DFTermrev", "ReactionRate (catalyst)"},
       ab},
      {"partial pressure per pascal",
       [](tekmo::Settings& s) {
         reaction(s, "CBASIS", "Partial pressure");
         reaction(s, "PRESUNIT", "N/sqm");
       },
       names({"RateConstantP", "ConcU", "QZ_Eqn7", "DFTerm"}, irreversible),
       {"RateConstantP (standard)", "ConcU", "QZ_Eqn7", "DFTerm", "QZ_Eqn19", "QZ_Eqn20", "QZ_Eqn21",
        "ReactionRate (volume)"},
       a},
      {"partial pressure per pascal, reference, fixed otherwise",
       [](tekmo::Settings& s) {
         reaction(s, "CBASIS", "Partial pressure");
         reaction(s, "PRESUNIT", "N/sqm");
         reaction(s, "KMETHOD", "Reference");
       },
       names({"RateConstantP", "ConcU", "QZ_Eqn7", "DFTerm"}, irreversible),
       {"RateConstantP (reference)", "ConcU", "QZ_Eqn7", "DFTerm", "QZ_Eqn19", "QZ_Eqn20", "QZ_Eqn21",
        "ReactionRate (volume)"},
       a},
      {"power procedure",
       [&](tekmo::Settings& s) {
         reverse(s);
         reaction(s, "REVPARAMCALC", "Automatic");
         set(s, "POWMETHOD", "Procedure");
       },
       {"RateConstant", "ConcU", "ConcU", "QZ_Eqn8[1]", "DFTerm", "QZ_Eqn13", "QZ_Eqn14", "QZ_Eqn15",
        "QZ_Eqn17[1]", "DFTermrev", "ReactionRate"},
       {"RateConstant (standard)", "ConcU", "DFTerm", "QZ_Eqn13", "QZ_Eqn14", "QZ_Eqn15", "DFTermrev",
        "ReactionRate (volume)"},
       ab},
      {"no active component",
       [](tekmo::Settings& s) { reaction(s, "ACTIVECOMPS", ""); },
       names({"RateConstant", "DFTerm"}, irreversible),
       {"RateConstant (standard)", "DFTerm", "QZ_Eqn19", "QZ_Eqn20", "QZ_Eqn21", "ReactionRate (volume)"},
       {{"ACTIVECOMPS", texts({})}, {"E.ACTIVECOMPS", texts({})}, {"E.ACTIVECOMPSREV", texts({})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = glhhwCase();
    c.settings(s);
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    EXPECT_EQ(this->names(rate()), c.names);
    EXPECT_EQ(stated(rate()), static_cast<int>(c.names.size()));
    // The row is const, so the set common to all rows is added to a copy.
    Sets sets = c.sets;
    sets["REACTIONTYPE"] = ints({1});
    // The closing 66 and 71 are the first and last group offsets of this model type, the same
    // block that group_offsets_test.cpp expects for GLHHWRXNRATE.
    layer::expectRateRows(rate(), glhhwRows(), c.rows, sets,
                          {{"IRXN", Value{false, "R1"}},
                           {"ICFG", Value{true, "1"}},
                           {"ICLS", Value{true, "1"}},
                           {"ISUBCLS", Value{true, "1"}},
                           {"PHASE", Value{false, "Liquid"}}},
                          66, 71);
  }
}

// A reaction of a sub-class its class does not hold finds no adsorption model: its rate is neither
// started nor stated, both interpreters alike, and the miss is on record. With the sub-class there,
// the rate is stated. A class whose phase and basis no concentration type has keeps ICLSCONCTYPE and
// states no concentration on the converter it does not find.
TEST_F(Glhhw, WhatTheModelsDoNotFindIsSkippedAndRecorded) {
  // tekmo refuses a sub-class its class lacks and a basis no concentration type has: here a host
  // takes them after a first run.
  std::string why;
  {
    SCOPED_TRACE("sub-class 2 of one");
    run(glhhwCase(), [&](QZ_VORTA3&) {
      // The change is made between the two runs. A failed ASSERT here leaves only the lambda, not
      // the test.
      ASSERT_TRUE(present(configuration().RXNCLS.FindElement("R1", 2))->SetUserText("2", &why)) << why;
    });
    // Without this check an empty problem list would let the loop below pass without testing
    // anything.
    ASSERT_FALSE(report.problems.empty());
    // Every problem must name the missing sub-class, so an unrelated one fails the test.
    for (const std::string& p : report.problems) EXPECT_NE(p.find("GLHHW(2) that "), std::string::npos) << p;
    const auto m = made(rate());
    EXPECT_EQ(m.count(34), 0u);
    const auto stated = names(rate());
    EXPECT_EQ(std::count(stated.begin(), stated.end(), "ReactionRate"), 0);
    // The local variable stated hides the fixture's function, hence this->.
    EXPECT_EQ(this->stated(rate()), static_cast<int>(stated.size()));
    // The sample's eight rate equations less ReactionRate.
    EXPECT_EQ(stated.size(), 7u);
  }
  {
    SCOPED_TRACE("sub-class 2 of two");
    tekmo::Settings s = glhhwCase();
    set(s, "RXNCLS(\"R1\", 2)", "2");
    set(s, "CLSPARAM(1).NSUBCLS", "2");
    set(s, "CLSPARAM(1).NSUBCLS.UPPER", "2");
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    EXPECT_EQ(made(rate()).count(34), 1u);
    const auto stated = names(rate());
    EXPECT_EQ(std::count(stated.begin(), stated.end(), "ReactionRate"), 1);
    for (const auto& eq : rate().Equations().equations()) {
      if (eq.name == "ReactionRate") {
        // The rate must use the adsorption expression of sub-class 2; the one of sub-class 1 also
        // exists and would give a valid equation.
        EXPECT_NE(tekmo::printStated(eq, &reactor()).find("CLSDIST(1).GLHHW(2).ADSEXPRESS"),
                  std::string::npos);
      }
    }
  }
  {
    SCOPED_TRACE("no concentration type of the class's basis");
    // The type the first run found stays where no statement finds another: cleared, as a new
    // distribution holds none.
    run(glhhwCase(), [&](QZ_VORTA3&) {
      ASSERT_TRUE(classParameters().CBASIS.SetUserText("Mass fraction", &why)) << why;
      // Without this reset the index from the first run would remain, and QZ_Eqn3 would still find
      // its converter.
      ASSERT_TRUE(adsorption().ICLSCONCTYPE.SetUserText("0", &why)) << why;
    });
    ASSERT_FALSE(report.problems.empty());
    // The index stays 0, and no converter has that number, so each recorded problem must be this
    // lookup.
    for (const std::string& p : report.problems) EXPECT_NE(p.find("DRVFORCE(0)"), std::string::npos) << p;
    QZ_GLHHWCLSDIST& ad = adsorption();
    EXPECT_EQ(made(ad).count(6), 0u);
    const auto stated = names(ad);
    EXPECT_EQ(std::count(stated.begin(), stated.end(), "QZ_Eqn3"), 0);
    EXPECT_EQ(this->stated(ad), static_cast<int>(stated.size()));
  }
}

// The sample as a new user runs it: ten class equations, eight rate equations, nothing amiss.
TEST_F(Glhhw, TheSampleStatesTenAndEightEquations) {
  run(glhhwCase());
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  // Four constants, two QZ_Eqn3, three QZ_Eqn4 and AdsExpressTerm make ten. The eight of the rate
  // model are RateConstant, ConcU, QZ_Eqn7, DFTerm, QZ_Eqn19 to QZ_Eqn21 and ReactionRate.
  EXPECT_EQ(stated(adsorption()), 10);
  EXPECT_EQ(stated(rate()), 8);
}

}  // namespace
