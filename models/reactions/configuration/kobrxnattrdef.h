// The empty root of the reaction-attribute structures: every structure of the reaction layer answers
// to its description.
#pragma once

#include "types/equationless.h"
#include "types/arrays/arrays.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_KOBRXNATTRDEF : public decl::EquationlessType<QZ_KOBRXNATTRDEF, QZ_GENERICSTRUCTURE> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_KOBRXNATTRDEF(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure KOBRXNATTRDEF\tV12"; }
  // The base's registration; the root has no properties of its own.
  void RegisterProperties();
  // No assignment of its own: the base's, one level down (a - 1), and its result.
  qz_long ExecuteAssignments(int a, int b) override { return BaseType::ExecuteAssignments(a - 1, b); }
};
