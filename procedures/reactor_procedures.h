// The procedure classes of the reactor and its submodels (QZProc_PCHAIRX ... QZProc_PWETAREAVES), one
// per row of reactor_procedures.def.
#pragma once
#include "procedures/procedure_class.h"

#define QZ_PROCEDURE QZ_PROCEDURE_CLASS
#include "procedures/reactor_procedures.def"
#undef QZ_PROCEDURE
