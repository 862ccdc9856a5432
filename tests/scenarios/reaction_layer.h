// The reaction layer end to end: the five-class sample (tests/data/reactor_five_classes_case.json)
// under the options that change what its models state, each case a full driver run of the reactor
// through run_case.h, then the layer's own checks: the equation count of every rate, class and
// utility model against the count its equations give for the case's sets, one rate model for every
// switched-on reaction, the rate of a switched-off one fixed by its distribution, every model bound to
// the configuration, and every equation held against its rows.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "host/run/driver.h"

namespace reactionlayer {

// One case: an option of the configuration or of a reaction each.
struct Case {
  bool simple = false;        // PROPOPTION "Simple", else "Rigorous"
  bool procedure = false;     // POWMETHOD "Procedure", else "Standard"
  bool noHeats = false;       // CALCHEATOFREACTION "No", else "Yes"
  bool irreversible = false;  // R1 not reversible, else reversible with automatic reverse parameters
  bool r2Off = false;         // R2's STATUS "Off"
};

// All 32 cases, in a fixed order.
std::vector<Case> allCases();
std::string describe(const Case& c);
std::string tag(const Case& c);

// The sample's settings, and those of a case.
tekmo::Settings sample();
tekmo::Settings settingsOf(const Case& c);

// What one model of the settled tree stated.
struct Stated {
  std::string type;
  int count = 0;  // its own equations, as JacPattern counted them
  std::vector<std::string> names;
  std::vector<std::string> residuals;  // printed, the reactor's only and only when asked for
};
// By the model's path in the tree.
using Tree = std::map<std::string, Stated>;

// Runs the settings' case text through run_case.h with the layer's checks; tree (when given) receives
// what every model stated, with the reactor's residuals when reactorResiduals. One line for every check
// that fails.
std::vector<std::string> run(const std::string& name, const tekmo::Settings& settings, Tree* tree = nullptr,
                             bool reactorResiduals = false);

}  // namespace reactionlayer
