#include "models/reactor/reactor_rules.h"

#include <algorithm>

#include "host/arrays.h"
#include "host/baselib.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/paths.h"
#include "host/run/settings_lookup.h"
#include "host/run/structure/structure_incidence.h"
#include "host/text.h"

namespace vorta3 {

using namespace tekmo;

namespace {
// TRUECOMPS "Yes" with no chemistry named (CHEMISTRYNAME, which the component list's option CHEMISTRY
// gives, is empty; a name that finds no structure is told through the option): the electrolyte flash
// states the true components' generation GEN from its chemistry, and with none the balances read the
// electrolyte rate RATEELEC that nothing states. That one cause stands for what follows from it.
bool trueWithoutChemistry(const QZ_ModelType& root) {
  return equalFolded(registeredText(root, "TRUECOMPS"), "Yes") && registeredText(root, "CHEMISTRYNAME").empty();
}

// PDRIVEN follows the flowsheet's GLOBALPDRIVEN, which the run sets after the settings stand.
bool pressureDriven(const QZ_ModelType& root) {
  const QZ_VarParamProp* driven = registeredProperty(root, "PDRIVEN");
  const QZ_Type* global = flowsheet().FindGlobal("GLOBALPDRIVEN");
  return driven && driven->IsUserValue() ? driven->fv().Logical() : global && global->fv().Logical();
}
}  // namespace

void vapourOutletStated(const QZ_ModelType& root, std::vector<TablesGap>* gaps) {
  auto* outlet =
      dynamic_cast<QZ_MULTIPORT_BaseType*>(const_cast<QZ_ModelType&>(root).FindRegistered("OUT_V"));
  if (!outlet || outlet->ConnectionSet.fv().SetSize() == 0) return;
  const std::string phases = registeredText(root, "VALIDPHASES");
  const bool initialises = !equalFolded(registeredText(root, "INIT"), "No");
  // A vapour-only reactor gives its vapour outlets the mixture's composition and volume, and only
  // while it initialises its enthalpy; the product outlet carries all three. The rest of the run is
  // read with each vent's enthalpy given.
  if (equalFolded(phases, "Vapor-Only")) {
    if (initialises) return;
    TablesGap gap{
        "error in OUT_V: a \"Vapor-Only\" reactor states no enthalpy H of a vapour outlet (INIT \"No\"), "
        "though its balances read it: draw the vapour through the product outlet OUT_P, whose enthalpy "
        "it states",
        {}};
    const VXValue& names = outlet->ConnectionSet.fv();
    for (int i = 0; i < names.SetSize(); ++i)
      if (QZ_PortType* port = outlet->FindConnectionPort(names.String(i)))
        if (const auto* h = dynamic_cast<const QZ_VarParam*>(port->FindRegistered("H")))
          gap.closing.given.push_back(h);
    gaps->push_back(std::move(gap));
    return;
  }
  // A reactor without a vapour vents at the bubble point: the vent's flash states the liquid's mole
  // fractions, which the phase case states too (of true components as of apparent ones), and the
  // vapour outlet's enthalpy, which the initialisation states as the mixture's. The rest of the run
  // is read without the flash's statements of them.
  if (!among(phases, "Liquid-Only|Liquid-FreeWater|Liquid-Liquid") || trueWithoutChemistry(root)) return;
  const std::string twice = std::string("the liquid's mole fractions X") +
                            (initialises ? " and the vapour outlet's enthalpy H" : "");
  TablesGap gap{"error in OUT_V: a " + shown(phases) +
                    " reactor vents a vapour outlet at the bubble point, whose flash states " + twice +
                    ", which the reactor states as well" +
                    (initialises ? std::string(" while it initialises (INIT ") +
                                       shown(registeredText(root, "INIT")) + ")"
                                 : std::string()) +
                    ": connect no vapour outlet to a reactor without a vapour, or give it one (VALIDPHASES "
                    "\"Vapor-Liquid\")",
                {}};
  gap.closing.leftOut.push_back({&root, "QZ_Eqn767", "X"});
  if (initialises) gap.closing.leftOut.push_back({&root, "QZ_Eqn766", ""});
  gaps->push_back(std::move(gap));
}

void liquidInitialisationStated(const QZ_ModelType& root, std::vector<TablesGap>* gaps) {
  const std::string phases = registeredText(root, "VALIDPHASES");
  const std::string init = registeredText(root, "INIT");
  if (!among(phases, "Liquid-Only|Liquid-FreeWater|Liquid-Liquid") || equalFolded(init, "No")) return;
  // With true components the initialisation is told by its own rule.
  if (equalFolded(registeredText(root, "TRUECOMPS"), "Yes")) return;
  // Without a vapour the tables give the pressure P (code 4), and the initialisation states it again
  // as the inlet pressure PIN, which the feed's pressure and the pressure drop state; nothing then
  // states the level the liquid fills. Freeing P and fixing LEVEL closes both, and the rest of the run
  // is read so. A pressure-driven reactor reads the pressure drop's set point too, which the
  // initialisation frees: it is given as well.
  const auto* p = dynamic_cast<const QZ_VarParam*>(root.FindRegistered("P"));
  const auto* level = dynamic_cast<const QZ_VarParam*>(root.FindRegistered("LEVEL"));
  const auto* drop = dynamic_cast<const QZ_VarParam*>(root.FindRegistered("P_DROPR"));
  if (!p || !level || !drop) return;
  const bool dropFree = pressureDriven(root) && !structure::userFixed(*drop);
  if (structure::userFreed(*p) && structure::userFixed(*level) && !dropFree) return;
  TablesGap gap{
      "error in INIT: a " + shown(phases) + " reactor that initialises (INIT " + shown(init) +
          ") states its pressure P, which the tables give, as the inlet pressure PIN, and no "
          "equation states its liquid level LEVEL" +
          (dropFree ? std::string(" nor, pressure-driven, the set point of its pressure drop P_DROPR")
                    : std::string()) +
          ": free the pressure and give the level" +
          (dropFree ? std::string(" and the set point (P.SPEC=Free, LEVEL.SPEC=Fixed, P_DROPR.SPEC=Fixed)")
                    : std::string(" (P.SPEC=Free, LEVEL.SPEC=Fixed)")),
      {{level}, {p}, {}}};
  if (dropFree) gap.closing.given.push_back(drop);
  gaps->push_back(std::move(gap));
}

namespace {
// The availabilities a pressure-driven reactor with reverse flow gives its feeds flowing back, each
// as its RFLOWPHASE reads them, chosen as the reverse-flow equations choose them: the phase cases,
// and with two liquids whether one product connection alone draws the products and whether the
// products draw each liquid by a connection of its own.
struct ReadBack {
  std::vector<const QZ_VarParam*> values;  // AV("Liquid"), AV("Vapor"), AV_L1, AV_L2, as read
  std::string liquidFeeds;  // the feeds that read AV_L1 or AV_L2: RFLOWPHASE("F1") "Mixed", ...
  std::vector<const QZ_VarParam*> liquids;  // of the values, AV_L1 and AV_L2
};

std::vector<std::string> productPhases(const QZ_ModelType& root, size_t* connections) {
  std::vector<std::string> phases;
  auto* outlet = dynamic_cast<QZ_MULTIPORT_BaseType*>(const_cast<QZ_ModelType&>(root).FindRegistered("OUT_P"));
  const auto* drawn = dynamic_cast<const QZ_Matrix*>(root.FindRegistered("P_OUTPHASE"));
  *connections = outlet ? outlet->ConnectionSet.fv().SetSize() : 0;
  if (!outlet || !drawn) return phases;
  const VXValue& names = outlet->ConnectionSet.fv();
  for (int i = 0; i < names.SetSize(); ++i) {
    const QZ_Matrix::Index key(names.String(i));
    if (const auto* v = dynamic_cast<const QZ_VarParamProp*>(drawn->Lookup(&key, 1)))
      phases.push_back(v->fv().String());
  }
  return phases;
}

bool drawsEachLiquid(const std::vector<std::string>& drawn) {
  const auto draws = [&](const char* liquid) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const std::string& p) { return equalFolded(p, liquid); });
  };
  return draws("Liquid1") && draws("Liquid2");
}

ReadBack readBack(const QZ_ModelType& root) {
  ReadBack read;
  auto* feeds = dynamic_cast<QZ_MULTIPORT_BaseType*>(const_cast<QZ_ModelType&>(root).FindRegistered("IN_F"));
  const auto* available = dynamic_cast<const QZ_Matrix*>(root.FindRegistered("AV"));
  const auto* phaseBack = dynamic_cast<const QZ_Matrix*>(root.FindRegistered("RFLOWPHASE"));
  if (!feeds || !available || !phaseBack) return read;
  const auto phaseAv = [&](const char* phase) {
    const QZ_Matrix::Index key(phase);
    return dynamic_cast<const QZ_VarParam*>(available->Lookup(&key, 1));
  };
  const QZ_VarParam* const liquid = phaseAv("Liquid");
  const QZ_VarParam* const vapour = phaseAv("Vapor");
  const auto* liquid1 = dynamic_cast<const QZ_VarParam*>(root.FindRegistered("AV_L1"));
  const auto* liquid2 = dynamic_cast<const QZ_VarParam*>(root.FindRegistered("AV_L2"));
  const std::string phases = registeredText(root, "VALIDPHASES");
  const bool twoLiquids = among(phases, "Liquid-Liquid|Liquid-FreeWater");
  const bool vapourTwoLiquids = among(phases, "Vapor-Liquid-Liquid|Vapor-Liquid-FreeWater");
  size_t products = 0;
  const std::vector<std::string> drawn = productPhases(root, &products);
  const bool oneProduct = products == 1, eachLiquid = drawsEachLiquid(drawn);
  const VXValue& names = feeds->ConnectionSet.fv();
  for (int i = 0; i < names.SetSize(); ++i) {
    const QZ_Matrix::Index key(names.String(i));
    const auto* back = dynamic_cast<const QZ_VarParamProp*>(phaseBack->Lookup(&key, 1));
    const std::string as = back ? back->fv().String() : std::string("Mixed");
    const bool isLiquid = equalFolded(as, "Liquid"), isVapour = equalFolded(as, "Vapor");
    const bool is1 = equalFolded(as, "Liquid1"), is2 = equalFolded(as, "Liquid2");
    std::vector<const QZ_VarParam*> takes;
    if (equalFolded(phases, "Vapor-Only"))
      takes = {vapour};
    else if (equalFolded(phases, "Liquid-Only") || (twoLiquids && oneProduct))
      takes = {liquid};
    else if (twoLiquids)
      takes = is1 ? std::vector{liquid1} : is2 ? std::vector{liquid2} : std::vector{liquid1, liquid2};
    else if (vapourTwoLiquids && !oneProduct && eachLiquid && (is1 || is2))
      takes = {is1 ? liquid1 : liquid2};
    else if (isVapour)
      takes = {vapour};
    else if (isLiquid || (vapourTwoLiquids && (is1 || is2)))
      takes = {liquid};
    else
      takes = {liquid, vapour};
    bool ownLiquid = false;
    for (const QZ_VarParam* v : takes) {
      if (!v || std::find(read.values.begin(), read.values.end(), v) != read.values.end()) continue;
      read.values.push_back(v);
      if (v == liquid1 || v == liquid2) read.liquids.push_back(v);
    }
    for (const QZ_VarParam* v : takes) ownLiquid = ownLiquid || (v && (v == liquid1 || v == liquid2));
    if (!ownLiquid) continue;
    read.liquidFeeds += (read.liquidFeeds.empty() ? "" : ", ") + std::string("RFLOWPHASE(") +
                        shown(names.String(i)) + ") " + shown(as);
  }
  return read;
}

// Reverse flow on for this reactor: GLOBALRFLOW, and PDRIVEN as the user gave it or from
// GLOBALPDRIVEN.
bool reverseFlowOn(const QZ_ModelType& root) {
  const QZ_Type* reverse = flowsheet().FindGlobal("GLOBALRFLOW");
  return reverse && reverse->fv().Logical() && pressureDriven(root);
}

// The setting that makes the reactor pressure-driven, as the user wrote it.
std::string pressureDrivenSetting(const QZ_ModelType& root) {
  const QZ_VarParamProp* driven = registeredProperty(root, "PDRIVEN");
  return driven && driven->IsUserValue() ? "PDRIVEN" : "GLOBALPDRIVEN";
}

// "X.SPEC=Fixed, Y.SPEC=Fixed" for those the user has not fixed, and how many.
std::string toFix(const std::vector<const QZ_VarParam*>& values, const QZ_ModelType& root, size_t* named) {
  std::string settings;
  *named = 0;
  for (const QZ_VarParam* v : values)
    if (!structure::userFixed(*v)) {
      settings += (settings.empty() ? "" : ", ") + pathOf(*v, &root) + ".SPEC=Fixed";
      ++*named;
    }
  return settings;
}
}  // namespace

void reverseFlowInitialised(const QZ_ModelType& root, std::vector<TablesGap>* gaps) {
  const std::string init = registeredText(root, "INIT");
  const auto* drop = dynamic_cast<const QZ_VarParam*>(root.FindRegistered("P_DROPR"));
  if (equalFolded(init, "No") || !reverseFlowOn(root) || !drop) return;
  // A feed flowing back takes the availability of the phases it flows back as (RFLOWPHASE), which
  // the tables state only outside initialisation; with a vapour, the initialisation frees the set
  // point of the pressure drop P_DROPR too (without one, the liquid initialisation's rule tells it).
  std::vector<const QZ_VarParam*> given = readBack(root).values;
  if (given.empty()) return;
  const bool vapour = registeredText(root, "VALIDPHASES").rfind("Vapor", 0) == 0;
  const bool dropFree = vapour && !structure::userFixed(*drop);
  if (vapour) given.push_back(drop);
  // Those the user fixed already are not named again.
  size_t named = 0;
  const std::string settings = toFix(given, root, &named);
  if (named == 0) return;
  TablesGap gap{
      "error in INIT: a pressure-driven reactor with reverse flow (GLOBALRFLOW) that initialises (INIT " +
          shown(init) +
          ") reads the availability AV of the phases its feeds flow back as (RFLOWPHASE), which the "
          "tables state only outside initialisation" +
          (dropFree ? std::string(", and the set point of its pressure drop P_DROPR, which the "
                                  "initialisation frees")
                    : std::string()) +
          (named == 1 ? ": fix it (" + settings + ") and give its value"
                      : ": fix them (" + settings + ") and give their values") +
          ", or run it without initialisation (INIT \"No\")",
      {}};
  gap.closing.given = std::move(given);
  gaps->push_back(std::move(gap));
}

void reverseFlowLiquidsStated(const QZ_ModelType& root, std::vector<TablesGap>* gaps) {
  const std::string phases = registeredText(root, "VALIDPHASES");
  if (!equalFolded(registeredText(root, "INIT"), "No") || !among(phases, "Liquid-Liquid|Liquid-FreeWater") ||
      !reverseFlowOn(root))
    return;
  // Two liquids without a vapour: a feed flowing back takes the liquids' own availabilities AV_L1 and
  // AV_L2 unless one product connection alone draws the products, and the outlets state those only
  // while the products draw each liquid by a connection of its own.
  size_t products = 0;
  if (drawsEachLiquid(productPhases(root, &products))) return;
  const ReadBack read = readBack(root);
  if (read.liquids.empty()) return;
  size_t named = 0;
  const std::string settings = toFix(read.values, root, &named);
  if (named == 0) return;
  std::string values;
  for (const QZ_VarParam* v : read.liquids) values += (values.empty() ? "" : " and ") + pathOf(*v, &root);
  const std::string outlet = products == 0 ? std::string("with no product connected to OUT_P")
                                           : "whose " + std::to_string(products) +
                                                 " product connections (OUT_P) do not draw each liquid";
  TablesGap gap{
      "error in OUT_P: a " + shown(phases) + " reactor, pressure-driven (" + pressureDrivenSetting(root) +
          ") with reverse flow (GLOBALRFLOW), " + outlet + ", gives its feeds flowing back (" +
          read.liquidFeeds + ") " + (read.liquids.size() == 1 ? "the availability of one liquid, " : "the availabilities of its liquids, ") +
          values + ", which the tables state only while the products draw each liquid: " +
          (products == 0 ? std::string("connect a product to OUT_P, whose liquid the feeds then take, or ")
                         : std::string("draw the products through one connection, or ")) +
          "draw each liquid through a product connection of its own (P_OUTPHASE \"Liquid1\" and "
          "\"Liquid2\"), or " +
          (named == 1 ? "fix it (" + settings + ") and give its value"
                      : "fix them (" + settings + ") and give their values"),
      {}};
  gap.closing.given = read.values;
  gaps->push_back(std::move(gap));
}

void trueComponentsInitialised(const QZ_ModelType& root, std::vector<TablesGap>* gaps) {
  const std::string init = registeredText(root, "INIT");
  if (!equalFolded(registeredText(root, "TRUECOMPS"), "Yes") || equalFolded(init, "No") ||
      trueWithoutChemistry(root))
    return;
  // The initialisation takes the reactor's composition from the feed, while the chemistry's
  // reactions still hold the true components: their generation RATEELEC is stated by nothing, and more
  // is stated twice. Without initialisation it is square.
  gaps->push_back({"error in INIT: a reactor of true components (TRUECOMPS \"Yes\") that initialises (INIT " +
                       shown(init) +
                       ") takes its composition from the feed, which leaves the generation RATEELEC of its "
                       "chemistry's reactions stated by nothing and states other values twice: run it "
                       "without initialisation (INIT \"No\")",
                   {},
                   false});
}

void heatStreamDutyStated(const QZ_ModelType& root, std::vector<TablesGap>* gaps) {
  auto* inlet = dynamic_cast<QZ_MULTIPORT_BaseType*>(const_cast<QZ_ModelType&>(root).FindRegistered("IN_HS"));
  const auto* outlet = dynamic_cast<const QZ_PortType*>(root.FindRegistered("OUT_HS"));
  if (!inlet || !outlet || inlet->ConnectionSet.fv().SetSize() == 0 || outlet->IsConnected.IsConnected())
    return;
  const std::string heating = registeredText(root, "HEATOPT");
  // An exported steady-state model keeps a constant duty given as well, and states more twice.
  if (heating.empty() || equalFolded(heating, "Constant duty") ||
      equalFolded(registeredText(root, "ISEXPORTEDSSMODEL"), "Yes"))
    return;
  // A value the user freed may take the surplus (the medium's flow solved for the stream's duty): the
  // run is then square, or told by the structure as it stands.
  for (const QZ_Containable* p : root.Properties())
    if (const auto* v = dynamic_cast<const QZ_VarParam*>(p); v && structure::userFreed(*v)) return;
  // The heat streams in give the duties what they bring less what a heat stream out carries, which
  // with none connected is nothing; a heating option other than a constant duty states the heating
  // duty Q itself. The rest of the run is read with the outlet's duty left to the balance of duties.
  TablesGap gap{
      "error in IN_HS: a heat stream into IN_HS gives the reactor's duties what it brings, and "
      "the heating option HEATOPT " +
          shown(heating) +
          " states the heating duty Q as well, while no heat stream out through OUT_HS takes the "
          "difference: connect a heat stream to OUT_HS, or set HEATOPT \"Constant duty\" for the "
          "heat streams in to give the duty",
      {}};
  gap.closing.leftOut.push_back({&root, "QZ_Eqn473", ""});
  gaps->push_back(std::move(gap));
}

void trueComponentsChemistry(const QZ_ModelType& root, std::vector<std::string>* problems) {
  if (!trueWithoutChemistry(root)) return;
  problems->push_back(
      "error in TRUECOMPS: \"Yes\" flashes the liquid by the true components of a chemistry, and the "
      "component list names none: give its options TRUE-COMP \"Yes\" and CHEMISTRY naming the chemistry "
      "structure (a global structure \"Chemistry.NAME\" of type CHEMISTRY), or leave TRUECOMPS to the "
      "assignments");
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
