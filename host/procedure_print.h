// Printed forms of procedure calls and procedure equations, in the notation of the equation tables:
//   QZProc_PCHAIRX VX55IF_spchrx@Runvex mode 5 in (1.0, P, F_MAX, ..., 0) out (AV("VAPOR"), FV_OVER)
// An array argument prints as [sizes: elements], sizes joined by "x", elements first index fastest
// ("[2x3: ...]", "[0]" when it has none); constants print as constants (1.0, 0, "Countercurrent");
// elements are named relative to root as the equation printers name them.
#pragma once
#include <cstdint>
#include <string>

#include "host/procedure.h"

class QZ_Container;
class QZ_Containable;

namespace tekmo {

// The procedure class's name without namespaces ("QZProc_PCHAIRX").
std::string procedureClassName(const QZ_ProcedureType& proc);
// The same from a class name as tekmo::className gives it.
std::string withoutNamespaces(const std::string& className);

std::string describeProcedureArgument(const ProcedureArgument& arg, const QZ_Container* root = nullptr);

// Class, routine@library, the SetMode integer, the inputs and the outputs.
std::string describeProcedure(const QZ_ProcedureType& proc, const QZ_Container* root = nullptr);
// An object's path from the root, kept by the recorder while it settles (see Recorder::keepText):
// made once in a settling, however many events and calls name it (defined with the equations).
uint32_t keepPathText(const QZ_Containable& object);
// Appends describeProcedure to out while the recorder settles: each element's path is the text kept
// for it.
void appendProcedureSettling(std::string& out, const QZ_ProcedureType& proc);

// "QZ_Eqn767[2_1] = <procedure> element Y("A")": the equation's name, its procedure and the output
// element whose residual it is.
std::string printProcedureEquation(const QZ_ProcedureEquationType& eq, const QZ_Container* root = nullptr);

}  // namespace tekmo
