// The array classes of the library, instantiated once from their table.
#include "types/arrays/array_elements.h"
#include "types/arrays/arrays.h"

#define ARRAY_CLASS(Pattern, Element, Kind) template class QZ_ARRAY_##Pattern<Element>;
#define ARRAY_CLASS_OF(Pattern, Element, Value, Kind) template class QZ_ARRAY_##Pattern<Element, Value>;
#include "types/arrays/array_classes.def"

// The kind column of the table is the kind each element class has.
#define ARRAY_CLASS(Pattern, Element, Kind) \
  static_assert(vorta3::elementKindOf<Element>() == vorta3::ElementKind::Kind, #Element);
#include "types/arrays/array_classes.def"
