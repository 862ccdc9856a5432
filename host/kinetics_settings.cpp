#include "host/kinetics_settings.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

#include "host/arrays.h"
#include "host/model.h"
#include "host/text.h"

namespace tekmo {

namespace {

bool oneOf(const std::string& option, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return equalFolded(n, option); });
}

// The elements of a set, case-folded as set membership and array keys compare them.
std::unordered_set<std::string> foldedElements(const VXValue& set) {
  std::unordered_set<std::string> out;
  for (int i = 0; i < set.SetSize(); ++i) out.insert(lowerAscii(set.String(i)));
  return out;
}

const QZ_VarParamProp* property(const QZ_Container& c, const char* name) {
  return dynamic_cast<const QZ_VarParamProp*>(c.FindRegistered(name));
}
const QZ_Matrix* array(const QZ_Container& c, const char* name) {
  return dynamic_cast<const QZ_Matrix*>(c.FindRegistered(name));
}

std::string elementName(const QZ_Matrix& a, const QZ_Matrix::Entry& e) {
  return a.PropertyName() + a.IndexText(e.index);
}

// Reactions named once each, by RXNSET and then by the positions of RXNLIST.
bool reactionsNamedOnce(const QZ_Container& cfg, std::string* why) {
  std::unordered_set<std::string> reactions;
  const VXValue& set = property(cfg, "RXNSET")->fv();
  for (int i = 0; i < set.SetSize(); ++i) {
    const std::string name = set.String(i);
    if (name.empty()) return fail(why, "RXNSET holds an empty reaction name");
    if (!reactions.insert(lowerAscii(name)).second)
      return fail(why, "RXNSET names reaction " + shown(name) + " twice");
  }
  const QZ_Matrix& list = *array(cfg, "RXNLIST");
  std::unordered_map<std::string, std::string> positions;  // a reaction's first position
  for (const QZ_Matrix::Entry* e : list.Entries()) {
    const std::string at = elementName(list, *e), name = e->element->fv().String();
    if (name.empty())
      return fail(why, at + " names no reaction: each position of RXNLIST names one reaction of RXNSET");
    if (!reactions.count(lowerAscii(name)))
      return fail(why, at + ": " + shown(name) + " is not a reaction of RXNSET");
    if (const auto [first, fresh] = positions.emplace(lowerAscii(name), at); !fresh)
      return fail(why, first->second + " and " + at + " both name reaction " + shown(name));
  }
  return true;
}

// Each reaction's class, RXNCLS(r, 1), is one of 1..NCLS.
bool classesExist(const QZ_Container& cfg, std::string* why) {
  const int classes = property(cfg, "NCLS")->fv().Integer();
  const QZ_Matrix& rxncls = *array(cfg, "RXNCLS");
  for (const QZ_Matrix::Entry* e : rxncls.Entries()) {
    const int k = e->element->fv().Integer();
    if (e->index.size() == 2 && e->index[1] == "1" && (k < 1 || k > classes))
      return fail(why, elementName(rxncls, *e) + " = " + std::to_string(k) +
                           " names no class: the classes are " +
                           (classes < 1 ? "none (NCLS is " + std::to_string(classes) + ")"
                                        : "1 to NCLS = " + std::to_string(classes)));
  }
  return true;
}

// Every name a set of component names holds (a role of a reaction, an adsorption term's
// components) is one of the components; at is the set's path as the user names it.
bool namesOnlyComponents(const std::unordered_set<std::string>& components, const QZ_Container& owner,
                         const char* set, const std::string& at, std::string* why) {
  const QZ_VarParamProp* names = property(owner, set);
  if (!names) return true;
  const VXValue& value = names->fv();
  for (int i = 0; i < value.SetSize(); ++i)
    if (!components.count(lowerAscii(value.String(i))))
      return fail(why, at + set + ": " + shown(value.String(i)) + " is not one of the components");
  return true;
}

// The components of every adsorption term of the elements of an array of adsorption parameters
// (a reaction's LHHW parameters, a GLHHW class's sub-classes): ARRAY(k).ADSPARAM(t).ACTIVECOMPS.
bool adsorbingComponentsExist(const std::unordered_set<std::string>& components, const QZ_Container& owner,
                              const char* arrayName, const std::string& at, std::string* why) {
  const QZ_Matrix* parameters = array(owner, arrayName);
  if (!parameters) return true;
  for (const QZ_Matrix::Entry* e : parameters->Entries()) {
    const auto* element = dynamic_cast<const QZ_Container*>(e->element);
    const QZ_Matrix* terms = element ? array(*element, "ADSPARAM") : nullptr;
    if (!terms) continue;
    for (const QZ_Matrix::Entry* t : terms->Entries())
      if (const auto* term = dynamic_cast<const QZ_Container*>(t->element);
          term &&
          !namesOnlyComponents(components, *term, "ACTIVECOMPS",
                               at + elementName(*parameters, *e) + "." + elementName(*terms, *t) + ".", why))
        return false;
  }
  return true;
}

// The reactants, products and driving-force components of every reaction and the adsorbing
// components of its LHHW parameters and of every GLHHW class are components of the configuration's
// list.
bool reactionComponentsExist(const QZ_ModelType& cfg, std::string* why) {
  const QZ_Matrix* parameters = array(cfg, "RXNPARAM");
  if (!parameters) return true;  // a base configuration holds no reaction parameters
  const auto components = foldedElements(cfg.ComponentList.fv());
  for (const QZ_Matrix::Entry* e : parameters->Entries()) {
    const auto* reaction = dynamic_cast<const QZ_Container*>(e->element);
    if (!reaction) continue;
    const std::string at = elementName(*parameters, *e) + ".";
    for (const char* role : {"REACTANTS", "PRODUCTS", "ACTIVECOMPS", "ACTIVECOMPSREV"})
      if (!namesOnlyComponents(components, *reaction, role, at, why)) return false;
    if (!adsorbingComponentsExist(components, *reaction, "LHHW", at, why)) return false;
  }
  if (const QZ_Matrix* classes = array(cfg, "CLSPARAM"))
    for (const QZ_Matrix::Entry* e : classes->Entries())
      if (const auto* cls = dynamic_cast<const QZ_Container*>(e->element);
          cls && !adsorbingComponentsExist(components, *cls, "GLHHW", elementName(*classes, *e) + ".", why))
        return false;
  return true;
}

}  // namespace

bool wholeNumberOption(const std::string& option, const std::vector<std::string>& elements,
                       std::string* why) {
  if (!oneOf(option, {"SITES"})) return true;
  for (const auto& e : elements)
    if (e.empty() || !std::all_of(e.begin(), e.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return fail(why, "component-list option " + shown(option) + ": " + shown(e) + " is not a whole number");
  return true;
}

bool componentsOption(const QZ_ModelType& model, const std::string& option,
                      const std::vector<std::string>& elements, std::string* why) {
  if (!oneOf(option, {"POLYMER", "CATALYST"})) return true;
  const auto components = foldedElements(model.ComponentList.fv());
  for (const auto& e : elements)
    if (!components.count(lowerAscii(e)))
      return fail(
          why, "component-list option " + shown(option) + ": " + shown(e) + " is not one of the components");
  return true;
}

bool reactionNamesStand(const QZ_ModelType& cfg, bool ownComponents, std::string* why) {
  if (!cfg.ContainerDerivesFrom("Structure KOBRXNBASECFG\tV12")) return true;
  return reactionsNamedOnce(cfg, why) && classesExist(cfg, why) &&
         (!ownComponents || reactionComponentsExist(cfg, why));
}

}  // namespace tekmo
