// The procedure classes of the user-reaction submodel (QZProc_PRKUSR ... QZProc_PENTH_MOLAR), one per row
// of user_kinetics_procedures.def.
#pragma once
#include "procedures/procedure_class.h"

#define QZ_PROCEDURE QZ_PROCEDURE_CLASS
#include "procedures/user_kinetics_procedures.def"
#undef QZ_PROCEDURE
