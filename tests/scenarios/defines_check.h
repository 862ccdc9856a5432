// The check that a run defines what it names: every element of a variable of the defines tables
// (polymer_defines.def, reaction_defines.def) that a stated equation of the run names is named by a
// stated instance of one of the equations that define it.
#pragma once
#include <string>
#include <vector>

#include "host/driver.h"

namespace scenarios {

// The elements named and not defined, as paths from root.
std::vector<std::string> undefinedElements(const tekmo::RunReport& report, const QZ_Container* root);

}  // namespace scenarios
