#include "host/container.h"

#include <iterator>

#include "host/arrays.h"
#include "host/model.h"
#include "host/recorder.h"
#include "host/text.h"

QZ_Container::~QZ_Container() {
  tekmo::settleRecording();
  for (QZ_Containable* p : m_properties) p->m_registeredIn = nullptr;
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
      m_properties.erase(std::next(it).base());
      m_treeKnown = false;
      return;
    }
  }
}

QZ_Containable* QZ_Container::FindRegistered(const char* name) const {
  if (!name) return nullptr;
  for (QZ_Containable* p : m_properties)
    if (tekmo::equalFolded(p->PropertyName(), name)) return p;
  return nullptr;
}

void QZ_Container::adoptProperty(QZ_Containable* p, const char* name) {
  tekmo::settleRecording();
  p->m_name = name ? name : "";
  p->m_registeredIn = this;
  m_properties.push_back(p);
  m_treeKnown = false;
}

void QZ_Container::InitialiseInternalIndexSet(QZ_Set& set, QZ_Value* value, int pass) {
  tekmo::Event e;
  e.kind = tekmo::EventKind::InitialiseInternalIndexSet;
  e.object = &set;
  e.container = this;
  e.name = set.PropertyName();
  e.number = pass;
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
