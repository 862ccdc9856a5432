// What the outlet block's two files share, each argument list and tie written once.
#include "models/reactor/equations/outlet_common.h"

#include <string>

#include "models/reactor/equations/procedure_sites.h"

namespace vorta3::reactor_equations {

using namespace decl;

void fractionsFromFeeds(Program& p, int first, TextIndex k, TextIndex j) {
  // The expression is passed as a function so that it is built inside each tie's loop. It runs
  // over j because k already denotes the outlet connection there; the caller must pass two
  // different indices.
  auto feeds = [&] {
    return L46({over(j, connectionSet(&R::IN_F))}, connection(&R::IN_F, j)->*&QZ_MATERIALPORT::AV);
  };
  // The numbers are fixed by position: a first of 500 gives 500, 501 and 502, and a multiport
  // without connections leaves its number unused without shifting the others.
  tieFractions(p, ("QZ_Eqn" + std::to_string(first)).c_str(), &R::OUT_L, k, feeds);
  tieFractions(p, ("QZ_Eqn" + std::to_string(first + 1)).c_str(), &R::OUT_V, k, feeds);
  tieFractions(p, ("QZ_Eqn" + std::to_string(first + 2)).c_str(), &R::OUT_P, k, feeds);
}

ProcedureSite vapourRamp(const char* name, int32_t id) {
  // The arguments are positional, with the fraction and the overflow last. The liquid ramp calls
  // the same procedure with volumes in place of pressures and a different constant before the
  // results.
  return call<QZProc_PCHAIRX>(name, kOutletGroup, id,
                              {constant(1.0), arg(m(&R::P)), arg(global(&R::F_MAX)), arg(global(&R::P_MIN)),
                               arg(global(&R::P_MAX)), arg(global(&R::DEL_PL)), arg(global(&R::DEL_PU)),
                               constant(0), arg(at(&R::AV, "VAPOR")), arg(m(&R::FV_OVER))});
}

ProcedureSite liquidRamp(const char* name, int32_t id, bool capped) {
  // Capping replaces just the measured volume; the limits V_HEEL_LOC and VACT and both results
  // stay the same.
  return call<QZProc_PCHAIRX>(
      name, kOutletGroup, id,
      {constant(1.0), arg(m(capped ? &R::VLDUM : &R::VL)), arg(global(&R::F_MAX)), arg(m(&R::V_HEEL_LOC)),
       arg(m(&R::VACT)), arg(m(&R::DEL_VL_LOC)), arg(m(&R::DEL_VU_LOC)), constant(1),
       arg(at(&R::AV, "LIQUID")), arg(m(&R::FL_OVER))});
}

ProcedureSite liquid1Ramp(const char* name, int32_t id, bool capped) {
  // This liquid's own volume comes first and the other's second. A capped call replaces both, so
  // the two are always on the same basis.
  return call<QZProc_PL12CHAIRX>(
      name, kOutletGroup, id,
      {constant(1.0), arg(m(capped ? &R::VL1DUM : &R::VL1)), arg(m(capped ? &R::VL2DUM : &R::VL2)),
       arg(global(&R::F_MAX)), arg(m(&R::VACT)), arg(m(&R::DEL_VL1)), arg(m(&R::DEL_VU_LOC)),
       arg(m(&R::AV_L1)), arg(m(&R::FL1_OVER))});
}

ProcedureSite liquid2Ramp(const char* name, int32_t id, bool capped) {
  // Mirrors liquid1Ramp with the volumes exchanged. VACT and DEL_VU_LOC are common to both
  // liquids, while the lower width DEL_VL2 is this liquid's own.
  return call<QZProc_PL12CHAIRX>(
      name, kOutletGroup, id,
      {constant(1.0), arg(m(capped ? &R::VL2DUM : &R::VL2)), arg(m(capped ? &R::VL1DUM : &R::VL1)),
       arg(global(&R::F_MAX)), arg(m(&R::VACT)), arg(m(&R::DEL_VL2)), arg(m(&R::DEL_VU_LOC)),
       arg(m(&R::AV_L2)), arg(m(&R::FL2_OVER))});
}

ProcedureSite pressureDropRamp(const char* name, int32_t id) {
  return call<QZProc_PMINRAMP>(
      name, kOutletGroup, id,
      {arg(m(&R::P_DROPR)), arg(m(&R::P)), arg(global(&R::P_MIN)), arg(m(&R::P_DROP))});
}

}  // namespace vorta3::reactor_equations
