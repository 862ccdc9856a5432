// What the procedure engine's equations (procedure_equations.cpp) share with the host side.
#pragma once
#include "host/model.h"

// The container whose group limits a procedure count sets: the calling model's owner when that owner
// is a model, else the calling model itself.
inline QZ_ModelType* QZ_ProcedureCountContainer(QZ_Container* owner, QZ_ModelType* self) {
  if (auto* model = dynamic_cast<QZ_ModelTypeEx*>(owner)) return model;
  return self;
}
