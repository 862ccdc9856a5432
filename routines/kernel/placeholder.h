// The placeholder model of a stand-in routine: a smooth, deterministic function of the inputs with
// exact derivatives, different for every routine and output. It stands in for what the real library
// computes until a routine gets its own formulas (a model named in its row of the library's table).
//
//   output r = b_r + S_r + k_r S_r^2,   S_r = sum over input values v of a_rv x_v
//
// a_rv in [-1, 1), b_r in [0, 1) and k_r in [0.01, 0.05) come from a hash of the routine's name, r and
// v. A number enters as itself (an integer converted), a text as a hash of its trimmed characters in
// [0, 1) with no derivative. The pre-call and post-call modes leave everything as it is.
#pragma once
#include "routines/kernel/routine_arguments.h"

namespace qz_routines {

void placeholder(RoutineArguments& arguments);

}  // namespace qz_routines
