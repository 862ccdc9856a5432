// The checks of a third of the phase-property procedure classes (see phase_property_class_checks.h).
#include "tests/procedures/phase_property_class_checks.h"

CLASS_CHECKS(, QZProc_PENTH_MOL_VAPP)
CLASS_CHECKS(, QZProc_PENTH_MOL_VAPL)
CLASS_CHECKS(, QZProc_PDENS_MOL_LIQ)
CLASS_CHECKS(, QZProc_PDENS_MASS_LIQL)
CLASS_CHECKS(, QZProc_PENTH_MOL_WAT)
CLASS_CHECKS(, QZProc_PDENS_MASS_WATL)
CLASS_CHECKS(, QZProc_PKLWVALUEL)
CLASS_CHECKS(, QZProc_PKLLVALUESL)
CLASS_CHECKS(, QZProc_PLIQUID_PAR)
