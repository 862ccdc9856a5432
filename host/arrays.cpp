#include "host/arrays.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_set>

#include "host/container.h"
#include "host/model.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/text.h"

// One element with what the array keeps of it: made once, when the element is made. It is the
// element's place in printed names, ARRAY(indices), the indices written from the texts it keeps.
struct QZ_Matrix::Item : ElementPlace {
  // A text that never changes once kept, in 16 bytes: up to 12 characters in place, longer ones on
  // the heap. An array keeps one per element, where a std::string took 32.
  class KeptText {
   public:
    KeptText() = default;
    KeptText(const KeptText&) = delete;
    KeptText& operator=(const KeptText&) = delete;
    ~KeptText() { release(); }
    KeptText& operator=(std::string_view text) {
      release();
      m_size = 0;
      if (text.size() > kInPlace) {
        char* heap = new char[text.size()];
        std::memcpy(heap, text.data(), text.size());
        std::memcpy(m_chars, &heap, sizeof heap);
      } else {
        std::memcpy(m_chars, text.data(), text.size());
      }
      m_size = static_cast<uint32_t>(text.size());
      return *this;
    }
    operator std::string_view() const { return {m_size > kInPlace ? heap() : m_chars, m_size}; }

   private:
    static constexpr uint32_t kInPlace = 12;
    char* heap() const {
      char* p;
      std::memcpy(&p, m_chars, sizeof p);
      return p;
    }
    void release() {
      if (m_size > kInPlace) delete[] heap();
    }
    char m_chars[kInPlace];
    uint32_t m_size = 0;
  };
  // The index values as the sets hold them, a zero between two: one text, held in place when short,
  // where a list of texts cost every element an allocation.
  KeptText indices;
  QZ_Type* element = nullptr;
  // The low half of the key's hash (the key: the index texts folded to lower case, joined by '\x1f');
  // the table's slot holds the top of it.
  uint32_t hash = 0;
  uint32_t placed = 0;  // the last reordering that placed it
  // The last resync round that wanted it. Rounds count in 31 bits: with the flag in the same word an
  // item fits the allocator's next smaller block, and an array has an item per element.
  uint32_t wanted : 31 = 0;
  uint32_t tree : 1 = 0;  // can hold models
  uint32_t block = 0;     // 1 + the position of its block in the array's, 0 when made alone
};

// A block's items follow it.
struct alignas(16) QZ_Matrix::Block {
  uint32_t live = 0;  // items made and not yet released
  uint32_t used = 0;  // items made
  uint32_t capacity = 0;
  Item* items() { return reinterpret_cast<Item*>(this + 1); }
};

QZ_Matrix::QZ_Matrix(const char* kinds)
    : QZ_Type(tekmo::ValueKind::None), m_kinds(kinds), m_sets(m_kinds.size(), nullptr) {
  // With malloc's eight bytes of header, an item takes a 64-byte block.
  static_assert(sizeof(Item) <= 56);
}

namespace {
constexpr uint32_t kRounds = 0x7fffffff;
int parkingScopes = 0;
std::vector<QZ_Matrix*>& arraysWithParked() {
  static std::vector<QZ_Matrix*> arrays;
  return arrays;
}
}  // namespace

QZ_Matrix::ParkVanished::ParkVanished() { ++parkingScopes; }

QZ_Matrix::ParkVanished::~ParkVanished() {
  if (--parkingScopes > 0) return;
  // Deleting an element can change other sets and park nothing more (no scope is open now).
  auto arrays = std::move(arraysWithParked());
  arraysWithParked().clear();
  for (QZ_Matrix* array : arrays) array->deleteParked();
}

void QZ_Matrix::deleteParked() {
  auto parked = std::move(m_parked);
  m_parked.clear();
  for (Item* item : parked) m_parkedByKey.erase(item);
  for (Item* item : parked) deleteElement(item);
}

QZ_Matrix::~QZ_Matrix() {
  if (!m_parked.empty()) std::erase(arraysWithParked(), this);
  deleteParked();
  for (QZ_Set* s : m_sets)
    if (s) s->RemoveObserver(this);
  const auto order = std::move(m_order);
  m_order.clear();
  // All leave the table at once: one by one, each erase would shift the slots after it.
  m_live = Table();
  m_removals += order.size();
  for (auto it = order.rbegin(); it != order.rend(); ++it) deleteElement(*it);
  for (uint32_t b = 1; b <= m_blocks.size(); ++b)
    if (m_blocks[b - 1]) freeBlock(b);
}

namespace {
// A round that makes fewer elements gives each its own item (a block holding four costs as much).
constexpr size_t kBlockAtLeast = 4;
// A block's items go together: a few survivors of a large set hold no more than this many places.
constexpr size_t kBlockMost = 256;
}  // namespace

QZ_Matrix::Item* QZ_Matrix::newItem(size_t toMake) {
  Block* now = m_blockNow ? m_blocks[m_blockNow - 1] : nullptr;
  if ((!now || now->used == now->capacity) && toMake >= kBlockAtLeast) {
    if (now && now->live == 0) freeBlock(m_blockNow);
    const size_t capacity = std::min(toMake, kBlockMost);
    now = new (::operator new(sizeof(Block) + capacity * sizeof(Item))) Block;
    now->capacity = static_cast<uint32_t>(capacity);
    auto free = std::find(m_blocks.begin(), m_blocks.end(), nullptr);
    if (free == m_blocks.end()) free = m_blocks.insert(free, nullptr);
    *free = now;
    m_blockNow = static_cast<uint32_t>(free - m_blocks.begin()) + 1;
  }
  if (!now || now->used == now->capacity) return new Item;
  Item* item = new (now->items() + now->used) Item;
  ++now->used;
  ++now->live;
  item->block = m_blockNow;
  return item;
}

void QZ_Matrix::releaseItem(Item* item) {
  const uint32_t block = item->block;
  if (block == 0) {
    delete item;
    return;
  }
  item->~Item();
  if (--m_blocks[block - 1]->live == 0 && block != m_blockNow) freeBlock(block);
}

void QZ_Matrix::freeBlock(uint32_t block) {
  ::operator delete(m_blocks[block - 1]);
  m_blocks[block - 1] = nullptr;
  if (block == m_blockNow) m_blockNow = 0;
}

int QZ_Matrix::NewElements() { return resync(); }

void QZ_Matrix::CreateMissingArrayElement(const char*) { resync(); }

// ---- dimensions ---------------------------------------------------------------------------------

namespace {
// A set's description in SetDim events, "NAME content": one copy for every array over the set and
// every event that shows it (a set of 100,000 texts describes in about a megabyte).
std::shared_ptr<const std::string> describedSet(const QZ_Set& set) {
  struct Made {
    std::string name;
    std::weak_ptr<const std::string> text;
  };
  // By version: versions are unique in the process, so an entry never stands for another set.
  static std::unordered_map<uint64_t, Made> made;
  static size_t sweepAt = 64;
  Made& m = made[set.ContentVersion()];
  if (auto text = m.text.lock(); text && m.name == set.PropertyName()) return text;
  auto text = std::make_shared<const std::string>(set.DisplayName() + " " + set.fv().Describe());
  m.name = set.PropertyName();
  m.text = text;
  // The entries of texts nobody holds any more go once there are many.
  if (made.size() >= sweepAt) {
    std::erase_if(made, [](const auto& entry) { return entry.second.text.expired(); });
    sweepAt = std::max<size_t>(64, 2 * made.size());
  }
  return text;
}

// The array's name in its SetDim event, taken when the recorder settles: an event with a text of its
// own is kept whole, at many times the size of one that keeps numbers.
std::string arrayNameOf(const void* array) { return static_cast<const QZ_Matrix*>(array)->DisplayName(); }
void keepArrayName(tekmo::Event& e) { e.pending.text = tekmo::recorder().keepText(e.object, &arrayNameOf); }
void renderDimText(tekmo::Event& e) {
  e.name = tekmo::recorder().keptText(e.pending.text);
  e.detail = tekmo::recorder().sharedText(static_cast<uint32_t>(e.pending.integer));
}
}  // namespace

void QZ_Matrix::setDim(std::initializer_list<QZ_Set*> sets) {
  const std::span<QZ_Set* const> wanted(sets.begin(), sets.size());
  tekmo::Event& e = tekmo::recorder().add(tekmo::EventKind::SetDim);
  e.object = this;
  e.pending.keep = &keepArrayName;
  e.number = static_cast<int64_t>(wanted.size());
  bool changed = !m_dimText || m_described.size() != wanted.size();
  m_described.resize(wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    Described& d = m_described[i];
    if (d.set != wanted[i] || d.version != wanted[i]->ContentVersion() ||
        d.name != wanted[i]->PropertyName()) {
      d.set = wanted[i];
      d.version = wanted[i]->ContentVersion();
      d.name = wanted[i]->PropertyName();
      changed = true;
    }
  }
  if (changed && wanted.size() == 1) {
    m_dimText = describedSet(*wanted[0]);
  } else if (changed) {
    std::string text;
    for (size_t i = 0; i < wanted.size(); ++i) text.append(i ? "; " : "").append(*describedSet(*wanted[i]));
    m_dimText = std::make_shared<const std::string>(std::move(text));
  }
  e.pending.integer = tekmo::recorder().keepShared(m_dimText);
  e.pending.render = &renderDimText;

  for (size_t i = 0; i < wanted.size() && i < m_kinds.size(); ++i) {
    const bool integers = wanted[i]->Kind() == tekmo::ValueKind::IntegerSet;
    if (integers != (m_kinds[i] == 'I'))
      tekmo::recorder().error("SetDim", DisplayName() + ": dimension " + std::to_string(i + 1) + " takes " +
                                            (m_kinds[i] == 'I' ? "integers" : "strings") + " but " +
                                            wanted[i]->DisplayName() + " holds " +
                                            (integers ? "integers" : "strings"));
  }
  for (QZ_Set* old : m_sets)
    if (old && std::find(wanted.begin(), wanted.end(), old) == wanted.end()) old->RemoveObserver(this);
  for (QZ_Set* s : wanted) s->AddObserver(this);
  m_sets.assign(wanted.begin(), wanted.end());
  resync();
}

void QZ_Matrix::SetChanged(QZ_Set&) { resync(); }

void QZ_Matrix::SetDestroyed(QZ_Set& set) {
  // An index set that is gone leaves its dimension without values, so no element can stay.
  std::replace(m_sets.begin(), m_sets.end(), &set, static_cast<QZ_Set*>(nullptr));
  resync();
}

// ---- keeping the elements in step with the sets ------------------------------------------------

int QZ_Matrix::resync() {
  // A change that arrives while elements are made or deleted runs one more round afterwards.
  if (m_syncing) {
    m_again = true;
    return 0;
  }
  // SetDims dimensions every array again on every pass: most find their sets as they were.
  if (inStep()) return 0;
  m_syncing = true;
  m_seenValid = false;
  m_createFailed = false;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_syncing};
  int made = 0;
  do {
    m_again = false;
    made += resyncOnce();
  } while (m_again);
  rememberSets();
  // A round's lists hold a few words per element of the array: kept, they would double its cost.
  // (Assigning {} would keep their storage.)
  m_wanted = std::vector<Wanted>();
  m_keys = std::string();
  m_missing = std::string();
  m_made = std::vector<Item*>();
  return made;
}

bool QZ_Matrix::inStep() {
  if (!m_seenValid || m_seen.size() != m_sets.size()) return false;
  for (size_t i = 0; i < m_sets.size(); ++i) {
    Seen& seen = m_seen[i];
    QZ_Set* s = m_sets[i];
    if (s != seen.set) return false;
    if (!s || s->ContentVersion() == seen.version) continue;
    // Assigned again, perhaps with what it held: the same texts in the same order change nothing.
    const VXValue& now = s->fv();
    const VXValue& then = *seen.content;
    if (now.SetSize() != then.SetSize()) return false;
    for (int k = 0; k < now.SetSize(); ++k)
      if (std::strcmp(now.String(k), then.String(k)) != 0) return false;
    seen.version = s->ContentVersion();
  }
  return true;
}

namespace {
// What a set holds at a version, one copy for every array over it: a component list dimensions
// hundreds of arrays, and each kept a copy of its own.
std::shared_ptr<const VXValue> contentAt(const QZ_Set* set) {
  // Never destroyed: arrays that go at exit may still ask.
  static const auto* none = new std::shared_ptr<const VXValue>(std::make_shared<const VXValue>());
  if (!set) return *none;
  // By version: versions are unique in the process, so an entry never stands for another content.
  static auto* made = new std::unordered_map<uint64_t, std::weak_ptr<const VXValue>>;
  static size_t sweepAt = 64;
  std::weak_ptr<const VXValue>& kept = (*made)[set->ContentVersion()];
  if (auto content = kept.lock()) return content;
  auto content = std::make_shared<const VXValue>(set->fv());
  kept = content;
  // The entries of contents nobody holds any more go once there are many.
  if (made->size() >= sweepAt) {
    std::erase_if(*made, [](const auto& entry) { return entry.second.expired(); });
    sweepAt = std::max<size_t>(64, 2 * made->size());
  }
  return content;
}
}  // namespace

void QZ_Matrix::rememberSets() {
  // An element that could not be made is tried again on the next resync.
  if (m_createFailed) return;
  m_seen.resize(m_sets.size());
  for (size_t i = 0; i < m_sets.size(); ++i) {
    Seen& seen = m_seen[i];
    const uint64_t version = m_sets[i] ? m_sets[i]->ContentVersion() : 0;
    // Versions are never reused: the content kept for this one is what the set holds.
    if (seen.set == m_sets[i] && seen.version == version) continue;
    seen.set = m_sets[i];
    seen.version = version;
    seen.content = contentAt(m_sets[i]);
  }
  m_seenValid = true;
}

namespace {
// FNV-1a: the keys are short texts. Find hashes its key's parts in place, a step at a time.
constexpr uint64_t kKeyHashStart = 14695981039346656037ull;
constexpr uint64_t keyHashStep(uint64_t h, char c) {
  return (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
}
uint64_t keyHash(std::string_view key) {
  uint64_t h = kKeyHashStart;
  for (char c : key) h = keyHashStep(h, c);
  return h;
}

// An element's key: its index texts folded to lower case, joined by '\x1f'. Appends one dimension's.
void appendKeyPart(std::string& key, bool first, std::string_view text) {
  if (!first) key += '\x1f';
  const size_t from = key.size();
  key.append(text);
  for (size_t k = from; k < key.size(); ++k) key[k] = tekmo::foldAscii(key[k]);
}

// The hash of the key of an element's kept index texts (an item keeps only part of it).
uint64_t keptHash(std::string_view indices) {
  uint64_t h = kKeyHashStart;
  for (char c : indices) h = keyHashStep(h, c == '\0' ? '\x1f' : tekmo::foldAscii(c));
  return h;
}

// Whether key is the key of an element's kept index texts: an element keeps no key of its own.
bool keyOf(std::string_view indices, std::string_view key) {
  if (indices.size() != key.size()) return false;
  for (size_t k = 0; k < key.size(); ++k)
    if (key[k] != (indices[k] == '\0' ? '\x1f' : tekmo::foldAscii(indices[k]))) return false;
  return true;
}
}  // namespace

int QZ_Matrix::resyncOnce() {
  const uint32_t round = m_round = (m_round + 1) & kRounds;
  if (m_entriesValid) {
    m_entries = std::vector<Entry>();
    m_entriesValid = false;
  }
  // The wanted index combinations, in index order (the first dimension varies slowest), as keys.
  // Those there already are marked wanted; the index texts of the others are copied now, since
  // making elements may change the sets.
  m_wanted.clear();
  m_keys.clear();
  m_missing.clear();
  m_missingCount = 0;
  const bool bound = m_sets.size() == m_kinds.size() &&
                     std::none_of(m_sets.begin(), m_sets.end(), [](QZ_Set* s) { return s == nullptr; });
  const size_t dims = m_sets.size();
  if (bound && dims > 0) {
    int at[4] = {0, 0, 0, 0};
    const VXValue* values[4];
    size_t combinations = 1;  // none when a dimension is empty
    for (size_t d = 0; d < dims; ++d) {
      values[d] = &m_sets[d]->fv();
      combinations *= static_cast<size_t>(std::max(values[d]->SetSize(), 0));
    }
    bool any = combinations > 0;
    m_wanted.reserve(combinations);
    if (m_order.empty()) {
      m_order.reserve(combinations);
    }
    while (any) {
      const size_t keyAt = m_keys.size();
      // Each index text read once, for the key and, when missing, for the item (an integer's text
      // lasts only until its set's next one is read: two dimensions may share a set).
      std::string_view texts[4];
      for (size_t d = 0; d < dims; ++d) {
        texts[d] = values[d]->String(at[d]);
        appendKeyPart(m_keys, d == 0, texts[d]);
      }
      Wanted w;
      w.keyAt = static_cast<uint32_t>(keyAt);
      w.keyLength = static_cast<uint32_t>(m_keys.size() - keyAt);
      const std::string_view key(m_keys.data() + keyAt, w.keyLength);
      w.hash = keyHash(key);
      w.item = m_live.find(key, w.hash);
      if (w.item) {
        w.item->wanted = round;
      } else {
        w.missing = m_missingCount++;
        w.textAt = static_cast<uint32_t>(m_missing.size());
        for (size_t d = 0; d < dims; ++d) {
          if (d) m_missing += '\0';
          m_missing += values[d]->IsStringSet() ? texts[d] : std::string_view(values[d]->String(at[d]));
        }
        w.textLength = static_cast<uint32_t>(m_missing.size() - w.textAt);
      }
      m_wanted.push_back(w);
      // The next combination: the last dimension varies fastest.
      size_t d = dims;
      while (d > 0 && ++at[d - 1] >= values[d - 1]->SetSize()) at[--d] = 0;
      if (d == 0) break;
    }
  }

  // The vanished ones leave the order in one pass, then go from the last to the first.
  std::vector<Item*> vanished;
  for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
    if ((*it)->wanted != round) vanished.push_back(*it);
  if (!vanished.empty()) std::erase_if(m_order, [&](const Item* item) { return item->wanted != round; });
  for (Item* item : vanished) {
    m_live.erase(item);
    ++m_removals;
    if (item->tree) --m_treeCount;
    if (parkingScopes > 0 && !item->tree) {
      if (m_parked.empty()) arraysWithParked().push_back(this);
      m_parked.push_back(item);
      m_parkedByKey.insert(item, keptHash(item->indices));
      continue;
    }
    deleteElement(item);
  }

  // Integer sets never hold an element twice, so each combination is met once: a large array made
  // afresh would otherwise look each of its new elements up among those just made.
  const bool once = std::all_of(m_sets.begin(), m_sets.end(), [](const QZ_Set* s) {
    return s && s->Kind() == tekmo::ValueKind::IntegerSet;
  });
  int made = 0;
  m_made.clear();
  m_live.reserve(m_live.size() + m_missingCount);
  try {
    for (Wanted& w : m_wanted) {
      if (w.item) continue;
      const std::string_view key(m_keys.data() + w.keyAt, w.keyLength);
      // An index met twice (texts that differ only in case) has its element already.
      if (!once && (w.item = m_live.find(key, w.hash))) continue;
      if (Item* parked = m_parkedByKey.find(key, w.hash)) {
        m_parkedByKey.erase(parked);
        std::erase(m_parked, parked);
        if (m_parked.empty()) std::erase(arraysWithParked(), this);
        m_live.insert(parked, w.hash);
        m_made.push_back(parked);
        w.item = parked;
        continue;
      }
      // Making elements changes no round's lists (a resync within waits for this one to end).
      const std::string_view indices(m_missing.data() + w.textAt, w.textLength);
      const size_t eventsBefore = tekmo::recorder().size();
      const uint64_t reportBefore = tekmo::recorder().report();
      QZ_Type* element = CreateElement();
      if (!element) {
        m_createFailed = true;
        tekmo::recorder().error(
            "CreateElement", DisplayName() + IndexText(splitKept(indices)) + ": no storage for the element");
        continue;
      }
      Item* item = newItem(m_missingCount - w.missing);
      item->array = this;
      item->label = [](const ElementPlace& place, std::string& out) {
        const auto& self = static_cast<const Item&>(place);
        self.array->AsMatrix()->appendKept(out, self.indices);
      };
      item->indices = indices;
      item->element = element;
      item->hash = static_cast<uint32_t>(w.hash);
      item->tree = element->AsContainer() || element->AsMatrix();
      m_made.push_back(item);
      m_live.insert(item, w.hash);
      w.item = item;
      if (item->tree) ++m_treeCount;
      // The element's place in printed names: ARRAY(indices).
      element->setNewElementPlace(item, eventsBefore, reportBefore);
      ++tekmo::structureChanges();
      ++tekmo::liveElements();
      ++made;
      QZ_ModelType* model = element->AsModel();
      if (model && RegisteredIn()) model->LinkToParent(RegisteredIn());
      if (auto* port = model ? dynamic_cast<QZ_PortType*>(model) : nullptr) m_port.passOn(*port);
      recordElement(tekmo::EventKind::CreateElement, *item);
    }
  } catch (...) {
    reorder();
    throw;
  }
  reorder();
  return made;
}

void QZ_Matrix::reorder() {
  const uint32_t round = m_round = (m_round + 1) & kRounds;
  std::vector<Item*> order;
  order.reserve(m_order.size() + m_made.size());
  for (const Wanted& w : m_wanted)
    if (w.item && w.item->placed != round) {
      w.item->placed = round;
      order.push_back(w.item);
    }
  for (Item* item : m_order)
    if (item->placed != round) order.push_back(item);
  m_order = std::move(order);
  m_made.clear();
}

const std::string& QZ_Matrix::elementClass(const QZ_Type& element) {
  const std::type_info& type = typeid(element);
  if (m_classType != &type) {
    m_className = &tekmo::className(type);
    m_classType = &type;
  }
  return *m_className;
}

namespace {
// An element event's array name and indices in one kept text, a zero between them, taken while the
// element is there.
std::string elementPlaceOf(const void* element) {
  const auto* x = static_cast<const QZ_Type*>(element);
  const QZ_VarParamProp* array = x->elementArray() ? x->elementArray()->AsProperty() : nullptr;
  std::string text;
  if (array) array->appendDisplayName(text);
  text.append(1, '\0').append(1, '(');
  x->appendElementLabel(text);
  return text.append(1, ')');
}
void keepElementPlace(tekmo::Event& e) {
  e.pending.text = tekmo::recorder().keepOwnText(elementPlaceOf(e.object));
}
// Each index value of an element's kept text (see Item), with its dimension.
template <class Visit>
void forEachKept(std::string_view indices, const Visit& visit) {
  for (size_t i = 0, from = 0;; ++i) {
    const size_t zero = std::min(indices.find('\0', from), indices.size());
    visit(i, indices.substr(from, zero - from));
    if (zero == indices.size()) return;
    from = zero + 1;
  }
}

// Index value i as printed, after a comma from the second on: integers as they are, texts quoted.
void appendIndexAs(std::string& out, size_t i, std::string_view text, bool integer) {
  if (i) out += ", ";
  if (integer)
    out += text;
  else
    tekmo::appendIndexText(out, text);
}

void renderNumberedElement(tekmo::Event& e) {
  e.name = tekmo::recorder().sharedText(e.pending.text);
  e.detail = "(" + std::to_string(e.pending.integer) + ")";
  e.outcome = *e.pending.className;
}
// The indices are kept as the element keeps them, and the outcome code has a bit for each dimension
// over integers: they are written as they print only when the log is read.
void renderIndexedElement(tekmo::Event& e) {
  e.name = tekmo::recorder().sharedText(static_cast<uint32_t>(e.pending.integer));
  e.detail = "(";
  forEachKept(tekmo::recorder().keptText(e.pending.text), [&](size_t i, std::string_view text) {
    appendIndexAs(e.detail, i, text, e.pending.outcome >> i & 1);
  });
  e.detail += ')';
  e.outcome = *e.pending.className;
}
void renderElementPlace(tekmo::Event& e) {
  const std::string_view text = tekmo::recorder().keptText(e.pending.text);
  const size_t zero = text.find('\0');
  e.name = text.substr(0, zero);
  e.detail = text.substr(zero + 1);
  e.outcome = *e.pending.className;
}
}  // namespace

void QZ_Matrix::recordElement(tekmo::EventKind kind, const Item& item) {
  tekmo::Event& e = tekmo::recorder().add(kind);
  e.object = item.element;
  e.container = this;
  e.pending.className = &elementClass(*item.element);
  // An element is named by the array's name, which its events share, and its indices: a text of its
  // own per event, taken when the recorder settles, cost each event more than the event itself.
  // Names change only after the recorder settled, so they are the same now as then.
  // An element of an array over integers keeps its number: most large arrays are such, and their
  // events then keep no text at all.
  int number = 0;
  const std::string_view text = item.indices;
  bool numbered = false;
  if (m_kinds.size() == 1 && m_kinds[0] == 'I') {
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), number);
    numbered = failed == std::errc() && end == text.data() + text.size() && !text.empty() &&
               text == std::to_string(number);
  }
  if (!numbered && (!item.element->placedAt(&item) || m_kinds.size() > 8)) {
    // Placed apart from its item (by a host test), or with more dimensions than the outcome has bits
    // for: named from its place, as it is then.
    e.pending.keep = &keepElementPlace;
    e.pending.render = &renderElementPlace;
    return;
  }
  // A registered array is named by its name, a text kept for the process: while the text is the
  // same one, so is the name, and it is not written again for each event.
  const std::string& registered = PropertyName();
  if (registered.empty() || FacetOwner()) {
    m_nameKept = nullptr;
    m_nameNow.clear();
    appendDisplayName(m_nameNow);
    if (!m_nameText || *m_nameText != m_nameNow) m_nameText = std::make_shared<const std::string>(m_nameNow);
  } else if (m_nameKept != &registered || !m_nameText) {
    m_nameKept = &registered;
    if (!m_nameText || *m_nameText != registered)
      m_nameText = std::make_shared<const std::string>(registered);
  }
  if (numbered) {
    e.pending.text = tekmo::recorder().keepShared(m_nameText);
    e.pending.integer = number;
    e.pending.render = &renderNumberedElement;
    return;
  }
  e.pending.integer = tekmo::recorder().keepShared(m_nameText);
  e.pending.text = tekmo::recorder().keepOwnText(item.indices);
  for (size_t i = 0; i < m_kinds.size(); ++i)
    if (m_kinds[i] == 'I') e.pending.outcome |= static_cast<uint8_t>(1u << i);
  e.pending.render = &renderIndexedElement;
}

void QZ_Matrix::deleteElement(Item* item) {
  QZ_Type* element = item->element;
  recordElement(tekmo::EventKind::DeleteElement, *item);
  ++tekmo::structureChanges();
  --tekmo::liveElements();
  // The element names itself by the item's label until it is gone.
  delete element;
  releaseItem(item);
}

// ---- lookup -------------------------------------------------------------------------------------

std::string QZ_Matrix::IndexText(const std::vector<std::string>& index) const {
  std::string out = "(";
  appendIndices(out, index);
  return out + ")";
}

void QZ_Matrix::appendIndex(std::string& out, size_t i, std::string_view text) const {
  appendIndexAs(out, i, text, i < m_kinds.size() && m_kinds[i] == 'I');
}

void QZ_Matrix::appendIndices(std::string& out, const std::vector<std::string>& index) const {
  for (size_t i = 0; i < index.size(); ++i) appendIndex(out, i, index[i]);
}

void QZ_Matrix::appendKept(std::string& out, std::string_view indices) const {
  forEachKept(indices, [&](size_t i, std::string_view text) { appendIndex(out, i, text); });
}

std::vector<std::string> QZ_Matrix::splitKept(std::string_view indices) {
  std::vector<std::string> out;
  forEachKept(indices, [&](size_t, std::string_view text) { out.emplace_back(text); });
  return out;
}

namespace {
// Find's key as a resync would make it, read from the index values where they are: Find runs for
// every term of every equation, and a key text built per call was an eighth of the equation stage.
class FindKey {
 public:
  explicit FindKey(std::span<const QZ_Matrix::Index> index) : m_count(index.size()) {
    for (size_t d = 0; d < m_count; ++d) {
      const QZ_Matrix::Index& i = index[d];
      if (i.isInteger) {
        char* end = std::to_chars(m_digits[d], m_digits[d] + sizeof m_digits[d], i.integer).ptr;
        m_parts[d] = std::string_view(m_digits[d], static_cast<size_t>(end - m_digits[d]));
      } else {
        m_parts[d] = i.text;
      }
    }
  }
  // The same as keyHash of the key text.
  uint64_t hash() const {
    uint64_t h = kKeyHashStart;
    for (size_t d = 0; d < m_count; ++d) {
      if (d) h = keyHashStep(h, '\x1f');
      for (char c : m_parts[d]) h = keyHashStep(h, tekmo::foldAscii(c));
    }
    return h;
  }
  // The same as keyOf(indices, key text).
  bool matches(std::string_view indices) const {
    size_t k = 0;
    for (size_t d = 0; d < m_count; ++d) {
      if (d) {
        if (k >= indices.size() || (indices[k] != '\0' && indices[k] != '\x1f')) return false;
        ++k;
      }
      const std::string_view part = m_parts[d];
      if (indices.size() - k < part.size()) return false;
      for (char c : part) {
        const char kept = indices[k++];
        if (tekmo::foldAscii(c) != (kept == '\0' ? '\x1f' : tekmo::foldAscii(kept))) return false;
      }
    }
    return k == indices.size();
  }
  static constexpr size_t kMost = 4;

 private:
  std::string_view m_parts[kMost];
  char m_digits[kMost][12];
  size_t m_count;
};
}  // namespace

QZ_Type* QZ_Matrix::Lookup(const Index* begin, size_t count) const {
  if (count <= FindKey::kMost) {
    const FindKey key(std::span<const Index>(begin, count));
    const Item* item = m_live.findBy(key.hash(), [&](const Item& i) { return key.matches(i.indices); });
    return item ? item->element : nullptr;
  }
  // The key as a resync makes it from the index texts (no array has so many dimensions).
  std::string key;
  for (const Index* i = begin; i != begin + count; ++i) appendKeyPart(key, i == begin, i->str());
  const Item* item = m_live.find(key, keyHash(key));
  return item ? item->element : nullptr;
}

QZ_Type* QZ_Matrix::FindIndex(const Index* begin, size_t count) {
  if (QZ_Type* element = Lookup(begin, count)) return element;
  missed(std::span<const Index>(begin, count));
  return nullptr;
}

void QZ_Matrix::missed(std::span<const Index> index) {
  // A walk that learns what the run reads misses many elements and keeps none of them: the problem's
  // words are looked up in the settings' rows, too dear to make for nothing.
  if (tekmo::recorder().quiet()) return;
  std::vector<std::string> texts;
  for (const Index& i : index) texts.push_back(i.str());
  tekmo::Event e;
  e.kind = tekmo::EventKind::FindMiss;
  e.object = this;
  e.name = DisplayName();
  e.detail = IndexText(texts);
  e.outcome = "error: no element at " + DisplayName() + IndexText(texts);
  // The problem as the run reports it, in the words of the settings: said now, while the array and
  // its sets stand.
  const void* reader = tekmo::recorder().currentObject();
  e.description = tekmo::missingElementProblem(
      this, e.name, e.detail, reader ? tekmo::treePath(*static_cast<const QZ_Containable*>(reader)) : "");
  tekmo::recorder().record(std::move(e));
}

QZ_Matrix::Item* QZ_Matrix::Table::find(std::string_view key, uint64_t hash) const {
  return findBy(hash, [&](const Item& item) { return keyOf(item.indices, key); });
}

template <class Match>
QZ_Matrix::Item* QZ_Matrix::Table::findBy(uint64_t hash, const Match& match) const {
  if (m_slots.empty()) return nullptr;
  const size_t mask = m_slots.size() - 1;
  const uintptr_t tag = hash & m_tagMask;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const uintptr_t slot = m_slots[at];
    if (!slot) return nullptr;
    if ((slot & m_tagMask) != tag) continue;
    Item* item = itemAt(at);
    if (item->hash == static_cast<uint32_t>(hash) && match(*item)) return item;
  }
}

void QZ_Matrix::Table::grow(size_t slots) {
  // An item's home slot is found from the half of the hash it keeps.
  std::vector<uintptr_t> old(slots, 0);
  old.swap(m_slots);
  const size_t mask = m_slots.size() - 1;
  for (uintptr_t was : old)
    if (was) {
      size_t at = reinterpret_cast<const Item*>(was & ~m_tagMask)->hash & mask;
      while (m_slots[at]) at = (at + 1) & mask;
      m_slots[at] = was;
    }
}

void QZ_Matrix::Table::reserve(size_t count) {
  // Half full at most, so that a miss ends soon.
  size_t slots = std::max<size_t>(8, m_slots.size());
  while (2 * count > slots) slots *= 2;
  if (slots > m_slots.size()) grow(slots);
}

void QZ_Matrix::Table::insert(Item* item, uint64_t hash) {
  if (2 * (m_count + 1) > m_slots.size()) grow(std::max<size_t>(8, 2 * m_slots.size()));
  const auto address = reinterpret_cast<uintptr_t>(item);
  if (address & m_tagMask) {
    // The address needs the tag's bits: the table goes on without tags.
    for (uintptr_t& slot : m_slots) slot &= ~m_tagMask;
    m_tagMask = 0;
  }
  // Homes stay below 2^32 slots, where the kept half of the hash finds them.
  const size_t mask = m_slots.size() - 1;
  size_t at = hash & mask;
  while (m_slots[at]) at = (at + 1) & mask;
  m_slots[at] = address | (hash & m_tagMask);
  ++m_count;
}

void QZ_Matrix::Table::erase(const Item* item) {
  if (m_slots.empty()) return;
  const size_t mask = m_slots.size() - 1;
  size_t at = item->hash & mask;
  while (m_slots[at] && itemAt(at) != item) at = (at + 1) & mask;
  if (!m_slots[at]) return;
  // Shift back the slots after the hole that would no longer be reached from their home slot.
  size_t hole = at;
  for (size_t next = (hole + 1) & mask; m_slots[next]; next = (next + 1) & mask) {
    const size_t home = itemAt(next)->hash & mask;
    // next stays when its home lies cyclically in (hole, next].
    const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (stays) continue;
    m_slots[hole] = m_slots[next];
    hole = next;
  }
  m_slots[hole] = 0;
  --m_count;
}

std::vector<const QZ_Matrix::Entry*> QZ_Matrix::Entries() const {
  if (!m_entriesValid) {
    m_entries.clear();
    m_entries.reserve(m_order.size());
    for (const Item* item : m_order) m_entries.push_back({splitKept(item->indices), item->element});
    m_entriesValid = true;
  }
  std::vector<const Entry*> out;
  out.reserve(m_entries.size());
  for (const Entry& entry : m_entries) out.push_back(&entry);
  return out;
}

void QZ_Matrix::ForEachElement(const std::function<void(const QZ_Type& element)>& look) const {
  for (const Item* item : m_order) look(*item->element);
}

void QZ_Matrix::VisitElements(const std::function<void(QZ_Type& element)>& visit) {
  // The visit may change the sets; an element deleted on the way is skipped.
  std::vector<QZ_Type*> elements;
  elements.reserve(m_order.size());
  for (const Item* item : m_order) elements.push_back(item->element);
  const uint64_t removals = m_removals;
  uint64_t known = removals;
  std::unordered_set<const QZ_Type*> kept;  // made only once elements went
  for (QZ_Type* element : elements) {
    if (m_removals != removals) {
      if (known != m_removals) {
        known = m_removals;
        kept.clear();
        for (const auto* items : {&m_order, &m_made, &m_parked})
          for (const Item* item : *items) kept.insert(item->element);
      }
      if (!kept.count(element)) continue;
    }
    visit(*element);
  }
}

// ---- ports --------------------------------------------------------------------------------------

int QZ_Matrix::PortCount(bool) {
  int count = 0;
  for (const Item* item : m_order)
    if (auto* port = dynamic_cast<QZ_PortType*>(item->element)) count += port->PortCount(false);
  return count;
}

QZ_Type* QZ_Matrix::GetPort(int& index, bool) {
  for (const Item* item : m_order)
    if (auto* port = dynamic_cast<QZ_PortType*>(item->element))
      if (QZ_Type* found = port->GetPort(index, false)) return found;
  return nullptr;
}
