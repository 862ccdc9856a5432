// The one instantiation of every reactor procedure class's call-site operations.
#include "models/reactor/equations/procedure_sites.h"

#define QZ_PROCEDURE(NAME, ...) template struct decl::SiteOps<QZProc_##NAME>;
#include "procedures/reactor_procedures.def"
#undef QZ_PROCEDURE
