// The procedure classes of the two-phase flash submodel (QZProc_PFLASH ... QZProc_PFLASH2_PAR), one per
// row of two_phase_flash_procedures.def.
#pragma once
#include "procedures/procedure_class.h"

#define QZ_PROCEDURE QZ_PROCEDURE_CLASS
#include "procedures/two_phase_flash_procedures.def"
#undef QZ_PROCEDURE
