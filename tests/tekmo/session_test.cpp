// Sessions of the host in one process: they share the flowsheet, and a refused setting leaves no
// trace in it.
#include <gtest/gtest.h>

#include "host/flowsheet.h"
#include "host/run/driver.h"
#include "tests/support/tank_inputs.h"

namespace {

std::unique_ptr<tekmo::Library> open(const std::string& file) {
  std::string why;
  auto library = tekmo::Library::open(std::string(VORTA3_BIN_DIR) + "/" + file, &why);
  EXPECT_TRUE(library) << why;
  return library;
}

// The tank with one component, its run square: its pressure, temperature and limits, which no
// equation of it states, fixed as a user fixes them.
tekmo::Settings squareTank() {
  tekmo::Settings s;
  s.components = std::vector<std::string>{"A"};
  for (const char* input : testsupport::kTankInputs)
    s.values.push_back({std::string(input) + ".SPEC", "Fixed"});
  return s;
}

TEST(Sessions, OneSessionLeavesAnothersFlowsheetAlone) {
  const auto library = open("TESTLIB.so");
  ASSERT_TRUE(library);
  auto& sheet = tekmo::flowsheet();
  std::string why;
  {
    tekmo::Session first(*library);
    ASSERT_TRUE(first.create("TESTLIB", &why)) << why;
    tekmo::Settings s = squareTank();
    s.globalStructures = {{"CFG", "STORE", {{"T", "350"}}}};
    ASSERT_TRUE(first.apply(s, &why)) << why;
    {
      tekmo::Session second(*library);
      ASSERT_TRUE(second.create("TESTLIB", &why)) << why;
      EXPECT_NE(sheet.FindStructure("CFG"), nullptr);
      // The second session's refused settings take back its own structure, not the first's.
      tekmo::Settings refused;
      refused.globalStructures = {{"CFG2", "STORE", {}}};
      refused.values = {{"SOLMODE", "x"}};
      EXPECT_FALSE(second.apply(refused, &why));
      EXPECT_EQ(sheet.FindStructure("CFG2"), nullptr);
      EXPECT_NE(sheet.FindStructure("CFG"), nullptr);
    }
    EXPECT_NE(sheet.FindStructure("CFG"), nullptr);
    EXPECT_TRUE(first.run().ok());
  }
  EXPECT_TRUE(sheet.Structures().empty());  // the last session to go resets it
}

TEST(Sessions, ARefusedSettingChangesNoGlobal) {
  const auto library = open("VORTA3.so");
  ASSERT_TRUE(library);
  tekmo::Session session(*library);
  std::string why;
  ASSERT_TRUE(session.create("VORTA3", &why)) << why;
  tekmo::Settings s;
  s.globals = {{"C_TO_K", "300"}};
  s.values = {{"NURID", "x"}};
  EXPECT_FALSE(session.apply(s, &why));
  EXPECT_EQ(why, "NURID: \"x\" is not an integer");
  EXPECT_EQ(session.root(), nullptr);
  auto global = [] { return dynamic_cast<QZ_VarParamProp*>(tekmo::flowsheet().FindGlobal("C_TO_K")); };
  EXPECT_TRUE(!global() || !global()->IsUserValue());

  ASSERT_TRUE(session.create("VORTA3", &why)) << why;
  s.values.clear();
  ASSERT_TRUE(session.apply(s, &why)) << why;
  ASSERT_NE(global(), nullptr);
  EXPECT_TRUE(global()->IsUserValue());
  EXPECT_EQ(global()->Real(), 300.0);
}

}  // namespace
