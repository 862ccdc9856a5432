#include "models/reactor/reactor_rules.h"

#include "host/run/settings_lookup.h"
#include "host/text.h"
#include "host/arrays.h"
#include "host/baselib.h"
#include "host/model.h"

namespace vorta3 {

using namespace tekmo;

void vapourOutletStated(const QZ_ModelType& root, std::vector<std::string>* problems) {
  const auto* outlet = dynamic_cast<const QZ_MULTIPORT_BaseType*>(root.FindRegistered("OUT_V"));
  if (!outlet || outlet->ConnectionSet.fv().SetSize() == 0) return;
  const std::string phases = registeredText(root, "VALIDPHASES");
  const bool initialises = !equalFolded(registeredText(root, "INIT"), "No");
  // A vapour-only reactor gives its vapour outlets the mixture's composition and volume, and only
  // while it initialises its enthalpy; the product outlet carries all three.
  if (equalFolded(phases, "Vapor-Only")) {
    if (!initialises)
      problems->push_back(
          "error in OUT_V: a \"Vapor-Only\" reactor states no enthalpy H of a vapour outlet (INIT \"No\"), "
          "though its balances read it: draw the vapour through the product outlet OUT_P, whose enthalpy "
          "it states");
    return;
  }
  // A reactor without a vapour vents at the bubble point: the vent's flash states the liquid's mole
  // fractions, which the phase case states too where the components are not true ones, and the
  // vapour outlet's enthalpy, which the initialisation states as the mixture's.
  if (!among(phases, "Liquid-Only|Liquid-FreeWater|Liquid-Liquid")) return;
  const bool apparent = equalFolded(registeredText(root, "TRUECOMPS"), "No");
  if (!apparent && !initialises) return;
  std::string twice = apparent ? "the liquid's mole fractions X" : "";
  if (initialises) twice += std::string(apparent ? " and " : "") + "the vapour outlet's enthalpy H";
  problems->push_back("error in OUT_V: a " + shown(phases) +
                      " reactor vents a vapour outlet at the bubble point, whose flash states " + twice +
                      ", which the reactor states as well" +
                      (initialises ? std::string(" while it initialises (INIT ") + shown(registeredText(root, "INIT")) + ")"
                                   : std::string()) +
                      ": connect no vapour outlet to a reactor without a vapour, or give it one (VALIDPHASES "
                      "\"Vapor-Liquid\")");
}

void productLiquidsStated(const QZ_ModelType& root, std::vector<std::string>* problems) {
  const std::string phases = registeredText(root, "VALIDPHASES");
  if (!among(phases, "Liquid-Liquid|Liquid-FreeWater|Vapor-Liquid-Liquid|Vapor-Liquid-FreeWater") ||
      !equalFolded(registeredText(root, "INIT"), "No"))
    return;
  const auto* drawn = dynamic_cast<const QZ_Matrix*>(root.FindRegistered("P_OUTPHASE"));
  if (!drawn) return;
  // The liquids' own availabilities and flows are stated while the products draw both liquids.
  std::string first, connection;
  bool one = false, two = false;
  for (const QZ_Matrix::Entry* e : drawn->Entries()) {
    const auto* value = dynamic_cast<const QZ_VarParamProp*>(e->element);
    if (!value || e->index.empty() || value->fv().ValueType() != vt::String) continue;
    const std::string phase = value->fv().String();
    one = one || equalFolded(phase, "Liquid1");
    two = two || equalFolded(phase, "Liquid2");
    if (first.empty() && among(phase, "Liquid1|Liquid2")) {
      first = phase;
      connection = e->index.front();
    }
  }
  if (one == two) return;
  problems->push_back("error in P_OUTPHASE(" + shown(connection) + "): a product that draws " + shown(first) +
                      " alone reads that liquid's availability, which a " + shown(phases) +
                      " reactor states only while its products draw both liquids: draw the other one "
                      "through a second product connection, or \"Liquid\"");
}

}  // namespace vorta3
