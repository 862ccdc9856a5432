// The settings of the phase-property, flash and fire submodels that their equations take on trust,
// wherever such a submodel stands in a run: each check gives the first that does not stand, in the
// words of the settings. The rows are host/submodel_settings.def.
#pragma once
#include <string>

class QZ_ModelType;

namespace tekmo {

// Every submodel of the tree under root (root included): its options within the values its
// equations take, its key components, its geometry, and the chemistry an electrolyte flash names
// holding its components.
bool submodelSettingsStand(QZ_ModelType& root, std::string* why);

}  // namespace tekmo
