// The array classes of the library, instantiated once from their table.
#include "types/arrays/array_elements.h"
#include "types/arrays/arrays.h"

#define PENDING_Model(P, E)
#define PENDING_Structure(P, E)
#define PENDING_Port(P, E) template class QZ_ARRAY_##P<E>;
#define PENDING_VariableType(P, E) template class QZ_ARRAY_##P<E>;
#define PENDING_HostVariable(P, E) template class QZ_ARRAY_##P<E>;
#define PENDING_OptionType(P, E) template class QZ_ARRAY_##P<E>;
#define PENDING_HostStringParameter(P, E) template class QZ_ARRAY_##P<E>;
#define PENDING_RealParameterType(P, E) template class QZ_ARRAY_##P<E>;
#define PENDING_HostRealParameter(P, E) template class QZ_ARRAY_##P<E>;
#define PENDING_HostIntegerParameter(P, E) template class QZ_ARRAY_##P<E>;
#define PENDING_HostStringSet(P, E) template class QZ_ARRAY_##P<E>;
#define PENDING_HostIntegerSet(P, E) template class QZ_ARRAY_##P<E>;
#define ARRAY_CLASS(Pattern, Element, Kind) PENDING_##Kind(Pattern, Element)
#define ARRAY_CLASS_OF(Pattern, Element, Value, Kind)
#include "types/arrays/array_classes.def"
