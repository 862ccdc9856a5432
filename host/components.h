// Component lists: the ordered component names of a model, structure or port, and the named options
// of the list (each a list of texts, as the model reads them). An element's list follows its
// container's list (components and options) until the user sets it.
#pragma once
#include <map>
#include <string>

#include "host/properties.h"

class QZ_ComponentListOptionArray;

class QZ_ComponentListOption {
 public:
  // The option's value: its own when it was set on this list, else the value set on the nearest list
  // this one follows, else the empty set.
  const QZ_SetValue& v() const;
  // Host side: sets the option on this list.
  void Set(const QZ_SetValue& value);
  bool IsExplicit() const { return m_explicit; }
  // Host side: whether a model read the option, here or through a list that follows this one.
  bool WasRead() const { return m_read; }

 private:
  friend class QZ_ComponentListOptionArray;
  QZ_SetValue m_value;
  bool m_explicit = false;
  mutable bool m_read = false;
  const QZ_ComponentListOptionArray* m_array = nullptr;
  std::string m_key;
};

class QZ_ComponentListOptionArray {
 public:
  QZ_ComponentListOptionArray& operator*() { return *this; }
  // The option of that name (case-blind); made empty on first request.
  QZ_ComponentListOption& operator()(const char* name);
  // The option of that name held by this list itself, or null.
  const QZ_ComponentListOption* Find(const char* name) const;
  const std::map<std::string, QZ_ComponentListOption>& All() const { return m_options; }

 private:
  friend class QZ_ComponentListOption;
  friend class QZ_COMPONENTLISTNAME;
  std::map<std::string, QZ_ComponentListOption> m_options;  // keyed by the lower-cased name
  const QZ_ComponentListOptionArray* m_parent = nullptr;    // the options of the followed list
};

// The component list a model holds: its value is the set of component names (it is a QZ_STRINGSET).
class QZ_COMPONENTLISTNAME : public QZ_STRINGSET, private QZ_SetObserver {
 public:
  // Named for messages and events; a model holds its list without registering it.
  QZ_COMPONENTLISTNAME() : QZ_STRINGSET(true) { setOwnName("ComponentList"); }
  ~QZ_COMPONENTLISTNAME() override;
  QZ_COMPONENTLISTNAME& operator*() { return *this; }

  QZ_ComponentListOptionArray& Options() { return m_options; }
  // Brackets a call of an external property routine; calls must nest.
  void BeginPropertiesCall();
  void EndPropertiesCall();
  int OpenPropertiesCalls() const { return m_openCalls; }

  // Host side: takes the components and options of parent from now on, except what the user sets on
  // this list. Null stops following.
  void Follow(QZ_COMPONENTLISTNAME* parent);
  const QZ_COMPONENTLISTNAME* Following() const { return m_following; }

 private:
  void SetChanged(QZ_Set& set) override;
  void SetDestroyed(QZ_Set& set) override;

  QZ_ComponentListOptionArray m_options;
  QZ_COMPONENTLISTNAME* m_following = nullptr;
  int m_openCalls = 0;
};
