#include "models/polymer/free_radical/frmech2.h"

#include "types/arrays/dimension.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_FRMECH2::QZ_FRMECH2(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_FRMECH2::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/polymer/free_radical/frmech2_properties.def"
#include "types/members/register_members.inc"
}

// FR names no structure of its own making: when it names nothing, the host's placeholder has empty
// sets, so the structure's arrays have no elements; when the host can give no structure at all, they
// stay as they were. Either way the host has recorded why.
void QZ_FRMECH2::SetDims() {
#define COMPONENTS &*ComponentList
#define SET(set) &*set
#define FR_SET(set) vorta3::structureSet(FR, &QZ_FRGLOBAL2::set)
#define FRMECH2_DIM(position, array, ...) vorta3::dimension(array, __VA_ARGS__);
#include "models/polymer/free_radical/frmech2_dimensions.def"
#undef FRMECH2_DIM
#undef FR_SET
#undef SET
#undef COMPONENTS
  BaseType::SetDims();
}
