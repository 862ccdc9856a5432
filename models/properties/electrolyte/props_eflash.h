// Flash of true (electrolyte) components: its properties
// (models/properties/electrolyte/props_eflash_properties.def) and the dimensions of its arrays, which follow
// the reaction sets of the chemistry that CHEM names, its assignments (props_eflash_assignments.cpp) and its
// equations (props_eflash_equations.cpp and the files of props_eflash_blocks.h).
#pragma once
#include <cstdint>

#include "models/properties/electrolyte/chemistry.h"
#include "models/properties/submodel.h"
#include "types/declared_equations.h"

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_PROPS_EFLASH : public decl::DeclaredEquationsType<QZ_PROPS_EFLASH, QZ_GENERICMODEL> {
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
  // The base's assignments with a - 1, then the flash's own statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;

  // Whether the reaction arrays were last dimensioned over the chemistry CHEM names now: not yet in the
  // run whose statement 8 first points CHEM at a chemistry, until the host's next SetDims.
  bool DimensionedOverCurrentChemistry();

  // The ion product's factors of a salt reaction: the liquid fractions X(s) of the species s of the
  // chemistry's P1(reaction), and the squares of those of P2(reaction); the species at the 0-based
  // position skip is left out (-1 leaves out none). An empty set gives 1.0.
  double MultiplyP1Fractions(int reaction, int skip);
  double MultiplyP2FractionsSquared(int reaction, int skip);

  // The members, in declaration order.
#define MEMBER_TABLE "models/properties/electrolyte/props_eflash_properties.def"
#include "types/members/declare_members.inc"

  // The flash's statements, declared once per type.
  static const decl::AssignmentProgram& AssignmentStatements();
  static const decl::Program& EquationProgram();

 private:
  // The index set of the reaction arrays while CHEM leads to no chemistry: always empty.
  QZ_INTEGERSET m_noReactions;
  // The chemistry the last SetDims dimensioned over (compared, never dereferenced).
  const void* m_dimensionedOver = nullptr;
};
