// The set the Ziegler-Natta kinetics collects from its structure: the monomers' segments.
#include "models/polymer/name_sets.h"
#include "models/polymer/ziegler_natta/zieglernatta4.h"

QZ_SetValue* QZ_ZIEGLERNATTA4::CollectMonomerSegments() {
  static QZ_SetValue result(vt::Set);
  result.Clear(0);
  bool first = true;
  const QZ_ZNGLOBAL* structure = ZN.Structure();
  if (!structure) return &result;
  QZ_StringSetIter m(structure->MONSET.fv());
  while (m.Next()) {
    QZ_ZNGLOBAL* const now = ZN.Structure();
    if (!now) break;
    if (const auto* segment = now->SEGMON.FindElement(m.v()))
      polymer::gather(result, first, segment->String());
  }
  return &result;
}
