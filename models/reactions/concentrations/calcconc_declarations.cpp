// The concentration copy's equations: for every concentration type k of the configuration, the
// density, mole fractions and molar weight of the holder's phase that type k names, copied into the
// holder's converter DRVFORCE(k). A phase the holder does not have leaves its copies unstated (the
// host records each missing element).
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/utilities/calcconc.h"
#include "models/reactions/utilities/mf2conc.h"

namespace {

using namespace decl;

}  // namespace

const Program& QZ_CALCCONC::EquationProgram() {
  using M = QZ_CALCCONC;
  using Cfg = QZ_KOBRXNBASECFG;
  static const Program program = [] {
    Program p;
    const IntIndex k = p.intIndex();
    const TextIndex i = p.textIndex();
    const auto cfg = member(&M::IRXNCFG).structure();
    const auto phase = cfg.at(&Cfg::ACTIVECONCTYPE, k, 1);
    const auto converter = external(&M::DRVFORCE).at(k);
    p.loop(over(k, (cfg->*&Cfg::CONCTYPESET).set()), [&] {
      p.eq("QZ_Eqn1", 44, converter->*&QZ_MF2CONC::RHO - external(&M::RHO).at(phase));
      p.loop(over(i, components()),
             [&] { p.eq("QZ_Eqn2", 44, converter.at(&QZ_MF2CONC::Z, i) - external(&M::Z).at(phase, i)); });
      p.eq("QZ_Eqn3", 44, converter->*&QZ_MF2CONC::MW - external(&M::MW).at(phase));
    });
    return p;
  }();
  return program;
}
