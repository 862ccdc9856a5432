// The phase-property procedure classes as call sites of the submodels' equation files. What constructs
// and drives each class (decl::SiteOps) is instantiated once, in phase_property_sites.cpp; an equation
// file that includes this header calls decl::call<QZProc_...> and instantiates none of it again. The
// classes the reactor's table holds (QZProc_PDENS_MOL_VAP, QZProc_PDENS_MOL_LIQP) come with it.
#pragma once
#include "declarations/equations/procedure_call.h"
#include "models/reactor/equations/procedure_sites.h"
#include "procedures/phase_property_procedures.h"

#define QZ_PROCEDURE(NAME, ...) extern template struct decl::SiteOps<QZProc_##NAME>;
#include "procedures/phase_property_procedures.def"
#undef QZ_PROCEDURE
