/*
 * Expands each row of parameter_types.def into the destructor and defaults that the header's class
 * declares. Both expansions read one table, so their column lists must stay the same. ValueOf
 * turns a row's host class into the constant type of its default value.
 */
#include "types/parameters/parameter_types.h"

namespace {
// The kind of constant a default value of each host parameter class is built from.
template <class HostBase>
struct ValueOf;
// ValueOf has no general definition, so using it with a host class not specialised here fails to
// compile.
template <>
struct ValueOf<QZ_INTEGERPARAMETER> {
  using type = int;
};
template <>
struct ValueOf<QZ_REALPARAMETER> {
  using type = double;
};
template <>
struct ValueOf<QZ_LOGICALPARAMETER> {
  using type = bool;
};
}  // namespace

// Only VALUE follows the host class: an integer row gives its value as an int but its LOWER and
// UPPER as doubles.
#define PARAMETER_TYPE(Name, HostBase, Value, Lower, Upper, Quantity, Unit, Row, Col, Description, \
                       ValidList)                                                                  \
  Name::~Name() = default;                                                                         \
  VORTA3_DEFINE_CONSTANT(Name, const char*, QZ_DefaultDESCRIPTION, Description)                    \
  VORTA3_DEFINE_CONSTANT(Name, int, QZ_PQCol, Col)                                                 \
  VORTA3_DEFINE_CONSTANT(Name, int, QZ_PQRow, Row)                                                 \
  VORTA3_DEFINE_VALUE(Name, QZ_DefaultVALUE, ValueOf<HostBase>::type, Value)                       \
  VORTA3_DEFINE_VALUE(Name, QZ_DefaultLOWER, double, Lower)                                        \
  VORTA3_DEFINE_VALUE(Name, QZ_DefaultPHYSICALQUANTITY, const char*, Quantity)                     \
  VORTA3_DEFINE_VALUE(Name, QZ_DefaultBASEUOMNAME, const char*, Unit)                              \
  VORTA3_DEFINE_VALUE(Name, QZ_DefaultUPPER, double, Upper)                                        \
  VORTA3_DEFINE_VALID(Name, QZ_IntSetValue, ValidList)
#include "types/parameters/parameter_types.def"
