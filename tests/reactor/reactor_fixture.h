// The fixture of the reactor's tests: a reactor made by the library's factory (the caller's one
// reference released at the end), an empty flowsheet and recorder, the generic bases answering 0 and
// no injected fault before and after every test.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/alloc.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/properties.h"
#include "host/recorder.h"
#include "models/reactor/vorta3.h"
#include "tests/support/host_state.h"
#include "tests/support/recorded.h"
#include "tests/support/values.h"

extern "C" IUnknown* Factory();

namespace reactor {

// One reference to a reactor, released when it goes.
class Reactor {
 public:
  Reactor() : m_object(Factory()) {}
  ~Reactor() {
    if (m_object) m_object->Release();
  }
  Reactor(const Reactor&) = delete;
  Reactor& operator=(const Reactor&) = delete;
  QZ_VORTA3* operator->() const { return get(); }
  QZ_VORTA3& operator*() const { return *get(); }
  QZ_VORTA3* get() const { return dynamic_cast<QZ_VORTA3*>(m_object); }

 private:
  IUnknown* m_object;
};

class ReactorTest : public testsupport::HostStateTest {
 protected:
  static std::vector<const tekmo::Event*> events(tekmo::EventKind kind) { return tekmo::recorder().of(kind); }
  // The recorded errors and missing elements.
  static std::vector<std::string> problems() { return testsupport::problems(); }
};

using testsupport::fill;
using testsupport::setText;

}  // namespace reactor
