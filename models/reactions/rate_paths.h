// The paths every rate model reads under the same member names: its reaction's parameters, its
// configuration model, its concentration converter, its flowsheet globals and the container's
// per-reaction arrays. Each is looked up anew at every use.
#pragma once
#include "declarations/assignments/program.h"
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/rate_forms.h"
#include "models/reactions/utilities/mf2conc.h"

namespace rates {

// RXNPARAM(IRXN) of the configuration IRXNCFG names.
template <class M>
decl::Ref<QZ_KOBRXNPARAMUNION> entryOf() {
  return decl::member(&M::IRXNCFG).structure().at(&QZ_KOBRXNCFG::RXNPARAM, decl::external(&M::IRXN));
}
// IRXNCFGMODEL(ICFG)
template <class M>
decl::Ref<QZ_KOBRXNCFGMODEL> configurationModelOf() {
  return decl::external(&M::IRXNCFGMODEL).at(decl::external(&M::ICFG));
}
// DRVFORCE(IRXNCONCTYPE)
template <class M>
decl::Ref<QZ_MF2CONC> converterOf() {
  return decl::external(&M::DRVFORCE).at(decl::external(&M::IRXNCONCTYPE));
}
template <class M, class G>
auto globalOf(G M::*reference) {
  return decl::member(reference).global();
}
// An element of a container's per-reaction array: array(IRXN).
template <class M, class A>
auto ofReactionOf(A M::*array) {
  return decl::external(array).at(decl::external(&M::IRXN));
}

// The products over the reaction's components that the starting values use, each leaving out the
// element at position skip + 1 (-1: none).
// Over entry.ACTIVECOMPS: BAR_TO_N_M2 ^ entry.EXPONENT(j).
template <class M>
decl::Number pressureScaleOf(decl::TextIndex j, int skip) {
  const auto entry = entryOf<M>();
  return product(decl::over(j, (entry->*&QZ_KOBRXNPARAMUNION::ACTIVECOMPS).set()),
                 pow(decl::numberOf(globalOf(&M::BAR_TO_N_M2)),
                     decl::numberOf(entry.at(&QZ_KOBRXNPARAMUNION::EXPONENT, j))),
                 skip);
}
// Over entry.ACTIVECOMPS: COMPDRVFORCETERM(j).
template <class M>
decl::Number forwardProductOf(decl::TextIndex j, int skip) {
  return product(decl::over(j, (entryOf<M>()->*&QZ_KOBRXNPARAMUNION::ACTIVECOMPS).set()),
                 decl::numberOf(decl::self<M>().at(&M::COMPDRVFORCETERM, j)), skip);
}
// Over entry.ACTIVECOMPSREV: COMPDRVFORCETERMREV(j).
template <class M>
decl::Number reverseProductOf(decl::TextIndex j, int skip) {
  return product(decl::over(j, (entryOf<M>()->*&QZ_KOBRXNPARAMUNION::ACTIVECOMPSREV).set()),
                 decl::numberOf(decl::self<M>().at(&M::COMPDRVFORCETERMREV, j)), skip);
}

// The four flowsheet globals every rate model assigns first (statements 1 to 4).
template <class M>
void startingGlobals(decl::AssignmentProgram& p) {
  p.assign(1, globalOf(&M::BAR_TO_N_M2), decl::val::real(100000.0));
  p.assign(2, globalOf(&M::C_TO_K), decl::val::real(273.15));
  p.assign(3, globalOf(&M::HR_TO_S), decl::val::real(3600.0));
  p.assign(4, globalOf(&M::R), decl::val::real(8.31433));
}

// The starting statements of a reversible reaction, numbered from first on: with "User-Specified"
// the driving-force constants from the parameters' coefficients (first, first + 1; skipped without
// the parameters) and KREV := K (first + 2); otherwise both constants 1.0 (first + 3, first + 4) and
// KREV := K / (1e-5 + KEQ) (first + 5); then the reverse component powers over loop (element j,
// first + 6) and the reverse driving force (first + 7).
template <class M, class Params>
void startingReverse(decl::AssignmentProgram& p, int first, const decl::Ref<Params>& params, decl::Number tk,
                     decl::TextIndex j) {
  using namespace decl;
  using U = QZ_KOBRXNPARAMUNION;
  const auto entry = entryOf<M>();
  const auto k = [] { return ofReactionOf(&M::K); };
  p.when(equals(entry->*&U::REVPARAMCALC, "User-Specified"), [&] {
     p.when(exists(params), [&] {
       const auto c = [&](auto coefficient) { return numberOf(params->*coefficient); };
       p.assign(first, member(&M::DFC),
                val::number(drivingForceConstant(c(&Params::AF), c(&Params::BF), c(&Params::CF),
                                                 c(&Params::DF), tk)));
       p.assign(first + 1, member(&M::DFCREV),
                val::number(drivingForceConstant(c(&Params::AR), c(&Params::BR), c(&Params::CR),
                                                 c(&Params::DR), tk)));
     });
     p.assign(first + 2, ofReactionOf(&M::KREV), val::read(k()));
   }).otherwise([&] {
    p.assign(first + 3, member(&M::DFC), val::real(1.0));
    p.assign(first + 4, member(&M::DFCREV), val::real(1.0));
    p.assign(first + 5, ofReactionOf(&M::KREV),
             val::number(numberOf(k()) / (1e-5 + numberOf(ofReactionOf(&M::KEQ)))));
  });
  p.loop(over(j, (entry->*&U::ACTIVECOMPSREV).set()), [&] {
    p.assign(first + 6, self<M>().at(&M::COMPDRVFORCETERMREV, j),
             val::number(pow(1e-35 + numberOf(self<M>().at(&M::CONCUSER, j)),
                             numberOf(entry.at(&U::EXPONENTREV, j)))));
  });
  p.assign(first + 7, ofReactionOf(&M::DRVFORCETERMREV),
           val::number((1.0 / numberOf(member(&M::DRVSCALE))) * numberOf(member(&M::DFCREV)) *
                       reverseProductOf<M>(p.textIndex(), -1)));
}

}  // namespace rates
