// Every sample case of tests/data that runs the reactor is held to the defines check (with the
// matrix's other checks): a sample whose equations name a rate or state that no equation states
// cannot drift in unnoticed. A sample added later is taken up by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/scenarios/run_case.h"
#include "tests/support/tekmo_process.h"

namespace {

// The samples whose root is no reactor, with what they run: a structure states no equation, and the
// electrolyte flash's variables have no defines rows.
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

TEST(SampleDefines, EveryReactorSampleStatesWhatItsEquationsName) {
  const std::vector<std::string> samples = reactorSamples();
  EXPECT_GE(samples.size(), 11u);  // the reaction, polymer and reactor samples at least
  for (const std::string& name : samples) {
    const std::string file = std::string(VORTA3_TEST_DATA) + "/" + name;
    EXPECT_EQ(scenarios::runCaseText(file, testsupport::slurp(file), nullptr), std::vector<std::string>{})
        << name;
  }
}

}  // namespace
