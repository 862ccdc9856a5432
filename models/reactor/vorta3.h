// The library's main type, the dynamic stirred-tank reactor: its 661 properties as embedded members
// (models/reactor/reactor_properties.def), the model operations the host calls on it, its script
// table and the sets its assignments and equations build from its arrays.
#pragma once
#include <cstdint>

#include "models/instances/array_elements.h"
#include "models/polymer/free_radical/frglobal2.h"
#include "models/polymer/ziegler_natta/znglobal.h"
#include "models/properties/electrolyte/chemistry.h"
#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/multiports/multiport.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/ports/heatport.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

namespace decl {
class Program;
}

class QZ_VORTA3 : public decl::DeclaredEquationsType<QZ_VORTA3, QZ_GENERICMODEL> {
 public:
  // Builds every member in declaration order; registers them all when withProperties is set, into
  // container when there is one, else into the reactor itself. A failure on the way destroys what
  // was built and passes on.
  QZ_VORTA3(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model VORTA3\tV12"; }
  // The base's registration, then the own properties in registration order: each internal index set
  // directly before its array, although it is declared after it.
  void RegisterProperties();

  // Dimensions the 113 arrays over their index sets as they stand, then the base's SetDims.
  void SetDims() override;
  // The assignments body with the host's arguments unchanged; its result goes back to the host.
  qz_long ExecuteAssignments(int a, int b) override { return ApplyAssignments(a, b, 0); }
  // The base's assignments with a - 1, then the reactor's own; returns the base's result, which it
  // keeps in status (whose incoming value is not read).
  qz_long ApplyAssignments(int a, int b, qz_long status);
  // The named script of the reactor type; the same for every reactor object.
  const char16_t* Script(const char16_t* name, int language) override;

  // Sets built from the reactor's arrays. Each operation (each instance of CollectOutletPhases) keeps
  // its result in one static set value shared by every reactor and refilled on every call, so a
  // result holds until the next call of the same operation. An index whose element is missing is
  // skipped. They change nothing in the reactor.
  //
  // The phases the connections of OUT_P draw (P_OUTPHASE); Instance is 1 to 4.
  template <int Instance>
  QZ_SetValue* CollectOutletPhases();
  // The polymers (POLARRAY) and catalysts (CATARRAY) named by the connections of IN_F.
  QZ_SetValue* CollectFeedPolymers();
  QZ_SetValue* CollectFeedCatalysts();
  // The values of RARRAY(1..n), n being NPTSMWD while the distribution is on (DISTRIBUTION "On" and
  // POLYMER_IN_PRODUCT "Yes"), else 0.
  QZ_SetValue* CollectDistributionPoints();

  // The members, in declaration order: an internal index set right after its array.
#define MEMBER_TABLE "models/reactor/reactor_properties.def"
#include "types/members/declare_members.inc"

  // The reactor's equations, declared once for both SetUpEquations and JacPattern.
  static const decl::Program& EquationProgram();
};
