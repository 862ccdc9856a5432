// Concentrations on a chosen basis, from the mole fractions of one phase.
#pragma once
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/variables/variable_types.h"

class QZ_KOBRXNCFGMODEL;

class QZ_MF2CONC : public vorta3::LibraryType<QZ_MF2CONC, QZ_GENERICMODEL> {
 public:
  QZ_MF2CONC(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model MF2CONC\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The five component arrays over the component list as it stands, then the base's SetDims.
  void SetDims() override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/utilities/mf2conc_properties.def"
#include "types/members/declare_members.inc"
};
