// A property as a variable or parameter, for the procedure engine's argument elements.
#pragma once
#include <atomic>
#include <typeinfo>

#include "host/properties.h"

namespace qz_procedure_cast {

// The property as a variable or parameter, or null when it is neither (a facet). The elements an
// engine meets are mostly of one class, and a cast that walks the class chain compares type names
// across libraries: the last class found to be one is kept, and a match is a static downcast. Kept
// in a relaxed atomic rather than per thread: this library is loaded at run time, where thread-local
// storage is dynamic: it costs a lookup of its own, and the leak checker fails on it.
inline QZ_VarParam* asVarParam(QZ_VarParamProp& var) {
  static std::atomic<const std::type_info*> lastYes{nullptr};
  const std::type_info* type = &typeid(var);
  if (type == lastYes.load(std::memory_order_relaxed)) return static_cast<QZ_VarParam*>(&var);
  QZ_VarParam* found = dynamic_cast<QZ_VarParam*>(&var);
  if (found) lastYes.store(type, std::memory_order_relaxed);
  return found;
}

}  // namespace qz_procedure_cast
