// Values and sets of the host: VXValue (a scalar or an ordered set), QZ_Value (a value with the
// context of the statement that assigns it), the set-value classes with their literal grammar, and
// the set iterators.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Specification codes; what they mean belongs to the host's solver, the library only passes them.
// As the tables label them: Fixed gives the value for the run, Initial and RateInitial give only
// the value or the rate it starts from.
enum QZ_SpecType : int { QZ_SPEC_FREE = 1, QZ_SPEC_INITIAL = 2, QZ_SPEC_FIXED = 4, QZ_SPEC_RATEINITIAL = 8 };
constexpr QZ_SpecType kSpecTypes[] = {QZ_SPEC_FREE, QZ_SPEC_INITIAL, QZ_SPEC_FIXED, QZ_SPEC_RATEINITIAL};
// The word a user writes for a code: "Free", "Initial", "Fixed", "RateInitial"; "" for another number.
constexpr const char* specWord(int code) {
  return code == QZ_SPEC_FREE          ? "Free"
         : code == QZ_SPEC_INITIAL     ? "Initial"
         : code == QZ_SPEC_FIXED       ? "Fixed"
         : code == QZ_SPEC_RATEINITIAL ? "RateInitial"
                                       : "";
}

// Value-type codes. A set has bit 8; in a set, a nonzero code & 5 means its elements are strings.
namespace vt {
constexpr uint16_t None = 0;
constexpr uint16_t Logical = 1;
constexpr uint16_t Integer = 2;
constexpr uint16_t Real = 3;
constexpr uint16_t String = 5;
constexpr uint16_t Spec = 6;
constexpr uint16_t Set = 8;                     // an empty set whose element kind is not known yet
constexpr uint16_t IntegerSet = Set | Integer;  // 10
constexpr uint16_t StringSet = Set | String;    // 13
}  // namespace vt

class VXValue {
 public:
  VXValue() = default;
  // Not virtual: every property and facet holds one, and none is deleted through a base pointer.
  ~VXValue() { release(); }
  VXValue(const VXValue& other);
  VXValue& operator=(const VXValue& other);
  VXValue(VXValue&& other) noexcept : m_bits(other.m_bits), m_type(other.m_type) {
    if (other.holdsHeap()) other.m_heap = nullptr;
  }
  VXValue& operator=(VXValue&& other) noexcept;

  // The numbers are made in place: every facet of every variable starts as one.
  static VXValue FromReal(double x) { return number(vt::Real, x, 0); }
  static VXValue FromInteger(int x) { return number(vt::Integer, 0.0, x); }
  static VXValue FromLogical(bool x) { return number(vt::Logical, 0.0, x ? 1 : 0); }
  static VXValue FromString(const char* s);  // null reads as ""
  static VXValue FromSpec(QZ_SpecType s) { return number(vt::Spec, 0.0, static_cast<int>(s)); }

  // In place, the same as assigning From...(x): a property's value is rewritten at every default and
  // assignment, and a temporary with its texts and lists would be made and freed each time.
  void SetReal(double x) { becomeScalar(vt::Real, x, 0); }
  void SetInteger(int x) { becomeScalar(vt::Integer, 0.0, x); }
  void SetLogical(bool x) { becomeScalar(vt::Logical, 0.0, x ? 1 : 0); }
  void SetSpec(QZ_SpecType s) { becomeScalar(vt::Spec, 0.0, static_cast<int>(s)); }

  // 0 when the two texts are equal without regard to ASCII case (null reads as "").
  static int CompareCI(const char* a, const char* b);

  uint16_t ValueType() const { return m_type; }
  bool IsSet() const { return (m_type & vt::Set) != 0; }
  bool IsStringSet() const { return IsSet() && (m_type & 5) != 0; }

  // Scalars. Numeric kinds convert among themselves; a string reads as its text.
  const char* String() const;
  int Integer() const {
    return (m_type == vt::Integer || m_type == vt::Logical || m_type == vt::Spec) ? m_int : integerOther();
  }
  // Read in place: every default, bound and term reads one.
  double Real() const {
    if (m_type == vt::Real) return m_real;
    return (m_type == vt::Integer || m_type == vt::Logical || m_type == vt::Spec) ? m_int : 0.0;
  }
  bool Logical() const;
  QZ_SpecType Spec() const { return static_cast<QZ_SpecType>(Integer()); }

  // Sets.
  int SetSize() const;
  const char* String(int i) const;  // element i from 0; "" outside
  int Integer(int i) const;         // element i from 0; 0 outside
  void Clear(int typeCode = 0);     // empties a set (keeps its kind) or resets to a given code
  bool Contains(const char* s) const;
  bool Contains(int x) const;

  int operator>=(const char* s) const { return Contains(s) ? 1 : 0; }  // membership
  VXValue& operator*=(const VXValue& other);                           // intersection, left order
  VXValue& operator-=(const VXValue& other);                           // difference, left order
  VXValue& operator-=(const char* s);                                  // removes one element
  VXValue& operator+=(const VXValue& other);                           // union, appended
  VXValue& operator+=(const char* s);                                  // append if absent
  VXValue& operator+=(int x);                                          // append if absent
  bool operator==(const VXValue& other) const;  // sets: same elements, any order, case-blind
  // Sets of one kind with the same elements in the same order, texts as written: as an array over
  // the set sees them.
  bool SameInOrder(const VXValue& other) const;
  bool operator!=(const VXValue& other) const { return !(*this == other); }

  // A readable form for the recorder and printers: "Off", 1.5, {"A", "B"}, {1, 2}.
  std::string Describe() const;

 protected:
  // What only texts and sets hold, made when first written: a number holds nothing on the heap. A
  // copy of a text or a string set shares it until one of them is written (a component list is copied
  // into every element of an array over components, and every element of those has a list of its
  // own); an integer set is copied whole, as it writes the text of the element last read.
  struct Heap {
    std::string text;
    std::vector<std::string> strings;  // string-set elements
    std::vector<int> ints;             // integer-set elements
    std::string elementText;           // the last integer element read as text
    uint32_t holders = 1;              // the values that share it

    Heap() = default;
    Heap(const Heap& other) : text(other.text), strings(other.strings), ints(other.ints) {}
    Heap& operator=(const Heap&) = delete;
  };
  // Only a text or a set holds a heap part; the caller has made the value one. Written through, so a
  // heap part shared with another value is first made its own.
  Heap& heap() {
    if (!m_heap) {
      m_heap = new Heap;
    } else if (m_heap->holders > 1) {
      --m_heap->holders;
      m_heap = new Heap(*m_heap);
    }
    return *m_heap;
  }
  // The heap part a copy of this value holds: this one's where it is shared, else a copy of it.
  Heap* heapForCopy() const {
    if (m_type != vt::String && !IsStringSet()) return new Heap(*m_heap);
    ++m_heap->holders;
    return m_heap;
  }
  // Empties the heap part: one shared with another value is let go, one of its own is cleared in
  // place, keeping its room.
  void emptyHeap() {
    if (!holdsHeap() || !m_heap) return;
    if (m_heap->holders > 1) {
      --m_heap->holders;
      m_heap = nullptr;
      return;
    }
    m_heap->text.clear();
    m_heap->strings.clear();
    m_heap->ints.clear();
  }
  static const Heap& noHeap();
  const std::string& text() const;
  const std::vector<std::string>& strings() const;
  const std::vector<int>& ints() const;

  // A value holds one of a number and a heap part, so the two share their place: every property and
  // facet holds a value, and a value of two words leaves the rest of its second to its holder.
  bool holdsHeap() const { return m_type == vt::String || (m_type & vt::Set) != 0; }
  static bool heapKind(uint16_t type) { return type == vt::String || (type & vt::Set) != 0; }
  // Becomes a text or a set of the given code, keeping a heap part it has.
  void becomeHeapKind(uint16_t type) {
    if (!holdsHeap()) m_heap = nullptr;
    m_type = type;
  }

  union {
    double m_real;
    int m_int;
    Heap* m_heap;
    uint64_t m_bits = 0;  // the whole place, for copies
  };
  // The codes fit a byte: a holder's fields take the rest of the word.
  uint8_t m_type = vt::None;

  void adoptKind(uint16_t elementKind);

 private:
  int integerOther() const;  // Integer() of a real, a text or a set
  static VXValue number(uint16_t type, double real, int integer) {
    VXValue v;
    v.becomeScalar(type, real, integer);
    return v;
  }
  void release() {
    if (holdsHeap() && m_heap && --m_heap->holders == 0) delete m_heap;
  }
  void becomeScalar(uint16_t type, double real, int integer) {
    release();
    m_bits = 0;
    m_type = type;
    if (type == vt::Real)
      m_real = real;
    else
      m_int = integer;
  }
};

namespace tekmo {
// The most elements a set literal or a range may expand to: a range is written in a few characters,
// its memory is not.
constexpr int kMaxSetElements = 10'000'000;

// Number texts as the host reads a user's value, with the reason when it cannot: an integer is an
// optional minus sign and decimal digits within the 32-bit range; a real is a finite number in
// decimal or exponent form (no "nan", "inf" or a value beyond the range of a double).
bool parseInteger(std::string_view text, int& out, std::string* why = nullptr);
bool parseReal(std::string_view text, double& out, std::string* why = nullptr);
}  // namespace tekmo

class QZ_SetValue : public VXValue {
 public:
  // An empty set of the given value-type code (8: element kind still open).
  explicit QZ_SetValue(uint16_t typeCode = vt::Set);
  explicit QZ_SetValue(const char* element);  // a set of one string; one integer: QZ_IntSetValue(x, x)
  // A text set of the elements in their order, each kept once (a text case aside). Added one at a
  // time, each element would be compared with all before it: a component list is set on every
  // global structure of a run.
  static QZ_SetValue OfStrings(const std::vector<std::string>& elements);
  QZ_SetValue(const QZ_SetValue&) = default;
  QZ_SetValue& operator=(const QZ_SetValue&) = default;
  QZ_SetValue& operator=(const VXValue& other);  // replaces the whole content

  // Parses a set literal: every element followed by '"', order kept, empty elements allowed; in an
  // integer literal ":n" closes a range begun by the element before and ending above it, and a
  // repeated integer is kept once. Null gives the empty set. Returns nothing and fills *error when
  // the literal is malformed or would hold more than tekmo::kMaxSetElements elements. *repeated, where
  // given, is the first element written again (a text case aside, an integer inside a range as well),
  // as it is written, or none: a user's set names each element once.
  static std::optional<QZ_SetValue> ParseStrings(const char* literal, std::string* error = nullptr,
                                                 std::optional<std::string>* repeated = nullptr);
  static std::optional<QZ_SetValue> ParseIntegers(const char* literal, std::string* error = nullptr,
                                                  std::optional<std::string>* repeated = nullptr);
};

class QZ_IntSetValue : public QZ_SetValue {
 public:
  // low..high, empty when high < low; beyond tekmo::kMaxSetElements empty, with an error event.
  QZ_IntSetValue(int low, int high);
  explicit QZ_IntSetValue(const char* literal);  // malformed: empty set and an error event
};

class QZ_StrSetValue : public QZ_SetValue {
 public:
  explicit QZ_StrSetValue(const char* literal);  // malformed: empty set and an error event
  explicit QZ_StrSetValue(const VXValue& copy);
};

// A value with the context of the statement that assigns it. The assignment form carries (b, a,
// statement); the flags form carries only a flags word and stands for a run-time write.
class QZ_Value : public VXValue {
 public:
  QZ_Value(double x, unsigned flags);
  QZ_Value(const char* s, unsigned flags);
  QZ_Value(int x, unsigned flags);
  QZ_Value(bool x, unsigned flags);
  QZ_Value(const QZ_SetValue& s, unsigned flags);

  QZ_Value(const char* s, unsigned b, unsigned a, int stmt);
  QZ_Value(double x, unsigned b, unsigned a, int stmt);
  QZ_Value(int x, unsigned b, unsigned a, int stmt);
  QZ_Value(bool x, unsigned b, unsigned a, int stmt);
  QZ_Value(QZ_SpecType s, unsigned b, unsigned a, int stmt);
  QZ_Value(const QZ_SetValue& s, unsigned b, unsigned a, int stmt);
  QZ_Value(const VXValue& v, unsigned b, unsigned a, int stmt);

  void ResetValue(double x);
  void ResetValue(const char* s);

  bool HasContext() const { return m_hasContext; }
  unsigned B() const { return m_b; }
  unsigned A() const { return m_a; }
  int Statement() const { return m_stmt; }
  unsigned Flags() const { return m_flags; }

 private:
  void setContext(unsigned b, unsigned a, int stmt);
  bool m_hasContext = false;
  unsigned m_b = 0, m_a = 0;
  int m_stmt = 0;
  unsigned m_flags = 0;
};

// Joins two texts ("Chemistry." + name).
std::string QZ_Concat(const char* a, const char* b);

// Iterators over a snapshot of a set: Next() moves to the first element on its first call.
class QZ_SetIter {
 public:
  virtual ~QZ_SetIter() = default;
  bool Next();
  void Reset() { m_pos = -1; }
  int Elements() const { return m_set.SetSize(); }
  int Position() const { return m_pos; }  // -1 before the first Next()
  const char* String() const;
  int Integer() const;
  const VXValue& Set() const { return m_set; }

 protected:
  explicit QZ_SetIter(const VXValue& set) : m_set(set) {}
  explicit QZ_SetIter(VXValue&& set) : m_set(std::move(set)) {}
  VXValue m_set;
  int m_pos = -1;
};

class QZ_StringSetIter : public QZ_SetIter {
 public:
  explicit QZ_StringSetIter(const VXValue& set) : QZ_SetIter(set) {}
  explicit QZ_StringSetIter(VXValue&& set) : QZ_SetIter(std::move(set)) {}
  const char* operator*() const { return String(); }
  const char* v() const { return String(); }
  const char* fv() const { return String(); }
};

class QZ_IntegerSetIter : public QZ_SetIter {
 public:
  explicit QZ_IntegerSetIter(const VXValue& set) : QZ_SetIter(set) {}
  explicit QZ_IntegerSetIter(VXValue&& set) : QZ_SetIter(std::move(set)) {}
  int operator*() const { return Integer(); }
  int v() const { return Integer(); }
  int fv() const { return Integer(); }
};
