#include "models/polymer/ziegler_natta/zieglernatta4.h"

#include "types/arrays/dimension.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_ZIEGLERNATTA4::QZ_ZIEGLERNATTA4(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_ZIEGLERNATTA4::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/polymer/ziegler_natta/zieglernatta4_properties.def"
#include "types/members/register_members.inc"
}

// ZN names no structure of its own making: when it names nothing, the host's placeholder has empty
// sets, so the arrays over the structure's sets have no elements; when the host can give no
// structure at all, they stay as they were. Either way the host has recorded why.
void QZ_ZIEGLERNATTA4::SetDims() {
#define COMPONENTS &*ComponentList
#define SET(set) &*set
#define ZN_SET(set) vorta3::structureSet(ZN, &QZ_ZNGLOBAL::set)
#define ZIEGLERNATTA4_DIM(position, array, ...) vorta3::dimension(array, __VA_ARGS__);
#include "models/polymer/ziegler_natta/zieglernatta4_dimensions.def"
#undef ZIEGLERNATTA4_DIM
#undef ZN_SET
#undef SET
#undef COMPONENTS
  BaseType::SetDims();
}
