// The checks of a third of the flash procedure classes (see flash_class_checks.h).
#include "tests/procedures/flash_class_checks.h"

CLASS_CHECKS(, QZProc_PFLASH3KC)
CLASS_CHECKS(, QZProc_PFLASH3TVP)
CLASS_CHECKS(, QZProc_PFLASH3PVKC)
CLASS_CHECKS(, QZProc_PKVALUESL)
CLASS_CHECKS(, QZProc_PYKXL)
CLASS_CHECKS(, QZProc_PYKX_MURPHREE)
CLASS_CHECKS(, QZProc_PFLASH3)
CLASS_CHECKS(, QZProc_PFLASH3TV)
CLASS_CHECKS(, QZProc_PKVALUES_WATL)
