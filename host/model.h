// Models, structures and ports of the host: the operations the host calls on every object
// (SetDims, ExecuteAssignments, SetUpEquations, JacPattern), equation registration, and the
// expression interface through which an object states its equations in prefix order.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/components.h"
#include "host/container.h"
#include "host/port_settings.h"

// Operator codes of expressions, in prefix order: one row each in host/equations.def.
enum EOp : int {
#define EQ_OP(code, number, spelling, form, function, value) code = number,
#include "host/equations.def"
};

using qz_long = int32_t;  // the host's 32-bit "long" result of ExecuteAssignments

class QZ_ProcedureType;
class QZ_ModelType;
class QZ_GlobalStructureRefBase;

namespace tekmo {
class ModelEquations;  // what the host keeps of an object's registration and expressions
struct ModelEquationsDeleter {
  void operator()(ModelEquations* p) const;
};

// What the generic bases answer from ExecuteAssignments, SetUpEquations and JacPattern: 0 unless a
// test asks for something else (a negative count stands for a failure of the base).
struct BaseResults {
  qz_long assignments = 0;
  int equations = 0;
  int patterns = 0;
};
BaseResults& baseResults();
}  // namespace tekmo

// An equation object handed to the host (procedure equations); the host takes ownership.
class QZ_EquationType : public QZ_PtrVectorObject {
 public:
  ~QZ_EquationType() override = default;
  virtual const char* EquationName() const { return ""; }
};

// The expression interface. Positions are equation indices (the running count minus one).
class QZ_ModelExtensions {
 public:
  virtual void ResetExpressions() = 0;
  virtual void AddOp(EOp code, int pos) = 0;
  virtual void AddTerm(QZ_VarParam& var, int64_t*& p, int64_t*& q, int pos) = 0;
  virtual void AddTerm(const QZ_SetValue& set, int pos) = 0;
  virtual void AddTerm(const char* text, int pos) = 0;
  virtual void AddTerm(double x, int pos) = 0;
  virtual void AddTerm(int x, int pos) = 0;
  virtual void AddTerm(QZ_SpecType spec, int pos) = 0;
  virtual void AddTerm(QZ_IntegerSetIter& it, int64_t*& p, int64_t*& q, int pos) = 0;
  virtual void AddTerm(QZ_StringSetIter& it, int64_t*& p, int64_t*& q, int pos) = 0;
  virtual void AddCondExpress(int firstIndex, const char* name, int depth) = 0;
  virtual void EndCondExpress(int pos) = 0;
  virtual void AddProcExpression(QZ_ProcedureType* proc, int seq, int eqIndex, const char* name) = 0;

 protected:
  ~QZ_ModelExtensions() = default;
};

class QZ_ModelDiscontinuity {
 public:
  virtual bool HasDiscontinuity() { return false; }
  virtual void EventReset() {}

 protected:
  ~QZ_ModelDiscontinuity() = default;
};

class QZ_ModelExtensions2 {
 public:
  virtual int Evaluate2() { return 0; }

 protected:
  ~QZ_ModelExtensions2() = default;
};

// The host's model class: everything the host calls on an object, and equation registration.
class QZ_ModelType : public QZ_Container {
 public:
  ~QZ_ModelType() override;
  using QZ_Containable::AsModel;
  QZ_ModelType* AsModel() override { return this; }

  // The host's last group number; an object's groups are this plus fixed offsets.
  static int m_stLastGroup;
  // Nonzeros of procedure calls registered in SetUpEquations.
  int32_t m_procNonZeros = 0;

  // The component list (its value is the set of component names).
  QZ_COMPONENTLISTNAME ComponentList;

  // Operations the host calls, parent before child, in this order. The bodies here are those of
  // the generic bases: SetDims lets the component list follow the container's, the other three
  // answer tekmo::baseResults().
  virtual void SetDims();
  virtual qz_long ExecuteAssignments(int a, int b);
  virtual int SetUpEquations();
  virtual int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r);
  virtual int Residuals(double* residuals, int first, int count);
  virtual int Jacobian(double* values, int first, int count);
  virtual const char16_t* Script(const char16_t* name, int language);

  // The base's registration step, run before an object registers its own properties. The bases
  // register nothing of their own; the count lets a test see whether it ran.
  void Construct() { ++m_constructCalls; }
  int ConstructCalls() const { return m_constructCalls; }

  // What the base ExecuteAssignments received last (calls, a, b).
  int BaseAssignmentCalls() const { return m_baseAssignmentCalls; }
  int BaseA() const { return m_baseA; }
  int BaseB() const { return m_baseB; }

  // Host side: records the container this object lives in (an array element: the model owning the
  // array) and lets the component list follow that container's list.
  void LinkToParent(QZ_Container* parent);

  // Registration (SetUpEquations).
  void SetGroupLimits(int group);
  void AddNonZero(QZ_VarParam& var);
  void AddNonZero(QZ_SetIter& it);
  void AddConditional();
  int SetLocalEqnCount(int total);

  // Equations (JacPattern): opens equation number count and advances count.
  void AddEquation(const char* name, int& count, int group);
  void AddEquation(QZ_EquationType* eq, int& count, int group);

  // What the host recorded of this object's equations.
  tekmo::ModelEquations& Equations();

  // Records that a range of count elements (a text: the count as read), more than the host's set
  // bound, was not built for a statement of this object: once per object, count and report of the
  // recorder (a pass of the driver's assignments is one), however often its statements ask again
  // (the pass's calls, both halves of the equations).
  void RefuseRange(const std::string& count, const std::string& name, const std::string& detail);

  // Host side: a declared program (of assignments or equations) that ran on this object while the
  // driver noted reads, with what walks it again as a probe (see host/run/unread_settings.h). One entry per
  // program and self, the last call's a and b.
  struct ProgramRun {
    void (*probe)(const void* program, QZ_ModelType& model, void* self, int a, int b) = nullptr;
    const void* program = nullptr;
    void* self = nullptr;
    int a = 0, b = 0;
    bool assigns = false;  // a program of assignments: its walk notes the copies the run made
  };
  void NoteProgramRun(const ProgramRun& run);
  const std::vector<ProgramRun>& ProgramsRun() const { return m_programsRun; }

 protected:
  QZ_ModelType();
  // The (bool, container) constructors of the generic bases: record the container, and run
  // Construct when asked to register.
  QZ_ModelType(bool withProperties, QZ_Container* container);

 private:
  std::unique_ptr<tekmo::ModelEquations, tekmo::ModelEquationsDeleter> m_equations;
  int m_constructCalls = 0;
  int m_baseAssignmentCalls = 0;
  int m_baseA = 0, m_baseB = 0;
  bool m_linked = false;                                          // the component list follows the parent's
  std::vector<std::pair<std::string, uint64_t>> m_refusedRanges;  // what RefuseRange recorded, when
  std::vector<ProgramRun> m_programsRun;
};

// The expression interface of one object; the Ex classes of models, structures and ports carry it.
class QZ_ModelExtensionsImpl : public QZ_ModelExtensions {
 public:
  void ResetExpressions() override;
  void AddOp(EOp code, int pos) override;
  void AddTerm(QZ_VarParam& var, int64_t*& p, int64_t*& q, int pos) override;
  void AddTerm(const QZ_SetValue& set, int pos) override;
  void AddTerm(const char* text, int pos) override;
  void AddTerm(double x, int pos) override;
  void AddTerm(int x, int pos) override;
  void AddTerm(QZ_SpecType spec, int pos) override;
  void AddTerm(QZ_IntegerSetIter& it, int64_t*& p, int64_t*& q, int pos) override;
  void AddTerm(QZ_StringSetIter& it, int64_t*& p, int64_t*& q, int pos) override;
  void AddCondExpress(int firstIndex, const char* name, int depth) override;
  void EndCondExpress(int pos) override;
  void AddProcExpression(QZ_ProcedureType* proc, int seq, int eqIndex, const char* name) override;

 protected:
  explicit QZ_ModelExtensionsImpl(QZ_ModelType& model) : m_model(model) {}
  ~QZ_ModelExtensionsImpl() = default;
  // The host keeps the procedure alive (AddRef) and evaluates it; null: a call without outputs.
  void addProcCall(QZ_ProcedureType* proc, int group);

 private:
  QZ_ModelType& m_model;
};

class QZ_ModelTypeEx : public QZ_ModelType, public QZ_ModelExtensionsImpl, public QZ_ModelDiscontinuity {
 public:
  void AddProcCall(QZ_ProcedureType* proc, int group) { addProcCall(proc, group); }

 protected:
  QZ_ModelTypeEx() : QZ_ModelExtensionsImpl(static_cast<QZ_ModelType&>(*this)) {}
  QZ_ModelTypeEx(bool withProperties, QZ_Container* container)
      : QZ_ModelType(withProperties, container), QZ_ModelExtensionsImpl(static_cast<QZ_ModelType&>(*this)) {}
};

class QZ_ModelTypeEx2 : public QZ_ModelTypeEx, public QZ_ModelExtensions2 {
 protected:
  QZ_ModelTypeEx2() = default;
  QZ_ModelTypeEx2(bool withProperties, QZ_Container* container) : QZ_ModelTypeEx(withProperties, container) {}
};

// Structures: a structure's value is the name under which the flowsheet knows it ("" for none).
class QZ_StructureType : public QZ_ModelType {
 public:
  ~QZ_StructureType() override;
  const VXValue& v() { return m_value; }
  const VXValue& fv() const { return m_value; }
  // With a text: makes the global-structure reference this structure was last reached through
  // (by Dereference) name the structure of that text. Any other value goes to the structure itself.
  QZ_AssignStatus Assign(QZ_Value* value);

  // Host side: the name under which the flowsheet holds this structure.
  void SetFlowsheetName(const char* name) { m_value = VXValue::FromString(name); }
  // The reference this structure was last reached through, or null.
  QZ_GlobalStructureRefBase* ReachedThrough() const { return m_via; }
  // Whether a reference of the run named this structure while the model library ran.
  bool Referenced() const { return m_referenced; }

 protected:
  QZ_StructureType() = default;
  QZ_StructureType(bool withProperties, QZ_Container* container) : QZ_ModelType(withProperties, container) {}

 private:
  friend class QZ_GlobalStructureRefBase;
  QZ_GlobalStructureRefBase* m_via = nullptr;  // kept in step with the reference's own link
  bool m_referenced = false;
};

class QZ_StructureTypeEx : public QZ_StructureType,
                           public QZ_ModelExtensionsImpl,
                           public QZ_ModelDiscontinuity {
 public:
  void AddProcCall(QZ_ProcedureType* proc, int group) { addProcCall(proc, group); }

 protected:
  QZ_StructureTypeEx() : QZ_ModelExtensionsImpl(static_cast<QZ_ModelType&>(*this)) {}
  QZ_StructureTypeEx(bool withProperties, QZ_Container* container)
      : QZ_StructureType(withProperties, container),
        QZ_ModelExtensionsImpl(static_cast<QZ_ModelType&>(*this)) {}
};

// Ports: a direction, a host port type (1 material, 2 heat), the export state and a connected flag.
class QZ_PortType : public QZ_ModelType {
 public:
  void SetDirection(int direction) { m_port.setDirection(direction); }
  // The direction set on the port, else the one it was registered with.
  int Direction() const { return m_port.direction(RegisteredDirection()); }
  // Sets the type when code != 0; returns the type.
  int HostPortType(int code) { return m_port.setHostPortType(*this, code); }
  int HostPortType() const { return m_port.hostPortType(); }
  void UnsetIsToBeExported() { m_port.unsetExported(*this); }
  bool IsToBeExported() const { return m_port.exported(); }
  QZ_FalseLOGICALPARAMETER IsConnected;

  // Port enumeration: a plain port counts itself once. GetPort counts index down by one and returns
  // this port when it falls below 0, else null so that the caller goes on to the next port.
  virtual int PortCount(bool);
  virtual QZ_Type* GetPort(int& index, bool);
  virtual bool IsAMultiport() const { return false; }
  virtual void DumpStructure() {}
  // Sets and clears the connected flag.
  virtual void Connect();
  virtual void Disconnect();

 protected:
  QZ_PortType() = default;
  QZ_PortType(bool withProperties, QZ_Container* container) : QZ_ModelType(withProperties, container) {}

 private:
  tekmo::PortSettings m_port;
};

class QZ_PortTypeEx : public QZ_PortType, public QZ_ModelExtensionsImpl {
 protected:
  QZ_PortTypeEx() : QZ_ModelExtensionsImpl(static_cast<QZ_ModelType&>(*this)) {}
  QZ_PortTypeEx(bool withProperties, QZ_Container* container)
      : QZ_PortType(withProperties, container), QZ_ModelExtensionsImpl(static_cast<QZ_ModelType&>(*this)) {}
};
