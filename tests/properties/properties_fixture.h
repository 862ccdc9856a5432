// The fixture of the submodel and chemistry tests: the nine types, each made through its exported
// factory or constructed directly, and an object reference released when it goes.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/com.h"
#include "host/recorder.h"
#include "models/properties/electrolyte/chemistry.h"
#include "models/properties/electrolyte/props_eflash.h"
#include "models/properties/flash2/props_flash2.h"
#include "models/properties/flash2/props_flash2w.h"
#include "models/properties/flash3/props_flash3.h"
#include "models/properties/single_phase/props_liquid.h"
#include "models/properties/single_phase/props_lle.h"
#include "models/properties/single_phase/props_lwe.h"
#include "models/properties/single_phase/props_vapor.h"
#include "tests/support/host_state.h"
#include "tests/support/recorded.h"
#include "tests/support/values.h"

// Gives tests one table of the nine types, so that a loop or a lookup by name can make an object
// of each. The exported factories are declared first, types() pairs each with a direct constructor
// call, and type() searches that table. A factory's result goes into a Ref, which releases it at
// the end of the scope.
#define PROPERTIES_TYPE(Name) extern "C" IUnknown* Name##Factory();
PROPERTIES_TYPE(PROPS_VAPOR)
PROPERTIES_TYPE(PROPS_LIQUID)
PROPERTIES_TYPE(PROPS_LWE)
PROPERTIES_TYPE(PROPS_LLE)
PROPERTIES_TYPE(PROPS_FLASH3)
PROPERTIES_TYPE(PROPS_FLASH2)
PROPERTIES_TYPE(PROPS_FLASH2W)
PROPERTIES_TYPE(PROPS_EFLASH)
PROPERTIES_TYPE(CHEMISTRY)
#undef PROPERTIES_TYPE

namespace properties {

using testsupport::fill;
using testsupport::problems;
using testsupport::registrationsIn;
using testsupport::setText;

// One reference to an object, released when it goes.
template <class T = QZ_ModelType>
class Ref {
 public:
  // Takes over the caller's reference without adding one, so the caller must not release it too.
  // Null is accepted, and the destructor then does nothing.
  explicit Ref(IUnknown* object) : m_object(object) {}
  ~Ref() {
    if (m_object) m_object->Release();
  }
  // A copy would release the same single reference a second time.
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  // Null when the object is null or not a T; the two operators below do not check, so they need an
  // object that is one.
  T* get() const { return dynamic_cast<T*>(m_object); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

 private:
  IUnknown* m_object;
};

// A type by name: its exported factory and its constructor (register flag, owner).
struct TypeEntry {
  const char* name;
  IUnknown* (*factory)();
  std::function<QZ_ModelType*(bool, QZ_Container*)> construct;
};

inline const std::vector<TypeEntry>& types() {
// The same macro name now builds a table entry: PROPS_LWE becomes the text "PROPS_LWE",
// PROPS_LWEFactory and a lambda that returns a new QZ_PROPS_LWE.
#define PROPERTIES_TYPE(Name)                                                                          \
  {                                                                                                    \
#Name, Name##Factory, [](bool f, QZ_Container* c) -> QZ_ModelType* { return new QZ_##Name(f, c); } \
  }
  // Built on the first call and kept until the program ends, so references from type() stay valid
  // between tests.
  static const std::vector<TypeEntry> entries = {
      PROPERTIES_TYPE(PROPS_VAPOR),   PROPERTIES_TYPE(PROPS_LIQUID), PROPERTIES_TYPE(PROPS_LWE),
      PROPERTIES_TYPE(PROPS_LLE),     PROPERTIES_TYPE(PROPS_FLASH3), PROPERTIES_TYPE(PROPS_FLASH2),
      PROPERTIES_TYPE(PROPS_FLASH2W), PROPERTIES_TYPE(PROPS_EFLASH), PROPERTIES_TYPE(CHEMISTRY)};
#undef PROPERTIES_TYPE
  return entries;
}

inline const TypeEntry& type(const std::string& name) {
  // Compares the text exactly, case included; an unknown name throws, since there is no entry to
  // refer to.
  for (const TypeEntry& t : types())
    if (name == t.name) return t;
  throw std::invalid_argument("no type " + name);
}

class PropertiesTest : public testsupport::HostStateTest {
 protected:
  static std::vector<const tekmo::Event*> events(tekmo::EventKind kind) { return tekmo::recorder().of(kind); }
};

}  // namespace properties
