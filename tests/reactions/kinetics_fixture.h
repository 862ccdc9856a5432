// What the tests of the reaction-class structures and the power-law, LHHW and GLHHW types share:
// the host as a fresh process has it, one reference to an object made by its type's exported
// factory.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "host/com.h"
#include "host/container.h"
#include "host/recorder.h"
#include "tests/support/class_names.h"
#include "tests/support/host_state.h"
#include "tests/support/recorded.h"
#include "tests/support/values.h"

namespace kinetics {

// The one reference a factory hands out, released when it goes.
template <class T>
class Made {
 public:
  explicit Made(IUnknown* object) : m_object(object) {}
  ~Made() {
    if (m_object) m_object->Release();
  }
  Made(const Made&) = delete;
  Made& operator=(const Made&) = delete;
  T* get() const { return dynamic_cast<T*>(m_object); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

 private:
  IUnknown* m_object;
};

using KineticsTest = testsupport::HostStateTest;
using testsupport::problems;

}  // namespace kinetics
