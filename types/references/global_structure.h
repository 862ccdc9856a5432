// References by name to a global structure of type S: a string parameter whose value names the
// structure. The host resolves the name (Dereference); it asks the reference for a new S
// (NewStructure) and whether a structure may be the target (AcceptsStructure), which the candidate
// answers itself, so a structure of a type derived from S is accepted too.
#pragma once
#include "host/references.h"
#include "types/arrays/element_kind.h"
#include "types/heap.h"

template <class S>
class QZ_GLOBALSTRUCTUREREFNAME : public vorta3::Heap<QZ_GlobalStructureRefBase> {
 public:
  using structure_type = S;

  // Unbound: no model is given to the base.
  QZ_GLOBALSTRUCTUREREFNAME() : vorta3::Heap<QZ_GlobalStructureRefBase>(nullptr) {}

  // A new S that registered its properties on itself (no owner), or null when the host gave no
  // storage. The caller owns it.
  QZ_ModelType* NewStructure() override {
    static_assert(vorta3::HostAllocated<S>, "structures live in the host's allocator");
    return new S(true, nullptr);
  }

  // The structure the reference names now (Dereference, anew on every call), or null when the host
  // could give none.
  S* Structure() { return dynamic_cast<S*>(Dereference()); }

  // Only the candidate's own answer counts, not the reference's value. No candidate is no match.
  bool AcceptsStructure(QZ_ModelType* candidate) override {
    return candidate && candidate->ContainerDerivesFrom(S::TypeDescription());
  }
};

namespace vorta3 {

// A set member of the structure a reference names now (looked up anew on every call), or null when
// the host could give no structure.
template <class S, class Set>
QZ_Set* structureSet(QZ_GLOBALSTRUCTUREREFNAME<S>& reference, Set S::*set) {
  S* structure = reference.Structure();
  return structure ? &(structure->*set) : nullptr;
}

}  // namespace vorta3
