// Rates of equilibrium reactions: the rate model of one reaction whose class is "Equil".
#pragma once
#include "models/reactions/utilities/calckeq.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/references/external.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_KOBCLSDISTUNION;
class QZ_KOBRXNCFGMODEL;
class QZ_MF2CONC;

class QZ_EQUILRXNRATE : public vorta3::LibraryType<QZ_EQUILRXNRATE, QZ_GENERICMODEL> {
 public:
  QZ_EQUILRXNRATE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model EQUILRXNRATE\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The five component arrays over the component list, then COMPDRVFORCETERM and CONCUSER over
  // ACTIVECOMPS, each set as it stands, then the base's SetDims.
  void SetDims() override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/equilibrium/equilrxnrate_properties.def"
#include "types/members/declare_members.inc"
};
