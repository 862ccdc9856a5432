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
#include <type_traits>

#include "host/components.h"
#include "procedures/procedure_row.h"
#include "procedures/procedure_template.h"

template <class Self, const QZ_ProcedureRow& Row>
class QZ_ProcedureClass : public QZ_ProcedureTemplate<Self, Row.inputs, Row.outputs, Row.dimensions,
                                                      QZ_ProcedureType_F, Row.level> {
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

  static constexpr bool kOwnList = (kParsed.hooks & qz_procedure_row::kList) != 0;
  static constexpr bool kOwnDerivatives = (kParsed.hooks & qz_procedure_row::kDerivatives) != 0;
  static constexpr bool kOwnPreset = (kParsed.hooks & qz_procedure_row::kPreset) != 0;
  static constexpr bool kOwnPostset = (kParsed.hooks & qz_procedure_row::kPostset) != 0;
  static constexpr bool kOwnPrecall = (kParsed.hooks & qz_procedure_row::kPrecall) != 0;
  static constexpr bool kOwnPostcall = (kParsed.hooks & qz_procedure_row::kPostcall) != 0;
  struct NoList {};

 public:
  static constexpr const QZ_ProcedureRow& kRow = Row;
  static constexpr int kSetMode = Row.mode;

  QZ_ProcedureClass(bool counting, int k) requires(!kOwnList) { this->SetMode(counting, k); }
  QZ_ProcedureClass(bool counting, int k, QZ_COMPONENTLISTNAME* list) requires(kOwnList)
      : m_componentList(list) {
    this->SetMode(counting, k);
  }

  const char* RoutineName() const override { return Row.routine; }
  const char* RoutineLibrary() const override { return Row.library; }
  QZ_COMPONENTLISTNAME* ComponentListName() const override {
    if constexpr (kOwnList)
      return m_componentList;
    else
      return QZ_ProcedureType::ComponentListName();
  }

  // The host calls these around a solution; a class with the hook runs its routine in that call type.
  int Precall(bool flag) override {
    if constexpr (kOwnPrecall)
      return this->CallRoutine(QZ_ProcedureType::CallPre, flag);
    else
      return QZ_ProcedureType::Precall(flag);
  }
  int Postcall(bool flag) override {
    if constexpr (kOwnPostcall)
      return this->CallRoutine(QZ_ProcedureType::CallPost, flag);
    else
      return QZ_ProcedureType::Postcall(flag);
  }

  // The class's static argument tables, by argument index (not checked).
  static constexpr int DimensionCountOf(int i) { return kParsed.args[i].rank; }
  static constexpr int TypeCodeOf(int i) { return kParsed.args[i].typeCode; }
  static constexpr bool IsPostsetInput(int i) { return i < Row.inputs && kParsed.args[i].postset; }

  // Hooks the template reaches through the class: the row's own answer, else the host's.
  static bool ReturnsDerivatives() {
    if constexpr (kOwnDerivatives)
      return true;
    else
      return QZ_ProcedureType::ReturnsDerivatives();
  }
  void CreateDerivatives() {
    if constexpr (kOwnDerivatives)
      this->HandleDerivatives(false);
    else
      QZ_ProcedureType::CreateDerivatives();
  }
  void NegateDerivatives() {
    if constexpr (kOwnDerivatives)
      this->HandleDerivatives(true);
    else
      QZ_ProcedureType::NegateDerivatives();
  }
  bool PresetOutputs() const {
    if constexpr (kOwnPreset)
      return true;
    else
      return QZ_ProcedureType::PresetOutputs();
  }
  static bool PostsetInputs() {
    if constexpr (kOwnPostset)
      return true;
    else
      return QZ_ProcedureType::PostsetInputs();
  }

 private:
  // Not owned; only the classes with the hook "list" keep one.
  [[no_unique_address]] std::conditional_t<kOwnList, QZ_COMPONENTLISTNAME*, NoList> m_componentList{};
};

#define QZ_PROCEDURE_CLASS(NAME, ROUTINE, LIBRARY, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, HOOKS, MODE,        \
                           ARGUMENTS)                                                                      \
  inline constexpr QZ_ProcedureRow QZProcRow_##NAME{"QZProc_" #NAME, ROUTINE, LIBRARY, INPUTS, OUTPUTS,    \
                                                    DIMENSIONS,      LEVEL,   HOOKS,   MODE,   ARGUMENTS}; \
  class QZProc_##NAME final : public QZ_ProcedureClass<QZProc_##NAME, QZProcRow_##NAME> {                  \
   public:                                                                                                 \
    using QZ_ProcedureClass<QZProc_##NAME, QZProcRow_##NAME>::QZ_ProcedureClass;                           \
  };
