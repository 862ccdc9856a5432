// What the phase-property and flash submodels and the electrolyte chemistry share: the classes their
// property tables name, the row forms that turn a table into members and registrations, and the
// dimensioning of several arrays over the same index sets.
#pragma once
#include <initializer_list>

#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

namespace vorta3 {

// SetDim of each array in the order given, over the same sets as they stand now.
template <class Base, class... Sets>
void dimensionEach(std::initializer_list<Base*> arrays, Sets&... sets) {
  for (Base* array : arrays) array->SetDim(sets...);
}

}  // namespace vorta3
