// References to a property of the enclosing model: QZ_External<T> carries only the name it is
// registered under (in QZ_ExternalBase) and tells the host which kind of container T is. The host
// resolves the name and hands the property out through ExternalLink; the reference owns nothing.
#pragma once
#include <concepts>

#include "host/arrays.h"
#include "host/references.h"
#include "types/heap.h"

namespace vorta3 {

// The container kind of a reference target: every array is a matrix to the host, every variable a
// real variable. The host's identifiers are passed on as they are.
template <class T>
const char* targetContainerId() {
  if constexpr (std::derived_from<T, QZ_Matrix>) {
    return QZ_Matrix::QZ_ContainerId();
  } else {
    static_assert(std::derived_from<T, QZ_REALVARIABLE>, "external references target arrays and variables");
    return QZ_REALVARIABLE::QZ_ContainerId();
  }
}

}  // namespace vorta3

template <class T>
class QZ_External : public vorta3::Heap<QZ_ExternalBase> {
 public:
  using target_type = T;

  // The container becomes known when the holder registers the reference.
  QZ_External() : vorta3::Heap<QZ_ExternalBase>(nullptr) {}

  const char* TargetContainerId() const override { return vorta3::targetContainerId<T>(); }
};
