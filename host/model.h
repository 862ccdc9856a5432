// Models, structures and ports of the host: the operations the host calls on every object
// (SetDims, ExecuteAssignments, SetUpEquations, JacPattern), equation registration, and the
// expression interface through which an object states its equations in prefix order.
#pragma once
#include <cstdint>
#include <memory>

#include "host/components.h"
#include "host/container.h"

// Operator codes of expressions, in prefix order.
enum EOp : int {
  EOP_END_LIST = 0,  // closes a list
  EOP_TERM = 1,      // the equation is the single term that follows
  EOP_AND = 5,
  EOP_OR = 6,
  EOP_EQ = 8,
  EOP_GT = 9,
  EOP_GE = 10,
  EOP_LT = 12,
  EOP_NE = 13,
  EOP_NEGATE = 15,
  EOP_F17 = 17,  // one-operand operator of the host
  EOP_PLUS = 19,
  EOP_MINUS = 20,
  EOP_TIMES = 21,
  EOP_DIVIDE = 22,
  EOP_POWER = 24,
  EOP_F31 = 31,  // one-operand operator of the host
  EOP_SQRT = 35,
  EOP_EXP = 36,
  EOP_LN = 37,
  EOP_ABS = 39,
  EOP_SQUARE = 40,
  EOP_SIGMA = 44,    // sum of the terms up to EOP_END_LIST
  EOP_PRODUCT = 45,  // product of the terms up to EOP_END_LIST
  EOP_L46 = 46,      // list operator of the host
  EOP_L47 = 47,      // list operator of the host
  EOP_MAX = 98,
  EOP_MIN = 99,
};

using qz_long = int32_t;  // the host's 32-bit "long" result of ExecuteAssignments

class QZ_ProcedureType;
class QZ_ModelType;

namespace tekmo {
class ModelEquations;  // what the host keeps of an object's registration and expressions
struct ModelEquationsDeleter {
  void operator()(ModelEquations* p) const;
};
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

  // The host's last group number; an object's groups are this plus fixed offsets.
  static int m_stLastGroup;
  // Nonzeros of procedure calls registered in SetUpEquations.
  int32_t m_procNonZeros = 0;

  // The component list (its value is the set of component names).
  QZ_COMPONENTLISTNAME ComponentList;

  // Operations the host calls, parent before child, in this order.
  virtual void SetDims();
  virtual qz_long ExecuteAssignments(int a, int b);
  virtual int SetUpEquations();
  virtual int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r);
  virtual int Residuals(double* residuals, int first, int count);
  virtual int Jacobian(double* values, int first, int count);
  virtual const char16_t* Script(const char16_t* name, int language);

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

 protected:
  QZ_ModelType();

 private:
  std::unique_ptr<tekmo::ModelEquations, tekmo::ModelEquationsDeleter> m_equations;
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
};

class QZ_ModelTypeEx2 : public QZ_ModelTypeEx, public QZ_ModelExtensions2 {
 protected:
  QZ_ModelTypeEx2() = default;
};

// Structures: a structure's value is the name under which the flowsheet knows it.
class QZ_StructureType : public QZ_ModelType {
 public:
  const VXValue& v() { return m_value; }
  const VXValue& fv() const { return m_value; }
  // With a text: makes the reference this structure was reached through name that structure.
  QZ_AssignStatus Assign(QZ_Value* value);

 protected:
  QZ_StructureType() = default;
};

class QZ_StructureTypeEx : public QZ_StructureType, public QZ_ModelExtensionsImpl, public QZ_ModelDiscontinuity {
 public:
  void AddProcCall(QZ_ProcedureType* proc, int group) { addProcCall(proc, group); }

 protected:
  QZ_StructureTypeEx() : QZ_ModelExtensionsImpl(static_cast<QZ_ModelType&>(*this)) {}
};

// Ports: a direction, a host port type (1 material, 2 heat) and a connected flag.
class QZ_PortType : public QZ_ModelType {
 public:
  void SetDirection(int direction) { m_portDirection = direction; }
  int Direction() const { return m_portDirection; }
  int HostPortType(int code);  // sets the type when code != 0; returns the type
  int HostPortType() const { return m_hostPortType; }
  void UnsetIsToBeExported();
  bool IsToBeExported() const { return m_toBeExported; }
  QZ_FalseLOGICALPARAMETER IsConnected;

 protected:
  QZ_PortType() = default;

 private:
  int m_portDirection = 0;
  int m_hostPortType = 0;
  bool m_toBeExported = true;
};

class QZ_PortTypeEx : public QZ_PortType, public QZ_ModelExtensionsImpl {
 protected:
  QZ_PortTypeEx() : QZ_ModelExtensionsImpl(static_cast<QZ_ModelType&>(*this)) {}
};
