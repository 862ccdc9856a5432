#include "models/polymer/free_radical/frglobal2.h"

#include "types/arrays/dimension.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_FRGLOBAL2::QZ_FRGLOBAL2(bool withProperties, QZ_Container* container) : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_FRGLOBAL2::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/polymer/free_radical/frglobal2_properties.def"
#include "types/members/register_members.inc"
}

void QZ_FRGLOBAL2::SetDims() {
#define SET(set) &*set
#define FRGLOBAL2_DIM(position, array, ...) vorta3::dimension(array, __VA_ARGS__);
#include "models/polymer/free_radical/frglobal2_dimensions.def"
#undef FRGLOBAL2_DIM
#undef SET
  BaseType::SetDims();
}
