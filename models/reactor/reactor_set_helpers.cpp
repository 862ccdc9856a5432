// The sets the reactor builds from its arrays for its assignments and equations.
#include <cstdint>

#include "models/reactor/vorta3.h"

namespace {

// The first value found sets the result, which takes its kind; later ones join it.
void gather(QZ_SetValue& result, bool& first, const QZ_SetValue& value) {
  if (first) {
    result = value;
    first = false;
  } else {
    result += value;
  }
}

// The text of array's element for each connection of the multiport, in the connection set's order.
// A connection whose element is missing adds nothing.
template <class Array>
void gatherTexts(QZ_SetValue& result, QZ_MULTIPORT_BaseType& multiport, Array& array) {
  result.Clear(0);
  bool first = true;
  QZ_StringSetIter connection((*multiport).v());
  while (connection.Next()) {
    auto* element = array.FindElement(connection.v());
    if (!element) continue;
    gather(result, first, QZ_SetValue(element->String()));
  }
}

}  // namespace

template <int Instance>
QZ_SetValue* QZ_VORTA3::CollectOutletPhases() {
  static_assert(Instance >= 1 && Instance <= 4);
  static QZ_SetValue result(vt::Set);
  gatherTexts(result, OUT_P, P_OUTPHASE);
  return &result;
}

template QZ_SetValue* QZ_VORTA3::CollectOutletPhases<1>();
template QZ_SetValue* QZ_VORTA3::CollectOutletPhases<2>();
template QZ_SetValue* QZ_VORTA3::CollectOutletPhases<3>();
template QZ_SetValue* QZ_VORTA3::CollectOutletPhases<4>();

QZ_SetValue* QZ_VORTA3::CollectFeedPolymers() {
  static QZ_SetValue result(vt::Set);
  gatherTexts(result, IN_F, POLARRAY);
  return &result;
}

QZ_SetValue* QZ_VORTA3::CollectFeedCatalysts() {
  static QZ_SetValue result(vt::Set);
  gatherTexts(result, IN_F, CATARRAY);
  return &result;
}

QZ_SetValue* QZ_VORTA3::CollectDistributionPoints() {
  static QZ_SetValue result(vt::Set);
  result.Clear(0);
  // POLYMER_IN_PRODUCT is asked only while DISTRIBUTION is on.
  const auto* distribution = dynamic_cast<const QZ_VarParamProp*>(DISTRIBUTION.GlobalLink());
  const bool on = distribution && VXValue::CompareCI(distribution->String(), "On") == 0 &&
                  VXValue::CompareCI(POLYMER_IN_PRODUCT.String(), "Yes") == 0;
  const auto* points = dynamic_cast<const QZ_VarParamProp*>(NPTSMWD.GlobalLink());
  const int64_t n = static_cast<int64_t>(points ? points->Integer() : 0) * (on ? 1 : 0);
  bool first = true;
  for (int64_t i = 1; i <= n; ++i) {
    const auto* element = RARRAY.FindElement(static_cast<int>(i));
    if (!element) continue;
    gather(result, first, QZ_IntSetValue(element->Integer(), element->Integer()));
  }
  return &result;
}
