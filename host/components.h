// Component lists: the ordered component names of a model, structure or port, and the named options
// of the list ("SITES", "KBASE", "CHEMISTRY", ...). An element's list defaults to its container's.
#pragma once
#include <map>
#include <string>

#include "host/properties.h"

class QZ_ComponentListOption {
 public:
  // The option's value; an option the list does not have reads as the empty set.
  const QZ_SetValue& v() const { return m_value; }
  void Set(const QZ_SetValue& value) { m_value = value; }

 private:
  QZ_SetValue m_value;
};

class QZ_ComponentListOptionArray {
 public:
  QZ_ComponentListOptionArray& operator*() { return *this; }
  // The option of that name (case-blind); made empty on first request.
  QZ_ComponentListOption& operator()(const char* name);
  const std::map<std::string, QZ_ComponentListOption>& All() const { return m_options; }

 private:
  std::map<std::string, QZ_ComponentListOption> m_options;  // keyed by the lower-cased name
};

// The component list a model holds: its value is the set of component names (it is a QZ_STRINGSET).
class QZ_COMPONENTLISTNAME : public QZ_STRINGSET {
 public:
  QZ_COMPONENTLISTNAME() : QZ_STRINGSET(true) {}
  QZ_COMPONENTLISTNAME& operator*() { return *this; }

  QZ_ComponentListOptionArray& Options() { return m_options; }
  // Brackets a call of an external property routine; calls must nest.
  void BeginPropertiesCall();
  void EndPropertiesCall();
  int OpenPropertiesCalls() const { return m_openCalls; }

 private:
  QZ_ComponentListOptionArray m_options;
  int m_openCalls = 0;
};
