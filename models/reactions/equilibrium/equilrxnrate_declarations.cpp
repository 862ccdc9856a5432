// The equilibrium rate model's statements and equations. The reaction is on the concentration basis
// (case C: KEQMETHOD "Correlation" or PROPOPTION "Simple"; CONCUSER from the converter's CONC in the
// user's unit) or on the activity basis (case R: KEQMETHOD "Rigorous"; activities A from the phase's
// composition and fugacity or activity coefficients). With the class's USECONCPRODUCT the basis
// values form one product CONCPROD; the rate is one pair the host chooses by the solution mode: the
// equilibrium relation away from dynamic runs, the relaxation towards it in them.
#include <cmath>

#include "declarations/assignments/program.h"
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobclsparamunion.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/configuration/kobrxnparamunion.h"
#include "models/reactions/equilibrium/equilclsparam.h"
#include "models/reactions/equilibrium/equilrxnrate.h"
#include "models/reactions/rate_forms.h"
#include "models/reactions/rate_property_sites.h"
#include "models/reactions/utilities/cstoichparam.h"
#include "models/reactions/utilities/mf2conc.h"
#include "models/reactor/equations/procedure_sites.h"

namespace {

using namespace decl;
using M = QZ_EQUILRXNRATE;
using Cfg = QZ_KOBRXNCFG;
using Rxn = QZ_KOBRXNPARAMUNION;
using CfgModel = QZ_KOBRXNCFGMODEL;

// What the model reads of its reaction, its class and its configuration, named once for the
// statements and the equations.
struct Reaction {
  // Each lookup here is deferred: the members describe a path, and a statement or an equation
  // resolves it against the instance it runs on. That is why one Reaction can be built inside a
  // program that several instances share.
  Ref<QZ_STRINGPARAMETER> r = external(&M::IRXN);
  Ref<Cfg> cfg = member(&M::IRXNCFG).structure();
  Ref<Rxn> rp = cfg.at(&Cfg::RXNPARAM, r);
  Ref<QZ_EQUILCLSPARAM> cls = cfg.at(&Cfg::CLSPARAM, external(&M::ICLS)).at(&QZ_KOBCLSPARAMUNION::EQUIL, 1);
  Ref<CfgModel> model = external(&M::IRXNCFGMODEL).at(external(&M::ICFG));

  // S: the reactants with the products appended.
  SetSource reacting() const { return unite((rp->*&Rxn::REACTANTS).set(), (rp->*&Rxn::PRODUCTS).set()); }
  // The coefficient is looked up by the reaction's phase and component i first, then by the
  // reaction, so it can be used only where i is bound by a loop or a product.
  Ref<QZ_REALVARIABLE> coef(TextIndex i) const {
    return cfg.at(&Cfg::CSTOICH, rp->*&Rxn::PHASE, i).at(&QZ_CSTOICHPARAM::COEF, r);
  }
  // Either option is enough, so this can hold together with caseR, for instance with "Rigorous"
  // and "Simple". Branches must therefore test case C first or exclude it explicitly.
  Condition caseC() const {
    return equals(rp->*&Rxn::KEQMETHOD, "Correlation") || equals(cfg->*&Cfg::PROPOPTION, "Simple");
  }
  Condition caseR() const { return equals(rp->*&Rxn::KEQMETHOD, "Rigorous"); }
  Condition product() const { return isTrue(cls->*&QZ_EQUILCLSPARAM::USECONCPRODUCT); }
  Condition standardPowers() const { return equals(model->*&CfgModel::POWMETHOD, "Standard"); }
};

// A comparison with NaN is false, so a NaN in x yields y.
double MaxOfTwo(double x, double y) { return x >= y ? x : y; }

// Keeps the base of a power positive: a zero base with a negative coefficient would otherwise
// divide by zero. A value of 0 becomes 1e-35, while 0.2 passes unchanged. The slots of x are
// handed on so that the result still depends on the same loop index.
Number atLeastTiny(Number x) {
  return Number([x](const Context& c) { return MaxOfTwo(x(c), 1e-35); }, x.slots());
}

}  // namespace

// The base runs first, with a - 1, so where both write the same member the statements below have
// the last word. The returned status is the base's alone.
qz_long QZ_EQUILRXNRATE::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

// The program is built once, on first use, and shared; the instance comes in through
// runAssignments. The order of the statements matters, because later ones read members that
// earlier ones set.
const AssignmentProgram& QZ_EQUILRXNRATE::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex i = p.textIndex(), s = p.textIndex();
    const Reaction x;
    const auto self = decl::self<M>();
    const auto lower = [](auto ref) { return ref->*&QZ_REALVARIABLE::LOWER; };
    const auto concuser = [&](TextIndex c) { return self.at(&M::CONCUSER, c); };
    const auto term = [&](TextIndex c) { return self.at(&M::COMPDRVFORCETERM, c); };
    const auto activeComps = [&] { return member(&M::ACTIVECOMPS).set(); };
    // These convert to the user's unit as (concentration - offset) / factor, the same relation
    // that QZ_Eqn2 states.
    const Number factor = numberOf(x.rp->*&Rxn::CONCUNITCONV1), offset = numberOf(x.rp->*&Rxn::CONCUNITCONV2);
    // The four products over S.
    const Number ConcPowerProduct = rates::product(
        over(s, x.reacting()), pow(atLeastTiny(numberOf(concuser(s))), numberOf(x.coef(s))), -1);
    const Number ConcTermProduct = rates::product(over(s, x.reacting()), numberOf(term(s)), -1);
    const Number ActivityPowerProduct = rates::product(
        over(s, x.reacting()), pow(atLeastTiny(numberOf(self.at(&M::A, s))), numberOf(x.coef(s))), -1);
    // Both bases keep their powers in COMPDRVFORCETERM, so one product serves the two.
    const Number ActivityTermProduct = ConcTermProduct;

    p.assign(1, member(&M::P_REF), val::real(1.01325));
    p.assign(2, member(&M::EPS), val::real(1e-8));
    // Runs over the full component list, not only the reacting ones, so each array has a defined
    // value before a branch overwrites part of it.
    const auto everyComponent = [&](int number, auto M::*array, Value value) {
      p.loop(over(i, components()), [&] { p.assign(number, self.at(array, i), value); });
    };
    everyComponent(3, &M::ZEQ, val::real(0.0));
    everyComponent(4, &M::FUGA_COEFF_VAP, val::real(1.0));
    everyComponent(5, &M::FUGA_COEFF_LIQ, val::real(1.0));
    everyComponent(6, &M::A, val::real(0.0));
    p.loop(over(i, components()),
           [&] { p.assign(7, self.at(&M::A, i)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FREE)); });
    everyComponent(8, &M::GAMMA, val::real(1.0));
    // Must come before the loops over activeComps(), which take their elements from this set.
    p.assign(9, member(&M::ACTIVECOMPS), val::set(x.reacting()));
    p.loop(over(i, activeComps()), [&] { p.assign(10, lower(term(i)), val::integer(0)); });
    p.loop(over(i, activeComps()), [&] { p.assign(11, lower(concuser(i)), val::integer(0)); });
    p.assign(12, dereferenced(member(&M::EQUILCALC)->*&QZ_CALCKEQ::IRXNCFG),
             val::structureName(member(&M::IRXNCFG)));
    p.assign(13, lower(member(&M::CONCPROD)), val::integer(0));
    // Starting at KEQ makes the residual KEQ - CONCPROD zero. The value stays unless
    // USECONCPRODUCT is set, in which case a product replaces it below.
    p.assign(14, member(&M::CONCPROD), val::read(external(&M::KEQ).at(x.r)));
    p.when(x.caseC(), [&] {
       // A partial-pressure unit with an offset lets CONCUSER go down to a zero concentration.
       p.when(equals(x.rp->*&Rxn::CBASIS, "Partial pressure") && offset > 0.001, [&] {
         // This is the user value of a zero concentration: offset 1 and factor 2 give (0 - 1) / 2
         // = -0.5. It replaces the bound of 0 from statement 11.
         p.loop(over(i, activeComps()),
                [&] { p.assign(15, lower(concuser(i)), val::number((-1.0 * offset) / factor)); });
       });
       const auto conc = external(&M::DRVFORCE).at(external(&M::IRXNCONCTYPE)).at(&QZ_MF2CONC::CONC, i);
       // A concentration of 5 with offset 1 and factor 2 gives CONCUSER 2. The products below read
       // this value, so it has to be set before them.
       p.loop(over(i, activeComps()),
              [&] { p.assign(16, concuser(i), val::number((numberOf(conc) - offset) / factor)); });
       p.when(x.product(), [&] {
         p.when(x.standardPowers(), [&] {
            p.assign(17, member(&M::CONCPROD), val::number(ConcPowerProduct));
          }).otherwise([&] {
           // The terms are filled first because the product in statement 19 reads them. With
           // CONCUSER 2 and coefficient -1 a term is 0.5.
           p.loop(over(i, activeComps()), [&] {
             p.assign(18, term(i), val::number(pow(1e-35 + numberOf(concuser(i)), numberOf(x.coef(i)))));
           });
           p.assign(19, member(&M::CONCPROD), val::number(ConcTermProduct));
         });
       });
     }).elseIf(x.caseR(), [&] {
      const auto z = external(&M::Z).at(x.rp->*&Rxn::PHASE, i);
      // The composition serves as the first estimate of the activities. Without it A would still
      // hold the 0.0 of statement 6, and the floor of 1e-35 would enter the product.
      p.loop(over(i, components()), [&] {
        p.assign(20, self.at(&M::A, i), val::read(z));
        p.assign(21, self.at(&M::ZEQ, i), val::read(z));
      });
      p.when(x.product(), [&] {
        p.when(x.standardPowers(), [&] {
           // Activities 0.25 and 0.75 with coefficients -1 and 1 give 0.75 / 0.25 = 3.
           p.assign(22, member(&M::CONCPROD), val::number(ActivityPowerProduct));
         }).otherwise([&] { p.assign(23, member(&M::CONCPROD), val::number(ActivityTermProduct)); });
      });
    });
    return p;
  }();
  return program;
}

// The equations fall into three groups: the solution mode in 72, the basis values with their
// coefficients and products in 73, and the rate in 74. Like the statements, the program is built
// once and shared.
const Program& QZ_EQUILRXNRATE::EquationProgram() {
  static const Program program = [] {
    Program p;
    const TextIndex i = p.textIndex(), c = p.textIndex();
    const Reaction x;
    const auto self = decl::self<M>();
    // COEF, A, ZEQ, CONCUSER and TERM are tied to the index i, so they have a meaning only inside
    // a loop or a product over i.
    const Expr KEQ = external(&M::KEQ).at(x.r), RATE = external(&M::RATE).at(x.r),
               K = x.cls->*&QZ_EQUILCLSPARAM::K, CONCPROD = member(&M::CONCPROD), COEF = x.coef(i),
               A = self.at(&M::A, i), ZEQ = self.at(&M::ZEQ, i), P = external(&M::P),
               P_REF = member(&M::P_REF), CONCUSER = self.at(&M::CONCUSER, i),
               TERM = self.at(&M::COMPDRVFORCETERM, i);
    const auto activeComps = [&] { return member(&M::ACTIVECOMPS).set(); };
    const auto reactants = [&] { return (x.rp->*&Rxn::REACTANTS).set(); };
    const auto products = [&] { return (x.rp->*&Rxn::PRODUCTS).set(); };
    // Negating the coefficient turns the negative one of a reactant into a positive exponent:
    // value 3 with COEF -2 gives 9 when negated and 1/9 when not. The maximum keeps the base of
    // the power above zero.
    const auto powers = [&](SetSource set, Expr value, bool negated) {
      return prod({over(i, std::move(set))}, pow(max(value, 1e-35), negated ? neg(COEF) : COEF));
    };
    // The product of the basis values (QZ_Eqn3 or QZ_Eqn13), or each power by procedure, then their
    // product (QZ_Eqn4 and QZ_Eqn5, or QZ_Eqn14 and QZ_Eqn15).
    const auto concentrationProduct = [&](const char* explicitName, const char* procedureName,
                                          const char* productName, int32_t id, SetSource procedureSet,
                                          auto M::*base) {
      const Expr value = self.at(base, i);
      p.when(x.product(), [&] {
        p.when(x.standardPowers(), [&] {
           p.eq(explicitName, 73, CONCPROD - powers(x.reacting(), value, false));
         }).otherwise([&] {
          // The procedure set must cover each reacting component, because the product below reads
          // TERM for all of them. Both callers satisfy this: ACTIVECOMPS is assigned from the same
          // union.
          p.loop(over(i, procedureSet), [&] {
            p.procedure(
                call<QZProc_PPOW>(procedureName, 73, id,
                                  {arg(self.at(base, i)), arg(x.coef(i)), arg(x.model->*&CfgModel::EPSPOW),
                                   arg(self.at(&M::COMPDRVFORCETERM, i))}));
          });
          p.eq(productName, 73, CONCPROD - prod({over(i, x.reacting())}, TERM));
        });
      });
    };
    // A conditional pair on the solution mode: the first form away from dynamic runs.
    const auto pair = [&](const char* block, const char* steady, const char* dynamic, Expr steadyForm,
                          Expr dynamicForm) {
      // SOLMODE is compared within a tolerance: a value of 1 gives 0 and selects the dynamic form,
      // a value of 0 gives 1 and selects the steady one. Each branch states exactly one equation,
      // so a switch of mode leaves the number of equations unchanged.
      p.conditional(
          block, abs(-1.0 + member(&M::SOLMODE)) >= 1e-05, [&] { p.eq(steady, 74, steadyForm); },
          [&] { p.eq(dynamic, 74, dynamicForm); });
    };
    const auto separateProducts = [&](const char* block, const char* steady, const char* dynamic,
                                      Expr value) {
      // Reactants and products get positive exponents on separate sides, so neither side divides
      // by a small concentration.
      const Expr forward = powers(reactants(), value, true), backward = powers(products(), value, false);
      // With forward 2, backward 3, KEQ 4 and K 10, the dynamic form gives RATE = 10 * (2 - 0.75)
      // = 12.5. The rate vanishes exactly where the steady form is satisfied. The bound on KEQ
      // prevents a division by zero.
      pair(block, steady, dynamic, backward / max(KEQ, 1e-05) - forward,
           RATE - K * (forward - backward / max(KEQ, 1e-05)));
    };

    // Determines SOLMODE, which the conditional pairs in group 74 test.
    p.procedure(call<QZProc_PSOLMODE>("QZ_Eqn1", 72, 355584320, {arg(member(&M::SOLMODE))}));
    p.when(x.caseC(), [&] {
       const auto conc = external(&M::DRVFORCE).at(external(&M::IRXNCONCTYPE)).at(&QZ_MF2CONC::CONC, i);
       p.loop(over(i, activeComps()), [&] {
         p.eq("QZ_Eqn2", 73,
              CONCUSER - (Expr(conc) - (x.rp->*&Rxn::CONCUNITCONV2)) / Expr(x.rp->*&Rxn::CONCUNITCONV1));
       });
       concentrationProduct("QZ_Eqn3", "QZ_Eqn4", "QZ_Eqn5", 355587120, activeComps(), &M::CONCUSER);
     }).elseIf(x.caseR(), [&] {
      // ZEQ is stated for the whole component list, since the coefficient procedures take the
      // complete composition and not just the reacting part.
      p.loop(over(i, components()),
             [&] { p.eq("QZ_Eqn6", 73, ZEQ - external(&M::Z).at(x.rp->*&Rxn::PHASE, i)); });
      // Fugacity or activity coefficients of the whole list from T, P and ZEQ.
      const auto coefficients = [&]<class Proc, class Out>(Proc*, const char* name, int32_t id,
                                                           Out M::*output) {
        // The arrays run over their own index c, so the call does not depend on i and is made once
        // for the whole list. The last argument receives the coefficients.
        p.procedure(call<Proc>(
            name, 73, id,
            {arg(external(&M::T)), arg(external(&M::P)), array({over(c, components())}, self.at(&M::ZEQ, c)),
             array({over(c, components())}, self.at(output, c))}));
      };
      const auto activities = [&](const char* name, Expr value) {
        // Only reacting components get an activity equation, as the products and the rate read no
        // others.
        p.loop(over(i, x.reacting()), [&] { p.eq(name, 73, A - value); });
      };
      // The ion test comes before the phase test: ions always take liquid activity coefficients.
      p.when(equals(x.rp->*&Rxn::HASIONS, "No"), [&] {
         p.when(equals(x.rp->*&Rxn::PHASE, "Vapor"), [&] {
            coefficients(static_cast<QZProc_PFUGA_VAP*>(nullptr), "VapFugCoef", 355583760,
                         &M::FUGA_COEFF_VAP);
            // Coefficient 0.9, P 2.0265 and ZEQ 0.5 give 0.9 * 2.0265 * 0.5 / 1.01325 = 0.9.
            activities("VapAct", ((Expr(self.at(&M::FUGA_COEFF_VAP, i)) * P) * ZEQ) / P_REF);
          }).otherwise([&] {
           coefficients(static_cast<QZProc_PFUGA_LIQ*>(nullptr), "LiqFugCoef", 355584432, &M::FUGA_COEFF_LIQ);
           activities("LiqAct", ((Expr(self.at(&M::FUGA_COEFF_LIQ, i)) * ZEQ) * P) / P_REF);
         });
       }).otherwise([&] {
        coefficients(static_cast<QZProc_PACT_COEFF_LIQ*>(nullptr), "ActCoeff", 355584880, &M::GAMMA);
        // No pressure ratio enters here: GAMMA 1.5 and ZEQ 0.2 give an activity of 0.3.
        activities("ElecAct", Expr(self.at(&M::GAMMA, i)) * ZEQ);
      });
      concentrationProduct("QZ_Eqn13", "QZ_Eqn14", "QZ_Eqn15", 355590144, x.reacting(), &M::A);
    });
    // The order decides which basis the rate uses. CONCPROD already stands for either basis;
    // without it, case R has to exclude case C, because both can hold and then only CONCUSER has
    // equations.
    p.when(x.product(),
           [&] {
             // The driving force is relative to KEQ: with K 10, KEQ 4 and CONCPROD 3 the dynamic
             // rate is 10 * (4 - 3) / 4 = 2.5, and it is zero once CONCPROD reaches KEQ.
             pair("QZ_If11", "SSEquilRate", "DynEquilRate", KEQ - CONCPROD,
                  RATE - (K * (KEQ - CONCPROD)) / max(KEQ, 1e-05));
           })
        // The activities are determined only in case R; elsewhere the rate stands on CONCUSER.
        .elseIf(x.caseR() && !x.caseC(), [&] { separateProducts("QZ_If13", "QZ_Eqn18", "EquilRateRig", A); })
        .otherwise([&] { separateProducts("QZ_If14", "QZ_Eqn20", "EquilRate", CONCUSER); });
    return p;
  }();
  return program;
}
