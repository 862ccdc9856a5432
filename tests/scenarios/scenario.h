// The reactor's scenario matrix: every combination of its main options, each case a full driver run
// of the reactor with one connection on each of its feed and outlet multiports, then the host's
// checks and the reactor's own counts and assignment numbers.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "host/run/driver.h"

namespace scenarios {

// One case of the matrix.
struct Case {
  int phase = 0;  // index into phaseCases()
  bool trueComponents = false;
  bool initialise = false;
  bool disengage = false;
  int heating = 0;  // index into heatingOptions(); cooling takes coolingOptions()[heating % 3]
  bool fire = false;
  bool polymer = false;
  int components = 1;
  bool reverseFlow = false;
  // A vapour outlet where the tables leave it a gap (a reactor without a vapour, or a vapour-only one
  // outside initialisation): the cases that hold those gaps' lines, beside the ones a user runs.
  bool vent = false;
};

const std::vector<std::string>& phaseCases();
const std::vector<std::string>& heatingOptions();
const std::vector<std::string>& coolingOptions();

// Whether the tables give true components in the phase case (TRUECOMPS "Yes" from the component
// list's options): "Liquid-Only" and "Vapor-Liquid".
bool takesTrueComponents(int phase);

// Every case, phase case outermost, the order in which the matrix runs them: true components only in
// the phase cases that take them, and in each phase case whose vapour outlet the tables leave a gap
// a few cases with one connected.
std::vector<Case> allCases();

// The option values of a case, one per option, each counted from 0 (a vent case's are those of its
// other options).
constexpr int kOptions = 9;
std::array<int, kOptions> optionValues(const Case& c);

// A fixed sample of allCases(), chosen greedily in the matrix's order: every two values of two
// options meet in some case (so every value of every option is reached), and every phase case meets
// every combination of true components and polymer.
std::vector<Case> sample();

// A polymer case takes the site-based path (Ziegler-Natta kinetics, sites and a catalyst feed) or the
// site-free one (free-radical kinetics) by its phase case and component count, so that every phase
// case runs both kinetics.
inline bool siteBased(const Case& c) { return c.polymer && (c.phase + (c.components == 3 ? 1 : 0)) % 2 == 1; }

// The case in plain words: its options and their values.
std::string describe(const Case& c);
// A short name for file names: the case's options as letters and digits.
std::string tag(const Case& c);

// The settings of the case, as a user gives them to tekmo.
tekmo::Settings settingsOf(const Case& c);

// The property element whose set the true components empty while the polymer statements still
// address it ("PLIQ", "PFLASH2"), or "" when the case addresses no missing element.
std::string expectedMissing(const Case& c);

// What a case's kinetics reports once of a selection that leaves rates without an equation: parts of
// the problems' texts.
struct ExpectedReports {
  std::vector<std::string> problems;
};
ExpectedReports expectedReports(const Case& c);

}  // namespace scenarios
