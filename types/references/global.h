// References to flowsheet globals: QZ_Global<T> is registered under the global's name; the host binds
// it to the flowsheet's global of that name (GlobalLink) and, when the flowsheet has none yet, asks
// the reference for a new object of the global's type.
#pragma once
#include "host/references.h"
#include "types/arrays/element_kind.h"
#include "types/heap.h"

template <class T>
class QZ_Global : public vorta3::Heap<QZ_GlobalBase> {
 public:
  using target_type = T;

  QZ_Global() : vorta3::Heap<QZ_GlobalBase>(nullptr) {}

  // A new T with its system attributes initialised (a plain host class as the library's Heap
  // version of it), or null when the host gave no storage. The caller owns it.
  QZ_Type* NewGlobalObject() override {
    using Object = vorta3::LibraryBase<T>;
    static_assert(vorta3::HostAllocated<Object>, "globals live in the host's allocator");
    return new Object(true);
  }
};
