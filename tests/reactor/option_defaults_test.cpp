// The reactor's option block up to the true-component decision: every statement against its table
// row, values read when their statements run, loops over empty and full sets, the phase case's valid
// list, the segment set and the true-component decision with its effect on the index sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "declarations/assignments/program.h"
#include "host/paths.h"
#include "host/run/driver.h"
#include "models/properties/electrolyte/chemistry.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "tests/reactor/reactor_fixture.h"

namespace {

using reactor::Reactor;
using reactor::setText;
using tekmo::EventKind;

// One row of the statement table: see the data file's header.
struct Row {
  int number = 0;
  std::string target, over, facet, kind, value, branch;
};

std::vector<Row> tableRows() {
  std::ifstream in(std::string(VORTA3_TEST_DATA) + "/reactor_option_block.tsv");
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    Row row;
    std::string number;
    std::getline(cells, number, '\t');
    row.number = std::stoi(number);
    for (std::string* cell : {&row.target, &row.over, &row.facet, &row.kind, &row.value})
      std::getline(cells, *cell, '\t');
    std::getline(cells, row.branch);
    rows.push_back(row);
  }
  return rows;
}

// The elements of a set value, in order.
std::vector<std::string> elementsOf(const VXValue& set) {
  std::vector<std::string> out;
  for (int i = 0; i < set.SetSize(); ++i) out.emplace_back(set.String(i));
  return out;
}

std::string quoted(const std::string& s) { return VXValue::FromString(s.c_str()).Describe(); }

class OptionBlockTest : public reactor::ReactorTest {
 protected:
  void TearDown() override {
    reactor.reset();
    for (QZ_ModelType* s : structures) s->Release();
    structures.clear();
    ReactorTest::TearDown();
  }
  // A global chemistry structure of this name in the flowsheet.
  void addChemistry(const char* name) {
    structures.push_back(new QZ_CHEMISTRY(true, nullptr));
    structures.back()->AddRef();
    std::string why;
    EXPECT_TRUE(tekmo::flowsheet().AddStructure(name, structures.back(), &why)) << why;
  }
  static int elements(QZ_Type& array) {
    int n = 0;
    array.VisitElements([&](QZ_Type&) { ++n; });
    return n;
  }

  // A new reactor with these components and connections ("IN_F=F1" and so on), not yet assigned.
  QZ_VORTA3& make(const char* components = "A\"B\"", const std::vector<std::string>& connections = {
                                                         "IN_F=F1", "OUT_P=P1", "OUT_V=V1", "OUT_L=L1"}) {
    reactor.reset();
    reactor = std::make_unique<Reactor>();
    QZ_VORTA3& r = **reactor;
    if (*components) setText(r.ComponentList, components);
    for (const std::string& c : connections) {
      const std::string name = c.substr(c.find('=') + 1);
      EXPECT_NE(multiport(c.substr(0, c.find('='))).CreateConnectionPort(name.c_str(), 0), nullptr) << c;
    }
    return r;
  }
  QZ_MULTIPORT_BaseType& multiport(const std::string& name) const {
    QZ_MULTIPORT_BaseType* multiports[] = {&r().IN_F, &r().OUT_P, &r().OUT_V, &r().OUT_L};
    for (QZ_MULTIPORT_BaseType* m : multiports)
      if (m->PropertyName() == name) return *m;
    throw std::invalid_argument(name);
  }
  static void option(QZ_VORTA3& r, const char* name, const char* literal) {
    r.ComponentList.Options()(name).Set(QZ_StrSetValue(literal));
  }
  // Dimensions the reactor and runs its assignments once.
  // The reactor and the elements it holds (its ports' connections) are dimensioned, as the driver
  // does before any assignment runs.
  static void run(QZ_VORTA3& r) {
    for (const auto& [model, depth] : tekmo::objectTree(r)) model->SetDims();
    tekmo::recorder().clear();
    r.ExecuteAssignments(1, 0);
  }
  QZ_VORTA3& r() const { return **reactor; }

  // The problems of this call less those of the later statements that address the electrolyte-flash
  // element or the chemistry: the element is made by the index sets' second pass after them, and the
  // chemistry is a global structure these cases do not add; the driver's next pass finds the element.
  static std::vector<std::string> optionBlockProblems() {
    std::vector<std::string> out;
    for (const std::string& p : problems())
      if (p.find("PEFLASH2") == std::string::npos && p.find("CHEMISTRY") == std::string::npos)
        out.push_back(p);
    return out;
  }

  // The option block's Assign events up to the decision: "number target[.FACET] = kind value".
  std::vector<std::string> recorded() const {
    std::vector<std::string> out;
    for (const tekmo::Event* e : tekmo::recorder().of(EventKind::Assign))
      if (e->stmt >= 175 && e->stmt <= 439) out.push_back(line(*e));
    return out;
  }
  std::string line(const tekmo::Event& e) const {
    const auto* target = static_cast<const QZ_VarParamProp*>(e.object);
    return std::to_string(e.stmt) + " " + tekmo::pathOf(*target, &r()) +
           (e.facet.empty() ? "" : "." + e.facet) + " = " + e.valueKind + " " + e.detail;
  }
  // The recorded statements of one number.
  std::vector<std::string> statement(int number) const {
    std::vector<std::string> out;
    for (const tekmo::Event* e : tekmo::recorder().of(EventKind::Assign))
      if (e->stmt == number) out.push_back(line(*e));
    return out;
  }

  QZ_VarParamProp& property(const std::string& name) const {
    auto* p = dynamic_cast<QZ_VarParamProp*>(r().FindRegistered(name.c_str()));
    if (!p) throw std::invalid_argument(name);
    return *p;
  }
  static const QZ_VarParamProp& global(const std::string& name) {
    return dynamic_cast<const QZ_VarParamProp&>(*tekmo::flowsheet().FindGlobal(name.c_str()));
  }

  // What a row assigns to one element (or once), as the recorder describes it.
  std::string expectedValue(const Row& row, const std::string& element) const {
    const std::string& v = row.value;
    if (v.rfind("= global ", 0) == 0) return global(v.substr(9)).fv().Describe();
    if (v.rfind("= {1..", 0) == 0)
      return QZ_IntSetValue(1, property(v.substr(6, v.size() - 7)).Integer()).Describe();
    if (v.rfind("= option ", 0) == 0) return r().ComponentList.Options()(v.substr(9).c_str()).v().Describe();
    if (v == "= 1.0 / n") return VXValue::FromReal(1.0 / r().ComponentList.fv().SetSize()).Describe();
    if (v == "= element") return quoted(element);
    if (v == "= \"Chemistry.\" + element") return quoted("Chemistry." + element);
    if (v == "= 1.0 / (1e-10 + 10.0 * VXS_TI)")
      return VXValue::FromReal(1.0 / (1e-10 + 10.0 * property("VXS_TI").Real())).Describe();
    if (v.rfind("= ", 0) == 0) return property(v.substr(2)).fv().Describe();  // a copy
    if (row.kind == "real") return VXValue::FromReal(std::stod(v)).Describe();
    if (row.kind == "integer") return VXValue::FromInteger(std::stoi(v)).Describe();
    if (row.kind == "logical") return VXValue::FromLogical(v == "true").Describe();
    if (row.kind == "specification")
      return VXValue::FromSpec(static_cast<QZ_SpecType>(std::stoi(v))).Describe();
    return v;  // a string or set as the recorder prints it
  }

  // The rows of the branch taken, one line per element of a loop's set as it stands after the call.
  std::vector<std::string> expected(const std::vector<Row>& rows, const std::string& branch) const {
    std::vector<std::string> out;
    for (const Row& row : rows) {
      if (row.branch != "-" && row.branch != branch) continue;
      std::vector<std::string> elements{""};
      if (row.over == "components")
        elements = elementsOf(r().ComponentList.fv());
      else if (row.over.rfind("global ", 0) == 0)
        elements = elementsOf(global(row.over.substr(7)).fv());
      else if (row.over.rfind("OUT_", 0) == 0 || row.over == "IN_F")
        elements = elementsOf(multiport(row.over).ConnectionSet.fv());
      else if (row.over != "-")
        elements = elementsOf(property(row.over).fv());
      for (const std::string& element : elements) {
        std::string target = row.target;
        if (target.size() > 3 && target.substr(target.size() - 3) == "(c)")
          target = target.substr(0, target.size() - 3) + "(" + quoted(element) + ")";
        const bool facet = row.facet != "-" && row.facet != "VALUE";
        out.push_back(std::to_string(row.number) + " " + target + (facet ? "." + row.facet : "") + " = " +
                      row.kind + " " + expectedValue(row, element));
      }
    }
    return out;
  }

  std::unique_ptr<Reactor> reactor;
  std::vector<QZ_ModelType*> structures;
};

TEST_F(OptionBlockTest, EveryStatementFollowsItsTableRow) {
  const std::vector<Row> rows = tableRows();
  ASSERT_EQ(rows.size(), 265u);
  std::map<std::string, int> census;
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].number, 175 + static_cast<int>(k));
    ++census[rows[k].facet];
  }
  EXPECT_EQ(census, (std::map<std::string, int>{{"-", 105},
                                                {"SPEC", 64},
                                                {"VALUE", 42},
                                                {"UPPER", 27},
                                                {"LOWER", 16},
                                                {"RECORD", 10},
                                                {"VALID", 1}}));
  // Each number declared once, in order, between the index sets and what follows.
  std::vector<int> declared;
  for (int n : vorta3::reactor::assignmentProgram().numbers())
    if (n >= 175 && n <= 439) declared.push_back(n);
  ASSERT_EQ(declared.size(), 265u);
  EXPECT_EQ(declared.front(), 175);
  EXPECT_EQ(declared.back(), 439);

  // Both ways of the decision, with two components and one connection on each port.
  const struct {
    const char* trueComp;
    const char* chemistry;
    const char* branch;
  } cases[] = {{"Yes\"", "G1\"", "true components"}, {nullptr, nullptr, "otherwise"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.branch);
    QZ_VORTA3& reactor = make();
    if (c.trueComp) option(reactor, "TRUE-COMP", c.trueComp);
    if (c.chemistry) option(reactor, "CHEMISTRY", c.chemistry);
    run(reactor);
    // The first difference is the one to read: the rest shift with it.
    const std::vector<std::string> got = recorded(), want = expected(rows, c.branch);
    EXPECT_EQ(got.size(), want.size());
    for (size_t k = 0; k < std::min(got.size(), want.size()); ++k) {
      if (got[k] != want[k]) {
        ADD_FAILURE() << "recorded " << got[k] << "\nthe table " << want[k];
        break;
      }
    }
    EXPECT_EQ(optionBlockProblems(), std::vector<std::string>{});
    for (const tekmo::Event* e : tekmo::recorder().of(EventKind::Assign)) {
      if (e->stmt >= 175 && e->stmt <= 439) {
        EXPECT_EQ(e->outcome, "accepted") << line(*e);
      }
    }
  }
}

TEST_F(OptionBlockTest, CopiesAndComputedValuesReadTheirSourcesWhenTheyRun) {
  // The defaults, as the statements before them leave their sources.
  run(make());
  EXPECT_EQ(property("DEL_VL1").Real(), -0.005);
  EXPECT_EQ(property("DEL_VL2").Real(), -0.005);
  EXPECT_EQ(property("VXS_CUTOFF").Real(), 1.0 / 1000.0000000001);
  EXPECT_EQ(property("M_VESSEL").Real(), 0.0);
  EXPECT_EQ(property("CP_VESSEL").Real(), 0.5);
  EXPECT_EQ(property("NRTYPE").fv().SetSize(), 0);
  EXPECT_EQ(elements(r().USR), 0);

  // Sources the user set: the statements that would assign them are overridden, so each copy shows
  // that it read its source at its own time. DEL_VU differs from DEL_VL, so DEL_VL2 shows which it read.
  std::string why;
  for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{
           {"DEL_VL", "-0.01"}, {"DEL_VU", "-0.2"}, {"T_MAX", "500"}, {"T_MIN", "-20"}})
    ASSERT_TRUE(tekmo::flowsheet().SetGlobalText(name, text, &why)) << why;
  QZ_VORTA3& reactor = make();
  for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{{"NURID", "2"},
                                                                                   {"P", "3.5"},
                                                                                   {"VL", "2.0"},
                                                                                   {"VL1", "0.5"},
                                                                                   {"VL2", "0.25"},
                                                                                   {"VXS_TI", "1e-10"},
                                                                                   {"EQUIPMASS", "7.0"},
                                                                                   {"EQUIPCP", "0.9"},
                                                                                   {"VF_DIS", "0.3"}})
    setText(property(name), text);
  run(reactor);
  const std::vector<std::pair<const char*, std::string>> values = {
      {"DEL_VL_LOC", "-0.01"}, {"DEL_VL1", "-0.01"}, {"DEL_VL2", "-0.01"},  {"DEL_VU_LOC", "-0.2"},
      {"NRID", "2"},           {"NRTYPE", "{1, 2}"}, {"NURTYPE", "{1, 2}"}, {"UREACTIONS", "{}"},
      {"PPR", "3.5"},          {"VLDUM", "2"},       {"VL1DUM", "0.5"},     {"VL2DUM", "0.25"},
      {"M_VESSEL", "7"},       {"CP_VESSEL", "0.9"}, {"VF_DIS_LAG", "0.3"},
  };
  for (const auto& [name, value] : values) EXPECT_EQ(property(name).fv().Describe(), value) << name;
  EXPECT_EQ(reactor.T.UPPER.Real(), 500.0);
  EXPECT_EQ(reactor.T_MED.LOWER.Real(), -20.0);
  EXPECT_EQ(reactor.TVENT.UPPER.Real(), 500.0);
  EXPECT_EQ(reactor.T_WALL.LOWER.Real(), -20.0);
  EXPECT_DOUBLE_EQ(property("VXS_CUTOFF").Real(), 1.0 / (1e-9 + 1e-10));
  EXPECT_NEAR(property("VXS_CUTOFF").Real(), 9.09e8, 1e6);
  // The user-reaction array follows its first index set NURTYPE {1, 2} and QZ_USR_SET2 {1} of pass 1.
  EXPECT_EQ(elements(r().USR), 2);
  EXPECT_NE(r().USR.Find(1, 1), nullptr);
  EXPECT_NE(r().USR.Find(2, 1), nullptr);
  EXPECT_EQ(optionBlockProblems(), std::vector<std::string>{});
}

TEST_F(OptionBlockTest, LoopsVisitEachElementOfTheirSetOnce) {
  const struct {
    const char* what;
    const char* components;
    std::vector<std::string> connections;
    std::vector<std::string> fractions, feeds, liquidOutlets;  // statements 222, 224, 416
  } cases[] = {
      {"four components, two feeds, no liquid outlet",
       "A\"B\"C\"D\"",
       {"IN_F=F1", "IN_F=F2", "OUT_V=V1"},
       {"222 Z(\"A\") = real 0.25", "222 Z(\"B\") = real 0.25", "222 Z(\"C\") = real 0.25",
        "222 Z(\"D\") = real 0.25"},
       {"224 RFLOWPHASE(\"F1\") = string \"Mixed\"", "224 RFLOWPHASE(\"F2\") = string \"Mixed\""},
       {}},
      {"no component, no feed, one liquid outlet",
       "",
       {"OUT_L=L1"},
       {},
       {},
       {"416 VF_OUT_L(\"L1\").SPEC = specification spec 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run(make(c.components, c.connections));
    EXPECT_EQ(statement(222), c.fractions);
    EXPECT_EQ(statement(224), c.feeds);
    EXPECT_EQ(statement(416), c.liquidOutlets);
    // Every composition loop alike: 0.25 four times, or nothing (and no quotient) without components.
    for (int n : {223, 248, 249, 250, 251}) EXPECT_EQ(statement(n).size(), c.fractions.size()) << n;
    for (int n : {417, 420, 421}) EXPECT_EQ(statement(n).size(), c.liquidOutlets.size()) << n;
    for (const char* array : {"Z", "Z_IN", "Y", "X1", "X2", "X"})
      for (const std::string& f : c.fractions) {
        const std::string component = f.substr(f.find('(') + 2, 1);
        auto* element =
            dynamic_cast<QZ_VarParamProp*>(dynamic_cast<QZ_BASE_S&>(property(array)).Find(component.c_str()));
        ASSERT_NE(element, nullptr) << array;
        EXPECT_EQ(element->Real(), 0.25) << array;
      }
    EXPECT_EQ(optionBlockProblems(), std::vector<std::string>{});
  }
  // The outlets' vapour fractions after the call, with their specifications.
  QZ_VORTA3& reactor = make("A\"", {"OUT_V=V1", "OUT_V=V2", "OUT_L=L1"});
  run(reactor);
  for (const auto& [array, connection, value] :
       std::vector<std::tuple<QZ_ARRAY_S<QZ_FRACTION>*, const char*, double>>{
           {&reactor.VF_OUT_V, "V1", 1.0}, {&reactor.VF_OUT_V, "V2", 1.0}, {&reactor.VF_OUT_L, "L1", 0.0}}) {
    auto* fraction = dynamic_cast<QZ_FRACTION*>(array->Find(connection));
    ASSERT_NE(fraction, nullptr) << connection;
    EXPECT_EQ(fraction->Real(), value) << connection;
  }
}

TEST_F(OptionBlockTest, ThePhaseCaseGetsItsValidListBeforeItsValue) {
  const std::string valid =
      R"({"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only", "Vapor-Liquid", "Vapor-Liquid-FreeWater", )"
      R"("Vapor-Liquid-Liquid", "Vapor-Only"})";
  run(make());
  EXPECT_EQ(r().VALIDPHASES.VALID.fv().Describe(), valid);
  EXPECT_STREQ(r().VALIDPHASES.String(), "Vapor-Liquid");

  QZ_VORTA3& reactor = make();
  setText(reactor.VALIDPHASES, "Liquid-Only");
  run(reactor);
  EXPECT_EQ(reactor.VALIDPHASES.VALID.fv().Describe(), valid);
  EXPECT_STREQ(reactor.VALIDPHASES.String(), "Liquid-Only");
}

TEST_F(OptionBlockTest, TheSegmentCountMakesTheProfileSegments) {
  QZ_VORTA3& reactor = make();
  setText(reactor.SEGS, "5");
  run(reactor);
  EXPECT_EQ(reactor.SEGSSET.fv().Describe(), "{1, 2, 3, 4, 5}");
  QZ_Type* arrays[] = {&reactor.ALPHA_I,      &reactor.V_I,      &reactor.LEVEL_I,      &reactor.A_I,
                       &reactor.ALPHA_I_DASH, &reactor.V_I_DASH, &reactor.LEVEL_I_DASH, &reactor.A_I_DASH};
  for (QZ_Type* a : arrays) EXPECT_EQ(elements(*a), 5) << a->PropertyName();

  run(make());  // SEGS as its type leaves it: 0
  EXPECT_EQ(r().SEGSSET.fv().Describe(), "{}");
  EXPECT_EQ(elements(r().ALPHA_I), 0);
}

// ---- the true-component decision -------------------------------------------------------------------

// The index sets that pass p of the last call filled with {1}, among the four that follow TRUECOMPS.
std::vector<std::string> trueComponentSets(int pass) {
  std::vector<std::string> out;
  for (const tekmo::Event* e : tekmo::recorder().of(EventKind::InitialiseInternalIndexSet))
    if (e->number == pass && e->detail == "{1}" && e->stmt >= 158 && e->stmt <= 162) out.push_back(e->name);
  return out;
}

TEST_F(OptionBlockTest, TrueComponentsNeedTheApproachAChemistryOneLiquidAndLocalChemistry) {
  const struct {
    const char* what;
    const char* trueComp;
    const char* chemistry;
    const char* phases;
    const char* decided;
    const char* elementSet;  // filled in pass 1
  } cases[] = {
      {"true components in a vapour-liquid case", "Yes\"", "G1\"", "Vapor-Liquid", "Yes", "QZ_PEFLASH2_SET1"},
      {"the approach in lower case", "yes\"", "G1\"", "Vapor-Liquid", "Yes", "QZ_PEFLASH2_SET1"},
      {"a liquid-only case", "Yes\"", "G1\"", "Liquid-Only", "Yes", "QZ_PELIQ_SET1"},
      {"two liquids", "Yes\"", "G1\"", "Vapor-Liquid-Liquid", "No", nullptr},
      {"free water", "Yes\"", "G1\"", "Liquid-FreeWater", "No", "QZ_PLIQW_SET1"},
      {"the chemistry <none>", "Yes\"", "<none>\"", "Vapor-Liquid", "No", "QZ_PFLASH2_SET1"},
      {"no chemistry", "Yes\"", nullptr, "Vapor-Liquid", "No", "QZ_PFLASH2_SET1"},
      {"no approach", nullptr, "G1\"", "Vapor-Liquid", "No", "QZ_PFLASH2_SET1"},
      {"the later of two approaches decides: No", "Yes\"No\"", "G1\"", "Vapor-Liquid", "No",
       "QZ_PFLASH2_SET1"},
      {"the later of two approaches decides: Yes", "No\"Yes\"", "G1\"", "Vapor-Liquid", "Yes",
       "QZ_PEFLASH2_SET1"},
  };
  addChemistry("Chemistry.G1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QZ_VORTA3& reactor = make();
    if (c.trueComp) option(reactor, "TRUE-COMP", c.trueComp);
    if (c.chemistry) option(reactor, "CHEMISTRY", c.chemistry);
    setText(reactor.VALIDPHASES, c.phases);
    run(reactor);
    const bool yes = c.decided[0] == 'Y';
    EXPECT_STREQ(reactor.TRUECOMPS.String(), c.decided);
    if (c.chemistry && std::string(c.chemistry) == "G1\"") {
      EXPECT_STREQ(reactor.CHEMID.String(), "Chemistry.G1");
      EXPECT_EQ(statement(433), std::vector<std::string>{"433 CHEMISTRYNAME = string \"Chemistry.G1\""});
      EXPECT_STREQ(reactor.CHEMISTRYNAME.Dereference()->fv().String(), "Chemistry.G1");
    }
    // With true components the holdups and the energy become free and the temperature fixed; without
    // them the specifications of the statements before stand.
    for (const char* component : {"A", "B"})
      EXPECT_EQ(dynamic_cast<QZ_Variable*>(reactor.MC.Find(component))->SPEC.Integer(), yes ? 1 : 2);
    EXPECT_EQ(reactor.E.SPEC.Integer(), yes ? 1 : 2);
    EXPECT_EQ(statement(438).size(), yes ? 1u : 0u);
    EXPECT_EQ(statement(439).size(), yes ? 0u : 1u);
    EXPECT_EQ(trueComponentSets(1),
              c.elementSet ? std::vector<std::string>{c.elementSet} : std::vector<std::string>{});
    EXPECT_EQ(optionBlockProblems(), std::vector<std::string>{});
  }
}

TEST_F(OptionBlockTest, ACallDecidesFromItsOwnSettingsAndThePassesShowTheChange) {
  QZ_VORTA3& reactor = make();
  addChemistry("Chemistry.G1");
  option(reactor, "TRUE-COMP", "Yes\"");
  option(reactor, "CHEMISTRY", "G1\"");
  run(reactor);
  ASSERT_STREQ(reactor.TRUECOMPS.String(), "Yes");

  // The chemistry goes: the next call starts with TRUECOMPS "Yes" and decides "No". CHEMID keeps the
  // name the last chemistry gave it, and the structure reference is named with it again.
  option(reactor, "CHEMISTRY", nullptr);
  run(reactor);
  EXPECT_STREQ(reactor.TRUECOMPS.String(), "No");
  EXPECT_EQ(statement(432), std::vector<std::string>{});
  EXPECT_EQ(statement(433), std::vector<std::string>{"433 CHEMISTRYNAME = string \"Chemistry.G1\""});
  EXPECT_STREQ(reactor.CHEMID.String(), "Chemistry.G1");
  EXPECT_EQ(trueComponentSets(0), std::vector<std::string>{"QZ_PEFLASH2_SET1"});
  EXPECT_EQ(trueComponentSets(1), std::vector<std::string>{"QZ_PFLASH2_SET1"});
  // The pass-1 sets stand at the end of the call, and the elements with them.
  EXPECT_EQ(reactor.QZ_PFLASH2_SET1.fv().Describe(), "{1}");
  EXPECT_EQ(reactor.QZ_PEFLASH2_SET1.fv().Describe(), "{}");
  EXPECT_EQ(elements(reactor.PFLASH2), 1);
  EXPECT_EQ(elements(reactor.PEFLASH2), 0);
  EXPECT_EQ(optionBlockProblems(), std::vector<std::string>{});
}

}  // namespace
