// The one instantiation of every two-phase flash procedure class's call-site operations.
#include "models/properties/flash2/two_phase_flash_procedure_sites.h"

#define QZ_PROCEDURE(NAME, ...) template struct decl::SiteOps<QZProc_##NAME>;
#include "procedures/two_phase_flash_procedures.def"
#undef QZ_PROCEDURE
