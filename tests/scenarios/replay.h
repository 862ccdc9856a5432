// The case file of a failing case, written where the test's temporary files go, so that tekmo shows
// the same run.
#pragma once
#include <string>

namespace scenarios {

// Writes caseText as <tag>.json in the run's failure folder; returns the tekmo command that replays it.
std::string writeReplay(const std::string& tag, const std::string& caseText);

}  // namespace scenarios
