// A reactor with one user-reaction ID, run through the driver as a user's case runs: the sample
// (tests/data/reactor_user_reaction_case.json, a column stage with two reactions over A, B, C) with
// the settings a test changes, then what the element USR(1, 1) recorded and stated.
#pragma once
#include <string>
#include <vector>

#include "host/equations.h"
#include "models/reactions/user/userreaction.h"
#include "tests/reactions/reaction_layer_case.h"

namespace userreaction {

inline tekmo::Settings sample() {
  return tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/reactor_user_reaction_case.json");
}

// A setting of the element USR(1, 1).
inline void element(tekmo::Settings& s, const std::string& name, const std::string& text) {
  layer::put(s.values, "USR(1, 1)." + name, text);
}

class UserReactionTest : public layer::LayerTest {
 protected:
  QZ_USERREACTION& usr() const { return *present(reactor().USR.FindElement(1, 1)); }
  // The names the element stated, in order, and their group offsets.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& eq : usr().Equations().equations()) out.push_back(eq.name);
    return out;
  }
  std::vector<int> offsets() const {
    std::vector<int> out;
    for (const auto& eq : usr().Equations().equations()) out.push_back(eq.offset);
    return out;
  }
};

}  // namespace userreaction
