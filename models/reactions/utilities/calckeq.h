// The equilibrium constant of one reaction and its logarithm.
#pragma once
#include "models/reactions/configuration/kobrxncfg.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_KOBCLSDISTUNION;
class QZ_KOBRXNCFGMODEL;

class QZ_CALCKEQ : public vorta3::LibraryType<QZ_CALCKEQ, QZ_GENERICMODEL> {
 public:
  QZ_CALCKEQ(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CALCKEQ\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // G_0, ZEQ and STOIC_COEF over the component list as it stands, then the base's SetDims.
  void SetDims() override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/utilities/calckeq_properties.def"
#include "types/members/declare_members.inc"
};
