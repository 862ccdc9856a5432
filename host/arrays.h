// Arrays of the host: a family of elements, one per combination of index values drawn from one to
// four index sets. QZ_Matrix holds the mechanics (dimension sets, element ownership, lookup, keeping
// the elements in step with the sets); the nine bases fix the kinds of their indexes (I an integer
// set, S a string set, in dimension order) and give SetDim and Find their typed forms.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/port_settings.h"
#include "host/properties.h"

class QZ_Matrix;

namespace tekmo {
enum class EventKind : uint8_t;
// The problem of an element that reader (a path in the tree, or "") read and did not find: name is
// the array as the recorder named it and index its index as printed ("(2, \"a\")"). Said through the
// setting that makes the missed index where a row names one, else through what makes the array's
// elements; never through the host's own index sets (host/run/missing_elements.cpp).
std::string missingElementProblem(const QZ_Matrix* array, const std::string& name, const std::string& index,
                                  const std::string& reader);
}

class QZ_Matrix : public QZ_Type, private QZ_SetObserver {
 public:
  ~QZ_Matrix() override;
  using QZ_Containable::AsMatrix;
  QZ_Matrix* AsMatrix() override { return this; }
  static const char* QZ_ContainerId() { return "Matrix"; }

  // The element factory of the library: a new element, or null when no storage was had. The array
  // owns what it returns and deletes it through its virtual destructor.
  virtual QZ_Type* CreateElement() = 0;
  // Host only: bring the elements in step with the sets. NewElements returns how many it made.
  virtual int NewElements();
  virtual void CreateMissingArrayElement(const char* index);

  bool IsAnArray() const { return true; }
  int Dimensions() const { return static_cast<int>(m_kinds.size()); }
  // Whether a dimension's index is an integer (else a string).
  bool IntegerDimension(int dimension) const { return m_kinds[static_cast<size_t>(dimension)] == 'I'; }

  // An array of ports (a multiport's connections) gives its ports these settings as it makes them.
  void SetDirection(int direction) { m_port.setDirection(direction); }
  int Direction() const { return m_port.direction(RegisteredDirection()); }
  int HostPortType(int code) { return m_port.setHostPortType(*this, code); }
  int HostPortType() const { return m_port.hostPortType(); }
  void UnsetIsToBeExported() { m_port.unsetExported(*this); }
  bool IsToBeExported() const { return m_port.exported(); }
  // The ports among the elements, counted and enumerated in index order (see QZ_PortType).
  int PortCount(bool);
  QZ_Type* GetPort(int& index, bool);

  // Host side: the elements in index order, each with its index values as the sets hold them.
  // Made when asked for, as an element keeps its index values in one text: what this returns stays
  // valid until the elements change or Entries is called again after they did.
  struct Entry {
    std::vector<std::string> index;
    QZ_Type* element = nullptr;
  };
  std::vector<const Entry*> Entries() const;
  // Host side: each element in index order, for a look that changes nothing.
  void ForEachElement(const std::function<void(const QZ_Type& element)>& look) const;

  // While one lives, a variable element whose index vanishes is parked instead of deleted: if the
  // index comes back before the last scope ends (a set emptied and built again within one call), the
  // element returns as it was, value included; otherwise it goes when the last scope ends. Find never
  // sees a parked element.
  class ParkVanished {
   public:
    ParkVanished();
    ~ParkVanished();
    ParkVanished(const ParkVanished&) = delete;
    ParkVanished& operator=(const ParkVanished&) = delete;
  };
  size_t ElementCount() const { return m_live.size(); }
  // Elements taken out so far: while it stands, every element found before is still there.
  uint64_t Removals() const { return m_removals; }
  // The sets the array is dimensioned over, one per dimension (null before it is dimensioned).
  const std::vector<QZ_Set*>& IndexSets() const { return m_sets; }
  // Whether any element can hold models (is a container or an array): a walk for models need not
  // visit the elements of an array of variables.
  bool ElementsMayHoldModels() const { return m_treeCount > 0; }
  void VisitElements(const std::function<void(QZ_Type& element)>& visit) override;
  // Index values as printed: (2, "a").
  std::string IndexText(const std::vector<std::string>& index) const;
  // The same without the parentheses, appended to out: 2, "a".
  void appendIndices(std::string& out, const std::vector<std::string>& index) const;

  // One index value of Find, kept as given: Find makes no string of its own unless it misses.
  struct Index {
    Index(int i) : integer(i), isInteger(true) {}
    Index(const char* s) : text(s ? s : "") {}
    std::string str() const { return isInteger ? std::to_string(integer) : std::string(text); }
    const char* text = "";
    int integer = 0;
    bool isInteger = false;
  };

 protected:
  // kinds: one letter per dimension, "I" or "S".
  explicit QZ_Matrix(const char* kinds);
  void setDim(std::initializer_list<QZ_Set*> sets);
  QZ_Type* find(std::initializer_list<Index> index) { return FindIndex(index.begin(), index.size()); }

 public:
  // Find by count index values, one per dimension, each of its dimension's kind: the typed Find of
  // the bases below for callers that hold their keys as values.
  QZ_Type* FindIndex(const Index* index, size_t count);
  // The same lookup without the error event of a miss, for the host asking whether an element is
  // there yet: only a model's own Find that misses is an error.
  QZ_Type* Lookup(const Index* index, size_t count) const;

 private:
  // One element with what the array keeps of it (see arrays.cpp).
  struct Item;

  // Items by key: open addressing over a power of two, linear probing, erased by shifting back.
  // Find runs for every term of every equation, so lookups stay a hash and a compare or two. A slot
  // holds the item's address with the top 16 bits of its hash in the address's unused top bits, so a
  // probe passes over another key without reading its item (the item holds the low 32 bits). At most
  // half the slots are in use, so each word of a slot costs an element two to four.
  class Table {
   public:
    Item* find(std::string_view key, uint64_t hash) const;
    // The item of the hash that match accepts.
    template <class Match>
    Item* findBy(uint64_t hash, const Match& match) const;
    void insert(Item* item, uint64_t hash);
    void erase(const Item* item);
    // Room for count items without growing on the way.
    void reserve(size_t count);
    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

   private:
    static constexpr uintptr_t kTagBits = ~uintptr_t(0) << 48;
    Item* itemAt(size_t at) const { return reinterpret_cast<Item*>(m_slots[at] & ~m_tagMask); }
    void grow(size_t slots);

    std::vector<uintptr_t> m_slots;  // 0: a free slot
    size_t m_count = 0;
    // The bits of a slot that hold the tag: none once an address needed them (never on the usual
    // 48-bit address spaces, but then the table still works, reading the items).
    uintptr_t m_tagMask = kTagBits;
  };

  // Items of a round that makes several elements sit in one block, made and freed at once: a block
  // goes when its last item does. Only the block items are taken from (m_blockNow) may have room.
  struct Block;
  Item* newItem(size_t toMake);
  void releaseItem(Item* item);
  void freeBlock(uint32_t block);

  void SetChanged(QZ_Set& set) override;
  void SetDestroyed(QZ_Set& set) override;
  // Creates the missing elements and deletes the vanished ones; returns how many it created.
  int resync();
  int resyncOnce();
  // m_order again: the wanted elements in index order, then any other live one as it stood.
  void reorder();
  // True when the sets are the ones of the last complete resync and hold what they held then.
  bool inStep();
  void rememberSets();
  // Deletes the element of item and the item; the caller has taken it out of m_live and m_order.
  void deleteElement(Item* item);
  // Deletes the parked elements (at the end of the last ParkVanished scope, or with the array).
  void deleteParked();
  const std::string& elementClass(const QZ_Type& element);
  // The index values of an element as printed, from the text it keeps (see Item in arrays.cpp).
  void appendKept(std::string& out, std::string_view indices) const;
  // Index value i as printed, after a comma from the second on: integers as they are, texts quoted.
  void appendIndex(std::string& out, size_t i, std::string_view text) const;
  static std::vector<std::string> splitKept(std::string_view indices);
  // The event of an element made or deleted; its texts are made from the element's place.
  void recordElement(tekmo::EventKind kind, const Item& item);
  // The error event of a Find that found nothing; apart, so that the lookup stays small.
  [[gnu::noinline, gnu::cold]] void missed(std::span<const Index> index);

  std::string m_kinds;
  std::vector<QZ_Set*> m_sets;  // one per dimension; null until dimensioned or after the set went
  Table m_live;                 // the elements Find sees
  std::vector<Item*> m_order;   // owns the items of m_live, in index order
  Table m_parkedByKey;          // the parked elements (see ParkVanished)
  std::vector<Item*> m_parked;  // owns them, in the order they were parked
  std::vector<Block*> m_blocks;  // null where a block went
  uint32_t m_blockNow = 0;       // 1 + the position of the block items are taken from, 0 for none
  size_t m_treeCount = 0;       // live elements that can hold models
  uint64_t m_removals = 0;      // elements taken out of m_live so far
  uint32_t m_round = 0;
  // The array's name as its element events show it, shared by them (see recordElement), and the
  // place it is written to be compared.
  std::shared_ptr<const std::string> m_nameText;
  std::string m_nameNow;
  const std::string* m_nameKept = nullptr;  // the registered name m_nameText was made from
  // A round's wanted index combinations in index order, their keys one after another in m_keys,
  // and the index texts of those not there when the round began one after another in m_missing,
  // each as an Item keeps its indices.
  struct Wanted {
    uint32_t keyAt = 0, keyLength = 0;
    uint64_t hash = 0;
    Item* item = nullptr;
    uint32_t missing = UINT32_MAX;  // how many were missing before it
    uint32_t textAt = 0, textLength = 0;
  };
  std::vector<Wanted> m_wanted;
  std::string m_keys;
  std::string m_missing;
  uint32_t m_missingCount = 0;
  // The items a round made or brought back from parking: live, but in m_order only once the round
  // ends, as the order is known then.
  std::vector<Item*> m_made;
  // The class of the last element named, and its name (see tekmo::className).
  const std::type_info* m_classType = nullptr;
  const std::string* m_className = nullptr;
  bool m_syncing = false;
  bool m_again = false;
  // What the last complete resync saw: the sets, their versions and contents. Valid only when every
  // wanted element was made.
  struct Seen {
    QZ_Set* set = nullptr;
    uint64_t version = 0;
    std::shared_ptr<const VXValue> content;  // shared by the arrays over the set (see arrays.cpp)
  };
  std::vector<Seen> m_seen;
  bool m_seenValid = false;
  // What Entries made, until the elements change.
  mutable std::vector<Entry> m_entries;
  mutable bool m_entriesValid = false;
  bool m_createFailed = false;
  // The SetDim event's text, "NAME content" of each dimension, made again only when a set changed;
  // shared with the events and, for one dimension, with the other arrays over the set (see
  // describedSet in arrays.cpp). Described is what it was made from.
  struct Described {
    const QZ_Set* set = nullptr;
    uint64_t version = 0;
    std::string name;
  };
  std::vector<Described> m_described;
  std::shared_ptr<const std::string> m_dimText;
  tekmo::PortSettings m_port;
};

class QZ_BASE_I : public QZ_Matrix {
 public:
  QZ_BASE_I() : QZ_Matrix("I") {}
  void SetDim(QZ_Set& s1) { setDim({&s1}); }
  QZ_Type* Find(int i1) { return find({i1}); }
};

class QZ_BASE_S : public QZ_Matrix {
 public:
  QZ_BASE_S() : QZ_Matrix("S") {}
  void SetDim(QZ_Set& s1) { setDim({&s1}); }
  QZ_Type* Find(const char* s1) { return find({s1}); }
};

class QZ_BASE_II : public QZ_Matrix {
 public:
  QZ_BASE_II() : QZ_Matrix("II") {}
  void SetDim(QZ_Set& s1, QZ_Set& s2) { setDim({&s1, &s2}); }
  QZ_Type* Find(int i1, int i2) { return find({i1, i2}); }
};

class QZ_BASE_IS : public QZ_Matrix {
 public:
  QZ_BASE_IS() : QZ_Matrix("IS") {}
  void SetDim(QZ_Set& s1, QZ_Set& s2) { setDim({&s1, &s2}); }
  QZ_Type* Find(int i1, const char* s2) { return find({i1, s2}); }
};

class QZ_BASE_SI : public QZ_Matrix {
 public:
  QZ_BASE_SI() : QZ_Matrix("SI") {}
  void SetDim(QZ_Set& s1, QZ_Set& s2) { setDim({&s1, &s2}); }
  QZ_Type* Find(const char* s1, int i2) { return find({s1, i2}); }
};

class QZ_BASE_SS : public QZ_Matrix {
 public:
  QZ_BASE_SS() : QZ_Matrix("SS") {}
  void SetDim(QZ_Set& s1, QZ_Set& s2) { setDim({&s1, &s2}); }
  QZ_Type* Find(const char* s1, const char* s2) { return find({s1, s2}); }
};

class QZ_BASE_SIS : public QZ_Matrix {
 public:
  QZ_BASE_SIS() : QZ_Matrix("SIS") {}
  void SetDim(QZ_Set& s1, QZ_Set& s2, QZ_Set& s3) { setDim({&s1, &s2, &s3}); }
  QZ_Type* Find(const char* s1, int i2, const char* s3) { return find({s1, i2, s3}); }
};

class QZ_BASE_SSS : public QZ_Matrix {
 public:
  QZ_BASE_SSS() : QZ_Matrix("SSS") {}
  void SetDim(QZ_Set& s1, QZ_Set& s2, QZ_Set& s3) { setDim({&s1, &s2, &s3}); }
  QZ_Type* Find(const char* s1, const char* s2, const char* s3) { return find({s1, s2, s3}); }
};

class QZ_BASE_SISS : public QZ_Matrix {
 public:
  QZ_BASE_SISS() : QZ_Matrix("SISS") {}
  void SetDim(QZ_Set& s1, QZ_Set& s2, QZ_Set& s3, QZ_Set& s4) { setDim({&s1, &s2, &s3, &s4}); }
  QZ_Type* Find(const char* s1, int i2, const char* s3, const char* s4) { return find({s1, i2, s3, s4}); }
};
