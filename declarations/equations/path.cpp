/*
 * Builds the walks from an object to a property and runs them. The builders leave the walk they
 * are called on unchanged and return a new one in the arena, so references can share a beginning.
 * At run time resolve follows the steps, and Resolve and the value readers add the final cast or
 * fetch the value. These readers hold plain pointers to the walk, so the arena must outlive them.
 */
#include "declarations/equations/path.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "declarations/equations/arena.h"
#include "host/properties.h"

namespace decl::path {

namespace {

// The cast comes first because the offset counts from the start of the class that declares the
// member, not from the object handed in.
void* at(void* object, const Offset& base, std::ptrdiff_t offset) {
  return static_cast<char*>(base(object)) + offset;
}

// A lookup's keys sit on the stack up to this many dimensions.
constexpr size_t kMaxDimensions = 4;

}  // namespace

// A slot wins over a callable, and a callable over a literal. With slot 2 and shift -1 the key
// reads the iterator's integer less one; with no slot and no callable the shift itself is the
// index.
Key::Key(const IntKey& k) : m_slot(k.m_slot), m_shift(k.m_shift), m_integer(k.m_get) {
  m_kind = m_slot >= 0 ? Kind::IntegerSlot : m_integer ? Kind::IntegerCall : Kind::IntegerLiteral;
}

Key::Key(const TextKey& k) : m_slot(k.m_slot), m_literal(k.m_literal) {
  m_kind = m_slot >= 0 ? Kind::TextSlot : Kind::TextLiteral;
}

// The array decides whether dimension k takes the value as an integer or as text, so the same
// property can serve either kind. A missing property leaves out untouched.
bool Key::readValue(const Context& c, const QZ_Matrix& array, int k, QZ_Matrix::Index& out) const {
  const VXValue* value = m_value(c);
  if (!value) return false;
  out = array.IntegerDimension(k) ? QZ_Matrix::Index(value->Integer()) : QZ_Matrix::Index(value->String());
  return true;
}

// A member that owns memory, such as a std::string, would leak here, since no destructor runs for
// what the arena holds.
static_assert(std::is_trivially_destructible_v<Key> && std::is_trivially_destructible_v<Step> &&
                  std::is_trivially_destructible_v<Path>,
              "walks are dropped with the arena, nothing to run");

PathPtr Path::self(Adjust cast) {
  auto* p = arena::make<Path>(Path());
  p->m_fromSelf = true;
  p->m_self = Offset(cast);
  return p;
}

PathPtr Path::start(Fn<void*> find) {
  auto* p = arena::make<Path>(Path());
  p->m_start = find;
  return p;
}

// The null test stands before each step, so a missing object ends the walk before a cast or an
// offset is applied to it. The result of the last step is returned as found and may be null.
void* Path::resolve(const Context& c) const {
  void* object = m_fromSelf ? (c.model ? m_self(c.model) : nullptr) : m_start(c);
  const Step* const end = m_steps + m_stepCount;
  for (const Step* s = m_steps; s != end; ++s) {
    if (!object) return nullptr;
    switch (s->kind) {
      case Step::Kind::Member:
        object = at(object, s->base, s->offset);
        break;
      case Step::Kind::Element: {
        auto* array = static_cast<QZ_Matrix*>(s->matrix(at(object, s->base, s->offset)));
        // Fixed at four entries without a bounds check in the loop below; element() refuses longer
        // key lists when the walk is built.
        QZ_Matrix::Index index[kMaxDimensions] = {0, 0, 0, 0};
        for (unsigned k = 0; k < s->keyCount; ++k)
          if (!s->keys[k].read(c, *array, static_cast<int>(k), index[k])) return nullptr;
        object = s->element(array->FindIndex(index, s->keyCount));
        break;
      }
      case Step::Kind::Call:
        object = s->call(object);
        break;
    }
  }
  return object;
}

// With next null this is a plain copy, which member() then alters. The number of keys passed must
// equal next's keyCount, because the space is sized from the one and filled by the other.
PathPtr Path::extended(const Step* next, std::initializer_list<Key> keys) const {
  // The new walk, its steps and the keys of every element step, in that order.
  const unsigned stepCount = m_stepCount + (next ? 1 : 0);
  size_t keyCount = keys.size();
  for (unsigned k = 0; k < m_stepCount; ++k) keyCount += m_steps[k].keyCount;
  // Rounds up to the alignment of the next part: a Path of 60 bytes with steps aligned to 8 would
  // put them at (60 + 7) / 8 * 8 = 64.
  constexpr size_t stepsAt = (sizeof(Path) + alignof(Step) - 1) / alignof(Step) * alignof(Step);
  const size_t stepsEnd = stepsAt + sizeof(Step) * stepCount;
  const size_t keysAt = (stepsEnd + alignof(Key) - 1) / alignof(Key) * alignof(Key);
  constexpr size_t align = std::max({alignof(Path), alignof(Step), alignof(Key)});
  auto* bytes = static_cast<std::byte*>(arena::allocate(keysAt + sizeof(Key) * keyCount, align));
  auto* p = ::new (bytes) Path(*this);
  p->m_steps = reinterpret_cast<Step*>(bytes + stepsAt);
  p->m_stepCount = stepCount;
  Key* key = reinterpret_cast<Key*>(bytes + keysAt);
  auto place = [&](Step* to, const Step& from, const Key* fromKeys) {
    ::new (to) Step(from);
    // The copied step still points at the keys of the walk it came from, so it is turned to its
    // own copies, which follow those of the step before.
    to->keys = key;
    for (unsigned k = 0; k < from.keyCount; ++k) ::new (key++) Key(fromKeys[k]);
  };
  for (unsigned k = 0; k < m_stepCount; ++k) place(&p->m_steps[k], m_steps[k], m_steps[k].keys);
  if (next) place(&p->m_steps[m_stepCount], *next, keys.begin());
  return p;
}

PathPtr Path::member(Adjust base, std::ptrdiff_t offset) const {
  // Two members in a row are one offset when no cast lies between them.
  if (m_stepCount && m_steps[m_stepCount - 1].kind == Step::Kind::Member && !base) {
    PathPtr p = extended(nullptr);
    // The copy is changed, not this walk, which other references may hold. Offsets 16 and then 8
    // become one step of 24; a cast between them would have to be applied at 16, hence the test
    // for base.
    p->m_steps[m_stepCount - 1].offset += offset;
    return p;
  }
  Step s;
  s.kind = Step::Kind::Member;
  s.base = base;
  s.offset = offset;
  return extended(&s);
}

PathPtr Path::element(Adjust base, std::ptrdiff_t offset, Adjust matrix, std::initializer_list<Key> keys,
                      ElementCast element) const {
  // Checked before the count is narrowed to an unsigned char.
  if (keys.size() > kMaxDimensions) throw DeclarationError("an array has at most four dimensions");
  Step s;
  s.kind = Step::Kind::Element;
  s.base = base;
  s.offset = offset;
  s.matrix = matrix;
  s.keyCount = static_cast<unsigned char>(keys.size());
  s.element = element;
  return extended(&s, keys);
}

PathPtr Path::call(Call call) const {
  Step s;
  s.kind = Step::Kind::Call;
  s.call = call;
  return extended(&s);
}

Resolve Path::resolver(Adjust toVarParam) const { return Resolve(this, toVarParam, false); }

Resolve Path::derivativeResolver(Adjust toVariable) const { return Resolve(this, toVariable, true); }

ValueReader Path::valueReader(ValueOf value) const {
  PathPtr walk = this;
  // The walk is captured by pointer and run anew on each read, so the reader follows elements that
  // come and go.
  return [walk, value](const Context& c) -> const VXValue* {
    void* object = walk->resolve(c);
    return object ? value(object) : nullptr;
  };
}

// The loop gets a set even when the property is missing, where the reader alone would give null.
// The same reader is also passed to readingInPlace, which therefore has to cope with null itself.
SetSource setOf(ValueReader value, Slots slots) {
  ValueReader live = value;
  return SetSource(
             [value](const Context& c) -> VXValue {
               const VXValue* v = value(c);
               if (!v) return QZ_SetValue(vt::Set);
               return *v;
             },
             std::move(slots))
      .readingInPlace(std::move(live));
}

}  // namespace decl::path

namespace decl {

QZ_VarParam* Resolve::operator()(const Context& c) const {
  void* object = m_walk->resolve(c);
  // Offset keeps the distance it measures on the first object it meets, so a null must not be the
  // one it measures.
  if (!object) return nullptr;
  object = m_toVarParam(object);
  // A term reads the property as an equation's unknown or parameter.
  if (m_derivative) {
    // The cast from void* is right only because derivativeResolver supplies a cast to QZ_Variable
    // here, not to QZ_VarParam. The read is noted on the variable itself, not on its derivative.
    auto* variable = static_cast<QZ_Variable*>(object);
    variable->noteRead();
    return &variable->DERIVATIVE();
  }
  static_cast<QZ_VarParam*>(object)->noteRead();
  return static_cast<QZ_VarParam*>(object);
}

}  // namespace decl
