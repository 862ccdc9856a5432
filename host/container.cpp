/*
 * Keeps a container's properties in registration order, with two caches built on demand: the
 * properties that can hold models, and an index by name. A new property drops the first cache but
 * is added to a name index already built; a removed one drops both. Events still waiting for their
 * texts are settled before a parent or name changes, because those texts can contain paths.
 */
#include "host/container.h"

#include <iterator>

#include "host/arrays.h"
#include "host/model.h"
#include "host/recorder.h"
#include "host/text.h"

QZ_Container::~QZ_Container() {
  tekmo::settleRecording();
  for (QZ_Containable* p : m_properties) p->containerGone();
}

void QZ_Container::SetParent(QZ_Container* parent) {
  if (parent != m_parent) tekmo::settleRecording();
  m_parent = parent;
}

const std::vector<QZ_Container::TreeProperty>& QZ_Container::TreeProperties() const {
  if (m_treeKnown) return m_tree;
  m_tree.clear();
  for (QZ_Containable* p : m_properties) {
    TreeProperty t{p, p->AsModel(), p->AsContainer(), p->AsMatrix()};
    if (t.model || t.container || t.array) m_tree.push_back(t);
  }
  m_treeKnown = true;
  return m_tree;
}

void QZ_Container::ForgetProperty(const QZ_Containable* p) {
  for (auto it = m_properties.rbegin(); it != m_properties.rend(); ++it) {
    if (*it == p) {
      // base() of a reverse iterator points one past its element, so the iterator is advanced once
      // to erase exactly the property found.
      m_properties.erase(std::next(it).base());
      m_treeKnown = false;
      m_namesKnown = false;
      return;
    }
  }
}

void QZ_Container::appended(QZ_Containable* p) {
  m_treeKnown = false;
  // A lookup between registrations (the flowsheet looks for a global before it makes it) must not
  // make the whole index again each time.
  if (m_namesKnown) m_byName.try_emplace(tekmo::lowerAscii(p->PropertyName()), p);
}

QZ_Containable* QZ_Container::FindRegistered(const char* name) const {
  if (!name) return nullptr;
  if (!m_namesKnown) {
    m_byName.clear();
    // try_emplace leaves an existing entry alone, so of "Feed" and "feed" the one registered first
    // is found, here as in appended().
    for (QZ_Containable* p : m_properties) m_byName.try_emplace(tekmo::lowerAscii(p->PropertyName()), p);
    m_namesKnown = true;
  }
  auto it = m_byName.find(tekmo::lowerAscii(name));
  return it == m_byName.end() ? nullptr : it->second;
}

void QZ_Container::adoptProperty(QZ_Containable* p, const char* name, bool namedByNoEvent) {
  if (!namedByNoEvent) tekmo::settleRecording();
  // p is about to take another name, so the index of the container it was registered in may hold a
  // stale key.
  if (QZ_Container* was = p->RegisteredIn()) was->Renaming();
  p->adoptedBy(this, name);
  m_properties.push_back(p);
  appended(p);
}

void QZ_Container::InitialiseInternalIndexSet(QZ_Set& set, QZ_Value* value, int pass) {
  tekmo::Event e;
  e.kind = tekmo::EventKind::InitialiseInternalIndexSet;
  e.object = &set;
  e.container = this;
  e.name = set.PropertyName();
  e.number = pass;
  // Without a value the attempt is still logged, and the set keeps its content.
  if (!value) {
    e.outcome = "error: no value";
    tekmo::recorder().record(std::move(e));
    return;
  }
  e.detail = value->Describe();
  e.hasContext = value->HasContext();
  e.b = value->B();
  e.a = value->A();
  e.stmt = value->Statement();
  // Recorded before the content changes, so the element events it causes follow it in the log.
  tekmo::recorder().record(std::move(e));
  set.ReplaceContent(*value);
}
