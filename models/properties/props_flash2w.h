// Free-water flash: a vapour, a liquid and a free-water phase: its properties
// (models/properties/props_flash2w_properties.def) and the dimensions of its arrays.
#pragma once
#include "models/properties/submodel.h"

class QZ_PROPS_FLASH2W : public vorta3::LibraryType<QZ_PROPS_FLASH2W, QZ_GENERICMODEL> {
 public:
  // Builds every member in declaration order; registers them all when withProperties is set, into
  // container when there is one, else into the submodel itself. A failure on the way destroys what
  // was built and passes on.
  QZ_PROPS_FLASH2W(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model PROPS_FLASH2W\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The eight component arrays over the component list and SFLOWC over SEGMENTS, as the sets stand
  // (EFF2, K1W and K2W are scalars), then the base's SetDims.
  void SetDims() override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/properties/props_flash2w_properties.def"
#include "types/members/declare_members.inc"
};
