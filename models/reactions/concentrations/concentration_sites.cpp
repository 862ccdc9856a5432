// The one instantiation of the property classes' call-site operations for these models.
#include "models/reactions/concentrations/concentration_sites.h"

template struct decl::SiteOps<QZProc_PPOW>;
template struct decl::SiteOps<QZProc_PACT_COEFF_LIQ>;
template struct decl::SiteOps<QZProc_PFUGA_LIQ>;
template struct decl::SiteOps<QZProc_PFUGA_VAP>;
