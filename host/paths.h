// Printed names of properties, as the equation tables write them: T, Z("A"), M(1).T,
// IN_F.CONNECTION("S1").F, $X for a time derivative, T.UPPER for a facet. Names are built from the
// registration (a property's name and the container it is registered in) and from the label that an
// array gives each element it makes (QZ_Containable::setElementLabel).
#pragma once
#include <string>
#include <string_view>

class QZ_Containable;
class QZ_Container;

namespace tekmo {

// The name of object relative to root. An object in root's tree but outside root prints as ^ and its
// name from the top of the tree; an object of another tree prints by its own name from the top of
// that tree (a flowsheet global: EPS), after the flowsheet's name for it when that top is a global
// structure (S1.X("R1").T). A null root names everything from the top of its tree.
std::string pathOf(const QZ_Containable& object, const QZ_Container* root);

// The same path (null root) made from the text kept for the object it continues from: a run names
// hundreds of variables at once, most of them below a few containers. pathAbove is that object (null
// where the path is not made so: a facet, a derivative, the top); continuedPath(above) its text ("" if
// a path below it cannot be continued from it); pathBelow(object, that text) the path of object.
const QZ_Containable* pathAbove(const QZ_Containable& object);
std::string continuedPath(const QZ_Containable& object);
std::string pathBelow(const QZ_Containable& object, std::string_view above);

// The name of object as a run names the objects it reports: its path from the top of its tree, ""
// for the top itself; under a global structure of the flowsheet, after the flowsheet's name for it.
std::string treePath(const QZ_Containable& object);

// The topmost object whose name or place treePath(object) reads (the top of its tree, or the array
// of an element there): an object that is a top itself changes that text only if it is this one.
// Null where the text follows other links too (a facet or a derivative, named by their owner) or no
// top was found.
const QZ_Containable* nameTop(const QZ_Containable& object);

// One index of an element label as it prints: 1, or "A" (quotes and backslashes escaped).
std::string indexText(int index);
std::string indexText(std::string_view text);
// The same written at the end of out.
void appendIndexText(std::string& out, std::string_view text);
// A loop's current element as printers show it: #3, #"A".
std::string iteratorText(int index);
std::string iteratorText(std::string_view text);

}  // namespace tekmo
