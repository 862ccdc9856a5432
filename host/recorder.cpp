#include "host/recorder.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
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

EventLog::~EventLog() { clear(); }

void EventLog::clear() {
  for (size_t i = 0; i < m_size; ++i)
    if (m_records[i].read) m_read[i].~Event();
  for (size_t i = 0; i < m_textCount; ++i) m_texts[i].~Event();
  m_size = m_textCount = 0;
}

namespace {
bool isProblem(EventKind kind) { return kind == EventKind::Error || kind == EventKind::FindMiss; }

// The operations and functions records name by number: a few dozen in a process, each found at the
// place it was found last time or by a short scan.
template <class T>
struct NumberTable {
  std::vector<T> values{T{}};
  uint8_t last = 0;
  uint8_t numberOf(T value) {
    if (!value) return 0;
    if (values[last] == value) return last;
    size_t i = 1;
    while (i < values.size() && values[i] != value) ++i;
    if (i == values.size()) {
      if (i > UINT8_MAX) throw std::length_error("the recorder's table of operations and functions is full");
      values.push_back(value);
    }
    last = static_cast<uint8_t>(i);
    return last;
  }
};
using EventFunction = void (*)(Event&);
NumberTable<const char*>& operationTable() {
  static auto* table = new NumberTable<const char*>;
  return *table;
}
NumberTable<EventFunction>& renderTable() {
  static auto* table = new NumberTable<EventFunction>;
  return *table;
}
NumberTable<EventFunction>& keepTable() {
  static auto* table = new NumberTable<EventFunction>;
  return *table;
}

bool hasTexts(const Event& e) {
  return !e.name.empty() || !e.detail.empty() || !e.outcome.empty() || !e.valueKind.empty() ||
         !e.facet.empty() || e.description || !e.operation.empty() || !e.contextName.empty();
}

// Back to a new event, keeping the capacity of its texts.
void reset(Event& e) {
  e.seq = 0;
  e.kind = EventKind::Error;
  e.operation.clear();
  e.context = nullptr;
  e.contextName.clear();
  e.object = nullptr;
  e.container = nullptr;
  e.name.clear();
  e.description.reset();
  e.detail.clear();
  e.valueKind.clear();
  e.facet.clear();
  e.outcome.clear();
  e.direction = 0;
  e.flag = false;
  e.hasContext = false;
  e.b = e.a = 0;
  e.stmt = 0;
  e.number = 0;
  e.pending = {};
}
}  // namespace

uint8_t Recorder::operationNumber(const char* operation) { return operationTable().numberOf(operation); }
uint8_t Recorder::renderNumber(void (*render)(Event&)) { return renderTable().numberOf(render); }
uint8_t Recorder::keepNumber(void (*keep)(Event&)) { return keepTable().numberOf(keep); }

void Recorder::commit(Event& e) const {
  EventLog& log = m_events;
  auto* r = new (log.m_records.place(log.m_size)) EventLog::Record{};
  r->context = e.context;
  r->object = e.object;
  r->container = e.container;
  r->className = e.pending.className;
  r->facet = e.pending.facet;
  r->number = e.number;
  r->integer = e.pending.integer;
  r->real = e.pending.real;
  r->b = e.b;
  r->a = e.a;
  r->stmt = e.stmt;
  r->direction = e.direction;
  r->text = e.pending.text;
  r->contextText = e.pending.contextText;
  r->valueType = e.pending.valueType;
  r->kind = e.kind;
  r->operation = operationNumber(e.pending.operation);
  r->render = renderNumber(e.pending.render);
  r->keep = keepNumber(e.pending.keep);
  r->outcome = e.pending.outcome;
  r->flag = e.flag;
  r->hasContext = e.hasContext;
  if (hasTexts(e)) {
    new (log.m_texts.place(log.m_textCount)) Event(std::move(e));
    r->texts = static_cast<uint32_t>(++log.m_textCount);
  }
  ++log.m_size;
}

void Recorder::commitStagedNow() const {
  m_staging = false;
  const bool settled = m_stagedSettled && m_settled == m_events.size();
  commit(m_staged);
  if (settled) m_settled = m_events.size();
  reset(m_staged);
}

void Recorder::read(size_t i) const {
  EventLog::Record& r = m_events.m_records[i];
  if (r.read) return;
  Event* e = m_events.m_read.place(i);
  if (r.texts)
    new (e) Event(std::move(m_events.m_texts[r.texts - 1]));
  else
    new (e) Event();
  r.read = true;
  e->seq = m_firstSeq + i;
  e->kind = r.kind;
  e->context = r.context;
  e->object = r.object;
  e->container = r.container;
  e->direction = r.direction;
  e->flag = r.flag;
  e->hasContext = r.hasContext;
  e->b = r.b;
  e->a = r.a;
  e->stmt = r.stmt;
  e->number = r.number;
  Event::Pending& p = e->pending;
  p.operation = operationTable().values[r.operation];
  p.render = renderTable().values[r.render];
  p.keep = nullptr;
  p.integer = r.integer;
  p.real = r.real;
  p.text = r.text;
  p.contextText = r.contextText;
  p.valueType = r.valueType;
  p.outcome = r.outcome;
  p.className = r.className;
  p.facet = r.facet;
  renderOne(*e);
}

void Recorder::record(Event e) {
  commitStaged();
  if (isProblem(e.kind)) m_problems.push_back(m_events.size());
  e.seq = ++m_seq;
  if (!m_stack.empty()) {
    e.pending.operation = m_stack.back().operation;
    e.context = m_stack.back().object;
  }
  commit(e);
}

Event& Recorder::add(EventKind kind) {
  commitStaged();
  if (isProblem(kind)) m_problems.push_back(m_events.size());
  Event& e = m_staged;
  e.seq = ++m_seq;
  e.kind = kind;
  if (!m_stack.empty()) {
    e.pending.operation = m_stack.back().operation;
    e.context = m_stack.back().object;
  }
  m_staging = true;
  m_stagedSettled = false;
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
  if (e.pending.facet) e.facet = e.pending.facet;
  if (e.pending.render) e.pending.render(e);
  e.pending = {};
}

void Recorder::settleFrom(size_t first) const {
  // The events of one operation follow each other: their context is named once.
  const void* context = nullptr;
  uint32_t contextText = 0;
  auto nameContext = [&](const void* of) {
    if (of != context) {
      context = of;
      contextText = keepText(context, &contextNameOf);
    }
    return contextText;
  };
  for (size_t i = first; i < m_events.size(); ++i) {
    EventLog::Record& r = m_events.m_records[i];
    if (r.context) r.contextText = nameContext(r.context);
    if (!r.keep) continue;
    Event& s = m_scratch;
    s.object = r.object;
    s.container = r.container;
    s.number = r.number;
    s.pending.integer = r.integer;
    s.pending.real = r.real;
    s.pending.text = r.text;
    keepTable().values[r.keep](s);
    r.text = s.pending.text;
    r.keep = 0;
  }
  m_settled = m_events.size();
  if (m_staging && !m_stagedSettled) {
    Event& e = m_staged;
    if (e.context) e.pending.contextText = nameContext(e.context);
    if (e.pending.keep) {
      e.pending.keep(e);
      e.pending.keep = nullptr;
    }
    m_stagedSettled = true;
  }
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
  commitStaged();
  if (m_settled < m_events.size()) settleFrom(m_settled);
  for (size_t i = m_rendered; i < m_events.size(); ++i) read(i);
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
  commitStaged();
  if (m_settled < m_events.size()) settleFrom(m_settled);
  std::vector<const Event*> out;
  auto take = [&](size_t i) {
    if (m_events.m_records[i].kind != kind) return;
    read(i);
    out.push_back(&m_events[i]);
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
  commitStaged();
  size_t n = 0;
  for (size_t i : m_problems) n += m_events.m_records[i].kind == EventKind::Error;
  return n;
}

void Recorder::clear() {
  newReport();
  if (m_staging) {
    m_staging = false;
    reset(m_staged);
  }
  m_events.clear();
  m_firstSeq = m_seq + 1;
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
