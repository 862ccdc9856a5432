/*
 * Expands each row of option_types.def into the destructor, default value and valid list its class
 * declares in the header.
 */
#include "types/options/option_types.h"

#define OPTION_TYPE(Name, Default, ValidList)                      \
  Name::~Name() = default;                                         \
  VORTA3_DEFINE_VALUE(Name, QZ_DefaultVALUE, const char*, Default) \
  VORTA3_DEFINE_VALID(Name, QZ_StrSetValue, 1, ValidList)
#include "types/options/option_types.def"
