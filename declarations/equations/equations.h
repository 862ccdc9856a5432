// Everything a model needs to declare its equations once and state them in SetUpEquations and
// JacPattern.
#pragma once
#include "declarations/equations/conditions.h"
#include "declarations/equations/expr.h"
#include "declarations/equations/frame.h"
#include "declarations/equations/interpret.h"
#include "declarations/equations/procedure_call.h"
#include "declarations/equations/procedure_site.h"
#include "declarations/equations/program.h"
#include "declarations/equations/refs.h"
