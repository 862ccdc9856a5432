// The checks of the reactor procedure classes, declared here and compiled in
// reactor_class_checks_1.cpp .. _3.cpp, a third of the classes each (see CLASS_CHECKS). A class added to
// the table gets its line in one of those files.
#pragma once
#include "procedures/reactor_procedures.h"
#include "tests/procedures/class_facts.h"

#define QZ_PROCEDURE(NAME, ...) CLASS_CHECKS(extern, QZProc_##NAME)
#include "procedures/reactor_procedures.def"
#undef QZ_PROCEDURE
