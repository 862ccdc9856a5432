// The library's variable types: real variables that differ from the host's QZ_REALVARIABLE only in
// the defaults they answer (value, bounds, scale, physical quantity, base unit, PQ row and column).
// One class per row of variable_types.def; a derived type answers only what its row restates.
#pragma once

#include "types/defaults.h"
#include "types/heap.h"

// Constructed with init false, a type leaves InitializeSystemAttributes to the class derived from
// it; with true it runs it once, when the object already answers as this type.
#define VARIABLE_TYPE(Name, Base, Value, Lower, Upper, Quantity, Unit, Row, Col, Scale) \
  class Name : public vorta3::LibraryBase<Base> {                                       \
   public:                                                                              \
    using BaseType = vorta3::LibraryBase<Base>;                                         \
    explicit Name(bool init) : BaseType(false) {                                        \
      if (init) InitializeSystemAttributes();                                           \
    }                                                                                   \
    ~Name() override;                                                                   \
    VORTA3_DECLARE_DEFAULT(int, QZ_PQCol, Col)                                          \
    VORTA3_DECLARE_DEFAULT(int, QZ_PQRow, Row)                                          \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultVALUE, Value)                           \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultLOWER, Lower)                           \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultPHYSICALQUANTITY, Quantity)             \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultBASEUOMNAME, Unit)                      \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultSCALE, Scale)                           \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultUPPER, Upper)                           \
  };
#include "types/variables/variable_types.def"
