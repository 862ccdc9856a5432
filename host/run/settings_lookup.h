// What the checks of a user's settings share: what they read of an object once its assignments have
// run (a registered property or array by its name, compared without regard to case, null when there is
// none; the names a set holds, case-folded as set membership and array keys compare them), and the
// alternatives their tables write as "A|B|C".
#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "host/arrays.h"
#include "host/model.h"
#include "host/text.h"

namespace tekmo {

inline const QZ_VarParamProp* registeredProperty(const QZ_Container& c, const char* name) {
  return dynamic_cast<const QZ_VarParamProp*>(c.FindRegistered(name));
}

inline const QZ_Matrix* registeredArray(const QZ_Container& c, const char* name) {
  return dynamic_cast<const QZ_Matrix*>(c.FindRegistered(name));
}

// A registered property's text; empty when there is none.
inline std::string registeredText(const QZ_Container& c, const char* name) {
  const QZ_VarParamProp* p = registeredProperty(c, name);
  return p ? p->fv().String() : "";
}

inline std::unordered_set<std::string> foldedElements(const VXValue& set) {
  std::unordered_set<std::string> out;
  for (int i = 0; i < set.SetSize(); ++i) out.insert(lowerAscii(set.String(i)));
  return out;
}

// The parts of text between separators; none for an empty text.
inline std::vector<std::string> split(std::string_view text, std::string_view by) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  for (size_t at = 0;;) {
    const size_t next = text.find(by, at);
    out.emplace_back(text.substr(at, next - at));
    if (next == std::string_view::npos) return out;
    at = next + by.size();
  }
}

// Whether value is one of the alternatives "A|B|C", compared without regard to case.
inline bool among(const std::string& value, std::string_view alternatives) {
  for (const std::string& a : split(alternatives, "|"))
    if (equalFolded(a, value)) return true;
  return false;
}

}  // namespace tekmo
