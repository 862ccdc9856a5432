/*
 * Holds one process-wide table of component data under lower-cased names and flattens the entries
 * a component list asks for into a single array of reals.
 */
#include "host/component_data.h"

#include <map>
#include <string>

#include "host/components.h"
#include "host/text.h"

namespace tekmo {

namespace {

std::map<std::string, ComponentData>& table() {
  static std::map<std::string, ComponentData> components;  // by lower-cased name
  return components;
}

}  // namespace

void setComponentData(const char* component, const ComponentData& data) {
  table()[lowerAscii(component ? component : "")] = data;
}

void clearComponentData() { table().clear(); }

std::vector<double> componentReals(const QZ_COMPONENTLISTNAME* list) {
  if (!list || table().empty()) return {};
  const VXValue& names = list->fv();
  const int n = names.SetSize();
  // Three components give 1 + 3 * 7 = 22 words. The zero fill matters: a name the table lacks is
  // skipped below, yet keeps its slot with kKnown 0, so the components after it stay in place.
  std::vector<double> reals(1 + static_cast<size_t>(n) * kComponentWords, 0.0);
  reals[0] = n;
  for (int k = 0; k < n; ++k) {
    const auto found = table().find(lowerAscii(names.String(k)));
    if (found == table().end()) continue;
    const ComponentData& d = found->second;
    double* word = reals.data() + 1 + static_cast<size_t>(k) * kComponentWords;
    word[kKnown] = 1.0;
    word[kMolarWeight] = d.molarWeight;
    word[kAntoineA] = d.antoineA;
    word[kAntoineB] = d.antoineB;
    word[kAntoineC] = d.antoineC;
    word[kVapourHeatCapacity] = d.vapourHeatCapacity;
    word[kHeatOfVaporisation] = d.heatOfVaporisation;
  }
  return reals;
}

}  // namespace tekmo
