// The rate-property procedure classes as call sites of the rate models' equation files. What
// constructs and drives each class (decl::SiteOps) is instantiated once, in rate_property_sites.cpp.
#pragma once
#include "declarations/equations/procedure_call.h"
#include "procedures/rate_property_procedures.h"

#define QZ_PROCEDURE(NAME, ...) extern template struct decl::SiteOps<QZProc_##NAME>;
#include "procedures/rate_property_procedures.def"
#undef QZ_PROCEDURE
