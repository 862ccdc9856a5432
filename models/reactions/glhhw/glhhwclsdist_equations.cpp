// The GLHHW class model's equations: each term's adsorption constant, the concentrations in the
// class's unit, each (term, component) power factor and the scaled adsorption expression, in groups
// 45 to 48. Class parameters the configuration lacks: nothing is stated (the lookup is on record).
// An adsorbing component the run lacks (a configuration that follows the run's list switches off the
// class's reactions) has neither a concentration nor a power factor: the rows that would read them
// are not stated, and the run says so once, in the words of the class's settings.
#include <string>

#include "declarations/equations/equations.h"
#include "declarations/equations/registration_reports.h"
#include "models/reactions/glhhw/adsorption_forms.h"
#include "models/reactions/glhhw/glhhwclsdist_terms.h"
#include "models/reactions/rate_property_sites.h"
#include "models/reactions/utilities/mf2conc.h"

namespace {

// The first adsorbing component of the class's terms that is not one of the components, named by
// the term's path as the user writes it.
decl::RawStatement reportAbsentAdsorbingComponent(decl::Ref<glhhw::CP> parameters, decl::Number classNumber,
                                                  decl::Number subClass) {
  const decl::SetSource listed = decl::components();
  return decl::reportAtRegistration(
      "ACTIVECOMPS", [parameters, classNumber, subClass, listed](const decl::Context& c) -> std::string {
        const auto* found = static_cast<const glhhw::CP*>(parameters.walk()->resolve(c));
        if (!found) return "";
        const QZ_StrSetValue components(listed(c));
        for (const QZ_Matrix::Entry* e : found->ADSPARAM.Entries()) {
          const auto* term = dynamic_cast<const QZ_ADSPARAM*>(e->element);
          if (!term || e->index.empty()) continue;
          const VXValue& names = term->ACTIVECOMPS.fv();
          for (int n = 0; n < names.SetSize(); ++n) {
            if ((components >= names.String(n)) != 0) continue;
            const std::string k = std::to_string(static_cast<int>(classNumber(c)));
            return "CLSPARAM(" + k + ").GLHHW(" + std::to_string(static_cast<int>(subClass(c))) +
                   ").ADSPARAM(" + e->index[0] + ").ACTIVECOMPS: \"" + names.String(n) +
                   "\" is not one of the components: the reactions of class " + k +
                   " are switched off, and no equation states its adsorption expression";
          }
        }
        return "";
      });
}

}  // namespace

const decl::Program& QZ_GLHHWCLSDIST::EquationProgram() {
  using namespace decl;
  using namespace glhhw;
  static const Program program = [] {
    Program p;
    const IntIndex i = p.intIndex(), k = p.intIndex();
    const TextIndex c = p.textIndex();
    const auto self = decl::self<D>();
    const auto clp = classParameters();
    const auto cm = configurationModel();
    const rates::Temperature t{external(&D::T), global(&D::C_TO_K)};
    const SetSource terms = member(&D::ADSTERMSET).set();
    const auto concUser = self.at(&D::CONCUSER, c);
    const auto factor = self.at(&D::ADSCOMPDRVFORCETERM, i, c);
    const auto exponent = term(i).at(&QZ_ADSPARAM::EXPONENT, c);
    const SetSource adsorbing = member(&D::ACTIVECOMPS).set();
    const SetSource absent = without(adsorbing, components());
    const Number classNumber = numberOf(external(&D::ICLS)), subClass = numberOf(member(&D::ISUBCLS));

    p.when(exists(clp), [&] {
      p.raw(reportAbsentAdsorbingComponent(clp, classNumber, subClass));
      p.loop(over(i, terms), [&] {
        const auto coefficient = [&](int n) -> Expr { return clp.at(&CP::KADSCOEF, i, n); };
        adsorption::constants(p, "LnKadsTerm", "KadsTerm", 45, self.at(&D::LNKADS, i), self.at(&D::KADS, i),
                              {coefficient(1), coefficient(2), coefficient(3), coefficient(4)}, t);
      });
      p.loop({over(c, intersect(adsorbing, components())),
              over(k, rates::onlyValueOf(member(&D::ICLSCONCTYPE)))},
             [&] {
               p.eq("QZ_Eqn3", 46,
                    rates::userConcentration(concUser, external(&D::DRVFORCE).at(k).at(&QZ_MF2CONC::CONC, c),
                                             clp->*&CP::CONCUNITCONV2, clp->*&CP::CONCUNITCONV1));
             });
      p.loop({over(i, terms), over(c, intersect(termComponents(i), components()))}, [&] {
        p.when(equals(cm->*&QZ_KOBRXNCFGMODEL::POWMETHOD, "Standard"), [&] {
           p.eq("QZ_Eqn4", 47, rates::powerFactor(factor, concUser, exponent));
         }).otherwise([&] {
          p.procedure(rates::power("QZ_Eqn5", 47, 355555536, arg(concUser), arg(exponent),
                                   arg(cm->*&QZ_KOBRXNCFGMODEL::EPSPOW), arg(factor)));
        });
      });
      const TextIndex each = p.textIndex();
      p.when(isEmpty(absent), [&] {
        p.when(numberOf(clp->*&CP::NADSTERM) != 0, [&] {
           p.eq("AdsExpressTerm", 48,
                adsorption::expression(member(&D::ADSEXPRESS), member(&D::ADSSCALE), over(i, terms),
                                       self.at(&D::KADS, i), over(each, termComponents(i)),
                                       self.at(&D::ADSCOMPDRVFORCETERM, i, each), clp->*&CP::ADS_POWER));
         }).otherwise([&] { p.eq("QZ_Eqn6", 48, -1.0 + Expr(member(&D::ADSEXPRESS))); });
      });
    });
    return p;
  }();
  return program;
}
