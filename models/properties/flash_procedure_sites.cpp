// The one instantiation of every flash procedure class's call-site operations.
#include "models/properties/flash_procedure_sites.h"

#define QZ_PROCEDURE(NAME, ...) template struct decl::SiteOps<QZProc_##NAME>;
#include "procedures/flash_procedures.def"
#undef QZ_PROCEDURE
