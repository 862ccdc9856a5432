#include "host/structure_check.h"

#include <unordered_set>

namespace tekmo {

namespace {

using structure::Reading;

// One reading's matching of the baseline, kept to try each alternative against it.
struct ReadingState {
  Reading reading;
  structure::Workspace w;
  bool perfect = false;
  bool started = false;
};

size_t sizeOf(const structure::Partition& p) { return p.underColumns.size() + p.overRows.size(); }

class Findings {
 public:
  Findings(const structure::Incidence& inc, StructureFindings& out) : m_inc(inc), m_out(out) {}
  void take(const structure::Partition& p) {
    // A port's value the part reaches is the neighbouring unit's to state, no gap of this one.
    for (int32_t c : p.underColumns)
      if (!m_inc.integrating.optional[c] && m_columns.insert(m_inc.unknowns[c]).second)
        m_out.under.push_back(m_inc.unknowns[c]);
    for (int32_t r : p.overRows)
      if (m_rows.insert(r).second) m_out.over.push_back(m_inc.rows[r]);
  }

 private:
  const structure::Incidence& m_inc;
  StructureFindings& m_out;
  std::unordered_set<const QZ_VarParam*> m_columns;
  std::unordered_set<int32_t> m_rows;
};

// The partition of the rows in active, matched anew.
structure::Partition partitionOf(const structure::Graph& g, const std::vector<char>& active) {
  return structure::dulmageMendelsohn(g, structure::maximumMatching(g, active), active);
}

}  // namespace

StructureFindings checkStructure(const std::vector<QZ_ModelType*>& models) {
  const structure::Incidence inc = structure::incidenceOf(models);
  StructureFindings out;
  for (char standing : inc.baseline) out.equations += standing ? 1 : 0;
  out.unknowns = inc.unknowns.size();
  Findings findings(inc, out);

  ReadingState readings[2] = {{Reading::Integrating, {}, false, false}, {Reading::Steady, {}, false, false}};
  structure::Partition first;
  for (ReadingState& r : readings) {
    r.w.start(inc.graph(r.reading), inc.baseline);
    r.started = true;
    structure::Partition p = structure::dulmageMendelsohn(inc.graph(r.reading), r.w.matching, r.w.active);
    r.perfect = p.square();
    if (&r == &readings[0] || sizeOf(p) < sizeOf(first)) first = std::move(p);
    if (r.perfect) break;
  }
  if (!readings[0].perfect && !readings[1].perfect) findings.take(first);

  for (const structure::Alternative& alt : inc.alternatives) {
    bool stands = false;
    structure::Partition least;
    bool any = false;
    for (ReadingState& r : readings) {
      const structure::Graph& g = inc.graph(r.reading);
      if (!r.started) {
        r.w.start(g, inc.baseline);
        r.started = true;
        r.perfect = structure::dulmageMendelsohn(g, r.w.matching, r.w.active).square();
      }
      if (r.perfect) {
        structure::LocalChange change(g, r.w);
        for (int32_t row : alt.leave) change.remove(row);
        for (int32_t row : alt.come) change.add(row);
        if (change.settle()) {
          stands = true;
          break;
        }
        // The local change only augments from the rows that came: the whole selection decides.
        structure::Partition p = partitionOf(g, r.w.active);
        if (p.square()) {
          stands = true;
          break;
        }
        if (!any || sizeOf(p) < sizeOf(least)) least = std::move(p);
      } else {
        std::vector<char> active = inc.baseline;
        for (int32_t row : alt.leave) active[row] = 0;
        for (int32_t row : alt.come) active[row] = 1;
        structure::Partition p = partitionOf(g, active);
        if (p.square()) {
          stands = true;
          break;
        }
        if (!any || sizeOf(p) < sizeOf(least)) least = std::move(p);
      }
      any = true;
    }
    if (!stands) findings.take(least);
  }
  if (!out.square()) {
    const std::unordered_set<const QZ_VarParam*> under(out.under.begin(), out.under.end());
    for (size_t c = 0; c < inc.unknowns.size(); ++c)
      if (!under.count(inc.unknowns[c]) && !inc.integrating.optional[c]) out.stated.push_back(inc.unknowns[c]);
  }
  return out;
}

}  // namespace tekmo
