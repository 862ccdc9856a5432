// Everything a model needs to declare its equations once and state them in SetUpEquations and
// JacPattern.
#pragma once
#include "models/equations/conditions.h"
#include "models/equations/expr.h"
#include "models/equations/frame.h"
#include "models/equations/interpret.h"
#include "models/equations/procedure_call.h"
#include "models/equations/procedure_site.h"
#include "models/equations/program.h"
#include "models/equations/refs.h"
