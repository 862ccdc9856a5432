// The liquid submodel's equations, all in one group: in local mode the fit of the local model and its
// routines reading DSID, which give the mass density; in rigorous mode the property library's
// routines (their polymer variants when POLYMERPROP is not "No"), which give the molar density. One
// explicit link ties the two densities by the molar weight in every case.
#include "declarations/equations/equations.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/single_phase/props_liquid.h"

using namespace decl;
using M = QZ_PROPS_LIQUID;

const Program& QZ_PROPS_LIQUID::EquationProgram() {
  static const Program program = [] {
    Program p;
    const TextIndex c = p.textIndex();
    const TextIndex s = p.textIndex();
    constexpr int group = 3;
    auto m = [](auto property) { return arg(member(property)); };
    const ProcArg X = array({over(c, components())}, self<M>().at(&M::X, c));
    const ProcArg SFLOWC = array({over(s, member(&M::SEGMENTS).set())}, self<M>().at(&M::SFLOWC, s));
    const int liquid = 1;  // the liquid's number for the local routines: the only one
    auto densityLink = [&](const char* name) {
      p.eq(name, group, member(&M::RHOM) / member(&M::MW) - member(&M::RHO));
    };
    auto rigorousMolarWeight = [&] {
      p.procedure(call<QZProc_PMOLWEIGHT>("Rig_molweight", group, 355498304, {X, m(&M::MW)}));
    };

    p.when(
         !equals(member(&M::PROPMODE), "Rigorous"),
         [&] {
           p.procedure(call<QZProc_PLIQUID_PAR>("Loc_Params", group, 355497408,
                                                {m(&M::T), m(&M::P), X, m(&M::DSID)}, 1));
           p.procedure(call<QZProc_PENTH_MOL_LIQL>("Loc_enth_mol_liq", group, 355497744,
                                                   {m(&M::T), X, m(&M::DSID), constant(liquid), m(&M::H)}));
           p.procedure(call<QZProc_PDENS_MASS_LIQL>("Loc_dens_mass_liq", group, 355497856,
                                                    {m(&M::T), m(&M::DSID), constant(liquid), m(&M::RHOM)}));
           p.procedure(
               call<QZProc_PMOLWEIGHTL>("Loc_molweight", group, 355498976, {X, m(&M::DSID), m(&M::MW)}));
           densityLink("Loc_dens_mol_liq");
         })
        .elseIf(equals(member(&M::POLYMERPROP), "No"),
                [&] {
                  p.procedure(call<QZProc_PENTH_MOL_LIQ>("Rig_enth_mol_liq", group, 355496960,
                                                         {m(&M::T), m(&M::P), X, m(&M::H)}));
                  p.procedure(call<QZProc_PDENS_MOL_LIQ>("Rig_dens_mol_liq", group, 355497184,
                                                         {m(&M::T), m(&M::P), X, m(&M::RHO)}));
                  rigorousMolarWeight();
                  densityLink("Rig_dens_mass_liq");
                })
        .otherwise([&] {
          p.procedure(call<QZProc_PENTH_MOL_LIQP>(
              "QZ_Eqn3", group, 355497296,
              {m(&M::T), m(&M::P), X, m(&M::ZMOMC), SFLOWC, m(&M::SMOMC), m(&M::H)}));
          p.procedure(call<QZProc_PDENS_MOL_LIQP>(
              "QZ_Eqn4", group, 355498192,
              {m(&M::T), m(&M::P), X, m(&M::ZMOMC), SFLOWC, m(&M::SMOMC), m(&M::RHO)}));
          rigorousMolarWeight();
          densityLink("Rig_dens_mass_liq");
        });
    return p;
  }();
  return program;
}
