// The procedure classes of the rate models and their property submodels (QZProc_PPOW ...
// QZProc_PKEQ_ELEC), one per row of rate_property_procedures.def.
#pragma once
#include "procedures/procedure_class.h"

#define QZ_PROCEDURE QZ_PROCEDURE_CLASS
#include "procedures/rate_property_procedures.def"
#undef QZ_PROCEDURE
