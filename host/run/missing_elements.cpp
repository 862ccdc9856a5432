#include "host/run/missing_elements.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "host/arrays.h"
#include "host/baselib.h"
#include "host/components.h"
#include "host/flowsheet.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/run/carried_options.h"
#include "host/run/driver.h"
#include "host/run/setting_rules.h"
#include "host/run/unread_settings.h"
#include "host/text.h"

namespace tekmo {

namespace {

bool g_inBrief = false;

// The index values of a printed element name, NAME(2, "a") or NAME(1)("a") for an element of an
// array's element, as they were written: texts with their quotes. Names hold no double quotes.
std::vector<std::string> indexParts(const std::string& printed) {
  std::vector<std::string> parts;
  std::string part;
  bool quoted = false;
  for (const char c : printed) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '(' || c == ')' || c == ',')) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else if (quoted || c != ' ') {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Whether a set holds a value as printed ("a" quoted, 2 bare).
// An index set that holds nothing: a value missing from it is no cause, what leaves it empty is.
bool holdsNothing(const QZ_Set& set) {
  const auto* prop = dynamic_cast<const QZ_VarParamProp*>(static_cast<const QZ_Containable*>(&set));
  return prop && prop->fv().IsSet() && prop->fv().SetSize() == 0;
}

bool holds(const QZ_Set& set, const std::string& printed) {
  const auto* prop = dynamic_cast<const QZ_VarParamProp*>(static_cast<const QZ_Containable*>(&set));
  if (!prop) return false;
  const VXValue& v = prop->fv();
  const bool text = !printed.empty() && printed.front() == '"';
  const std::string bare = text ? printed.substr(1, printed.size() - 2) : printed;
  for (int i = 0; i < v.SetSize(); ++i)
    if (text ? equalFolded(v.String(i), bare) : std::to_string(v.Integer(i)) == bare) return true;
  return false;
}

// A property that is no setting of the user's: an index set or other member of the host or the
// library's own (QZ_...), or one without a name.
bool internal(const QZ_VarParamProp& p) {
  const QZ_Containable* array = p.elementArray();
  const std::string& name = array ? array->PropertyName() : p.PropertyName();
  return name.empty() || name.rfind("QZ_", 0) == 0;
}

bool global(const QZ_VarParamProp& p) {
  return static_cast<const QZ_Containable*>(flowsheet().FindGlobal(p.PropertyName().c_str())) ==
         static_cast<const QZ_Containable*>(&p);
}

// What the statements made from, as a walk of the tree under a root and of the flowsheet's other
// structures gives it: each top (the run's root, every global structure) is walked once and its
// findings kept by what was made, so a run of a thousand structures whose misses name each of them
// walks each once, not once per structure named.
class MadeByTop {
 public:
  // What walk(root) made object from: root's statements first, then each other structure's in the
  // flowsheet's order, each setting and option once.
  ReadProbe::Made of(QZ_ModelType& root, const QZ_Containable& object) {
    if (!m_structuresWalked) {
      m_structuresWalked = true;
      for (const auto& [name, structure] : flowsheet().Structures()) walked(*structure);
    }
    walked(root);
    ReadProbe::Made out;
    const auto it = m_byObject.find(&object);
    if (it == m_byObject.end()) return out;
    std::vector<const Entry*> entries;
    for (const Entry& e : it->second)
      if (e.top == &root || m_tops.at(e.top).structure) entries.push_back(&e);
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry* x, const Entry* y) {
      return std::make_pair(x->top != &root, m_tops.at(x->top).order) <
             std::make_pair(y->top != &root, m_tops.at(y->top).order);
    });
    for (const Entry* e : entries) {
      for (const QZ_VarParamProp* p : e->made->settings)
        if (std::find(out.settings.begin(), out.settings.end(), p) == out.settings.end()) out.settings.push_back(p);
      for (const std::string& o : e->made->options)
        if (std::find(out.options.begin(), out.options.end(), o) == out.options.end()) out.options.push_back(o);
    }
    return out;
  }

 private:
  struct Top {
    bool structure = false;
    size_t order = 0;  // a structure's place in the flowsheet
    ReadProbe::MadeFrom made;
  };
  struct Entry {
    const QZ_ModelType* top;
    const ReadProbe::Made* made;
  };
  void walked(QZ_ModelType& top) {
    if (m_tops.count(&top)) return;
    Top& t = m_tops[&top];
    const auto& structures = flowsheet().Structures();
    for (size_t k = 0; k < structures.size(); ++k)
      if (structures[k].second == &top) t = Top{true, k, {}};
    ReadProbe probe{ReadProbe::WholeTests{}};
    probe.walkTop(top);
    t.made = probe.takeMade();
    for (const auto& [object, made] : t.made) m_byObject[object].push_back({&top, &made});
  }

  bool m_structuresWalked = false;
  std::unordered_map<const QZ_ModelType*, Top> m_tops;
  std::unordered_map<const QZ_Containable*, std::vector<Entry>> m_byObject;
};

// A walk costs about a pass of the run, and a pass may miss an element of thousands of arrays: while
// tellMissesWhole tells a pass's misses nothing changes, so the walks serve them all.
MadeByTop* g_walked = nullptr;

// The settings behind a value the statements read, as a message names them: a user's value, or a
// default (a literal or a flowsheet global's), stands for itself; what the assignments make from other
// settings or from component-list options (an internal set, an element's copy of a setting) stands
// for those.
struct Behind {
  MadeByTop& made;
  QZ_ModelType& root;
  std::vector<const QZ_VarParamProp*> seen;
  std::vector<std::string> named;
  std::vector<const QZ_VarParamProp*> given;  // the user's values among those named
  std::vector<std::string> users;              // those named that are the user's: values and options

  void add(std::string words) {
    if (std::find(named.begin(), named.end(), words) == named.end()) named.push_back(std::move(words));
  }
  void of(const QZ_VarParamProp& p, int depth) {
    constexpr int kDepth = 8;  // copies of copies; the assignments make no cycle a walk could follow
    if (std::find(seen.begin(), seen.end(), &p) != seen.end() || p.FacetName()) return;
    seen.push_back(&p);
    ReadProbe::Made from;
    if (!p.IsUserValue()) from = made.of(root, p);
    if (std::all_of(from.settings.begin(), from.settings.end(),
                    [](const QZ_VarParamProp* q) { return global(*q); }))
      from.settings.clear();
    if ((from.settings.empty() && from.options.empty()) || depth >= kDepth) {
      // Naming a setting reads it: not as the run.
      const ReadNotes notes = g_readNotes;
      g_readNotes = ReadNotes::Off;
      if (!internal(p)) add(treePath(p) + " " + p.fv().Describe());
      if (!internal(p) && p.IsUserValue()) {
        given.push_back(&p);
        // The components are the run's, told as such wherever they decide.
        if (!dynamic_cast<const QZ_COMPONENTLISTNAME*>(&p)) users.push_back(named.back());
      }
      g_readNotes = notes;
      return;
    }
    for (const QZ_VarParamProp* q : from.settings) of(*q, depth + 1);
    for (const std::string& o : from.options) option(o);
  }
  // A component-list option, by its name as written in upper case (the host keeps it folded).
  void option(const std::string& name) {
    add("the component-list option " + upperAscii(name));
    if (std::find(users.begin(), users.end(), named.back()) == users.end()) users.push_back(named.back());
  }
};

// Hands told what the assignments make the array's index sets from (see Behind); nothing where its
// top is no model.
template <class Told>
void behindSets(const QZ_Matrix& array, Told&& told) {
  const QZ_Containable* top = nameTop(array);
  QZ_ModelType* root = top ? const_cast<QZ_Containable*>(top)->AsModel() : nullptr;
  if (!root) return;
  MadeByTop own;
  Behind behind{g_walked ? *g_walked : own, *root, {}, {}, {}, {}};
  for (const QZ_Set* set : array.IndexSets()) {
    if (!set) continue;
    const ReadProbe::Made made = behind.made.of(*root, *set);
    for (const QZ_VarParamProp* p : made.settings) behind.of(*p, 0);
    for (const std::string& option : made.options) behind.option(option);
  }
  told(behind);
}

// The multiport whose connections an array follows: its own array of connections, or an array of the
// model that holds it over its connection set (a value per feed, POLYMER_IN_FEED); else null.
const QZ_MULTIPORT_BaseType* connectionsOf(const QZ_Matrix& array) {
  const auto& sets = array.IndexSets();
  const QZ_Container* in = array.RegisteredIn();
  if (sets.size() != 1 || !sets.front() || !in) return nullptr;
  const auto over = [&](const QZ_Containable* p) {
    const auto* port = dynamic_cast<const QZ_MULTIPORT_BaseType*>(p);
    return port && sets.front() == &port->ConnectionSet ? port : nullptr;
  };
  if (const auto* port = over(in)) return port;
  for (const QZ_Containable* p : in->Properties())
    if (const auto* port = over(p)) return port;
  return nullptr;
}

// A set's value as a line names it: its first elements, and how many more (a set of 4000 reactions,
// named in each of its misses, would make lines of megabytes).
std::string setShown(const VXValue& v) {
  constexpr int kShown = 6;
  if (v.SetSize() <= kShown) return v.Describe();
  std::vector<std::string> first;
  for (int i = 0; i < kShown; ++i)
    first.push_back(v.ValueType() == vt::StringSet ? shown(v.String(i)) : std::to_string(v.Integer(i)));
  return "{" + listed(first, SIZE_MAX, ", ") + ", and " + std::to_string(v.SetSize() - kShown) + " more}";
}

// The sets the user gave (a list of reactions, of components, of streams) in the tree under each
// top, by their elements folded: a set of the user's that names a value an index set lacks is the
// cause of every miss at that value. Made once while nothing a walk reads has changed.
class UsersSets {
 public:
  const std::vector<const QZ_VarParamProp*>& naming(const QZ_Containable& top, const std::string& value) {
    if (m_at[0] != structureChanges() || m_at[1] != valueChanges() || m_top != &top) made(top);
    static const std::vector<const QZ_VarParamProp*> none;
    const auto it = m_byElement.find(lowerAscii(value));
    return it == m_byElement.end() ? none : it->second;
  }

 private:
  void made(const QZ_Containable& top) {
    m_byElement.clear();
    m_top = &top;
    m_at[0] = structureChanges();
    m_at[1] = valueChanges();
    const ReadNotes notes = g_readNotes;
    g_readNotes = ReadNotes::Off;
    std::vector<QZ_ModelType*> tops;
    if (QZ_ModelType* model = const_cast<QZ_Containable&>(top).AsModel()) tops.push_back(model);
    for (const auto& [name, structure] : flowsheet().Structures())
      if (structure != &top) tops.push_back(structure);
    // The elements are looked at in place: an array's entries with their index texts would take
    // gigabytes in the largest runs.
    for (QZ_ModelType* t : tops)
      for (const auto& [model, depth] : objectTree(*t))
        for (const QZ_Containable* p : model->Properties()) {
          if (const QZ_Matrix* array = p->AsMatrix()) {
            array->ForEachElement([&](const QZ_Type& element) { add(element.AsProperty()); });
          } else {
            add(p->AsProperty());
          }
        }
    g_readNotes = notes;
  }
  void add(const QZ_VarParamProp* p) {
    if (!p || !p->IsUserValue() || p->FacetName() || internal(*p)) return;
    const VXValue& v = p->fv();
    if (!v.IsSet() || v.ValueType() != vt::StringSet) return;
    for (int i = 0; i < v.SetSize(); ++i) {
      auto& named = m_byElement[lowerAscii(v.String(i))];
      if (named.empty() || named.back() != p) named.push_back(p);
    }
  }

  uint64_t m_at[2] = {~uint64_t{0}, ~uint64_t{0}};
  const QZ_Containable* m_top = nullptr;
  std::unordered_map<std::string, std::vector<const QZ_VarParamProp*>> m_byElement;
};

// Where a text index of the miss is one its index set lacks (and the set is not one that holds
// nothing, which what leaves it empty tells) and sets of the user's name it: those sets by their
// paths, what they name and which set lacks it, and to leave it out of them; else "". A statement
// took the index from a loop over one of them, and left out there, the statement reads it no more;
// the set it is missing from may have good reason to lack it (a reaction added to RXNSET wants its
// class, its list's place and more). port: the multiport whose connections the array holds, where a
// stream connected there makes the element too.
std::string namedByUsersSets(const QZ_Matrix& array, const std::vector<std::string>& parts,
                             const QZ_MULTIPORT_BaseType* port) {
  const QZ_Containable* top = nameTop(array);
  const auto& sets = array.IndexSets();
  if (!top || sets.size() != parts.size()) return "";
  static UsersSets users;
  for (size_t k = 0; k < parts.size(); ++k) {
    const std::string& printed = parts[k];
    const auto* set =
        sets[k] ? dynamic_cast<const QZ_VarParamProp*>(static_cast<const QZ_Containable*>(sets[k])) : nullptr;
    if (!set || printed.size() < 2 || printed.front() != '"' || holds(*sets[k], printed) || holdsNothing(*sets[k]))
      continue;
    const std::string value = printed.substr(1, printed.size() - 2);
    const std::vector<const QZ_VarParamProp*>& naming = users.naming(*top, value);
    if (naming.empty()) continue;
    constexpr size_t kListed = 3;
    std::string who;
    for (size_t i = 0; i < naming.size() && i < kListed; ++i)
      who += (i == 0 ? "" : i + 1 == naming.size() ? " and " : ", ") + treePath(*naming[i]);
    if (naming.size() > kListed) who += " and " + std::to_string(naming.size() - kListed) + " more sets";
    std::string lacks;
    if (port) {
      lacks = "and no stream of that name is connected to " + treePath(*port);
    } else if (dynamic_cast<const QZ_COMPONENTLISTNAME*>(sets[k])) {
      lacks = "which is not among the components";
    } else {
      const ReadNotes notes = g_readNotes;
      g_readNotes = ReadNotes::Off;
      const std::string name = internal(*set) ? std::string() : treePath(*set);
      lacks = "and " + array.PropertyName() + " follows " +
              (name.empty() ? std::string("an index set of the run's own") : name + " " + setShown(set->fv())) +
              ", which does not hold it";
      g_readNotes = notes;
    }
    return who + (naming.size() == 1 ? " names " : " name ") + shown(value) + ", " + lacks + ": leave " +
           shown(value) + " out of " + (naming.size() == 1 ? who : "them") +
           (port ? ", or connect " + (shown(value) != printed ? shown(value) : value) + " to " + treePath(*port)
                 : std::string());
  }
  return "";
}

// Where a text index of the miss is one its index set lacks (or the set holds nothing), and that set
// is a set of the user's or the assignments make it from one, which lacks it too: that set, its value
// (where valued) and what it lacks, the cause beside what else makes the set; else "". Only while a
// pass's misses are told whole (g_walked).
std::string givenWithout(const QZ_Matrix& array, const std::vector<std::string>& parts, bool valued) {
  const QZ_Containable* top = nameTop(array);
  QZ_ModelType* root = top ? const_cast<QZ_Containable*>(top)->AsModel() : nullptr;
  const auto& sets = array.IndexSets();
  if (!root || sets.size() != parts.size()) return "";
  for (size_t k = 0; k < parts.size(); ++k) {
    const std::string& printed = parts[k];
    const auto* set =
        sets[k] ? dynamic_cast<const QZ_VarParamProp*>(static_cast<const QZ_Containable*>(sets[k])) : nullptr;
    if (!set || printed.size() < 2 || printed.front() != '"' || holds(*sets[k], printed)) continue;
    std::vector<const QZ_VarParamProp*> given;
    if (set->IsUserValue() && !internal(*set)) {
      given.push_back(set);
    } else {
      Behind behind{*g_walked, *root, {}, {}, {}, {}};
      const ReadProbe::Made made = behind.made.of(*root, *sets[k]);
      for (const QZ_VarParamProp* p : made.settings) behind.of(*p, 0);
      given = behind.given;
    }
    const ReadNotes notes = g_readNotes;
    g_readNotes = ReadNotes::Off;
    std::string out;
    for (const QZ_VarParamProp* p : given)
      if (p->fv().IsSet() && p->fv().ValueType() == vt::StringSet && !p->fv().Contains(printed.substr(1, printed.size() - 2).c_str()) &&
          !dynamic_cast<const QZ_COMPONENTLISTNAME*>(p)) {
        out = treePath(*p) + (valued ? " " + setShown(p->fv()) : std::string()) + " is given without " + printed;
        break;
      }
    g_readNotes = notes;
    if (!out.empty()) return out;
  }
  return "";
}

// elementsMadeFrom, for each miss while the run goes on: once while nothing a walk reads has changed
// (a multiport's connections, which name the stream missed and walk nothing, each time).
std::string madeFromAsLastSaid(const QZ_Matrix& array, const std::string& index) {
  static const QZ_Matrix* saidOf = nullptr;
  static uint64_t saidAt[2] = {0, 0};
  static std::string said;
  if (connectionsOf(array)) return elementsMadeFrom(array, index);
  if (ReadProbe::active()) {
    said.clear();
    saidOf = nullptr;
  } else if (&array != saidOf || saidAt[0] != structureChanges() || saidAt[1] != valueChanges()) {
    said = elementsMadeFrom(array, index);
    saidOf = &array;
    saidAt[0] = structureChanges();
    saidAt[1] = valueChanges();
  }
  return said;
}

}  // namespace

std::string elementsMadeFrom(const QZ_Matrix& array, const std::string& index) {
  if (const QZ_MULTIPORT_BaseType* port = connectionsOf(array)) {
    const std::string name = treePath(*port);
    // A text index prints quoted, ("F9"): the stream's name as the user connects it, shown as every
    // echoed input is where it is long or holds what a name may not.
    const bool text = index.size() > 4 && index.compare(0, 2, "(\"") == 0;
    const std::string stream = text ? index.substr(2, index.size() - 4) : "the stream";
    return "it holds one element per stream connected to " + name + ", so connect " +
           (text && shown(stream) != '"' + stream + '"' ? shown(stream) : stream) + " to " + name;
  }
  if (ReadProbe::active()) return "";
  std::vector<std::string> settings;
  behindSets(array, [&](const Behind& behind) { settings = behind.named; });
  if (settings.empty()) return "";
  constexpr size_t kListed = 6;
  std::string out = "the assignments make them from ";
  for (size_t k = 0; k < settings.size() && k < kListed; ++k)
    out += (k == 0 ? "" : k + 1 == settings.size() ? " and " : ", ") + settings[k];
  if (settings.size() > kListed)
    out += " and " + std::to_string(settings.size() - kListed) + " more settings";
  return out;
}

std::string givenOverDerived(const QZ_Matrix& array) {
  if (ReadProbe::active() || g_inBrief) return "";
  std::string out;
  behindSets(array, [&](const Behind& behind) {
    const ReadNotes notes = g_readNotes;
    g_readNotes = ReadNotes::Off;
    for (const QZ_VarParamProp* p : behind.given)
      if (derivedSetting(*p))
        out += (out.empty() ? "; " : ", and ") + settingName(*p) + " is given as " + p->fv().Describe();
    g_readNotes = notes;
  });
  return out.empty() ? out : out + ", which decides it";
}

std::vector<std::string> settingsBehind(const std::vector<const QZ_VarParamProp*>& properties) {
  if (ReadProbe::active() || properties.empty()) return {};
  const QZ_Containable* top = nameTop(*properties.front());
  QZ_ModelType* root = top ? const_cast<QZ_Containable*>(top)->AsModel() : nullptr;
  if (!root) return {};
  MadeByTop own;
  Behind behind{g_walked ? *g_walked : own, *root, {}, {}, {}, {}};
  for (const QZ_VarParamProp* p : properties) {
    const ReadProbe::Made made = behind.made.of(*root, *p);
    if (made.settings.empty() && made.options.empty()) behind.of(*p, 0);
    for (const QZ_VarParamProp* q : made.settings) behind.of(*q, 0);
    for (const std::string& option : made.options) behind.option(option);
  }
  return behind.named;
}

std::string validListMadeFrom(const QZ_VarParamProp& target) {
  auto* owner = dynamic_cast<QZ_VarParam*>(const_cast<QZ_VarParamProp*>(&target));
  const auto* valid = owner ? dynamic_cast<const QZ_VarParamProp*>(owner->FindProperty("VALID")) : nullptr;
  if (!valid) return "";
  const QZ_Containable* top = nameTop(target);
  QZ_ModelType* root = top ? const_cast<QZ_Containable*>(top)->AsModel() : nullptr;
  if (ReadProbe::active() || !root) return "";
  MadeByTop own;
  Behind behind{g_walked ? *g_walked : own, *root, {}, {}, {}, {}};
  const ReadProbe::Made made = behind.made.of(*root, *valid);
  for (const QZ_VarParamProp* q : made.settings) behind.of(*q, 0);
  for (const std::string& option : made.options) behind.option(option);
  // Only what the user gave decides the list as the user sees it: the components are listed already.
  const std::vector<std::string>& users = behind.users;
  if (users.empty()) return "";
  constexpr size_t kListed = 4;
  std::string out = " (the assignments make that list from ";
  for (size_t k = 0; k < users.size() && k < kListed; ++k)
    out += (k == 0 ? "" : k + 1 == users.size() ? " and " : ", ") + users[k];
  if (users.size() > kListed) out += " and " + std::to_string(users.size() - kListed) + " more settings";
  return out + ")";
}

MissesToldInBrief::MissesToldInBrief() : m_was(g_inBrief) { g_inBrief = true; }
MissesToldInBrief::~MissesToldInBrief() { g_inBrief = m_was; }

void tellMissesWhole(size_t first) {
  MadeByTop walked;
  g_walked = &walked;
  struct Done {
    ~Done() { g_walked = nullptr; }
  } done;
  // Only an array records a missing element, as the object of the event.
  recorder().redescribe(first, EventKind::FindMiss, [](const Event& e) {
    return missingElementProblem(static_cast<const QZ_Matrix*>(e.object), e.name, e.detail, e.contextName);
  });
}

std::string indexSetsNamed(const QZ_Matrix& array) {
  std::string out;
  for (const QZ_Set* set : array.IndexSets()) {
    // The host's own index sets (QZ_..._SET1) are no names a user knows.
    if (!set || set->PropertyName().empty() || set->PropertyName().rfind("QZ_", 0) == 0) continue;
    // A set of another object by its path (a configuration's RXNSET as CFG1.RXNSET).
    const std::string name = dynamic_cast<const QZ_COMPONENTLISTNAME*>(set) ? "the components" : treePath(*set);
    if (out.find(name) == std::string::npos) out += (out.empty() ? "" : ", ") + name;
  }
  return out;
}

const char* whatMakesElements(const QZ_Matrix& array) {
  for (const EmptyArray& row : settingRules().emptyArrays)
    if (equalFolded(row.array, array.PropertyName())) return row.made;
  return nullptr;
}

std::string missingElementProblem(const QZ_Matrix* array, const std::string& name, const std::string& index,
                                  const std::string& reader) {
  // An element of an array's element is named by the outer array with all the indices.
  const size_t open = name.find('(');
  const std::string arrayName = name.substr(0, open);
  const std::vector<std::string> parts =
      indexParts((open == std::string::npos ? "" : name.substr(open)) + index);
  const std::string by = reader.empty() ? std::string() : " that " + reader + " reads";
  for (const ElementIndex& row : settingRules().elementIndices) {
    if (!equalFolded(row.array, arrayName) || row.position > parts.size() ||
        (row.rank && parts.size() != row.rank))
      continue;
    const std::string& value = parts[row.position - 1];
    if (!speaksFor(row, value)) continue;
    // The row speaks for its index only when that index is the one missing.
    if (array && open == std::string::npos && array->IndexSets().size() == parts.size()) {
      const QZ_Set* set = array->IndexSets()[row.position - 1];
      if (set && (holds(*set, value) || holdsNothing(*set))) continue;
    }
    return std::string(row.what) + " " + value + by + " is none of those " + row.made;
  }
  std::string out = name + index + by + " is not there";
  // A set of the user's that names an index its set lacks, from which a statement's loop took it:
  // looked for only as a pass's misses are told whole, whose walks of the assignments serve them all.
  const bool whole = array && g_walked && !g_inBrief && !ReadProbe::active() && open == std::string::npos;
  if (whole)
    if (const std::string users = namedByUsersSets(*array, parts, connectionsOf(*array)); !users.empty())
      return out + ": " + users;
  if (const char* made = array ? whatMakesElements(*array) : nullptr)
    return out + ": its elements are made " + made + givenOverDerived(*array);
  if (array) {
    // In brief nothing is looked for.
    // A set of the user's that the index set is, or is made from, lacking the index: named beside.
    const auto without = [&](bool valued) {
      const std::string lacks = whole ? givenWithout(*array, parts, valued) : std::string();
      return lacks.empty() ? lacks : ", and " + lacks;
    };
    if (const std::string said = g_inBrief ? std::string() : madeFromAsLastSaid(*array, index); !said.empty())
      return out + ": " + said + without(false);
    if (const std::string sets = indexSetsNamed(*array); !sets.empty())
      return out + ": " + arrayName + " follows " + sets + without(true);
    if (g_inBrief) return out;
  }
  return out + ": the settings make no such element";
}

}  // namespace tekmo
