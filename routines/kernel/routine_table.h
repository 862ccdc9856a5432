// Exports of a stand-in routine library from its table. A library's table is a .def file of rows
//
//   QZ_ROUTINE(NAME, inputs, outputs, dimension count, level, "argument words", MODEL)
//
// NAME is the exported routine name ("VX55IF_gpidvhx"); the argument words are those of the procedure
// rows (procedure_row.h: "r r r1 ; r", post-set marks not needed) and are checked against the counts
// when the library is built; MODEL computes the outputs and derivatives (placeholder, or a routine's
// own formulas, a function of namespace qz_routines). The library's source defines
//
//   #define QZ_ROUTINE QZ_ROUTINE_ENTRY       then includes the table: one extern "C" entry each
//   #define QZ_ROUTINE QZ_ROUTINE_LEVEL_CASE  inside QZ_ROUTINE_LEVEL_QUERY_BEGIN/END: the level query
//
// Levels 1 and 2 export the fourteen-argument form, level 4 the sixteen-argument form.
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "host/routines.h"
#include "procedures/procedure_row.h"
#include "routines/kernel/placeholder.h"
#include "routines/kernel/routine_arguments.h"

#define QZ_ROUTINE_VISIBLE __attribute__((visibility("default")))

#define QZ_ROUTINE_ENTRY(NAME, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, ARGUMENTS, MODEL)                        \
  namespace qz_routine_rows {                                                                              \
  inline constexpr QZ_ProcedureRow NAME##_row{#NAME, #NAME, "", INPUTS, OUTPUTS, DIMENSIONS,               \
                                              LEVEL, "",    0,  ARGUMENTS};                                \
  inline constexpr auto NAME##_parsed = qz_procedure_row::parseRow<INPUTS + OUTPUTS>(NAME##_row);          \
  static_assert(NAME##_parsed.error == qz_procedure_row::RowError::None, "malformed routine row " #NAME); \
  inline constexpr qz_routines::RoutineInfo NAME##_info{#NAME,   LEVEL, INPUTS, OUTPUTS,                  \
                                                        NAME##_parsed.args.data(), &qz_routines::MODEL};               \
  }                                                                                                        \
  QZ_ROUTINE_FORM_##LEVEL(NAME)

#define QZ_ROUTINE_FORM_14(NAME)                                                                            \
  extern "C" QZ_ROUTINE_VISIBLE void NAME(double* in, int64_t* inDims, double*, int64_t* outDims,            \
                                          int64_t* inOffsets, int64_t* outOffsets, int64_t* status, int64_t*, \
                                          double* reals, int64_t* realCount, double* derivatives,            \
                                          int64_t* rows, int64_t* columns, int64_t* mode) {                  \
    qz_routines::run14(qz_routine_rows::NAME##_info, in, inDims, outDims, inOffsets, outOffsets, status,    \
                       reals, realCount, derivatives, rows, columns, mode);                                  \
  }                                                                                                         \
  static_assert(std::is_same_v<decltype(&NAME), QZ_Routine14>, "the fourteen-argument form");
#define QZ_ROUTINE_FORM_1(NAME) QZ_ROUTINE_FORM_14(NAME)
#define QZ_ROUTINE_FORM_2(NAME) QZ_ROUTINE_FORM_14(NAME)
#define QZ_ROUTINE_FORM_4(NAME)                                                                             \
  extern "C" QZ_ROUTINE_VISIBLE void NAME(int64_t* mode, double* in, int64_t* inDims, double*,              \
                                          int64_t* outDims, int64_t* inOffsets, int64_t* outOffsets,          \
                                          int64_t*, double*, int64_t*, int64_t* count, int64_t* rows,         \
                                          int64_t* columns, int64_t*, double* derivatives, int64_t* status) { \
    qz_routines::run16(qz_routine_rows::NAME##_info, mode, in, inDims, outDims, inOffsets, outOffsets, count, \
                       rows, columns, derivatives, status);                                                  \
  }                                                                                                         \
  static_assert(std::is_same_v<decltype(&NAME), QZ_Routine16>, "the sixteen-argument form");

#define QZ_ROUTINE_LEVEL_QUERY_BEGIN \
  extern "C" QZ_ROUTINE_VISIBLE int QZRoutineInterfaceLevel(const char* routine) {
#define QZ_ROUTINE_LEVEL_CASE(NAME, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, ARGUMENTS, MODEL) \
  if (std::strcmp(routine, #NAME) == 0) return LEVEL;
#define QZ_ROUTINE_LEVEL_QUERY_END \
  return 0;                        \
  }
