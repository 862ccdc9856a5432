// The settings of submodels that their equations take on trust, wherever such a submodel stands in a
// run: each check gives the first that does not stand, in the words of the settings. The rows are
// SettingRules' submodel rows, and its submodel checks follow them.
#pragma once
#include <string>

class QZ_ModelType;

namespace tekmo {

// Every submodel of the tree under root (root included): its options within the values its
// equations take, its key components, its values above 0 or within a limit, then the checks that are
// code.
bool submodelSettingsStand(QZ_ModelType& root, std::string* why);

}  // namespace tekmo
