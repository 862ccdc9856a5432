// Property objects of the host: the containable base with its registration data, value-holding
// properties with the assignment precedence, facets, and the variable, parameter and set classes
// that the model library derives its types from.
#pragma once
#include <array>
#include <cassert>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/com.h"
#include "host/values.h"

class QZ_Container;
class QZ_DerivativeVariable;
class QZ_GlobalStructureRefBase;
class QZ_Matrix;
class QZ_ModelType;
class QZ_Set;
class QZ_VarParamProp;

namespace tekmo {
// Makes the n-th AddProperty from now (1 = the next) throw HostError; 0 switches it off.
void failAddPropertyNumber(uint64_t n);
// Makes the n-th InitializeSystemAttributes from now throw HostError; 0 switches it off.
void failInitializeNumber(uint64_t n);

struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Counts every creation and deletion of an array element, so the driver can repeat SetDims and
// ExecuteAssignments until the object tree stops changing.
uint64_t& structureChanges();

// Counts every change of a property's value, so that what was found by walking the tree can be
// reused only while nothing a walk reads (a set, an index, a condition) has changed.
uint64_t& valueChanges();

// Array elements alive now, in every array of the process.
int64_t& liveElements();

// What a property holds; an assigned value must be of a kind the property accepts.
enum class ValueKind : uint8_t { Real, Integer, Logical, String, Spec, StringSet, IntegerSet, None };
const char* valueKindName(ValueKind k);

// The host's own facets by their number in the process's table of facet names, which starts with
// them: every variable makes seven, and a number needs no lookup of its name. None: a property's
// own value.
enum class HostFacet : uint16_t {
  None = 0,
  Spec,
  Lower,
  Upper,
  Scale,
  Record,
  IsConnected,
  IsMatched,
  Valid
};

// Whether the reads of property values are noted now: the driver notes them while the model library
// runs (Run), so that a setting the run read nowhere can be told; Probe walks what a switch left out.
enum class ReadNotes : uint8_t { Off, Run, Probe };
extern ReadNotes g_readNotes;
// A read while probing (see host/run/unread_settings.h).
void noteProbedRead(const QZ_VarParamProp& property);
// How many tests of the library (see decl::Condition) or copies of a value (an assignment that hands
// a property's value on) are being read now, and the user's values the run read outside any
// (host/run/unchanging_values.h), noted while the library runs.
extern int g_testsReading;
void noteReadOutsideTests(const QZ_VarParamProp& property);
// A read of a component-list option (its name, lower case) while probing.
void noteProbedOption(const std::string& name);
}  // namespace tekmo

enum QZ_AssignStatus { QZ_ASSIGN_OK = 0, QZ_ASSIGN_OVERRIDDEN = 1, QZ_ASSIGN_ERROR = -1 };

enum QZ_Direction { QZ_DIRECTION_NONE = 0, QZ_DIRECTION_IN = 4, QZ_DIRECTION_OUT = 8 };

// Anything a container can hold: registration data and the solver question.
class QZ_Containable : public QZ_Update {
 public:
  // A property that goes leaves the list of the container it was registered in.
  ~QZ_Containable() override;
  virtual bool IsSolverVariable() const { return false; }

  // What this object is, for the host's walks over trees and paths. A dynamic_cast that fails walks
  // the object's whole class chain and compares type names across libraries, for every object of
  // every walk; these answer in one call.
  virtual QZ_Container* AsContainer() { return nullptr; }
  virtual QZ_ModelType* AsModel() { return nullptr; }
  virtual QZ_Matrix* AsMatrix() { return nullptr; }
  virtual const QZ_VarParamProp* AsProperty() const { return nullptr; }
  virtual const QZ_DerivativeVariable* AsDerivative() const { return nullptr; }
  virtual const QZ_GlobalStructureRefBase* AsStructureRef() const { return nullptr; }
  const QZ_Container* AsContainer() const { return const_cast<QZ_Containable*>(this)->AsContainer(); }
  const QZ_ModelType* AsModel() const { return const_cast<QZ_Containable*>(this)->AsModel(); }
  const QZ_Matrix* AsMatrix() const { return const_cast<QZ_Containable*>(this)->AsMatrix(); }

  const std::string& PropertyName() const;
  const std::optional<std::string>& Description() const;
  int RegisteredDirection() const;
  QZ_Container* RegisteredIn() const;
  bool IsRegistered() const { return RegisteredIn() != nullptr; }

  // Where an array element sits: its array, and what writes its indices as they print (1, "A", 1,
  // "A"). The array keeps one for each element it makes and writes the indices from the index it
  // keeps, only when a name is printed, so no element has a label text of its own.
  struct ElementPlace {
    const QZ_Containable* array = nullptr;
    void (*label)(const ElementPlace& place, std::string& out) = nullptr;
  };
  // Host side: an array element's place for printed names, ARRAY(indices), given as a text.
  void setElementLabel(const QZ_Containable* array, std::string indices);
  // The same with a place the array keeps for as long as the element lives.
  void setElementPlace(const ElementPlace* place);
  // The same for an element its array has just made, given the recorder's size and report from
  // before it was made: when nothing recorded since can name the element, nothing is settled.
  void setNewElementPlace(const ElementPlace* place, size_t eventsBefore, uint64_t reportBefore);
  // Whether no event recorded since the recorder held eventsBefore events (in report reportBefore)
  // can name this object, made since and not named yet.
  bool namedByNoEventSince(size_t eventsBefore, uint64_t reportBefore) const;
  // Host side: names a member that no container registers (a port's connection flag, a multiport's
  // connection set) by the path of the object that holds it, so that the records of what is assigned
  // to it say whose it is.
  void nameAsMemberOf(const QZ_Containable& holder, const char* member);
  std::string elementLabel() const;
  void appendElementLabel(std::string& out) const;
  const QZ_Containable* elementArray() const;
  // Whether the object's place is this one (an array asks of its element and the item it keeps).
  bool placedAt(const ElementPlace* at) const { return place() == at; }

 protected:
  friend class QZ_Container;  // the flowsheet names the globals it holds without a registration event

  // Records the registration, appends this object to the container's property list. Throws
  // tekmo::HostError when fault injection says so (before anything is changed).
  void registerIn(QZ_Container* c, const char* name, const char* descr, int direction, bool flag,
                  const char* form);
  // Names an object that no container registers (a derivative, a model's component list).
  void setOwnName(std::string name);

  // The a of the last library assignment a property took (see QZ_VarParamProp). Held here, first,
  // as it fills the tail of the base: every facet and element pays for its fields.
  uint32_t m_libraryA = 0;

  // The word that names the object: its registration (owned, low bit clear) or the place its array
  // keeps for it (low bit set). Facets are named by their owner and have none, so the classes that
  // may be registered or placed hold it: every variable carries seven facets.
  virtual uintptr_t* namingWord() { return nullptr; }
  // For those classes' destructors, while the word is still theirs: leaves the container and frees
  // the registration.
  void forgetNaming();

 private:
  // What registration gives, held apart: most objects (facets, array elements) are never registered.
  struct Registration;
  Registration* registrationRecord() const;
  const ElementPlace* place() const;
  Registration& registration();
  // For the container: names the object and places it in c, without an event; or forgets c.
  void adoptedBy(QZ_Container* c, const char* name);
  void containerGone();
  static const std::string& emptyText();
  uintptr_t naming() const {
    const uintptr_t* w = const_cast<QZ_Containable*>(this)->namingWord();
    return w ? *w : 0;
  }
  // The word to write; an object without one cannot be registered, named or placed.
  uintptr_t& namingToWrite();
};

// A containable that may be registered and is not a property (a reference): holds its naming word.
class QZ_NamedContainable : public QZ_Containable {
 public:
  ~QZ_NamedContainable() override { forgetNaming(); }

 protected:
  uintptr_t* namingWord() override { return &m_naming; }

 private:
  uintptr_t m_naming = 0;
};

// A property with a value. Library assignments carry the context (b, a, statement): a value the
// user set beats every library assignment; among library assignments the larger a wins, ties go to
// the later one. A value without context (a run-time write) replaces any non-user value.
class QZ_VarParamProp : public QZ_Containable {
 public:
  ~QZ_VarParamProp() override;
  const QZ_VarParamProp* AsProperty() const override { return this; }
  QZ_AssignStatus Assign(QZ_Value* value);
  void SetCurrentValue(double x);
  void SetCurrentValue(const char* s);
  bool IsDefaultAssignment() const { return !m_userSet; }

  double Real() const { return noteRead().m_value.Real(); }
  int Integer() const { return noteRead().m_value.Integer(); }
  const char* String() const { return noteRead().m_value.String(); }
  bool Logical() const { return noteRead().m_value.Logical(); }
  const VXValue& v() { return noteRead().m_value; }
  const VXValue& fv() const { return noteRead().m_value; }
  // Notes that the run read the value (see tekmo::ReadNotes); a read that goes round the accessors
  // (an equation's term) says so through this.
  const QZ_VarParamProp& noteRead() const {
    if (tekmo::g_readNotes == tekmo::ReadNotes::Run) {
      m_read = true;
      if (m_userSet && tekmo::g_testsReading == 0) [[unlikely]]
        tekmo::noteReadOutsideTests(*this);
    } else if (tekmo::g_readNotes == tekmo::ReadNotes::Probe) [[unlikely]]
      tekmo::noteProbedRead(*this);
    return *this;
  }
  // Whether the run read the value since the user last set it.
  bool WasRead() const { return m_read; }

  tekmo::ValueKind Kind() const { return m_kind; }
  const char* FacetName() const;  // null: own value
  QZ_VarParamProp* FacetOwner() const;

  // Host side: a value the user sets. Checks the kind (and, for an option, its valid list); on
  // failure nothing changes and *error says why.
  bool SetUserValue(const VXValue& value, std::string* error);
  // Host side: parses text by the property's kind, then SetUserValue.
  bool SetUserText(const char* text, std::string* error);
  // Host side: whether SetUserText would take the text now, without changing anything.
  bool CheckUserText(const char* text, std::string* error) const;
  bool IsUserValue() const { return m_userSet; }
  // Host side: holds held in place of the value, and the value in held, noting no change and no
  // read: a probe asks what a test makes of another value, and exchanges them back.
  void ExchangeHeld(VXValue& held) noexcept { std::swap(m_value, held); }

  // The name used in messages and events: the property's name, or owner.FACET for a facet.
  std::string DisplayName() const;
  void appendDisplayName(std::string& out) const;

 protected:
  // A facet is a member of its owner (found again from its distance to it) and named by a literal.
  explicit QZ_VarParamProp(tekmo::ValueKind kind, QZ_VarParamProp* owner = nullptr,
                           const char* facet = nullptr);
  // Made in place: every variable makes seven, and each was a call of its own.
  QZ_VarParamProp(tekmo::ValueKind kind, QZ_VarParamProp* owner, tekmo::HostFacet facet)
      : m_value(initialValue(kind)), m_kind(kind), m_facetName(static_cast<uint16_t>(facet)) {
    if (owner) m_ownerAt = facetDistance(owner, this);
  }
  // A facet held apart from its owner (QZ_GeneralVarParamProp keeps the owner).
  struct HeldApart {};
  QZ_VarParamProp(tekmo::ValueKind kind, HeldApart, const char* facet);

  // A property's value before any default: a number of its kind, zero (a specification: free).
  static VXValue initialValue(tekmo::ValueKind kind) {
    switch (kind) {
      case tekmo::ValueKind::Real:
        return VXValue::FromReal(0.0);
      case tekmo::ValueKind::Integer:
        return VXValue::FromInteger(0);
      case tekmo::ValueKind::Logical:
        return VXValue::FromLogical(false);
      case tekmo::ValueKind::Spec:
        return VXValue::FromSpec(QZ_SPEC_FREE);
      default:
        return initialHeld(kind);
    }
  }
  // The same for a text, a set or no kind.
  static VXValue initialHeld(tekmo::ValueKind kind);
  // Where a facet lies in its owner, in eights of bytes: what the facet and its owner's class keep.
  static uint8_t facetDistance(const void* owner, const void* facet) {
    const auto at = static_cast<const char*>(facet) - static_cast<const char*>(owner);
    if (at <= 0 || at % 8 != 0 || at / 8 > UINT8_MAX) facetOutside();
    return static_cast<uint8_t>(at / 8);
  }
  [[noreturn]] static void facetOutside();

  // Reads a user's text by the property's kind; false (with a reason) when it cannot.
  bool parseUserText(const char* text, VXValue& out, std::string* error) const;
  // Converts a value to this property's kind; false (with a reason, out untouched) when it cannot.
  bool convert(const VXValue& in, VXValue& out, std::string* why) const;
  // A user value must pass this too (options check their valid list).
  virtual bool admits(const VXValue& converted, std::string* why) const;
  // Called after the value changed (sets tell the arrays that index over them).
  virtual void valueChanged() {}
  // Every change of the value goes through here: the host counts it, then the property reacts.
  void noteValueChanged() {
    ++tekmo::valueChanges();
    valueChanged();
  }
  // Sets the value from a type default: no precedence, no event.
  void setDefault(const VXValue& value);

  // Every element carries a variable with seven facets, each of these: what follows the value fills
  // the rest of its second word. A facet knows its owner by its distance from it, in eights of bytes,
  // and its name by a number in the process's table of facet names (0: not a facet).
  [[no_unique_address]] VXValue m_value;
  tekmo::ValueKind m_kind;
  uint16_t m_facetName = 0;
  uint8_t m_ownerAt = 0;
  bool m_userSet : 1 = false;
  bool m_libraryAssigned : 1 = false;
  bool m_heldApart : 1 = false;
  // A variable's flags (see QZ_VarParam), held in this byte so that a variable is no larger than its
  // base. Few variables have sub-properties asked for by name or a time derivative: both are held
  // apart (see properties.cpp), and these say whether there are any.
  bool m_requestedMade : 1 = false;
  bool m_derivativeMade : 1 = false;
  uint8_t m_initializeCount : 2 = 0;  // stops at its largest value
  mutable bool m_read : 1 = false;    // see noteRead
};

// A facet of a property (LOWER, UPPER, SCALE, SPEC, RECORD, ISCONNECTED, ISMATCHED, VALID).
class QZ_RealVarParamProp : public QZ_VarParamProp {
 public:
  QZ_RealVarParamProp(QZ_VarParamProp* owner, const char* facet)
      : QZ_VarParamProp(tekmo::ValueKind::Real, owner, facet) {}
  QZ_RealVarParamProp(QZ_VarParamProp* owner, tekmo::HostFacet facet)
      : QZ_VarParamProp(tekmo::ValueKind::Real, owner, facet) {}
  using QZ_VarParamProp::setDefault;
};
class QZ_LogicalVarParamProp : public QZ_VarParamProp {
 public:
  QZ_LogicalVarParamProp(QZ_VarParamProp* owner, const char* facet)
      : QZ_VarParamProp(tekmo::ValueKind::Logical, owner, facet) {}
  QZ_LogicalVarParamProp(QZ_VarParamProp* owner, tekmo::HostFacet facet)
      : QZ_VarParamProp(tekmo::ValueKind::Logical, owner, facet) {}
  using QZ_VarParamProp::setDefault;
};
class QZ_RERISpecVarParamProp : public QZ_VarParamProp {
 public:
  QZ_RERISpecVarParamProp(QZ_VarParamProp* owner, const char* facet)
      : QZ_VarParamProp(tekmo::ValueKind::Spec, owner, facet) {}
  QZ_RERISpecVarParamProp(QZ_VarParamProp* owner, tekmo::HostFacet facet)
      : QZ_VarParamProp(tekmo::ValueKind::Spec, owner, facet) {}
  using QZ_VarParamProp::setDefault;
};
class QZ_SetVarParamProp : public QZ_VarParamProp {
 public:
  QZ_SetVarParamProp(QZ_VarParamProp* owner, const char* facet)
      : QZ_VarParamProp(tekmo::ValueKind::StringSet, owner, facet) {}
  QZ_SetVarParamProp(QZ_VarParamProp* owner, tekmo::HostFacet facet)
      : QZ_VarParamProp(tekmo::ValueKind::StringSet, owner, facet) {}
  using QZ_VarParamProp::setDefault;
};
// A sub-property the host makes on request (GetProperty), holding any kind of value.
class QZ_GeneralVarParamProp : public QZ_VarParamProp {
 public:
  // The name the library asked for need not outlive the call: it is kept for the process, as the
  // events that name the facet may be read after the facet went.
  QZ_GeneralVarParamProp(QZ_VarParamProp* owner, const char* facet, tekmo::ValueKind kind);
  using QZ_VarParamProp::setDefault;
  QZ_VarParamProp* Owner() const { return m_of; }

 private:
  QZ_VarParamProp* m_of;
};

// A property that a container registers. Carries the default operations the host reads when it
// initialises an object's system attributes.
class QZ_Type : public QZ_VarParamProp {
 public:
  ~QZ_Type() override { forgetNaming(); }
  // Registers this property in container c (the object's owner, or the object itself).
  QZ_Type* AddProperty(QZ_Container* c, const char* name, const char* descr, int direction, bool flag);

  virtual const char* QZ_DefaultDESCRIPTION() const { return nullptr; }
  virtual bool ContainerDerivesFrom(const char*) const { return false; }
  virtual int QZ_PQCol() const { return 0; }
  virtual int QZ_PQRow() const { return 0; }
  virtual QZ_Value* QZ_DefaultVALUE() const;
  virtual QZ_Value* QZ_DefaultLOWER() const;
  virtual QZ_Value* QZ_DefaultUPPER() const;
  virtual QZ_Value* QZ_DefaultSCALE() const;
  virtual QZ_Value* QZ_DefaultPHYSICALQUANTITY() const;
  virtual QZ_Value* QZ_DefaultBASEUOMNAME() const;

  // Host side: the elements an array holds, in index order (nothing for other properties). The
  // driver walks the object tree through this and the containers' property lists.
  virtual void VisitElements(const std::function<void(QZ_Type& element)>&) {}

 protected:
  using QZ_VarParamProp::QZ_VarParamProp;
  uintptr_t* namingWord() override { return &m_naming; }

  // A variable's quantity (see QZ_VarParam::Quantity), held here as it fills the tail of the
  // property part, before the naming word.
  uint16_t m_quantity = 0;

 private:
  uintptr_t m_naming = 0;
};

// A variable or parameter: owns its facets and answers lookups of its sub-properties.
class QZ_VarParam : public QZ_Type {
 public:
  ~QZ_VarParam() override;
  // Runs once per object, after its most-derived defaults are in place: copies the defaults into
  // the object's attributes.
  void InitializeSystemAttributes();
  int InitializeCount() const { return m_initializeCount; }

  virtual QZ_Containable* FindProperty(const char* name);
  virtual QZ_Containable* FindPropertyById(int id);  // 1-based, in the order of the sub-properties
  virtual void PropertyNameToId(const char* name, int& id);

  // Attributes read from the defaults.
  const std::string& PhysicalQuantity() const;
  const std::string& BaseUnit() const;
  int PQRow() const;
  int PQCol() const;

 protected:
  explicit QZ_VarParam(tekmo::ValueKind kind);
  // The named sub-property, made on first request with the given default; the host owns it.
  QZ_VarParamProp* GetProperty(const char* name, QZ_Value* defaultValue, int);
  // Each class copies the defaults it has into its attributes.
  virtual void applyDefaults();
  // A class's facets in lookup order, as distances from the object in eights of bytes. They are the
  // same for every object of the class, so each class keeps one list (made from its first object)
  // and no object holds one: every element of every array is a variable.
  struct FacetList {
    uint8_t count = 0;
    std::array<uint8_t, 7> at{};
  };
  virtual const FacetList& facets() const;
  FacetList listOf(std::initializer_list<const QZ_VarParamProp*> members) const;
  QZ_VarParamProp* facet(size_t i) const {
    return reinterpret_cast<QZ_VarParamProp*>(reinterpret_cast<char*>(const_cast<QZ_VarParam*>(this)) +
                                              size_t{facets().at[i]} * 8);
  }

  // The quantity, unit and place a type's defaults give, kept once for the process: a thousand
  // variables of one type share one. A number in the process's table of them (QZ_Type's m_quantity).
  struct Quantity;
  const Quantity& quantity() const;

 private:
  static uint16_t quantityOf(const char* physicalQuantity, const char* baseUnit, int row, int col);
  static std::vector<const Quantity*>& quantities();
};

class QZ_Variable;

// The time derivative of a variable ($X); the variable owns it.
class QZ_DerivativeVariable : public QZ_VarParam {
 public:
  explicit QZ_DerivativeVariable(QZ_Variable& of);
  ~QZ_DerivativeVariable() override;
  QZ_Variable& Of() const { return m_of; }
  const QZ_DerivativeVariable* AsDerivative() const override { return this; }
  bool IsSolverVariable() const override { return true; }

 private:
  QZ_Variable& m_of;
};

class QZ_Variable : public QZ_VarParam {
 public:
  QZ_RERISpecVarParamProp SPEC{this, tekmo::HostFacet::Spec};
  bool IsSolverVariable() const override { return true; }
  // The variable's time derivative, made on first use.
  QZ_VarParam& DERIVATIVE();
  bool HasDerivative() const { return m_derivativeMade; }

 protected:
  explicit QZ_Variable(tekmo::ValueKind kind);
  ~QZ_Variable() override;
  const FacetList& facets() const override;
};

class QZ_REALVARIABLE : public QZ_Variable {
 public:
  explicit QZ_REALVARIABLE(bool init);
  QZ_REALVARIABLE& operator*() { return *this; }
  QZ_REALVARIABLE& VALUE() { return *this; }

  QZ_RealVarParamProp LOWER{this, tekmo::HostFacet::Lower};
  QZ_RealVarParamProp UPPER{this, tekmo::HostFacet::Upper};
  QZ_RealVarParamProp SCALE{this, tekmo::HostFacet::Scale};
  QZ_LogicalVarParamProp RECORD{this, tekmo::HostFacet::Record};
  QZ_LogicalVarParamProp ISCONNECTED{this, tekmo::HostFacet::IsConnected};
  QZ_LogicalVarParamProp ISMATCHED{this, tekmo::HostFacet::IsMatched};

  virtual double QZ_LOWERValue() const { return LOWER.Real(); }
  virtual double QZ_UPPERValue() const { return UPPER.Real(); }
  static const char* QZ_ContainerId() { return "RealVariable"; }

 protected:
  void applyDefaults() override;
  const FacetList& facets() const override;
};

class QZ_STRINGPARAMETER : public QZ_VarParam {
 public:
  explicit QZ_STRINGPARAMETER(bool init);
  QZ_STRINGPARAMETER& operator*() { return *this; }
  QZ_STRINGPARAMETER& VALUE() { return *this; }
  operator const char*() const { return String(); }

  QZ_SetVarParamProp VALID{this, tekmo::HostFacet::Valid};
  virtual QZ_Value* QZ_DefaultVALID() const;
  QZ_Value* QZ_DefaultVALUE() const override;

 protected:
  void applyDefaults() override;
  bool admits(const VXValue& converted, std::string* why) const override;
  const FacetList& facets() const override;
};

class QZ_INTEGERPARAMETER : public QZ_VarParam {
 public:
  explicit QZ_INTEGERPARAMETER(bool init);
  QZ_INTEGERPARAMETER& operator*() { return *this; }
  QZ_INTEGERPARAMETER& VALUE() { return *this; }

  QZ_RealVarParamProp LOWER{this, tekmo::HostFacet::Lower};
  QZ_RealVarParamProp UPPER{this, tekmo::HostFacet::Upper};
  QZ_Value* QZ_DefaultVALUE() const override;

 protected:
  // A type with a list of valid integers (its property VALID) takes those alone.
  bool admits(const VXValue& converted, std::string* why) const override;
  void applyDefaults() override;
  const FacetList& facets() const override;
};

class QZ_REALPARAMETER : public QZ_VarParam {
 public:
  explicit QZ_REALPARAMETER(bool init);
  QZ_REALPARAMETER& operator*() { return *this; }
  QZ_REALPARAMETER& VALUE() { return *this; }

  QZ_RealVarParamProp LOWER{this, tekmo::HostFacet::Lower};
  QZ_RealVarParamProp UPPER{this, tekmo::HostFacet::Upper};

 protected:
  void applyDefaults() override;
  const FacetList& facets() const override;
};

class QZ_LOGICALPARAMETER : public QZ_VarParam {
 public:
  explicit QZ_LOGICALPARAMETER(bool init);
  QZ_LOGICALPARAMETER& operator*() { return *this; }
  QZ_LOGICALPARAMETER& VALUE() { return *this; }
  QZ_Value* QZ_DefaultVALUE() const override;

 protected:
  void applyDefaults() override;
};

// The flag a port base holds for "is connected"; false until the host connects the port.
class QZ_FalseLOGICALPARAMETER : public QZ_LOGICALPARAMETER {
 public:
  QZ_FalseLOGICALPARAMETER() : QZ_LOGICALPARAMETER(true) {}
  bool IsConnected() const { return Logical(); }
};

// Something that must hear when a set's content changes (an array indexed by it).
class QZ_SetObserver {
 public:
  virtual void SetChanged(QZ_Set& set) = 0;
  virtual void SetDestroyed(QZ_Set& set) = 0;

 protected:
  ~QZ_SetObserver() = default;
};

class QZ_Set : public QZ_VarParam {
 public:
  ~QZ_Set() override;
  QZ_Set& operator*() { return *this; }
  void AddObserver(QZ_SetObserver* o);
  void RemoveObserver(QZ_SetObserver* o);
  // Whether an array is dimensioned by this set (or anything else watches it) now.
  bool IndexesArrays() const { return !m_observers.empty(); }
  // Host side: replaces the content without precedence (internal index sets).
  void ReplaceContent(const VXValue& value);
  // Host side: changes whenever the content may have changed, so an observer that saw a version need
  // not look at the content again. Versions are unique in the process: no two sets share one.
  uint64_t ContentVersion() const { return m_version; }

 protected:
  explicit QZ_Set(tekmo::ValueKind kind);
  void valueChanged() override;
  void applyDefaults() override;

 private:
  bool observes(QZ_SetObserver* o) const;
  std::vector<QZ_SetObserver*> m_observers;
  uint64_t m_version = 0;
};

class QZ_STRINGSET : public QZ_Set {
 public:
  explicit QZ_STRINGSET(bool init);
};

class QZ_INTEGERSET : public QZ_Set {
 public:
  QZ_INTEGERSET();
};
