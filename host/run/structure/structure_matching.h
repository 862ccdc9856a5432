// The structure of a system of equations as a bipartite graph of equations (rows) and the unknowns
// they name (columns): a maximum matching (Hopcroft-Karp), the coarse Dulmage-Mendelsohn partition
// into under-, over- and well-determined parts, and the local change of one matching when some rows
// leave and others come (a conditional block's other branch). Knows nothing of models.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tekmo::structure {

// Rows in compressed form: row r names columns[start[r], start[r + 1]).
struct Graph {
  int columnCount = 0;
  std::vector<uint32_t> start{0};
  std::vector<int32_t> columns;

  int rowCount() const { return static_cast<int>(start.size()) - 1; }
  void addRow(const std::vector<int32_t>& named);
};

constexpr int32_t kFree = -1;

struct Matching {
  std::vector<int32_t> columnOf;  // per row: its column, or kFree
  std::vector<int32_t> rowOf;     // per column: its row, or kFree
};

// A maximum matching of the rows in `active` (all rows when empty) to the columns.
Matching maximumMatching(const Graph& g, const std::vector<char>& active = {});

// The same, with the columns `offered` marks (values a user may give) matched after the others: as
// many of the columns not offered are matched as any maximum matching has. Its free offered columns
// are what a user gives to make the system square.
Matching maximumMatching(const Graph& g, const std::vector<char>& active, const std::vector<char>& offered);

// The coarse partition of a maximum matching: the rows and columns reachable by alternating paths
// from an unmatched column (under-determined: more unknowns than equations) and
// from an unmatched row (over-determined). The rest is square. Rows outside `active` (when given) are
// left out, and so are columns no active row names.
struct Partition {
  std::vector<int32_t> underRows, underColumns;
  std::vector<int32_t> overRows, overColumns;
  bool square() const { return underColumns.empty() && overRows.empty(); }
};
Partition dulmageMendelsohn(const Graph& g, const Matching& m, const std::vector<char>& active = {});

// A matching changed in place for a moment: rows leave (their columns are freed), rows come and
// are matched by augmenting paths, and undo() puts everything back. A change costs what its
// augmenting searches reach, not the size of the system.
// What a series of local changes works on: the matching, the active rows, how many active rows name
// each column, and per column a stamp and the row the augmenting search reached it from.
struct Workspace {
  Matching matching;
  std::vector<char> active;
  std::vector<int32_t> named;
  std::vector<uint32_t> seen;
  std::vector<int32_t> via;
  std::vector<int32_t> queue;
  uint32_t stamp = 0;
  // Active rows and named counts from `active`, and the matching of them.
  void start(const Graph& g, std::vector<char> activeRows);
};

class LocalChange {
 public:
  LocalChange(const Graph& g, Workspace& w);
  ~LocalChange() { undo(); }
  LocalChange(const LocalChange&) = delete;
  LocalChange& operator=(const LocalChange&) = delete;

  void remove(int32_t row);
  void add(int32_t row);
  // Augments from every row added; true when the result is perfect.
  bool settle();
  void undo();

 private:
  bool augment(int32_t row);
  void forgetSearches();
  void setColumn(int32_t row, int32_t column);
  const Graph& m_g;
  Workspace& m_w;
  std::vector<int32_t> m_added;
  std::vector<int32_t> m_touchedColumns;  // freed or newly named: must end matched or unnamed
  // The undo log: (row, its column before) for matching changes, rows whose activity flipped, and
  // columns whose count changed (+1 or -1).
  std::vector<std::pair<int32_t, int32_t>> m_rowLog;
  std::vector<int32_t> m_activeLog;
  std::vector<std::pair<int32_t, int32_t>> m_namedLog;
};

}  // namespace tekmo::structure
