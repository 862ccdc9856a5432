// An event keeps its fields in a small record when they fit and beside it when they do not: either
// way it reads back as it was recorded.
#include "host/recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Shows the values an event keeps only for its texts.
void showPending(tekmo::Event& e) {
  e.detail = std::to_string(e.pending.integer) + " " + std::to_string(e.pending.real) + " " +
             std::to_string(e.pending.valueType);
  if (e.pending.className) e.outcome = *e.pending.className;
}

TEST(Recorder, EveryFieldReadsBackWhereverItIsKept) {
  static const std::string kClass = "QZ_REALVARIABLE";
  const int object = 0, container = 0;
  struct Case {
    const char* what;
    const void* container;
    int64_t number;
    unsigned b, a;
    int stmt, direction;
    bool flag, hasContext;
    int64_t integer;
    double real;
    const std::string* className;
    const char* facet;
  } cases[] = {
      {"a term", &container, 7, 0, 0, 0, 0, false, false, 0, 2.5, nullptr, nullptr},
      {"an assignment", nullptr, 0, 3, 2, 119, 0, false, true, 5, 0.0, nullptr, "LOWER"},
      {"an element", &container, 0, 0, 0, 0, 0, false, false, 0, 0.0, &kClass, nullptr},
      {"a negative zero", nullptr, -1, 0, 0, 0, 0, false, false, 0, -0.0, nullptr, nullptr},
      {"b and a with a container", &container, 0, 1, 4, 0, 0, false, true, 0, 0.0, nullptr, nullptr},
      {"a number beyond 32 bits", nullptr, std::numeric_limits<int64_t>::min(), 0, 0, 0, 0, false, false, 0,
       0.0, nullptr, nullptr},
      {"an integer and a real", nullptr, 0, 0, 0, 0, 0, false, false, -3, 1e300, nullptr, nullptr},
      {"a number, a statement and a class", &container, 9, 0, 0, 12, 0, true, false, 0, 0.0, &kClass, "SPEC"},
      {"a direction", &container, 1, 0, 0, 0, 8, true, false, 0, 0.0, nullptr, nullptr},
      {"a procedure's site", &container, 3, 0, 0, -7, -2, false, false, 0, 0.0, nullptr, nullptr},
      {"a direction and a value", &container, 0, 0, 0, 0, 4, false, false, 6, 0.0, nullptr, nullptr},
  };
  tekmo::recorder().clear();
  for (const Case& c : cases) {
    tekmo::Event& e = tekmo::recorder().add(tekmo::EventKind::Procedure);
    e.object = &object;
    e.container = c.container;
    e.number = c.number;
    e.b = c.b;
    e.a = c.a;
    e.stmt = c.stmt;
    e.direction = c.direction;
    e.flag = c.flag;
    e.hasContext = c.hasContext;
    e.pending.integer = c.integer;
    e.pending.real = c.real;
    e.pending.valueType = 3;
    e.pending.className = c.className;
    e.pending.facet = c.facet;
    e.pending.render = &showPending;
  }
  // One with texts of its own, between others.
  tekmo::recorder().error("where", "what");

  const tekmo::EventLog& log = tekmo::recorder().events();
  ASSERT_EQ(log.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const tekmo::Event& e = log[i];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(e.kind, tekmo::EventKind::Procedure);
    EXPECT_EQ(e.object, &object);
    EXPECT_EQ(e.container, c.container);
    EXPECT_EQ(e.number, c.number);
    EXPECT_EQ(e.b, c.b);
    EXPECT_EQ(e.a, c.a);
    EXPECT_EQ(e.stmt, c.stmt);
    EXPECT_EQ(e.direction, c.direction);
    EXPECT_EQ(e.flag, c.flag);
    EXPECT_EQ(e.hasContext, c.hasContext);
    EXPECT_EQ(e.detail, std::to_string(c.integer) + " " + std::to_string(c.real) + " 3");
    EXPECT_EQ(e.outcome, c.className ? *c.className : std::string());
    EXPECT_EQ(e.facet, c.facet ? c.facet : "");
    EXPECT_EQ(e.seq + 1, log[i + 1].seq);
  }
  EXPECT_EQ(log.back().name, "where");
  EXPECT_EQ(log.back().detail, "what");
  tekmo::recorder().clear();
}

// The recorder hands out one event to fill and commits it when the next is added: whatever the
// last one held, in its short record, its wide one or its own texts, the next starts empty.
TEST(Recorder, AnEventStartsEmptyWhateverTheOneBeforeHeld) {
  static const std::string kClass = "QZ_REALVARIABLE";
  const int object = 0, container = 0;
  using Fill = void (*)(tekmo::Event&, const void*, const void*);
  const std::pair<const char*, Fill> cases[] = {
      {"a short record",
       [](tekmo::Event& e, const void* o, const void* c) {
         e.object = o;
         e.container = c;
         e.number = 4;
         e.flag = e.hasContext = true;
         e.pending.real = 1.5;
         e.pending.valueType = 2;
         e.pending.outcome = 1;
         e.pending.render = &showPending;
       }},
      {"a wide record",
       [](tekmo::Event& e, const void* o, const void* c) {
         e.object = o;
         e.container = c;
         e.b = 3;
         e.a = 2;
         e.stmt = 5;
         e.direction = 1;
         e.pending.integer = 9;
         e.pending.real = 2.5;
         e.pending.className = &kClass;
         e.pending.facet = "LOWER";
       }},
      {"texts of its own",
       [](tekmo::Event& e, const void* o, const void*) {
         e.object = o;
         e.name = "name";
         e.detail = "detail";
         e.description = "";
         e.pending.integer = 7;
       }},
  };
  tekmo::Recorder& r = tekmo::recorder();
  r.clear();
  for (const auto& [what, fill] : cases) {
    {
      const tekmo::Recorder::Scope scope("Construct", nullptr);
      fill(r.add(tekmo::EventKind::Assign), &object, &container);
    }
    r.add(tekmo::EventKind::AddTerm);
  }
  const tekmo::EventLog& log = r.events();
  ASSERT_EQ(log.size(), 2 * std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].first);
    EXPECT_EQ(log[2 * i].operation, "Construct");
    EXPECT_EQ(log[2 * i].object, &object);
    const tekmo::Event& e = log[2 * i + 1];
    EXPECT_EQ(e.kind, tekmo::EventKind::AddTerm);
    EXPECT_EQ(e.seq, log[2 * i].seq + 1);
    EXPECT_EQ(e.object, nullptr);
    EXPECT_EQ(e.container, nullptr);
    EXPECT_EQ(e.context, nullptr);
    EXPECT_EQ(e.number, 0);
    EXPECT_EQ(e.b + e.a, 0u);
    EXPECT_EQ(e.stmt, 0);
    EXPECT_EQ(e.direction, 0);
    EXPECT_FALSE(e.flag);
    EXPECT_FALSE(e.hasContext);
    EXPECT_FALSE(e.description.has_value());
    EXPECT_EQ(e.operation + e.name + e.detail + e.valueKind + e.facet + e.outcome, "");
  }
  r.clear();
}

// What keepText makes of an object, with the generation it was made in.
int g_generation = 0;
std::string nameWithGeneration(const void* object) {
  return std::to_string(*static_cast<const int*>(object)) + "@" + std::to_string(g_generation);
}

TEST(Recorder, AKeptTextIsMadeOncePerObjectAndSettling) {
  // More objects than one settling's table starts with room for, so that it grows while it keeps.
  std::vector<int> objects(20000);
  for (size_t i = 0; i < objects.size(); ++i) objects[i] = static_cast<int>(i);
  tekmo::Recorder& r = tekmo::recorder();
  r.clear();
  std::vector<uint32_t> first;
  for (const int& o : objects) first.push_back(r.keepText(&o, &nameWithGeneration));
  g_generation = 1;  // unseen until the next settling: the texts of this one stand
  for (size_t i = 0; i < objects.size(); ++i) {
    ASSERT_EQ(r.keepText(&objects[i], &nameWithGeneration), first[i]);
    ASSERT_EQ(r.keptText(first[i]), std::to_string(i) + "@0");
  }
  tekmo::Event& e = r.add(tekmo::EventKind::AddTerm);  // something to settle
  e.object = &objects[0];
  r.settle();
  const uint32_t again = r.keepText(&objects[7], &nameWithGeneration);
  EXPECT_NE(again, first[7]);
  EXPECT_EQ(r.keptText(again), "7@1");
  EXPECT_EQ(r.keptText(first[7]), "7@0");  // what events took before stays theirs
  r.clear();
  g_generation = 0;
}

// Reading the problems alone takes texts from live objects as a settling does: one made before it is
// not handed out after it, when the object may have changed.
TEST(Recorder, ReadingTheProblemsEndsASettling) {
  tekmo::Recorder& r = tekmo::recorder();
  r.clear();
  const int object = 3;
  const uint32_t before = r.keepText(&object, &nameWithGeneration);
  r.error("where", "what");
  const std::vector<const tekmo::Event*> problems = r.problems(0);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0]->detail, "what");
  g_generation = 1;
  const uint32_t after = r.keepText(&object, &nameWithGeneration);
  EXPECT_NE(after, before);
  EXPECT_EQ(r.keptText(after), "3@1");
  r.clear();
  g_generation = 0;
}

// A text made again the same in the next settling keeps its number. Across many settlings of objects
// seen once (their entries go stale and make room), every object still reads back its own text, and
// a changed text is a new one.
TEST(Recorder, KeptTextsAcrossSettlings) {
  std::vector<int> objects(6001);
  for (size_t i = 0; i < objects.size(); ++i) objects[i] = static_cast<int>(i);
  tekmo::Recorder& r = tekmo::recorder();
  r.clear();
  auto settle = [&] {
    r.add(tekmo::EventKind::AddTerm).object = &objects[0];
    r.settle();
  };
  const uint32_t first = r.keepText(&objects[0], &nameWithGeneration);
  settle();
  EXPECT_EQ(r.keepText(&objects[0], &nameWithGeneration), first);
  for (size_t settling = 0; settling < 20; ++settling) {
    // A few hundred new objects a settling, each asked twice: the second ask finds the first.
    const size_t from = 1 + settling * 300;
    std::vector<uint32_t> kept;
    for (size_t i = from; i < from + 300; ++i) kept.push_back(r.keepText(&objects[i], &nameWithGeneration));
    for (size_t i = from; i < from + 300; ++i) {
      ASSERT_EQ(r.keepText(&objects[i], &nameWithGeneration), kept[i - from]);
      ASSERT_EQ(r.keptText(kept[i - from]), std::to_string(i) + "@0");
    }
    ASSERT_EQ(r.keptText(r.keepText(&objects[0], &nameWithGeneration)), "0@0") << "settling " << settling;
    settle();
  }
  g_generation = 1;
  const uint32_t changed = r.keepText(&objects[0], &nameWithGeneration);
  EXPECT_NE(changed, first);
  EXPECT_EQ(r.keptText(changed), "0@1");
  EXPECT_EQ(r.keptText(first), "0@0");
  r.clear();
  g_generation = 0;
}

TEST(Recorder, ALargeLogReadsBackAcrossItsBlocks) {
  // Past its first blocks a log keeps its records and texts in larger ones: more events than the
  // first large block holds, and a text kept with each.
  constexpr size_t kEvents = 300000;
  tekmo::Recorder& r = tekmo::recorder();
  r.clear();
  const int object = 0;
  const size_t marked[] = {0, 4095, 4096, 32767, 32768, 32769, 294911, 294912, kEvents - 1};
  size_t next = 0;
  std::vector<uint32_t> texts;
  for (size_t i = 0; i < kEvents; ++i) {
    const bool mark = next < std::size(marked) && marked[next] == i;
    next += mark;
    tekmo::Event& e = r.add(mark ? tekmo::EventKind::AddOp : tekmo::EventKind::AddTerm);
    e.object = &object;
    e.number = static_cast<int64_t>(i);
    texts.push_back(r.keepOwnText(std::to_string(i)));
  }
  ASSERT_EQ(r.size(), kEvents);
  EXPECT_EQ(r.count(tekmo::EventKind::AddTerm), kEvents - std::size(marked));
  const std::vector<const tekmo::Event*> read = r.of(tekmo::EventKind::AddOp);
  ASSERT_EQ(read.size(), std::size(marked));
  for (size_t k = 0; k < read.size(); ++k) {
    EXPECT_EQ(read[k]->number, static_cast<int64_t>(marked[k]));
    EXPECT_EQ(read[k]->object, &object);
  }
  size_t wrong = 0;
  for (size_t i = 0; i < kEvents; ++i) wrong += r.keptText(texts[i]) != std::to_string(i);
  EXPECT_EQ(wrong, 0u);
  r.clear();
}

// Kept texts fill blocks of characters one after another: a text longer than a block, and the
// blocks a cleared log hands on to the next, read back as kept.
TEST(Recorder, KeptTextsOfAnySizeReadBackAfterClearing) {
  tekmo::Recorder r;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::pair<uint32_t, std::string>> kept;
    for (size_t size : {size_t{0}, size_t{1}, size_t{5} << 20, size_t{3}, size_t{3} << 20, size_t{2} << 20}) {
      std::string text(size, static_cast<char>('a' + kept.size() + round));
      kept.emplace_back(r.keepOwnText(text), std::move(text));
    }
    for (int i = 0; i < 20000; ++i) {
      std::string text = "#" + std::to_string(i);
      kept.emplace_back(r.keepOwnText(text), std::move(text));
    }
    size_t wrong = 0;
    for (const auto& [number, text] : kept) wrong += r.keptText(number) != text;
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(r.keptText(0), "");
    r.clear();
  }
}

}  // namespace
