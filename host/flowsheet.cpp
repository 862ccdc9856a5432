/*
 * Keeps the process-wide store of global values, named structures and texts given for globals that
 * do not exist yet. SetGlobalText sets an existing global or parks the text, and AdoptGlobal
 * applies a parked text once the global is made. Sessions are counted, and Reset empties the store
 * at the first opening, the last closing and destruction.
 */
#include "host/flowsheet.h"

#include "host/model.h"
#include "host/recorder.h"
#include "host/text.h"

namespace tekmo {

Flowsheet& flowsheet() {
  static Flowsheet sheet;
  return sheet;
}

// The recorder must outlive the flowsheet, whose objects may record while they go.
Flowsheet::Flowsheet() { recorder(); }

Flowsheet::~Flowsheet() { Reset(); }

QZ_Type* Flowsheet::FindGlobal(const char* name) const {
  return dynamic_cast<QZ_Type*>(FindRegistered(name));
}

QZ_Type* Flowsheet::AdoptGlobal(const char* name, QZ_Type* global, bool namedByNoEvent) {
  if (!global) return nullptr;
  m_globals.push_back(global);
  adoptProperty(global, name, namedByNoEvent);
  auto pending = m_pending.find(lowerAscii(name ? name : ""));
  // A match implies a non-empty name, since SetGlobalText parks nothing without one. A refused
  // text is recorded as an error, but the global stays adopted.
  if (pending != m_pending.end()) {
    std::string why;
    if (!global->SetUserText(pending->second.c_str(), &why))
      recorder().error("flowsheet global", std::string(name) + ": " + why);
  }
  return global;
}

bool Flowsheet::SetGlobalText(const char* name, const char* text, std::string* error) {
  if (!name || !*name) {
    if (error) *error = "a flowsheet global needs a name";
    return false;
  }
  if (QZ_Type* global = FindGlobal(name)) return global->SetUserText(text, error);
  // A later text for the same name replaces the earlier one. True means only that the text was
  // kept; a refusal can show up later, in AdoptGlobal.
  m_pending[lowerAscii(name)] = text ? text : "";
  return true;
}

bool Flowsheet::AddStructure(const char* name, QZ_ModelType* structure, std::string* error) {
  auto refuse = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!structure) return refuse("no structure to add");
  if (!name || !*name) return refuse("a global structure needs a name");
  if (FindStructure(name))
    return refuse("a global structure named \"" + std::string(name) + "\" exists already");
  // This reference is given back by Release in RemoveStructure or Reset.
  structure->AddRef();
  m_structures.emplace_back(name, structure);
  if (auto* s = dynamic_cast<QZ_StructureType*>(structure)) s->SetFlowsheetName(name);
  return true;
}

QZ_ModelType* Flowsheet::FindStructure(const char* name) const {
  if (!name) return nullptr;
  for (const auto& [held, structure] : m_structures)
    if (equalFolded(held, name)) return structure;
  return nullptr;
}

bool Flowsheet::RemoveStructure(const char* name) {
  for (auto it = m_structures.begin(); name && it != m_structures.end(); ++it) {
    if (!equalFolded(it->first, name)) continue;
    QZ_ModelType* structure = it->second;
    // The entry goes before Release, so code run by the release no longer finds the name.
    m_structures.erase(it);
    ++m_generation;
    structure->Release();
    return true;
  }
  return false;
}

void Flowsheet::OpenSession() {
  if (m_sessions++ == 0) Reset();
}

void Flowsheet::CloseSession() {
  // With two sessions open, the first close leaves 1 and clears nothing; the second reaches 0 and
  // resets. A close with none open does nothing.
  if (m_sessions > 0 && --m_sessions == 0) Reset();
}

void Flowsheet::Reset() {
  ++m_generation;
  // The list is moved out first, so lookups made during the releases find no structures.
  // Structures go before globals, each in reverse order of arrival.
  auto structures = std::move(m_structures);
  m_structures.clear();
  for (auto it = structures.rbegin(); it != structures.rend(); ++it) it->second->Release();
  clearProperties();
  auto globals = std::move(m_globals);
  m_globals.clear();
  for (auto it = globals.rbegin(); it != globals.rend(); ++it) delete *it;
  m_pending.clear();
}

}  // namespace tekmo
