// A property as a variable or parameter, for the procedure engine's argument elements.
#pragma once
#include <typeinfo>

#include "host/properties.h"

namespace qz_procedure_cast {

// The property as a variable or parameter, or null when it is neither (a facet). The elements an
// engine meets are mostly of one class, and a cast that walks the class chain compares type names
// across libraries: the answer for the last class met is kept, and a yes is a static downcast.
inline QZ_VarParam* asVarParam(QZ_VarParamProp& var) {
  thread_local const std::type_info* last = nullptr;
  thread_local bool answer = false;
  const std::type_info& type = typeid(var);
  if (&type != last) {
    answer = dynamic_cast<QZ_VarParam*>(&var) != nullptr;
    last = &type;
  }
  return answer ? static_cast<QZ_VarParam*>(&var) : nullptr;
}

}  // namespace qz_procedure_cast
