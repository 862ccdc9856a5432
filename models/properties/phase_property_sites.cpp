// The one instantiation of every phase-property procedure class's call-site operations.
#include "models/properties/phase_property_sites.h"

#define QZ_PROCEDURE(NAME, ...) template struct decl::SiteOps<QZProc_##NAME>;
#include "procedures/phase_property_procedures.def"
#undef QZ_PROCEDURE
