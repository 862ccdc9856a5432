/*
 * Declares the fire equations into one program on first use and returns it thereafter.
 */
#include "models/fire/firecalcs_equations.h"

const decl::Program& QZ_FIRECALCS::EquationProgram() {
  static const decl::Program program = [] {
    decl::Program p;
    fire_equations::declareGeometry(p);
    fire_equations::declareHeatLoad(p);
    return p;
  }();
  return program;
}
