// The executor of assignment programs: one temporary QZ_Value per Assign, carrying (b, a, number).
#include <cmath>
#include <limits>

#include "declarations/assignments/program.h"
#include "declarations/equations/interpret.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/run/unread_settings.h"
#include "host/time_spent.h"

namespace decl {

std::string Assignable::name(const QZ_Container* root) const {
  if (property) return tekmo::pathOf(*property, root);
  return structure ? tekmo::pathOf(*structure, root) : std::string();
}

void Assignable::assign(QZ_Value& value) const {
  if (property)
    property->Assign(&value);
  else if (structure)
    structure->Assign(&value);
}

namespace {

// An iterator that takes a new set each time its loop starts: a loop slot is bound by one loop at a
// time, so the runner keeps one per slot instead of making one for every loop it enters.
template <class Iter>
class SlotSetIter final : public Iter {
 public:
  SlotSetIter() : Iter(VXValue()) {}
  Iter& over(VXValue&& set) {
    this->m_set = std::move(set);
    this->m_pos = -1;
    return *this;
  }
  // A copy into the set the last loop left, whose storage it reuses.
  Iter& over(const VXValue& set) {
    this->m_set = set;
    this->m_pos = -1;
    return *this;
  }
};

// The sets of a guard's one-or-none loop.
const VXValue& guardSet(bool holds) {
  static const QZ_IntSetValue one(1, 1), none(1, 0);
  return holds ? one : none;
}

class Runner {
 public:
  Runner(Context& c, int a, int b)
      : m_context(c),
        m_a(static_cast<unsigned>(a)),
        m_b(static_cast<unsigned>(b)),
        m_iterators(c.iterators.size()) {}

  void run(const AssignBlock& block) {
    for (const auto& s : block) {
      if (m_ending) return;
      run(*s);
    }
  }

  // A block (or the program itself) stops at an early end inside it; what follows it runs.
  void runBlock(const AssignBlock& block) {
    run(block);
    m_ending = false;
  }

 private:
  void run(const AssignStmt& s) {
    tekmo::checkTimeSpent();
    switch (s.kind) {
      case AssignStmt::Kind::Assign:
        assign(s);
        break;
      case AssignStmt::Kind::IndexSet:
        indexSet(s);
        break;
      case AssignStmt::Kind::Guard: {
        const bool holds = s.test(m_context);
        if (refused(s.body)) break;
        SlotIterator it(m_context, s.loop.slot, iterator(s.loop.slot, false, guardSet(holds)));
        while (!m_ending && it.Next()) run(s.body);
        break;
      }
      case AssignStmt::Kind::If:
        for (const auto& [test, body] : s.branches) {
          const bool holds = !test.isSet() || test(m_context);
          if (refused(body)) break;
          if (holds) {
            run(body);
            break;
          }
        }
        break;
      case AssignStmt::Kind::Loop: {
        SlotIterator it(m_context, s.loop.slot, iterator(s.loop));
        if (refused(s.body)) break;
        while (!m_ending && it.Next()) run(s.body);
        break;
      }
      case AssignStmt::Kind::Block:
        runBlock(s.body);
        break;
      case AssignStmt::Kind::End:
        m_ending = true;
        break;
      case AssignStmt::Kind::Passes:
        for (m_pass = 0; m_pass < 2; ++m_pass) {
          runBlock(s.body);
          if (m_pass == 0) runBlock(s.second);
        }
        m_pass = 0;
        break;
    }
  }

  void assign(const AssignStmt& s) {
    std::optional<QZ_Value> v;
    {
      // A copy hands a user's value on: what reads the copy tells whether the value counts
      // (host/run/unchanging_values.h), so its read is no use of its own.
      struct Handing {
        bool on;
        explicit Handing(bool copies) : on(copies) { tekmo::g_testsReading += on; }
        ~Handing() { tekmo::g_testsReading -= on; }
      } handing(s.value.copies());
      s.value.withContext(m_context, m_b, m_a, s.number, v);
    }
    if (refused(s) || !v) return;
    const Assignable target = s.target(m_context);
    if (!target) return;
    if (v->ValueType() == vt::Real && !std::isfinite(v->Real())) {
      notAssigned(s, target,
                  "the value " + v->Describe() + " is not finite" +
                      (s.origin ? ": " + s.origin->words(m_context) : ""));
      return;
    }
    if (v->ValueType() == vt::Real && v->Real() == 0.0 && s.origin && s.origin->factor) {
      const std::string why = vanished(*s.origin);
      if (!why.empty()) {
        notAssigned(s, target, why);
        return;
      }
    }
    if (s.value.truncates()) {
      // Checked before the conversion, which is undefined outside the range.
      const double x = v->Real();
      if (!(x > std::numeric_limits<int>::min() - 1.0 && x < std::numeric_limits<int>::max() + 1.0)) {
        notAssigned(s, target, "the value " + v->Describe() + " lies outside the integer range");
        return;
      }
      v->SetInteger(static_cast<int>(x));
    }
    target.assign(*v);
  }

  // Why a product that came out 0 is not what was meant: its factor is not 0, so the rest was too
  // small for a number. "" when the factor is 0 too.
  std::string vanished(const Origin& origin) {
    const QZ_VarParamProp* factor = origin.factor(m_context);
    if (!factor) return "";
    const VXValue& f = factor->fv();
    if ((f.ValueType() == vt::Integer ? f.Integer() : f.Real()) == 0.0) return "";
    return "the value came out 0, too small for a number, while its factor " + tekmo::treePath(*factor) +
           " is " + f.Describe() + ": " + origin.words(m_context);
  }

  void indexSet(const AssignStmt& s) {
    QZ_Set* set = s.set(m_context);
    if (!set) return;
    VXValue content = s.content(m_context);
    if (refused(s)) return;
    std::optional<QZ_Value> value;
    placeWithContext(value, std::move(content), m_b, m_a, s.number);
    m_context.model->InitialiseInternalIndexSet(*set, &*value, m_pass);
  }

  // The slot's iterator over a copy of the loop's set, from before its first element. A set read in
  // place is copied into the one the slot's last loop left (a loop over the components starts for
  // every element of an outer loop, and a copy of its own would be made and freed each time).
  QZ_SetIter& iterator(const LoopSpec& loop) {
    if (!loop.set.readsInPlace()) return iterator(loop.slot, loop.text, loop.set(m_context));
    static const QZ_SetValue noSet(vt::Set);  // what the source reads where there is no set
    const VXValue* live = loop.set.inPlace(m_context);
    return iterator(loop.slot, loop.text, live ? *live : noSet);
  }

  // The slot's iterator over set (moved or copied in), from before its first element.
  template <class V>
  QZ_SetIter& iterator(int slot, bool text, V&& set) {
    Held& held = m_iterators[static_cast<size_t>(slot)];
    if (!held.iterator || held.text != text) {
      if (text)
        held.iterator = std::make_unique<SlotSetIter<QZ_StringSetIter>>();
      else
        held.iterator = std::make_unique<SlotSetIter<QZ_IntegerSetIter>>();
      held.text = text;
    }
    if (text) return static_cast<SlotSetIter<QZ_StringSetIter>&>(*held.iterator).over(std::forward<V>(set));
    return static_cast<SlotSetIter<QZ_IntegerSetIter>&>(*held.iterator).over(std::forward<V>(set));
  }

  // A test or a loop's set met a refused range: the statements it decides on are not made.
  bool refused(const AssignBlock& body) { return refusedFor(m_context, body, &labelOf); }
  bool refused(const AssignStmt& s) {
    return refusedIn(m_context, [&] { return labelOf(s); });
  }
  static std::string labelOf(const AssignStmt& s) {
    return s.number ? "statement " + std::to_string(s.number) : std::string();
  }

  // The previous value stays; the record names the statement, the target and the reason.
  void notAssigned(const AssignStmt& s, const Assignable& target, const std::string& why) {
    tekmo::Event e;
    e.kind = tekmo::EventKind::Error;
    e.object = target.property ? static_cast<const void*>(target.property) : target.structure;
    e.name = target.name(m_context.model);
    e.detail = "statement " + std::to_string(s.number) + ": " + e.name + " not assigned: " + why;
    e.outcome = "skipped";
    e.hasContext = true;
    e.b = m_b;
    e.a = m_a;
    e.stmt = s.number;
    tekmo::recorder().record(std::move(e));
  }

  Context& m_context;
  unsigned m_a, m_b;
  int m_pass = 0;
  bool m_ending = false;
  struct Held {
    std::unique_ptr<QZ_SetIter> iterator;
    bool text = false;
  };
  std::vector<Held> m_iterators;  // by slot
};

// Walks every statement of a program and changes nothing: a statement a test leaves out reads under
// that test's switch (see tekmo::ReadProbe).
class Prober {
 public:
  Prober(Context& c, tekmo::ReadProbe& probe, int a, int b)
      : m_context(c), m_probe(probe), m_a(static_cast<unsigned>(a)), m_b(static_cast<unsigned>(b)) {}

  void run(const AssignBlock& block) {
    for (const auto& s : block) run(*s);
  }

  // A block (or the program itself): an early end met inside it leaves out what follows in it.
  void runBlock(const AssignBlock& block) {
    const size_t outerHeld = m_blockHeld, outerEnds = m_ends;
    m_blockHeld = m_probe.held();
    run(block);
    for (; m_ends > outerEnds; --m_ends) m_probe.gateClose();
    m_blockHeld = outerHeld;
  }

 private:
  void run(const AssignStmt& s) {
    tekmo::checkTimeSpent();
    switch (s.kind) {
      case AssignStmt::Kind::Assign: {
        std::optional<QZ_Value> v;
        m_probe.statementBegin();
        m_probe.valueBegin();
        s.value.withContext(m_context, m_b, m_a, s.number, v);
        m_probe.valueEnd();
        // A structure is assigned through the reference it was reached by: the reference is made.
        const Assignable target = s.target(m_context);
        m_probe.assigned(v ? target.property : nullptr, s.number, m_a, s.value.copies());
        if (v) m_probe.gave(target.property, *v);
        m_probe.statementEnd(target.property    ? static_cast<const QZ_Containable*>(target.property)
                             : target.structure ? target.structure->ReachedThrough()
                                                : nullptr);
        break;
      }
      case AssignStmt::Kind::IndexSet: {
        const QZ_Set* set = s.set(m_context);
        m_probe.statementBegin();
        m_probe.valueBegin();
        s.content(m_context);
        m_probe.valueEnd();
        m_probe.assigned(set, s.number, m_a, false);
        m_probe.statementEnd(set);
        break;
      }
      case AssignStmt::Kind::Guard:
        m_probe.underTest([&] { return s.test(m_context); },
                          [&] {
                            SlotIterator it(m_context, s.loop.slot, guardSet(true));
                            while (it.Next()) run(s.body);
                          });
        break;
      case AssignStmt::Kind::If:
        m_probe.chain(
            s.branches, [&](const auto& branch) { return !branch.first.isSet() || branch.first(m_context); },
            [&](const auto& branch) { run(branch.second); });
        break;
      case AssignStmt::Kind::Loop: {
        m_probe.loopBegin();
        SlotIterator it(m_context, s.loop);
        m_probe.loopSetRead();
        while (it.Next()) run(s.body);
        m_probe.loopEnd();
        break;
      }
      case AssignStmt::Kind::Block:
        runBlock(s.body);
        break;
      case AssignStmt::Kind::End:
        if (m_probe.ends(m_blockHeld)) ++m_ends;
        break;
      case AssignStmt::Kind::Passes:
        runBlock(s.body);
        runBlock(s.second);
        break;
    }
    m_context.refused = {};
  }

  Context& m_context;
  tekmo::ReadProbe& m_probe;
  unsigned m_a, m_b;
  size_t m_blockHeld = 0;  // the tests that held on the way to the block walked
  size_t m_ends = 0;       // the gates of early ends open
};

Context contextOf(const AssignmentProgram& program, QZ_ModelType& model) {
  Context c;
  c.model = &model;
  c.self = &model;
  c.iterators.assign(static_cast<size_t>(program.slots()), nullptr);
  return c;
}

void probeAssignments(const void* program, QZ_ModelType& model, void*, int a, int b) {
  tekmo::ReadProbe* probe = tekmo::ReadProbe::active();
  if (!probe) return;
  const auto& p = *static_cast<const AssignmentProgram*>(program);
  Context c = contextOf(p, model);
  Prober(c, *probe, a, b).runBlock(p.statements());
}

}  // namespace

void runAssignments(const AssignmentProgram& program, QZ_ModelType& model, int a, int b) {
  if (tekmo::g_readNotes == tekmo::ReadNotes::Run)
    model.NoteProgramRun({&probeAssignments, &program, &model, a, b, true});
  Context c = contextOf(program, model);
  Runner runner(c, a, b);
  runner.runBlock(program.statements());
}

}  // namespace decl
