#include "models/polymer/ziegler_natta/znglobal.h"

#include "declarations/equations/frame.h"
#include "types/arrays/dimension.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_ZNGLOBAL::QZ_ZNGLOBAL(bool withProperties, QZ_Container* container) : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_ZNGLOBAL::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/polymer/ziegler_natta/znglobal_properties.def"
#include "types/members/register_members.inc"
}

void QZ_ZNGLOBAL::SetDims() {
#define SET(set) &*set
#define ZNGLOBAL_DIM(position, array, ...) vorta3::dimension(array, __VA_ARGS__);
#include "models/polymer/ziegler_natta/znglobal_dimensions.def"
#undef ZNGLOBAL_DIM
#undef SET
  BaseType::SetDims();
}
