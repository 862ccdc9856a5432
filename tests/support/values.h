// Values a test gives the library's objects: a set's content as the host fills an internal index set,
// and a user's value.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "host/properties.h"

namespace testsupport {

// Replaces a set's content without precedence, as the host does for an internal index set.
inline void fill(QZ_Set& set, const char* literal) {
  const bool integers = set.Kind() == tekmo::ValueKind::IntegerSet;
  const auto value = integers ? QZ_SetValue::ParseIntegers(literal) : QZ_SetValue::ParseStrings(literal);
  set.ReplaceContent(*value);
}

// A user value, which must be accepted.
inline void setText(QZ_VarParamProp& p, const char* text) {
  std::string why;
  ASSERT_TRUE(p.SetUserText(text, &why)) << p.DisplayName() << ": " << why;
}

}  // namespace testsupport
