// Electrolyte chemistry, a global structure that models reach by reference: its properties
// (models/properties/electrolyte/chemistry_properties.def), the dimensions of its arrays, its assignments
// (chemistry_assignments.cpp), which derive the reaction sets the flash reads (chemistry_sets.cpp), and
// its equation frames, which state no equation of its own.
#pragma once
#include <cstdint>

#include "models/properties/submodel.h"
#include "types/equationless.h"

namespace decl {
class AssignmentProgram;
}

class QZ_CHEMISTRY : public decl::EquationlessType<QZ_CHEMISTRY, QZ_GENERICSTRUCTURE> {
 public:
  // Builds every member in declaration order; registers them all when withProperties is set, into
  // container when there is one, else into the structure itself. A failure on the way destroys what
  // was built and passes on.
  QZ_CHEMISTRY(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CHEMISTRY\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The 18 arrays in declaration order over the component list, NRXN, or (NRXN, component list),
  // as the sets stand; then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the structure's own statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/properties/electrolyte/chemistry_properties.def"
#include "types/members/declare_members.inc"

  // Rule R: component c stands for reaction i among the species of coefficient magnitude 1 or 2 when
  // |STOIC(i, c)| is exactly that magnitude and, in a "Salt" reaction, c is neither a salt nor a
  // dissociating species.
  bool FollowsRule(int reaction, const char* component, double magnitude);
  // The reaction's reactants (REAC) or products (PROD) of magnitude 1 or 2 as R1ARRAY .. P2ARRAY name
  // them, and the reactions a component takes part in as GENARRAY numbers them (0 for none). Each
  // routine refills one set of its own per call; the caller copies it at once.
  QZ_SetValue* CollectReactants1(int reaction);
  QZ_SetValue* CollectReactants2(int reaction);
  QZ_SetValue* CollectProducts1(int reaction);
  QZ_SetValue* CollectProducts2(int reaction);
  QZ_SetValue* CollectComponentReactions(const char* component);

  // The structure's statements, declared once per type.
  static const decl::AssignmentProgram& AssignmentStatements();
};
