// Small stand-ins for library classes, shaped like the generated ones: heap objects through
// MyAllocate/MyFree, models that register their properties on themselves, arrays that make their
// elements in CreateElement.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "host/alloc.h"
#include "host/arrays.h"
#include "host/baselib.h"
#include "host/flowsheet.h"
#include "host/recorder.h"
#include "tests/support/host_state.h"

namespace hosttest {

// T allocated the library's way: a refused allocation gives null and constructs nothing; a throwing
// constructor gives its memory back.
template <class T>
class Allocated : public T {
 public:
  using T::T;
  static void* operator new(std::size_t size) noexcept { return MyAllocate(size); }
  static void operator delete(void* block) noexcept { MyFree(block); }
};

template <class Base, class Element>
class TestArray : public Base {
 public:
  QZ_Type* CreateElement() override {
    if constexpr (std::is_constructible_v<Element, bool, QZ_Container*>)
      return new Element(true, nullptr);
    else if constexpr (std::is_constructible_v<Element, bool>)
      return new Element(true);
    else
      return new Element();
  }
};

using RealVar = Allocated<QZ_REALVARIABLE>;

// A submodel with two variables, registered on the owner when it has one, else on itself.
class Sub : public QZ_GENERICMODEL {
 public:
  Sub(bool withProperties, QZ_Container* owner) : QZ_GENERICMODEL(false, owner), m_owner(owner) {
    if (withProperties) RegisterProperties();
  }
  void RegisterProperties() {
    Construct();
    QZ_Container* c = m_owner ? m_owner : this;
    T.AddProperty(c, "T", "Temperature", 0, false);
    P.AddProperty(c, "P", nullptr, 0, false);
  }
  QZ_REALVARIABLE T{true};
  QZ_REALVARIABLE P{true};

 private:
  QZ_Container* m_owner;
};

// A holder with a conditional submodel array over an internal set declared after it, as the
// library declares them.
class Holder : public QZ_GENERICMODEL {
 public:
  Holder() : QZ_GENERICMODEL(false, nullptr) {
    Construct();
    T.AddProperty(this, "T", nullptr, 0, false);
    QZ_PVAP_SET1.AddProperty(this, "QZ_PVAP_SET1", nullptr, 0, false);
    PVAP.AddProperty(this, "PVAP", nullptr, 0, false);
  }
  void SetDims() override {
    PVAP.SetDim(QZ_PVAP_SET1);
    QZ_GENERICMODEL::SetDims();
  }
  QZ_REALVARIABLE T{true};
  TestArray<QZ_BASE_I, Allocated<Sub>> PVAP;
  QZ_INTEGERSET QZ_PVAP_SET1;
};

inline size_t count(tekmo::EventKind kind) { return tekmo::recorder().of(kind).size(); }

inline std::vector<std::string> names(const QZ_Container& c) {
  std::vector<std::string> out;
  for (const QZ_Containable* p : c.Properties()) out.push_back(p->PropertyName());
  return out;
}

// Host tests start from a fresh host and fill internal index sets as a model's assignments do.
class HostTest : public testsupport::HostStateTest {
 protected:
  static void fill(QZ_Container& owner, QZ_Set& set, const char* literal, int pass = 0) {
    QZ_IntSetValue value(literal);
    QZ_Value v(value, 0u, 1u, 1);
    owner.InitialiseInternalIndexSet(set, &v, pass);
  }
};

}  // namespace hosttest
