// The checks of a third of the phase-property procedure classes (see phase_property_class_checks.h).
#include "tests/procedures/phase_property_class_checks.h"

CLASS_CHECKS(, QZProc_PENTH_MOL_VAP)
CLASS_CHECKS(, QZProc_PDENS_MOL_VAPP)
CLASS_CHECKS(, QZProc_PVAPOR_PAR)
CLASS_CHECKS(, QZProc_PENTH_MOL_LIQ)
CLASS_CHECKS(, QZProc_PENTH_MOL_LIQL)
CLASS_CHECKS(, QZProc_PDENS_MOL_WAT)
CLASS_CHECKS(, QZProc_PKLWVALUES)
CLASS_CHECKS(, QZProc_PPHASEFAC)
CLASS_CHECKS(, QZProc_PKLLVALUESP_MOL)
