// The array classes of the library whose elements are value types or ports, instantiated once from
// their table. Arrays of models, structures and structure references are instantiated with the
// models (models/instances/model_arrays.cpp), so this layer includes nothing above it.
#include "types/arrays/arrays.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/ports/heatport.h"
#include "types/ports/materialportrprev.h"
#include "types/variables/variable_types.h"

#define VALUE_ARRAY(Pattern, Element, Kind)   \
  template class QZ_ARRAY_##Pattern<Element>; \
  static_assert(vorta3::elementKindOf<Element>() == vorta3::ElementKind::Kind, #Element);
#define ARRAY_CLASS_Model(Pattern, Element)
#define ARRAY_CLASS_Structure(Pattern, Element)
#define ARRAY_CLASS_GlobalStructureRef(Pattern, Element)
#define ARRAY_CLASS_Port(Pattern, Element) VALUE_ARRAY(Pattern, Element, Port)
#define ARRAY_CLASS_VariableType(Pattern, Element) VALUE_ARRAY(Pattern, Element, VariableType)
#define ARRAY_CLASS_HostVariable(Pattern, Element) VALUE_ARRAY(Pattern, Element, HostVariable)
#define ARRAY_CLASS_OptionType(Pattern, Element) VALUE_ARRAY(Pattern, Element, OptionType)
#define ARRAY_CLASS_HostStringParameter(Pattern, Element) VALUE_ARRAY(Pattern, Element, HostStringParameter)
#define ARRAY_CLASS_RealParameterType(Pattern, Element) VALUE_ARRAY(Pattern, Element, RealParameterType)
#define ARRAY_CLASS_HostRealParameter(Pattern, Element) VALUE_ARRAY(Pattern, Element, HostRealParameter)
#define ARRAY_CLASS_HostIntegerParameter(Pattern, Element) VALUE_ARRAY(Pattern, Element, HostIntegerParameter)
#define ARRAY_CLASS_HostStringSet(Pattern, Element) VALUE_ARRAY(Pattern, Element, HostStringSet)
#define ARRAY_CLASS_HostIntegerSet(Pattern, Element) VALUE_ARRAY(Pattern, Element, HostIntegerSet)
#define ARRAY_CLASS(Pattern, Element, Kind) ARRAY_CLASS_##Kind(Pattern, Element)
#define ARRAY_CLASS_OF(Pattern, Element, Value, Kind) ARRAY_CLASS_##Kind(Pattern, Element)
#include "types/arrays/array_classes.def"
