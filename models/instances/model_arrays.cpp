// The array classes of the library whose elements are models, structures or structure references,
// instantiated once from their table (the other rows are instantiated in types/arrays).
#include "models/instances/array_elements.h"
#include "types/arrays/arrays.h"

// Stops the build when the table's kind differs from the one derived from the element type, naming
// the element in the message.
#define MODEL_ARRAY(Pattern, Element, Kind) \
  static_assert(vorta3::elementKindOf<Element>() == vorta3::ElementKind::Kind, #Element);
// The explicit instantiation emits the array class's members in this one object file.
#define ARRAY_CLASS_Model(Pattern, Element)   \
  template class QZ_ARRAY_##Pattern<Element>; \
  MODEL_ARRAY(Pattern, Element, Model)
#define ARRAY_CLASS_Structure(Pattern, Element) \
  template class QZ_ARRAY_##Pattern<Element>;   \
  MODEL_ARRAY(Pattern, Element, Structure)
// The kind is pasted into the macro name, so Model selects ARRAY_CLASS_Model; a kind without its
// macro does not compile.
#define ARRAY_CLASS(Pattern, Element, Kind) ARRAY_CLASS_##Kind(Pattern, Element)
// Rows with a separate Value type; only GlobalStructureRef has a macro for them here.
#define ARRAY_CLASS_OF(Pattern, Element, Value, Kind) ARRAY_CLASS_OF_##Kind(Pattern, Element, Value)
#define ARRAY_CLASS_OF_GlobalStructureRef(Pattern, Element, Value) \
  template class QZ_ARRAY_##Pattern<Element, Value>;               \
  MODEL_ARRAY(Pattern, Element, GlobalStructureRef)
#define ARRAY_CLASS_GlobalStructureRef(Pattern, Element) \
  template class QZ_ARRAY_##Pattern<Element>;            \
  MODEL_ARRAY(Pattern, Element, GlobalStructureRef)
// These kinds expand to nothing, so their rows pass through here without instantiating the array a
// second time.
#define ARRAY_CLASS_Port(Pattern, Element)
#define ARRAY_CLASS_VariableType(Pattern, Element)
#define ARRAY_CLASS_HostVariable(Pattern, Element)
#define ARRAY_CLASS_OptionType(Pattern, Element)
#define ARRAY_CLASS_HostStringParameter(Pattern, Element)
#define ARRAY_CLASS_RealParameterType(Pattern, Element)
#define ARRAY_CLASS_HostRealParameter(Pattern, Element)
#define ARRAY_CLASS_HostIntegerParameter(Pattern, Element)
#define ARRAY_CLASS_HostStringSet(Pattern, Element)
#define ARRAY_CLASS_HostIntegerSet(Pattern, Element)
#include "types/arrays/array_classes.def"
