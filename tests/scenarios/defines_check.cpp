#include "tests/scenarios/defines_check.h"

#include <map>

#include "host/paths.h"
#include "models/polymer/ziegler_natta/zieglernatta4.h"
#include "tests/support/defines.h"

namespace scenarios {

namespace {

// A defining equation by its number (QZ_Eqn<number>) or by its name.
std::string equationName(int number) { return "QZ_Eqn" + std::to_string(number); }
std::string equationName(const char* name) { return name; }
template <class... N>
std::vector<std::string> equationNames(N... n) {
  return {equationName(n)...};
}

using Table = std::map<std::string, std::vector<testsupport::Defines>>;

// The defining equations of each type, from the tables.
#define DEFINES(Type, Variable, Last, ...) t[#Type].push_back({#Variable, Last, equationNames(__VA_ARGS__)});
const Table& polymerTable() {
  static const Table table = [] {
    Table t;
#include "tests/scenarios/polymer_defines.def"
    return t;
  }();
  return table;
}
const Table& reactionTable() {
  static const Table table = [] {
    Table t;
#include "tests/scenarios/reaction_defines.def"
    return t;
  }();
  return table;
}
#undef DEFINES

// The fraction of terminal double bonds FTDBS of a Ziegler-Natta model whose structure has no
// double-bond set-up (no segment TDB, or "TDB-POLY" off), as a path from root; "" for any other model.
// FTDBS then has no equation, yet the site balances still name it, always as a factor of the
// double-bond uptake: a sum over the double-bond reactions and segments, empty then. No residual
// depends on it, so its lack of an equation is no gap in the system, and no run reports it.
std::string fractionWithoutDoubleBonds(const QZ_ModelType* model, const QZ_Container* root) {
  const auto* kinetics = dynamic_cast<const QZ_ZIEGLERNATTA4*>(model);
  const QZ_ZNGLOBAL* structure = kinetics ? const_cast<QZ_ZIEGLERNATTA4*>(kinetics)->ZN.Structure() : nullptr;
  if (!structure || (structure->TDBSEG.fv().SetSize() != 0 && structure->TDBSET.fv().SetSize() != 0))
    return "";
  return tekmo::pathOf(kinetics->FTDBS, root);
}

}  // namespace

std::vector<std::string> undefinedElements(const tekmo::RunReport& report, const QZ_Container* root) {
  const std::vector<const Table*> used = {&reactionTable(), &polymerTable()};
  std::vector<const QZ_ModelType*> models;
  std::vector<testsupport::ModelRows> rows;
  for (const tekmo::ModelReport& m : report.models) {
    models.push_back(m.model);
    for (const Table* table : used)
      if (const auto found = table->find(m.type); found != table->end())
        rows.push_back({m.model, &found->second});
  }
  std::vector<std::string> out =
      testsupport::undefinedElements(rows, testsupport::namedVariables(models), root);
  for (const QZ_ModelType* m : models)
    if (const std::string fraction = fractionWithoutDoubleBonds(m, root); !fraction.empty())
      std::erase(out, fraction);
  return out;
}

}  // namespace scenarios
