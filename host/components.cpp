/*
 * Resolves component options along a chain of followed lists and keeps a following list's
 * components in step with its parent. Follow links the two in different ways: component names are
 * copied and refreshed through set observation, while options are looked up through the parent
 * pointers at each read. A user value on the list therefore stops the copying of names but leaves
 * option lookup as it was.
 */
#include "host/components.h"

#include "host/recorder.h"
#include "host/text.h"

const QZ_SetValue& QZ_ComponentListOption::v() const {
  m_read = true;
  if (tekmo::g_readNotes == tekmo::ReadNotes::Probe) [[unlikely]]
    tekmo::noteProbedOption(m_key);
  if (m_explicit || !m_array) return m_value;
  // The nearest explicit setting wins. Find makes no entry on the lists passed, and the option
  // that supplies the value is marked read as well as this one.
  for (const QZ_ComponentListOptionArray* a = m_array->m_parent; a; a = a->m_parent) {
    const QZ_ComponentListOption* o = a->Find(m_key.c_str());
    if (o && o->m_explicit) {
      o->m_read = true;
      return o->m_value;
    }
  }
  return m_value;
}

void QZ_ComponentListOption::Set(const QZ_SetValue& value) {
  m_value = value;
  m_explicit = true;
}

QZ_ComponentListOption& QZ_ComponentListOptionArray::operator()(const char* name) {
  const std::string key = tekmo::lowerAscii(name ? name : "");
  auto [it, added] = m_options.try_emplace(key);
  if (added) {
    it->second.m_array = this;
    it->second.m_key = key;
  }
  return it->second;
}

const QZ_ComponentListOption* QZ_ComponentListOptionArray::Find(const char* name) const {
  auto it = m_options.find(tekmo::lowerAscii(name ? name : ""));
  return it == m_options.end() ? nullptr : &it->second;
}

QZ_COMPONENTLISTNAME::~QZ_COMPONENTLISTNAME() { Follow(nullptr); }

void QZ_COMPONENTLISTNAME::Follow(QZ_COMPONENTLISTNAME* parent) {
  // A parent whose own chain leads back here would make the walk in v() endless, so it is refused
  // and the list ends up following nothing.
  for (const QZ_COMPONENTLISTNAME* p = parent; p; p = p->m_following) {
    if (p != this) continue;
    tekmo::recorder().error("component list", "a list cannot follow itself");
    parent = nullptr;
    break;
  }
  if (parent == m_following) return;
  if (m_following) m_following->RemoveObserver(this);
  m_following = parent;
  m_options.m_parent = parent ? &parent->m_options : nullptr;
  if (!parent) return;
  parent->AddObserver(this);
  if (!IsUserValue()) ReplaceContent(parent->fv());
}

void QZ_COMPONENTLISTNAME::SetChanged(QZ_Set& set) {
  if (&set == m_following && !IsUserValue()) ReplaceContent(set.fv());
}

// Both links go together, since the option pointer leads into the same dying list; the components
// copied earlier stay.
void QZ_COMPONENTLISTNAME::SetDestroyed(QZ_Set& set) {
  if (&set != m_following) return;
  m_following = nullptr;
  m_options.m_parent = nullptr;
}

void QZ_COMPONENTLISTNAME::BeginPropertiesCall() {
  tekmo::Event e;
  e.kind = tekmo::EventKind::BeginPropertiesCall;
  e.object = this;
  e.number = ++m_openCalls;
  tekmo::recorder().record(std::move(e));
}

void QZ_COMPONENTLISTNAME::EndPropertiesCall() {
  if (m_openCalls == 0) {
    tekmo::recorder().error("EndPropertiesCall", "no properties call is open on this component list");
    return;
  }
  tekmo::Event e;
  e.kind = tekmo::EventKind::EndPropertiesCall;
  e.object = this;
  e.number = --m_openCalls;
  tekmo::recorder().record(std::move(e));
}
