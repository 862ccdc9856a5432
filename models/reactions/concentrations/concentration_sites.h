// The procedure classes the concentration and equilibrium models call, as call sites: the property
// classes' operations are instantiated once, in concentration_sites.cpp; the solution-mode class's
// with the reactor's.
#pragma once
#include "declarations/equations/procedure_call.h"
#include "procedures/rate_property_procedures.h"
#include "procedures/reactor_procedures.h"

extern template struct decl::SiteOps<QZProc_PPOW>;
extern template struct decl::SiteOps<QZProc_PACT_COEFF_LIQ>;
extern template struct decl::SiteOps<QZProc_PFUGA_LIQ>;
extern template struct decl::SiteOps<QZProc_PFUGA_VAP>;
extern template struct decl::SiteOps<QZProc_PSOLMODE>;
