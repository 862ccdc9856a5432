// One case of the matrix, run as tekmo runs a case file: the settings read from the file's text, a
// session of the driver over the library, the lifecycle and the host's checks, then what the host
// cannot know of the reactor: its own counts and the numbers of its assignment statements.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/run/driver.h"
#include "tests/scenarios/scenario.h"

namespace scenarios {

// The reactor library linked into this program, made once.
const tekmo::Library& library();

// Runs the case from the text of its case file; one line for every check that fails.
std::vector<std::string> runCase(const Case& c, const std::string& caseText);

// What a caller checks of the settled run before the session ends: one line for every failure.
using RunChecks = std::function<void(tekmo::Session&, const tekmo::RunReport&, std::vector<std::string>&)>;

// Runs a case of another matrix from the text of its case file (named name in messages) with the
// same checks, none of its elements expected missing, then the caller's checks.
std::vector<std::string> runCaseText(const std::string& name, const std::string& caseText,
                                     const RunChecks& more);

}  // namespace scenarios
