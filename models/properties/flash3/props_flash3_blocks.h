// The blocks of the three-phase flash's one statement tree, each adding its statements to the program
// where the case tree reaches it (props_flash3_equations.cpp): the rigorous properties and equilibrium,
// the local property models, and the procedure basis with its properties.
#pragma once
#include <cstdint>

#include "declarations/equations/program.h"

namespace vorta3::flash3 {

// Every statement of the flash but the two of the frame lies in this group.
constexpr int kGroup = 27;

// The loop indices of the program: components (c), segments (s) and key components (k).
struct Indices {
  decl::TextIndex c, s, k;
};

// KEYCOMPSA over "0" joined with KEYCOMPS: an input of the fit and of the key-component flashes.
decl::ProcArg keyComponentNames(const Indices& i);
// The fit of the local models (DSID and the two locks) with its damping flag and call identifier: the
// rigorous block states it as a stability check, the local block always.
void fit(decl::Program& p, const Indices& i, int damping, int32_t id);

void rigorous(decl::Program& p, const Indices& i);
void local(decl::Program& p, const Indices& i);
void procedureBasis(decl::Program& p, const Indices& i);

}  // namespace vorta3::flash3
