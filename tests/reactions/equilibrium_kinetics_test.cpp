// The concentration converters, the concentration copy and the equilibrium rate model in the reactor,
// held against their rows (tests/data/reaction_mf2conc.rows, reaction_calcconc.rows,
// reaction_equilrxnrate.rows) and evaluated at chosen values. The sample is one equilibrium reaction
// R1: A <-> B in the liquid, on molarities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/evaluate.h"
#include "host/flowsheet.h"
#include "host/print.h"
#include "host/recorder.h"
#include "models/reactions/equilibrium/equilclsparam.h"
#include "models/reactions/equilibrium/equilrxnrate.h"
#include "models/reactions/utilities/calcconc.h"
#include "models/reactions/utilities/mf2conc.h"
#include "tests/reactions/reaction_layer_case.h"
#include "tests/support/equation_rows.h"
#include "tests/support/tekmo_process.h"
#include "tests/support/values.h"

namespace {

using namespace testsupport::rows;
using layer::put;
using tekmo::EventKind;

const RowFile& converterRows() {
  static const RowFile f("reaction_mf2conc.rows");
  return f;
}
const RowFile& copyRows() {
  static const RowFile f("reaction_calcconc.rows");
  return f;
}
const RowFile& rateRows() {
  static const RowFile f("reaction_equilrxnrate.rows");
  return f;
}

Value text(const std::string& v) { return Value{false, v}; }
Value integer(int v) { return Value{true, std::to_string(v)}; }

tekmo::Settings sample() {
  return tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/reactor_equilibrium_case.json");
}

class EquilibriumKinetics : public layer::LayerTest {
 protected:
  QZ_MF2CONC& converter() const { return *present(model().DRVFORCE.FindElement(1)); }
  QZ_CALCCONC& copy() const { return model().IDRVFORCE; }
  QZ_EQUILRXNRATE& rate() const { return *present(distribution("R1").EQUIL.FindElement(1)); }

  static std::vector<std::string> names(const QZ_ModelType& object) {
    std::vector<std::string> out;
    for (const auto& eq : const_cast<QZ_ModelType&>(object).Equations().equations()) out.push_back(eq.name);
    return out;
  }
  // The value of a conditional block's condition at the current values (the first of its name).
  static double condition(QZ_ModelType& object, const std::string& name) {
    for (const tekmo::ConditionalBlock& b : object.Equations().conditionalBlocks()) {
      if (b.name != name) continue;
      std::string why;
      const auto tree = tekmo::treeOf(b.condition, nullptr, false, &why);
      EXPECT_TRUE(tree) << why;
      const tekmo::Evaluation e = tekmo::evaluate(*tree);
      EXPECT_TRUE(e.ok) << e.error;
      return e.value;
    }
    ADD_FAILURE() << "no block " << name;
    return -1;
  }
  // The equations the blocks' conditions choose at the current values.
  static std::vector<std::string> chosen(QZ_ModelType& object) {
    const auto& eqs = object.Equations();
    std::vector<std::string> out;
    for (size_t i = 0; i < eqs.equations().size(); ++i) {
      bool on = true;
      for (const tekmo::ConditionalBlock& b : eqs.conditionalBlocks()) {
        if (i >= b.firstBegin && i < b.secondBegin) on = on && condition(object, b.name) != 0.0;
        if (i >= b.secondBegin && i < b.end) on = on && condition(object, b.name) == 0.0;
      }
      if (on) out.push_back(eqs.equations()[i].name);
    }
    return out;
  }
  // The residual of the first stated equation of that name.
  static double residual(QZ_ModelType& object, const std::string& name) {
    const auto& eqs = object.Equations();
    for (size_t i = 0; i < eqs.equations().size(); ++i)
      if (eqs.equations()[i].name == name) {
        const tekmo::Evaluation r = tekmo::residualOf(eqs, i);
        EXPECT_TRUE(r.ok) << r.error;
        return r.value;
      }
    ADD_FAILURE() << "no equation " << name;
    return 0.0;
  }
  static void set(QZ_VarParamProp* p, const char* value) {
    ASSERT_NE(p, nullptr);
    testsupport::setText(*p, value);
  }
};

// ---- the concentration converter -------------------------------------------------------------------

// Every basis with the component list A, B, C: the block its test chooses, in capitals or small
// letters; the molal bases only with the water component listed; an unknown basis would state nothing,
// and is refused before the run, given to the concentration type or to its converter.
TEST_F(EquilibriumKinetics, EachBasisStatesItsBlock) {
  struct Case {
    const char *basis, *phase, *water;
    std::vector<const char*> rows;  // one block's rows; a pair is its condition and two branches
    const char* procedure;          // the call stated before the rows
    int count;
  };
  const Case cases[] = {
      {"Mole fraction", "", "Water", {"QZ_Eqn1"}, nullptr, 3},
      {"Mass fraction", "", "Water", {"QZ_Eqn2"}, nullptr, 3},
      {"MOLARITY", "", "Water", {"QZ_Eqn3"}, nullptr, 3},
      {"molarity", "", "Water", {"QZ_Eqn3"}, nullptr, 3},
      {"Molality", "", "B", {"QZ_If5", "QZ_Eqn4", "QZ_Eqn5"}, nullptr, 3},
      {"Molality", "", "Water", {}, nullptr, 0},
      {"Partial pressure", "", "Water", {"QZ_Eqn6"}, nullptr, 3},
      {"Mass concentration", "", "Water", {"QZ_Eqn7"}, nullptr, 3},
      {"Mole gamma", "Vapor", "Water", {"QZ_Eqn9"}, "QZ_Eqn8", 6},
      {"Molal gamma", "", "b", {"QZ_If10", "QZ_Eqn11", "QZ_Eqn12"}, "QZ_Eqn10", 6},
      {"Molal gamma", "", "Water", {}, nullptr, 0},
      {"Fugacity", "vapor", "Water", {"QZ_Eqn14"}, "QZ_Eqn13", 6},
      {"Fugacity", "", "Water", {"QZ_Eqn16"}, "QZ_Eqn15", 6},
      {"Activity", "Vapor", "Water", {"QZ_Eqn18"}, "QZ_Eqn17", 6},
      {"Activity", "Liquid", "Water", {"QZ_Eqn20"}, "QZ_Eqn19", 6},
      {"Normality", "", "Water", {}, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.basis) + " / " + c.phase + " / " + c.water);
    tekmo::Settings s = sample();
    put(configuration(s), "ACTIVECONCTYPE(1, 2)", c.basis);
    put(s.values, "IRXNMODEL(1).DRVFORCE(1).PHASE", c.phase);
    s.globals.push_back({"WATERID", c.water});
    if (std::string(c.basis) == "Normality") {
      tekmo::Settings own = sample();
      put(own.values, "IRXNMODEL(1).DRVFORCE(1).CBASIS", c.basis);
      for (const auto& [settings, named] :
           {std::pair{s, "ACTIVECONCTYPE(1, 2): \"Normality\" is not a valid value"},
            std::pair{own, "IRXNMODEL(1).DRVFORCE(1).CBASIS: \"Normality\" is not a valid value"}}) {
        try {
          run(settings);
          ADD_FAILURE() << "ran";
        } catch (const std::exception& e) {
          EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
        }
      }
      continue;
    }
    run(s);
    // A molal basis without its water component states nothing, and the run says so once; so does
    // the structure of the run for an unknown basis.
    const std::string basis = c.basis;
    std::vector<std::string> problems;
    if (c.rows.empty() && (basis == "Molality" || basis == "Molal gamma"))
      problems.push_back(
          "error in WATERID: the concentration basis \"" + basis +
          "\" needs the water component, and WATERID \"Water\" is not one of the components: no "
          "equation states the concentrations of that basis");
    EXPECT_EQ(report.problems, problems);
    QZ_MF2CONC& m = converter();
    Sets sets{{"ComponentList", texts({"A", "B", "C"})}};
    const Binding at{{"m", integer(1)}, {"ICFG", integer(1)}, {"WATERID", text(c.water)}};
    Expected e(sets);
    if (c.rows.size() == 3) {
      const bool gamma = c.procedure != nullptr;
      // One pair per component; the molal-gamma pairs sit inside the loop over {ICFG}.
      for (const char* i : {"A", "B", "C"}) {
        Binding b = at;
        b["i"] = text(i);
        if (gamma) b["k"] = integer(1);
        e.conditional(
            converterRows()[c.rows[0]], [&] { e.add(converterRows()[c.rows[1]], b); },
            [&] { e.add(converterRows()[c.rows[2]], b); }, b);
      }
    } else {
      for (const char* name : c.rows) e.add(converterRows()[name], at);
    }
    expectStated(m.Equations(), &m, {&converterRows()}, e);
    EXPECT_EQ(stated(m), c.count);
    std::vector<std::string> calls;
    for (const std::string& name : names(m))
      if (!converterRows().has(name)) calls.push_back(name);
    if (c.procedure) {
      const std::string p = c.procedure;
      EXPECT_EQ(calls, (std::vector<std::string>{p + "[1_1]", p + "[1_2]", p + "[1_3]"}));
    } else {
      EXPECT_EQ(calls, std::vector<std::string>{});
    }
  }
}

// The converter's equations at chosen values: molalities while the water fraction is positive, the
// molarity form when it is not; partial pressures in N/m2; vapour activities.
TEST_F(EquilibriumKinetics, TheConverterAtChosenValues) {
  tekmo::Settings s = sample();
  put(configuration(s), "ACTIVECONCTYPE(1, 2)", "Molality");
  s.globals.push_back({"WATERID", "B"});
  run(s);
  QZ_MF2CONC& m = converter();
  // Each component's pair: both branches on one number, the condition between them.
  std::vector<std::string> trace;
  for (const tekmo::Event& e : tekmo::recorder().events()) {
    if (e.operation != "JacPattern" || e.context != static_cast<const QZ_Containable*>(&m)) continue;
    if (e.kind == EventKind::AddEquation) trace.push_back(e.name + "@" + std::to_string(e.number));
    if (e.kind == EventKind::AddConditional) trace.push_back("|");
    if (e.kind == EventKind::AddCondExpress)
      trace.push_back("AddCondExpress(" + std::to_string(e.number) + ", " + e.name + ", " + e.detail + ")");
    if (e.kind == EventKind::EndCondExpress)
      trace.push_back("EndCondExpress(" + std::to_string(e.number) + ")");
  }
  std::vector<std::string> pairs;
  for (const std::string n : {"0", "1", "2"})
    pairs.insert(pairs.end(), {"QZ_Eqn4@" + n, "|", "AddCondExpress(" + n + ", QZ_If5, 1)",
                               "EndCondExpress(" + n + ")", "QZ_Eqn5@" + n, "|"});
  EXPECT_EQ(trace, pairs);
  EXPECT_EQ(tekmo::printCondition(m.Equations().conditionalBlocks().at(0), &m), "Z(\"B\") > 0");
  set(m.Z.FindElement("B"), "0.2");
  set(configurationModel().MWS.FindElement("B"), "18");
  set(m.Z.FindElement("A"), "0.25");
  set(m.CONC.FindElement("A"), "0");
  set(&m.RHO, "10");
  EXPECT_EQ(condition(m, "QZ_If5"), 1.0);
  EXPECT_NEAR(residual(m, "QZ_Eqn4"), -69.4444444444, 1e-9);  // CONC(A) 1000 * 0.25 / 3.6
  set(m.Z.FindElement("B"), "0");
  EXPECT_EQ(condition(m, "QZ_If5"), 0.0);
  EXPECT_EQ(chosen(m), (std::vector<std::string>{"QZ_Eqn5", "QZ_Eqn5", "QZ_Eqn5"}));
  EXPECT_DOUBLE_EQ(residual(m, "QZ_Eqn5"), -2.5);  // Z(A) * RHO

  put(configuration(s), "ACTIVECONCTYPE(1, 2)", "Partial pressure");
  run(s);
  set(dynamic_cast<QZ_VarParamProp*>(converter().P.ExternalLink()), "2");
  set(converter().Z.FindElement("A"), "0.25");
  set(converter().CONC.FindElement("A"), "0");
  EXPECT_DOUBLE_EQ(residual(converter(), "QZ_Eqn6"), -50000.0);  // half a bar in N/m2

  put(configuration(s), "ACTIVECONCTYPE(1, 2)", "Activity");
  put(s.values, "IRXNMODEL(1).DRVFORCE(1).PHASE", "Vapor");
  run(s);
  set(dynamic_cast<QZ_VarParamProp*>(converter().P.ExternalLink()), "1.01325");
  set(converter().FUGA_COEFF_VAP.FindElement("A"), "1");
  set(converter().Z.FindElement("A"), "0.3");
  set(converter().CONC.FindElement("A"), "0");
  EXPECT_NEAR(residual(converter(), "QZ_Eqn18"), -0.3, 1e-15);
}

// Without components the coefficient call is still made, with empty arrays, and states nothing; the
// copy keeps its density and molar weight. The sums over no component leave the reactor's mole
// fractions summing to 1 and the reaction model's molar weight reading nothing: the run says so.
TEST_F(EquilibriumKinetics, AnEmptyComponentList) {
  tekmo::Settings s = sample();
  s.components = std::vector<std::string>{};
  std::erase_if(configuration(s), [](const auto& v) { return v.name.find("CSTOICH") != std::string::npos; });
  put(configuration(s), "RXNPARAM(\"R1\").REACTANTS", "");
  put(configuration(s), "RXNPARAM(\"R1\").PRODUCTS", "");
  put(configuration(s), "RXNPARAM(\"R1\").ACTIVECOMPS", "");
  put(configuration(s), "ACTIVECONCTYPE(1, 2)", "Mole gamma");
  run(s);
  ASSERT_EQ(report.problems.size(), 2u);
  EXPECT_NE(report.problems[0].find("the phase \"Liquid\""), std::string::npos) << report.problems[0];
  EXPECT_EQ(report.problems[1],
            "2 equations of the run read no value it solves for, and state nothing (a sum over an empty list "
            "reads none)");
  const auto& calls = converter().Equations().procedureCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].begin, calls[0].end);
  EXPECT_EQ(stated(converter()), 0);
  EXPECT_EQ(names(copy()), (std::vector<std::string>{"QZ_Eqn1", "QZ_Eqn3"}));
  EXPECT_EQ(converter().FUGA_COEFF_VAP.Entries().size(), 0u);
}

// The converter's statements: the globals, the reference pressure and the coefficients' bounds.
TEST_F(EquilibriumKinetics, TheConverterStatements) {
  run(sample());
  std::vector<std::string> lines = {"1 BAR_TO_N_M2 = real 1e+05", "2 KMOLE_TO_MOLE = real 1000",
                                    "3 WATERID = string \"Water\"", "4 P_REF = real 1.01325"};
  for (int n : {5, 6})
    for (const char* c : {"A", "B", "C"})
      lines.push_back(std::to_string(n) + (n == 5 ? " FUGA_COEFF_VAP(\"" : " FUGA_COEFF_LIQ(\"") + c +
                      "\").UPPER = real 1e+06");
  EXPECT_EQ(settled(converter()), lines);
  EXPECT_EQ(converter().FUGA_COEFF_LIQ.FindElement("B")->UPPER.fv().Real(), 1000000.0);
}

// ---- the concentration copy ------------------------------------------------------------------------

// One concentration type: 2 + n equations; two types of one phase get theirs each; a type whose phase
// the reaction model does not have leaves its copies out, each missing element recorded.
TEST_F(EquilibriumKinetics, TheCopyPerConcentrationType) {
  struct Case {
    const char* secondPhase;  // null: one type only
    int count;
    bool missing;
  };
  const Case cases[] = {{nullptr, 5, false}, {"Liquid", 10, false}, {"Vapor", 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondPhase ? c.secondPhase : "one type");
    tekmo::Settings s = sample();
    if (c.secondPhase) {
      put(configuration(s), "NCONCTYPE", "2");
      put(configuration(s), "ACTIVECONCTYPE(2, 1)", c.secondPhase);
      put(configuration(s), "ACTIVECONCTYPE(2, 2)", "Mole fraction");
    }
    run(s);
    EXPECT_EQ(stated(copy()), c.count);
    Sets sets{{"ComponentList", texts({"A", "B", "C"})}};
    Expected e(sets);
    for (int k = 1; k <= (c.secondPhase ? 2 : 1); ++k) {
      const Binding at{{"m", integer(1)}, {"k", integer(k)}, {"PH", text("Liquid")}};
      if (k == 2 && c.missing) continue;  // the holder has no vapour data to copy
      e.add(copyRows(), {"QZ_Eqn1", "QZ_Eqn2", "QZ_Eqn3"}, at);
    }
    expectStated(copy().Equations(), &copy(), {&copyRows()}, e);
    if (c.missing) {
      ASSERT_FALSE(report.problems.empty());
      for (const std::string& p : report.problems) EXPECT_NE(p.find("Vapor"), std::string::npos) << p;
    } else {
      EXPECT_EQ(report.problems, std::vector<std::string>{});
    }
  }
}

// ---- the class parameters --------------------------------------------------------------------------

TEST_F(EquilibriumKinetics, TheClassParameters) {
  for (const char* product : {"", "false"}) {
    SCOPED_TRACE(product);
    tekmo::Settings s = sample();
    if (*product) put(configuration(s), "CLSPARAM(1).EQUIL(1).USECONCPRODUCT", product);
    run(s);
    auto* cfg = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1"));
    ASSERT_NE(cfg, nullptr);
    QZ_EQUILCLSPARAM& cls = *present(present(cfg->CLSPARAM.FindElement(1))->EQUIL.FindElement(1));
    const std::vector<std::string> reached =
        *product ? std::vector<std::string>{"1", "2", "3", "4", "6"} : std::vector<std::string>{"1-5"};
    EXPECT_EQ(settled(cls), rows("reaction_equilclsparam_statements.tsv", reached));
    EXPECT_STREQ(cls.USEDISTINCTSSRATEEQN.fv().String(), "No");
    EXPECT_EQ(cls.K.SPEC.fv().Integer(), QZ_SPEC_FIXED);
    EXPECT_EQ(cls.K.fv().Real(), *product ? 100000.0 : 1000.0);
  }
}

// ---- the equilibrium rate model ----------------------------------------------------------------------

// The sample and its variants: the basis by the case, the product by the class and the power method,
// the rate pair by the product and the case.
TEST_F(EquilibriumKinetics, TheRateModelsEquations) {
  struct Case {
    const char* label;
    std::vector<std::pair<const char*, const char*>> configuration;  // settings of CFG1
    const char* phase;
    std::vector<const char*> rows;  // the basis rows, then the pair: condition, two branches
    std::vector<std::string> calls;
  };
  const std::vector<std::string> solmode = {"QZ_Eqn1[1]"};
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), "QZ_Eqn1[1]");
    return more;
  };
  const std::pair<const char*, const char*> noProduct{"CLSPARAM(1).EQUIL(1).USECONCPRODUCT", "false"},
      rigorous{"PROPOPTION", "Rigorous"}, byProcedure{"POWMETHOD", "Procedure"},
      rigorousKeq{"RXNPARAM(\"R1\").KEQMETHOD", "Rigorous"}, ions{"RXNPARAM(\"R1\").HASIONS", "Yes"},
      simple{"PROPOPTION", "Simple"};
  const Case cases[] = {
      {"C, product", {}, "Liquid", {"QZ_Eqn2", "QZ_Eqn3", "QZ_If11", "SSEquilRate", "DynEquilRate"}, solmode},
      {"C, product by procedure",
       {byProcedure},
       "Liquid",
       {"QZ_Eqn2", "QZ_Eqn5", "QZ_If11", "SSEquilRate", "DynEquilRate"},
       with({"QZ_Eqn4[1]", "QZ_Eqn4[1]"})},
      {"C, no product", {noProduct}, "Liquid", {"QZ_Eqn2", "QZ_If14", "QZ_Eqn20", "EquilRate"}, solmode},
      {"Rigorous with Simple, no product",
       {noProduct, rigorousKeq, simple},
       "Liquid",
       {"QZ_Eqn2", "QZ_If14", "QZ_Eqn20", "EquilRate"},
       solmode},
      {"R, liquid, no product",
       {noProduct, rigorousKeq, rigorous},
       "Liquid",
       {"QZ_Eqn6", "LiqAct", "QZ_If13", "QZ_Eqn18", "EquilRateRig"},
       with({"LiqFugCoef[1_1]", "LiqFugCoef[1_2]", "LiqFugCoef[1_3]"})},
      {"R, vapour",
       {noProduct, rigorousKeq, rigorous},
       "Vapor",
       {"QZ_Eqn6", "VapAct", "QZ_If13", "QZ_Eqn18", "EquilRateRig"},
       with({"VapFugCoef[1_1]", "VapFugCoef[1_2]", "VapFugCoef[1_3]"})},
      {"R, ions in the vapour",
       {noProduct, rigorousKeq, rigorous, ions},
       "Vapor",
       {"QZ_Eqn6", "ElecAct", "QZ_If13", "QZ_Eqn18", "EquilRateRig"},
       with({"ActCoeff[1_1]", "ActCoeff[1_2]", "ActCoeff[1_3]"})},
      {"R, product",
       {rigorousKeq, rigorous},
       "Liquid",
       {"QZ_Eqn6", "LiqAct", "QZ_Eqn13", "QZ_If11", "SSEquilRate", "DynEquilRate"},
       with({"LiqFugCoef[1_1]", "LiqFugCoef[1_2]", "LiqFugCoef[1_3]"})},
      {"R, product by procedure",
       {rigorousKeq, rigorous, byProcedure},
       "Liquid",
       {"QZ_Eqn6", "LiqAct", "QZ_Eqn15", "QZ_If11", "SSEquilRate", "DynEquilRate"},
       with({"LiqFugCoef[1_1]", "LiqFugCoef[1_2]", "LiqFugCoef[1_3]", "QZ_Eqn14[1]", "QZ_Eqn14[1]"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    tekmo::Settings s = sample();
    for (const auto& [name, value] : c.configuration) {
      if (std::string(name) == "POWMETHOD")
        put(s.values, "IRXNCFGMODEL(1).POWMETHOD", value);
      else
        put(configuration(s), name, value);
    }
    if (std::string(c.phase) == "Vapor") {
      put(s.values, "VALIDPHASES", "Vapor-Liquid");
      put(configuration(s), "RXNPARAM(\"R1\").PHASE", "Vapor");
      put(configuration(s), "ACTIVECONCTYPE(1, 1)", "Vapor");
      std::erase_if(configuration(s), [](const auto& v) { return v.name.rfind("CSTOICH", 0) == 0; });
      for (const auto& [k, coef] : {std::pair{"A", "-1"}, std::pair{"B", "1"}}) {
        put(configuration(s), std::string("CSTOICH(\"Vapor\", \"") + k + "\").ACTIVERXN", "R1\"");
        put(configuration(s), std::string("CSTOICH(\"Vapor\", \"") + k + "\").COEF(\"R1\")", coef);
      }
    }
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    Sets sets{{"ComponentList", texts({"A", "B", "C"})},
              {"S", texts({"A", "B"})},
              {"ACTIVECOMPS", texts({"A", "B"})},
              {"REACTANTS", texts({"A"})},
              {"PRODUCTS", texts({"B"})}};
    const Binding at{{"m", integer(1)},
                     {"IRXN", text("R1")},
                     {"ICLS", integer(1)},
                     {"IRXNCONCTYPE", integer(1)},
                     {"PHASE", text(c.phase)}};
    Expected e(sets);
    const size_t pair = c.rows.size() - 3;
    for (size_t n = 0; n < pair; ++n) e.add(rateRows()[c.rows[n]], at);
    e.conditional(
        rateRows()[c.rows[pair]], [&] { e.add(rateRows()[c.rows[pair + 1]], at); },
        [&] { e.add(rateRows()[c.rows[pair + 2]], at); }, at);
    expectStated(rate().Equations(), &rate(), {&rateRows()}, e);
    std::vector<std::string> calls;
    for (const std::string& name : names(rate()))
      if (!rateRows().has(name)) calls.push_back(name);
    EXPECT_EQ(calls, c.calls);
  }
}

// The host's solution mode chooses the pair's form: the equilibrium relation away from dynamic runs,
// the relaxation towards it in them, which vanishes at the rate K (KEQ - CONCPROD) / KEQ.
TEST_F(EquilibriumKinetics, TheSolutionModeChoosesTheRateForm) {
  run(sample());
  QZ_EQUILRXNRATE& r = rate();
  auto* cfg = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1"));
  ASSERT_NE(cfg, nullptr);
  set(&r.SOLMODE, "0");
  EXPECT_EQ(chosen(r).back(), "SSEquilRate");
  set(&r.SOLMODE, "1");
  EXPECT_EQ(chosen(r).back(), "DynEquilRate");
  set(&present(present(cfg->CLSPARAM.FindElement(1))->EQUIL.FindElement(1))->K, "2");
  set(model().KEQ.FindElement("R1"), "4");
  set(&r.CONCPROD, "3");
  set(model().RATE.FindElement("R1"), "0.5");
  EXPECT_DOUBLE_EQ(residual(r, "DynEquilRate"), 0.0);
  set(model().RATE.FindElement("R1"), "1");
  EXPECT_DOUBLE_EQ(residual(r, "DynEquilRate"), 0.5);
}

// The rate model's statements in the sample (case C with the product), then from statement 14 on as
// the case and the class choose: "Rigorous" with "Simple" is case C, its activities keep 0; a
// partial-pressure unit with an offset lowers CONCUSER's bound to a zero concentration; no reacting
// components leave the products at 1; the activity basis reads the phase's fractions.
TEST_F(EquilibriumKinetics, TheRateModelsStatements) {
  run(sample());
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  std::vector<std::string> reached = {"1-2"};
  for (const char* n : {"3", "4", "5", "6", "7", "8"})
    for (const char* c : {"\"A\"", "\"B\"", "\"C\""}) reached.push_back(std::string(n) + " " + c);
  for (const char* n : {"10", "11"})
    for (const char* c : {"\"A\"", "\"B\""}) reached.push_back(std::string(n) + " " + c);
  reached.insert(reached.end(), {"12 = string \"CFG1\"", "13", "14 = real 1", "16 \"A\" = real 1",
                                 "16 \"B\" = real 1", "17 = real 1"});
  reached.insert(reached.begin() + 19, "9 = set {\"A\", \"B\"}");
  EXPECT_EQ(settled(rate()), rows("reaction_equilrxnrate_statements.tsv", reached));

  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> configuration, values;
    std::vector<std::string> from14;
  };
  const std::string conc = "IRXNMODEL(1).DRVFORCE(1).CONC";
  const Case cases[] = {
      {"Rigorous with Simple",
       {{"RXNPARAM(\"R1\").KEQMETHOD", "Rigorous"}, {"PROPOPTION", "Simple"}},
       {{conc + "(\"A\")", "3"}},
       {"14 = real 1", "16 \"A\" = real 3", "16 \"B\" = real 1", "17 = real 0.3333333333333333"}},
      {"partial pressures with an offset",
       {{"RXNPARAM(\"R1\").CBASIS", "Partial pressure"},
        {"RXNPARAM(\"R1\").CONCUNITCONV1", "4"},
        {"RXNPARAM(\"R1\").CONCUNITCONV2", "2"}},
       {{conc + "(\"A\")", "6"}, {conc + "(\"B\")", "2"}},
       {"14 = real 1", "15 \"A\" = real -0.5", "15 \"B\" = real -0.5", "16 \"A\" = real 1",
        "16 \"B\" = real 0", "17 = real 1e-35"}},
      {"no reacting components",
       {{"RXNPARAM(\"R1\").REACTANTS", ""}, {"RXNPARAM(\"R1\").PRODUCTS", ""}},
       {},
       {"14 = real 1", "17 = real 1"}},
      {"powers by procedure",
       {},
       {{"IRXNCFGMODEL(1).POWMETHOD", "Procedure"}, {conc + "(\"A\")", "2"}},
       {"14 = real 1", "16 \"A\" = real 2", "16 \"B\" = real 1", "18 \"A\" = real 0.5", "18 \"B\" = real 1",
        "19 = real 0.5"}},
      {"activities",
       {{"RXNPARAM(\"R1\").KEQMETHOD", "Rigorous"}, {"PROPOPTION", "Rigorous"}},
       {{"IRXNMODEL(1).Z(\"Liquid\", \"A\")", "0.5"}, {"IRXNMODEL(1).Z(\"Liquid\", \"B\")", "0.2"}},
       {"14 = real 1", "20 \"A\" = real 0.5", "21 \"A\" = real 0.5", "20 \"B\" = real 0.2",
        "21 \"B\" = real 0.2", "20 \"C\" = real 0.3333333333333333", "21 \"C\" = real 0.3333333333333333",
        "22 = real 0.4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    tekmo::Settings s = sample();
    for (const auto& [name, value] : c.configuration) put(configuration(s), name, value);
    for (const auto& [name, value] : c.values) put(s.values, name, value);
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    std::vector<std::string> lines = settled(rate());
    while (!lines.empty() && lines.front().rfind("14 ", 0) != 0) lines.erase(lines.begin());
    EXPECT_EQ(lines, rows("reaction_equilrxnrate_statements.tsv", c.from14));
  }
  // No reacting components: no CONCUSER element, the product 1, the activities as they started.
  tekmo::Settings s = sample();
  put(configuration(s), "RXNPARAM(\"R1\").REACTANTS", "");
  put(configuration(s), "RXNPARAM(\"R1\").PRODUCTS", "");
  run(s);
  EXPECT_EQ(rate().CONCUSER.Entries().size(), 0u);
  EXPECT_EQ(rate().CONCPROD.fv().Real(), 1.0);
  EXPECT_EQ(rate().A.FindElement("A")->fv().Real(), 0.0);
}

// ---- the sample, as a new user runs it ---------------------------------------------------------------

TEST_F(EquilibriumKinetics, TheSampleRunsWithoutAProblem) {
  const std::string file = std::string(VORTA3_TEST_DATA) + "/reactor_equilibrium_case.json";
  const testsupport::Result r =
      testsupport::tekmo({"run", "VORTA3", "--case", file, "--summary", "--equations"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find(", 0 problems"), std::string::npos) << r.out;
  for (const char* line :
       {"IRXNMODEL(1).DRVFORCE(1) QZ_MF2CONC: 3 equations", "IRXNMODEL(1).IDRVFORCE QZ_CALCCONC: 5 equations",
        "IRXNMODEL(1).RXNDIST(\"R1\").EQUIL(1) QZ_EQUILRXNRATE: 5 equations",
        "QZ_If11 if abs((-1.0 + SOLMODE)) >= 1e-05\n  4 SSEquilRate | 74 |",
        "QZ_If11 else\n  4 DynEquilRate | 74 |"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

}  // namespace
