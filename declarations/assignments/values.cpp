#include "declarations/assignments/values.h"

#include <algorithm>
#include <cmath>

namespace decl {

namespace val {

Value text(const char* s) {
  return [s](const Context&) -> std::optional<VXValue> { return VXValue::FromString(s); };
}

Value real(double x) {
  return [x](const Context&) -> std::optional<VXValue> { return VXValue::FromReal(x); };
}

Value integer(int x) {
  return [x](const Context&) -> std::optional<VXValue> { return VXValue::FromInteger(x); };
}

Value integer(IntIndex i) {
  return Value([i](const Context& c) -> std::optional<VXValue> { return VXValue::FromInteger(i.value(c)); },
               Slots(i.slot));
}

Value logical(bool x) {
  return [x](const Context&) -> std::optional<VXValue> { return VXValue::FromLogical(x); };
}

Value spec(QZ_SpecType s) {
  return [s](const Context&) -> std::optional<VXValue> { return VXValue::FromSpec(s); };
}

Value set(SetSource s) {
  const Slots slots = s.slots();
  return Value([s](const Context& c) -> std::optional<VXValue> { return s(c); }, slots);
}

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

Value read(ValueReader property, Slots slots) {
  return Value(
      [value = std::move(property)](const Context& c) -> std::optional<VXValue> {
        const VXValue* v = value(c);
        if (!v) return std::nullopt;
        return *v;
      },
      std::move(slots));
}

Value structureName(path::PathPtr reference, path::Call dereference, Slots slots) {
  return Value(
      [reference = std::move(reference), dereference](const Context& c) -> std::optional<VXValue> {
        void* r = reference->resolve(c);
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

Value truncated(Number n) { return number(std::move(n)).truncating(); }

Value concat(const char* prefix, ValueReader property, Slots slots) {
  return Value(
      [prefix, value = std::move(property)](const Context& c) -> std::optional<VXValue> {
        const VXValue* v = value(c);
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
        return std::max(x, b(c));
      },
      slots);
}

Number ln(Number x) {
  const Slots slots = x.slots();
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
  if (found && m_toTarget) found = m_toTarget(found);
  if (m_structure)
    a.structure = static_cast<QZ_StructureType*>(found);
  else
    a.property = static_cast<QZ_VarParamProp*>(found);
  return a;
}

}  // namespace decl
