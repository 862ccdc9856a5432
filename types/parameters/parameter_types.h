// The library's integer, real and logical parameter types: host parameters that answer some of their
// defaults with constants of their own. One class per row of parameter_types.def; a type with a
// valid list builds on IntegerParameterWithValid, which adds the property "VALID".
#pragma once

#include "types/defaults.h"
#include "types/heap.h"
#include "types/parameters/integer_parameter_with_valid.h"

// ValidList comes in as one argument but must expand to two before this macro is scanned: the flag
// that becomes own, and the rest, which is dropped as x. A row that wrote them with a bare comma
// would give PARAMETER_TYPE one argument too many. With a flag of 1 the paste yields
// VORTA3_PARAMETER_BASE_1 and so IntegerParameterWithValid.
#define VORTA3_PARAMETER_BASE(HostBase, own, x) VORTA3_PARAMETER_BASE_##own(HostBase)
#define VORTA3_PARAMETER_BASE_0(HostBase) vorta3::LibraryBase<HostBase>
// HostBase is ignored here, so a row with a list must name QZ_INTEGERPARAMETER or one of its
// bases; the static_assert in PARAMETER_TYPE rejects other host classes.
#define VORTA3_PARAMETER_BASE_1(HostBase) vorta3::IntegerParameterWithValid

// The base gets false and the attributes are initialised in the constructor body, because virtual
// calls reach Name's own defaults only from there; during the base's construction they would not.
#define PARAMETER_TYPE(Name, HostBase, Value, Lower, Upper, Quantity, Unit, Row, Col, Description, \
                       ValidList)                                                                  \
  class Name : public VORTA3_PARAMETER_BASE(HostBase, ValidList) {                                 \
   public:                                                                                         \
    using BaseType = VORTA3_PARAMETER_BASE(HostBase, ValidList);                                   \
    static_assert(std::is_base_of_v<HostBase, BaseType>);                                          \
    explicit Name(bool init) : BaseType(false) {                                                   \
      if (init) InitializeSystemAttributes();                                                      \
    }                                                                                              \
    ~Name() override;                                                                              \
    VORTA3_DECLARE_DEFAULT(const char*, QZ_DefaultDESCRIPTION, Description)                        \
    VORTA3_DECLARE_DEFAULT(int, QZ_PQCol, Col)                                                     \
    VORTA3_DECLARE_DEFAULT(int, QZ_PQRow, Row)                                                     \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultVALUE, Value)                                      \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultLOWER, Lower)                                      \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultPHYSICALQUANTITY, Quantity)                        \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultBASEUOMNAME, Unit)                                 \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultUPPER, Upper)                                      \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultVALID, ValidList)                                  \
  };
#include "types/parameters/parameter_types.def"
