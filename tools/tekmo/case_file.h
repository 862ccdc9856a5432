// Case files: the settings of `tekmo run` as JSON.
//
//   {
//     "components": ["N2", "O2"],
//     "componentOptions": {"SEGMENTS": ["S1", "S2"]},
//     "set": {"VALIDPHASES": "Vapor-Only", "SOLMODE": 1},
//     "globals": {"EPS": 1e-05},
//     "globalStructures": [{"name": "R1", "type": "KOBRXNCFG", "set": {"NAME": "VALUE"}},
//                          {"name": "EC", "type": "CHEMISTRY", "components": ["H2O", "H+"]}],
//     "connect": {"IN_F": ["S1", "S2"], "OUT_HS": "Q1"}
//   }
//
// Every key is optional and given once; values may be texts, numbers (taken as written) or
// true/false. Property names in "set" are paths, as for --set. A global structure without its own
// "components" takes the run's list.
#pragma once
#include <iosfwd>
#include <string>

#include "host/run/driver.h"

namespace tekmo::cli {

// Reads a case file into settings as it parses it, a block at a time (nothing of the file is kept but
// the settings); std::runtime_error with a one-line reason, naming the place, when it cannot be read
// or is no case.
Settings readCaseFile(const std::string& path);
// The same from the text of a case file; name stands for the file in messages.
Settings readCaseText(const std::string& text, const std::string& name);
// The same from a stream read to its end (standard input, a pipe), refused once it passes the limit.
Settings readCaseStream(std::istream& in, const std::string& name);
// The case file of the settings, every value as text: read back, it gives the same settings (a
// duplicated value name keeps its last value).
std::string caseText(const Settings& settings);

}  // namespace tekmo::cli
