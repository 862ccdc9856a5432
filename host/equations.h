// What the host keeps of one object's equations: the registration entries of SetUpEquations and
// the equations that JacPattern states, each as the prefix sequence the object emitted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/model.h"

namespace tekmo {

// ---- operators ----------------------------------------------------------------------------------

enum class OpForm { End, Single, Function, Pair, Infix, List };

struct OpInfo {
  int code;
  const char* spelling;  // as the table notation writes it
  OpForm form;
};

// The operator of that code; null for a code the host does not know (read as a Pair).
const OpInfo* opInfo(int code);
// The Function, Pair, Single or List operator of that spelling (case-sensitive), or null.
const OpInfo* opByName(std::string_view name);
// The Infix operator of that symbol, or null.
const OpInfo* opBySymbol(std::string_view symbol);
// Every Infix operator, in table order.
const std::vector<const OpInfo*>& infixOperators();

// A node's or registered item's text (a loop's index set name, a text value, a set's readable form,
// a text index). A run states millions of nodes and items and a few distinct texts: each text is kept
// once for the process and a node or item holds its number.
class NodeText {
 public:
  NodeText() = default;
  NodeText(const char* text) : m_number(numberOf(text ? std::string_view(text) : std::string_view())) {}
  NodeText(const std::string& text) : m_number(numberOf(text)) {}
  const std::string& str() const;
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  const char* c_str() const { return str().c_str(); }
  bool empty() const { return m_number == 0; }
  friend bool operator==(const NodeText& a, const NodeText& b) { return a.m_number == b.m_number; }
  friend bool operator==(const NodeText& a, const std::string& b) { return a.str() == b; }

 private:
  static uint32_t numberOf(std::string_view text);
  uint32_t m_number = 0;  // 0: the empty text
};

// ---- registration (SetUpEquations) --------------------------------------------------------------

// One item of a registration entry: a variable or parameter, or the current element of a loop. A run
// registers one for each variable term it states: the text is kept by number, as a node's is.
struct RegisteredItem {
  const QZ_VarParam* var = nullptr;  // null: a loop index
  bool textIndex = false;            // a loop over a set of texts
  int integer = 0;
  NodeText text;
};
static_assert(sizeof(RegisteredItem) == 24);

// One SetGroupLimits and what was registered until the next one.
struct RegistrationEntry {
  const QZ_ModelType* target = nullptr;  // whose SetGroupLimits ran: a procedure count may name the owner
  int group = 0;
  int offset = 0;  // group minus the host's last group number at the call
  std::vector<RegisteredItem> items;
  int64_t procNonZeros = 0;  // what the object added to m_procNonZeros while this was the last entry
};

// ---- expressions (JacPattern) -------------------------------------------------------------------

// One element of a prefix expression, as the object handed it over. A run states millions: the kind,
// a text's number and one field for what the kind holds (read only that one).
struct PrefixNode {
  enum class Kind : uint8_t { Op, Variable, Real, Integer, Iterator, TextIterator, Text, Set, Spec };
  Kind kind = Kind::Op;
  NodeText text;  // TextIterator, Text; Set: its readable form
  union {
    const QZ_VarParam* var = nullptr;  // Variable (a derivative object for $X)
    int code;                          // Op: the EOp code; Integer, Iterator, Spec: the value
    double real;                       // Real
  };
};
static_assert(sizeof(PrefixNode) == 16);

struct StatedEquation {
  std::string name;
  int index = 0;  // the count at AddEquation; the branches of a conditional block reuse indices
  int group = 0;
  int offset = 0;
  std::vector<PrefixNode> nodes;
  QZ_EquationType* object = nullptr;      // the equation object handed over; the host owns it
  QZ_ProcedureType* procedure = nullptr;  // AddProcExpression: the equation is this procedure's output
  int sequence = 0;                       // its output number within the call
  std::string callName;                   // the calling equation's name
};

// A procedure call closed by AddProcCall: its equations are equations()[begin, end).
struct ProcedureCall {
  QZ_ProcedureType* procedure = nullptr;  // null for a call without output elements
  int group = 0;
  int offset = 0;
  size_t begin = 0, end = 0;
};

// A conditional block: the host chooses the first branch when the condition holds.
struct ConditionalBlock {
  std::string name;
  int firstIndex = 0;
  int depth = 0;
  std::vector<PrefixNode> condition;
  size_t firstBegin = 0, secondBegin = 0, end = 0;  // positions in equations()
  bool closed = false;                              // the second branch's AddConditional came
  int parent = -1;                                  // the enclosing block, or -1
};

// ---- one object's record ------------------------------------------------------------------------

class ModelEquations {
 public:
  explicit ModelEquations(QZ_ModelType& model) : m_model(model) {}
  ~ModelEquations();
  ModelEquations(const ModelEquations&) = delete;
  ModelEquations& operator=(const ModelEquations&) = delete;

  QZ_ModelType& model() const { return m_model; }

  // Registration, in call order. Conditional marks are the entry count at each AddConditional.
  const std::vector<RegistrationEntry>& registration() const { return m_entries; }
  const std::vector<size_t>& registrationConditionals() const { return m_regConditionals; }
  std::optional<int> localEqnCount() const { return m_localCount; }
  // Registered items in all entries (the size of the pattern the expressions will fill).
  size_t registeredNonZeros() const;
  // Entries accumulate over SetUpEquations calls (a derived type's registration follows its base's
  // SetLocalEqnCount): the driver clears them before it calls SetUpEquations.
  void clearRegistration();

  // Expressions, in emission order (both branches of a conditional block).
  const std::vector<StatedEquation>& equations() const {
    settleNodes();
    return m_equations;
  }
  const std::vector<ProcedureCall>& procedureCalls() const { return m_calls; }
  const std::vector<ConditionalBlock>& conditionalBlocks() const {
    closeBranchOrFirst();
    return m_blocks;
  }
  const std::vector<size_t>& expressionConditionals() const { return m_exprConditionals; }
  // The equations stated, the branches of a conditional block counted once (the first): what the
  // object's JacPattern adds to its base's count.
  size_t countedEquations() const;
  // Releases the equation objects and procedures the host held.
  void clearExpressions();

  // The pattern arrays JacPattern fills, one entry per variable, derivative or iterator term of an
  // equation (terms of a condition take none). Entries are written only inside [p, pEnd) and
  // [q, qEnd); with no buffers set the cursors advance and nothing is written.
  void setPatternBuffers(int64_t* p, int64_t* pEnd, int64_t* q, int64_t* qEnd);
  void clearPatternBuffers() { setPatternBuffers(nullptr, nullptr, nullptr, nullptr); }
  // No buffers, only their size: the cursors start at null and advance, nothing is written, and an
  // entry beyond that many is reported as one beyond buffers of that size would be. A run that only
  // counts the entries holds no pattern as large as its terms.
  void countPattern(size_t entries);
  // Pattern entries JacPattern asked for beyond the buffers.
  size_t patternOverflow() const { return m_overflow; }

  // ---- host side: the model operations record through these ----
  void onSetGroupLimits(const QZ_ModelType& target, int group);
  void onAddNonZero(RegisteredItem&& item);
  void onAddNonZero(const QZ_VarParam& var);  // the item of a variable, made in place
  void onAddConditional();
  void onSetLocalEqnCount(int total);
  void onResetExpressions();
  void onAddEquation(std::string_view name, QZ_EquationType* object, int index, int group);
  void onNode(PrefixNode&& node, int pos, const char* what);
  void onTermWithPattern(PrefixNode&& node, int64_t*& p, int64_t*& q, int pos);
  void onAddCondExpress(int firstIndex, const char* name, int depth);
  void onEndCondExpress(int pos);
  void onAddProcExpression(QZ_ProcedureType* proc, int seq, int eqIndex, const char* name);
  void onAddProcCall(QZ_ProcedureType* proc, int group);
  bool inExpressions() const { return m_phase == Phase::Expressions; }

 private:
  enum class Phase { Registration, Expressions };
  void settleLastEntry();
  void writePattern(int64_t*& p, int64_t*& q, int64_t row, int64_t column);
  bool checkPosition(int pos, const char* what);
  // Where the next node goes, after the position check; null when nothing is open.
  std::vector<PrefixNode>* nodesAt(int pos, const char* what);
  void closeBranchOrFirst() const;
  // Ends an open equation and releases the equation objects and procedures held (the lists stay as
  // they are).
  void releaseHeld();
  // The open equation's nodes come into one list that all objects share, and go to the equation's
  // own list in one block of their size when it is complete or read: a list grown node by node would
  // be copied at each doubling into fresh memory, and once more to trim it.
  void settleNodes() const {
    if (s_building == this) moveBuiltNodes();
  }
  void moveBuiltNodes() const;
  std::vector<PrefixNode>& building();
  static const ModelEquations* s_building;  // whose nodes the shared list holds

  QZ_ModelType& m_model;
  Phase m_phase = Phase::Registration;

  std::vector<RegistrationEntry> m_entries;
  std::vector<size_t> m_regConditionals;
  std::optional<int> m_localCount;
  int32_t m_procSnapshot = 0;

  // Mutable for settleNodes: reading the equations gives the open one its nodes.
  mutable std::vector<StatedEquation> m_equations;
  std::vector<ProcedureCall> m_calls;
  // A block's end is known only at the event after its closing AddConditional (the same call also
  // ends a first branch when AddCondExpress follows), so the last one is settled when read.
  mutable std::vector<ConditionalBlock> m_blocks;
  std::vector<size_t> m_exprConditionals;
  mutable std::vector<int> m_openBlocks;  // blocks whose second branch is being stated, innermost last
  mutable bool m_pendingFirstClose = false;
  bool m_open = false;  // an equation takes operators and terms
  bool m_inCondition = false;
  int m_lastIndex = -1;
  int64_t m_patternColumn = 0;

  // Cleared item and node lists of earlier calls: a model states the same equations again and again,
  // so each new entry or equation takes one back instead of growing its own from nothing.
  std::vector<std::vector<RegisteredItem>> m_spareItems;
  std::vector<std::vector<PrefixNode>> m_spareNodes;
  std::vector<std::string> m_spareNames;  // equation names longer than a string holds in place

  // The buffers' bounds as addresses (a counting cursor holds no object's address).
  uintptr_t m_p = 0, m_pEnd = 0, m_q = 0, m_qEnd = 0;
  bool m_bounded = false;  // buffers or a count are set: an entry outside them is reported
  bool m_write = false;    // the entries are written
  size_t m_overflow = 0;
};

// While one lives, the registration calls of every object go to this model's record: a procedure's
// count sets group limits on its owner model, but the entry belongs to the model that registers.
class RegistrationScope {
 public:
  explicit RegistrationScope(QZ_ModelType& model);
  ~RegistrationScope();
  RegistrationScope(const RegistrationScope&) = delete;
  RegistrationScope& operator=(const RegistrationScope&) = delete;
};

}  // namespace tekmo
