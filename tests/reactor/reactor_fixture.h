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
  // A procedure call with no output element (an array of size 0): its routine is asked for in both
  // operations, and each records the call, with the procedure's text, in the equations' group; the
  // stating one names its equation.
  static void expectEmptyCallCountedAndStated(const std::string& routine, const std::string& detail,
                                              int group, const std::string& equation) {
    size_t made = 0;
    for (const tekmo::Event* e : events(tekmo::EventKind::Procedure))
      made += e->outcome == "SetMode" && e->detail == routine;
    EXPECT_EQ(made, 2u);
    const auto described = events(tekmo::EventKind::EmptyProcedureCall);
    ASSERT_EQ(described.size(), 2u);
    for (const tekmo::Event* e : described) {
      EXPECT_EQ(e->detail, detail);
      EXPECT_EQ(e->number, group);
    }
    EXPECT_EQ(described[0]->flag, true);
    EXPECT_EQ(described[1]->name, equation);
  }
};

using testsupport::fill;
using testsupport::setText;

}  // namespace reactor
