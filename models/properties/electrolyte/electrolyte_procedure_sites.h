// The electrolyte procedure classes as call sites of the electrolyte flash's equation files. What
// constructs and drives each class (decl::SiteOps) is instantiated once, in
// electrolyte_procedure_sites.cpp; an equation file that includes this header calls
// decl::call<QZProc_...> and instantiates none of it again.
#pragma once
#include "declarations/equations/procedure_call.h"
#include "procedures/electrolyte_procedures.h"

#define QZ_PROCEDURE(NAME, ...) extern template struct decl::SiteOps<QZProc_##NAME>;
#include "procedures/electrolyte_procedures.def"
#undef QZ_PROCEDURE
