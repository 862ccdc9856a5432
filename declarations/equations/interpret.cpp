// The two interpreters of a statement tree. Both take every guard, loop and element decision from
// the same walk, so registration and emission cannot drift apart: the registrar turns an equation
// into SetGroupLimits and one AddNonZero per variable, derivative or index term in prefix order; the
// emitter turns it into AddEquation and the prefix expression. A statement's elements are found once,
// before anything of it is stated, so a missing one skips the whole statement.
#include "declarations/equations/interpret.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "declarations/equations/procedure_call.h"
#include "host/equations.h"
#include "host/paths.h"
#include "host/properties.h"
#include "host/recorder.h"
#include "host/run/empty_divisors.h"
#include "host/run/unread_settings.h"
#include "host/time_spent.h"

namespace decl {

namespace {

// Runs f once for every combination of the loops' elements, outermost loop first.
template <class F>
void forEach(const std::vector<LoopSpec>& loops, size_t k, Context& c, F&& f) {
  if (k == loops.size()) {
    f();
    return;
  }
  SlotIterator it(c, loops[k]);
  while (it.Next()) forEach(loops, k + 1, c, f);
}

}  // namespace

// What finding an expression's elements yields: the properties its terms address, in prefix order,
// and the iterators of its lists in the order the walk made them, so that stating the expression
// walks the same elements without reading and copying the sets again.
struct Found {
  std::vector<QZ_VarParam*> terms;
  std::vector<std::unique_ptr<QZ_SetIter>> loops;
  void clear() {
    terms.clear();
    loops.clear();
  }
};

// What play() reads of a Found: the terms and the iterators of the lists, wherever they are kept.
struct FoundView {
  QZ_VarParam* const* terms = nullptr;
  size_t termCount = 0;
  const std::unique_ptr<QZ_SetIter>* loops = nullptr;
  FoundView() = default;
  FoundView(const Found& f) : terms(f.terms.data()), termCount(f.terms.size()), loops(f.loops.data()) {}
};

// Moves whenever an element is made or goes or a value changes: what a walk found stays good while
// it stands (both counters only grow, so an equal sum means neither moved).
static uint64_t treeState() { return tekmo::structureChanges() + tekmo::valueChanges(); }

// What the registrar found for the equations of one program on one object, for the emitter that
// states them next: both walks meet the same equation statements in the same order while the tree
// stands, so an equation's elements are found once for both. An equation whose elements were missing
// (or whose range was refused) has no entry: the emitter walks it again and its misses are reported
// again.
struct KeptRun {
  struct Entry {
    const Stmt* stmt;
    uint32_t visit;     // the number of equation statements met before it in the walk
    uint32_t termsEnd;  // where its terms and iterators end in found
    uint32_t loopsEnd;
  };
  uint64_t program = 0;
  const void* self = nullptr;
  const QZ_ModelType* model = nullptr;
  uint64_t tree = 0;  // treeState() when the registration ended
  bool filling = false;
  bool ready = false;  // registered, not emitted yet
  std::vector<Entry> entries;
  Found found;  // the entries' finds, one after the other
  // The procedure sites whose arguments were all found, by their own visit numbers.
  struct SiteEntry {
    const ProcedureSite* site;
    uint32_t visit;
  };
  std::vector<SiteEntry> siteEntries;
  std::vector<detail::ResolvedArgs> arguments;
  // The loops and tests met, by their own visit numbers: the sets the registration read and the
  // branch it took (-1: none), kept where reading them recorded nothing (no miss, no refusal).
  struct LoopEntry {
    const Stmt* stmt;
    uint32_t visit;
    std::unique_ptr<QZ_SetIter> set;
  };
  std::vector<LoopEntry> loops;
  size_t loopElements = 0;  // in the sets kept: a large run keeps no more than kLoopElements
  static constexpr size_t kLoopElements = 1 << 12;
  struct Decision {
    const Stmt* stmt;
    uint32_t visit;
    int branch;
  };
  std::vector<Decision> decisions;

  bool is(const Program& p, const void* s, const QZ_ModelType& m) const {
    return program == p.serial() && self == s && model == &m;
  }
  // Drops what it holds; the lists keep their room for the next object, unless a large object made
  // them larger than a run needs to hold on to.
  void clear() {
    entries.clear();
    found.clear();
    siteEntries.clear();
    arguments.clear();
    loops.clear();
    loopElements = 0;
    decisions.clear();
    ready = false;
    constexpr size_t kRoom = 1 << 10;
    if (found.terms.capacity() > kRoom || entries.capacity() > kRoom || decisions.capacity() > kRoom) {
      std::vector<Entry>().swap(entries);
      std::vector<Decision>().swap(decisions);
      Found().terms.swap(found.terms);
      Found().loops.swap(found.loops);
    }
  }
};

// The entry of entries that the registration kept for this visit of where (an equation statement or a
// call site), from next on; next moves past it and past the entries of earlier visits. Null when the
// registration kept none for it, or when the tree has changed since.
template <class E, class W>
const E* keptEntry(const KeptRun& run, const std::vector<E>& entries, const W* E::*at, const W& where,
                   uint32_t visit, size_t& next) {
  while (next < entries.size() && entries[next].visit < visit) ++next;
  if (next == entries.size() || entries[next].visit != visit || entries[next].*at != &where ||
      treeState() != run.tree)
    return nullptr;
  return &entries[next++];
}

// The runs registered since the last emission (a derived type registers its base's program and its
// own, then emits both). The first registration after an emission starts afresh. Lives for the
// process, one object stating at a time.
class KeptRuns {
 public:
  KeptRun& forRegistration(const Program& program, const void* self, const QZ_ModelType& model) {
    if (m_emitting) {
      for (auto& run : m_runs) run->clear();
      m_emitting = false;
    }
    KeptRun* run = nullptr;
    for (auto& r : m_runs)
      if (!r->filling && r->is(program, self, model)) run = r.get();
    for (auto& r : m_runs)
      if (!run && !r->filling && !r->ready) run = r.get();
    if (!run && m_runs.size() < kRuns) run = m_runs.emplace_back(std::make_unique<KeptRun>()).get();
    if (!run)
      for (auto& r : m_runs)
        if (!run && !r->filling) run = r.get();
    if (!run) return m_runs.emplace_back(std::make_unique<KeptRun>()).operator*();
    run->clear();
    run->program = program.serial();
    run->self = self;
    run->model = &model;
    return *run;
  }
  // The run the registration of program on self left, while the tree has not changed since; null
  // when there is none.
  KeptRun* forEmission(const Program& program, const void* self, const QZ_ModelType& model) {
    m_emitting = true;
    for (auto& r : m_runs)
      if (r->ready && !r->filling && r->is(program, self, model))
        return r->tree == treeState() ? r.get() : nullptr;
    return nullptr;
  }

 private:
  static constexpr size_t kRuns = 8;
  std::vector<std::unique_ptr<KeptRun>> m_runs;
  bool m_emitting = false;
};

// The procedure site a runner is at, for keepArguments and keptArguments.
struct KeptSites {
  KeptRun* keep = nullptr;   // registration
  KeptRun* reuse = nullptr;  // emission
  const ProcedureSite* site = nullptr;
  uint32_t visit = 0;
  size_t next = 0;  // emission: the next entry of reuse
};

namespace {

KeptRuns& keptRuns() {
  static KeptRuns runs;
  return runs;
}

// forEach that keeps the iterators it makes.
template <class F>
void forEachKept(const std::vector<LoopSpec>& loops, size_t k, Context& c, Found& found, F&& f) {
  if (k == loops.size()) {
    f();
    return;
  }
  SlotIterator it(c, loops[k]);
  found.loops.push_back(it.release());
  while (it.Next()) forEachKept(loops, k + 1, c, found, f);
}

// forEach over the iterators forEachKept made, taken in the same order.
template <class F>
void forEachAgain(const std::vector<LoopSpec>& loops, size_t k, Context& c,
                  const std::unique_ptr<QZ_SetIter>*& next, F&& f) {
  if (k == loops.size()) {
    f();
    return;
  }
  SlotIterator it(c, loops[k].slot, **next++);
  while (it.Next()) forEachAgain(loops, k + 1, c, next, f);
}

// Finds the property of every variable and derivative term, in prefix order (a list's item once per
// element of its loops); false as soon as one is missing.
bool find(const Node& n, Context& c, Found& found) {
  switch (n.kind) {
    case Node::Kind::Op:
      for (const auto& operand : n.operands)
        if (!find(*operand, c, found)) return false;
      return true;
    case Node::Kind::Var:
    case Node::Kind::Derivative: {
      QZ_VarParam* x = n.resolve(c);
      if (!x) return false;
      found.terms.push_back(x);
      return true;
    }
    case Node::Kind::List: {
      bool ok = true;
      forEachKept(n.loops, 0, c, found, [&] { ok = ok && find(*n.operands.front(), c, found); });
      return ok;
    }
    default:
      return true;
  }
}

// Walks an expression in prefix order with the properties find() found. Visitor: op(code),
// var(QZ_VarParam&), real(x), integer(x), iterator(QZ_SetIter&), text(s).
// Where play is in what find() found.
struct Cursor {
  QZ_VarParam* const* term;
  const std::unique_ptr<QZ_SetIter>* loop;
};

template <class V>
void play(const Node& n, Context& c, V& v, Cursor& next) {
  switch (n.kind) {
    case Node::Kind::Op:
      v.op(n.code);
      for (const auto& operand : n.operands) play(*operand, c, v, next);
      return;
    case Node::Kind::Var:
    case Node::Kind::Derivative:
      v.var(**next.term++);
      return;
    case Node::Kind::Real:
      v.real(n.real);
      return;
    case Node::Kind::Integer:
      v.integer(n.integer);
      return;
    case Node::Kind::Iterator:
      v.iterator(c.iterator(n.slot));
      return;
    case Node::Kind::Text:
      v.text(n.text.c_str());
      return;
    case Node::Kind::List:
      v.op(n.code);
      forEachAgain(n.loops, 0, c, next.loop, [&] {
        tekmo::checkTimeSpent();  // a list of one equation may hold millions of terms
        play(*n.operands.front(), c, v, next);
      });
      v.op(EOP_END_LIST);
      return;
  }
}

template <class V>
void play(const Node& n, Context& c, V& v, const FoundView& found) {
  Cursor next{found.terms, found.loops};
  play(n, c, v, next);
}

// Registration: one nonzero per variable, derivative or index term.
struct NonZeros {
  QZ_ModelType& model;
  void op(EOp) {}
  void var(QZ_VarParam& x) { model.AddNonZero(x); }
  void real(double) {}
  void integer(int) {}
  void iterator(QZ_SetIter& it) { model.AddNonZero(it); }
  void text(const char*) {}
};

// Emission: every operator and term at the position of the open equation.
struct Terms {
  QZ_ModelExtensions& ext;
  Frame& frame;
  int pos;
  void op(EOp code) { ext.AddOp(code, pos); }
  void var(QZ_VarParam& x) { ext.AddTerm(x, *frame.p, *frame.q, pos); }
  void real(double x) { ext.AddTerm(x, pos); }
  void integer(int x) { ext.AddTerm(x, pos); }
  void iterator(QZ_SetIter& it) {
    if (auto* ints = dynamic_cast<QZ_IntegerSetIter*>(&it))
      ext.AddTerm(*ints, *frame.p, *frame.q, pos);
    else
      ext.AddTerm(static_cast<QZ_StringSetIter&>(it), *frame.p, *frame.q, pos);
  }
  void text(const char* s) { ext.AddTerm(s, pos); }
};

// The walk over statements shared by both interpreters; Actions says what an equation, a procedure
// and a conditional block do.
template <class Actions>
class Runner {
 public:
  Runner(Actions& actions, Context& c, Frame& f) : m_actions(actions), m_context(c), m_frame(f) {}
  // What the equations found goes to keep (registration), or is taken from reuse (emission).
  void keepIn(KeptRun* keep) {
    m_keep = keep;
    m_sites.keep = keep;
    m_frame.sites = &m_sites;
  }
  void reuse(KeptRun* kept) {
    m_reuse = kept;
    m_sites.reuse = kept;
    if (kept) m_frame.sites = &m_sites;
  }

  void run(const Block& block) {
    for (const auto& s : block) run(*s);
  }

  void run(const Stmt& s) {
    tekmo::checkTimeSpent();
    switch (s.kind) {
      case Stmt::Kind::Equation: {
        const uint32_t visit = m_visit++;
        FoundView kept;
        if (m_reuse && reused(s, visit, kept)) {
          m_actions.equation(s, m_context, m_frame, kept);
          break;
        }
        // Registration finds straight into what it keeps; a statement not made takes its finds back.
        Found& into = m_keep ? m_keep->found : m_found;
        if (!m_keep) m_found.clear();
        const size_t terms = into.terms.size(), loops = into.loops.size();
        const bool found = find(*s.expr, m_context, into);
        if (!refused(s) && found) {
          FoundView view;
          view.terms = into.terms.data() + terms;
          view.termCount = into.terms.size() - terms;
          view.loops = into.loops.data() + loops;
          m_actions.equation(s, m_context, m_frame, view);
          if (m_keep)
            m_keep->entries.push_back({&s, visit, static_cast<uint32_t>(into.terms.size()),
                                       static_cast<uint32_t>(into.loops.size())});
        } else if (m_keep) {
          into.terms.resize(terms);
          into.loops.resize(loops);
        }
        break;
      }
      case Stmt::Kind::Guard: {
        if (decide(s, [&] {
              const bool holds = s.test(m_context);
              return refused(s.body) || !holds ? -1 : 0;
            }) < 0)
          break;
        // The body runs once with the index at 1, from an iterator of this nesting depth kept for
        // the run: a guard is met for every element of the loops around it.
        if (m_ones.size() <= m_guardDepth)
          m_ones.push_back(std::make_unique<QZ_IntegerSetIter>(QZ_IntSetValue(1, 1)));
        QZ_SetIter& one = *m_ones[m_guardDepth++];
        {
          SlotIterator it(m_context, s.loop.slot, one);
          while (it.Next()) run(s.body);
        }
        --m_guardDepth;
        break;
      }
      case Stmt::Kind::If: {
        const int branch = decide(s, [&] {
          int k = 0;
          for (const auto& [test, body] : s.branches) {
            const bool holds = !test.isSet() || test(m_context);
            if (refused(body)) break;
            if (holds) return k;
            ++k;
          }
          return -1;
        });
        if (branch >= 0) run(s.branches[static_cast<size_t>(branch)].second);
        break;
      }
      case Stmt::Kind::Loop: {
        const uint32_t visit = m_loopVisit++;
        if (QZ_SetIter* kept = keptLoop(s, visit)) {
          SlotIterator it(m_context, s.loop.slot, *kept);
          while (it.Next()) run(s.body);
          break;
        }
        const size_t events = tekmo::recorder().size();
        SlotIterator it(m_context, s.loop);
        if (refused(s.body)) break;
        if (m_keep && tekmo::recorder().size() == events &&
            m_keep->loopElements + static_cast<size_t>(it.Elements()) <= KeptRun::kLoopElements) {
          m_keep->loopElements += static_cast<size_t>(it.Elements());
          m_keep->loops.push_back({&s, visit, it.release()});
        }
        while (it.Next()) run(s.body);
        break;
      }
      case Stmt::Kind::Block:
        run(s.body);
        break;
      case Stmt::Kind::Procedure:
        // A refused range among the arguments skips the call (resolveArguments).
        m_sites.site = s.procedure.get();
        m_sites.visit = m_siteVisit++;
        m_actions.procedure(*s.procedure, m_context, m_frame);
        m_sites.site = nullptr;
        refused(s);
        break;
      case Stmt::Kind::Conditional: {
        // The condition's elements, found before either branch: its own list, as the branches reuse
        // the equations' one.
        Found condition;
        const bool found = find(*s.expr, m_context, condition);
        if (refused(s) || !found) break;
        ++m_depth;
        m_actions.conditional(s, *this, condition);
        --m_depth;
        break;
      }
      case Stmt::Kind::Raw:
        m_actions.raw(*s.raw, m_context, m_frame);
        refusedIn(m_context, [] { return std::string("a statement written apart"); });
        break;
    }
  }

  Context& context() { return m_context; }
  Frame& frame() { return m_frame; }
  int depth() const { return m_depth; }

 private:
  // A refused range met while the statement was made (see Context::refused): reported, and the
  // statement, or what a test or loop decides on, is not made.
  bool refused(const Stmt& s) {
    return refusedIn(m_context, [&] { return labelOf(s); });
  }
  bool refused(const Block& body) { return refusedFor(m_context, body, &labelOf); }
  static std::string labelOf(const Stmt& s) {
    if (s.procedure) return "equation " + s.procedure->name;
    return s.name.empty() ? std::string() : "equation " + s.name;
  }

  // The branch a test decides (-1: none), as decideNow finds it; the emission takes what the
  // registration found for the same visit while the tree stands.
  template <class F>
  int decide(const Stmt& s, F&& decideNow) {
    const uint32_t visit = m_decisionVisit++;
    if (m_reuse) {
      const KeptRun& k = *m_reuse;
      if (const auto* d = keptEntry(k, k.decisions, &KeptRun::Decision::stmt, s, visit, m_nextDecision))
        return d->branch;
    }
    const size_t events = tekmo::recorder().size();
    const int branch = decideNow();
    if (m_keep && tekmo::recorder().size() == events) m_keep->decisions.push_back({&s, visit, branch});
    return branch;
  }
  // The set the registration read for this visit of the loop s, when it kept one and the tree stands.
  QZ_SetIter* keptLoop(const Stmt& s, uint32_t visit) {
    if (!m_reuse) return nullptr;
    const KeptRun& k = *m_reuse;
    const auto* e = keptEntry(k, k.loops, &KeptRun::LoopEntry::stmt, s, visit, m_nextLoop);
    return e ? e->set.get() : nullptr;
  }

  // The registration's entry for this visit of s, when it has one and the tree still stands.
  bool reused(const Stmt& s, uint32_t visit, FoundView& out) {
    const KeptRun& k = *m_reuse;
    const KeptRun::Entry* e = keptEntry(k, k.entries, &KeptRun::Entry::stmt, s, visit, m_next);
    if (!e) return false;
    // Its finds begin where the entry before it ends.
    const KeptRun::Entry* before = e == k.entries.data() ? nullptr : e - 1;
    const uint32_t termsBegin = before ? before->termsEnd : 0;
    const uint32_t loopsBegin = before ? before->loopsEnd : 0;
    out.terms = k.found.terms.data() + termsBegin;
    out.termCount = e->termsEnd - termsBegin;
    out.loops = k.found.loops.data() + loopsBegin;
    return true;
  }

  Actions& m_actions;
  Context& m_context;
  Frame& m_frame;
  Found m_found;
  KeptRun* m_keep = nullptr;
  KeptRun* m_reuse = nullptr;
  size_t m_next = 0;                              // the next entry of m_reuse
  uint32_t m_visit = 0;                           // equation statements met so far
  uint32_t m_loopVisit = 0, m_decisionVisit = 0;  // loops and tests met so far
  size_t m_nextLoop = 0, m_nextDecision = 0;      // the next of m_reuse's loops and decisions
  KeptSites m_sites;
  uint32_t m_siteVisit = 0;  // procedure sites met so far
  int m_depth = 0;
  std::vector<std::unique_ptr<QZ_IntegerSetIter>> m_ones;  // {1} for each depth of guards
  size_t m_guardDepth = 0;
};

struct Registrar {
  QZ_ModelType& model;

  void equation(const Stmt& s, Context& c, Frame& f, const FoundView& found) {
    model.SetGroupLimits(f.groupBase + s.offset);
    ++f.count;
    if (!s.indexTerms) {
      // The nonzeros are the terms find() found, in the same prefix order: no second walk.
      for (size_t k = 0; k < found.termCount; ++k) {
        if ((k & 0xffff) == 0) tekmo::checkTimeSpent();  // one equation may hold millions of terms
        model.AddNonZero(*found.terms[k]);
      }
      return;
    }
    NonZeros v{model};
    play(*s.expr, c, v, found);
  }
  void procedure(const ProcedureSite& site, Context& c, Frame& f) { site.count(site, c, f); }
  void conditional(const Stmt& s, Runner<Registrar>& r, const Found&) {
    const int saved = r.frame().count;
    r.run(s.body);
    model.AddConditional();
    r.frame().count = saved;
    r.run(s.second);
    model.AddConditional();
  }
  void raw(const RawStatement& s, Context& c, Frame& f) { s.registerEquations(c, f); }
};

struct Emitter {
  QZ_ModelType& model;
  QZ_ModelExtensions& ext;

  void equation(const Stmt& s, Context& c, Frame& f, const FoundView& found) {
    model.AddEquation(s.name.c_str(), f.count, f.groupBase + s.offset);
    Terms v{ext, f, f.count - 1};
    play(*s.expr, c, v, found);
  }
  void procedure(const ProcedureSite& site, Context& c, Frame& f) { site.emit(site, c, f); }
  void conditional(const Stmt& s, Runner<Emitter>& r, const Found& condition) {
    Frame& f = r.frame();
    const int start = f.count;
    r.run(s.body);
    model.AddConditional();
    ext.AddCondExpress(start, s.name.c_str(), r.depth());
    Terms v{ext, f, f.count - 1};
    play(*s.expr, r.context(), v, condition);
    ext.EndCondExpress(f.count - 1);
    f.count = start;
    r.run(s.second);
    model.AddConditional();
  }
  void raw(const RawStatement& s, Context& c, Frame& f) { s.emitEquations(c, f); }
};

Context contextFor(const Program& program, QZ_ModelType& model, void* self) {
  Context c;
  c.model = &model;
  c.self = self;
  c.iterators.assign(static_cast<size_t>(program.slots()), nullptr);
  return c;
}

// Reads every term of an expression, a missing one too: a statement left out reads all it names,
// though the element its first term names is missing because the switch is off.
void probeTerms(const Node& n, Context& c) {
  switch (n.kind) {
    case Node::Kind::Op:
      for (const auto& operand : n.operands) probeTerms(*operand, c);
      return;
    case Node::Kind::Var:
    case Node::Kind::Derivative:
      n.resolve(c);
      return;
    case Node::Kind::List:
      forEach(n.loops, 0, c, [&] { probeTerms(*n.operands.front(), c); });
      return;
    default:
      return;
  }
}

// An equation's terms (a procedure's arguments) read while it lives.
struct Stating {
  explicit Stating(tekmo::ReadProbe& probe) : probe(probe) { probe.equationBegin(); }
  ~Stating() { probe.equationEnd(); }
  Stating(const Stating&) = delete;
  Stating& operator=(const Stating&) = delete;
  tekmo::ReadProbe& probe;
};

// Walks an expression as play() states it, alongside nodes stated from it, from position at: false at
// the first node that differs. The sets of the lists whose operators stand at the positions asked are
// read into reads.
bool statedAs(const Node& n, Context& c, const std::vector<tekmo::PrefixNode>& nodes, size_t& at,
              const std::vector<size_t>& asked, std::vector<const QZ_VarParamProp*>& reads,
              tekmo::ReadProbe& probe) {
  using Kind = tekmo::PrefixNode::Kind;
  if (at >= nodes.size()) return false;
  const tekmo::PrefixNode& node = nodes[at++];
  switch (n.kind) {
    case Node::Kind::Op:
      if (node.kind != Kind::Op || node.code != n.code) return false;
      for (const auto& operand : n.operands)
        if (!statedAs(*operand, c, nodes, at, asked, reads, probe)) return false;
      return true;
    case Node::Kind::Var:
    case Node::Kind::Derivative:
      return node.kind == Kind::Variable && node.var == n.resolve(c);
    case Node::Kind::Real:
      return node.kind == Kind::Real;
    case Node::Kind::Integer:
      return node.kind == Kind::Integer;
    case Node::Kind::Iterator:
      return node.kind == Kind::Iterator || node.kind == Kind::TextIterator;
    case Node::Kind::Text:
      return node.kind == Kind::Text;
    case Node::Kind::List: {
      if (node.kind != Kind::Op || node.code != n.code) return false;
      // An empty list has no item: what its loops read is only their sets.
      const bool collect = std::find(asked.begin(), asked.end(), at - 1) != asked.end();
      std::vector<const QZ_VarParamProp*> sets;
      if (collect) probe.collectReads(&sets);
      bool same = true;
      forEach(n.loops, 0, c,
              [&] { same = same && statedAs(*n.operands.front(), c, nodes, at, asked, reads, probe); });
      if (collect) probe.collectReads(nullptr);
      for (const QZ_VarParamProp* p : sets)
        if (std::find(reads.begin(), reads.end(), p) == reads.end()) reads.push_back(p);
      if (!same || at >= nodes.size() || nodes[at].kind != Kind::Op || nodes[at].code != EOP_END_LIST)
        return false;
      ++at;
      return true;
    }
  }
  return false;
}

// The equations asked after that this statement stated, as the run stated it: what the sets of their
// empty lists read, and the switches of the tests held over the statement.
void findEmptyLists(const Stmt& s, Context& c, tekmo::ReadProbe& probe, tekmo::EmptyListsAsked& asked) {
  for (tekmo::EmptyListsAsked::Equation& e : asked.equations) {
    if (e.found || e.stated->name != s.name) continue;
    size_t at = 0;
    std::vector<const QZ_VarParamProp*> reads;
    if (statedAs(*s.expr, c, e.stated->nodes, at, e.lists, reads, probe) && at == e.stated->nodes.size()) {
      e.found = true;
      e.reads = std::move(reads);
      e.held = probe.heldSwitches();
    }
  }
}

// Walks every statement of a tree and states nothing: a statement a test leaves out reads under that
// test's switch (see tekmo::ReadProbe).
class Prober {
 public:
  Prober(Context& c, tekmo::ReadProbe& probe)
      : m_context(c), m_probe(probe), m_moved(c.iterators.size(), 0) {}

  void run(const Block& block) {
    // Under gates that name no switch for any read, the walk would note nothing.
    if (m_probe.silent()) return;
    for (const auto& s : block) run(*s);
  }

 private:
  void run(const Stmt& s) {
    tekmo::checkTimeSpent();
    switch (s.kind) {
      case Stmt::Kind::Equation: {
        const Stating stating(m_probe);
        probeTerms(*s.expr, m_context);
        if (tekmo::EmptyListsAsked* asked = m_probe.emptyListsAsked(); asked && !m_probe.leftOut())
          findEmptyLists(s, m_context, m_probe, *asked);
        break;
      }
      case Stmt::Kind::Guard:
        m_probe.underTest([&] { return holds(s.test); },
                          [&] {
                            if (m_probe.silent()) return;
                            QZ_IntegerSetIter one(QZ_IntSetValue(1, 1));
                            SlotIterator it(m_context, s.loop.slot, one);
                            while (it.Next()) {
                              moved(s.loop.slot);
                              run(s.body);
                            }
                          });
        break;
      case Stmt::Kind::If:
        m_probe.chain(
            s.branches, [&](const auto& branch) { return !branch.first.isSet() || holds(branch.first); },
            [&](const auto& branch) { run(branch.second); });
        break;
      case Stmt::Kind::Loop: {
        SlotIterator it(m_context, s.loop);
        while (it.Next()) {
          moved(s.loop.slot);
          run(s.body);
        }
        break;
      }
      case Stmt::Kind::Block:
        run(s.body);
        break;
      case Stmt::Kind::Procedure: {
        const Stating stating(m_probe);
        detail::ResolvedArgs args;
        detail::resolveArguments(*s.procedure, m_context, args);
        break;
      }
      case Stmt::Kind::Conditional:
        probeTerms(*s.expr, m_context);
        run(s.body);
        run(s.second);
        break;
      case Stmt::Kind::Raw:
        break;
    }
    m_context.refused = {};
  }

  // A test of a reaction within the loop over the components reads the same values for every
  // component: thousands of reactions by a thousand components are billions of lookups. So a test
  // is read once while none of the loops it reads moves, and its reads are made again from then on.
  struct KnownTest {
    uint64_t at = 0;         // the clock when read (0: never)
    std::vector<int> slots;  // the loops it reads
    bool holds = false;
    std::vector<tekmo::ReadProbe::Read> reads;
  };
  bool holds(const Condition& test) {
    // Asked again with other values in place (ReadProbe::askSwaps), it is read anew and notes nothing.
    if (tekmo::g_readNotes != tekmo::ReadNotes::Probe) return test(m_context);
    KnownTest& known = m_tests[&test];
    if (known.at) {
      bool still = true;
      for (int slot : known.slots) still = still && m_moved[static_cast<size_t>(slot)] <= known.at;
      if (still) {
        m_probe.replay(known.reads);
        return known.holds;
      }
    } else {
      for (int slot = 0; slot < static_cast<int>(m_moved.size()); ++slot)
        if (test.slots().contains(slot)) known.slots.push_back(slot);
    }
    known.at = 0;
    known.reads.clear();
    struct Recording {
      tekmo::ReadProbe& probe;
      ~Recording() { probe.record(nullptr); }
    } recording{m_probe};
    m_probe.record(&known.reads);
    known.holds = test(m_context);
    known.at = m_clock;
    return known.holds;
  }
  void moved(int slot) { m_moved[static_cast<size_t>(slot)] = ++m_clock; }

  Context& m_context;
  tekmo::ReadProbe& m_probe;
  std::vector<uint64_t> m_moved;  // of each loop slot, the clock when it last moved
  uint64_t m_clock = 1;
  std::unordered_map<const Condition*, KnownTest> m_tests;
};

void probeStatements(const void* program, QZ_ModelType& model, void* self, int, int) {
  tekmo::ReadProbe* probe = tekmo::ReadProbe::active();
  if (!probe) return;
  const auto& p = *static_cast<const Program*>(program);
  Context c = contextFor(p, model, self);
  Prober(c, *probe).run(p.statements());
}

}  // namespace

int registerStatements(const Program& program, QZ_ModelType& model, void* self, Frame frame) {
  if (tekmo::g_readNotes == tekmo::ReadNotes::Run)
    model.NoteProgramRun({&probeStatements, &program, self, 0, 0});
  Context c = contextFor(program, model, self);
  if (!frame.procedureModel) frame.procedureModel = &model;
  Registrar actions{model};
  Runner<Registrar> runner(actions, c, frame);
  KeptRun& keep = keptRuns().forRegistration(program, self, model);
  const uint64_t tree = treeState();
  keep.filling = true;
  runner.keepIn(&keep);
  try {
    runner.run(program.statements());
  } catch (...) {
    keep.filling = false;
    keep.clear();
    throw;
  }
  keep.filling = false;
  // A registration that changed the tree leaves nothing to reuse.
  keep.tree = treeState();
  keep.ready = keep.tree == tree;
  if (!keep.ready) keep.clear();
  return frame.count;
}

int emitStatements(const Program& program, QZ_ModelType& model, QZ_ModelExtensions& extensions, void* self,
                   Frame frame) {
  Context c = contextFor(program, model, self);
  Emitter actions{model, extensions};
  Runner<Emitter> runner(actions, c, frame);
  KeptRun* kept = keptRuns().forEmission(program, self, model);
  runner.reuse(kept);
  // Stated once: a second emission without a registration between finds its elements again.
  struct Done {
    KeptRun* run;
    ~Done() {
      if (run) run->clear();
    }
  } done{kept};
  runner.run(program.statements());
  return frame.count;
}

bool elementsExist(const Expr& e, Context& c) {
  Found found;
  return find(*e.node(), c, found);
}

void forEachElement(const std::vector<LoopSpec>& loops, Context& c, const std::function<void()>& f) {
  forEach(loops, 0, c, f);
}

VXValue upToCount(const Context& c, double n, const QZ_Containable* count) {
  if (n <= tekmo::kMaxSetElements) return QZ_IntSetValue(1, n < 1 ? 0 : static_cast<int>(n));
  // Only the first refusal of a statement is reported; the rest of it is skipped anyway.
  if (c.refused.count.empty()) {
    c.refused.name = count ? tekmo::pathOf(*count, c.model) : "a count";
    c.refused.count = std::fabs(n) < 1e15 && n == std::trunc(n) ? std::to_string(static_cast<int64_t>(n))
                                                                : VXValue::FromReal(n).Describe();
  }
  return QZ_SetValue(vt::IntegerSet);
}

void reportRefusal(const Context& c, const std::string& statement) {
  Context::Refusal r = std::move(c.refused);
  c.refused = {};
  c.model->RefuseRange(r.count, r.name,
                       statement + ": {1.." + r.name + "} is not built: " + r.name + " = " + r.count +
                           " is more than the set bound of " + std::to_string(tekmo::kMaxSetElements));
}

}  // namespace decl

namespace decl::detail {

namespace {

// One dimension of an array argument whose iterator is made, and the one inside it (null: none).
struct Dimension {
  SlotIterator& it;
  const Dimension* inner;
};

// The elements of an array argument for every combination of the dimensions from dim inward, the
// first index fastest; false at the first one missing.
bool arrayElements(const ProcArg& a, Context& c, ResolvedArgs& out, const Dimension* dim) {
  if (!dim) {
    QZ_VarParam* x = a.variable(c);
    out.variables.push_back(x);
    return x != nullptr;
  }
  dim->it.Reset();
  while (dim->it.Next())
    if (!arrayElements(a, c, out, dim->inner)) return false;
  return true;
}

// Makes the iterators of dimensions d on, each on the stack (their extents noted in index order),
// then walks them with the last dimension outermost: every inner iterator starts again for each step
// of the one outside it.
bool arrayArgument(const ProcArg& a, size_t d, Context& c, ResolvedArgs& out, const Dimension* inner) {
  if (d == a.dims.size()) {
    if (!c.refused.count.empty()) return false;
    return arrayElements(a, c, out, inner);
  }
  SlotIterator it(c, a.dims[d]);
  out.extents.push_back(it.Elements());
  const Dimension dim{it, inner};
  return arrayArgument(a, d + 1, c, out, &dim);
}

}  // namespace

void keepArguments(Frame& f, const ProcedureSite& site, ResolvedArgs&& found) {
  KeptSites& k = *f.sites;
  if (!k.keep || k.site != &site) return;
  k.keep->siteEntries.push_back({&site, k.visit});
  k.keep->arguments.push_back(std::move(found));
}

const ResolvedArgs* keptArguments(Frame& f, const ProcedureSite& site) {
  KeptSites& k = *f.sites;
  if (!k.reuse || k.site != &site) return nullptr;
  const auto& entries = k.reuse->siteEntries;
  const auto* e = keptEntry(*k.reuse, entries, &KeptRun::SiteEntry::site, site, k.visit, k.next);
  return e ? &k.reuse->arguments[static_cast<size_t>(e - entries.data())] : nullptr;
}

bool resolveArguments(const ProcedureSite& site, Context& c, ResolvedArgs& out) {
  for (const ProcArg& a : site.args) {
    if (a.kind == ProcArg::Kind::Variable) {
      QZ_VarParam* x = a.variable(c);
      if (!x) return false;
      out.variables.push_back(x);
    } else if (a.kind == ProcArg::Kind::Array) {
      if (!arrayArgument(a, 0, c, out, nullptr)) return false;
    }
  }
  return true;
}

}  // namespace decl::detail
