#include "host/structure_check.h"

#include <unordered_set>

namespace tekmo {

namespace {

// A part of the whole system that is not square can be large: the balances join what their states
// hold. Where the same selection read as the run integrates is short of some of the part's unknowns
// (or has some of its equations over), those are told: the part starts there.
std::vector<int32_t> within(const std::vector<int32_t>& part, const std::vector<int32_t>& finer) {
  std::unordered_set<int32_t> in(finer.begin(), finer.end());
  std::vector<int32_t> out;
  for (int32_t x : part)
    if (in.count(x)) out.push_back(x);
  return out.empty() ? part : out;
}

class Findings {
 public:
  Findings(const structure::Incidence& inc, StructureFindings& out) : m_inc(inc), m_out(out) {}
  void take(const structure::Partition& p, const std::vector<char>& active) {
    const structure::Partition finer = structure::dulmageMendelsohn(
        m_inc.integrating, structure::maximumMatching(m_inc.integrating, active), active);
    // A port's value the part reaches is the neighbouring unit's to state, no gap of this one.
    for (int32_t c : within(p.underColumns, finer.underColumns))
      if (!m_inc.graph.optional[c] && m_columns.insert(m_inc.unknowns[c]).second)
        m_out.under.push_back(m_inc.unknowns[c]);
    for (int32_t r : within(p.overRows, finer.overRows))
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
  const structure::Graph& g = inc.graph;
  StructureFindings out;
  for (char standing : inc.baseline) out.equations += standing ? 1 : 0;
  out.unknowns = inc.unknowns.size();
  Findings findings(inc, out);

  structure::Workspace w;
  w.start(g, inc.baseline);
  const structure::Partition first = structure::dulmageMendelsohn(g, w.matching, w.active);
  const bool perfect = first.square();
  if (!perfect) findings.take(first, inc.baseline);

  for (const structure::Alternative& alt : inc.alternatives) {
    if (perfect) {
      // A local change of the first selection's matching; only a selection it leaves short is
      // matched anew (the change augments from the rows that came alone).
      structure::LocalChange change(g, w);
      for (int32_t row : alt.leave) change.remove(row);
      for (int32_t row : alt.come) change.add(row);
      if (change.settle()) continue;
      const structure::Partition p = partitionOf(g, w.active);
      if (!p.square()) findings.take(p, w.active);
    } else {
      std::vector<char> active = inc.baseline;
      for (int32_t row : alt.leave) active[row] = 0;
      for (int32_t row : alt.come) active[row] = 1;
      const structure::Partition p = partitionOf(g, active);
      if (!p.square()) findings.take(p, active);
    }
  }
  if (!out.square()) {
    const std::unordered_set<const QZ_VarParam*> under(out.under.begin(), out.under.end());
    for (size_t c = 0; c < inc.unknowns.size(); ++c)
      if (!under.count(inc.unknowns[c]) && !g.optional[c]) out.stated.push_back(inc.unknowns[c]);
  }
  return out;
}

}  // namespace tekmo
