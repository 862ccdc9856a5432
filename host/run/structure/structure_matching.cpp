#include "host/run/structure/structure_matching.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "host/time_spent.h"

namespace tekmo::structure {

void Graph::addRow(const std::vector<int32_t>& named) {
  columns.insert(columns.end(), named.begin(), named.end());
  start.push_back(static_cast<uint32_t>(columns.size()));
}

namespace {

bool isActive(const std::vector<char>& active, int32_t row) { return active.empty() || active[row]; }

constexpr int32_t kFar = std::numeric_limits<int32_t>::max();

}  // namespace

namespace {

// Augments m to a maximum matching over the columns `usable` allows (Hopcroft-Karp): a breadth-first
// search layers the rows from the free ones along alternating paths, then depth-first searches (kept
// on a stack of their own: a path may be as long as the system) take a maximal set of shortest
// augmenting paths; at most O(sqrt(V)) rounds.
template <class Usable>
void augmentAll(const Graph& g, const std::vector<char>& active, Matching& m, Usable usable) {
  const int32_t rows = g.rowCount();
  // A greedy start leaves few rows to the rounds.
  for (int32_t r = 0; r < rows; ++r) {
    if (!isActive(active, r)) continue;
    if (m.columnOf[r] != kFree) continue;
    for (uint32_t k = g.start[r]; k < g.start[r + 1]; ++k)
      if (usable(g.columns[k]) && m.rowOf[g.columns[k]] == kFree) {
        m.rowOf[g.columns[k]] = r;
        m.columnOf[r] = g.columns[k];
        break;
      }
  }
  std::vector<int32_t> dist(rows), queue, next(rows);
  std::vector<int32_t> stack;
  for (;;) {
    queue.clear();
    for (int32_t r = 0; r < rows; ++r) {
      if (isActive(active, r) && m.columnOf[r] == kFree) {
        dist[r] = 0;
        queue.push_back(r);
      } else {
        dist[r] = kFar;
      }
    }
    bool found = false;
    for (size_t head = 0; head < queue.size(); ++head) {
      tekmo::checkTimeSpent();
      const int32_t r = queue[head];
      for (uint32_t k = g.start[r]; k < g.start[r + 1]; ++k) {
        if (!usable(g.columns[k])) continue;
        const int32_t owner = m.rowOf[g.columns[k]];
        if (owner == kFree)
          found = true;
        else if (dist[owner] == kFar) {
          dist[owner] = dist[r] + 1;
          queue.push_back(owner);
        }
      }
    }
    if (!found) break;
    for (int32_t r = 0; r < rows; ++r) next[r] = static_cast<int32_t>(g.start[r]);
    for (int32_t root = 0; root < rows; ++root) {
      if (!isActive(active, root) || m.columnOf[root] != kFree || dist[root] != 0) continue;
      tekmo::checkTimeSpent();
      stack.assign(1, root);
      while (!stack.empty()) {
        const int32_t r = stack.back();
        if (next[r] == static_cast<int32_t>(g.start[r + 1])) {
          dist[r] = kFar;  // a dead end for the rest of the round
          stack.pop_back();
          continue;
        }
        const int32_t c = g.columns[next[r]++];
        if (!usable(c)) continue;
        const int32_t owner = m.rowOf[c];
        if (owner == kFree) {
          // Flip the path: each row on the stack takes the column it went through.
          int32_t column = c;
          for (size_t i = stack.size(); i-- > 0;) {
            const int32_t row = stack[i];
            const int32_t before = m.columnOf[row];
            m.columnOf[row] = column;
            m.rowOf[column] = row;
            column = before;
          }
          break;
        }
        if (dist[owner] == dist[r] + 1) stack.push_back(owner);
      }
    }
  }
}

}  // namespace

Matching maximumMatching(const Graph& g, const std::vector<char>& active) {
  Matching m;
  m.columnOf.assign(g.rowCount(), kFree);
  m.rowOf.assign(g.columnCount, kFree);
  augmentAll(g, active, m, [](int32_t) { return true; });
  return m;
}

Matching maximumMatching(const Graph& g, const std::vector<char>& active, const std::vector<char>& offered) {
  Matching m;
  m.columnOf.assign(g.rowCount(), kFree);
  m.rowOf.assign(g.columnCount, kFree);
  augmentAll(g, active, m, [&](int32_t c) { return !offered[c]; });
  augmentAll(g, active, m, [](int32_t) { return true; });
  return m;
}

Partition dulmageMendelsohn(const Graph& g, const Matching& m, const std::vector<char>& active) {
  const int32_t rows = g.rowCount();
  Partition out;
  std::vector<int32_t> namedBy(g.columnCount, 0);
  for (int32_t r = 0; r < rows; ++r)
    if (isActive(active, r))
      for (uint32_t k = g.start[r]; k < g.start[r + 1]; ++k) ++namedBy[g.columns[k]];

  // Over-determined: from each free row, any column it names, then that column's row.
  std::vector<char> rowSeen(rows, 0), columnSeen(g.columnCount, 0);
  std::vector<int32_t> queue;
  for (int32_t r = 0; r < rows; ++r)
    if (isActive(active, r) && m.columnOf[r] == kFree) {
      rowSeen[r] = 1;
      queue.push_back(r);
    }
  for (size_t head = 0; head < queue.size(); ++head) {
    const int32_t r = queue[head];
    out.overRows.push_back(r);
    for (uint32_t k = g.start[r]; k < g.start[r + 1]; ++k) {
      const int32_t c = g.columns[k];
      if (columnSeen[c]) continue;
      columnSeen[c] = 1;
      out.overColumns.push_back(c);
      if (const int32_t owner = m.rowOf[c]; owner != kFree && !rowSeen[owner]) {
        rowSeen[owner] = 1;
        queue.push_back(owner);
      }
    }
  }

  // Under-determined: from each free column, any row naming it, then that row's column. The rows
  // naming a column are found through the transpose.
  std::vector<uint32_t> cstart(g.columnCount + 1, 0);
  for (int32_t r = 0; r < rows; ++r)
    if (isActive(active, r))
      for (uint32_t k = g.start[r]; k < g.start[r + 1]; ++k) ++cstart[g.columns[k] + 1];
  for (int32_t c = 0; c < g.columnCount; ++c) cstart[c + 1] += cstart[c];
  std::vector<int32_t> crows(cstart.back());
  {
    std::vector<uint32_t> fill(cstart.begin(), cstart.end() - 1);
    for (int32_t r = 0; r < rows; ++r)
      if (isActive(active, r))
        for (uint32_t k = g.start[r]; k < g.start[r + 1]; ++k) crows[fill[g.columns[k]]++] = r;
  }
  std::fill(rowSeen.begin(), rowSeen.end(), 0);
  std::fill(columnSeen.begin(), columnSeen.end(), 0);
  queue.clear();
  for (int32_t c = 0; c < g.columnCount; ++c)
    if (namedBy[c] && m.rowOf[c] == kFree) {
      columnSeen[c] = 1;
      queue.push_back(c);
    }
  for (size_t head = 0; head < queue.size(); ++head) {
    const int32_t c = queue[head];
    out.underColumns.push_back(c);
    for (uint32_t k = cstart[c]; k < cstart[c + 1]; ++k) {
      const int32_t r = crows[k];
      if (rowSeen[r]) continue;
      rowSeen[r] = 1;
      out.underRows.push_back(r);
      if (const int32_t column = m.columnOf[r]; column != kFree && !columnSeen[column]) {
        columnSeen[column] = 1;
        queue.push_back(column);
      }
    }
  }
  return out;
}

// ---- local changes ------------------------------------------------------------------------------

void Workspace::start(const Graph& g, std::vector<char> activeRows) {
  active = std::move(activeRows);
  matching = maximumMatching(g, active);
  named.assign(g.columnCount, 0);
  for (int32_t r = 0; r < g.rowCount(); ++r)
    if (isActive(active, r))
      for (uint32_t k = g.start[r]; k < g.start[r + 1]; ++k) ++named[g.columns[k]];
  seen.assign(g.columnCount, 0);
  via.assign(g.columnCount, kFree);
  stamp = 0;
}

LocalChange::LocalChange(const Graph& g, Workspace& w) : m_g(g), m_w(w) {}

void LocalChange::setColumn(int32_t row, int32_t column) {
  m_rowLog.emplace_back(row, m_w.matching.columnOf[row]);
  m_w.matching.columnOf[row] = column;
  if (column != kFree) m_w.matching.rowOf[column] = row;
}

void LocalChange::remove(int32_t row) {
  if (!m_w.active[row]) return;
  m_w.active[row] = 0;
  m_activeLog.push_back(row);
  for (uint32_t k = m_g.start[row]; k < m_g.start[row + 1]; ++k) {
    --m_w.named[m_g.columns[k]];
    m_namedLog.emplace_back(m_g.columns[k], -1);
  }
  if (const int32_t c = m_w.matching.columnOf[row]; c != kFree) {
    m_w.matching.rowOf[c] = kFree;
    setColumn(row, kFree);
    m_touchedColumns.push_back(c);
  }
}

void LocalChange::add(int32_t row) {
  if (m_w.active[row]) return;
  m_w.active[row] = 1;
  m_activeLog.push_back(row);
  for (uint32_t k = m_g.start[row]; k < m_g.start[row + 1]; ++k) {
    if (m_w.named[m_g.columns[k]]++ == 0) m_touchedColumns.push_back(m_g.columns[k]);
    m_namedLog.emplace_back(m_g.columns[k], +1);
  }
  m_added.push_back(row);
}

// Breadth first, so that the path found is a shortest one and the search reaches no further than
// the nearest free column: a branch mostly trades equations of the same few values, and a depth-first
// search would wander through the whole system before finding the column next to it. The columns
// marked seen are those of this search and of the failed ones before it since the matching last
// changed: a failed search reached every column an alternating path from its row reaches, none free,
// and while the matching stands no later search finds a free column through them.
bool LocalChange::augment(int32_t root) {
  std::vector<int32_t>& queue = m_w.queue;
  queue.assign(1, root);
  for (size_t head = 0; head < queue.size(); ++head) {
    const int32_t r = queue[head];
    for (uint32_t k = m_g.start[r]; k < m_g.start[r + 1]; ++k) {
      const int32_t c = m_g.columns[k];
      if (m_w.seen[c] == m_w.stamp) continue;
      m_w.seen[c] = m_w.stamp;
      m_w.via[c] = r;
      const int32_t owner = m_w.matching.rowOf[c];
      if (owner != kFree) {
        queue.push_back(owner);
        continue;
      }
      // Flip the path back to the root: each row on it takes the column it was reached through.
      for (int32_t column = c; column != kFree;) {
        const int32_t row = m_w.via[column];
        const int32_t before = m_w.matching.columnOf[row];
        setColumn(row, column);
        column = before;
      }
      forgetSearches();
      return true;
    }
  }
  return false;
}

void LocalChange::forgetSearches() {
  if (++m_w.stamp == 0) {
    std::fill(m_w.seen.begin(), m_w.seen.end(), 0);
    m_w.stamp = 1;
  }
}

bool LocalChange::settle() {
  forgetSearches();
  bool perfect = true;
  for (int32_t row : m_added)
    if (m_w.matching.columnOf[row] == kFree && !augment(row)) perfect = false;
  for (int32_t c : m_touchedColumns)
    if (m_w.named[c] > 0 && m_w.matching.rowOf[c] == kFree) perfect = false;
  return perfect;
}

void LocalChange::undo() {
  // The matching first, newest change first: a row's column before each change.
  for (size_t i = m_rowLog.size(); i-- > 0;) {
    const auto [row, before] = m_rowLog[i];
    const int32_t now = m_w.matching.columnOf[row];
    if (now != kFree && m_w.matching.rowOf[now] == row) m_w.matching.rowOf[now] = kFree;
    m_w.matching.columnOf[row] = before;
    if (before != kFree) m_w.matching.rowOf[before] = row;
  }
  for (int32_t row : m_activeLog) m_w.active[row] = !m_w.active[row];
  for (const auto& [column, step] : m_namedLog) m_w.named[column] -= step;
  m_rowLog.clear();
  m_activeLog.clear();
  m_namedLog.clear();
  m_added.clear();
  m_touchedColumns.clear();
}

}  // namespace tekmo::structure
