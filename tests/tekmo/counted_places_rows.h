// The rows of the counted places as models/reactions/counted_places.def gives them, and a place of a
// row as a case names it: the tests of the rule read the table itself, not a list of their own.
#pragma once
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace tekmotest {

struct CountedRow {
  std::string type, count, array;
  size_t position;
  std::string other, words;
};

inline const CountedRow kCountedRows[] = {
#define COUNTED_PLACES(TYPE, COUNT, ARRAY, POSITION, OTHER, WORDS) {TYPE, #COUNT, #ARRAY, POSITION, OTHER, WORDS},
#include "models/reactions/counted_places.def"
#undef COUNTED_PLACES
};

// A setting of the row's array at place k, as a case file writes it: ACTIVECLS(2), ACTIVECONCTYPE(2, 1).
inline std::string placeKey(const CountedRow& row, int k) {
  std::vector<std::string> index;
  for (size_t from = 0; !row.other.empty();) {
    const size_t comma = row.other.find(',', from);
    index.push_back(row.other.substr(from, comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  index.insert(index.begin() + static_cast<std::ptrdiff_t>(row.position - 1), std::to_string(k));
  std::string out = row.array + "(";
  for (size_t i = 0; i < index.size(); ++i) out += (i ? ", " : "") + index[i];
  return out + ")";
}

}  // namespace tekmotest
