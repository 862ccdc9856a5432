// The untyped walk behind a reference: from the object stating its equations (or from a finder of
// its own) through members, array elements and calls such as GlobalLink, to the property. A typed
// reference (refs.h) builds it once while a declaration is written; the walk runs on every call, in
// one function compiled once.
#pragma once
#include <bit>
#include <cstddef>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "declarations/equations/context.h"
#include "host/arrays.h"

namespace decl {

// A property's value read when the statement runs; null when the property is missing.
using ValueReader = std::function<const VXValue*(const Context&)>;
// A variable or parameter found when the statement runs; null when an element is missing.
using Resolve = std::function<QZ_VarParam*(const Context&)>;

namespace path {

// From an object to a base class of it (null: the same address).
using Adjust = void* (*)(void*);
// An element an array found, as the array's element class (null when it is not one).
using ElementCast = void* (*)(QZ_Type*);
// A call on the object reached so far: its global, the structure it names.
using Call = void* (*)(void*);
// The host's model stating its equations, as the declaring class.
using SelfCast = void* (*)(QZ_ModelType*);
// The value of the property reached.
using ValueOf = const VXValue* (*)(void*);

// The offset of a data member within its class, as a data member pointer holds it.
template <class F, class B>
std::ptrdiff_t offsetOf(F B::*member) {
  static_assert(sizeof member == sizeof(std::ptrdiff_t), "a data member pointer holds the member's offset");
  return std::bit_cast<std::ptrdiff_t>(member);
}

// One key of an element lookup: an integer or text key, or a property's value read as the
// dimension's kind.
class Key {
 public:
  explicit Key(IntKey k) : m_key(std::move(k)) {}
  explicit Key(TextKey k) : m_key(std::move(k)) {}
  explicit Key(ValueReader v) : m_key(std::move(v)) {}
  // The index now; false when a key reads nothing.
  bool read(const Context& c, bool integer, QZ_Matrix::Index& out) const;
  Slots slots() const;

 private:
  std::variant<IntKey, TextKey, ValueReader> m_key;
};

struct Step {
  enum class Kind : unsigned char { Member, Element, Call };
  Kind kind = Kind::Member;
  Adjust base = nullptr;      // Member, Element: to the class that declares the member
  std::ptrdiff_t offset = 0;  // Member, Element: the member's offset in that class
  Adjust matrix = nullptr;    // Element: from the array member to the host's array
  std::vector<Key> keys;      // Element
  ElementCast element = nullptr;
  Call call = nullptr;  // Call
};

class Path;
using PathPtr = std::shared_ptr<const Path>;

class Path : public std::enable_shared_from_this<Path> {
 public:
  static PathPtr self(SelfCast cast);
  static PathPtr start(std::function<void*(const Context&)> find);

  // The object at the end of the walk now, null when a step finds nothing.
  void* resolve(const Context& c) const;

  // This walk with one step more.
  PathPtr member(Adjust base, std::ptrdiff_t offset) const;
  PathPtr element(Adjust base, std::ptrdiff_t offset, Adjust matrix, std::vector<Key> keys,
                  ElementCast element) const;
  PathPtr call(Call call) const;

  // What the interpreters call: the variable or parameter reached (from the object reached through
  // toVariable), its time derivative, its value.
  Resolve resolver(Adjust toVarParam) const;
  Resolve derivativeResolver(Adjust toVariable) const;
  ValueReader valueReader(ValueOf value) const;

 private:
  SelfCast m_self = nullptr;
  std::function<void*(const Context&)> m_start;  // when the walk does not start at the object itself
  std::vector<Step> m_steps;
};

// The current value of a set property read through value, as a loop's set.
SetSource setOf(ValueReader value, Slots slots);

}  // namespace path
}  // namespace decl
