// The checks of a third of the phase-property procedure classes (see phase_property_class_checks.h).
#include "tests/procedures/phase_property_class_checks.h"

CLASS_CHECKS(, QZProc_PMOLWEIGHT)
CLASS_CHECKS(, QZProc_PDENS_MOL_VAPL)
CLASS_CHECKS(, QZProc_PLWE_PAR)
CLASS_CHECKS(, QZProc_PENTH_MOL_LIQP)
CLASS_CHECKS(, QZProc_PMOLWEIGHTL)
CLASS_CHECKS(, QZProc_PENTH_MOL_WATL)
CLASS_CHECKS(, QZProc_PKLWVALUESP)
CLASS_CHECKS(, QZProc_PKLLVALUES)
CLASS_CHECKS(, QZProc_PLLEKC_PAR)
