// The vapour submodel's equations, all of them procedure equations: in rigorous mode the enthalpy and
// density routines of the property library (their polymer variants when POLYMERPROP is not "No"), in
// local mode the fit of the local model and its routines reading DSID; the molar weight in every case.
#include "declarations/equations/equations.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/single_phase/props_vapor.h"

using namespace decl;
using M = QZ_PROPS_VAPOR;

const Program& QZ_PROPS_VAPOR::EquationProgram() {
  static const Program program = [] {
    Program p;
    const TextIndex c = p.textIndex();
    const TextIndex s = p.textIndex();
    auto m = [](auto property) { return arg(member(property)); };
    const ProcArg Y = array({over(c, components())}, self<M>().at(&M::Y, c));
    const ProcArg SFLOWC = array({over(s, member(&M::SEGMENTS).set())}, self<M>().at(&M::SFLOWC, s));

    p.when(!equals(member(&M::PROPMODE), "Rigorous"),
           [&] {
             p.procedure(call<QZProc_PVAPOR_PAR>("Loc_vapor_par", 1, 355510400,
                                                 {m(&M::T), m(&M::P), Y, m(&M::DSID)}, 1));
             p.procedure(call<QZProc_PENTH_MOL_VAPL>("Loc_enth_mol_vap", 1, 355510848,
                                                     {m(&M::T), m(&M::P), Y, m(&M::DSID), m(&M::H)}));
             p.procedure(call<QZProc_PDENS_MOL_VAPL>("Loc_dens_mol_vap", 1, 355514432,
                                                     {m(&M::T), m(&M::P), m(&M::DSID), m(&M::RHO)}));
           })
        .elseIf(equals(member(&M::POLYMERPROP), "No"),
                [&] {
                  p.procedure(call<QZProc_PENTH_MOL_VAP>("Rig_enth_mol_vap", 1, 355507600,
                                                         {m(&M::T), m(&M::P), Y, m(&M::H)}));
                  p.procedure(call<QZProc_PDENS_MOL_VAP>("Rig_dens_mol_vap", 1, 355503008,
                                                         {m(&M::T), m(&M::P), Y, m(&M::RHO)}));
                })
        .otherwise([&] {
          p.procedure(call<QZProc_PENTH_MOL_VAPP>(
              "QZ_Eqn3", 1, 355503232,
              {m(&M::T), m(&M::P), Y, m(&M::ZMOMC), SFLOWC, m(&M::SMOMC), m(&M::H)}));
          p.procedure(call<QZProc_PDENS_MOL_VAPP>(
              "QZ_Eqn4", 1, 355504576,
              {m(&M::T), m(&M::P), Y, m(&M::ZMOMC), SFLOWC, m(&M::SMOMC), m(&M::RHO)}));
        });
    p.procedure(call<QZProc_PMOLWEIGHT>("Rig_molweight", 2, 355512080, {Y, m(&M::MW)}));
    return p;
  }();
  return program;
}
