// The library's option types: string parameters that answer their own default value and default
// list of valid strings. One class per row of option_types.def, each directly over the host's
// QZ_STRINGPARAMETER.
#pragma once

#include "types/defaults.h"
#include "types/heap.h"

#define OPTION_TYPE(Name, Default, ValidList)                   \
  class Name : public vorta3::LibraryBase<QZ_STRINGPARAMETER> { \
   public:                                                      \
    using BaseType = vorta3::LibraryBase<QZ_STRINGPARAMETER>;   \
    explicit Name(bool init) : BaseType(false) {                \
      if (init) InitializeSystemAttributes();                   \
    }                                                           \
    ~Name() override;                                           \
    VORTA3_DECLARE_DEFAULT(QZ_Value*, QZ_DefaultVALUE, Default) \
    QZ_Value* QZ_DefaultVALID() const override;                 \
  };
#include "types/options/option_types.def"
