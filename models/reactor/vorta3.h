// The library's main type, the dynamic stirred-tank reactor.
//
// SKELETON: the class with its construction protocol, description and derivation only. Its
// members (models/reactor/reactor_properties.def), m_groupBase and the model operations (SetDims,
// ExecuteAssignments, SetUpEquations, JacPattern, Script) are still to come.
#pragma once
#include "frame/library_type.h"

class QZ_VORTA3 : public vorta3::LibraryType<QZ_VORTA3, QZ_GENERICMODEL> {
 public:
  QZ_VORTA3(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model VORTA3\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
};
