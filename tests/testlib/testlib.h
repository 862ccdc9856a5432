// A small model library for testing the host: a tank model shaped like the reactor (an option, a
// submodel element chosen by it, component and connection loops, a procedure call and a conditional
// block), its property submodel, and a model whose registration misses an item; the tank takes, when
// asked, what the tests of a run's budget need (Load). The equations are written directly against the
// host interface, statement by statement, as generated code does.
#pragma once
#include <string>
#include <vector>

#include "host/alloc.h"
#include "host/arrays.h"
#include "host/baselib.h"
#include "host/procedure.h"

namespace testlib {

// Heap objects of the library come from the host's allocator.
template <class T>
class Allocated : public T {
 public:
  using T::T;
  static void* operator new(size_t size) {
    if (void* block = MyAllocate(size)) return block;
    throw std::bad_alloc();
  }
  static void operator delete(void* block) noexcept { MyFree(block); }
};

// An array of elements made in CreateElement.
template <class Base, class Element>
class Array : public Base {
 public:
  QZ_Type* CreateElement() override { return new Element(true, nullptr); }
};

class Variable : public QZ_REALVARIABLE {
 public:
  Variable(bool, QZ_Container*) : QZ_REALVARIABLE(true) {}
  Variable() : QZ_REALVARIABLE(true) {}
};

// A procedure call site as the library's procedure template handles it: counting in SetUpEquations,
// one equation per output element in JacPattern.
class Procedure : public QZ_ProcedureType {
 public:
  struct Argument {
    QZ_VarParam* var = nullptr;  // null: the constant
    VXValue constant;
  };
  Procedure(bool counting, int mode, const char* routine, const char* library, std::vector<Argument> inputs,
            std::vector<QZ_VarParam*> outputs);
  const char* RoutineName() const override { return m_routine.c_str(); }
  const char* RoutineLibrary() const override { return m_library.c_str(); }
  std::vector<tekmo::ProcedureArgument> Arguments() const override;

  // SetGroupLimits on model, the count advanced by the outputs; returns the nonzeros.
  int64_t CountProcedureNonZeros(QZ_ModelType* model, int group, int& count);
  void AddProcedureEquations(int group, int site, int64_t*& p, int64_t*& q, int& count, QZ_ModelTypeEx* model,
                             const char* name, int flag);

 private:
  std::string m_routine, m_library;
  std::vector<Argument> m_inputs;
  std::vector<QZ_VarParam*> m_outputs;
};

// The property submodel chosen by the tank's option: temperature, pressure and mole fractions.
class QZ_PROPS : public QZ_GENERICMODEL {
 public:
  QZ_PROPS(bool withProperties, QZ_Container* owner);
  void SetDims() override;
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;

  Variable T, P;
  Array<QZ_BASE_S, Allocated<Variable>> Y;
};

class Port : public QZ_GENERICPORT {
 public:
  Port(bool withProperties, QZ_Container* owner);
  Variable F;
};

class Multiport : public QZ_MULTIPORT_BaseType {
 public:
  Multiport();
  QZ_PortType* CreateConnectionPort(const char* name, unsigned u) override;
  QZ_PortType* FindConnectionPort(const char* name) override;
  Array<QZ_BASE_S, Allocated<Port>> CONNECTION;
};

class Phases : public QZ_STRINGPARAMETER {
 public:
  Phases() : QZ_STRINGPARAMETER(false) { InitializeSystemAttributes(); }
  QZ_Value* QZ_DefaultVALUE() const override;
  QZ_Value* QZ_DefaultVALID() const override;
};

// What the tank's assignments take beside their own, for the tests of the run's budget: LOADSIZE MB
// in blocks through "malloc", "calloc", "realloc" (one block grown) or the host's "MyAllocate", each
// block written as it is taken and none through operator new; or, "Spin", LOADSIZE seconds of
// processor time spent without a block taken or a look at the run's time; "SpinPast", as "Spin" with
// the run's flag lowered wherever it is raised (a step whose look the alarm missed); "Fill" (malloc)
// and "FillLarge" (the host's allocateLarge), LOADSIZE MB in four large blocks taken before any is
// written, then each written through; "Untouched", one block of LOADSIZE MB of which only the first
// MB is written. LOADSIZE is taken up to 4000. "None", the default: nothing. TESTLIB_SPIN_AT_LOAD
// (seconds, in the environment) spends processor time as the library is loaded.
class Load : public QZ_STRINGPARAMETER {
 public:
  Load() : QZ_STRINGPARAMETER(false) { InitializeSystemAttributes(); }
  QZ_Value* QZ_DefaultVALUE() const override;
  QZ_Value* QZ_DefaultVALID() const override;
};

// The tank: the worked examples of the reactor's expressions and a few loops.
class QZ_TESTLIB : public QZ_GENERICMODEL {
 public:
  QZ_TESTLIB();
  void SetDims() override;
  qz_long ExecuteAssignments(int a, int b) override;
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;

  Phases VALIDPHASES;
  QZ_REALPARAMETER SOLMODE{true};
  Variable T, P, F_MAX, P_MIN, P_MAX, DEL_PL, DEL_PU, FV_OVER, QCUM, QCOOLCUM, F_IN;
  Array<QZ_BASE_S, Allocated<Variable>> Z;
  QZ_STRINGSET QZ_AV_SET1{true};
  Array<QZ_BASE_S, Allocated<Variable>> AV;
  QZ_INTEGERSET QZ_PVAP_SET1;
  Array<QZ_BASE_I, Allocated<QZ_PROPS>> PVAP;
  Multiport IN_F;
  Load LOAD;
  QZ_REALPARAMETER LOADSIZE{true};

  int m_groupBase = 0;
};

// Registers T for an equation that states T - P: the cross-check must see the missing P.
class QZ_MISMATCH : public QZ_GENERICMODEL {
 public:
  QZ_MISMATCH();
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;
  Variable T, P;
};

// A structure the flowsheet holds once and its models share: a global structure's type.
class QZ_STORE : public QZ_GENERICSTRUCTURE {
 public:
  QZ_STORE() : QZ_GENERICSTRUCTURE(false, nullptr) {
    Construct();
    T.AddProperty(this, "T", "Temperature", 0, false);
  }
  Variable T;
};

}  // namespace testlib
