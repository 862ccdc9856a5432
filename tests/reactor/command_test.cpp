// The reactor through tekmo as a user runs it: the README's main command, the property list and a
// script.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

// Carries what one tekmo process leaves behind: tekmo() builds the shell command, runs it, and
// fills in the exit status and both captured streams. The test then looks at the status first,
// with err as the failure message, and searches out for the rows it expects. A status of -1 means
// the process did not end with an exit code.
struct Result {
  int status = -1;
  std::string out, err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs bin/tekmo with the arguments (plain words, no quoting needed).
Result tekmo(const std::string& arguments) {
  // The process id keeps test processes running side by side out of each other's files; within one
  // process every call reuses the two names, so calls must not overlap.
  const std::string stem = testing::TempDir() + "/reactor_tekmo_" + std::to_string(getpid());
  const std::string out = stem + "_out.txt", err = stem + "_err.txt";
  // The shell splits the arguments into words, so a value with spaces brings its own single
  // quotes, as DISENGAGEMENT does below.
  const std::string command =
      "'" + std::string(VORTA3_BIN_DIR) + "/tekmo' " + arguments + " >'" + out + "' 2>'" + err + "'";
  const int raw = std::system(command.c_str());
  Result r;
  // system() returns a wait status, not the exit code: on Linux exit code 2 arrives as 512, and
  // WEXITSTATUS turns it back into 2.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurp(out);
  r.err = slurp(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

TEST(ReactorCommand, RunsListsAndScripts) {
  const Result run = tekmo("run VORTA3");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  // The default reactor states its equations; the ports state none.
  EXPECT_EQ(run.out.rfind("VORTA3: 10 objects, ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(" equations, 0 problems"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("TotalMass | 284 | MM - (M * MW)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("IN_F QZ_QZ_MIMATERIALPORTRPREV: 0 equations"), std::string::npos);
  const Result vapour =
      tekmo("run VORTA3 --components A,B --set VALIDPHASES=Vapor-Only --set INIT=No --connect IN_F=S1");
  EXPECT_EQ(vapour.status, 0) << vapour.err;
  for (const char* row : {"QZ_Eqn3 | 178 | PVAP(1).Y(\"A\") - Z(\"A\")",
                          "QZ_Eqn181 | 283 | IN_F.CONNECTION(\"S1\").T - DUMMYINLETT(\"S1\")",
                          "QZ_Eqn279 | 293 | CONC_MOL(\"B\") - (Z(\"B\") * RHOV)"})
    EXPECT_NE(vapour.out.find(row), std::string::npos) << row << "\n" << vapour.out;

  // The DIERS profile over three segments of the rigorous area, beside the closed form.
  const Result diers = tekmo(
      "run VORTA3 --set DISENGSWT=Yes --set 'DISENGAGEMENT=DIERS Bubbly Morris' --set ALPHA_CALC=Initialize "
      "--set XAREA_CALC=Rigorous --set SEGS=3 --connect OUT_V=V1");
  EXPECT_EQ(diers.status, 0) << diers.err;
  EXPECT_NE(diers.out.find(" equations, 0 problems"), std::string::npos) << diers.out;
  // With SEGS=3, segment 3 takes its area from the step since segment 2, and ALPHA_M_IX copies
  // segment 3.
  for (const char* row :
       {"QZ_Eqn572 | 314 | TOTAL_F - sum[]",
        "call QZ_Eqn720 | 328 | QZProc_PLEVVES VX55IF_splevv@Runvex mode 0 in (LEVEL_I(2), L, DIAM, VSTYPE, "
        "HTYPE) out (V_I(2)) identifier 394753312",
        "QZ_Eqn723 | 328 | A_I(3) - ((V_I(3) - V_I(2)) / (LEVEL_I(3) - LEVEL_I(2)))",
        "QZ_Eqn735 | 328 | ALPHA_M_IX - ALPHA_I(3)"})
    EXPECT_NE(diers.out.find(row), std::string::npos) << row << "\n" << diers.out;

  const Result properties = tekmo("properties VORTA3 --json");
  ASSERT_EQ(properties.status, 0) << properties.err;
  const auto list = nlohmann::json::parse(properties.out);
  // Stops before the indexing below when the count differs; 660 is the last index of 661 entries.
  ASSERT_EQ(list.size(), 661u);
  EXPECT_EQ(list[0]["name"], "QZ_TIMEUNIT");
  EXPECT_EQ(list[155]["name"], "IN_F");
  EXPECT_EQ(list[155]["direction"], "in");
  EXPECT_TRUE(list[660]["description"].is_null());
  EXPECT_EQ(list[660]["class"], "QZ_ARRAY_I<QZ_FREERADICAL2>");

  const Result script = tekmo("script VORTA3 Empty");
  EXPECT_EQ(script.status, 0) << script.err;
  EXPECT_EQ(script.out.rfind("\n'---", 0), 0u);
  EXPECT_NE(script.out.find("VORTA empty script completed"), std::string::npos);
}

}  // namespace
