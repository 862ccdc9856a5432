// The template every procedure class is made from. A class supplies its routine, its library and its
// static argument tables (Self::DimensionCountOf, TypeCodeOf, IsPostsetInput) and may hide host hooks;
// the template carries the machinery: argument passing (procedure_arguments.h) and the procedure
// equations (procedure_equations.h).
//
// A calling model uses two objects per call: a counting object on its stack in SetUpEquations (one
// pass over the argument list, then CountProcedureNonZeros) and an equation object from the heap in
// JacPattern (two passes, each closed by EndArgumentPass, then AddProcedureEquations and Release).
// A list that does not match the class (too many or too few arguments or elements, a constant in an
// output's place, a negative size) is refused: the object records an error, writes nothing more,
// counts and states nothing, and ArgumentStatus() answers kProcedureArgumentError.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/alloc.h"
#include "host/procedure.h"
#include "host/properties.h"

inline constexpr int kProcedureArgumentError = -1;

template <class Self, int InputCountV, int OutputCountV, int DimensionCountV, class HostBase,
          int InterfaceLevel>
class QZ_ProcedureTemplate : public HostBase, public QZ_DynamicProcExtensions {
  static_assert(InputCountV >= 0 && OutputCountV >= 1 && DimensionCountV >= 0, "a procedure has outputs");
  static_assert(InterfaceLevel == 1 || InterfaceLevel == 2 || InterfaceLevel == 4,
                "interface levels are 1, 2, 4");
  static constexpr int kArguments = InputCountV + OutputCountV;

 public:
  QZ_ProcedureTemplate() { m_hostFlag = false; }
  ~QZ_ProcedureTemplate() override {
    MyFree(m_savedOutputs);
    if (m_derivativeRows) MyFree(m_derivativeRows);
    if (m_derivativeColumns) MyFree(m_derivativeColumns);
  }

  static constexpr int InputCount() { return InputCountV; }
  static constexpr int ArgumentCount() { return kArguments; }

  // Accessors; the index is an argument index and is not checked.
  int ConstantInteger(int i) const { return m_constants[i].Integer(); }
  double ConstantReal(int i) const { return m_constants[i].Real(); }
  const char* ConstantString(int i) const { return m_constants[i].String(); }
  int64_t ArgumentOffset(int i) const { return m_argumentOffsets[i] - this->LanguageBaseIndex(); }
  int64_t* ArgumentOffsetEntry(int i) { return &m_argumentOffsets[i]; }
  void SetArgumentOffset(int words) {
    m_argumentOffsets[m_argumentIndex] = static_cast<int64_t>(words) + this->LanguageBaseIndex();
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

 protected:
  using HostBase::m_hostFlag;
  using HostBase::m_inputSolverVariableCount;
  using HostBase::m_inputValueCount;
  using HostBase::m_inputVariableCount;
  using HostBase::m_outputValueCount;
  using HostBase::m_variables;
  using HostBase::m_workArray;

  int32_t m_elementCount = 0;    // product of the current array's sizes so far
  int32_t m_dimensionsLeft = 0;  // sizes still expected for the current argument
  int32_t m_dimensionCursor = 0;
  int32_t m_inputDimensionCount = 0;
  int64_t m_dimensions[DimensionCountV + 1] = {};
  int32_t m_argumentIndex = -1;
  int32_t m_workSize = 0;  // in 8-byte words
  int64_t m_argumentOffsets[kArguments] = {};
  double* m_savedOutputs = nullptr;
  bool m_countingPass = true;
  bool m_isVariable[kArguments] = {};
  ConstProcValue m_constants[InputCountV + 1];
  int64_t* m_derivativeRows = nullptr;
  int64_t* m_derivativeColumns = nullptr;
  bool m_derivativesStale = true;

 private:
  enum class Form { Number, Text, Scalar, Array };

  void NextArgument(bool isVariable);
  bool StartArgument(Form form, const char* operation);
  bool CloseArgument(const char* operation);
  bool CompleteList(const char* operation);
  bool Fail(const char* operation, const std::string& message);
  template <class Container>
  void AddEquations(int group, int site, int64_t*& p, int64_t*& q, int& count, Container* container,
                    const char* name, int flag);

  // Checks of the argument list. Elements each argument holds (from the counting pass) and elements
  // still expected for the current one.
  int32_t m_argumentStatus = 0;
  int32_t m_argumentElements[kArguments] = {};
  int64_t m_elementsLeft = 0;
};

#include "procedures/procedure_arguments.h"
#include "procedures/procedure_equations.h"
