// The electrolyte flash's equation statements by area, declared into its one statement tree
// (props_eflash_equations.cpp): the vapour-only properties, the phase properties of the other phase
// cases, and the phase split with the vapour-liquid and chemical equilibria.
#pragma once
#include "declarations/equations/equations.h"
#include "models/properties/electrolyte/props_eflash.h"

namespace vorta3::eflash {

using M = QZ_PROPS_EFLASH;
using Chemistry = QZ_CHEMISTRY;

// The chemistry CHEM names, found anew at every use.
inline decl::Ref<Chemistry> chemistry() { return decl::member(&M::CHEM).structure(); }
// CHEM leads to a chemistry (not to the placeholder that stands for a name that names none).
inline decl::Condition haveChemistry() { return !decl::namesNoStructure(decl::member(&M::CHEM)); }

void declareVapourOnlyProperties(decl::Program& p);  // statements 15 to 18
void declarePhaseProperties(decl::Program& p);       // statements 19 to 45
void declareEquilibria(decl::Program& p);            // statements 46 to 63

}  // namespace vorta3::eflash
