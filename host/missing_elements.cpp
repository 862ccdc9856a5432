#include "host/missing_elements.h"

#include <vector>

#include "host/arrays.h"
#include "host/setting_rules.h"
#include "host/text.h"

namespace tekmo {

namespace {

// The index values of a printed element name, NAME(2, "a") or NAME(1)("a") for an element of an
// array's element, as they were written: texts with their quotes. Names hold no double quotes.
std::vector<std::string> indexParts(const std::string& printed) {
  std::vector<std::string> parts;
  std::string part;
  bool quoted = false;
  for (const char c : printed) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '(' || c == ')' || c == ',')) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else if (quoted || c != ' ') {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Whether a set holds a value as printed ("a" quoted, 2 bare).
bool holds(const QZ_Set& set, const std::string& printed) {
  const auto* prop = dynamic_cast<const QZ_VarParamProp*>(static_cast<const QZ_Containable*>(&set));
  if (!prop) return false;
  const VXValue& v = prop->fv();
  const bool text = !printed.empty() && printed.front() == '"';
  const std::string bare = text ? printed.substr(1, printed.size() - 2) : printed;
  for (int i = 0; i < v.SetSize(); ++i)
    if (text ? equalFolded(v.String(i), bare) : std::to_string(v.Integer(i)) == bare) return true;
  return false;
}

}  // namespace

const char* whatMakesElements(const QZ_Matrix& array) {
  for (const EmptyArray& row : settingRules().emptyArrays)
    if (equalFolded(row.array, array.PropertyName())) return row.made;
  return nullptr;
}

std::string missingElementProblem(const QZ_Matrix* array, const std::string& name, const std::string& index,
                                  const std::string& reader) {
  // An element of an array's element is named by the outer array with all the indices.
  const size_t open = name.find('(');
  const std::string arrayName = name.substr(0, open);
  const std::vector<std::string> parts =
      indexParts((open == std::string::npos ? "" : name.substr(open)) + index);
  const std::string by = reader.empty() ? std::string() : " that " + reader + " reads";
  for (const ElementIndex& row : settingRules().elementIndices) {
    if (!equalFolded(row.array, arrayName) || row.position > parts.size()) continue;
    const std::string& value = parts[row.position - 1];
    // The row speaks for its index only when that index is the one missing.
    if (array && open == std::string::npos && array->IndexSets().size() == parts.size()) {
      const QZ_Set* set = array->IndexSets()[row.position - 1];
      if (set && holds(*set, value)) continue;
    }
    return std::string(row.what) + " " + value + by + " is none of those " + row.made;
  }
  std::string out = name + index + by + " is not there";
  if (const char* made = array ? whatMakesElements(*array) : nullptr)
    return out + ": its elements are made " + made;
  if (array) {
    std::string sets;
    // The host's own index sets (QZ_..._SET1) are no names a user knows.
    for (const QZ_Set* set : array->IndexSets())
      if (set && !set->PropertyName().empty() && set->PropertyName().rfind("QZ_", 0) != 0)
        sets += (sets.empty() ? "" : ", ") + set->PropertyName();
    if (!sets.empty()) return out + ": " + arrayName + " follows " + sets;
  }
  return out + ": the settings make no such element";
}

}  // namespace tekmo
