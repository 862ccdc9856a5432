// The machinery every procedure class runs on, compiled once (procedures/procedure_*.cpp) and driven
// by a description of the class: its row (counts, interface level, routine and library), the hooks it
// takes and its parsed argument table. A class (procedure_class.h) adds only its constructors, the
// arrays sized by its counts and its static facts; the engine carries argument passing
// (procedure_arguments.cpp), the procedure equations (procedure_equations.cpp), packing of the inputs
// into the work array (procedure_packing.cpp), the routine call (procedure_call.cpp), the write-back
// of inputs the routine changed (procedure_postset.cpp), and the residual and derivative rows
// (procedure_rows.cpp).
//
// A calling model uses two objects per call: a counting object on its stack in SetUpEquations (one
// pass over the argument list, then CountProcedureNonZeros) and an equation object from the heap in
// JacPattern (two passes, each closed by EndArgumentPass, then AddProcedureEquations and Release).
// A list that does not match the class (too many or too few arguments or elements, a constant in an
// output's place, a negative size) is refused: the object records an error, writes nothing more,
// counts and states nothing, and ArgumentStatus() answers kProcedureArgumentError.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/alloc.h"
#include "host/procedure.h"
#include "host/properties.h"
#include "procedures/procedure_row.h"

inline constexpr int kProcedureArgumentError = -1;
// A buffer the derivative rows need could not be allocated.
inline constexpr int kProcedureNoMemory = -2;

// What tells one procedure class from another at run time; constant data of the class.
struct QZ_ProcedureDescription {
  const QZ_ProcedureRow* row;              // counts, interface level, routine, library
  unsigned hooks;                          // qz_procedure_row::Hook bits
  const qz_procedure_row::Argument* args;  // one per argument, inputs first
};

// The per-object arrays whose sizes follow from the class's counts; the class holds them and hands
// them to the engine, so an object stays one allocation.
struct QZ_ProcedureArrays {
  int64_t* dimensions;        // dimension count + 1
  int64_t* argumentOffsets;   // one per argument
  bool* isVariable;           // one per argument
  ConstProcValue* constants;  // input count + 1
  int32_t* argumentElements;  // one per argument
};

class QZ_ProcedureEngine : public QZ_ProcedureType_F, public QZ_DynamicProcExtensions {
 public:
  ~QZ_ProcedureEngine() override;

  // Accessors; the index is an argument index and is not checked.
  int ConstantInteger(int i) const { return m_constants[i].Integer(); }
  double ConstantReal(int i) const { return m_constants[i].Real(); }
  const char* ConstantString(int i) const { return m_constants[i].String(); }
  int64_t ArgumentOffset(int i) const { return m_argumentOffsets[i] - LanguageBaseIndex(); }
  int64_t* ArgumentOffsetEntry(int i) { return &m_argumentOffsets[i]; }
  void SetArgumentOffset(int words) {
    m_argumentOffsets[m_argumentIndex] = static_cast<int64_t>(words) + LanguageBaseIndex();
  }
  bool IsVariableArgument(int i) const { return m_isVariable[i]; }

  // State of the argument list, for the calling code and the host.
  int ArgumentStatus() const { return m_argumentStatus; }  // 0, or kProcedureArgumentError
  bool CountingPass() const { return m_countingPass; }
  int ArgumentIndex() const { return m_argumentIndex; }
  int WorkSize() const { return m_workSize; }
  int DimensionCursor() const { return m_dimensionCursor; }
  int InputDimensionCount() const { return m_inputDimensionCount; }
  int64_t Dimension(int k) const { return m_dimensions[k]; }
  bool DerivativesStale() const { return m_derivativesStale; }

  // The class's routine, library and component list.
  const char* RoutineName() const override { return m_description.row->routine; }
  const char* RoutineLibrary() const override { return m_description.row->library; }
  QZ_COMPONENTLISTNAME* ComponentListName() const override;

  // Argument passing.
  void BeginArrayArgument() override;
  void AddVariableArgument(QZ_VarParamProp* var) override;
  void AddConstantArgument(double x) override;
  void AddConstantArgument(QZ_IntegerSetIter& it) override;
  void AddConstantArgument(int x) override;
  void AddConstantArgument(QZ_StringSetIter& it) override;
  void AddConstantArgument(const char* text) override;
  void EndArgumentPass() override;
  void AddArrayDimension(int size) override;
  void AddArrayElement(QZ_VarParamProp* var) override;

  // Procedure equations.
  int64_t CountProcedureNonZeros(QZ_StructureType* container, int group, int& count) override;
  int64_t CountProcedureNonZeros(QZ_ModelType* container, int group, int& count) override;
  void AddProcedureEquations(int group, int site, int64_t*& p, int64_t*& q, int& count,
                             QZ_StructureTypeEx* container, const char* name, int flag) override;
  void AddProcedureEquations(int group, int site, int64_t*& p, int64_t*& q, int& count,
                             QZ_ModelTypeEx* container, const char* name, int flag) override;

  std::vector<tekmo::ProcedureArgument> Arguments() const override;

  // The routine call: the call type decides whether the routine must run, the inputs are packed,
  // the host loads the routine and judges the outcome; after a successful call of type 0 or 4
  // changed inputs are written back and, for type 4, the derivatives handed on. 0 when no call was
  // needed, the outcome check's result after a call, or a negative failure code of the host.
  int CallRoutine(QZ_ProcedureType::CallType mode, bool flag);
  // Residual rows (output minus computed value) and derivative rows (from the routine, or by
  // forward differences), each from *position on; the position always moves past the rows.
  int ProcResiduals(double* residuals, int* position) override;
  int ProcJacobian(double* values, int* position) override;
  // The host calls these around a solution; a class with the hook runs its routine in that call type.
  int Precall(bool flag) override;
  int Postcall(bool flag) override;

  // Packing: every input into its words of the work array, raising m_callNeeded on a change.
  void PackInputs();
  bool PackIntegerValue(int value);
  bool PackRealValue(double value);
  bool PackStringValue(const char* text);
  bool PackIntegerVariable();
  bool PackRealVariable();
  bool PackStringVariable();
  // The output variables' values into the output words (classes that preset their outputs).
  void PresetOutputValues();
  // Inputs the routine changed, back into their variables where the class flags them.
  void PostsetInputValues();

  // Hooks: the class's own answer where its row names the hook, else the host's.
  bool PresetOutputs() const { return Owns(qz_procedure_row::kPreset) || QZ_ProcedureType::PresetOutputs(); }
  void CreateDerivatives();
  void NegateDerivatives();

  // State of the calls, for the host and the tests.
  bool CallNeeded() const { return m_callNeeded; }
  const double* SavedOutputs() const { return m_savedOutputs; }
  const int64_t* DerivativeRowList() const { return m_derivativeRows; }
  const int64_t* DerivativeColumnList() const { return m_derivativeColumns; }

 protected:
  // The description and the arrays outlive the object; the arrays are not read here, only kept.
  QZ_ProcedureEngine(const QZ_ProcedureDescription& description, const QZ_ProcedureArrays& arrays,
                     QZ_COMPONENTLISTNAME* list);

 private:
  enum class Form { Number, Text, Scalar, Array };

  bool Owns(unsigned hook) const { return (m_description.hooks & hook) != 0; }
  bool DerivativesFromRoutine() const {
    return Owns(qz_procedure_row::kDerivatives) || QZ_ProcedureType::ReturnsDerivatives();
  }
  bool WritesBackInputs() const {
    return Owns(qz_procedure_row::kPostset) || QZ_ProcedureType::PostsetInputs();
  }
  int Rank(int i) const { return m_description.args[i].rank; }
  int TypeCode(int i) const { return m_description.args[i].typeCode; }
  bool IsPostsetInput(int i) const { return i < m_inputs && m_description.args[i].postset; }

  void NextArgument(bool isVariable);
  bool StartArgument(Form form, const char* operation);
  bool CloseArgument(const char* operation);
  bool CompleteList(const char* operation);
  bool Fail(const char* operation, const std::string& message);
  template <class Container>
  void AddEquations(int group, int site, int64_t*& p, int64_t*& q, int& count, Container* container,
                    const char* name, int flag);

  // Both passes are made and the host set up the work array: the object can be called.
  bool Ready() const { return m_argumentStatus >= 0 && !m_countingPass && m_workArray && m_variables; }
  // Words of the work array read as a 64-bit integer, written as one, read as characters.
  int64_t IntegerWord(int64_t w) const {
    int64_t v;
    std::memcpy(&v, m_workArray + w, sizeof v);
    return v;
  }
  void SetIntegerWord(int64_t w, int64_t v) { std::memcpy(m_workArray + w, &v, sizeof v); }
  char* TextWord(int64_t w) { return reinterpret_cast<char*>(m_workArray + w); }
  // Calls f(variable, solver) for every input value in argument order: null for a constant, else
  // each element with whether it is a solver variable (a column of the derivative rows).
  template <class F>
  void WalkInputValues(F f) const;
  void RowsFromBuffer(double* values, int* position) const;
  int FiniteDifferences(double* values, int* position, int result);

  const QZ_ProcedureDescription& m_description;
  const int m_inputs;                           // of the row, read on every call
  const int m_arguments;                        // inputs and outputs
  QZ_COMPONENTLISTNAME* const m_componentList;  // not owned; null unless the class has the hook "list"

  int32_t m_elementCount = 0;    // product of the current array's sizes so far
  int32_t m_dimensionsLeft = 0;  // sizes still expected for the current argument
  int32_t m_dimensionCursor = 0;
  int32_t m_inputDimensionCount = 0;
  int64_t* const m_dimensions;
  int32_t m_argumentIndex = -1;
  int32_t m_workSize = 0;  // in 8-byte words
  int64_t* const m_argumentOffsets;
  double* m_savedOutputs = nullptr;
  bool m_countingPass = true;
  bool* const m_isVariable;
  ConstProcValue* const m_constants;
  int64_t* m_derivativeRows = nullptr;
  int64_t* m_derivativeColumns = nullptr;
  bool m_derivativesStale = true;

  // Checks of the argument list. Elements each argument holds (from the counting pass) and elements
  // still expected for the current one.
  int32_t m_argumentStatus = 0;
  int32_t* const m_argumentElements;
  int64_t m_elementsLeft = 0;
  // A finite-difference pass is running: its perturbed calls write nothing back, since only the
  // perturbed variable is restored after each of them.
  bool m_inFiniteDifferences = false;
};

#include "procedures/procedure_equations.h"
