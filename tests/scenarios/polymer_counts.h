// The equation counts of the kinetics models, by the formulas of their blocks: each block's loops
// multiplied out over the sets the structure and the model hold after the run.
#pragma once
#include "host/model.h"

namespace scenarios {

// The gel-effect model: the absolute temperature, the neutral factor and one factor per correlation.
int freeRadicalCount(QZ_ModelType& structure);
// The free-radical mechanism under its structure.
int mechanismCount(QZ_ModelType& structure, QZ_ModelType& mechanism);
// The Ziegler-Natta kinetics under its structure.
int zieglerNattaCount(QZ_ModelType& structure, QZ_ModelType& kinetics);

}  // namespace scenarios
