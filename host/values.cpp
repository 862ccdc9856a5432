#include "host/values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_set>
#include <utility>

#include "host/recorder.h"
#include "host/text.h"

namespace {
const char* orEmpty(const char* s) { return s ? s : ""; }

std::string formatReal(double x) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

// A set literal's integers, each kept where it first appears. The literal is read as runs (a value,
// or the rest of a range); the values a run adds are those no earlier run covered, found against the
// covered intervals (start -> end), so the cost follows the number of runs and the elements kept,
// never a sort of millions of elements.
class FirstOfEach {
 public:
  void add(int64_t low, int64_t high) {
    auto it = m_covered.upper_bound(low);
    if (it != m_covered.begin() && std::prev(it)->second >= low) --it;
    int64_t next = low, start = low, end = high;
    if (!m_repeated && it != m_covered.end() && it->first <= high) m_repeated = std::max(low, it->first);
    while (it != m_covered.end() && it->first <= high) {
      append(next, it->first - 1);
      next = std::max(next, it->second + 1);
      start = std::min(start, it->first);
      end = std::max(end, it->second);
      it = m_covered.erase(it);
    }
    append(next, high);
    m_covered.emplace(start, end);
  }
  std::vector<int> take() { return std::move(m_items); }
  // The first element written again: the lowest of the first run that met an earlier one (a run
  // rises, so that is the first it repeats).
  const std::optional<int64_t>& repeated() const { return m_repeated; }

 private:
  void append(int64_t low, int64_t high) {
    if (low > high) return;
    // resize grows the storage geometrically (an exact reserve per run would copy it every time).
    const size_t at = m_items.size();
    m_items.resize(at + static_cast<size_t>(high - low + 1));
    for (size_t i = at; i < m_items.size(); ++i)
      m_items[i] = static_cast<int>(low + static_cast<int64_t>(i - at));
  }
  std::map<int64_t, int64_t> m_covered;
  std::vector<int> m_items;
  std::optional<int64_t> m_repeated;
};
}  // namespace

namespace tekmo {

bool parseInteger(std::string_view text, int& out, std::string* why) {
  int x = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), x);
  const bool whole = r.ptr == text.data() + text.size();
  if (!text.empty() && whole && r.ec == std::errc()) {
    out = x;
    return true;
  }
  if (why) {
    *why = !text.empty() && whole && r.ec == std::errc::result_out_of_range
               ? "is outside the integer range -2147483648 to 2147483647"
               : "is not an integer";
  }
  return false;
}

bool parseReal(std::string_view text, double& out, std::string* why) {
  // from_chars also reads "nan" and "inf", which no user value may be.
  double x = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), x);
  const bool whole = !text.empty() && r.ptr == text.data() + text.size();
  if (whole && r.ec == std::errc() && std::isfinite(x)) {
    out = x;
    return true;
  }
  if (why) {
    if (whole && r.ec == std::errc::result_out_of_range)
      *why = "is outside the range of a real number";
    else if (whole && r.ec == std::errc() && !std::isfinite(x))
      *why = "is not a finite number";
    else
      *why = "is not a number";
  }
  return false;
}

}  // namespace tekmo

// ---- VXValue ----------------------------------------------------------------------------------

VXValue::VXValue(const VXValue& other) : m_type(other.m_type) {
  if (other.holdsHeap())
    m_heap = other.m_heap ? other.heapForCopy() : nullptr;
  else
    m_bits = other.m_bits;
}

VXValue& VXValue::operator=(const VXValue& other) {
  if (this == &other) return *this;
  if (!other.holdsHeap() || !other.m_heap) {
    release();
    m_bits = other.m_bits;  // a number, or no heap part
  } else if (!holdsHeap() || m_heap != other.m_heap) {
    Heap* copied = other.heapForCopy();
    release();
    m_heap = copied;
  }
  m_type = other.m_type;
  return *this;
}

VXValue& VXValue::operator=(VXValue&& other) noexcept {
  if (this == &other) return *this;
  release();
  m_bits = other.m_bits;
  m_type = other.m_type;
  if (other.holdsHeap()) other.m_heap = nullptr;
  return *this;
}

const VXValue::Heap& VXValue::noHeap() {
  static const Heap none;
  return none;
}

const std::string& VXValue::text() const { return (holdsHeap() && m_heap ? *m_heap : noHeap()).text; }
const std::vector<std::string>& VXValue::strings() const {
  return (holdsHeap() && m_heap ? *m_heap : noHeap()).strings;
}
const std::vector<int>& VXValue::ints() const { return (holdsHeap() && m_heap ? *m_heap : noHeap()).ints; }

VXValue VXValue::FromString(const char* s) {
  VXValue v;
  v.becomeHeapKind(vt::String);
  if (s && *s) v.heap().text = s;
  return v;
}

int VXValue::CompareCI(const char* a, const char* b) { return tekmo::compareFolded(orEmpty(a), orEmpty(b)); }

const char* VXValue::String() const {
  if (m_type == vt::String) return text().c_str();
  if (IsSet()) return String(0);
  return "";
}

int VXValue::integerOther() const {
  // A real beyond the integers reads as the nearest end of their range, as an integer's text does;
  // one that is no number reads as 0.
  if (m_type == vt::Real) {
    if (std::isnan(m_real)) return 0;
    return static_cast<int>(std::clamp(m_real, double{INT32_MIN}, double{INT32_MAX}));
  }
  return IsSet() ? Integer(0) : 0;
}

bool VXValue::Logical() const {
  if (m_type == vt::Real) return m_real != 0.0;
  return Integer() != 0;
}

int VXValue::SetSize() const {
  if (!IsSet()) return 0;
  return static_cast<int>(IsStringSet() ? strings().size() : ints().size());
}

const char* VXValue::String(int i) const {
  if (IsStringSet()) return (i >= 0 && i < static_cast<int>(strings().size())) ? strings()[i].c_str() : "";
  // An integer element read as text: the pointer stays valid until the next such read.
  if (IsSet() && i >= 0 && i < static_cast<int>(ints().size())) {
    char digits[16];
    m_heap->elementText.assign(digits, std::to_chars(digits, digits + sizeof digits, m_heap->ints[i]).ptr);
    return m_heap->elementText.c_str();
  }
  return "";
}

int VXValue::Integer(int i) const {
  if (!IsSet()) return 0;
  if (IsStringSet())
    return (i >= 0 && i < static_cast<int>(strings().size())) ? std::atoi(strings()[i].c_str()) : 0;
  return (i >= 0 && i < static_cast<int>(ints().size())) ? ints()[i] : 0;
}

void VXValue::Clear(int typeCode) {
  if (!holdsHeap())
    m_bits = 0;
  else
    emptyHeap();
  if (typeCode == 0) return;
  const auto type = static_cast<uint16_t>(typeCode);
  // A heap part stays for a text or a set; a number starts at zero (so does a heap part not had yet).
  if (!heapKind(type)) {
    release();
    m_bits = 0;
  }
  m_type = type;
}

bool VXValue::Contains(const char* s) const {
  if (IsStringSet()) {
    return std::any_of(strings().begin(), strings().end(),
                       [&](const std::string& e) { return tekmo::equalFolded(e, orEmpty(s)); });
  }
  if (IsSet()) {
    // An integer set holds a text when the text is exactly one of its integers.
    int x = 0;
    const char* b = orEmpty(s);
    const char* e = b + std::strlen(b);
    auto r = std::from_chars(b, e, x);
    return r.ec == std::errc() && r.ptr == e && Contains(x);
  }
  if (m_type == vt::String) return tekmo::equalFolded(text(), orEmpty(s));
  return false;
}

bool VXValue::Contains(int x) const {
  if (IsStringSet()) return Contains(std::to_string(x).c_str());
  if (IsSet()) return std::find(ints().begin(), ints().end(), x) != ints().end();
  return false;
}

void VXValue::adoptKind(uint16_t elementKind) {
  if (m_type == vt::Set || !IsSet()) {
    // An untyped empty set (or a scalar turned into a set) takes the kind of its first operand.
    becomeHeapKind(static_cast<uint16_t>(vt::Set | elementKind));
    emptyHeap();
  }
}

namespace {
// The elements of a text set by their folded text, for an operation that asks about every element of
// a large set (intersecting two component lists would otherwise compare each pair).
class FoldedElements {
 public:
  explicit FoldedElements(const std::vector<std::string>& elements) {
    for (const auto& e : elements) m_keys.insert(tekmo::lowerAscii(e));
  }
  bool contains(const std::string& e) const { return m_keys.count(tekmo::lowerAscii(e)) != 0; }

 private:
  std::unordered_set<std::string> m_keys;
};
constexpr size_t kIndexedSetSize = 32;
}  // namespace

VXValue& VXValue::operator*=(const VXValue& other) {
  // Only where both are large: a reaction's few compounds are found among a thousand components
  // sooner than the components are indexed.
  if (IsStringSet() && other.IsStringSet() &&
      std::min(strings().size(), other.strings().size()) > kIndexedSetSize) {
    const FoldedElements held(other.strings());
    std::erase_if(heap().strings, [&](const std::string& e) { return !held.contains(e); });
  } else if (IsStringSet()) {
    std::erase_if(heap().strings, [&](const std::string& e) { return !other.Contains(e.c_str()); });
  } else if (IsSet()) {
    std::erase_if(heap().ints, [&](int e) { return !other.Contains(e); });
  }
  return *this;
}

VXValue& VXValue::operator-=(const VXValue& other) {
  if (IsStringSet()) {
    std::erase_if(heap().strings, [&](const std::string& e) { return other.Contains(e.c_str()); });
  } else if (IsSet()) {
    std::erase_if(heap().ints, [&](int e) { return other.Contains(e); });
  }
  return *this;
}

VXValue& VXValue::operator-=(const char* s) {
  if (IsStringSet()) {
    std::erase_if(heap().strings, [&](const std::string& e) { return tekmo::equalFolded(e, orEmpty(s)); });
  } else if (IsSet()) {
    std::erase_if(heap().ints, [&](int e) { return std::to_string(e) == orEmpty(s); });
  }
  return *this;
}

VXValue& VXValue::operator+=(const VXValue& other) {
  if (!other.IsSet()) {
    if (other.m_type == vt::String) return *this += other.text().c_str();
    if (other.m_type == vt::Integer) return *this += other.m_int;
    return *this;
  }
  if (other.m_type == vt::Set) {
    if (!IsSet()) adoptKind(0);
    return *this;
  }
  // Two large sets: what this one holds is indexed once, not searched for each element added.
  const bool indexed = IsSet() && m_type != vt::Set &&
                       std::min<size_t>(SetSize(), other.SetSize()) > kIndexedSetSize;
  if (other.IsStringSet() && indexed && IsStringSet()) {
    std::unordered_set<std::string> held;
    for (const auto& e : strings()) held.insert(tekmo::lowerAscii(e));
    for (const auto& e : other.strings())
      if (held.insert(tekmo::lowerAscii(e)).second) heap().strings.push_back(e);
  } else if (!other.IsStringSet() && indexed && !IsStringSet()) {
    std::unordered_set<int> held(ints().begin(), ints().end());
    for (int e : other.ints())
      if (held.insert(e).second) heap().ints.push_back(e);
  } else if (other.IsStringSet()) {
    for (const auto& e : other.strings()) *this += e.c_str();
  } else {
    for (int e : other.ints()) *this += e;
  }
  return *this;
}

VXValue& VXValue::operator+=(const char* s) {
  adoptKind(vt::String);
  if (!IsStringSet()) {
    // Text into an integer set: accepted only when it is an integer.
    int x = 0;
    const char* b = orEmpty(s);
    const char* e = b + std::strlen(b);
    auto r = std::from_chars(b, e, x);
    if (r.ec == std::errc() && r.ptr == e) return *this += x;
    tekmo::recorder().error("VXValue", std::string("text \"") + b + "\" added to an integer set");
    return *this;
  }
  if (!Contains(s)) heap().strings.emplace_back(orEmpty(s));
  return *this;
}

VXValue& VXValue::operator+=(int x) {
  adoptKind(vt::Integer);
  if (IsStringSet()) {
    if (!Contains(x)) heap().strings.push_back(std::to_string(x));
  } else if (!Contains(x)) {
    heap().ints.push_back(x);
  }
  return *this;
}

bool VXValue::operator==(const VXValue& other) const {
  if (IsSet() || other.IsSet()) {
    if (!IsSet() || !other.IsSet()) return false;
    if (SetSize() != other.SetSize()) return false;
    // Large sets of one kind through an index of the other: a set may hold a million elements.
    if (static_cast<size_t>(SetSize()) > kIndexedSetSize && IsStringSet() && other.IsStringSet()) {
      const FoldedElements held(other.strings());
      return std::all_of(strings().begin(), strings().end(), [&](const std::string& e) { return held.contains(e); });
    }
    if (static_cast<size_t>(SetSize()) > kIndexedSetSize && !IsStringSet() && !other.IsStringSet()) {
      const std::unordered_set<int> held(other.ints().begin(), other.ints().end());
      return std::all_of(ints().begin(), ints().end(), [&](int e) { return held.count(e) > 0; });
    }
    for (int i = 0; i < SetSize(); ++i) {
      const bool held = IsStringSet() ? other.Contains(String(i)) : other.Contains(Integer(i));
      if (!held) return false;
    }
    return true;
  }
  if (m_type == vt::String || other.m_type == vt::String) {
    return m_type == other.m_type && tekmo::equalFolded(text(), other.text());
  }
  if (m_type == vt::None || other.m_type == vt::None) return m_type == other.m_type;
  return Real() == other.Real();
}

bool VXValue::SameInOrder(const VXValue& other) const {
  if (!IsSet() || m_type != other.m_type || SetSize() != other.SetSize()) return false;
  return IsStringSet() ? strings() == other.strings() : ints() == other.ints();
}

std::string VXValue::Describe() const {
  switch (m_type) {
    case vt::None:
      return "(none)";
    case vt::Logical:
      return m_int ? "true" : "false";
    case vt::Integer:
      return std::to_string(m_int);
    case vt::Spec:
      return "spec " + std::to_string(m_int);
    case vt::Real:
      return formatReal(m_real);
    case vt::String:
      return tekmo::quoted(text());
    default:
      break;
  }
  // Sets can hold millions of elements: one pass, digits written in place.
  std::string out = "{";
  if (IsStringSet()) {
    for (size_t i = 0; i < strings().size(); ++i) {
      if (i) out += ", ";
      out += tekmo::quoted(strings()[i]);
    }
  } else {
    out.reserve(2 + ints().size() * 13);
    char digits[16];
    for (size_t i = 0; i < ints().size(); ++i) {
      if (i) out += ", ";
      out.append(digits, std::to_chars(digits, digits + sizeof digits, ints()[i]).ptr);
    }
  }
  out += '}';
  return out;
}

// ---- set values --------------------------------------------------------------------------------

QZ_SetValue::QZ_SetValue(uint16_t typeCode) { becomeHeapKind(static_cast<uint16_t>(typeCode | vt::Set)); }

QZ_SetValue::QZ_SetValue(const char* element) {
  becomeHeapKind(vt::StringSet);
  heap().strings.emplace_back(orEmpty(element));
}

QZ_SetValue QZ_SetValue::OfStrings(const std::vector<std::string>& elements) {
  QZ_SetValue out(vt::StringSet);
  std::vector<std::string>& strings = out.heap().strings;
  strings.reserve(elements.size());
  std::unordered_set<std::string> seen;
  seen.reserve(elements.size());
  for (const std::string& e : elements)
    if (seen.insert(tekmo::lowerAscii(e)).second) strings.push_back(e);
  return out;
}

QZ_SetValue& QZ_SetValue::operator=(const VXValue& other) {
  if (this == &other) return *this;
  if (other.IsSet()) {
    VXValue::operator=(other);
  } else {
    Clear(vt::Set);
    *this += other;
  }
  return *this;
}

std::optional<QZ_SetValue> QZ_SetValue::ParseStrings(const char* literal, std::string* error,
                                                     std::optional<std::string>* repeated) {
  if (repeated) repeated->reset();
  QZ_SetValue out(vt::StringSet);
  if (!literal) return out;
  std::string_view text(literal);
  if (!text.empty() && text.back() != '"') {
    if (error) *error = "set literal " + tekmo::shown(text) + " does not end with a double quote";
    return std::nullopt;
  }
  // Every element ends with a double quote: count them before a string is made.
  if (std::count(text.begin(), text.end(), '"') > tekmo::kMaxSetElements) {
    if (error)
      *error = "set literal " + tekmo::shown(text) + ": more than " + std::to_string(tekmo::kMaxSetElements) +
               " elements";
    return std::nullopt;
  }
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('"', start);
    out.heap().strings.emplace_back(text.substr(start, end - start));  // written as is, order kept
    start = end + 1;
  }
  if (repeated)
    if (const std::string* twice = tekmo::firstRepeated(out.heap().strings)) *repeated = *twice;
  return out;
}

std::optional<QZ_SetValue> QZ_SetValue::ParseIntegers(const char* literal, std::string* error,
                                                      std::optional<std::string>* repeated) {
  if (repeated) repeated->reset();
  QZ_SetValue out(vt::IntegerSet);
  if (!literal) return out;
  std::string_view text(literal);
  auto fail = [&](const std::string& why) -> std::optional<QZ_SetValue> {
    if (error) *error = "integer set literal " + tekmo::shown(text) + ": " + why;
    return std::nullopt;
  };
  if (!text.empty() && text.back() != '"') return fail("does not end with a double quote");
  FirstOfEach items;
  int64_t written = 0;  // elements as written, repeats included
  size_t start = 0;
  bool haveLast = false;
  int last = 0;
  while (start < text.size()) {
    const size_t end = text.find('"', start);
    std::string_view item = text.substr(start, end - start);
    start = end + 1;
    const bool range = !item.empty() && item.front() == ':';
    if (range) item.remove_prefix(1);
    int x = 0;
    std::string why;
    if (!tekmo::parseInteger(item, x, &why)) return fail(tekmo::shown(item) + " " + why);
    // 64-bit arithmetic: a range may end at the largest integer.
    const int64_t added = range ? int64_t{x} - last : 1;
    if (range && !haveLast) return fail("a range has no start");
    if (range && added <= 0) return fail("a range must end above its start");
    if (written + added > tekmo::kMaxSetElements)
      return fail("more than " + std::to_string(tekmo::kMaxSetElements) + " elements");
    written += added;
    items.add(range ? int64_t{last} + 1 : x, x);
    last = x;
    haveLast = true;
  }
  if (repeated && items.repeated()) *repeated = std::to_string(*items.repeated());
  out.heap().ints = items.take();
  return out;
}

QZ_IntSetValue::QZ_IntSetValue(int low, int high) : QZ_SetValue(vt::IntegerSet) {
  // A range of a few characters may stand for more memory than the machine has.
  const int64_t size = int64_t{high} - low + 1;
  if (size > tekmo::kMaxSetElements) {
    tekmo::recorder().error("QZ_IntSetValue", "the range " + std::to_string(low) + ".." +
                                                  std::to_string(high) + " holds " + std::to_string(size) +
                                                  " elements, more than " +
                                                  std::to_string(tekmo::kMaxSetElements) + ": not built");
    return;
  }
  if (size <= 0) return;
  std::vector<int>& items = heap().ints;
  items.reserve(static_cast<size_t>(size));
  for (int64_t k = low; k <= high; ++k) items.push_back(static_cast<int>(k));
}

QZ_IntSetValue::QZ_IntSetValue(const char* literal) : QZ_SetValue(vt::IntegerSet) {
  std::string why;
  if (auto parsed = ParseIntegers(literal, &why)) {
    QZ_SetValue::operator=(*parsed);
  } else {
    tekmo::recorder().error("QZ_IntSetValue", why);
  }
}

QZ_StrSetValue::QZ_StrSetValue(const char* literal) : QZ_SetValue(vt::StringSet) {
  std::string why;
  if (auto parsed = ParseStrings(literal, &why)) {
    QZ_SetValue::operator=(*parsed);
  } else {
    tekmo::recorder().error("QZ_StrSetValue", why);
  }
}

QZ_StrSetValue::QZ_StrSetValue(const VXValue& copy) : QZ_SetValue(vt::StringSet) {
  QZ_SetValue::operator=(copy);
}

// ---- QZ_Value ----------------------------------------------------------------------------------

QZ_Value::QZ_Value(double x, unsigned flags) : VXValue(FromReal(x)), m_flags(flags) {}
QZ_Value::QZ_Value(const char* s, unsigned flags) : VXValue(FromString(s)), m_flags(flags) {}
QZ_Value::QZ_Value(int x, unsigned flags) : VXValue(FromInteger(x)), m_flags(flags) {}
QZ_Value::QZ_Value(bool x, unsigned flags) : VXValue(FromLogical(x)), m_flags(flags) {}
QZ_Value::QZ_Value(const QZ_SetValue& s, unsigned flags) : VXValue(s), m_flags(flags) {}

QZ_Value::QZ_Value(const char* s, unsigned b, unsigned a, int stmt) : VXValue(FromString(s)) {
  setContext(b, a, stmt);
}
QZ_Value::QZ_Value(double x, unsigned b, unsigned a, int stmt) : VXValue(FromReal(x)) {
  setContext(b, a, stmt);
}
QZ_Value::QZ_Value(int x, unsigned b, unsigned a, int stmt) : VXValue(FromInteger(x)) {
  setContext(b, a, stmt);
}
QZ_Value::QZ_Value(bool x, unsigned b, unsigned a, int stmt) : VXValue(FromLogical(x)) {
  setContext(b, a, stmt);
}
QZ_Value::QZ_Value(QZ_SpecType s, unsigned b, unsigned a, int stmt) : VXValue(FromSpec(s)) {
  setContext(b, a, stmt);
}
QZ_Value::QZ_Value(const QZ_SetValue& s, unsigned b, unsigned a, int stmt) : VXValue(s) {
  setContext(b, a, stmt);
}
QZ_Value::QZ_Value(const VXValue& v, unsigned b, unsigned a, int stmt) : VXValue(v) {
  setContext(b, a, stmt);
}

void QZ_Value::setContext(unsigned b, unsigned a, int stmt) {
  m_hasContext = true;
  m_b = b;
  m_a = a;
  m_stmt = stmt;
}

void QZ_Value::ResetValue(double x) { SetReal(x); }

void QZ_Value::ResetValue(const char* s) {
  Clear();
  becomeHeapKind(vt::String);
  if (m_heap || (s && *s)) heap().text = orEmpty(s);
}

std::string QZ_Concat(const char* a, const char* b) { return std::string(orEmpty(a)) + orEmpty(b); }

// ---- iterators ---------------------------------------------------------------------------------

bool QZ_SetIter::Next() {
  if (m_pos + 1 >= m_set.SetSize()) {
    m_pos = m_set.SetSize();
    return false;
  }
  ++m_pos;
  return true;
}

const char* QZ_SetIter::String() const { return m_set.String(m_pos); }
int QZ_SetIter::Integer() const { return m_set.Integer(m_pos); }
