// What keeps a run's system from being square, as the host's structural check finds it.
#pragma once
#include <string>
#include <vector>

#include "host/run/driver.h"

namespace scenarios {

// What keeps the run's system from being square, a line for the first unstated value and one for the
// first equation too many; nothing when it is square. A run reports only the gaps a row tells as
// problems: the matrix holds every case to all of them.
std::vector<std::string> structureGaps(const tekmo::RunReport& report, const QZ_Container* root);

}  // namespace scenarios
