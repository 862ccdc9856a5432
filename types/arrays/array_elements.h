// Every class that an array of the library holds, so that the array classes can be instantiated.
#pragma once
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/ports/heatport.h"
#include "types/ports/materialportrprev.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"
