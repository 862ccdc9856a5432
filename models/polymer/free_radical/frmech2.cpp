#include "models/polymer/free_radical/frmech2.h"

#include "declarations/assignments/program.h"
#include "types/arrays/dimension.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_FRMECH2::QZ_FRMECH2(bool withProperties, QZ_Container* container) : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_FRMECH2::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/polymer/free_radical/frmech2_properties.def"
#include "types/members/register_members.inc"
}

// FR names no structure of its own making: when it names nothing, the host's placeholder has empty
// sets, so the structure's arrays have no elements; when the host can give no structure at all, they
// stay as they were. Either way the host has recorded why.
void QZ_FRMECH2::SetDims() {
#define COMPONENTS &*ComponentList
#define SET(set) &*set
#define FR_SET(set) vorta3::structureSet(FR, &QZ_FRGLOBAL2::set)
#define FRMECH2_DIM(position, array, ...) vorta3::dimension(array, __VA_ARGS__);
#include "models/polymer/free_radical/frmech2_dimensions.def"
#undef FRMECH2_DIM
#undef FR_SET
#undef SET
#undef COMPONENTS
  BaseType::SetDims();
}

qz_long QZ_FRMECH2::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

// An exponent the structure lacks adds nothing; the host has recorded the missing element.
double QZ_FRMECH2::SumCoinitiatorExponents() {
  double sum = 0.0;
  QZ_FRGLOBAL2* const structure = FR.Structure();
  if (!structure) return sum;
  QZ_StringSetIter q(structure->MONSISET.fv());
  while (q.Next())
    if (const auto* exponent = dynamic_cast<const QZ_REALPARAMETER*>(structure->A_SI.Find(q.v())))
      sum += exponent->Real();
  return sum;
}
