// Heats of reaction of the reactions of one reaction configuration.
#pragma once
#include "models/reactions/configuration/kobrxncfg.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_CALCDHRXN : public vorta3::LibraryType<QZ_CALCDHRXN, QZ_GENERICMODEL> {
 public:
  QZ_CALCDHRXN(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CALCDHRXN\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over the reaction names of the configuration IRXNCFG names (looked up afresh)
  // and over the component list, then the base's SetDims.
  void SetDims() override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/utilities/calcdhrxn_properties.def"
#include "types/members/declare_members.inc"
};
