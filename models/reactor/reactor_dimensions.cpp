// The reactor's SetDims: every array over its index sets as they stand, in declaration order, on every
// call; what the sets hold is decided elsewhere (assignments, component list, connections, globals).
#include "models/reactor/vorta3.h"
#include "types/arrays/dimension.h"

void QZ_VORTA3::SetDims() {
#define COMPONENTS &*ComponentList
#define SET(set) &*set
#define CONNECTIONS(multiport) &*multiport
#define GLOBAL_SET(global) dynamic_cast<QZ_Set*>(global.GlobalLink())
#define VORTA3_DIM(position, array, ...) vorta3::dimension(array, __VA_ARGS__);
#include "models/reactor/reactor_dimensions.def"
#undef VORTA3_DIM
#undef GLOBAL_SET
#undef CONNECTIONS
#undef SET
#undef COMPONENTS
  BaseType::SetDims();
}
