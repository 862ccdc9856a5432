// What an assignment statement assigns and where: values made when the statement runs (constants of
// their written kind, reads of properties, small computations) and targets (a property or facet, an
// array element, a flowsheet global, a submodel's property, the structure behind a reference). Both
// are built from the declarations' references, tests and sets, so a target or a condition is named
// the same way in equations and assignments.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "declarations/equations/conditions.h"
#include "host/components.h"

namespace decl {

// An assignment's value, made when the statement runs; nothing when a property it reads is missing.
// A constant is made once, when the statement is declared, and a property's value is read in place:
// the executor copies either once, straight into the value it assigns.
class Value {
 public:
  Value() = default;
  template <class F>
  requires Reader<F, Value, std::optional<VXValue>> Value(F f, Slots slots = {})
      : m_make(std::move(f)), m_slots(slots) {}
  // The same number at every run.
  static Value constant(VXValue v);
  // The same text at every run, made from the literal each time (a text of its own would stay on the
  // heap for as long as the program).
  static Value constantText(const char* s);
  // The current value of a property read through live (null: missing); a missing one is nothing, or
  // the empty set when emptySetWhenMissing.
  static Value live(ValueReader live, Slots slots, bool emptySetWhenMissing = false);

  std::optional<VXValue> operator()(const Context& c) const;
  // The value with the statement's context (b, a, statement number) into out, made with one copy at
  // most; out stays empty when a property it reads is missing.
  void withContext(const Context& c, unsigned b, unsigned a, int n, std::optional<QZ_Value>& out) const;
  const Slots& slots() const { return m_slots; }
  // The value is a property's own, read in place: the statement copies that property.
  bool copies() const { return m_form == Form::Live || m_form == Form::LiveOrEmptySet; }
  // The real made is assigned as an integer, truncated toward zero; the executor refuses a real
  // that is not finite or lies outside the integer range.
  bool truncates() const { return m_truncates; }
  Value& truncating() {
    m_truncates = true;
    return *this;
  }

 private:
  enum class Form : unsigned char { Made, Constant, Text, Live, LiveOrEmptySet };
  Fn<std::optional<VXValue>> m_make;
  // Constant: a VXValue in the arena; Text: the literal; Live, LiveOrEmptySet: a ValueReader in the
  // arena. One pointer, so that a program's statements stay as small as they were.
  const void* m_held = nullptr;
  Slots m_slots;
  Form m_form = Form::Made;
  bool m_truncates = false;
};

// The host's value of the same kind as v, with a statement's context, into out: a number is made
// anew, a text or a set is moved (or copied once).
void placeWithContext(std::optional<QZ_Value>& out, VXValue&& v, unsigned b, unsigned a, int n);
void placeWithContext(std::optional<QZ_Value>& out, const VXValue& v, unsigned b, unsigned a, int n);

namespace val {

// Constants keep the kind they are written with: integer 120 stays an integer for a real target.
Value text(const char* s);
Value real(double x);
Value integer(int x);
// The current element of an integer loop, as an integer: ICFG := i.
Value integer(IntIndex i);
Value logical(bool x);
Value spec(QZ_SpecType s);
// A set: a literal (strings("A\"B\""), integers("1\"")), a range {1..N} or any set the declarations
// read; a null string literal is the empty set.
Value set(SetSource s);

// An option of the model's component list ("CHEMISTRY", "TRUE-COMP"), as a set.
SetSource listOption(const char* name);

// An integer the type makes from a value read when the statement runs: the number of catalyst sites
// from the option "SITES".
Value integerOf(SetSource source, int32_t (*convert)(const VXValue&));

// The current value of a property (a global through its reference's global()), in its own kind.
Value read(ValueReader property, Slots slots);
template <class E>
Value read(const Ref<E>& property) {
  return read(property.value(), property.slots());
}

// The name of the global structure a reference stands for: the text of the structure it
// dereferences to, "" when it names none.
Value structureName(path::PathPtr reference, path::Call dereference, Slots slots);
template <class R>
requires std::is_base_of_v<QZ_GlobalStructureRefBase, R> Value structureName(const Ref<R>& reference) {
  return structureName(reference.walk(), &detail::dereferenceOf<R>, reference.slots());
}

// The real sum of two values made when the statement runs; nothing when either is nothing (a
// property it reads is missing), where a Number would read a missing property as 0.
Value sum(Value a, Value b);

// A real computed from numbers read when the statement runs: quotient, product, a formula.
Value number(Number n);

// A real computed when the statement runs and assigned as an integer, truncated toward zero; a real
// that is not finite or lies outside the integer range is not assigned, and the host records why.
Value truncated(Number n);

// A text joined from a literal and a text read when the statement runs: "Chemistry." + name.
Value concat(const char* prefix, ValueReader property, Slots slots);
template <class E>
Value concat(const char* prefix, const Ref<E>& property) {
  return concat(prefix, property.value(), property.slots());
}

// The current element of a text loop, as a string.
Value text(TextIndex element);

// A literal joined with the current element of a text loop: "Chemistry." + g.
Value concat(const char* prefix, TextIndex element);

}  // namespace val

// Arithmetic of numbers read at the time of the call; both operands are always computed, left first.
// A real constant may stand on either side: 1.0 / (1e-10 + 10.0 * numberOf(TI)).
#define DECL_NUMBER_OP(op)                \
  Number operator op(Number a, Number b); \
  Number operator op(double a, Number b); \
  Number operator op(Number a, double b);
DECL_NUMBER_OP(+)
DECL_NUMBER_OP(-)
DECL_NUMBER_OP(*)
DECL_NUMBER_OP(/)
#undef DECL_NUMBER_OP

Number operator-(Number a);
// The standard real functions of a number read at the time of the call.
Number exp(Number a);
Number log10(Number a);
Number pow(double base, Number exponent);
Number pow(Number base, Number exponent);
Number max(Number a, Number b);
// The natural logarithm of a number read at the time of the call.
Number ln(Number x);

// 1 when the test holds, 0 otherwise. A product of flags computes every factor, where tests joined by
// && stop at the first that fails.
Number flag(Condition test);

// The integers 1..n: {1} or the empty set from a flag, {1..N} from a count (bounded as range()).
SetSource upTo(Number n);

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
      : m_path(ref.walk()),
        m_toTarget(detail::adjust<E, std::conditional_t<std::is_base_of_v<QZ_StructureType, E>,
                                                        QZ_StructureType, QZ_VarParamProp>>()),
        m_structure(std::is_base_of_v<QZ_StructureType, E>),
        m_slots(ref.slots()) {}
  Assignable operator()(const Context& c) const;
  const Slots& slots() const { return m_slots; }

 private:
  path::PathPtr m_path;
  path::Offset m_toTarget;  // the same offset for every object: taken once
  bool m_structure = false;
  Slots m_slots;
};

// The structure a global-structure reference dereferences to, whatever its type: assigning a text to
// it makes the reference name the structure of that text.
template <class R>
requires std::is_base_of_v<QZ_GlobalStructureRefBase, R> Ref<QZ_StructureType> dereferenced(
    const Ref<R>& reference) {
  return Ref<QZ_StructureType>(reference.walk()->call(&detail::dereferenceOf<R>), reference.slots());
}

}  // namespace decl
