// Macros that turn the cells of the type tables (*.def) into default operations.
//
// A cell of a table is OWN(x), INH or HOST; the table defines these so that a cell expands to
// "flag, value": OWN(x) is "1, x" (the type answers x with an operation of its own), INH and HOST are
// "0, ~" (the base type's operation, and so its very object, or the host's answer stands). The
// macros below take such an expanded cell as two arguments and emit a declaration or a definition
// only for OWN.
#pragma once

#include "host/values.h"

// Declaration in the class body: ret op() const override;
#define VORTA3_DECLARE_DEFAULT(ret, op, own, x) VORTA3_DECLARE_DEFAULT_##own(ret, op)
#define VORTA3_DECLARE_DEFAULT_0(ret, op)
#define VORTA3_DECLARE_DEFAULT_1(ret, op) ret op() const override;

// A default value: one function-local static QZ_Value, built on the first call from the constant
// (as type T) and 0. The runtime makes the first construction thread-safe and retries it on the next
// call when it throws.
#define VORTA3_DEFINE_VALUE(cls, op, T, own, x) VORTA3_DEFINE_VALUE_##own(cls, op, T, x)
#define VORTA3_DEFINE_VALUE_0(cls, op, T, x)
#define VORTA3_DEFINE_VALUE_1(cls, op, T, x)      \
  QZ_Value* cls::op() const {                     \
    static QZ_Value value(static_cast<T>(x), 0u); \
    return &value;                                \
  }

// A plain constant of the class (PQ row and column, description text).
#define VORTA3_DEFINE_CONSTANT(cls, ret, op, own, x) VORTA3_DEFINE_CONSTANT_##own(cls, ret, op, x)
#define VORTA3_DEFINE_CONSTANT_0(cls, ret, op, x)
#define VORTA3_DEFINE_CONSTANT_1(cls, ret, op, x) \
  ret cls::op() const { return x; }

// A default valid list: a static set value built from the set literal, and a static QZ_Value built
// from it. Each has its own one-time construction, so a failure of the second keeps the first.
#define VORTA3_DEFINE_VALID(cls, SetClass, own, x) VORTA3_DEFINE_VALID_##own(cls, SetClass, x)
#define VORTA3_DEFINE_VALID_0(cls, SetClass, x)
#define VORTA3_DEFINE_VALID_1(cls, SetClass, x)         \
  QZ_Value* cls::QZ_DefaultVALID() const {              \
    static SetClass valid(static_cast<const char*>(x)); \
    static QZ_Value value(valid, 0u);                   \
    return &value;                                      \
  }
