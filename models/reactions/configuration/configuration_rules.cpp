#include "models/reactions/configuration/configuration_rules.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "host/arrays.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/paths.h"
#include "host/print.h"
#include "host/run/counted_places.h"
#include "host/run/settings_lookup.h"
#include "host/text.h"

namespace vorta3 {

using namespace tekmo;

namespace {

constexpr const char* kConfiguration = "Structure KOBRXNBASECFG\tV12";

std::string elementName(const QZ_Matrix& a, const QZ_Matrix::Entry& e) {
  return a.PropertyName() + a.IndexText(e.index);
}

// Reactions named once each, by RXNSET and then by the positions of RXNLIST.
bool reactionsNamedOnce(const QZ_Container& cfg, std::string* why) {
  std::unordered_set<std::string> reactions;
  const VXValue& set = registeredProperty(cfg, "RXNSET")->fv();
  for (int i = 0; i < set.SetSize(); ++i) {
    const std::string name = set.String(i);
    if (name.empty()) return fail(why, "RXNSET holds an empty reaction name");
    if (!reactions.insert(lowerAscii(name)).second)
      return fail(why, "RXNSET names reaction " + shown(name) + " twice");
  }
  const QZ_Matrix& list = *registeredArray(cfg, "RXNLIST");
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

// A reaction's class k, at (RXNCLS(r, 1)), is one of 1..NCLS.
bool classStands(const std::string& at, int k, int classes, std::string* why) {
  if (k >= 1 && k <= classes) return true;
  return fail(why, at + " = " + std::to_string(k) + " names no class: the classes are " +
                       (classes < 1 ? "none (NCLS is " + std::to_string(classes) + ")"
                                    : "1 to NCLS = " + std::to_string(classes)));
}

// Each reaction's class, RXNCLS(r, 1), is one of 1..NCLS.
bool classesExist(const QZ_Container& cfg, std::string* why) {
  const int classes = registeredProperty(cfg, "NCLS")->fv().Integer();
  const QZ_Matrix& rxncls = *registeredArray(cfg, "RXNCLS");
  for (const QZ_Matrix::Entry* e : rxncls.Entries())
    if (e->index.size() == 2 && e->index[1] == "1" &&
        !classStands(elementName(rxncls, *e), e->element->fv().Integer(), classes, why))
      return false;
  return true;
}

// Every name a set of component names holds (a role of a reaction, an adsorption term's
// components) is one of the components; at is the set's path as the user names it.
bool namesOnlyComponents(const std::unordered_set<std::string>& components, const QZ_Container& owner,
                         const char* set, const std::string& at, std::string* why) {
  const QZ_VarParamProp* names = registeredProperty(owner, set);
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
  const QZ_Matrix* parameters = registeredArray(owner, arrayName);
  if (!parameters) return true;
  for (const QZ_Matrix::Entry* e : parameters->Entries()) {
    const auto* element = dynamic_cast<const QZ_Container*>(e->element);
    const QZ_Matrix* terms = element ? registeredArray(*element, "ADSPARAM") : nullptr;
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

// Each reaction's concentration type, RXNCONCTYPE(r), is one of 1..NCONCTYPE where the configuration
// has concentration types (a configuration run on its own has none and reads no concentrations).
bool concentrationTypeStands(const std::string& at, int j, int types, std::string* why) {
  if (types < 1 || (j >= 1 && j <= types)) return true;
  return fail(why, at + " = " + std::to_string(j) +
                       " names no concentration type: the concentration types are 1 to NCONCTYPE = " +
                       std::to_string(types));
}

bool concentrationTypesExist(const QZ_Container& cfg, std::string* why) {
  const int types = registeredProperty(cfg, "NCONCTYPE")->fv().Integer();
  const QZ_Matrix& rxnconctype = *registeredArray(cfg, "RXNCONCTYPE");
  for (const QZ_Matrix::Entry* e : rxnconctype.Entries())
    if (!concentrationTypeStands(elementName(rxnconctype, *e), e->element->fv().Integer(), types, why))
      return false;
  return true;
}

// A number of a reaction that names one of what a count of the configuration makes (its class within
// NCLS, its concentration type within NCONCTYPE), read from the settings: where the user gave the
// count, no assignment changes it, so a number the user gave, waiting for the round that makes its
// element, is held to it before that round makes what the reactions size (one set already is held
// after the assignments, by classesExist and concentrationTypesExist).
struct NumberedByCount {
  const char* array;
  const char* count;
  int position;       // the index the row reads at (RXNCLS(r, 1)); 0 for every element
  const char* index;  // its text there
  bool (*stands)(const std::string& at, int number, int count, std::string* why);
};
constexpr NumberedByCount kNumberedByCount[] = {
    {"RXNCLS", "NCLS", 2, "1", &classStands},
    {"RXNCONCTYPE", "NCONCTYPE", 0, "", &concentrationTypeStands},
};

bool givenNumbersStand(const QZ_Container& cfg, const PlacesGiven& given, std::string* why) {
  for (const NumberedByCount& row : kNumberedByCount) {
    const QZ_VarParamProp* count = registeredProperty(cfg, row.count);
    const QZ_Matrix* array = registeredArray(cfg, row.array);
    // A count of none leaves the elements the user's numbers name unmade: that is told first.
    if (!count || !count->IsUserValue() || !array || count->fv().Integer() < 1) continue;
    const int made = count->fv().Integer();
    const auto reads = [&](const std::vector<std::string>& index) {
      return row.position == 0 ||
             (index.size() >= static_cast<size_t>(row.position) && index[row.position - 1] == row.index);
    };
    // A reaction the user's RXNSET holds has its element made once a round runs; one it lacks is told
    // as a missing element, the cause, after that round.
    const QZ_Set* reactions = array->IndexSets().empty() ? nullptr : array->IndexSets().front();
    if (!reactions || !reactions->IsUserValue() || !reactions->fv().IsStringSet()) continue;
    std::unordered_set<std::string> held;
    for (int i = 0; i < reactions->fv().SetSize(); ++i) held.insert(lowerAscii(reactions->fv().String(i)));
    const bool stands = given.each(cfg, row.array, [&](const std::vector<std::string>& index, const std::string& text) {
      int number = 0;
      return !reads(index) || index.empty() || !held.count(lowerAscii(index.front())) ||
             !parseInteger(text, number) || row.stands(row.array + array->IndexText(index), number, made, why);
    });
    if (!stands) return false;
  }
  return true;
}

// The element of an array at one index, as the user writes it (1, or a reaction's name compared
// without regard to case); null when there is none.
const QZ_Matrix::Entry* entryAt(const QZ_Matrix& a, const std::vector<std::string>& index) {
  for (const QZ_Matrix::Entry* e : a.Entries())
    if (e->index.size() == index.size() &&
        std::equal(index.begin(), index.end(), e->index.begin(),
                   [](const std::string& x, const std::string& y) { return equalFolded(x, y); }))
      return e;
  return nullptr;
}
const QZ_Container* elementAt(const QZ_Matrix* a, const std::vector<std::string>& index) {
  const QZ_Matrix::Entry* e = a ? entryAt(*a, index) : nullptr;
  return e ? dynamic_cast<const QZ_Container*>(e->element) : nullptr;
}
// The entries of an array by their index as the user writes it, compared without regard to case,
// made in one pass: for looking up many where entryAt would walk the array for each.
class EntriesByIndex {
 public:
  explicit EntriesByIndex(const QZ_Matrix* a) {
    if (a)
      for (const QZ_Matrix::Entry* e : a->Entries()) m_entries.emplace(key(e->index), e);
  }
  const QZ_Matrix::Entry* at(const std::vector<std::string>& index) const {
    const auto it = m_entries.find(key(index));
    return it == m_entries.end() ? nullptr : it->second;
  }

 private:
  static std::string key(const std::vector<std::string>& index) {
    std::string out;
    for (const std::string& part : index) out += lowerAscii(part) + '\0';
    return out;
  }
  std::unordered_map<std::string, const QZ_Matrix::Entry*> m_entries;  // the first of each index
};
std::string textAt(const QZ_Matrix& a, const std::vector<std::string>& index) {
  const QZ_Matrix::Entry* e = entryAt(a, index);
  return e ? e->element->fv().String() : "";
}

// Whether class k (one of 1..NCLS by now) is of the generalised LHHW kinetics, whose class holds its
// sub-classes and the basis of its driving force.
bool generalisedClass(const QZ_Container& cfg, int k) {
  return equalFolded(textAt(*registeredArray(cfg, "ACTIVECLS"), {std::to_string(k)}), "GLHHW");
}

// The sub-class of each reaction of a generalised LHHW class, RXNCLS(r, 2), is one its class holds.
bool subClassesExist(const QZ_Container& cfg, std::string* why) {
  const QZ_Matrix& rxncls = *registeredArray(cfg, "RXNCLS");
  const EntriesByIndex classOf(&rxncls);
  for (const QZ_Matrix::Entry* e : rxncls.Entries()) {
    if (e->index.size() != 2 || e->index[1] != "2") continue;
    const QZ_Matrix::Entry* cls = classOf.at({e->index[0], "1"});
    const int k = cls ? cls->element->fv().Integer() : 0, sub = e->element->fv().Integer();
    if (!generalisedClass(cfg, k)) continue;
    const QZ_Container* parameters = elementAt(registeredArray(cfg, "CLSPARAM"), {std::to_string(k)});
    if (elementAt(parameters ? registeredArray(*parameters, "GLHHW") : nullptr, {std::to_string(sub)}))
      continue;
    const QZ_VarParamProp* count = parameters ? registeredProperty(*parameters, "NSUBCLS") : nullptr;
    const int subClasses = count ? count->fv().Integer() : 0;
    return fail(why, elementName(rxncls, *e) + " = " + std::to_string(sub) + " names no sub-class of class " +
                         std::to_string(k) + " (\"GLHHW\"): its sub-classes are " +
                         (subClasses < 1 ? std::string("none")
                                         : "1 to CLSPARAM(" + std::to_string(k) +
                                               ").NSUBCLS = " + std::to_string(subClasses)));
  }
  return true;
}

// Whether a sub-class's adsorption terms name a component, whose concentration the class reads.
bool adsorbs(const QZ_Container& subClass) {
  const QZ_Matrix* terms = registeredArray(subClass, "ADSPARAM");
  if (!terms) return false;
  for (const QZ_Matrix::Entry* e : terms->Entries()) {
    const auto* term = dynamic_cast<const QZ_Container*>(e->element);
    const QZ_VarParamProp* components = term ? registeredProperty(*term, "ACTIVECOMPS") : nullptr;
    if (components && components->fv().SetSize() > 0) return true;
  }
  return false;
}

// A sub-class of a generalised LHHW class reads the concentrations its adsorption terms name in its
// PHASE on its CBASIS: one of the configuration's concentration types (ACTIVECONCTYPE) must be that
// pair.
bool drivingForceBasesExist(const QZ_Container& cfg, std::string* why) {
  const QZ_Matrix* classes = registeredArray(cfg, "CLSPARAM");
  const QZ_Matrix* types = registeredArray(cfg, "ACTIVECONCTYPE");
  if (!classes || !types) return true;
  for (const QZ_Matrix::Entry* e : classes->Entries()) {
    const auto* parameters = dynamic_cast<const QZ_Container*>(e->element);
    if (!parameters || e->index.size() != 1 || !generalisedClass(cfg, std::atoi(e->index[0].c_str())))
      continue;
    const QZ_Matrix* subClasses = registeredArray(*parameters, "GLHHW");
    for (const QZ_Matrix::Entry* s :
         subClasses ? subClasses->Entries() : std::vector<const QZ_Matrix::Entry*>{}) {
      const auto* sub = dynamic_cast<const QZ_Container*>(s->element);
      const QZ_VarParamProp* phase = sub ? registeredProperty(*sub, "PHASE") : nullptr;
      const QZ_VarParamProp* basis = sub ? registeredProperty(*sub, "CBASIS") : nullptr;
      if (!phase || !basis || !adsorbs(*sub)) continue;
      bool found = false;
      for (const QZ_Matrix::Entry* t : types->Entries())
        if (t->index.size() == 2 && t->index[1] == "1" &&
            equalFolded(t->element->fv().String(), phase->fv().String()) &&
            equalFolded(textAt(*types, {t->index[0], "2"}), basis->fv().String()))
          found = true;
      if (!found)
        return fail(why, elementName(*classes, *e) + ".GLHHW" + subClasses->IndexText(s->index) +
                             ": no concentration type of ACTIVECONCTYPE is its PHASE " +
                             shown(phase->fv().String()) + " on its CBASIS " + shown(basis->fv().String()) +
                             ", so its adsorption terms have no concentrations");
    }
  }
  return true;
}

// The reactants, products and driving-force components of every reaction and the adsorbing
// components of its LHHW parameters and of every GLHHW class are components of the configuration's
// list.
bool reactionComponentsExist(const QZ_ModelType& cfg, std::string* why) {
  const QZ_Matrix* parameters = registeredArray(cfg, "RXNPARAM");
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
  if (const QZ_Matrix* classes = registeredArray(cfg, "CLSPARAM"))
    for (const QZ_Matrix::Entry* e : classes->Entries())
      if (const auto* cls = dynamic_cast<const QZ_Container*>(e->element);
          cls && !adsorbingComponentsExist(components, *cls, "GLHHW", elementName(*classes, *e) + ".", why))
        return false;
  return true;
}

// Why the reactor holds no catalyst, as its settings stand; "" when it holds some. The catalyst mass
// CATWT is (1 - BEDVOIDAGE) V CATDENSITY; a CATWT the user fixed gives it instead.
std::string noCatalyst(const QZ_ModelType& reactor) {
  const auto* mass = dynamic_cast<const QZ_Variable*>(registeredProperty(reactor, "CATWT"));
  const QZ_VarParamProp* voidage = registeredProperty(reactor, "BEDVOIDAGE");
  const QZ_VarParamProp* density = registeredProperty(reactor, "CATDENSITY");
  if (!mass || !voidage || !density) return "";
  if (mass->SPEC.fv().Spec() == QZ_SPEC_FIXED) return mass->fv().Real() == 0.0 ? "CATWT is fixed at 0" : "";
  if (voidage->fv().Real() == 1.0) return "BEDVOIDAGE is 1";
  if (density->fv().Real() == 0.0) return "CATDENSITY is 0";
  return "";
}

// The name the user gave a global structure.
std::string structureName(const QZ_ModelType& structure) {
  for (const auto& [name, held] : flowsheet().Structures())
    if (held == &structure) return name;
  return "";
}

}  // namespace

namespace {

// Each reaction of each configuration the reactor runs, with the configuration's name as the user
// writes it and the reaction's path below it.
void forEachReaction(const QZ_ModelType& root,
                     const std::function<void(const std::string& at, const QZ_Container& reaction)>& visit) {
  const QZ_Matrix* configurations = registeredArray(root, "IRXNCFG");
  if (!configurations) return;
  for (const QZ_Matrix::Entry* c : configurations->Entries()) {
    const QZ_ModelType* cfg = flowsheet().FindStructure(c->element->fv().String());
    const QZ_Matrix* parameters = cfg ? registeredArray(*cfg, "RXNPARAM") : nullptr;
    if (!parameters) continue;
    const std::string name = structureName(*cfg);
    for (const QZ_Matrix::Entry* e : parameters->Entries())
      if (const auto* reaction = dynamic_cast<const QZ_Container*>(e->element))
        visit(name + "." + elementName(*parameters, *e), *reaction);
  }
}

}  // namespace

void catalystBedGiven(const QZ_ModelType& root, std::vector<std::string>* problems) {
  // With reactions disabled the balances read no rate.
  if (!equalFolded(registeredText(root, "DISABLEREACS"), "No")) return;
  const std::string why = noCatalyst(root);
  if (why.empty()) return;
  forEachReaction(root, [&](const std::string& at, const QZ_Container& reaction) {
    const QZ_VarParamProp* basis = registeredProperty(reaction, "RBASIS");
    // An equilibrium reaction's rate reads no basis.
    if (!basis || !equalFolded(basis->fv().String(), "Cat-Wt") ||
        equalFolded(registeredText(reaction, "RXNCLASS"), "Equil"))
      return;
    problems->push_back(
        "error in " + at + ".RBASIS: " + shown(basis->fv().String()) +
        " takes the rate per catalyst weight, and the reactor holds no catalyst (" + why +
        "): the rate is zero; give the bed its catalyst loading CATWT (fixed, with BEDVOIDAGE "
        "free: the bed's equation states one of them), or BEDVOIDAGE below 1 with CATDENSITY");
  });
}

void equilibriaHeldWhileDisabled(const QZ_ModelType& root, std::vector<std::string>* problems) {
  if (!equalFolded(registeredText(root, "DISABLEREACS"), "Yes")) return;
  forEachReaction(root, [&](const std::string& at, const QZ_Container& reaction) {
    if (!equalFolded(registeredText(reaction, "RXNCLASS"), "Equil") ||
        equalFolded(registeredText(reaction, "STATUS"), "Off"))
      return;
    problems->push_back(
        "error in " + at +
        ".RXNCLASS: \"Equil\" holds the reaction at equilibrium at a steady state, and "
        "DISABLEREACS \"Yes\" drops its rate from the balances: the composition is held twice and "
        "the rate by nothing; switch the reaction off (STATUS \"Off\") or DISABLEREACS to \"No\"");
  });
}

void reactionsOfAbsentComponents(const QZ_ModelType& root, std::vector<SettingWarning>* warnings) {
  const auto components = foldedElements(root.ComponentList.fv());
  forEachReaction(root, [&](const std::string& at, const QZ_Container& reaction) {
    if (equalFolded(registeredText(reaction, "STATUS"), "Off")) return;
    std::string why;
    const QZ_VarParamProp* setting = nullptr;
    for (const char* role : {"REACTANTS", "PRODUCTS", "ACTIVECOMPS", "ACTIVECOMPSREV"})
      if (!setting && !namesOnlyComponents(components, reaction, role, at + ".", &why))
        setting = registeredProperty(reaction, role);
    // An LHHW adsorption term's component is one the rate reads as well.
    if (setting || !adsorbingComponentsExist(components, reaction, "LHHW", at + ".", &why))
      warnings->push_back({setting, why + ": the reactor switches " + at + " off, and its rate is 0"});
  });
}

namespace {

// Each configuration the reactor runs, with the element of IRXNCFG that names it.
void forEachConfiguration(
    const QZ_ModelType& root,
    const std::function<void(const QZ_Matrix& named, const QZ_Matrix::Entry& at, const QZ_ModelType& cfg)>& visit) {
  const QZ_Matrix* configurations = registeredArray(root, "IRXNCFG");
  if (!configurations) return;
  for (const QZ_Matrix::Entry* c : configurations->Entries())
    if (const QZ_ModelType* cfg = flowsheet().FindStructure(c->element->fv().String());
        cfg && registeredProperty(*cfg, "RXNSET"))
      visit(*configurations, *c, *cfg);
}

// The reactions some stoichiometric entry of the configuration, CSTOICH(phase, component), holds in
// its ACTIVERXN with a coefficient other than 0, case-folded: the balances read a rate through those
// alone. One pass over the entries, so that a configuration of many reactions costs what it holds.
std::unordered_set<std::string> balancedReactions(const QZ_ModelType& cfg) {
  std::unordered_set<std::string> out;
  const QZ_Matrix* stoichiometry = registeredArray(cfg, "CSTOICH");
  if (!stoichiometry) return out;
  for (const QZ_Matrix::Entry* e : stoichiometry->Entries()) {
    const auto* entry = dynamic_cast<const QZ_Container*>(e->element);
    const QZ_VarParamProp* active = entry ? registeredProperty(*entry, "ACTIVERXN") : nullptr;
    if (!active) continue;
    const EntriesByIndex coefficients(registeredArray(*entry, "COEF"));
    const VXValue& reactions = active->fv();
    for (int i = 0; i < reactions.SetSize(); ++i) {
      const std::string r = reactions.String(i);
      const QZ_Matrix::Entry* coefficient = coefficients.at({r});
      if (!coefficient || coefficient->element->fv().Real() != 0.0) out.insert(lowerAscii(r));
    }
  }
  return out;
}

// "A", "A" and "B", "A", "B" and 3 more.
std::string namedFew(const std::vector<std::string>& names) {
  std::string out;
  const size_t shownCount = names.size() > 3 ? 2 : names.size();
  for (size_t i = 0; i < shownCount; ++i)
    out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + shown(names[i]);
  if (shownCount < names.size()) out += " and " + std::to_string(names.size() - shownCount) + " more";
  return out;
}

}  // namespace

void configurationsReact(const QZ_ModelType& root, std::vector<SettingWarning>* warnings) {
  // With reactions disabled the balances drop every rate, and a warning of its own says so.
  if (!equalFolded(registeredText(root, "DISABLEREACS"), "No")) return;
  forEachConfiguration(root, [&](const QZ_Matrix& named, const QZ_Matrix::Entry& at, const QZ_ModelType& cfg) {
    const std::string name = structureName(cfg);
    const VXValue& reactions = registeredProperty(cfg, "RXNSET")->fv();
    const std::string head = elementName(named, at) + " " + shown(name) + ": ";
    if (reactions.SetSize() == 0) {
      warnings->push_back({dynamic_cast<const QZ_VarParamProp*>(at.element),
                           head + "the reaction configuration holds no reaction (" + name +
                               ".RXNSET is empty), so every rate it gives the reactor is zero: name its "
                               "reactions in " + name + ".RXNSET"});
      return;
    }
    std::vector<std::string> unbalanced;
    std::vector<const QZ_Matrix::Entry*> off;
    const QZ_Matrix* parameters = registeredArray(cfg, "RXNPARAM");
    const EntriesByIndex parameterOf(parameters);
    const std::unordered_set<std::string> balanced = balancedReactions(cfg);
    for (int i = 0; i < reactions.SetSize(); ++i) {
      const std::string r = reactions.String(i);
      const QZ_Matrix::Entry* e = parameterOf.at({r});
      const auto* reaction = e ? dynamic_cast<const QZ_Container*>(e->element) : nullptr;
      if (reaction && equalFolded(registeredText(*reaction, "STATUS"), "Off"))
        off.push_back(e);
      else if (!balanced.count(lowerAscii(r)))
        unbalanced.push_back(r);
    }
    if (off.size() == static_cast<size_t>(reactions.SetSize())) {
      const std::string status = name + "." + elementName(*parameters, *off.front()) + ".STATUS";
      const bool one = off.size() == 1;
      warnings->push_back(
          {registeredProperty(*dynamic_cast<const QZ_Container*>(off.front()->element), "STATUS"),
           head + (one ? "its one reaction is" : "every reaction of the configuration is") +
               " switched off (" + (one ? status + " is" : status + " and the others' are") +
               " \"Off\"), so every rate it gives the reactor is zero: set " +
               (one ? status : "the STATUS of at least one of them, " + status + ",") + " to \"On\""});
      return;
    }
    if (unbalanced.empty()) return;
    const QZ_Matrix::Entry* firstEntry = parameterOf.at({unbalanced.front()});
    const auto* first = firstEntry ? dynamic_cast<const QZ_Container*>(firstEntry->element) : nullptr;
    const std::string phase = first ? registeredText(*first, "PHASE") : "";
    std::string component;
    for (const char* role : {"REACTANTS", "PRODUCTS"})
      if (const QZ_VarParamProp* named = first ? registeredProperty(*first, role) : nullptr;
          component.empty() && named && named->fv().SetSize() > 0)
        component = shown(named->fv().String(0));
    const std::string entry = name + ".CSTOICH(" + (phase.empty() ? "phase" : shown(phase)) + ", " +
                              (component.empty() ? "component" : component) + ")";
    const bool all = unbalanced.size() == static_cast<size_t>(reactions.SetSize());
    const bool several = unbalanced.size() > 1;
    const std::string which = all ? std::string("no reaction of the configuration has a")
                                  : std::string("the reaction") + (several ? "s " : " ") + namedFew(unbalanced) +
                                        (several ? " have no" : " has no");
    warnings->push_back(
        {registeredProperty(cfg, "RXNSET"),
         head + which + " stoichiometric coefficient (no " + name + ".CSTOICH(phase, component).ACTIVERXN holds " +
             (several ? "them" : "it") + "), so " +
             (all ? "every rate it states reaches" : several ? "their rates reach" : "its rate reaches") +
             " no balance: give each reactant and product of " + shown(unbalanced.front()) +
             " its coefficient (" + entry + ".ACTIVERXN holding " + shown(unbalanced.front()) + " and " + entry +
             ".COEF(" + shown(unbalanced.front()) + "))" + (several ? ", and likewise for the others" : "")});
  });
}

void pressureUnitsApplied(const QZ_ModelType& cfg, std::vector<SettingWarning>* warnings) {
  const QZ_Matrix* parameters = registeredArray(cfg, "RXNPARAM");
  const QZ_Matrix* types = registeredArray(cfg, "ACTIVECONCTYPE");
  const QZ_Matrix* typeOf = registeredArray(cfg, "RXNCONCTYPE");
  if (!parameters || !types || !typeOf) return;
  const EntriesByIndex typeOfReaction(typeOf);
  for (const QZ_Matrix::Entry* e : parameters->Entries()) {
    const auto* reaction = dynamic_cast<const QZ_Container*>(e->element);
    const QZ_VarParamProp* unit = reaction ? registeredProperty(*reaction, "PRESUNIT") : nullptr;
    const QZ_VarParamProp* basis = reaction ? registeredProperty(*reaction, "CBASIS") : nullptr;
    // A GLHHW reaction reads the basis and unit of its class.
    if (!unit || !basis || !unit->IsUserValue() || equalFolded(basis->fv().String(), "Partial pressure") ||
        equalFolded(registeredText(*reaction, "RXNCLASS"), "GLHHW"))
      continue;
    const QZ_Matrix::Entry* type = typeOfReaction.at(e->index);
    const std::string k = type ? std::to_string(type->element->fv().Integer()) : "";
    if (!equalFolded(textAt(*types, {k, "2"}), "Partial pressure")) continue;
    const std::string at = elementName(*parameters, *e);
    warnings->push_back(
        {unit,
         at + ".PRESUNIT " + shown(unit->fv().String()) + " is read by nothing while its CBASIS is " +
             shown(basis->fv().String()) +
             ": the unit applies only with CBASIS \"Partial pressure\", so the partial pressures of its "
             "concentration type (ACTIVECONCTYPE(" +
             k + ", 2) \"Partial pressure\") enter its rate in N/sqm"});
  }
}

namespace {

// The unit of the concentrations of each basis a concentration type takes ("" for none); null for a
// basis it lacks.
const char* unitOfBasis(const std::string& basis) {
  struct BasisUnit {
    const char* basis;
    const char* unit;
  };
  static constexpr BasisUnit kUnits[] = {
#define CONCENTRATION_BASIS(BASIS, UNIT) {BASIS, UNIT},
#include "models/reactions/concentration_bases.def"
#undef CONCENTRATION_BASIS
  };
  for (const BasisUnit& row : kUnits)
    if (equalFolded(row.basis, basis)) return row.unit;
  return nullptr;
}

// The unit the pressure unit's factors convert from.
constexpr const char* kPascal = "N/sqm";

// The rate model the reactor made for reaction r of a reaction model (RXNDIST(r) holds it in the array
// of its class kind): null for a reaction switched off, or one whose components the run lacks.
const QZ_Container* rateModelOf(const QZ_Container& reactionModel, const std::vector<std::string>& r,
                                const std::string& kind) {
  const QZ_Container* distribution = elementAt(registeredArray(reactionModel, "RXNDIST"), r);
  const QZ_Matrix* rates = distribution ? registeredArray(*distribution, kind.c_str()) : nullptr;
  return rates && !rates->Entries().empty()
             ? dynamic_cast<const QZ_Container*>(rates->Entries().front()->element)
             : nullptr;
}

// Whether some component of a reaction's driving force, forward (EXPONENT) or reverse (EXPONENTREV),
// has a positive exponent: a power of a concentration floored to 1e-35 then leaves that rate 0.
bool positiveExponent(const QZ_Container& reaction, const char* array) {
  const QZ_Matrix* exponents = registeredArray(reaction, array);
  if (!exponents) return false;
  for (const QZ_Matrix::Entry* e : exponents->Entries())
    if (e->element->fv().Real() > 0) return true;
  return false;
}

// A factor as the unit table writes it: 100000, 6894.7573.
std::string factorText(double x) {
  std::string out = formatReal(x);
  if (out.ends_with(".0")) out.resize(out.size() - 2);
  return out;
}

}  // namespace

void pressureUnitsMeetPressures(const QZ_ModelType& root, std::vector<std::string>* problems) {
  // With reactions disabled the balances read no rate.
  if (!equalFolded(registeredText(root, "DISABLEREACS"), "No")) return;
  const EntriesByIndex reactionModels(registeredArray(root, "IRXNMODEL"));
  forEachConfiguration(root, [&](const QZ_Matrix&, const QZ_Matrix::Entry& at, const QZ_ModelType& cfg) {
    const QZ_Matrix::Entry* modelEntry = reactionModels.at(at.index);
    const auto* model = modelEntry ? dynamic_cast<const QZ_Container*>(modelEntry->element) : nullptr;
    const QZ_Matrix* parameters = registeredArray(cfg, "RXNPARAM");
    const QZ_Matrix* typeOf = registeredArray(cfg, "RXNCONCTYPE");
    if (!model || !parameters || !typeOf) return;
    const EntriesByIndex typeOfReaction(typeOf);
    const EntriesByIndex converters(registeredArray(*model, "DRVFORCE"));
    for (const QZ_Matrix::Entry* e : parameters->Entries()) {
      const auto* reaction = dynamic_cast<const QZ_Container*>(e->element);
      const QZ_VarParamProp* basis = reaction ? registeredProperty(*reaction, "CBASIS") : nullptr;
      const QZ_VarParamProp* unit = reaction ? registeredProperty(*reaction, "PRESUNIT") : nullptr;
      const QZ_VarParamProp* factor = reaction ? registeredProperty(*reaction, "CONCUNITCONV1") : nullptr;
      const QZ_VarParamProp* offset = reaction ? registeredProperty(*reaction, "CONCUNITCONV2") : nullptr;
      // Factors the user gave are the user's own, not the unit's.
      if (!basis || !unit || !factor || !offset || !equalFolded(basis->fv().String(), "Partial pressure") ||
          (factor->fv().Real() == 1.0 && offset->fv().Real() == 0.0) || factor->IsUserValue() ||
          offset->IsUserValue())
        continue;
      const std::string kind = registeredText(*reaction, "RXNCLASS");
      if (!rateModelOf(*model, e->index, kind)) continue;
      // An equilibrium reaction reads concentrations only with its constant from the correlation.
      if (equalFolded(kind, "Equil") && !equalFolded(registeredText(*reaction, "KEQMETHOD"), "Correlation") &&
          !equalFolded(registeredText(cfg, "PROPOPTION"), "Simple"))
        continue;
      const QZ_Matrix::Entry* type = typeOfReaction.at(e->index);
      const std::string k = type ? std::to_string(type->element->fv().Integer()) : "";
      const QZ_Matrix::Entry* converterEntry = converters.at({k});
      const auto* converter =
          converterEntry ? dynamic_cast<const QZ_Container*>(converterEntry->element) : nullptr;
      const QZ_VarParamProp* typeBasis = converter ? registeredProperty(*converter, "CBASIS") : nullptr;
      const char* typeUnit = typeBasis ? unitOfBasis(typeBasis->fv().String()) : nullptr;
      if (!typeUnit || equalFolded(typeUnit, kPascal)) continue;
      // The converter's basis is the one its configuration gives, unless the user gave it its own.
      const std::string typeSetting = typeBasis->IsUserValue()
                                          ? treePath(*typeBasis)
                                          : structureName(cfg) + ".ACTIVECONCTYPE(" + k + ", 2)";
      const std::string divisor = factorText(factor->fv().Real());
      const double gauge = offset->fv().Real();
      std::string reads = "as C / " + divisor;
      if (gauge != 0.0) {
        reads = "as (C - " + factorText(gauge) + ") / " + divisor + ", below 0, which it floors to 1e-35";
        // An equilibrium's concentration product is of the floored values; a reverse rate of no
        // positive exponent stands.
        const bool reverse = equalFolded(registeredText(*reaction, "REVERSIBLE"), "Yes");
        if (!equalFolded(kind, "Equil") && positiveExponent(*reaction, "EXPONENT"))
          reads += reverse && !positiveExponent(*reaction, "EXPONENTREV") ? ": its forward rate vanishes"
                                                                          : ": the reaction vanishes";
      }
      const std::string typeBasisText = shown(typeBasis->fv().String());
      const std::string inUnit = *typeUnit ? std::string(", in ") + typeUnit : ", without unit";
      problems->push_back("error in " + treePath(*basis) + ": " + shown(basis->fv().String()) +
                          " converts its concentrations from N/sqm to " + treePath(*unit) + " " +
                          shown(unit->fv().String()) + ", while its concentration type's basis " +
                          typeSetting + " is " + typeBasisText + inUnit +
                          ": its rate reads each concentration C " + reads + "; set " + treePath(*basis) +
                          " to " + typeBasisText + ", or " + typeSetting + " to \"Partial pressure\"");
    }
  });
}

namespace {
// The root and each global structure that is a reaction configuration, held to `stands` in turn: the
// first refusal, a structure's named by the structure.
template <typename Stands>
bool everyConfigurationStands(const QZ_ModelType& root, std::string* why, Stands stands) {
  if (root.ContainerDerivesFrom(kConfiguration) && !stands(root)) return false;
  for (const auto& [name, structure] : flowsheet().Structures())
    if (structure != &root && structure->ContainerDerivesFrom(kConfiguration) && !stands(*structure))
      return fail(why, "global structure " + shown(name) + ": " + *why);
  return true;
}
}  // namespace

bool reactionListsNameTheirReactions(const QZ_ModelType& root, std::string* why) {
  return everyConfigurationStands(root, why, [&](const QZ_ModelType& cfg) { return reactionsNamedOnce(cfg, why); });
}

bool configurationNumbersGiven(const QZ_ModelType& root, const PlacesGiven& given, std::string* why) {
  return everyConfigurationStands(root, why,
                                  [&](const QZ_ModelType& cfg) { return givenNumbersStand(cfg, given, why); });
}

bool reactionNamesStand(const QZ_ModelType& cfg, bool ownComponents, std::string* why) {
  if (!cfg.ContainerDerivesFrom(kConfiguration)) return true;
  return reactionsNamedOnce(cfg, why) && classesExist(cfg, why) && subClassesExist(cfg, why) &&
         concentrationTypesExist(cfg, why) && drivingForceBasesExist(cfg, why) &&
         (!ownComponents || reactionComponentsExist(cfg, why));
}

}  // namespace vorta3
