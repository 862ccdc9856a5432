/*
 * Hands every PortEquations object the same empty program, built on first use.
 */
#include "types/ports/port_equations.h"

namespace vorta3 {

const decl::Program& PortEquations::program() {
  static const decl::Program none;
  return none;
}

}  // namespace vorta3
