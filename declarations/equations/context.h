// The state one interpretation of an equation declaration runs in: the object whose equations are
// stated and the iterators of the loops that enclose the current statement. Every piece of a
// declaration that reads a loop's current element also says which loops it reads (Slots), so that a
// statement is checked against the loops around it when it is declared, not when it runs.
#pragma once
#include <bitset>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "declarations/equations/arena.h"
#include "host/model.h"
#include "host/values.h"

namespace decl {

namespace path {
class Key;
}

struct Context {
  QZ_ModelType* model = nullptr;  // the object stating its equations
  void* self = nullptr;           // the same object as its own class (raw statements)
  // The current iterator of every loop slot; null outside its loop.
  std::vector<QZ_SetIter*> iterators;
  // A range from a count beyond the host's set bound, met while the current statement was made: what
  // counted and the count as read ("" while none). The interpreters report it and skip the statement.
  struct Refusal {
    std::string name, count;
  };
  mutable Refusal refused;

  QZ_SetIter& iterator(int slot) const { return *iterators[static_cast<size_t>(slot)]; }
};

// A statement body as a declaration writes it: a lambda run once, while the program is built, for as
// long as the call that takes it. Held by reference, so each lambda costs one small thunk and no copy.
class Body {
 public:
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Body> && std::is_invocable_v<F&>) Body(F&& f)
      : m_object(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        m_call([](void* object) { (*static_cast<std::remove_reference_t<F>*>(object))(); }) {}
  void operator()() const { m_call(m_object); }

 private:
  void* m_object;
  void (*m_call)(void*);
};
// {1..n}, n read when the statement runs; beyond the host's set bound the empty set, and a refusal
// noted in c (count names what counted, null: a computed count).
VXValue upToCount(const Context& c, double n, const QZ_Containable* count);
// Whether the statement being made met a refused range; if so, reports it as the problem of the
// statement named (once per object and count: QZ_ModelType::RefuseRange) and clears it.
void reportRefusal(const Context& c, const std::string& statement);
template <class F>
bool refusedIn(const Context& c, F&& statement) {
  if (c.refused.count.empty()) return false;
  reportRefusal(c, statement());
  return true;
}

// A mistake in a declaration, found when the program is built; the message names the statement.
class DeclarationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The loop slots that a part of a declaration reads. A plain bit set, so that the pieces of a
// declaration copy it for nothing.
class Slots {
 public:
  static constexpr int kMax = 256;  // loop indices of one program
  Slots() = default;
  explicit Slots(int slot) { m_bits.set(static_cast<size_t>(slot)); }
  Slots& operator+=(const Slots& other) {
    m_bits |= other.m_bits;
    return *this;
  }
  // These slots without those of other.
  Slots without(const Slots& other) const {
    Slots out;
    out.m_bits = m_bits & ~other.m_bits;
    return out;
  }
  bool contains(int slot) const { return m_bits.test(static_cast<size_t>(slot)); }
  bool empty() const { return m_bits.none(); }
  // The lowest slot, or -1.
  int first() const {
    for (int s = 0; s < kMax; ++s)
      if (contains(s)) return s;
    return -1;
  }

 private:
  std::bitset<kMax> m_bits;
};
inline Slots operator+(Slots a, const Slots& b) {
  a += b;
  return a;
}

// A function of the context giving a Result (and not a copy of the class being constructed).
template <class F, class Self, class Result>
concept Reader =
    !std::is_same_v<std::remove_cvref_t<F>, Self> && std::is_invocable_r_v<Result, F, const Context&>;

// A function of the context kept in the arena with what it captures: a pointer and a thunk, so that
// the tests, sets and keys of a declaration copy it and drop it for nothing. Built while a
// declaration is written, never while the statements run.
template <class R>
class Fn {
 public:
  Fn() = default;
  Fn(std::nullptr_t) {}
  template <class F>
  requires Reader<F, Fn, R> Fn(F f)
      : m_object(arena::make<F>(std::move(f))), m_call([](const void* object, const Context& c) -> R {
          return (*static_cast<const F*>(object))(c);
        }) {}
  R operator()(const Context& c) const { return m_call(m_object, c); }
  explicit operator bool() const { return m_call != nullptr; }

 private:
  const void* m_object = nullptr;
  R (*m_call)(const void*, const Context&) = nullptr;
};

// Reads a set at the time of the call (a property's set, a connection set, an intersection, ...).
class SetSource {
 public:
  SetSource() = default;
  template <class F>
  requires Reader<F, SetSource, VXValue> SetSource(F f, Slots slots = {})
      : m_read(std::move(f)), m_slots(slots) {}
  VXValue operator()(const Context& c) const { return m_read(c); }
  const Slots& slots() const { return m_slots; }
  // The number of elements now. A source that can read the live set gives its size without a copy.
  int size(const Context& c) const { return m_live ? sizeOf(m_live(c)) : m_read(c).SetSize(); }
  // Whether the source reads its set in place, and the live set (null when there is no set).
  bool readsInPlace() const { return static_cast<bool>(m_live); }
  const VXValue* inPlace(const Context& c) const { return m_live(c); }
  // The same source, whose set is also read in place by live (null: no set).
  SetSource readingInPlace(Fn<const VXValue*> live) && {
    m_live = live;
    return *this;
  }

 private:
  static int sizeOf(const VXValue* set) { return set ? set->SetSize() : 0; }
  Fn<VXValue> m_read;
  Fn<const VXValue*> m_live;
  Slots m_slots;
};

// A guard's test, evaluated when the statement is reached. A type of its own, so that the logical
// operators of the declarations never meet the built-in ones of std::function.
class Condition {
 public:
  Condition() = default;
  template <class F>
  requires Reader<F, Condition, bool> Condition(F f, Slots slots = {})
      : m_test(std::move(f)), m_slots(slots) {}
  bool operator()(const Context& c) const {
    // What a test reads is told apart from what the run reads otherwise (tekmo::g_testsReading).
    struct Reading {
      Reading() { ++tekmo::g_testsReading; }
      ~Reading() { --tekmo::g_testsReading; }
    } reading;
    return m_test(c);
  }
  bool isSet() const { return static_cast<bool>(m_test); }
  const Slots& slots() const { return m_slots; }

 private:
  Fn<bool> m_test;
  Slots m_slots;
};

// Loop variables. Each names a slot of the context; a statement's terms and element lookups read the
// slot's current element.
struct IntIndex {
  int slot = -1;
  int value(const Context& c) const { return c.iterator(slot).Integer(); }
};
struct TextIndex {
  int slot = -1;
  const char* value(const Context& c) const { return c.iterator(slot).String(); }
};

// An integer index of an element lookup: a loop index (optionally shifted), a literal or a value
// read at the time of the call. Indices and literals are read without a call through a function.
class IntKey {
 public:
  IntKey(int literal) : m_shift(literal) {}
  IntKey(IntIndex i) : m_slot(i.slot), m_slots(i.slot) {}
  IntKey(Fn<int> get, Slots slots) : m_get(get), m_slots(slots) {}
  int operator()(const Context& c) const {
    if (m_slot >= 0) return c.iterator(m_slot).Integer() + m_shift;
    if (m_get) return m_get(c);
    return m_shift;
  }
  const Slots& slots() const { return m_slots; }

 private:
  friend IntKey operator+(IntIndex i, int shift);
  friend class path::Key;
  IntKey(IntIndex i, int shift) : m_slot(i.slot), m_shift(shift), m_slots(i.slot) {}

  int m_slot = -1;  // a loop index, shifted by m_shift
  int m_shift = 0;  // or the literal
  Fn<int> m_get;
  Slots m_slots;
};
inline IntKey operator+(IntIndex i, int shift) { return IntKey(i, shift); }
inline IntKey operator-(IntIndex i, int shift) { return i + (-shift); }

// A text index of an element lookup: a loop index or a literal.
class TextKey {
 public:
  TextKey(const char* literal) : m_literal(literal) {}
  TextKey(TextIndex i) : m_slot(i.slot), m_slots(i.slot) {}
  const char* operator()(const Context& c) const {
    return m_slot >= 0 ? c.iterator(m_slot).String() : m_literal;
  }
  const Slots& slots() const { return m_slots; }

 private:
  friend class path::Key;
  int m_slot = -1;
  const char* m_literal = nullptr;
  Slots m_slots;
};

}  // namespace decl
