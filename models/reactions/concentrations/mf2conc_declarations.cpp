// The concentration-basis model's statements and equations. CBASIS chooses one block of equations
// CONC(i) per component i from the phase's mole fractions and data; the coefficient bases first call
// a property procedure. The molal bases need the water component (the global WATERID) in the list and
// fall back, while its fraction is not positive, to a form without it (a block the host chooses).
#include "declarations/assignments/program.h"
#include "declarations/equations/equations.h"
#include "declarations/equations/registration_reports.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/rate_forms.h"
#include "models/reactions/rate_property_sites.h"
#include "models/reactions/utilities/mf2conc.h"

namespace {

using namespace decl;
using M = QZ_MF2CONC;
using CfgModel = QZ_KOBRXNCFGMODEL;

// A molal basis without the water component in the list states no equation, while the rate models
// read the concentrations CONC: the run says so in the user's words, the basis and WATERID.
RawStatement reportMolalBasisWithoutWater(const Condition& molal, const Condition& waterListed,
                                          const SetSource& water) {
  // The lambda captures its conditions by value because the statement is kept in a static program
  // and runs long after this function's parameters are gone.
  return reportAtRegistration("WATERID", [molal, waterListed, water](const Context& c) -> std::string {
    if (!molal(c) || waterListed(c)) return "";
    // WATERID is read at registration, so the message quotes the name in force then; the size test
    // keeps String(0) off an empty set.
    const VXValue name = water(c);
    return "the concentration basis \"" + std::string(static_cast<const M*>(c.self)->CBASIS.fv().String()) +
           "\" needs the water component, and WATERID \"" + (name.SetSize() ? name.String(0) : "") +
           "\" is not one of the components: no equation states the concentrations of that basis";
  });
}

}  // namespace

qz_long QZ_MF2CONC::ExecuteAssignments(int a, int b) {
  // The base runs first and gets a - 1, while the own statements get a itself; the returned status
  // is the base's alone.
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const AssignmentProgram& QZ_MF2CONC::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex c = p.textIndex();
    const auto self = decl::self<M>();
    p.assign(1, member(&M::BAR_TO_N_M2).global(), val::real(100000.0));
    p.assign(2, member(&M::KMOLE_TO_MOLE).global(), val::real(1000.0));
    p.assign(3, member(&M::WATERID).global(), val::text("Water"));
    // P_REF divides in both Activity equations, so it must stay nonzero and in the unit of P.
    p.assign(4, member(&M::P_REF), val::real(1.01325));
    p.loop(over(c, components()), [&] {
      // The bound is raised whatever CBASIS and PHASE are, for this array and the liquid one
      // below, although a given run uses at most one of them.
      p.assign(5, self.at(&M::FUGA_COEFF_VAP, c)->*&QZ_REALVARIABLE::UPPER, val::real(1000000.0));
    });
    p.loop(over(c, components()), [&] {
      p.assign(6, self.at(&M::FUGA_COEFF_LIQ, c)->*&QZ_REALVARIABLE::UPPER, val::real(1000000.0));
    });
    return p;
  }();
  return program;
}

// Builds the equations once, on the first call, and shares them among all instances; nothing here
// may read an instance's values directly, so basis, phase and water are held as conditions and
// terms evaluated later against each model.
const Program& QZ_MF2CONC::EquationProgram() {
  static const Program program = [] {
    Program p;
    const TextIndex i = p.textIndex(), c = p.textIndex();
    const IntIndex k = p.intIndex();
    const auto self = decl::self<M>();
    const auto water = member(&M::WATERID).global();
    const auto basis = member(&M::CBASIS);
    // True when WATERID names a listed component. Zw is formed below regardless, but it is used
    // only in branches guarded by this condition, so an absent water element is not addressed.
    const Condition waterListed = notEmpty(intersect(components(), singleton(water)));
    const Condition vapour = equals(member(&M::PHASE), "Vapor");
    const auto configurationModel = [&](auto index) { return external(&M::IRXNCFGMODEL).at(index); };
    // The molar weight comes from the configuration model whose number ICFG holds, not from this
    // model's own members.
    const auto mws = [&](auto component) {
      return configurationModel(external(&M::ICFG)).at(&CfgModel::MWS, component);
    };
    const Expr CONC = self.at(&M::CONC, i), Z = self.at(&M::Z, i), RHO = member(&M::RHO), P = external(&M::P),
               BAR = member(&M::BAR_TO_N_M2).global(), KMOL = member(&M::KMOLE_TO_MOLE).global(),
               Zw = self.at(&M::Z, water), GAMMA = self.at(&M::GAMMA, i),
               VAP = self.at(&M::FUGA_COEFF_VAP, i), LIQ = self.at(&M::FUGA_COEFF_LIQ, i),
               P_REF = member(&M::P_REF);
    // States CONC(i) - rhs = 0 for each component; rhs must be written in index i, the one this
    // loop binds.
    const auto each = [&](const char* name, Expr rhs) {
      p.loop(over(i, components()), [&] { p.eq(name, 43, CONC - rhs); });
    };
    // The coefficients of the whole list from T, P and the fractions, as a procedure states them.
    const auto coefficients = [&]<class Proc, class Out>(Proc*, const char* name, int32_t id,
                                                         Out M::*output) {
      // The arrays run over c rather than i, so one call covers the whole component list.
      p.procedure(call<Proc>(
          name, 43, id,
          {arg(external(&M::T)), arg(external(&M::P)), array({over(c, components())}, self.at(&M::Z, c)),
           array({over(c, components())}, self.at(output, c))}));
    };
    p.raw(reportMolalBasisWithoutWater(equals(basis, "Molality") || equals(basis, "Molal gamma"), waterListed,
                                       singleton(water)));
    // The first matching basis wins. For Mass fraction, Z = 0.5, MWS = 18 and MW = 30 give 0.5 *
    // 18 / 30 = 0.3.
    p.when(equals(basis, "Mole fraction"), [&] { each("QZ_Eqn1", Z); })
        .elseIf(equals(basis, "Mass fraction"), [&] { each("QZ_Eqn2", (Z * Expr(mws(i))) / member(&M::MW)); })
        .elseIf(equals(basis, "Molarity"), [&] { each("QZ_Eqn3", Z * RHO); })
        .elseIf(equals(basis, "Molality") && waterListed,
                [&] {
                  // With Z = 0.1, Zw = 0.9, KMOL = 1000 and a water MWS of 18, CONC is 100 / 16.2,
                  // about 6.17.
                  p.loop(over(i, components()), [&] {
                    // The test keeps Zw out of the divisor at zero; the second block uses the
                    // Molarity form. Each block states one equation, so the count is the same on
                    // either side.
                    p.conditional(
                        "QZ_If5", Zw > 0,
                        [&] { p.eq("QZ_Eqn4", 43, CONC - (Z * KMOL) / (Zw * Expr(mws(water)))); },
                        [&] { p.eq("QZ_Eqn5", 43, CONC - Z * RHO); });
                  });
                })
        .elseIf(equals(basis, "Partial pressure"), [&] { each("QZ_Eqn6", (Z * P) * BAR); })
        .elseIf(equals(basis, "Mass concentration"), [&] { each("QZ_Eqn7", (Z * RHO) * Expr(mws(i))); })
        .elseIf(equals(basis, "Mole gamma"),
                [&] {
                  // The null pointer only tells the template which procedure class to call; it is
                  // not dereferenced.
                  coefficients(static_cast<QZProc_PACT_COEFF_LIQ*>(nullptr), "QZ_Eqn8", 355549152, &M::GAMMA);
                  each("QZ_Eqn9", Z * GAMMA);
                })
        .elseIf(equals(basis, "Molal gamma") && waterListed,
                [&] {
                  coefficients(static_cast<QZProc_PACT_COEFF_LIQ*>(nullptr), "QZ_Eqn10", 355549376,
                               &M::GAMMA);
                  // MWS(w) from the configuration model of the one index ICFG holds.
                  const Expr mwsWater = configurationModel(k).at(&CfgModel::MWS, water);
                  // The loop over k runs for the single value of ICFG, so there is still one
                  // equation per component. mwsWater is written in k and is meaningful only inside
                  // this loop.
                  p.loop({over(k, rates::onlyValueOf(external(&M::ICFG))), over(i, components())}, [&] {
                    // Here the form without water is Z * GAMMA, as in Mole gamma, not Z * RHO as
                    // for Molality.
                    p.conditional(
                        "QZ_If10", Zw > 0,
                        [&] { p.eq("QZ_Eqn11", 43, CONC - (GAMMA * (Z * KMOL)) / (Zw * mwsWater)); },
                        [&] { p.eq("QZ_Eqn12", 43, CONC - Z * GAMMA); });
                  });
                })
        .elseIf(equals(basis, "Fugacity"),
                [&] {
                  // Any PHASE other than "Vapor" takes the liquid routine and its coefficients.
                  p.when(vapour, [&] {
                     coefficients(static_cast<QZProc_PFUGA_VAP*>(nullptr), "QZ_Eqn13", 355557440,
                                  &M::FUGA_COEFF_VAP);
                     // With VAP = 0.9, P = 2, Z = 0.5 and BAR = 100000, CONC is 1.8 * 50000 =
                     // 90000.
                     each("QZ_Eqn14", (VAP * P) * (Z * BAR));
                   }).otherwise([&] {
                    coefficients(static_cast<QZProc_PFUGA_LIQ*>(nullptr), "QZ_Eqn15", 355551952,
                                 &M::FUGA_COEFF_LIQ);
                    each("QZ_Eqn16", (LIQ * Z) * (P * BAR));
                  });
                })
        .elseIf(equals(basis, "Activity"), [&] {
          // Same coefficients as Fugacity, but the pressure is divided by P_REF instead of
          // multiplied by BAR, which makes the result a ratio.
          p.when(vapour, [&] {
             coefficients(static_cast<QZProc_PFUGA_VAP*>(nullptr), "QZ_Eqn17", 355558112, &M::FUGA_COEFF_VAP);
             // With VAP = 1, Z = 0.5, P = 2.0265 and the default P_REF of 1.01325, CONC is 1.
             each("QZ_Eqn18", ((VAP * P) * Z) / P_REF);
           }).otherwise([&] {
            coefficients(static_cast<QZProc_PFUGA_LIQ*>(nullptr), "QZ_Eqn19", 355555984, &M::FUGA_COEFF_LIQ);
            each("QZ_Eqn20", ((LIQ * Z) * P) / P_REF);
          });
        });
    // The chain has no final otherwise, so a CBASIS matching none of the texts above gets no
    // equation for CONC from this program.
    return p;
  }();
  return program;
}
