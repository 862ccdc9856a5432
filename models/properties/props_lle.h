// Physical properties of two liquid phases in equilibrium: its properties
// (models/properties/props_lle_properties.def) and the dimensions of its arrays.
#pragma once
#include "models/properties/submodel.h"

class QZ_PROPS_LLE : public vorta3::LibraryType<QZ_PROPS_LLE, QZ_GENERICMODEL> {
 public:
  // Builds every member in declaration order; registers them all when withProperties is set, into
  // container when there is one, else into the submodel itself. A failure on the way destroys what
  // was built and passes on.
  QZ_PROPS_LLE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model PROPS_LLE\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // KEYCOMPSA over its internal index set (the set object itself, so the array follows the set
  // whenever it changes), the eleven component arrays over the component list and SFLOWC over
  // SEGMENTS, as the sets stand, then the base's SetDims.
  void SetDims() override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/properties/props_lle_properties.def"
#include "types/members/declare_members.inc"
};
