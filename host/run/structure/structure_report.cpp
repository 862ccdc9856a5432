#include "host/run/structure/structure_report.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "host/equations.h"
#include "host/model.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/run/setting_rules.h"
#include "host/run/submodel_settings.h"
#include "host/run/unread_settings.h"
#include "host/text.h"

namespace tekmo {

namespace {

// The values of an element's indices as written, texts without their quotes: "Liquid", "A" gives
// Liquid and A.
std::vector<std::string> indexValues(const QZ_Containable& element) {
  std::vector<std::string> out;
  std::string part;
  bool quoted = false;
  for (const char c : element.elementLabel()) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      out.push_back(part);
      part.clear();
    } else if (quoted || c != ' ') {
      part += c;
    }
  }
  out.push_back(part);
  return out;
}

// What a row says of the value an unstated element stands for.
struct Told {
  std::string value;
  const char* what = nullptr;
  const char* made = nullptr;
};

Told toldBy(const QZ_Containable& element) {
  const QZ_Containable* array = element.elementArray();
  if (!array) return {};
  const std::string& name = array->PropertyName();
  for (const IndexArray& row : settingRules().indexArrays)
    if (equalFolded(row.array, name)) return {row.value, row.what, row.made};
  for (const ElementIndex& row : settingRules().elementIndices) {
    if (!equalFolded(row.array, name)) continue;
    const std::vector<std::string> values = indexValues(element);
    if (row.rank && values.size() != row.rank) continue;
    if (row.position >= 1 && row.position <= values.size() && speaksFor(row, values[row.position - 1]))
      return {values[row.position - 1], row.what, row.made};
  }
  return {};
}

std::string stringOf(const QZ_VarParamProp& p) {
  const VXValue& v = p.fv();
  return v.ValueType() == vt::String ? std::string(v.String()) : std::string();
}

// A user's SPEC setting as the user wrote it ("X.SPEC=Initial", "X.SPEC=4"), the value by name.
std::string specAsWritten(const QZ_VarParam& v, const std::string& value,
                          const std::vector<GivenSetting>& given) {
  const auto* variable = dynamic_cast<const QZ_Variable*>(&v);
  for (const GivenSetting& s : given)
    if (variable && s.property == &variable->SPEC) return value + ".SPEC=" + s.text;
  const int code = variable ? variable->SPEC.fv().Integer() : 0;
  return value + ".SPEC=" + (*specWord(code) ? std::string(specWord(code)) : std::to_string(code));
}

// The unstated values, told through the index a row gives them and the settings that name it. The
// index most of them share is the cause; the others follow from it (a rate that reads it is stated by
// nothing to read).
const QZ_Containable* holderOf(const QZ_Containable& element) {
  const QZ_Containable* array = element.elementArray();
  return array ? array->RegisteredIn() : nullptr;
}

void unstated(const std::vector<const QZ_VarParam*>& under, const std::vector<const QZ_VarParam*>& stated,
              const std::vector<const QZ_VarParam*>& free, const std::vector<GivenSetting>& given,
              const QZ_Container* root, std::vector<std::string>& out) {
  // The values of each kind of index whose elements the run states, by the object that holds them:
  // an index is a cause where the same object has others stated (a reactor whose links to a whole
  // reaction model are off is short of no index).
  std::set<std::tuple<const QZ_Containable*, std::string, std::string>> statedValues;
  // The values of those indices the run's own object holds, stated or not (the reactor's phases).
  std::set<std::string> held;
  for (const QZ_VarParam* v : stated) {
    const Told t = toldBy(*v);
    if (!t.what) continue;
    statedValues.emplace(holderOf(*v), t.what, lowerAscii(t.value));
    if (holderOf(*v) == root) held.insert(lowerAscii(t.value));
  }
  auto othersStated = [&](const QZ_VarParam& v, const Told& t) {
    const QZ_Containable* holder = holderOf(v);
    for (auto it = statedValues.lower_bound({holder, t.what, std::string()});
         it != statedValues.end() && std::get<0>(*it) == holder && std::get<1>(*it) == t.what; ++it)
      if (std::get<2>(*it) != lowerAscii(t.value)) return true;
    return false;
  };
  // An object none of whose values of the index kind is stated (a reaction model of one phase in a
  // reactor without it): the index its settings name is the cause as well.
  auto anyStated = [&](const QZ_VarParam& v, const Told& t) {
    const QZ_Containable* holder = holderOf(v);
    const auto it = statedValues.lower_bound({holder, t.what, std::string()});
    return it != statedValues.end() && std::get<0>(*it) == holder && std::get<1>(*it) == t.what;
  };
  struct Group {
    Told told;
    std::vector<std::string> naming;  // the settings that give the value, as written
    size_t count = 0;
    bool free = false;  // one of them is a value the parts are short of
  };
  std::map<std::string, Group> groups;  // by the folded value
  for (const QZ_VarParam* v : under) {
    const QZ_VarParam* value = v;
    if (const QZ_DerivativeVariable* d = v->AsDerivative()) value = &d->Of();
    const Told t = toldBy(*value);
    if (!t.what) continue;
    const std::string key = lowerAscii(t.value);
    if (holderOf(*value) == root) held.insert(key);
    auto found = groups.find(key);
    if (found == groups.end()) {
      Group g;
      g.told = t;
      for (const GivenSetting& s : given)
        if (s.property && equalFolded(stringOf(*s.property), t.value)) g.naming.push_back(s.written);
      found = groups.emplace(key, std::move(g)).first;
    }
    // An index no setting names is no cause the settings show (a component, where a row's position
    // holds a phase in other arrays of the name).
    if (!found->second.naming.empty() && (othersStated(*value, t) || !anyStated(*value, t))) {
      ++found->second.count;
      found->second.free = found->second.free || std::find(free.begin(), free.end(), v) != free.end();
    }
  }
  // Values of an index that the parts are not short of stand in a short part beside those it is short
  // of (a product drawing the vapour, Y, in a vessel short of its pressure): the index is no cause
  // where the run's own object holds values of it. One it holds none of is the cause wherever a
  // matching leaves the part free (the holdups a heat of reaction reads, beside a reaction model of
  // the liquid in a vapour-only reactor): the other settings, changed, leave the same gap.
  std::erase_if(groups, [&](const auto& g) { return !g.second.free && held.count(g.first); });
  size_t most = 0;
  for (const auto& [key, g] : groups) most = std::max(most, g.count);
  if (!most) return;
  for (const auto& [key, g] : groups)
    if (g.count == most)
      out.push_back(std::string(g.told.what) + " \"" + g.told.value + "\" that " + listed(g.naming) +
                    (g.naming.size() == 1 ? " names" : " name") +
                    " is read by the equations, and no equation states its " + std::to_string(g.count) +
                    (g.count == 1 ? " value" : " values") + ": it is none of those " + g.told.made);
}

// Values by name, as a user writes them: the root's own (a submodel's are the library's to state),
// or all with the root's first; at most three shown and how many more.
struct Named {
  std::vector<std::string> paths;
  std::string text;
};

Named named(const std::vector<const QZ_VarParam*>& values, const QZ_Container* root, bool all = false) {
  std::vector<std::string> own, other;
  for (const QZ_VarParam* v : values) {
    const QZ_VarParam* value = v;
    if (const QZ_DerivativeVariable* d = v->AsDerivative()) value = &d->Of();
    std::string path = pathOf(*value, root);
    // The root's own: no member step outside an index.
    int depth = 0;
    bool isOwn = true;
    for (const char c : path) {
      depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      if (c == '.' && depth == 0) isOwn = false;
    }
    (isOwn ? own : other).push_back(std::move(path));
  }
  Named out;
  for (std::vector<std::string>* list : {&own, &other}) {
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  // A submodel's values follow the root's where all are named, and stand alone where the root has none.
  out.paths = std::move(own);
  if (all || out.paths.empty()) out.paths.insert(out.paths.end(), other.begin(), other.end());
  constexpr size_t kShown = 3;
  std::vector<std::string> shown(out.paths.begin(), out.paths.begin() + std::min(kShown, out.paths.size()));
  if (out.paths.size() > kShown) shown.push_back(std::to_string(out.paths.size() - kShown) + " more");
  out.text = listed(shown);
  return out;
}

// The settings that decide a part: those that decide most of the values to give (first), each alone
// deciding them; the most particular first (those that decide the fewest of the part's other values,
// then), at most three; of the kind given (see Deciding).
std::vector<std::string> decidersOf(const std::vector<const QZ_VarParam*>& first,
                                    const std::vector<const QZ_VarParam*>& then,
                                    const DecidingSettings& deciding,
                                    std::vector<std::string> Deciding::*kind) {
  std::vector<std::string> order;
  std::map<std::string, std::pair<size_t, size_t>> score;  // values of first, of then
  std::set<const QZ_VarParam*> seen;
  for (const auto* list : {&first, &then})
    for (const QZ_VarParam* v : *list) {
      if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
      if (!seen.insert(v).second) continue;
      const auto it = deciding.find(v);
      if (it == deciding.end()) continue;
      const std::set<std::string> decides((it->second.*kind).begin(), (it->second.*kind).end());
      for (const std::string& s : decides) {
        auto [at, added] = score.try_emplace(s);
        if (added) order.push_back(s);
        ++(list == &first ? at->second.first : at->second.second);
      }
    }
  size_t best = 0;
  for (const auto& [s, points] : score) best = std::max(best, points.first);
  std::vector<std::string> out;
  if (!best) return out;
  for (const std::string& s : order)
    if (score[s].first == best) out.push_back(s);
  std::stable_sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) {
    return score[a].second < score[b].second;
  });
  constexpr size_t kNamed = 3;
  if (out.size() > kNamed) out.resize(kNamed);
  return out;
}

// A value by what it is, in words, with its name: "the liquid level (LEVEL)".
std::string inWords(const QZ_VarParam& value, const QZ_Container* root) {
  const QZ_VarParam* v = &value;
  if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
  const QZ_Containable* described = v->elementArray() ? v->elementArray() : v;
  const std::string path = pathOf(*v, root);
  const std::optional<std::string>& what = described->Description();
  if (!what || what->empty()) return path;
  std::string words = *what;
  if (words.size() > 1 && !std::isupper(static_cast<unsigned char>(words[1])))
    words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
  return "the " + words + " (" + path + ")";
}

// How many of the values each setting decides, of a kind (reading: set otherwise, none reads them).
std::map<std::string, size_t> decidingCounts(const std::vector<const QZ_VarParam*>& values,
                                             const DecidingSettings& deciding,
                                             std::vector<std::string> Deciding::*kind = &Deciding::reading) {
  std::map<std::string, size_t> count;
  for (const QZ_VarParam* v : values) {
    if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
    const auto it = deciding.find(v);
    if (it == deciding.end()) continue;
    for (const std::string& s : std::set<std::string>((it->second.*kind).begin(), (it->second.*kind).end()))
      ++count[s];
  }
  return count;
}

// Which of the settings a line may name the user gave: one lookup, by the setting each deciding
// setting's words name (Deciding::settings), made once the deciding settings are found.
class UsersSettings {
 public:
  UsersSettings(const std::vector<GivenSetting>& given, const DecidingSettings& deciding) {
    std::unordered_set<const QZ_VarParamProp*> set;
    for (const GivenSetting& g : given)
      if (g.property && !g.property->FacetName()) set.insert(g.property);
    for (const auto& [value, d] : deciding)
      for (const auto& [words, setting] : d.settings)
        if (set.count(setting)) m_words.insert(words);
  }
  // Whether the deciding setting's words ("EFFTYPE is \"Murphree\"") are of a setting the user gave.
  bool gave(const std::string& words) const { return m_words.count(words) > 0; }
  // Those the user gave among the settings of a kind that decide any of values, those that decide the
  // most of them first: none where more than three do, since each of many (a reaction's place in its
  // list, in a configuration of thousands) leaves the rest as they are, set otherwise.
  std::vector<std::string> among(const std::vector<const QZ_VarParam*>& values, const DecidingSettings& deciding,
                                 std::vector<std::string> Deciding::*kind) const {
    constexpr size_t kNamed = 3;
    const std::map<std::string, size_t> count = decidingCounts(values, deciding, kind);
    std::vector<std::string> out;
    for (const auto& [s, n] : count)
      if (gave(s) && out.size() <= kNamed) out.push_back(s);
    if (out.size() > kNamed) return {};
    std::stable_sort(out.begin(), out.end(),
                     [&](const std::string& a, const std::string& b) { return count.at(a) > count.at(b); });
    return out;
  }

 private:
  std::unordered_set<std::string> m_words;
};

// A setting the user gave that alone has the equations read at least as many of the part's values as it
// is short (set otherwise, none reads them), whichever values a matching leaves free (a flash's EFFTYPE
// "Murphree", whose inlet vapour YIN nothing states): of several, the most particular, those that decide
// the fewest (*fewest). A submodel run alone is short of the values its unit gives it as well, which its
// line tells once this one is closed.
std::vector<std::string> usersDeciding(const std::vector<const QZ_VarParam*>& read, size_t missing,
                                       const QZ_Container* root, const UsersSettings& users,
                                       const std::map<std::string, size_t>& count, size_t* fewest) {
  const QZ_ModelType* model = root ? root->AsModel() : nullptr;
  size_t linked = 0;
  for (const QZ_VarParam* v : read) {
    if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
    if (model && linkedByParent(model, *v)) ++linked;
  }
  const size_t own = missing > linked ? missing - linked : missing;
  *fewest = 0;
  for (const auto& [s, n] : count)
    if (n >= own && users.gave(s) && (!*fewest || n < *fewest)) *fewest = n;
  std::vector<std::string> out;
  constexpr size_t kNamed = 3;
  for (const auto& [s, n] : count)
    if (*fewest && n == *fewest && users.gave(s) && out.size() < kNamed) out.push_back(s);
  return out;
}

// Read and stated by nothing, where no row tells why: the values by name, then the settings that
// decide the gap, and the values a user gives that close it; failing both, what the part's equations
// compute, in words.
void unstatedByName(const StructureFindings& findings, const std::vector<GivenSetting>& given,
                    const QZ_Container* root, const DecidingOf& deciding, std::vector<std::string>& out) {
  // The values to fix are among those the line says the equations read.
  std::vector<const QZ_VarParam*> read = findings.under;
  for (const QZ_VarParam* v : findings.unmatched)
    if (std::find(read.begin(), read.end(), v) == read.end()) read.push_back(v);
  const Named n = named(read, root);
  if (n.paths.empty()) return;
  // Every value to fix: given them all, the part is square.
  const Named fix = named(findings.unmatched, root, true);
  const size_t missing = std::max<size_t>(fix.paths.size(), 1);
  const std::string first = fix.paths.empty() ? n.paths.front() : fix.paths.front();
  const bool one = n.paths.size() == 1, all = missing >= n.paths.size();
  std::string line = "the equations read " + n.text + ", and " +
                     (one   ? std::string("no equation states it")
                      : all ? std::string("no equation states them")
                            : "leave " + std::to_string(missing) + " of them unstated");
  // Each value to fix by its setting, as many as are named.
  std::vector<std::string> settings;
  constexpr size_t kShown = 3;
  for (size_t k = 0; k < fix.paths.size() && k < kShown; ++k)
    settings.push_back(fix.paths[k] + ".SPEC=Fixed");
  if (fix.paths.size() > kShown) settings.push_back(std::to_string(fix.paths.size() - kShown) + " more");
  const std::string how = settings.empty() ? first + ".SPEC=Fixed" : listed(settings);
  std::string give;
  if (findings.toGive)
    give = one   ? "fix it (" + how + ") and give its value"
           : all ? "fix them (" + how + ") and give their values"
                 : "fix " + fix.text + " (" + how + ") and give " +
                       (missing == 1 ? "its value" : "their values");
  // A setting the user left out that, given, has the equations state the part's values: the cause, told
  // before any value to fix (fixed, the values would hide that it is still missing).
  const std::vector<std::string> leftOut = decidersOf(read, {}, deciding(), &Deciding::leftOut);
  std::vector<std::string> deciders = decidersOf(findings.leftFree.empty() ? findings.unmatched : findings.leftFree,
                                                 read, deciding(), &Deciding::stating);
  // Where no value a user gives closes the part, the values a matching left free are its choice: a
  // setting the user gave decides it where one is more particular than those deciding them
  // (VALIDPHASES, which the user may have given as well).
  if (!findings.toGive) {
    const std::map<std::string, size_t> counts = decidingCounts(read, deciding());
    const UsersSettings usersGave(given, deciding());
    size_t fewest = 0, named = SIZE_MAX;
    for (const std::string& s : deciders)
      if (const auto it = counts.find(s); it != counts.end() && usersGave.gave(s)) named = std::min(named, it->second);
    if (std::vector<std::string> users = usersDeciding(read, missing, root, usersGave, counts, &fewest);
        !users.empty() && fewest < named)
      deciders = std::move(users);
  }
  if (!leftOut.empty()) {
    line += " while " + listed(leftOut) + (leftOut.size() == 1 ? " is given no value: give it one"
                                                                : " are given no value: give them one each");
  } else if (!deciders.empty()) {
    line += " while " + listed(deciders) + ": set " + (deciders.size() == 1 ? "it" : "one of them") +
            " otherwise";
    if (!give.empty()) line += ", or " + give;
  } else if (!give.empty()) {
    line += ": " + give;
  } else {
    // No value a user gives closes it and no setting decides it: what the equations compute.
    std::vector<std::string> words;
    for (size_t k = 0; k < findings.unmatched.size() && k < kShown; ++k)
      words.push_back(inWords(*findings.unmatched[k], root));
    if (findings.unmatched.size() > kShown)
      words.push_back(std::to_string(findings.unmatched.size() - kShown) + " more");
    line += ", values the run computes: the equations that compute " + listed(words) + " are " +
            std::to_string(missing) + " short, and no setting of the run decides it";
  }
  out.push_back(std::move(line));
}

// Stated more often than once: through a value the user fixed that those equations read, else by
// the values they state.
void statedTwice(const StructureFindings& findings, const std::vector<GivenSetting>& given,
                 const QZ_Container* root, const DecidingOf& deciding, std::vector<std::string>& out) {
  std::vector<const QZ_VarParam*> fixed;
  for (const structure::Row& row : findings.over)
    for (const PrefixNode& node : structure::equationOf(row).nodes) {
      if (node.kind != PrefixNode::Kind::Variable || !node.var) continue;
      const QZ_VarParam* v = node.var;
      if (structure::userFixed(*v) && std::find(fixed.begin(), fixed.end(), v) == fixed.end()) fixed.push_back(v);
    }
  // A given value the part alone reads, which it may state in the fixed value's place.
  std::string instead;
  if (!findings.toFree.empty() && findings.overBy <= 1) {
    const std::string free = named({findings.toFree.front()}, root, true).text;
    instead = ", or free " + free + " (" + free + ".SPEC=Free) to hold it";
  }
  if (!fixed.empty()) {
    const Named n = named(fixed, root);
    const QZ_VarParam* first = fixed.front();
    for (const QZ_VarParam* v : fixed)
      if (pathOf(*v, root) == n.paths.front()) first = v;
    if (n.paths.size() == 1) {
      out.push_back(specAsWritten(*first, n.text, given) + " gives " + n.text +
                    ", which the equations state as well: free it" + instead);
    } else {
      const std::string k = std::to_string(std::max<size_t>(findings.overBy, 1));
      out.push_back(n.text + " are fixed (" + specAsWritten(*first, n.paths.front(), given) +
                    ") and stated by the equations as well, " + k + " too many: free " + k + " of them");
    }
    return;
  }
  const size_t rows = std::max<size_t>(findings.overBy, 1);
  const Named n = named(findings.overStated, root);
  const std::string many = std::to_string(rows) + (rows == 1 ? " equation" : " equations");
  if (n.paths.empty()) {
    out.push_back(
        many +
        " of the run read no value it solves for, and state nothing (a sum over an empty list reads none)");
    return;
  }
  std::string line = many + " too many state " + n.text + ", which other equations state already";
  // The settings without which no equation would read them, else those that, set otherwise, leave
  // out an equation that states them.
  std::vector<std::string> settings = decidersOf(findings.overStated, {}, deciding(), &Deciding::reading);
  if (settings.empty()) settings = decidersOf(findings.overStated, {}, deciding(), &Deciding::leaving);
  // The settings the user gave among those, or among those that leave out one of the equations, are the
  // cause where there are any: the user's choice brought the surplus in, and a setting of the library's
  // own (the phase case every equation of a reactor stands under) may state it alike at every value.
  const UsersSettings usersGave(given, deciding());
  std::vector<std::string> users = usersGave.among(findings.overStated, deciding(), &Deciding::reading);
  for (std::string& s : usersGave.among(findings.overStated, deciding(), &Deciding::leaving))
    if (users.size() < 3 && std::find(users.begin(), users.end(), s) == users.end())
      users.push_back(std::move(s));
  if (!users.empty()) settings = std::move(users);
  if (!settings.empty())
    line += ", while " + listed(settings) + ": set " + (settings.size() == 1 ? "it" : "one of them") +
            " otherwise";
  out.push_back(std::move(line));
}

// Whether the library's assignments give the value (its SPEC 4), whatever the user then set.
bool libraryGives(const QZ_VarParam& v) {
  static const std::string given = VXValue::FromSpec(QZ_SPEC_FIXED).Describe();
  for (const Event* e : recorder().of(EventKind::Assign, 0, {&v}))
    if (e->facet == "SPEC" && e->hasContext && e->detail == given) return true;
  return false;
}

// Values the user freed that nothing states: the user's own settings are the cause.
void freedByTheUser(const StructureFindings& findings, const std::vector<GivenSetting>& given,
                    const QZ_Container* root, std::vector<std::string>& out) {
  std::vector<std::string> settings, values;
  bool allGiven = true;
  for (const QZ_VarParam* v : findings.freed) {
    // As the user wrote it (a structure's member by the structure's name), else by its path.
    const auto* variable = dynamic_cast<const QZ_Variable*>(v);
    std::string value = pathOf(*v, root);
    for (const GivenSetting& s : given)
      if (variable && s.property == &variable->SPEC) value = s.written.substr(0, s.written.rfind('.'));
    if (std::find(values.begin(), values.end(), value) != values.end()) continue;
    values.push_back(value);
    settings.push_back(specAsWritten(*v, value, given));
    allGiven = allGiven && libraryGives(*v);
  }
  if (settings.empty()) return;
  // The gap may be smaller than what the user freed (V fixed, both L and DIAM freed: one of them).
  const size_t gap = std::max<size_t>(findings.unmatched.size(), 1);
  const bool one = settings.size() == 1;
  const std::string fix = one                      ? ": fix it again"
                          : gap >= settings.size() ? ": fix them again"
                          : gap == 1               ? ": fix one of them again"
                                                   : ": fix " + std::to_string(gap) + " of them again";
  out.push_back(listed(settings) + (one ? " leaves " : " leave ") + listed(values) +
                " stated by no equation" +
                (allGiven ? (one ? " (the library gives it)" : " (the library gives them)") : "") + fix);
}

}  // namespace

std::string zeroedBySettings(const StructureFindings& findings, const ZeroCause& cause,
                             const QZ_Container* root) {
  std::vector<std::string> effects;
  if (!findings.zeroedUnstated.empty()) {
    const Named values = named(findings.zeroedUnstated, root, true);
    const bool one = values.paths.size() == 1;
    effects.push_back("every term that reads " + values.text + " is 0 with it, so no equation states " +
                      (one ? values.text : "them"));
  }
  if (findings.zeroedOver > 0)
    effects.push_back(std::to_string(findings.zeroedOver) +
                      (findings.zeroedOver == 1 ? " equation that reads " : " equations that read ") + cause.value +
                      (findings.zeroedOver == 1 ? " is" : " are") + " left stating what others state");
  std::string line = cause.said() + ": " + listed(effects, SIZE_MAX, ", and ");
  const std::string closing = cause.closing();
  line += closing.empty() ? ", and no setting of the run changes that" : "; " + closing;
  // Short or over only in a branch the host chooses at run time: what its tests read decides it.
  if (const Named tests = named(findings.branch, root); !tests.paths.empty())
    line = "in the branch that " + tests.text + (tests.paths.size() == 1 ? " chooses" : " choose") +
           " at run time, " + line;
  return line;
}

std::vector<std::string> structureProblems(const StructureFindings& findings,
                                           const std::vector<GivenSetting>& given, const QZ_Container* root,
                                           const DecidingOf& decidingOf) {
  static const DecidingSettings none;
  const DecidingOf deciding = decidingOf ? decidingOf : []() -> const DecidingSettings& { return none; };
  std::vector<std::string> out;
  freedByTheUser(findings, given, root, out);
  std::vector<const QZ_VarParam*> free = findings.leftFree;
  free.insert(free.end(), findings.unmatched.begin(), findings.unmatched.end());
  if (out.empty()) unstated(findings.under, findings.stated, free, given, root, out);
  if (out.empty()) unstatedByName(findings, given, root, deciding, out);
  if (!findings.over.empty()) statedTwice(findings, given, root, deciding, out);
  // Short or over only in a branch the host chooses at run time: what its tests read decides it.
  if (const Named tests = named(findings.branch, root); !tests.paths.empty())
    for (std::string& line : out)
      line = "in the branch that " + tests.text + (tests.paths.size() == 1 ? " chooses" : " choose") +
             " at run time, " + line;
  return out;
}

}  // namespace tekmo
