// Links of the reactor's state to each reaction configuration's configuration and reaction models,
// phase by phase as the phase case and the configuration's active phases call for; the quantities
// each custom reaction's rate model asks for; the total outlet flow and the true-component
// calculations of the liquids.
#include "declarations/equations/registration_reports.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/configuration/kobrxndistunion.h"
#include "models/reactions/configuration/kobrxnmodel.h"
#include "models/reactions/configuration/kobrxnparamunion.h"
#include "models/reactions/custom/customrxnparam.h"
#include "models/reactions/custom/customrxnrate.h"
#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

using Model = QZ_KOBRXNMODEL;
using Flags = QZ_CUSTOMRXNPARAM;
using Rate = QZ_CUSTOMRXNRATE;

// The names of one phase's density, composition and holdup links.
struct PhaseLinks {
  const char* density;
  const char* composition;
  const char* holdup;
};

// Relies on r being bound by the caller's loop over configurations. The phase case decides which
// phases are offered, and the configuration's active phases decide which of those are linked.
void phaseLinks(Program& p, IntIndex r, TextIndex c) {
  const auto model = at(&R::IRXNMODEL, r);
  const SetSource active = (at(&R::IRXNCFG, r).structure()->*&QZ_KOBRXNBASECFG::ACTIVEPHASE).set();
  const Expr V = m(&R::V);
  // Each phase name the case knows is tested by itself against the configuration's active phases.
  auto phase = [&](const char* name, Expr density, auto composition, Expr holdup, PhaseLinks links) {
    // An inactive phase is skipped as a whole: density, composition and holdup are stated together
    // or not at all.
    p.when(contains(active, name), [&] {
      p.eq(links.density, 313, model.at(&Model::RHO, name) - density);
      // The composition is a callable because it reads the fraction of c, which this loop binds.
      p.loop(over(c, components()),
             [&] { p.eq(links.composition, 313, model.at(&Model::Z, name, c) - composition()); });
      // The holdup is a fraction of the reactor volume, not a volume; customLinks hands over the
      // volumes themselves.
      p.eq(links.holdup, 313, model.at(&Model::HOLDUP, name) - holdup);
    });
  };
  auto Z = [&] { return Expr(at(&R::Z, c)); };
  auto X = [&] { return Expr(at(&R::X, c)); };
  auto X1 = [&] { return Expr(at(&R::X1, c)); };
  auto X2 = [&] { return Expr(at(&R::X2, c)); };
  auto Y = [&] { return Expr(at(&R::Y, c)); };
  const Expr RHOV = m(&R::RHOV), RHOL = m(&R::RHOL), RHOL1 = m(&R::RHOL1), RHOL2 = m(&R::RHOL2);
  const Expr VV = m(&R::VV), VL = m(&R::VL), VL1 = m(&R::VL1), VL2 = m(&R::VL2);
  // Beside a vapour the liquid holdups are bounded by the integer 1.
  auto bounded = [&](Expr volume) { return min(volume / V, 1); };

  p.when(is(&R::VALIDPHASES, "Vapor-Only"),
         [&] {
           // The vapour is the whole content here, so the overall composition Z stands for it.
           phase("Vapor", RHOV, Z, VV / V, {"QZ_Eqn488", "QZ_Eqn489", "QZ_Eqn490"});
         })
      .elseIf(is(&R::VALIDPHASES, "Liquid-Only"),
              [&] {
                // One liquid: its liquid-1 phase is the same liquid.
                phase("Liquid", RHOL, Z, VL / V, {"QZ_Eqn491", "QZ_Eqn492", "QZ_Eqn493"});
                phase("Liquid1", RHOL, Z, VL / V, {"QZ_Eqn494", "QZ_Eqn495", "QZ_Eqn496"});
              })
      .elseIf(oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid"}),
              [&] {
                // "Liquid" stands for both liquids together, beside the separate entries for each.
                // A configuration that lists "Liquid" and "Liquid2" as active gets both sets of
                // links.
                phase("Liquid", RHOL, X, VL / V, {"QZ_Eqn497", "QZ_Eqn498", "QZ_Eqn499"});
                phase("Liquid1", RHOL1, X1, VL1 / V, {"QZ_Eqn500", "QZ_Eqn501", "QZ_Eqn502"});
                phase("Liquid2", RHOL2, X2, VL2 / V, {"QZ_Eqn503", "QZ_Eqn504", "QZ_Eqn505"});
              })
      .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid"),
              [&] {
                phase("Vapor", RHOV, Y, VV / V, {"QZ_Eqn506", "QZ_Eqn507", "QZ_Eqn508"});
                phase("Liquid", RHOL, X, bounded(VL), {"QZ_Eqn509", "QZ_Eqn510", "QZ_Eqn511"});
                // With one liquid, "Liquid1" repeats the values of "Liquid", so a configuration
                // written for liquid 1 still works in this case. "Liquid2" gets no link here.
                phase("Liquid1", RHOL, X, bounded(VL), {"QZ_Eqn512", "QZ_Eqn513", "QZ_Eqn514"});
              })
      .elseIf(oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}), [&] {
        // Up to four phases can be linked at once, each tested separately. The vapour holdup is
        // passed without the cap the liquids get.
        phase("Vapor", RHOV, Y, VV / V, {"QZ_Eqn515", "QZ_Eqn516", "QZ_Eqn517"});
        phase("Liquid", RHOL, X, bounded(VL), {"QZ_Eqn518", "QZ_Eqn519", "QZ_Eqn520"});
        phase("Liquid1", RHOL1, X1, bounded(VL1), {"QZ_Eqn521", "QZ_Eqn522", "QZ_Eqn523"});
        phase("Liquid2", RHOL2, X2, bounded(VL2), {"QZ_Eqn524", "QZ_Eqn525", "QZ_Eqn526"});
      });
}

// The links of one custom reaction j: what its parameters ask for, phase by phase, read anew in
// every pass.
void customLinks(Program& p, IntIndex r, TextIndex j, TextIndex c) {
  const auto configuration = at(&R::IRXNCFG, r).structure();
  // Flags and rate are reached with the same r and j, one through the configuration and one
  // through the model, so a reaction's requests are answered in its own rate model.
  const auto flags = configuration.at(&QZ_KOBRXNCFG::RXNPARAM, j).at(&QZ_KOBRXNPARAMUNION::CUSTOM, 1);
  const auto rate = at(&R::IRXNMODEL, r).at(&Model::RXNDIST, j).at(&QZ_KOBRXNDISTUNION::CUSTOM, 1);
  auto flag = [&](QZ_LOGICALPARAMETER Flags::*f) { return isTrue(flags->*f); };
  // The residual is a callable evaluated only inside the guarded block. With MOLARFLOWNEEDED,
  // LIQUIDPHASE and L1PHASE set, QZ_Eqn532 and QZ_Eqn533 are stated but QZ_Eqn534 and QZ_Eqn535
  // are not.
  auto need = [&](QZ_LOGICALPARAMETER Flags::*what, QZ_LOGICALPARAMETER Flags::*phase, const char* name,
                  auto residual) { p.when(flag(what) && flag(phase), [&] { p.eq(name, 313, residual()); }); };
  auto of = [&](auto Rate::*property) { return Expr(rate->*property); };
  // Reads the field at c, so it may be used only inside the component loop below; the scalar form
  // above has no such limit.
  auto ofEach = [&](auto Rate::*array) { return Expr(rate.at(array, c)); };
  auto X = [&] { return Expr(at(&R::X, c)); };
  auto X1 = [&] { return Expr(at(&R::X1, c)); };
  auto X2 = [&] { return Expr(at(&R::X2, c)); };
  auto Y = [&] { return Expr(at(&R::Y, c)); };
  auto XM = [&] { return Expr(at(&R::XM, c)); };
  auto XM1 = [&] { return Expr(at(&R::XM1, c)); };
  auto XM2 = [&] { return Expr(at(&R::XM2, c)); };
  auto YM = [&] { return Expr(at(&R::YM, c)); };
  const Expr TOTAL_F = m(&R::TOTAL_F), LF = m(&R::LF), LF1 = m(&R::LF1), LF2 = m(&R::LF2), VF = m(&R::VF);
  const Expr RHOV = m(&R::RHOV), RHOL = m(&R::RHOL), RHOL1 = m(&R::RHOL1), RHOL2 = m(&R::RHOL2);
  const Expr RHOMV = m(&R::RHOMV), RHOML = m(&R::RHOML), RHOML1 = m(&R::RHOML1), RHOML2 = m(&R::RHOML2);
  const Expr MWV = m(&R::MWV), MWL = m(&R::MWL), MWL1 = m(&R::MWL1), MWL2 = m(&R::MWL2);
  // Short names for the phase flags. V here is the vapour flag, whereas in phaseLinks the same
  // letter is the reactor volume.
  const auto L = &Flags::LIQUIDPHASE, L1 = &Flags::L1PHASE, L2 = &Flags::L2PHASE, V = &Flags::VAPORPHASE;

  // The catalyst mass belongs to no phase, so it is tested by its own flag alone and does not go
  // through need.
  p.when(flag(&Flags::CATALYSTMASSNEEDED),
         [&] { p.eq("QZ_Eqn527", 313, of(&Rate::CATALYSTMASS) - m(&R::CATWT)); });
  const auto holdups = &Flags::VOLUMEHOLDUPNEEDED;
  // These are volumes, not divided by V, unlike the holdups in phaseLinks.
  need(holdups, L, "QZ_Eqn528", [&] { return of(&Rate::VOLUMEHOLDUPL) - m(&R::VL); });
  need(holdups, L1, "QZ_Eqn529", [&] { return of(&Rate::VOLUMEHOLDUPL1) - m(&R::VL1); });
  need(holdups, L2, "QZ_Eqn530", [&] { return of(&Rate::VOLUMEHOLDUPL2) - m(&R::VL2); });
  need(holdups, V, "QZ_Eqn531", [&] { return of(&Rate::VOLUMEHOLDUPV) - m(&R::VV); });
  const auto molar = &Flags::MOLARFLOWNEEDED;
  // The phase fraction splits the total outlet flow, which declareReactionLinks defines as the sum
  // over the product outlets: 200 at a liquid fraction of 0.4 is 80.
  need(molar, L, "QZ_Eqn532", [&] { return of(&Rate::MOLARFLOWL) - TOTAL_F * LF; });
  need(molar, L1, "QZ_Eqn533", [&] { return of(&Rate::MOLARFLOWL1) - TOTAL_F * LF1; });
  need(molar, L2, "QZ_Eqn534", [&] { return of(&Rate::MOLARFLOWL2) - TOTAL_F * LF2; });
  need(molar, V, "QZ_Eqn535", [&] { return of(&Rate::MOLARFLOWV) - TOTAL_F * VF; });
  const auto mass = &Flags::MASSFLOWNEEDED;
  // The molar flow times the phase's molar weight: 80 at a molar weight of 20 is 1600.
  need(mass, L, "QZ_Eqn536", [&] { return of(&Rate::MASSFLOWL) - (TOTAL_F * LF) * MWL; });
  need(mass, L1, "QZ_Eqn537", [&] { return of(&Rate::MASSFLOWL1) - (TOTAL_F * LF1) * MWL1; });
  need(mass, L2, "QZ_Eqn538", [&] { return of(&Rate::MASSFLOWL2) - (TOTAL_F * LF2) * MWL2; });
  need(mass, V, "QZ_Eqn539", [&] { return of(&Rate::MASSFLOWV) - (TOTAL_F * VF) * MWV; });
  const auto volume = &Flags::VOLUMEFLOWNEEDED;
  // Dividing by the molar density gives the volume flow: 80 at a density of 16 is 5. The densities
  // used here must be the molar ones, not RHOML and its kin.
  need(volume, L, "QZ_Eqn540", [&] { return of(&Rate::VOLUMEFLOWL) - (TOTAL_F * LF) / RHOL; });
  need(volume, L1, "QZ_Eqn541", [&] { return of(&Rate::VOLUMEFLOWL1) - (TOTAL_F * LF1) / RHOL1; });
  need(volume, L2, "QZ_Eqn542", [&] { return of(&Rate::VOLUMEFLOWL2) - (TOTAL_F * LF2) / RHOL2; });
  need(volume, V, "QZ_Eqn543", [&] { return of(&Rate::VOLUMEFLOWV) - (TOTAL_F * VF) / RHOV; });

  // Molalities are per kg of the water component WATERID names: without it in the list none is
  // stated, and the run says so once for the reaction, in the words of its custom variables.
  const SetSource waterName = singleton(global(&R::WATERID));
  const Condition waterListed = notEmpty(intersect(components(), waterName));
  // Only liquids count: a reaction that sets just the vapour flag asks for no molality and causes
  // no report.
  const Condition molal = flag(&Flags::MOLALCOMPNEEDED) && (flag(L) || flag(L1) || flag(L2));
  // Placed before the component loop so that the message comes once per reaction and not once per
  // component. The lambda captures its conditions and index by value, so it does not depend on
  // this function's locals still being alive.
  p.raw(reportAtRegistration("WATERID", [molal, waterListed, waterName, j](const Context& c) -> std::string {
    if (!molal(c) || waterListed(c)) return "";
    const VXValue name = waterName(c);
    // The size is tested first so that String(0) is read only when the set has a member.
    const std::string water = name.SetSize() ? name.String(0) : "";
    return "reaction \"" + std::string(j.value(c)) + "\" has a custom variable of VARTYPE \"Molality\", " +
           "which needs the water component, and WATERID \"" + water +
           "\" is not one of the components: no equation states the reaction's molalities";
  }));
  // From here on everything is stated per component, since the residuals below read their values
  // at c.
  p.loop(over(c, components()), [&] {
    const auto molarity = &Flags::MOLARCOMPNEEDED;
    // Mole fraction times molar density: 0.25 at 16 is 4.
    need(molarity, L, "QZ_Eqn544", [&] { return ofEach(&Rate::CONCL) - X() * RHOL; });
    need(molarity, L1, "QZ_Eqn545", [&] { return ofEach(&Rate::CONCL1) - X1() * RHOL1; });
    need(molarity, L2, "QZ_Eqn546", [&] { return ofEach(&Rate::CONCL2) - X2() * RHOL2; });
    need(molarity, V, "QZ_Eqn547", [&] { return ofEach(&Rate::CONCV) - Y() * RHOV; });
    // The molality while the liquid holds water (its mass fraction of the component WATERID names is
    // positive), else zero: a block the host chooses between.
    auto molality = [&](auto phase, const char* block, auto Rate::*array, auto waterArray, auto x, Expr rho,
                        Expr rhom, const char* first, const char* second) {
      // The waterListed test has to guard the block, because the water fraction is addressed by
      // the name in WATERID, and that address exists only when the name is a component.
      p.when(flag(&Flags::MOLALCOMPNEEDED) && flag(phase) && waterListed, [&] {
        // Indexed by the water's name and not by c, so every component is divided by the same
        // water fraction.
        const Expr water = at(waterArray, global(&R::WATERID));
        // Each branch holds one equation, so the count stays the same whichever applies, and the
        // division by water happens only when it is positive. With x 0.02, molar density 55, water
        // mass fraction 0.9 and mass density 1000, the molality is 1000 * 1.1 / 900, about 1.22.
        p.conditional(
            block, water > 0.0,
            [&] { p.eq(first, 313, ofEach(array) - (1000.0 * (x() * rho)) / (water * rhom)); },
            [&] { p.eq(second, 313, single(ofEach(array))); });
      });
    };
    // Each liquid passes its own mole fractions, mass fractions and both densities, which must all
    // belong to the same liquid for the ratio to hold.
    molality(L, "QZ_If266", &Rate::MOLALL, &R::XM, X, RHOL, RHOML, "QZ_Eqn548", "QZ_Eqn549");
    molality(L1, "QZ_If268", &Rate::MOLALL1, &R::XM1, X1, RHOL1, RHOML1, "QZ_Eqn550", "QZ_Eqn551");
    molality(L2, "QZ_If270", &Rate::MOLALL2, &R::XM2, X2, RHOL2, RHOML2, "QZ_Eqn552", "QZ_Eqn553");
    const auto fractions = &Flags::MOLEFRACCOMPNEEDED;
    need(fractions, L, "QZ_Eqn554", [&] { return ofEach(&Rate::X) - X(); });
    need(fractions, L1, "QZ_Eqn555", [&] { return ofEach(&Rate::X1) - X1(); });
    need(fractions, L2, "QZ_Eqn556", [&] { return ofEach(&Rate::X2) - X2(); });
    need(fractions, V, "QZ_Eqn557", [&] { return ofEach(&Rate::Y) - Y(); });
    const auto massFractions = &Flags::MASSFRACCOMPNEEDED;
    need(massFractions, L, "QZ_Eqn558", [&] { return ofEach(&Rate::XM) - XM(); });
    need(massFractions, L1, "QZ_Eqn559", [&] { return ofEach(&Rate::XM1) - XM1(); });
    need(massFractions, L2, "QZ_Eqn560", [&] { return ofEach(&Rate::XM2) - XM2(); });
    need(massFractions, V, "QZ_Eqn561", [&] { return ofEach(&Rate::YM) - YM(); });
    const auto massConcentrations = &Flags::MASSCONCCOMPNEEDED;
    // Mass fractions go with the mass densities RHOML and RHOMV, not with the molar ones used for
    // molarity: 0.25 at 800 is 200.
    need(massConcentrations, L, "QZ_Eqn562", [&] { return ofEach(&Rate::CONCML) - XM() * RHOML; });
    need(massConcentrations, L1, "QZ_Eqn563", [&] { return ofEach(&Rate::CONCML1) - XM1() * RHOML1; });
    need(massConcentrations, L2, "QZ_Eqn564", [&] { return ofEach(&Rate::CONCML2) - XM2() * RHOML2; });
    need(massConcentrations, V, "QZ_Eqn565", [&] { return ofEach(&Rate::CONCMV) - YM() * RHOMV; });
    // True molarities: from the flash's own compositions when it works with true components, else
    // from the true-component calculation.
    auto trueMolarity = [&](auto phase, auto Rate::*array, auto x, auto trueX, Expr rho, const char* withTrue,
                            const char* withApparent) {
      // Two sources for one field: the branches exclude each other, so a component's true molarity
      // is stated once. The vapour has no counterpart, and only liquids are passed in below.
      p.when(flag(&Flags::TRUECONCNEEDED) && flag(phase), [&] {
        p.when(is(&R::TRUECOMPS, "YES"), [&] {
           p.eq(withTrue, 313, ofEach(array) - x() * rho);
         }).otherwise([&] { p.eq(withApparent, 313, ofEach(array) - Expr(at(trueX, c)) * rho); });
      });
    };
    // The fractions XL_TR_L, XL_TR_L1 and XL_TR_L2 come from the procedure calls in
    // trueComponents, each behind its own switch. A reaction that needs them therefore depends on
    // the matching CALCTRUECONC switch being on.
    trueMolarity(L, &Rate::TRUEMOLARCONCL, X, &R::XL_TR_L, RHOL, "QZ_Eqn566", "QZ_Eqn567");
    trueMolarity(L1, &Rate::TRUEMOLARCONCL1, X1, &R::XL_TR_L1, RHOL1, "QZ_Eqn568", "QZ_Eqn569");
    trueMolarity(L2, &Rate::TRUEMOLARCONCL2, X2, &R::XL_TR_L2, RHOL2, "QZ_Eqn570", "QZ_Eqn571");
  });
}

// The true compositions of each liquid whose calculation a custom reaction switched on: its apparent
// mole fractions in; the slurry, true-liquid and true-solid fractions and the two ratios out.
void trueComponents(Program& p, TextIndex c) {
  auto v = [&](auto R::*property) { return arg(m(property)); };
  auto each = [&](auto R::*property) { return array({over(c, components())}, at(property, c)); };
  // The three liquids are switched independently, so any combination can be calculated. Arguments
  // are matched by position: after the apparent fractions come XLS, XL and XS in that order, and
  // all three have the same shape, so a swap would not be caught by the types.
  p.when(isTrue(m(&R::CALCTRUECONC_L)), [&] {
    p.procedure(
        call<QZProc_PTRUECMP2>("QZ_Eqn573", 315, 394738528,
                               {v(&R::T), v(&R::P), each(&R::X), each(&R::XLS_TR_L), each(&R::XL_TR_L),
                                each(&R::XS_TR_L), v(&R::SFRAC_L), v(&R::TRRATIO_L)}));
  });
  p.when(isTrue(m(&R::CALCTRUECONC_L1)), [&] {
    p.procedure(
        call<QZProc_PTRUECMP2>("QZ_Eqn574", 316, 394738976,
                               {v(&R::T), v(&R::P), each(&R::X1), each(&R::XLS_TR_L1), each(&R::XL_TR_L1),
                                each(&R::XS_TR_L1), v(&R::SFRAC_L1), v(&R::TRRATIO_L1)}));
  });
  // Liquid 2 reads X2 and fills only fields ending in L2, so the calls do not share a result.
  p.when(isTrue(m(&R::CALCTRUECONC_L2)), [&] {
    p.procedure(
        call<QZProc_PTRUECMP2>("QZ_Eqn575", 317, 394741440,
                               {v(&R::T), v(&R::P), each(&R::X2), each(&R::XLS_TR_L2), each(&R::XL_TR_L2),
                                each(&R::XS_TR_L2), v(&R::SFRAC_L2), v(&R::TRRATIO_L2)}));
  });
}

}  // namespace

// Works from the outside in: each configuration, its phases, then its reactions. What belongs to
// the reactor as a whole is stated once after the loop.
void declareReactionLinks(Program& p) {
  const IntIndex r = p.intIndex();
  const TextIndex j = p.textIndex(), c = p.textIndex(), k = p.textIndex();
  const auto configurationModel = at(&R::IRXNCFGMODEL, r);
  const auto model = at(&R::IRXNMODEL, r);
  using CfgModel = QZ_KOBRXNBASECFGMODEL;

  // With NRXNCFG at 0 the loop has no pass and no model is linked, but the total flow and the true
  // compositions after it are still stated.
  p.loop(over(r, range(m(&R::NRXNCFG))), [&] {
    // A configuration may list components of its own; only those the reactor also has receive a
    // molar weight from it.
    p.loop(over(c, intersect(componentsOf(configurationModel), components())),
           [&] { p.eq("QZ_Eqn483", 313, configurationModel.at(&CfgModel::MWS, c) - at(&R::MWS, c)); });
    p.eq("QZ_Eqn484", 313, configurationModel->*&CfgModel::BEDVOIDAGE - m(&R::BEDVOIDAGE));
    p.eq("QZ_Eqn485", 313, configurationModel->*&CfgModel::CATDENSITY - m(&R::CATDENSITY));
    p.eq("QZ_Eqn486", 313, model->*&QZ_KOBRXNBASEMODEL::T - m(&R::T));
    p.eq("QZ_Eqn487", 313, model->*&QZ_KOBRXNBASEMODEL::P - m(&R::P));
    phaseLinks(p, r, c);
    const auto configuration = at(&R::IRXNCFG, r).structure();
    // The set comes from the configuration, so each one brings its own reactions and j is valid
    // only together with the current r.
    p.loop(over(j, (configuration->*&QZ_KOBRXNBASECFG::RXNSET).set()), [&] {
      // A switched-off reaction has no rate model to feed (its distribution's set is empty): reading
      // the set, not the element, states nothing for it without a miss on record.
      const auto distribution = at(&R::IRXNMODEL, r).at(&Model::RXNDIST, j);
      // Both conditions are needed before customLinks may address the custom element: the class
      // says what kind of reaction it is, and the set says whether its rate model exists.
      p.when(equals(configuration.at(&QZ_KOBRXNCFG::RXNPARAM, j)->*&QZ_RXNCLSDEFSTRUCT::RXNCLASS, "Custom") &&
                 notEmpty((distribution->*&QZ_KOBRXNDISTUNION::QZ_CUSTOM_SET1).set()),
             [&] { customLinks(p, r, j, c); });
    });
  });

  // Only the OUT_P connections are summed: two product outlets of 120 and 80 give 200. The molar,
  // mass and volume flows in customLinks all scale with this value.
  p.eq("QZ_Eqn572", 314,
       m(&R::TOTAL_F) - sum({over(k, connectionSet(&R::OUT_P))}, connection(&R::OUT_P, k)->*&QZ_MAINPORT::F));
  // Outside the configuration loop because the results belong to the reactor's liquids; inside it,
  // each configuration would state them again.
  trueComponents(p, c);
}

}  // namespace vorta3::reactor_equations
