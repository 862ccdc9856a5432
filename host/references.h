// References: to a property of the enclosing model (QZ_ExternalBase), to a flowsheet global
// (QZ_GlobalBase) and to a named global structure (QZ_GlobalStructureRefBase). The library derives
// one class per target type; the framework's own external references come complete.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "host/model.h"

// A property of the enclosing model, found by the reference's registered name. The search starts at
// the model the reference is registered in, skipping the reference itself, and goes up through the
// containers (an array element's container is the model owning the array); a reference found on the
// way is followed to its own target.
class QZ_ExternalBase : public QZ_NamedContainable {
 public:
  explicit QZ_ExternalBase(QZ_Container* container = nullptr) : m_container(container) {}

  QZ_ExternalBase* AddProperty(QZ_Container* c, const char* name, const char* descr, int direction,
                               bool flag);
  // The kind of container the target must be (QZ_Matrix::QZ_ContainerId, QZ_REALVARIABLE's, ...).
  virtual const char* TargetContainerId() const = 0;
  // The target, or null when the name is not found or names another kind: an error event says why,
  // once per report of the recorder while the same failure stands (every statement that reads the
  // reference asks again).
  QZ_Containable* ExternalLink();
  // Whether the last search for the target failed (a run that read it found none).
  bool LinkFailed() const { return !m_failure.empty(); }

 private:
  QZ_Container* m_container;
  QZ_Containable* m_link = nullptr;  // the resolved target, valid while the keys below hold
  QZ_Container* m_linkedFrom = nullptr;
  uint64_t m_linkedGeneration = 0;
  std::string m_failure;         // the failure last recorded, standing while the keys above hold
  uint64_t m_failureReport = 0;  // the recorder's report it was recorded in
};

// The framework's complete external references.
template <class T>
class QZ_External;

template <>
class QZ_External<QZ_INTEGERPARAMETER> : public QZ_ExternalBase {
 public:
  using target_type = QZ_INTEGERPARAMETER;
  const char* TargetContainerId() const override { return "IntegerParameter"; }
  // The target; a stand-in parameter (and an error event) when there is none.
  QZ_INTEGERPARAMETER& operator*();

 private:
  std::unique_ptr<QZ_INTEGERPARAMETER> m_standIn;
};

template <>
class QZ_External<QZ_STRINGPARAMETER> : public QZ_ExternalBase {
 public:
  using target_type = QZ_STRINGPARAMETER;
  const char* TargetContainerId() const override { return "StringParameter"; }
  QZ_STRINGPARAMETER& operator*();

 private:
  std::unique_ptr<QZ_STRINGPARAMETER> m_standIn;
};

template <>
class QZ_External<QZ_STRINGSET> : public QZ_ExternalBase {
 public:
  using target_type = QZ_STRINGSET;
  const char* TargetContainerId() const override { return "StringSet"; }
};

// A flowsheet global, found by the reference's registered name; made through NewGlobalObject when
// the flowsheet has none of that name yet. The flowsheet owns what NewGlobalObject returns.
class QZ_GlobalBase : public QZ_NamedContainable {
 public:
  explicit QZ_GlobalBase(QZ_Container* container = nullptr) : m_container(container) {}

  QZ_GlobalBase* AddProperty(QZ_Container* c, const char* name, const char* descr, int direction, bool flag);
  virtual QZ_Type* NewGlobalObject() = 0;
  // The global, or null (with an error event) when the reference has no name or no object was had.
  QZ_Type* GlobalLink();

 private:
  QZ_Container* m_container;
  QZ_Type* m_link = nullptr;
  uint64_t m_linkedGeneration = 0;
};

// A string parameter naming a global structure of the flowsheet. Dereference never gives null
// while storage lasts: a reference that names nothing, an unknown structure or one that
// AcceptsStructure refuses yields the reference's placeholder, made once by NewStructure, whose
// value is "".
class QZ_GlobalStructureRefBase : public QZ_STRINGPARAMETER {
 public:
  explicit QZ_GlobalStructureRefBase(QZ_ModelType* model = nullptr);
  ~QZ_GlobalStructureRefBase() override;
  const QZ_GlobalStructureRefBase* AsStructureRef() const override { return this; }

  QZ_GlobalStructureRefBase* AddProperty(QZ_Container* c, const char* name, const char* descr, int direction,
                                         bool flag);
  virtual QZ_ModelType* NewStructure() = 0;
  virtual bool AcceptsStructure(QZ_ModelType* candidate) = 0;
  virtual void RemoveActivityAndCancelDependencyForPropertiesControlledBy() {}

  QZ_StructureType* Dereference();
  // The placeholder, once made.
  QZ_StructureType* Placeholder() const { return m_placeholder; }
  // The error the last Dereference recorded when it gave the placeholder for a name the flowsheet
  // holds no accepted structure of, while that still stands (same name, same flowsheet): Dereference
  // records it once, and the driver reports it for every run that ends with it. "" otherwise.
  std::string StandingRefusal() const;
  // The setting a user names the structure by: the one the model library's rules give for this
  // reference (when its name is copied from another setting), else the reference itself. Defined
  // beside the rules (host/run/setting_rules.cpp).
  std::string SettingName() const;
  // The text the setting's value follows in the structure's name, by the same rules ("" for none).
  std::string NamedAfter() const;

 protected:
  // A reference that comes to name another structure changes what the arrays dimensioned over that
  // structure's sets should hold, so the driver runs SetDims and the assignments again.
  void valueChanged() override;

 private:
  friend class QZ_StructureType;
  QZ_StructureType* resolve(const std::string& name);
  QZ_StructureType* placeholder();
  void link(QZ_StructureType* target);

  QZ_ModelType* m_model;
  QZ_ModelType* m_placeholderObject = nullptr;  // owned
  QZ_StructureType* m_placeholder = nullptr;
  QZ_StructureType* m_last = nullptr;  // the structure whose m_via is this reference
  QZ_StructureType* m_resolved = nullptr;
  std::string m_resolvedName;
  uint64_t m_resolvedGeneration = 0;
  bool m_haveResolved = false;
  std::string m_refusal;  // what resolving m_resolvedName recorded as an error, or empty
  std::string m_named;    // the name as the last change of value left it
};
