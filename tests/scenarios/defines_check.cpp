#include "tests/scenarios/defines_check.h"

#include <map>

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
  return testsupport::undefinedElements(rows, testsupport::namedVariables(models), root);
}

}  // namespace scenarios
