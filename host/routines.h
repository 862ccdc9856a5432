// External routines: their calling convention, the host's routine registry and the loading of the
// routine libraries. A procedure object names a routine and its library; the host finds the routine
// among the routines registered in the process (tests) or in a shared library of that name in the
// routine directory (names compared without regard to ASCII case), and hands out its entry point.
//
// The stand-in routine libraries include this header for the calling convention only; they link
// nothing of the host.
#pragma once
#include <cstdint>
#include <string>

// Every argument is passed by address. Levels 1 and 2: inputs (the work array), input dimension
// sizes, outputs (the same work array), output dimension sizes, input offsets, output offsets,
// status (1 on entry), host integer, host reals, host integer copy, derivatives, output values
// (rows), input values (columns), call mode.
using QZ_Routine14 = void (*)(double*, int64_t*, double*, int64_t*, int64_t*, int64_t*, int64_t*, int64_t*,
                              double*, int64_t*, double*, int64_t*, int64_t*, int64_t*);
// Level 4: call mode, inputs, input dimension sizes, outputs, output dimension sizes, input offsets,
// output offsets, host integer, host reals, host integer copy, derivative count, derivative rows,
// derivative columns (both from 1), scratch, derivatives, status.
using QZ_Routine16 = void (*)(int64_t*, double*, int64_t*, double*, int64_t*, int64_t*, int64_t*, int64_t*,
                              double*, int64_t*, int64_t*, int64_t*, int64_t*, int64_t*, double*, int64_t*);

// A routine library may export this to state the interface level of each of its routines (0 for a
// routine it does not have); the host then refuses a procedure that asks for another level.
using QZ_RoutineLevelQuery = int (*)(const char* routine);
inline constexpr const char* kRoutineLevelQuery = "QZRoutineInterfaceLevel";

// The routine's descriptor, kept by the registry for as long as the routine stays reachable.
struct DLLFunction {
  std::string library;  // as the procedure named it
  std::string routine;
  int level = 0;  // 1, 2 or 4 when the library states it, else 0
  QZ_Routine14 entry14 = nullptr;
  QZ_Routine16 entry16 = nullptr;
};

namespace tekmo {

// Results of the routine services, all negative and all distinct.
enum RoutineResult : int {
  kRoutineLibraryMissing = -101,  // no library of that name in the routine directory
  kRoutineMissing = -102,         // the library has no routine of that name
  kRoutineLevelMismatch = -103,   // the routine takes another interface level
  kRoutineFailed = -104,          // the routine reported failure through its status
  kRoutineBadOutput = -105,       // an output the routine left is not a finite number
  kRoutineNotCalled = -106,       // the routine could not be called (no entry point, no memory)
};
// The status that tells the outcome check that the routine never ran.
inline constexpr int64_t kStatusNotCalled = INT64_MIN;

// Registers a routine of the process under a library name (compared without regard to ASCII case)
// and a routine name (exact). Registered routines are found before the routine directory is asked.
void registerRoutine(const char* library, const char* routine, QZ_Routine14 entry, int level = 0);
void registerRoutine(const char* library, const char* routine, QZ_Routine16 entry);
void clearRegisteredRoutines();

// The directory the routine libraries are loaded from; by default the directory of the host's own
// library, where the build puts the model library and the routine libraries side by side.
void setRoutineDirectory(const std::string& directory);
std::string routineDirectory();
// Closes every routine library the host opened; procedure objects ask for their routine anew on
// every call, so none keeps a stale entry point.
void unloadRoutineLibraries();

// The routine of that library, or null with *result set to one of the RoutineResult codes and *why
// to a message. The descriptor lives until the registry is cleared or the libraries are unloaded.
DLLFunction* findRoutine(const char* library, const char* routine, int* result, std::string* why);

}  // namespace tekmo
