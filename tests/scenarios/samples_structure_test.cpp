// Every sample case of tests/data that runs the reactor is held to the matrix's checks, the run's
// structural check among them: a sample whose equations read a value that no equation states and no
// setting gives cannot drift in unnoticed. A sample added later is taken up by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/scenarios/run_case.h"
#include "tests/scenarios/structure_gaps.h"
#include "tests/support/tekmo_process.h"

namespace {

// The samples whose root is no reactor, with what they run (the matrix's checks count the reactor's
// statements).
const std::map<std::string, std::string> kOtherRoots = {{"frglobal2_case.json", "FRGLOBAL2"},
                                                        {"znglobal_case.json", "ZNGLOBAL"},
                                                        {"reaction_configuration_case.json", "KOBRXNCFG"},
                                                        {"props_eflash_case.json", "PROPS_EFLASH"}};

std::vector<std::string> reactorSamples() {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(VORTA3_TEST_DATA)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 10 && name.ends_with("_case.json") && !kOtherRoots.count(name)) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(SampleStructure, EveryReactorSampleStatesWhatItsEquationsRead) {
  const std::vector<std::string> samples = reactorSamples();
  EXPECT_GE(samples.size(), 11u);  // the reaction, polymer and reactor samples at least
  for (const std::string& name : samples) {
    const std::string file = std::string(VORTA3_TEST_DATA) + "/" + name;
    // Square: every gap, those no row tells (a run warns of them) as well.
    const scenarios::RunChecks square = [](tekmo::Session& session, const tekmo::RunReport& report,
                                           std::vector<std::string>& out) {
      for (const std::string& line : scenarios::structureGaps(report, session.root())) out.push_back(line);
    };
    EXPECT_EQ(scenarios::runCaseText(file, testsupport::slurp(file), square), std::vector<std::string>{})
        << name;
  }
}

}  // namespace
