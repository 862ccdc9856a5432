// The gel-effect model's equations held against their rows (copied as test data), in a holder that
// offers the temperature as the reactor does, and their residuals at hand-calculated values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/evaluate.h"
#include "host/flowsheet.h"
#include "host/print.h"
#include "host/run/driver.h"
#include "tests/polymer/polymer_fixture.h"
#include "tests/support/equation_rows.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/variables/variable_types.h"

namespace {

using namespace testsupport::rows;
using polymer::Object;
using testsupport::setText;

// What the reactor is to its gel-effect models here: the temperature they read, the rate of the one
// attribute their mechanism names whatever the selection, and the elements.
class Holder : public vorta3::LibraryType<Holder, QZ_GENERICMODEL> {
 public:
  Holder() : LibraryType(nullptr) {
    RegisterBaseProperties();
    T.AddProperty(this, "T", nullptr, 0, false);
    QZ_FR_SET1.AddProperty(this, "QZ_FR_SET1", nullptr, 0, false);
    FR.AddProperty(this, "FR", nullptr, 0, false);
    QZ_ATT_SET.AddProperty(this, "QZ_ATT_SET", nullptr, 0, false);
    RSCALAR.AddProperty(this, "RSCALAR", nullptr, 0, false);
  }
  static const char* TypeDescription() { return "Model GELHOLDER\tV12"; }
  void SetDims() override {
    FR.SetDim(QZ_FR_SET1);
    RSCALAR.SetDim(QZ_ATT_SET);
    BaseType::SetDims();
  }
  QZ_TEMPERATURE T{true};
  QZ_INTEGERSET QZ_FR_SET1;
  QZ_ARRAY_I<QZ_FREERADICAL2> FR;
  QZ_STRINGSET QZ_ATT_SET{true};
  QZ_ARRAY_S<QZ_POLATTRATES> RSCALAR;
};

const RowFile& rows() {
  static const RowFile f("freeradical2_gel_factors.rows");
  return f;
}

Binding correlation(int i) { return {{"i", {true, std::to_string(i)}}}; }

// A holder whose FR(1) names the structure FR1, the flowsheet's while the tree lives.
struct GelTree {
  GelTree() {
    std::string why;
    EXPECT_TRUE(tekmo::flowsheet().AddStructure("FR1", structure.get(), &why)) << why;
  }
  ~GelTree() { tekmo::flowsheet().RemoveStructure("FR1"); }

  // The case sets the structure's values once its elements exist. Every object of the tree states
  // its equations and is cross-checked; lines holds what fails and the misses and errors of the
  // settled assignments and of the equations.
  QZ_FREERADICAL2& run(const char* ngel, const std::function<void(QZ_FRGLOBAL2&)>& values = nullptr) {
    setText(structure->NGEL, ngel);
    setText(holder.QZ_FR_SET1, "1\"");
    setText(holder.T, "350.0");
    // The mechanism's polymer rate names the scale of a selected "SFLOW", its zeroth-moment rate
    // the scale and the rate of "ZMOM".
    holder.ComponentList.Options()("POLY-ATT").Set(QZ_StrSetValue("ZMOM\"SFLOW\""));
    setText(holder.QZ_ATT_SET, "ZMOM\"");
    holder.SetDims();
    QZ_FREERADICAL2& m = *holder.FR.FindElement(1);
    setText(m.FR, "FR1");
    tekmo::prepare(holder, lines);
    if (values) values(*structure);
    size_t settled = 0;
    tekmo::prepare(holder, lines, &settled);
    for (const auto& [model, depth] : tekmo::objectTree(holder)) {
      tekmo::stateEquations(*model, lines);
      for (auto& line : tekmo::crossCheck(model->Equations(), &holder)) lines.push_back(line);
    }
    for (auto& line : tekmo::errorEvents(settled)) lines.push_back(line);
    // The structure selects no reaction type: the mechanism's report of that is not the gel model's.
    std::erase_if(lines, [](const std::string& line) { return line.rfind("error in REACTION: ", 0) == 0; });
    return m;
  }

  Object<QZ_FRGLOBAL2> structure;
  Holder holder;
  std::vector<std::string> lines;
};

using GelEffectEquations = polymer::PolymerTest;

TEST_F(GelEffectEquations, EachCorrelationStatesItsRow) {
  struct Case {
    const char* what;
    const char* ngel;
    std::function<void(QZ_FRGLOBAL2&)> values;
    std::vector<std::pair<const char*, int>> rows;  // row and correlation number (0: none)
  };
  const Case cases[] = {
      {"no correlation: the temperature and the neutral factor",
       "0",
       nullptr,
       {{"QZ_Eqn1", 0}, {"QZ_Eqn2", 0}}},
      {"gel effects off: three factors fixed at 1",
       "3",
       [](QZ_FRGLOBAL2& s) { setText(s.GELEFFECTS, "No"); },
       {{"QZ_Eqn1", 0}, {"QZ_Eqn2", 0}, {"QZ_Eqn3", 1}, {"QZ_Eqn3", 2}, {"QZ_Eqn3", 3}}},
      {"one of each correlation: the user's own gets no equation",
       "3",
       [](QZ_FRGLOBAL2& s) {
         setText(*s.GELCORRELATION.FindElement(1), "Correlation 1");
         setText(*s.GELCORRELATION.FindElement(2), "User Correlation");
       },
       {{"QZ_Eqn1", 0}, {"QZ_Eqn2", 0}, {"QZ_Eqn4", 1}, {"QZ_Eqn5", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GelTree tree;
    QZ_FREERADICAL2& m = tree.run(c.ngel, c.values);
    Expected expected(Sets{});
    for (const auto& [row, i] : c.rows) expected.add(rows()[row], correlation(i));
    expectStated(m.Equations(), &m, {&rows()}, expected);
    EXPECT_EQ(m.m_ownEqnCount, static_cast<int64_t>(c.rows.size()));
    EXPECT_TRUE(tree.lines.empty()) << ::testing::PrintToString(tree.lines);
  }
}

// The user's own correlation leaves its factor out of every equation; the second correlation names
// TK and XP four times each, and each occurrence is registered.
TEST_F(GelEffectEquations, AUserCorrelationsFactorIsInNoEquation) {
  GelTree tree;
  QZ_FREERADICAL2& m =
      tree.run("2", [](QZ_FRGLOBAL2& s) { setText(*s.GELCORRELATION.FindElement(2), "User Correlation"); });
  const auto& entries = m.Equations().registration();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[2].items.size(), 19u);
  for (const auto& entry : entries)
    for (const auto& item : entry.items) EXPECT_NE(tekmo::printRegisteredItem(item, &m), "GF(2)");
}

// The bounds follow the globals of statements 1 and 2 (the lower one is the double sum, not 20); the
// mechanism is handed the structure this model names.
TEST_F(GelEffectEquations, TemperatureBoundsAndTheMechanismsStructure) {
  GelTree tree;
  QZ_FREERADICAL2& m = tree.run("0");
  EXPECT_EQ(m.TK.UPPER.Real(), 10000.0);
  EXPECT_EQ(m.TK.LOWER.Real(), 19.99999999999997);
  EXPECT_EQ(m.FR.Dereference(), tree.structure.get());
  EXPECT_EQ(m.FRM.FR.Dereference(), tree.structure.get());
}

// Each correlation's residual vanishes at the factor worked out by hand, and is minus that factor at 0.
TEST_F(GelEffectEquations, ResidualsOfBothCorrelations) {
  struct Case {
    const char* correlation;
    std::vector<std::pair<const char*, double>> parameters;  // the others 0
    double tk, xp, gf;
  };
  const Case cases[] = {
      {"Correlation 1", {{"a1", 1}, {"a2", 2}, {"a3", 1}}, 350, 0.5, 0.49999500004999947},
      {"Correlation 2",
       {{"a1", 0.5}, {"a2", 0.001}, {"a3", 1}, {"a5", 2}, {"a8", 0.001}, {"a9", 0.2}, {"a10", 2}},
       350,
       0.3,
       0.30723235261802156},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.correlation);
    GelTree tree;
    QZ_FREERADICAL2& m =
        tree.run("1", [&](QZ_FRGLOBAL2& s) { setText(*s.GELCORRELATION.FindElement(1), c.correlation); });
    ASSERT_EQ(m.Equations().equations().size(), 3u);
    for (const char* p : {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10"})
      tree.structure->GELPARAMETERS.FindElement(1, p)->SetCurrentValue(0.0);
    for (const auto& [p, value] : c.parameters)
      tree.structure->GELPARAMETERS.FindElement(1, p)->SetCurrentValue(value);
    m.TK.SetCurrentValue(c.tk);
    m.XP.SetCurrentValue(c.xp);
    for (const double at : {c.gf, 0.0}) {
      m.GF.FindElement(1)->SetCurrentValue(at);
      const tekmo::Evaluation r = tekmo::residualOf(m.Equations(), 2);
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_NEAR(r.value, at - c.gf, 1e-12 * c.gf) << at;
    }
  }
}

}  // namespace
