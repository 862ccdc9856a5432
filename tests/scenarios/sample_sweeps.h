// What the sweeps over the samples share: the sample case files with the root type each runs, a set
// literal's elements, and a sample's name as a test's.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace scenarios {

// The samples (tests/data/*_case.json), and the root type each runs.
inline std::vector<std::pair<std::string, std::string>> samples() {
  const std::map<std::string, std::string> otherRoots = {{"frglobal2_case.json", "FRGLOBAL2"},
                                                         {"znglobal_case.json", "ZNGLOBAL"},
                                                         {"reaction_configuration_case.json", "KOBRXNCFG"},
                                                         {"props_eflash_case.json", "PROPS_EFLASH"}};
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& entry : std::filesystem::directory_iterator(VORTA3_TEST_DATA)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 10 && name.ends_with("_case.json"))
      out.emplace_back(name, otherRoots.count(name) ? otherRoots.at(name) : "VORTA3");
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The elements of a set literal ("R1\"R2\"").
inline std::vector<std::string> elementsOf(const std::string& literal) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at = literal.find('"'); at != std::string::npos; at = literal.find('"', from)) {
    out.push_back(literal.substr(from, at - from));
    from = at + 1;
  }
  return out;
}

// A case file's name as a test's: its letters and digits before the extension.
inline std::string sweepName(const testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (char ch : info.param.substr(0, info.param.find('.')))
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  return name;
}

}  // namespace scenarios
