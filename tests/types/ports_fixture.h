// The fixture of the tests of arrays, references, ports and multiports: every test starts and ends
// with an empty flowsheet and recorder, the generic bases answering 0 and no injected fault.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/alloc.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/recorder.h"
#include "tests/support/host_state.h"

namespace modelling {

class ModellingTest : public testsupport::HostStateTest {
 protected:
  static std::vector<const tekmo::Event*> events(tekmo::EventKind kind) { return tekmo::recorder().of(kind); }
  static std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const tekmo::Event* e : events(tekmo::EventKind::Error)) out.push_back(e->detail);
    return out;
  }
};

}  // namespace modelling
