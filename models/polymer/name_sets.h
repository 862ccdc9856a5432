// The sets a polymer structure collects from its name arrays. Each collector keeps one result and
// refills it on every call; an empty name adds "" and the caller removes it.
#pragma once
#include <algorithm>

#include "host/values.h"
#include "types/members/members.h"

namespace polymer {

// The first name found sets the result, later ones join it.
inline void gather(QZ_SetValue& result, bool& first, const char* name) {
  const QZ_SetValue one(name ? name : "");
  if (first) {
    result = one;
    first = false;
  } else {
    result += one;
  }
}

// The names of array(1) to array(count), the count read now. A place the array does not hold (the
// count changed since SetDims) adds nothing; the loop stops at the host's set bound.
template <class Array>
QZ_SetValue* counted(QZ_SetValue& result, const QZ_INTEGERPARAMETER& count, Array& array) {
  result.Clear(0);
  bool first = true;
  const int n = std::min(count.Integer(), tekmo::kMaxSetElements);
  for (int k = 1; k <= n; ++k)
    if (const auto* element = array.FindElement(k)) gather(result, first, element->String());
  return &result;
}

// The names of array(k) for every k of the set as it stands.
template <class Array>
QZ_SetValue* keyed(QZ_SetValue& result, const QZ_STRINGSET& set, Array& array) {
  result.Clear(0);
  bool first = true;
  QZ_StringSetIter k(set.fv());
  while (k.Next())
    if (const auto* element = array.FindElement(k.v())) gather(result, first, element->String());
  return &result;
}

}  // namespace polymer

// A collector of structure S over array(1..count), and one over array(k) for every k of a set: each
// keeps its one result for the library's lifetime.
#define POLYMER_COUNTED_NAMES(S, routine, count, array) \
  QZ_SetValue* S::routine() {                           \
    static QZ_SetValue result(vt::Set);                 \
    return polymer::counted(result, count, array);      \
  }
#define POLYMER_KEYED_NAMES(S, routine, set, array) \
  QZ_SetValue* S::routine() {                       \
    static QZ_SetValue result(vt::Set);             \
    return polymer::keyed(result, set, array);      \
  }
