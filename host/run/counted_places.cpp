/*
 * Checks that a count the user set is matched by named elements in the array it sizes, and
 * remembers values given for elements not made yet. Callers fill a PlacesGiven through add;
 * countsCoverPlaces runs the rule rows that fit a model through placesNamed, which can consult
 * that store where the array itself shows no name.
 */
#include "host/run/counted_places.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "host/arrays.h"
#include "host/model.h"
#include "host/run/settings_lookup.h"
#include "host/text.h"

namespace tekmo {

namespace {
// A model, an array and an index, compared as the array's keys are (without regard to case).
std::string placeKey(const QZ_Container& model, const std::string& array, const std::vector<std::string>& index) {
  // The model goes in by address, so equal names in two models stay apart; the separator keeps
  // neighbouring parts from running together.
  std::string key = std::to_string(reinterpret_cast<uintptr_t>(&model)) + '\x1f' + lowerAscii(array);
  for (const std::string& i : index) key += '\x1f' + lowerAscii(i);
  return key;
}
}  // namespace

void PlacesGiven::add(const QZ_Container& model, const std::string& array, const std::vector<std::string>& index,
                      const std::string& text) {
  // m_places.size() is read before the push, so a new key maps to the slot its place is about to
  // take. A repeated key keeps its slot and first spelling, and only the text changes.
  const auto [at, fresh] = m_at.emplace(placeKey(model, array, index), m_places.size());
  if (fresh)
    m_places.push_back({&model, array, index, text});
  else
    m_places[at->second].text = text;
}

bool PlacesGiven::holds(const QZ_Container& model, const std::string& array,
                        const std::vector<std::string>& index) const {
  return !m_at.empty() && m_at.count(placeKey(model, array, index)) > 0;
}

bool PlacesGiven::each(
    const QZ_Container& model, const std::string& array,
    const std::function<bool(const std::vector<std::string>& index, const std::string& text)>& look) const {
  for (const Place& p : m_places)
    if (p.model == &model && equalFolded(p.array, array) && !look(p.index, p.text)) return false;
  return true;
}

bool placesNamed(const QZ_Container& model, const CountedPlaces& row, std::string* why, const PlacesGiven* given) {
  const QZ_VarParamProp* count = registeredProperty(model, row.count);
  const QZ_Matrix* names = registeredArray(model, row.array);
  if (!count || !count->IsUserValue() || !names) return true;
  // The index of a place: the row's other indices with the place's at its position.
  std::vector<std::string> index = split(row.other, ",");
  // A row that doesn't fit the array's shape is passed over as satisfied; position counts from 1.
  if (row.position < 1 || index.size() + 1 != static_cast<size_t>(names->Dimensions()) ||
      !names->IntegerDimension(static_cast<int>(row.position - 1)))
    return true;
  index.insert(index.begin() + static_cast<std::ptrdiff_t>(row.position - 1), "");
  std::vector<QZ_Matrix::Index> at;
  // The empty string at the place's own position becomes a placeholder that the loop below
  // overwrites on each pass.
  for (size_t d = 0; d < index.size(); ++d)
    at.push_back(names->IntegerDimension(static_cast<int>(d)) ? QZ_Matrix::Index(std::atoi(index[d].c_str()))
                                                               : QZ_Matrix::Index(index[d].c_str()));
  const int places = count->fv().Integer();
  int named = 0, open = 0;
  // Counting down leaves open at the lowest unnamed place. A count of zero or less skips the loop
  // and passes.
  for (int i = places; i >= 1; --i) {
    at[row.position - 1] = QZ_Matrix::Index(i);
    const QZ_Type* e = names->Lookup(at.data(), at.size());
    bool isNamed = e && !std::string_view(e->fv().String()).empty();
    if (given && !isNamed) {
      const auto* set = dynamic_cast<const QZ_VarParamProp*>(e);
      index[row.position - 1] = std::to_string(i);
      isNamed = (set && set->IsUserValue()) || given->holds(model, row.array, index);
    }
    if (isNamed)
      ++named;
    else
      open = i;
  }
  if (open == 0) return true;
  index[row.position - 1] = std::to_string(open);
  // A smaller count is offered only when the named places are exactly 1 to named. With a count of
  // 4 and places 1 and 2 named, open is 3 and the line suggests 2; with 1 and 3 named, open is 2
  // and it suggests none.
  return fail(why, std::string(row.count) + " is " + std::to_string(places) + ", and " + row.array +
                       names->IndexText(index) + " names no " + row.words + ": name one there" +
                       (open == named + 1 ? ", or set " + std::string(row.count) + " to " + std::to_string(named)
                                          : std::string()));
}

bool countsCoverPlaces(const QZ_ModelType& model, std::string* why, const PlacesGiven* given) {
  // Stops at the first failing row, so why carries one message.
  for (const CountedPlaces& row : settingRules().countedPlaces)
    if (model.ContainerDerivesFrom(row.type) && !placesNamed(model, row, why, given)) return false;
  return true;
}

}  // namespace tekmo
