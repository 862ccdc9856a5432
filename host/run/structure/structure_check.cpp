#include "host/run/structure/structure_check.h"

#include <utility>

#include <algorithm>
#include <unordered_set>

#include "host/equations.h"
#include "host/model.h"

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
  // tests: the values the selection's tests read and none of its equations names (unstated, the host
  // cannot choose); decidedBy: what its tests read, for a selection other than the first branches.
  void take(const structure::Partition& p, const structure::Matching& m, const std::vector<char>& active,
            const std::vector<int32_t>& tests = {}, const std::vector<const QZ_VarParam*>& decidedBy = {}) {
    if (!taken()) {
      m_firstActive = active;
      m_firstTests = tests;
      m_out.branch = decidedBy;
      for (int32_t c : p.underColumns) m_firstUnder.insert(m_inc.unknowns[c]);
      for (int32_t c : tests) m_firstUnder.insert(m_inc.unknowns[c]);
    }
    for (int32_t c : tests) {
      if (const auto it = m_inc.foldedBy.find(m_inc.unknowns[c]); it != m_inc.foldedBy.end() &&
                                                                  m_columns.count(it->first) == 0) {
        m_out.zeroedUnstated.push_back(it->first);
        zeroed(it->second);
      }
      if (m_columns.insert(m_inc.unknowns[c]).second) m_out.under.push_back(m_inc.unknowns[c]);
      if (m_unmatched.insert(m_inc.unknowns[c]).second) m_out.unmatched.push_back(m_inc.unknowns[c]);
    }
      const structure::Partition finer = structure::dulmageMendelsohn(
        m_inc.integrating, structure::maximumMatching(m_inc.integrating, active), active);
    m_out.overBy = std::max(m_out.overBy, p.overRows.size() - p.overColumns.size());
    for (int32_t c : within(p.underColumns, finer.underColumns))
      if (m_columns.insert(m_inc.unknowns[c]).second)
        m_out.under.push_back(m_inc.unknowns[c]);
    for (int32_t c : p.underColumns)
      if (m.rowOf[c] == structure::kFree && m_unmatched.insert(m_inc.unknowns[c]).second)
        m_out.unmatched.push_back(m_inc.unknowns[c]);

    for (int32_t r : within(p.overRows, finer.overRows))
      if (m_rows.insert(r).second) {
        m_out.over.push_back(m_inc.rows[r]);
        if (!m_inc.rowZero.empty() && m_inc.rowZero[r]) {
          ++m_out.zeroedOver;
          zeroed(m_inc.rowZero[r]);
        }
      }
    for (int32_t c : within(p.overColumns, finer.overColumns))
      if (m_overColumns.insert(m_inc.unknowns[c]).second)
        m_out.overStated.push_back(m_inc.unknowns[c]);
  }

  // A value the settings leave zero that took from the parts' equations what they state.
  void zeroed(const QZ_VarParam* zero) {
    if (std::find(m_out.zeros.begin(), m_out.zeros.end(), zero) == m_out.zeros.end()) m_out.zeros.push_back(zero);
  }

  // The first selection that is not square, whose values to give are told, and its under-determined
  // part's unknowns.
  bool taken() const { return !m_firstActive.empty(); }
  const std::vector<char>& firstActive() const { return m_firstActive; }
  const std::unordered_set<const QZ_VarParam*>& firstUnder() const { return m_firstUnder; }
  const std::vector<int32_t>& firstTests() const { return m_firstTests; }

 private:
  std::vector<char> m_firstActive;  // empty until a selection is taken
  std::vector<int32_t> m_firstTests;
  std::unordered_set<const QZ_VarParam*> m_firstUnder;
  const structure::Incidence& m_inc;
  StructureFindings& m_out;
  std::unordered_set<const QZ_VarParam*> m_columns, m_overColumns, m_unmatched;
  std::unordered_set<int32_t> m_rows;
};

// The given values an over-determined part can give up: a variable given for the run (not one the
// user fixed, which is told as the cause) that the part's equations name and no other equation
// does, so that freed it is one more unknown of that part alone (a constant duty beside a fixed
// temperature).
std::vector<const QZ_VarParam*> givenToFree(const structure::Incidence& inc,
                                            const std::unordered_set<int32_t>& part) {
  const std::unordered_set<const QZ_VarParam*> columns(inc.unknowns.begin(), inc.unknowns.end());
  std::vector<const QZ_VarParam*> named;
  std::unordered_set<const QZ_VarParam*> outside;
  for (size_t r = 0; r < inc.rows.size(); ++r) {
    // The system with every first branch: a branch's other rows may read the value elsewhere.
    if (!inc.baseline[r]) continue;
    const bool in = part.count(static_cast<int32_t>(r)) > 0;
    for (const PrefixNode& node : structure::equationOf(inc.rows[r]).nodes) {
      if (node.kind != PrefixNode::Kind::Variable || !node.var) continue;
      const QZ_VarParam* v = node.var;
      if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
      if (!dynamic_cast<const QZ_Variable*>(v) || columns.count(v) || structure::atPort(*v) ||
          structure::userFixed(*v))
        continue;
      if (!in)
        outside.insert(v);
      else if (std::find(named.begin(), named.end(), v) == named.end())
        named.push_back(v);
    }
  }
  std::erase_if(named, [&](const QZ_VarParam* v) { return outside.count(v) > 0; });
  return named;
}

// The columns a selection's tests read that none of its equations names, each once: the host reads a
// value to choose a branch that nothing states.
std::vector<int32_t> unnamed(const std::vector<int32_t>& tests, const std::vector<int32_t>& named) {
  std::vector<int32_t> out;
  for (int32_t c : tests)
    if (!named[c] && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

std::vector<int32_t> namedCounts(const structure::Graph& g, const std::vector<char>& active) {
  std::vector<int32_t> named(g.columnCount, 0);
  for (int r = 0; r < g.rowCount(); ++r)
    if (active[r])
      for (uint32_t j = g.start[r]; j < g.start[r + 1]; ++j) ++named[g.columns[j]];
  return named;
}

// The rows in active matched anew, and the partition of that matching.
struct Matched {
  structure::Matching matching;
  structure::Partition partition;
};
Matched partitionOf(const structure::Graph& g, const std::vector<char>& active) {
  Matched out{structure::maximumMatching(g, active), {}};
  out.partition = structure::dulmageMendelsohn(g, out.matching, active);
  return out;
}

// The values to give of the first selection that is not square: a matching that takes the values
// no user gives first leaves free the fewest of them. Where it leaves only values a user gives, those
// are the values to give; else the plain matching's stand.
void valuesToGive(const structure::Incidence& inc, const std::vector<char>& active,
                  const std::vector<int32_t>& tests, const std::unordered_set<const QZ_VarParam*>& under,
                  const std::function<bool(const QZ_VarParam&)>& offered, StructureFindings& out) {
  const structure::Graph& g = inc.graph;
  std::vector<char> offers(inc.unknowns.size(), 0), named(inc.unknowns.size(), 0);
  for (size_t c = 0; c < inc.unknowns.size(); ++c) offers[c] = offered(*inc.unknowns[c]) ? 1 : 0;
  for (int r = 0; r < g.rowCount(); ++r)
    if (active[r])
      for (uint32_t j = g.start[r]; j < g.start[r + 1]; ++j) named[g.columns[j]] = 1;
  const structure::Matching m = structure::maximumMatching(g, active, offers);
  std::vector<const QZ_VarParam*> give;
  bool fixable = true;
  for (size_t c = 0; c < inc.unknowns.size(); ++c) {
    if (!named[c] || m.rowOf[c] != structure::kFree || !under.count(inc.unknowns[c]))
      continue;
    give.push_back(inc.unknowns[c]);
    fixable = fixable && offers[c];
  }
  // What only the tests read: no equation of the selection names it.
  for (int32_t c : tests)
    if (!named[c] && std::find(give.begin(), give.end(), inc.unknowns[c]) == give.end()) {
      give.push_back(inc.unknowns[c]);
      fixable = fixable && offers[c];
    }
  if (give.empty()) return;
  out.leftFree = give;
  if (!fixable) return;
  out.unmatched = std::move(give);
  out.toGive = true;
}

}  // namespace

StructureFindings checkStructure(const std::vector<QZ_ModelType*>& models,
                                 const std::function<bool(const QZ_VarParam&)>& offered,
                                 const structure::Closing& closing,
                                 const std::function<void(const std::vector<const QZ_VarParam*>&)>& watching,
                                 const StatedZeros* zeros, bool firstOnly) {
  const structure::Incidence inc = structure::incidenceOf(models, closing, zeros);
  const structure::Graph& g = inc.graph;
  StructureFindings out;
  out.folded = inc.folded;
  // A first look with the zeros: whole only where they took nothing away (the system as stated).
  const bool firstLook = firstOnly && inc.folded;
  for (char standing : inc.baseline) out.equations += standing ? 1 : 0;
  out.unknowns = inc.unknowns.size();
  out.otherEnd = inc.otherEnd;
  Findings findings(inc, out);

  structure::Workspace w;
  w.start(g, inc.baseline);
  const structure::Partition first = structure::dulmageMendelsohn(g, w.matching, w.active);
  // A value every term of whose equations a zero of the settings took away is unstated in every
  // selection, as a value only a test reads is.
  const auto unstated = [&](std::vector<int32_t> tests) {
    for (const auto& [v, zero] : inc.foldedBy) tests.push_back(inc.columnOf(v));
    return tests;
  };
  const std::vector<int32_t> firstTests = unstated(unnamed(inc.baselineTests, w.named));
  const bool perfect = first.square() && firstTests.empty();
  if (!perfect) findings.take(first, w.matching, inc.baseline, firstTests);

  for (const structure::Alternative& alt : inc.alternatives) {
    if (firstLook && findings.taken()) break;
    if (perfect) {
      // A local change of the first selection's matching; only a selection it leaves short is
      // matched anew (the change augments from the rows that came alone).
      structure::LocalChange change(g, w);
      for (int32_t row : alt.leave) change.remove(row);
      for (int32_t row : alt.come) change.add(row);
      const bool settled = change.settle();
      const std::vector<int32_t> tests = unstated(unnamed(alt.tests, w.named));
      if (settled && tests.empty()) continue;
      const Matched p = partitionOf(g, w.active);
      if (!p.partition.square() || !tests.empty())
        findings.take(p.partition, p.matching, w.active, tests, alt.decidedBy);
    } else {
      std::vector<char> active = inc.baseline;
      for (int32_t row : alt.leave) active[row] = 0;
      for (int32_t row : alt.come) active[row] = 1;
      const Matched p = partitionOf(g, active);
      const std::vector<int32_t> tests = unstated(unnamed(alt.tests, namedCounts(g, active)));
      if (!p.partition.square() || !tests.empty())
        findings.take(p.partition, p.matching, active, tests, alt.decidedBy);
    }
  }
  if (offered && !firstLook && findings.taken() && !out.under.empty()) {
    if (watching) {
      // Every value the findings can name: those of the parts short and over, and those freed.
      std::vector<const QZ_VarParam*> values;
      for (const auto* list : {&std::as_const(out.under), &std::as_const(out.overStated), &inc.freedUnread})
        for (const QZ_VarParam* v : *list) values.push_back(v->AsDerivative() ? &v->AsDerivative()->Of() : v);
      watching(values);
    }
    valuesToGive(inc, findings.firstActive(), findings.firstTests(), findings.firstUnder(), offered, out);
  }
  // A given value to free where the system with every first branch states too much: freed, it is an
  // unknown of that system's over-determined part alone (another branch may read it elsewhere).
  if (!first.overRows.empty())
    out.toFree = givenToFree(inc, {first.overRows.begin(), first.overRows.end()});
  // What the user freed and no equation can state: a zero factor multiplies every mention of it.
  if (!inc.freedUnread.empty()) out.toGive = out.unmatched.empty() || out.toGive;
  for (const QZ_VarParam* v : inc.freedUnread) {
    out.under.push_back(v);
    out.unmatched.push_back(v);
  }
  for (const QZ_VarParam* v : out.under) {
    if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
    if (structure::userFreed(*v)) out.freed.push_back(v);
  }
  if (!out.square()) {
    const std::unordered_set<const QZ_VarParam*> under(out.under.begin(), out.under.end());
    for (size_t c = 0; c < inc.unknowns.size(); ++c)
      if (!under.count(inc.unknowns[c])) out.stated.push_back(inc.unknowns[c]);
  }
  return out;
}

}  // namespace tekmo
