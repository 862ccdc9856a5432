// Write-back of inputs after a successful call: for each input the class flags, the values the routine
// left in the input words go back into the variables that differ, and the host's update controller
// hears of each. Constants own no variable entry and are passed over whatever their flag says;
// properties that are not solver variables keep their values. A default-assigned property takes the
// value through Assign, any other through SetCurrentValue; integers go back as doubles.
#include <cstring>

#include "host/values.h"
#include "procedures/procedure_engine.h"

void QZ_ProcedureEngine::PostsetInputValues() {
  m_dimensionCursor = 0;
  m_variableCursor = m_variables;
  QZ_Value value(0.0, 1040187392u);
  QZ_IncrementalUpdate* controller = UpdateController();
  auto write = [&](QZ_VarParamProp* var, auto newValue) {
    if (var->IsDefaultAssignment()) {
      value.ResetValue(newValue);
      var->Assign(&value);
    } else {
      var->SetCurrentValue(newValue);
    }
    if (controller) controller->NotifyValueChange(var, 0);
  };

  for (m_argumentIndex = 0; m_argumentIndex < m_inputs; ++m_argumentIndex) {
    const int i = m_argumentIndex;
    int64_t elements = 1;
    for (int k = 0; k < Rank(i); ++k) elements *= m_dimensions[m_dimensionCursor++];
    if (!IsVariableArgument(i)) continue;  // a constant owns no entry in the variable list
    if (!IsPostsetInput(i)) {
      m_variableCursor += elements;
      continue;
    }
    const int64_t w = ArgumentOffset(i);
    switch (TypeCode(i)) {
      case 2:
      case 3:
        for (int64_t e = 0; e < elements; ++e) {
          QZ_VarParamProp* var = *m_variableCursor++;
          const int64_t cell = IntegerWord(w + e);
          if (var->IsSolverVariable() && static_cast<int64_t>(var->Integer()) != cell)
            write(var, static_cast<double>(cell));
        }
        break;
      case 4:
        for (int64_t e = 0; e < elements; ++e) {
          QZ_VarParamProp* var = *m_variableCursor++;
          const double cell = m_workArray[w + e];
          if (var->IsSolverVariable() && !(var->Real() == cell)) write(var, cell);
        }
        break;
      case 5: {
        char text[41];
        text[40] = '\0';
        const char* field = TextWord(w);
        for (int64_t e = 0; e < elements; ++e, field += 40) {
          text[0] = '\0';
          std::strncpy(text, field, 40);
          for (int k = 40; k >= 0 && (text[k] == '\0' || text[k] == ' '); --k) text[k] = '\0';
          QZ_VarParamProp* var = *m_variableCursor++;
          if (text[0] == '\0' || !var->IsSolverVariable()) continue;
          const char* current = var->String();
          if (!current || std::strcmp(current, text) == 0) continue;
          write(var, static_cast<const char*>(text));
        }
        break;
      }
      default:
        break;  // packing passes such an input over too
    }
  }
  m_dimensionCursor = 0;
  m_argumentIndex = 0;
}
