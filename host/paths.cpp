#include "host/paths.h"

#include <vector>

#include "host/container.h"

namespace tekmo {

namespace {
constexpr int kMaxDepth = 64;  // guards against a cycle in the registration data

const QZ_Containable* up(const QZ_Containable& x) {
  if (const QZ_Container* c = x.AsContainer()) return c->Parent();
  return x.RegisteredIn();
}

// The object's own segment and the object its name continues from.
const QZ_Containable* segmentOf(const QZ_Containable& x, std::string& segment) {
  if (const QZ_Containable* array = x.elementArray()) {
    segment = array->PropertyName() + "(" + x.elementLabel() + ")";
    return up(*array);
  }
  segment = x.PropertyName();
  return up(x);
}

const QZ_Containable* topOf(const QZ_Containable* x) {
  for (int depth = 0; x && depth < kMaxDepth; ++depth) {
    std::string ignored;
    const QZ_Containable* next = segmentOf(*x, ignored);
    if (!next) return x;
    x = next;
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

  std::vector<std::string> segments;
  const QZ_Containable* x = &object;
  const QZ_Containable* last = x;
  bool reachedRoot = false;
  for (int depth = 0; x && depth < kMaxDepth; ++depth) {
    if (x == root) {
      reachedRoot = true;
      break;
    }
    std::string segment;
    last = x;
    x = segmentOf(*x, segment);
    if (!segment.empty()) segments.push_back(std::move(segment));
  }
  std::string out = root && !reachedRoot && topOf(root) == last ? "^" : "";
  for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
    if (it != segments.rbegin()) out += '.';
    out += *it;
  }
  if (out.empty() || out == "^") out += reachedRoot && segments.empty() ? "" : "<unnamed>";
  return out;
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
