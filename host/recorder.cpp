#include "host/recorder.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "host/paths.h"
#include "host/properties.h"

namespace tekmo {

const char* eventKindName(EventKind k) {
  switch (k) {
#define KIND(x) \
  case EventKind::x: \
    return #x;
    KIND(Error) KIND(AddProperty) KIND(HostPortType) KIND(UnsetIsToBeExported) KIND(InitializeSystemAttributes)
    KIND(Assign) KIND(SetCurrentValue) KIND(SetDim) KIND(CreateElement) KIND(DeleteElement) KIND(FindMiss)
    KIND(ResolveReference) KIND(InitialiseInternalIndexSet) KIND(SetGroupLimits) KIND(AddNonZero)
    KIND(AddConditional) KIND(SetLocalEqnCount) KIND(ResetExpressions) KIND(AddEquation) KIND(AddOp)
    KIND(AddTerm) KIND(AddCondExpress) KIND(EndCondExpress) KIND(AddProcExpression) KIND(AddProcCall)
    KIND(Procedure) KIND(BeginPropertiesCall) KIND(EndPropertiesCall) KIND(EmptyProcedureCall)
#undef KIND
  }
  return "?";
}

Recorder& recorder() {
  // Never destroyed: objects that go at exit still settle and record through it.
  static Recorder* r = new Recorder;
  return *r;
}

EventLog::~EventLog() {
  clear();
  for (Event* block : m_blocks) ::operator delete(block, std::align_val_t(alignof(Event)));
}

Event* EventLog::slot() {
  if (m_size == m_blocks.size() * kPerBlock)
    m_blocks.push_back(
        static_cast<Event*>(::operator new(sizeof(Event) * kPerBlock, std::align_val_t(alignof(Event)))));
  return &m_blocks[m_size >> kShift][m_size & kMask];
}

Event& EventLog::emplace_back() {
  Event* e = new (slot()) Event();
  ++m_size;
  return *e;
}

Event& EventLog::push_back(Event&& from) {
  Event* e = new (slot()) Event(std::move(from));
  ++m_size;
  return *e;
}

void EventLog::clear() {
  for (size_t i = 0; i < m_size; ++i) (*this)[i].~Event();
  m_size = 0;
}

namespace {
bool isProblem(EventKind kind) { return kind == EventKind::Error || kind == EventKind::FindMiss; }
}  // namespace

void Recorder::record(Event e) {
  if (isProblem(e.kind)) m_problems.push_back(m_events.size());
  e.seq = ++m_seq;
  if (!m_stack.empty()) {
    e.pending.operation = m_stack.back().operation;
    e.context = m_stack.back().object;
  }
  m_events.push_back(std::move(e));
}

Event& Recorder::add(EventKind kind) {
  if (isProblem(kind)) m_problems.push_back(m_events.size());
  Event& e = m_events.emplace_back();
  e.seq = ++m_seq;
  e.kind = kind;
  if (!m_stack.empty()) {
    e.pending.operation = m_stack.back().operation;
    e.context = m_stack.back().object;
  }
  return e;
}

namespace {
std::string contextNameOf(const void* object) {
  return treePath(*static_cast<const QZ_Containable*>(object));
}
}  // namespace

void Recorder::renderOne(Event& e) {
  if (e.pending.operation) e.operation = e.pending.operation;
  if (e.pending.contextText) e.contextName = recorder().keptText(e.pending.contextText);
  if (e.pending.render) e.pending.render(e);
  e.pending = {};
}

void Recorder::settleFrom(size_t first) const {
  // The events of one operation follow each other: their context is named once.
  const void* context = nullptr;
  uint32_t contextText = 0;
  for (size_t i = first; i < m_events.size(); ++i) {
    Event& e = m_events[i];
    if (e.context) {
      if (e.context != context) {
        context = e.context;
        contextText = keepText(context, &contextNameOf);
      }
      e.pending.contextText = contextText;
    }
    if (!e.pending.keep) continue;
    e.pending.keep(e);
    e.pending.keep = nullptr;
  }
  m_settled = m_events.size();
  ++m_settling;
}

uint32_t Recorder::keepText(const void* object, std::string (*make)(const void*)) const {
  auto [it, added] = m_keptNow.try_emplace(TextKey{object, make}, KeptIn{m_settling, 0});
  if (added || it->second.settling != m_settling) {
    it->second = {m_settling, static_cast<uint32_t>(m_kept.size())};
    m_kept.push_back(make(object));
  }
  return it->second.text;
}

const EventLog& Recorder::events() const {
  if (m_settled < m_events.size()) settleFrom(m_settled);
  for (size_t i = m_rendered; i < m_events.size(); ++i) renderOne(m_events[i]);
  m_rendered = m_events.size();
  return m_events;
}

void settleRecording() { recorder().settle(); }

void Recorder::error(const std::string& where, const std::string& message) {
  Event e;
  e.kind = EventKind::Error;
  e.name = where;
  e.detail = message;
  record(std::move(e));
}

std::vector<const Event*> Recorder::of(EventKind kind) const { return of(kind, 0); }

std::vector<const Event*> Recorder::of(EventKind kind, size_t first) const {
  if (m_settled < m_events.size()) settleFrom(m_settled);
  std::vector<const Event*> out;
  auto take = [&](size_t i) {
    Event& e = m_events[i];
    if (e.kind != kind) return;
    if (i >= m_rendered) renderOne(e);
    out.push_back(&e);
  };
  if (isProblem(kind)) {
    for (auto it = std::lower_bound(m_problems.begin(), m_problems.end(), first); it != m_problems.end();
         ++it)
      take(*it);
  } else {
    for (size_t i = first; i < m_events.size(); ++i) take(i);
  }
  return out;
}

size_t Recorder::errorCount() const {
  size_t n = 0;
  for (size_t i : m_problems) n += m_events[i].kind == EventKind::Error;
  return n;
}

void Recorder::clear() {
  newReport();
  m_events.clear();
  m_problems.clear();
  m_settled = m_rendered = 0;
  m_kept.resize(1);
  m_keptNow.clear();
}

Recorder::Scope::Scope(const char* operation, const QZ_Containable* object) {
  recorder().m_stack.push_back({operation, object});
}
Recorder::Scope::~Scope() { recorder().m_stack.pop_back(); }

const std::string& Recorder::currentOperation() const {
  // Operations are a few literals: each is made a string once.
  static auto* names = new std::unordered_map<const char*, std::string>;
  static const std::string none;
  if (m_stack.empty()) return none;
  const char* op = m_stack.back().operation;
  auto it = names->find(op);
  if (it == names->end()) it = names->emplace(op, op).first;
  return it->second;
}
const void* Recorder::currentObject() const { return m_stack.empty() ? nullptr : m_stack.back().object; }

const std::string& className(const std::type_info& type) {
  // Demangling costs far more than a lookup, and every element of an array asks for the same name.
  // Never destroyed, as the recorder: arrays that go at exit still name their elements, and events
  // hold the names until the log is read. Keyed by the mangled name's text (a library loaded again
  // may put its type names elsewhere), kept in the node.
  struct Name {
    std::string mangled, readable;
  };
  static auto* cache = new std::unordered_map<std::string_view, std::unique_ptr<Name>>;
  auto it = cache->find(type.name());
  if (it == cache->end()) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string readable = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    // Nested templates close as the model source writes them: QZ_External<QZ_ARRAY_I<QZ_MF2CONC>>.
    for (size_t at = readable.find("> >"); at != std::string::npos; at = readable.find("> >", at)) {
      readable.erase(at + 1, 1);
    }
    auto name = std::make_unique<Name>(Name{type.name(), std::move(readable)});
    const std::string_view key = name->mangled;
    it = cache->emplace(key, std::move(name)).first;
  }
  return it->second->readable;
}

}  // namespace tekmo
