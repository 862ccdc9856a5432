// The lists of a run's reactions that the user fills place by place (host/reaction_lists.def): each
// counted place of a list of structures names one, no two places name the same, and no two user
// reaction IDs name the same reactions. The first that does not stand, in the words of the settings.
#pragma once
#include <string>

class QZ_ModelType;

namespace tekmo {

bool reactionListsStand(const QZ_ModelType& root, std::string* why);

}  // namespace tekmo
