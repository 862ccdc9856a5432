#include "host/procedure_print.h"

#include <typeinfo>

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

std::string joinArguments(const std::vector<ProcedureArgument>& args, bool outputs,
                          const QZ_Container* root) {
  std::string out = "(";
  bool first = true;
  for (const auto& arg : args) {
    if (arg.output != outputs) continue;
    if (!first) out += ", ";
    out += describeProcedureArgument(arg, root);
    first = false;
  }
  return out + ")";
}

}  // namespace

std::string procedureClassName(const QZ_ProcedureType& proc) {
  std::string name = className(typeid(proc));
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string describeProcedureArgument(const ProcedureArgument& arg, const QZ_Container* root) {
  if (arg.constant) return formatConstant(arg.value);
  // A counting object keeps no elements: its scalars print as "?".
  if (arg.dimensions.empty()) return arg.elements.empty() ? "?" : nameElement(arg.elements.front(), root);
  std::string out = "[";
  for (size_t d = 0; d < arg.dimensions.size(); ++d) {
    if (d) out += "x";
    out += std::to_string(arg.dimensions[d]);
  }
  for (size_t k = 0; k < arg.elements.size(); ++k)
    out += (k ? ", " : ": ") + nameElement(arg.elements[k], root);
  return out + "]";
}

std::string describeProcedure(const QZ_ProcedureType& proc, const QZ_Container* root) {
  const auto args = proc.Arguments();
  return procedureClassName(proc) + " " + proc.RoutineName() + "@" + proc.RoutineLibrary() + " mode " +
         std::to_string(proc.ModeValue()) + " in " + joinArguments(args, false, root) + " out " +
         joinArguments(args, true, root);
}

std::string printProcedureEquation(const QZ_ProcedureEquationType& eq, const QZ_Container* root) {
  std::string out = std::string(eq.EquationName()) + " = ";
  if (!eq.Procedure()) return out + "(no procedure)";
  return out + describeProcedure(*eq.Procedure(), root) + " element " + nameElement(eq.OutputElement(), root);
}

}  // namespace tekmo
