// The host's procedure base: an object that names an external routine and its library, carries
// the packed arguments of one call site and supplies residual and derivative rows.
#pragma once
#include "host/com.h"

class QZ_ProcedureType : public QZ_PtrVectorObject {
 public:
  virtual const char* RoutineName() const = 0;
  virtual const char* RoutineLibrary() const = 0;
};
