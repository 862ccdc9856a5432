/*
 * Checks a chemistry's settings for consistency, and how flashes and reactors refer to it.
 * Settings are read by registered name through one small reader, which turns absent elements into
 * empty values, so the checks test values and seldom presence. The chemistry check goes from the
 * reaction lists to each reaction and then to the salts, and reports the first failure in why. The
 * flash check compares component lists, while the reactor functions find the chemistry asked for
 * and warn when the phase case ignores it. Component names are lower-cased before they are looked
 * up in a set.
 */
#include "models/properties/electrolyte/chemistry_rules.h"

#include <string_view>
#include <unordered_set>

#include "host/arrays.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/paths.h"
#include "host/print.h"
#include "host/run/settings_lookup.h"
#include "host/text.h"

namespace vorta3 {

using namespace tekmo;

namespace {

// This must stay the same text as the TypeDescription of QZ_CHEMISTRY, tab and suffix included.
// The checks below return true for a structure of another type, so a mismatch would switch them
// off without a message.
constexpr const char* kChemistry = "Structure CHEMISTRY\tV12";
constexpr const char* kElectrolyteFlash = "Model PROPS_EFLASH\tV12";

// The chemistry's settings as its checks read them: an element that is not there reads as empty.
struct Chemistry {
  // Declared first because the initialisers of the arrays below read it, in declaration order. It
  // is a reference, so the structure must outlive this reader, which is built from the structure
  // alone and looks each array up once.
  const QZ_ModelType& c;
  const QZ_Matrix* reac = registeredArray(c, "REAC");
  const QZ_Matrix* prod = registeredArray(c, "PROD");
  const QZ_Matrix* type = registeredArray(c, "RXN_TYPE");
  const QZ_Matrix* stoic = registeredArray(c, "STOIC");
  const QZ_Matrix* ctype = registeredArray(c, "CTYPE");
  const QZ_Matrix* csalt = registeredArray(c, "CSALT");

  // Null stands both for an array that is not registered and for an index without an element. The
  // text and number readers below turn it into "", 0.0 or 0, while reactants and products pass it
  // on, so their callers test for null.
  static const VXValue* at(const QZ_Matrix* a, std::initializer_list<QZ_Matrix::Index> index) {
    const QZ_Type* e = a ? a->Lookup(index.begin(), index.size()) : nullptr;
    return e ? &e->fv() : nullptr;
  }
  const VXValue* reactants(int r) const { return at(reac, {r}); }
  const VXValue* products(int r) const { return at(prod, {r}); }
  std::string reactionType(int r) const {
    const VXValue* v = at(type, {r});
    return v ? v->String() : "";
  }
  bool salt(int r) const { return equalFolded(reactionType(r), "Salt"); }
  // Whether the user gave the coefficient (an element the chemistry makes reads 0 until then).
  bool coefficientGiven(int r, const std::string& component) const {
    const QZ_Matrix::Index index[] = {r, component.c_str()};
    const QZ_Type* e = stoic ? stoic->Lookup(index, 2) : nullptr;
    return e && e->IsUserValue();
  }
  double coefficient(int r, const std::string& component) const {
    const VXValue* v = at(stoic, {r, component.c_str()});
    return v ? v->Real() : 0.0;
  }
  std::string componentType(const std::string& component) const {
    const VXValue* v = at(ctype, {component.c_str()});
    return v ? v->String() : "";
  }
  // The chemistry's own assignments give CSALT 0, so an element left alone and an absent one both
  // read as 0, which saltsStand takes as naming no reaction.
  int saltReaction(const std::string& component) const {
    const VXValue* v = at(csalt, {component.c_str()});
    return v ? v->Integer() : 0;
  }
  // The first salt reaction of those listed whose reactants hold the component; 0 for none.
  int saltDissolving(const VXValue& reactions, const std::string& component) const {
    // The order of the list decides: with reactions 1, 2, 3, of which 2 and 3 are salt reactions
    // holding the component, the result is 2. It only words the advice in saltsStand and settles
    // no check.
    for (int k = 0; k < reactions.SetSize(); ++k) {
      const int r = reactions.Integer(k);
      const VXValue* held = reactants(r);
      if (salt(r) && held && foldedElements(*held).count(lowerAscii(component))) return r;
    }
    return 0;
  }
};

std::string stoicName(int r, const std::string& component) {
  return "STOIC(" + std::to_string(r) + ", " + shown(component) + ")";
}
std::string typeText(const Chemistry& chem, int r) {
  return "RXN_TYPE(" + std::to_string(r) + ") is " + shown(chem.reactionType(r));
}

// One side of a reaction: given, of the chemistry's components, each with a coefficient of the
// side's sign (reactants negative, products positive).
bool sideStands(const Chemistry& chem, int r, const char* side, const VXValue* names, int sign,
                const std::unordered_set<std::string>& components, std::string* why) {
  const std::string at = std::string(side) + "(" + std::to_string(r) + ")";
  const char* role = sign < 0 ? "reactant" : "product";
  if (!names || names->SetSize() == 0)
    return fail(why, "reaction " + std::to_string(r) + " has no " + role + "s: " + at + " is empty");
  for (int i = 0; i < names->SetSize(); ++i) {
    const std::string name = names->String(i);
    if (!components.count(lowerAscii(name)))
      return fail(why, at + ": " + shown(name) + " is not one of the chemistry's components");
    // An absent coefficient and one of 0 both read as 0 and both fail; coefficientGiven only
    // chooses between "is 0" and "is missing" in the message.
    const double x = chem.coefficient(r, name);
    // A coefficient the user gave as 0 is told as given.
    if (x == 0)
      return fail(why, stoicName(r, name) + (chem.coefficientGiven(r, name) ? " is 0: " : " is missing: ") +
                           role + " " + shown(name) + " of reaction " + std::to_string(r) + " needs a " +
                           (sign < 0 ? "negative" : "positive") + " coefficient");
    // Zero has been refused above, so only the sign is left to compare. A reactant (sign -1) with
    // x = 2 gives false != true and fails; with x = -2 both sides are true and it passes.
    if ((x < 0) != (sign < 0))
      return fail(why, stoicName(r, name) + " = " + formatReal(x) + " is " +
                           (x < 0 ? "negative" : "positive") + ", but " + shown(name) + " is a " + role +
                           " of reaction " + std::to_string(r) + " (" + at + "): a " + role +
                           "'s coefficient is " + (sign < 0 ? "negative" : "positive"));
  }
  return true;
}

// Checks one reaction and stops at the first failure, so the order of the tests decides which
// message the user sees: undefined, named on both sides, a faulty side, a stray coefficient, then
// disagreement with NSRXN.
bool reactionStands(const Chemistry& chem, int r, const VXValue& salts,
                    const std::unordered_set<std::string>& components, const VXValue& componentList,
                    std::string* why) {
  const std::string n = std::to_string(r);
  const VXValue* reactants = chem.reactants(r);
  const VXValue* products = chem.products(r);
  const bool noReactants = !reactants || reactants->SetSize() == 0;
  // Only a reaction with both sides empty is told as undefined. With one side given, sideStands
  // names the empty one.
  if (noReactants && (!products || products->SetSize() == 0))
    return fail(
        why, "reaction " + n + " of NRXN is defined nowhere: REAC(" + n + ") and PROD(" + n + ") are empty");
  // A component on both sides has one coefficient, whose sign is wrong for one of them: told as such,
  // not by the sign, which either way is wrong for the other side.
  if (reactants && products) {
    const auto made = foldedElements(*products);
    for (int i = 0; i < reactants->SetSize(); ++i)
      if (made.count(lowerAscii(reactants->String(i))))
        return fail(why, shown(reactants->String(i)) + " is on both sides of reaction " + n + ": REAC(" + n +
                             ") and PROD(" + n + ") both name it, and its one coefficient " +
                             stoicName(r, reactants->String(i)) +
                             " is of one side: name it in one of them alone");
  }
  if (!sideStands(chem, r, "REAC", reactants, -1, components, why) ||
      !sideStands(chem, r, "PROD", products, +1, components, why))
    return false;
  // Both pointers can be dereferenced here because sideStands has refused a side that is null or
  // empty.
  const auto held = foldedElements(*reactants), made = foldedElements(*products);
  for (int i = 0; i < componentList.SetSize(); ++i) {
    const std::string name = componentList.String(i);
    const double x = chem.coefficient(r, name);
    // The sides were checked from names to coefficients; this goes the other way over the whole
    // component list. With REAC(1) holding A and PROD(1) holding B, STOIC(1, C) = 1 fails, while
    // STOIC(1, C) = 0 passes.
    if (x != 0 && !held.count(lowerAscii(name)) && !made.count(lowerAscii(name)))
      return fail(why, stoicName(r, name) + " = " + formatReal(x) + ", but reaction " + n +
                           " does not hold " + shown(name) + ": neither REAC(" + n + ") nor PROD(" + n +
                           ") names it");
  }
  // RXN_TYPE and NSRXN state the same fact twice, so they are compared in both directions, each
  // with its own message.
  if (chem.salt(r) && !salts.Contains(r))
    return fail(why, "reaction " + n + " is a salt reaction (RXN_TYPE(" + n +
                         ") is \"Salt\"), but NSRXN does not list it");
  if (!chem.salt(r) && salts.Contains(r))
    return fail(why, "NSRXN lists reaction " + n + ", but " + typeText(chem, r) + ", not \"Salt\"");
  return true;
}

// A salt component names the salt reaction that dissolves it, and a salt reaction dissolves one.
bool saltsStand(const Chemistry& chem, const VXValue& reactions, const VXValue& componentList,
                std::string* why) {
  // First pass, from component to reaction: the CSALT of a component typed "Salt" must be nonzero,
  // be listed in NRXN, be a salt reaction and have the component among its reactants. Each test
  // relies on the one before it, so that the message names the earliest broken link.
  for (int i = 0; i < componentList.SetSize(); ++i) {
    const std::string name = componentList.String(i);
    if (!equalFolded(chem.componentType(name), "Salt")) continue;
    const int r = chem.saltReaction(name);
    const std::string at = "CSALT(" + shown(name) + ")";
    // What closes a salt's reaction that does not stand: the salt reaction that holds it among its
    // reactants, or, with none, a type other than "Salt" (a component no salt reaction dissolves is
    // no salt, whatever reaction CSALT would name).
    const int holding = chem.saltDissolving(reactions, name);
    // Built ahead of the tests because each of the four failures below ends with the same advice.
    const std::string closing =
        holding != 0 ? ": set it to " + std::to_string(holding) + ", the salt reaction whose reactants REAC(" +
                           std::to_string(holding) + ") hold it"
                     : ": no salt reaction holds " + shown(name) + " among its reactants, so give CTYPE(" +
                           shown(name) + ") the type it is (\"VLE\", \"Ion\" or \"Dis\"), or add a salt "
                           "reaction that dissolves it";
    if (r == 0)
      return fail(why, at + " is missing: salt component " + shown(name) +
                           " (CTYPE \"Salt\") names no salt reaction" + closing);
    const std::string is = at + " = " + std::to_string(r);
    if (!reactions.Contains(r)) return fail(why, is + " names no reaction of NRXN" + closing);
    if (!chem.salt(r))
      return fail(why, is + " names reaction " + std::to_string(r) + ", but " + typeText(chem, r) +
                           ", not \"Salt\"" + closing);
    const VXValue* reactants = chem.reactants(r);
    if (!reactants || !foldedElements(*reactants).count(lowerAscii(name)))
      return fail(why, is + " names salt reaction " + std::to_string(r) + ", whose reactants REAC(" +
                           std::to_string(r) + ") do not hold " + shown(name) + closing);
  }
  // Second pass, from reaction to component. It finds what the first cannot: a salt reaction to
  // which no component of type "Salt" points. The first reactant that has both the type and the
  // matching CSALT settles the reaction.
  for (int k = 0; k < reactions.SetSize(); ++k) {
    const int r = reactions.Integer(k);
    if (!chem.salt(r)) continue;
    const VXValue* reactants = chem.reactants(r);
    bool dissolved = false;
    std::string untyped;  // a reactant whose CSALT names the reaction, of another type
    for (int i = 0; reactants && i < reactants->SetSize() && !dissolved; ++i) {
      const std::string name = reactants->String(i);
      // Reactants that point elsewhere are passed over: in salt reaction 3, one with CSALT 0
      // neither dissolves nor counts as untyped.
      if (chem.saltReaction(name) != r) continue;
      if (equalFolded(chem.componentType(name), "Salt"))
        dissolved = true;
      else if (untyped.empty())
        untyped = name;
    }
    if (dissolved) continue;
    const std::string n = std::to_string(r);
    // A reactant that already points here by CSALT gets the narrower message, which asks for its
    // CTYPE alone.
    if (!untyped.empty())
      return fail(why, "CTYPE(" + shown(untyped) + ") is " + shown(chem.componentType(untyped)) +
                           ", but CSALT(" + shown(untyped) + ") = " + n + " makes it the salt of reaction " +
                           n + ": its CTYPE is \"Salt\"");
    return fail(why, "salt reaction " + n + " dissolves no salt: no reactant of REAC(" + n +
                         ") has CTYPE \"Salt\" and CSALT " + n);
  }
  return true;
}

}  // namespace

bool chemistryStands(const QZ_ModelType& chemistry, std::string* why) {
  // Structures of other types pass, so a caller need not sort them first. Past this test NRXN and
  // NSRXN are read on the strength of the type.
  if (!chemistry.ContainerDerivesFrom(kChemistry)) return true;
  const Chemistry chem{chemistry};
  const VXValue& reactions = registeredProperty(chemistry, "NRXN")->fv();
  const VXValue& salts = registeredProperty(chemistry, "NSRXN")->fv();
  // Reactions are walked by NRXN below, so an entry found only in NSRXN would go unnoticed there
  // and has to be caught here.
  for (int k = 0; k < salts.SetSize(); ++k)
    if (!reactions.Contains(salts.Integer(k)))
      return fail(why, "NSRXN lists reaction " + std::to_string(salts.Integer(k)) + ", which NRXN does not");
  const VXValue& componentList = chemistry.ComponentList.fv();
  const auto components = foldedElements(componentList);
  for (int k = 0; k < reactions.SetSize(); ++k)
    if (!reactionStands(chem, reactions.Integer(k), salts, components, componentList, why)) return false;
  // The salts come last, when each reaction is known to have both its sides and a type that agrees
  // with NSRXN.
  return saltsStand(chem, reactions, componentList, why);
}

// Passes a flash whose chemistry cannot be compared: CHEMISTRYNAME empty, no structure of that
// name, or one of another type. Otherwise the flash's components must all be in the chemistry,
// which may hold more: a flash of A and B passes against A, B, C, but one of A and D fails on D.
bool flashChemistryCovers(const QZ_ModelType& flash, std::string* why) {
  if (!flash.ContainerDerivesFrom(kElectrolyteFlash)) return true;
  const QZ_VarParamProp* name = registeredProperty(flash, "CHEMISTRYNAME");
  const std::string chemistryName = name ? name->fv().String() : "";
  const QZ_ModelType* chemistry =
      chemistryName.empty() ? nullptr : flowsheet().FindStructure(chemistryName.c_str());
  if (!chemistry || !chemistry->ContainerDerivesFrom(kChemistry)) return true;
  const auto held = foldedElements(chemistry->ComponentList.fv());
  const VXValue& components = flash.ComponentList.fv();
  for (int i = 0; i < components.SetSize(); ++i)
    if (!held.count(lowerAscii(components.String(i)))) {
      const std::string path = treePath(flash);
      // With an empty tree path the dot is dropped too, so the message does not begin with one.
      return fail(why, (path.empty() ? "" : path + ".") + "CHEMISTRYNAME names global structure " +
                           shown(chemistryName) + ", whose components lack " + shown(components.String(i)) +
                           ": the electrolyte flash reads the type CTYPE of each of its components there");
    }
  return true;
}

// Returns the SSIMAPP property itself, so that a caller can attach its warning to the setting
// behind it. The chemistry's name is written only on success; after a null result the caller's
// string is unchanged.
const QZ_VarParamProp* trueComponentsAsked(const QZ_ModelType& reactor, std::string* chemistry) {
  // The reactor's copy of TRUE-COMP, and the chemistry its option CHEMISTRY names.
  const QZ_VarParamProp* approach = registeredProperty(reactor, "SSIMAPP");
  const QZ_VarParamProp* named = registeredProperty(reactor, "GLOBALCHEM");
  if (!approach || !named || !equalFolded(approach->fv().String(), "Yes")) return nullptr;
  const VXValue& value = named->fv();
  if (value.SetSize() == 0 || value.Contains("<none>")) return nullptr;
  *chemistry = value.String(0);
  return approach;
}

// The phase test is the reverse of the one in chemistryReacts, so for one state of a reactor at
// most one of the two functions warns: this one when the phase case takes no true components, the
// other when it does but none can form.
void trueComponentsTaken(const QZ_ModelType& reactor, std::vector<SettingWarning>* warnings) {
  std::string chemistry;
  const QZ_VarParamProp* approach = trueComponentsAsked(reactor, &chemistry);
  if (!approach) return;
  const std::string phases = registeredText(reactor, "VALIDPHASES");
  if (among(phases, kPhasesTakingTrueComponents)) return;
  warnings->push_back(
      {approach, "the component-list option TRUE-COMP \"Yes\" has no effect while VALIDPHASES is " +
                     shown(phases) + ": the true components of the chemistry " + shown(chemistry) +
                     " are taken only in the phase cases \"Liquid-Only\" and \"Vapor-Liquid\", "
                     "so the run holds the apparent components"});
}

}  // namespace vorta3
