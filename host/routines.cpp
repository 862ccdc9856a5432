/*
 * Resolves a library and routine name to a callable entry point, using one registry shared by the
 * whole process. findRoutine tries the routines registered in the process, then the descriptors it
 * has already loaded, and only then opens a library from the routine directory and looks the
 * symbol up. Handles and the descriptors made from them are dropped together, and changing the
 * directory drops them too. The registry takes no lock, so callers on several threads must take
 * turns.
 */
#include "host/routines.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "host/text.h"

namespace tekmo {

namespace {

struct Registry {
  // Keyed by the folded library name, a newline and the routine name.
  std::map<std::string, std::unique_ptr<DLLFunction>> registered;
  // Same keys as above, but these entry points lie inside the libraries whose handles are kept
  // below, so they must not outlive them.
  std::map<std::string, std::unique_ptr<DLLFunction>> loaded;
  std::map<std::string, void*> libraries;  // folded library name -> handle
  std::string directory;
  // A separate flag, so that a directory deliberately set to "" is not replaced by the default.
  bool directorySet = false;
};

Registry& registry() {
  // Built on first use, so routines can be registered even while other static objects are still
  // being initialised.
  static Registry r;
  return r;
}

// The newline ends the library part, so a search for "ab\n" cannot mistake "abc\nrun" for a
// routine of "ab". In the sorted map the routines of one library stand together, which findRoutine
// relies on to tell whether a library has any registered.
std::string keyOf(const std::string& foldedLibrary, const char* routine) {
  return foldedLibrary + '\n' + routine;
}

// The directory of the host's own shared library.
std::string hostDirectory() {
  Dl_info info{};
  // The address of a function in this code leads the loader to the file that contains it. A bare
  // file name without a directory yields ".".
  if (dladdr(reinterpret_cast<void*>(&routineDirectory), &info) == 0 || !info.dli_fname) return ".";
  const std::filesystem::path path(info.dli_fname);
  return path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

// The file of a routine library: "lib<name>.so" or "<name>.so", compared without regard to case.
std::string libraryFile(const std::string& folded, const std::string& directory) {
  const std::string withPrefix = "lib" + folded + ".so", bare = folded + ".so";
  std::error_code ec;
  // The error_code forms make an unreadable directory look like one without a match instead of
  // throwing. Only the file name is folded here, so the name passed in must be lower case already.
  for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = lowerAscii(it->path().filename().string());
    if (name == withPrefix || name == bare) return it->path().string();
  }
  return {};
}

void* openLibrary(const std::string& folded, std::string* why) {
  Registry& r = registry();
  // Each library is opened once, which one dlclose balances. Failures are not remembered, so a
  // later call searches the directory again.
  if (auto it = r.libraries.find(folded); it != r.libraries.end()) return it->second;
  const std::string directory = routineDirectory();
  const std::string file = libraryFile(folded, directory);
  if (file.empty()) {
    *why = "no routine library \"" + folded + "\" in " + directory;
    return nullptr;
  }
  // RTLD_NOW makes an unresolved function show up here as a load error and not in the middle of a
  // call; RTLD_LOCAL keeps equal symbol names in different libraries apart.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    *why = file + " cannot be loaded: " + (error ? error : "unknown error");
    return nullptr;
  }
  r.libraries.emplace(folded, handle);
  return handle;
}

}  // namespace

void registerRoutine(const char* library, const char* routine, QZ_Routine14 entry, int level) {
  auto d = std::make_unique<DLLFunction>();
  d->library = library;
  d->routine = routine;
  d->level = level;
  d->entry14 = entry;
  // Registering the same key again destroys the earlier descriptor, and with it any pointer
  // findRoutine gave out for it.
  registry().registered[keyOf(lowerAscii(library), routine)] = std::move(d);
}

void registerRoutine(const char* library, const char* routine, QZ_Routine16 entry) {
  auto d = std::make_unique<DLLFunction>();
  d->library = library;
  d->routine = routine;
  d->level = 4;
  d->entry16 = entry;
  registry().registered[keyOf(lowerAscii(library), routine)] = std::move(d);
}

void clearRegisteredRoutines() { registry().registered.clear(); }

void setRoutineDirectory(const std::string& directory) {
  // Loaded entries are keyed by library name without the directory, so those of the old directory
  // would still be found if they were kept.
  unloadRoutineLibraries();
  registry().directory = directory;
  registry().directorySet = true;
}

std::string routineDirectory() {
  Registry& r = registry();
  if (!r.directorySet) {
    r.directory = hostDirectory();
    r.directorySet = true;
  }
  return r.directory;
}

void unloadRoutineLibraries() {
  Registry& r = registry();
  // The descriptors go before the code they point into is unmapped. Registered routines are left
  // alone.
  r.loaded.clear();
  for (auto& [name, handle] : r.libraries) dlclose(handle);
  r.libraries.clear();
}

DLLFunction* findRoutine(const char* library, const char* routine, int* result, std::string* why) {
  Registry& r = registry();
  std::string message;
  *result = 0;
  const std::string folded = lowerAscii(library ? library : "");
  const std::string key = keyOf(folded, routine ? routine : "");
  if (auto it = r.registered.find(key); it != r.registered.end()) return it->second.get();
  if (auto it = r.loaded.find(key); it != r.loaded.end()) return it->second.get();
  // A library the process registered routines for is that library: it has no such routine.
  if (auto it = r.registered.lower_bound(folded + '\n');
      it != r.registered.end() && it->first.compare(0, folded.size() + 1, folded + '\n') == 0) {
    *result = kRoutineMissing;
    if (why)
      *why =
          "the library \"" + std::string(library) + "\" has no routine \"" + (routine ? routine : "") + "\"";
    return nullptr;
  }

  // The message goes to a local first because why may be null here, while openLibrary writes
  // through its pointer unconditionally.
  void* handle = openLibrary(folded, &message);
  if (!handle) {
    *result = kRoutineLibraryMissing;
    if (why) *why = message;
    return nullptr;
  }
  void* entry = routine ? dlsym(handle, routine) : nullptr;
  if (!entry) {
    *result = kRoutineMissing;
    if (why)
      *why =
          "the library \"" + std::string(library) + "\" has no routine \"" + (routine ? routine : "") + "\"";
    return nullptr;
  }
  auto d = std::make_unique<DLLFunction>();
  d->library = library;
  d->routine = routine;
  if (auto query = reinterpret_cast<QZ_RoutineLevelQuery>(dlsym(handle, kRoutineLevelQuery)))
    d->level = query(routine);
  // The library's own statement decides the form; without one the caller's level decides it.
  if (d->level != 4) d->entry14 = reinterpret_cast<QZ_Routine14>(entry);
  // Level 0 fills both fields with the same address; 1 or 2 leaves entry16 null, and 4 leaves
  // entry14 null.
  if (d->level == 4 || d->level == 0) d->entry16 = reinterpret_cast<QZ_Routine16>(entry);
  // Taken before the move: the registry owns the descriptor, and the caller only borrows it.
  DLLFunction* out = d.get();
  r.loaded.emplace(key, std::move(d));
  return out;
}

}  // namespace tekmo
