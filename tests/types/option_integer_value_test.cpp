/*
 * Pins down how OptionIntegerValue turns an option's value into a 32-bit integer. A set answers
 * with its first element, a string with its leading number, and a real, a logical or no value with
 * 0. Plain text is compared with std::atoi where the number fits an int; beyond that atoi's result
 * is undefined, so the expected limits are written out.
 */
#include "types/option_integer_value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

TEST(OptionIntegerValue, ReadsTheFirstElementOrTheSingleValue) {
  struct Case {
    const char* what;
    VXValue value;
    int32_t expected;
  };
  const Case cases[] = {
      {"string set, first element counts", QZ_StrSetValue("3\"x\"9\""), 3},
      {"string set, text read like atoi", QZ_StrSetValue(" -5abc\"7\""), -5},
      {"string set, no leading digits", QZ_StrSetValue("x\"7\""), 0},
      {"integer set", QZ_IntSetValue("4\"7\""), 4},
      {"empty string set", QZ_SetValue(vt::StringSet), 0},
      {"empty integer set", QZ_SetValue(vt::IntegerSet), 0},
      {"set of unknown kind", QZ_SetValue(), 0},
      {"string with trailing letters", VXValue::FromString("12ab"), 12},
      {"string of letters", VXValue::FromString("ab"), 0},
      {"integer", VXValue::FromInteger(-2), -2},
      {"real", VXValue::FromReal(3.7), 0},
      {"logical", VXValue::FromLogical(true), 0},
      {"no value", VXValue(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(OptionIntegerValue(c.value), c.expected) << c.what;
}

// The last text is split into two literals because "\xff5" would be read as one hex escape.
TEST(OptionIntegerValue, TextGivesWhatAtoiGivesWithinRange) {
  // clang-format off
  const char* texts[] = {"0", "42", "+42", "-42", " \t\n\v\f\r17", "007", "-0", "2147483647", "-2147483648",
                         "", "-", "+", " ", "- 3", "3 4", "12.9", "0x1A", "1e3", ("\xff" "5")};
  // clang-format on
  for (const char* t : texts)
    EXPECT_EQ(OptionIntegerValue(VXValue::FromString(t)), std::atoi(t)) << '"' << t << '"';
}

TEST(OptionIntegerValue, TextBeyondTheRangeSaturates) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {
      {"2147483648", INT32_MAX},
      {"-2147483649", INT32_MIN},
      {"99999999999999999999999999", INT32_MAX},
      {"-99999999999999999999999999x", INT32_MIN},
      {"000000000000000000000000012", 12},
  };
  // The long run of zeros must still give 12, so the limit goes by value and not by the number of
  // digits. Each text is tried alone and as the first element of a set.
  for (const Case& c : cases) {
    EXPECT_EQ(OptionIntegerValue(VXValue::FromString(c.text)), c.expected) << c.text;
    EXPECT_EQ(OptionIntegerValue(QZ_StrSetValue((std::string(c.text) + "\"").c_str())), c.expected) << c.text;
  }
}

}  // namespace
