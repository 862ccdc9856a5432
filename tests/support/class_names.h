// A property's class as the property tables write it, for tests that hold registrations against them.
#pragma once
#include <regex>
#include <string>

#include "host/properties.h"
#include "host/text.h"

namespace testsupport {

// No blank between closing brackets, and an array whose value class is its element class drops the
// second.
inline std::string tableClass(const QZ_Containable& p) {
  static const std::regex sameValue(R"(^(QZ_ARRAY_\w+)<(.+), \2>$)");
  std::string name = tekmo::className(typeid(p));
  for (size_t at; (at = name.find("> >")) != std::string::npos;) name.erase(at + 1, 1);
  return std::regex_replace(name, sameValue, "$1<$2>");
}

}  // namespace testsupport
