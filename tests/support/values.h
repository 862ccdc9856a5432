// Values a test gives the library's objects: a set's content as the host fills an internal index set,
// and a user's value.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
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

// A user's number, written with every digit, for a property the test reaches as any host type.
template <class T>
void setNumber(T* property, double value) {
  auto* p = dynamic_cast<QZ_VarParamProp*>(property);
  ASSERT_NE(p, nullptr);
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  setText(*p, text);
}

}  // namespace testsupport
