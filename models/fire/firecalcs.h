// Heat input to a vessel in a fire, by the fire standards.
#pragma once
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/global.h"
#include "types/variables/variable_types.h"

class QZ_FIRECALCS : public vorta3::LibraryType<QZ_FIRECALCS, QZ_GENERICMODEL> {
 public:
  QZ_FIRECALCS(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model FIRECALCS\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Y over the component list as it stands, then the base's SetDims.
  void SetDims() override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/fire/firecalcs_properties.def"
#include "types/members/declare_members.inc"
};
