// The procedure classes of the phase-property submodels (QZProc_PENTH_MOL_VAP ... QZProc_PLIQUID_PAR),
// one per row of phase_property_procedures.def.
#pragma once
#include "procedures/procedure_class.h"

#define QZ_PROCEDURE QZ_PROCEDURE_CLASS
#include "procedures/phase_property_procedures.def"
#undef QZ_PROCEDURE
