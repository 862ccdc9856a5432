#include "host/run/carried_options.h"

#include <algorithm>
#include <cstdlib>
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
// The user's value as a message shows it, and whether it is what the assignment gave.
std::string ownValue(const QZ_VarParamProp& target) {
  return target.fv().ValueType() == vt::String ? shown(target.fv().String()) : target.fv().Describe();
}

// Whether the user's value is what the assignment gave: texts without regard to case, numbers as
// numbers (an integer given to a real).
bool agrees(const QZ_VarParamProp& target, const std::string& given) {
  if (equalFolded(given, ownValue(target))) return true;
  const uint16_t kind = target.fv().ValueType();
  if (kind != vt::Real && kind != vt::Integer) return false;
  char* end = nullptr;
  const double x = std::strtod(given.c_str(), &end);
  return end != given.c_str() && *end == '\0' && x == (kind == vt::Real ? target.fv().Real() : target.fv().Integer());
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

// The values of the user's that the value an assignment gave target read, followed through the
// copies the assignments make; target itself aside.
std::vector<const QZ_VarParamProp*> usersBehind(const ReadProbe& probe, const QZ_VarParamProp& target,
                                                const Event& assigned) {
  std::vector<const QZ_VarParamProp*> out;
  const auto* reads = probe.madeOf(target, assigned.stmt, assigned.a);
  for (const QZ_VarParamProp* read : reads ? *reads : std::vector<const QZ_VarParamProp*>{}) {
    const QZ_VarParamProp* p = &probe.origin(*read);
    if (p != &target && p->IsUserValue() && !settingName(*p).empty() &&
        std::find(out.begin(), out.end(), p) == out.end())
      out.push_back(p);
  }
  return out;
}

// A set as a line shows it: written as a user writes one (each element followed by a double quote,
// M1"M2"), its first elements alone where it is long. described: as the log describes one, {"M1", "M2"}.
std::string asWrittenSet(const std::string& set, bool described) {
  std::string out;
  if (described && set.size() >= 2 && set.front() == '{') {
    // Names hold no double quote: an element's ends are the quotes around it, or the separators.
    bool inText = false;
    std::string element;
    for (size_t i = 1; i + 1 < set.size(); ++i) {
      const char c = set[i];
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
  } else {
    out = set;
  }
  constexpr size_t kShown = 60;
  if (out.size() <= kShown) return out;
  const size_t cut = out.rfind('"', kShown);
  return out.substr(0, cut == std::string::npos ? kShown : cut + 1) + "...";
}

// The component-list options the user gave that the value an assignment gave target read, by their
// names in lower case.
std::vector<std::string> optionsBehind(QZ_ModelType& root, const ReadProbe& probe,
                                       const QZ_VarParamProp& target, const Event& assigned) {
  std::vector<std::string> out;
  const auto* read = probe.optionsMadeOf(target, assigned.stmt, assigned.a);
  auto given = [](QZ_ModelType& model, const std::string& name) {
    const QZ_ComponentListOption* o = model.ComponentList.Options().Find(name.c_str());
    return o && o->IsExplicit();
  };
  for (const std::string& o : read ? *read : std::vector<std::string>{}) {
    bool user = given(root, o);
    for (const auto& [name, structure] : flowsheet().Structures()) user = user || given(*structure, o);
    if (user && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  }
  return out;
}

// Whether a set the log describes is the range 1 to the count's value: {1, 2, ..., n}.
bool rangeOf(const QZ_VarParamProp& count, const std::string& described) {
  const ReadNotes notes = g_readNotes;
  g_readNotes = ReadNotes::Off;
  const bool integer = count.fv().ValueType() == vt::Integer;
  const int n = integer ? count.fv().Integer() : 0;
  g_readNotes = notes;
  if (!integer || n < 1 || described.empty() || described.front() != '{') return false;
  std::string range = "{";
  for (int k = 1; k <= n && range.size() <= described.size(); ++k)
    range += (k > 1 ? ", " : "") + std::to_string(k);
  return range + "}" == described;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i)
    out += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
  return out;
}
}  // namespace

UserOverrides userOverrides(QZ_ModelType& root, const std::vector<CopyOverride>& found, size_t first) {
  UserOverrides out;
  std::vector<const void*> targets;
  for (const CopyOverride& c : found) targets.push_back(c.target);
  const auto standing = overriddenAssignments(std::move(targets), first);
  std::vector<std::pair<const CopyOverride*, const Event*>> differing;
  std::unordered_set<const QZ_VarParamProp*> asked;
  for (const CopyOverride& c : found) {
    const auto it = standing.find(c.target);
    if (it != standing.end() && !agrees(*c.target, it->second->detail)) {
      differing.emplace_back(&c, it->second);
      asked.insert(c.target);
    }
  }
  if (differing.empty()) return out;
  ReadProbe probe;
  probe.askMade(std::move(asked));
  probe.walk(root);
  for (const auto& [c, assigned] : differing) {
    std::string own = ownValue(*c->target);
    if (const QZ_VarParamProp* source = probe.copiedInto(*c->target, assigned->stmt, assigned->a)) {
      const std::string name = settingName(*source);
      out.warnings.emplace_back(c->written, c->written + " " + own + " overrides " + assigned->detail +
                                                ", the value the assignments copy " +
                                                (name.empty() ? std::string("into it") : "from " + name));
      continue;
    }
    const std::vector<const QZ_VarParamProp*> users = usersBehind(probe, *c->target, *assigned);
    const std::vector<std::string> options = optionsBehind(root, probe, *c->target, *assigned);
    if ((users.empty() && options.empty()) || !out.refusal.empty()) continue;
    // The user's values that make nothing else of the run are dropped; a count whose range the
    // assignments make the set (SEGSSET from SEGS) sizes it, and the equations that read both then
    // disagree, whatever else reads the count.
    std::vector<std::string> made, dropped;
    const QZ_VarParamProp* sizing = nullptr;
    for (const QZ_VarParamProp* p : users) {
      made.push_back(settingWithValue(*p));
      if (!probe.uses(*p)) dropped.push_back(settingName(*p));
      if (!sizing && rangeOf(*p, assigned->detail)) sizing = p;
    }
    for (const std::string& o : options) {
      made.push_back("the component-list option " + upperAscii(o));
      if (!probe.usesOption(o)) dropped.push_back("the component-list option " + upperAscii(o));
    }
    if (dropped.empty() && !sizing) continue;
    const bool set = c->target->fv().IsSet();
    if (set) own = asWrittenSet(c->text, false);
    const std::string given = set ? asWrittenSet(assigned->detail, true) : assigned->detail;
    std::string line =
        c->written + " " + own + " overrides " + given + ", which the assignments make from " + joined(made);
    if (sizing) {
      const std::string count = settingName(*sizing);
      line += ": " + count + " counts the elements of " + c->written + ", and " + c->written +
              " holds others; remove " + c->written + ", or change " + count + " to agree with it";
    } else {
      line += ": " + c->written + " decides, and " + joined(dropped) +
              (dropped.size() == 1 ? " is" : " are") + " dropped; remove " + c->written + ", or change " +
              (dropped.size() == 1 ? dropped[0] : "them") + " to agree with it";
    }
    out.refusal = std::move(line);
  }
  return out;
}

}  // namespace tekmo
