#include "types/option_integer_value.h"

#include <limits>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// atoi's reading (leading white space, an optional sign, decimal digits up to the first other
// character, 0 without digits), saturating where atoi would overflow.
int32_t leadingInteger(const char* text) {
  if (!text) return 0;
  while (isSpace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  // Accumulate towards the sign's side so that the most negative value is reachable.
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  int64_t n = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    const int digit = *text - '0';
    n = negative ? n * 10 - digit : n * 10 + digit;
    if (n > kMax) return static_cast<int32_t>(kMax);
    if (n < kMin) return static_cast<int32_t>(kMin);
  }
  return static_cast<int32_t>(n);
}

}  // namespace

int32_t OptionIntegerValue(const VXValue& value) {
  if (value.IsSet() && value.SetSize() > 0)
    return value.IsStringSet() ? leadingInteger(value.String(0)) : value.Integer(0);
  if (value.ValueType() == vt::String) return leadingInteger(value.String());
  if (value.ValueType() == vt::Integer) return value.Integer();
  return 0;
}
