#include "host/run/carried_options.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "host/arrays.h"
#include "host/components.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/recorder.h"
#include "host/run/driver.h"
#include "host/run/setting_rules.h"
#include "host/run/settings_lookup.h"
#include "host/run/unread_settings.h"
#include "host/text.h"

namespace tekmo {

bool carriedOptionsAdmit(const QZ_ModelType& model, const QZ_VarParamProp& target, const std::string& text,
                         std::string* why) {
  for (const CarriedOption& row : settingRules().carriedOptions) {
    if (!equalFolded(row.setting, target.PropertyName()) || model.FindRegistered(row.setting) != &target)
      continue;
    const QZ_Containable* found = model.FindRegistered(row.array);
    const QZ_Matrix* array = found ? found->AsMatrix() : nullptr;
    if (!array) continue;
    for (const QZ_Matrix::Entry* e : array->Entries()) {
      const auto* element = dynamic_cast<const QZ_Container*>(e->element);
      const auto* option = element ? registeredProperty(*element, row.option) : nullptr;
      // An element whose own value a user set keeps it: the setting reaches only the others.
      std::string reason;
      if (!option || option->fv().ValueType() != vt::String || !equalFolded(option->fv().String(), text) ||
          option->CheckUserText(text.c_str(), &reason))
        continue;
      // The option names itself by its element, which the user never wrote: the setting speaks.
      const size_t colon = reason.find(": ");
      return fail(why, target.PropertyName() + ": " +
                           (colon == std::string::npos ? reason : reason.substr(colon + 2)) +
                           " (the assignments give " + target.PropertyName() + " to " + row.what + ")");
    }
  }
  return true;
}

namespace {
// A set the log describes ({"M1", "M2"}, {1, 2}) as a user writes one: each element followed by a
// double quote. Names hold no double quote: an element's ends are the quotes around it, or the
// separators.
std::string setLiteral(const std::string& described) {
  if (described.size() < 2 || described.front() != '{') return described;
  std::string out, element;
  bool inText = false;
  for (size_t i = 1; i + 1 < described.size(); ++i) {
    const char c = described[i];
    if (c == '"') {
      inText = !inText;
    } else if (!inText && c == ',') {
      out += element + '"';
      element.clear();
    } else if (inText || c != ' ') {
      element += c;
    }
  }
  if (!element.empty()) out += element + '"';
  return out;
}

// A set the log describes as a line shows it: as a user writes it, the empty set in words.
std::string shownSet(const std::string& described) {
  const std::string literal = setLiteral(described);
  return literal.empty() ? "the empty set" : literal;
}

// The user's value as a message shows it, and whether it is what the assignment gave.
std::string ownValue(const QZ_VarParamProp& target) {
  if (target.fv().IsSet()) return shownSet(target.fv().Describe());
  return target.fv().ValueType() == vt::String ? shown(target.fv().String()) : target.fv().Describe();
}

// A set literal read as a set of the kind of like; none where it does not read so.
std::optional<QZ_SetValue> setOfKind(const VXValue& like, const std::string& literal) {
  return like.IsStringSet() ? QZ_SetValue::ParseStrings(literal.c_str())
                            : QZ_SetValue::ParseIntegers(literal.c_str());
}

// Whether the user's value is what the assignment gave, as its kind compares: texts without regard
// to case, numbers as numbers (an integer given to a real), sets as sets of elements.
bool agrees(const QZ_VarParamProp& target, const std::string& given) {
  const VXValue& own = target.fv();
  if (own.IsSet()) {
    const std::optional<QZ_SetValue> made = setOfKind(own, setLiteral(given));
    return made && own == *made;
  }
  if (equalFolded(given, ownValue(target))) return true;
  const uint16_t kind = own.ValueType();
  if (kind != vt::Real && kind != vt::Integer) return false;
  char* end = nullptr;
  const double x = std::strtod(given.c_str(), &end);
  return end != given.c_str() && *end == '\0' && x == (kind == vt::Real ? own.Real() : own.Integer());
}

// Of the assignments from number first on that a user's value overrode, the one of each object that
// would stand without it: the largest a, the last of equal ones.
std::unordered_map<const void*, const Event*> overriddenAssignments(std::vector<const void*> objects,
                                                                    size_t first) {
  std::sort(objects.begin(), objects.end());
  std::unordered_map<const void*, const Event*> out;
  for (const Event* e : recorder().of(EventKind::Assign, first, objects)) {
    if (!e->facet.empty() || !e->hasContext || e->outcome != "overridden by the user's value") continue;
    const Event*& standing = out[e->object];
    if (!standing || e->a >= standing->a) standing = e;
  }
  return out;
}

}  // namespace

bool derivedSetting(const QZ_VarParamProp& target) {
  const auto& rows = settingRules().derivedSettings;
  return std::any_of(rows.begin(), rows.end(),
                     [&](const DerivedSetting& row) { return equalFolded(row.setting, target.PropertyName()); });
}

std::string derivedSettingOverride(const QZ_VarParamProp& target, size_t first, bool* breaks) {
  for (const DerivedSetting& row : settingRules().derivedSettings) {
    if (!equalFolded(row.setting, target.PropertyName())) continue;
    const auto standing = overriddenAssignments({&target}, first);
    if (standing.empty()) break;
    const std::string& given = standing.begin()->second->detail;
    const std::string own = ownValue(target);
    if (agrees(target, given)) break;
    std::string line = own + " overrides " + given + ", " + row.from;
    *breaks = target.fv().ValueType() == vt::String && among(target.fv().String(), row.breaks);
    return *breaks ? line + ": " + row.why : line;
  }
  return {};
}

namespace {
// A value as a message shows it, with its setting as the user sets it: FR1.NMON 2.
std::string settingWithValue(const QZ_VarParamProp& p) {
  const ReadNotes notes = g_readNotes;  // naming it reads it: not as the run
  g_readNotes = ReadNotes::Off;
  std::string out = settingName(p) + " " + ownValue(p);
  g_readNotes = notes;
  return out;
}

// A set as a line shows it: written as a user writes one (each element followed by a double quote,
// M1"M2"), its first elements alone where it is long. described: as the log describes one, {"M1", "M2"}.
std::string asWrittenSet(const std::string& set, bool described) {
  const std::string out = described ? shownSet(set) : set;
  constexpr size_t kShown = 60;
  if (out.size() <= kShown) return out;
  const size_t cut = out.rfind('"', kShown);
  return out.substr(0, cut == std::string::npos ? kShown : cut + 1) + "...";
}

// Whether a set the log describes holds the range 1 to the count's value: {1, 2, ..., n}.
bool rangeOf(const QZ_VarParamProp& count, const std::string& described) {
  const ReadNotes notes = g_readNotes;
  g_readNotes = ReadNotes::Off;
  const bool integer = count.fv().ValueType() == vt::Integer;
  const int n = integer ? count.fv().Integer() : 0;
  g_readNotes = notes;
  if (!integer || n < 0 || described.empty() || described.front() != '{') return false;
  const std::optional<QZ_SetValue> made = QZ_SetValue::ParseIntegers(setLiteral(described).c_str());
  if (!made || made->SetSize() != n) return false;
  for (int k = 1; k <= n; ++k)
    if (!made->Contains(k)) return false;
  return true;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i)
    out += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
  return out;
}

// The event by which the assignments from number first on last made property's value: an index
// set's content, or an assignment that stood; null where none did.
const Event* lastMade(const QZ_VarParamProp& property, size_t first) {
  const Event* out = nullptr;
  // Events of one kind come in order; of the two kinds, a property takes one.
  for (const Event* e : recorder().of(EventKind::InitialiseInternalIndexSet, first, {&property}))
    if (e->hasContext) out = e;
  if (out) return out;
  for (const Event* e : recorder().of(EventKind::Assign, first, {&property}))
    if (e->facet.empty() && e->hasContext && e->outcome == "accepted") out = e;
  return out;
}

// Where the value the assignments made of a property came from: the user's values and component-list
// options, followed through the values the assignments made on the way (those named, for the line),
// and the count whose range the value is, if one.
struct MadeFrom {
  std::vector<const QZ_VarParamProp*> users;
  std::vector<std::string> options;
  std::vector<const QZ_VarParamProp*> through;  // values made on the way, a user may name
  const QZ_VarParamProp* count = nullptr;
  bool countMade = false;     // the count is itself made, from the user's values
  // Of users and options (by their place in each), those the count is made from.
  std::vector<size_t> countUsers, countOptions;
  bool readsPending = false;  // a flowsheet global the user gives, not yet set
};

// Follows what the values asked were made of, a walk of the assignments as a probe per step, the
// first walk given (it asked those). A value made of others made in turn is followed at most three
// steps deep.
class Sources {
 public:
  Sources(QZ_ModelType& root, size_t first, const ReadProbe& probe,
          const std::unordered_set<const QZ_VarParamProp*>& pending)
      : m_root(root), m_first(first), m_pending(pending) {
    m_probes.push_back(&probe);
  }
  // What made target's value by statement number (with a), the probe of step 0 having asked it.
  MadeFrom of(const QZ_VarParamProp& target, const Event& made) {
    MadeFrom out;
    std::vector<std::pair<const QZ_VarParamProp*, const Event*>> level{{&target, &made}};
    // Each value met, and the value whose statement read it.
    std::unordered_map<const QZ_VarParamProp*, const QZ_VarParamProp*> readBy{{&target, nullptr}};
    std::vector<const QZ_VarParamProp*> optionReadBy;
    for (size_t step = 0; step < kSteps && !level.empty(); ++step) {
      const ReadProbe& probe = probeFor(step, level);
      std::vector<std::pair<const QZ_VarParamProp*, const Event*>> next;
      for (const auto& [value, event] : level) {
        const auto* reads = probe.madeOf(*value, event->stmt, event->a);
        for (const QZ_VarParamProp* read : reads ? *reads : std::vector<const QZ_VarParamProp*>{}) {
          const QZ_VarParamProp* p = &probe.origin(*read);
          if (!readBy.emplace(p, value).second) continue;
          out.readsPending = out.readsPending || m_pending.count(p);
          // The count whose range the value is, directly or through copies of the same set.
          if (!out.count && event->detail == made.detail && rangeOf(*p, made.detail) && !settingName(*p).empty()) {
            out.count = p;
            out.countMade = !p->IsUserValue() && lastMade(*p, m_first);
          }
          if (p->IsUserValue()) {
            if (!settingName(*p).empty()) out.users.push_back(p);
          } else if (const Event* e = lastMade(*p, m_first)) {
            if (!settingName(*p).empty()) out.through.push_back(p);
            next.emplace_back(p, e);
          }
        }
        for (const std::string& o : optionsBehind(probe, *value, *event))
          if (std::find(out.options.begin(), out.options.end(), o) == out.options.end()) {
            out.options.push_back(o);
            optionReadBy.push_back(value);
          }
      }
      level = std::move(next);
    }
    // What the count is made from: the values met whose chain of reads passes through it.
    auto underCount = [&](const QZ_VarParamProp* by) {
      for (; by && out.count; by = readBy[by])
        if (by == out.count) return true;
      return false;
    };
    for (size_t i = 0; i < out.users.size(); ++i)
      if (underCount(readBy[out.users[i]])) out.countUsers.push_back(i);
    for (size_t i = 0; i < out.options.size(); ++i)
      if (underCount(optionReadBy[i])) out.countOptions.push_back(i);
    return out;
  }

 private:
  static constexpr size_t kSteps = 3;
  // Step 0's probe asked the values the caller asks after; each later step walks once more, asking
  // those its level holds.
  const ReadProbe& probeFor(size_t step, const std::vector<std::pair<const QZ_VarParamProp*, const Event*>>& level) {
    if (step == 0) return *m_probes[0];
    std::unordered_set<const QZ_VarParamProp*> asked;
    for (const auto& [value, event] : level) asked.insert(value);
    auto probe = std::make_unique<ReadProbe>();
    probe->askMade(std::move(asked));
    probe->walkAssignments(runObjects(m_root));
    probe->release();
    m_owned.push_back(std::move(probe));
    return *m_owned.back();
  }
  // The component-list options the user gave that the value read, by their names in lower case.
  std::vector<std::string> optionsBehind(const ReadProbe& probe, const QZ_VarParamProp& target,
                                         const Event& assigned) const {
    std::vector<std::string> out;
    const auto* read = probe.optionsMadeOf(target, assigned.stmt, assigned.a);
    auto given = [](QZ_ModelType& model, const std::string& name) {
      const QZ_ComponentListOption* o = model.ComponentList.Options().Find(name.c_str());
      return o && o->IsExplicit();
    };
    for (const std::string& o : read ? *read : std::vector<std::string>{}) {
      bool user = given(m_root, o);
      for (const auto& [name, structure] : flowsheet().Structures()) user = user || given(*structure, o);
      if (user && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
  }

  QZ_ModelType& m_root;
  size_t m_first;
  const std::unordered_set<const QZ_VarParamProp*>& m_pending;
  std::vector<const ReadProbe*> m_probes;  // step 0's
  std::vector<std::unique_ptr<ReadProbe>> m_owned;
};

// Whether the user may give a setting in place of what the assignments make from the user's other
// values (a ChosenSetting row: a reaction's reverse driving-force components).
bool chosenSetting(const QZ_VarParamProp& target) {
  for (const ChosenSetting& row : settingRules().chosenSettings)
    if (equalFolded(row.setting, target.PropertyName())) return true;
  return false;
}
}  // namespace

UserOverrides userOverrides(QZ_ModelType& root, const std::vector<CopyOverride>& found, size_t first,
                            const std::unordered_set<const QZ_VarParamProp*>& pending) {
  UserOverrides out;
  std::vector<const void*> targets;
  for (const CopyOverride& c : found) targets.push_back(c.target);
  const auto standing = overriddenAssignments(targets, first);
  // An index set the run makes from its count replaces what the user gave: the last content made.
  std::sort(targets.begin(), targets.end());
  std::unordered_map<const void*, const Event*> remade;
  for (const Event* e : recorder().of(EventKind::InitialiseInternalIndexSet, first, targets))
    if (e->hasContext) remade[e->object] = e;  // in order: the last stands
  struct Met {
    const CopyOverride* c;
    const Event* made;
    bool remade;  // the run's value stands, made again over the user's
  };
  std::vector<Met> differing;
  std::unordered_set<const QZ_VarParamProp*> asked;
  for (const CopyOverride& c : found) {
    const VXValue& held = c.target->fv();
    if (const auto it = remade.find(c.target); it != remade.end() && it->second && held.IsSet()) {
      const std::optional<QZ_SetValue> given = setOfKind(held, c.text);
      if (given && held == *given) continue;
      differing.push_back({&c, it->second, true});
      asked.insert(c.target);
      continue;
    }
    const auto it = standing.find(c.target);
    if (it == standing.end()) continue;
    if (agrees(*c.target, it->second->detail)) {
      // The same elements in another order: the run takes them in the order the assignments make.
      if (held.IsSet() && setOfKind(held, setLiteral(it->second->detail)) &&
          !equalFolded(setLiteral(it->second->detail), setLiteral(held.Describe())))
        out.reordered.emplace_back(c.target, setLiteral(it->second->detail));
      continue;
    }
    differing.push_back({&c, it->second, false});
    asked.insert(c.target);
  }
  if (differing.empty()) return out;
  // What made each value is the assignments' to tell; whether the run uses a value of the user's
  // elsewhere, the equations' too: walked only where a value made from the user's asks.
  const std::vector<QZ_ModelType*> objects = runObjects(root);
  ReadProbe probe;
  probe.askMade(std::move(asked));
  probe.walkAssignments(objects);
  probe.release();
  bool walkedWhole = false;
  const auto uses = [&]() -> const ReadProbe& {
    if (!walkedWhole) {
      walkedWhole = true;
      probe.resume();
      probe.walkStatements(objects, true);
      probe.release();
    }
    return probe;
  };
  Sources sources(root, first, probe, pending);
  for (const auto& [c, assigned, isRemade] : differing) {
    std::string own = ownValue(*c->target);
    const bool set = c->target->fv().IsSet();
    // A set copied from a count's range disagrees with that count as the set itself would.
    std::optional<MadeFrom> found;
    if (!isRemade)
      if (const QZ_VarParamProp* source = probe.copiedInto(*c->target, assigned->stmt, assigned->a)) {
        if (set && out.refusal.empty()) found = sources.of(*c->target, *assigned);
        if (!found || !found->count) {
          const std::string name = settingName(*source);
          out.warnings.emplace_back(c->written, c->written + " " + own + " overrides " +
                                                    (set ? shownSet(assigned->detail) : assigned->detail) +
                                                    ", the value the assignments copy " +
                                                    (name.empty() ? std::string("into it") : "from " + name));
          continue;
        }
      }
    if (!out.refusal.empty()) continue;
    const MadeFrom from = found ? *found : sources.of(*c->target, *assigned);
    // The user's values and options behind it, and those the run uses nowhere else (dropped).
    std::vector<std::string> made, dropped, users;
    for (const QZ_VarParamProp* p : from.users) {
      made.push_back(settingWithValue(*p));
      users.push_back(settingName(*p));
      if (!uses().uses(*p)) dropped.push_back(settingName(*p));
    }
    for (const std::string& o : from.options) {
      made.push_back("the component-list option " + upperAscii(o));
      users.push_back("the component-list option " + upperAscii(o));
      if (!uses().usesOption(o)) dropped.push_back("the component-list option " + upperAscii(o));
    }
    std::vector<std::string> through;
    for (const QZ_VarParamProp* p : from.through) through.push_back(settingName(*p));
    if (set) own = c->text.empty() ? std::string("the empty set") : asWrittenSet(c->text, false);
    const std::string given = set ? asWrittenSet(assigned->detail, true) : assigned->detail;
    // The count as the user changes it: its own setting where the user gave it or the library's
    // default stands, else the user's values it is made from.
    const QZ_VarParamProp* count = from.count;
    std::vector<std::string> countMadeFrom, countChange;
    for (size_t i : from.countUsers) {
      countMadeFrom.push_back(settingWithValue(*from.users[i]));
      countChange.push_back(settingName(*from.users[i]));
    }
    for (size_t i : from.countOptions) {
      countMadeFrom.push_back("the component-list option " + upperAscii(from.options[i]));
      countChange.push_back(countMadeFrom.back());
    }
    const bool countMade = count && from.countMade && !countChange.empty();
    const std::string countName = count ? settingName(*count) : std::string();
    const std::string change = countMade ? joined(countChange) : countName;
    std::string fromWords;
    if (count) {
      fromWords = settingWithValue(*count);
      if (countMade) fromWords += " (made from " + joined(countMadeFrom) + ")";
    } else {
      fromWords = joined(made);
      // A value made on the way is named where it is one: more are the library's own steps.
      if (through.size() == 1) fromWords += " (through " + through[0] + ")";
    }
    if (isRemade && from.readsPending) {
      // Made from a flowsheet global the user gives, which is set only once everything else stands.
      out.deferred.push_back(*c);
      continue;
    }
    if (isRemade) {
      // The run makes it again whatever is given: what to give is the count, or nothing.
      if (!count && made.empty()) {
        out.refusal = c->written + " " + own + " is made again by the run as " + given +
                      ", whatever is given, and the value given is dropped: remove " + c->written;
        continue;
      }
      out.refusal = c->written + " " + own + " is made again by the run as " + given + " from " + fromWords +
                    ", and the value given is dropped: remove " + c->written + ", and set " +
                    (count ? change : joined(users)) + " instead";
      continue;
    }
    if (count) {
      out.refusal = c->written + " " + own + " overrides " + given + ", which the assignments make from " +
                    fromWords + ": " + countName + " counts the elements of " + c->written + ", and " +
                    c->written + " holds others; remove " + c->written + ", or change " + change +
                    " to agree with it";
      continue;
    }
    if (made.empty() || (dropped.empty() && chosenSetting(*c->target))) continue;
    std::string line = c->written + " " + own + " overrides " + given + ", which the assignments make from " + fromWords;
    if (!dropped.empty())
      line += ": " + c->written + " decides, and " + joined(dropped) + (dropped.size() == 1 ? " is" : " are") +
              " dropped; remove " + c->written + ", or change " + (dropped.size() == 1 ? dropped[0] : "them") +
              " to agree with it";
    else
      line += ": the run makes " + c->written + " from them; remove " + c->written + ", or change " +
              (users.size() == 1 ? users[0] : "them") + " to make it";
    out.refusal = std::move(line);
  }
  return out;
}

}  // namespace tekmo
