// Procedure call sites of a declaration, bound to a procedure class P. The one argument list drives
// the counting pass of SetUpEquations (an instance on the stack, CountProcedureNonZeros, the nonzeros
// added to m_procNonZeros) and the two passes of JacPattern (an instance on the heap, each pass
// closed by EndArgumentPass, then AddProcedureEquations and Release). The arguments' elements are
// found once per call of the site and handed to every pass.
//
// SiteOps<P> holds what constructs and drives P; a header that lists a table's classes declares it
// `extern template` for each, and one source file instantiates them, so the calling files do not
// instantiate the procedure classes again.
#pragma once
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>

#include "declarations/equations/interpret.h"
#include "host/recorder.h"

namespace decl {

namespace detail {

// The argument list with every element found: per argument its variable, or an array's extents and
// elements in passing order.
struct ResolvedArgs {
  std::vector<QZ_VarParam*> variables;  // scalars and array elements, in argument order
  std::vector<int> extents;             // every array's dimension sizes, in argument order
};

// Finds every element the arguments address; false when one is missing.
bool resolveArguments(const ProcedureSite& site, Context& c, ResolvedArgs& out);
// Registration: keeps what the site found for the emission that follows.
void keepArguments(Frame& f, const ProcedureSite& site, ResolvedArgs&& found);
// Emission: what the registration found at this site, while the tree has not changed since; null
// when the elements are to be found again.
const ResolvedArgs* keptArguments(Frame& f, const ProcedureSite& site);

// One pass over the argument list, in the routine's order.
template <class P>
void passArguments(P& proc, const ProcedureSite& site, Context& c, const ResolvedArgs& found) {
  size_t variable = 0, extent = 0;
  for (const ProcArg& a : site.args) {
    switch (a.kind) {
      case ProcArg::Kind::Variable:
        proc.AddVariableArgument(found.variables[variable++]);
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
        size_t elements = 1;
        for (size_t d = 0; d < a.dims.size(); ++d) {
          const int k = found.extents[extent++];
          proc.AddArrayDimension(k);
          elements *= static_cast<size_t>(k);
        }
        for (size_t e = 0; e < elements; ++e) proc.AddArrayElement(found.variables[variable++]);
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

// A site of a class with the given mode, counting and emitting passes; when checked, the arguments
// must fit a class that takes inputs, then outputs (className names it).
struct SiteKind {
  int mode;
  bool componentList;
  SiteAction count, emit;
  bool checked;
  int inputs, outputs;
  const char* className;
};
ProcedureSite makeSite(std::string_view name, int offset, int32_t id, const ProcArg* begin,
                       const ProcArg* end, int flag, const SiteKind& kind);

}  // namespace detail

template <class P>
struct SiteOps {
  static void count(const ProcedureSite& s, Context& c, Frame& f);
  static void emit(const ProcedureSite& s, Context& c, Frame& f);
};

template <class P>
void SiteOps<P>::count(const ProcedureSite& s, Context& c, Frame& f) {
  detail::ResolvedArgs found;
  if (!detail::resolveArguments(s, c, found)) return;
  auto run = [&](P& proc) {
    detail::passArguments(proc, s, c, found);
    const int64_t nonZeros = proc.CountProcedureNonZeros(f.procedureModel, f.groupBase + s.offset, f.count);
    c.model->m_procNonZeros = detail::addLow32(c.model->m_procNonZeros, nonZeros);
  };
  if constexpr (detail::takesComponentList<P>()) {
    P proc(true, s.mode, &c.model->ComponentList);
    run(proc);
  } else {
    P proc(true, s.mode);
    run(proc);
  }
  if (f.sites) detail::keepArguments(f, s, std::move(found));
}

template <class P>
void SiteOps<P>::emit(const ProcedureSite& s, Context& c, Frame& f) {
  detail::ResolvedArgs resolved;
  const detail::ResolvedArgs* kept = f.sites ? detail::keptArguments(f, s) : nullptr;
  if (!kept && !detail::resolveArguments(s, c, resolved)) return;
  const detail::ResolvedArgs& found = kept ? *kept : resolved;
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
    detail::passArguments(*proc, s, c, found);
    proc->EndArgumentPass();
  }
  const int group = f.groupBase + s.offset;
  if (auto* model = dynamic_cast<QZ_ModelTypeEx*>(c.model))
    proc->AddProcedureEquations(group, s.id, *f.p, *f.q, f.count, model, s.name.c_str(), s.flag);
  else if (auto* structure = dynamic_cast<QZ_StructureTypeEx*>(c.model))
    proc->AddProcedureEquations(group, s.id, *f.p, *f.q, f.count, structure, s.name.c_str(), s.flag);
  proc->Release();
}

// What a site of P is, one constant per class, so that a call builds its site out of line.
template <class P>
constexpr detail::SiteKind siteKind() {
  detail::SiteKind kind{
      P::kSetMode, detail::takesComponentList<P>(), &SiteOps<P>::count, &SiteOps<P>::emit, false, 0, 0,
      nullptr};
  if constexpr (requires { P::kRow.inputs; }) {
    kind.checked = true;
    kind.inputs = P::kRow.inputs;
    kind.outputs = P::kRow.outputs;
    kind.className = P::kRow.className;
  }
  return kind;
}
template <class P>
inline constexpr detail::SiteKind kSiteKind = siteKind<P>();

// A call of procedure class P: the calling equation's name, the group offset, the site identifier,
// the arguments (inputs, then outputs) and the integer handed on with its equations. Arguments that do
// not fit P throw DeclarationError naming the site.
template <class P>
ProcedureSite call(std::string_view name, int offset, int32_t id, std::initializer_list<ProcArg> args,
                   int flag = 0) {
  return detail::makeSite(name, offset, id, args.begin(), args.end(), flag, kSiteKind<P>);
}
template <class P>
ProcedureSite call(std::string_view name, int offset, int32_t id, const std::vector<ProcArg>& args,
                   int flag = 0) {
  return detail::makeSite(name, offset, id, args.data(), args.data() + args.size(), flag, kSiteKind<P>);
}

}  // namespace decl
