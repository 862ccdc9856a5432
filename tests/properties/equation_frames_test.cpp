// The electrolyte chemistry's SetUpEquations and JacPattern: the frames around no equation of its own.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/properties/properties_fixture.h"

namespace {

using namespace properties;
using tekmo::EventKind;

using EquationFramesTest = PropertiesTest;

// Takes one chemistry object through a failing SetUpEquations, a successful one and then
// JacPattern, with the base's answers set beforehand. The order matters: the group base can be
// seen still at 0 only before the successful call stores 17.
TEST_F(EquationFramesTest, TheChemistryStatesNoEquationsOfItsOwn) {
  Ref<QZ_CHEMISTRY> chemistry(CHEMISTRYFactory());
  // Static state shared beyond this object, so the value found here is put back once the group
  // checks are done.
  const int lastGroup = QZ_ModelType::m_stLastGroup;

  // A failing base is answered at once, nothing stored.
  QZ_ModelType::m_stLastGroup = 17;
  tekmo::baseResults().equations = -3;
  EXPECT_EQ(chemistry->SetUpEquations(), -3);
  EXPECT_EQ(chemistry->m_groupBase, 0);
  EXPECT_TRUE(events(EventKind::SetLocalEqnCount).empty());

  tekmo::baseResults().equations = 4;
  EXPECT_EQ(chemistry->SetUpEquations(), 4);
  EXPECT_EQ(chemistry->m_groupBase, 17);
  EXPECT_EQ(chemistry->m_ownEqnCount, 0);
  ASSERT_EQ(events(EventKind::SetLocalEqnCount).size(), 1u);
  QZ_ModelType::m_stLastGroup = lastGroup;

  // Drops what SetUpEquations recorded, so that front() below is the first event of JacPattern.
  tekmo::recorder().clear();
  tekmo::baseResults().patterns = 5;
  int64_t rows[1] = {}, columns[1] = {};
  int64_t* p = rows;
  int64_t* q = columns;
  QZ_EquationType* none = nullptr;
  EXPECT_EQ(chemistry->JacPattern(p, q, &none), 5);
  ASSERT_FALSE(tekmo::recorder().events().empty());
  EXPECT_EQ(tekmo::recorder().events().front().kind, EventKind::ResetExpressions);
  EXPECT_TRUE(events(EventKind::AddEquation).empty());
  EXPECT_EQ(p, rows);
  EXPECT_EQ(chemistry->m_nPatternEntries, 0);
}

}  // namespace
