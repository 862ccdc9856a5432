// The procedure classes of the electrolyte flash (QZProc_PDENS_MOL_SOL_PK ... QZProc_PSALTRESID), one per
// row of electrolyte_procedures.def.
#pragma once
#include "procedures/procedure_class.h"

#define QZ_PROCEDURE QZ_PROCEDURE_CLASS
#include "procedures/electrolyte_procedures.def"
#undef QZ_PROCEDURE
