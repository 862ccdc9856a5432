// The procedure classes of the flash submodels (QZProc_PFLASH3KC ... QZProc_PFLASH2W_PAR), one per row
// of flash_procedures.def.
#pragma once
#include "procedures/procedure_class.h"

#define QZ_PROCEDURE QZ_PROCEDURE_CLASS
#include "procedures/flash_procedures.def"
#undef QZ_PROCEDURE
