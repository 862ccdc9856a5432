// The names a reaction's rate model (power law, GLHHW, ...) reads alike, for its own class M: its
// reaction's parameters (entry), the configuration model, the reaction's concentration converter, the
// per-reaction arrays of the container, and the products over the reaction's components that its
// starting values use. Looked up at every use.
#pragma once
#include <cstdint>

#include "declarations/assignments/program.h"
#include "declarations/assignments/values.h"
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/rate_forms.h"
#include "models/reactions/rate_property_sites.h"
#include "models/reactions/utilities/mf2conc.h"

namespace rates {

// The names and the power site of a rate model's reverse block.
struct ReverseNames {
  const char *dfcOne, *dfcRevOne, *krevFromKeq;     // automatic reverse constants
  const char *power, *site;                         // a reverse power, explicit or by the procedure
  int32_t id;                                       // the procedure site's number
  const char *dfcFixed, *termRevFixed, *krevFixed;  // an irreversible reaction
  const char* dfcRevFixed = nullptr;                // and its DFCREV fixed at 0, where the model states it
};

template <class M>
struct RateModelTerms {
  using U = QZ_KOBRXNPARAMUNION;

  // RXNPARAM(IRXN) of the configuration IRXNCFG names.
  static Entry entry() {
    return decl::member(&M::IRXNCFG).structure().at(&QZ_KOBRXNCFG::RXNPARAM, decl::external(&M::IRXN));
  }
  // IRXNCFGMODEL(ICFG)
  static decl::Ref<QZ_KOBRXNCFGMODEL> configurationModel() {
    return decl::external(&M::IRXNCFGMODEL).at(decl::external(&M::ICFG));
  }
  // DRVFORCE(IRXNCONCTYPE)
  static decl::Ref<QZ_MF2CONC> converter() {
    return decl::external(&M::DRVFORCE).at(decl::external(&M::IRXNCONCTYPE));
  }
  template <class G>
  static auto global(G M::*reference) {
    return decl::member(reference).global();
  }
  // An element of a container's per-reaction array: array(IRXN).
  template <class A>
  static auto ofReaction(A M::*array) {
    return decl::external(array).at(decl::external(&M::IRXN));
  }
  // The four flowsheet globals every rate model assigns first (statements 1 to 4).
  static void startingGlobals(decl::AssignmentProgram& p) {
    p.assign(1, global(&M::BAR_TO_N_M2), decl::val::real(100000.0));
    p.assign(2, global(&M::C_TO_K), decl::val::real(273.15));
    p.assign(3, global(&M::HR_TO_S), decl::val::real(3600.0));
    p.assign(4, global(&M::R), decl::val::real(8.31433));
  }
  // The product over entry.ACTIVECOMPS of BAR_TO_N_M2 ^ entry.EXPONENT(j), leaving out position skip + 1.
  static decl::Number pressureScale(decl::TextIndex j, int skip) {
    return product(decl::over(j, (entry()->*&U::ACTIVECOMPS).set()),
                   pow(decl::numberOf(global(&M::BAR_TO_N_M2)), decl::numberOf(entry().at(&U::EXPONENT, j))),
                   skip);
  }
  // The product over entry.ACTIVECOMPS of COMPDRVFORCETERM(j).
  static decl::Number forwardProduct(decl::TextIndex j, int skip) {
    return product(decl::over(j, (entry()->*&U::ACTIVECOMPS).set()),
                   decl::numberOf(decl::self<M>().at(&M::COMPDRVFORCETERM, j)), skip);
  }
  // The product over entry.ACTIVECOMPSREV of COMPDRVFORCETERMREV(j).
  static decl::Number reverseProduct(decl::TextIndex j, int skip) {
    return product(decl::over(j, (entry()->*&U::ACTIVECOMPSREV).set()),
                   decl::numberOf(decl::self<M>().at(&M::COMPDRVFORCETERMREV, j)), skip);
  }

  // The forward block's starting values from statement first on: each forward component's
  // COMPDRVFORCETERM from its concentration (first), DRVSCALE over the partial pressures in N/sqm
  // (first + 1), else 1.0 (first + 2) when unitScale, then DRVFORCETERM (the next number). j is the
  // program's component index.
  static void forwardStartingValues(decl::AssignmentProgram& p, int first, decl::TextIndex j,
                                    bool unitScale) {
    using namespace decl;
    const Entry e = entry();
    p.loop(over(j, (e->*&U::ACTIVECOMPS).set()), [&] {
      p.assign(
          first, self<M>().at(&M::COMPDRVFORCETERM, j),
          val::number(pow(1e-35 + numberOf(self<M>().at(&M::CONCUSER, j)), numberOf(e.at(&U::EXPONENT, j)))));
    });
    auto scaled = p.when(
        equals(e->*&U::CBASIS, "Partial pressure") && equals(e->*&U::PRESUNIT, "N/sqm"),
        [&] { p.assign(first + 1, member(&M::DRVSCALE), val::number(pressureScale(p.textIndex(), -1))); });
    if (unitScale) scaled.otherwise([&] { p.assign(first + 2, member(&M::DRVSCALE), val::real(1.0)); });
    p.assign(unitScale ? first + 3 : first + 2, ofReaction(&M::DRVFORCETERM),
             val::number((1.0 / numberOf(member(&M::DRVSCALE))) * numberOf(member(&M::DFC)) *
                         forwardProduct(p.textIndex(), -1)));
  }

  // The reverse block at offset: a reversible reaction's constants (from the coefficients with
  // "User-Specified", else fixed at 1.0 with KREV from KEQ), its reverse powers and "DFTermrev"; an
  // irreversible one's DFC, DRVFORCETERMREV and KREV fixed (and DFCREV, where names give it).
  template <class P>
  static void reverseEquations(decl::Program& p, int offset, const decl::Ref<P>& c, const Temperature& t,
                               const ReverseNames& n) {
    using namespace decl;
    const Entry e = entry();
    const TextIndex j = p.textIndex();
    const auto cm = configurationModel();
    const Expr k = ofReaction(&M::K), krev = ofReaction(&M::KREV), termRev = ofReaction(&M::DRVFORCETERMREV);
    const Expr dfc = member(&M::DFC), dfcRev = member(&M::DFCREV);
    p.when(equals(e->*&U::REVERSIBLE, "Yes"), [&] {
       p.when(equals(e->*&U::REVPARAMCALC, "User-Specified"), [&] {
          p.eq("DFConst", offset,
               dfc - drivingForceConstant(c->*&P::AF, c->*&P::BF, c->*&P::CF, c->*&P::DF, t));
          p.eq("DFConstRev", offset,
               dfcRev - drivingForceConstant(c->*&P::AR, c->*&P::BR, c->*&P::CR, c->*&P::DR, t));
          p.eq("RateConstantRev", offset, krev - k);
        }).otherwise([&] {
         p.eq(n.dfcOne, offset, -1.0 + dfc);
         p.eq(n.dfcRevOne, offset, -1.0 + dfcRev);
         p.eq(n.krevFromKeq, offset, (krev * Expr(ofReaction(&M::KEQ))) - k);
       });
       p.loop(over(j, (e->*&U::ACTIVECOMPSREV).set()), [&] {
         const auto power = self<M>().at(&M::COMPDRVFORCETERMREV, j);
         const auto concUser = self<M>().at(&M::CONCUSER, j);
         p.when(equals(cm->*&QZ_KOBRXNCFGMODEL::POWMETHOD, "Standard"), [&] {
            p.eq(n.power, offset, powerFactor(power, concUser, e.at(&U::EXPONENTREV, j)));
          }).otherwise([&] {
           p.procedure(rates::power(n.site, offset, n.id, arg(concUser), arg(e.at(&U::EXPONENTREV, j)),
                                    arg(cm->*&QZ_KOBRXNCFGMODEL::EPSPOW), arg(power)));
         });
       });
       const TextIndex item = p.textIndex();
       p.eq(
           "DFTermrev", offset,
           drivingForceTerm(termRev, member(&M::DRVSCALE), dfcRev, over(item, (e->*&U::ACTIVECOMPSREV).set()),
                            self<M>().at(&M::COMPDRVFORCETERMREV, item)));
     }).otherwise([&] {
      p.eq(n.dfcFixed, offset, -1.0 + dfc);
      if (n.dfcRevFixed) p.eq(n.dfcRevFixed, offset, single(dfcRev));
      p.eq(n.termRevFixed, offset, single(termRev));
      p.eq(n.krevFixed, offset, single(krev));
    });
  }

  // The reverse block's starting values from statement first on (eleven numbers), after the forward
  // ones: DFC, DFCREV and KREV of a reversible reaction by REVPARAMCALC, its reverse powers and
  // DRVFORCETERMREV; an irreversible one's DFC, DRVFORCETERMREV and KREV.
  template <class P>
  static void reverseStartingValues(decl::AssignmentProgram& p, int first, const decl::Ref<P>& c,
                                    const decl::Number& tk) {
    using namespace decl;
    p.when(equals(entry()->*&U::REVERSIBLE, "Yes"), [&] {
       reversibleStartingValues(p, first, c, tk);
     }).otherwise([&] {
      p.assign(first + 8, member(&M::DFC), val::real(1.0));
      p.assign(first + 9, ofReaction(&M::DRVFORCETERMREV), val::real(0.0));
      p.assign(first + 10, ofReaction(&M::KREV), val::real(0.0));
    });
  }
  // A reversible reaction's part of the reverse block: statements first to first + 7.
  template <class P>
  static void reversibleStartingValues(decl::AssignmentProgram& p, int first, const decl::Ref<P>& c,
                                       const decl::Number& tk) {
    using namespace decl;
    const Entry e = entry();
    const TextIndex j = p.textIndex();
    const Number scale = numberOf(member(&M::DRVSCALE));
    const auto number = [](const auto& ref) { return numberOf(ref); };
    p.when(equals(e->*&U::REVPARAMCALC, "User-Specified"), [&] {
       p.when(exists(c), [&] {
         const auto x = [&](auto coefficient) { return number(c->*coefficient); };
         p.assign(first, member(&M::DFC),
                  val::number(drivingForceConstant(x(&P::AF), x(&P::BF), x(&P::CF), x(&P::DF), tk)));
         p.assign(first + 1, member(&M::DFCREV),
                  val::number(drivingForceConstant(x(&P::AR), x(&P::BR), x(&P::CR), x(&P::DR), tk)));
       });
       p.assign(first + 2, ofReaction(&M::KREV), val::read(ofReaction(&M::K)));
     }).otherwise([&] {
      p.assign(first + 3, member(&M::DFC), val::real(1.0));
      p.assign(first + 4, member(&M::DFCREV), val::real(1.0));
      p.assign(first + 5, ofReaction(&M::KREV),
               val::number(number(ofReaction(&M::K)) / (1e-5 + number(ofReaction(&M::KEQ)))));
    });
    p.loop(over(j, (e->*&U::ACTIVECOMPSREV).set()), [&] {
      p.assign(
          first + 6, self<M>().at(&M::COMPDRVFORCETERMREV, j),
          val::number(pow(1e-35 + number(self<M>().at(&M::CONCUSER, j)), number(e.at(&U::EXPONENTREV, j)))));
    });
    p.assign(first + 7, ofReaction(&M::DRVFORCETERMREV),
             val::number((1.0 / scale) * number(member(&M::DFCREV)) * reverseProduct(p.textIndex(), -1)));
  }
};

}  // namespace rates
