// The host's procedure base: an object that names an external routine and its library, carries the
// packed arguments of one call site and supplies residual and derivative rows. The library's
// procedure engine derives from QZ_ProcedureType_F and reads and writes the protected fields below
// directly, so their names and widths are part of the interface.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "host/com.h"
#include "host/model.h"
#include "host/routines.h"
#include "host/values.h"

class QZ_VarParamProp;
class QZ_COMPONENTLISTNAME;
class QZ_StructureType;
class QZ_StructureTypeEx;

// The host's record of what a solver changed: a finite-difference column is computed only for a
// variable the controller includes, and every input a procedure writes back is reported to it.
class QZ_IncrementalUpdate {
 public:
  virtual ~QZ_IncrementalUpdate() = default;
  virtual bool IncludesVariable(QZ_VarParamProp* variable) = 0;
  virtual int NotifyValueChange(QZ_VarParamProp* variable, int how) = 0;
};

// The value of one constant argument. Keeps its own copy of a text: callers hand over the current
// element of a set iterator, which dies with the iterator.
class ConstProcValue {
 public:
  ConstProcValue() = default;
  ConstProcValue& operator=(double x);
  ConstProcValue& operator=(int x);
  ConstProcValue& operator=(const char* s);  // null reads as ""
  int Integer() const { return m_value.Integer(); }
  double Real() const { return m_value.Real(); }
  const char* String() const { return m_value.String(); }
  // Host side: the value with its kind (none until assigned), for the recorder and printers.
  const VXValue& Value() const { return m_value; }

 private:
  VXValue m_value;
};

namespace tekmo {

struct Event;

// One argument of a procedure call as the host sees it after the argument passes.
struct ProcedureArgument {
  bool output = false;
  bool constant = false;
  int typeCode = 0;
  VXValue value;                           // a constant's value
  std::vector<int64_t> dimensions;         // an array's sizes, first dimension first
  std::vector<QZ_VarParamProp*> elements;  // stored variable elements, first index fastest
};

// How the routines of one library expect their arguments. Asked once per procedure object.
struct RoutineLanguage {
  bool fortran = true;  // false: a string array takes one extra word per element
  int baseIndex = 1;    // added to every argument offset handed to the routine
};
// Sets the language of a library (name compared without regard to ASCII case); the default is
// RoutineLanguage{}. clearRoutineLanguages forgets every setting.
void setRoutineLanguage(const char* library, RoutineLanguage language);
void clearRoutineLanguages();

// The host's answers to the hooks a procedure class may hide with its own. All false unless a test or
// the host's user changes them.
struct ProcedureHostAnswers {
  bool returnsDerivatives = false;
  bool postsetInputs = false;
  bool alwaysCall = false;
  bool presetOutputs = false;
};
ProcedureHostAnswers& procedureHostAnswers();

// The update controller every procedure object answers with (null: none). Not owned.
void setUpdateController(QZ_IncrementalUpdate* controller);

struct Evaluation;
// The residual of output `sequence` (from 1) of a procedure, through its residual rows; what the
// evaluator uses for procedure equations once evaluateProcedureRows() installed it.
Evaluation procedureRowResidual(QZ_ProcedureType& procedure, int sequence);
void evaluateProcedureRows();

}  // namespace tekmo

class QZ_ProcedureType : public QZ_PtrVectorObject {
 public:
  // A procedure object starts with one reference, its creator's. The host's procedure equations and
  // its registered call add their own, so the object outlives the creator's Release.
  QZ_ProcedureType();
  ~QZ_ProcedureType() override;

  // Procedure objects live in memory from the host's allocator.
  static void* operator new(size_t size);
  static void* operator new(size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* block) noexcept;
  static void operator delete(void* block, const std::nothrow_t&) noexcept;

  // Types of routine call: 0 outputs, 1 pre-call, 2 post-call, 3 derivatives requested (made 4 or 0
  // before the routine sees it), 4 outputs and derivatives. LastCall(CallNone) answers whether no
  // successful call is on record (none yet, or the last one failed).
  enum CallType : int32_t {
    CallNone = -1,
    CallOutputs = 0,
    CallPre = 1,
    CallPost = 2,
    CallDerivatives = 3,
    CallOutputsAndDerivatives = 4,
  };

  virtual const char* RoutineName() const = 0;
  virtual const char* RoutineLibrary() const = 0;
  // The component list whose property-call bracket surrounds the routine call; null: none.
  virtual QZ_COMPONENTLISTNAME* ComponentListName() const { return nullptr; }
  // Derivative rows from *position on: per output element its own coefficient, then one value per
  // input solver variable. The procedure engine supplies them; the host's base has none and only
  // steps over the rows.
  virtual int ProcJacobian(double* values, int* position);
  // Residual rows from *position on, one per output element: output minus computed value.
  virtual int ProcResiduals(double* residuals, int* position);
  // Calls before and after a solution; the host's base has nothing to do.
  virtual int Precall(bool flag);
  virtual int Postcall(bool flag);

  // true for the counting object of SetUpEquations, false for the equation object of JacPattern;
  // k is fixed per class. Recorded as a Procedure event "SetMode" (flag the bool, number k, detail
  // routine@library); nothing is read back by the library.
  void SetMode(bool counting, int k);

  // Byte size of one value of a type code: 8 for 2, 3 and 4 (integers, reals), 40 for 5 (strings).
  static int TypeSize(int typeCode);
  // End of the counting pass: provides the work array of the given word count, the variable list for
  // the counted elements and m_outputCount.
  void FinalizeConstruction(int firstOutputWord, int words);

  // Class hooks with the host's answers; a class hides them with its own.
  static bool ReturnsDerivatives() { return tekmo::procedureHostAnswers().returnsDerivatives; }
  static bool PostsetInputs() { return tekmo::procedureHostAnswers().postsetInputs; }
  static bool AlwaysCall() { return tekmo::procedureHostAnswers().alwaysCall; }
  bool PresetOutputs() const { return tekmo::procedureHostAnswers().presetOutputs; }
  static void CreateDerivatives() {}
  static void NegateDerivatives() {}

  // True when the last successful call was of this type (CallNone: no successful call on record).
  bool LastCall(CallType type) const { return m_lastCall == type; }
  // Finds the routine (RoutineName in RoutineLibrary) and checks that it takes this interface level;
  // 0, or a negative tekmo::RoutineResult (recorded as an error) and no successful call on record.
  int EnsureCompatibleDLLLoaded(int level);
  // Entry points of the routine that EnsureCompatibleDLLLoaded found: the fourteen-argument form
  // (levels 1 and 2) and the sixteen-argument form (level 4); null when it has no such form.
  static QZ_Routine14 GetProcedureAddress(DLLFunction* routine);
  static QZ_Routine16 GetProcedure13Address(DLLFunction* routine);
  // The update controller the host set for procedures, or null.
  QZ_IncrementalUpdate* UpdateController() const;

  // Host side: what the host and its printers read of the object.
  CallType LastCallType() const { return m_lastCall; }
  bool IsCountingObject() const { return m_counting; }
  int ModeValue() const { return m_modeValue; }
  const double* WorkArray() const { return m_workArray; }
  int WorkWords() const { return m_workWords; }
  int FirstOutputWord() const { return m_firstOutputWord; }
  QZ_VarParamProp* const* Variables() const { return m_variables; }
  int32_t InputVariableCount() const { return m_inputVariableCount; }
  int32_t InputSolverVariableCount() const { return m_inputSolverVariableCount; }
  int64_t InputValueCount() const { return m_inputValueCount; }
  int64_t OutputValueCount() const { return m_outputValueCount; }
  int32_t OutputCount() const { return m_outputCount; }
  uint64_t DerivativeCount() const { return m_derivativeCount; }
  const double* RoutineDerivatives() const { return m_routineDerivatives; }
  const double* DerivativeValues() const { return m_derivativeValues; }
  // The call's arguments as the last pass handed them over; the procedure engine answers it.
  virtual std::vector<tekmo::ProcedureArgument> Arguments() const { return {}; }

 protected:
  // Records a fault of the call site (a broken argument list, a missing container) as an error
  // event naming the routine.
  void ReportError(const char* operation, const std::string& message) const;
  // A call whose outputs have no element states no equation, so no equation event describes it: it
  // is recorded as an EmptyProcedureCall event instead, the whole call in detail, the calling
  // equation's name (empty while counting) in name, the group in number, flag set while counting.
  void RecordCallWithoutEquations(int group, const char* name) const;

  // Judges a call: a negative status (the routine's failure) or, with checkOutputs, an output that is
  // not a finite number is a failure (a negative tekmo::RoutineResult, recorded as an error); a status
  // above 1 is a warning (1); else 0. A success puts the type on record, a failure clears the record
  // so that the next request calls again.
  int CheckIFailAndOutputs(int64_t status, CallType type, bool checkOutputs);

  // Array packers: take the argument's elements from m_variableCursor on (the product of the rank
  // sizes at dims), write each into its word where it differs and raise m_callNeeded on a change.
  bool PackIntegerArray(int64_t* words, int rank, const int64_t* dims);
  bool PackRealArray(double* words, int rank, const int64_t* dims);

  // Fields the template reads and writes, in the host's order.
  double* m_workArray = nullptr;  // 8-byte words, read as doubles, 64-bit integers or characters
  double* m_derivativeValues = nullptr;
  double* m_routineDerivatives = nullptr;
  double* m_passedReals = nullptr;
  int32_t m_passedInteger = 0;
  uint64_t m_derivativeCount = 0;
  DLLFunction* m_routine = nullptr;
  int64_t m_passedLong = 0;
  int32_t m_inputSolverVariableCount = 0;
  int32_t m_inputVariableCount = 0;
  int32_t m_outputCount = 0;
  int64_t m_inputValueCount = 0;
  int64_t m_outputValueCount = 0;
  QZ_VarParamProp** m_variables = nullptr;
  QZ_VarParamProp** m_variableCursor = nullptr;
  bool m_hostFlag = false;
  bool m_callNeeded = false;

 private:
  bool m_counting = false;
  CallType m_lastCall = CallNone;
  int m_modeValue = 0;
  int m_workWords = 0;
  int m_firstOutputWord = 0;
};

class QZ_ProcedureType_F : public QZ_ProcedureType {
 public:
  // Asked of the routine's library once; the same answer for the object's whole life.
  bool IsFortran() const { return Language().fortran; }
  int LanguageBaseIndex() const { return Language().baseIndex; }

 protected:
  QZ_ProcedureType_F() = default;
  // Writes a text into the 40-character field at `field`, blank-padded and cut at 40 characters; a
  // null text packs as "". Raises m_callNeeded when the field changes.
  bool PackStr(char* field, const char* text);
  // A string array: N 40-character fields from `field` on, then, for a routine that does not take
  // Fortran strings, N words with the length of each text.
  bool PackStringArray(char* field, int rank, const int64_t* dims);
  // false (end of the counting pass): provides m_routineDerivatives with m_derivativeCount entries,
  // one per output element and input value. true (after a call with derivatives): leaves the
  // routine's derivatives, negated, in m_derivativeValues, row by row over the input values; the
  // entries of a sixteen-argument routine go where its derivative pattern puts them.
  void HandleDerivatives(bool negate);
  // The derivative pattern a sixteen-argument routine was handed: the row and column (from 1) of each
  // of its m_derivativeCount derivatives. Kept by the caller for the object's life.
  void SetDerivativePattern(const int64_t* rows, const int64_t* columns) {
    m_patternRows = rows;
    m_patternColumns = columns;
  }

 private:
  const int64_t* m_patternRows = nullptr;
  const int64_t* m_patternColumns = nullptr;
  const tekmo::RoutineLanguage& Language() const;
  mutable bool m_languageKnown = false;
  mutable tekmo::RoutineLanguage m_language;
};

// The second interface of a procedure object, through which a calling model hands over the argument
// list and asks for the procedure's equations. The procedure engine implements all of it.
class QZ_DynamicProcExtensions {
 public:
  virtual void BeginArrayArgument() = 0;
  virtual void AddVariableArgument(QZ_VarParamProp* var) = 0;
  virtual void AddConstantArgument(double x) = 0;
  virtual void AddConstantArgument(QZ_IntegerSetIter& it) = 0;
  virtual void AddConstantArgument(int x) = 0;
  virtual void AddConstantArgument(QZ_StringSetIter& it) = 0;
  virtual void AddConstantArgument(const char* text) = 0;
  virtual void EndArgumentPass() = 0;
  virtual int64_t CountProcedureNonZeros(QZ_StructureType* container, int group, int& count) = 0;
  virtual int64_t CountProcedureNonZeros(QZ_ModelType* container, int group, int& count) = 0;
  virtual void AddProcedureEquations(int group, int site, int64_t*& p, int64_t*& q, int& count,
                                     QZ_StructureTypeEx* container, const char* name, int flag) = 0;
  virtual void AddProcedureEquations(int group, int site, int64_t*& p, int64_t*& q, int& count,
                                     QZ_ModelTypeEx* container, const char* name, int flag) = 0;
  virtual void AddArrayDimension(int size) = 0;
  virtual void AddArrayElement(QZ_VarParamProp* var) = 0;

 protected:
  QZ_DynamicProcExtensions() = default;
  ~QZ_DynamicProcExtensions() = default;
};

// The equation of one output element of a procedure call. Keeps the procedure alive (one reference)
// and its own copies of the calling equation's name and the suffix; the host names the equation
// name + suffix ("QZ_Eqn767[2_7]"). The host owns it once AddEquation has it (AddRef/Release).
//
// Each one is recorded as a Procedure event "equation": object the procedure, container the owner,
// name the equation's name, facet the suffix, stmt the sequence number, number the call-site
// identifier, direction the equation index, flag the flag, valueKind the class; the first equation
// of a call also carries the whole call in detail (class, routine@library, mode, inputs, outputs).
class QZ_ProcedureEquationType : public QZ_EquationType {
 public:
  QZ_ProcedureEquationType(QZ_ProcedureType* proc, int sequence, int site, QZ_Containable* owner,
                           const char* name, int index, int flag, const char* suffix);
  ~QZ_ProcedureEquationType() override;

  static void* operator new(size_t size);
  static void* operator new(size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* block) noexcept;
  static void operator delete(void* block, const std::nothrow_t&) noexcept;

  const char* EquationName() const override { return m_fullName.c_str(); }
  QZ_ProcedureType* Procedure() const { return m_proc; }
  int Sequence() const { return m_sequence; }  // from 1 over all output elements of the call
  int Site() const { return m_site; }
  QZ_Containable* Owner() const { return m_owner; }
  const std::string& CallingName() const { return m_name; }
  const std::string& Suffix() const { return m_suffix; }
  int Index() const { return m_index; }
  int Flag() const { return m_flag; }
  // The output element whose residual this equation is; null when the procedure has no such entry.
  QZ_VarParamProp* OutputElement() const;

 private:
  // The event texts (see the class comment), made when the recorder settles and when it is read.
  static void keepCall(tekmo::Event& e);
  static void render(tekmo::Event& e);
  QZ_ProcedureType* m_proc;
  int m_sequence, m_site;
  QZ_Containable* m_owner;
  std::string m_name, m_suffix, m_fullName;
  int m_index, m_flag;
};
