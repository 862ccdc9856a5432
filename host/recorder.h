// The host's recorder: one ordered log of everything the model library asked of the host, with the
// operation and object that were running at the time. Tests assert on it; the printers read it.
#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "host/alloc.h"

class QZ_Containable;

namespace tekmo {

enum class EventKind : uint8_t {
  Error,
  AddProperty,
  HostPortType,
  UnsetIsToBeExported,
  InitializeSystemAttributes,
  Assign,
  SetCurrentValue,
  SetDim,
  CreateElement,
  DeleteElement,
  FindMiss,
  ResolveReference,
  InitialiseInternalIndexSet,
  SetGroupLimits,
  AddNonZero,
  AddConditional,
  SetLocalEqnCount,
  ResetExpressions,
  AddEquation,
  AddOp,
  AddTerm,
  AddCondExpress,
  EndCondExpress,
  AddProcExpression,
  AddProcCall,
  Procedure,
  BeginPropertiesCall,
  EndPropertiesCall,
  EmptyProcedureCall,
};

const char* eventKindName(EventKind k);

struct Event {
  uint64_t seq = 0;
  EventKind kind = EventKind::Error;
  std::string operation;                   // the running operation ("Construct", "ExecuteAssignments", ...)
  const void* context = nullptr;           // the object whose operation was running
  std::string contextName;                 // its name then (tekmo::treePath), when there was one
  const void* object = nullptr;            // the object the event is about
  const void* container = nullptr;         // registration container, array, owner
  std::string name;                        // property name, facet owner's name, array name
  std::optional<std::string> description;  // null kept distinct from ""
  std::string detail;                      // value, class name, message, indices
  std::string valueKind;                   // kind of an assigned value
  std::string facet;                       // "", "LOWER", "SPEC", ...
  std::string outcome;                     // "accepted", "overridden", "error: ..."
  int direction = 0;
  bool flag = false;
  bool hasContext = false;
  unsigned b = 0, a = 0;
  int stmt = 0;
  int64_t number = 0;  // pass, code, count, position: whatever the kind needs

  // What the recorder turns into the texts above only later, so that recording stays cheap: the
  // running operation, and a function that makes name, detail and valueKind from what the event
  // holds. Render runs when the log is read, maybe long after the objects went, so it reads nothing
  // but the event and its kept text: an event whose text comes from a live object has keep, which
  // the recorder runs when it settles (see Recorder::settle) and which leaves the number of the text
  // it took in text.
  struct Pending {
    const char* operation = nullptr;
    void (*render)(Event&) = nullptr;
    void (*keep)(Event&) = nullptr;
    int64_t integer = 0;
    double real = 0.0;
    uint32_t text = 0;
    uint32_t contextText = 0;                // the kept name of the context, taken when the recorder settles
    uint16_t valueType = 0;                  // a scalar value held in integer or real, described when read
    uint8_t outcome = 0;                     // the event kind's own code for a fixed outcome text
    const std::string* className = nullptr;  // see tekmo::className
    const char* facet = nullptr;             // the facet's name, which lives as long as the process
  } pending;
};

// Fixed blocks of T made as they are first needed: an element never moves once placed (a large
// run's log would otherwise be moved whole each time it outgrew its buffer, and the pages of each new
// buffer touched again). Cleared, the owner keeps the blocks for the next run, as a vector keeps its
// capacity. The owner constructs and destroys the elements.
// Large: the blocks are filled in order from the start, so past the first few they are made a
// whole number of 2 MB pages each (see allocateLarge): a large run's log then takes about one page
// fault per 2 MB. Blocks read here and there (a few events read out of a large log) stay small, so that
// only the pages used are touched.
template <class T, bool Large = false>
class EventBlocks {
 public:
  EventBlocks() = default;
  EventBlocks(const EventBlocks&) = delete;
  EventBlocks& operator=(const EventBlocks&) = delete;
  ~EventBlocks() {
    for (T* block : m_blocks)
      if (block) ::operator delete(block, std::align_val_t(alignof(T)));
    for (T* block : m_large)
      if (block) freeLarge(block);
  }
  T& operator[](size_t i) const {
    if (!Large || i < kSmallEnd) return m_blocks[i >> kShift][i & kMask];
    i -= kSmallEnd;
    return m_large[i >> kLargeShift()][i & kLargeMask()];
  }
  // The raw place of element i, its block made if need be.
  T* place(size_t i) {
    if (!Large || i < kSmallEnd) {
      const size_t b = i >> kShift;
      if (b >= m_blocks.size()) m_blocks.resize(b + 1, nullptr);
      if (!m_blocks[b])
        m_blocks[b] = static_cast<T*>(::operator new(sizeof(T) * kPerBlock, std::align_val_t(alignof(T))));
      return &m_blocks[b][i & kMask];
    }
    i -= kSmallEnd;
    static_assert(!Large || (sizeof(T) << kLargeShift()) % kLargePage == 0,
                  "a large block is whole 2 MB pages");
    const size_t b = i >> kLargeShift();
    if (b >= m_large.size()) m_large.resize(b + 1, nullptr);
    if (!m_large[b]) m_large[b] = static_cast<T*>(allocateLarge(sizeof(T) << kLargeShift()));
    return &m_large[b][i & kLargeMask()];
  }
  // How many places follow i in its block, i included: so many can be filled in order from place(i).
  static constexpr size_t placesFrom(size_t i) {
    if (!Large || i < kSmallEnd) return kPerBlock - (i & kMask);
    return (size_t{1} << kLargeShift()) - ((i - kSmallEnd) & kLargeMask());
  }

 private:
  static constexpr size_t kShift = 12;
  static constexpr size_t kPerBlock = size_t{1} << kShift;
  static constexpr size_t kMask = kPerBlock - 1;
  static constexpr size_t kSmallEnd = Large ? 8 * kPerBlock : SIZE_MAX;
  // The fewest elements that fill whole 2 MB pages, at least four of them.
  static constexpr size_t largeShift() {
    size_t s = kShift;
    while (s < 24 && ((sizeof(T) << s) % kLargePage != 0 || (sizeof(T) << s) < 4 * kLargePage)) ++s;
    return s;
  }
  // Functions, not constants: T may be incomplete where the log is declared.
  static constexpr size_t kLargeShift() { return largeShift(); }
  static constexpr size_t kLargeMask() { return (size_t{1} << largeShift()) - 1; }
  std::vector<T*> m_blocks;
  std::vector<T*> m_large;
};

// The recorder's log: the events in order. Until it is read an event is a record of its kind,
// handles and numbers (40 bytes for most, where a whole event takes hundreds); the few events recorded
// with texts of their own keep them apart. Reading an event makes it whole, with its texts (see
// Recorder::events and Recorder::of), so a large run that nobody reads event by event never holds its events
// as texts.
class EventLog {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Event;
    using difference_type = std::ptrdiff_t;
    using pointer = const Event*;
    using reference = const Event&;

    const_iterator() = default;
    const_iterator(const EventLog* log, size_t at) : m_log(log), m_at(at) {}
    reference operator*() const { return (*m_log)[m_at]; }
    pointer operator->() const { return &(*m_log)[m_at]; }
    reference operator[](difference_type n) const { return (*m_log)[m_at + static_cast<size_t>(n)]; }
    const_iterator& operator++() {
      ++m_at;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++m_at;
      return was;
    }
    const_iterator& operator--() {
      --m_at;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator was = *this;
      --m_at;
      return was;
    }
    const_iterator& operator+=(difference_type n) {
      m_at += static_cast<size_t>(n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) {
      m_at -= static_cast<size_t>(n);
      return *this;
    }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.m_at) - static_cast<difference_type>(b.m_at);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_at == b.m_at; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.m_at <=> b.m_at; }

   private:
    const EventLog* m_log = nullptr;
    size_t m_at = 0;
  };
  using iterator = const_iterator;

  EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  ~EventLog();

  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  // An event that has been read (the recorder reads them before it hands out the log).
  const Event& operator[](size_t i) const { return m_read[i]; }
  const Event& front() const { return (*this)[0]; }
  const Event& back() const { return (*this)[m_size - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, m_size}; }

 private:
  friend class Recorder;
  // An event as the log holds it until it is read: its kind, handles and numbers in a few dozen
  // bytes; what does not fit goes to a wide record beside it (see recorder.cpp).
  struct Record;
  // The objects whose operations ran, one entry for each run of events with the same one, named
  // when the recorder settles.
  struct Context {
    const void* object;
    uint32_t text;
    bool settled;
  };
  // What a record holds beyond its object, text and codes, wherever it is kept.
  struct Fields {
    const void* container;
    const std::string* className;
    const char* facet;
    int64_t number, integer;
    double real;
    unsigned b, a;
    int stmt, direction;
    uint32_t texts;  // 1 + place in m_texts; 0: none
  };
  // The texts of an event recorded with texts of its own, each by the number the recorder keeps it
  // under (see Recorder::keptText; 0: empty): a whole Event, kept for them, would take hundreds of
  // bytes for a few short names, and a large run records hundreds of thousands such.
  struct Texts {
    uint32_t operation, contextName, name, description, detail, valueKind, facet, outcome;
    bool hasDescription;
  };
  // Used by the recorder alone, so called directly within its library (no interposition).
  [[gnu::visibility("hidden")]] Fields fieldsOf(const Record& r) const;
  // The same without the class and facet, which a keep function never reads.
  [[gnu::visibility("hidden")]] Fields numbersOf(const Record& r) const;
  [[gnu::visibility("hidden")]] void clear();
  [[gnu::visibility("hidden")]] uint32_t contextNumber(const void* object, uint32_t text);
  // The place of the next record (number m_size), in its block made if need be.
  [[gnu::visibility("hidden")]] Record* nextRecord();
  [[gnu::visibility("hidden")]] Record* nextRecordBlock();

  EventBlocks<Record, true> m_records;
  // The places of records m_size on that are made, to the end of their block: most records are
  // placed without a look at the blocks.
  Record* m_recordNext = nullptr;
  Record* m_recordEnd = nullptr;
  EventBlocks<Fields> m_wide;  // the records that need more than a Record holds
  EventBlocks<Texts> m_texts;  // the texts of the events recorded with them, in order
  EventBlocks<Event> m_read;   // the events read, at their place in the log
  std::vector<Context> m_contexts;
  size_t m_contextsSettled = 0;
  size_t m_size = 0;
  size_t m_wideCount = 0;
  size_t m_textCount = 0;
  size_t m_readCount = 0;  // of the events, how many were read
};

class Recorder {
 public:
  Recorder();
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  void record(Event e);
  // A new event of that kind at the end of the log, to be filled in place.
  Event& add(EventKind kind);
  void error(const std::string& where, const std::string& message);
  // Reading the log makes the texts of the events that were recorded without them.
  const EventLog& events() const;
  std::vector<const Event*> of(EventKind kind) const;
  // Events of that kind from number first on.
  std::vector<const Event*> of(EventKind kind, size_t first) const;
  // The same for the events about one of objects (sorted): the others are not read.
  std::vector<const Event*> of(EventKind kind, size_t first, const std::vector<const void*>& objects) const;
  // Hands f, in order, each event from number first on whose kind `want` takes, made for the call
  // alone and gone after it (one read before is handed as read): an output written as it goes reads
  // a large log through in the memory of one event, where events() would hold them all as texts.
  template <class F>
  void readThrough(size_t first, bool (*want)(EventKind), F&& f) const {
    readThrough(
        first, want, [](const Event& e, void* fn) { (*static_cast<std::remove_reference_t<F>*>(fn))(e); },
        static_cast<void*>(&f));
  }
  void readThrough(size_t first, bool (*want)(EventKind), void (*f)(const Event&, void*), void* fn) const;
  // The errors and missing elements from number first on, in order. Only their own texts are taken
  // from live objects, so reading them does not settle the rest of the log.
  std::vector<const Event*> problems(size_t first) const;
  // Gives each problem of that kind from number first on the description made(e) returns, in place
  // of the one it was recorded with: for what can be said of them only once their pass has ended.
  void redescribe(size_t first, EventKind kind, const std::function<std::string(const Event&)>& made);
  // How many events of that kind the log holds, without reading them.
  size_t count(EventKind kind) const;
  size_t size() const { return m_events.size() + (m_staging ? 1 : 0); }
  size_t errorCount() const;
  void clear();

  // A problem that stands until something changes (a reference that finds nothing, a range refused)
  // is recorded once per report, however often it is met. Clearing the log starts a new report, and
  // so does the driver for each pass of assignments, so that the pass a run counts from holds every
  // problem that still stands.
  uint64_t report() const { return m_report; }
  void newReport() { ++m_report; }

  // Takes from live objects the texts the events keep (see Event::Pending): called before an object
  // that a text is made from changes its place or name, or goes. The names of contexts made so far
  // are made again after it. Never throws: an object that goes settles, often while an exception
  // unwinds past it. Memory run out while settling loses the log instead (see refuseLost).
  void settle() {
    if (m_settled < m_events.size() || (m_staging && !m_stagedSettled)) settleOrLose();
    ++m_namesStamp;
  }
  // The same before an object that was never named, placed or registered takes its first name or
  // place: no context's name made so far changes unless it starts from that object.
  void settleBeforeFirstName(const QZ_Containable& object) {
    if (m_settled < m_events.size() || (m_staging && !m_stagedSettled)) settleOrLose();
    if (!contextNamesStay(object)) ++m_namesStamp;
  }

  // The operation and object that is running; the driver and host operations push it. Events keep
  // the object's name as it is while they are recorded (taken when the recorder settles, before the
  // object goes or another takes its address).
  struct Scope {
    Scope(const char* operation, const QZ_Containable* object);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
  const std::string& currentOperation() const;
  const void* currentObject() const;

  // Records nothing while it lives: what the run does again to learn something of itself (which
  // switch left a setting unread) leaves the log as the run left it.
  class Quiet {
   public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
  };
  // Whether a Quiet lives: an event made now would be dropped, so what only describes it need not be
  // made.
  bool quiet() const { return m_quiet > 0; }

  // For an event's keep: keeps the text make() forms from object until the log is cleared and returns
  // its number for keptText. While the recorder settles nothing changes, so each object's text is
  // made once per settling (a variable named by a thousand terms is one path); made again the same
  // in a later settling while its entry is still in the table, it keeps its number.
  uint32_t keepText(const void* object, std::string (*make)(const void*)) const;
  std::string_view keptText(uint32_t number) const {
    const char* at = m_kept[number];
    uint32_t size;
    std::memcpy(&size, at, sizeof size);
    return {at + sizeof size, size};
  }
  // The same for a text only one event keeps (nothing to share, so nothing to look up).
  uint32_t keepOwnText(std::string_view text) const;
  // The same, 0 for an empty text (the first kept).
  uint32_t keepOwnTextOrNone(std::string_view text) const { return text.empty() ? 0 : keepOwnText(text); }
  // For a text that many events show (a large set's description): held, not copied, until the log
  // is cleared. Returns its number for sharedText, never 0.
  uint32_t keepShared(std::shared_ptr<const std::string> text) const;
  const std::string& sharedText(uint32_t number) const { return *m_shared[number - 1]; }

 private:
  struct Frame {
    const char* operation;  // a literal
    const void* object;
  };
  void settleFrom(size_t first) const;
  void settleOrLose() const noexcept;
  // The texts of some events were lost for want of memory, until the log is cleared. Their objects
  // may be gone: reading the log then throws std::bad_alloc, so that no output is made of it.
  void refuseLost() const {
    if (m_lost) throwLost();
  }
  [[noreturn, gnu::cold]] static void throwLost();
  // Runs a record's keep function (see Event::Pending).
  [[gnu::visibility("hidden")]] void keepRecord(EventLog::Record& r) const;
  // Names an operation's context from its live object, once.
  [[gnu::visibility("hidden")]] void settleContext(EventLog::Context& context) const;
  // The kept name of a context object, made again only when it may have changed.
  [[gnu::visibility("hidden")]] uint32_t contextText(const void* object) const;
  [[gnu::visibility("hidden")]] bool contextNamesStay(const QZ_Containable& object) const;
  [[gnu::visibility("hidden")]] static void renderOne(Event& e);
  // The event that add handed out goes into the log (before anything else is recorded or read).
  void commitStaged() const {
    if (m_staging) commitStagedNow();
  }
  [[gnu::visibility("hidden")]] void commitStagedNow() const;
  [[gnu::visibility("hidden")]] void commitStagedInPlace() const;
  // Whether the event had texts of its own (kept in the log).
  [[gnu::visibility("hidden")]] bool commit(Event& e) const;
  template <bool Staged>
  bool commitInto(Event& e) const;
  // Makes event i whole, with its texts, once.
  [[gnu::visibility("hidden")]] void read(size_t i) const;
  // Makes event i in e, leaving it unread.
  [[gnu::visibility("hidden")]] void fill(Event& e, size_t i) const;

  mutable EventLog m_events;
  // The event add handed out, filled in place by its caller until the next one is recorded.
  mutable Event m_staged;
  mutable bool m_staging = false;
  mutable bool m_stagedSettled = false;
  mutable Event m_scratch;  // an event a record's keep function runs on
  int m_quiet = 0;          // Quiet objects alive
  Event m_unrecorded;       // what add hands out while quiet
  uint64_t m_firstSeq = 1;  // the sequence number of the log's first event
  // Where the errors and missing elements lie: the driver reads them after every run, and a scan of
  // the whole log for them would cost as much as a run's recording.
  std::vector<size_t> m_problems;
  mutable size_t m_settled = 0;   // events before this one have taken their texts from live objects
  mutable bool m_lost = false;    // see refuseLost
  mutable size_t m_rendered = 0;  // events before this one have their texts
  // The kept texts by number (0: no text kept), in fixed blocks: a large run keeps millions, which a
  // vector would copy each time it grew. Each is the place of its characters, which follow their
  // size in one of m_chars' blocks (a string apiece would take 32 bytes and often an allocation).
  mutable EventBlocks<const char*, true> m_kept;
  mutable size_t m_keptCount = 0;
  struct CharBlock {
    char* at;
    size_t size;
  };
  // Filled in order, kept when the log is cleared; m_chars[m_charBlock] has m_charsUsed taken.
  mutable std::vector<CharBlock> m_chars;
  mutable size_t m_charBlock = 0;
  mutable size_t m_charsUsed = 0;
  char* charsFor(size_t size) const;
  [[gnu::visibility("hidden"), gnu::noinline]] char* charsInNextBlock(size_t size) const;
  mutable std::vector<std::shared_ptr<const std::string>> m_shared;
  // The texts kept in a settling, by object and maker: an entry of an earlier settling counts as
  // absent, so that settling (before every rename and release) never has to empty the table. Open
  // addressing in a table of a power of two slots, at most half of them used: every variable term
  // asks it once per settling, and a node-based map would allocate for each new one.
  struct KeptSlot {
    const void* object;  // null: an empty slot
    std::string (*make)(const void*);
    uint32_t settling;
    uint32_t text;
  };
  mutable std::vector<KeptSlot> m_keptSlots;
  mutable size_t m_keptSlotsUsed = 0;
  mutable size_t m_keptInSettling = 0;  // texts made since the last settling began
  [[gnu::visibility("hidden")]] void forgetKeptSlots() const;
  [[gnu::visibility("hidden")]] void rehashKeptSlots() const;
  mutable uint32_t m_settling = 0;
  // The names of contexts made at settlings, by object. The driver runs a model's operations in
  // turn, and each element it makes or registers settles: its model was named again at each,
  // unchanged. An entry stands while no name can have changed: each object's name or place changes
  // after a settling, which moves m_namesStamp on (but for an object's first, which changes only the
  // names that start from it: see Recorder::settleBeforeFirstName), and the flowsheet's structures,
  // which name the trees they top, change its generation (when one goes) or their count.
  struct ContextName {
    const void* object = nullptr;  // null: an empty entry
    uint64_t stamp = 0;
    uint64_t generation = 0;
    size_t structures = 0;
    uint32_t text = 0;
  };
  static constexpr size_t kContextNames = 64;
  mutable ContextName m_contextNames[kContextNames];
  // The objects the names of the standing entries start from (see tekmo::nameTop), as of m_topsStamp.
  mutable std::vector<const void*> m_contextTops;
  mutable uint64_t m_topsStamp = 0;
  uint64_t m_namesStamp = 1;
  std::vector<Frame> m_stack;
  uint64_t m_seq = 0;
  uint64_t m_report = 0;
};

// The one recorder of the process, made when first asked for and never destroyed (objects that go at
// exit still settle and record through it). Every event asks for it, so the question is one load.
namespace detail {
extern Recorder* g_recorder;
[[gnu::cold, gnu::noinline]] Recorder& makeRecorder();
}  // namespace detail
inline Recorder& recorder() {
  Recorder* r = detail::g_recorder;
  return r ? *r : detail::makeRecorder();
}

// Readable class name of a polymorphic object (demangled typeid), kept for the life of the process.
const std::string& className(const std::type_info& type);

// Settles the recorder's pending texts (see Recorder::settle). Every object that goes asks, and
// mostly there is nothing new: the question is asked in place.
// With no recorder yet nothing was recorded, so nothing is made for it (an object that fails in its
// making must not allocate again as it goes).
inline void settleRecording() {
  if (Recorder* r = detail::g_recorder) r->settle();
}
// The same before an object that was never named, placed or registered takes its first name or place.
inline void settleBeforeFirstName(const QZ_Containable& object) { recorder().settleBeforeFirstName(object); }

}  // namespace tekmo
