// The user's settings: checked before anything is applied, resolved by path once the assignments
// have run, and applied all or nothing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <unordered_set>

#include "host/arrays.h"
#include "host/baselib.h"
#include "host/flowsheet.h"
#include "host/parse.h"
#include "host/paths.h"
#include "host/print.h"
#include "host/recorder.h"
#include "host/references.h"
#include "host/run/carried_options.h"
#include "host/run/counted_places.h"
#include "host/run/driver.h"
#include "host/run/missing_elements.h"
#include "host/run/reaction_lists.h"
#include "host/run/setting_needs.h"
#include "host/run/setting_rules.h"
#include "host/run/settings_lookup.h"
#include "host/run/structure_types.h"
#include "host/run/submodel_settings.h"
#include "host/run/unchanging_values.h"
#include "host/text.h"

namespace tekmo {

namespace {

// Rounds of assignments that may make the elements the user's paths name.
constexpr int kMaxSettingRounds = 8;

// The facets a user may set; the others (VALID, ISCONNECTED, ISMATCHED) are the host's own.
constexpr const char* kUserFacets[] = {"SPEC", "LOWER", "UPPER", "SCALE", "RECORD"};

std::string segmentText(const PathSegment& s);

// A user's path: names joined by dots, an element's indices integers or texts in double quotes.
std::optional<std::vector<PathSegment>> userPath(const std::string& text, std::string* error) {
  ParseOptions options;
  options.lowercaseAreLoopVariables = false;
  std::string why;
  auto path = parsePath(text, &why, options);
  auto bad = [&](const std::string& reason) -> std::optional<std::vector<PathSegment>> {
    if (error) *error = "malformed property path " + shown(text) + ": " + reason;
    return std::nullopt;
  };
  if (!path) return bad(why);
  if (path->derivative || path->outside) return bad("a path starts with the name of a property");
  for (const PathSegment& s : path->segments) {
    if (s.indexed && s.indices.empty()) return bad(segmentText(s) + " names no element");
    for (const Index& i : s.indices)
      if (i.kind != Index::Kind::Integer && i.kind != Index::Kind::Text)
        return bad("an index is an integer or a text in double quotes, not " + shown(i.text));
  }
  return std::move(path->segments);
}

std::string segmentText(const PathSegment& s) {
  // A name no property has may be of any length: past a message's echo, it is shown so.
  std::string out = s.name.size() > kShownLength ? shown(s.name) : s.name;
  if (!s.indexed) return out;
  out += '(';
  for (size_t i = 0; i < s.indices.size(); ++i) {
    const Index& x = s.indices[i];
    out += (i ? ", " : "") + (x.kind == Index::Kind::Text ? shown(x.text) : std::to_string(x.number));
  }
  return out + ')';
}

std::string pathText(const std::vector<PathSegment>& path, size_t upTo) {
  std::string out;
  for (size_t i = 0; i <= upTo && i < path.size(); ++i) {
    if (i) out += '.';
    out += segmentText(path[i]);
  }
  return out;
}

// The element of an array at the user's indices, found without the error event of Find. The array's
// own lookup folds case as the comparison below does; a text that holds a zero byte or the key's
// separator cannot pass through it, and is compared index by index.
QZ_Type* elementAt(const QZ_Matrix& array, const std::vector<Index>& index) {
  const bool plain = std::none_of(index.begin(), index.end(), [](const Index& x) {
    return x.text.find_first_of(std::string_view("\0\x1f", 2)) != std::string::npos;
  });
  if (plain) {
    std::vector<QZ_Matrix::Index> key;
    key.reserve(index.size());
    for (const Index& x : index)
      key.push_back(x.kind == Index::Kind::Text ? QZ_Matrix::Index(x.text.c_str())
                                                : QZ_Matrix::Index(x.number));
    return array.Lookup(key.data(), key.size());
  }
  for (const QZ_Matrix::Entry* entry : array.Entries()) {
    if (entry->index.size() != index.size()) continue;
    bool same = true;
    for (size_t d = 0; same && d < index.size(); ++d) {
      const Index& x = index[d];
      same = x.kind == Index::Kind::Text ? equalFolded(entry->index[d], x.text)
                                         : entry->index[d] == std::to_string(x.number);
    }
    if (same) return entry->element;
  }
  return nullptr;
}

// The family's line for a value its setting's valid list refuses, where the family has one.
bool refusedValueWords(const SettingRules& rules, const QZ_ModelType& model, const QZ_VarParamProp& setting,
                       const std::string& value, std::string* words) {
  for (const RefusedValueCheck check : rules.refusedValueChecks)
    if (check(model, setting, value, words)) return true;
  return false;
}

// An element of an array of options that holds no valid list of its own, where a row gives the values
// its elements take (ACTIVECONCTYPE(k, 2), a concentration basis): held to them as to a list of its
// own, the empty text among the refused. path: the user's path to it within its model.
// arrayName: the name of the array the value is an element of ("" for none).
bool rowValuesAdmit(std::string_view arrayName, const std::vector<PathSegment>* parsed, const std::string& path,
                    const std::string& text, std::string* why) {
  if (!parsed || parsed->empty()) return true;
  for (const ElementValues& row : settingRules().elementValues) {
    // A row names an array's elements (ACTIVECONCTYPE), or an option of them (DRVFORCE.CBASIS).
    const std::string_view name = row.array, own = name.substr(0, name.find('.'));
    const bool member = own.size() < name.size();
    if (member && parsed->size() < 2) continue;
    const PathSegment& element = (*parsed)[parsed->size() - (member ? 2 : 1)];
    if (!equalFolded(element.name, own) || (member && !equalFolded(parsed->back().name, name.substr(own.size() + 1))))
      continue;
    if (!member && !equalFolded(arrayName, own)) continue;
    if (row.position) {
      if (row.position > element.indices.size()) continue;
      const Index& x = element.indices[row.position - 1];
      if (!equalFolded(x.kind == Index::Kind::Text ? x.text : std::to_string(x.number), row.index)) continue;
    }
    std::string list;
    for (std::string_view rest = row.valid; !rest.empty();) {
      const std::string_view one = rest.substr(0, rest.find('"'));
      if (equalFolded(one, text)) return true;
      list += (list.empty() ? "" : ", ") + quoted(std::string(one));
      rest.remove_prefix(std::min(rest.size(), one.size() + 1));
    }
    return fail(why, path + ": " + quoted(text) + " is not a valid value; valid values are " + list + " (" +
                         row.what + ")");
  }
  return true;
}

bool elementValuesAdmit(const QZ_VarParamProp& target, const std::string& path, const std::string& text,
                        std::string* why) {
  const QZ_Containable* array = target.FacetName() ? nullptr : target.elementArray();
  const auto parsed = target.FacetName() ? std::nullopt : userPath(path, nullptr);
  return rowValuesAdmit(array ? std::string_view(array->PropertyName()) : std::string_view(),
                        parsed ? &*parsed : nullptr, path, text, why);
}

// The same, read from the settings before anything is made: a path that names an element of an array
// of the model itself, by as many indices as it has, of the kinds it has. *parsed: the path.
bool givenElementValuesAdmit(const QZ_ModelType& model, const std::vector<PathSegment>& parsed,
                             const std::string& path, const std::string& text, std::string* why) {
  if (parsed.size() != 1 || !parsed.front().indexed) return true;
  const auto* array = dynamic_cast<const QZ_Matrix*>(model.FindRegistered(parsed.front().name.c_str()));
  if (!array || array->Dimensions() != static_cast<int>(parsed.front().indices.size())) return true;
  for (size_t d = 0; d < parsed.front().indices.size(); ++d)
    if (array->IntegerDimension(static_cast<int>(d)) != (parsed.front().indices[d].kind == Index::Kind::Integer))
      return true;
  return rowValuesAdmit(array->PropertyName(), &parsed, path, text, why);
}

// A message of the host's properties echoes the user's whole text; a message stays readable.
std::string cutEcho(std::string why, const std::string& text) {
  const std::string whole = quoted(text), cut = shown(text);
  if (whole == cut) return why;
  for (size_t at = why.find(whole); at != std::string::npos; at = why.find(whole, at + cut.size()))
    why.replace(at, whole.size(), cut);
  return why;
}

// The number a property holds, for the checks of its bounds; NaN for other kinds (every comparison
// with it is false).
double numberOf(const QZ_VarParamProp& p) {
  switch (p.fv().ValueType()) {
    case vt::Real:
      return p.fv().Real();
    case vt::Integer:
      return p.fv().Integer();
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
}

// A property's bounds; NaN where it has none.
struct Bounds {
  double lower, upper;
  explicit Bounds(QZ_VarParamProp& p) {
    auto* owner = dynamic_cast<QZ_VarParam*>(p.FacetOwner() ? p.FacetOwner() : &p);
    auto facet = [&](const char* name) {
      auto* f = owner ? dynamic_cast<QZ_VarParamProp*>(owner->FindProperty(name)) : nullptr;
      return f ? numberOf(*f) : std::numeric_limits<double>::quiet_NaN();
    };
    lower = facet("LOWER");
    upper = facet("UPPER");
  }
  bool excludes(double x) const { return x < lower || x > upper; }
  std::string text() const {
    return (std::isnan(lower) ? std::string() : formatReal(lower)) + ".." +
           (std::isnan(upper) ? std::string() : formatReal(upper));
  }
};

// Settings that each pass alone but cannot all be right once the assignments have run: bounds the
// wrong way round, a scale that is not positive (equations divide by it), a user's value outside
// the bounds that stand. Only what the user set is held to them.
bool standsInItsBounds(QZ_VarParamProp& target, std::string* why) {
  const Bounds bounds(target);
  const char* facet = target.FacetName();
  const std::string name = target.FacetOwner() ? target.FacetOwner()->DisplayName() : target.DisplayName();
  if (facet && (equalFolded(facet, "LOWER") || equalFolded(facet, "UPPER")) && bounds.lower > bounds.upper)
    return fail(why, name + ": the lower bound " + formatReal(bounds.lower) + " lies above the upper bound " +
                         formatReal(bounds.upper));
  const double x = numberOf(target);
  if (facet && equalFolded(facet, "SCALE") && !std::isnan(x) && !(x > 0))
    return fail(why, name + ".SCALE: " + formatReal(x) + " is not positive");
  if (!facet && bounds.excludes(x))
    return fail(why, name + ": " + formatReal(x) + " lies outside its bounds " + bounds.text());
  return true;
}

// What a user's own bounds and scale tell: a value the user gives beats every assignment of the
// library, so a scale the user gave, bounds the user gave both of, or a value outside a bound the user
// gave, is refused whatever the assignments make, before a round of them makes what the counts size.
bool givenBoundsStand(QZ_VarParamProp& target, std::string* why) {
  auto* owner = dynamic_cast<QZ_VarParam*>(target.FacetOwner() ? target.FacetOwner() : &target);
  const auto given = [&](const char* name) {
    const auto* f = owner ? dynamic_cast<const QZ_VarParamProp*>(owner->FindProperty(name)) : nullptr;
    return f && f->IsUserValue() ? numberOf(*f) : std::numeric_limits<double>::quiet_NaN();
  };
  const char* facet = target.FacetName();
  const double lower = given("LOWER"), upper = given("UPPER"), x = numberOf(target);
  const bool certain = facet ? equalFolded(facet, "SCALE") || (!std::isnan(lower) && !std::isnan(upper))
                             : x < lower || x > upper;
  return !certain || standsInItsBounds(target, why);
}

// A whole path, as the arrays' keys compare it: two texts naming the same element have the same key.
std::string pathKey(const std::vector<PathSegment>& path) {
  std::string key;
  for (const PathSegment& s : path) {
    key += '\x1e' + lowerAscii(s.name);
    for (const Index& x : s.indices)
      key += '\x1f' + (x.kind == Index::Kind::Text ? lowerAscii(x.text) : std::to_string(x.number));
  }
  return key;
}

// Elements made apart from the tree, one of each array's element type, to read what the type's own
// table gives the properties of an element no round has made yet: no assignment has run on them.
// Every element of an array is of the one type, so a probe answers for each.
class ElementProbes {
 public:
  // The property a path names within model through an element of an array over index sets the user
  // gave (a configuration's RXNPARAM over its RXNSET), at indices they hold: no assignment changes a
  // user's value, so the element is made once a round runs, and no cause of a missing element comes
  // before the value's own line. As the element's type makes it; null for any other path, or one
  // through more elements than that one.
  QZ_VarParamProp* find(const QZ_Container& model, const std::vector<PathSegment>& path) {
    const QZ_Container* at = &model;
    bool probed = false;
    for (size_t k = 0; k < path.size(); ++k) {
      const PathSegment& s = path[k];
      QZ_Containable* node = at->FindRegistered(s.name.c_str());
      if (!node || dynamic_cast<QZ_GlobalBase*>(node) || dynamic_cast<QZ_ExternalBase*>(node)) return nullptr;
      if (s.indexed) {
        QZ_Matrix* array = probed ? nullptr : node->AsMatrix();
        if (!array || !overGivenSets(*array, s.indices) || !(node = probe(*array))) return nullptr;
        probed = true;
      }
      if (k + 1 == path.size()) {
        auto* property = dynamic_cast<QZ_VarParamProp*>(node);
        return probed && property && !dynamic_cast<QZ_ModelType*>(node) && !node->AsMatrix() ? property : nullptr;
      }
      at = node->AsContainer();
      if (!at) return nullptr;
    }
    return nullptr;
  }

 private:
  bool overGivenSets(const QZ_Matrix& array, const std::vector<Index>& index) {
    if (array.IndexSets().size() != index.size()) return false;
    for (size_t d = 0; d < index.size(); ++d) {
      const QZ_Set* set = array.IndexSets()[d];
      const bool integer = array.IntegerDimension(static_cast<int>(d));
      if (!set || !set->IsUserValue() || integer != (index[d].kind == Index::Kind::Integer) ||
          !elementsOf(*set).count(integer ? std::to_string(index[d].number) : lowerAscii(index[d].text)))
        return false;
    }
    return true;
  }
  // A set's elements as the arrays' keys compare them, kept: each of thousands of values looks one up.
  const std::unordered_set<std::string>& elementsOf(const QZ_Set& set) {
    auto [at, fresh] = m_elements.try_emplace(&set);
    if (fresh) {
      const VXValue& v = set.fv();
      for (int i = 0; i < v.SetSize(); ++i)
        at->second.insert(v.IsStringSet() ? lowerAscii(v.String(i)) : std::to_string(v.Integer(i)));
    }
    return at->second;
  }
  QZ_Type* probe(QZ_Matrix& array) {
    auto& made = m_made[&array];
    if (!made) {
      const Recorder::Quiet quiet;
      made.reset(array.CreateElement());
    }
    return made.get();
  }
  std::map<const QZ_Matrix*, std::unique_ptr<QZ_Type>> m_made;
  std::map<const QZ_Set*, std::unordered_set<std::string>> m_elements;
};

// A value on a property of an element not made yet, held to what the element's own table gives it:
// its kind, and an option's own valid list. The assignments give valid lists only to options whose
// types have none (a role's names, the phase case), so an option's own list is the one that stands.
bool ownTableAdmits(const QZ_VarParamProp& property, const std::string& text, std::string* why) {
  return property.CheckUserText(text.c_str(), why);
}

// A path of one indexed name, as the array's keys compare it; "" for any other path.
std::string elementKey(const std::vector<PathSegment>& path) {
  if (path.size() != 1 || !path.front().indexed) return "";
  std::string key = lowerAscii(path.front().name);
  for (const Index& x : path.front().indices)
    key += '\x1f' + (x.kind == Index::Kind::Text ? lowerAscii(x.text) : std::to_string(x.number));
  return key;
}

// A path's index as an array prints it: ("F9"), (1, "A").
std::string printedIndex(const std::vector<Index>& indices) {
  std::string out = "(";
  for (const Index& x : indices)
    out += (out.size() > 1 ? ", " : "") +
           (x.kind == Index::Kind::Text ? indexText(x.text) : std::to_string(x.number));
  return out + ")";
}

// The elements an array has, for a message: the first few by index, or what makes them; index is the
// one a path named, as printed.
std::string elementsOf(const QZ_Matrix& array, const std::string& name, const std::string& index) {
  auto entries = array.Entries();
  // The element "0" the library keeps in an array over a set of its own (the key components'
  // KEYCOMPSA) is none a user names.
  if (indexSetsNamed(array).empty())
    std::erase_if(entries,
                  [](const QZ_Matrix::Entry* e) { return e->index.size() == 1 && e->index[0] == "0"; });
  const std::string madeFrom = whatMakesElements(array) && entries.empty() ? std::string() : elementsMadeFrom(array, index);
  if (entries.empty()) {
    if (const char* made = whatMakesElements(array))
      return name + " has no elements: its elements are made " + made + givenOverDerived(array);
    if (!madeFrom.empty()) return name + " has no elements: " + madeFrom;
    const std::string sets = indexSetsNamed(array);
    if (sets == "the components")
      return name +
             " has no elements: it has one per component, and the run has none (give them with "
             "--components or a case's \"components\")";
    return name + " has no elements" +
           (sets.empty() ? ": no setting of the run makes any" : ": they follow " + sets);
  }
  constexpr size_t kListed = 8;
  std::string out = name + " has ";
  for (size_t i = 0; i < entries.size() && i < kListed; ++i)
    out += (i ? ", " : "") + name + array.IndexText(entries[i]->index);
  if (entries.size() > kListed) out += " and " + std::to_string(entries.size() - kListed) + " more";
  if (!madeFrom.empty()) return out + ": " + madeFrom;
  // An index set no assignment fills is a setting itself (a configuration's reaction set).
  const std::string sets = indexSetsNamed(array);
  return sets.empty() || sets == "the components" ? out : out + ": they follow " + sets;
}

// Whether the assignments from event number first on gave target's valid list.
bool validListMade(const QZ_VarParamProp& target, size_t first) {
  for (const Event* e : recorder().of(EventKind::Assign, first, {&target}))
    if (equalFolded(e->facet, "VALID")) return true;
  return false;
}

// An array a path passed through, as it stood then.
struct ArrayRead {
  const QZ_Matrix* array;
  uint64_t removals;
  size_t elements;
};
using Reads = std::vector<ArrayRead>;

// Whether a path's resolution still stands: no array it passed lost an element (what it found is
// there), and, for a path that found no element, the last one made none. Read from the root down, an
// array is looked at only while the one above it still holds its owner.
bool unchanged(const Reads& reads, bool found) {
  for (size_t i = 0; i < reads.size(); ++i) {
    const ArrayRead& r = reads[i];
    if (r.array->Removals() != r.removals) return false;
    if (!found && i + 1 == reads.size() && r.array->ElementCount() != r.elements) return false;
  }
  return true;
}

// A model reads many values from the global structures it refers to (a rate model its reaction's
// parameters in the configuration) without holding them. A path that asks the model for one is told
// where it lives; of several such members, those whose text indices the path names too (the reaction
// "R1" of RXNDIST("R1")).
std::string whereItLives(const QZ_Container& model, const std::vector<PathSegment>& path, size_t i) {
  std::vector<std::string> texts;
  for (size_t k = 0; k <= i; ++k)
    for (const Index& x : path[k].indices)
      if (x.kind == Index::Kind::Text) texts.push_back(x.text);
  auto named = [&](const std::string& candidate) {
    const auto parsed = parsePath(candidate);
    if (!parsed) return false;
    for (const PathSegment& s : parsed->segments)
      for (const Index& x : s.indices)
        if (x.kind == Index::Kind::Text &&
            std::none_of(texts.begin(), texts.end(),
                         [&](const std::string& t) { return equalFolded(t, x.text); }))
          return false;
    return true;
  };
  std::vector<std::string> found;
  for (QZ_Containable* p : model.Properties()) {
    const auto* reference = p->AsStructureRef();
    QZ_ModelType* structure = reference ? flowsheet().FindStructure(reference->fv().String()) : nullptr;
    if (!structure) continue;
    for (const auto& [member, depth] : objectTree(*structure))
      for (QZ_Containable* q : member->Properties())
        if (equalFolded(q->PropertyName(), path[i].name) && q->AsProperty())
          if (std::string at = treePath(*q);
              named(at) && std::find(found.begin(), found.end(), at) == found.end())
            found.push_back(std::move(at));
  }
  if (found.empty()) return std::string();
  constexpr size_t kListed = 3;
  std::string out = ": it reads the value from a global structure, set it there: ";
  for (size_t k = 0; k < found.size() && k < kListed; ++k) out += (k ? " or " : "") + found[k];
  if (found.size() > kListed) out += " (and " + std::to_string(found.size() - kListed) + " more)";
  return out;
}

// Where an index of a path names no component of the model while the array's index set there holds
// components alone: that index, not among the components, with what to do; "" otherwise.
std::string notAComponent(const QZ_Matrix& array, const std::vector<Index>& indices, const QZ_ModelType& model) {
  // Looking is no read of the run's.
  const ReadNotes notes = g_readNotes;
  g_readNotes = ReadNotes::Off;
  struct Restore {
    ReadNotes notes;
    ~Restore() { g_readNotes = notes; }
  } restore{notes};
  const VXValue& components = model.ComponentList.fv();
  const auto& sets = array.IndexSets();
  for (size_t k = 0; k < indices.size() && k < sets.size(); ++k) {
    const auto* set = dynamic_cast<const QZ_VarParamProp*>(static_cast<const QZ_Containable*>(sets[k]));
    if (indices[k].kind != Index::Kind::Text || !set || !set->fv().IsStringSet() || set->fv().SetSize() == 0 ||
        components.Contains(indices[k].text.c_str()))
      continue;
    bool ofComponents = true;
    for (int i = 0; i < set->fv().SetSize() && ofComponents; ++i)
      ofComponents = components.Contains(set->fv().String(i));
    if (!ofComponents) continue;
    constexpr int kListed = 8;
    std::string listed;
    for (int i = 0; i < components.SetSize() && i < kListed; ++i)
      listed += (i ? ", " : "") + shown(components.String(i));
    if (components.SetSize() > kListed) listed += " and " + std::to_string(components.SetSize() - kListed) + " more";
    return shown(indices[k].text) + ", which is not among the components (" + listed +
           "): give it with --components or a case's \"components\", or leave this setting out";
  }
  return "";
}

// What a path leads to now: a property to set, nothing yet (an element the assignments may still
// make), or a mistake.
struct Resolved {
  enum class Kind { Found, NotYet, Wrong } kind = Kind::Wrong;
  QZ_VarParamProp* target = nullptr;
  std::string why;
};

Resolved wrong(std::string why) { return {Resolved::Kind::Wrong, nullptr, std::move(why)}; }
Resolved notYet(std::string why) { return {Resolved::Kind::NotYet, nullptr, std::move(why)}; }

// explain: whether a path that names no element yet says what the array has (a list made only for
// the message a refusal shows); reads: where the arrays the path passes are noted.
Resolved resolve(QZ_ModelType& root, const std::string& rootName, const std::string& text,
                 bool explain = true, Reads* reads = nullptr) {
  std::string why;
  const auto path = userPath(text, &why);
  if (!path) return wrong(why);
  QZ_Containable* at = &root;
  const QZ_ModelType* model = &root;  // the model the path is in, whose components it names
  for (size_t i = 0; i < path->size(); ++i) {
    if (const QZ_ModelType* m = at->AsModel()) model = m;
    const PathSegment& segment = (*path)[i];
    auto here = [&] { return pathText(*path, i); };  // the names, made only for a message
    QZ_Containable* next = nullptr;
    if (QZ_Container* container = at->AsContainer()) {
      next = container->FindRegistered(segment.name.c_str());
      if (!next)
        return wrong("unknown property " + shown(segment.name) + " of " +
                     (i ? pathText(*path, i - 1) : rootName) + whereItLives(*container, *path, i));
    } else if (auto* owner = dynamic_cast<QZ_VarParam*>(at)) {
      next = owner->FindProperty(segment.name.c_str());
      const bool userFacet = std::any_of(std::begin(kUserFacets), std::end(kUserFacets),
                                         [&](const char* f) { return equalFolded(f, segment.name); });
      if (next && userFacet && (segment.indexed || i + 1 != path->size()))
        return wrong(pathText(*path, path->size() - 1) + ": " + segment.name + " is a facet of " +
                     pathText(*path, i - 1) + " and takes no " +
                     (segment.indexed ? "index" : "further part " + shown((*path)[i + 1].name)));
      if (!next || !userFacet) {
        std::string facets;
        for (const char* f : kUserFacets)
          if (owner->FindProperty(f)) facets += (facets.empty() ? "" : ", ") + std::string(f);
        return wrong(here() + ": " + pathText(*path, i - 1) + " has no facet a user may set named " +
                     shown(segment.name) +
                     (facets.empty() ? std::string("; it has none") : "; the facets are " + facets));
      }
    } else {
      return wrong(here() + ": " + pathText(*path, i - 1) + " has no properties");
    }
    // References are no properties of their own: the common case asks no cast.
    if (!next->AsProperty() && dynamic_cast<QZ_GlobalBase*>(next))
      return wrong(here() + " is a flowsheet global: set it with --global " + segment.name + "=VALUE");
    if (!next->AsProperty() && dynamic_cast<QZ_ExternalBase*>(next))
      return wrong(here() + " refers to the property of that name of the enclosing model: set it there");
    if (QZ_Matrix* array = next->AsMatrix()) {
      if (!segment.indexed)
        return wrong(here() + " is an array: name one of its elements, " + segment.name + "(INDEX)");
      if (static_cast<int>(segment.indices.size()) != array->Dimensions())
        return wrong(here() + ": " + segment.name + " has " + std::to_string(array->Dimensions()) + " index" +
                     (array->Dimensions() == 1 ? "" : "es"));
      if (reads) reads->push_back({array, array->Removals(), array->ElementCount()});
      next = elementAt(*array, segment.indices);
      // An index over components that names none of the model's is no element the run will make.
      if (!next && model)
        if (std::string absent = notAComponent(*array, segment.indices, *model); !absent.empty())
          return wrong(pathText(*path, path->size() - 1) + " names " + absent);
      if (!next && !explain) return notYet("");
      if (!next)
        return notYet(here() + " has no such element; " +
                      elementsOf(*array, (i ? pathText(*path, i - 1) + "." : std::string()) + segment.name,
                                 printedIndex(segment.indices)));
    } else if (segment.indexed) {
      return wrong(here() + ": " + segment.name + " is not an array");
    }
    at = next;
  }
  auto whole = [&] { return pathText(*path, path->size() - 1); };
  if (at->AsModel() && dynamic_cast<QZ_PortType*>(at))
    return wrong(whole() + " is a port: connect a stream to it with --connect " + whole() +
                 "=NAME, or name one of its properties");
  if (at->AsContainer()) return wrong(whole() + " is a model: name one of its properties");
  auto* target = const_cast<QZ_VarParamProp*>(at->AsProperty());
  if (!target) return wrong(whole() + " cannot be set");
  if (target->FacetOwner() && dynamic_cast<QZ_GlobalBase*>(target->FacetOwner()))
    return wrong(whole() + " belongs to a flowsheet global");
  return {Resolved::Kind::Found, target, ""};
}

// The root's registered property of that name (case-blind), or null. The checks ask for a setting's
// first name once each: a scan of the root's properties, where FindRegistered would first index all
// of them (hundreds) for a run that asks a few names.
QZ_Containable* rootProperty(const QZ_ModelType& root, const std::string& name) {
  for (QZ_Containable* p : root.Properties())
    if (equalFolded(p->PropertyName(), name)) return p;
  return nullptr;
}

// A global reference of that name in the tree under root or in a global structure, or null.
QZ_GlobalBase* findGlobalReference(QZ_ModelType& root, const std::string& name) {
  std::vector<QZ_ModelType*> tops{&root};
  for (const auto& [held, structure] : flowsheet().Structures()) tops.push_back(structure);
  for (QZ_ModelType* top : tops)
    for (const auto& [model, depth] : objectTree(*top))
      for (QZ_Containable* p : model->Properties())
        if (auto* g = dynamic_cast<QZ_GlobalBase*>(p); g && equalFolded(g->PropertyName(), name)) return g;
  return nullptr;
}

// A name is printed in every path, equation and message that holds it.
constexpr size_t kMaxNameBytes = 256;
}  // namespace

bool goodName(const std::string& what, const std::string& c, std::string* why) {
  if (c.empty()) return fail(why, "an empty " + what + " name");
  if (c.size() > kMaxNameBytes)
    return fail(why, what + " " + shown(c) + " is " + std::to_string(c.size()) + " bytes long: at most " +
                         std::to_string(kMaxNameBytes) + " are taken");
  if (c.front() == ' ' || c.back() == ' ' || c.front() == '\t' || c.back() == '\t')
    return fail(why, what + " " + shown(c) + " has surrounding blanks");
  if (holdsControlCharacter(c)) return fail(why, what + " " + shown(c) + " holds a control character");
  if (c.find('"') != std::string::npos) return fail(why, what + " " + shown(c) + " holds a double quote");
  if (!validUtf8(c)) return fail(why, what + " " + shown(c) + " is not UTF-8 text");
  return true;
}

namespace {

// What one run can hold: beyond this many components the arrays over components (and over pairs of
// them) ask for more memory than a machine has, and every connection or global structure is a model
// with such arrays of its own; more is refused at once rather than after minutes of work.
constexpr size_t kMaxComponents = 1000;
constexpr size_t kMaxConnections = 1000;
constexpr size_t kMaxStructures = 1000;

bool tooMany(size_t count, size_t most, const std::string& what, std::string* why) {
  return count > most &&
         !fail(why, std::to_string(count) + " " + what + ": at most " + std::to_string(most) + " are taken");
}

// The most elements a list the user gives may hold where arrays are made over it: an index set, or a
// component-list option. A configuration of this many reactions of its costliest kind (custom
// reactions, each with its custom variables) stays under 2 GB.
constexpr size_t kMaxListElements = 4000;

// A count or an index set of the user's that would make a run outgrow a machine, refused in the user's
// words (where: the path as written, and the global structure that holds it). A text that is no
// value of the property passes here and is refused when it is set.
bool withinLimits(const QZ_VarParamProp& target, const std::string& where, const std::string& text,
                  std::string* why) {
  if (target.FacetName()) return true;
  const auto* set = dynamic_cast<const QZ_Set*>(&target);
  if (set && set->IndexesArrays()) {
    // Every element written ends with a double quote; a range of integers stands for more.
    auto elements = static_cast<size_t>(std::count(text.begin(), text.end(), '"'));
    if (set->Kind() == ValueKind::IntegerSet)
      if (const auto integers = QZ_SetValue::ParseIntegers(text.c_str()))
        elements = static_cast<size_t>(integers->SetSize());
    // A set that a count's row names (the elements it counts) is held to that row's limit.
    size_t most = kMaxListElements;
    for (const CountLimit& limit : settingRules().counts)
      if (equalFolded(target.PropertyName(), limit.name))
        most = std::min(most, static_cast<size_t>(limit.most));
    return !tooMany(elements, most, "elements of " + where, why);
  }
  int count = 0;
  for (const CountLimit& limit : settingRules().counts) {
    if (!equalFolded(target.PropertyName(), limit.name) || !parseInteger(text, count)) continue;
    if (count > limit.most)
      return fail(why, where + ": " + text + " is more than the " + std::to_string(limit.most) + " " +
                           limit.what + " a run takes");
    if (count < 0) return fail(why, where + ": " + text + " is below zero: it is a number of " + limit.what);
  }
  return true;
}

// A number that chooses one of the things a count of the same model makes: 0 (none) to the count.
// name is the user's path; its last property names the choice.
// property: the choice's own name; chosen: its value. With givenCount, only a count the user gave
// is read: no assignment changes it, so the choice is held to it before the assignments run.
bool choiceStands(const QZ_Container& model, const std::string& name, const std::string& property, int chosen,
                  bool givenCount, std::string* why) {
  for (const CountChoice& choice : settingRules().countChoices) {
    const QZ_VarParamProp* count = registeredProperty(model, choice.count);
    if (!equalFolded(property, choice.name) || !count || (givenCount && !count->IsUserValue())) continue;
    const int made = count->fv().Integer();
    if (chosen < 0 || chosen > made)
      return fail(why, name + ": " + std::to_string(chosen) + " names no " + choice.what + ": " +
                           choice.count + " counts " + std::to_string(made) + " (0 chooses none)");
  }
  return true;
}

bool choiceWithinCount(const QZ_Container& model, const std::string& name, const QZ_VarParamProp& target,
                       std::string* why) {
  std::string property = name.substr(0, name.find('('));
  if (const size_t dot = property.rfind('.'); dot != std::string::npos) property.erase(0, dot + 1);
  return target.FacetName() || choiceStands(model, name, property, target.fv().Integer(), false, why);
}

// A user's path as written, with the global structure that holds it: N of "S1".
std::string heldAs(const QZ_ModelType& model, const std::string& path) {
  for (const auto& [name, structure] : flowsheet().Structures())
    if (structure == &model) return path + " of " + shown(name);
  return path;
}

bool goodComponents(const std::vector<std::string>& list, std::string* why) {
  if (tooMany(list.size(), kMaxComponents, "components", why)) return false;
  for (const auto& c : list)
    if (!goodName("component", c, why)) return false;
  if (const std::string* twice = firstRepeated(list))
    return fail(why, "component " + shown(*twice) + " is listed twice");
  return true;
}

// A model's component list as the user gives it (none: the model's own stays), then the options.
bool setComponents(QZ_ModelType& model, const std::optional<std::vector<std::string>>& list,
                   const ComponentOptions& options, std::string* why) {
  if (list && !model.ComponentList.SetUserValue(QZ_SetValue::OfStrings(*list), why)) return false;
  for (const auto& [name, elements] : options)
    model.ComponentList.Options()(name.c_str()).Set(QZ_SetValue::OfStrings(elements));
  return true;
}

// The root and the global structures: the models whose counts size a run.
std::vector<const QZ_ModelType*> runModels(const QZ_ModelType& root) {
  std::vector<const QZ_ModelType*> models = {&root};
  for (const auto& [name, structure] : flowsheet().Structures())
    if (structure != &root) models.push_back(structure);
  return models;
}

// A count the user left to the assignments, which took it from the component-list option the user
// gave.
bool givenByOption(const QZ_VarParamProp& count, const char* option, const ComponentOptions& options) {
  return !count.IsUserValue() && *option &&
         std::any_of(options.begin(), options.end(),
                     [&](const auto& given) { return equalFolded(given.first, option); });
}

// The elements an array is dimensioned for: the product of its index sets' sizes (none before it is
// dimensioned), bounded as each set is.
int64_t elementsOver(const QZ_Matrix& array) {
  if (array.IndexSets().empty()) return 0;
  int64_t n = 1;
  for (const QZ_Set* set : array.IndexSets())
    n = std::min<int64_t>(n * (set ? set->fv().SetSize() : 0), int64_t{1} << 40);
  return n;
}

// The elements of an array that are the product of counts ("NSITES|SITES NCAT"), as the model holds
// the counts now, which the array's sets may not yet follow; *named gets them as the user gave them,
// " (SITES 20 times NCAT 50)".
int64_t overCounts(const QZ_ModelType& model, std::string_view over, const ComponentOptions& options,
                   std::string* named) {
  int64_t n = 1;
  *named = " (";
  for (const std::string& factor : split(over, " ")) {
    const size_t bar = factor.find('|');
    const std::string name = factor.substr(0, bar), option = bar == std::string::npos ? "" : factor.substr(bar + 1);
    const QZ_VarParamProp* count = registeredProperty(model, name.c_str());
    if (!count) return 0;
    const int64_t value = dynamic_cast<const QZ_Set*>(count) ? count->fv().SetSize() : count->fv().Integer();
    n = std::min<int64_t>(n * std::max<int64_t>(value, 0), int64_t{1} << 40);
    *named += (named->size() > 2 ? " times " : "") +
              (givenByOption(*count, option.c_str(), options) ? option : name) + " " + std::to_string(value);
  }
  *named += ")";
  return n;
}

// The share of a run's memory each count takes, as the assignments left them, with the count as the
// user wrote it; the largest first.
struct Share {
  double megabytes;
  std::string named;
  const QZ_VarParamProp* count;
  const CountShare* row;
};

// A row that counts some of the elements of an array ("RXNPARAM(*).RXNCLASS=Custom": the custom
// reactions) prices what they take beside what every element takes: where a row of the same model
// counts them all ("reactions", of which "custom reactions" are some), its share holds that part too,
// so that a line names the elements once.
void foldParts(std::vector<Share>& shares, size_t first) {
  for (size_t i = first; i < shares.size();) {
    const std::string_view what = shares[i].row->what;
    const bool part = std::string_view(shares[i].row->count).find("(*).") != std::string_view::npos;
    size_t whole = first;
    for (; part && whole < shares.size(); ++whole) {
      const std::string_view all = shares[whole].row->what;
      if (whole != i && std::string_view(shares[whole].row->count).find("(*).") == std::string_view::npos &&
          what.size() > all.size() && what.ends_with(all) && what[what.size() - all.size() - 1] == ' ' &&
          *shares[whole].row->times == *shares[i].row->times)
        break;
    }
    if (!part || whole == shares.size()) {
      ++i;
      continue;
    }
    shares[whole].megabytes += shares[i].megabytes;
    shares.erase(shares.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// The texts of the values the user gives, case-folded: a structure one of them names is read by a
// reference the assignments may not have reached yet.
std::unordered_set<std::string> textsGiven(const Settings& settings) {
  std::unordered_set<std::string> texts;
  for (const Settings::Value& v : settings.values) texts.insert(lowerAscii(v.text));
  for (const Settings::GlobalStructure& g : settings.globalStructures)
    for (const Settings::Value& v : g.values) texts.insert(lowerAscii(v.text));
  return texts;
}

std::vector<Share> runShares(const QZ_ModelType& root, const Settings& settings) {
  const ComponentOptions& options = settings.componentOptions;
  std::vector<Share> shares;
  const int64_t components = root.ComponentList.fv().SetSize();
  std::optional<std::unordered_set<std::string>> texts;
  for (const QZ_ModelType* model : runModels(root)) {
    // A structure no reference names states nothing.
    if (const auto* structure = dynamic_cast<const QZ_StructureType*>(model);
        structure && model != &root && !structure->Referenced()) {
      if (!texts) texts = textsGiven(settings);
      if (!texts->count(lowerAscii(structure->fv().String()))) continue;
    }
    // A count's share, alone and with each second count, is that of its first row that holds.
    std::set<std::pair<const void*, std::string_view>> shared;
    const size_t first = shares.size();
    for (const CountShare& row : settingRules().countShares) {
      // A count, an index set (its elements), the elements of an array that meet a condition, or
      // those of an array by its index sets.
      int64_t n = overElements(*model, row.count);
      const QZ_Matrix* array = n < 0 ? registeredArray(*model, row.count) : nullptr;
      const QZ_VarParamProp* count = n < 0 && !array ? registeredProperty(*model, row.count) : nullptr;
      const void* key = count ? static_cast<const void*>(count) : static_cast<const void*>(row.count);
      const bool byComponents = std::string_view(row.times) == kComponentsCounted;
      const QZ_VarParamProp* times =
          *row.times && !byComponents ? registeredProperty(*model, row.times) : nullptr;
      if ((n < 0 && !count && !array) || (*row.times && !byComponents && !times) ||
          shared.count({key, row.times}) || !conditionsHold(*model, "", row.when))
        continue;
      shared.insert({key, row.times});
      const bool elements = n >= 0 || array || dynamic_cast<const QZ_Set*>(count) != nullptr;
      if (array)
        n = elementsOver(*array);
      else if (count)
        n = elements ? count->fv().SetSize() : count->fv().Integer();
      const int64_t m = byComponents ? components : times ? times->fv().Integer() : row.timesAt;
      std::string factors;
      if (*row.over && n > 0) n = overCounts(*model, row.over, options, &factors);
      if (n <= 0 || m <= 0) continue;
      const double megabytes = row.megabytes * std::pow(static_cast<double>(n) / row.at, row.power) *
                                   std::pow(static_cast<double>(m) / row.timesAt, row.timesPower) +
                               row.ownKilobytes / 1000.0;
      std::string of;
      for (const auto& [name, structure] : flowsheet().Structures())
        if (structure == model && model != &root) of = " of " + shown(name);
      std::string named = elements ? "the " + std::to_string(n) + " " + row.what + factors
                                   : std::string(row.count) + " " + std::to_string(n);
      // A set the assignments made from the count the user gave is named by that count.
      if (const QZ_VarParamProp* given = *row.givenAs ? registeredProperty(*model, row.givenAs) : nullptr;
          given && count && !count->IsUserValue() && given->IsUserValue())
        named = std::string(row.givenAs) + " " + std::to_string(given->fv().Integer());
      if (times)
        named += std::string(" times ") +
                 (givenByOption(*times, row.timesOption, options) ? row.timesOption : row.times) + " " +
                 std::to_string(m);
      named += of;
      if (byComponents) named += " times the " + std::to_string(m) + " components";
      shares.push_back({megabytes, std::move(named), count, &row});
    }
    foldParts(shares, first);
  }
  std::stable_sort(shares.begin(), shares.end(),
                   [](const Share& a, const Share& b) { return a.megabytes > b.megabytes; });
  return shares;
}

// The counts a line names, the largest shares first; the others are told by their number.
constexpr size_t kSharesNamed = 3;

std::string namedTogether(const std::vector<std::string>& counts) {
  std::string named;
  const size_t listed = counts.size() > kSharesNamed ? kSharesNamed - 1 : counts.size();
  for (size_t i = 0; i < listed; ++i)
    named += (i == 0 ? "" : i + 1 == counts.size() ? " and " : ", ") + counts[i];
  if (listed < counts.size()) named += " and " + std::to_string(counts.size() - listed) + " more such counts";
  return named;
}

// Counts each within its own limit whose shares of a run's memory, as the assignments left them, add
// up past what the run may hold: refused in one line naming them as the user wrote them. Every share
// goes to *sizing, as the phrase a run that passes its budget as it runs names.
bool sharesWithinRun(const QZ_ModelType& root, const Settings& settings, std::string* why,
                     std::string* sizing) {
  const int64_t most = settings.megabytes;
  std::vector<Share> shares = runShares(root, settings);
  std::vector<std::string> every;
  for (const Share& share : shares) every.push_back(share.named);
  if (!every.empty()) *sizing = namedTogether(every);
  double total = 0;
  for (const Share& share : shares) total += share.megabytes;
  if (total <= static_cast<double>(most)) return true;
  // The fewest of the largest shares that pass it by themselves: lowering a small one would not do.
  std::vector<std::string> counts;
  double largest = 0;
  for (const Share& share : shares) {
    counts.push_back(share.named);
    if ((largest += share.megabytes) > static_cast<double>(most)) break;
  }
  const std::string whole =
      most == kRunMegabytes ? "the 2 GB a run takes" : "the " + std::to_string(most) + " MB the run may hold";
  if (counts.size() == 1) return fail(why, counts[0] + " makes a run past " + whole + ": lower it");
  return fail(why, namedTogether(counts) + " together make a run past " + whole + ": lower one of them");
}

// A component-list option that no object read once the assignments ran is not one the library
// knows (a misspelt name would otherwise pass in silence).
bool optionsRead(QZ_ModelType& root, const ComponentOptions& options, std::string* why) {
  for (const auto& [name, elements] : options) {
    bool read = false;
    for (const auto& [model, depth] : objectTree(root))
      if (const QZ_ComponentListOption* o = model->ComponentList.Options().Find(name.c_str());
          o && o->WasRead())
        read = true;
    for (const auto& [held, structure] : flowsheet().Structures())
      if (const QZ_ComponentListOption* o = structure->ComponentList.Options().Find(name.c_str());
          o && o->WasRead())
        read = true;
    if (!read)
      return fail(why, "unknown component-list option " + shown(name) + ": nothing in the run reads it");
  }
  return true;
}

}  // namespace

namespace {
// What a path that starts like a structure's member adds when the run has no structure of that name.
std::string noSuchStructure(const std::vector<Settings::GlobalStructure>& structures) {
  if (structures.empty()) return ", and the run has no global structures";
  constexpr size_t kListed = 10;
  std::string out = ", and no global structure of the run has that name: the run's global structures are ";
  for (size_t i = 0; i < structures.size() && i < kListed; ++i)
    out += (i ? ", " : "") + shown(structures[i].name);
  if (structures.size() > kListed) out += " and " + std::to_string(structures.size() - kListed) + " more";
  return out;
}

// A path names a global structure by its name as its first parts, and the equations print it there:
// a name that a path cannot spell ("R-1", "CFG 1", "CFG.1") would leave its members out of reach. The
// reactor finds an electrolyte chemistry under a name of two parts ("Chemistry.EC").
bool plainStructureName(const std::string& name, std::string* error) {
  const auto path = userPath(name, nullptr);
  std::string joined;
  for (const PathSegment& segment : path ? *path : std::vector<PathSegment>{})
    joined += (joined.empty() ? "" : ".") + (segment.indexed ? std::string("(") : segment.name);
  if (path && joined == name) return true;
  return fail(error, "global structure " + shown(name) +
                         ": a global structure's name is a plain name, ASCII letters, digits and underscores "
                         "that starts with a letter or underscore (or such names joined by dots), so that a "
                         "path can name it");
}

// The run's global structure whose name the path's text begins with, followed by a dot (of two, the
// longer name); none when it names no structure.
const Settings::GlobalStructure* structureOfPath(const std::vector<Settings::GlobalStructure>& structures,
                                                 const std::string& path) {
  const Settings::GlobalStructure* found = nullptr;
  for (const auto& g : structures)
    if (path.size() > g.name.size() && path[g.name.size()] == '.' &&
        equalFolded(std::string_view(path).substr(0, g.name.size()), g.name) &&
        (!found || g.name.size() > found->name.size()))
      found = &g;
  return found;
}
}  // namespace

std::string Session::countsThatSize(const Settings& settings) const {
  if (!m_sizing.empty()) return m_sizing;
  // Before the first check, the counts as the settings give them, the nearest their limits first.
  struct Given {
    double ofLimit;
    std::string named;
  };
  std::vector<Given> given;
  const auto look = [&](const std::vector<Settings::Value>& values, const std::string& of) {
    for (const Settings::Value& v : values) {
      std::string property =
          v.name.substr(v.name.rfind('.') == std::string::npos ? 0 : v.name.rfind('.') + 1);
      int count = 0;
      for (const CountLimit& limit : settingRules().counts)
        if (equalFolded(property, limit.name) && parseInteger(v.text, count) && count > 0)
          given.push_back({static_cast<double>(count) / limit.most, v.name + " " + v.text + of});
      // A list, by its elements (every element written ends with a double quote).
      if (const auto elements = std::count(v.text.begin(), v.text.end(), '"'); elements > 1)
        given.push_back({static_cast<double>(elements) / kMaxListElements,
                         "the " + std::to_string(elements) + " elements of " + v.name + of});
    }
  };
  // The component-list options, which size the arrays of every model before any value is set: a
  // list by its elements, a count given as an option (SITES) by its limit's row (NSITES). They lead
  // where they stand as near their limits as a value.
  for (const auto& [option, elements] : settings.componentOptions) {
    int count = 0;
    if (elements.size() == 1 && parseInteger(elements[0], count) && count > 0) {
      for (const CountLimit& limit : settingRules().counts)
        if (equalFolded(limit.name, "N" + option))
          given.push_back({static_cast<double>(count) / limit.most + 1e-9, option + " " + elements[0]});
    } else if (elements.size() > 1) {
      given.push_back({static_cast<double>(elements.size()) / kMaxListElements + 1e-9,
                       "the " + std::to_string(elements.size()) + " elements of the component-list option " +
                           shown(option)});
    }
  }
  look(settings.values, "");
  for (const Settings::GlobalStructure& g : settings.globalStructures) look(g.values, " of " + shown(g.name));
  std::stable_sort(given.begin(), given.end(),
                   [](const Given& a, const Given& b) { return a.ofLimit > b.ofLimit; });
  std::vector<std::string> counts;
  for (Given& g : given) counts.push_back(std::move(g.named));
  if (settings.components && !settings.components->empty())
    counts.push_back("the " + std::to_string(settings.components->size()) + " components");
  return namedTogether(counts);
}

bool Session::apply(const Settings& s, std::string* error) {
  if (!m_root) return fail(error, "no object to apply settings to");
  QZ_ModelType& root = *m_root;

  // What can be checked before anything changes.
  const SettingRules& rules = settingRules();
  m_overrides.clear();
  m_warnings.clear();
  m_warned.clear();
  std::string why;
  if (s.components && !goodComponents(*s.components, &why)) return fail(error, why);
  if (tooMany(s.connections.size(), kMaxConnections, "connections", &why) ||
      tooMany(s.globalStructures.size(), kMaxStructures, "global structures", &why))
    return fail(error, why);
  for (const auto& [name, elements] : s.componentOptions) {
    if (!goodName("component-list option", name, &why) ||
        tooMany(elements.size(), kMaxListElements, "elements of component-list option " + shown(name), &why))
      return fail(error, why);
    for (const auto& e : elements) {
      if (e.empty()) return fail(error, "component-list option " + shown(name) + " holds an empty element");
      if (!goodName("element of component-list option " + shown(name) + ":", e, &why))
        return fail(error, why);
    }
    if (const std::string* twice = firstRepeated(elements))
      return fail(error, "component-list option " + shown(name) + " lists " + shown(*twice) + " twice");
    if (!optionValuesKnown(name, elements, &why)) return fail(error, why);
    for (const OptionCheck check : rules.optionChecks)
      if (!check(name, elements, &why)) return fail(error, why);
  }
  // Every text must be UTF-8, so that texts differing in other bytes print apart in JSON too.
  auto utf8 = [&](const Settings::Value& v) {
    return validUtf8(v.name) && validUtf8(v.text)
               ? true
               : fail(error, shown(v.name) + ": " + shown(v.text) + " is not UTF-8 text");
  };
  for (const auto& v : s.values)
    if (!utf8(v)) return false;
  for (const auto& v : s.globals)
    if (!utf8(v)) return false;
  for (const auto& g : s.globalStructures)
    for (const auto& v : g.values)
      if (!utf8(v)) return false;
  // A path that starts with the name of one of the run's global structures sets a property of that
  // structure, as a "set" of its entry does, after the entry's own values.
  std::vector<const Settings::Value*> rootValues;
  std::vector<std::vector<Settings::Value>> structureValues(s.globalStructures.size());
  for (const auto& v : s.values) {
    // The root's own properties are known now; what lies under them may wait for the assignments.
    const auto path = userPath(v.name, &why);
    if (!path) return fail(error, why);
    QZ_Containable* first = rootProperty(root, path->front().name);
    if (!first) {
      const Settings::GlobalStructure* structure = structureOfPath(s.globalStructures, v.name);
      if (!structure) {
        if (std::any_of(s.globalStructures.begin(), s.globalStructures.end(),
                        [&](const auto& g) { return equalFolded(g.name, v.name); }))
          return fail(error,
                      v.name + " is a global structure: name one of its properties, " + v.name + ".NAME");
        return fail(error, "unknown property " + shown(path->front().name) + " of " + m_type +
                               (path->size() > 1 ? noSuchStructure(s.globalStructures) : ""));
      }
      // The rest of the text is the path within the structure.
      structureValues[structure - s.globalStructures.data()].push_back(
          {v.name.substr(structure->name.size() + 1), v.text});
      continue;
    }
    rootValues.push_back(&v);
    if (dynamic_cast<QZ_GlobalBase*>(first) || dynamic_cast<QZ_ExternalBase*>(first))
      return fail(error, resolve(root, m_type, v.name).why);
  }
  for (const auto& g : s.globals) {
    if (g.name.empty()) return fail(error, "a flowsheet global without a name");
    if (auto path = userPath(g.name, &why); !path || path->size() != 1 || path->front().indexed)
      return fail(error, "flowsheet global " + shown(g.name) + " is not a name");
  }
  std::vector<Library::Factory> structureFactories;
  std::set<std::string> structureNames;
  for (const auto& g : s.globalStructures) {
    if (!goodName("global structure", g.name, &why)) return fail(error, why);
    if (!structureNames.insert(lowerAscii(g.name)).second || flowsheet().FindStructure(g.name.c_str()))
      return fail(error, "global structure " + shown(g.name) + " is given twice");
    structureFactories.push_back(m_library.factory(g.type));
    if (!structureFactories.back())
      return fail(error, "unknown type " + shown(g.type) + " of global structure " + shown(g.name));
    if (!plainStructureName(g.name, &why)) return fail(error, why);
    for (const auto& v : g.values)
      if (!userPath(v.name, &why)) return fail(error, "global structure " + shown(g.name) + ": " + why);
    if (g.components && !goodComponents(*g.components, &why))
      return fail(error, "global structure " + shown(g.name) + ": " + why);
  }
  std::vector<QZ_PortType*> ports;
  std::set<std::pair<QZ_PortType*, std::string>> connected;
  std::map<std::string, std::string> streamPorts;  // a stream (folded) and the port it joins, as written
  for (const auto& c : s.connections) {
    auto* port = dynamic_cast<QZ_PortType*>(rootProperty(root, c.port));
    if (!port) return fail(error, "unknown port " + shown(c.port) + " of " + m_type);
    if (c.name.empty()) return fail(error, "a connection of " + shown(c.port) + " without a name");
    if (!goodName("connection", c.name, &why)) return fail(error, why);
    const bool multi = dynamic_cast<QZ_MULTIPORT_BaseType*>(port) != nullptr;
    if (!connected.insert({port, multi ? lowerAscii(c.name) : std::string()}).second)
      return fail(error, multi ? "port " + shown(c.port) + " has two connections named " + shown(c.name)
                               : "port " + shown(c.port) + " takes one connection, and " + shown(c.name) +
                                     " is a second");
    // A stream has two ends: this unit at one port, another unit at the other end.
    const auto [at, isNew] = streamPorts.emplace(lowerAscii(c.name), c.port);
    if (!isNew)
      return fail(error, "stream " + shown(c.name) + " is connected to " + shown(at->second) + " and to " +
                             shown(c.port) + ": a stream joins one port of the unit");
    ports.push_back(port);
  }

  auto refuse = [&](const std::string& reason) {
    discard();
    return fail(error, reason);
  };
  // Once everything stands: the mistakes for which the library still states rows, for the run.
  auto reportAfterRun = [&] {
    m_afterRun.clear();
    m_tablesGaps.clear();
    for (const ReportCheck check : rules.reportChecks) check(root, &m_afterRun);
    for (const GapCheck check : rules.gapChecks) check(root, &m_tablesGaps);
    warnOfSettings(root, s.globalStructures);
    return true;
  };
  if (!setComponents(root, s.components, s.componentOptions, &why)) return refuse(why);
  for (const auto& [name, elements] : s.componentOptions)
    for (const ComponentOptionCheck check : rules.componentOptionChecks)
      if (!check(root, name, elements, &why)) return refuse(why);
  struct Target {
    QZ_ModelType* model;
    const std::string* type;
    const Settings::Value* value;
    const std::string* structure;  // the global structure's name; null for the root
  };
  std::vector<Target> values;
  for (const Settings::Value* v : rootValues) values.push_back({&root, &m_type, v, nullptr});
  for (size_t i = 0; i < s.globalStructures.size(); ++i) {
    const auto& g = s.globalStructures[i];
    IUnknown* object = structureFactories[i]();
    if (!object) throw std::bad_alloc();  // the allocator refused its memory
    auto* structure = dynamic_cast<QZ_ModelType*>(object);
    if (!structure) {
      if (object) object->Release();
      return refuse("the factory of " + shown(g.type) + " made no structure");
    }
    if (!dynamic_cast<QZ_StructureType*>(structure)) {
      object->Release();
      return refuse(notAStructureType(m_library, g.name, g.type));
    }
    const bool added = flowsheet().AddStructure(g.name.c_str(), structure, &why);
    object->Release();  // the flowsheet holds its own reference
    if (!added) return refuse(why);
    m_structures.push_back(g.name);
    // A structure serves the run's components (a chemistry's reactions name them) unless it has its own.
    const bool own = g.components.has_value();
    if (!setComponents(*structure, own ? g.components : s.components,
                       own ? ComponentOptions{} : s.componentOptions, &why))
      return refuse("global structure " + shown(g.name) + ": " + why);
    for (const auto& v : g.values) values.push_back({structure, &g.type, &v, &g.name});
    for (const auto& v : structureValues[i]) values.push_back({structure, &g.type, &v, &g.name});
  }
  for (size_t i = 0; i < s.connections.size(); ++i) {
    QZ_PortType* port = ports[i];
    if (auto* multiport = dynamic_cast<QZ_MULTIPORT_BaseType*>(port)) {
      multiport->ConnectionSet.nameAsMemberOf(*multiport, "ConnectionSet");
      port = multiport->CreateConnectionPort(s.connections[i].name.c_str(), 0);
      if (!port)
        return refuse(shown(s.connections[i].port) + " made no connection " + shown(s.connections[i].name));
    }
    port->Connect();
  }
  if (values.empty() && s.globals.empty()) {
    if (s.componentOptions.empty()) return true;
    std::vector<std::string> ignored;
    m_passes += prepare(root, ignored);
    if (!optionsRead(root, s.componentOptions, &why)) return refuse(why);
    for (const RunCheck check : rules.runChecks)
      if (!check(root, s.componentOptions, &why)) return refuse(why);
    return reportAfterRun();
  }

  // A setting as the user wrote it: a structure's member after the structure's name.
  auto written = [](const Target& t) {
    return (t.structure ? *t.structure + "." : std::string()) + t.value->name;
  };
  // A structure's member is named from the structure, as the user names it.
  auto where = [](const Target& t, const std::string& why) {
    return t.structure ? "global structure " + shown(*t.structure) + ": " + why : why;
  };
  // A property names itself by its own name only: a refusal of a value names it by the user's path.
  auto asWritten = [&](const Target& t, const QZ_VarParamProp& target, std::string why) {
    const std::string own = target.DisplayName() + ":";
    if (why.rfind(own, 0) == 0) why.replace(0, own.size() - 1, t.value->name);
    return where(t, why);
  };

  // Values are checked against what stands after the assignments (an option's valid list may come
  // from them), and a path may name an element that only they make: run them, set what can be
  // found, and again while that makes more.
  std::vector<QZ_VarParamProp*> globals(s.globals.size(), nullptr);
  size_t valuesLeft = values.size(), globalsLeft = globals.size();
  std::vector<bool> done(values.size(), false);
  // What each path read when last resolved, and the property it led to: a path is resolved again
  // only once something it read changed.
  std::vector<Reads> reads(values.size());
  std::vector<QZ_VarParamProp*> targets(values.size(), nullptr);
  // The value each held before the user's: the library's.
  std::vector<std::pair<const QZ_VarParamProp*, std::optional<VXValue>>> library(values.size());
  // An element a path names may be missing because of a setting the assignments refused: the
  // refusal then says so.
  size_t settledFrom = 0;
  // A value of the user's that overrides what the assignments make from the user's others or from a
  // component-list option (a structure's MONSET over its NMON and MONOMER, its SEGMENTS over the
  // option) decides the elements and the valid lists the others would make: its refusal, if any.
  auto overriding = [&] {
    std::vector<CopyOverride> given;
    for (size_t i = values.size(); i-- > 0;)
      if (done[i] && targets[i] && unchanged(reads[i], true) && !derivedSetting(*targets[i]))
        given.push_back({written(values[i]), targets[i], values[i].value->text});
    return userOverrides(root, given, settledFrom).refusal;
  };
  auto because = [&](const std::string& pending) {
    if (std::string dropped = overriding(); !dropped.empty()) return dropped;
    // A setting that leaves elements missing (a role named twice, whose second name would make
    // them): the cause first.
    for (const CauseCheck check : rules.causeChecks)
      if (std::string cause; !check(root, &cause)) return cause;
    const std::vector<std::string> problems = errorEvents(settledFrom);
    const auto error = std::find_if(problems.begin(), problems.end(),
                                    [](const std::string& p) { return p.rfind("error in ", 0) == 0; });
    return error == problems.end() ? pending : pending + "; the assignments reported: " + *error;
  };
  // A value an ElementValues row holds to its list (a kinetic class ACTIVECLS(k)) is refused before
  // anything is made: the list is the row's, not the assignments'. The last value given for an
  // element is the one it holds.
  {
    std::vector<std::vector<PathSegment>> paths(values.size());
    std::map<std::pair<const QZ_ModelType*, std::string>, size_t> last;
    for (size_t i = 0; i < values.size(); ++i)
      if (auto path = userPath(values[i].value->name, nullptr)) {
        paths[i] = std::move(*path);
        if (std::string key = elementKey(paths[i]); !key.empty()) last[{values[i].model, std::move(key)}] = i;
      }
    for (const auto& [element, i] : last)
      if (!givenElementValuesAdmit(*values[i].model, paths[i], values[i].value->name, values[i].value->text, &why))
        return refuse(where(values[i], cutEcho(why, values[i].value->text)));
  }
  // A count given past the places the settings name is refused before a round of the assignments
  // makes what it sizes (5000 classes in each of ten configurations take gigabytes): the places are
  // the user's to name, so the values given, set or still waiting for their elements, tell them all.
  // So are the user's own bounds and scales, which no assignment changes.
  auto givenStand = [&](std::string* why) {
    std::set<const QZ_VarParamProp*> seen;
    for (size_t i = values.size(); i-- > 0;)
      if (done[i] && targets[i] && unchanged(reads[i], true) && seen.insert(targets[i]).second &&
          !givenBoundsStand(*targets[i], why))
        return fail(why, asWritten(values[i], *targets[i], *why) + " (after the assignments ran)");
    PlacesGiven given;
    for (size_t i = 0; i < values.size(); ++i) {
      const auto path = done[i] ? std::nullopt : userPath(values[i].value->name, nullptr);
      if (!path || path->size() != 1 || !path->front().indexed) continue;
      std::vector<std::string> index;
      for (const Index& x : path->front().indices)
        index.push_back(x.kind == Index::Kind::Text ? x.text : std::to_string(x.number));
      given.add(*values[i].model, path->front().name, index, values[i].value->text);
    }
    // The last value given for a path is the one it holds: a number that chooses one of what a count
    // makes, the count the user's too; a value on an element not made yet, by the element's own table.
    std::set<std::pair<const QZ_ModelType*, std::string>> last;
    ElementProbes probes;
    for (size_t i = values.size(); i-- > 0;) {
      const auto path = userPath(values[i].value->name, nullptr);
      if (!path || !last.insert({values[i].model, pathKey(*path)}).second) continue;
      const std::string& text = values[i].value->text;
      if (int number = 0; parseInteger(text, number) &&
                          !choiceStands(*values[i].model, values[i].value->name, path->back().name, number, true, why))
        return fail(why, where(values[i], *why));
      QZ_VarParamProp* own = done[i] ? nullptr : probes.find(*values[i].model, *path);
      if (own && !withinLimits(*own, heldAs(*values[i].model, values[i].value->name), text, why))
        return fail(why, where(values[i], *why));
      if (own && !ownTableAdmits(*own, text, why)) return fail(why, asWritten(values[i], *own, cutEcho(*why, text)));
    }
    if (!givenSettingsTakeEffect(root, m_type, why) || !countsCoverPlaces(root, why, &given)) return false;
    for (const PlacesCheck check : rules.placesChecks)
      if (!check(root, given, why)) return false;
    for (const auto& g : s.globalStructures)
      if (const QZ_ModelType* structure = flowsheet().FindStructure(g.name.c_str());
          structure && !countsCoverPlaces(*structure, why, &given))
        return fail(why, "global structure " + shown(g.name) + ": " + *why);
    return true;
  };
  for (int round = 0;; ++round) {
    // The counts given so far may make a run past what a run takes already: refused before the
    // assignments make what they count, which may take gigabytes by itself.
    if (round > 0 && !givenStand(&why)) return refuse(why);
    if (round > 0 && !sharesWithinRun(root, s, &why, &m_sizing)) return refuse(why);
    std::vector<std::string> ignored;  // the run reports the lifecycle's own problems
    m_passes += prepare(root, ignored, &settledFrom);
    const size_t before = valuesLeft + globalsLeft;
    std::string pending;
    bool pendingValue = false;  // pending is a value refused, whose line is the whole cause
    for (size_t i = 0; i < values.size(); ++i) {
      if (done[i] || (!reads[i].empty() && !pending.empty() && unchanged(reads[i], false))) continue;
      const auto& [model, type, v, structure] = values[i];
      reads[i].clear();
      const Resolved r = resolve(*model, *type, v->name, pending.empty(), &reads[i]);
      if (r.kind == Resolved::Kind::Wrong) return refuse(where(values[i], r.why));
      if (r.kind == Resolved::Kind::NotYet) {
        if (pending.empty()) pending = where(values[i], r.why);
        continue;
      }
      if (!withinLimits(*r.target, heldAs(*model, v->name), v->text, &why))
        return refuse(where(values[i], why));
      std::optional<VXValue> before = libraryValue(*r.target);
      if (!r.target->SetUserText(v->text.c_str(), &why)) {
        // The values a family takes may follow from values a later round sets (the monomers'
        // segments): its line waits for them, as a path to an element not yet made does.
        if (std::string words; refusedValueWords(rules, *model, *r.target, v->text, &words)) {
          if (pending.empty()) {
            pending = asWritten(values[i], *r.target, cutEcho(words, v->text));
            pendingValue = true;
          }
          continue;
        }
        // A valid list the assignments made from a value of the user's that overrides theirs: that
        // value decided it.
        if (validListMade(*r.target, settledFrom)) {
          if (std::string dropped = overriding(); !dropped.empty()) return refuse(dropped);
          why += validListMadeFrom(*r.target);
        }
        return refuse(asWritten(values[i], *r.target, cutEcho(why, v->text)));
      }
      targets[i] = r.target;
      library[i] = {r.target, std::move(before)};
      done[i] = true;
      --valuesLeft;
    }
    for (size_t i = 0; i < globals.size(); ++i) {
      if (globals[i]) continue;
      QZ_GlobalBase* reference = findGlobalReference(root, s.globals[i].name);
      if (!reference) {
        if (!pending.empty()) continue;
        const QZ_Containable* property = root.FindRegistered(s.globals[i].name.c_str());
        pending =
            "unknown flowsheet global " + shown(s.globals[i].name) + ": " +
            (property && !dynamic_cast<const QZ_GlobalBase*>(property)
                 ? "it is a property of " + m_type + ": set it with --set " + s.globals[i].name + "=VALUE"
                 : "nothing in " + m_type + " refers to it");
        continue;
      }
      auto* global = dynamic_cast<QZ_VarParamProp*>(reference->GlobalLink());
      if (!global) return refuse("flowsheet global " + shown(s.globals[i].name) + " cannot be made");
      if (!withinLimits(*global, s.globals[i].name, s.globals[i].text, &why)) return refuse(why);
      if (!global->CheckUserText(s.globals[i].text.c_str(), &why))
        return refuse(cutEcho(why, s.globals[i].text));
      globals[i] = global;
      --globalsLeft;
    }
    if (valuesLeft + globalsLeft == 0) break;
    if (valuesLeft + globalsLeft == before || round + 1 == kMaxSettingRounds)
      return refuse(pendingValue ? pending : because(pending));
  }
  // The assignments run once more with the user's values in place: a valid list they supply may
  // depend on them, and every value must still stand in the list they leave.
  size_t lastPass = 0;
  if (!givenStand(&why) || !sharesWithinRun(root, s, &why, &m_sizing)) return refuse(why);
  {
    std::vector<std::string> ignored;
    m_passes += prepare(root, ignored, &lastPass);
  }
  std::set<const QZ_VarParamProp*> checked;    // the last value given for a property is the one it holds
  std::vector<CopyOverride> overriddenCopies;  // values that may override a copy
  for (size_t i = values.size(); i-- > 0;) {
    const auto& [model, type, v, structure] = values[i];
    QZ_VarParamProp* target = unchanged(reads[i], true) ? targets[i] : nullptr;
    if (!target) {
      const Resolved r = resolve(*model, *type, v->name);
      // An element a later value took away (a set given twice, the last shorter): that value first.
      if (r.kind == Resolved::Kind::NotYet) return refuse(because(where(values[i], r.why)));
      if (r.kind != Resolved::Kind::Found) return refuse(where(values[i], r.why));
      target = r.target;
    }
    if (!checked.insert(target).second) continue;
    if (!target->CheckUserText(v->text.c_str(), &why))
      return refuse(asWritten(values[i], *target, cutEcho(why, v->text)) + " (after the assignments ran)");
    if (!carriedOptionsAdmit(*model, *target, v->text, &why) || !elementValuesAdmit(*target, v->name, v->text, &why))
      return refuse(where(values[i], cutEcho(why, v->text)));
    bool breaks = false;
    const std::string path = written(values[i]);
    if (!derivedSetting(*target)) {
      overriddenCopies.push_back({path, target, v->text});
    } else if (const std::string overrides = derivedSettingOverride(*target, lastPass, &breaks);
               !overrides.empty()) {
      (breaks ? m_overrides : m_warnings).push_back(path + " " + overrides);
      if (!breaks) m_warned.push_back(path);
    }
    if (!choiceWithinCount(*model, v->name, *target, &why)) return refuse(where(values[i], why));
    if (!standsInItsBounds(*target, &why))
      return refuse(asWritten(values[i], *target, why) + " (after the assignments ran)");
  }
  const std::unordered_set<const QZ_VarParamProp*> pendingGlobals(globals.begin(), globals.end());
  UserOverrides overrides = userOverrides(root, overriddenCopies, lastPass, pendingGlobals);
  if (!overrides.reordered.empty()) {
    // A set given as the assignments make it, in another order, runs as in their order: the
    // arrays over it, and what reads its last element, as though the user had written that order.
    for (const auto& [target, literal] : overrides.reordered)
      if (!target->SetUserText(literal.c_str(), &why)) return refuse(why);
    std::vector<std::string> ignored;
    m_passes += prepare(root, ignored, &lastPass);
  }
  for (auto& [written, line] : overrides.warnings) {
    m_warned.push_back(std::move(written));
    m_warnings.push_back(std::move(line));
  }
  // The root and each global structure, told whether its component list is its own (the root's is)
  // or follows the run's (and may then name components the run lacks).
  // A count given past the places named first: the checks after it read the places it makes.
  if (!countsCoverPlaces(root, &why)) return refuse(why);
  for (const StructureCheck check : rules.structureChecks)
    if (!check(root, true, &why)) return refuse(why);
  if (!settingsTakeEffect(root, m_type, &why)) return refuse(why);
  for (const auto& g : s.globalStructures)
    if (const QZ_ModelType* structure = flowsheet().FindStructure(g.name.c_str())) {
      if (!countsCoverPlaces(*structure, &why)) return refuse("global structure " + shown(g.name) + ": " + why);
      for (const StructureCheck check : rules.structureChecks)
        if (!check(*structure, g.components.has_value(), &why))
          return refuse("global structure " + shown(g.name) + ": " + why);
    }
  if (!submodelSettingsStand(root, &why) || !reactionListsStand(root, &why)) return refuse(why);
  for (const RunCheck check : rules.runChecks)
    if (!check(root, s.componentOptions, &why)) return refuse(why);
  // A value that drops others of the user's: after the family's lines, which name a value's own fault.
  if (!overrides.refusal.empty()) return refuse(overrides.refusal);
  if (!optionsRead(root, s.componentOptions, &why)) return refuse(why);
  if (!sharesWithinRun(root, s, &why, &m_sizing)) return refuse(why);
  // Globals belong to the flowsheet, which outlives a refused session: they change only now that
  // everything else stands. A global's value is held to its bounds before it is set.
  for (size_t i = 0; i < globals.size(); ++i) {
    const Bounds bounds(*globals[i]);
    if (!std::isnan(numberOf(*globals[i])) &&
        bounds.excludes(std::strtod(s.globals[i].text.c_str(), nullptr)))
      return refuse(globals[i]->DisplayName() + ": " + shown(s.globals[i].text) +
                    " lies outside its bounds " + bounds.text());
  }
  std::vector<std::optional<VXValue>> globalsBefore;
  for (size_t i = 0; i < globals.size(); ++i) {
    globalsBefore.push_back(libraryValue(*globals[i]));
    if (!globals[i]->SetUserText(s.globals[i].text.c_str(), &why))
      return refuse(cutEcho(why, s.globals[i].text));
  }
  // An index set the run makes from a global given: compared once the globals stand, and told by the
  // run (a refusal would leave the flowsheet's globals changed).
  std::string remade;
  if (!overrides.deferred.empty()) {
    size_t mark = 0;
    std::vector<std::string> ignored;
    m_passes += prepare(root, ignored, &mark);
    remade = userOverrides(root, overrides.deferred, mark).refusal;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    const auto& [model, type, v, structure] = values[i];
    m_given.push_back({structure ? *structure + "." + v->name : v->name, v->text, model, *type, v->name,
                       nullptr, library[i].first, std::move(library[i].second)});
  }
  for (size_t i = 0; i < globals.size(); ++i)
    m_given.push_back({s.globals[i].name, s.globals[i].text, nullptr, "", "", globals[i], globals[i],
                       std::move(globalsBefore[i])});
  reportAfterRun();
  if (!remade.empty()) m_overrides.push_back(std::move(remade));
  return true;
}

void Session::warnOfSettings(const QZ_ModelType& root,
                             const std::vector<Settings::GlobalStructure>& structures) {
  const SettingRules& rules = settingRules();
  std::vector<SettingWarning> found;
  settingWarnings(root, m_type, &found);
  for (const WarningCheck check : rules.warningChecks) check(root, &found);
  for (const Settings::GlobalStructure& g : structures) {
    const QZ_ModelType* structure = flowsheet().FindStructure(g.name.c_str());
    const size_t from = found.size();
    if (structure) {
      settingWarnings(*structure, g.type, &found);
      for (const WarningCheck check : rules.warningChecks) check(*structure, &found);
    }
    for (size_t k = from; k < found.size(); ++k) found[k].line = g.name + "." + found[k].line;
  }
  for (const SettingWarning& w : found) {
    (w.besideNoProblem ? m_warningsBesideNoProblem : m_warnings).push_back(w.line);
    for (const Given& g : m_given)
      if (findGiven(g) == w.setting) m_warned.push_back(g.written);
  }
}

QZ_VarParamProp* Session::findGiven(const Given& given) {
  if (given.global) return given.global;
  const Recorder::Quiet quiet;
  const Resolved r = resolve(*given.model, given.type, given.path, false);
  return r.kind == Resolved::Kind::Found ? r.target : nullptr;
}

}  // namespace tekmo
