/*
 * Builds the argument lists and call sites that the counting and emitting passes run later.
 * Arguments are checked here, while the declaration is written, so a misfit is reported with the
 * site's name before any pass runs.
 */
#include <string>

#include "declarations/equations/arena.h"
#include "declarations/equations/procedure_call.h"

namespace decl {

ProcArg arrayArgument(Resolve element, bool solverVariable, const Slots& elementReads, const LoopSpec* begin,
                      const LoopSpec* end) {
  ProcArg a;
  a.kind = ProcArg::Kind::Array;
  a.variable = element;
  a.solverVariable = solverVariable;
  Slots bound;
  // All dimensions are gathered before any reads are worked out, so a set that reads another
  // dimension's index does not count as reading an outside loop. With dims on slots 2 and 3 and an
  // element reading 1, 2 and 3, only 1 remains.
  for (const LoopSpec* d = begin; d != end; ++d) bound += Slots(d->slot);
  for (const LoopSpec* d = begin; d != end; ++d) a.reads += d->set.slots().without(bound);
  a.reads += elementReads.without(bound);
  const auto count = static_cast<size_t>(end - begin);
  // The caller's range may be a temporary initializer list, and the span in the argument needs
  // storage that outlasts it.
  auto* dims = static_cast<LoopSpec*>(arena::allocate(sizeof(LoopSpec) * count, alignof(LoopSpec)));
  for (size_t d = 0; d < count; ++d) ::new (dims + d) LoopSpec(begin[d]);
  a.dims = {dims, count};
  return a;
}

namespace detail {

namespace {

// Throws unless the arguments fit a class that takes inputs, then outputs: as many as it takes, and a
// variable at every output.
void checkArguments(const ProcedureSite& site, int inputCount, int outputCount, const char* className) {
  const auto inputs = static_cast<size_t>(inputCount);
  const size_t total = inputs + static_cast<size_t>(outputCount);
  if (site.args.size() != total)
    throw DeclarationError(site.name + ": " + className + " takes " + std::to_string(total) +
                           " arguments, not " + std::to_string(site.args.size()));
  // With 3 inputs and 2 outputs, indices 3 and 4 are tested and reported as arguments 4 and 5. An
  // array counts as one argument whatever its size.
  for (size_t i = inputs; i < total; ++i) {
    const ProcArg& a = site.args[i];
    const bool variable =
        (a.kind == ProcArg::Kind::Variable || a.kind == ProcArg::Kind::Array) && a.solverVariable;
    if (!variable)
      throw DeclarationError(site.name + ": argument " + std::to_string(i + 1) + " is an output of " +
                             className + " and must be a variable");
  }
}

}  // namespace

ProcedureSite makeSite(std::string_view name, int offset, int32_t id, const ProcArg* begin,
                       const ProcArg* end, int flag, const SiteKind& kind) {
  ProcedureSite site;
  site.name = name;
  site.offset = offset;
  site.id = id;
  site.flag = flag;
  site.mode = kind.mode;
  site.componentList = kind.componentList;
  site.args.assign(begin, end);
  // Runs after the name and arguments are filled in, as the check reads both from the site.
  if (kind.checked) checkArguments(site, kind.inputs, kind.outputs, kind.className);
  site.count = kind.count;
  site.emit = kind.emit;
  return site;
}

}  // namespace detail
}  // namespace decl
