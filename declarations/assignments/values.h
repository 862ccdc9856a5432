// What an assignment statement assigns and where: values made when the statement runs (constants of
// their written kind, reads of properties, small computations) and targets (a property or facet, an
// array element, a flowsheet global, a submodel's property, the structure behind a reference). Both
// are built from the declarations' references, tests and sets, so a target or a condition is named
// the same way in equations and assignments.
#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "host/components.h"
#include "declarations/equations/conditions.h"

namespace decl {

// An assignment's value, made when the statement runs; nothing when a property it reads is missing.
class Value {
 public:
  Value() = default;
  template <class F>
  requires Reader<F, Value, std::optional<VXValue>> Value(F f, Slots slots = {})
      : m_make(std::move(f)), m_slots(std::move(slots)) {}
  std::optional<VXValue> operator()(const Context& c) const { return m_make(c); }
  const Slots& slots() const { return m_slots; }
  // The real made is assigned as an integer, truncated toward zero; the executor refuses a real
  // that is not finite or lies outside the integer range.
  bool truncates() const { return m_truncates; }
  Value& truncating() {
    m_truncates = true;
    return *this;
  }

 private:
  std::function<std::optional<VXValue>(const Context&)> m_make;
  Slots m_slots;
  bool m_truncates = false;
};

namespace val {

// Constants keep the kind they are written with: integer 120 stays an integer for a real target.
inline Value text(const char* s) {
  return [s](const Context&) -> std::optional<VXValue> { return VXValue::FromString(s); };
}
inline Value real(double x) {
  return [x](const Context&) -> std::optional<VXValue> { return VXValue::FromReal(x); };
}
inline Value integer(int x) {
  return [x](const Context&) -> std::optional<VXValue> { return VXValue::FromInteger(x); };
}
// The current element of an integer loop, as an integer: ICFG := i.
inline Value integer(IntIndex i) {
  return Value([i](const Context& c) -> std::optional<VXValue> { return VXValue::FromInteger(i.value(c)); },
               Slots(i.slot));
}
inline Value logical(bool x) {
  return [x](const Context&) -> std::optional<VXValue> { return VXValue::FromLogical(x); };
}
inline Value spec(QZ_SpecType s) {
  return [s](const Context&) -> std::optional<VXValue> { return VXValue::FromSpec(s); };
}
// A set: a literal (strings("A\"B\""), integers("1\"")), a range {1..N} or any set the declarations
// read; a null string literal is the empty set.
inline Value set(SetSource s) {
  const Slots slots = s.slots();
  return Value([s](const Context& c) -> std::optional<VXValue> { return s(c); }, slots);
}

// An option of the model's component list ("CHEMISTRY", "TRUE-COMP"), as a set.
inline SetSource listOption(const char* name) {
  return SetSource(
      [name](const Context& c) -> VXValue { return c.model->ComponentList.Options()(name).v(); });
}

// An integer the type makes from a value read when the statement runs: the number of catalyst sites
// from the option "SITES".
inline Value integerOf(SetSource source, int32_t (*convert)(const VXValue&)) {
  const Slots slots = source.slots();
  return Value(
      [source, convert](const Context& c) -> std::optional<VXValue> {
        return VXValue::FromInteger(convert(source(c)));
      },
      slots);
}

// The current value of a property (a global through its reference's global()), in its own kind.
template <class E>
Value read(const Ref<E>& property) {
  auto value = property.value();
  return Value(
      [value](const Context& c) -> std::optional<VXValue> {
        const VXValue* v = value(c);
        if (!v) return std::nullopt;
        return *v;
      },
      property.slots());
}

// The name of the global structure a reference stands for: the text of the structure it
// dereferences to, "" when it names none.
template <class R>
requires std::is_base_of_v<QZ_GlobalStructureRefBase, R> Value structureName(const Ref<R>& reference) {
  return Value(
      [reference](const Context& c) -> std::optional<VXValue> {
        R* r = reference.find(c);
        if (!r) return std::nullopt;
        QZ_StructureType* s = r->Dereference();
        return VXValue::FromString(s ? s->fv().String() : "");
      },
      reference.slots());
}

// A real computed from numbers read when the statement runs: quotient, product, a formula.
inline Value number(Number n) {
  const Slots slots = n.slots();
  return Value([n](const Context& c) -> std::optional<VXValue> { return VXValue::FromReal(n(c)); }, slots);
}

// A real computed when the statement runs and assigned as an integer, truncated toward zero; a real
// that is not finite or lies outside the integer range is not assigned, and the host records why.
inline Value truncated(Number n) { return number(std::move(n)).truncating(); }

// A text joined from a literal and a text read when the statement runs: "Chemistry." + name.
template <class E>
Value concat(const char* prefix, const Ref<E>& property) {
  auto value = property.value();
  return Value(
      [prefix, value](const Context& c) -> std::optional<VXValue> {
        const VXValue* v = value(c);
        if (!v) return std::nullopt;
        return VXValue::FromString(QZ_Concat(prefix, v->String()).c_str());
      },
      property.slots());
}

// The current element of a text loop, as a string.
inline Value text(TextIndex element) {
  return Value(
      [element](const Context& c) -> std::optional<VXValue> { return VXValue::FromString(element.value(c)); },
      Slots(element.slot));
}

// A literal joined with the current element of a text loop: "Chemistry." + g.
inline Value concat(const char* prefix, TextIndex element) {
  return Value(
      [prefix, element](const Context& c) -> std::optional<VXValue> {
        return VXValue::FromString(QZ_Concat(prefix, element.value(c)).c_str());
      },
      Slots(element.slot));
}

}  // namespace val

// Arithmetic of numbers read at the time of the call; both operands are always computed, left first.
// A real constant may stand on either side: 1.0 / (1e-10 + 10.0 * numberOf(TI)).
#define DECL_NUMBER_OP(op)                                            \
  inline Number operator op(Number a, Number b) {                     \
    const Slots slots = a.slots() + b.slots();                        \
    return Number(                                                    \
        [a, b](const Context& c) {                                    \
          const double x = a(c);                                      \
          return x op b(c);                                           \
        },                                                            \
        slots);                                                       \
  }                                                                   \
  inline Number operator op(double a, Number b) {                     \
    return Number([a](const Context&) { return a; }) op std::move(b); \
  }                                                                   \
  inline Number operator op(Number a, double b) {                     \
    return std::move(a) op Number([b](const Context&) { return b; }); \
  }
DECL_NUMBER_OP(+)
DECL_NUMBER_OP(-)
DECL_NUMBER_OP(*)
DECL_NUMBER_OP(/)
#undef DECL_NUMBER_OP

inline Number operator-(Number a) {
  const Slots slots = a.slots();
  return Number([a](const Context& c) { return -a(c); }, slots);
}
// The standard real functions of a number read at the time of the call.
#define DECL_NUMBER_FUNCTION(name)                                           \
  inline Number name(Number a) {                                             \
    const Slots slots = a.slots();                                           \
    return Number([a](const Context& c) { return std::name(a(c)); }, slots); \
  }
DECL_NUMBER_FUNCTION(exp)
DECL_NUMBER_FUNCTION(log10)
#undef DECL_NUMBER_FUNCTION
inline Number pow(double base, Number exponent) {
  const Slots slots = exponent.slots();
  return Number([base, exponent](const Context& c) { return std::pow(base, exponent(c)); }, slots);
}
// The natural logarithm of a number read at the time of the call.
inline Number ln(Number x) {
  const Slots slots = x.slots();
  return Number([x](const Context& c) { return std::log(x(c)); }, slots);
}

// 1 when the test holds, 0 otherwise. A product of flags computes every factor, where tests joined by
// && stop at the first that fails.
inline Number flag(Condition test) {
  const Slots slots = test.slots();
  return Number([test](const Context& c) { return test(c) ? 1.0 : 0.0; }, slots);
}

// The integers 1..n: {1} or the empty set from a flag, {1..N} from a count (bounded as range()).
inline SetSource upTo(Number n) {
  const Slots slots = n.slots();
  return SetSource([n](const Context& c) -> VXValue { return upToCount(c, n(c), nullptr); }, slots);
}

// What a statement assigns to, found when it runs: a property or facet, or a structure.
struct Assignable {
  QZ_VarParamProp* property = nullptr;
  QZ_StructureType* structure = nullptr;
  explicit operator bool() const { return property || structure; }
  // Its printed name relative to root.
  std::string name(const QZ_Container* root) const;
  void assign(QZ_Value& value) const;
};

// The target of a statement: any reference to a property, facet or structure.
class Target {
 public:
  Target() = default;
  template <class E>
  requires std::is_base_of_v<QZ_VarParamProp, E> || std::is_base_of_v<QZ_StructureType, E> Target(
      const Ref<E>& ref)
      : m_slots(ref.slots()) {
    m_find = [ref](const Context& c) {
      Assignable a;
      if constexpr (std::is_base_of_v<QZ_StructureType, E>)
        a.structure = ref.find(c);
      else
        a.property = ref.find(c);
      return a;
    };
  }
  Assignable operator()(const Context& c) const { return m_find(c); }
  const Slots& slots() const { return m_slots; }

 private:
  std::function<Assignable(const Context&)> m_find;
  Slots m_slots;
};

// The structure a global-structure reference dereferences to, whatever its type: assigning a text to
// it makes the reference name the structure of that text.
template <class R>
requires std::is_base_of_v<QZ_GlobalStructureRefBase, R> Ref<QZ_StructureType> dereferenced(
    const Ref<R>& reference) {
  return Ref<QZ_StructureType>(
      [reference](const Context& c) -> QZ_StructureType* {
        R* r = reference.find(c);
        return r ? r->Dereference() : nullptr;
      },
      reference.slots());
}

}  // namespace decl
