#include "host/references.h"

#include <cstring>
#include <string_view>

#include "host/arrays.h"
#include "host/flowsheet.h"
#include "host/recorder.h"
#include "host/text.h"

namespace {

void recordResolution(const void* reference, const std::string& name, const void* target,
                      const std::string& how) {
  tekmo::Event e;
  e.kind = tekmo::EventKind::ResolveReference;
  e.object = reference;
  e.container = target;
  e.name = name;
  e.detail = how;
  e.outcome = "resolved";
  tekmo::recorder().record(std::move(e));
}

// A link's event, filled in place: the reference's name is kept as it is now, and the fixed texts
// are made when the log is read.
enum LinkHow : uint8_t { kLinkExisting = 1, kLinkMade, kLinkClass };

// Reads only the event, since the reference and target may be gone when the log is read. The class
// name can be held by pointer because className keeps its strings for the life of the process.
void renderLink(tekmo::Event& e) {
  e.name = tekmo::recorder().keptText(e.pending.text);
  switch (e.pending.outcome) {
    case kLinkExisting:
      e.detail = "existing";
      break;
    case kLinkMade:
      e.detail = "made";
      break;
    case kLinkClass:
      e.detail = *e.pending.className;
      break;
    default:
      break;
  }
  e.outcome = "resolved";
}

// Recorded as recordResolution records, with how one of LinkHow (kLinkClass: the target's class).
void recordLink(const void* reference, const std::string& name, const void* target, LinkHow how,
                const std::string* className = nullptr) {
  tekmo::Recorder& recorder = tekmo::recorder();
  const uint32_t text = recorder.keepOwnText(name);
  // The event handed out stays open for filling until the next one is recorded, so nothing may be
  // recorded between here and the last assignment.
  tekmo::Event& e = recorder.add(tekmo::EventKind::ResolveReference);
  e.object = reference;
  e.container = target;
  e.pending.text = text;
  e.pending.outcome = how;
  e.pending.className = className;
  // No keep function is set: the name was copied above, so settling has nothing to take from the
  // live reference.
  e.pending.render = &renderLink;
}

// Whether p is the kind of container an external reference asks for; an identifier the host does not
// know accepts anything.
bool isContainerKind(QZ_Containable* p, const char* id) {
  if (!id) return true;
  if (!std::strcmp(id, QZ_Matrix::QZ_ContainerId())) return dynamic_cast<QZ_Matrix*>(p) != nullptr;
  if (!std::strcmp(id, QZ_REALVARIABLE::QZ_ContainerId()))
    return dynamic_cast<QZ_REALVARIABLE*>(p) != nullptr;
  if (!std::strcmp(id, "IntegerParameter")) return dynamic_cast<QZ_INTEGERPARAMETER*>(p) != nullptr;
  if (!std::strcmp(id, "StringParameter")) return dynamic_cast<QZ_STRINGPARAMETER*>(p) != nullptr;
  if (!std::strcmp(id, "StringSet")) return dynamic_cast<QZ_STRINGSET*>(p) != nullptr;
  return true;
}

}  // namespace

// ---- external references ------------------------------------------------------------------------

QZ_ExternalBase* QZ_ExternalBase::AddProperty(QZ_Container* c, const char* name, const char* descr,
                                              int direction, bool flag) {
  registerIn(c, name, descr, direction, flag, "External");
  // The holder ExternalLink falls back on when RegisteredIn() gives none.
  m_container = c;
  return this;
}

// The cached target stands while the holder's parent and the flowsheet generation are unchanged. A
// failure is not cached as an answer: each later call searches again, and only its error message
// is held back.
QZ_Containable* QZ_ExternalBase::ExternalLink() {
  QZ_Container* holder = RegisteredIn() ? RegisteredIn() : m_container;
  const uint64_t generation = tekmo::flowsheet().Generation();
  QZ_Container* const from = holder ? holder->Parent() : nullptr;
  const bool sameKeys = from == m_linkedFrom && generation == m_linkedGeneration;
  if (m_link && holder && sameKeys) return m_link;
  m_link = nullptr;
  // The last failure is forgotten only when the keys change, so a repeat under the same keys can
  // be recognised below.
  if (!sameKeys) m_failure.clear();
  m_linkedFrom = from;
  m_linkedGeneration = generation;
  auto fail = [&](const std::string& why) -> QZ_Containable* {
    // One error per text and report: failing twice the same way in report 3 records one, and the
    // same failure in report 4 records it again.
    if (why != m_failure || m_failureReport != tekmo::recorder().report())
      tekmo::recorder().error("ExternalLink", "\"" + PropertyName() + "\": " + why);
    m_failure = why;
    m_failureReport = tekmo::recorder().report();
    return nullptr;
  };
  if (!holder) return fail("the reference is not registered in a model");
  QZ_Containable* found = nullptr;
  QZ_Container* where = holder;
  // The holder's own properties come first, then each parent's, so the nearest match hides those
  // further out. The reference skips itself, as its own name would match. The inner break leaves
  // one container, and the test of found ends the walk.
  for (; where && !found; where = where->Parent())
    for (QZ_Containable* p : where->Properties())
      if (p != this && tekmo::equalFolded(p->PropertyName(), PropertyName())) {
        found = p;
        break;
      }
  if (!found) return fail("no enclosing model has a property of that name");
  // A reference on the way stands for its own target.
  if (auto* external = dynamic_cast<QZ_ExternalBase*>(found))
    found = external->ExternalLink();
  else if (auto* global = dynamic_cast<QZ_GlobalBase*>(found))
    found = global->GlobalLink();
  // The inner link reports its own failure; this message adds that the present reference depended
  // on it.
  if (!found) return fail("the reference it leads to is not resolved");
  // The kind is tested on the final target, after references were followed, and before m_link is
  // set, so a refused object is never cached.
  if (!isContainerKind(found, TargetContainerId()))
    return fail(std::string("the property found is a ") + tekmo::className(typeid(*found)) + ", not a " +
                TargetContainerId());
  m_link = found;
  m_failure.clear();
  recordLink(this, PropertyName(), found, kLinkClass, &tekmo::className(typeid(*found)));
  return m_link;
}

namespace {
template <class T>
T& externalTarget(QZ_ExternalBase& reference, std::unique_ptr<T>& standIn) {
  if (auto* target = dynamic_cast<T*>(reference.ExternalLink())) return *target;
  // Reading through an unresolved reference must not crash; the error event is already recorded.
  if (!standIn) standIn = std::make_unique<T>(true);
  return *standIn;
}
}  // namespace

QZ_INTEGERPARAMETER& QZ_External<QZ_INTEGERPARAMETER>::operator*() {
  return externalTarget(*this, m_standIn);
}
QZ_STRINGPARAMETER& QZ_External<QZ_STRINGPARAMETER>::operator*() { return externalTarget(*this, m_standIn); }

// ---- flowsheet globals --------------------------------------------------------------------------

QZ_GlobalBase* QZ_GlobalBase::AddProperty(QZ_Container* c, const char* name, const char* descr, int direction,
                                          bool flag) {
  registerIn(c, name, descr, direction, flag, "Global");
  m_container = c;
  return this;
}

QZ_Type* QZ_GlobalBase::GlobalLink() {
  auto& sheet = tekmo::flowsheet();
  if (m_link && m_linkedGeneration == sheet.Generation()) return m_link;
  m_link = nullptr;
  if (PropertyName().empty()) {
    tekmo::recorder().error("GlobalLink", "a global reference without a name");
    return nullptr;
  }
  QZ_Type* global = sheet.FindGlobal(PropertyName().c_str());
  LinkHow how = kLinkExisting;
  if (!global) {
    const tekmo::Recorder& recorder = tekmo::recorder();
    // Taken before the object is made, so that events recorded during its construction count when
    // it is asked whether any named it.
    const size_t eventsBefore = recorder.size();
    const uint64_t reportBefore = recorder.report();
    QZ_Type* made = NewGlobalObject();
    global = sheet.AdoptGlobal(PropertyName().c_str(), made,
                               made && made->namedByNoEventSince(eventsBefore, reportBefore));
    how = kLinkMade;
  }
  if (!global) {
    tekmo::recorder().error("GlobalLink", "\"" + PropertyName() + "\": no object for the global (no memory)");
    return nullptr;
  }
  m_link = global;
  // The generation is read again here, after a possible adoption, so the link is stamped with the
  // value that holds now.
  m_linkedGeneration = sheet.Generation();
  recordLink(this, PropertyName(), global, how);
  return m_link;
}

// ---- global structures --------------------------------------------------------------------------

QZ_GlobalStructureRefBase::QZ_GlobalStructureRefBase(QZ_ModelType* model)
    : QZ_STRINGPARAMETER(true), m_model(model) {}

QZ_GlobalStructureRefBase::~QZ_GlobalStructureRefBase() {
  // Comes before the delete: the linked structure may be the placeholder itself, and link writes
  // to it. It also leaves no structure pointing back at this reference.
  link(nullptr);
  delete m_placeholderObject;
}

QZ_GlobalStructureRefBase* QZ_GlobalStructureRefBase::AddProperty(QZ_Container* c, const char* name,
                                                                  const char* descr, int direction,
                                                                  bool flag) {
  registerIn(c, name, descr, direction, flag, "GlobalStructureRef");
  return this;
}

void QZ_GlobalStructureRefBase::valueChanged() {
  QZ_STRINGPARAMETER::valueChanged();
  // A change of letter case alone, such as "Feed" to "FEED", is not counted as a structure change.
  if (tekmo::equalFolded(m_named, String())) return;
  m_named = String();
  ++tekmo::structureChanges();
}

QZ_StructureType* QZ_GlobalStructureRefBase::Dereference() {
  const std::string name = String();
  const uint64_t generation = tekmo::flowsheet().Generation();
  // The name is compared exactly here, so a change of case does resolve again. A placeholder
  // counts as resolved, which keeps a refusal from being recorded at each access; a null result is
  // tried again.
  if (!m_haveResolved || name != m_resolvedName || generation != m_resolvedGeneration) {
    m_resolved = resolve(name);
    m_haveResolved = m_resolved != nullptr;
    m_resolvedName = name;
    m_resolvedGeneration = generation;
  }
  // Done even for a cached result, because another reference to the same structure may have taken
  // over its m_via since.
  link(m_resolved);
  if (m_resolved && m_resolved != m_placeholder && tekmo::g_readNotes == tekmo::ReadNotes::Run)
    m_resolved->m_referenced = true;
  return m_resolved;
}

// Answers from the last Dereference without resolving anything. It is empty when the name or
// generation has moved on since, or when that resolution refused nothing.
std::string QZ_GlobalStructureRefBase::StandingRefusal() const {
  if (!m_haveResolved || String() != m_resolvedName ||
      tekmo::flowsheet().Generation() != m_resolvedGeneration)
    return {};
  return m_refusal;
}

QZ_StructureType* QZ_GlobalStructureRefBase::resolve(const std::string& name) {
  m_refusal.clear();
  auto refuse = [&](const std::string& why, bool missing = false) {
    // Said through the setting that named the structure, with the structures that would do: those the
    // setting can name (a name that lacks the text the setting's value follows is none of them).
    const std::string setting = SettingName();
    const std::string before = NamedAfter();
    std::string accepted, misnamed;
    for (const auto& [structureName, structure] : tekmo::flowsheet().Structures()) {
      if (!dynamic_cast<QZ_StructureType*>(structure) || !AcceptsStructure(structure)) continue;
      // With "Plant." before, "plant.S1" is listed as accepted, while "S1" can only become the
      // misnamed hint. A name shorter than the prefix yields a shorter piece and does not match.
      if (before.empty() || tekmo::equalFolded(std::string_view(structureName).substr(0, before.size()), before))
        accepted += (accepted.empty() ? "" : ", ") + tekmo::shown(structureName);
      else if (misnamed.empty())
        misnamed = structureName;
    }
    // Accepted structures are listed first. The hint to rename is given only when the name was not
    // found at all, not when it led to a structure of the wrong type.
    const std::string detail =
        why + (!accepted.empty() ? "; the structures it takes: " + accepted
               : missing && !misnamed.empty()
                   ? "; the structure " + tekmo::shown(misnamed) + " of a type it takes is named without " +
                         tekmo::shown(before) + ": name it " + tekmo::shown(name)
                   : ", and none it takes is there");
    m_refusal = setting + ": " + detail;
    tekmo::recorder().error(setting, detail);
    return placeholder();
  };
  // An empty name is no error: it resolves to the placeholder and leaves no refusal.
  if (name.empty()) {
    QZ_StructureType* p = placeholder();
    if (p) recordResolution(this, DisplayName(), p, "names no structure");
    return p;
  }
  QZ_ModelType* candidate = tekmo::flowsheet().FindStructure(name.c_str());
  if (!candidate) return refuse("the flowsheet has no global structure " + tekmo::shown(name), true);
  auto* structure = dynamic_cast<QZ_StructureType*>(candidate);
  if (!structure || !AcceptsStructure(candidate)) {
    // The type as the library exports it: its class without the library's prefix.
    std::string type = tekmo::className(typeid(*candidate));
    // Only a prefix at the very start is cut: "QZ_Tray" becomes "Tray".
    if (type.rfind("QZ_", 0) == 0) type.erase(0, 3);
    return refuse("the global structure " + tekmo::shown(name) + " is a " + type + ", which it does not take");
  }
  recordResolution(this, DisplayName(), structure, name);
  return structure;
}

QZ_StructureType* QZ_GlobalStructureRefBase::placeholder() {
  if (m_placeholder) return m_placeholder;
  if (!m_placeholderObject) m_placeholderObject = NewStructure();
  if (!m_placeholderObject) {
    tekmo::recorder().error("Dereference",
                            DisplayName() + ": no placeholder structure could be made (no memory)");
    return nullptr;
  }
  // m_placeholderObject keeps what NewStructure made, even if the cast fails, so the destructor
  // frees it and no second one is made.
  m_placeholder = dynamic_cast<QZ_StructureType*>(m_placeholderObject);
  if (!m_placeholder)
    tekmo::recorder().error("Dereference", DisplayName() + ": NewStructure made a " +
                                               tekmo::className(typeid(*m_placeholderObject)) +
                                               ", not a structure");
  return m_placeholder;
}

// Keeps m_last and the structure's m_via in step: each names the other or neither does.
void QZ_GlobalStructureRefBase::link(QZ_StructureType* target) {
  if (m_last == target) return;
  if (m_last) m_last->m_via = nullptr;
  m_last = target;
  if (!target) return;
  // A structure names one reference at a time. If A and then B link to S, A's m_last is cleared
  // and S's m_via becomes B; A's next link then passes the equality test above and takes S back.
  if (target->m_via) target->m_via->m_last = nullptr;
  target->m_via = this;
}
