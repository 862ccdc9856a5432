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
constexpr AnyType kRadicalSources[] = {
#define FRM_NEEDS_ROLE(type, codes, role, words, setting)
#define FRM_NEEDS_ATTRIBUTE(type, codes, words, any)
#define FRM_NEEDS_TYPE(type, codes, why)
#define FRM_WARNS_ANY_TYPE(types, why, closing) {types, why, closing},
#include "models/polymer/free_radical/frmech2_needs.def"
#undef FRM_WARNS_ANY_TYPE
#undef FRM_NEEDS_TYPE
#undef FRM_NEEDS_ATTRIBUTE
#undef FRM_NEEDS_ROLE
};

// A reaction type's switch, REACTION(type). A type forms what its rates form only at "Yes": "Hide"
// keeps its rates and states its rate constants as 0.
const QZ_Type* typeSwitch(const QZ_ModelType& structure, const std::string& type) {
  const QZ_Matrix* reaction = registeredArray(structure, "REACTION");
  const QZ_Matrix::Index at(type.c_str());
  return reaction ? reaction->Lookup(&at, 1) : nullptr;
}
bool forms(const QZ_Type* on) { return on && equalFolded(on->fv().String(), "Yes"); }
bool hidden(const QZ_Type* on) { return on && equalFolded(on->fv().String(), "Hide"); }

}  // namespace

void radicalSourceSelected(const QZ_ModelType& root, std::vector<SettingWarning>* warnings) {
  std::string name;
  const QZ_ModelType* structure = statedKineticsStructure(root, "FR", &name);
  if (!structure) return;
  for (const AnyType& row : kRadicalSources) {
    std::vector<std::string> types, hides;
    bool on = false;
    for (std::string_view rest = row.types; !rest.empty();) {
      const size_t bar = rest.find('|');
      types.emplace_back(rest.substr(0, bar));
      on = on || forms(typeSwitch(*structure, types.back()));
      if (hidden(typeSwitch(*structure, types.back()))) hides.push_back(shown(types.back()));
      rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    if (on) continue;
    std::string neither;
    for (size_t i = 0; i < types.size(); ++i)
      neither += (i == 0 ? "" : i + 1 == types.size() ? " nor " : ", ") + shown(types[i]);
    const auto* first = dynamic_cast<const QZ_VarParamProp*>(typeSwitch(*structure, types.front()));
    const std::string hiddenWords =
        hides.empty() ? ""
                      : " at \"Yes\" (" + listed(hides) + (hides.size() == 1 ? " is" : " are") +
                            " \"Hide\", which states " + (hides.size() == 1 ? "its" : "their") +
                            " rate constants as 0)";
    warnings->push_back({first, name + ".REACTION: neither " + neither + " is switched on" + hiddenWords + ": " +
                                    row.why + "; " + row.closing});
  }
}

}  // namespace vorta3
