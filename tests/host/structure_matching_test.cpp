// The structure engine on small systems whose answer is known by hand: the size of a maximum
// matching, the under- and over-determined parts, inlet values left free, and a local change of a
// matching that is undone whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "host/run/structure/structure_matching.h"

namespace {

using namespace tekmo::structure;

Graph graphOf(int columns, const std::vector<std::vector<int32_t>>& rows) {
  Graph g;
  g.columnCount = columns;
  for (const auto& r : rows) g.addRow(r);
  return g;
}

size_t matched(const Matching& m) {
  return static_cast<size_t>(std::count_if(m.columnOf.begin(), m.columnOf.end(), [](int32_t c) { return c != kFree; }));
}

std::vector<int32_t> sorted(std::vector<int32_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(StructureMatching, FindsAMaximumMatchingThatGreedChoicesWouldMiss) {
  // Row 0 takes column 0 greedily; only the augmenting path 2-0-0-1 matches all three.
  const Graph g = graphOf(3, {{0, 1}, {1, 2}, {0}});
  const Matching m = maximumMatching(g);
  EXPECT_EQ(matched(m), 3u);
  EXPECT_TRUE(dulmageMendelsohn(g, m).square());
  // A long chain: row k names k and k + 1, the last row only the first column's neighbour.
  Graph chain;
  chain.columnCount = 2000;
  for (int32_t k = 0; k < 1999; ++k) chain.addRow({k, k + 1});
  chain.addRow({1});
  EXPECT_EQ(matched(maximumMatching(chain)), 2000u);
}

TEST(StructureMatching, PartsAreTheValuesNothingStatesAndTheEquationsLeftOver) {
  struct Case {
    const char* what;
    int columns;
    std::vector<std::vector<int32_t>> rows;
    std::vector<int32_t> underColumns, overRows;
  };
  const Case cases[] = {
      {"square", 2, {{0, 1}, {1}}, {}, {}},
      // x0 = f(x1, x2), x1 = g(x2): x2 is read and stated by nothing, and so the chain above it.
      {"one value too many", 3, {{0, 1, 2}, {1, 2}}, {0, 1, 2}, {}},
      // Two equations of x0 alone, and x1 apart.
      {"one equation too many", 2, {{0}, {0}, {1}}, {}, {0, 1}},
      // Both at once, in separate parts.
      {"both", 4, {{0}, {0}, {1, 2}, {3}}, {1, 2}, {0, 1}},
      // An equation that names no unknown (every value it reads is given) is over.
      {"nothing to state", 1, {{0}, {}}, {}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Graph g = graphOf(c.columns, c.rows);
    const Partition p = dulmageMendelsohn(g, maximumMatching(g));
    EXPECT_EQ(sorted(p.underColumns), c.underColumns);
    EXPECT_EQ(sorted(p.overRows), c.overRows);
  }
}

TEST(StructureMatching, TheValuesLeftToGiveAreThoseAUserGivesWhereTheyCanBe) {
  // One equation too few: an enthalpy (column 0) and a duty (column 1) are both read by the energy
  // balance (row 0) alone; row 1 states column 2. The duty is a value a user gives; the enthalpy is
  // computed. Whichever the balance names first, taking the values no user gives first leaves the
  // duty to give.
  const std::vector<char> offered = {0, 1, 0};
  for (const Graph& g : {graphOf(3, {{1, 0}, {2}}), graphOf(3, {{0, 1}, {2}})}) {
    const Matching m = maximumMatching(g, {}, offered);
    EXPECT_EQ(m.rowOf[1], kFree);
    EXPECT_NE(m.rowOf[0], kFree);
    EXPECT_EQ(m.rowOf[2], 1);
  }
}

TEST(StructureMatching, ALocalChangeTriesABranchAndIsUndoneWhole) {
  // Rows 0 and 1 state columns 0 and 1; row 2 (the branch left) states column 2, row 3 (the branch
  // taken) names only column 0.
  const Graph g = graphOf(3, {{0}, {0, 1}, {2}, {0}});
  Workspace w;
  w.start(g, {1, 1, 1, 0});
  ASSERT_TRUE(dulmageMendelsohn(g, w.matching, w.active).square());
  const Matching before = w.matching;
  const std::vector<int32_t> namedBefore = w.named;
  {
    LocalChange change(g, w);
    change.remove(2);
    change.add(3);
    // Column 2 is no longer named, but rows 0, 1 and 3 share columns 0 and 1.
    EXPECT_FALSE(change.settle());
  }
  EXPECT_EQ(w.matching.columnOf, before.columnOf);
  EXPECT_EQ(w.matching.rowOf, before.rowOf);
  EXPECT_EQ(w.named, namedBefore);
  EXPECT_EQ(w.active, (std::vector<char>{1, 1, 1, 0}));
  {
    // A branch that states the same column anew stands, through an augmenting path.
    const Graph h = graphOf(3, {{0}, {0, 1}, {2}, {2, 1}});
    Workspace v;
    v.start(h, {1, 1, 1, 0});
    LocalChange change(h, v);
    change.remove(2);
    change.add(3);
    EXPECT_TRUE(change.settle());
  }
}

TEST(StructureMatching, ALocalChangeSettlesExactlyWhenTheChangedSystemIsSquare) {
  // Random small systems, each square at the start, and a series of changes on one workspace: a
  // change settles exactly when the system it makes is square, found anew, and is undone whole.
  std::mt19937 random(7);
  int tried = 0;
  for (int graph = 0; graph < 400; ++graph) {
    const int columns = 3 + static_cast<int>(random() % 6);
    const int rows = columns + 1 + static_cast<int>(random() % 6);
    std::vector<std::vector<int32_t>> named(rows);
    for (auto& r : named)
      for (int k = 1 + static_cast<int>(random() % 3); k-- > 0;) r.push_back(static_cast<int32_t>(random() % columns));
    for (auto& r : named) {
      std::sort(r.begin(), r.end());
      r.erase(std::unique(r.begin(), r.end()), r.end());
    }
    const Graph g = graphOf(columns, named);
    std::vector<char> base(rows, 0);
    for (auto& a : base) a = random() % 2 ? 1 : 0;
    if (!dulmageMendelsohn(g, maximumMatching(g, base), base).square()) continue;
    Workspace w;
    w.start(g, base);
    const Matching before = w.matching;
    for (int change = 0; change < 6; ++change) {
      std::vector<char> after = base;
      LocalChange local(g, w);
      for (int32_t r = 0; r < rows; ++r) {
        if (random() % 3) continue;
        after[r] = !after[r];
        if (after[r])
          local.add(r);
        else
          local.remove(r);
      }
      SCOPED_TRACE("graph " + std::to_string(graph) + ", change " + std::to_string(change));
      EXPECT_EQ(local.settle(), dulmageMendelsohn(g, maximumMatching(g, after), after).square());
      ++tried;
    }
    EXPECT_EQ(w.matching.columnOf, before.columnOf);
    EXPECT_EQ(w.active, base);
  }
  EXPECT_GT(tried, 200);
}

}  // namespace
