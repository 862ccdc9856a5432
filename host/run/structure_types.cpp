#include "host/run/structure_types.h"

#include "host/model.h"
#include "host/run/driver.h"
#include "host/text.h"

namespace tekmo {

std::string notAStructureType(const Library& library, const std::string& name, const std::string& type) {
  // A library says which of its types are structures only by the objects its factories make.
  std::string types;
  for (const std::string& t : library.types()) {
    const Library::Factory factory = library.factory(t);
    IUnknown* object = factory ? factory() : nullptr;
    if (dynamic_cast<QZ_StructureType*>(object)) types += (types.empty() ? "" : ", ") + t;
    if (object) object->Release();
  }
  return "global structure " + shown(name) + ": " + type +
         " is a model, not a structure type; a global structure is of one of the structure types " +
         (types.empty() ? std::string("(the library has none)") : types);
}

}  // namespace tekmo
