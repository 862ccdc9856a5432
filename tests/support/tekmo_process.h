// tekmo run as its own process, as a user runs it: the exit status and what it wrote.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct Result {
  int status = -1;
  std::string out, err;
};

inline std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The processor time a run is given where its words give none: an hour, a hundred times the largest
// run the limits allow on one core. What a run does (its exit, its lines, its memory) must not rest
// on the machine's speed: at tekmo's own minute, a slow or busy machine would stop it. A test of the
// time budget gives the run a budget of its own, far below what it takes.
inline constexpr const char* kTimeBudgetFarAboveAnyRun = "--time-budget=3600";

// The words of a run with the time budget above where they give none.
inline std::vector<std::string> withTimeBudget(std::vector<std::string> words) {
  if (words.empty() || words[0] != "run") return words;
  for (const std::string& w : words)
    if (w == "--time-budget" || w.rfind("--time-budget=", 0) == 0) return words;
  words.push_back(kTimeBudgetFarAboveAnyRun);
  return words;
}

// Runs the tekmo built beside the tests with the words (a run with the time budget above where they
// give none); env is put before the command ("TEKMO_LIBRARY=..."); stdout goes to output when one is
// given (/dev/full), else to Result.
inline Result tekmo(const std::vector<std::string>& words, const std::string& env = "",
                    const std::string& output = "") {
  // Test cases run as processes side by side: every file of one carries its process id.
  const std::string stem = testing::TempDir() + "/tekmo_" + std::to_string(getpid());
  const std::string out = stem + "_out.txt", err = stem + "_err.txt";
  std::string command = env + " " + quoted(std::string(VORTA3_BIN_DIR) + "/tekmo");
  for (const auto& w : withTimeBudget(words)) command += " " + quoted(w);
  command += " >" + quoted(output.empty() ? out : output) + " 2>" + quoted(err);
  const int raw = std::system(command.c_str());
  Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = output.empty() ? slurp(out) : "";
  r.err = slurp(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

}  // namespace testsupport
