// The polymer kinetics under the reactor: a small matrix around the two ready cases (free radical,
// Ziegler-Natta), each case the ready case file with a few settings changed, run as tekmo runs it,
// then held against what the kinetics must state: the cross-check and no problem beyond the ones the
// case expects, the equation counts their formulas give, every group where the registry puts it, and
// every variable a kinetics model defines defined.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/run/driver.h"

namespace scenarios {

enum class Kinetics { FreeRadical, ZieglerNatta };

struct PolymerCase {
  Kinetics kinetics;
  std::string words;  // what differs from the ready case, in plain words
  std::string tag;    // the same for file names
  std::function<void(tekmo::Settings&)> change = [](tekmo::Settings&) {};
  // Problems the case expects, each a part of one problem line.
  std::vector<std::string> problems = {};
};

const std::vector<PolymerCase>& freeRadicalCases();
const std::vector<PolymerCase>& zieglerNattaCases();

// The ready case file of the kinetics, as text, and the settings of a case.
std::string readyCaseFile(Kinetics k);
tekmo::Settings settingsOf(const PolymerCase& c);

// The group offsets of the registry by type: the lowest and the highest.
const std::map<std::string, std::pair<int, int>>& groupRegistry();

// What the run of one case stated of the registry's types: (type, offset) pairs.
using OffsetsUsed = std::set<std::pair<std::string, int>>;

// Runs the case from the text of its case file; one line for every check that fails.
std::vector<std::string> runPolymerCase(const PolymerCase& c, const std::string& caseText, OffsetsUsed& used);

// The group offsets of the registry's types that a run of the whole tree stated outside their range,
// one line each; the offsets stated go to used.
std::vector<std::string> checkGroups(const tekmo::RunReport& report, OffsetsUsed& used);

}  // namespace scenarios
