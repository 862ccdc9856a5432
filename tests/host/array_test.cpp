/*
 * Checks arrays whose elements come and go with the index sets they are dimensioned over. A test
 * ties sets to an array with SetDim, assigns values to the sets, and then looks at the elements
 * through Find, Entries, VisitElements and ElementCount. Comparing element pointers tells an
 * element that was kept from one that was made again. The event recorder, the structure change
 * counter and the allocation statistics are shared state, so tests clear the recorder or take a
 * starting value just before the step they measure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/properties.h"
#include "tests/host/model_fixtures.h"

namespace {

using namespace hosttest;
using tekmo::EventKind;

class ArrayTest : public HostTest {};

TEST_F(ArrayTest, ConditionalSubmodelExistsExactlyWhileItsIndexIsInTheSet) {
  Holder holder;
  holder.SetDims();
  EXPECT_EQ(holder.PVAP.ElementCount(), 0u);

  // Read after the first SetDims, so that the difference counts what the set assignments below
  // cause and not the dimensioning itself.
  const uint64_t changes = tekmo::structureChanges();
  fill(holder, holder.QZ_PVAP_SET1, "1\"");
  ASSERT_EQ(holder.PVAP.ElementCount(), 1u);
  auto* element = dynamic_cast<Sub*>(holder.PVAP.Find(1));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(names(*element), (std::vector<std::string>{"T", "P"}));
  EXPECT_EQ(element->T.RegisteredIn(), element);
  EXPECT_EQ(element->ConstructCalls(), 1);
  EXPECT_EQ(element->Parent(), &holder);
  // The new element brings two variables, T and P, yet the structure counts as changed once.
  EXPECT_EQ(tekmo::structureChanges(), changes + 1);
  // The index-set event comes before the element it causes.
  const auto& log = tekmo::recorder().events();
  // Gives the first event of a kind. The iterators compare by place in the log, so the smaller one
  // was recorded earlier; a kind that was not recorded gives end().
  auto at = [&](EventKind k) {
    return std::find_if(log.begin(), log.end(), [k](const tekmo::Event& e) { return e.kind == k; });
  };
  EXPECT_LT(at(EventKind::InitialiseInternalIndexSet), at(EventKind::CreateElement));

  // Dimensioning again over unchanged sets changes nothing.
  tekmo::recorder().clear();
  // The recorder was cleared just before, so the zero below covers this call alone. The pointer
  // check adds that the element is the same object and not an equal one made anew.
  holder.SetDims();
  EXPECT_EQ(holder.PVAP.Find(1), element);
  EXPECT_EQ(count(EventKind::CreateElement) + count(EventKind::DeleteElement), 0u);

  // An empty text empties the set, which takes the element with it. That is the second structure
  // change since the starting value; the repeated SetDims in between added none.
  fill(holder, holder.QZ_PVAP_SET1, "", 1);
  EXPECT_EQ(holder.PVAP.ElementCount(), 0u);
  EXPECT_EQ(count(EventKind::DeleteElement), 1u);
  EXPECT_EQ(tekmo::structureChanges(), changes + 2);
}

TEST_F(ArrayTest, StringIndexesIgnoreCaseAndElementsFollowTheSetsInIndexOrder) {
  TestArray<QZ_BASE_IS, RealVar> x;
  x.AddProperty(nullptr, "X", nullptr, 0, false);  // refused (no container): the array works unregistered
  tekmo::recorder().clear();
  QZ_INTEGERSET sites;
  QZ_STRINGSET atts(true);
  x.SetDim(sites, atts);
  // The integer value is a range with both ends included, here 1 and 2. In the string value a
  // quote ends each name, so the literal below holds the two names a and B.
  QZ_Value s(QZ_IntSetValue(1, 2), 0u, 1u, 1);
  QZ_Value a(QZ_StrSetValue("a\"B\""), 0u, 1u, 2);
  // With the names still empty there are no combinations yet. The four elements, two sites by two
  // names, appear when the second set is assigned.
  sites.Assign(&s);
  atts.Assign(&a);

  ASSERT_EQ(x.ElementCount(), 4u);
  EXPECT_NE(x.Find(2, "a"), nullptr);
  EXPECT_EQ(x.Find(2, "a"), x.Find(2, "A"));
  EXPECT_EQ(x.Find(1, "b"), x.Find(1, "B"));
  std::vector<std::string> order;
  // The index text keeps the spelling the set was given, a small and B capital, although Find
  // ignores case. The last index runs fastest.
  for (const auto* entry : x.Entries()) order.push_back(x.IndexText(entry->index));
  EXPECT_EQ(order, (std::vector<std::string>{"(1, \"a\")", "(1, \"B\")", "(2, \"a\")", "(2, \"B\")"}));
  std::vector<QZ_Type*> visited;
  x.VisitElements([&](QZ_Type& e) { visited.push_back(&e); });
  EXPECT_EQ(visited, (std::vector<QZ_Type*>{x.Find(1, "a"), x.Find(1, "B"), x.Find(2, "a"), x.Find(2, "B")}));

  // Dropping one string keeps the other elements where they are.
  QZ_Type* kept = x.Find(2, "B");
  // Leaves B as the one name, so (1, "a") and (2, "a") go and the two B elements stay at their
  // addresses. No deletion came earlier in this test, so the count of two is theirs alone.
  QZ_Value b(QZ_StrSetValue("B\""), 0u, 1u, 2);
  atts.Assign(&b);
  EXPECT_EQ(x.ElementCount(), 2u);
  EXPECT_EQ(x.Find(2, "b"), kept);
  EXPECT_EQ(count(EventKind::DeleteElement), 2u);
}

TEST_F(ArrayTest, ElementEventsAndEntriesShowTheIndicesAsTheSetsHeldThem) {
  // Read after the elements went: an array over one integer set and one over two sets name their
  // elements alike, with zero, a negative number and an empty text among the indices.
  Holder holder;
  TestArray<QZ_BASE_I, RealVar> y;
  TestArray<QZ_BASE_IS, RealVar> x;
  y.AddProperty(&holder, "Y", nullptr, 0, false);
  x.AddProperty(&holder, "X", nullptr, 0, false);
  QZ_INTEGERSET sites;
  QZ_STRINGSET atts(true);
  y.SetDim(sites);
  x.SetDim(sites, atts);
  // Cleared after both SetDim calls, while the sets are still empty, so the creations read further
  // down all come from the two assignments.
  tekmo::recorder().clear();
  QZ_Value s(QZ_IntSetValue(-1, 0), 0u, 1u, 1);
  QZ_Value a(QZ_StrSetValue("a\"\""), 0u, 1u, 2);
  // Y depends on this set alone and gets its elements here. X also needs names and waits for the
  // next assignment, which is why Y comes first in the expected list.
  sites.Assign(&s);
  atts.Assign(&a);
  // The index texts are copied because the entries go away with their elements when the set is
  // emptied below.
  std::vector<std::vector<std::string>> indices;
  for (const auto* entry : x.Entries()) indices.push_back(entry->index);
  EXPECT_EQ(indices, (std::vector<std::vector<std::string>>{{"-1", "a"}, {"-1", ""}, {"0", "a"}, {"0", ""}}));
  // A range whose first number is above its last is empty, so assigning it removes the elements of
  // both arrays, whatever names X still has.
  QZ_Value none(QZ_IntSetValue(1, 0), 0u, 1u, 3);
  sites.Assign(&none);
  ASSERT_EQ(x.ElementCount() + y.ElementCount(), 0u);

  std::vector<std::string> made, deleted;
  for (const auto* e : tekmo::recorder().of(EventKind::CreateElement)) made.push_back(e->name + e->detail);
  for (const auto* e : tekmo::recorder().of(EventKind::DeleteElement)) deleted.push_back(e->name + e->detail);
  EXPECT_EQ(made, (std::vector<std::string>{"Y(-1)", "Y(0)", "X(-1, \"a\")", "X(-1, \"\")", "X(0, \"a\")",
                                            "X(0, \"\")"}));
  // Each array deletes from its last element back to its first, the reverse of the order in which
  // they were made.
  EXPECT_EQ(deleted, (std::vector<std::string>{"Y(0)", "Y(-1)", "X(0, \"\")", "X(0, \"a\")", "X(-1, \"\")",
                                               "X(-1, \"a\")"}));
}

// Find matches whole index values, case-blind, for short and long texts and negative numbers, and
// a miss names the index it was given.
TEST_F(ArrayTest, FindMatchesWholeIndexValues) {
  Holder holder;
  TestArray<QZ_BASE_IS, RealVar> x;
  x.AddProperty(&holder, "X", nullptr, 0, false);
  QZ_INTEGERSET numbers;
  QZ_STRINGSET names(true);
  x.SetDim(numbers, names);
  QZ_Value n(QZ_IntSetValue(-12, -10), 0u, 1u, 1);
  // The lone quote at the end closes an empty name, so the literal holds three names. With the
  // numbers -12, -11 and -10 that makes nine elements.
  QZ_Value t(QZ_StrSetValue("ab\"A-Name-Longer-Than-Twelve\"\""), 0u, 1u, 2);
  numbers.Assign(&n);
  names.Assign(&t);
  ASSERT_EQ(x.ElementCount(), 9u);
  QZ_Type* longName = x.Find(-12, "a-name-longer-than-twelve");
  ASSERT_NE(longName, nullptr);
  EXPECT_EQ(x.Find(-12, "A-NAME-LONGER-THAN-TWELVE"), longName);
  EXPECT_EQ(longName->DisplayName(), "X(-12, \"A-Name-Longer-Than-Twelve\")");
  EXPECT_NE(x.Find(-10, ""), nullptr);
  tekmo::recorder().clear();
  // Near misses that a partial comparison would accept: -1 begins -12, "a" begins "ab", 12 lacks
  // the sign, -120 adds a digit, and the long name lacks its last letter. These six and the
  // overlong name below give the seven recorded misses.
  const std::pair<int, const char*> misses[] = {{-1, "ab"}, {-12, "a"}, {-12, "abc"},
                                                {12, "ab"}, {-120, ""}, {-12, "a-name-longer-than-twelv"}};
  for (const auto& [i, s] : misses) EXPECT_EQ(x.Find(i, s), nullptr) << i << " " << s;
  EXPECT_EQ(x.Find(-12, "a-name-longer-than-twelve!"), nullptr);
  EXPECT_EQ(count(EventKind::FindMiss), 7u);
}

// SetDims dimensions every array again on every pass, and assignments give sets what they held:
// neither touches an element. A new order of the same names only reorders them.
TEST_F(ArrayTest, SetsAssignedWhatTheyHeldLeaveTheElementsAlone) {
  TestArray<QZ_BASE_S, RealVar> x;
  QZ_STRINGSET names(true);
  x.SetDim(names);
  QZ_Value first(QZ_StrSetValue("a\"b\""), 0u, 1u, 1);
  names.Assign(&first);
  QZ_Type* a = x.Find("a");
  QZ_Type* b = x.Find("b");
  tekmo::recorder().clear();

  // Equal content in a new value object. The single SetDim event expected below comes from the
  // explicit call, so assigning a set does not record one.
  QZ_Value same(QZ_StrSetValue("a\"b\""), 0u, 1u, 2);
  names.Assign(&same);
  x.SetDim(names);
  EXPECT_EQ(count(EventKind::CreateElement) + count(EventKind::DeleteElement), 0u);
  EXPECT_EQ(count(EventKind::SetDim), 1u);
  EXPECT_EQ(x.Find("a"), a);

  // Reverses the order and also changes the case of b. Both elements survive because names match
  // without regard to case; the visiting order and the event text follow the new value, capital B
  // included.
  QZ_Value swapped(QZ_StrSetValue("B\"a\""), 0u, 1u, 3);
  names.Assign(&swapped);
  x.SetDim(names);
  EXPECT_EQ(count(EventKind::CreateElement) + count(EventKind::DeleteElement), 0u);
  std::vector<QZ_Type*> visited;
  x.VisitElements([&](QZ_Type& e) { visited.push_back(&e); });
  EXPECT_EQ(visited, (std::vector<QZ_Type*>{b, a}));
  EXPECT_EQ(tekmo::recorder().of(EventKind::SetDim).back()->detail, "(unregistered) {\"B\", \"a\"}");
}

// The arrays over one set and their SetDim events share its description: each event shows the
// sets as they were when it was recorded, whatever changed or was cleared after.
TEST_F(ArrayTest, SetDimEventsShowTheSetsAsTheyWereThen) {
  TestArray<QZ_BASE_S, RealVar> x, y;
  TestArray<QZ_BASE_SS, RealVar> xy;
  QZ_STRINGSET names(true), other(true);
  QZ_Value ab(QZ_StrSetValue("a\"b\""), 0u, 1u, 1), c(QZ_StrSetValue("c\""), 0u, 1u, 2);
  other.Assign(&c);
  // Reads the texts after all the calls are done, so an event that merely pointed at the live set
  // would show its latest content instead of the earlier one.
  auto details = [] {
    std::vector<std::string> out;
    for (const auto* e : tekmo::recorder().of(EventKind::SetDim)) out.push_back(e->detail);
    return out;
  };
  const std::string setAB = "(unregistered) {\"a\", \"b\"}", setC = "(unregistered) {\"c\"}";
  names.Assign(&ab);
  tekmo::recorder().clear();
  x.SetDim(names);
  y.SetDim(names);
  xy.SetDim(names, other);
  // Three events already show a and b. Changing the set now must leave them as they are while the
  // next three show c.
  names.Assign(&c);
  x.SetDim(names);
  xy.SetDim(names, other);
  y.SetDim(names);
  EXPECT_EQ(details(),
            (std::vector<std::string>{setAB, setAB, setAB + "; " + setC, setC, setC + "; " + setC, setC}));

  // Clearing drops the events while the set keeps its value. The next SetDim must still describe
  // it as c, and after the assignment both arrays must show a and b again.
  tekmo::recorder().clear();
  x.SetDim(names);
  names.Assign(&ab);
  y.SetDim(names);
  x.SetDim(names);
  EXPECT_EQ(details(), (std::vector<std::string>{setC, setAB, setAB}));
}

// Elements going and coming leave every other element where Find reaches it, wherever its key fell
// among the others.
TEST_F(ArrayTest, FindReachesEveryElementThatStaysWhileOthersGoAndCome) {
  TestArray<QZ_BASE_SS, RealVar> x;
  QZ_STRINGSET rows(true);
  QZ_STRINGSET cols(true);
  x.SetDim(rows, cols);
  int pass = 1;
  // Builds the names N0, N1 and so on up to N11, skipping by `step`. Step 3 gives N0, N3, N6 and
  // N9; step 2 gives six names.
  auto assign = [&](QZ_STRINGSET& set, int step) {
    std::string literal;
    for (int i = 0; i < 12; i += step) literal += "N" + std::to_string(i) + "\"";
    QZ_Value v(QZ_StrSetValue(literal.c_str()), 0u, 1u, pass++);
    set.Assign(&v);
  };
  // Looks up with a small n where the sets hold a capital one, so each lookup also relies on case
  // being ignored.
  auto find = [&](int r, int c) {
    return x.Find(("n" + std::to_string(r)).c_str(), ("n" + std::to_string(c)).c_str());
  };
  assign(rows, 1);
  assign(cols, 1);
  ASSERT_EQ(x.ElementCount(), 144u);
  QZ_Type* first[12][12];
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c) first[r][c] = find(r, c);

  // Thinned in two rounds, rows first. Four rows by six columns leave 24 elements, so the loop
  // below must miss on 144 - 24 = 120 pairs.
  assign(rows, 3);
  assign(cols, 2);
  ASSERT_EQ(x.ElementCount(), 24u);
  tekmo::recorder().clear();
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c)
      EXPECT_EQ(find(r, c), r % 3 == 0 && c % 2 == 0 ? first[r][c] : nullptr) << r << c;
  EXPECT_EQ(count(EventKind::FindMiss), 120u);

  assign(rows, 1);
  assign(cols, 1);
  ASSERT_EQ(x.ElementCount(), 144u);
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c) {
      ASSERT_NE(find(r, c), nullptr) << r << c;
      // Pointers are compared just for pairs that stayed throughout. The others in `first` belong
      // to deleted elements, and a new element might happen to get the same address, so a
      // comparison would prove nothing.
      if (r % 3 == 0 && c % 2 == 0) {
        EXPECT_EQ(find(r, c), first[r][c]);
      }
    }
  EXPECT_EQ(x.Entries().back()->element, find(11, 11));
}

// Elements made in one round share storage that goes with the last of them: whatever goes first,
// the others stay found, and those parked in a scope come back as they were.
TEST_F(ArrayTest, ElementsMadeTogetherStayFoundWhateverGoesFirst) {
  TestArray<QZ_BASE_S, RealVar> x;
  QZ_STRINGSET names(true);
  x.SetDim(names);
  constexpr int kNames = 600;
  int pass = 1;
  // Assigns the names whose number satisfies the predicate, in rising order, so a step can be
  // written as a rule instead of a list.
  auto assign = [&](const std::function<bool(int)>& holds) {
    std::string literal;
    for (int i = 0; i < kNames; ++i)
      if (holds(i)) literal += "N" + std::to_string(i) + "\"";
    QZ_Value v(QZ_StrSetValue(literal.c_str()), 0u, 1u, pass++);
    names.Assign(&v);
  };
  auto find = [&](int i) { return x.Find(("n" + std::to_string(i)).c_str()); };
  std::vector<QZ_Type*> was(kNames, nullptr);
  // Each step's set; an element that stayed is the one it was, one that came back is new.
  const struct Step {
    const char* what;
    std::function<bool(int)> holds;
  } steps[] = {
      {"all", [](int) { return true; }},
      {"every third", [](int i) { return i % 3 == 0; }},
      {"the first few", [](int i) { return i < 5; }},
      {"all again", [](int) { return true; }},
      {"the last few", [](int i) { return i >= kNames - 3; }},
      {"the middle", [](int i) { return i >= 250 && i < 350; }},
      {"none", [](int) { return false; }},
      {"all once more", [](int) { return true; }},
  };
  // Tells which elements were present after the previous step. It decides whether `was` is still a
  // valid thing to compare with: after "the first few", the step "all again" must find N0 to N4 at
  // their old addresses but may place the rest anywhere.
  std::vector<bool> held(kNames, false);
  for (const Step& step : steps) {
    assign(step.holds);
    // This local hides the fixture's count() inside the loop; it tallies the names that should be
    // present.
    size_t count = 0;
    for (int i = 0; i < kNames; ++i) {
      QZ_Type* now = find(i);
      if (!step.holds(i)) {
        EXPECT_EQ(now, nullptr) << step.what << " " << i;
        held[i] = false;
        continue;
      }
      ++count;
      ASSERT_NE(now, nullptr) << step.what << " " << i;
      if (held[i]) {
        EXPECT_EQ(now, was[i]) << step.what << " " << i;
      }
      was[i] = now;
      held[i] = true;
    }
    EXPECT_EQ(x.ElementCount(), count) << step.what;
  }
  {
    // Odd names vanish and return while this object lives, so their elements are parked and taken
    // back. After the scope all 600 must be the objects recorded in the last step, where a normal
    // removal would have made new ones.
    QZ_Matrix::ParkVanished parking;
    assign([](int i) { return i % 2 == 0; });
    assign([](int) { return true; });
  }
  for (int i = 0; i < kNames; ++i) EXPECT_EQ(find(i), was[i]) << i;
}

TEST_F(ArrayTest, ASetEmptiedAndBuiltAgainWithinOneCallKeepsItsVariables) {
  TestArray<QZ_BASE_S, RealVar> x;
  QZ_STRINGSET names(true);
  x.SetDim(names);
  QZ_Value ab(QZ_StrSetValue("a\"b\""), 0u, 1u, 1);
  names.Assign(&ab);
  auto* a = dynamic_cast<QZ_REALVARIABLE*>(x.Find("a"));
  ASSERT_NE(a, nullptr);
  std::string error;
  // A value entered by the user is what would be lost if the element were made again, so it serves
  // as the mark to look for at the end.
  ASSERT_TRUE(a->SetUserText("2.5", &error)) << error;
  tekmo::recorder().clear();
  const uint64_t before = tekmo::structureChanges();
  {
    QZ_Matrix::ParkVanished parking;
    QZ_Value none(QZ_StrSetValue(""), 0u, 1u, 2);
    names.Assign(&none);
    EXPECT_EQ(x.Find("a"), nullptr);  // parked elements are not there for Find
    // The name returns in another case and still brings back the parked element of a.
    QZ_Value onlyA(QZ_StrSetValue("A\""), 0u, 1u, 3);
    names.Assign(&onlyA);
    EXPECT_EQ(x.Find("a"), a);
    EXPECT_EQ(count(EventKind::DeleteElement), 0u);  // b goes when the call ends
  }
  EXPECT_DOUBLE_EQ(a->Real(), 2.5);
  EXPECT_EQ(count(EventKind::CreateElement), 0u);
  EXPECT_EQ(count(EventKind::DeleteElement), 1u);
  EXPECT_EQ(x.ElementCount(), 1u);
  // Emptying and refilling within one scope counts as a single structure change, although the set
  // was assigned twice.
  EXPECT_EQ(tekmo::structureChanges(), before + 1);
}

TEST_F(ArrayTest, EveryFamilyMakesOneElementPerIndexCombination) {
  QZ_INTEGERSET ints;
  QZ_STRINGSET strs(true);
  QZ_Value iv(QZ_IntSetValue(1, 2), 0u, 1u, 1);
  QZ_Value sv(QZ_StrSetValue("a\"b\"c\""), 0u, 1u, 1);
  // Both sets are filled before any array is dimensioned, so here SetDim itself has to make the
  // elements; no assignment follows it.
  ints.Assign(&iv);
  strs.Assign(&sv);

  TestArray<QZ_BASE_I, RealVar> i;
  TestArray<QZ_BASE_S, RealVar> s;
  TestArray<QZ_BASE_II, RealVar> ii;
  TestArray<QZ_BASE_IS, RealVar> is;
  TestArray<QZ_BASE_SI, RealVar> si;
  TestArray<QZ_BASE_SS, RealVar> ss;
  TestArray<QZ_BASE_SIS, RealVar> sis;
  TestArray<QZ_BASE_SSS, RealVar> sss;
  TestArray<QZ_BASE_SISS, RealVar> siss;
  i.SetDim(ints);
  s.SetDim(strs);
  ii.SetDim(ints, ints);
  is.SetDim(ints, strs);
  si.SetDim(strs, ints);
  ss.SetDim(strs, strs);
  sis.SetDim(strs, ints, strs);
  sss.SetDim(strs, strs, strs);
  siss.SetDim(strs, ints, strs, strs);

  struct Row {
    const QZ_Matrix& array;
    int dimensions;
    size_t elements;
    QZ_Type* last;
  };
  // The expected sizes are products of two numbers and three names: siss has 3 * 2 * 3 * 3 = 54.
  // Each Find asks for the last value of every index, which must be the final entry as well.
  const Row rows[] = {
      {i, 1, 2, i.Find(2)},
      {s, 1, 3, s.Find("C")},
      {ii, 2, 4, ii.Find(2, 2)},
      {is, 2, 6, is.Find(2, "c")},
      {si, 2, 6, si.Find("c", 2)},
      {ss, 2, 9, ss.Find("c", "c")},
      {sis, 3, 18, sis.Find("c", 2, "c")},
      {sss, 3, 27, sss.Find("c", "c", "c")},
      {siss, 4, 54, siss.Find("c", 2, "c", "c")},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.array.Dimensions(), r.dimensions);
    EXPECT_EQ(r.array.ElementCount(), r.elements);
    ASSERT_NE(r.last, nullptr);
    EXPECT_EQ(r.array.Entries().back()->element, r.last);
    EXPECT_EQ(dynamic_cast<QZ_REALVARIABLE*>(r.last)->InitializeCount(), 1);
  }
  EXPECT_EQ(count(EventKind::FindMiss), 0u);
}

TEST_F(ArrayTest, FindOutsideTheSetsRecordsAMissAndGivesNull) {
  Holder holder;
  holder.SetDims();
  fill(holder, holder.QZ_PVAP_SET1, "1\"");
  tekmo::recorder().clear();
  EXPECT_EQ(holder.PVAP.Find(2), nullptr);
  // An array that has had no SetDim answers like one whose sets lack the index: null and a
  // recorded miss. In the event text a string index is quoted and a number is not.
  TestArray<QZ_BASE_S, RealVar> undimensioned;
  EXPECT_EQ(undimensioned.Find("A"), nullptr);
  const auto misses = tekmo::recorder().of(EventKind::FindMiss);
  ASSERT_EQ(misses.size(), 2u);
  EXPECT_EQ(misses[0]->name, "PVAP");
  EXPECT_EQ(misses[0]->detail, "(2)");
  EXPECT_EQ(misses[1]->detail, "(\"A\")");
}

TEST_F(ArrayTest, AnElementWithoutStorageIsAnErrorAndComesOnTheNextRound) {
  Holder holder;
  holder.SetDims();
  // Set after SetDims, directly before the assignment, so that the refused allocation is the
  // element's own.
  tekmo::failAllocationNumber(1);
  fill(holder, holder.QZ_PVAP_SET1, "1\"");
  EXPECT_EQ(holder.PVAP.ElementCount(), 0u);
  EXPECT_EQ(count(EventKind::CreateElement), 0u);
  EXPECT_GE(tekmo::recorder().errorCount(), 1u);
  // The set still holds 1 while its element is missing. NewElements makes up the difference
  // without a new assignment and returns how many it made.
  EXPECT_EQ(holder.PVAP.NewElements(), 1);
  EXPECT_NE(holder.PVAP.Find(1), nullptr);
}

TEST_F(ArrayTest, AThrowInsideAnElementLeavesTheAllocatorBalanced) {
  // The holder lives on the stack, and the check inside the block expects the same live count, so
  // the throw must have released the half-built element while the holder is still there.
  const int64_t live = tekmo::allocationStats().live();
  {
    Holder holder;
    holder.SetDims();
    tekmo::failAddPropertyNumber(2);  // the element's second registration
    EXPECT_THROW(fill(holder, holder.QZ_PVAP_SET1, "1\""), tekmo::HostError);
    EXPECT_EQ(holder.PVAP.ElementCount(), 0u);
    EXPECT_EQ(tekmo::allocationStats().live(), live);
    // The array is still usable.
    EXPECT_EQ(holder.PVAP.NewElements(), 1);
  }
  // By now the retry has made an element and the holder has been destroyed, so this checks that
  // the array gives its elements back as well.
  EXPECT_EQ(tekmo::allocationStats().live(), live);
}

// An element that watches its container's set, inside an array over the same set: a change of the
// set deletes the element while the set is still telling its observers.
class Watcher : public QZ_GENERICMODEL {
 public:
  Watcher(bool withProperties, QZ_Container* owner) : QZ_GENERICMODEL(withProperties, owner) {}
  TestArray<QZ_BASE_S, RealVar> Z;
};

TEST_F(ArrayTest, AnElementDeletedWhileTheSetNotifiesIsNotToldAgain) {
  QZ_STRINGSET names(true);
  TestArray<QZ_BASE_S, Allocated<Watcher>> outer;
  outer.SetDim(names);
  QZ_Value ab(QZ_StrSetValue("a\"b\""), 0u, 1u, 1);
  names.Assign(&ab);
  ASSERT_EQ(outer.ElementCount(), 2u);
  // Each element dimensions its own array over the set that controls its existence, so the set now
  // has the outer array and two inner ones to tell.
  for (const char* n : {"a", "b"}) dynamic_cast<Watcher*>(outer.Find(n))->Z.SetDim(names);
  QZ_Value a(QZ_StrSetValue("a\""), 0u, 1u, 1);
  // Removing b deletes its Watcher, and with it an inner array that was also waiting for this
  // change. The set must pass over that array and still reach the one in a, which shrinks to one
  // element.
  names.Assign(&a);
  EXPECT_EQ(outer.ElementCount(), 1u);
  EXPECT_EQ(dynamic_cast<Watcher*>(outer.Find("a"))->Z.ElementCount(), 1u);
}

TEST_F(ArrayTest, ADimensionTakesTheKindOfSetItIsMadeFor) {
  TestArray<QZ_BASE_I, RealVar> x;
  QZ_STRINGSET strings(true);
  // The array is made for an integer set and gets a string set. That is recorded as an error
  // rather than thrown, and the SetDim event is recorded all the same.
  x.SetDim(strings);
  EXPECT_EQ(tekmo::recorder().errorCount(), 1u);
  ASSERT_EQ(count(EventKind::SetDim), 1u);
}

}  // namespace
