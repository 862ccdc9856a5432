// The exported-type table as test data: each type's name, export name, kind and base, and its
// factory as linked into the test (the library's objects are part of every test executable).
#pragma once
#include <string>
#include <vector>

#include "host/com.h"

#define EXPORTED_TYPE(Name, Export, Kind, Base) extern "C" IUnknown* Export##Factory();
#include "frame/exported_types.def"

namespace frame_test {

using FactoryFn = IUnknown* (*)();
using PropertyInfoFn = void** (*)();

struct ExportedType {
  std::string name;        // VORTA3, PROPS_VAPOR, ...
  std::string exportName;  // "" for the main type
  std::string kind;        // Model or Structure
  std::string base;        // GENERICMODEL, GENERICSTRUCTURE or another exported type
  FactoryFn factory;       // the linked-in <Export>Factory

  std::string description() const { return kind + " " + name + "\tV12"; }
  std::vector<std::string> exportNames() const {
    return {exportName + "Factory", exportName + "PropertyInfo", "_Compatibility" + exportName,
            "_JacData" + exportName};
  }
};

inline const std::vector<ExportedType>& exportedTypes() {
  static const std::vector<ExportedType> types = {
#define EXPORTED_TYPE(Name, Export, Kind, Base) {#Name, #Export, #Kind, #Base, &Export##Factory},
#include "frame/exported_types.def"
  };
  return types;
}

// The table row of a type name, or null.
inline const ExportedType* findType(const std::string& name) {
  for (const ExportedType& t : exportedTypes())
    if (t.name == name) return &t;
  return nullptr;
}

// Whether the table says `type` is `ancestor` or derives from it through other exported types.
inline bool derivesFrom(const ExportedType& type, const ExportedType& ancestor) {
  for (const ExportedType* t = &type; t != nullptr; t = findType(t->base))
    if (t == &ancestor) return true;
  return false;
}

}  // namespace frame_test
