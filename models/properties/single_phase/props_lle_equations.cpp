// The liquid-liquid submodel's equations: the split into two liquids, their equilibrium on the mole,
// mass or standard-volume basis (scaled by the lock terms), the phase-disappearance conditions
// smoothed or through the phase-factor routine, and the properties and K-values of both liquids:
// rigorous (with the fit as a stability check that delivers the lock terms, or the locks fixed at
// zero; the polymer routines when POLYMERPROP is not "No") or from the local model that its fit
// builds; K from the routines or from the correlation in T + C_TO_K.
#include "declarations/equations/equations.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/single_phase/props_lle.h"

using namespace decl;
using M = QZ_PROPS_LLE;

// Built on the first call and shared by every instance of the type. No instance is at hand here,
// so a choice that hangs on an option such as PROPMODE has to be a p.when condition, not a C++ if.
// Each p.eq takes a residual, left side minus right side, that is to be zero.
const Program& QZ_PROPS_LLE::EquationProgram() {
  static const Program program = [] {
    Program p;
    const TextIndex i = p.textIndex();
    const TextIndex j = p.textIndex();
    const TextIndex s = p.textIndex();
    const TextIndex k = p.textIndex();
    auto m = [](auto property) -> Expr { return member(property); };
    auto a = [](auto property) { return arg(member(property)); };
    auto at = [](auto array, TextIndex key) -> Expr { return self<M>().at(array, key); };
    const Expr LF1 = m(&M::LF1), LF2 = m(&M::LF2), L1FACTOR = m(&M::L1FACTOR), L2FACTOR = m(&M::L2FACTOR);
    const Expr LOCK1 = m(&M::LOCK1), LOCK2 = m(&M::LOCK2), FLASHSMOOTHTOL = m(&M::FLASHSMOOTHTOL);
    const ProcArg T = a(&M::T), P = a(&M::P), DSID = a(&M::DSID);
    const ProcArg X1 = array({over(i, components())}, self<M>().at(&M::X1, i));
    const ProcArg X2 = array({over(i, components())}, self<M>().at(&M::X2, i));
    const ProcArg K = array({over(i, components())}, self<M>().at(&M::K, i));
    const ProcArg SFLOWC = array({over(s, member(&M::SEGMENTS).set())}, self<M>().at(&M::SFLOWC, s));
    // "0" joined with the key components, as the assignments fill the array's index set.
    const ProcArg KEYCOMPSA =
        array({over(k, unite(strings("0\""), member(&M::KEYCOMPS).set()))}, self<M>().at(&M::KEYCOMPSA, k));
    // One list serves both fit calls, the rigorous stability check and the local model, so a
    // change of order or content reaches both. The order is the routine's own argument order.
    const std::vector<ProcArg> fitArguments = {T,
                                               P,
                                               X1,
                                               X2,
                                               a(&M::LF1),
                                               a(&M::LF2),
                                               K,
                                               a(&M::HL1),
                                               a(&M::HL2),
                                               a(&M::RHOML1),
                                               a(&M::RHOML2),
                                               a(&M::RHOL1),
                                               a(&M::RHOL2),
                                               a(&M::MWL1),
                                               a(&M::MWL2),
                                               a(&M::LIQIDMETHOD),
                                               KEYCOMPSA,
                                               DSID,
                                               a(&M::LOCK1),
                                               a(&M::LOCK2)};

    // Mass or standard-volume fractions of both liquids, written without division.
    auto weightedEquilibrium = [&](auto W) {
      p.loop(over(i, components()), [&] {
        // The weighted fractions' denominators are multiplied across. With the locks at 0, EFF 1,
        // W = (20, 60), X1 = (0.5, 0.5) and X2 = (0.75, 0.25), the sums are 40 and 30; component 1
        // has weighted fractions 0.25 and 0.5, so K = 2, and both sides give 600. The sums need
        // their own index j because i is held by the loop.
        p.eq("Equilibrium1", 31,
             ((at(&M::X2, i) * at(W, i)) *
              (sum({over(j, components())}, at(&M::X1, j) * at(W, j)) * (1 + LOCK2))) -
                 (((1 + LOCK1) * at(&M::EFF, i)) *
                  ((at(&M::K, i) * at(&M::X1, i)) *
                   (at(W, i) * sum({over(j, components())}, at(&M::X2, j) * at(W, j))))));
      });
    };
    // L = max(L - F, 0), smoothed by FLASHSMOOTHTOL.
    auto smoothed = [&](const char* name, const Expr& L, const Expr& F) {
      // The root satisfies L * F = FLASHSMOOTHTOL / 4 with both non-negative, so a present phase
      // has a factor near zero and a vanished one may have a large factor. With the default 1e-06
      // and F = 0.5, L is 5e-07.
      p.eq(name, 33, L - (0.5 * ((L - F) + sqrt(sqr(L - F) + FLASHSMOOTHTOL))));
    };
    auto densityLink = [&](const char* name, auto RHOML, auto MWL, auto RHOL) {
      // The 0.05 on both terms scales the residual and leaves the solution alone: RHOML = 900 and
      // MWL = 18 give RHOL = 50, with 2.5 on each side. MWL is a divisor and must not be zero.
      p.eq(name, 34, ((0.05 * m(RHOML)) / m(MWL)) - (0.05 * m(RHOL)));
    };
    // K = exp(A + B / TK + C ln TK + D TK), TK = T + C_TO_K formed afresh in each place.
    auto correlatedK = [&] {
      p.loop(over(i, components()), [&] {
        auto TK = [&] { return m(&M::T) + Expr(member(&M::C_TO_K).global()); };
        // The logarithm needs T + C_TO_K above zero; the default lower bound of T, -253.15, still
        // leaves 20. With all four coefficients zero K is 1, and KLL_A = 0.6931 alone makes it
        // about 2.
        p.eq("Poly_kllvalues", 34,
             at(&M::K, i) - exp((at(&M::KLL_A, i) + (at(&M::KLL_B, i) / TK())) +
                                ((at(&M::KLL_C, i) * ln(TK())) + (at(&M::KLL_D, i) * TK()))));
      });
    };

    // Component balance over the split: LF1 = 0.25, X1 = 0.8, LF2 = 0.75 and X2 = 0.4 give Z = 0.2
    // + 0.3 = 0.5.
    p.loop(over(i, components()), [&] {
      p.eq("Comp_constraint", 28, at(&M::Z, i) - ((LF1 * at(&M::X1, i)) + (LF2 * at(&M::X2, i))));
    });
    p.eq("Enth_constraint", 29, m(&M::H) - ((LF1 * m(&M::HL1)) + (LF2 * m(&M::HL2))));
    p.eq("Phase_fractions", 30, 1.0 - (LF1 + LF2));
    // K is the ratio of liquid 2 to liquid 1 on the basis chosen here. On the mole basis with zero
    // locks, K = 4, EFF = 0.5 and X1 = 0.1 give X2 = 0.2.
    p.when(equals(member(&M::KLLBASIS), "Mole"),
           [&] {
             p.loop(over(i, components()), [&] {
               p.eq("Equilibrium1", 31,
                    (at(&M::X2, i) * (1 + LOCK2)) -
                        (((1 + LOCK1) * at(&M::EFF, i)) * (at(&M::K, i) * at(&M::X1, i))));
             });
           })
        .elseIf(equals(member(&M::KLLBASIS), "Mass"), [&] { weightedEquilibrium(&M::MWC); })
        .elseIf(equals(member(&M::KLLBASIS), "StdVol"), [&] { weightedEquilibrium(&M::VLSTDC); });
    // The factors take up the gap between the two sums when a liquid disappears. If only liquid 2
    // is left and X2 sums to 1, an X1 sum of 0.9 is met by L1FACTOR = 0.1; with both factors zero
    // the sums must agree.
    p.eq("Equilibrium2", 32,
         (L1FACTOR + sum({over(j, components())}, at(&M::X1, j))) -
             (L2FACTOR + sum({over(j, components())}, at(&M::X2, j))));
    // The assignments' default, "Equation", is not this text, so it leads to the phase-factor
    // routine below.
    p.when(equals(member(&M::FLASHBASIS), "SmoothEquation"), [&] {
       smoothed("Equilibrium3", L1FACTOR, LF1);
       smoothed("Equilibrium4", L2FACTOR, LF2);
     }).otherwise([&] {
      p.procedure(call<QZProc_PPHASEFAC>("Equilibrium3", 33, 357808768,
                                         {a(&M::LF1), a(&M::L1FACTOR), a(&M::ZFACTOR)}));
      p.procedure(call<QZProc_PPHASEFAC>("Equilibrium4", 33, 357811568,
                                         {a(&M::LF2), a(&M::L2FACTOR), a(&M::ZFACTOR)}));
      // Holds at 1 the ZFACTOR that both routine calls above share.
      p.eq("Equilibrium5", 33, -1.0 + m(&M::ZFACTOR));
    });

    // Used twice below, for the stability check and for the choice of routines. Any value other
    // than "No" counts as polymer, not just "Yes".
    const Condition ordinary = equals(member(&M::POLYMERPROP), "No");
    p.when(equals(member(&M::PROPMODE), "Rigorous"), [&] {
       // The fit as the stability check delivers the lock terms; otherwise they are zero.
       p.when(ordinary && equals(member(&M::LLSTABILITYCHECK), "On"), [&] {
          p.procedure(call<QZProc_PLLEKC_PAR>("Loc_lle_par", 34, 357810336, fitArguments, 1));
        }).otherwise([&] {
         // Without the fit nothing else here sets the locks, so each is its own residual; at zero
         // the 1 + LOCK factors in the equilibrium become 1.
         p.eq("QZ_Eqn14", 34, single(LOCK1));
         p.eq("QZ_Eqn15", 34, single(LOCK2));
       });
       // In rigorous mode the routines give the molar density and the molar weight, so the link
       // yields the mass density; in local mode it works the other way round.
       densityLink("Rig_mole_dens_liq1", &M::RHOML1, &M::MWL1, &M::RHOL1);
       densityLink("Rig_mole_dens_liq2", &M::RHOML2, &M::MWL2, &M::RHOL2);
       p.procedure(call<QZProc_PMOLWEIGHT>("Rig_molweight1", 34, 357810112, {X1, a(&M::MWL1)}));
       p.procedure(call<QZProc_PMOLWEIGHT>("Rig_molweight2", 34, 357807648, {X2, a(&M::MWL2)}));
       p.when(ordinary, [&] {
          p.procedure(call<QZProc_PENTH_MOL_LIQ>("Rig_enth_mol_liq1", 34, 357808208, {T, P, X1, a(&M::HL1)}));
          p.procedure(
              call<QZProc_PDENS_MOL_LIQ>("Rig_dens_mol_liq1", 34, 357810000, {T, P, X1, a(&M::RHOL1)}));
          p.procedure(call<QZProc_PENTH_MOL_LIQ>("Rig_enth_mol_liq2", 34, 357808096, {T, P, X2, a(&M::HL2)}));
          p.procedure(
              call<QZProc_PDENS_MOL_LIQ>("Rig_dens_mol_liq2", 34, 357809440, {T, P, X2, a(&M::RHOL2)}));
          // Both texts lead to the same routine here; they differ only in local mode. Any other
          // KLLSPEC takes the correlation.
          p.when(oneOf(member(&M::KLLSPEC), {"Property method", "Property method, rigorous"}), [&] {
             p.procedure(call<QZProc_PKLLVALUES>("Rig_kllvalues", 34, 357811008, {T, P, X1, X2, K}));
           }).otherwise(correlatedK);
        }).otherwise([&] {
         // The polymer routines give K whatever KLLSPEC says.
         const ProcArg ZMOMC = a(&M::ZMOMC), SMOMC = a(&M::SMOMC);
         // Both liquids get the same ZMOMC, SFLOWC and SMOMC; only the fractions differ. This
         // routine takes X1 before them and X2 after them.
         p.procedure(call<QZProc_PKLLVALUESP_MOL>("QZ_Eqn26", 34, 357806752,
                                                  {T, P, X1, ZMOMC, SFLOWC, SMOMC, X2, K}));
         p.procedure(call<QZProc_PENTH_MOL_LIQP>("QZ_Eqn27", 34, 357809664,
                                                 {T, P, X1, ZMOMC, SFLOWC, SMOMC, a(&M::HL1)}));
         p.procedure(call<QZProc_PDENS_MOL_LIQP>("QZ_Eqn28", 34, 357811792,
                                                 {T, P, X1, ZMOMC, SFLOWC, SMOMC, a(&M::RHOL1)}));
         p.procedure(call<QZProc_PENTH_MOL_LIQP>("QZ_Eqn29", 34, 357808656,
                                                 {T, P, X2, ZMOMC, SFLOWC, SMOMC, a(&M::HL2)}));
         p.procedure(call<QZProc_PDENS_MOL_LIQP>("QZ_Eqn30", 34, 357808992,
                                                 {T, P, X2, ZMOMC, SFLOWC, SMOMC, a(&M::RHOL2)}));
       });
     }).otherwise([&] {
      // The fit first, whatever LLSTABILITYCHECK and POLYMERPROP say: every local routine reads its DSID.
      p.procedure(call<QZProc_PLLEKC_PAR>("Loc_lle_par", 34, 357809104, fitArguments, 1));
      // The fit also receives LOCK1 and LOCK2, so this branch has no equations that hold them at
      // zero. In the calls that follow, constant 1 goes with liquid 1 and constant 2 with liquid
      // 2; the density routine gets no fractions, so the number alone tells it which liquid is
      // meant.
      p.procedure(call<QZProc_PENTH_MOL_LIQL>("Loc_enth_mol_liq1", 34, 357812016,
                                              {T, X1, DSID, constant(1), a(&M::HL1)}));
      p.procedure(call<QZProc_PDENS_MASS_LIQL>("Loc_dens_mass_liq1", 34, 357810784,
                                               {T, DSID, constant(1), a(&M::RHOML1)}));
      p.procedure(call<QZProc_PMOLWEIGHTL>("Loc_molewt_liq1", 34, 357807088, {X1, DSID, a(&M::MWL1)}));
      densityLink("Loc_mole_dens_liq1", &M::RHOML1, &M::MWL1, &M::RHOL1);
      p.procedure(call<QZProc_PENTH_MOL_LIQL>("Loc_enth_mol_liq2", 34, 357811344,
                                              {T, X2, DSID, constant(2), a(&M::HL2)}));
      p.procedure(call<QZProc_PDENS_MASS_LIQL>("Loc_dens_mass_liq2", 34, 357806528,
                                               {T, DSID, constant(2), a(&M::RHOML2)}));
      p.procedure(call<QZProc_PMOLWEIGHTL>("Loc_molewt_liq2", 34, 357812576, {X2, DSID, a(&M::MWL2)}));
      densityLink("Loc_mole_dens_liq2", &M::RHOML2, &M::MWL2, &M::RHOL2);
      p.when(equals(member(&M::KLLSPEC), "Property method"),
             [&] {
               // Takes neither pressure nor fractions: besides T, K depends on what the fit left
               // under DSID.
               p.procedure(call<QZProc_PKLLVALUESL>("Loc_kllvalues", 34, 357812688, {T, DSID, K}));
             })
          .elseIf(equals(member(&M::KLLSPEC), "Property method, rigorous"),
                  [&] {
                    // Only K is rigorous in this case; enthalpies, densities and molar weights
                    // stay with the local routines above.
                    p.procedure(call<QZProc_PKLLVALUES>("Rig_kllvalues", 34, 357812800, {T, P, X1, X2, K}));
                  })
          .otherwise(correlatedK);
    });
    // The blocks capture p and the helpers by reference, so they must have run by this point; the
    // finished program may keep no reference to these locals.
    return p;
  }();
  return program;
}
