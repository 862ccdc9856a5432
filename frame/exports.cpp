// The library's exports, four per type of frame/exported_types.def: a factory, a property-information
// function, a compatibility record and a data block. The version script made from the same table
// (frame/version_script.in) keeps every other symbol of the library local. Nothing here runs at
// load time: the cells are zero-initialised and the records are assembled data.
#include <type_traits>

#include "frame/exported_classes.h"

// Each class derives from the base the table names.
#define EXPORTED_TYPE(Name, Export, Kind, Base) \
  static_assert(std::is_same_v<QZ_##Name::BaseType, QZ_##Base>, "QZ_" #Name " must derive from QZ_" #Base);
#include "frame/exported_types.def"

namespace {

// A new object registered on itself, holding the one reference its caller owns. When the host
// allocator refuses the memory the answer is null: nothing is constructed and no reference added.
template <class T>
IUnknown* createObject() {
  T* object = new T(true, nullptr);
  if (object) object->AddRef();
  return object;
}

// The host's property-information cells, one per type: zero at load, never read or written here.
#define EXPORTED_TYPE(Name, Export, Kind, Base) void* propertyInfo##Name = nullptr;
#include "frame/exported_types.def"

}  // namespace

#define VORTA3_EXPORT extern "C" __attribute__((visibility("default")))

#define EXPORTED_TYPE(Name, Export, Kind, Base)                                   \
  VORTA3_EXPORT IUnknown* Export##Factory() { return createObject<QZ_##Name>(); } \
  VORTA3_EXPORT void** Export##PropertyInfo() { return &propertyInfo##Name; }
#include "frame/exported_types.def"

// One 236-byte block per type in the initialised data: the 16-byte compatibility record (the
// little-endian 64-bit value 6, then zeros) and, 16 bytes in, the host's 220-byte data block, which
// the library never reads and holds zeroed.
#define VORTA3_EXPORT_RECORDS(Compatibility, JacData)   \
  asm(".pushsection .data\n"                            \
      "\t.balign 16\n"                                  \
      "\t.globl " #Compatibility                        \
      "\n"                                              \
      "\t.type " #Compatibility                         \
      ", @object\n"                                     \
      "\t.size " #Compatibility ", 16\n" #Compatibility \
      ":\n"                                             \
      "\t.quad 6, 0\n"                                  \
      "\t.zero 220\n"                                   \
      ".popsection\n"                                   \
      "\t.globl " #JacData                              \
      "\n"                                              \
      "\t.type " #JacData                               \
      ", @object\n"                                     \
      "\t.size " #JacData                               \
      ", 220\n"                                         \
      "\t.set " #JacData ", " #Compatibility " + 16\n");
#define EXPORTED_TYPE(Name, Export, Kind, Base) \
  VORTA3_EXPORT_RECORDS(_Compatibility##Export, _JacData##Export)
#include "frame/exported_types.def"
