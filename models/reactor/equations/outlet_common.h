// What the two files of the reactor's outlet block (group 294) share: the procedure calls (the
// fraction-and-overflow ramps of the vapour, the liquid and each of two liquids, on the held volume
// or, under disengagement, on its capped stand-in, and the pressure-drop ramp; each takes its calling
// equation's name and the identifier of its site) and the tie of outlet connections' fractions.
#pragma once
#include <cstdint>
#include <functional>

#include "declarations/equations/procedure_site.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

// X.Connection(k).AV - value for every connection of the multiport, when it has any.
template <class P>
void tieFractions(decl::Program& p, const char* name, P R::*port, decl::TextIndex k,
                  const std::function<decl::Expr()>& value) {
  p.when(decl::notEmpty(connectionSet(port)), [&] {
    p.loop(decl::over(k, connectionSet(port)),
           [&] { p.eq(name, 294, connection(port, k)->*&QZ_MATERIALPORT::AV - value()); });
  });
}

// While initialising: the connections of OUT_L, OUT_V and OUT_P, in this order, take the largest
// feed fraction (QZ_Eqn<first> to QZ_Eqn<first + 2>).
void fractionsFromFeeds(decl::Program& p, int first, decl::TextIndex k, decl::TextIndex j);

// The vapour's fraction AV("VAPOR") and vent flow from the pressure.
decl::ProcedureSite vapourRamp(const char* name, int32_t id);
// The liquid's fraction AV("LIQUID") and overflow from VL, or from VLDUM when capped.
decl::ProcedureSite liquidRamp(const char* name, int32_t id, bool capped = false);
// Liquid 1's (or liquid 2's) fraction and overflow from its own volume and the other's.
decl::ProcedureSite liquid1Ramp(const char* name, int32_t id, bool capped = false);
decl::ProcedureSite liquid2Ramp(const char* name, int32_t id, bool capped = false);
// The pressure drop from the specified one, the pressure and the lower pressure limit.
decl::ProcedureSite pressureDropRamp(const char* name, int32_t id);

}  // namespace vorta3::reactor_equations
