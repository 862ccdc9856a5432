// A Ziegler-Natta polymer reactor through tekmo, as a user runs it from a case file: its polymer
// section to the last balance of the chain-length distribution, with no problem.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string instead of an error, so a missing output
// shows up as failed searches below.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PolymerCommand, StatesTheWholePolymerSectionFromACaseFile) {
  // The process id in the name keeps test processes that run side by side from writing over each
  // other's output.
  const std::string out = testing::TempDir() + "/polymer_tekmo_" + std::to_string(getpid()) + ".txt";
  // The single quotes let both directories contain spaces. 2>&1 comes after the file redirection,
  // so error messages land in the same text.
  const std::string command = "'" + std::string(VORTA3_BIN_DIR) + "/tekmo' run VORTA3 --case '" +
                              std::string(VORTA3_TEST_DATA) + "/reactor_polymer_case.json' >'" + out +
                              "' 2>&1";
  const int raw = std::system(command.c_str());
  const std::string text = slurp(out);
  std::remove(out.c_str());
  // The exit status has a meaning only after a normal exit, so this check must stop the test
  // first.
  ASSERT_TRUE(WIFEXITED(raw)) << text;
  EXPECT_EQ(WEXITSTATUS(raw), 0) << text;
  // The comma before the 0 matters: "10 problems" would otherwise match too.
  EXPECT_NE(text.find(" equations, 0 problems"), std::string::npos) << text;
  for (
      const char* row : {
          R"(QZ_Eqn1077 | 347 | ($MSITE(1, "SZMOM") * (3600 / TIMESCALER)) - ((sum[((IN_F.CONNECTION("F1").F * )"
          R"(IN_F.CONNECTION("F1").Z("P")) * (MWS("P") * IN_F.CONNECTION("F1").POLSITE(1, "SZMOM")))] - )"
          R"((RATE_POL_OUT * POLSITE(1, "SZMOM"))) + (RSITE(1, "SZMOM") * POLRXNVOL)))",
          R"(QZ_Eqn1119 | 347 | CATSITE(2, "CVSFLOW") - ZN(1).CATSITE("CAT", 2, "CVSFLOW"))",
          R"(call QZ_Eqn1158 | 347 | QZProc_PMOLWEIGHTS_SEG VX55IF_gpizsp@pbx mode 0 in () out ([1: MWSEGS("S1")]) )"
          R"(identifier 394803824)",
          R"(QZ_Eqn1162 | 347 | (1000.0 * WC_INST(100)) - (1000.0 * sum[WINST(1, 100), WINST(2, 100)]))",
      })
    EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
}

}  // namespace
