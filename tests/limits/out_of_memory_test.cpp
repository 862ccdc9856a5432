// Memory run out at any point of a run, from loading the model library to writing the output: the
// README's sample swept over address-space limits ends in a finished run or in one line and exit
// status 1, never an abort. Like the other limit runs it runs against the release build: the
// sanitizers' allocator needs more address space than the limits leave.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/tekmo_process.h"

namespace {

using testsupport::tekmo;

TEST(OutOfMemory, EveryLimitEndsInAFinishedRunOrOneLine) {
  const std::string sample = std::string(VORTA3_TEST_DATA) + "/reactor_five_classes_case.json";
  const std::regex oneLine("tekmo: out of memory while [^:\n]+: [^\n]+\n");
  // --json: every stage of the run, and the output written as it is made.
  const std::vector<std::string> words = {"run", "VORTA3", "--case", sample, "--json"};
  const testsupport::Result whole = tekmo(words);
  ASSERT_EQ(whole.status, 0) << whole.err;
  const auto limited = [&](const std::vector<std::string>& w, int kb) {
    return tekmo(w, "ulimit -v " + std::to_string(kb) + ";");
  };
  // From the least that tekmo starts in (the system's libraries alone take some) to the first limit
  // the run finishes in, by steps narrower than the places where an abort was once met.
  int kb = 4096;
  while (limited({"--version"}, kb).status != 0) kb += 512;
  for (bool finished = false; !finished; kb += 128) {
    ASSERT_LT(kb, 512 * 1024) << "the sample takes more than half a gigabyte";
    const testsupport::Result r = limited(words, kb);
    finished = r.status == 0;
    if (finished) {
      // A finished run wrote all of it.
      EXPECT_EQ(r.out, whole.out) << "at " << kb << " kB";
      EXPECT_EQ(r.err, whole.err) << "at " << kb << " kB";
    } else {
      EXPECT_EQ(r.status, 1) << "at " << kb << " kB: " << r.err;
      EXPECT_TRUE(std::regex_match(r.err, oneLine)) << "at " << kb << " kB: " << r.err;
    }
  }
}

}  // namespace
