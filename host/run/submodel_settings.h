// The settings of submodels that their equations take on trust, wherever such a submodel stands in a
// run: each check gives the first that does not stand, in the words of the settings. The rows are
// SettingRules' submodel rows, and its submodel checks follow them.
#pragma once
#include <functional>
#include <string>
#include <vector>

class QZ_ModelType;
class QZ_VarParam;

namespace tekmo {

struct StructureFindings;

// Every submodel of the tree under root (root included): its options within the values its
// equations take, its key components, its values above 0 or within a limit, then the checks that are
// code.
bool submodelSettingsStand(QZ_ModelType& root, std::string* why);

// Whether value is one the unit a submodel serves gives it through its links: a value a user gives in
// that unit's place where the submodel is the run's root (run alone), or, with no root given, a
// submodel anywhere in the run (where the unit's settings leave its link out).
bool linkedByParent(const QZ_ModelType* root, const QZ_VarParam& value);

// The line for a type that runs only inside another (a SubmodelHeld row) run alone with problems: its
// references to the model holding it found nothing, and every problem follows from that. It names the
// values it read there and the settings of the type that makes it. Empty for any other root, and for a
// type its parent links as well (a SubmodelLinked row) whose run read no reference (readHolder: a
// reference of the root found nothing as the run itself read it, before any probe walked the other
// cases).
std::string heldOnlyInside(const QZ_ModelType& root, bool readHolder);
// Whether a reference of root has found nothing so far.
bool holderRead(const QZ_ModelType& root);

// The line for a gap of a submodel run alone whose values to give are all values its parent's links
// give: what gives them, and how to give each. Empty where any is another. A branch the structure
// checks only once the first is square may read more of them (the fire's level): withGiven checks the
// structure again with the values found taken as given, so that the line names every one at once.
std::string linkedValuesUnstated(
    const QZ_ModelType& root, const StructureFindings& findings,
    const std::function<StructureFindings(const std::vector<const QZ_VarParam*>& given)>& withGiven);

}  // namespace tekmo
