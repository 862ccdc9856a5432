// The reactor's equations, as one statement tree for registration and emission alike.
#include "models/equations/equations.h"
#include "models/reactor/vorta3.h"

const decl::Program& QZ_VORTA3::EquationProgram() {
  static const decl::Program program;
  return program;
}
