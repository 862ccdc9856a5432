// The checks of a third of the flash procedure classes (see flash_class_checks.h).
#include "tests/procedures/flash_class_checks.h"

CLASS_CHECKS(, QZProc_PFLASH3TVKC)
CLASS_CHECKS(, QZProc_PFLASH3PHP)
CLASS_CHECKS(, QZProc_PKVALUES)
CLASS_CHECKS(, QZProc_PYKX)
CLASS_CHECKS(, QZProc_PYKX_WAT)
CLASS_CHECKS(, QZProc_PYKX_MURPHREE_WAT)
CLASS_CHECKS(, QZProc_PFLASH3PV)
CLASS_CHECKS(, QZProc_PKVALUESP_WAT)
CLASS_CHECKS(, QZProc_PFLASH2W_PAR)
