// A count the user gave covers the places an array names (SettingRules::countedPlaces): a count
// beyond them makes places of nothing, which what reads them takes as nothing, and only an index set
// changes. The first that does not stand, in the words of the settings.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/run/setting_rules.h"

class QZ_Container;
class QZ_ModelType;

namespace tekmo {

// The places the user's settings name whose elements are not made yet: a later round of the
// assignments makes them, once the count sizes the array. Each keeps the last text given for it, so
// that a rule across two of the user's settings (a reaction's class within the user's NCLS) reads the
// value before its element is made. Kept by placeKey.
class PlacesGiven {
 public:
  void add(const QZ_Container& model, const std::string& array, const std::vector<std::string>& index,
           const std::string& text = {});
  bool holds(const QZ_Container& model, const std::string& array, const std::vector<std::string>& index) const;
  // Each place of model's array given, in the order first given, with the last text given for it;
  // look returns false to stop, and so does this.
  bool each(const QZ_Container& model, const std::string& array,
            const std::function<bool(const std::vector<std::string>& index, const std::string& text)>& look) const;

 private:
  struct Place {
    const QZ_Container* model;
    std::string array;
    std::vector<std::string> index;
    std::string text;
  };
  std::unordered_map<std::string, size_t> m_at;  // a place's key, and where it stands in m_places
  std::vector<Place> m_places;
};

// One row in one model: true where the model has no such count, the user did not give it, or each of
// its places is named; else the line naming the count and the first place named by nothing. With
// given, the check is made before the assignments have sized the array to the count, and a place
// counts as named where the user gives it a value, set already or among given: an array of the rows
// is the user's alone to fill, so a place no setting names is named by nothing once it is made, and
// the count is refused before the assignments make what it sizes.
bool placesNamed(const QZ_Container& model, const CountedPlaces& row, std::string* why,
                 const PlacesGiven* given = nullptr);

// Every row whose type the model is of.
bool countsCoverPlaces(const QZ_ModelType& model, std::string* why, const PlacesGiven* given = nullptr);

}  // namespace tekmo
