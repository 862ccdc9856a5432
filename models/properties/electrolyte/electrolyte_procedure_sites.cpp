// The one instantiation of every electrolyte procedure class's call-site operations.
#include "models/properties/electrolyte/electrolyte_procedure_sites.h"

#define QZ_PROCEDURE(NAME, ...) template struct decl::SiteOps<QZProc_##NAME>;
#include "procedures/electrolyte_procedures.def"
#undef QZ_PROCEDURE
