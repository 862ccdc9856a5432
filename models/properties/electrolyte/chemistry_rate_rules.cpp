/*
 * Warns when a reactor takes true components from a chemistry whose reactions can form none. The
 * check follows the reactor's options to the structure they name, then tests from coarse to fine:
 * no reaction listed, the whole chemistry off, every reaction off. The first test that matches
 * adds its warning and ends the check, so a call adds at most one. A setting that cannot be found
 * ends it silently.
 */
#include "models/properties/electrolyte/chemistry_rate_rules.h"

#include <string>

#include "host/arrays.h"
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
  // A name that finds no structure leaves reactions null, so both cases leave by the one test
  // below.
  const QZ_ModelType* structure = flowsheet().FindStructure(name.c_str());
  const QZ_VarParamProp* reactions = structure ? registeredProperty(*structure, "NRXN") : nullptr;
  if (!reactions) return;
  const std::string head =
      "the chemistry " + shown(chemistry) + " of the true components (the component-list option CHEMISTRY) ";
  const std::string zero = ", so no true component forms and every generation RATEELEC is zero";
  if (reactions->fv().SetSize() == 0) {
    warnings->push_back({approach, head + "holds no reaction: " + name + ".NRXN is empty" + zero +
                                       "; name its reactions in " + name + ".NRXN"});
    return;
  }
  // Switched off whole, or reaction by reaction: the equilibria then state every extent as 0.
  const QZ_VarParamProp* status = registeredProperty(*structure, "STATUS");
  if (status && equalFolded(status->fv().String(), "Off")) {
    warnings->push_back({status, head + "is switched off (" + name + ".STATUS is \"Off\")" + zero + "; set " +
                                     name + ".STATUS to \"On\""});
    return;
  }
  // A dissociation reads no status: it forms its ions whatever it is.
  const QZ_Matrix* each = registeredArray(*structure, "RXN_STATUS");
  const QZ_Matrix* types = registeredArray(*structure, "RXN_TYPE");
  if (!each || !types) return;
  const std::vector<const QZ_Matrix::Entry*> statuses = each->Entries(), typeOf = types->Entries();
  // The two arrays are walked in step, so position k has to mean the same reaction in both. An
  // empty array must leave here too, because the loop would pass it and front() needs an element.
  if (statuses.empty() || statuses.size() != typeOf.size()) return;
  // One reaction that is "Dis" or not "Off" ends the check: with statuses Off, Off, On the third
  // returns and nothing is warned.
  for (size_t k = 0; k < statuses.size(); ++k)
    if (statuses[k]->index != typeOf[k]->index || equalFolded(typeOf[k]->element->fv().String(), "Dis") ||
        !equalFolded(statuses[k]->element->fv().String(), "Off"))
      return;
  const auto* first = dynamic_cast<const QZ_VarParamProp*>(statuses.front()->element);
  const std::string at = name + ".RXN_STATUS" + each->IndexText(statuses.front()->index);
  const bool one = reactions->fv().SetSize() == 1;
  warnings->push_back({first, head +
                                  (one ? "has its one reaction switched off (" + at + " is"
                                       : "has every reaction switched off (" + at + " and the others' are") +
                                  " \"Off\")" + zero + "; set " + at + " to \"On\""});
}

}  // namespace vorta3
