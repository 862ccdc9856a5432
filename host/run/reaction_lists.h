// The lists of a run's reactions that the user fills place by place (SettingRules::structureLists and
// idLists): each counted place of a list of structures names one, no two places name the same, and no
// two models of a list of ids name the same id. The first that does not stand, in the words of the
// settings.
#pragma once
#include <string>

class QZ_ModelType;

namespace tekmo {

bool reactionListsStand(const QZ_ModelType& root, std::string* why);

}  // namespace tekmo
