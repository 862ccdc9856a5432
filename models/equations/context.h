// The state one interpretation of an equation declaration runs in: the object whose equations are
// stated and the iterators of the loops that enclose the current statement.
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "host/model.h"
#include "host/values.h"

namespace decl {

struct Context {
  QZ_ModelType* model = nullptr;  // the object stating its equations
  void* self = nullptr;           // the same object as its own class (member access)
  // The current iterator of every loop slot; null outside its loop.
  std::vector<QZ_SetIter*> iterators;

  QZ_SetIter& iterator(int slot) const { return *iterators.at(static_cast<size_t>(slot)); }
};

// Reads a set at the time of the call (a property's set, a connection set, an intersection, ...).
using SetSource = std::function<VXValue(const Context&)>;
// A guard's test, evaluated when the statement is reached. A type of its own, so that the logical
// operators of the declarations never meet the built-in ones of std::function.
class Condition {
 public:
  Condition() = default;
  template <class F>
    requires std::is_invocable_r_v<bool, F, const Context&>
  Condition(F f) : m_test(std::move(f)) {}
  bool operator()(const Context& c) const { return m_test(c); }
  bool isSet() const { return static_cast<bool>(m_test); }

 private:
  std::function<bool(const Context&)> m_test;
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
// read at the time of the call.
class IntKey {
 public:
  IntKey(int literal) : m_get([literal](const Context&) { return literal; }) {}
  IntKey(IntIndex i) : m_get([i](const Context& c) { return i.value(c); }) {}
  explicit IntKey(std::function<int(const Context&)> get) : m_get(std::move(get)) {}
  int operator()(const Context& c) const { return m_get(c); }

 private:
  std::function<int(const Context&)> m_get;
};
inline IntKey operator+(IntIndex i, int shift) {
  return IntKey([i, shift](const Context& c) { return i.value(c) + shift; });
}
inline IntKey operator-(IntIndex i, int shift) { return i + (-shift); }

// A text index of an element lookup: a loop index, a literal or a value read at the time of the call.
class TextKey {
 public:
  TextKey(const char* literal) : m_get([literal](const Context&) { return literal; }) {}
  TextKey(TextIndex i) : m_get([i](const Context& c) { return i.value(c); }) {}
  explicit TextKey(std::function<const char*(const Context&)> get) : m_get(std::move(get)) {}
  const char* operator()(const Context& c) const { return m_get(c); }

 private:
  std::function<const char*(const Context&)> m_get;
};

}  // namespace decl
