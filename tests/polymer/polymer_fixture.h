// The fixture of the polymer types' tests: objects made by the library's exported factories (the
// caller's one reference released at the end), the host as a fresh process has it before and after
// every test, and the five types in one list for tests that run over all of them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/recorder.h"
#include "models/polymer/free_radical/freeradical2.h"
#include "models/polymer/free_radical/frglobal2.h"
#include "models/polymer/free_radical/frmech2.h"
#include "models/polymer/ziegler_natta/zieglernatta4.h"
#include "models/polymer/ziegler_natta/znglobal.h"
#include "tests/support/class_names.h"
#include "tests/support/host_state.h"
#include "tests/support/recorded.h"
#include "tests/support/values.h"

extern "C" IUnknown* FRGLOBAL2Factory();
extern "C" IUnknown* FREERADICAL2Factory();
extern "C" IUnknown* FRMECH2Factory();
extern "C" IUnknown* ZNGLOBALFactory();
extern "C" IUnknown* ZIEGLERNATTA4Factory();

namespace polymer {

template <class T>
struct Exported;
template <>
struct Exported<QZ_FRGLOBAL2> {
  static constexpr const char* name = "FRGLOBAL2";
  static IUnknown* make() { return FRGLOBAL2Factory(); }
};
template <>
struct Exported<QZ_FREERADICAL2> {
  static constexpr const char* name = "FREERADICAL2";
  static IUnknown* make() { return FREERADICAL2Factory(); }
};
template <>
struct Exported<QZ_FRMECH2> {
  static constexpr const char* name = "FRMECH2";
  static IUnknown* make() { return FRMECH2Factory(); }
};
template <>
struct Exported<QZ_ZNGLOBAL> {
  static constexpr const char* name = "ZNGLOBAL";
  static IUnknown* make() { return ZNGLOBALFactory(); }
};
template <>
struct Exported<QZ_ZIEGLERNATTA4> {
  static constexpr const char* name = "ZIEGLERNATTA4";
  static IUnknown* make() { return ZIEGLERNATTA4Factory(); }
};

// Runs f.template operator()<T>() for each of the five types.
template <class F>
void forEachType(F&& f) {
  f.template operator()<QZ_FRGLOBAL2>();
  f.template operator()<QZ_FREERADICAL2>();
  f.template operator()<QZ_FRMECH2>();
  f.template operator()<QZ_ZNGLOBAL>();
  f.template operator()<QZ_ZIEGLERNATTA4>();
}

// One reference to an object made by its type's factory, released when it goes.
template <class T>
class Object {
 public:
  Object() : m_object(Exported<T>::make()) {}
  ~Object() {
    if (m_object) m_object->Release();
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  T* get() const { return dynamic_cast<T*>(m_object); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

 private:
  IUnknown* m_object;
};

class PolymerTest : public testsupport::HostStateTest {
 protected:
  static std::vector<const tekmo::Event*> events(tekmo::EventKind kind) { return tekmo::recorder().of(kind); }
  static std::vector<std::string> problems() { return testsupport::problems(); }
};

}  // namespace polymer
