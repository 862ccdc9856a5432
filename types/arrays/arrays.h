// The library's array families QZ_ARRAY_I ... QZ_ARRAY_SISS. An array is the host base of its index
// pattern plus the one operation the base cannot have: CreateElement, which makes an element of the
// element class. The second class parameter names the value class of the elements; no operation
// depends on it (it differs from the element class only for the array of reaction-configuration
// references).
#pragma once
#include <tuple>

#include "host/arrays.h"
#include "types/arrays/element_kind.h"
#include "types/heap.h"

namespace vorta3 {

template <class HostBase, class E>
class ArrayOf : public Heap<HostBase> {
 public:
  using element_type = E;

  // The host keeps what this returns and deletes it through the element's own destructor.
  QZ_Type* CreateElement() override { return createElement<E>(); }

  // Find, typed as the element class; null where Find has no element.
  template <class... Keys>
  E* FindElement(Keys... keys) {
    return dynamic_cast<E*>(this->Find(keys...));
  }
};

}  // namespace vorta3

// The value class is named only where it differs from the element class, so a class reads as the
// model source writes it: QZ_ARRAY_I<QZ_FRACTION>, QZ_ARRAY_I<QZ_GLOBALSTRUCTUREREFNAME<S>, S>.
#define ARRAY_FAMILY(Pattern, HostBase)                                             \
  template <class E, class... V>                                                    \
  class QZ_ARRAY_##Pattern : public vorta3::ArrayOf<HostBase, E> {                  \
    static_assert(sizeof...(V) <= 1, "an array names at most one value class");     \
                                                                                    \
   public:                                                                          \
    using value_type = std::tuple_element_t<0, std::tuple<V..., E>>;                \
  };
#include "types/arrays/array_families.def"
