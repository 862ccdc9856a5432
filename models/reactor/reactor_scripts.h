// The reactor type's scripts: one array of single-byte strings laid out as groups (a name, its text
// strings, a null), closed by one more null, and the table of QZ_Script objects over it that the host
// looks names up in. Group 0 is the "Empty" script, group 1 names the host's system library file
// (no text; its object carries the length -1), the others carry a type's encoded definition. The
// table's last object is the end marker (index -1, length 0).
#pragma once
#include <span>

#include "host/script.h"

namespace vorta3 {

// Constant data of the library.
std::span<const char* const> reactorScriptStrings();
// Built on first use, once, however many threads ask at the same time; kept until the library is
// unloaded.
std::span<const QZ_Script> reactorScriptTable();

}  // namespace vorta3
