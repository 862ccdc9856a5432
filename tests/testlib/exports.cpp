// The library's exports: one factory per type, each returning a new object that holds one reference.
#include "tests/testlib/testlib.h"

namespace {
template <class T>
IUnknown* make() {
  auto* object = new testlib::Allocated<T>;
  object->AddRef();
  return object;
}
}  // namespace

extern "C" {
IUnknown* Factory() { return make<testlib::QZ_TESTLIB>(); }
IUnknown* PROPSFactory() {
  auto* object = new testlib::Allocated<testlib::QZ_PROPS>(true, nullptr);
  object->AddRef();
  return object;
}
IUnknown* MISMATCHFactory() { return make<testlib::QZ_MISMATCH>(); }
IUnknown* STOREFactory() { return make<testlib::QZ_STORE>(); }
}
