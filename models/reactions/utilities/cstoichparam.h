// One stoichiometry entry: the reactions a component takes part in and its coefficient in each.
#pragma once
#include "types/equationless.h"
#include "types/arrays/arrays.h"
#include "types/members/members.h"

class QZ_CSTOICHPARAM : public decl::EquationlessType<QZ_CSTOICHPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_CSTOICHPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CSTOICHPARAM\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // COEF over ACTIVERXN as it stands, then the base's SetDims.
  void SetDims() override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/utilities/cstoichparam_properties.def"
#include "types/members/declare_members.inc"
};
