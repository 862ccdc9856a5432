// Procedure equations of the procedure engine: one equation per output element, counted in
// SetUpEquations (CountProcedureNonZeros) and stated in JacPattern (AddProcedureEquations). Each
// equation's terms are its output element, then every input element that is a solver variable.
#include <charconv>
#include <string>
#include <vector>

#include "host/model.h"
#include "procedures/procedure_engine.h"
#include "procedures/var_param_cast.h"

int64_t QZ_ProcedureEngine::CountProcedureNonZeros(QZ_StructureType* container, int group, int& count) {
  return CountProcedureNonZeros(static_cast<QZ_ModelType*>(container), group, count);
}

int64_t QZ_ProcedureEngine::CountProcedureNonZeros(QZ_ModelType* container, int group, int& count) {
  if (!CompleteList("CountProcedureNonZeros")) return m_argumentStatus;
  if (!container) {
    Fail("CountProcedureNonZeros", "no container for the group limits");
    return m_argumentStatus;
  }
  container->SetGroupLimits(group);
  if (m_outputValueCount == 0) RecordCallWithoutEquations(group, "");
  count += static_cast<int>(m_outputValueCount);
  return m_outputValueCount * (static_cast<int64_t>(m_inputSolverVariableCount) + 1);
}

void QZ_ProcedureEngine::AddProcedureEquations(int group, int site, int64_t*& p, int64_t*& q, int& count,
                                               QZ_StructureTypeEx* container, const char* name, int flag) {
  AddEquations(group, site, p, q, count, container, name, flag);
}

void QZ_ProcedureEngine::AddProcedureEquations(int group, int site, int64_t*& p, int64_t*& q, int& count,
                                               QZ_ModelTypeEx* container, const char* name, int flag) {
  AddEquations(group, site, p, q, count, container, name, flag);
}

template <class Container>
void QZ_ProcedureEngine::AddEquations(int group, int site, int64_t*& p, int64_t*& q, int& count,
                                      Container* container, const char* name, int flag) {
  if (m_argumentStatus < 0) return;
  if (m_countingPass) {
    Fail("AddProcedureEquations", "the equations need both passes over the argument list");
    return;
  }
  if (!CompleteList("AddProcedureEquations")) return;
  if (!container) {
    Fail("AddProcedureEquations", "no container for the equations");
    return;
  }
  // Every term names a variable; an input that answers as a solver variable must be one.
  auto term = [&](QZ_VarParam* v, int e) {
    if (!v) return Fail("AddProcedureEquations", "a solver-variable input is not a variable");
    container->AddTerm(*v, p, q, e);
    return true;
  };
  // Each solver-variable input is a term of every output element's equation: found and cast once,
  // not once per equation (null: one that is no variable).
  std::vector<QZ_VarParam*> inputs;
  for (int32_t k = 0; k < m_inputVariableCount; ++k)
    if (m_variables[k]->IsSolverVariable()) inputs.push_back(qz_procedure_cast::asVarParam(*m_variables[k]));

  // "[output]" or "[output_element]", written in place for each equation.
  char suffix[48] = {};
  suffix[0] = '[';
  char* const suffixEnd = suffix + sizeof suffix - 2;  // room for "]" and the terminating zero
  int sequence = 1;
  int dimension = m_inputDimensionCount;
  QZ_VarParamProp** output = m_variables + m_inputVariableCount;
  for (int i = m_inputs; i < m_arguments; ++i) {
    char* const number = std::to_chars(suffix + 1, suffixEnd, i - m_inputs + 1).ptr;
    int64_t elements = 1;
    const int dims = Rank(i);
    for (int k = 0; k < dims; ++k) elements *= m_dimensions[dimension++];
    for (int64_t l = 1; l <= elements; ++l) {
      char* end = number;
      if (dims > 0) {
        *end++ = '_';
        end = std::to_chars(end, suffixEnd, l).ptr;
      }
      end[0] = ']';
      end[1] = '\0';
      auto* equation = new (std::nothrow)
          QZ_ProcedureEquationType(this, sequence, site, container, name, count, flag, suffix);
      if (!equation) {
        Fail("AddProcedureEquations", "no memory for a procedure equation");
        return;
      }
      ++sequence;
      container->AddEquation(equation, count, group);
      const int e = count - 1;
      container->AddProcExpression(this, sequence - 1, e, name);
      // The storing pass took only outputs that are variables or parameters (AddArrayElement).
      if (!term(static_cast<QZ_VarParam*>(*output++), e)) return;
      for (QZ_VarParam* input : inputs)
        if (!term(input, e)) return;
    }
  }
  if (m_outputValueCount == 0) RecordCallWithoutEquations(group, name);
  container->AddProcCall(m_outputValueCount != 0 ? this : nullptr, group);
}
