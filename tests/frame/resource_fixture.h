// The resources of the built VORTA3.so, loaded as the host loads a library and read once.
#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/resources.h"

namespace resource_test {

inline const std::string kLibraryPath = VORTA3_BIN_DIR "/VORTA3.so";

inline const tekmo::ResourceTable& libraryResources() {
  static const tekmo::ResourceTable table = [] {
    void* handle = dlopen(kLibraryPath.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) throw std::runtime_error(dlerror());
    tekmo::ResourceTable t = tekmo::ResourceTable::ofLibrary(handle);
    dlclose(handle);
    return t;
  }();
  return table;
}

// The bytes of a UK English resource; empty (and a failure) when it is missing.
inline std::string resourceBytes(const std::string& type, const std::string& name) {
  const tekmo::Resource* r =
      libraryResources().find(tekmo::ResourceId::parse(type), tekmo::ResourceId::parse(name), 2057);
  if (r == nullptr) {
    ADD_FAILURE() << "no resource " << type << "/" << name;
    return {};
  }
  return r->bytes;
}

}  // namespace resource_test
