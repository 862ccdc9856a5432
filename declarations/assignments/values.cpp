/*
 * Builds the values and targets of assignment statements as objects that are declared once and
 * evaluated against a Context at each run. The val functions wrap their inputs in closures, or
 * hold a constant, a literal or a reader by pointer, and pass along the slots of what they read,
 * so these are known without running anything. When a statement runs, Value::withContext chooses
 * by form: held values are copied straight into the output, while closures compute a value that is
 * then moved there. The Number operators and functions nest closures in the same way, and Target
 * resolves its path to the object assigned to.
 */
#include "declarations/assignments/values.h"

#include <algorithm>
#include <cmath>

namespace decl {

namespace val {

Value text(const char* s) { return Value::constantText(s); }

Value real(double x) { return Value::constant(VXValue::FromReal(x)); }

Value integer(int x) { return Value::constant(VXValue::FromInteger(x)); }

// The closure keeps the index, not its element, so each run sees the loop's current integer; the
// index's slot is passed on to show that dependence.
Value integer(IntIndex i) {
  return Value([i](const Context& c) -> std::optional<VXValue> { return VXValue::FromInteger(i.value(c)); },
               Slots(i.slot));
}

Value logical(bool x) { return Value::constant(VXValue::FromLogical(x)); }

Value spec(QZ_SpecType s) { return Value::constant(VXValue::FromSpec(s)); }

Value set(SetSource s) {
  // Held live, the set is copied once from where it stands and copies() is true for it; the
  // closure below makes a set of its own first.
  const Slots slots = s.slots();
  // A source that reads its set in place gives the empty set where there is none.
  if (s.readsInPlace()) return Value::live([s](const Context& c) { return s.inPlace(c); }, slots, true);
  return Value([s](const Context& c) -> std::optional<VXValue> { return s(c); }, slots);
}

// Only the pointer is kept, so name must outlive the declaration, as a string literal does.
SetSource listOption(const char* name) {
  return SetSource(
      [name](const Context& c) -> VXValue { return c.model->ComponentList.Options()(name).v(); });
}

Value integerOf(SetSource source, int32_t (*convert)(const VXValue&)) {
  const Slots slots = source.slots();
  return Value(
      [source, convert](const Context& c) -> std::optional<VXValue> {
        return VXValue::FromInteger(convert(source(c)));
      },
      slots);
}

Value read(ValueReader property, Slots slots) { return Value::live(std::move(property), std::move(slots)); }

Value structureName(path::PathPtr reference, path::Call dereference, Slots slots) {
  return Value(
      [reference = std::move(reference), dereference](const Context& c) -> std::optional<VXValue> {
        void* r = reference->resolve(c);
        // The two failures differ: a reference that does not resolve gives nothing, while one that
        // resolves but dereferences to null gives the empty text.
        if (!r) return std::nullopt;
        auto* s = static_cast<QZ_StructureType*>(dereference(r));
        return VXValue::FromString(s ? s->fv().String() : "");
      },
      std::move(slots));
}

Value number(Number n) {
  const Slots slots = n.slots();
  return Value([n](const Context& c) -> std::optional<VXValue> { return VXValue::FromReal(n(c)); }, slots);
}

// The second value is not read when the first is nothing. The result is real whatever the kinds of
// the two parts.
Value sum(Value a, Value b) {
  const Slots slots = a.slots() + b.slots();
  return Value(
      [a, b](const Context& c) -> std::optional<VXValue> {
        const std::optional<VXValue> x = a(c);
        if (!x) return std::nullopt;
        const std::optional<VXValue> y = b(c);
        if (!y) return std::nullopt;
        return VXValue::FromReal(x->Real() + y->Real());
      },
      slots);
}

// Only marks the value: evaluating it here still gives the real, say 2.7, and the executor makes
// the integer 2 of it.
Value truncated(Number n) { return number(std::move(n)).truncating(); }

Value concat(const char* prefix, ValueReader property, Slots slots) {
  return Value(
      [prefix, value = std::move(property)](const Context& c) -> std::optional<VXValue> {
        const VXValue* v = value(c);
        // A missing property gives nothing, not the prefix alone.
        if (!v) return std::nullopt;
        return VXValue::FromString(QZ_Concat(prefix, v->String()).c_str());
      },
      std::move(slots));
}

Value text(TextIndex element) {
  return Value(
      [element](const Context& c) -> std::optional<VXValue> { return VXValue::FromString(element.value(c)); },
      Slots(element.slot));
}

Value concat(const char* prefix, TextIndex element) {
  return Value(
      [prefix, element](const Context& c) -> std::optional<VXValue> {
        return VXValue::FromString(QZ_Concat(prefix, element.value(c)).c_str());
      },
      Slots(element.slot));
}

}  // namespace val

// The value sits in the arena until the library goes, and copies of this Value share the one
// pointer. Call it while declaring, since each call makes the arena grow.
Value Value::constant(VXValue v) {
  Value out;
  out.m_held = arena::make<VXValue>(std::move(v));
  out.m_form = Form::Constant;
  return out;
}

Value Value::constantText(const char* s) {
  Value out;
  out.m_held = s;
  out.m_form = Form::Text;
  return out;
}

// m_make stays unset here and in the other held forms, so withContext has to serve them from
// m_held before it reaches the closure.
Value Value::live(ValueReader live, Slots slots, bool emptySetWhenMissing) {
  Value out;
  out.m_held = arena::make<ValueReader>(std::move(live));
  out.m_form = emptySetWhenMissing ? Form::LiveOrEmptySet : Form::Live;
  out.m_slots = std::move(slots);
  return out;
}

std::optional<VXValue> Value::operator()(const Context& c) const {
  std::optional<QZ_Value> v;
  // The zero context is only a filler: the VXValue part alone is moved out and the rest is dropped
  // with v.
  withContext(c, 0, 0, 0, v);
  if (!v) return std::nullopt;
  return std::move(static_cast<VXValue&>(*v));
}

namespace {
// A number of v's kind made anew in out, with the context; false for a text, a set or a value of no
// kind.
bool placeNumber(std::optional<QZ_Value>& out, const VXValue& v, unsigned b, unsigned a, int n) {
  // On false, out has not been touched, and the caller must place the value itself.
  switch (v.ValueType()) {
    case vt::Logical:
      out.emplace(v.Logical(), b, a, n);
      return true;
    case vt::Integer:
      out.emplace(v.Integer(), b, a, n);
      return true;
    case vt::Real:
      out.emplace(v.Real(), b, a, n);
      return true;
    case vt::Spec:
      out.emplace(v.Spec(), b, a, n);
      return true;
    default:
      return false;
  }
}
}  // namespace

void placeWithContext(std::optional<QZ_Value>& out, VXValue&& v, unsigned b, unsigned a, int n) {
  if (placeNumber(out, v, b, a, n)) return;
  // The placeholder 0 puts the context in place first; then only the VXValue part is replaced, so
  // a text or set is moved in without another copy.
  out.emplace(0, b, a, n);
  static_cast<VXValue&>(*out) = std::move(v);
}

void placeWithContext(std::optional<QZ_Value>& out, const VXValue& v, unsigned b, unsigned a, int n) {
  if (placeNumber(out, v, b, a, n)) return;
  out.emplace(v, b, a, n);
}

void Value::withContext(const Context& c, unsigned b, unsigned a, int n, std::optional<QZ_Value>& out) const {
  // Nothing here clears out, so the caller must pass it empty to be able to tell a missing value.
  // Form::Made is the only form that leaves the switch and goes on to m_make.
  switch (m_form) {
    case Form::Made:
      break;
    case Form::Constant:
      return placeWithContext(out, *static_cast<const VXValue*>(m_held), b, a, n);
    case Form::Text:
      out.emplace(static_cast<const char*>(m_held), b, a, n);
      return;
    case Form::Live:
    case Form::LiveOrEmptySet:
      if (const VXValue* v = (*static_cast<const ValueReader*>(m_held))(c))
        return placeWithContext(out, *v, b, a, n);
      // Reached only when the reader gave null: plain Live then leaves out as it was.
      if (m_form == Form::LiveOrEmptySet) placeWithContext(out, QZ_SetValue(vt::Set), b, a, n);
      return;
  }
  std::optional<VXValue> v = m_make(c);
  if (v) placeWithContext(out, std::move(*v), b, a, n);
}

// The left operand goes into a local first because C++ does not fix the order in which the
// operands of these operators are evaluated. A double on either side becomes a Number without
// slots: with n reading 4, 1.0 / n computes x as 1.0, then divides by 4 to give 0.25.
#define DECL_NUMBER_OP(op)                                            \
  Number operator op(Number a, Number b) {                            \
    const Slots slots = a.slots() + b.slots();                        \
    return Number(                                                    \
        [a, b](const Context& c) {                                    \
          const double x = a(c);                                      \
          return x op b(c);                                           \
        },                                                            \
        slots);                                                       \
  }                                                                   \
  Number operator op(double a, Number b) {                            \
    return Number([a](const Context&) { return a; }) op std::move(b); \
  }                                                                   \
  Number operator op(Number a, double b) {                            \
    return std::move(a) op Number([b](const Context&) { return b; }); \
  }
DECL_NUMBER_OP(+)
DECL_NUMBER_OP(-)
DECL_NUMBER_OP(*)
DECL_NUMBER_OP(/)
#undef DECL_NUMBER_OP

Number operator-(Number a) {
  const Slots slots = a.slots();
  return Number([a](const Context& c) { return -a(c); }, slots);
}

// The std:: prefix selects the library function on doubles; the function being defined has the
// same name but takes a Number.
#define DECL_NUMBER_FUNCTION(name)                                           \
  Number name(Number a) {                                                    \
    const Slots slots = a.slots();                                           \
    return Number([a](const Context& c) { return std::name(a(c)); }, slots); \
  }
DECL_NUMBER_FUNCTION(exp)
DECL_NUMBER_FUNCTION(log10)
#undef DECL_NUMBER_FUNCTION

Number pow(double base, Number exponent) {
  const Slots slots = exponent.slots();
  return Number([base, exponent](const Context& c) { return std::pow(base, exponent(c)); }, slots);
}

Number pow(Number base, Number exponent) {
  const Slots slots = base.slots() + exponent.slots();
  return Number(
      [base, exponent](const Context& c) {
        // Read before the exponent, since the order of two arguments in one call is not fixed.
        const double x = base(c);
        return std::pow(x, exponent(c));
      },
      slots);
}

Number max(Number a, Number b) {
  const Slots slots = a.slots() + b.slots();
  return Number(
      [a, b](const Context& c) {
        const double x = a(c);
        // std::max returns its first argument unless that is less than the second, so a NaN from a
        // is kept while a NaN from b is dropped.
        return std::max(x, b(c));
      },
      slots);
}

Number ln(Number x) {
  const Slots slots = x.slots();
  // As with std::log, 0 gives minus infinity and a negative number gives NaN.
  return Number([x](const Context& c) { return std::log(x(c)); }, slots);
}

Number flag(Condition test) {
  const Slots slots = test.slots();
  return Number([test](const Context& c) { return test(c) ? 1.0 : 0.0; }, slots);
}

SetSource upTo(Number n) {
  const Slots slots = n.slots();
  return SetSource([n](const Context& c) -> VXValue { return upToCount(c, n(c), nullptr); }, slots);
}

Assignable Target::operator()(const Context& c) const {
  Assignable a;
  void* found = m_path->resolve(c);
  // The path yields an untyped pointer, so the offset to the property or structure base must be
  // applied before the casts below. A null is left alone, since an offset added to it would no
  // longer test as missing.
  if (found) found = m_toTarget(found);
  if (m_structure)
    a.structure = static_cast<QZ_StructureType*>(found);
  else
    a.property = static_cast<QZ_VarParamProp*>(found);
  return a;
}

}  // namespace decl
