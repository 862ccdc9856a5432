// The references to flowsheet globals, instantiated once from their table. References whose targets
// are models or arrays of them are instantiated with the models (models/instances/references.cpp).
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/global.h"
#include "types/variables/variable_types.h"

#define GLOBAL_REFERENCE(Target) template class QZ_Global<Target>;
#include "types/references/global_references.def"
