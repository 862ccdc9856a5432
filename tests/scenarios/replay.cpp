/*
 * Saves a case's text to disk and builds the command line around that same path.
 */
#include "tests/scenarios/replay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace scenarios {

std::string writeReplay(const std::string& tag, const std::string& caseText) {
  // The process id keeps test processes running side by side out of each other's files.
  const std::string folder = testing::TempDir() + "vorta3-scenarios-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/" + tag + ".json";
  // The temporary stream closes at the semicolon, flushing the text; a repeated tag overwrites.
  std::ofstream(file) << caseText;
  return std::string(VORTA3_BIN_DIR) + "/tekmo run VORTA3 --case " + file;
}

}  // namespace scenarios
