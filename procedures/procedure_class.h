// A procedure class made from one row of a class table (procedure_row.h). A table is a .def file of
// QZ_PROCEDURE rows; a header that wants the classes defines
//   #define QZ_PROCEDURE QZ_PROCEDURE_CLASS
// and includes the table, which gives for each row the class QZProc_<NAME> and its row QZProcRow_<NAME>.
//
//   QZ_PROCEDURE(PCHAIRX, "VX55IF_spchrx", "Runvex", 8, 2, 0, 1, "derivatives", 5,
//                "r r* r* r* r r* r* i ; r r")
//
// Columns: name, routine, library, inputs, outputs, dimension count, interface level, hooks, SetMode
// integer, arguments. A class with the hook "list" is constructed with (bool, int, component list),
// every other with (bool, int); callers pass QZProc_<NAME>::kSetMode as the int.
#pragma once
#include "host/components.h"
#include "procedures/procedure_engine.h"
#include "procedures/procedure_row.h"

// The class adds to the engine (procedure_engine.h) only what its row fixes at compile time: the row
// checks, the arrays its counts size, the constructor its hooks allow and the static facts callers and
// tests read; everything that runs is the engine's, compiled once.
template <const QZ_ProcedureRow& Row>
class QZ_ProcedureClass : public QZ_ProcedureEngine {
  using RowError = qz_procedure_row::RowError;
  static constexpr auto kParsed = qz_procedure_row::parseRow<Row.inputs + Row.outputs>(Row);
  static_assert(kParsed.error != RowError::UnknownHook, "unknown hook word");
  static_assert(kParsed.error != RowError::Level, "interface levels are 1, 2 and 4");
  static_assert(kParsed.error != RowError::UnknownType, "argument type letters are i, r and s");
  static_assert(kParsed.error != RowError::BadWord, "an argument word is a letter, a rank digit and \"*\"");
  static_assert(kParsed.error != RowError::ArgumentCount,
                "argument words differ from the input and output counts");
  static_assert(kParsed.error != RowError::DimensionCount, "ranks do not add up to the dimension count");
  static_assert(kParsed.error != RowError::OutputPostset, "only inputs are written back");
  static_assert(kParsed.error != RowError::OutputType, "outputs are numbers");
  static_assert(Row.inputs >= 0 && Row.outputs >= 1 && Row.dimensions >= 0, "a procedure has outputs");

  static constexpr int kArguments = Row.inputs + Row.outputs;
  static constexpr bool kOwnList = (kParsed.hooks & qz_procedure_row::kList) != 0;
  static constexpr QZ_ProcedureDescription kDescription{&Row, kParsed.hooks, kParsed.args.data()};

 public:
  static constexpr const QZ_ProcedureRow& kRow = Row;
  static constexpr int kSetMode = Row.mode;

  // A class with the hook "list" keeps the caller's component list (not owned).
  QZ_ProcedureClass(bool counting, int k) requires(!kOwnList)
      : QZ_ProcedureEngine(kDescription, Arrays(*this), nullptr) {
    SetMode(counting, k);
  }
  QZ_ProcedureClass(bool counting, int k, QZ_COMPONENTLISTNAME* list) requires(kOwnList)
      : QZ_ProcedureEngine(kDescription, Arrays(*this), list) {
    SetMode(counting, k);
  }

  static constexpr int InputCount() { return Row.inputs; }
  static constexpr int ArgumentCount() { return kArguments; }

  // The class's static argument tables, by argument index (not checked).
  static constexpr int DimensionCountOf(int i) { return kParsed.args[i].rank; }
  static constexpr int TypeCodeOf(int i) { return kParsed.args[i].typeCode; }
  static constexpr bool IsPostsetInput(int i) { return i < Row.inputs && kParsed.args[i].postset; }

  // The row's own answer where it names the hook, else the host's.
  static bool ReturnsDerivatives() {
    return (kParsed.hooks & qz_procedure_row::kDerivatives) != 0 || QZ_ProcedureType::ReturnsDerivatives();
  }
  static bool PostsetInputs() {
    return (kParsed.hooks & qz_procedure_row::kPostset) != 0 || QZ_ProcedureType::PostsetInputs();
  }

 private:
  // The arrays' addresses for the engine's constructor, which keeps them; they are initialised before
  // anything reads them. Static: no member function runs before the engine is constructed.
  static QZ_ProcedureArrays Arrays(QZ_ProcedureClass& c) {
    return {c.m_dimensions, c.m_argumentOffsets, c.m_isVariable, c.m_constants, c.m_argumentElements};
  }

  int64_t m_dimensions[Row.dimensions + 1] = {};
  int64_t m_argumentOffsets[kArguments] = {};
  bool m_isVariable[kArguments] = {};
  ConstProcValue m_constants[Row.inputs + 1];
  int32_t m_argumentElements[kArguments] = {};
};

#define QZ_PROCEDURE_CLASS(NAME, ROUTINE, LIBRARY, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, HOOKS, MODE,        \
                           ARGUMENTS)                                                                      \
  inline constexpr QZ_ProcedureRow QZProcRow_##NAME{"QZProc_" #NAME, ROUTINE, LIBRARY, INPUTS, OUTPUTS,    \
                                                    DIMENSIONS,      LEVEL,   HOOKS,   MODE,   ARGUMENTS}; \
  class QZProc_##NAME final : public QZ_ProcedureClass<QZProcRow_##NAME> {                                 \
   public:                                                                                                 \
    using QZ_ProcedureClass<QZProcRow_##NAME>::QZ_ProcedureClass;                                          \
  };
