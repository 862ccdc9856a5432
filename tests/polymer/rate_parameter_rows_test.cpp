// A path into a rate parameter that has no elements is told which reaction type makes them: every
// rate-parameter array of the two polymer structures (its first index the per-code set of a type) has
// a row in the polymer family's table of arrays only some settings fill, and the row names that type.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Array {
  std::string name, firstSet;
};

std::string firstOf(const char* first, ...) { return first; }

std::map<std::string, std::string> madeBy() {
  std::map<std::string, std::string> rows;
#define EMPTY_ARRAY(array, made) rows[#array] = made;
#include "models/polymer/empty_arrays.def"
#undef EMPTY_ARRAY
  return rows;
}

// The per-code sets of a family with their reaction types, and the family's arrays.
std::map<std::string, std::string> freeRadicalTypes() {
  std::map<std::string, std::string> out;
#define FRM_RATE(code, type, ...) out[#code "SET"] = type;
#include "models/polymer/free_radical/frmech2_rate_constants.def"
#undef FRM_RATE
  return out;
}
std::map<std::string, std::string> zieglerNattaTypes() {
  std::map<std::string, std::string> out;
#define ZN_CODE(k, code, type, ...) out[#code "SET"] = type;
#include "models/polymer/ziegler_natta/znglobal_codes.def"
#undef ZN_CODE
  return out;
}
#define SET(name) #name
std::vector<Array> freeRadicalArrays() {
  std::vector<Array> out;
#define FRGLOBAL2_DIM(position, array, ...) out.push_back({#array, firstOf(__VA_ARGS__, nullptr)});
#include "models/polymer/free_radical/frglobal2_dimensions.def"
#undef FRGLOBAL2_DIM
  return out;
}
std::vector<Array> zieglerNattaArrays() {
  std::vector<Array> out;
#define ZNGLOBAL_DIM(position, array, ...) out.push_back({#array, firstOf(__VA_ARGS__, nullptr)});
#include "models/polymer/ziegler_natta/znglobal_dimensions.def"
#undef ZNGLOBAL_DIM
  return out;
}
#undef SET

TEST(RateParameterRows, EveryRateParameterNamesTheTypeThatMakesIt) {
  const auto rows = madeBy();
  const std::pair<std::vector<Array>, std::map<std::string, std::string>> families[] = {
      {freeRadicalArrays(), freeRadicalTypes()}, {zieglerNattaArrays(), zieglerNattaTypes()}};
  size_t checked = 0;
  for (const auto& [arrays, types] : families)
    for (const Array& a : arrays) {
      const auto type = types.find(a.firstSet);
      if (type == types.end()) continue;
      ++checked;
      const auto row = rows.find(a.name);
      ASSERT_NE(row, rows.end()) << a.name << " has no row";
      EXPECT_NE(row->second.find("the reaction type \"" + type->second + "\" is switched on"),
                std::string::npos)
          << a.name << ": " << row->second;
    }
  EXPECT_EQ(checked, 71u + 118u);  // the rate parameters of the 14 and the 28 types
}

}  // namespace
