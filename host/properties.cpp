#include "host/properties.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "host/container.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/text.h"

using tekmo::ValueKind;

namespace {
std::atomic<uint64_t> g_addPropertyCalls{0}, g_addPropertyFailAt{0};
std::atomic<uint64_t> g_initializeCalls{0}, g_initializeFailAt{0};
}  // namespace

namespace tekmo {
ReadNotes g_readNotes = ReadNotes::Off;

uint64_t& structureChanges() {
  static uint64_t changes = 0;
  return changes;
}

uint64_t& valueChanges() {
  static uint64_t changes = 0;
  return changes;
}

int64_t& liveElements() {
  static int64_t elements = 0;
  return elements;
}

void failAddPropertyNumber(uint64_t n) { g_addPropertyFailAt = n == 0 ? 0 : g_addPropertyCalls + n; }
void failInitializeNumber(uint64_t n) { g_initializeFailAt = n == 0 ? 0 : g_initializeCalls + n; }

const char* valueKindName(ValueKind k) {
  switch (k) {
    case ValueKind::Real: return "real";
    case ValueKind::Integer: return "integer";
    case ValueKind::Logical: return "logical";
    case ValueKind::String: return "string";
    case ValueKind::Spec: return "specification";
    case ValueKind::StringSet: return "string set";
    case ValueKind::IntegerSet: return "integer set";
    case ValueKind::None: return "any";
  }
  return "?";
}

// Kind of a value, by its type, as the recorder names it.
static const char* kindOfType(uint16_t type) {
  switch (type) {
    case vt::Logical: return "logical";
    case vt::Integer: return "integer";
    case vt::Real: return "real";
    case vt::String: return "string";
    case vt::Spec: return "specification";
    case vt::None: return "none";
    default: return "set";
  }
}
static const char* kindOfValue(const VXValue& v) { return kindOfType(v.ValueType()); }
}  // namespace tekmo

namespace {
// Texts of the property events that are made when the log is read (see tekmo::Event::Pending).
void renderClassName(tekmo::Event& e) { e.detail = *e.pending.className; }

std::string displayNameOf(const void* property) {
  return static_cast<const QZ_VarParamProp*>(property)->DisplayName();
}
// The assigned property's name, taken while the property is there.
void keepAssignedName(tekmo::Event& e) { e.pending.text = tekmo::recorder().keepText(e.object, &displayNameOf); }

// A name and a second text (a description, a value's) kept as one text: the name, a zero, the
// second. Joined in a buffer kept between calls: such a text is seldom short enough to need none.
uint32_t keepNameAnd(std::string_view name, std::string_view second) {
  static std::string joined;
  joined.assign(name).append(1, '\0').append(second);
  return tekmo::recorder().keepOwnText(joined);
}
// The name and the second text of a text kept by keepNameAnd (none: a name alone).
std::pair<std::string_view, std::optional<std::string_view>> splitNameAnd(std::string_view text) {
  const size_t zero = text.find('\0');
  if (zero == std::string_view::npos) return {text, std::nullopt};
  return {text.substr(0, zero), text.substr(zero + 1)};
}

// The recorder's text of a registered name, kept once per report of the recorder rather than once
// per assignment or registration: a registered name is one text for the process (see KeptNames),
// found by its place, and clearing the log, which drops the texts, starts a new report. A slot taken
// by another name keeps that one's text. With a description (also kept for the process), the text is
// the name, a zero and the description, as a registration's event keeps it.
uint32_t keptRegisteredName(const std::string& name,
                            const std::optional<std::string>* description = nullptr) {
  struct Slot {
    const std::string* name;
    const std::optional<std::string>* description;
    uint64_t report;
    uint32_t text;
  };
  static Slot slots[2048];
  tekmo::Recorder& recorder = tekmo::recorder();
  const uintptr_t key = reinterpret_cast<uintptr_t>(&name) ^ reinterpret_cast<uintptr_t>(description) >> 4;
  Slot& slot = slots[(key * 0x9e3779b97f4a7c15ull >> 40) & (std::size(slots) - 1)];
  if (slot.name != &name || slot.description != description || slot.report != recorder.report()) {
    const uint32_t text = description ? keepNameAnd(name, **description) : recorder.keepOwnText(name);
    slot = {&name, description, recorder.report(), text};
  }
  return slot.text;
}

// A scalar kept by the event: the same value the library passed, for its kind and description.
VXValue scalarOf(const tekmo::Event::Pending& p) {
  switch (p.valueType) {
    case vt::Real: return VXValue::FromReal(p.real);
    case vt::Integer: return VXValue::FromInteger(static_cast<int>(p.integer));
    case vt::Logical: return VXValue::FromLogical(p.integer != 0);
    default: return VXValue::FromSpec(static_cast<QZ_SpecType>(p.integer));
  }
}
bool isScalar(uint16_t type) {
  return type == vt::Real || type == vt::Integer || type == vt::Logical || type == vt::Spec;
}

// The forms a property registers in, by the code its event keeps.
constexpr const char* kForms[] = {"", "Type", "External", "Global", "GlobalStructureRef"};
uint8_t formCode(const char* form) {
  // The callers pass these literals, which the linker mostly merges: the address answers first.
  for (uint8_t i = 1; i < std::size(kForms); ++i)
    if (kForms[i] == form) return i;
  for (uint8_t i = 1; i < std::size(kForms); ++i)
    if (std::strcmp(kForms[i], form) == 0) return i;
  throw std::logic_error(std::string("no registration form ") + form);
}
void renderRegistration(tekmo::Event& e) {
  const auto [name, description] = splitNameAnd(tekmo::recorder().keptText(e.pending.text));
  e.name = name;
  if (description) e.description = *description;
  e.valueKind = kForms[e.pending.outcome];
  renderClassName(e);
}

// The outcomes of an assignment that need no text of their own.
enum AssignOutcome : uint8_t { kOutcomeAsText = 0, kAccepted, kOverriddenByUser, kOverriddenByA };

void renderAssign(tekmo::Event& e) {
  const std::string_view text = tekmo::recorder().keptText(e.pending.text);
  if (isScalar(e.pending.valueType)) {
    e.name = text;
    const VXValue value = scalarOf(e.pending);
    e.valueKind = tekmo::kindOfValue(value);
    e.detail = value.Describe();
  } else if (e.pending.valueType) {
    // A text or a set: its description follows the name (see keepNameAnd).
    const auto [name, description] = splitNameAnd(text);
    e.name = name;
    e.detail = description.value_or(std::string_view());
    e.valueKind = tekmo::kindOfType(e.pending.valueType);
  } else {
    e.name = text;
  }
  switch (e.pending.outcome) {
    case kAccepted: e.outcome = "accepted"; break;
    case kOverriddenByUser: e.outcome = "overridden by the user's value"; break;
    case kOverriddenByA: e.outcome = "overridden by an assignment with a larger a"; break;
    default: break;
  }
}
}  // namespace

// ---- registration -------------------------------------------------------------------------------

namespace {
// The names and descriptions of registrations, each kept once for the process: a model registers
// the same few thousand literals in every session, and a text apiece would be made and freed each
// time. A literal is found again by its address (checked against its text), other texts by content.
class KeptNames {
 public:
  const std::optional<std::string>* keep(const char* text) {
    // Open addressing by the literal's address, at most half the slots used: a model registers a few
    // thousand literals, and a table of a fixed size had them push each other out.
    if (2 * (m_byAddressUsed + 1) > m_byAddress.size()) growByAddress();
    const size_t mask = m_byAddress.size() - 1;
    size_t i = addressSlot(text, mask);
    while (m_byAddress[i].at && m_byAddress[i].at != text) i = (i + 1) & mask;
    Seen& seen = m_byAddress[i];
    // Checked against the text: a library loaded again may hold another literal at the address.
    if (seen.at == text && std::strcmp((*seen.kept)->c_str(), text) == 0) return seen.kept;
    if (!seen.at) ++m_byAddressUsed;
    seen.kept = keep(std::string_view(text));
    seen.at = text;
    return seen.kept;
  }
  const std::optional<std::string>* keep(std::string_view text) {
    auto it = m_byText.find(text);
    if (it != m_byText.end()) return it->second;
    const std::optional<std::string>& kept = m_texts.emplace_back(std::string(text));
    m_byText.emplace(*kept, &kept);
    return &kept;
  }

 private:
  struct Seen {
    const char* at = nullptr;
    const std::optional<std::string>* kept = nullptr;
  };
  static size_t addressSlot(const char* at, size_t mask) {
    return (reinterpret_cast<uintptr_t>(at) * 0x9e3779b97f4a7c15ull >> 32) & mask;
  }
  void growByAddress() {
    std::vector<Seen> old(std::max<size_t>(1024, 2 * m_byAddress.size()));
    old.swap(m_byAddress);
    const size_t mask = m_byAddress.size() - 1;
    for (const Seen& seen : old) {
      if (!seen.at) continue;
      size_t i = addressSlot(seen.at, mask);
      while (m_byAddress[i].at) i = (i + 1) & mask;
      m_byAddress[i] = seen;
    }
  }
  std::deque<std::optional<std::string>> m_texts;  // never moved: objects hold their places
  std::unordered_map<std::string_view, const std::optional<std::string>*> m_byText;
  std::vector<Seen> m_byAddress;
  size_t m_byAddressUsed = 0;
};
KeptNames& keptNames() {
  static auto* names = new KeptNames;  // never destroyed: objects that go at exit still name themselves
  return *names;
}
// Never destroyed, as the kept names: objects that go at exit still read them.
const std::optional<std::string>* noText() {
  static const auto* none = new std::optional<std::string>;
  return none;
}
const std::optional<std::string>* emptyName() {
  static const auto* empty = new std::optional<std::string>(std::string());
  return empty;
}
}  // namespace

struct QZ_Containable::Registration {
  // A place given as a text.
  struct OwnPlace : ElementPlace {
    std::string text;
  };
  const std::optional<std::string>* name = emptyName();  // kept for the process (see KeptNames)
  const std::optional<std::string>* description = noText();
  QZ_Container* in = nullptr;
  int direction = 0;
  const ElementPlace* place = nullptr;  // the element's place, its array's or ownPlace's
  std::unique_ptr<OwnPlace> ownPlace;   // few elements have one

  // Every registered property has one, made and freed by the thousand with each model: the freed
  // ones are kept for the next, and new ones are made in blocks.
  static void* operator new(size_t size);
  static void operator delete(void* block);
};

namespace {
class RegistrationPool {
 public:
  void* take(size_t size) {
    if (m_free) {
      Free* f = m_free;
      m_free = f->next;
      return f;
    }
    if (m_used == kBlock) {
      m_blocks.push_back(static_cast<char*>(::operator new(kBlock* size)));
      m_used = 0;
    }
    return m_blocks.back() + size * m_used++;
  }
  void give(void* block) {
    auto* f = static_cast<Free*>(block);
    f->next = m_free;
    m_free = f;
  }

 private:
  struct Free {
    Free* next;
  };
  static constexpr size_t kBlock = 256;
  std::vector<char*> m_blocks;  // kept for the process, as the freed places in them are reused
  size_t m_used = kBlock;       // places taken in the last block
  Free* m_free = nullptr;
};
RegistrationPool& registrationPool() {
  static auto* pool = new RegistrationPool;  // never destroyed: objects that go at exit free theirs
  return *pool;
}
}  // namespace

void* QZ_Containable::Registration::operator new(size_t size) { return registrationPool().take(size); }
void QZ_Containable::Registration::operator delete(void* block) { registrationPool().give(block); }

// Recorded texts not made yet are made from an object's name and place, so they are made before
// either changes or the object goes (while it is whole: each class a name depends on settles in its
// own destructor).
QZ_Containable::~QZ_Containable() { tekmo::settleRecording(); }

void QZ_Containable::forgetNaming() {
  tekmo::settleRecording();
  if (QZ_Container* c = RegisteredIn()) c->ForgetProperty(this);
  delete registrationRecord();
  if (uintptr_t* w = namingWord()) *w = 0;
}

uintptr_t& QZ_Containable::namingToWrite() {
  uintptr_t* w = namingWord();
  if (!w) throw std::logic_error("a facet is named by its owner: it cannot be registered, named or placed");
  return *w;
}

QZ_Containable::Registration* QZ_Containable::registrationRecord() const {
  const uintptr_t n = naming();
  return (n & 1) ? nullptr : reinterpret_cast<Registration*>(n);
}

const QZ_Containable::ElementPlace* QZ_Containable::place() const {
  const uintptr_t n = naming();
  if (n & 1) return reinterpret_cast<const ElementPlace*>(n & ~uintptr_t{1});
  return n ? reinterpret_cast<const Registration*>(n)->place : nullptr;
}

int QZ_Containable::RegisteredDirection() const {
  const Registration* r = registrationRecord();
  return r ? r->direction : 0;
}

const std::string& QZ_Containable::PropertyName() const {
  const Registration* r = registrationRecord();
  return r ? **r->name : emptyText();
}

QZ_Container* QZ_Containable::RegisteredIn() const {
  const Registration* r = registrationRecord();
  return r ? r->in : nullptr;
}

std::string QZ_Containable::elementLabel() const {
  std::string out;
  appendElementLabel(out);
  return out;
}

void QZ_Containable::appendElementLabel(std::string& out) const {
  if (const ElementPlace* p = place(); p && p->label) p->label(*p, out);
}

const QZ_Containable* QZ_Containable::elementArray() const {
  const ElementPlace* p = place();
  return p ? p->array : nullptr;
}

const std::string& QZ_Containable::emptyText() {
  static const std::string empty;
  return empty;
}

const std::optional<std::string>& QZ_Containable::Description() const {
  const Registration* r = registrationRecord();
  return *(r ? r->description : noText());
}

QZ_Containable::Registration& QZ_Containable::registration() {
  if (Registration* r = registrationRecord()) return *r;
  // An element that is named or registered keeps its array's place in its registration.
  uintptr_t& word = namingToWrite();
  auto* r = new Registration;
  r->place = place();
  word = reinterpret_cast<uintptr_t>(r);
  return *r;
}

void QZ_Containable::adoptedBy(QZ_Container* c, const char* name) {
  Registration& r = registration();
  r.name = name ? keptNames().keep(name) : emptyName();
  r.in = c;
}

void QZ_Containable::containerGone() {
  if (Registration* r = registrationRecord()) r->in = nullptr;
}

void QZ_Containable::setOwnName(std::string name) {
  registration().name = keptNames().keep(std::string_view(name));
}

void QZ_Containable::nameAsMemberOf(const QZ_Containable& holder, const char* member) {
  setOwnName(tekmo::treePath(holder) + "." + member);
}

void QZ_Containable::setElementLabel(const QZ_Containable* array, std::string indices) {
  naming() ? tekmo::settleRecording() : tekmo::settleBeforeFirstName(*this);
  Registration& r = registration();
  if (!r.ownPlace) r.ownPlace = std::make_unique<Registration::OwnPlace>();
  r.ownPlace->array = array;
  r.ownPlace->text = std::move(indices);
  r.ownPlace->label = [](const ElementPlace& p, std::string& out) {
    out += static_cast<const Registration::OwnPlace&>(p).text;
  };
  r.place = r.ownPlace.get();
}

void QZ_Containable::setElementPlace(const ElementPlace* place) {
  naming() ? tekmo::settleRecording() : tekmo::settleBeforeFirstName(*this);
  if (Registration* r = registrationRecord())
    r->place = place;
  else
    namingToWrite() = place ? reinterpret_cast<uintptr_t>(place) | 1 : 0;
}

namespace {
// The last InitializeSystemAttributes whose event reads no name of its object, and the recorder's
// size and report just after that event.
struct Initialized {
  const void* object = nullptr;
  size_t events = 0;
  uint64_t report = 0;
};
Initialized g_lastInitialized;
}  // namespace

bool QZ_Containable::namedByNoEventSince(size_t eventsBefore, uint64_t reportBefore) const {
  // Settling takes the texts of the events so far before a name changes. An object whose making
  // recorded nothing, or only its own InitializeSystemAttributes (which shows no name), is named by
  // no event yet: its first name or place changes no text, and the events wait for the next settling.
  const tekmo::Recorder& recorder = tekmo::recorder();
  if (naming() != 0 || recorder.report() != reportBefore) return false;
  if (recorder.size() == eventsBefore) return true;
  const Initialized& last = g_lastInitialized;
  return last.object == this && last.events == eventsBefore + 1 && recorder.size() == eventsBefore + 1 &&
         last.report == reportBefore;
}

void QZ_Containable::setNewElementPlace(const ElementPlace* place, size_t eventsBefore,
                                        uint64_t reportBefore) {
  if (place && namedByNoEventSince(eventsBefore, reportBefore)) {
    namingToWrite() = reinterpret_cast<uintptr_t>(place) | 1;
    return;
  }
  setElementPlace(place);
}

void QZ_Containable::registerIn(QZ_Container* c, const char* name, const char* descr, int direction, bool flag,
                                const char* form) {
  const uint64_t call = ++g_addPropertyCalls;
  if (g_addPropertyFailAt != 0 && call == g_addPropertyFailAt) {
    g_addPropertyFailAt = 0;
    throw tekmo::HostError(std::string("injected failure at AddProperty of \"") + (name ? name : "") + "\"");
  }
  if (!c || !name) {
    tekmo::recorder().error("AddProperty", c ? "a property without a name" : std::string("no container for \"") +
                                                                                 (name ? name : "") + "\"");
    return;
  }
  naming() ? tekmo::settleRecording() : tekmo::settleBeforeFirstName(*this);
  if (QZ_Container* was = RegisteredIn()) was->Renaming();
  Registration& r = registration();
  r.name = keptNames().keep(name);
  r.description = descr ? keptNames().keep(descr) : noText();
  r.direction = direction;
  r.in = c;
  c->AppendProperty(this);

  tekmo::Event& e = tekmo::recorder().add(tekmo::EventKind::AddProperty);
  e.object = this;
  e.container = c;
  e.direction = direction;
  e.flag = flag;
  e.pending.outcome = formCode(form);
  e.pending.className = &tekmo::className(typeid(*this));
  // The name and description are the process's own texts, the same until the next registration
  // settles the recorder: kept now, once per report, rather than taken again at each settling.
  e.pending.text = keptRegisteredName(**r.name, r.description->has_value() ? r.description : nullptr);
  e.pending.render = &renderRegistration;
}

QZ_Type* QZ_Type::AddProperty(QZ_Container* c, const char* name, const char* descr, int direction, bool flag) {
  registerIn(c, name, descr, direction, flag, "Type");
  return this;
}

// ---- values and precedence ----------------------------------------------------------------------

// Nothing records between here and the base's destructor, which settles: the value's release does not.
QZ_VarParamProp::~QZ_VarParamProp() = default;

VXValue QZ_VarParamProp::initialHeld(ValueKind kind) {
  switch (kind) {
    case ValueKind::String:
      return VXValue::FromString("");
    case ValueKind::StringSet: return QZ_SetValue(vt::StringSet);
    case ValueKind::IntegerSet: return QZ_SetValue(vt::IntegerSet);
    default:
      return VXValue();
  }
}

void QZ_VarParamProp::facetOutside() { throw std::logic_error("a facet lies outside its owner"); }

namespace {
// The names facets were made with, by number (0: none). A process has a few dozen: the host's facets
// and the sub-properties the library asks for by name; each name is kept as the first facet gave it.
struct FacetNames {
  // The host's facets first, at the numbers of tekmo::HostFacet.
  std::vector<const char*> names{nullptr,  "SPEC",        "LOWER",     "UPPER", "SCALE",
                                 "RECORD", "ISCONNECTED", "ISMATCHED", "VALID"};  // each kept for the process
  std::unordered_map<std::string_view, uint16_t> numbers;
  uint16_t byAddress[64] = {};
  FacetNames() {
    for (uint16_t i = 1; i < names.size(); ++i) numbers.emplace(names[i], i);
  }
};
FacetNames& facetNames() {
  static auto* names = new FacetNames;  // never destroyed: facets that go at exit still name themselves
  return *names;
}
uint16_t facetNumber(const char* name) {
  if (!name || !*name) return 0;
  FacetNames& t = facetNames();
  // Each variable names its facets with the same few literals: the number a literal's address had
  // last time, checked against the name, spares the lookup.
  uint16_t& seen = t.byAddress[(reinterpret_cast<uintptr_t>(name) >> 2) % std::size(t.byAddress)];
  if (seen && std::strcmp(t.names[seen], name) == 0) return seen;
  auto it = t.numbers.find(name);
  if (it == t.numbers.end()) {
    if (t.names.size() > UINT16_MAX) throw std::length_error("too many facet names");
    // Kept for the process: the name a library gave may go with the library.
    const char* kept = (new std::string(name))->c_str();
    t.names.push_back(kept);
    it = t.numbers.emplace(kept, static_cast<uint16_t>(t.names.size() - 1)).first;
  }
  return seen = it->second;
}
}  // namespace

QZ_VarParamProp::QZ_VarParamProp(ValueKind kind, QZ_VarParamProp* owner, const char* facet)
    : m_value(initialValue(kind)), m_kind(kind), m_facetName(facetNumber(facet)) {
  if (owner) m_ownerAt = facetDistance(owner, this);
}

QZ_VarParamProp::QZ_VarParamProp(ValueKind kind, HeldApart, const char* facet)
    : m_value(initialValue(kind)), m_kind(kind), m_facetName(facetNumber(facet)), m_heldApart(true) {}

const char* QZ_VarParamProp::FacetName() const { return facetNames().names[m_facetName]; }

QZ_VarParamProp* QZ_VarParamProp::FacetOwner() const {
  if (m_heldApart) return static_cast<const QZ_GeneralVarParamProp*>(this)->Owner();
  if (!m_ownerAt) return nullptr;
  return reinterpret_cast<QZ_VarParamProp*>(const_cast<char*>(reinterpret_cast<const char*>(this)) -
                                            size_t{m_ownerAt} * 8);
}

std::string QZ_VarParamProp::DisplayName() const {
  std::string out;
  appendDisplayName(out);
  return out;
}

void QZ_VarParamProp::appendDisplayName(std::string& out) const {
  if (const QZ_VarParamProp* owner = FacetOwner()) {
    owner->appendDisplayName(out);
    const char* facet = FacetName();
    out.append(1, '.').append(facet ? facet : "");
    return;
  }
  // An array element is named by its array and indices, as printed equations name it: Y("A").
  const std::string& name = PropertyName();
  if (!name.empty()) {
    out += name;
  } else if (const QZ_Containable* array = elementArray()) {
    out.append(array->PropertyName()).append(1, '(');
    appendElementLabel(out);
    out += ')';
  } else {
    out += "(unregistered)";
  }
}

bool QZ_VarParamProp::convert(const VXValue& in, VXValue& out, std::string* why) const {
  const uint16_t t = in.ValueType();
  auto refuse = [&]() {
    if (why) *why = std::string("a ") + tekmo::kindOfValue(in) + " value cannot go to a " +
                    tekmo::valueKindName(m_kind) + " property";
    return false;
  };
  switch (m_kind) {
    case ValueKind::None:
      out = in;
      return true;
    case ValueKind::Real:
      if (t != vt::Real && t != vt::Integer) return refuse();
      out.SetReal(in.Real());
      return true;
    case ValueKind::Integer:
      if (t == vt::Integer) {
        out = in;
        return true;
      }
      if (t == vt::Real) {
        const double x = in.Real();
        if (std::isfinite(x) && x == std::trunc(x) && x >= -2147483648.0 && x <= 2147483647.0) {
          out.SetInteger(static_cast<int>(x));
          return true;
        }
        if (why) *why = "the real " + in.Describe() + " is not an integer";
        return false;
      }
      return refuse();
    case ValueKind::Logical:
      if (t != vt::Logical && t != vt::Integer) return refuse();
      out.SetLogical(in.Logical());
      return true;
    case ValueKind::String:
      if (t != vt::String) return refuse();
      out = in;
      return true;
    case ValueKind::Spec:
      if (t != vt::Spec && t != vt::Integer) return refuse();
      out.SetSpec(static_cast<QZ_SpecType>(in.Integer()));
      return true;
    case ValueKind::StringSet:
      if (t == vt::Set || t == vt::StringSet) {
        out = in;  // a set of texts, or one of no kind yet, is taken as it is
        return true;
      }
      return refuse();
    case ValueKind::IntegerSet:
      // A set never holds an element twice, so an integer set is taken whole (adding its elements
      // one by one would be quadratic in its size).
      if (t == vt::IntegerSet) {
        out = in;
        return true;
      }
      if (t == vt::Set) {
        out = QZ_SetValue(vt::IntegerSet);
        return true;
      }
      return refuse();
  }
  return refuse();
}

bool QZ_VarParamProp::admits(const VXValue&, std::string*) const { return true; }

QZ_AssignStatus QZ_VarParamProp::Assign(QZ_Value* value) {
  // The event is filled in place; its name, a scalar's description and a fixed outcome are made
  // when the log is read (a run assigns thousands of values that nobody reads one by one).
  // A registered name stays until the property is registered again, which settles the log first;
  // any other name (an element's indices) is taken when the recorder settles. A registered
  // property's text or set value is described now, after its name and a zero in one kept text, so
  // that the event holds no texts of its own.
  auto record = [&](const VXValue* described) -> tekmo::Event& {
    tekmo::Recorder& recorder = tekmo::recorder();
    tekmo::Event& e = recorder.add(tekmo::EventKind::Assign);
    const QZ_VarParamProp* owner = FacetOwner();
    const QZ_VarParamProp& named = owner ? *owner : *this;
    e.object = &named;
    e.pending.facet = FacetName();
    e.pending.render = &renderAssign;
    const std::string& name = named.PropertyName();
    // A model that assigns into an element under it (or through a reference elsewhere) names the
    // target by its path from the model, as its equations do.
    const QZ_Containable* array = named.elementArray();
    const QZ_Container* in = (array ? *array : named).RegisteredIn();
    const auto* by = static_cast<const QZ_Containable*>(e.context);
    const QZ_Container* context = by ? by->AsContainer() : nullptr;
    if (context && in && in != context && !named.FacetOwner()) {
      const std::string path = tekmo::pathOf(named, context);
      e.pending.text = described ? keepNameAnd(path, described->Describe()) : recorder.keepOwnText(path);
      if (described) e.pending.valueType = described->ValueType();
    } else if (name.empty() || named.FacetOwner()) {
      e.pending.keep = &keepAssignedName;
    } else if (!described) {
      e.pending.text = keptRegisteredName(name);
    } else {
      e.pending.text = keepNameAnd(name, described->Describe());
      e.pending.valueType = described->ValueType();
    }
    return e;
  };
  if (!value) {
    record(nullptr).outcome = "error: no value";
    return QZ_ASSIGN_ERROR;
  }

  QZ_AssignStatus status = QZ_ASSIGN_OK;
  AssignOutcome outcome = kOutcomeAsText;
  bool unchanged = false;
  std::string why;
  const AssignOutcome beaten = m_userSet ? kOverriddenByUser
                               : value->HasContext() && m_libraryAssigned && value->A() < m_libraryA
                                   ? kOverriddenByA
                                   : kAccepted;
  if (beaten != kAccepted) {
    // Only whether it converts matters: the value stays.
    VXValue converted;
    if (!convert(*value, converted, &why)) {
      status = QZ_ASSIGN_ERROR;
    } else {
      outcome = beaten;
      status = QZ_ASSIGN_OVERRIDDEN;
    }
  } else if (!(unchanged = value->IsSet() && value->SameInOrder(m_value)) && !convert(*value, m_value, &why)) {
    // Straight into the value, whose texts and lists are reused: convert writes nothing when it refuses.
    // A set given what it holds (each pass assigns most sets again) keeps it: of the same kind, it
    // would convert to itself.
    status = QZ_ASSIGN_ERROR;
  } else {
    if (value->HasContext()) {
      m_libraryAssigned = true;
      m_libraryA = value->A();
    }
    outcome = kAccepted;
  }
  const bool scalar = isScalar(value->ValueType());
  tekmo::Event& e = record(scalar || value->ValueType() == vt::None ? nullptr : value);
  if (scalar) {
    e.pending.valueType = value->ValueType();
    const bool real = value->ValueType() == vt::Real;
    e.pending.integer = real ? 0 : value->Integer();
    e.pending.real = real ? value->Real() : 0.0;
  } else if (!e.pending.valueType) {
    e.valueKind = tekmo::kindOfValue(*value);
    e.detail = value->Describe();
  }
  e.hasContext = value->HasContext();
  e.b = value->B();
  e.a = value->A();
  e.stmt = value->Statement();
  e.pending.outcome = outcome;
  if (outcome == kOutcomeAsText) e.outcome = "error: " + why;
  if (status == QZ_ASSIGN_OK && !unchanged) noteValueChanged();
  return status;
}

void QZ_VarParamProp::SetCurrentValue(double x) {
  VXValue converted;
  std::string why;
  if (!convert(VXValue::FromReal(x), converted, &why)) {
    tekmo::recorder().error("SetCurrentValue", DisplayName() + ": " + why);
    return;
  }
  m_value = std::move(converted);
  noteValueChanged();
}

void QZ_VarParamProp::SetCurrentValue(const char* s) {
  VXValue converted;
  std::string why;
  if (!convert(VXValue::FromString(s), converted, &why)) {
    tekmo::recorder().error("SetCurrentValue", DisplayName() + ": " + why);
    return;
  }
  m_value = std::move(converted);
  noteValueChanged();
}

void QZ_VarParamProp::setDefault(const VXValue& value) {
  // A real to a real, as every variable's value, bounds and scale are: nothing to convert. Kept
  // small, so that it goes in line in the variables' defaults below, where the facets' class is
  // known and their reaction to a change is none.
  if (m_kind == ValueKind::Real && value.ValueType() == vt::Real) [[likely]] {
    m_value.SetReal(value.Real());
    noteValueChanged();
    return;
  }
  // Straight into the value: convert writes nothing when it refuses.
  const auto converted = [&]() __attribute__((noinline)) {
    std::string why;
    if (convert(value, m_value, &why)) return true;
    tekmo::recorder().error("InitializeSystemAttributes", DisplayName() + ": default " + value.Describe() + ": " + why);
    return false;
  };
  if (converted()) noteValueChanged();
}

bool QZ_VarParamProp::SetUserValue(const VXValue& value, std::string* error) {
  VXValue converted;
  std::string why;
  if (!convert(value, converted, &why) || !admits(converted, &why)) {
    if (error) *error = DisplayName() + ": " + why;
    tekmo::recorder().error("SetUserValue", DisplayName() + ": " + why);
    return false;
  }
  m_value = std::move(converted);
  m_userSet = true;
  m_read = false;
  tekmo::Event e;
  e.kind = tekmo::EventKind::Assign;
  const QZ_VarParamProp* owner = FacetOwner();
  e.object = owner ? static_cast<const void*>(owner) : this;
  // The user names a property by its whole path, so the record does too (a global structure's member
  // after the structure's name).
  e.name = tekmo::treePath(owner ? *owner : *this);
  if (const char* facet = FacetName()) e.facet = facet;
  e.valueKind = tekmo::kindOfValue(value);
  e.detail = value.Describe();
  e.outcome = "user";
  tekmo::recorder().record(std::move(e));
  noteValueChanged();
  return true;
}

bool QZ_VarParamProp::parseUserText(const char* text, VXValue& out, std::string* error) const {
  const std::string t = text ? text : "";
  std::string why;
  auto bad = [&](const std::string& reason) {
    if (error) *error = DisplayName() + ": " + tekmo::quoted(t) + " " + reason;
    return false;
  };
  switch (m_kind) {
    case ValueKind::Real: {
      double x = 0;
      if (!tekmo::parseReal(t, x, &why)) return bad(why);
      out = VXValue::FromReal(x);
      return true;
    }
    case ValueKind::Integer: {
      int x = 0;
      if (!tekmo::parseInteger(t, x, &why)) return bad(why);
      out = VXValue::FromInteger(x);
      return true;
    }
    case ValueKind::Spec: {
      // A specification by its name or its code.
      int x = 0;
      const bool number = tekmo::parseInteger(t, x);
      for (const QZ_SpecType spec : kSpecTypes) {
        if (tekmo::equalFolded(t, specWord(spec)) || (number && x == spec)) {
          out = VXValue::FromSpec(spec);
          return true;
        }
      }
      return bad("is not a specification: Free, Initial, Fixed or RateInitial (1, 2, 4, 8)");
    }
    case ValueKind::Logical: {
      if (tekmo::equalFolded(t, "true") || tekmo::equalFolded(t, "yes") || t == "1") {
        out = VXValue::FromLogical(true);
        return true;
      }
      if (tekmo::equalFolded(t, "false") || tekmo::equalFolded(t, "no") || t == "0") {
        out = VXValue::FromLogical(false);
        return true;
      }
      return bad("is not true or false");
    }
    case ValueKind::StringSet:
    case ValueKind::IntegerSet: {
      std::optional<std::string> twice;
      auto parsed = m_kind == ValueKind::StringSet ? QZ_SetValue::ParseStrings(t.c_str(), &why, &twice)
                                                   : QZ_SetValue::ParseIntegers(t.c_str(), &why, &twice);
      if (!parsed) {
        if (error) *error = DisplayName() + ": " + why;
        return false;
      }
      // A user names each element once, texts and integers alike: a repeated text would state the
      // element's rows twice, and a repeated number is a slip the set would keep silently.
      if (twice) return tekmo::fail(error, DisplayName() + " holds " + tekmo::shown(*twice) + " twice");
      out = *parsed;
      return true;
    }
    case ValueKind::String:
    case ValueKind::None:
      out = VXValue::FromString(t.c_str());
      return true;
  }
  return bad("cannot be set");
}

bool QZ_VarParamProp::SetUserText(const char* text, std::string* error) {
  VXValue value;
  return parseUserText(text, value, error) && SetUserValue(value, error);
}

bool QZ_VarParamProp::CheckUserText(const char* text, std::string* error) const {
  VXValue value, converted;
  std::string why;
  if (!parseUserText(text, value, error)) return false;
  if (convert(value, converted, &why) && admits(converted, &why)) return true;
  if (error) *error = DisplayName() + ": " + why;
  return false;
}

// ---- defaults -----------------------------------------------------------------------------------

QZ_Value* QZ_Type::QZ_DefaultVALUE() const {
  static QZ_Value v(0.0, 0u);
  return &v;
}
QZ_Value* QZ_Type::QZ_DefaultLOWER() const {
  static QZ_Value v(-1e30, 0u);
  return &v;
}
QZ_Value* QZ_Type::QZ_DefaultUPPER() const {
  static QZ_Value v(1e30, 0u);
  return &v;
}
QZ_Value* QZ_Type::QZ_DefaultSCALE() const {
  static QZ_Value v(1.0, 0u);
  return &v;
}
QZ_Value* QZ_Type::QZ_DefaultPHYSICALQUANTITY() const {
  static QZ_Value v("", 0u);
  return &v;
}
QZ_Value* QZ_Type::QZ_DefaultBASEUOMNAME() const {
  static QZ_Value v("", 0u);
  return &v;
}

namespace {
// The texts of the defaults, kept once for the process: a thousand variables of one type share them.
const std::string* internedText(const char* s) {
  static const std::string empty;
  if (!s || !*s) return &empty;
  static std::unordered_set<std::string> texts;
  return &*texts.emplace(s).first;
}
}  // namespace

QZ_GeneralVarParamProp::QZ_GeneralVarParamProp(QZ_VarParamProp* owner, const char* facet, ValueKind kind)
    : QZ_VarParamProp(kind, HeldApart{}, internedText(facet)->c_str()), m_of(owner) {}

struct QZ_VarParam::Quantity {
  std::string physicalQuantity, baseUnit;
  int pqRow = 0, pqCol = 0;
};

namespace {
std::string quantityKey(std::string_view pq, std::string_view unit, int row, int col) {
  std::string key;
  key.append(pq)
      .append(1, '\0')
      .append(unit)
      .append(1, '\0')
      .append(std::to_string(row))
      .append(1, ' ')
      .append(std::to_string(col));
  return key;
}
}  // namespace

uint16_t QZ_VarParam::quantityOf(const char* physicalQuantity, const char* baseUnit, int row, int col) {
  static auto* known = new std::unordered_map<std::string, uint16_t>{{quantityKey("", "", 0, 0), 0}};
  static uint16_t last = 0;
  const char* pqText = physicalQuantity ? physicalQuantity : "";
  const char* unitText = baseUnit ? baseUnit : "";
  auto& all = quantities();
  // The texts are compared where they are, without measuring them first: every variable asks.
  auto is = [&](const Quantity& q) {
    return q.pqRow == row && q.pqCol == col && std::strcmp(q.physicalQuantity.c_str(), pqText) == 0 &&
           std::strcmp(q.baseUnit.c_str(), unitText) == 0;
  };
  // Objects are made type by type: most ask for the quantity the one before had.
  if (is(*all[last])) return last;
  // The others mostly ask with the texts of a type met shortly before (a model makes a few types in
  // turn): the number those texts had, by where they lie, checked against them.
  struct Recent {
    const char* pq = nullptr;
    const char* unit = nullptr;
    uint16_t number = 0;
  };
  static Recent recent[32];
  Recent& r = recent[(reinterpret_cast<uintptr_t>(physicalQuantity) >> 3 ^
                      reinterpret_cast<uintptr_t>(baseUnit) >> 4) %
                     std::size(recent)];
  if (r.pq == physicalQuantity && r.unit == baseUnit && is(*all[r.number])) return last = r.number;
  r.pq = physicalQuantity;
  r.unit = baseUnit;
  const std::string_view pq = pqText, unit = unitText;
  std::string key = quantityKey(pq, unit, row, col);
  if (auto it = known->find(key); it != known->end()) return r.number = last = it->second;
  if (all.size() > UINT16_MAX) throw std::length_error("too many physical quantities");
  all.push_back(new Quantity{std::string(pq), std::string(unit), row, col});
  return r.number = last = (*known)[std::move(key)] = static_cast<uint16_t>(all.size() - 1);
}

// The quantities by number: a few dozen in a process, each kept for it.
std::vector<const QZ_VarParam::Quantity*>& QZ_VarParam::quantities() {
  // The first is what an object holds before its defaults: no quantity, no unit.
  static auto* all = new std::vector<const Quantity*>{new Quantity{}};
  return *all;
}

const QZ_VarParam::Quantity& QZ_VarParam::quantity() const { return *quantities()[m_quantity]; }

QZ_VarParam::QZ_VarParam(ValueKind kind) : QZ_Type(kind, nullptr, tekmo::HostFacet::None) {}

const std::string& QZ_VarParam::PhysicalQuantity() const { return quantity().physicalQuantity; }
const std::string& QZ_VarParam::BaseUnit() const { return quantity().baseUnit; }
int QZ_VarParam::PQRow() const { return quantity().pqRow; }
int QZ_VarParam::PQCol() const { return quantity().pqCol; }

namespace {
// What few variables have, held apart from all of them: the sub-properties asked for by name and
// time derivatives.
using Requested = std::vector<std::unique_ptr<QZ_GeneralVarParamProp>>;
std::unordered_map<const QZ_VarParam*, Requested>& requestedProperties() {
  static auto* held = new std::unordered_map<const QZ_VarParam*, Requested>;
  return *held;
}
std::unordered_map<const QZ_Variable*, std::unique_ptr<QZ_DerivativeVariable>>& derivatives() {
  static auto* held = new std::unordered_map<const QZ_Variable*, std::unique_ptr<QZ_DerivativeVariable>>;
  return *held;
}
}  // namespace

QZ_VarParam::~QZ_VarParam() {
  // Out of the table before they go: each settles the recorder, which may name them by this.
  if (m_requestedMade) auto held = requestedProperties().extract(this);
}

void QZ_VarParam::InitializeSystemAttributes() {
  const uint64_t call = ++g_initializeCalls;
  if (g_initializeFailAt != 0 && call == g_initializeFailAt) {
    g_initializeFailAt = 0;
    throw tekmo::HostError("injected failure in InitializeSystemAttributes");
  }
  if (m_initializeCount < 3) ++m_initializeCount;
  tekmo::Event& e = tekmo::recorder().add(tekmo::EventKind::InitializeSystemAttributes);
  e.object = this;
  e.pending.className = &tekmo::className(typeid(*this));
  e.pending.render = &renderClassName;
  // An event run within an operation on this object would be named from it.
  g_lastInitialized = e.context == this
                          ? Initialized{}
                          : Initialized{this, tekmo::recorder().size(), tekmo::recorder().report()};
  applyDefaults();
}

void QZ_VarParam::applyDefaults() {
  setDefault(*QZ_DefaultVALUE());
  m_quantity = quantityOf(QZ_DefaultPHYSICALQUANTITY()->String(), QZ_DefaultBASEUOMNAME()->String(),
                          QZ_PQRow(), QZ_PQCol());
}

const QZ_VarParam::FacetList& QZ_VarParam::facets() const {
  static const FacetList none;
  return none;
}

QZ_VarParam::FacetList QZ_VarParam::listOf(std::initializer_list<const QZ_VarParamProp*> members) const {
  FacetList list;
  for (const QZ_VarParamProp* member : members) {
    if (list.count == list.at.size()) throw std::logic_error("a variable has at most seven facets");
    list.at[list.count++] = facetDistance(this, member);
  }
  return list;
}

QZ_Containable* QZ_VarParam::FindProperty(const char* name) {
  if (!name) return nullptr;
  const FacetList& list = facets();
  for (size_t i = 0; i < list.count; ++i)
    if (tekmo::equalFolded(facet(i)->FacetName(), name)) return facet(i);
  if (m_requestedMade)
    for (auto& r : requestedProperties().at(this))
      if (tekmo::equalFolded(r->FacetName(), name)) return r.get();
  return nullptr;
}

QZ_Containable* QZ_VarParam::FindPropertyById(int id) {
  const int count = facets().count;
  if (id >= 1 && id <= count) return facet(static_cast<size_t>(id - 1));
  const int k = id - 1 - count;
  if (!m_requestedMade || k < 0) return nullptr;
  const Requested& requested = requestedProperties().at(this);
  if (k < static_cast<int>(requested.size())) return requested[static_cast<size_t>(k)].get();
  return nullptr;
}

void QZ_VarParam::PropertyNameToId(const char* name, int& id) {
  const FacetList& list = facets();
  for (size_t i = 0; name && i < list.count; ++i) {
    if (tekmo::equalFolded(facet(i)->FacetName(), name)) {
      id += static_cast<int>(i) + 1;
      return;
    }
  }
  id = -1;
}

QZ_VarParamProp* QZ_VarParam::GetProperty(const char* name, QZ_Value* defaultValue, int) {
  if (!name) return nullptr;
  Requested& requested = requestedProperties()[this];
  m_requestedMade = 1;
  for (auto& r : requested)
    if (tekmo::equalFolded(r->FacetName(), name)) return r.get();
  ValueKind kind = ValueKind::None;
  if (defaultValue) {
    if (defaultValue->IsSet())
      kind = defaultValue->IsStringSet() ? ValueKind::StringSet : ValueKind::IntegerSet;
  }
  auto prop = std::make_unique<QZ_GeneralVarParamProp>(this, name, kind);
  if (defaultValue) prop->setDefault(*defaultValue);
  requested.push_back(std::move(prop));
  return requested.back().get();
}

// ---- variables ----------------------------------------------------------------------------------

// Every element of an array of variables is one of these, so what they cost is held here: a facet's
// fields share the second word of its value.
static_assert(sizeof(QZ_RealVarParamProp) <= 32 && sizeof(QZ_VarParam) <= 40 &&
              sizeof(QZ_REALVARIABLE) <= 264);

QZ_DerivativeVariable::QZ_DerivativeVariable(QZ_Variable& of) : QZ_VarParam(ValueKind::Real), m_of(of) {
  setOwnName("$" + of.PropertyName());
}
QZ_DerivativeVariable::~QZ_DerivativeVariable() { tekmo::settleRecording(); }

QZ_Variable::QZ_Variable(ValueKind kind) : QZ_VarParam(kind) {}
const QZ_VarParam::FacetList& QZ_Variable::facets() const {
  static const FacetList list = listOf({&SPEC});
  return list;
}
QZ_Variable::~QZ_Variable() {
  // Out of the table before it goes: the derivative settles the recorder, which may name this.
  if (m_derivativeMade) auto held = derivatives().extract(this);
}

QZ_VarParam& QZ_Variable::DERIVATIVE() {
  std::unique_ptr<QZ_DerivativeVariable>& held = derivatives()[this];
  if (!held) held = std::make_unique<QZ_DerivativeVariable>(*this);
  m_derivativeMade = 1;
  return *held;
}

// Every element of an array of variables starts here: its seven facets are made in line, where each
// was a call of its own (the library's types initialise on their own, so that stays a call).
__attribute__((flatten)) QZ_REALVARIABLE::QZ_REALVARIABLE(bool init) : QZ_Variable(ValueKind::Real) {
  const auto initialize = [this]() __attribute__((noinline)) { InitializeSystemAttributes(); };
  if (init) initialize();
}

const QZ_VarParam::FacetList& QZ_REALVARIABLE::facets() const {
  static const FacetList list = listOf({&SPEC, &LOWER, &UPPER, &SCALE, &RECORD, &ISCONNECTED, &ISMATCHED});
  return list;
}

void QZ_REALVARIABLE::applyDefaults() {
  QZ_VarParam::applyDefaults();
  LOWER.setDefault(*QZ_DefaultLOWER());
  UPPER.setDefault(*QZ_DefaultUPPER());
  SCALE.setDefault(*QZ_DefaultSCALE());
}

// ---- parameters ---------------------------------------------------------------------------------

QZ_STRINGPARAMETER::QZ_STRINGPARAMETER(bool init) : QZ_VarParam(ValueKind::String) {
  if (init) InitializeSystemAttributes();
}

const QZ_VarParam::FacetList& QZ_STRINGPARAMETER::facets() const {
  static const FacetList list = listOf({&VALID});
  return list;
}

QZ_Value* QZ_STRINGPARAMETER::QZ_DefaultVALUE() const {
  static QZ_Value v("", 0u);
  return &v;
}

QZ_Value* QZ_STRINGPARAMETER::QZ_DefaultVALID() const {
  static QZ_StrSetValue none(static_cast<const char*>(nullptr));
  static QZ_Value v(none, 0u);
  return &v;
}

void QZ_STRINGPARAMETER::applyDefaults() {
  QZ_VarParam::applyDefaults();
  VALID.setDefault(*QZ_DefaultVALID());
}

bool QZ_STRINGPARAMETER::admits(const VXValue& converted, std::string* why) const {
  const VXValue& valid = VALID.fv();
  if (valid.SetSize() == 0 || valid.Contains(converted.String())) return true;
  if (why) {
    *why = tekmo::quoted(converted.String()) + " is not a valid value; valid values are ";
    for (int i = 0; i < valid.SetSize(); ++i) *why += (i ? ", " : "") + tekmo::quoted(valid.String(i));
  }
  return false;
}

QZ_INTEGERPARAMETER::QZ_INTEGERPARAMETER(bool init) : QZ_VarParam(ValueKind::Integer) {
  if (init) InitializeSystemAttributes();
}

const QZ_VarParam::FacetList& QZ_INTEGERPARAMETER::facets() const {
  static const FacetList list = listOf({&LOWER, &UPPER});
  return list;
}

QZ_Value* QZ_INTEGERPARAMETER::QZ_DefaultVALUE() const {
  static QZ_Value v(0, 0u);
  return &v;
}

bool QZ_INTEGERPARAMETER::admits(const VXValue& converted, std::string* why) const {
  // The library's type makes VALID on request; a type without one answers null.
  const auto* list = dynamic_cast<const QZ_VarParamProp*>(const_cast<QZ_INTEGERPARAMETER*>(this)->FindProperty("VALID"));
  const VXValue* valid = list ? &list->fv() : nullptr;
  if (!valid || !valid->IsSet() || valid->SetSize() == 0 || valid->Contains(converted.Integer())) return true;
  if (why) {
    constexpr int kShown = 10;
    *why = std::to_string(converted.Integer()) + " is not a valid value; valid values are ";
    for (int i = 0; i < valid->SetSize() && i < kShown; ++i)
      *why += (i ? ", " : "") + std::to_string(valid->Integer(i));
    if (valid->SetSize() > kShown) *why += " and " + std::to_string(valid->SetSize() - kShown) + " more";
  }
  return false;
}

void QZ_INTEGERPARAMETER::applyDefaults() {
  QZ_VarParam::applyDefaults();
  LOWER.setDefault(*QZ_DefaultLOWER());
  UPPER.setDefault(*QZ_DefaultUPPER());
}

QZ_REALPARAMETER::QZ_REALPARAMETER(bool init) : QZ_VarParam(ValueKind::Real) {
  if (init) InitializeSystemAttributes();
}

const QZ_VarParam::FacetList& QZ_REALPARAMETER::facets() const {
  static const FacetList list = listOf({&LOWER, &UPPER});
  return list;
}

void QZ_REALPARAMETER::applyDefaults() {
  QZ_VarParam::applyDefaults();
  LOWER.setDefault(*QZ_DefaultLOWER());
  UPPER.setDefault(*QZ_DefaultUPPER());
}

QZ_LOGICALPARAMETER::QZ_LOGICALPARAMETER(bool init) : QZ_VarParam(ValueKind::Logical) {
  if (init) InitializeSystemAttributes();
}

QZ_Value* QZ_LOGICALPARAMETER::QZ_DefaultVALUE() const {
  static QZ_Value v(false, 0u);
  return &v;
}

void QZ_LOGICALPARAMETER::applyDefaults() { QZ_VarParam::applyDefaults(); }

// ---- sets ---------------------------------------------------------------------------------------

QZ_Set::~QZ_Set() {
  // Arrays still indexed by this set forget it before it goes.
  auto observers = m_observers;
  for (QZ_SetObserver* o : observers)
    if (observes(o)) o->SetDestroyed(*this);
}

void QZ_Set::AddObserver(QZ_SetObserver* o) {
  if (std::find(m_observers.begin(), m_observers.end(), o) == m_observers.end()) m_observers.push_back(o);
}

void QZ_Set::RemoveObserver(QZ_SetObserver* o) { std::erase(m_observers, o); }

bool QZ_Set::observes(QZ_SetObserver* o) const {
  return std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end();
}

void QZ_Set::ReplaceContent(const VXValue& value) {
  // What it holds already: no copy, and nothing for the arrays over it to look at.
  if (value.SameInOrder(m_value)) return;
  VXValue converted;
  std::string why;
  if (!convert(value, converted, &why)) {
    tekmo::recorder().error("set content", DisplayName() + ": " + why);
    return;
  }
  if (converted.SameInOrder(m_value)) return;
  m_value = std::move(converted);
  noteValueChanged();
}

namespace {
uint64_t nextSetVersion() {
  static uint64_t last = 0;
  return ++last;
}
}  // namespace

QZ_Set::QZ_Set(ValueKind kind) : QZ_VarParam(kind), m_version(nextSetVersion()) {}

void QZ_Set::valueChanged() {
  m_version = nextSetVersion();
  // An observer may remove others while it runs (an array deleting elements that watch this set too).
  auto observers = m_observers;
  for (QZ_SetObserver* o : observers)
    if (observes(o)) o->SetChanged(*this);
}

void QZ_Set::applyDefaults() {
  // A set starts empty whatever the generic defaults say.
  m_version = nextSetVersion();
  m_value = QZ_SetValue(m_kind == ValueKind::StringSet ? vt::StringSet : vt::IntegerSet);
}

QZ_STRINGSET::QZ_STRINGSET(bool init) : QZ_Set(ValueKind::StringSet) {
  if (init) InitializeSystemAttributes();
}

QZ_INTEGERSET::QZ_INTEGERSET() : QZ_Set(ValueKind::IntegerSet) { InitializeSystemAttributes(); }
