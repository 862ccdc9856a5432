// A count the user gave covers the places an array names (SettingRules::countedPlaces): a count
// beyond them makes places of nothing, which what reads them takes as nothing, and only an index set
// changes. The first that does not stand, in the words of the settings.
#pragma once
#include <string>

#include "host/run/setting_rules.h"

class QZ_Container;
class QZ_ModelType;

namespace tekmo {

// One row in one model: true where the model has no such count, the user did not give it, or each of
// its places is named; else the line naming the count and the first place named by nothing.
bool placesNamed(const QZ_Container& model, const CountedPlaces& row, std::string* why);

// Every row whose type the model is of.
bool countsCoverPlaces(const QZ_ModelType& model, std::string* why);

}  // namespace tekmo
