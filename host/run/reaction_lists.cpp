#include "host/run/reaction_lists.h"

#include <map>

#include "host/arrays.h"
#include "host/model.h"
#include "host/run/setting_rules.h"
#include "host/run/settings_lookup.h"
#include "host/text.h"

namespace tekmo {

// Named, not anonymous: the host's files share translation units, and their file-local names with them.
namespace reaction_lists {

// The list of that name while the option that has it read holds its value; else null.
const QZ_Matrix* listOf(const QZ_Container& c, const char* name, const char* option, const char* value) {
  const auto* read = registeredProperty(c, option);
  if (!read || !equalFolded(read->fv().String(), value)) return nullptr;
  return registeredArray(c, name);
}

bool structuresNamedOnce(const QZ_ModelType& root, const StructureList& row, std::string* why) {
  const QZ_Matrix* list = listOf(root, row.array, row.option, row.value);
  if (!list) return true;
  std::map<std::string, std::string> places;  // a structure's first place, by folded name
  for (const QZ_Matrix::Entry* e : list->Entries()) {
    const std::string name = e->element->fv().String(), at = row.array + list->IndexText(e->index);
    if (name.empty()) {
      const auto* count = registeredProperty(root, row.count);
      return fail(why, at + " names no " + row.words + ", and " + row.count + " counts " +
                           (count ? std::to_string(count->fv().Integer()) : std::string("it")) +
                           ": name one there, or count one less");
    }
    if (const auto [first, fresh] = places.emplace(lowerAscii(name), at); !fresh)
      return fail(why, first->second + " and " + at + " both name " + row.words + " " + shown(name) +
                           ": its rates would be summed twice");
  }
  return true;
}

// The models of the list that name an id, each a different one: the user's routine computes the
// reactions an id names, whatever model calls it. Ids are texts the routine reads as written.
bool idsApart(const QZ_ModelType& root, const IdList& row, std::string* why) {
  const QZ_Matrix* list = listOf(root, row.array, row.option, row.value);
  if (!list) return true;
  std::map<std::string, std::string> places;
  for (const QZ_Matrix::Entry* e : list->Entries()) {
    const auto* model = dynamic_cast<const QZ_Container*>(e->element);
    const auto* id = model ? registeredProperty(*model, row.id) : nullptr;
    const std::string name = id ? id->fv().String() : "";
    if (name.empty()) continue;
    const std::string at = row.array + list->IndexText(e->index) + "." + row.id;
    if (const auto [first, fresh] = places.emplace(name, at); !fresh)
      return fail(why, first->second + " and " + at + " both name " + row.words + " " + shown(name) +
                           ": its reactions' rates would be summed twice");
  }
  return true;
}

}  // namespace reaction_lists

bool reactionListsStand(const QZ_ModelType& root, std::string* why) {
  for (const StructureList& row : settingRules().structureLists)
    if (!reaction_lists::structuresNamedOnce(root, row, why)) return false;
  for (const IdList& row : settingRules().idLists)
    if (!reaction_lists::idsApart(root, row, why)) return false;
  return true;
}

}  // namespace tekmo
