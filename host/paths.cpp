#include "host/paths.h"

#include <vector>

#include "host/container.h"
#include "host/flowsheet.h"
#include "host/model.h"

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

// The object's own segment: its name, or its array's name and its indices.
void appendSegment(std::string& out, const QZ_Containable& x) {
  if (const QZ_Containable* array = x.elementArray()) {
    out += array->PropertyName();
    out += '(';
    x.appendElementLabel(out);
    out += ')';
  } else {
    out += x.PropertyName();
  }
}
bool hasSegment(const QZ_Containable& x) { return x.elementArray() || !x.PropertyName().empty(); }

const QZ_Containable* topOf(const QZ_Containable* x) {
  for (int depth = 0; x && depth < kMaxDepth; ++depth) {
    const QZ_Containable* above = next(*x);
    if (!above) return x;
    x = above;
  }
  return x;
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
  const QZ_Containable* chain[kMaxDepth];
  int n = 0;
  const QZ_Containable* x = &object;
  const QZ_Containable* last = x;
  bool reachedRoot = false;
  for (int depth = 0; x && depth < kMaxDepth; ++depth) {
    if (x == root) {
      reachedRoot = true;
      break;
    }
    last = x;
    if (hasSegment(*x)) chain[n++] = x;
    x = next(*x);
  }
  std::string out = root && !reachedRoot && topOf(root) == last ? "^" : "";
  for (int i = n - 1; i >= 0; --i) {
    if (i != n - 1) out += '.';
    appendSegment(out, *chain[i]);
  }
  if (out.empty() || out == "^") out += reachedRoot && n == 0 ? "" : "<unnamed>";
  return out;
}

std::string treePath(const QZ_Containable& object) {
  const QZ_Containable* top = topOf(&object);
  const QZ_Container* root = top ? top->AsContainer() : nullptr;
  std::string path = root ? pathOf(object, root) : pathOf(object, nullptr);
  for (const auto& [name, structure] : flowsheet().Structures())
    if (static_cast<const QZ_Containable*>(structure) == top) return path.empty() ? name : name + "." + path;
  return path;
}

std::string indexText(int index) { return std::to_string(index); }

std::string indexText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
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
