// The values an option of a run takes, as its refusal of one it does not take lists them: what the
// sweeps that give each option each other value read.
#pragma once
#include <string>
#include <vector>

#include "tests/tekmo/run_tekmo.h"

namespace tekmotest {

// The valid values a refusal of a value no option takes lists; none where it lists none.
inline std::vector<std::string> validValues(const std::vector<std::string>& run, const std::string& path) {
  const Result r = tekmo(run + std::vector<std::string>{"--set", path + "=No such value", "--summary"});
  std::vector<std::string> out;
  const size_t at = r.err.find("valid values are ");
  if (r.status != 2 || at == std::string::npos) return out;
  const std::string list = r.err.substr(at, r.err.find('\n', at) - at);
  for (size_t open = list.find('"'); open != std::string::npos; open = list.find('"', open)) {
    const size_t close = list.find('"', open + 1);
    if (close == std::string::npos) break;
    out.push_back(list.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return out;
}

}  // namespace tekmotest
