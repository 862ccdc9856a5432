#include "host/recorder.h"

#include <cxxabi.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "host/flowsheet.h"
#include "host/paths.h"
#include "host/properties.h"
#include "host/time_spent.h"

namespace tekmo {

const char* eventKindName(EventKind k) {
  switch (k) {
#define KIND(x)      \
  case EventKind::x: \
    return #x;
    KIND(Error)
    KIND(AddProperty)
    KIND(HostPortType)
    KIND(UnsetIsToBeExported) KIND(InitializeSystemAttributes) KIND(Assign) KIND(SetCurrentValue) KIND(SetDim)
        KIND(CreateElement) KIND(DeleteElement) KIND(FindMiss) KIND(ResolveReference)
            KIND(InitialiseInternalIndexSet) KIND(SetGroupLimits) KIND(AddNonZero) KIND(AddConditional)
                KIND(SetLocalEqnCount) KIND(ResetExpressions) KIND(AddEquation) KIND(AddOp) KIND(AddTerm)
                    KIND(AddCondExpress) KIND(EndCondExpress) KIND(AddProcExpression) KIND(AddProcCall)
                        KIND(Procedure) KIND(BeginPropertiesCall) KIND(EndPropertiesCall)
                            KIND(EmptyProcedureCall)
#undef KIND
  }
  return "?";
}

Recorder* detail::g_recorder = nullptr;
Recorder& detail::makeRecorder() { return *(g_recorder = new Recorder); }

// Most events hold an object, a container or a statement's b and a, one value (or, having none, a
// statement and a direction), and one of a number, a statement or a class: those fit here. An event
// that holds more (an assignment inside a procedure's call, an event with texts of its own) keeps all
// its fields in a wide record. What an event was recorded with besides (its operation, functions,
// fixed outcome, value type, facet and flags) is one of a few hundred combinations: the record holds
// its number (see g_shapes).
struct EventLog::Record {
  const void* object;
  uint64_t slot;     // the container, or b and a (kBA), or 1 + place in m_wide (kWide)
  uint64_t value;    // the pending integer or real's bits (kReal); or statement and direction (kStmtDir)
  uint32_t context;  // 1 + place in m_contexts; 0: none
  uint32_t text;
  int32_t number;  // the number, the statement (kStmt) or the class's number (kClass)
  EventKind kind;
  uint8_t flags;
  uint16_t shape;
};

namespace {
// Record flags.
constexpr uint8_t kRead = 1, kKeep = 2, kWide = 4, kReal = 8, kBA = 16, kStmt = 32, kClass = 64,
                  kStmtDir = 128;
}  // namespace

EventLog::EventLog() { static_assert(sizeof(Record) == 40); }
EventLog::~EventLog() { clear(); }

void EventLog::clear() {
  // Only the events read were made whole: a run that nobody reads is not scanned again.
  for (size_t i = 0, left = m_readCount; left > 0 && i < m_size; ++i)
    if (m_records[i].flags & kRead) {
      m_read[i].~Event();
      --left;
    }
  m_size = m_wideCount = m_textCount = m_readCount = 0;
  m_recordNext = m_recordEnd = nullptr;
  m_contexts.clear();
  m_contextsSettled = 0;
}

// Asked for each event recorded, mostly found as the last entry: in place in commit.
[[gnu::always_inline]] inline uint32_t EventLog::contextNumber(const void* object, uint32_t text) {
  if (!object) return 0;
  if (!m_contexts.empty()) {
    const Context& last = m_contexts.back();
    // An entry named at a settling stands for the events before it only: the object may be renamed.
    if (last.object == object && (text ? last.settled && last.text == text : !last.settled))
      return static_cast<uint32_t>(m_contexts.size());
  }
  m_contexts.push_back({object, text, text != 0});
  return static_cast<uint32_t>(m_contexts.size());
}

inline EventLog::Record* EventLog::nextRecord() {
  if (m_recordNext == m_recordEnd) [[unlikely]]
    return nextRecordBlock();
  return m_recordNext++;
}

EventLog::Record* EventLog::nextRecordBlock() {
  Record* at = m_records.place(m_size);
  m_recordEnd = at + m_records.placesFrom(m_size);
  m_recordNext = at + 1;
  return at;
}

namespace {
bool isProblem(EventKind kind) { return kind == EventKind::Error || kind == EventKind::FindMiss; }

// The operations and functions records name by number (through their shape, below): a few dozen in a
// process, each found in a small cache by its address before a scan of the table. The tables are
// plain data, there from the start: no guard to pass on each event.
template <class T>
struct NumberTable {
  T values[UINT8_MAX + 1] = {};
  size_t count = 1;  // values[0] is none
  struct Recent {
    T value;
    uint8_t number;
  };
  Recent recent[64] = {};
  static size_t slotOf(T value) {
    const auto bits = reinterpret_cast<uintptr_t>(value);
    return (bits >> 3 ^ bits >> 9) & 63;
  }
  bool has(T value) const { return std::find(values, values + count, value) != values + count; }
  uint8_t numberOf(T value) {
    if (!value) return 0;
    Recent& r = recent[slotOf(value)];
    if (r.value == value) return r.number;
    return numberAfterMiss(value);
  }
  [[gnu::noinline]] uint8_t numberAfterMiss(T value) {
    size_t i = 1;
    while (i < count && values[i] != value) ++i;
    if (i == count) {
      if (i > UINT8_MAX) throw std::length_error("the recorder's table of operations and functions is full");
      values[count++] = value;
    }
    Recent& r = recent[slotOf(value)];
    r = {value, static_cast<uint8_t>(i)};
    return r.number;
  }
};
using EventFunction = void (*)(Event&);
constinit NumberTable<const char*> g_operations;
constinit NumberTable<EventFunction> g_renders;
constinit NumberTable<EventFunction> g_keeps;
// The same for the names of facets, which a full table leaves in the wide record.
constinit NumberTable<const char*> g_facets;
bool facetNumber(const char* facet, uint8_t& number) {
  if (g_facets.count > UINT8_MAX && !g_facets.has(facet)) return false;
  number = g_facets.numberOf(facet);
  return true;
}
// The classes events name: one for each type of element or property, a few hundred in a process.
struct ClassTable {
  std::vector<const std::string*> values{nullptr};
  std::unordered_map<const std::string*, uint32_t> numbers;
  uint32_t last = 0;
  uint32_t numberOf(const std::string* name) {
    if (values[last] == name) return last;
    auto [it, added] = numbers.try_emplace(name, static_cast<uint32_t>(values.size()));
    if (added) values.push_back(name);
    return last = it->second;
  }
};
ClassTable& classTable() {
  static auto* table = new ClassTable;
  return *table;
}
// An event's operation, render and keep functions, fixed outcome, value type, facet (by their numbers
// in the tables above) and flag and hasContext, packed in 50 bits; numbered in order of first use.
struct Shape {
  uint8_t operation, render, keep, outcome, valueType, facet;
  bool flag, hasContext;
};
constexpr uint64_t packed(const Shape& s) {
  return uint64_t{s.operation} | uint64_t{s.render} << 8 | uint64_t{s.keep} << 16 |
         uint64_t{s.outcome} << 24 | uint64_t{s.valueType} << 32 | uint64_t{s.facet} << 40 |
         uint64_t{s.flag} << 48 | uint64_t{s.hasContext} << 49;
}
// Shape 0 is the event with none of them (values[0] is the shape numbered 1).
struct ShapeTable {
  std::vector<Shape> values;
  std::vector<uint64_t> keys;  // values packed, for the scan after a miss
  const Shape& operator[](uint16_t number) const {
    static constexpr Shape none{};
    return number ? values[number - 1u] : none;
  }
  // The shapes of recent events by what the event holds, so that most events look up none of the
  // tables: an event that holds one of a handful of functions and operations asks for one.
  struct Recent {
    const char* operation = nullptr;
    EventFunction render = nullptr, keep = nullptr;
    uint64_t small = UINT64_MAX;
    uint16_t number = 0;
  };
  Recent recent[256] = {};
  [[gnu::always_inline]] uint16_t numberOf(const Event& e, uint8_t facet) {
    const Event::Pending& p = e.pending;
    const uint64_t small = uint64_t{p.outcome} | uint64_t{static_cast<uint8_t>(p.valueType)} << 8 |
                           uint64_t{facet} << 16 | uint64_t{e.flag} << 24 | uint64_t{e.hasContext} << 25;
    if (!p.operation && !p.render && !p.keep && small == 0) return 0;
    const uint64_t bits = reinterpret_cast<uintptr_t>(p.operation) ^
                          reinterpret_cast<uintptr_t>(p.render) << 1 ^
                          reinterpret_cast<uintptr_t>(p.keep) << 2 ^ small;
    Recent& r = recent[(bits * 0x9E3779B97F4A7C15u) >> 56];
    if (r.operation == p.operation && r.render == p.render && r.keep == p.keep && r.small == small)
      return r.number;
    return numberAfterMiss(e, facet, small, r);
  }
  [[gnu::noinline]] uint16_t numberAfterMiss(const Event& e, uint8_t facet, uint64_t small, Recent& r) {
    const Event::Pending& p = e.pending;
    const Shape s{g_operations.numberOf(p.operation),
                  g_renders.numberOf(p.render),
                  g_keeps.numberOf(p.keep),
                  p.outcome,
                  static_cast<uint8_t>(p.valueType),
                  facet,
                  e.flag,
                  e.hasContext};
    const uint64_t key = packed(s);
    size_t i = static_cast<size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    if (i == keys.size()) {
      if (i >= UINT16_MAX) throw std::length_error("the recorder's table of event shapes is full");
      keys.push_back(key);
      values.push_back(s);
    }
    r = {p.operation, p.render, p.keep, small, static_cast<uint16_t>(i + 1)};
    return r.number;
  }
};
constinit ShapeTable g_shapes;

bool hasTexts(const Event& e) {
  // One test of the sizes together: most events have none of them.
  return (e.name.size() | e.detail.size() | e.outcome.size() | e.valueKind.size() | e.facet.size() |
          e.operation.size() | e.contextName.size()) != 0 ||
         e.description.has_value();
}

// Back to a new event, keeping the capacity of its texts. Its sequence number, kind, context and
// operation are left: add writes them for each event.
void resetFields(Event& e) {
  e.object = nullptr;
  e.container = nullptr;
  e.direction = 0;
  e.flag = false;
  e.hasContext = false;
  e.b = e.a = 0;
  e.stmt = 0;
  e.number = 0;
  e.pending = {};
}
void reset(Event& e) {
  resetFields(e);
  e.operation.clear();
  e.contextName.clear();
  e.name.clear();
  e.description.reset();
  e.detail.clear();
  e.valueKind.clear();
  e.facet.clear();
  e.outcome.clear();
}
}  // namespace

// The record of any event (commitInto writes most in line): made apart, so that the events that
// need it alone pay for its choices.
[[gnu::noinline]] bool Recorder::commit(Event& e) const {
  EventLog& log = m_events;
  const Event::Pending& p = e.pending;
  const auto realBits = std::bit_cast<uint64_t>(p.real);
  auto* r = new (log.nextRecord()) EventLog::Record;
  // Every field is written below (number only when the event has one).
  r->number = 0;
  const bool texts = hasTexts(e);
  // An event without a value (a procedure's input or output) holds its statement and direction there.
  const bool stmtInValue = e.pending.integer == 0 && realBits == 0 && (e.direction != 0 || e.stmt != 0);
  const int stmt = stmtInValue ? 0 : e.stmt;
  bool wide = texts || (e.direction != 0 && !stmtInValue) || e.pending.valueType > UINT8_MAX;
  uint8_t flags = e.pending.keep ? kKeep : 0;
  uint8_t facet = 0;
  r->object = e.object;
  r->context = log.contextNumber(e.context, e.pending.contextText);
  r->text = e.pending.text;
  r->kind = e.kind;
  if (stmtInValue) {
    const uint64_t direction = static_cast<uint32_t>(e.direction);
    r->value = static_cast<uint32_t>(e.stmt) | direction << 32;
    flags |= kStmtDir;
  } else if (e.pending.integer == 0) {
    r->value = realBits;
    flags |= kReal;
  } else if (realBits == 0) {
    r->value = static_cast<uint64_t>(e.pending.integer);
  } else {
    wide = true;
  }
  if (e.b == 0 && e.a == 0) {
    r->slot = reinterpret_cast<uintptr_t>(e.container);
  } else if (!e.container) {
    r->slot = e.b | static_cast<uint64_t>(e.a) << 32;
    flags |= kBA;
  } else {
    wide = true;
  }
  if ((e.number != 0) + (stmt != 0) + (e.pending.className != nullptr) > 1) {
    wide = true;
  } else if (e.number != 0) {
    if (e.number < INT32_MIN || e.number > INT32_MAX) wide = true;
    r->number = static_cast<int32_t>(e.number);
  } else if (stmt != 0) {
    r->number = stmt;
    flags |= kStmt;
  } else if (e.pending.className) {
    r->number = static_cast<int32_t>(classTable().numberOf(e.pending.className));
    flags |= kClass;
  }
  if (e.pending.facet && !facetNumber(e.pending.facet, facet)) wide = true;
  if (wide) {
    auto* w = new (log.m_wide.place(log.m_wideCount)) EventLog::Fields{};
    w->container = e.container;
    w->className = e.pending.className;
    w->facet = e.pending.facet;
    w->number = e.number;
    w->integer = e.pending.integer;
    w->real = e.pending.real;
    w->b = e.b;
    w->a = e.a;
    w->stmt = e.stmt;
    w->direction = e.direction;
    r->slot = ++log.m_wideCount;
    r->value = 0;
    r->number = 0;
    facet = 0;
    flags = (flags & kKeep) | kWide;
  }
  r->flags = flags;
  r->shape = g_shapes.numberOf(e, facet);
  if (texts) {
    *log.m_texts.place(log.m_textCount) = {
        keepOwnTextOrNone(e.operation),
        keepOwnTextOrNone(e.contextName),
        keepOwnTextOrNone(e.name),
        keepOwnTextOrNone(e.description ? std::string_view(*e.description) : std::string_view()),
        keepOwnTextOrNone(e.detail),
        keepOwnTextOrNone(e.valueKind),
        keepOwnTextOrNone(e.facet),
        keepOwnTextOrNone(e.outcome),
        e.description.has_value()};
    log.m_wide[r->slot - 1].texts = static_cast<uint32_t>(++log.m_textCount);
  }
  ++log.m_size;
  return texts;
}

// Staged, the event is made new again here: a plain one has nothing to clear but the fields it may
// hold, and each case knows which those are.
template <bool Staged>
[[gnu::always_inline]] inline bool Recorder::commitInto(Event& e) const {
  EventLog& log = m_events;
  const Event::Pending& p = e.pending;
  const auto realBits = std::bit_cast<uint64_t>(p.real);
  // Most events hold an object, a container, one value and one number, and none of the fields
  // below: their record is written directly, without the choices of the general case.
  if ((static_cast<unsigned>(e.direction) | static_cast<unsigned>(e.stmt) | e.b | e.a | (p.valueType >> 8)) ==
          0 &&
      (reinterpret_cast<uintptr_t>(p.className) | reinterpret_cast<uintptr_t>(p.facet)) == 0 &&
      (p.integer == 0 || realBits == 0) && e.number >= INT32_MIN && e.number <= INT32_MAX && !hasTexts(e)) {
    auto* r = new (log.nextRecord()) EventLog::Record;
    r->object = e.object;
    r->slot = reinterpret_cast<uintptr_t>(e.container);
    r->value = p.integer == 0 ? realBits : static_cast<uint64_t>(p.integer);
    r->context = log.contextNumber(e.context, p.contextText);
    r->text = p.text;
    r->number = static_cast<int32_t>(e.number);
    r->kind = e.kind;
    r->flags = static_cast<uint8_t>((p.keep ? kKeep : 0) | (p.integer == 0 ? kReal : 0));
    r->shape = g_shapes.numberOf(e, 0);
    ++log.m_size;
    if constexpr (Staged) {
      // The others (direction, statement, b, a, class and facet) were found empty.
      e.object = nullptr;
      e.container = nullptr;
      e.flag = false;
      e.hasContext = false;
      e.number = 0;
      Event::Pending& q = e.pending;
      q.render = nullptr;
      q.keep = nullptr;
      q.integer = 0;
      q.real = 0.0;
      q.text = 0;
      q.contextText = 0;
      q.valueType = 0;
      q.outcome = 0;
    }
    return false;
  }
  const bool texts = commit(e);
  if constexpr (Staged) {
    // An event without texts left them empty: only its other fields need to go.
    if (texts)
      reset(e);
    else
      resetFields(e);
  }
  return texts;
}

// Asked for each record a settling keeps: in place in keepRecord.
inline EventLog::Fields EventLog::numbersOf(const Record& r) const {
  if (r.flags & kWide) return m_wide[r.slot - 1];
  Fields f{};
  if (r.flags & kBA) {
    f.b = static_cast<unsigned>(r.slot);
    f.a = static_cast<unsigned>(r.slot >> 32);
  } else {
    f.container = reinterpret_cast<const void*>(static_cast<uintptr_t>(r.slot));
  }
  if (r.flags & kStmtDir) {
    f.stmt = static_cast<int32_t>(static_cast<uint32_t>(r.value));
    f.direction = static_cast<int32_t>(static_cast<uint32_t>(r.value >> 32));
  } else if (r.flags & kReal) {
    f.real = std::bit_cast<double>(r.value);
  } else {
    f.integer = static_cast<int64_t>(r.value);
  }
  if (r.flags & kStmt)
    f.stmt = r.number;
  else if (!(r.flags & kClass))
    f.number = r.number;
  return f;
}

EventLog::Fields EventLog::fieldsOf(const Record& r) const {
  Fields f = numbersOf(r);
  if (r.flags & kWide) return f;
  if (r.flags & kClass) f.className = classTable().values[static_cast<uint32_t>(r.number)];
  f.facet = g_facets.values[g_shapes[r.shape].facet];
  return f;
}

[[gnu::always_inline]] inline void Recorder::commitStagedInPlace() const {
  m_staging = false;
  const bool settled = m_stagedSettled && m_settled == m_events.size();
  commitInto<true>(m_staged);
  if (settled) m_settled = m_events.size();
}

void Recorder::commitStagedNow() const { commitStagedInPlace(); }

void Recorder::read(size_t i) const {
  EventLog::Record& r = m_events.m_records[i];
  if (r.flags & kRead) return;
  Event* e = new (m_events.m_read.place(i)) Event();
  fill(*e, i);
  r.flags |= kRead;
  ++m_events.m_readCount;
}

void Recorder::readThrough(size_t first, bool (*want)(EventKind), void (*f)(const Event&, void*),
                           void* fn) const {
  refuseLost();
  commitStaged();
  if (m_settled < m_events.size()) settleFrom(m_settled);
  for (size_t i = first; i < m_events.size(); ++i) {
    const EventLog::Record& r = m_events.m_records[i];
    if (!want(r.kind)) continue;
    if (r.flags & kRead) {
      f(m_events.m_read[i], fn);
      continue;
    }
    Event e;
    fill(e, i);
    f(e, fn);
  }
}

void Recorder::fill(Event& event, size_t i) const {
  const EventLog::Record& r = m_events.m_records[i];
  const EventLog::Fields f = m_events.fieldsOf(r);
  Event* e = &event;
  if (f.texts) {
    const EventLog::Texts& t = m_events.m_texts[f.texts - 1];
    e->operation = keptText(t.operation);
    e->contextName = keptText(t.contextName);
    e->name = keptText(t.name);
    if (t.hasDescription)
      e->description = std::string(keptText(t.description));
    else
      e->description.reset();
    e->detail = keptText(t.detail);
    e->valueKind = keptText(t.valueKind);
    e->facet = keptText(t.facet);
    e->outcome = keptText(t.outcome);
  }
  e->seq = m_firstSeq + i;
  e->kind = r.kind;
  const EventLog::Context* context = r.context ? &m_events.m_contexts[r.context - 1] : nullptr;
  e->context = context ? context->object : nullptr;
  e->object = r.object;
  e->container = f.container;
  e->direction = f.direction;
  const Shape& shape = g_shapes[r.shape];
  e->flag = shape.flag;
  e->hasContext = shape.hasContext;
  e->b = f.b;
  e->a = f.a;
  e->stmt = f.stmt;
  e->number = f.number;
  Event::Pending& p = e->pending;
  p.operation = g_operations.values[shape.operation];
  p.render = g_renders.values[shape.render];
  p.keep = nullptr;
  p.integer = f.integer;
  p.real = f.real;
  p.text = r.text;
  p.contextText = context ? context->text : 0;
  p.valueType = shape.valueType;
  p.outcome = shape.outcome;
  p.className = f.className;
  p.facet = f.facet;
  renderOne(*e);
}

void Recorder::record(Event e) {
  if (m_quiet) return;
  commitStaged();
  if (isProblem(e.kind)) m_problems.push_back(m_events.size());
  e.seq = ++m_seq;
  if (!m_stack.empty()) {
    e.pending.operation = m_stack.back().operation;
    e.context = m_stack.back().object;
  }
  commitInto<false>(e);
}

Event& Recorder::add(EventKind kind) {
  if (m_quiet) {
    m_unrecorded = Event();
    m_unrecorded.kind = kind;
    return m_unrecorded;
  }
  // Every event but the first commits the one before: in place here.
  if (m_staging) commitStagedInPlace();
  if (isProblem(kind)) m_problems.push_back(m_events.size());
  Event& e = m_staged;
  e.seq = ++m_seq;
  e.kind = kind;
  if (!m_stack.empty()) {
    e.pending.operation = m_stack.back().operation;
    e.context = m_stack.back().object;
  } else {
    e.pending.operation = nullptr;
    e.context = nullptr;
  }
  m_staging = true;
  m_stagedSettled = false;
  return e;
}

namespace {
// The first size of the table of kept texts: small enough to stay in the cache between settlings,
// which mostly keep a few texts each.
constexpr size_t kKeptSlotsFirst = 1024;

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

inline void Recorder::keepRecord(EventLog::Record& r) const {
  Event& s = m_scratch;
  s.object = r.object;
  s.pending.text = r.text;
  const EventLog::Fields f = m_events.numbersOf(r);
  s.container = f.container;
  s.number = f.number;
  s.pending.integer = f.integer;
  s.pending.real = f.real;
  g_keeps.values[g_shapes[r.shape].keep](s);
  r.text = s.pending.text;
  r.flags &= ~kKeep;
}

inline void Recorder::settleContext(EventLog::Context& context) const {
  if (context.settled) return;
  context.text = contextText(context.object);
  context.settled = true;
}

uint32_t Recorder::contextText(const void* object) const {
  const Flowsheet& sheet = flowsheet();
  const uint64_t generation = sheet.Generation();
  const size_t structures = sheet.Structures().size();
  const auto bits = reinterpret_cast<uintptr_t>(object);
  ContextName& entry = m_contextNames[(bits >> 4 ^ bits >> 10) % kContextNames];
  if (entry.object == object && entry.stamp == m_namesStamp && entry.generation == generation &&
      entry.structures == structures)
    return entry.text;
  const uint32_t text = keepText(object, &contextNameOf);
  const QZ_Containable* top = nameTop(*static_cast<const QZ_Containable*>(object));
  if (!top) {
    // Named through other links too (a facet's owner): made again each time.
    entry.object = nullptr;
    return text;
  }
  if (m_topsStamp != m_namesStamp) {
    m_contextTops.clear();
    m_topsStamp = m_namesStamp;
  }
  if (std::find(m_contextTops.begin(), m_contextTops.end(), top) == m_contextTops.end())
    m_contextTops.push_back(top);
  entry = {object, m_namesStamp, generation, structures, text};
  return text;
}

bool Recorder::contextNamesStay(const QZ_Containable& object) const {
  if (m_topsStamp != m_namesStamp) return true;  // no name stands
  if (std::find(m_contextTops.begin(), m_contextTops.end(), &object) != m_contextTops.end()) return false;
  // An object that no other continues the name of (see nameTop) is read only by names that start
  // from it.
  return nameTop(object) == &object;
}

void Recorder::settleFrom(size_t first) const {
  if (first == m_events.size() && m_staging && !m_stagedSettled && !m_staged.pending.keep &&
      !m_staged.context) {
    // Only the event add handed out, with no text to take (as most an object's end records, an
    // element's deletion): the settling ends, with nothing to keep.
    m_stagedSettled = true;
    ++m_settling;
    return;
  }
  // Texts kept in earlier settlings count as absent (see keepText). A table that one large settling
  // widened goes back to its first size once a settling has used little of it: small settlings
  // follow (an element made or deleted settles, and there are millions), and would probe it all over.
  if (m_keptSlots.size() > kKeptSlotsFirst && 16 * m_keptInSettling < m_keptSlots.size()) forgetKeptSlots();
  m_keptInSettling = 0;
  // The events of one operation follow each other: their context is one entry, named once.
  std::vector<EventLog::Context>& contexts = m_events.m_contexts;
  for (size_t c = m_events.m_contextsSettled; c < contexts.size(); ++c) settleContext(contexts[c]);
  m_events.m_contextsSettled = contexts.size();
  // The records are walked a block at a time: each is looked at, and most keep nothing.
  for (size_t i = first; i < m_events.size();) {
    const size_t n = std::min(m_events.size() - i, m_events.m_records.placesFrom(i));
    EventLog::Record* r = &m_events.m_records[i];
    // Millions of records may wait here (the assignments' events of thousands of settings), their
    // texts mostly kept already, so taking no block: the run's time is looked at for each kept.
    for (EventLog::Record* end = r + n; r != end; ++r)
      if (r->flags & kKeep) {
        checkTimeSpent();
        keepRecord(*r);
      }
    i += n;
  }
  m_settled = m_events.size();
  if (m_staging && !m_stagedSettled) {
    Event& e = m_staged;
    if (e.context) e.pending.contextText = contextText(e.context);
    if (e.pending.keep) {
      e.pending.keep(e);
      e.pending.keep = nullptr;
    }
    m_stagedSettled = true;
  }
  ++m_settling;
}

void Recorder::settleOrLose() const noexcept {
  try {
    settleFrom(m_settled);
  } catch (const std::bad_alloc&) {
    // What was not taken cannot be taken later: its objects may go. It counts as settled, and the
    // log as lost.
    m_lost = true;
    m_settled = m_events.size();
    m_events.m_contextsSettled = m_events.m_contexts.size();
    if (m_staging) {
      m_staged.pending.keep = nullptr;
      m_stagedSettled = true;
    }
    ++m_settling;
  }
}

void Recorder::throwLost() { throw std::bad_alloc(); }

Recorder::Recorder() { keepOwnText(std::string_view()); }

Recorder::~Recorder() {
  for (const CharBlock& b : m_chars) freeLarge(b.at);
}

namespace {
// A block of kept characters: two large pages, touched as they fill.
constexpr size_t kCharBlock = 2 * kLargePage;
}  // namespace

inline char* Recorder::charsFor(size_t size) const {
  if (m_charBlock < m_chars.size() && m_charsUsed + size <= m_chars[m_charBlock].size) [[likely]] {
    char* at = m_chars[m_charBlock].at + m_charsUsed;
    m_charsUsed += size;
    return at;
  }
  return charsInNextBlock(size);
}

char* Recorder::charsInNextBlock(size_t size) const {
  // The next block, if one is kept and large enough; else a new one in its place.
  if (m_charBlock < m_chars.size() && m_charsUsed > 0) ++m_charBlock;
  if (m_charBlock == m_chars.size() || m_chars[m_charBlock].size < size) {
    const size_t blockSize = std::max(kCharBlock, size);
    m_chars.insert(m_chars.begin() + static_cast<std::ptrdiff_t>(m_charBlock),
                   CharBlock{static_cast<char*>(allocateLarge(blockSize)), blockSize});
  }
  m_charsUsed = size;
  return m_chars[m_charBlock].at;
}

uint32_t Recorder::keepOwnText(std::string_view text) const {
  if (m_keptCount > UINT32_MAX || text.size() > UINT32_MAX)
    throw std::length_error("the recorder keeps too many texts");
  const auto size = static_cast<uint32_t>(text.size());
  char* at = charsFor(sizeof size + size);
  std::memcpy(at, &size, sizeof size);
  if (size) std::memcpy(at + sizeof size, text.data(), size);
  *m_kept.place(m_keptCount) = at;
  return static_cast<uint32_t>(m_keptCount++);
}

namespace {
size_t keptSlotOf(const void* object, std::string (*make)(const void*)) {
  const uint64_t bits = reinterpret_cast<uintptr_t>(object) ^ (reinterpret_cast<uintptr_t>(make) << 1);
  return static_cast<size_t>((bits * 0x9E3779B97F4A7C15u) >> 32);
}
}  // namespace

// Past this many slots (192 KB) the table's room is given back when it goes back to its first size;
// below, kept for the next large settling (a run has a few: made again each time, the room costs page
// faults).
constexpr size_t kKeptSlotsKept = 8192;

void Recorder::forgetKeptSlots() const {
  // A table that one large settling widened goes back to its first size: the many small settlings
  // after it would otherwise probe it all over, each first look a miss of the cache.
  if (m_keptSlots.capacity() > kKeptSlotsKept) std::vector<KeptSlot>().swap(m_keptSlots);
  m_keptSlots.assign(kKeptSlotsFirst, KeptSlot{});
  m_keptSlotsUsed = 0;
}

void Recorder::rehashKeptSlots() const {
  // Only this settling's entries count; twice the room when they fill a quarter of it. The table is
  // made again in its own room where it fits.
  static std::vector<KeptSlot> current;
  current.clear();
  for (const KeptSlot& k : m_keptSlots)
    if (k.object && k.settling == m_settling) current.push_back(k);
  const size_t size =
      4 * (current.size() + 1) > m_keptSlots.size() ? 2 * m_keptSlots.size() : m_keptSlots.size();
  m_keptSlots.assign(size, KeptSlot{});
  const size_t mask = size - 1;
  for (const KeptSlot& k : current) {
    size_t j = keptSlotOf(k.object, k.make) & mask;
    while (m_keptSlots[j].object) j = (j + 1) & mask;
    m_keptSlots[j] = k;
  }
  m_keptSlotsUsed = current.size();
  if (current.capacity() > kKeptSlotsKept) std::vector<KeptSlot>().swap(current);
}

uint32_t Recorder::keepShared(std::shared_ptr<const std::string> text) const {
  // Events that share a text mostly follow each other.
  if (m_shared.empty() || m_shared.back() != text) {
    if (m_shared.size() >= UINT32_MAX) throw std::length_error("the recorder keeps too many texts");
    m_shared.push_back(std::move(text));
  }
  return static_cast<uint32_t>(m_shared.size());
}

uint32_t Recorder::keepText(const void* object, std::string (*make)(const void*)) const {
  if (m_keptSlots.empty()) m_keptSlots.resize(kKeptSlotsFirst);
  size_t mask = m_keptSlots.size() - 1;
  size_t i = keptSlotOf(object, make) & mask;
  for (;; i = (i + 1) & mask) {
    const KeptSlot& slot = m_keptSlots[i];
    if (slot.object == object && slot.make == make) {
      if (slot.settling == m_settling) return slot.text;
      break;
    }
    if (!slot.object) break;
  }
  // Made (again, as the object may have changed; most have not, and then share the text kept). A
  // maker may keep texts itself (a path keeps its container's), which may move the table: the slot
  // is looked for again if it made any.
  const size_t made = m_keptInSettling;
  const std::string text = make(object);
  if (m_keptInSettling != made) {
    mask = m_keptSlots.size() - 1;
    i = keptSlotOf(object, make) & mask;
    while (m_keptSlots[i].object && (m_keptSlots[i].object != object || m_keptSlots[i].make != make))
      i = (i + 1) & mask;
  }
  if (!m_keptSlots[i].object && 2 * (m_keptSlotsUsed + 1) > m_keptSlots.size()) {
    rehashKeptSlots();
    mask = m_keptSlots.size() - 1;
    i = keptSlotOf(object, make) & mask;
    while (m_keptSlots[i].object) i = (i + 1) & mask;
  }
  KeptSlot& slot = m_keptSlots[i];
  if (!slot.object) {
    slot = {object, make, m_settling, keepOwnText(text)};
    ++m_keptSlotsUsed;
  } else {
    if (keptText(slot.text) != text) slot.text = keepOwnText(text);
    slot.settling = m_settling;
  }
  ++m_keptInSettling;
  return slot.text;
}

const EventLog& Recorder::events() const {
  refuseLost();
  commitStaged();
  if (m_settled < m_events.size()) settleFrom(m_settled);
  for (size_t i = m_rendered; i < m_events.size(); ++i) read(i);
  m_rendered = m_events.size();
  return m_events;
}

void Recorder::error(const std::string& where, const std::string& message) {
  Event e;
  e.kind = EventKind::Error;
  e.name = where;
  e.detail = message;
  record(std::move(e));
}

std::vector<const Event*> Recorder::of(EventKind kind) const { return of(kind, 0); }

std::vector<const Event*> Recorder::of(EventKind kind, size_t first) const {
  refuseLost();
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

std::vector<const Event*> Recorder::of(EventKind kind, size_t first,
                                       const std::vector<const void*>& objects) const {
  refuseLost();
  commitStaged();
  if (m_settled < m_events.size()) settleFrom(m_settled);
  std::vector<const Event*> out;
  if (isProblem(kind)) {
    out = of(kind, first);
    std::erase_if(out, [&](const Event* e) { return !std::binary_search(objects.begin(), objects.end(), e->object); });
    return out;
  }
  for (size_t i = first; i < m_events.size() && !objects.empty(); ++i) {
    const auto& record = m_events.m_records[i];
    if (record.kind != kind || !std::binary_search(objects.begin(), objects.end(), record.object)) continue;
    read(i);
    out.push_back(&m_events[i]);
  }
  return out;
}

std::vector<const Event*> Recorder::problems(size_t first) const {
  refuseLost();
  commitStaged();
  std::vector<const Event*> out;
  bool kept = false;
  for (auto it = std::lower_bound(m_problems.begin(), m_problems.end(), first); it != m_problems.end();
       ++it) {
    checkTimeSpent();
    EventLog::Record& r = m_events.m_records[*it];
    if (*it >= m_settled) {
      // As settleFrom takes them, for this event alone.
      if (r.context) settleContext(m_events.m_contexts[r.context - 1]);
      if (r.flags & kKeep) keepRecord(r);
      kept = true;
    }
    read(*it);
    out.push_back(&m_events[*it]);
  }
  // What was kept belongs to this settling: objects may change before the next.
  if (kept) ++m_settling;
  return out;
}

void Recorder::redescribe(size_t first, EventKind kind,
                          const std::function<std::string(const Event&)>& made) {
  problems(first);  // settles and reads them
  for (auto it = std::lower_bound(m_problems.begin(), m_problems.end(), first); it != m_problems.end(); ++it)
    if (Event& e = m_events.m_read[*it]; e.kind == kind) e.description = made(e);
}

size_t Recorder::count(EventKind kind) const {
  commitStaged();
  size_t n = 0;
  for (size_t i = 0; i < m_events.size(); ++i) n += m_events.m_records[i].kind == kind;
  return n;
}

size_t Recorder::errorCount() const {
  commitStaged();
  size_t n = 0;
  for (size_t i : m_problems) n += m_events.m_records[i].kind == EventKind::Error;
  return n;
}

void Recorder::clear() {
  newReport();
  m_lost = false;
  if (m_staging) {
    m_staging = false;
    reset(m_staged);
  }
  m_events.clear();
  m_firstSeq = m_seq + 1;
  m_problems.clear();
  m_settled = m_rendered = 0;
  m_keptCount = 0;
  m_charBlock = m_charsUsed = 0;
  keepOwnText(std::string_view());
  forgetKeptSlots();
  m_shared.clear();
  ++m_namesStamp;  // the texts the context names are kept as go
}

Recorder::Scope::Scope(const char* operation, const QZ_Containable* object) {
  recorder().m_stack.push_back({operation, object});
}
Recorder::Scope::~Scope() { recorder().m_stack.pop_back(); }

Recorder::Quiet::Quiet() {
  recorder().commitStaged();
  ++recorder().m_quiet;
}
Recorder::Quiet::~Quiet() { --recorder().m_quiet; }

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

namespace {
struct ClassName {
  std::string mangled, readable;
};
// The name of a type not in className's table of addresses: found by its mangled text, demangled the
// first time. Never destroyed, as the recorder: arrays that go at exit still name their elements,
// and events hold the names until the log is read. Keyed by the mangled name's text (a library
// loaded again may put its type names elsewhere), kept in the node. Apart from className so that
// the found case stays a few instructions.
[[gnu::noinline]] const ClassName& classNameByText(const char* mangled) {
  static auto* cache = new std::unordered_map<std::string_view, std::unique_ptr<ClassName>>;
  auto it = cache->find(mangled);
  if (it == cache->end()) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string readable = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Nested templates close as the model source writes them: QZ_External<QZ_ARRAY_I<QZ_MF2CONC>>.
    for (size_t at = readable.find("> >"); at != std::string::npos; at = readable.find("> >", at)) {
      readable.erase(at + 1, 1);
    }
    auto name = std::make_unique<ClassName>(ClassName{mangled, std::move(readable)});
    const std::string_view key = name->mangled;
    it = cache->emplace(key, std::move(name)).first;
  }
  return *it->second;
}
}  // namespace

const std::string& className(const std::type_info& type) {
  // Demangling costs far more than a lookup, and every element of an array asks for the same name.
  // A small table by the mangled name's address answers most asks before the hash of its text; the
  // text is compared too (without measuring it first), for a library loaded again. A model's type
  // names lie close together: spread by a multiply, a few hundred of them seldom push each other out.
  struct Seen {
    const char* at = nullptr;
    const ClassName* name = nullptr;
  };
  static Seen seen[512];
  const char* mangled = type.name();
  Seen& s =
      seen[(reinterpret_cast<uintptr_t>(mangled) * 0x9e3779b97f4a7c15ull >> 40) & (std::size(seen) - 1)];
  if (s.at == mangled && std::strcmp(s.name->mangled.c_str(), mangled) == 0) return s.name->readable;
  s = {mangled, &classNameByText(mangled)};
  return s.name->readable;
}

}  // namespace tekmo
