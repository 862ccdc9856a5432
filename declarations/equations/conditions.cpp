/*
 * Builds the tests, numbers and sets that declarations are made of, as closures evaluated against
 * a Context when a statement runs. A combined object carries the joined slots of its parts,
 * gathered while it is built. Missing properties do not stop an evaluation: depending on the
 * reader they count as an empty text, 0, false or an empty set. Option comparisons go through
 * same(), which also reports to an active read probe; under such a probe && and || hand over to
 * probed(), which reads both parts, and otherwise they stop as soon as the first part decides.
 */
#include "declarations/equations/conditions.h"

#include <algorithm>

#include "host/run/unread_settings.h"

namespace decl {

namespace {
// A missing option reads as the empty text, so it equals the literal "".
const char* textOf(const VXValue* v) { return v ? v->String() : ""; }

// A probe that asks what a test makes of other values keeps the literals an option was compared with.
bool same(const char* literal, const char* text) {
  const bool equal = VXValue::CompareCI(literal, text) == 0;
  // The flag is tested first, so an ordinary run pays one comparison and never looks for a probe.
  // Matches and misses are both reported.
  if (tekmo::g_readNotes == tekmo::ReadNotes::Probe) [[unlikely]]
    if (tekmo::ReadProbe* probe = tekmo::ReadProbe::active()) probe->compared(literal, equal);
  return equal;
}
}  // namespace

// ---- tests ----------------------------------------------------------------------------------------

Condition equals(ValueReader option, Slots slots, const char* literal) {
  return Condition(
      [value = std::move(option), literal](const Context& c) { return same(literal, textOf(value(c))); },
      std::move(slots));
}

Condition oneOf(ValueReader option, Slots slots, std::initializer_list<const char*> literals) {
  // The array behind an initializer_list ends with the call, so its pointers are copied into a
  // vector. The texts are not copied and must outlive the test.
  return Condition(
      [value = std::move(option), all = std::vector<const char*>(literals)](const Context& c) {
        const char* text = textOf(value(c));
        // Stops at the first match: with A, B, C and the text B, the probe hears of A and B but
        // not of C.
        for (const char* literal : all)
          if (same(literal, text)) return true;
        return false;
      },
      std::move(slots));
}

Condition isTrue(ValueReader flag, Slots slots) {
  return Condition(
      [value = std::move(flag)](const Context& c) {
        const VXValue* v = value(c);
        return v && v->Logical();
      },
      std::move(slots));
}

Condition namesNoStructure(ValueReader structureValue, Slots slots) {
  return Condition(
      [value = std::move(structureValue)](const Context& c) {
        const VXValue* v = value(c);
        // A missing property counts as naming no structure, just like an empty text.
        return !v || VXValue::CompareCI("", v->String()) == 0;
      },
      std::move(slots));
}

Condition contains(SetSource set, const char* literal) {
  const Slots slots = set.slots();
  return Condition([set, literal](const Context& c) { return (QZ_StrSetValue(set(c)) >= literal) != 0; },
                   slots);
}

Condition contains(SetSource set, TextIndex element) {
  // The answer changes with the loop's current element, so the loop's slot is joined to those of
  // the set.
  const Slots slots = set.slots() + Slots(element.slot);
  return Condition(
      [set, element](const Context& c) { return (QZ_StrSetValue(set(c)) >= element.value(c)) != 0; }, slots);
}

Condition exists(path::PathPtr walk, Slots slots) {
  return Condition([walk](const Context& c) { return walk->resolve(c) != nullptr; }, std::move(slots));
}

Condition notEmpty(SetSource set) {
  const Slots slots = set.slots();
  return Condition([set](const Context& c) { return set(c) != QZ_SetValue(vt::Set); }, slots);
}

Condition isEmpty(SetSource set) {
  const Slots slots = set.slots();
  return Condition([set](const Context& c) { return set(c) == QZ_SetValue(vt::Set); }, slots);
}

Condition differs(SetSource a, SetSource b) {
  const Slots slots = a.slots() + b.slots();
  return Condition([a, b](const Context& c) { return a(c) != b(c); }, slots);
}

Number numberOf(ValueReader property, Slots slots) {
  return Number(
      [value = std::move(property)](const Context& c) {
        const VXValue* v = value(c);
        // Missing counts as 0, so 1.0 + numberOf(p) is 1 without p, where val::sum would give
        // nothing.
        return v ? v->Real() : 0.0;
      },
      std::move(slots));
}

Number sizeOf(SetSource set) {
  const Slots slots = set.slots();
  return Number([set](const Context& c) { return static_cast<double>(set.size(c)); }, slots);
}

Number numberOf(IntIndex i) {
  return Number([i](const Context& c) { return static_cast<double>(i.value(c)); }, Slots(i.slot));
}

// The comparison is exact, with no tolerance, also for == and !=. A NaN fails every one of these
// tests except !=.
#define DECL_COMPARISON(op)                                                  \
  Condition operator op(Number n, double x) {                                \
    const Slots slots = n.slots();                                           \
    return Condition([n, x](const Context& c) { return n(c) op x; }, slots); \
  }
DECL_COMPARISON(>)
DECL_COMPARISON(>=)
DECL_COMPARISON(<)
DECL_COMPARISON(==)
DECL_COMPARISON(!=)
#undef DECL_COMPARISON

namespace {
// Under a probe both parts are read, the one the first part decided under the first part's switches
// (the run reads it once one of them is set otherwise), and the test gives the settings each of
// which, set otherwise alone, turns it: of a part that decides, its own; of two that hold together
// (&&) or fail together (||), either's; of two that both decide, none.
bool probed(tekmo::ReadProbe& probe, bool conjunction, const Condition& a, const Condition& b, const Context& c) {
  using Switches = tekmo::ReadProbe::Switches;
  // Marked before a is read, so that decided(first) covers what a notes; the second mark does the
  // same for b.
  const tekmo::ReadProbe::TestMark first = probe.testMark();
  const bool x = a(c);
  Switches fromA = probe.decided(first);
  // True when a alone settles the result: false in a conjunction, true in a disjunction. Then b is
  // read between asideBegin and asideEnd, which must stay paired around it.
  const bool decides = conjunction != x;
  if (decides) probe.asideBegin(fromA);
  const tekmo::ReadProbe::TestMark second = probe.testMark();
  const bool y = b(c);
  Switches fromB = probe.decided(second);
  if (decides) probe.asideEnd();
  Switches turning;
  // Both hold under && or both fail under ||, so turning either part turns the result and the two
  // lists are merged without duplicates. The limit applies only to what b adds: a's list is kept
  // whole, and if it already has 8 entries nothing of b's is added.
  if (x == y && !decides) {
    constexpr size_t kMost = 8;  // a few tests joined: beyond, the first few
    turning = std::move(fromA);
    for (const QZ_VarParamProp* s : fromB)
      if (turning.size() < kMost && std::find(turning.begin(), turning.end(), s) == turning.end())
        turning.push_back(s);
  } else if (x != y) {
    // Exactly one part decides here. For true && false, conjunction equals x, so b's switches are
    // taken; for true || false it does not, so a's are.
    turning = std::move(conjunction == x ? fromB : fromA);
  }
  // Called in every case; when both parts decide, as in false && false, the list is empty because
  // no single change turns the result.
  probe.decide(std::move(turning));
  // Both parts have been read by now, and the result is the same as without a probe.
  return conjunction ? x && y : x || y;
}
}  // namespace

Condition operator&&(Condition a, Condition b) {
  const Slots slots = a.slots() + b.slots();
  return Condition(
      [a, b](const Context& c) {
        if (tekmo::g_readNotes == tekmo::ReadNotes::Probe) [[unlikely]]
          if (tekmo::ReadProbe* probe = tekmo::ReadProbe::active()) return probed(*probe, true, a, b, c);
        // The built-in operator leaves b unread when a is false.
        return a(c) && b(c);
      },
      slots);
}

Condition operator||(Condition a, Condition b) {
  const Slots slots = a.slots() + b.slots();
  return Condition(
      [a, b](const Context& c) {
        if (tekmo::g_readNotes == tekmo::ReadNotes::Probe) [[unlikely]]
          if (tekmo::ReadProbe* probe = tekmo::ReadProbe::active()) return probed(*probe, false, a, b, c);
        return a(c) || b(c);
      },
      slots);
}

Condition operator!(Condition a) {
  const Slots slots = a.slots();
  // Needs no step of its own for the probe: whatever turns a turns its negation too.
  return Condition([a](const Context& c) { return !a(c); }, slots);
}

// ---- sets ------------------------------------------------------------------------------------------

SetSource components() {
  // Both readers give the same list, one as a copy and one by address; the address is what lets
  // combineStrings compare two sets without copying them first.
  return SetSource([](const Context& c) -> VXValue { return c.model->ComponentList.fv(); })
      .readingInPlace([](const Context& c) -> const VXValue* { return &c.model->ComponentList.fv(); });
}

namespace {
// Two sets combined as sets of strings by op (intersection or difference). When both are the same
// list (an object's components and the run's, as a loop reads them for every element outside it)
// the intersection is that list, found without comparing each pair.
SetSource combineStrings(SetSource a, SetSource b, void (*op)(QZ_StrSetValue&, const VXValue&),
                         bool keepsSame) {
  const Slots slots = a.slots() + b.slots();
  return SetSource(
      [a, b, op, keepsSame](const Context& c) -> VXValue {
        if (keepsSame && a.readsInPlace() && b.readsInPlace()) {
          // Each set read once, as a(c) and b(c) read it: a missing one is reported once, and
          // reads as the empty set.
          const VXValue* x = a.inPlace(c);
          const VXValue* y = b.inPlace(c);
          QZ_StrSetValue s(x ? *x : QZ_SetValue(vt::Set));
          // Two string sets that are the same in order are their own intersection, so s, already a
          // copy of x, is the answer. Sets that differ in any way go through op.
          if (x && y && x->IsStringSet() && x->SameInOrder(*y)) return s;
          op(s, y ? *y : QZ_SetValue(vt::Set));
          return s;
        }
        QZ_StrSetValue s(a(c));
        op(s, b(c));
        return s;
      },
      slots);
}
}  // namespace

SetSource intersect(SetSource a, SetSource b) {
  return combineStrings(
      a, b, [](QZ_StrSetValue& s, const VXValue& v) { s *= v; }, true);
}

SetSource without(SetSource a, SetSource b) {
  // The shortcut must stay off here: a list without itself is empty, not the list.
  return combineStrings(
      a, b, [](QZ_StrSetValue& s, const VXValue& v) { s -= v; }, false);
}

SetSource unite(SetSource a, SetSource b) {
  const Slots slots = a.slots() + b.slots();
  return SetSource(
      [a, b](const Context& c) -> VXValue {
        // Works on its own copy, so the set that a reads is not changed.
        VXValue s(a(c));
        s += b(c);
        return s;
      },
      slots);
}

SetSource range(Fn<int> n) {
  // A plain function brings no slots, so none are passed on.
  return [n](const Context& c) -> VXValue { return upToCount(c, n(c), nullptr); };
}

SetSource range(path::PathPtr count, Slots slots) {
  return SetSource(
      [count = std::move(count)](const Context& c) -> VXValue {
        // The cast adjusts nothing, so the walk must end at the address of a QZ_Containable. If
        // the walk finds nothing, or the object is not a property, the count falls back to 0; the
        // object found is passed along with the count.
        const auto* e = static_cast<const QZ_Containable*>(count->resolve(c));
        const QZ_VarParamProp* property = e ? e->AsProperty() : nullptr;
        const VXValue* v = property ? &property->fv() : nullptr;
        return upToCount(c, v ? v->Integer() : 0, e);
      },
      std::move(slots));
}

SetSource range(IntIndex i) {
  return SetSource([i](const Context& c) -> VXValue { return upToCount(c, i.value(c), nullptr); },
                   Slots(i.slot));
}

SetSource removing(SetSource set, const char* element) {
  const Slots slots = set.slots();
  return SetSource(
      [set, element](const Context& c) -> VXValue {
        VXValue s(set(c));
        s -= element;
        return s;
      },
      slots);
}

SetSource adding(SetSource set, IntIndex i) {
  const Slots slots = set.slots() + Slots(i.slot);
  return SetSource(
      [set, i](const Context& c) -> VXValue {
        VXValue s(set(c));
        s += i.value(c);
        return s;
      },
      slots);
}

SetSource removing(SetSource set, IntIndex i) {
  const Slots slots = set.slots() + Slots(i.slot);
  return SetSource(
      [set, i](const Context& c) -> VXValue {
        VXValue s(set(c));
        // The index is taken out by its decimal text, 3 as "3", whereas adding() passes the
        // integer itself. The temporary string lives until the end of the statement, after -= has
        // used it.
        s -= std::to_string(i.value(c)).c_str();
        return s;
      },
      slots);
}

SetSource integers(const char* literal) {
  // The set is made from the literal at each call; only the pointer is kept, so the text must
  // outlive the source.
  return [literal](const Context&) -> VXValue { return QZ_IntSetValue(literal); };
}

SetSource strings(const char* literal) {
  return [literal](const Context&) -> VXValue { return QZ_StrSetValue(literal); };
}

SetSource singleton(ValueReader property, Slots slots) {
  return SetSource(
      [value = std::move(property)](const Context& c) -> VXValue {
        QZ_SetValue s(vt::StringSet);
        // A missing property leaves the set empty, but it was still made as a string set.
        if (const VXValue* v = value(c)) s += v->String();
        return s;
      },
      std::move(slots));
}

SetSource singleton(TextIndex element) {
  return SetSource(
      [element](const Context& c) -> VXValue {
        QZ_SetValue s(vt::StringSet);
        // Read at each call, so the set follows the loop, whose slot is passed on below.
        s += element.value(c);
        return s;
      },
      Slots(element.slot));
}

}  // namespace decl
