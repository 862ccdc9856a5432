// The reactor's procedure classes as call sites of its equation files. What constructs and drives
// each class (decl::SiteOps) is instantiated once, in procedure_sites.cpp; an equation file that
// includes this header calls decl::call<QZProc_...> and instantiates none of it again.
#pragma once
#include "declarations/equations/procedure_call.h"
#include "procedures/reactor_procedures.h"

#define QZ_PROCEDURE(NAME, ...) extern template struct decl::SiteOps<QZProc_##NAME>;
#include "procedures/reactor_procedures.def"
#undef QZ_PROCEDURE
