// A container: a property that holds properties, in the order they were registered.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "host/properties.h"

class QZ_Matrix;
class QZ_ModelType;

class QZ_Container : public QZ_Type {
 public:
  using QZ_Containable::AsContainer;
  QZ_Container* AsContainer() override { return this; }
  // Registered properties, in registration order.
  const std::vector<QZ_Containable*>& Properties() const { return m_properties; }
  // The registered property of that name (case-blind), or null.
  QZ_Containable* FindRegistered(const char* name) const;
  // The container this one was created for (an array element: the model owning the array), else
  // the container it is registered in; null for a root.
  QZ_Container* Parent() const { return m_parent ? m_parent : RegisteredIn(); }
  void SetParent(QZ_Container* parent);

  // Fills an internal index set: pass 0 before the option block of ExecuteAssignments, 1 after it.
  // Arrays indexed by the set create and delete their elements to follow it.
  void InitialiseInternalIndexSet(QZ_Set& set, QZ_Value* value, int pass);

  // The registered properties that can hold models (models and ports, other containers, arrays), each
  // with what it is, in registration order: walks over the object tree go through these only. Kept
  // until the registrations change.
  struct TreeProperty {
    QZ_Containable* property;
    QZ_ModelType* model;      // or null
    QZ_Container* container;  // or null
    QZ_Matrix* array;         // or null
  };
  const std::vector<TreeProperty>& TreeProperties() const;

  // Host side: called by QZ_Containable registration.
  void AppendProperty(QZ_Containable* p) {
    m_properties.push_back(p);
    appended(p);
  }
  // Host side: a property registered here takes another name.
  void Renaming() { m_namesKnown = false; }
  // Host side: a registered property that is going away (members go last first, so look from the end).
  void ForgetProperty(const QZ_Containable* p);
  // Properties registered here from elsewhere forget this container when it goes first.
  ~QZ_Container() override;

 protected:
  QZ_Container() : QZ_Type(tekmo::ValueKind::String) {}
  // Holds p under name without a registration event (objects the host makes for itself). When no
  // event can name p yet (see QZ_Containable::namedByNoEventSince), its name changes no text.
  void adoptProperty(QZ_Containable* p, const char* name, bool namedByNoEvent = false);
  void clearProperties() {
    m_properties.clear();
    m_treeKnown = false;
    m_namesKnown = false;
  }

 private:
  void appended(QZ_Containable* p);

  std::vector<QZ_Containable*> m_properties;
  mutable std::vector<TreeProperty> m_tree;
  mutable bool m_treeKnown = false;
  // FindRegistered's index: the first property of each case-folded name. Made on the first lookup,
  // then kept up as properties come; made again after one goes or is renamed.
  mutable std::unordered_map<std::string, QZ_Containable*> m_byName;
  mutable bool m_namesKnown = false;
  QZ_Container* m_parent = nullptr;
};
