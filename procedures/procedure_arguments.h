// Argument passing of the procedure template: a counting pass learns the work-array layout, the
// dimension list, the constants and the counts and ends in the host's FinalizeConstruction; a storing
// pass hands over the same arguments again and fills the variable list. Array elements come with the
// first index varying fastest.
#pragma once
#include <limits>
#include <string>

#include "procedures/procedure_template.h"

// Runs the two argument passes for a class template that knows its argument counts at compile time
// and asks Self for each argument's rank and type code. StartArgument opens an argument once the
// previous one is complete, and the adding methods then fill it. The first pass builds offsets and
// sizes; EndArgumentPass hands the totals to the host and rewinds, and the second pass puts the
// variables into the slots so fixed. Both passes must therefore bring the same arguments in the
// same order.
#define QZ_PROC_TEMPLATE_HEAD template <class Self, int In, int Out, int Dims, class Host, int Level>
// The arguments must keep the order of the parameters in the head above, so the two macros change
// together. Both are undefined at the end and do not reach the files that include this one.
#define QZ_PROC_TEMPLATE QZ_ProcedureTemplate<Self, In, Out, Dims, Host, Level>

QZ_PROC_TEMPLATE_HEAD
bool QZ_PROC_TEMPLATE::Fail(const char* operation, const std::string& message) {
  m_argumentStatus = kProcedureArgumentError;
  // The explicit this-> puts off the lookup of the name until the template is instantiated, when
  // the members of a dependent base are known.
  this->ReportError(operation, message);
  return false;
}

// The argument in progress must have had all its sizes and elements.
QZ_PROC_TEMPLATE_HEAD
bool QZ_PROC_TEMPLATE::CloseArgument(const char* operation) {
  const int i = m_argumentIndex;
  // The index test comes first because it guards the array access: before the first argument the
  // index is -1.
  if (i < 0 || !m_isVariable[i]) return true;
  if (m_countingPass && m_dimensionsLeft > 0)
    return Fail(operation, "argument " + std::to_string(i) + " is missing " +
                               std::to_string(m_dimensionsLeft) + " of its " +
                               std::to_string(Self::DimensionCountOf(i)) + " dimension sizes");
  // Covers scalars too, which owe one element, and in the storing pass it compares against the
  // count learned in the first.
  if (m_elementsLeft > 0)
    return Fail(operation, "argument " + std::to_string(i) + " is missing " + std::to_string(m_elementsLeft) +
                               " of its " + std::to_string(m_argumentElements[i]) + " elements");
  return true;
}

QZ_PROC_TEMPLATE_HEAD
bool QZ_PROC_TEMPLATE::CompleteList(const char* operation) {
  if (m_argumentStatus < 0 || !CloseArgument(operation)) return false;
  // The index is that of the last argument begun, so with kArguments = 4 a full list ends at 3;
  // the message adds 1 to report a count.
  if (m_argumentIndex != kArguments - 1)
    return Fail(operation, "the argument list has " + std::to_string(m_argumentIndex + 1) +
                               " arguments; the class takes " + std::to_string(kArguments));
  return true;
}

// Checks that the next argument may be of this form, then starts it.
QZ_PROC_TEMPLATE_HEAD
bool QZ_PROC_TEMPLATE::StartArgument(Form form, const char* operation) {
  // The previous argument is closed before anything else, because once the index and the remaining
  // counts move on, a shortage in it can no longer be seen.
  if (m_argumentStatus < 0 || !CloseArgument(operation)) return false;
  const int i = m_argumentIndex + 1;
  if (i >= kArguments)
    return Fail(operation, "more arguments than the class takes (" + std::to_string(kArguments) + ")");
  const std::string arg = "argument " + std::to_string(i);
  const bool variable = form == Form::Scalar || form == Form::Array;
  const int dims = Self::DimensionCountOf(i);
  const int type = Self::TypeCodeOf(i);
  // Inputs take the indexes 0 to In - 1; with In = 3, argument 3 is the first output and has to be
  // a variable.
  if (!variable && i >= In) return Fail(operation, arg + " is an output and cannot be a constant");
  if (form == Form::Array && dims == 0) return Fail(operation, arg + " is a scalar, not an array");
  if (form != Form::Array && dims != 0)
    return Fail(operation, arg + " is an array of " + std::to_string(dims) + " dimensions");
  // Type code 5 stands for text. These two checks concern constants; a variable's type is not
  // compared here.
  if (form == Form::Text && type != 5) return Fail(operation, arg + " is a number, not a text");
  if (form == Form::Number && type == 5) return Fail(operation, arg + " is a text, not a number");
  // A change of form would shift every later slot of the variable list, which the first pass has
  // already sized.
  if (!m_countingPass && m_isVariable[i] != variable)
    return Fail(operation, arg + " is passed differently from the counting pass");
  if (m_countingPass && dims == 0 &&
      m_workSize > std::numeric_limits<int32_t>::max() - (Host::TypeSize(type) + 7) / 8)
    return Fail(operation, "the work array would exceed its largest size");

  NextArgument(variable);
  if (m_countingPass)
    m_argumentElements[i] = variable && dims == 0 ? 1 : 0;  // an array's count follows its sizes
  // A scalar owes 1 element and a constant none. An array owes 0 until its last size arrives in
  // the counting pass, and its full count at once in the storing pass.
  m_elementsLeft = m_argumentElements[i];
  return true;
}

QZ_PROC_TEMPLATE_HEAD
void QZ_PROC_TEMPLATE::NextArgument(bool isVariable) {
  const int i = ++m_argumentIndex;
  m_isVariable[i] = isVariable;
  if (!m_countingPass) return;
  // The running total is this argument's first word. It is right for the next argument as well,
  // because CloseArgument lets none begin before an array's sizes, and so its words, are in.
  SetArgumentOffset(m_workSize);
  m_dimensionsLeft = Self::DimensionCountOf(i);
  if (m_dimensionsLeft != 0)
    m_elementCount = 1;
  else
    m_workSize += (Host::TypeSize(Self::TypeCodeOf(i)) + 7) / 8;
  // Reached when the first output begins and before its sizes are added, so the cursor holds the
  // number of sizes that belong to inputs.
  if (i == In) m_inputDimensionCount = m_dimensionCursor;
}

QZ_PROC_TEMPLATE_HEAD
void QZ_PROC_TEMPLATE::BeginArrayArgument() { StartArgument(Form::Array, "BeginArrayArgument"); }

QZ_PROC_TEMPLATE_HEAD
void QZ_PROC_TEMPLATE::AddVariableArgument(QZ_VarParamProp* var) {
  // A scalar is an argument of one element, added through the object's own table.
  if (StartArgument(Form::Scalar, "AddVariableArgument")) AddArrayElement(var);
}

QZ_PROC_TEMPLATE_HEAD
void QZ_PROC_TEMPLATE::AddConstantArgument(double x) {
  if (!StartArgument(Form::Number, "AddConstantArgument")) return;
  // Constants raise the value count but not the variable count: one constant and an array of 3
  // give 4 input values and 3 input variables.
  ++m_inputValueCount;
  m_constants[m_argumentIndex] = x;
}

QZ_PROC_TEMPLATE_HEAD
void QZ_PROC_TEMPLATE::AddConstantArgument(QZ_IntegerSetIter& it) {
  if (!StartArgument(Form::Number, "AddConstantArgument")) return;
  ++m_inputValueCount;
  m_constants[m_argumentIndex] = it.Integer();
}

QZ_PROC_TEMPLATE_HEAD
void QZ_PROC_TEMPLATE::AddConstantArgument(int x) {
  if (!StartArgument(Form::Number, "AddConstantArgument")) return;
  ++m_inputValueCount;
  m_constants[m_argumentIndex] = x;
}

QZ_PROC_TEMPLATE_HEAD
void QZ_PROC_TEMPLATE::AddConstantArgument(QZ_StringSetIter& it) {
  if (!StartArgument(Form::Text, "AddConstantArgument")) return;
  ++m_inputValueCount;
  m_constants[m_argumentIndex] = it.String();  // copied: the iterator's text dies with it
}

QZ_PROC_TEMPLATE_HEAD
void QZ_PROC_TEMPLATE::AddConstantArgument(const char* text) {
  if (!StartArgument(Form::Text, "AddConstantArgument")) return;
  ++m_inputValueCount;
  m_constants[m_argumentIndex] = text;
}

QZ_PROC_TEMPLATE_HEAD
void QZ_PROC_TEMPLATE::AddArrayDimension(int size) {
  if (m_argumentStatus < 0 || !m_countingPass) return;  // the storing pass keeps the counted layout
  const int i = m_argumentIndex;
  if (i < 0 || !m_isVariable[i] || m_dimensionsLeft <= 0) {
    Fail("AddArrayDimension", "argument " + std::to_string(i) + " has no further dimension");
    return;
  }
  if (size < 0) {
    Fail("AddArrayDimension",
         "argument " + std::to_string(i) + " has the negative size " + std::to_string(size));
    return;
  }
  // The sizes of all arguments lie one after another in a single list, in the order they arrive.
  m_dimensions[m_dimensionCursor++] = size;
  --m_dimensionsLeft;
  // The running product starts at 1 in NextArgument, so sizes 2 and 3 take it to 2 and then 6. It
  // is formed in 64 bits to let the limit be tested before narrowing.
  const int64_t elements = static_cast<int64_t>(m_elementCount) * size;
  if (elements > std::numeric_limits<int32_t>::max()) {
    Fail("AddArrayDimension", "argument " + std::to_string(i) + " has too many elements");
    return;
  }
  m_elementCount = static_cast<int32_t>(elements);
  if (m_dimensionsLeft > 0) return;

  // The shape is complete: the array's words follow, one extra per string element when the
  // routine's language asks for it.
  const int type = Self::TypeCodeOf(i);
  // Bytes are rounded up to 8-byte words for the array as a whole. Five 4-byte elements take (20 +
  // 7) / 8 = 3 words; three texts of 8 bytes take 3, or 6 with the extra word each.
  int64_t words = (static_cast<int64_t>(Host::TypeSize(type)) * elements + 7) / 8;
  if (type == 5 && !this->IsFortran()) words += elements;
  // The room left is compared, not the sum, so the test itself cannot overflow.
  if (words > std::numeric_limits<int32_t>::max() - m_workSize) {
    Fail("AddArrayDimension", "the work array would exceed its largest size");
    return;
  }
  m_workSize += static_cast<int32_t>(words);
  m_argumentElements[i] = m_elementCount;
  m_elementsLeft = m_elementCount;
}

QZ_PROC_TEMPLATE_HEAD
void QZ_PROC_TEMPLATE::AddArrayElement(QZ_VarParamProp* var) {
  if (m_argumentStatus < 0) return;
  const int i = m_argumentIndex;
  const std::string arg = "argument " + std::to_string(i);
  if (i < 0 || !m_isVariable[i]) {
    Fail("AddArrayElement", arg + " takes no elements");
    return;
  }
  if (m_countingPass && m_dimensionsLeft > 0) {
    Fail("AddArrayElement", arg + " has an element before all its dimension sizes");
    return;
  }
  // Keeps the storing pass within the entries counted for this argument. It also refuses a second
  // element for a scalar.
  if (m_elementsLeft <= 0) {
    Fail("AddArrayElement",
         arg + " has more elements than its sizes give (" + std::to_string(m_argumentElements[i]) + ")");
    return;
  }
  if (!var) {
    Fail("AddArrayElement", arg + " has a missing element");
    return;
  }
  // Procedure equations name every output element as a variable term.
  if (i >= In && !dynamic_cast<QZ_VarParam*>(var)) {
    Fail("AddArrayElement", arg + " is an output and its element is not a variable");
    return;
  }
  // Reached after all checks have passed, so a refused element changes none of the counts.
  --m_elementsLeft;

  if (i < In) {
    if (m_countingPass) {
      // The rewind in EndArgumentPass leaves this count alone, so adding to it in both passes
      // would double it.
      if (var->IsSolverVariable()) ++m_inputSolverVariableCount;
    } else {
      m_variables[m_inputVariableCount] = var;
    }
    ++m_inputVariableCount;
    ++m_inputValueCount;
  } else {
    // The output base is the final number of input variables, since no input can follow an output.
    // With 2 input variables the first output element goes to slot 0 + 2 = 2.
    if (!m_countingPass) m_variables[m_outputValueCount + m_inputVariableCount] = var;
    ++m_outputValueCount;
  }
}

QZ_PROC_TEMPLATE_HEAD
void QZ_PROC_TEMPLATE::EndArgumentPass() {
  if (m_argumentStatus < 0) return;
  if (!m_countingPass) {
    CompleteList("EndArgumentPass");  // the storing pass changes nothing; a short one is an error
    return;
  }
  if (!CompleteList("EndArgumentPass")) return;
  // The cast needs Self to derive from this template. The call comes after the list is known to be
  // complete and before the host is given the sizes.
  static_cast<Self*>(this)->CreateDerivatives();
  // The first output's offset equals the number of words that the inputs take.
  const int64_t firstOutputWord = ArgumentOffset(In);
  this->FinalizeConstruction(static_cast<int>(firstOutputWord), m_workSize);
  if (!m_workArray || !m_variables) {
    m_argumentStatus = kProcedureArgumentError;  // the host has reported the allocation
    return;
  }
  // The storing pass counts these again from zero and uses them as slot numbers. The layout from
  // the first pass is kept.
  m_inputValueCount = 0;
  m_outputValueCount = 0;
  m_inputVariableCount = 0;
  m_argumentIndex = -1;
  m_countingPass = false;
}

QZ_PROC_TEMPLATE_HEAD
std::vector<tekmo::ProcedureArgument> QZ_PROC_TEMPLATE::Arguments() const {
  std::vector<tekmo::ProcedureArgument> out;
  // Elements are listed only once the storing pass has begun; before that, shapes and constants
  // alone are available.
  const bool stored = !m_countingPass && m_variables;
  int dimension = 0;
  int64_t inputEntry = 0, outputEntry = 0;
  for (int i = 0; i <= m_argumentIndex && i < kArguments; ++i) {
    tekmo::ProcedureArgument arg;
    arg.output = i >= In;
    arg.constant = !m_isVariable[i];
    arg.typeCode = Self::TypeCodeOf(i);
    if (arg.constant) {
      arg.value = m_constants[i].Value();
    } else {
      // Constants are scalars and own no sizes, so skipping them leaves the shared cursor at the
      // right place for the next array.
      for (int k = 0; k < Self::DimensionCountOf(i) && dimension < m_dimensionCursor; ++k)
        arg.dimensions.push_back(m_dimensions[dimension++]);
      if (stored) {
        // The reference picks which counter moves on, so inputs and outputs each keep their own
        // place across arguments.
        int64_t& entry = arg.output ? outputEntry : inputEntry;
        const int64_t first = arg.output ? m_inputVariableCount : 0;
        // Bounded by what is stored so far, which allows a call before the storing pass has
        // finished.
        const int64_t limit = arg.output ? m_outputValueCount : m_inputVariableCount;
        for (int n = 0; n < m_argumentElements[i] && entry < limit; ++n)
          arg.elements.push_back(m_variables[first + entry++]);
      }
    }
    out.push_back(std::move(arg));
  }
  return out;
}

#undef QZ_PROC_TEMPLATE_HEAD
#undef QZ_PROC_TEMPLATE
