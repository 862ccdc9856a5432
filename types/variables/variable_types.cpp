/*
 * Expands the type table again to define what the header's classes only declare: their destructors
 * and the defaults they answer.
 */
#include "types/variables/variable_types.h"

// The columns must keep the order of the header's macro, because both read the same rows; swapping
// Lower and Upper here alone would exchange the two bounds.
#define VARIABLE_TYPE(Name, Base, Value, Lower, Upper, Quantity, Unit, Row, Col, Scale) \
  Name::~Name() = default;                                                              \
  VORTA3_DEFINE_CONSTANT(Name, int, QZ_PQCol, Col)                                      \
  VORTA3_DEFINE_CONSTANT(Name, int, QZ_PQRow, Row)                                      \
  VORTA3_DEFINE_VALUE(Name, QZ_DefaultVALUE, double, Value)                             \
  VORTA3_DEFINE_VALUE(Name, QZ_DefaultLOWER, double, Lower)                             \
  VORTA3_DEFINE_VALUE(Name, QZ_DefaultPHYSICALQUANTITY, const char*, Quantity)          \
  VORTA3_DEFINE_VALUE(Name, QZ_DefaultBASEUOMNAME, const char*, Unit)                   \
  VORTA3_DEFINE_VALUE(Name, QZ_DefaultSCALE, double, Scale)                             \
  VORTA3_DEFINE_VALUE(Name, QZ_DefaultUPPER, double, Upper)
#include "types/variables/variable_types.def"
