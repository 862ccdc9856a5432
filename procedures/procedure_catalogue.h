// Every procedure class of the library as the row of its table, in table order, for those who list
// the classes (tekmo procedures) without building them. A new class table is added here once.
#pragma once
#include <span>

#include "procedures/procedure_row.h"

namespace qz_procedure_catalogue {

// clang-format off
#define QZ_PROCEDURE(NAME, ROUTINE, LIBRARY, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, HOOKS, MODE, ARGUMENTS) \
  QZ_ProcedureRow{"QZProc_" #NAME, ROUTINE, LIBRARY, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, HOOKS, MODE, ARGUMENTS},
inline constexpr QZ_ProcedureRow kRows[] = {
#include "procedures/reactor_procedures.def"
#include "procedures/phase_property_procedures.def"
#include "procedures/flash_procedures.def"
#include "procedures/two_phase_flash_procedures.def"
#include "procedures/electrolyte_procedures.def"
#include "procedures/user_kinetics_procedures.def"
#include "procedures/rate_property_procedures.def"
};
#undef QZ_PROCEDURE
// clang-format on

inline constexpr std::span<const QZ_ProcedureRow> rows() { return kRows; }

}  // namespace qz_procedure_catalogue
