// Every test starts and ends with the host as a fresh process has it: an empty flowsheet and
// recorder, generic bases answering 0, and no injected fault.
#pragma once
#include <gtest/gtest.h>

#include "host/alloc.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/properties.h"
#include "host/recorder.h"

namespace testsupport {

inline void resetHost() {
  tekmo::flowsheet().Reset();
  tekmo::recorder().clear();
  tekmo::baseResults() = {};
  tekmo::failAllocationNumber(0);
  tekmo::failAddPropertyNumber(0);
  tekmo::failInitializeNumber(0);
}

class HostStateTest : public ::testing::Test {
 protected:
  void SetUp() override { resetHost(); }
  void TearDown() override { resetHost(); }
};

}  // namespace testsupport
