// Argument passing of the procedure engine: a counting pass learns the work-array layout, the
// dimension list, the constants and the counts and ends in the host's FinalizeConstruction; a storing
// pass hands over the same arguments again and fills the variable list. Array elements come with the
// first index varying fastest.
#include <limits>
#include <string>

#include "procedures/procedure_engine.h"
#include "procedures/var_param_cast.h"

namespace {

// Checks each argument a caller hands over against the class's declared form, and keeps the
// layout, the counts and the variable list that the routine call later works from. Every argument
// begins in StartArgument, which closes the one before it; sizes and elements then belong to the
// argument in progress. Arguments come in declared order, inputs before outputs, an array's sizes
// before its elements, and EndArgumentPass ends each pass. The first error sets a status that the
// adding methods test on entry, so the rest of the list is ignored.
std::string argumentText(int i) { return "argument " + std::to_string(i); }

}  // namespace

// Returns false so that a check can report and give up in one return statement. Nothing here
// resets the status, so a failed object stays failed through both passes.
bool QZ_ProcedureEngine::Fail(const char* operation, const std::string& message) {
  m_argumentStatus = kProcedureArgumentError;
  ReportError(operation, message);
  return false;
}

// The argument in progress must have had all its sizes and elements.
bool QZ_ProcedureEngine::CloseArgument(const char* operation) {
  const int i = m_argumentIndex;
  // An index of -1 means no argument has begun, and a constant was complete when it was added, so
  // neither has anything left to hand over.
  if (i < 0 || !m_isVariable[i]) return true;
  // Sizes can be short in the counting pass alone: the storing pass ignores AddArrayDimension and
  // does not reload m_dimensionsLeft.
  if (m_countingPass && m_dimensionsLeft > 0)
    return Fail(operation, "argument " + std::to_string(i) + " is missing " +
                               std::to_string(m_dimensionsLeft) + " of its " + std::to_string(Rank(i)) +
                               " dimension sizes");
  if (m_elementsLeft > 0)
    return Fail(operation, "argument " + std::to_string(i) + " is missing " + std::to_string(m_elementsLeft) +
                               " of its " + std::to_string(m_argumentElements[i]) + " elements");
  return true;
}

// Closes the last argument, which no later StartArgument would do, then checks the index: a class
// of 5 arguments must stand at index 4.
bool QZ_ProcedureEngine::CompleteList(const char* operation) {
  if (m_argumentStatus < 0 || !CloseArgument(operation)) return false;
  if (m_argumentIndex != m_arguments - 1)
    return Fail(operation, "the argument list has " + std::to_string(m_argumentIndex + 1) +
                               " arguments; the class takes " + std::to_string(m_arguments));
  return true;
}

// Checks that the next argument may be of this form, then starts it.
bool QZ_ProcedureEngine::StartArgument(Form form, const char* operation) {
  if (m_argumentStatus < 0 || !CloseArgument(operation)) return false;
  const int i = m_argumentIndex + 1;
  if (i >= m_arguments)
    return Fail(operation, "more arguments than the class takes (" + std::to_string(m_arguments) + ")");
  const std::string arg = argumentText(i);
  const bool variable = form == Form::Scalar || form == Form::Array;
  const int dims = Rank(i);
  const int type = TypeCode(i);
  if (!variable && i >= m_inputs) return Fail(operation, arg + " is an output and cannot be a constant");
  if (form == Form::Array && dims == 0) return Fail(operation, arg + " is a scalar, not an array");
  if (form != Form::Array && dims != 0)
    return Fail(operation, arg + " is an array of " + std::to_string(dims) + " dimensions");
  if (form == Form::Text && type != 5) return Fail(operation, arg + " is a number, not a text");
  if (form == Form::Number && type == 5) return Fail(operation, arg + " is a text, not a number");
  // The first pass fixed the layout, so an argument counted as a constant cannot come back as a
  // variable. A constant's value is not compared and may differ.
  if (!m_countingPass && m_isVariable[i] != variable)
    return Fail(operation, arg + " is passed differently from the counting pass");
  // Tested by subtraction, since adding first could pass the 32-bit limit. An array's words are
  // known only after its last size, so AddArrayDimension makes the same test for arrays.
  if (m_countingPass && dims == 0 &&
      m_workSize > std::numeric_limits<int32_t>::max() - (TypeSize(type) + 7) / 8)
    return Fail(operation, "the work array would exceed its largest size");

  NextArgument(variable);
  if (m_countingPass)
    m_argumentElements[i] = variable && dims == 0 ? 1 : 0;  // an array's count follows its sizes
  // In the storing pass this reloads the count learned earlier, so elements may follow
  // BeginArrayArgument without any sizes.
  m_elementsLeft = m_argumentElements[i];
  return true;
}

void QZ_ProcedureEngine::NextArgument(bool isVariable) {
  const int i = ++m_argumentIndex;
  m_isVariable[i] = isVariable;
  if (!m_countingPass) return;
  // The offset is taken before the argument's own words are added. A scalar adds them just below,
  // rounded up to 8-byte words: a 4-byte value takes (4 + 7) / 8 = 1 word.
  SetArgumentOffset(m_workSize);
  m_dimensionsLeft = Rank(i);
  if (m_dimensionsLeft != 0)
    m_elementCount = 1;
  else
    m_workSize += (TypeSize(TypeCode(i)) + 7) / 8;
  // At the first output the cursor equals the number of sizes the inputs own; CallRoutine adds it
  // to m_dimensions to find the outputs' sizes.
  if (i == m_inputs) m_inputDimensionCount = m_dimensionCursor;
}

void QZ_ProcedureEngine::BeginArrayArgument() { StartArgument(Form::Array, "BeginArrayArgument"); }

void QZ_ProcedureEngine::AddVariableArgument(QZ_VarParamProp* var) {
  // A scalar is an argument of one element, added through the object's own table.
  if (StartArgument(Form::Scalar, "AddVariableArgument")) AddArrayElement(var);
}

void QZ_ProcedureEngine::AddConstantArgument(double x) {
  if (!StartArgument(Form::Number, "AddConstantArgument")) return;
  // A constant counts as an input value but not as an input variable, so it takes no slot in
  // m_variables.
  ++m_inputValueCount;
  m_constants[m_argumentIndex] = x;
}

void QZ_ProcedureEngine::AddConstantArgument(QZ_IntegerSetIter& it) {
  if (!StartArgument(Form::Number, "AddConstantArgument")) return;
  ++m_inputValueCount;
  m_constants[m_argumentIndex] = it.Integer();
}

void QZ_ProcedureEngine::AddConstantArgument(int x) {
  if (!StartArgument(Form::Number, "AddConstantArgument")) return;
  ++m_inputValueCount;
  m_constants[m_argumentIndex] = x;
}

void QZ_ProcedureEngine::AddConstantArgument(QZ_StringSetIter& it) {
  if (!StartArgument(Form::Text, "AddConstantArgument")) return;
  ++m_inputValueCount;
  m_constants[m_argumentIndex] = it.String();  // copied: the iterator's text dies with it
}

void QZ_ProcedureEngine::AddConstantArgument(const char* text) {
  if (!StartArgument(Form::Text, "AddConstantArgument")) return;
  ++m_inputValueCount;
  m_constants[m_argumentIndex] = text;
}

void QZ_ProcedureEngine::AddArrayDimension(int size) {
  if (m_argumentStatus < 0 || !m_countingPass) return;  // the storing pass keeps the counted layout
  const int i = m_argumentIndex;
  // The last test refuses a size beyond the declared rank before it is written to m_dimensions.
  if (i < 0 || !m_isVariable[i] || m_dimensionsLeft <= 0) {
    Fail("AddArrayDimension", "argument " + std::to_string(i) + " has no further dimension");
    return;
  }
  if (size < 0) {
    Fail("AddArrayDimension",
         "argument " + std::to_string(i) + " has the negative size " + std::to_string(size));
    return;
  }
  m_dimensions[m_dimensionCursor++] = size;
  --m_dimensionsLeft;
  // Multiplied in 64 bits, so two sizes of 100000 give 10000000000 and are refused instead of
  // wrapping.
  const int64_t elements = static_cast<int64_t>(m_elementCount) * size;
  if (elements > std::numeric_limits<int32_t>::max()) {
    Fail("AddArrayDimension", "argument " + std::to_string(i) + " has too many elements");
    return;
  }
  // A zero size makes the whole count zero; such an array takes no elements and still closes as
  // complete.
  m_elementCount = static_cast<int32_t>(elements);
  if (m_dimensionsLeft > 0) return;

  // The shape is complete: the array's words follow, one extra per string element when the
  // routine's language asks for it.
  const int type = TypeCode(i);
  // The array is rounded up as one block, not per element: three 4-byte elements take (12 + 7) / 8
  // = 2 words.
  int64_t words = (static_cast<int64_t>(TypeSize(type)) * elements + 7) / 8;
  if (type == 5 && !IsFortran()) words += elements;
  if (words > std::numeric_limits<int32_t>::max() - m_workSize) {
    Fail("AddArrayDimension", "the work array would exceed its largest size");
    return;
  }
  m_workSize += static_cast<int32_t>(words);
  m_argumentElements[i] = m_elementCount;
  m_elementsLeft = m_elementCount;
}

void QZ_ProcedureEngine::AddArrayElement(QZ_VarParamProp* var) {
  if (m_argumentStatus < 0) return;
  const int i = m_argumentIndex;
  if (i < 0 || !m_isVariable[i]) {
    Fail("AddArrayElement", argumentText(i) + " takes no elements");
    return;
  }
  if (m_countingPass && m_dimensionsLeft > 0) {
    Fail("AddArrayElement", argumentText(i) + " has an element before all its dimension sizes");
    return;
  }
  if (m_elementsLeft <= 0) {
    Fail("AddArrayElement", argumentText(i) + " has more elements than its sizes give (" +
                                std::to_string(m_argumentElements[i]) + ")");
    return;
  }
  if (!var) {
    Fail("AddArrayElement", argumentText(i) + " has a missing element");
    return;
  }
  // Procedure equations name every output element as a variable term.
  if (i >= m_inputs && !qz_procedure_cast::asVarParam(*var)) {
    Fail("AddArrayElement", argumentText(i) + " is an output and its element is not a variable");
    return;
  }
  --m_elementsLeft;

  if (i < m_inputs) {
    if (m_countingPass) {
      // Counted in the first pass alone, because EndArgumentPass does not clear this count for the
      // second.
      if (var->IsSolverVariable()) ++m_inputSolverVariableCount;
    } else {
      // The count restarts at 0 for the storing pass, so it is also the next free slot.
      m_variables[m_inputVariableCount] = var;
    }
    ++m_inputVariableCount;
    ++m_inputValueCount;
  } else {
    // Outputs follow the inputs in one list. All inputs are in by now, so the base is fixed: with
    // 3 input variables the second output element goes to slot 1 + 3 = 4.
    if (!m_countingPass) m_variables[m_outputValueCount + m_inputVariableCount] = var;
    ++m_outputValueCount;
  }
}

void QZ_ProcedureEngine::EndArgumentPass() {
  if (m_argumentStatus < 0) return;
  if (!m_countingPass) {
    CompleteList("EndArgumentPass");  // the storing pass changes nothing; a short one is an error
    return;
  }
  if (!CompleteList("EndArgumentPass")) return;
  CreateDerivatives();
  const int64_t firstOutputWord = ArgumentOffset(m_inputs);
  FinalizeConstruction(static_cast<int>(firstOutputWord), m_workSize);
  if (!m_workArray || !m_variables) {
    m_argumentStatus = kProcedureArgumentError;  // the host has reported the allocation
    return;
  }
  // Clears just what the storing pass counts again. The sizes, element counts and work size stay,
  // since that pass no longer computes them.
  m_inputValueCount = 0;
  m_outputValueCount = 0;
  m_inputVariableCount = 0;
  m_argumentIndex = -1;
  m_countingPass = false;
}

std::vector<tekmo::ProcedureArgument> QZ_ProcedureEngine::Arguments() const {
  std::vector<tekmo::ProcedureArgument> out;
  // During the counting pass the result holds shapes and constants but no elements; right after it
  // the index is -1 and the result is empty.
  const bool stored = !m_countingPass && m_variables;
  int dimension = 0;
  int64_t inputEntry = 0, outputEntry = 0;
  for (int i = 0; i <= m_argumentIndex && i < m_arguments; ++i) {
    tekmo::ProcedureArgument arg;
    arg.output = i >= m_inputs;
    arg.constant = !m_isVariable[i];
    arg.typeCode = TypeCode(i);
    if (arg.constant) {
      arg.value = m_constants[i].Value();
    } else {
      // One cursor runs through the flat size list for all arguments; its bound stops the loop in
      // an array whose sizes are still arriving.
      for (int k = 0; k < Rank(i) && dimension < m_dimensionCursor; ++k)
        arg.dimensions.push_back(m_dimensions[dimension++]);
      if (stored) {
        int64_t& entry = arg.output ? outputEntry : inputEntry;
        const int64_t first = arg.output ? m_inputVariableCount : 0;
        // The limits are the numbers stored so far, so a call in the middle of the storing pass
        // does not read unfilled slots.
        const int64_t limit = arg.output ? m_outputValueCount : m_inputVariableCount;
        for (int n = 0; n < m_argumentElements[i] && entry < limit; ++n)
          arg.elements.push_back(m_variables[first + entry++]);
      }
    }
    out.push_back(std::move(arg));
  }
  return out;
}
