// The reaction utilities in the heats sample (tests/data/reactor_heats_case.json: the power-law sample
// with heats of reaction and R1 reversible with automatic reverse constants): the statements of the
// stoichiometry and adsorption entries and of the two submodels held against their rows
// (tests/data/reaction_*_statements.tsv), the submodels' equations against
// tests/data/reaction_utilities.rows over tables of cases, and residuals at hand-computed points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/evaluate.h"
#include "host/flowsheet.h"
#include "host/print.h"
#include "models/reactions/power_law/powerlawrxnrate.h"
#include "models/reactions/utilities/adsparam.h"
#include "models/reactions/utilities/calcdhrxn.h"
#include "models/reactions/utilities/calckeq.h"
#include "models/reactions/utilities/cstoichparam.h"
#include "tests/reactions/reaction_layer_case.h"
#include "tests/support/equation_rows.h"
#include "tests/support/tekmo_process.h"
#include "tests/support/values.h"

// Runs the reactor model on edited copies of one sample case and compares what its reaction
// submodels assign and state with tables of expected rows. Most tests load the case, change its
// settings, call run, and only then take references to the live submodels, since settings edited
// after the run would not reach it. Recorded assignments are compared statement by statement,
// equations by name, count and row, and a few equations by their residual after numbers are placed
// on the live objects. The adsorption test builds its object from a factory instead, and the last
// test goes through the command line.
extern "C" IUnknown* ADSPARAMFactory();

namespace {

using namespace testsupport::rows;
using layer::put;

// The file is read on the first call and shared by the later tests. Several submodels use the same
// equation name, so a row's key may carry a suffix such as "(heats)" or "(equilibrium)" that the
// stated equation lacks.
const RowFile& utilityRows() {
  static const RowFile f("reaction_utilities.rows");
  return f;
}

tekmo::Settings heatsCase() {
  return tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/reactor_heats_case.json");
}
// Writes to the first global structure of the case, so the case must hold at least one. Values of
// the reactor itself go to s.values instead.
void set(tekmo::Settings& s, const std::string& name, const std::string& value) {
  put(s.globalStructures.front().values, name, value);
}
// Builds the full path from its parts: reaction(s, "R1", "DHOPT", v) sets RXNPARAM("R1").DHOPT.
void reaction(tekmo::Settings& s, const char* r, const std::string& member, const std::string& value) {
  set(s, "RXNPARAM(\"" + std::string(r) + "\")." + member, value);
}
// The name must match exactly, with its quotes and the space after the comma; a name that matches
// nothing leaves the case unchanged.
void drop(tekmo::Settings& s, const std::string& name) {
  auto& v = s.globalStructures.front().values;
  std::erase_if(v, [&](const tekmo::Settings::Value& x) { return x.name == name; });
}
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
// Simple properties: the heats read the configuration model's temperature, which no equation of the
// reactor states; the user gives it.
void simpleProperties(tekmo::Settings& s) {
  set(s, "PROPOPTION", "Simple");
  // This path starts at the reactor, not at the configuration structure, hence put on s.values
  // rather than set.
  put(s.values, "IRXNCFGMODEL(1).T.SPEC", "Fixed");
}

// The case tables hold callables that receive a Utilities& and call model(), keq() and cfg() on
// it. Protected members could not be reached that way, so the accessors are public and model is
// made public again.
class Utilities : public layer::LayerTest {
 public:
  using layer::LayerTest::model;
  QZ_CALCDHRXN& heat() const { return *present(configurationModel().CALCDHRXN.FindElement(1)); }
  // Follows R1's rate distribution to its power-law model and on to that model's equilibrium
  // submodel, so it serves only cases where R1 has both.
  QZ_CALCKEQ& keq() const {
    return *present(present(distribution("R1").POWERLAW.FindElement(1))->EQUILCALC.FindElement(1));
  }
  // The live structure after a run, as opposed to the settings that set() edits before it.
  QZ_KOBRXNCFG& cfg() const {
    return *present(dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1")));
  }
  // Keeps the stated order and repeated names, so a comparison also catches a reordered or doubled
  // equation.
  static std::vector<std::string> names(QZ_ModelType& object) {
    std::vector<std::string> out;
    for (const auto& eq : object.Equations().equations()) out.push_back(eq.name);
    return out;
  }
  // Takes the first equation of that name. Where both reactions state it, as with "QZ_Eqn13", that
  // is R1's, because R1 comes first.
  static double residual(QZ_ModelType& object, const std::string& name) {
    const auto& eqs = object.Equations().equations();
    for (size_t at = 0; at < eqs.size(); ++at)
      if (eqs[at].name == name) {
        const tekmo::Evaluation v = tekmo::residualOf(object.Equations(), at);
        EXPECT_TRUE(v.ok) << v.error;
        return v.value;
      }
    // A missing name fails here, and the NaN then fails the caller's EXPECT_NEAR too, since no
    // comparison with NaN holds.
    ADD_FAILURE() << "no equation " << name;
    return NAN;
  }
};

// A coefficient per reaction gets code 4, and nothing else: two names give two codes with the values
// the case gave standing; an empty ACTIVERXN assigns nothing.
TEST_F(Utilities, StoichiometryEntriesFixNothingButTheirCoefficientsSpecifications) {
  tekmo::Settings s = heatsCase();
  drop(s, "CSTOICH(\"Liquid\", \"C\").COEF(\"R2\")");
  set(s, "CSTOICH(\"Liquid\", \"C\").ACTIVERXN", "");
  // The reported problems are left unchecked: the same edit takes from the heat equations a
  // coefficient they read, which AMissingCoefficientSkipsTheRowsThatReadIt covers.
  run(s);
  QZ_CSTOICHPARAM& b = *present(cfg().CSTOICH.FindElement("Liquid", "B"));
  EXPECT_EQ(settled(b), rows("reaction_cstoichparam_statements.tsv", {"1 \"R1\"", "1 \"R2\""}));
  // R1 makes B and R2 consumes it, hence +1 and -1.
  EXPECT_EQ(present(b.COEF.FindElement("R1"))->fv().Real(), 1.0);
  EXPECT_EQ(present(b.COEF.FindElement("R2"))->fv().Real(), -1.0);
  EXPECT_EQ(settled(*present(cfg().CSTOICH.FindElement("Liquid", "C"))), std::vector<std::string>{});
}

// Two adsorption components: all values, then all specifications, then the bounds; none for none.
TEST_F(Utilities, AdsorptionTermsAssignFourCompleteLoops) {
  // In these list texts a quote ends each name, so B"C" means B and C.
  for (const char* components : {R"(B"C")", ""}) {
    SCOPED_TRACE(components);
    testsupport::resetHost();
    auto* term = dynamic_cast<QZ_ADSPARAM*>(ADSPARAMFactory());
    ASSERT_NE(term, nullptr);
    // The list has to be in place before the assignments run, because their loops go over it.
    testsupport::setText(term->ACTIVECOMPS, components);
    term->SetDims();
    // Marks the end of the events recorded so far, so that the comparison below sees only those of
    // ExecuteAssignments.
    const size_t from = tekmo::recorder().events().size();
    {
      tekmo::Recorder::Scope scope("ExecuteAssignments", term);
      term->ExecuteAssignments(1, 0);
    }
    // The statement number is the outer loop: 1 "B", 1 "C", 2 "B" and so on to 4 "C", eight
    // entries. An order that finished B before starting C would fail.
    std::vector<std::string> reached;
    if (*components)
      for (int n = 1; n <= 4; ++n)
        for (const char* c : {"\"B\"", "\"C\""}) reached.push_back(std::to_string(n) + " " + c);
    EXPECT_EQ(testsupport::recordedBy(*term, 0, from), rows("reaction_adsparam_statements.tsv", reached));
    // With an empty list there is no element for C, so the values are read only when it exists.
    if (QZ_REALVARIABLE* c = term->EXPONENT.FindElement("C")) {
      EXPECT_EQ(c->fv().Real(), 0.0);
      EXPECT_EQ(c->LOWER.fv().Real(), -5.0);
      EXPECT_EQ(c->UPPER.fv().Real(), 5.0);
    }
    // The pointer from the factory is held raw, so its reference is given back by hand, after the
    // last use of term.
    term->Release();
  }
}

// The heat submodel's statements in the sample, and the holder's "Simple" standing over its own
// "Rigorous"; DHPROP's upper bound is raised, its lower one left.
TEST_F(Utilities, HeatStatementsAndTheHoldersPropertyOption) {
  for (const char* option : {"Rigorous", "Simple"}) {
    SCOPED_TRACE(option);
    tekmo::Settings s = heatsCase();
    set(s, "PROPOPTION", option);
    if (std::string(option) == "Simple") simpleProperties(s);
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    // The expected statements are the same under both options; only the value PROPOPTION ends with
    // tells them apart. There are 18 entries: 1, two for statement 2, twelve for 3 and 4, 5, and
    // two for 6.
    std::vector<std::string> reached = {"1", "2 \"R1\"", "2 \"R2\""};
    for (int n : {3, 4})
      for (const char* r : {"\"R1\"", "\"R2\""})
        for (const char* c : {"\"A\"", "\"B\"", "\"C\""})
          reached.push_back(std::to_string(n) + " " + r + " " + c);
    // Statement 6 yields the components that are neither reactant nor product: C for R1 (A -> B)
    // and A for R2 (B -> C).
    reached.insert(reached.end(), {"5", "6 \"R1\" = set {\"C\"}", "6 \"R2\" = set {\"A\"}"});
    EXPECT_EQ(settled(heat()), rows("reaction_calcdhrxn_statements.tsv", reached));
    EXPECT_EQ(std::string(heat().PROPOPTION.fv().String()), option);
    QZ_ENTH_MOL& dh = *present(heat().DHPROP.FindElement("R1"));
    EXPECT_EQ(dh.UPPER.fv().Real(), 10000.0);
    EXPECT_EQ(dh.LOWER.fv().Real(), -1000.0);
  }
}

// The heat equations of both reactions over a table of cases: the names in order, and every row's
// tree and registration.
TEST_F(Utilities, HeatEquationsFollowTheOptions) {
  struct Case {
    const char* what;
    std::function<void(tekmo::Settings&)> settings;
    std::vector<std::string> heat;  // group 40 per reaction, in order (procedure equations included)
    // Last and with a default, so that only the four-component case needs to give it.
    std::vector<std::string> components = {"A", "B", "C"};
  };
  // Turns R1 into A + B -> C and leaves R2 as B -> C. D is added to the component list without a
  // part in either reaction, so both have it as an inert.
  const auto twoToOne = [](tekmo::Settings& s) {
    s.components = {"A", "B", "C", "D"};
    reaction(s, "R1", "REACTANTS", R"(A"B")");
    reaction(s, "R1", "PRODUCTS", R"(C")");
    set(s, "CSTOICH(\"Liquid\", \"B\").COEF(\"R1\")", "-1");
    set(s, "CSTOICH(\"Liquid\", \"C\").ACTIVERXN", R"(R1"R2")");
    set(s, "CSTOICH(\"Liquid\", \"C\").COEF(\"R1\")", "1");
    // The vapour reference makes the expected procedure equations 9 and 10 in place of the
    // liquid's 11 and 12.
    reaction(s, "R1", "PHASE_DH", "vapor");
    reaction(s, "R2", "PHASE_DH", "vapor");
  };
  // Equations 15 and 23 belong to every case. The property option and reference phase choose the
  // pair before 15, and the property option and DHOPT choose what stands between 15 and 23.
  const Case cases[] = {
      {"rigorous, liquid",
       [](tekmo::Settings&) {},
       {"QZ_Eqn11[1]", "QZ_Eqn12[1]", "QZ_Eqn15", "QZ_Eqn21", "QZ_Eqn22", "QZ_Eqn23"}},
      {"simple",
       simpleProperties,
       {"QZ_Eqn13", "QZ_Eqn14", "QZ_Eqn15", "QZ_Eqn16", "QZ_Eqn17", "QZ_Eqn18", "QZ_Eqn23"}},
      {"user-specified",
       [](tekmo::Settings& s) {
         reaction(s, "R1", "DHOPT", "User-Specified");
         reaction(s, "R2", "DHOPT", "User-Specified");
       },
       {"QZ_Eqn11[1]", "QZ_Eqn12[1]", "QZ_Eqn15", "QZ_Eqn19", "QZ_Eqn20", "QZ_Eqn23"}},
      {"A + B -> C over four components, vapour reference",
       twoToOne,
       {"QZ_Eqn9[1]", "QZ_Eqn10[1]", "QZ_Eqn15", "QZ_Eqn21", "QZ_Eqn22", "QZ_Eqn23"},
       {"A", "B", "C", "D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = heatsCase();
    c.settings(s);
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    QZ_CALCDHRXN& h = heat();
    QZ_KOBRXNCFG& config = cfg();
    Sets sets{{"RXNSET", texts({"R1", "R2"})},
              {"ComponentList", texts(c.components)},
              {"ACTIVEPHASE", texts({"Liquid"})}};
    for (const char* r : {"R1", "R2"}) {
      // The sets come from the live configuration, so they reflect what the run settled on and not
      // only what the case asked for.
      QZ_KOBRXNPARAMUNION& e = *present(config.RXNPARAM.FindElement(r));
      std::vector<std::string> inerts;
      for (const std::string& x : c.components)
        if (!e.REACTANTS.fv().Contains(x.c_str()) && !e.PRODUCTS.fv().Contains(x.c_str()))
          inerts.push_back(x);
      // Both lists follow the order of the component list, whatever order the reaction's own text
      // has.
      std::vector<std::string> reactants, products;
      for (const std::string& x : c.components) {
        if (e.REACTANTS.fv().Contains(x.c_str())) reactants.push_back(x);
        if (e.PRODUCTS.fv().Contains(x.c_str())) products.push_back(x);
      }
      sets["REACTANTS(" + quoted(r) + ")"] = texts(reactants);
      sets["PRODUCTS(" + quoted(r) + ")"] = texts(products);
      sets["INERTS(" + quoted(r) + ")"] = texts(inerts);
    }
    Expected e(sets);
    std::vector<std::string> wanted;
    size_t mixtures = 0;
    const Binding phase{{"PHASE", Value{false, "Liquid"}}};
    for (const char* r : {"R1", "R2"}) {
      Binding at = phase;
      at["r"] = Value{false, r};
      for (const char* row :
           {"QZ_Eqn1 (heats)", "QZ_Eqn2", "QZ_Eqn3", "QZ_Eqn4 (heats)", "QZ_Eqn5 (heats)", "QZ_Eqn6"})
        e.add(utilityRows()[row], at);
      // One pair of rows per inert. With four components R1 has only D here, while R2 has A and D.
      for (const std::string& x : sets["INERTS(" + quoted(r) + ")"].values) {
        Binding inert = at;
        inert["c"] = Value{false, x};
        e.add(utilityRows()["QZ_Eqn7 (heats)"], inert).add(utilityRows()["QZ_Eqn8 (heats)"], inert);
      }
    }
    // Taken before the heat rows are added, so it counts the mixture equations alone: 16 for three
    // components.
    mixtures = e.list().size();
    for (const char* r : {"R1", "R2"}) {
      Binding at = phase;
      at["r"] = Value{false, r};
      // A bracketed name is a procedure equation and has no row to compare; it is still checked by
      // name and position through wanted.
      for (const std::string& name : c.heat)
        if (name.find('[') == std::string::npos) e.add(utilityRows()[name], at);
    }
    // Every name in order: both reactions' mixtures, then both reactions' heats.
    for (size_t i = 0; i < mixtures; ++i) wanted.push_back(e.list()[i].row->stated);
    // Both reactions state the same heat equations. In the first case that gives 16 + 2 * 6 = 28
    // names.
    for (int twice = 0; twice < 2; ++twice) wanted.insert(wanted.end(), c.heat.begin(), c.heat.end());
    EXPECT_EQ(names(h), wanted);
    EXPECT_EQ(stated(h), static_cast<int>(wanted.size()));
    expectStated(h.Equations(), &h, {&utilityRows()}, e);
    // Two reactions with 2 + 2 * 4 equations each make 20.
    if (c.components.size() == 4) {
      EXPECT_EQ(mixtures, 20u) << "2 + 2n per reaction";
    }
  }
}

// A coefficient the configuration lacks: the rows that read it are skipped in both interpreters, the
// miss is on record and the counts agree.
TEST_F(Utilities, AMissingCoefficientSkipsTheRowsThatReadIt) {
  tekmo::Settings s = heatsCase();
  drop(s, "CSTOICH(\"Liquid\", \"C\").COEF(\"R2\")");
  set(s, "CSTOICH(\"Liquid\", \"C\").ACTIVERXN", "");
  run(s);
  // Without at least one problem the loop below would check nothing and pass.
  ASSERT_FALSE(report.problems.empty());
  for (const std::string& p : report.problems) EXPECT_NE(p.find("COEF"), std::string::npos) << p;
  QZ_CALCDHRXN& h = heat();
  const auto stated = names(h);
  // The local variable hides the fixture's method of the same name, hence this->.
  EXPECT_EQ(this->stated(h), static_cast<int>(stated.size()));
  // The full sample states 28 equations; two skipped rows leave 26.
  EXPECT_EQ(stated.size(), 26u) << "R2's QZ_Eqn2 and QZ_Eqn5 skipped";
}

// "QZ_Eqn13" at a hand-computed point: 1000000 * 0.002 = (0.5 * 2 * 10 * 100) * 2.
TEST_F(Utilities, TheSensibleEnthalpyVanishesAtItsHandComputedValue) {
  tekmo::Settings s = heatsCase();
  set(s, "PROPOPTION", "Simple");
  run(s);
  QZ_CALCDHRXN& h = heat();
  // A and B each contribute 0.5 * 2 * 10 * 100 = 1000 and C, at zero, nothing, so both sides come
  // to 2000.
  for (const auto& [c, z] : {std::pair{"A", 0.5}, std::pair{"B", 0.5}, std::pair{"C", 0.0}}) {
    testsupport::setNumber(h.ZREAC.FindElement("R1", c), z);
    testsupport::setNumber(h.CPMC.FindElement(c), 2.0);
    testsupport::setNumber(h.MWC.FindElement(c), 10.0);
  }
  // The factor 100 is this temperature less the reference of 25 set on the next line.
  testsupport::setNumber(&h.T, 125.0);
  testsupport::setNumber(&present(cfg().RXNPARAM.FindElement("R1"))->TREF_DH, 25.0);
  testsupport::setNumber(h.HREAC.FindElement("R1"), 0.002);
  EXPECT_NEAR(residual(h, "QZ_Eqn13"), 0.0, 1e-9);
}

// The equilibrium constant's equations by method, the statements that go with them, and the names
// no equation reads.
TEST_F(Utilities, EquilibriumEquationsFollowTheMethod) {
  struct Case {
    const char* what;
    std::function<void(tekmo::Settings&)> settings;
    // Names as stated, repeats and bracketed procedure equations included, whereas rows holds
    // table keys: "QZ_Eqn7" is stated twice but needs one key, and bracketed names have none.
    std::vector<std::string> names;
    std::vector<const char*> rows;
    bool equimolar;  // statement 11 runs
  };
  const auto rigorous = [](const char* ions) {
    return [ions](tekmo::Settings& s) {
      reaction(s, "R1", "KEQMETHOD", "RIGOROUS");
      reaction(s, "R1", "HASIONS", ions);
    };
  };
  const Case cases[] = {
      {"correlation",
       [](tekmo::Settings&) {},
       {"QZ_Eqn1", "LnKeqTermCorr", "KeqTermCorr"},
       {"QZ_Eqn1 (equilibrium)", "LnKeqTermCorr", "KeqTermCorr"},
       false},
      {"rigorous with simple properties",
       [&](tekmo::Settings& s) {
         // Rigorous equilibrium needs rigorous properties as well: under "Simple" the expected
         // equations are those of the correlation.
         rigorous("no")(s);
         simpleProperties(s);
       },
       {"QZ_Eqn1", "LnKeqTermCorr", "KeqTermCorr"},
       {"QZ_Eqn1 (equilibrium)", "LnKeqTermCorr", "KeqTermCorr"},
       false},
      {"ideal gas",
       rigorous("no"),
       {"QZ_Eqn1", "QZ_Eqn4[1_1]", "QZ_Eqn4[1_2]", "QZ_Eqn4[1_3]", "QZ_Eqn5", "LnKeqTermRig", "QZ_Eqn10"},
       {"QZ_Eqn1 (equilibrium)", "QZ_Eqn5 (equilibrium)", "LnKeqTermRig", "QZ_Eqn10 (capped)"},
       true},
      {"ions",
       rigorous("Yes"),
       {"QZ_Eqn1", "QZ_Eqn7", "QZ_Eqn7", "QZ_Eqn8", "LnKeqTermRigElec[1]", "QZ_Eqn10"},
       {"QZ_Eqn1 (equilibrium)", "QZ_Eqn7 (equilibrium)", "QZ_Eqn8 (equilibrium)",
        "QZ_Eqn10 (from the routine)"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = heatsCase();
    c.settings(s);
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    QZ_CALCKEQ& k = keq();
    EXPECT_EQ(names(k), c.names);
    EXPECT_EQ(stated(k), static_cast<int>(c.names.size()));
    // TAKING holds the components with a part in R1. It has two members, which is why the ions
    // case states "QZ_Eqn7" twice.
    Expected e({{"TAKING", texts({"A", "B"})}, {"ComponentList", texts({"A", "B", "C"})}});
    const Binding at{{"IRXN", Value{false, "R1"}}, {"PHASE", Value{false, "Liquid"}}};
    for (const char* row : c.rows) e.add(utilityRows()[row], at);
    expectStated(k.Equations(), &k, {&utilityRows()}, e);
    for (const auto& eq : k.Equations().equations())
      for (const char* unread : {"HR_TO_S", "P_REF", "EPS"})
        EXPECT_EQ(tekmo::printStated(eq, &k).find(unread), std::string::npos) << eq.name;

    // One key stands for statements 1 to 6, then come three loops over the components and
    // statement 10: eleven entries, or fourteen when statement 11 runs as well.
    std::vector<std::string> reached = {"1-6"};
    for (int n : {7, 8, 9})
      for (const char* i : {"\"A\"", "\"B\"", "\"C\""}) reached.push_back(std::to_string(n) + " " + i);
    reached.push_back("10 = real 25");
    // An equal share for each of the three components, 1/3.
    if (c.equimolar)
      for (const char* i : {"\"A\"", "\"B\"", "\"C\""})
        reached.push_back(std::string("11 ") + i + " = real 0.3333333333333333");
    EXPECT_EQ(settled(k), rows("reaction_calckeq_statements.tsv", reached));
  }
}

// Residuals at hand-computed points: the correlation below and at its cap, the ideal-gas logarithm,
// and the routine's constant above and below the cap.
TEST_F(Utilities, EquilibriumResiduals) {
  struct Case {
    const char* what;
    std::function<void(tekmo::Settings&)> settings;
    std::function<void(Utilities&)> values;
    std::vector<const char*> vanishing;
  };
  // Sets the constant and its logarithm separately on the reaction model, so a case can choose a
  // pair that is not exactly K and ln K. The parameters are captured by value because the callable
  // outlives this call.
  const auto keqs = [](double keqValue, double lnKeq) {
    return [=](Utilities& t) {
      testsupport::setNumber(t.model().KEQ.FindElement("R1"), keqValue);
      testsupport::setNumber(t.model().LNKEQ.FindElement("R1"), lnKeq);
    };
  };
  const auto coefficientA = [](double a) {
    return [a](Utilities& t) {
      testsupport::setNumber(present(t.cfg().RXNPARAM.FindElement("R1"))->KEQCOEF.FindElement(1, 1), a);
    };
  };
  // Copies both callables into the result, since the originals are temporaries, and applies f
  // before g.
  const auto both = [](auto f, auto g) { return [=](Utilities& t) { f(t), g(t); }; };
  const auto ions = [](tekmo::Settings& s) {
    reaction(s, "R1", "KEQMETHOD", "Rigorous");
    reaction(s, "R1", "HASIONS", "Yes");
  };
  // With a coefficient of 5, ln K is 5 and K is exp(5) = 148.41. With 40, the logarithm stops at
  // 35 and the constant at 1e15; these are two separate limits, as ln 1e15 is about 34.54. The
  // routine's equation must still vanish at 1e16 with its true logarithm, 36.84.
  const Case cases[] = {
      {"correlation",
       [](tekmo::Settings&) {},
       both(coefficientA(5.0), keqs(148.4131591025766, 5.0)),
       {"LnKeqTermCorr", "KeqTermCorr"}},
      {"correlation at the cap",
       [](tekmo::Settings&) {},
       both(coefficientA(40.0), keqs(1e15, 35.0)),
       {"LnKeqTermCorr", "KeqTermCorr"}},
      {"ideal gas",
       [](tekmo::Settings& s) {
         reaction(s, "R1", "KEQMETHOD", "Rigorous");
         reaction(s, "R1", "HASIONS", "No");
       },
       [&](Utilities& t) {
         // The temperature of 25 enters as 298.15 K: 0.01 / (8.3143e-6 * 298.15) is about 4.034,
         // positive because the value set here is negative.
         testsupport::setNumber(&t.keq().DG_0, -0.01);
         testsupport::setNumber(&t.keq().TEQ, 25.0);
         keqs(1.0, 4.034018898312348)(t);
       },
       {"LnKeqTermRig"}},
      {"routine above the cap", ions, keqs(1e16, 36.8413614879), {"QZ_Eqn10"}},
      {"routine below the cap", ions, keqs(1e10, 23.0258509299), {"QZ_Eqn10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = heatsCase();
    c.settings(s);
    run(s);
    // The values go in after the run, on the objects it built, and just before the residuals are
    // read.
    c.values(*this);
    for (const char* name : c.vanishing) {
      // Near 1e16 neighbouring doubles lie 2 apart, so an absolute tolerance of 1e-10 would be out
      // of reach. Dividing by K makes it relative, and the floor of 1 keeps small constants from
      // inflating the residual.
      const double scale = std::max(1.0, std::fabs(present(model().KEQ.FindElement("R1"))->fv().Real()));
      EXPECT_NEAR(residual(keq(), name) / scale, 0.0, 1e-10) << name;
    }
  }
  // TEQ = T + DTEQ(1).
  run(heatsCase());
  // The fresh run above drops the numbers left by the last case. Here 100 + 5 = 105.
  testsupport::setNumber(&model().T, 100.0);
  testsupport::setNumber(present(cfg().RXNPARAM.FindElement("R1"))->DTEQ.FindElement(1), 5.0);
  testsupport::setNumber(&keq().TEQ, 105.0);
  EXPECT_NEAR(residual(keq(), "QZ_Eqn1"), 0.0, 1e-12);
}

// The sample as a new user runs it: 28 heat equations, 3 for R1's equilibrium constant.
TEST(UtilitiesSample, TheCommandLineStatesTheHeatsAndTheEquilibriumConstant) {
  const testsupport::Result r = testsupport::tekmo(
      {"run", "VORTA3", "--case", std::string(VORTA3_TEST_DATA) + "/reactor_heats_case.json", "--summary"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The leading space keeps a count such as "10 problems" from matching.
  EXPECT_NE(r.out.find(" 0 problems"), std::string::npos) << r.out;
  // 28 is 8 mixture and 6 heat equations for each of the two reactions.
  EXPECT_NE(r.out.find("IRXNCFGMODEL(1).CALCDHRXN(1) QZ_CALCDHRXN: 28 equations"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("POWERLAW(1).EQUILCALC(1) QZ_CALCKEQ: 3 equations"), std::string::npos) << r.out;
}

}  // namespace
