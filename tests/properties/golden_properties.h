// The nine property tables as data, for the tests to hold against what the host recorded.
#pragma once
#include <vector>

namespace properties {

struct PropertyRow {
  int position;  // in declaration order
  const char* name;
  const char* cls;
  const char* description;  // nullptr: registered without one
};

struct TypeTable {
  const char* type;
  std::vector<PropertyRow> rows;
};

// PROPS_VAPOR, PROPS_LIQUID, PROPS_LWE, PROPS_LLE, PROPS_FLASH3, PROPS_FLASH2, PROPS_FLASH2W,
// PROPS_EFLASH, CHEMISTRY.
const std::vector<TypeTable>& goldenTables();

}  // namespace properties
