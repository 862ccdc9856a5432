// A container: a property that holds properties, in the order they were registered.
#pragma once
#include <vector>

#include "host/properties.h"

class QZ_Container : public QZ_Type {
 public:
  // Registered properties, in registration order.
  const std::vector<QZ_Containable*>& Properties() const { return m_properties; }
  // The registered property of that name (case-blind), or null.
  QZ_Containable* FindRegistered(const char* name) const;
  // The container this one is registered in or was created for (null for a root).
  QZ_Container* Parent() const { return m_parent; }
  void SetParent(QZ_Container* parent) { m_parent = parent; }

  // Fills an internal index set: pass 0 before the option block of ExecuteAssignments, 1 after it.
  // Arrays indexed by the set create and delete their elements to follow it.
  void InitialiseInternalIndexSet(QZ_Set& set, QZ_Value* value, int pass);

  // Host side: called by QZ_Containable registration.
  void AppendProperty(QZ_Containable* p) { m_properties.push_back(p); }

 protected:
  QZ_Container() : QZ_Type(tekmo::ValueKind::String) {}

 private:
  std::vector<QZ_Containable*> m_properties;
  QZ_Container* m_parent = nullptr;
};
