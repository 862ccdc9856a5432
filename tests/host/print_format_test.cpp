// Numbers and names as the equation tables write them.
#include <gtest/gtest.h>

#include <charconv>

#include "host/paths.h"
#include "host/print.h"

namespace {

TEST(PrintFormat, RealsAsTheTablesWriteThem) {
  // Whole numbers get a trailing ".0" so that they still read as reals. Fixed notation gives way
  // to an exponent at 1e16 and somewhere below 0.0001, which the neighbours 9999999999999998.0 and
  // 9.9e-05 pin down. Exponents have at least two digits, and negative zero keeps its sign.
  const std::pair<double, const char*> cases[] = {
      {1.0, "1.0"},
      {0.0001, "0.0001"},
      {1e-05, "1e-05"},
      {1000000.0, "1000000.0"},
      {1e+30, "1e+30"},
      {-1.0, "-1.0"},
      {0.690086499, "0.690086499"},
      {1.73205, "1.73205"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1e16, "1e+16"},
      {9999999999999998.0, "9999999999999998.0"},
      {1.5e-10, "1.5e-10"},
      {-2.5e+100, "-2.5e+100"},
      {123.456, "123.456"},
      {0.1, "0.1"},
      {9.9e-05, "9.9e-05"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(tekmo::formatReal(x), text) << text;
}

TEST(PrintFormat, RealsReadBackToTheSameValue) {
  // These need many digits or lie at the ends of the double range, down to the smallest subnormal,
  // so any digit lost in printing would change the value.
  for (double x :
       {0.1 + 0.2, 1.0 / 3.0, 6.02214076e23, 2.2250738585072014e-308, 4.9e-324, 1.7976931348623157e308}) {
    const std::string text = tekmo::formatReal(x);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, x) << text;
  }
}

TEST(PrintFormat, IntegersAndLoopValuesAreBareNumbers) {
  tekmo::Expr three;
  three.kind = tekmo::Expr::Kind::Integer;
  three.number = 3600;
  EXPECT_EQ(tekmo::printExpression(three), "3600");
  three.kind = tekmo::Expr::Kind::Iterator;
  EXPECT_EQ(tekmo::printExpression(three), "#3600");
}

TEST(PrintFormat, IndicesQuoteTexts) {
  EXPECT_EQ(tekmo::indexText("Liquid2"), "\"Liquid2\"");
  // A quote and a backslash inside the text each get a backslash before them.
  EXPECT_EQ(tekmo::indexText("a\"b\\c"), "\"a\\\"b\\\\c\"");
  tekmo::Path p;
  p.derivative = true;
  p.segments = {{"RSITESEG",
                 true,
                 {{tekmo::Index::Kind::Loop, 0, "s"},
                  {tekmo::Index::Kind::Integer, 2, ""},
                  {tekmo::Index::Kind::Text, 0, "SSFLOW"}}},
                {"X", false, {}}};
  // The $ of a derivative comes once, before the whole path, and a segment without indices prints
  // no parentheses.
  EXPECT_EQ(tekmo::formatPath(p), "$RSITESEG(s, 2, \"SSFLOW\").X");
}

}  // namespace
