/*
 * Checks the REACTION switches of the stated free-radical ("FR") and Ziegler-Natta ("ZN")
 * structures and appends a warning wherever a choice leaves the kinetics without a reaction they
 * need. The three public checks share the small helpers that read a switch as "Yes" or "Hide".
 * They also divide the cases: when every type switched on is "Hide", kineticsHidden alone speaks
 * and the other two stay silent, so one cause does not give several lines. The rows they go
 * through are drawn from the mechanisms' needs tables by macros, so wording and types are changed
 * there.
 */
#include "models/polymer/kinetics_rules.h"

#include <string>
#include <string_view>

#include "host/arrays.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/run/settings_lookup.h"
#include "host/text.h"
#include "models/polymer/polymer_rules.h"

namespace vorta3 {

using namespace tekmo;

namespace {

struct AnyType {
  const char* types;  // joined by "|"
  const char* why;
  const char* closing;
};
// The table file uses several row macros, and each must be defined before the include. Those left
// blank drop their rows, so only the any-type rows end up in this array.
constexpr AnyType kRadicalSources[] = {
#define FRM_NEEDS_ROLE(type, codes, role, words, setting)
#define FRM_NEEDS_ATTRIBUTE(type, codes, words, option, any)
#define FRM_NEEDS_TYPE(type, codes, why)
#define FRM_WARNS_ANY_TYPE(types, why, closing) {types, why, closing},
#include "models/polymer/free_radical/frmech2_needs.def"
#undef FRM_WARNS_ANY_TYPE
#undef FRM_NEEDS_TYPE
#undef FRM_NEEDS_ATTRIBUTE
#undef FRM_NEEDS_ROLE
};

// The types without which a family's kinetics form no polymer or leave a balance without its unknown:
// at "No" a problem of the kinetics' own reports (models/polymer/reaction_needs.h).
struct NeededType {
  const char* family;  // the structure's as statedKineticsStructure names it
  const char* type;
  const char* why;
};
// The same free-radical table is read a second time with another macro filled in, then the
// Ziegler-Natta one. The family put in front of each row decides which structure it is checked
// against.
constexpr NeededType kNeededTypes[] = {
#define FRM_NEEDS_ROLE(type, codes, role, words, setting)
#define FRM_NEEDS_ATTRIBUTE(type, codes, words, option, any)
#define FRM_NEEDS_TYPE(type, codes, why) {"FR", type, why},
#define FRM_WARNS_ANY_TYPE(types, why, closing)
#include "models/polymer/free_radical/frmech2_needs.def"
#undef FRM_WARNS_ANY_TYPE
#undef FRM_NEEDS_TYPE
#undef FRM_NEEDS_ATTRIBUTE
#undef FRM_NEEDS_ROLE
#define ZN4_NEEDS_ROLE(type, codes, role, words, setting)
#define ZN4_NEEDS_ATTRIBUTE(type, codes, words, option, any)
#define ZN4_NEEDS_TYPE(type, codes, why) {"ZN", type, why},
#define ZN4_NEEDS_ANY_TYPE(selected, why)
#include "models/polymer/ziegler_natta/zieglernatta4_needs.def"
#undef ZN4_NEEDS_ANY_TYPE
#undef ZN4_NEEDS_TYPE
#undef ZN4_NEEDS_ATTRIBUTE
#undef ZN4_NEEDS_ROLE
};

// A reaction type's switch, REACTION(type). A type forms what its rates form only at "Yes": "Hide"
// keeps its rates and states its rate constants as 0.
const QZ_Type* typeSwitch(const QZ_ModelType& structure, const std::string& type) {
  // The result is null both when the structure has no REACTION array and when the array lacks this
  // type, so callers must allow for null.
  const QZ_Matrix* reaction = registeredArray(structure, "REACTION");
  const QZ_Matrix::Index at(type.c_str());
  return reaction ? reaction->Lookup(&at, 1) : nullptr;
}
// A null switch is neither formed nor hidden, and "No" also answers false to both questions.
bool forms(const QZ_Type* on) { return on && equalFolded(on->fv().String(), "Yes"); }
bool hidden(const QZ_Type* on) { return on && equalFolded(on->fv().String(), "Hide"); }

// The types of a structure switched on at "Hide", in their order, where none is at "Yes": every rate
// constant of its kinetics is then 0. Empty otherwise.
std::vector<const QZ_Type*> everyTypeHidden(const QZ_ModelType& structure) {
  std::vector<const QZ_Type*> out;
  const QZ_Matrix* reaction = registeredArray(structure, "REACTION");
  for (const QZ_Matrix::Entry* e : reaction ? reaction->Entries() : std::vector<const QZ_Matrix::Entry*>{}) {
    // A single "Yes" discards what was gathered. "Hide", "No", "Hide" returns two switches,
    // "Hide", "Yes" returns none, and so does a structure with everything at "No"; an empty result
    // therefore does not mean that something is switched on.
    if (forms(e->element)) return {};
    if (hidden(e->element)) out.push_back(e->element);
  }
  return out;
}

}  // namespace

void radicalSourceSelected(const QZ_ModelType& root, std::vector<SettingWarning>* warnings) {
  std::string name;
  const QZ_ModelType* structure = statedKineticsStructure(root, "FR", &name);
  // Every type at "Hide" is a line of its own (kineticsHidden).
  if (!structure || !everyTypeHidden(*structure).empty()) return;
  // One type of the row at "Yes" is enough to satisfy it; the hidden ones are kept only to be
  // named in the warning.
  for (const AnyType& row : kRadicalSources) {
    std::vector<std::string> types, hides;
    bool on = false;
    // The names are cut off at each bar. For "A|B" the first pass takes A and leaves "B"; the
    // second finds no bar, takes the rest and ends the loop.
    for (std::string_view rest = row.types; !rest.empty();) {
      const size_t bar = rest.find('|');
      types.emplace_back(rest.substr(0, bar));
      on = on || forms(typeSwitch(*structure, types.back()));
      if (hidden(typeSwitch(*structure, types.back()))) hides.push_back(shown(types.back()));
      rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    if (on) continue;
    std::string neither;
    // Three names join as "A, B nor C", and two as "A nor B".
    for (size_t i = 0; i < types.size(); ++i)
      neither += (i == 0 ? "" : i + 1 == types.size() ? " nor " : ", ") + shown(types[i]);
    // The warning is attached to the row's first type, and the cast yields null if that switch is
    // not found.
    const auto* first = dynamic_cast<const QZ_VarParamProp*>(typeSwitch(*structure, types.front()));
    const std::string hiddenWords =
        hides.empty() ? ""
                      : " at \"Yes\" (" + listed(hides) + (hides.size() == 1 ? " is" : " are") +
                            " \"Hide\", which states " + (hides.size() == 1 ? "its" : "their") +
                            " rate constants as 0)";
    warnings->push_back({first, name + ".REACTION: neither " + neither + " is switched on" + hiddenWords +
                                    ": " + row.why + "; " + row.closing});
  }
}

void kineticsHidden(const QZ_ModelType& root, std::vector<SettingWarning>* warnings) {
  for (const char* family : {"FR", "ZN"}) {
    std::string name;
    const QZ_ModelType* structure = statedKineticsStructure(root, family, &name);
    const std::vector<const QZ_Type*> types =
        structure ? everyTypeHidden(*structure) : std::vector<const QZ_Type*>{};
    if (types.empty()) continue;
    std::vector<std::string> named;
    // The switches in types do not carry their names, so the entries are walked again for their
    // keys. The array can be dereferenced because types is not empty, which proves that it exists.
    for (const QZ_Matrix::Entry* e : registeredArray(*structure, "REACTION")->Entries())
      if (hidden(e->element)) named.push_back(shown(e->index.front()));
    const bool one = named.size() == 1;
    warnings->push_back({dynamic_cast<const QZ_VarParamProp*>(types.front()),
                         name + ".REACTION: every reaction type switched on is \"Hide\" (" +
                             listed(named, 3) + "), which states " + (one ? "its" : "their") +
                             " rate constants as 0, so every rate of the kinetics is zero; set " +
                             (one ? "it" : "them") + " to \"Yes\""});
  }
}

void neededTypesHidden(const QZ_ModelType& root, std::vector<SettingWarning>* warnings) {
  for (const NeededType& row : kNeededTypes) {
    std::string name;
    const QZ_ModelType* structure = statedKineticsStructure(root, row.family, &name);
    // Every type at "Hide" is a line of its own (kineticsHidden).
    if (!structure || !everyTypeHidden(*structure).empty()) continue;
    const QZ_Type* on = typeSwitch(*structure, row.type);
    // Only "Hide" is handled here, since a needed type at "No" is already told by the kinetics'
    // own reports. Each hidden type gets a warning of its own, with the reason from its row.
    if (!hidden(on)) continue;
    const std::string setting = name + ".REACTION(\"" + row.type + "\")";
    warnings->push_back(
        {dynamic_cast<const QZ_VarParamProp*>(on),
         setting +
             " is \"Hide\", which states its rate constants as 0, so the kinetics go without it "
             "as at \"No\": " +
             row.why + "; set it to \"Yes\"",
         true});
  }
}

}  // namespace vorta3
