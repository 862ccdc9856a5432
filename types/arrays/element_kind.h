// What an array element is, and how an array makes one. The kind of the element class decides the
// constructor arguments: value types of the library take their initialise flag, plain host classes
// are made as the library's Heap version of the class, models, structures and ports register their
// properties on themselves (no owner), and a global-structure reference starts unbound.
#pragma once
#include <concepts>
#include <cstddef>

#include "host/baselib.h"
#include "host/references.h"
#include "types/heap.h"

namespace vorta3 {

enum class ElementKind {
  VariableType,          // a library type over QZ_REALVARIABLE
  HostVariable,          // QZ_REALVARIABLE itself
  OptionType,            // a library type over QZ_STRINGPARAMETER
  HostStringParameter,   // QZ_STRINGPARAMETER itself
  RealParameterType,     // a library type over QZ_REALPARAMETER
  HostRealParameter,     // QZ_REALPARAMETER itself
  HostIntegerParameter,  // QZ_INTEGERPARAMETER itself
  HostStringSet,         // QZ_STRINGSET itself
  HostIntegerSet,        // QZ_INTEGERSET itself (no constructor argument)
  Model,
  Structure,
  Port,
  GlobalStructureRef,
};

// The kind of an element class. The order of the tests matters: a global-structure reference is a
// string parameter, and a port or structure is a model type of the host.
template <class E>
consteval ElementKind elementKindOf() {
  if constexpr (std::derived_from<E, QZ_GlobalStructureRefBase>) {
    return ElementKind::GlobalStructureRef;
  } else if constexpr (std::derived_from<E, QZ_GENERICPORT>) {
    return ElementKind::Port;
  } else if constexpr (std::derived_from<E, QZ_GENERICSTRUCTURE>) {
    return ElementKind::Structure;
  } else if constexpr (std::derived_from<E, QZ_GENERICMODEL>) {
    return ElementKind::Model;
  } else if constexpr (std::same_as<E, QZ_REALVARIABLE>) {
    return ElementKind::HostVariable;
  } else if constexpr (std::derived_from<E, QZ_REALVARIABLE>) {
    return ElementKind::VariableType;
  } else if constexpr (std::same_as<E, QZ_STRINGPARAMETER>) {
    return ElementKind::HostStringParameter;
  } else if constexpr (std::derived_from<E, QZ_STRINGPARAMETER>) {
    return ElementKind::OptionType;
  } else if constexpr (std::same_as<E, QZ_REALPARAMETER>) {
    return ElementKind::HostRealParameter;
  } else if constexpr (std::derived_from<E, QZ_REALPARAMETER>) {
    return ElementKind::RealParameterType;
  } else if constexpr (std::same_as<E, QZ_INTEGERPARAMETER>) {
    return ElementKind::HostIntegerParameter;
  } else if constexpr (std::same_as<E, QZ_STRINGSET>) {
    return ElementKind::HostStringSet;
  } else {
    static_assert(std::same_as<E, QZ_INTEGERSET>, "no array of the library holds elements of this class");
    return ElementKind::HostIntegerSet;
  }
}

// The class that is actually allocated for an element of class E.
template <class E>
using ElementObject = LibraryBase<E>;

// Allocation that the host can refuse: a class-level operator new that yields null instead of
// throwing, so that a refused allocation constructs nothing, and the matching operator delete
// through which a throwing constructor gives the memory back.
template <class T>
concept HostAllocated = requires(std::size_t n, void* p) {
  { T::operator new(n) }
  noexcept;
  { T::operator delete(p) }
  noexcept;
};

// A new element of class E, or null when the host gave no storage. An exception of the constructor
// passes on after the storage went back to the host.
template <class E>
QZ_Type* createElement() {
  constexpr ElementKind kind = elementKindOf<E>();
  using Object = ElementObject<E>;
  static_assert(HostAllocated<Object>, "array elements live in the host's allocator");
  if constexpr (kind == ElementKind::Model || kind == ElementKind::Structure || kind == ElementKind::Port) {
    return new Object(true, nullptr);
  } else if constexpr (kind == ElementKind::GlobalStructureRef || kind == ElementKind::HostIntegerSet) {
    return new Object();
  } else {
    return new Object(true);
  }
}

}  // namespace vorta3
