// What the stand-in property routines know of components: a small table the host's user (a test, a
// case) fills by component name. A procedure whose class keeps a component list hands its routine the
// data of the list's components, in the list's order, as the host's real array.
#pragma once
#include <vector>

class QZ_COMPONENTLISTNAME;

namespace tekmo {

struct ComponentData {
  double molarWeight = 0.0;                               // kg/kmol
  double antoineA = 0.0, antoineB = 0.0, antoineC = 0.0;  // log10(Psat / bar) = A - B / (T + C), T in C
  double vapourHeatCapacity = 0.0;                        // ideal gas, GJ/(kmol K)
  double heatOfVaporisation = 0.0;                        // GJ/kmol at the reference temperature, 25 C
};

// Sets the data of a component (name compared without regard to ASCII case); clearComponentData
// forgets every component.
void setComponentData(const char* component, const ComponentData& data);
void clearComponentData();

// Layout of the real array: word 0 the number of components n, then kComponentWords words for each
// component in the list's order. kKnown is 1 when the table has the component, else 0 with every
// other word 0.
enum ComponentWord : int {
  kKnown,
  kMolarWeight,
  kAntoineA,
  kAntoineB,
  kAntoineC,
  kVapourHeatCapacity,
  kHeatOfVaporisation,
  kComponentWords
};
inline constexpr double kReferenceTemperature = 25.0;  // C, the zero of the enthalpies

// The real array for a list; empty when the list is null or the table is empty, so procedures of a
// host without component data hand their routines nothing.
std::vector<double> componentReals(const QZ_COMPONENTLISTNAME* list);

}  // namespace tekmo
