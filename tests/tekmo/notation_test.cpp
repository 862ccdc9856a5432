// What a run prints names every term outside the printed object by one rule, whichever printer
// writes it (a residual, a registration, a procedure call): ^ before a property elsewhere in the run's
// tree, the structure's name before a member of a global structure, a flowsheet global by its bare
// name, and no mark on the object's own. `tekmo help run` explains every notation such a run prints.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/equations.h"
#include "host/flowsheet.h"
#include "host/paths.h"
#include "host/print.h"
#include "host/properties.h"
#include "host/run/driver.h"
#include "tests/tekmo/run_tekmo.h"
#include "tools/tekmo/case_file.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

enum class Place { Own, Elsewhere, Structure, Global };

// The object above x in the tree, walked by the registration alone.
const QZ_Containable* above(const QZ_Containable& x) {
  const QZ_Containable* from = x.elementArray() ? x.elementArray() : &x;
  if (const QZ_Container* c = from->AsContainer()) return c->Parent();
  return from->RegisteredIn();
}

const QZ_Containable* topOf(const QZ_Containable* x) {
  while (const QZ_Containable* up = above(*x)) x = up;
  return x;
}

bool under(const QZ_Containable* x, const QZ_Containable* model) {
  for (; x; x = above(*x))
    if (x == model) return true;
  return false;
}

struct Marks {
  std::map<Place, size_t> seen;
  std::set<std::string> notations;  // the spellings of the operators, "sum[]", "call", "output"
};

void collect(const tekmo::Expr& e, Marks& marks) {
  if (e.kind != tekmo::Expr::Kind::Op) return;
  if (const tekmo::OpInfo* op = tekmo::opInfo(e.code)) {
    std::string spelling = op->spelling;
    if (op->form == tekmo::OpForm::List && e.args.empty() && e.loops.empty()) spelling += "[]";
    if (op->form != tekmo::OpForm::End) marks.notations.insert(spelling);
  }
  for (const tekmo::Expr& a : e.args) collect(a, marks);
}

// Holds every term of every object's equations to the rule, and notes the notations seen.
void expectMarked(const tekmo::RunReport& report, const QZ_ModelType& root, Marks& marks) {
  const tekmo::Flowsheet& sheet = tekmo::flowsheet();
  for (const auto& m : report.models) {
    const tekmo::ModelEquations& eqs = m.model->Equations();
    auto check = [&](const QZ_VarParamProp& var, const std::string& context) {
      const QZ_Containable* object = &var;
      if (const QZ_DerivativeVariable* d = var.AsDerivative()) object = &d->Of();
      if (const QZ_VarParamProp* p = object->AsProperty(); p && p->FacetOwner()) object = p->FacetOwner();
      const std::string printed = tekmo::pathOf(*object, m.model);
      const QZ_Containable* top = topOf(object);
      std::string structure;
      for (const auto& [name, s] : sheet.Structures())
        if (static_cast<const QZ_Containable*>(s) == top && !under(m.model, s)) structure = name;
      const Place place = under(object, m.model)                         ? Place::Own
                          : top == topOf(&root) || top == topOf(m.model) ? Place::Elsewhere
                          : !structure.empty()                           ? Place::Structure
                                                                         : Place::Global;
      ++marks.seen[place];
      switch (place) {
        case Place::Own:
          EXPECT_NE(printed.front(), '^') << context << ": " << printed;
          break;
        case Place::Elsewhere:
          EXPECT_EQ(printed.front(), '^') << context << ": " << printed;
          break;
        case Place::Structure:
          EXPECT_EQ(printed.rfind(structure + ".", 0), 0u) << context << ": " << printed;
          break;
        case Place::Global:
          EXPECT_EQ(printed, object->PropertyName()) << context;
          break;
      }
    };
    for (const tekmo::StatedEquation& eq : eqs.equations()) {
      const std::string context = m.path + " " + eq.name + ": " + tekmo::printStated(eq, m.model);
      for (const tekmo::PrefixNode& n : eq.nodes)
        if (n.kind == tekmo::PrefixNode::Kind::Variable && n.var) check(*n.var, context);
      if (eq.procedure) {
        marks.notations.insert("call");
        marks.notations.insert("output");
        continue;
      }
      std::string why;
      const auto tree = tekmo::treeOf(eq.nodes, m.model, true, &why);
      ASSERT_TRUE(tree) << context << ": " << why;
      collect(*tree, marks);
    }
    for (const tekmo::RegistrationEntry& entry : eqs.registration())
      for (const tekmo::RegisteredItem& item : entry.items)
        if (item.var) check(*item.var, m.path + " registration");
  }
}

TEST(TekmoNotation, EveryOutsideTermIsMarkedOneWayAndTheHelpExplainsIt) {
  std::string why;
  auto library = ::tekmo::Library::open(kBin + "/VORTA3.so", &why);
  ASSERT_TRUE(library) << why;
  Marks marks;
  // The reaction layer reads a configuration and the reactor; the free-radical run a structure of
  // its own, its mechanism's terms above it and procedure calls.
  for (const char* name : {"reactor_five_classes_case.json", "free_radical_case.json"}) {
    SCOPED_TRACE(name);
    ::tekmo::Session session(*library);
    ASSERT_TRUE(session.create("VORTA3", &why)) << why;
    ASSERT_TRUE(session.apply(tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/" + name), &why))
        << why;
    const ::tekmo::RunReport report = session.run();
    EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.problems);
    expectMarked(report, *session.root(), marks);
  }
  for (Place place : {Place::Own, Place::Elsewhere, Place::Structure, Place::Global})
    EXPECT_GT(marks.seen[place], 0u) << static_cast<int>(place);

  const Result help = testsupport::tekmo({"help", "run"});
  ASSERT_EQ(help.status, 0);
  for (const std::string& notation : marks.notations) {
    const tekmo::OpInfo* op = tekmo::opBySymbol(notation);
    // An operator between its operands stands alone; a function before its parenthesis, a list
    // before its bracket; the call line and its outputs by their words.
    const std::string legend =
        op                                           ? " " + notation + " "
        : notation == "call" || notation == "output" ? notation + " "
        : notation.back() == ']'                     ? notation
        : tekmo::opByName(notation) && tekmo::opByName(notation)->form == tekmo::OpForm::List
            ? notation + "["
            : notation + "(";
    EXPECT_TRUE(contains(help.out, legend)) << "the legend lacks " << legend;
  }
  for (const char* mark : {"\n  ^", "CFG1.RXNPARAM", "  EPS "}) EXPECT_TRUE(contains(help.out, mark)) << mark;
}

}  // namespace

namespace {

// A procedure call's registration counts its nonzeros in words: one is "1 nonzero".
TEST(TekmoNotation, ProcedureNonzerosCountedInWords) {
  const Result r =
      tekmotest::tekmo({"run", "VORTA3", "--case", std::string(VORTA3_TEST_DATA) + "/free_radical_case.json",
                        "--registration"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(tekmotest::contains(r.out, "| procedure, 1 nonzero\n")) << r.out.substr(0, 300);
  EXPECT_TRUE(tekmotest::contains(r.out, "| procedure, 3 nonzeros\n"));
  EXPECT_FALSE(tekmotest::contains(r.out, " 1 nonzeros"));
}

}  // namespace
