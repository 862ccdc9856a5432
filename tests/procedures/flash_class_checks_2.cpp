// The checks of a third of the flash procedure classes (see flash_class_checks.h).
#include "tests/procedures/flash_class_checks.h"

CLASS_CHECKS(, QZProc_PFLASH3P_MOL)
CLASS_CHECKS(, QZProc_PFLASH3PHKC)
CLASS_CHECKS(, QZProc_PFLASH3PVP)
CLASS_CHECKS(, QZProc_PKVALUESP_MOL)
CLASS_CHECKS(, QZProc_PYKXP)
CLASS_CHECKS(, QZProc_PYKX_MURPHREEL)
CLASS_CHECKS(, QZProc_PFLASH3PH)
CLASS_CHECKS(, QZProc_PKVALUES_WAT)
CLASS_CHECKS(, QZProc_PFLASH3KC_PAR)
