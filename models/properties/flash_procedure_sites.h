// The flash procedure classes as call sites of the submodels' equation files. What constructs and
// drives each class (decl::SiteOps) is instantiated once, in flash_procedure_sites.cpp; an equation
// file that includes this header calls decl::call<QZProc_...> and instantiates none of it again.
#pragma once
#include "declarations/equations/procedure_call.h"
#include "procedures/flash_procedures.h"

#define QZ_PROCEDURE(NAME, ...) extern template struct decl::SiteOps<QZProc_##NAME>;
#include "procedures/flash_procedures.def"
#undef QZ_PROCEDURE
