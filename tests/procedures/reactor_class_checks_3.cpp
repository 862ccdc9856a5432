// The checks of a third of the reactor procedure classes (see reactor_class_checks.h).
#include "tests/procedures/reactor_class_checks.h"

CLASS_CHECKS(, QZProc_PDENS_MOL_LIQP)
CLASS_CHECKS(, QZProc_PFLASHTV)
CLASS_CHECKS(, QZProc_PLEVVES)
CLASS_CHECKS(, QZProc_PMINRAMP)
CLASS_CHECKS(, QZProc_PQSPEC)
CLASS_CHECKS(, QZProc_PREACTIONPZN_MOL)
CLASS_CHECKS(, QZProc_PSURF_TENS)
CLASS_CHECKS(, QZProc_PWETAREAVES)
