#include "host/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/recorder.h"
#include "host/text.h"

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
  // Texts are held to the bound of integer literals: one element past it is refused unbuilt.
  std::string why;
  EXPECT_FALSE(QZ_SetValue::ParseStrings(std::string(tekmo::kMaxSetElements + 1, '"').c_str(), &why));
  EXPECT_NE(why.find("more than 10000000 elements"), std::string::npos) << why.substr(0, 200);
}

// A user's set holds each text once (case aside): the first place an earlier one repeats is told.
TEST(SetLiteral, TheFirstRepeatedTextIsTheEarliestRepeat) {
  const std::vector<std::string> list = {"a", "B", "c", "b", "A", "c"};
  EXPECT_EQ(tekmo::firstRepeated(list), &list[3]);
  const std::vector<std::string> apart = {"a", "b", ""};
  EXPECT_EQ(tekmo::firstRepeated(apart), nullptr);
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

TEST(SetLiteral, RangesAtTheEdgesAndBeyondTheLimit) {
  std::string why;
  // A range ending at the largest integer must not step past it.
  auto top = QZ_SetValue::ParseIntegers("2147483646\":2147483647\"", &why);
  ASSERT_TRUE(top) << why;
  EXPECT_EQ(elements(*top), (std::vector<std::string>{"2147483646", "2147483647"}));
  EXPECT_EQ(QZ_IntSetValue(2147483646, 2147483647).SetSize(), 2);
  // Repeats are kept once, in first-seen order, also across a long range.
  auto repeated = QZ_SetValue::ParseIntegers("5\"1\":1000000\"3\"", &why);
  ASSERT_TRUE(repeated) << why;
  EXPECT_EQ(repeated->SetSize(), 1000000);
  EXPECT_EQ(repeated->Integer(0), 5);
  EXPECT_EQ(repeated->Integer(1), 1);
  EXPECT_EQ(repeated->Integer(5), 6);
  // Runs that overlap earlier ones keep only what is new, in their own order, and the first element
  // written again is told (a user's set refuses it).
  const struct {
    const char* literal;
    std::vector<std::string> expected;
    const char* repeated;
  } overlapping[] = {
      {"1\":5\"3\":8\"", {"1", "2", "3", "4", "5", "6", "7", "8"}, "3"},
      {"10\":12\"1\":11\"", {"10", "11", "12", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, "10"},
      {"3\":4\"7\":8\"1\":10\"", {"3", "4", "7", "8", "1", "2", "5", "6", "9", "10"}, "3"},
      {"4\"2\"4\"-1\":2\"", {"4", "2", "-1", "0", "1"}, "4"},
      {"2147483646\":2147483647\"-2147483648\"2147483647\"", {"2147483646", "2147483647", "-2147483648"},
       "2147483647"},
      {"5\"1\":4\"6\":9\"", {"5", "1", "2", "3", "4", "6", "7", "8", "9"}, nullptr},
  };
  for (const auto& c : overlapping) {
    std::optional<std::string> twice;
    auto parsed = QZ_SetValue::ParseIntegers(c.literal, &why, &twice);
    ASSERT_TRUE(parsed) << why;
    EXPECT_EQ(elements(*parsed), c.expected) << c.literal;
    EXPECT_EQ(twice, c.repeated ? std::optional<std::string>(c.repeated) : std::nullopt) << c.literal;
  }
  // Texts case aside, an empty one as well.
  std::optional<std::string> twice;
  ASSERT_TRUE(QZ_SetValue::ParseStrings("a\"B\"b\"", &why, &twice));
  EXPECT_EQ(twice, "b");
  ASSERT_TRUE(QZ_SetValue::ParseStrings("a\"\"\"", &why, &twice));
  EXPECT_EQ(twice, "");
  // Repeats count toward the bound as written.
  EXPECT_FALSE(QZ_SetValue::ParseIntegers("1\":6000000\"1\":6000000\"", &why));

  struct Case {
    const char* literal;
    const char* reason;
  };
  const Case refused[] = {
      {"2147483647\":2147483647\"", "a range must end above its start"},
      {"-2147483648\":2147483647\"", "more than 10000000 elements"},
      {"2147483648\"", "\"2147483648\" is outside the integer range"},
      {"18446744073709551615\"", "outside the integer range"},
      {"1\":9223372036854775808\"", "outside the integer range"},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(QZ_SetValue::ParseIntegers(c.literal, &why)) << c.literal;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(NumberText, IntegersAndRealsAsAUserWritesThem) {
  struct Case {
    const char* text;
    bool integer, real;
    const char* why;  // of the real when it is refused, else of the integer
  };
  const Case cases[] = {
      {"42", true, true, ""},
      {"-2147483648", true, true, ""},
      {"1.5", false, true, "is not an integer"},
      {"1e-05", false, true, "is not an integer"},
      {"9223372036854775808", false, true, "is outside the integer range"},
      {"18446744073709551615", false, true, "is outside the integer range"},
      {"nan", false, false, "is not a finite number"},
      {"inf", false, false, "is not a finite number"},
      {"-infinity", false, false, "is not a finite number"},
      {"1e400", false, false, "is outside the range of a real number"},
      {"", false, false, "is not a number"},
      {" 1", false, false, "is not a number"},
      {"1x", false, false, "is not a number"},
  };
  for (const auto& c : cases) {
    int i = 0;
    double x = 0;
    std::string whyInteger, whyReal;
    EXPECT_EQ(tekmo::parseInteger(c.text, i, &whyInteger), c.integer) << c.text;
    EXPECT_EQ(tekmo::parseReal(c.text, x, &whyReal), c.real) << c.text;
    const std::string& why = c.real ? whyInteger : whyReal;
    if (*c.why) {
      EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.text << ": " << why;
    }
  }
}

TEST(ValueText, ElementsPrintEscapedSoNoTwoSetsPrintAlike) {
  QZ_SetValue one(vt::StringSet), two(vt::StringSet);
  one += "A\", \"B";
  two += "A";
  two += "B";
  EXPECT_EQ(one.Describe(), "{\"A\\\", \\\"B\"}");
  EXPECT_EQ(two.Describe(), "{\"A\", \"B\"}");
  EXPECT_EQ(VXValue::FromString("a\\b\nc").Describe(), "\"a\\\\b\\nc\"");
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

// Large sets intersect through an index of the right one: the same elements, case ignored, in the
// left set's order.
TEST(SetOperators, LargeIntersectionKeepsLeftOrderAndIgnoresCase) {
  std::string left, right;
  std::vector<std::string> expected;
  for (int i = 100; i > 0; --i) {
    left += "c" + std::to_string(i) + "\"";
    if (i % 3 == 0) expected.push_back("c" + std::to_string(i));
  }
  for (int i = 1; i <= 300; i += 3) right += "C" + std::to_string(i + 2) + "\"";
  QZ_StrSetValue s(left.c_str());
  s *= QZ_StrSetValue(right.c_str());
  EXPECT_EQ(elements(s), expected);
}

// Large sets unite through an index of the left one: its elements in order, then those of the right
// it lacks (case ignored for texts), each once, in the right one's order.
TEST(SetOperators, LargeUnionKeepsOrderAndEachElementOnce) {
  std::string left, right;
  std::vector<std::string> expected;
  QZ_SetValue ints(vt::IntegerSet), moreInts(vt::IntegerSet);
  std::vector<std::string> expectedInts;
  for (int i = 1; i <= 60; ++i) {
    left += "c" + std::to_string(i) + "\"";
    expected.push_back("c" + std::to_string(i));
    ints += i;
    expectedInts.push_back(std::to_string(i));
  }
  for (int i = 100; i >= 40; --i) {
    right += "C" + std::to_string(i) + "\"" + "c" + std::to_string(i) + "\"";
    if (i > 60) expected.push_back("C" + std::to_string(i));
    moreInts += i;
    moreInts += i;
    if (i > 60) expectedInts.push_back(std::to_string(i));
  }
  QZ_StrSetValue s(left.c_str());
  s += QZ_StrSetValue(right.c_str());
  EXPECT_EQ(elements(s), expected);
  ints += moreInts;
  EXPECT_EQ(elements(ints), expectedInts);
}

// Sets compare as sets, large ones too: the same elements in any order, texts without regard to
// case; in order, as an array over them sees them, only the same elements in the same order and kind.
TEST(SetOperators, LargeSetsCompareAsSetsAndInOrder) {
  for (const int n : {3, 100}) {
    std::string forward, backward, upper;
    QZ_SetValue ints(vt::IntegerSet), reversed(vt::IntegerSet);
    for (int i = 1; i <= n; ++i) {
      forward += "c" + std::to_string(i) + "\"";
      backward = "c" + std::to_string(i) + "\"" + backward;
      upper += "C" + std::to_string(i) + "\"";
      ints += i;
    }
    for (int i = n; i >= 1; --i) reversed += i;
    const QZ_StrSetValue a(forward.c_str()), b(backward.c_str()), c(upper.c_str());
    EXPECT_TRUE(a == b && a == c && ints == reversed) << n;
    EXPECT_TRUE(a.SameInOrder(QZ_StrSetValue(forward.c_str())) && ints.SameInOrder(QZ_SetValue(ints))) << n;
    EXPECT_FALSE(a.SameInOrder(b) || a.SameInOrder(c) || ints.SameInOrder(reversed)) << n;
    QZ_SetValue other(ints);
    other -= QZ_SetValue(ints);
    other += n + 1;
    for (int i = 2; i <= n; ++i) other += i;
    EXPECT_FALSE(ints == other) << n;
    EXPECT_FALSE(a == QZ_StrSetValue((forward.substr(0, forward.size() - 3) + "x\"").c_str())) << n;
  }
}

// A set made from a list at once holds what one added an element at a time holds.
TEST(SetOperators, ASetOfAListKeepsItsOrderAndEachElementOnce) {
  const QZ_SetValue s = QZ_SetValue::OfStrings({"B", "a", "b", "A", "", "C", ""});
  EXPECT_EQ(s.ValueType(), vt::StringSet);
  EXPECT_EQ(elements(s), (std::vector<std::string>{"B", "a", "", "C"}));
  EXPECT_EQ(QZ_SetValue::OfStrings({}).ValueType(), vt::StringSet);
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

// A real read as an integer truncates, and one beyond the integers reads as the nearest end of their
// range (a setting of 18446744073709551615 given to a real parameter), never overflowing.
TEST(ValueTypes, ARealReadAsAnIntegerStaysInTheIntegersRange) {
  const std::pair<double, int> cases[] = {
      {2.9, 2},           {-2.9, -2},          {2147483647.0, INT32_MAX}, {1.8446744073709552e19, INT32_MAX},
      {-1e300, INT32_MIN}, {INFINITY, INT32_MAX}, {-INFINITY, INT32_MIN},  {NAN, 0},
  };
  for (const auto& [real, integer] : cases) {
    EXPECT_EQ(VXValue::FromReal(real).Integer(), integer) << real;
    EXPECT_EQ(VXValue::FromReal(real).Logical(), real != 0.0) << real;
  }
}

// A value holds either a number or a heap part in one place: every change of kind must leave the
// one the new kind reads, and copies and moves must carry the right one.
TEST(ValueTypes, AValueChangesKindInPlace) {
  QZ_Value v(1.5, 0u);
  const QZ_StrSetValue set("a\"B\"");
  const std::pair<std::function<void()>, const char*> steps[] = {
      {[&] { v.ResetValue("x"); }, "\"x\""},
      {[&] { v.ResetValue(2.5); }, "2.5"},
      {[&] { v.VXValue::operator=(set); }, "{\"a\", \"B\"}"},
      {[&] { v.SetInteger(7); }, "7"},
      {[&] { v += "c"; }, "{\"c\"}"},
      {[&] { v.Clear(vt::Real); }, "0"},
      {[&] { v.VXValue::operator=(VXValue::FromString("long enough to need the heap part")); },
       "\"long enough to need the heap part\""},
      {[&] { v.Clear(vt::IntegerSet); }, "{}"},
      {[&] { v += 4; }, "{4}"},
      {[&] { v.VXValue::operator=(VXValue::FromSpec(QZ_SPEC_INITIAL)); }, "spec 2"},
      {[&] { v *= set; }, "spec 2"},  // not a set: no set operation applies
      {[&] { v.Clear(); }, "spec 0"},
  };
  for (const auto& [step, expected] : steps) {
    step();
    EXPECT_EQ(v.Describe(), expected);
    const VXValue copy(v);
    VXValue temporary(copy);
    VXValue moved(std::move(temporary));
    EXPECT_EQ(moved.Describe(), expected);
    moved = VXValue::FromReal(3.0);
    EXPECT_EQ(copy.Describe(), expected);
  }
}

// A copy of a text or a string set shares its elements until one of the two is written: whichever
// is written, by whatever change, the other keeps what it held, and so do the elements read from it.
TEST(ValueTypes, CopiesStayApartWhicheverIsWritten) {
  const QZ_StrSetValue set("a\"B\"c\"");
  const std::pair<std::function<void(QZ_Value&)>, const char*> writes[] = {
      {[](QZ_Value& v) { v += "d"; }, "{\"a\", \"B\", \"c\", \"d\"}"},
      {[](QZ_Value& v) { v -= "B"; }, "{\"a\", \"c\"}"},
      {[](QZ_Value& v) { v *= QZ_StrSetValue("c\""); }, "{\"c\"}"},
      {[](QZ_Value& v) { v -= QZ_StrSetValue("a\""); }, "{\"B\", \"c\"}"},
      {[](QZ_Value& v) { v += QZ_StrSetValue("e\""); }, "{\"a\", \"B\", \"c\", \"e\"}"},
      {[](QZ_Value& v) { v.Clear(); }, "{}"},
      {[](QZ_Value& v) { v.Clear(vt::IntegerSet); }, "{}"},
      {[](QZ_Value& v) { v.ResetValue("x"); }, "\"x\""},
      {[](QZ_Value& v) { v.SetReal(2.5); }, "2.5"},
      {[](QZ_Value& v) { v.VXValue::operator=(QZ_StrSetValue("z\"")); }, "{\"z\"}"},
  };
  for (const auto& [write, written] : writes)
    for (const bool writeTheCopy : {false, true}) {
      QZ_Value original(set, 0u);
      QZ_Value copy(original, 0, 0, 0);
      const char* first = original.String(0);
      write(writeTheCopy ? copy : original);
      const QZ_Value& kept = writeTheCopy ? original : copy;
      EXPECT_EQ((writeTheCopy ? copy : original).Describe(), written);
      EXPECT_EQ(kept.Describe(), "{\"a\", \"B\", \"c\"}") << written;
      if (writeTheCopy) EXPECT_STREQ(first, "a") << written;
    }
  // A text alike, and a copy of a copy.
  QZ_Value text("shared text long enough for the heap", 0u);
  VXValue second(text), third(second);
  text.ResetValue("changed");
  second += "element";  // a text given an element becomes a set of it
  EXPECT_EQ(text.Describe(), "\"changed\"");
  EXPECT_EQ(second.Describe(), "{\"element\"}");
  EXPECT_EQ(third.Describe(), "\"shared text long enough for the heap\"");
  // An integer set is copied whole: each copy's element text is its own.
  const QZ_IntSetValue ints(1, 3);
  VXValue a(ints), b(ints);
  const char* one = a.String(0);
  b.String(2);
  EXPECT_STREQ(one, "1");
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
