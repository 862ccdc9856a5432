// The blocks of the free-water flash's statement tree, each declared in a file of its own and put
// together by QZ_PROPS_FLASH2W::EquationProgram.
#pragma once
#include "declarations/equations/program.h"

namespace vorta3::flash2w {

// The loop indices the blocks share: components and segments.
struct Indices {
  decl::TextIndex c, s;
};

// The component that WATERID names, as a set of at most one element: {WATERID} when the component
// list holds it, else empty, so that no water equation addresses an element that does not exist.
decl::SetSource waterSet();

// The enthalpy balance over the three phases.
void enthalpyBalance(decl::Program& p);
// The molar densities as mass density over molar weight, both sides scaled: liquid 1's, and the free
// water's, whose molar weight is the global MWW.
void liquid1MolarDensity(decl::Program& p, const char* name);
void waterMolarDensity(decl::Program& p, const char* name);

// A three-phase flash routine's call and the property routines around it, under a procedure basis.
void procedureFlash(decl::Program& p, Indices i);
// The property blocks of the equation-based flash: local models fitted at run time, or the property
// library's routines.
void localProperties(decl::Program& p, Indices i);
void rigorousProperties(decl::Program& p, Indices i);

}  // namespace vorta3::flash2w
