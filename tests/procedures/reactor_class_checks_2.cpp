// The checks of a third of the reactor procedure classes (see reactor_class_checks.h).
#include "tests/procedures/reactor_class_checks.h"

CLASS_CHECKS(, QZProc_PCOPY1)
CLASS_CHECKS(, QZProc_PDIVIDE)
CLASS_CHECKS(, QZProc_PL12CHAIRX)
CLASS_CHECKS(, QZProc_PLMTD)
CLASS_CHECKS(, QZProc_PMOLWEIGHTS_SEG)
CLASS_CHECKS(, QZProc_PREACTIONPIO_MOL)
CLASS_CHECKS(, QZProc_PSOLMODE)
CLASS_CHECKS(, QZProc_PVTVOL)
