// The fire heat load model as its factory makes it: the 80 rows of its property table (the 28
// flowsheet globals first) registered on itself, a construction that fails part-way leaving the
// allocator balanced, and Y over the component list as it stands at SetDims.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/fire/firecalcs.h"
#include "tests/fire/fire_property_rows.h"
#include "tests/support/host_state.h"
#include "tests/support/registration_checks.h"
#include "tests/support/values.h"

extern "C" IUnknown* FIRECALCSFactory();

namespace {

using FireStructure = testsupport::HostStateTest;

// The one reference the factory hands out, released at the end.
struct Fire {
  Fire() : object(dynamic_cast<QZ_FIRECALCS*>(FIRECALCSFactory())) {}
  ~Fire() {
    if (object) object->Release();
  }
  QZ_FIRECALCS* object;
};

TEST_F(FireStructure, RegistersTheRowsOfItsPropertyTable) {
  Fire fire;
  ASSERT_NE(fire.object, nullptr);
  EXPECT_EQ(fire.object->ConstructCalls(), 1);
  testsupport::expectRegisteredRows(*fire.object, fire::kFIRECALCS);
}

TEST_F(FireStructure, AFailureDuringConstructionLeavesTheAllocatorBalanced) {
  testsupport::expectFailedConstructionsBalanced(FIRECALCSFactory);
}

TEST_F(FireStructure, YFollowsTheComponentList) {
  Fire fire;
  fire.object->SetDims();
  EXPECT_EQ(fire.object->Y.ElementCount(), 0u);
  testsupport::setText(fire.object->ComponentList, R"(A"B"C")");
  fire.object->SetDims();
  std::vector<std::string> keys;
  for (const QZ_Matrix::Entry* e : fire.object->Y.Entries()) keys.push_back(e->index.at(0));
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C"}));
}

}  // namespace
