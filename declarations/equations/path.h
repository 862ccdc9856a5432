// The untyped walk behind a reference: from the object stating its equations (or from a finder of
// its own) through members, array elements and calls such as GlobalLink, to the property. A typed
// reference (refs.h) builds it once while a declaration is written; the walk runs on every call, in
// one function compiled once.
#pragma once
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "declarations/equations/context.h"
#include "host/arrays.h"

namespace decl {

// A property's value read when the statement runs; null when the property is missing.
using ValueReader = Fn<const VXValue*>;

namespace path {

// From an object to a base or derived class of it (null: the same address). Every such cast in a
// path is one the compiler checked to be a fixed offset (no virtual base lies between).
using Adjust = void* (*)(void*);
// An element an array found, as the array's element class (null when it is not one).
using ElementCast = void* (*)(QZ_Type*);
// A call on the object reached so far: its global, the structure it names.
using Call = void* (*)(void*);
// The value of the property reached.
using ValueOf = const VXValue* (*)(void*);

// An Adjust as the walk applies it: the offset is taken from the first object it meets and added
// from then on, since it is the same for every object.
class Offset {
 public:
  Offset(Adjust adjust = nullptr) : m_adjust(adjust) {}
  void* operator()(void* object) const {
    if (!m_adjust) return object;
    if (!m_known) {
      m_delta = static_cast<char*>(m_adjust(object)) - static_cast<char*>(object);
      m_known = true;
    }
    return static_cast<char*>(object) + m_delta;
  }

 private:
  Adjust m_adjust;
  mutable std::ptrdiff_t m_delta = 0;
  mutable bool m_known = false;
};

// The offset of a data member within its class, as a data member pointer holds it.
template <class F, class B>
std::ptrdiff_t offsetOf(F B::*member) {
  static_assert(sizeof member == sizeof(std::ptrdiff_t), "a data member pointer holds the member's offset");
  return std::bit_cast<std::ptrdiff_t>(member);
}

// One key of an element lookup: an integer or text key, or a property's value read as the
// dimension's kind. Only what a lookup reads is held, so that the keys of a walk sit in one line or
// two next to its steps.
class Key {
 public:
  explicit Key(const IntKey& k);
  explicit Key(const TextKey& k);
  explicit Key(ValueReader v) : m_kind(Kind::Value), m_value(v) {}
  // The index now into out, for dimension k of array; false when a key reads nothing.
  bool read(const Context& c, const QZ_Matrix& array, int k, QZ_Matrix::Index& out) const {
    switch (m_kind) {
      case Kind::IntegerSlot:
        out = QZ_Matrix::Index(c.iterator(m_slot).Integer() + m_shift);
        return true;
      case Kind::IntegerCall:
        out = QZ_Matrix::Index(m_integer(c));
        return true;
      case Kind::IntegerLiteral:
        out = QZ_Matrix::Index(m_shift);
        return true;
      case Kind::TextSlot:
      case Kind::TextLiteral: {
        const char* text = m_kind == Kind::TextSlot ? c.iterator(m_slot).String() : m_literal;
        out = QZ_Matrix::Index(text);
        return text != nullptr;
      }
      case Kind::Value:
        break;
    }
    return readValue(c, array, k, out);
  }

 private:
  bool readValue(const Context& c, const QZ_Matrix& array, int k, QZ_Matrix::Index& out) const;
  enum class Kind : unsigned char { IntegerSlot, IntegerCall, IntegerLiteral, TextSlot, TextLiteral, Value };
  Kind m_kind;
  int m_slot = -1;
  int m_shift = 0;  // added to a slot's integer, or the literal
  const char* m_literal = nullptr;
  Fn<int> m_integer;
  ValueReader m_value;
};

// One step of a walk. Steps and their keys are placed in the arena right after their walk.
struct Step {
  enum class Kind : unsigned char { Member, Element, Call };
  Kind kind = Kind::Member;
  unsigned char keyCount = 0;  // Element
  Offset base;                 // Member, Element: to the class that declares the member
  std::ptrdiff_t offset = 0;   // Member, Element: the member's offset in that class
  Offset matrix;               // Element: from the array member to the host's array
  const Key* keys = nullptr;   // Element
  ElementCast element = nullptr;
  Call call = nullptr;  // Call
};

class Path;
// Walks live in the arena (arena.h) for as long as the trees that hold them.
using PathPtr = const Path*;
}  // namespace path

// A variable or parameter found when the statement runs; null when an element is missing. The walk
// of a reference, then the cast to the host's class (or the variable's time derivative).
class Resolve {
 public:
  Resolve() = default;
  Resolve(path::PathPtr walk, path::Adjust toVarParam, bool derivative)
      : m_walk(walk), m_toVarParam(toVarParam), m_derivative(derivative) {}
  QZ_VarParam* operator()(const Context& c) const;
  explicit operator bool() const { return m_walk != nullptr; }

 private:
  path::PathPtr m_walk;
  path::Offset m_toVarParam;
  bool m_derivative = false;
};

namespace path {

class Path {
 public:
  // A walk from the object stating its equations, cast from the host's model to its class.
  static PathPtr self(Adjust cast);
  static PathPtr start(Fn<void*> find);

  // The object at the end of the walk now, null when a step finds nothing.
  void* resolve(const Context& c) const;

  // This walk with one step more.
  PathPtr member(Adjust base, std::ptrdiff_t offset) const;
  PathPtr element(Adjust base, std::ptrdiff_t offset, Adjust matrix, std::initializer_list<Key> keys,
                  ElementCast element) const;
  PathPtr call(Call call) const;

  // What the interpreters call: the variable or parameter reached (from the object reached through
  // toVarParam), its time derivative, its value.
  Resolve resolver(Adjust toVarParam) const;
  Resolve derivativeResolver(Adjust toVariable) const;
  ValueReader valueReader(ValueOf value) const;

 private:
  Path() = default;
  // A copy of this walk with its steps, then next (with its keys), in one piece of the arena.
  PathPtr extended(const Step* next, std::initializer_list<Key> keys = {}) const;

  bool m_fromSelf = false;
  unsigned m_stepCount = 0;
  Offset m_self;
  Fn<void*> m_start;  // when the walk does not start at the object itself
  Step* m_steps = nullptr;
};

// The current value of a set property read through value, as a loop's set.
SetSource setOf(ValueReader value, Slots slots);

}  // namespace path
}  // namespace decl
