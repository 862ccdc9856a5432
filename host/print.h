// Printers: what an object stated, in the notation of the equation tables. Residuals print with the
// top binary operator bare and every binary operator below it in parentheses ("A - (B + C)");
// functions and lists as neg(x), max(a, b), sum[a, b]; reals as the shortest digits that read back
// to the same value, integers bare.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "host/parse_tree.h"

namespace tekmo {

// Shortest round-trip digits; fixed for 1e-4 <= |x| < 1e16 with at least one decimal (1.0, 0.0001,
// 1000000.0), else an exponent with its sign and two digits at least (1e-05, 1e+30).
std::string formatReal(double x);
std::string formatPath(const Path& path);
std::string formatIndex(const Index& index);
// A whole residual or condition.
std::string printExpression(const Expr& e);

// The text of one stated equation: its residual, or for a procedure equation the routine, the output
// number and its terms (the output element; the input solver variables).
std::string printStated(const StatedEquation& eq, const QZ_Container* root);
std::string printCondition(const ConditionalBlock& block, const QZ_Container* root);
// The same, handed out in pieces as they are made: one residual of a large run prints to hundreds of
// megabytes, which then never stand in memory at once.
using TextPieces = std::function<void(std::string_view)>;
void printStated(const StatedEquation& eq, const QZ_Container* root, const TextPieces& put);
void printCondition(const ConditionalBlock& block, const QZ_Container* root, const TextPieces& put);
std::string printRegisteredItem(const RegisteredItem& item, const QZ_Container* root);

// "index name | offset | residual" per equation; a procedure call's description ("call NAME |
// offset | ...") before its first equation; conditional blocks with their name, condition and both
// branches.
void printEquations(std::ostream& out, const ModelEquations& eqs, const QZ_Container* root);
// "offset | item, item, ..." per entry; a procedure count as its nonzeros; branch ends marked.
void printRegistration(std::ostream& out, const ModelEquations& eqs, const QZ_Container* root);

// "position name class direction description" per registered property; (none) for no description.
void printProperties(std::ostream& out, const QZ_Container& object);
std::string directionName(int direction);

}  // namespace tekmo
