// The settings of submodels that their equations take on trust, wherever such a submodel stands in a
// run: each check gives the first that does not stand, in the words of the settings. The rows are
// SettingRules' submodel rows, and its submodel checks follow them.
#pragma once
#include <string>
#include <vector>

class QZ_ModelType;
class QZ_VarParam;

namespace tekmo {

// Every submodel of the tree under root (root included): its options within the values its
// equations take, its key components, its values above 0 or within a limit, then the checks that are
// code.
bool submodelSettingsStand(QZ_ModelType& root, std::string* why);

// Whether value is one the unit a submodel serves gives it through its links, the submodel being the
// run's root (a submodel run alone): a value a user gives in that unit's place.
bool linkedByParent(const QZ_ModelType& root, const QZ_VarParam& value);

// The line for a gap of a submodel run alone whose values to give are all values its parent's links
// give: what gives them, and how to give them alone. Empty where any is another.
std::string linkedValuesUnstated(const QZ_ModelType& root, const std::vector<const QZ_VarParam*>& values);

}  // namespace tekmo
