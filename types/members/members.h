// How a library type builds and registers a member from its row of a property table (see
// declare_members.inc): the member's class alone decides its constructor arguments and the AddProperty
// it registers through, so the table carries no column for either.
#pragma once
#include <concepts>

#include "host/arrays.h"
#include "host/baselib.h"
#include "host/references.h"

namespace vorta3 {

// A member built with the arguments of its kind: references (global, external, structure), multiports, arrays
// and integer sets with none, ports and embedded submodels with the register flag and no container (so they
// register their properties on themselves), every value type and string set with its initialise flag.
// Returned as a prvalue, so the member is built in place.
template <class T>
T makeMember() {
  if constexpr (std::derived_from<T, QZ_GlobalBase> || std::derived_from<T, QZ_ExternalBase> ||
                std::derived_from<T, QZ_GlobalStructureRefBase> ||
                std::derived_from<T, QZ_MULTIPORT_BaseType> || std::derived_from<T, QZ_Matrix> ||
                std::same_as<T, QZ_INTEGERSET>) {
    return T();
  } else if constexpr (std::derived_from<T, QZ_ModelType>) {
    return T(true, nullptr);
  } else {
    return T(true);
  }
}

// Registers a member through the AddProperty of its kind and returns the registered property.
template <class T>
QZ_Containable* registerMember(T& member, QZ_Container* container, const char* name, const char* description,
                               int direction) {
  if constexpr (std::derived_from<T, QZ_GlobalBase>) {
    return member.QZ_GlobalBase::AddProperty(container, name, description, direction, false);
  } else if constexpr (std::derived_from<T, QZ_ExternalBase>) {
    return member.QZ_ExternalBase::AddProperty(container, name, description, direction, false);
  } else if constexpr (std::derived_from<T, QZ_GlobalStructureRefBase>) {
    return member.QZ_GlobalStructureRefBase::AddProperty(container, name, description, direction, false);
  } else {
    return member.QZ_Type::AddProperty(container, name, description, direction, false);
  }
}

// The call a port gets on its registered property: HostPortType with the code (1 material, 2 heat),
// or UnsetIsToBeExported for -1. Only ports have a code other than 0.
template <class T>
void portFollowUp(QZ_Containable* registered, int code) {
  if constexpr (std::derived_from<T, QZ_PortType>) {
    auto* port = static_cast<QZ_PortType*>(static_cast<QZ_Type*>(registered));
    if (code > 0) {
      port->HostPortType(code);
    } else if (code < 0) {
      port->UnsetIsToBeExported();
    }
  } else {
    (void)registered;
    (void)code;
  }
}

}  // namespace vorta3

// The rows of indexed arrays as MEMBER_INDEXED_ARRAY(position, name, class, index set, description). A
// class can have a comma of its own (an array whose element and value classes differ), so the
// consumers take the class, set and description as variadic arguments and pick them with these.
#define MEMBER_PP_PICK(_1, _2, _3, _4, N, ...) N
#define MEMBER_PP_CLASS_3(cls, set, description) cls
#define MEMBER_PP_CLASS_4(cls1, cls2, set, description) cls1, cls2
#define MEMBER_PP_SET_3(cls, set, description) set
#define MEMBER_PP_SET_4(cls1, cls2, set, description) set
#define MEMBER_PP_DESCRIPTION_3(cls, set, description) description
#define MEMBER_PP_DESCRIPTION_4(cls1, cls2, set, description) description
#define MEMBER_ROW_CLASS(...) \
  MEMBER_PP_PICK(__VA_ARGS__, MEMBER_PP_CLASS_4, MEMBER_PP_CLASS_3, ~)(__VA_ARGS__)
#define MEMBER_ROW_SET(...) MEMBER_PP_PICK(__VA_ARGS__, MEMBER_PP_SET_4, MEMBER_PP_SET_3, ~)(__VA_ARGS__)
#define MEMBER_ROW_DESCRIPTION(...) \
  MEMBER_PP_PICK(__VA_ARGS__, MEMBER_PP_DESCRIPTION_4, MEMBER_PP_DESCRIPTION_3, ~)(__VA_ARGS__)
