// Memory run out at any point of a command, from loading the model library to writing the output:
// each command swept over address-space limits ends as it ends without one or in one line and exit
// status 1, never an abort. Like the other limit runs it runs against the release build: the
// sanitizers' allocator needs more address space than the limits leave.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

const std::string kSample = std::string(VORTA3_TEST_DATA) + "/reactor_five_classes_case.json";

Result limited(const std::vector<std::string>& words, int kb) {
  return tekmo(words, "ulimit -v " + std::to_string(kb) + ";");
}

// The least limit tekmo starts in: the system's libraries alone take some.
int leastToStart() {
  int kb = 4096;
  while (limited({"--version"}, kb).status != 0) kb += 512;
  return kb;
}

// From `from` to the first limit the command finishes in, by `step` kB: every limit below ends in
// one line and status 1, and the first it finishes in gives what it gives without a limit.
void expectFinishedOrOneLine(const std::vector<std::string>& words, int from, int step) {
  static const std::regex oneLine("tekmo: out of memory while [^:\n]+: [^\n]+\n");
  const std::string command = words[0] + (words.size() > 1 ? " " + words[1] : "");
  const Result whole = tekmo(words);
  ASSERT_EQ(whole.status, 0) << command << ": " << whole.err;
  for (int kb = from;; kb += step) {
    ASSERT_LT(kb, 512 * 1024) << command << " takes more than half a gigabyte";
    const Result r = limited(words, kb);
    if (r.status == 0) {
      EXPECT_EQ(r.out, whole.out) << command << " at " << kb << " kB";
      EXPECT_EQ(r.err, whole.err) << command << " at " << kb << " kB";
      return;
    }
    EXPECT_EQ(r.status, 1) << command << " at " << kb << " kB: " << r.err;
    EXPECT_TRUE(std::regex_match(r.err, oneLine)) << command << " at " << kb << " kB: " << r.err;
  }
}

TEST(OutOfMemory, EveryLimitEndsInAFinishedRunOrOneLine) {
  // --json: every stage of the run, and the output written as it is made; by steps narrower than
  // the places where an abort was once met.
  expectFinishedOrOneLine({"run", "VORTA3", "--case", kSample, "--json"}, leastToStart(), 128);
}

TEST(OutOfMemory, EveryCommandEndsFinishedOrInOneLine) {
  // Coarser: each command's objects and documents, and each output of a run.
  const std::vector<std::vector<std::string>> commands = {
      {"types"},
      {"properties", "VORTA3"},
      {"properties", "VORTA3", "--json"},
      {"procedures"},
      {"procedures", "--json"},
      {"resources"},
      {"resources", "--dump", "FDM/VORTA3"},
      {"script", "VORTA3", "VORTA3"},
      {"scripts", "VORTA3"},
      {"help"},
      {"help", "run"},
      {"run", "VORTA3", "--case", kSample, "--summary"},
      {"run", "VORTA3", "--case", kSample, "--assignments"},
      {"run", "VORTA3", "--case", kSample, "--registration"},
      {"run", "VORTA3", "--case", kSample, "--equations"},
  };
  const int from = leastToStart();
  for (const auto& words : commands) expectFinishedOrOneLine(words, from, 512);
}

TEST(OutOfMemory, RunningOutOfMemorySaysWhereInOneLine) {
  // 150 MB of address space holds the library and a configuration of a few hundred reactions, not
  // one of the 4000 a configuration may have.
  std::string reactions;
  for (int i = 1; i <= 4000; ++i) reactions += "R" + std::to_string(i) + "\\\"";
  const std::string file = writeFile("reactions.json",
                                     "{\"globalStructures\": [{\"name\": \"CFG\", \"type\": "
                                     "\"KOBRXNCFG\", \"set\": {\"RXNSET\": \"" +
                                         reactions + "\"}}]}");
  const Result r = tekmo({"run", "VORTA3", "--case", file, "--summary"}, "ulimit -v 150000;");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(std::regex_match(
      r.err, std::regex("tekmo: out of memory while applying the settings: [0-9]+ elements\n")))
      << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace
