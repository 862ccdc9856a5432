#include "declarations/equations/path.h"

#include "declarations/equations/arena.h"
#include "host/properties.h"

namespace decl::path {

namespace {

void* at(void* object, const Offset& base, std::ptrdiff_t offset) {
  return static_cast<char*>(base(object)) + offset;
}

// A lookup's keys sit on the stack up to this many dimensions.
constexpr size_t kMaxDimensions = 4;

}  // namespace

bool Key::readValue(const Context& c, const QZ_Matrix& array, int k, QZ_Matrix::Index& out) const {
  const VXValue* value = m_value(c);
  if (!value) return false;
  out = array.IntegerDimension(k) ? QZ_Matrix::Index(value->Integer()) : QZ_Matrix::Index(value->String());
  return true;
}

PathPtr Path::self(Adjust cast) {
  auto* p = arena::make<Path>();
  p->m_fromSelf = true;
  p->m_self = Offset(cast);
  return p;
}

PathPtr Path::start(std::function<void*(const Context&)> find) {
  auto* p = arena::make<Path>();
  p->m_start = std::move(find);
  return p;
}

void* Path::resolve(const Context& c) const {
  void* object = m_fromSelf ? (c.model ? m_self(c.model) : nullptr) : m_start(c);
  for (const Step& s : m_steps) {
    if (!object) return nullptr;
    switch (s.kind) {
      case Step::Kind::Member:
        object = at(object, s.base, s.offset);
        break;
      case Step::Kind::Element: {
        auto* array = static_cast<QZ_Matrix*>(s.matrix(at(object, s.base, s.offset)));
        QZ_Matrix::Index index[kMaxDimensions] = {0, 0, 0, 0};
        for (size_t k = 0; k < s.keys.size(); ++k)
          if (!s.keys[k].read(c, *array, static_cast<int>(k), index[k])) return nullptr;
        object = s.element(array->FindIndex(index, s.keys.size()));
        break;
      }
      case Step::Kind::Call:
        object = s.call(object);
        break;
    }
  }
  return object;
}

PathPtr Path::member(Adjust base, std::ptrdiff_t offset) const {
  auto* p = arena::make<Path>(*this);
  Step s;
  s.kind = Step::Kind::Member;
  s.base = base;
  s.offset = offset;
  // Two members in a row are one offset when no cast lies between them.
  if (!p->m_steps.empty() && p->m_steps.back().kind == Step::Kind::Member && !base) {
    p->m_steps.back().offset += offset;
    return p;
  }
  p->m_steps.push_back(std::move(s));
  return p;
}

PathPtr Path::element(Adjust base, std::ptrdiff_t offset, Adjust matrix, std::initializer_list<Key> keys,
                      ElementCast element) const {
  if (keys.size() > kMaxDimensions) throw DeclarationError("an array has at most four dimensions");
  auto* p = arena::make<Path>(*this);
  Step s;
  s.kind = Step::Kind::Element;
  s.base = base;
  s.offset = offset;
  s.matrix = matrix;
  s.keys.assign(keys.begin(), keys.end());
  s.element = element;
  p->m_steps.push_back(std::move(s));
  return p;
}

PathPtr Path::call(Call call) const {
  auto* p = arena::make<Path>(*this);
  Step s;
  s.kind = Step::Kind::Call;
  s.call = call;
  p->m_steps.push_back(std::move(s));
  return p;
}

Resolve Path::resolver(Adjust toVarParam) const { return Resolve(this, toVarParam, false); }

Resolve Path::derivativeResolver(Adjust toVariable) const { return Resolve(this, toVariable, true); }

ValueReader Path::valueReader(ValueOf value) const {
  PathPtr walk = this;
  return [walk, value](const Context& c) -> const VXValue* {
    void* object = walk->resolve(c);
    return object ? value(object) : nullptr;
  };
}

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
  if (!object) return nullptr;
  object = m_toVarParam(object);
  if (m_derivative) return &static_cast<QZ_Variable*>(object)->DERIVATIVE();
  return static_cast<QZ_VarParam*>(object);
}

}  // namespace decl
