// What the tests of tekmo share besides running it: the test library and the model library beside
// it, and case files of their own.
#pragma once
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tank_inputs.h"
#include "tests/support/tekmo_process.h"

namespace tekmotest {

using testsupport::quoted;
using testsupport::Result;
using testsupport::tekmo;

inline const std::string kBin = VORTA3_BIN_DIR;
inline const std::string kLibrary = kBin + "/TESTLIB.so";

inline std::vector<std::string> withLibrary(std::vector<std::string> words) {
  words.push_back("--library");
  words.push_back(kLibrary);
  return words;
}

// A run of the tank on the test library, square: its pressure, temperature and limits, which no
// equation of it states, are fixed as a user fixes them, and so are the paths given (the fractions
// of a component sum but the one it states).
inline std::vector<std::string> squareTank(std::vector<std::string> words,
                                           const std::vector<std::string>& fixed = {}) {
  for (const char* input : testsupport::kTankInputs)
    words.insert(words.end(), {"--set", std::string(input) + ".SPEC=Fixed"});
  for (const std::string& path : fixed) words.insert(words.end(), {"--set", path + ".SPEC=Fixed"});
  return withLibrary(words);
}

// A sample case by name, and the reactor's sample of power-law kinetics.
inline std::string sample(const std::string& name) {
  return std::string(VORTA3_TEST_DATA) + "/" + name + "_case.json";
}
inline const std::string kPowerLaw = sample("reactor_power_law");

// Words and more words, as a command line grows.
inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

inline std::string writeFile(const std::string& name, const std::string& text) {
  const std::string path = testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace tekmotest
