// Flash of true (electrolyte) components: its properties
// (models/properties/props_eflash_properties.def) and the dimensions of its arrays, which follow the
// reaction sets of the chemistry that CHEM names.
#pragma once
#include "models/properties/chemistry.h"
#include "models/properties/submodel.h"

class QZ_PROPS_EFLASH : public vorta3::LibraryType<QZ_PROPS_EFLASH, QZ_GENERICMODEL> {
 public:
  // Builds every member in declaration order; registers them all when withProperties is set, into
  // container when there is one, else into the flash itself. A failure on the way destroys what was
  // built and passes on.
  QZ_PROPS_EFLASH(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model PROPS_EFLASH\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The 25 arrays in declaration order, then the base's SetDims: the component arrays over the
  // component list, the salt-phase arrays over the chemistry's NSRXN (W over it and the component
  // list), EQRESID and EXT over the chemistry's NRXN. The chemistry is the one CHEM names when the
  // call runs, never the flash's own NRXN and NSRXN; when no chemistry can be had (Dereference has
  // recorded why) the 13 reaction arrays get no element.
  void SetDims() override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/properties/props_eflash_properties.def"
#include "types/members/declare_members.inc"

 private:
  // The index set of the reaction arrays while CHEM leads to no chemistry: always empty.
  QZ_INTEGERSET m_noReactions;
};
