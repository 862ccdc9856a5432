// The structural check of a run: whether the system its objects stated can be solved for what no one
// fixes. Builds the incidence (host/run/structure/structure_incidence.h), matches equations to
// unknowns with every conditional block on its first branch and then each branch the host may take
// (nested blocks and else-if chains on the branches around them) with the rest, and gives the under-
// and over-determined parts of every selection that is not square.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/run/structure/structure_incidence.h"

namespace tekmo {

struct StructureFindings {
  // The unknowns of under-determined parts (variables or derivative objects), each once.
  std::vector<const QZ_VarParam*> under;
  // The unknowns of those parts that a maximum matching leaves free: given values, they would make
  // the parts square. Where the check is told which values a user may give and those alone can make
  // a part square, they are the ones left free.
  std::vector<const QZ_VarParam*> unmatched;
  // The values a matching that takes those a user gives last leaves free: the gap's own, of which
  // the settings that decide it are asked.
  std::vector<const QZ_VarParam*> leftFree;
  // Whether unmatched are all values a user gives (one freed, a port's flow, one given in some case).
  bool toGive = false;
  // The values of those parts that the user freed (their SPEC Free): the cause, told first.
  std::vector<const QZ_VarParam*> freed;
  // The equations of over-determined parts, each once, and the unknowns they name (stated more
  // often than once).
  std::vector<structure::Row> over;
  std::vector<const QZ_VarParam*> overStated;
  // Values given for the run that those parts' equations alone name: one freed, a part has one
  // unknown more.
  std::vector<const QZ_VarParam*> toFree;
  size_t overBy = 0;  // the most equations an over-determined part has beyond its unknowns
  // Where the first selection that is not square takes a branch other than the first: what the tests
  // that choose it read (the host's choice, told in the settings' words).
  std::vector<const QZ_VarParam*> branch;
  // When not square: the other unknowns, which the run states (a told index is a cause only where
  // other values of it are stated).
  std::vector<const QZ_VarParam*> stated;
  // The values the settings leave zero (the divisor check's zeros) whose folding left the parts'
  // values unstated (every term naming them zero) or their equations stating nothing they solve for:
  // the cause, told through the switches that make them zero.
  std::vector<const QZ_VarParam*> zeros;
  std::vector<const QZ_VarParam*> zeroedUnstated;
  size_t zeroedOver = 0;
  size_t equations = 0, unknowns = 0;  // of the system with every first branch
  // The values at connected ports taken as the unit at the other end states them.
  std::vector<structure::OtherEnd> otherEnd;
  // The zeros took a term away: else the system read is the one stated, checked whole.
  bool folded = false;
  bool square() const { return under.empty() && over.empty(); }
};

// offered, where given, tells the values a user may give (see StructureFindings::unmatched); it is
// asked only where a part is short, once the values of the parts that are not square are known, and
// watching is told them first (the values the report will ask after). closing: what closes the gaps
// of the tables the run has told, read into the rest. zeros: the values the settings leave zero, as
// the divisor check found them, folded into the incidence. firstOnly: where the zeros took a term
// away, the selections after the first that is not square are not checked (whether the system is
// square, and that selection's findings) and no values to give are asked; where they took none, the
// system is the one stated and the check is whole.
StructureFindings checkStructure(
    const std::vector<QZ_ModelType*>& models, const std::function<bool(const QZ_VarParam&)>& offered = {},
    const structure::Closing& closing = {},
    const std::function<void(const std::vector<const QZ_VarParam*>&)>& watching = {},
    const StatedZeros* zeros = nullptr, bool firstOnly = false);

}  // namespace tekmo
