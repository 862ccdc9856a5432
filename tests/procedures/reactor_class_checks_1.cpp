// The checks of a third of the reactor procedure classes (see reactor_class_checks.h).
#include "tests/procedures/reactor_class_checks.h"

CLASS_CHECKS(, QZProc_PCHAIRX)
CLASS_CHECKS(, QZProc_PDENS_MOL_VAP)
CLASS_CHECKS(, QZProc_PFLASHTVP)
CLASS_CHECKS(, QZProc_PLIMIT)
CLASS_CHECKS(, QZProc_PMOLWEIGHTS)
CLASS_CHECKS(, QZProc_PRAMP)
CLASS_CHECKS(, QZProc_PREACTIONP_MOL)
CLASS_CHECKS(, QZProc_PTRUECMP2)
