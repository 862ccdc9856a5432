// The flowsheet around the objects the host runs: its global values (made on first request through
// a global reference) and its named global structures. One per process, shared by the sessions that
// are open: it starts afresh when the first opens and is reset when the last closes (tests and the
// driver reset it between runs, and before unloading the library that made its objects).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/container.h"

class QZ_ModelType;

namespace tekmo {

class Flowsheet : public QZ_Container {
 public:
  Flowsheet();
  ~Flowsheet() override;

  // The global of that name (case-blind), or null.
  QZ_Type* FindGlobal(const char* name) const;
  // Takes ownership of a new global and holds it under name. A value the user gave for the name
  // beforehand is applied now. namedByNoEvent: no event recorded can name the global yet.
  QZ_Type* AdoptGlobal(const char* name, QZ_Type* global, bool namedByNoEvent = false);
  // The user's value for a global, as text. A global that does not exist yet takes it when it is
  // made; false (with *error) when an existing global refuses it.
  bool SetGlobalText(const char* name, const char* text, std::string* error);

  // Holds a structure under a name, with a reference of its own (the caller keeps its reference).
  // Refuses (false, with *error) a null structure, an empty name and a name already held.
  bool AddStructure(const char* name, QZ_ModelType* structure, std::string* error);
  // The structure of that name (case-blind), or null.
  QZ_ModelType* FindStructure(const char* name) const;
  const std::vector<std::pair<std::string, QZ_ModelType*>>& Structures() const { return m_structures; }
  // Releases the structure held under name (case-blind); false when none is.
  bool RemoveStructure(const char* name);

  // A session opens and closes its use of the flowsheet: the first to open finds it empty, the last
  // to close leaves it empty, and no session in between clears what another holds.
  void OpenSession();
  void CloseSession();

  // Changes whenever a global or structure goes away, so references know to look again.
  uint64_t Generation() const { return m_generation; }

  // Releases the structures, deletes the globals and forgets the user's values.
  void Reset();

 private:
  std::vector<QZ_Type*> m_globals;  // owned, in the order they were made
  std::vector<std::pair<std::string, QZ_ModelType*>> m_structures;
  std::map<std::string, std::string> m_pending;  // user values by lower-cased name
  uint64_t m_generation = 0;
  int m_sessions = 0;
};

Flowsheet& flowsheet();

}  // namespace tekmo
