#include "host/procedure_print.h"

#include <typeinfo>

#include "host/equations.h"
#include "host/paths.h"
#include "host/print.h"
#include "host/properties.h"
#include "host/recorder.h"

namespace tekmo {

namespace {

std::string formatConstant(const VXValue& v) {
  switch (v.ValueType()) {
    case vt::Real:
      return formatReal(v.Real());
    case vt::Integer:
      return std::to_string(v.Integer());
    case vt::String:
      return indexText(v.String());
    default:
      return v.Describe();
  }
}

std::string nameElement(const QZ_VarParamProp* var, const QZ_Container* root) {
  return var ? pathOf(*var, root) : "<missing>";
}

// How a description names its elements: made here, or (while the recorder settles) the text kept
// for the element in this settling, which the events of its terms share.
struct ElementNames {
  const QZ_Container* root = nullptr;
  bool kept = false;
  void append(std::string& out, const QZ_VarParamProp* var) const {
    if (kept && var)
      out += recorder().keptText(keepPathText(*var));
    else
      out += nameElement(var, root);
  }
};

// Appends the argument's printed form to out: a call's description is built in one string.
void appendArgument(std::string& out, const ProcedureArgument& arg, const ElementNames& names) {
  if (arg.constant) {
    out += formatConstant(arg.value);
    return;
  }
  // A counting object keeps no elements: its scalars print as "?".
  if (arg.dimensions.empty()) {
    if (arg.elements.empty())
      out += '?';
    else
      names.append(out, arg.elements.front());
    return;
  }
  out += '[';
  for (size_t d = 0; d < arg.dimensions.size(); ++d) {
    if (d) out += 'x';
    out += std::to_string(arg.dimensions[d]);
  }
  for (size_t k = 0; k < arg.elements.size(); ++k) {
    out += k ? ", " : ": ";
    names.append(out, arg.elements[k]);
  }
  out += ']';
}

void appendArguments(std::string& out, const std::vector<ProcedureArgument>& args, bool outputs,
                     const ElementNames& names) {
  out += '(';
  bool first = true;
  for (const auto& arg : args) {
    if (arg.output != outputs) continue;
    if (!first) out += ", ";
    appendArgument(out, arg, names);
    first = false;
  }
  out += ')';
}

}  // namespace

std::string procedureClassName(const QZ_ProcedureType& proc) {
  return withoutNamespaces(className(typeid(proc)));
}

std::string withoutNamespaces(const std::string& className) {
  const size_t colon = className.rfind("::");
  return colon == std::string::npos ? className : className.substr(colon + 2);
}

std::string describeProcedureArgument(const ProcedureArgument& arg, const QZ_Container* root) {
  std::string out;
  appendArgument(out, arg, ElementNames{root});
  return out;
}

namespace {
// Appends the description to out: the call's events keep it after their names, in one text.
void describe(std::string& out, const QZ_ProcedureType& proc, const ElementNames& names) {
  const auto args = proc.Arguments();
  out += procedureClassName(proc);
  out += ' ';
  out += proc.RoutineName();
  out += '@';
  out += proc.RoutineLibrary();
  out += " mode ";
  out += std::to_string(proc.ModeValue());
  out += " in ";
  appendArguments(out, args, false, names);
  out += " out ";
  appendArguments(out, args, true, names);
}
}  // namespace

std::string describeProcedure(const QZ_ProcedureType& proc, const QZ_Container* root) {
  std::string out;
  describe(out, proc, ElementNames{root});
  return out;
}

void appendProcedureSettling(std::string& out, const QZ_ProcedureType& proc) {
  describe(out, proc, ElementNames{nullptr, true});
}

std::string printProcedureEquation(const QZ_ProcedureEquationType& eq, const QZ_Container* root) {
  std::string out = std::string(eq.EquationName()) + " = ";
  if (!eq.Procedure()) return out + "(no procedure)";
  return out + describeProcedure(*eq.Procedure(), root) + " element " + nameElement(eq.OutputElement(), root);
}

}  // namespace tekmo
