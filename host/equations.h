// What the host keeps of one object's equations: the registration entries of SetUpEquations and
// the expressions of JacPattern.
#pragma once
#include "host/model.h"

namespace tekmo {

class ModelEquations {
 public:
  void clear() {}
};

}  // namespace tekmo
