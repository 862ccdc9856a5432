#include "models/properties/electrolyte/chemistry_rate_rules.h"

#include <string>

#include "host/flowsheet.h"
#include "host/model.h"
#include "host/run/settings_lookup.h"
#include "host/text.h"
#include "models/properties/electrolyte/chemistry_rules.h"

namespace vorta3 {

using namespace tekmo;

void chemistryReacts(const QZ_ModelType& reactor, std::vector<SettingWarning>* warnings) {
  std::string chemistry;
  const QZ_VarParamProp* approach = trueComponentsAsked(reactor, &chemistry);
  // Other phase cases take no true components, which a warning of their own says.
  if (!approach || !among(registeredText(reactor, "VALIDPHASES"), kPhasesTakingTrueComponents)) return;
  // The reactor reads the chemistry as the structure "Chemistry." and the option's value.
  const std::string name = "Chemistry." + chemistry;
  const QZ_ModelType* structure = flowsheet().FindStructure(name.c_str());
  const QZ_VarParamProp* reactions = structure ? registeredProperty(*structure, "NRXN") : nullptr;
  if (!reactions || reactions->fv().SetSize() != 0) return;
  warnings->push_back({approach, "the chemistry " + shown(chemistry) +
                                     " of the true components (the component-list option CHEMISTRY) holds no "
                                     "reaction: " + name + ".NRXN is empty, so no true component forms and every "
                                     "generation RATEELEC is zero; name its reactions in " + name + ".NRXN"});
}

}  // namespace vorta3
