// Procedure call sites of a declaration, bound to a procedure class P. The one argument list drives
// the counting pass of SetUpEquations (an instance on the stack, CountProcedureNonZeros, the nonzeros
// added to m_procNonZeros) and the two passes of JacPattern (an instance on the heap, each pass
// closed by EndArgumentPass, then AddProcedureEquations and Release).
#pragma once
#include <memory>
#include <new>
#include <type_traits>

#include "host/recorder.h"
#include "models/equations/interpret.h"

namespace decl {

namespace detail {

// Every element the arguments address exists now.
bool argumentsExist(const ProcedureSite& site, Context& c);

// One pass over the argument list, in the routine's order.
template <class P>
void passArguments(P& proc, const ProcedureSite& site, Context& c) {
  for (const ProcArg& a : site.args) {
    switch (a.kind) {
      case ProcArg::Kind::Variable:
        proc.AddVariableArgument(a.variable(c));
        break;
      case ProcArg::Kind::Real:
        proc.AddConstantArgument(a.real);
        break;
      case ProcArg::Kind::Integer:
        proc.AddConstantArgument(a.integer);
        break;
      case ProcArg::Kind::Text:
        proc.AddConstantArgument(a.text);
        break;
      case ProcArg::Kind::TextOfIndex:
        proc.AddConstantArgument(static_cast<QZ_StringSetIter&>(c.iterator(a.slot)));
        break;
      case ProcArg::Kind::Array: {
        proc.BeginArrayArgument();
        std::vector<std::unique_ptr<SlotIterator>> dims;
        for (const LoopSpec& d : a.dims) {
          dims.push_back(std::make_unique<SlotIterator>(c, d));
          proc.AddArrayDimension(dims.back()->Elements());
        }
        // The first index varies fastest: the last dimension is the outermost loop, and every inner
        // iterator starts again for each step of the one outside it.
        std::function<void(int)> elements = [&](int k) {
          if (k < 0) {
            proc.AddArrayElement(a.variable(c));
            return;
          }
          dims[static_cast<size_t>(k)]->Reset();
          while (dims[static_cast<size_t>(k)]->Next()) elements(k - 1);
        };
        elements(static_cast<int>(dims.size()) - 1);
        break;
      }
    }
  }
}

template <class P>
constexpr bool takesComponentList() {
  return std::is_constructible_v<P, bool, int, QZ_COMPONENTLISTNAME*>;
}

inline int32_t addLow32(int32_t total, int64_t more) {
  return static_cast<int32_t>(static_cast<uint32_t>(total) + static_cast<uint32_t>(more));
}

}  // namespace detail

// A call of procedure class P: the calling equation's name, the group offset, the site identifier,
// the arguments (inputs, then outputs) and the integer handed on with its equations.
template <class P>
ProcedureSite call(std::string name, int offset, int32_t id, std::vector<ProcArg> args, int flag = 0) {
  ProcedureSite site;
  site.name = std::move(name);
  site.offset = offset;
  site.id = id;
  site.flag = flag;
  site.mode = P::kSetMode;
  site.componentList = detail::takesComponentList<P>();
  site.args = std::move(args);

  site.count = [](const ProcedureSite& s, Context& c, Frame& f) {
    if (!detail::argumentsExist(s, c)) return;
    auto count = [&](P& proc) {
      detail::passArguments(proc, s, c);
      const int64_t nonZeros = proc.CountProcedureNonZeros(f.procedureModel, f.groupBase + s.offset, f.count);
      c.model->m_procNonZeros = detail::addLow32(c.model->m_procNonZeros, nonZeros);
    };
    if constexpr (detail::takesComponentList<P>()) {
      P proc(true, s.mode, &c.model->ComponentList);
      count(proc);
    } else {
      P proc(true, s.mode);
      count(proc);
    }
  };

  site.emit = [](const ProcedureSite& s, Context& c, Frame& f) {
    if (!detail::argumentsExist(s, c)) return;
    P* proc = nullptr;
    if constexpr (detail::takesComponentList<P>())
      proc = new (std::nothrow) P(false, s.mode, &c.model->ComponentList);
    else
      proc = new (std::nothrow) P(false, s.mode);
    if (!proc) {
      tekmo::recorder().error(s.name, "no memory for the procedure object");
      return;
    }
    for (int pass = 0; pass < 2; ++pass) {
      detail::passArguments(*proc, s, c);
      proc->EndArgumentPass();
    }
    const int group = f.groupBase + s.offset;
    if (auto* model = dynamic_cast<QZ_ModelTypeEx*>(c.model))
      proc->AddProcedureEquations(group, s.id, *f.p, *f.q, f.count, model, s.name.c_str(), s.flag);
    else if (auto* structure = dynamic_cast<QZ_StructureTypeEx*>(c.model))
      proc->AddProcedureEquations(group, s.id, *f.p, *f.q, f.count, structure, s.name.c_str(), s.flag);
    proc->Release();
  };
  return site;
}

}  // namespace decl
