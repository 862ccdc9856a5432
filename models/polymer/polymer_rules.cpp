#include "models/polymer/polymer_rules.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string_view>
#include <unordered_set>

#include "host/arrays.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/paths.h"
#include "host/run/counted_places.h"
#include "host/run/setting_rules.h"
#include "host/run/settings_lookup.h"
#include "host/text.h"
#include "host/values.h"

namespace vorta3 {

using namespace tekmo;

namespace polymer_checks {

constexpr bool RATES = true, NO_RATES = false;

struct Family {
  const char* key;
  const char* derivesFrom;
  const char* words;
};
constexpr Family kFamilies[] = {
#define POLYMER_FAMILY(family, derivesFrom, words) {#family, derivesFrom, words},
#include "models/polymer/polymer_roles.def"
};

struct OptionValue {
  const char* option;
  const char* value;
};
constexpr OptionValue kKineticsOn[] = {
#define POLYMER_KINETICS_ON(option, value) {#option, value},
#include "models/polymer/polymer_roles.def"
};

struct Kinetics {
  const char* family;
  const char* selector;
  const char* value;
  const char* reference;
};
constexpr Kinetics kKinetics[] = {
#define POLYMER_KINETICS(family, selector, value, reference) {#family, #selector, value, #reference},
#include "models/polymer/polymer_roles.def"
};

struct Role {
  const char* family;
  const char* array;
  const char* count;
  const char* set;
  const char* words;
  bool rates;
};
constexpr Role kRoles[] = {
#define POLYMER_ROLE(family, array, count, set, words, rates) {#family, #array, #count, #set, words, rates},
#include "models/polymer/polymer_roles.def"
};

struct Segments {
  const char* family;
  const char* array;
  const char* monomers;
  const char* option;
};
constexpr Segments kSegments[] = {
#define POLYMER_SEGMENTS(family, array, monomers, option) {#family, #array, #monomers, option},
#include "models/polymer/polymer_roles.def"
};

struct SegmentRole {
  const char* family;
  const char* option;
  const char* set;
  const char* codes;
  const char* words;
  const char* type;
};
constexpr SegmentRole kSegmentRoles[] = {
#define POLYMER_SEGMENT_ROLE(family, option, set, codes, words, type) {#family, #option, #set, #codes, words, type},
#include "models/polymer/polymer_roles.def"
};

struct Sites {
  const char* family;
  const char* count;
  const char* option;
};
constexpr Sites kSites[] = {
#define POLYMER_SITES(family, count, option) {#family, #count, option},
#include "models/polymer/polymer_roles.def"
};

struct Attributes {
  const char* option;
  const char* global;
  const char* words;
};
constexpr Attributes kAttributes[] = {
#define POLYMER_ATTRIBUTES(option, global, words) {option, #global, words},
#include "models/polymer/polymer_roles.def"
};

struct Needs {
  const char* family;
  const char* option;
};
constexpr Needs kNeeds[] = {
#define POLYMER_NEEDS(family, option) {#family, option},
#include "models/polymer/polymer_roles.def"
};

struct Selects {
  const char* family;
  const char* option;
  const char* attribute;
  const char* words;
};
constexpr Selects kSelects[] = {
#define POLYMER_SELECTS(family, option, attribute, words) {#family, option, attribute, words},
#include "models/polymer/polymer_roles.def"
};

constexpr const char* kProducts[] = {
#define POLYMER_PRODUCT(option) option,
#include "models/polymer/polymer_roles.def"
};

struct HeldOnce {
  const char* option;
  const char* switchName;
  const char* on;
  const char* words;
};
constexpr HeldOnce kHeldOnce[] = {
#define POLYMER_HELD_ONCE(option, switch, on, words) {option, #switch, on, words},
#include "models/polymer/polymer_roles.def"
};

using Options = ComponentOptions;

bool sameKey(const char* a, const char* b) { return std::string_view(a) == b; }

const Family* familyOf(const QZ_ModelType& model) {
  for (const Family& f : kFamilies)
    if (model.ContainerDerivesFrom(f.derivesFrom)) return &f;
  return nullptr;
}

// A polymer structure of the run, with what names it at the start of a message ("" for the root).
struct Structure {
  const QZ_ModelType* model;
  const Family* family;
  std::string where;
};

std::string heldBy(const std::string& name) { return "global structure " + shown(name) + ": "; }

std::vector<Structure> polymerStructures(const QZ_ModelType& root) {
  std::vector<Structure> out;
  if (const Family* f = familyOf(root)) out.push_back({&root, f, ""});
  for (const auto& [name, structure] : flowsheet().Structures())
    if (const Family* f = structure != &root ? familyOf(*structure) : nullptr)
      out.push_back({structure, f, heldBy(name)});
  return out;
}

// The user's elements of a component-list option, or null when not given.
const std::vector<std::string>* given(const Options& options, const char* option) {
  for (const auto& [name, elements] : options)
    if (equalFolded(name, option)) return &elements;
  return nullptr;
}

// No component twice in a role; none in two roles whose rates the kinetics state, first by the
// names the user placed, then by the sets (which a user may also give whole).
bool rolesStand(const Structure& s, std::string* why) {
  struct Place {
    std::string at;
    const Role* role;
  };
  std::map<std::string, Place> stated;  // a component whose rate a role states, by folded name
  for (const Role& role : kRoles) {
    const QZ_Matrix* names =
        sameKey(role.family, s.family->key) ? registeredArray(*s.model, role.array) : nullptr;
    if (!names) continue;
    std::map<std::string, std::string> inRole;
    for (const QZ_Matrix::Entry* e : names->Entries()) {
      const std::string name = e->element->fv().String();
      if (name.empty()) continue;  // a place left open names nothing
      const std::string at = role.array + names->IndexText(e->index);
      if (const auto [first, fresh] = inRole.emplace(lowerAscii(name), at); !fresh)
        return fail(why, s.where + first->second + " and " + at + " both name " + shown(name) + ": each " +
                             role.words + " is given once");
      if (!role.rates) continue;
      if (const auto [other, alone] = stated.emplace(lowerAscii(name), Place{at, &role}); !alone)
        return fail(why, s.where + other->second.at + " and " + at + " both name " + shown(name) +
                             ": a component takes one role, " + other->second.role->words + " or " +
                             role.words + ", as the kinetics state its rate for each");
    }
  }
  std::map<std::string, const Role*> held;
  for (const Role& role : kRoles) {
    const QZ_VarParamProp* set =
        sameKey(role.family, s.family->key) && role.rates ? registeredProperty(*s.model, role.set) : nullptr;
    if (!set) continue;
    for (int i = 0; i < set->fv().SetSize(); ++i) {
      const std::string name = set->fv().String(i);
      if (const auto [other, alone] = held.emplace(lowerAscii(name), &role); !alone)
        return fail(why, s.where + other->second->set + " and " + role.set + " both hold " + shown(name) +
                             ": a component takes one role, " + other->second->words + " or " + role.words +
                             ", as the kinetics state its rate for each");
    }
  }
  return true;
}

// The kinetics the reactor's options select, or null (the root is no reactor, or states none).
const Kinetics* selectedKinetics(const QZ_ModelType& root) {
  for (const OptionValue& on : kKineticsOn) {
    const QZ_VarParamProp* option = registeredProperty(root, on.option);
    if (!option || !equalFolded(option->fv().String(), on.value)) return nullptr;
  }
  for (const Kinetics& k : kKinetics)
    if (const QZ_VarParamProp* selector = registeredProperty(root, k.selector);
        selector && equalFolded(selector->fv().String(), k.value))
      return &k;
  return nullptr;
}

const Family* familyNamed(const char* key) {
  for (const Family& f : kFamilies)
    if (sameKey(f.key, key)) return &f;
  return nullptr;
}

// No other kinetics' reference names a structure beside the one the selected kinetics name. Naming
// none is no refusal: the reactor states zero rates for it (see polymerKineticsNamed).
bool oneStructureNamed(const QZ_ModelType& root, const Kinetics& k, std::string* why) {
  const std::string selection = std::string(k.selector) + " " + shown(k.value);
  const std::string name = registeredText(root, k.reference);
  if (name.empty()) return true;
  for (const Kinetics& other : kKinetics) {
    const std::string ignored = &other != &k ? registeredText(root, other.reference) : std::string();
    if (ignored.empty() || equalFolded(other.reference, k.reference)) continue;
    // A structure of another family in the other reference is a mistake of its own, whatever the run
    // reads: the reference takes its own family's structures alone.
    const QZ_ModelType* named = flowsheet().FindStructure(ignored.c_str());
    const Family* takes = familyNamed(other.family);
    for (const Family& f : kFamilies)
      if (named && takes && &f != takes && named->ContainerDerivesFrom(f.derivesFrom))
        return fail(why, std::string(other.reference) + " names " + shown(ignored) + ", a " + f.words +
                             " structure, where it takes a " + takes->words + " one: leave " +
                             other.reference + " out, as " + selection + " reads " + k.reference);
    return fail(why, std::string(k.reference) + " names " + shown(name) + " and " + other.reference +
                         " names " + shown(ignored) + ": " + selection + " reads " + k.reference +
                         ", so the run ignores " + shown(ignored));
  }
  return true;
}

// A role's count the user gave covers the places named, by the rule every count of a list's places is
// held to (host/run/counted_places.h): a count beyond them makes places of no
// component, which the kinetics read as nothing, and only an index set changes. A count the
// assignments give (NINI's 1, NCAT's 1) is no user's: a role it leaves empty is the reaction types'
// report. A set given whole, of as many components as the count, names them all.
bool countsNamed(const Structure& s, std::string* why, const PlacesGiven* given = nullptr) {
  for (const Role& role : kRoles) {
    if (!sameKey(role.family, s.family->key)) continue;
    const QZ_VarParamProp* count = registeredProperty(*s.model, role.count);
    const QZ_VarParamProp* set = registeredProperty(*s.model, role.set);
    if (count && set && set->fv().SetSize() >= count->fv().Integer()) continue;
    if (std::string line;
        !placesNamed(*s.model, {s.family->derivesFrom, role.count, role.array, 1, "", role.words}, &line, given))
      return fail(why, s.where + line);
  }
  return true;
}

// Every monomer of the structure in use forms a segment of the component-list option's, its own.
bool monomersFormSegments(const Structure& s, const Options& options, std::string* why) {
  for (const Segments& row : kSegments) {
    if (!sameKey(row.family, s.family->key)) continue;
    const QZ_VarParamProp* monomers = registeredProperty(*s.model, row.monomers);
    const QZ_Matrix* segmentOf = registeredArray(*s.model, row.array);
    if (!monomers || !segmentOf) continue;
    std::map<std::string, std::string> formedBy;  // a segment's monomer, by the segment's folded name
    for (int i = 0; i < monomers->fv().SetSize(); ++i) {
      const std::string monomer = monomers->fv().String(i);
      const QZ_Matrix::Index key(monomer.c_str());
      const QZ_Type* segment = segmentOf->Lookup(&key, 1);
      if (!segment || std::string_view(segment->fv().String()).empty())
        return fail(why, s.where + row.array + "(" + shown(monomer) +
                             ") names no segment: each monomer forms one of the segments of the "
                             "component-list option " +
                             shown(row.option));
      const std::string name = segment->fv().String();
      const std::vector<std::string>* segments = given(options, row.option);
      if (!segments || std::none_of(segments->begin(), segments->end(),
                                    [&](const std::string& e) { return equalFolded(e, name); }))
        return fail(why, s.where + row.array + "(" + shown(monomer) + ") names " + shown(name) +
                             ", which the component-list option " + shown(row.option) +
                             (segments ? " does not hold" : " does not hold, as it is not given") +
                             ": the kinetics index the segments' rates by that option, so add " +
                             shown(name) + " there");
      if (const auto [other, fresh] = formedBy.emplace(lowerAscii(name), monomer); !fresh)
        return fail(why, s.where + row.array + "(" + shown(other->second) + ") and " + row.array + "(" +
                             shown(monomer) + ") both name " + shown(name) +
                             ": each monomer forms a segment of its own, as the kinetics state a segment's "
                             "rates once for its monomer");
    }
    for (const SegmentRole& role : kSegmentRoles) {
      const QZ_VarParamProp* codes =
          sameKey(role.family, s.family->key) ? registeredProperty(*s.model, role.codes) : nullptr;
      if (!codes || codes->fv().SetSize() == 0) continue;
      // The segments the kinetics read: the option's, or the set where the user gave it whole (the
      // option's checks then never see them), named as given.
      const QZ_VarParamProp* set = registeredProperty(*s.model, role.set);
      const bool whole = set && set->IsUserValue();
      const char* named = whole ? role.set : role.option;
      std::vector<std::string> names;
      for (int i = 0; whole && i < set->fv().SetSize(); ++i) names.push_back(set->fv().String(i));
      if (!whole) names.push_back(registeredText(*s.model, role.option));
      const std::vector<std::string>* segments = given(options, row.option);
      for (const std::string& name : names) {
        if (whole && (!segments || std::none_of(segments->begin(), segments->end(),
                                                [&](const std::string& e) { return equalFolded(e, name); })))
          return fail(why, s.where + named + " names " + shown(name) + ", which the component-list option " +
                               shown(row.option) + " does not hold: the kinetics index the " + role.words +
                               "'s rates by that option, so add " + shown(name) + " there");
        if (const auto formed = formedBy.find(lowerAscii(name)); formed != formedBy.end())
          return fail(why, s.where + named + " names " + shown(name) + ", which " + row.array + "(" +
                               shown(formed->second) + ") names as a monomer's segment: the " + role.words +
                               " of the reaction type " + shown(role.type) +
                               " is one no monomer forms, as the kinetics state its rates for each role: add "
                               "one to the component-list option " +
                               shown(row.option) + " and name it in " + named);
      }
    }
  }
  return true;
}

// The structure's sites are those the kinetics read from the option; the option's number as
// OptionIntegerValue reads it (its first element), 0 when not given.
bool sitesAgree(const Structure& s, const Options& options, std::string* why) {
  for (const Sites& row : kSites) {
    const QZ_VarParamProp* count =
        sameKey(row.family, s.family->key) ? registeredProperty(*s.model, row.count) : nullptr;
    if (!count) continue;
    const std::vector<std::string>* option = given(options, row.option);
    int read = 0;
    if (option && !option->empty() && !parseInteger(option->front(), read)) continue;  // refused before
    if (count->fv().Integer() == read) continue;
    return fail(
        why, s.where + row.count + " is " + std::to_string(count->fv().Integer()) +
                 ", but the kinetics read " +
                 (option ? std::to_string(read) + " sites from the component-list option " + shown(row.option)
                         : "no sites, as the component-list option " + shown(row.option) + " is not given") +
                 ": set the structure's " + row.count + " to " + std::to_string(read) + " as well");
  }
  return true;
}

// The reactor's own count of sites, which its assignments give from the option and which makes the
// sites it reads the kinetics' values at: a user's value agrees with the option, or the reactor reads
// sites the kinetics do not have.
bool reactorSitesAgree(const QZ_ModelType& root, const Kinetics& k, const Options& options, std::string* why) {
  for (const Sites& row : kSites) {
    const QZ_VarParamProp* count = sameKey(row.family, k.family) ? registeredProperty(root, row.count) : nullptr;
    const std::vector<std::string>* option = count ? given(options, row.option) : nullptr;
    int read = 0;
    if (!count || !count->IsUserValue() || !option || option->empty() || !parseInteger(option->front(), read) ||
        count->fv().Integer() == read)
      continue;
    return fail(why, std::string(row.count) + " is " + std::to_string(count->fv().Integer()) + ", but " +
                         k.selector + " " + shown(k.value) + " reads " + std::to_string(read) +
                         " sites from the component-list option " + shown(row.option) + ": leave " + row.count +
                         " out, as the reactor takes it from the option, or set it to " + std::to_string(read));
  }
  return true;
}

// Kinetics of a family without catalyst sites state no value at a site, while the reactor takes its
// count of sites from the option whatever the family: given, the reactor reads values at sites that no
// equation states, whichever attributes are selected and whatever the phase case.
bool noSitesWithout(const QZ_ModelType& root, const Kinetics& k, const Options& options, std::string* why) {
  for (const Sites& row : kSites)
    if (sameKey(row.family, k.family)) return true;
  const Family* family = nullptr;
  for (const Family& f : kFamilies)
    if (sameKey(f.key, k.family)) family = &f;
  for (const Sites& row : kSites) {
    const QZ_VarParamProp* count = registeredProperty(root, row.count);
    const std::vector<std::string>* option = given(options, row.option);
    if (!count || !option || option->empty() || count->fv().ValueType() != vt::Integer ||
        count->fv().Integer() <= 0)
      continue;
    const int sites = count->fv().Integer();
    return fail(why, "component-list option " + shown(row.option) + " gives the reactor " +
                         std::to_string(sites) + (sites == 1 ? " catalyst site" : " catalyst sites") +
                         ", and the " + (family ? family->words : k.family) + " kinetics (" + k.selector +
                         " " + shown(k.value) +
                         ") have none: no equation states the values the reactor reads at " +
                         (sites == 1 ? "it" : "them") + "; leave " + shown(row.option) + " out");
  }
  return true;
}

// The kinetics in use read their count of sites from the option: left out, it is no count at all.
bool sitesGiven(const Kinetics& k, const Options& options, std::string* why) {
  for (const Sites& row : kSites) {
    const std::vector<std::string>* option =
        sameKey(row.family, k.family) ? given(options, row.option) : nullptr;
    if (sameKey(row.family, k.family) && (!option || option->empty()))
      return fail(why, "component-list option " + shown(row.option) +
                           (option ? " holds no value" : " is not given") + ", and " + k.selector + " " +
                           shown(k.value) +
                           " reads the number of catalyst sites from it: give it one number, at least 1");
  }
  return true;
}

// The catalysts the component list's option names are those of the structure in use, whose sites the
// kinetics state: another component's sites are stated by no equation.
bool catalystsOfStructure(const Structure& s, const Options& options, std::string* why) {
  const std::vector<std::string>* option = given(options, "CATALYST");
  const QZ_VarParamProp* held = option ? registeredProperty(*s.model, "CATSET") : nullptr;
  const QZ_Matrix* named = held ? registeredArray(*s.model, "CATALYST") : nullptr;
  if (!named) return true;
  // A CATSET of the user's decides what the kinetics read. Where it leaves out a catalyst that CATALYST
  // names, it overrides what the assignments make from CATALYST, and that line names it.
  const bool givenSet = held->IsUserValue();
  for (const std::string& catalyst : *option) {
    if (held->fv().Contains(catalyst.c_str())) continue;
    std::string listed;
    bool inArray = false;
    for (const QZ_Matrix::Entry* e : named->Entries())
      if (const std::string name = e->element->fv().String(); !name.empty()) {
        listed += (listed.empty() ? "" : ", ") + shown(name) + " (CATALYST" + named->IndexText(e->index) + ")";
        inArray = inArray || equalFolded(name, catalyst);
      }
    if (givenSet && inArray) continue;
    const std::string structure = s.where.substr(0, s.where.size() - 2);
    const std::string given = held->fv().SetSize() == 0 ? "the empty set" : held->fv().Describe();
    const std::string names = givenSet ? ": " + treePath(*held) + " is given as " + given +
                                             (listed.empty() ? std::string() : ", and CATALYST names " + listed)
                              : listed.empty() ? std::string(": it names none")
                                               : ": it names " + listed;
    return fail(why, "component-list option \"CATALYST\" names " + shown(catalyst) + ", which " + structure +
                         " does not name as a catalyst" + names +
                         "; the kinetics state the sites of the structure's catalysts alone, so name the same "
                         "catalysts in both");
  }
  return true;
}

// The polymer the kinetics in use make takes none of the structure's roles whose rates they state: its
// rate would be stated as the polymer's and as the role's.
bool polymerTakesNoRole(const Structure& s, const Options& options, std::string* why) {
  for (const char* product : kProducts) {
    const std::vector<std::string>* polymers = given(options, product);
    for (const Role& role : kRoles) {
      const QZ_VarParamProp* set = polymers && sameKey(role.family, s.family->key) && role.rates
                                       ? registeredProperty(*s.model, role.set)
                                       : nullptr;
      for (int i = 0; set && i < set->fv().SetSize(); ++i)
        for (const std::string& polymer : *polymers)
          if (equalFolded(polymer, set->fv().String(i)))
            return fail(why, "component-list option " + shown(product) + " names " + shown(polymer) +
                                 ", which is also one of the " + role.words + "s (" + role.array + ")" +
                                 (s.where.empty() ? "" : " of " + s.where.substr(0, s.where.size() - 2)) +
                                 ": a component takes one role, polymer or " + role.words +
                                 ", as the kinetics state its rate for each");
    }
  }
  return true;
}

// The words of an attribute selection, from its first row.
const char* attributeWords(const char* option) {
  for (const Attributes& row : kAttributes)
    if (equalFolded(row.option, option)) return row.words;
  return "attribute";
}

// The selections the kinetics in use index by are given, and not empty.
bool selectionsGiven(const Kinetics& k, const Options& options, std::string* why) {
  for (const Needs& row : kNeeds) {
    if (!sameKey(row.family, k.family)) continue;
    const std::vector<std::string>* option = given(options, row.option);
    if (!option || option->empty())
      return fail(why, "component-list option " + shown(row.option) +
                           (option ? " selects no " : " is not given, so it selects no ") +
                           attributeWords(row.option) + ", and " + k.selector + " " + shown(k.value) +
                           " indexes its equations by them");
  }
  for (const Selects& row : kSelects) {
    const std::vector<std::string>* option =
        sameKey(row.family, k.family) ? given(options, row.option) : nullptr;
    if (!option || std::any_of(option->begin(), option->end(),
                               [&](const std::string& e) { return equalFolded(e, row.attribute); }))
      continue;
    return fail(why, "component-list option " + shown(row.option) + " does not select the " +
                         attributeWords(row.option) + " " + shown(row.attribute) + ", by which " +
                         k.selector + " " + shown(k.value) + " states " + row.words + ": select it there");
  }
  return true;
}

// Each attribute a selection names is one of the attributes the flowsheet's lists hold (lists not
// made in this run are no part of it; with none made, nothing reads the selection as attributes).
bool attributesExist(const Options& options, std::string* why) {
  std::vector<const char*> done;
  for (const Attributes& first : kAttributes) {
    if (std::any_of(done.begin(), done.end(), [&](const char* o) { return equalFolded(o, first.option); }))
      continue;
    done.push_back(first.option);
    const std::vector<std::string>* selection = given(options, first.option);
    if (!selection) continue;
    std::vector<std::string> names;
    std::unordered_set<std::string> folded;
    for (const Attributes& row : kAttributes) {
      const auto* list = equalFolded(row.option, first.option)
                             ? dynamic_cast<const QZ_VarParamProp*>(flowsheet().FindGlobal(row.global))
                             : nullptr;
      for (int i = 0; list && i < list->fv().SetSize(); ++i)
        if (folded.insert(lowerAscii(list->fv().String(i))).second) names.push_back(list->fv().String(i));
    }
    if (names.empty()) continue;
    for (const std::string& e : *selection) {
      if (folded.count(lowerAscii(e))) continue;
      std::sort(names.begin(), names.end());
      std::string valid;
      for (const std::string& n : names) valid += (valid.empty() ? "" : ", ") + n;
      return fail(why, "component-list option " + shown(first.option) + ": " + shown(e) + " is no " +
                           first.words + "; the " + first.words + "s are " + valid);
    }
  }
  return true;
}

bool oneOf(const std::string& option, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return equalFolded(n, option); });
}

// The elements of a component-list option that the library reads as a whole number (the sites of a
// catalyst): digits only.
bool wholeNumberOption(const std::string& option, const std::vector<std::string>& elements,
                       std::string* why) {
  if (!oneOf(option, {"SITES"})) return true;
  for (const auto& e : elements)
    if (e.empty() || !std::all_of(e.begin(), e.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return fail(why, "component-list option " + shown(option) + ": " + shown(e) + " is not a whole number");
  return true;
}

constexpr CountLimit kCountLimits[] = {
#define RUN_COUNT(name, most, what) {#name, most, what},
#include "models/polymer/run_limits.def"
#undef RUN_COUNT
};

// The component-list option SITES gives the number of catalyst sites, which the library's assignments
// turn into NSITES: it is held to the same limit. Its elements are whole numbers by now.
bool sitesWithinLimit(const std::string& option, const std::vector<std::string>& elements, std::string* why) {
  if (!equalFolded(option, "SITES")) return true;
  for (const CountLimit& limit : kCountLimits) {
    if (!equalFolded(limit.name, "NSITES")) continue;
    for (const std::string& e : elements) {
      int count = 0;
      if (!parseInteger(e, count) || count > limit.most)
        return fail(why, "component-list option " + shown(option) + ": " + shown(e) + " is more than the " +
                             std::to_string(limit.most) + " " + limit.what + " a run takes");
    }
  }
  return true;
}

// The component-list option that counts the catalyst sites, as the user gives it (elements that are
// whole numbers by now): one number, at least 1. True for any other option.
bool sitesOption(const std::string& option, const std::vector<std::string>& elements, std::string* why) {
  for (const Sites& row : kSites) {
    if (!equalFolded(row.option, option)) continue;
    if (elements.size() > 1) {
      std::string values;
      for (const std::string& e : elements) values += (values.empty() ? "" : ", ") + shown(e);
      return fail(why, "component-list option " + shown(option) + " holds " +
                           std::to_string(elements.size()) + " values (" + values +
                           "): it is one number, that of the catalyst sites");
    }
    int count = 0;
    if (elements.size() == 1 && parseInteger(elements.front(), count) && count < 1)
      return fail(why, "component-list option " + shown(option) + ": " + shown(elements.front()) +
                           " catalyst sites: a catalyst has at least 1");
  }
  return true;
}

}  // namespace polymer_checks

bool polymerOptionStands(const std::string& option, const std::vector<std::string>& elements,
                         std::string* why) {
  using namespace polymer_checks;
  return wholeNumberOption(option, elements, why) && sitesWithinLimit(option, elements, why) &&
         sitesOption(option, elements, why);
}

bool componentsOption(const QZ_ModelType& model, const std::string& option,
                      const std::vector<std::string>& elements, std::string* why) {
  if (!polymer_checks::oneOf(option, {"POLYMER", "CATALYST"})) return true;
  const auto components = foldedElements(model.ComponentList.fv());
  for (const auto& e : elements)
    if (!components.count(lowerAscii(e)))
      return fail(
          why, "component-list option " + shown(option) + ": " + shown(e) + " is not one of the components");
  return true;
}

bool polymerRolesStand(const QZ_ModelType& root, std::string* why) {
  for (const polymer_checks::Structure& s : polymer_checks::polymerStructures(root))
    if (!polymer_checks::rolesStand(s, why)) return false;
  return true;
}

const QZ_ModelType* statedKineticsStructure(const QZ_ModelType& root, const char* family, std::string* name) {
  using namespace polymer_checks;
  const Kinetics* k = selectedKinetics(root);
  if (!k || !sameKey(k->family, family)) return nullptr;
  *name = registeredText(root, k->reference);
  return name->empty() ? nullptr : flowsheet().FindStructure(name->c_str());
}

void polymerKineticsNamed(const QZ_ModelType& root, std::vector<std::string>* problems) {
  using namespace polymer_checks;
  const Kinetics* k = selectedKinetics(root);
  if (!k || !registeredText(root, k->reference).empty()) return;
  problems->push_back("error in " + std::string(k->reference) + ": " + k->selector + " " + shown(k->value) +
                      " reads its " + familyNamed(k->family)->words + " structure from " + k->reference +
                      ", which names none: the polymer rates would all be zero");
}

void polymerPhaseLinked(const QZ_ModelType& root, std::vector<std::string>* problems) {
  using namespace polymer_checks;
  const Kinetics* k = selectedKinetics(root);
  if (!k || registeredText(root, k->reference).empty()) return;
  const std::string phases = registeredText(root, "VALIDPHASES");
  // The Ziegler-Natta kinetics have no link to a vapour.
  if (sameKey(k->family, "ZN") && equalFolded(phases, "Vapor-Only")) {
    problems->push_back("error in VALIDPHASES: the Ziegler-Natta kinetics react in a liquid, and a " + shown(phases) +
                        " reactor links their composition and density to none: their concentrations are stated "
                        "by no equation");
    return;
  }
  // The two-liquid cases without a vapour state the mass fractions of each liquid, not of the whole.
  if (!sameKey(k->family, "FR") || !among(phases, "Liquid-Liquid|Liquid-FreeWater")) return;
  const std::string phase = registeredText(root, "POLRXNPHASE");
  if (among(phase, "L1|L2")) return;
  problems->push_back("error in POLRXNPHASE: the free-radical kinetics react in the whole liquid (POLRXNPHASE " +
                      shown(phase) + "), whose mass fractions XM a " + shown(phases) +
                      " reactor does not state: set POLRXNPHASE to \"L1\" or \"L2\", the liquid the polymer "
                      "forms in");
}

namespace polymer_checks {

// The reactor keeps one value of each catalyst attribute: more than one catalyst, in the structure or
// in the option, has those values stated once per catalyst (or the structure's other catalysts linked
// to none). One catalyst closes it, the same in both: the line names each place to change.
std::string oneCatalyst(const std::string& name, const QZ_Matrix& named, const std::vector<std::string>& option) {
  std::vector<std::string> places, names;
  for (const QZ_Matrix::Entry* e : named.Entries())
    if (const std::string c = e->element->fv().String(); !c.empty()) {
      places.push_back("CATALYST" + named.IndexText(e->index) + " " + shown(c));
      names.push_back(c);
    }
  const std::string kept = option.size() == 1 ? option.front() : names.empty() ? std::string() : names.front();
  std::vector<std::string> steps;
  if (names.size() > 1) steps.push_back("set " + name + ".NCAT to 1");
  const QZ_Matrix::Index first(1);
  const QZ_Type* at1 = named.Lookup(&first, 1);
  if (!at1 || !equalFolded(at1->fv().String(), kept))
    steps.push_back("name " + shown(kept) + " in " + name + ".CATALYST(1)");
  std::vector<std::string> others;
  for (const QZ_Matrix::Entry* e : named.Entries())
    if (named.IndexText(e->index) != "(1)" && !std::string_view(e->element->fv().String()).empty())
      others.push_back(name + ".CATALYST" + named.IndexText(e->index));
  if (!others.empty()) steps.push_back("leave out " + listed(others));
  if (option.size() != 1 || !equalFolded(option.front(), kept))
    steps.push_back("name " + shown(kept) + (option.empty() ? "" : " alone") +
                    " in the component list's option CATALYST");
  std::vector<std::string> inOption;
  for (const std::string& c : option) inOption.push_back(shown(c));
  return "error in CATALYST: the reactor holds one value of each catalyst attribute and states it from each "
         "catalyst, once too often for every catalyst after the first: " +
         name + " names " + std::to_string(names.size()) + " catalysts (NCAT " + std::to_string(names.size()) +
         ": " + listed(places) + ") and the component list's option CATALYST names " +
         (option.empty() ? std::string("none") : std::to_string(option.size()) + " (" + listed(inOption) + ")") +
         "; keep one catalyst: " + listed(steps);
}

}  // namespace polymer_checks

void catalystAttributesStated(const QZ_ModelType& root, std::vector<std::string>* problems) {
  using namespace polymer_checks;
  const Kinetics* k = selectedKinetics(root);
  if (!k || !sameKey(k->family, "ZN") || registeredText(root, k->reference).empty()) return;
  const QZ_VarParamProp* catalysts = registeredProperty(root, "CATALYST");
  std::vector<std::string> option;
  for (int i = 0; catalysts && i < catalysts->fv().SetSize(); ++i) option.push_back(catalysts->fv().String(i));
  const std::string name = registeredText(root, k->reference);
  const QZ_ModelType* model = flowsheet().FindStructure(name.c_str());
  const QZ_Matrix* named = model ? registeredArray(*model, "CATALYST") : nullptr;
  int inStructure = 0;
  for (const QZ_Matrix::Entry* e : named ? named->Entries() : std::vector<const QZ_Matrix::Entry*>{})
    inStructure += std::string_view(e->element->fv().String()).empty() ? 0 : 1;
  if (named && (option.size() > 1 || inStructure > 1)) {
    problems->push_back(oneCatalyst(name, *named, option));
    return;
  }
  if (!option.empty() || !named) return;
  // The reactor links the catalyst attributes through the catalysts the component list names:
  // with none, the kinetics' catalyst is linked to nothing.
  bool attributes = false;
  for (const char* set : {"CATATTS", "CATSITEATTS"})
    if (const QZ_VarParamProp* held = registeredProperty(root, set))
      attributes = attributes || held->fv().SetSize() > 0;
  if (!attributes) return;
  const auto unlinked = [&](const std::string& catalyst, const std::string& at) {
    problems->push_back("error in CATALYST: the Ziegler-Natta kinetics " + name + " name the catalyst " +
                        shown(catalyst) + " (" + at +
                        "), which the component list's option CATALYST does not name: the reactor links the "
                        "catalyst's attributes to none, and no equation states them: name " +
                        shown(catalyst) + " in the option CATALYST");
  };
  for (const QZ_Matrix::Entry* e : named->Entries()) {
    const std::string catalyst = e->element->fv().String();
    if (catalyst.empty()) continue;
    unlinked(catalyst, name + ".CATALYST" + named->IndexText(e->index));
    return;
  }
  // The catalysts given as the structure's CATSET whole, CATALYST naming none.
  const QZ_VarParamProp* held = registeredProperty(*model, "CATSET");
  if (held && held->IsUserValue() && held->fv().SetSize() > 0) unlinked(held->fv().String(0), treePath(*held));
}

void polymerHeldOnce(const QZ_ModelType& root, std::vector<std::string>* problems) {
  using namespace polymer_checks;
  for (const HeldOnce& row : kHeldOnce) {
    const QZ_VarParamProp* option = registeredProperty(root, row.option);
    if (!option || option->fv().SetSize() == 1 || !equalFolded(registeredText(root, row.switchName), row.on))
      continue;
    // None named: the values of the component's attributes are stated from nothing.
    if (option->fv().SetSize() == 0) {
      problems->push_back("error in " + std::string(row.option) + ": " + row.switchName + " is " + shown(row.on) +
                          ", but the component list's option " + row.option + " names no " + row.words +
                          ", from which the reactor states each " + row.words +
                          " attribute: name one " + row.words + " in the option " + row.option);
      continue;
    }
    std::vector<std::string> named;
    for (int i = 0; i < option->fv().SetSize(); ++i) named.push_back(shown(option->fv().String(i)));
    problems->push_back("error in " + std::string(row.option) + ": the component list's option " + row.option +
                        " names " + std::to_string(named.size()) + " " + row.words + "s (" + listed(named) +
                        "), and while " + row.switchName + " is " + shown(row.on) +
                        " the reactor holds one value of each " + row.words + " attribute and states it from every " +
                        row.words + ", once too often for " +
                        listed(std::vector<std::string>(named.begin() + 1, named.end())) + ": name one " +
                        row.words + " in the option " + row.option);
  }
}

bool segmentRoleOffered(const QZ_ModelType& model, const QZ_VarParamProp& setting, const std::string& value,
                        std::string* why) {
  using namespace polymer_checks;
  const Family* family = familyOf(model);
  const auto* list = dynamic_cast<const QZ_STRINGPARAMETER*>(&setting);
  for (const SegmentRole& role : kSegmentRoles) {
    if (!family || !list || !sameKey(role.family, family->key) || !equalFolded(role.option, setting.PropertyName()))
      continue;
    // The segments the monomers form, by the array of each family's segments row.
    std::vector<std::string> formed, formedBy;
    for (const Segments& row : kSegments) {
      const QZ_Matrix* segmentOf = sameKey(row.family, family->key) ? registeredArray(model, row.array) : nullptr;
      for (const QZ_Matrix::Entry* e : segmentOf ? segmentOf->Entries() : std::vector<const QZ_Matrix::Entry*>{})
        if (const std::string segment = e->element->fv().String(); !segment.empty()) {
          formed.push_back(segment);
          formedBy.push_back(shown(segment) + " of " + row.array + segmentOf->IndexText(e->index));
        }
    }
    std::vector<std::string> offered;
    const VXValue& valid = list->VALID.fv();
    for (int i = 0; i < valid.SetSize(); ++i)
      if (std::none_of(formed.begin(), formed.end(), [&](const std::string& f) { return equalFolded(f, valid.String(i)); }))
        offered.push_back(shown(valid.String(i)));
    const char* option = "SEGMENTS";
    for (const Segments& row : kSegments)
      if (sameKey(row.family, family->key)) option = row.option;
    std::string line = setting.DisplayName() + ": " + shown(value) + " is not a valid value";
    if (!offered.empty()) {
      line += "; valid values are ";
      for (size_t i = 0; i < offered.size(); ++i) line += (i ? ", " : "") + offered[i];
      line += " (the " + std::string(role.words) + " is a segment of the component-list option " + shown(option) +
              " that no monomer forms)";
    } else {
      line += ": the " + std::string(role.words) + " is a segment of the component-list option " + shown(option) +
              " that no monomer forms, and each of its segments is a monomer's (" + listed(formedBy) +
              "): add one there and name it in " + role.option;
    }
    *why = line;
    return true;
  }
  return false;
}

bool polymerRoleCountsGiven(const QZ_ModelType& root, const PlacesGiven& given, std::string* why) {
  using namespace polymer_checks;
  if (const Family* own = familyOf(root); own && !countsNamed({&root, own, ""}, why, &given)) return false;
  const Kinetics* k = selectedKinetics(root);
  const std::string name = k ? registeredText(root, k->reference) : std::string();
  const QZ_ModelType* model = name.empty() ? nullptr : flowsheet().FindStructure(name.c_str());
  const Family* family = model ? familyOf(*model) : nullptr;
  return !family || !sameKey(family->key, k->family) || countsNamed({model, family, heldBy(name)}, why, &given);
}

bool polymerSettingsStand(const QZ_ModelType& root, const ComponentOptions& options, std::string* why) {
  using namespace polymer_checks;
  if (!polymerRolesStand(root, why) || !attributesExist(options, why)) return false;
  // A structure run on its own makes its sets from its counts as the kinetics' structure does.
  if (const Family* own = familyOf(root); own && !countsNamed({&root, own, ""}, why)) return false;
  const Kinetics* k = selectedKinetics(root);
  if (!k) return true;
  if (!oneStructureNamed(root, *k, why) || !sitesGiven(*k, options, why) ||
      !reactorSitesAgree(root, *k, options, why) || !noSitesWithout(root, *k, options, why) ||
      !selectionsGiven(*k, options, why))
    return false;
  // A name that holds no structure of the family is the reference's own report.
  const std::string name = registeredText(root, k->reference);
  const QZ_ModelType* model = flowsheet().FindStructure(name.c_str());
  const Family* family = model ? familyOf(*model) : nullptr;
  if (!family || !sameKey(family->key, k->family)) return true;
  const Structure used{model, family, heldBy(name)};
  return countsNamed(used, why) && monomersFormSegments(used, options, why) &&
         sitesAgree(used, options, why) && polymerTakesNoRole(used, options, why) &&
         (!sameKey(k->family, "ZN") || catalystsOfStructure(used, options, why));
}

}  // namespace vorta3
