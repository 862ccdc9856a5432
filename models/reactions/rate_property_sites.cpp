// The one instantiation of every rate-property procedure class's call-site operations.
#include "models/reactions/rate_property_sites.h"

#define QZ_PROCEDURE(NAME, ...) template struct decl::SiteOps<QZProc_##NAME>;
#include "procedures/rate_property_procedures.def"
#undef QZ_PROCEDURE
