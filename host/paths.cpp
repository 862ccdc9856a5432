#include "host/paths.h"

#include <vector>

#include "host/container.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/text.h"

namespace tekmo {

namespace {
constexpr int kMaxDepth = 64;  // guards against a cycle in the registration data

const QZ_Containable* up(const QZ_Containable& x) {
  if (const QZ_Container* c = x.AsContainer()) return c->Parent();
  return x.RegisteredIn();
}

// The object its name continues from.
const QZ_Containable* next(const QZ_Containable& x) {
  const QZ_Containable* array = x.elementArray();
  return up(array ? *array : x);
}

// An object of a path and its array when it is an element: what its segment is written from, asked
// for once per object (a run names every variable of every term so).
struct Step {
  const QZ_Containable* object;
  const QZ_Containable* array;
};

// The object's own segment: its name, or its array's name and its indices.
void appendSegment(std::string& out, const Step& s) {
  if (s.array) {
    out += s.array->PropertyName();
    out += '(';
    s.object->appendElementLabel(out);
    out += ')';
  } else {
    out += s.object->PropertyName();
  }
}

const QZ_Containable* topOf(const QZ_Containable* x) {
  for (int depth = 0; x && depth < kMaxDepth; ++depth) {
    const QZ_Containable* above = next(*x);
    if (!above) return x;
    x = above;
  }
  return x;
}

// The objects from x up to root (not included) or to the top, those with a segment in steps.
struct Walk {
  Step steps[kMaxDepth];
  int n = 0;
  const QZ_Containable* last = nullptr;  // the last object passed
  bool reachedRoot = false;
  bool endedAtTop = false;  // no object above last (not cut short by the depth guard)
};

void walkUp(const QZ_Containable* x, const QZ_Container* root, Walk& w, int maxDepth = kMaxDepth) {
  w.last = x;
  for (int depth = 0; x && depth < maxDepth; ++depth) {
    if (x == root) {
      w.reachedRoot = true;
      return;
    }
    w.last = x;
    const QZ_Containable* array = x->elementArray();
    if (array || !x->PropertyName().empty()) w.steps[w.n++] = {x, array};
    x = up(array ? *array : *x);
  }
  w.endedAtTop = !x;
}

// The first count segments of the walk (from the object up), written top down after out.
std::string written(const Walk& w, int count, std::string out) {
  for (int i = count - 1; i >= 0; --i) {
    if (i != count - 1) out += '.';
    appendSegment(out, w.steps[i]);
  }
  return out;
}

// The flowsheet's name for a global structure, or null.
const std::string* structureName(const QZ_Containable* top) {
  for (const auto& [name, structure] : flowsheet().Structures())
    if (static_cast<const QZ_Containable*>(structure) == top) return &name;
  return nullptr;
}

bool special(const QZ_Containable& object) {
  if (object.AsDerivative()) return true;
  const QZ_VarParamProp* v = object.AsProperty();
  return v && v->FacetOwner();
}
}  // namespace

std::string pathOf(const QZ_Containable& object, const QZ_Container* root) {
  if (const QZ_DerivativeVariable* d = object.AsDerivative()) {
    std::string out = "$";
    return out.append(pathOf(d->Of(), root));
  }
  if (const QZ_VarParamProp* v = object.AsProperty(); v && v->FacetOwner())
    return pathOf(*v->FacetOwner(), root) + "." + (v->FacetName() ? v->FacetName() : "");

  // The objects from this one up, then their segments written top down into one text: every
  // variable a term names is written so, and a text per segment cost more than the path.
  Walk w;
  walkUp(&object, root, w);
  if (root && !w.reachedRoot && w.endedAtTop && topOf(root) != w.last)
    if (const std::string* name = structureName(w.last)) {
      // A member of a global structure, read through a reference: named from the structure.
      const int below = w.n > 0 && w.steps[w.n - 1].object == w.last ? w.n - 1 : w.n;
      return below ? written(w, below, *name + ".") : *name;
    }
  std::string out = written(w, w.n, root && !w.reachedRoot && topOf(root) == w.last ? "^" : "");
  if (out.empty() || out == "^") out += w.reachedRoot && w.n == 0 ? "" : "<unnamed>";
  return out;
}

const QZ_Containable* pathAbove(const QZ_Containable& object) {
  if (special(object)) return nullptr;
  return next(object);
}

std::string continuedPath(const QZ_Containable& object) {
  // Written as pathOf writes a path from an object below this one: within the depth left to it, and
  // only where the walk reaches the top (else that object's own walk reads differently).
  Walk w;
  walkUp(&object, nullptr, w, kMaxDepth - 1);
  if (!w.endedAtTop) return std::string();
  return written(w, w.n, "+");
}

std::string pathBelow(const QZ_Containable& object, std::string_view above) {
  if (above.empty()) return pathOf(object, nullptr);
  std::string out(above.substr(1));
  if (const QZ_Containable* array = object.elementArray(); array || !object.PropertyName().empty()) {
    if (!out.empty()) out += '.';
    appendSegment(out, {&object, array});
  }
  if (out.empty()) out = "<unnamed>";
  return out;
}

std::string treePath(const QZ_Containable& object) {
  const QZ_Containable* top = nullptr;
  std::string path;
  // One walk to the top serves as the walk from there: the path is the segments below the top.
  Walk w;
  if (!special(object)) walkUp(&object, nullptr, w);
  if (w.endedAtTop && w.last->AsContainer()) {
    // The top's own segment, when it has one, is the walk's last.
    top = w.last;
    path = written(w, w.n > 0 && w.steps[w.n - 1].object == top ? w.n - 1 : w.n, std::string());
  } else {
    top = topOf(&object);
    const QZ_Container* root = top ? top->AsContainer() : nullptr;
    path = root ? pathOf(object, root) : pathOf(object, nullptr);
  }
  if (const std::string* name = structureName(top)) return path.empty() ? *name : *name + "." + path;
  return path;
}

const QZ_Containable* nameTop(const QZ_Containable& object) {
  if (special(object)) return nullptr;
  // The topmost object read: an element's segment reads its array's name too.
  const QZ_Containable* x = &object;
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    const QZ_Containable* array = x->elementArray();
    const QZ_Containable* from = array ? array : x;
    const QZ_Containable* above = up(*from);
    if (!above) return from;
    x = above;
  }
  return nullptr;
}

std::string indexText(int index) { return std::to_string(index); }

std::string indexText(std::string_view text) {
  std::string out;
  appendIndexText(out, text);
  return out;
}

void appendIndexText(std::string& out, std::string_view text) {
  // Escaped as every text of a user's is: a set element given in --set may hold any character.
  out += '"';
  appendQuoted(out, text);
  out += '"';
}

std::string iteratorText(int index) {
  std::string out = "#";
  return out.append(indexText(index));
}

std::string iteratorText(std::string_view text) {
  std::string out = "#";
  return out.append(indexText(text));
}

}  // namespace tekmo
