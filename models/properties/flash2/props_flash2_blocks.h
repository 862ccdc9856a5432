// The blocks of the two-phase flash's statement tree, each declared in a file of its own and put
// together by QZ_PROPS_FLASH2::EquationProgram.
#pragma once
#include "declarations/equations/program.h"

namespace vorta3::flash2 {

// The loop indices the blocks share: components and segments.
struct Indices {
  decl::TextIndex c, s;
};

// The enthalpy balance over the two phases.
void enthalpyBalance(decl::Program& p);
// The liquid's molar density as its mass density over its molar weight, both sides scaled.
void liquidMolarDensity(decl::Program& p, const char* name);

// A flash routine's call and the property routines around it, under a procedure basis.
void procedureFlash(decl::Program& p, Indices i);
// The property blocks of the equation-based flash: local models fitted at run time, or the property
// library's routines.
void localProperties(decl::Program& p, Indices i);
void rigorousProperties(decl::Program& p, Indices i);

}  // namespace vorta3::flash2
