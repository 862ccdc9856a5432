#include "host/equations.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "host/node_events.h"
#include "host/paths.h"
#include "host/print.h"
#include "host/procedure.h"
#include "host/procedure_print.h"
#include "host/recorder.h"

namespace tekmo {

namespace {
// The texts nodes hold, by number: kept for the process, as events and printed equations may read
// them after their equations went. A deque keeps each in place as more come.
struct NodeTexts {
  std::deque<std::string> texts{std::string()};
  std::unordered_map<std::string_view, uint32_t> numbers;
};
NodeTexts& nodeTexts() {
  static auto* texts = new NodeTexts;
  return *texts;
}
}  // namespace

const std::string& NodeText::str() const { return nodeTexts().texts[m_number]; }

uint32_t NodeText::numberOf(std::string_view text) {
  if (text.empty()) return 0;
  NodeTexts& t = nodeTexts();
  auto it = t.numbers.find(text);
  if (it != t.numbers.end()) return it->second;
  if (t.texts.size() > UINT32_MAX) throw std::length_error("too many texts in equations");
  const std::string& kept = t.texts.emplace_back(text);
  return t.numbers.emplace(kept, static_cast<uint32_t>(t.texts.size() - 1)).first->second;
}

// ---- operators ----------------------------------------------------------------------------------

namespace {
constexpr OpInfo kOps[] = {
#define EQ_OP(code, number, spelling, form, function, value) {code, spelling, OpForm::form},
#include "host/equations.def"
};

// The models whose registration scopes are open, innermost last (no guard on each call).
constinit std::vector<QZ_ModelType*> g_registrants;
std::vector<QZ_ModelType*>& registrants() { return g_registrants; }

// Where a registration call of this object is kept.
ModelEquations& registrantFor(QZ_ModelType& model) {
  auto& stack = registrants();
  return (stack.empty() ? model : *stack.back()).Equations();
}

// Room given to a new registration entry's item list.
constexpr size_t kFirstItems = 4;

// Moves a pattern cursor by one entry without forming an out-of-range pointer value.
int64_t* advanced(int64_t* p) {
  return reinterpret_cast<int64_t*>(reinterpret_cast<uintptr_t>(p) + sizeof(int64_t));
}

// The name and detail of the events below, kept in one text (a zero between them) and made again
// when the log is read: the event stays a record.
void renderNameAndDetail(Event& e) {
  const std::string_view text = recorder().keptText(e.pending.text);
  const size_t zero = text.find('\0');
  e.name = text.substr(0, zero);
  e.detail = text.substr(zero + 1);
}

void record(EventKind kind, const void* object, const void* container, std::string name, std::string detail,
            int64_t number) {
  Event& e = recorder().add(kind);
  e.object = object;
  e.container = container;
  e.number = number;
  if (name.empty() && detail.empty()) return;
  e.pending.text = recorder().keepOwnText(name.append(1, '\0').append(detail));
  e.pending.render = &renderNameAndDetail;
}

const char* nodeKindName(PrefixNode::Kind k) {
  switch (k) {
    case PrefixNode::Kind::Op:
      return "operator";
    case PrefixNode::Kind::Variable:
      return "variable";
    case PrefixNode::Kind::Real:
      return "real";
    case PrefixNode::Kind::Integer:
      return "integer";
    case PrefixNode::Kind::Iterator:
      return "iterator";
    case PrefixNode::Kind::TextIterator:
      return "text iterator";
    case PrefixNode::Kind::Text:
      return "text";
    case PrefixNode::Kind::Set:
      return "set";
    case PrefixNode::Kind::Spec:
      return "specification";
  }
  return "?";
}

// The texts of the events below are made when the log is read: an event keeps the object, number or
// value they are made from.
Event& recordLazy(EventKind kind, const void* object, const void* container, int64_t number,
                  void (*render)(Event&)) {
  Event& e = recorder().add(kind);
  e.object = object;
  e.container = container;
  e.number = number;
  e.pending.render = render;
  return e;
}

void renderOffset(Event& e) { e.detail = std::to_string(e.pending.integer); }
// An equation's name is kept as a text apart, so that its event stays a record.
void renderEquation(Event& e) {
  e.name = recorder().keptText(e.pending.text);
  renderOffset(e);
}

// The text a path below the object is continued from, kept once per settling for all below it.
std::string continuedPathOf(const void* object) {
  return continuedPath(*static_cast<const QZ_Containable*>(object));
}
std::string containablePath(const void* object) {
  const QZ_Containable& x = *static_cast<const QZ_Containable*>(object);
  const QZ_Containable* above = pathAbove(x);
  if (!above) return pathOf(x, nullptr);
  const Recorder& r = recorder();
  return pathBelow(x, r.keptText(r.keepText(above, &continuedPathOf)));
}
// The path of the event's variable, taken while the variable is there.
void keepVariablePath(Event& e) { e.pending.text = keepPathText(*static_cast<const QZ_VarParam*>(e.object)); }

void renderVariableItem(Event& e) {
  e.name = recorder().keptText(e.pending.text);
  e.valueKind = "variable";
}
void renderIndexItem(Event& e) {
  std::string name = "#";
  e.name = name.append(std::to_string(e.number));
  e.valueKind = "iterator";
}

template <PrefixNode::Kind K>
void renderNode(Event& e) {
  using Kind = PrefixNode::Kind;
  e.valueKind = nodeKindName(K);
  if constexpr (K == Kind::Real)
    e.detail = formatReal(e.pending.real);
  else if constexpr (K == Kind::Variable)
    e.detail = e.object ? recorder().keptText(e.pending.text) : std::string_view();
  else if constexpr (K == Kind::TextIterator || K == Kind::Text || K == Kind::Set)
    e.detail = recorder().keptText(e.pending.text);
  else
    e.detail = std::to_string(e.pending.integer);
}

// A node's text as an event keeps it: the table's text, kept once in a settling however many nodes
// hold it.
std::string copyOfText(const void* text) { return *static_cast<const std::string*>(text); }

[[gnu::cold]] void reportPatternOverflow(std::ptrdiff_t provided) {
  recorder().error("AddTerm", "pattern entry beyond the " + std::to_string(provided) + " entries provided");
}

bool g_recordsNodeEvents = true;  // see host/node_events.h

// The event of one registered item.
void recordNonZero(const RegisteredItem& item, const void* model) {
  if (item.var) {
    recordLazy(EventKind::AddNonZero, item.var, model, item.integer, &renderVariableItem).pending.keep =
        &keepVariablePath;
  } else if (!item.textIndex) {
    recordLazy(EventKind::AddNonZero, nullptr, model, item.integer, &renderIndexItem);
  } else {
    Event& e = recordLazy(EventKind::AddNonZero, nullptr, model, item.integer, nullptr);
    e.name = "#\"" + item.text.str() + "\"";
    e.valueKind = "iterator";
  }
}

// The event of one prefix node; the kinds that carry text keep it at once.
[[gnu::always_inline]] inline void recordNode(const PrefixNode& n, const void* model, int pos) {
  using K = PrefixNode::Kind;
  // The renderers by kind, in the order of PrefixNode::Kind.
  static constexpr void (*kRender[])(Event&) = {
      &renderNode<K::Op>,      &renderNode<K::Variable>, &renderNode<K::Real>,
      &renderNode<K::Integer>, &renderNode<K::Iterator>, &renderNode<K::TextIterator>,
      &renderNode<K::Text>,    &renderNode<K::Set>,      &renderNode<K::Spec>};
  static_assert(std::size(kRender) == static_cast<size_t>(K::Spec) + 1);
  void (*render)(Event&) = kRender[static_cast<size_t>(n.kind)];
  // Only AddOp hands over operator nodes.
  Event& e = recordLazy(n.kind == K::Op ? EventKind::AddOp : EventKind::AddTerm,
                        n.kind == K::Variable ? n.var : nullptr, model, pos, render);
  switch (n.kind) {
    case K::Variable:
      if (n.var) e.pending.keep = &keepVariablePath;
      break;
    case K::Real:
      e.pending.real = n.real;
      break;
    case K::TextIterator:
    case K::Text:
    case K::Set:
      e.pending.text = recorder().keepText(&n.text.str(), &copyOfText);
      break;
    default:
      e.pending.integer = n.code;
  }
}
}  // namespace

bool recordsNodeEvents() { return g_recordsNodeEvents; }
void recordNodeEvents(bool on) { g_recordsNodeEvents = on; }

uint32_t keepPathText(const QZ_Containable& object) { return recorder().keepText(&object, &containablePath); }

const OpInfo* opInfo(int code) {
  for (const OpInfo& op : kOps)
    if (op.code == code) return &op;
  return nullptr;
}

const OpInfo* opByName(std::string_view name) {
  for (const OpInfo& op : kOps)
    if (op.form != OpForm::Infix && op.form != OpForm::End && name == op.spelling) return &op;
  return nullptr;
}

const OpInfo* opBySymbol(std::string_view symbol) {
  for (const OpInfo& op : kOps)
    if (op.form == OpForm::Infix && symbol == op.spelling) return &op;
  return nullptr;
}

const std::vector<const OpInfo*>& infixOperators() {
  static const std::vector<const OpInfo*> ops = [] {
    std::vector<const OpInfo*> out;
    for (const OpInfo& op : kOps)
      if (op.form == OpForm::Infix) out.push_back(&op);
    return out;
  }();
  return ops;
}

RegistrationScope::RegistrationScope(QZ_ModelType& model) { registrants().push_back(&model); }
RegistrationScope::~RegistrationScope() { registrants().pop_back(); }

// ---- ModelEquations -----------------------------------------------------------------------------

size_t ModelEquations::registeredNonZeros() const {
  size_t n = 0;
  for (const auto& e : m_entries)
    n += e.items.size() + static_cast<size_t>(e.procNonZeros > 0 ? e.procNonZeros : 0);
  return n;
}

size_t ModelEquations::countedEquations() const {
  // A second branch reuses the indices of the first; one nested in it is inside its range already.
  std::vector<bool> second(m_equations.size(), false);
  for (const ConditionalBlock& b : conditionalBlocks())
    for (size_t i = b.secondBegin; i < b.end && i < second.size(); ++i) second[i] = true;
  return static_cast<size_t>(std::count(second.begin(), second.end(), false));
}

void ModelEquations::clearRegistration() {
  // Last entry first, so that each entry of the next call takes back the list it had in this one.
  for (auto e = m_entries.rbegin(); e != m_entries.rend(); ++e) {
    e->items.clear();
    if (e->items.capacity()) m_spareItems.push_back(std::move(e->items));
  }
  m_entries.clear();
  m_regConditionals.clear();
  m_localCount.reset();
  m_procSnapshot = m_model.m_procNonZeros;
  m_phase = Phase::Registration;
}

namespace {
// The open equation's nodes (see ModelEquations::settleNodes), kept with their room between equations.
// Never destroyed: objects that go at exit still clear their equations.
union Building {
  std::vector<PrefixNode> nodes;
  constexpr Building() : nodes() {}
  ~Building() {}
};
constinit Building g_build;
std::vector<PrefixNode>& g_building = g_build.nodes;
}  // namespace

const ModelEquations* ModelEquations::s_building = nullptr;

void ModelEquations::moveBuiltNodes() const {
  s_building = nullptr;
  if (g_building.empty()) return;
  std::vector<PrefixNode>& nodes = m_equations.back().nodes;
  nodes.reserve(nodes.size() + g_building.size());
  nodes.insert(nodes.end(), g_building.begin(), g_building.end());
  g_building.clear();
}

inline std::vector<PrefixNode>& ModelEquations::building() {
  // Another object's open equation (one stated inside this one's) takes its nodes first.
  if (s_building != this) {
    if (s_building) s_building->moveBuiltNodes();
    s_building = this;
  }
  return g_building;
}

// What clearExpressions does, without keeping the lists as spares: they go with this object.
ModelEquations::~ModelEquations() { releaseHeld(); }

void ModelEquations::releaseHeld() {
  if (s_building == this) {
    s_building = nullptr;
    g_building.clear();
  }
  for (auto& eq : m_equations)
    if (eq.object) eq.object->Release();
  for (auto& call : m_calls)
    if (call.procedure) call.procedure->Release();
}

void ModelEquations::clearExpressions() {
  releaseHeld();
  for (auto eq = m_equations.rbegin(); eq != m_equations.rend(); ++eq) {
    eq->nodes.clear();
    if (eq->nodes.capacity()) m_spareNodes.push_back(std::move(eq->nodes));
    if (eq->name.capacity() > std::string().capacity()) m_spareNames.push_back(std::move(eq->name));
  }
  m_equations.clear();
  m_calls.clear();
  m_blocks.clear();
  m_exprConditionals.clear();
  m_openBlocks.clear();
  m_open = m_inCondition = m_pendingFirstClose = false;
  m_lastIndex = -1;
  m_overflow = 0;
}

void ModelEquations::setPatternBuffers(int64_t* p, int64_t* pEnd, int64_t* q, int64_t* qEnd) {
  m_p = reinterpret_cast<uintptr_t>(p);
  m_pEnd = reinterpret_cast<uintptr_t>(pEnd);
  m_q = reinterpret_cast<uintptr_t>(q);
  m_qEnd = reinterpret_cast<uintptr_t>(qEnd);
  m_bounded = m_write = p != nullptr;
  m_overflow = 0;
}

void ModelEquations::countPattern(size_t entries) {
  m_p = m_q = 0;
  m_pEnd = m_qEnd = entries * sizeof(int64_t);
  m_bounded = true;
  m_write = false;
  m_overflow = 0;
}

void ModelEquations::settleLastEntry() {
  if (!m_entries.empty()) m_entries.back().procNonZeros = int64_t{m_model.m_procNonZeros} - m_procSnapshot;
}

void ModelEquations::onSetGroupLimits(const QZ_ModelType& target, int group) {
  settleLastEntry();
  m_phase = Phase::Registration;
  m_procSnapshot = m_model.m_procNonZeros;
  RegistrationEntry& e = m_entries.emplace_back();
  e.target = &target;
  e.group = group;
  e.offset = group - QZ_ModelType::m_stLastGroup;
  if (!m_spareItems.empty()) {
    e.items = std::move(m_spareItems.back());
    m_spareItems.pop_back();
  } else {
    e.items.reserve(kFirstItems);
  }
  recordLazy(EventKind::SetGroupLimits, &target, &m_model, group, &renderOffset).pending.integer = e.offset;
}

void ModelEquations::onAddNonZero(RegisteredItem&& item) {
  m_phase = Phase::Registration;
  if (m_entries.empty()) {
    const std::string name =
        item.var ? pathOf(*item.var, nullptr)
                 : (item.textIndex ? "#\"" + item.text.str() + "\"" : "#" + std::to_string(item.integer));
    recorder().error("AddNonZero", "\"" + name + "\" registered before any SetGroupLimits");
    return;
  }
  if (g_recordsNodeEvents) recordNonZero(item, &m_model);
  m_entries.back().items.push_back(std::move(item));
}

void ModelEquations::onAddNonZero(const QZ_VarParam& var) {
  if (m_entries.empty()) {
    RegisteredItem item;
    item.var = &var;
    onAddNonZero(std::move(item));
    return;
  }
  m_phase = Phase::Registration;
  if (g_recordsNodeEvents)
    recordLazy(EventKind::AddNonZero, &var, &m_model, 0, &renderVariableItem).pending.keep =
        &keepVariablePath;
  m_entries.back().items.emplace_back().var = &var;
}

void ModelEquations::onAddConditional() {
  if (m_phase == Phase::Registration) {
    settleLastEntry();
    m_regConditionals.push_back(m_entries.size());
    record(EventKind::AddConditional, &m_model, nullptr, {}, "registration",
           static_cast<int64_t>(m_entries.size()));
    return;
  }
  closeBranchOrFirst();  // an earlier AddConditional not followed by AddCondExpress closed a block
  m_exprConditionals.push_back(m_equations.size());
  m_pendingFirstClose = true;
  m_open = false;
  record(EventKind::AddConditional, &m_model, nullptr, {}, "expressions",
         static_cast<int64_t>(m_equations.size()));
}

void ModelEquations::onSetLocalEqnCount(int total) {
  settleLastEntry();
  m_localCount = total;
  record(EventKind::SetLocalEqnCount, &m_model, nullptr, {}, {}, total);
}

void ModelEquations::onResetExpressions() {
  clearExpressions();
  // One equation or call per registration entry at least: the list is not moved as it grows.
  m_equations.reserve(m_entries.size());
  m_phase = Phase::Expressions;
  record(EventKind::ResetExpressions, &m_model, nullptr, {}, {}, 0);
}

// A pending AddConditional that no AddCondExpress followed ends the second branch of the innermost
// open block.
void ModelEquations::closeBranchOrFirst() const {
  if (!m_pendingFirstClose) return;
  m_pendingFirstClose = false;
  if (m_openBlocks.empty()) {
    recorder().error("AddConditional", "no conditional block is open");
    return;
  }
  ConditionalBlock& b = m_blocks[m_openBlocks.back()];
  b.end = m_exprConditionals.back();
  b.closed = true;
  m_openBlocks.pop_back();
}

void ModelEquations::onAddEquation(std::string_view name, QZ_EquationType* object, int index, int group) {
  closeBranchOrFirst();
  m_phase = Phase::Expressions;
  if (object) object->AddRef();
  settleNodes();
  StatedEquation& eq = m_equations.emplace_back();
  if (name.size() > eq.name.capacity() && !m_spareNames.empty()) {
    eq.name = std::move(m_spareNames.back());
    m_spareNames.pop_back();
  }
  eq.name.assign(name);
  eq.object = object;
  eq.index = index;
  eq.group = group;
  eq.offset = group - QZ_ModelType::m_stLastGroup;
  if (!m_spareNodes.empty()) {
    eq.nodes = std::move(m_spareNodes.back());
    m_spareNodes.pop_back();
  }
  Event& e = recordLazy(EventKind::AddEquation, &m_model, object, index, &renderEquation);
  e.pending.text = recorder().keepOwnText(eq.name);
  e.pending.integer = eq.offset;
  m_open = true;
  m_inCondition = false;
  m_lastIndex = index;
  m_patternColumn = 0;
}

bool ModelEquations::checkPosition(int pos, const char* what) {
  if (!m_open && !m_inCondition) {
    recorder().error(what, "position " + std::to_string(pos) + " while no equation or condition is open");
    return false;
  }
  if (pos != m_lastIndex)
    recorder().error(what, "position " + std::to_string(pos) + " in equation " + std::to_string(m_lastIndex));
  return true;
}

inline std::vector<PrefixNode>* ModelEquations::nodesAt(int pos, const char* what) {
  const bool expected = (m_open || m_inCondition) && pos == m_lastIndex;
  if (!expected && !checkPosition(pos, what)) return nullptr;
  return m_inCondition ? &m_blocks.back().condition : &building();
}

void ModelEquations::onNode(PrefixNode&& node, int pos, const char* what) {
  if (m_pendingFirstClose) closeBranchOrFirst();
  if (g_recordsNodeEvents) recordNode(node, &m_model, pos);
  if (auto* nodes = nodesAt(pos, what)) nodes->push_back(std::move(node));
}

inline void ModelEquations::writePattern(int64_t*& p, int64_t*& q, int64_t row, int64_t column) {
  const auto at = reinterpret_cast<uintptr_t>(p), atQ = reinterpret_cast<uintptr_t>(q);
  const bool inside = at >= m_p && at < m_pEnd && atQ >= m_q && atQ < m_qEnd;
  if (inside) {
    if (m_write) {
      *p = row;
      *q = column;
    }
  } else if (m_bounded) {
    if (m_overflow++ == 0)
      reportPatternOverflow(static_cast<std::ptrdiff_t>((m_pEnd - m_p) / sizeof(int64_t)));
  }
  p = advanced(p);
  q = advanced(q);
}

void ModelEquations::onTermWithPattern(PrefixNode&& node, int64_t*& p, int64_t*& q, int pos) {
  // A term of an equation takes one pattern entry: the equation's index and the term's place among
  // its pattern terms. The terms of a condition are no nonzeros of any equation (the registration
  // leaves them out, so the pattern sized from it has no room for them): they take none.
  const bool inCondition = m_inCondition;
  onNode(std::move(node), pos, "AddTerm");
  if (!inCondition) writePattern(p, q, pos, m_patternColumn++);
}

void ModelEquations::onAddCondExpress(int firstIndex, const char* name, int depth) {
  record(EventKind::AddCondExpress, &m_model, nullptr, name ? name : "", std::to_string(depth), firstIndex);
  if (!m_pendingFirstClose) recorder().error("AddCondExpress", "no AddConditional closed the first branch");
  m_pendingFirstClose = false;
  ConditionalBlock b;
  b.name = name ? name : "";
  b.firstIndex = firstIndex;
  b.depth = depth;
  b.parent = m_openBlocks.empty() ? -1 : m_openBlocks.back();
  // The first branch: the equations since the enclosing branch began whose indices start at firstIndex.
  const size_t bound = m_openBlocks.empty() ? 0 : m_blocks[m_openBlocks.back()].secondBegin;
  size_t begin = m_equations.size();
  while (begin > bound && m_equations[begin - 1].index >= firstIndex) --begin;
  b.firstBegin = begin;
  b.secondBegin = b.end = m_equations.size();
  // A block stated in this one's first branch came before this one's condition and so took the
  // enclosing parent: it is this one's child. (Among blocks that begin at the same equation, as empty
  // ones can, only the deeper ones are.)
  const int self = static_cast<int>(m_blocks.size());
  for (ConditionalBlock& earlier : m_blocks)
    if (earlier.parent == b.parent && (earlier.firstBegin > b.firstBegin ||
                                       (earlier.firstBegin == b.firstBegin && earlier.depth > b.depth)))
      earlier.parent = self;
  m_blocks.push_back(std::move(b));
  m_inCondition = true;
  m_open = false;
}

void ModelEquations::onEndCondExpress(int pos) {
  record(EventKind::EndCondExpress, &m_model, nullptr, {}, {}, pos);
  if (!m_inCondition) {
    recorder().error("EndCondExpress", "no condition is open");
    return;
  }
  if (pos != m_lastIndex)
    recorder().error("EndCondExpress",
                     "position " + std::to_string(pos) + " in equation " + std::to_string(m_lastIndex));
  m_inCondition = false;
  m_blocks.back().secondBegin = m_equations.size();
  m_openBlocks.push_back(static_cast<int>(m_blocks.size() - 1));
}

void ModelEquations::onAddProcExpression(QZ_ProcedureType* proc, int seq, int eqIndex, const char* name) {
  closeBranchOrFirst();
  record(EventKind::AddProcExpression, proc, &m_model, name ? name : "", std::to_string(seq), eqIndex);
  if (!m_open) {
    recorder().error("AddProcExpression", "no equation is open");
    return;
  }
  if (eqIndex != m_lastIndex)
    recorder().error("AddProcExpression",
                     "index " + std::to_string(eqIndex) + " for equation " + std::to_string(m_lastIndex));
  m_equations.back().procedure = proc;
  m_equations.back().sequence = seq;
  m_equations.back().callName = name ? name : "";
}

void ModelEquations::onAddProcCall(QZ_ProcedureType* proc, int group) {
  closeBranchOrFirst();
  record(EventKind::AddProcCall, proc, &m_model, {}, {}, group);
  if (proc) proc->AddRef();
  ProcedureCall call;
  call.procedure = proc;
  call.group = group;
  call.offset = group - QZ_ModelType::m_stLastGroup;
  call.end = m_equations.size();
  const size_t bound = m_calls.empty() ? 0 : m_calls.back().end;
  size_t begin = call.end;
  while (proc && begin > bound && m_equations[begin - 1].procedure == proc) --begin;
  call.begin = begin;
  m_calls.push_back(call);
  m_open = false;
}

}  // namespace tekmo

// ---- the model operations -----------------------------------------------------------------------

void tekmo::ModelEquationsDeleter::operator()(ModelEquations* p) const { delete p; }

namespace {
// Apart, so that Equations() itself is small enough to be inlined where this file calls it.
[[gnu::noinline]] tekmo::ModelEquations* newEquations(QZ_ModelType& model) {
  return new tekmo::ModelEquations(model);
}
}  // namespace

tekmo::ModelEquations& QZ_ModelType::Equations() {
  if (!m_equations) [[unlikely]]
    m_equations.reset(newEquations(*this));
  return *m_equations;
}

void QZ_ModelType::SetGroupLimits(int group) { tekmo::registrantFor(*this).onSetGroupLimits(*this, group); }

void QZ_ModelType::AddNonZero(QZ_VarParam& var) { tekmo::registrantFor(*this).onAddNonZero(var); }

void QZ_ModelType::AddNonZero(QZ_SetIter& it) {
  tekmo::RegisteredItem item;
  item.textIndex = it.Set().IsStringSet();
  if (item.textIndex)
    item.text = it.String();
  else
    item.integer = it.Integer();
  tekmo::registrantFor(*this).onAddNonZero(std::move(item));
}

void QZ_ModelType::AddConditional() {
  if (Equations().inExpressions())
    Equations().onAddConditional();
  else
    tekmo::registrantFor(*this).onAddConditional();
}

int QZ_ModelType::SetLocalEqnCount(int total) {
  tekmo::registrantFor(*this).onSetLocalEqnCount(total);
  return total;
}

void QZ_ModelType::AddEquation(const char* name, int& count, int group) {
  Equations().onAddEquation(name ? name : "", nullptr, count, group);
  ++count;
}

void QZ_ModelType::AddEquation(QZ_EquationType* eq, int& count, int group) {
  if (!eq) tekmo::recorder().error("AddEquation", "no equation object at index " + std::to_string(count));
  Equations().onAddEquation(eq ? eq->EquationName() : "", eq, count, group);
  ++count;
}

namespace {
using Kind = tekmo::PrefixNode::Kind;

tekmo::PrefixNode node(Kind kind, int code) {
  tekmo::PrefixNode n;
  n.kind = kind;
  n.code = code;
  return n;
}

tekmo::PrefixNode textNode(Kind kind, std::string text) {
  tekmo::PrefixNode n;
  n.kind = kind;
  n.text = std::move(text);
  return n;
}
}  // namespace

void QZ_ModelExtensionsImpl::ResetExpressions() { m_model.Equations().onResetExpressions(); }

void QZ_ModelExtensionsImpl::AddOp(EOp code, int pos) {
  m_model.Equations().onNode(node(Kind::Op, code), pos, "AddOp");
}

void QZ_ModelExtensionsImpl::AddTerm(QZ_VarParam& var, int64_t*& p, int64_t*& q, int pos) {
  tekmo::PrefixNode n;
  n.kind = Kind::Variable;
  n.var = &var;
  m_model.Equations().onTermWithPattern(std::move(n), p, q, pos);
}

void QZ_ModelExtensionsImpl::AddTerm(const QZ_SetValue& set, int pos) {
  m_model.Equations().onNode(textNode(Kind::Set, set.Describe()), pos, "AddTerm");
}

void QZ_ModelExtensionsImpl::AddTerm(const char* text, int pos) {
  m_model.Equations().onNode(textNode(Kind::Text, text ? text : ""), pos, "AddTerm");
}

void QZ_ModelExtensionsImpl::AddTerm(double x, int pos) {
  tekmo::PrefixNode n;
  n.kind = Kind::Real;
  n.real = x;
  m_model.Equations().onNode(std::move(n), pos, "AddTerm");
}

void QZ_ModelExtensionsImpl::AddTerm(int x, int pos) {
  m_model.Equations().onNode(node(Kind::Integer, x), pos, "AddTerm");
}

void QZ_ModelExtensionsImpl::AddTerm(QZ_SpecType spec, int pos) {
  m_model.Equations().onNode(node(Kind::Spec, spec), pos, "AddTerm");
}

void QZ_ModelExtensionsImpl::AddTerm(QZ_IntegerSetIter& it, int64_t*& p, int64_t*& q, int pos) {
  m_model.Equations().onTermWithPattern(node(Kind::Iterator, it.Integer()), p, q, pos);
}

void QZ_ModelExtensionsImpl::AddTerm(QZ_StringSetIter& it, int64_t*& p, int64_t*& q, int pos) {
  m_model.Equations().onTermWithPattern(textNode(Kind::TextIterator, it.String()), p, q, pos);
}

void QZ_ModelExtensionsImpl::AddCondExpress(int firstIndex, const char* name, int depth) {
  m_model.Equations().onAddCondExpress(firstIndex, name, depth);
}

void QZ_ModelExtensionsImpl::EndCondExpress(int pos) { m_model.Equations().onEndCondExpress(pos); }

void QZ_ModelExtensionsImpl::AddProcExpression(QZ_ProcedureType* proc, int seq, int eqIndex,
                                               const char* name) {
  m_model.Equations().onAddProcExpression(proc, seq, eqIndex, name);
}

void QZ_ModelExtensionsImpl::addProcCall(QZ_ProcedureType* proc, int group) {
  m_model.Equations().onAddProcCall(proc, group);
}
