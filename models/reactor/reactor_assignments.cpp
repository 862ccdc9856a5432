// The reactor's assignments.
#include "models/reactor/vorta3.h"

// The base runs one level down (a - 1); its result is the operation's, whatever the reactor's own
// assignments do after it.
qz_long QZ_VORTA3::ApplyAssignments(int a, int b, qz_long status) {
  status = BaseType::ExecuteAssignments(a - 1, b);
  return status;
}
