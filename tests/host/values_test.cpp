#include <gtest/gtest.h>

#include "host/recorder.h"
#include "host/values.h"

namespace {

std::vector<std::string> elements(const VXValue& v) {
  std::vector<std::string> out;
  for (int i = 0; i < v.SetSize(); ++i) out.emplace_back(v.String(i));
  return out;
}

TEST(SetLiteral, StringLiteralsKeepOrderAndEmptyElements) {
  struct Case {
    const char* literal;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"\"Free-Radical\"Zeigler Natta\"", {"", "Free-Radical", "Zeigler Natta"}},
      {"Off\"On\"", {"Off", "On"}},
      {"On\"Off\"", {"On", "Off"}},
      {"Hide\"No\"Yes\"", {"Hide", "No", "Yes"}},
      {"Internals & Wall\"2nd Order + Correction\"", {"Internals & Wall", "2nd Order + Correction"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    QZ_StrSetValue s(c.literal);
    EXPECT_EQ(elements(s), c.expected) << c.literal;
    EXPECT_TRUE(s.IsStringSet());
  }
  QZ_StrSetValue none(static_cast<const char*>(nullptr));
  EXPECT_EQ(none.SetSize(), 0);
  EXPECT_TRUE(none.IsSet());
}

TEST(SetLiteral, IntegerLiteralsAndRanges) {
  EXPECT_EQ(elements(QZ_IntSetValue("1\":3\"")), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(elements(QZ_IntSetValue("1\"")), (std::vector<std::string>{"1"}));
  EXPECT_EQ(elements(QZ_IntSetValue("1\":4\"7\"")), (std::vector<std::string>{"1", "2", "3", "4", "7"}));
  EXPECT_EQ(QZ_IntSetValue(static_cast<const char*>(nullptr)).SetSize(), 0);
  EXPECT_EQ(QZ_IntSetValue(1, 0).SetSize(), 0);
  EXPECT_EQ(elements(QZ_IntSetValue(2, 4)), (std::vector<std::string>{"2", "3", "4"}));
}

TEST(SetLiteral, MalformedLiteralsGiveAnEmptySetAndAnError) {
  const char* bad[] = {"1\":x\"", ":3\"", "a\"", "1\"2", "3\":1\"", "\""};
  for (const char* literal : bad) {
    tekmo::recorder().clear();
    QZ_IntSetValue s(literal);
    EXPECT_EQ(s.SetSize(), 0) << literal;
    EXPECT_EQ(tekmo::recorder().errorCount(), 1u) << literal;
    std::string why;
    EXPECT_FALSE(QZ_SetValue::ParseIntegers(literal, &why)) << literal;
    EXPECT_FALSE(why.empty());
  }
  tekmo::recorder().clear();
  QZ_StrSetValue s("Off\"On");  // the last element is not closed
  EXPECT_EQ(s.SetSize(), 0);
  EXPECT_EQ(tekmo::recorder().errorCount(), 1u);
  tekmo::recorder().clear();
}

TEST(SetOperators, MembershipAndComparisonIgnoreCase) {
  QZ_StrSetValue phases("Vapor-Only\"Liquid-Only\"");
  EXPECT_EQ(phases >= "vapor-only", 1);
  EXPECT_EQ(phases >= "Vapor", 0);
  EXPECT_EQ(VXValue::CompareCI("YES", "Yes"), 0);
  EXPECT_NE(VXValue::CompareCI("Yes", "No"), 0);
  EXPECT_EQ(VXValue::CompareCI(nullptr, ""), 0);
  EXPECT_TRUE(QZ_StrSetValue("A\"b\"") == QZ_StrSetValue("B\"a\""));
  EXPECT_TRUE(QZ_StrSetValue(static_cast<const char*>(nullptr)) == QZ_SetValue(8));
  EXPECT_TRUE(QZ_StrSetValue("A\"") != QZ_SetValue(8));
}

TEST(SetOperators, UnionIntersectionDifferenceKeepLeftOrder) {
  QZ_StrSetValue s("C\"A\"B\"");
  s *= QZ_StrSetValue("b\"c\"X\"");
  EXPECT_EQ(elements(s), (std::vector<std::string>{"C", "B"}));
  s += QZ_StrSetValue("A\"c\"");
  EXPECT_EQ(elements(s), (std::vector<std::string>{"C", "B", "A"}));
  s -= QZ_StrSetValue("b\"");
  EXPECT_EQ(elements(s), (std::vector<std::string>{"C", "A"}));
  s -= "nothing";
  s -= "c";
  EXPECT_EQ(elements(s), (std::vector<std::string>{"A"}));

  QZ_SetValue untyped(8);
  untyped += 3;
  untyped += 1;
  untyped += 3;
  EXPECT_EQ(untyped.ValueType(), vt::IntegerSet);
  EXPECT_EQ(elements(untyped), (std::vector<std::string>{"3", "1"}));
  untyped.Clear(0);
  EXPECT_EQ(untyped.SetSize(), 0);
  EXPECT_EQ(untyped.ValueType(), vt::IntegerSet);
}

TEST(ValueTypes, CodesTellSetsStringsAndIntegersApart) {
  EXPECT_EQ(VXValue::FromString("12ab").ValueType(), 5);
  EXPECT_EQ(VXValue::FromInteger(-2).ValueType(), 2);
  const uint16_t strings = QZ_StrSetValue("3\"x\"").ValueType();
  const uint16_t integers = QZ_IntSetValue(4, 4).ValueType();
  EXPECT_TRUE(strings & 8);
  EXPECT_NE(strings & 5, 0);
  EXPECT_TRUE(integers & 8);
  EXPECT_EQ(integers & 5, 0);
  EXPECT_EQ(QZ_SetValue(8).ValueType() & 5, 0);
  EXPECT_NE(VXValue::FromReal(1.5).ValueType(), 5);
  EXPECT_NE(VXValue::FromReal(1.5).ValueType(), 2);
}

TEST(Iterators, WalkResetAndCountElements) {
  QZ_StringSetIter it(QZ_StrSetValue("A\"B\""));
  EXPECT_EQ(it.Elements(), 2);
  std::string seen;
  while (it.Next()) seen += *it;
  EXPECT_EQ(seen, "AB");
  EXPECT_FALSE(it.Next());
  it.Reset();
  ASSERT_TRUE(it.Next());
  EXPECT_STREQ(it.v(), "A");

  QZ_IntegerSetIter empty(QZ_IntSetValue(1, 0));
  EXPECT_FALSE(empty.Next());
  QZ_IntegerSetIter ints(QZ_IntSetValue("1\":3\""));
  int sum = 0;
  while (ints.Next()) sum += *ints;
  EXPECT_EQ(sum, 6);
}

TEST(QZValue, AssignmentFormCarriesContextAndKind) {
  QZ_Value v(120, 7u, 3u, 618);
  EXPECT_EQ(v.ValueType(), vt::Integer);  // an integer stays an integer
  EXPECT_TRUE(v.HasContext());
  EXPECT_EQ(v.B(), 7u);
  EXPECT_EQ(v.A(), 3u);
  EXPECT_EQ(v.Statement(), 618);
  QZ_Value spec(QZ_SpecType(4), 0u, 1u, 2);
  EXPECT_EQ(spec.ValueType(), vt::Spec);
  EXPECT_EQ(spec.Integer(), 4);
  QZ_Value runtime(0.0, 0x3E000000u);
  EXPECT_FALSE(runtime.HasContext());
  runtime.ResetValue(2.5);
  EXPECT_EQ(runtime.Real(), 2.5);
  runtime.ResetValue("x");
  EXPECT_STREQ(runtime.String(), "x");
}

}  // namespace
