// The GLHHW class model's statements: the two globals, its terms and components from the class
// parameters, the concentration type of the class's phase and basis, and the fixed scales of its
// terms and expression. Class parameters the configuration lacks: nothing after the globals is made
// (the lookup is on record).
#include "declarations/assignments/program.h"
#include "models/reactions/glhhw/adsorption_forms.h"
#include "models/reactions/glhhw/glhhwclsdist_terms.h"

namespace {

using namespace decl;

// Two texts equal without regard to case; false when either is missing.
template <class A, class B>
Condition sameText(const Ref<A>& a, const Ref<B>& b) {
  return Condition(
      [x = a.value(), y = b.value()](const Context& c) {
        // Both lookups may come back null, and that has to be tested before the texts are read.
        const VXValue *u = x(c), *v = y(c);
        return u && v && VXValue::CompareCI(u->String(), v->String()) == 0;
      },
      a.slots() + b.slots());
}

}  // namespace

qz_long QZ_GLHHWCLSDIST::ExecuteAssignments(int a, int b) {
  // The base goes first, so the statements below override what it set; only its status is
  // returned.
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const AssignmentProgram& QZ_GLHHWCLSDIST::AssignmentStatements() {
  using namespace glhhw;
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const IntIndex i = p.intIndex(), k = p.intIndex();
    const TextIndex c = p.textIndex(), each = p.textIndex();
    const auto self = decl::self<D>();
    const auto clp = classParameters();
    const auto cfg = member(&D::IRXNCFG).structure();
    const SetSource terms = member(&D::ADSTERMSET).set(), active = member(&D::ACTIVECOMPS).set();
    const auto lower = [](auto ref) { return ref->*&QZ_REALVARIABLE::LOWER; };
    const auto spec = [](auto ref) { return ref->*&QZ_Variable::SPEC; };
    const Condition partialPressure = equals(clp->*&CP::CBASIS, "Partial pressure");
    // Needs both the partial pressure basis and the unit "N/sqm"; other pressure units keep scales
    // of 1.
    const Condition perPascal = partialPressure && equals(clp->*&CP::PRESUNIT, "N/sqm");
    const Number cToK = numberOf(global(&D::C_TO_K));

    p.assign(1, global(&D::BAR_TO_N_M2), val::real(100000.0));
    p.assign(2, global(&D::C_TO_K), val::real(273.15));
    p.when(exists(clp), [&] {
      // The term set comes first, because the component set in the next statement and the loops
      // below run over it.
      p.assign(3, member(&D::ADSTERMSET), val::set(range(clp->*&CP::NADSTERM)));
      p.assign(4, member(&D::ACTIVECOMPS),
               val::set(adsorption::collected(over(i, terms), termComponents(i))));
      p.loop(over(c, active), [&] { p.assign(5, lower(self.at(&D::CONCUSER, c)), val::integer(0)); });
      p.loop(over(k, (cfg->*&QZ_KOBRXNBASECFG::CONCTYPESET).set()), [&] {
        const auto type = [&](int column) { return cfg.at(&QZ_KOBRXNBASECFG::ACTIVECONCTYPE, k, column); };
        // Both phase and basis have to match. Each match assigns, so the last one visited stands;
        // with no match ICLSCONCTYPE keeps its value.
        p.when(sameText(type(1), clp->*&CP::PHASE) && sameText(type(2), clp->*&CP::CBASIS),
               [&] { p.assign(6, member(&D::ICLSCONCTYPE), val::integer(k)); });
      });
      p.assign(7, spec(member(&D::ADSSCALE)), val::spec(QZ_SPEC_FIXED));
      p.assign(8, member(&D::ADSSCALE), val::real(1.0));
      p.loop(over(i, terms),
             [&] { p.assign(9, spec(self.at(&D::KADTERMSCALE, i)), val::spec(QZ_SPEC_FIXED)); });
      p.loop(over(i, terms), [&] { p.assign(10, self.at(&D::KADTERMSCALE, i), val::real(1.0)); });
      // Covers each term with the full component list, including components that do not belong to
      // the term.
      const std::vector<LoopSpec> everyPair{over(i, terms), over(each, components())};
      const auto factor = [&] { return self.at(&D::ADSCOMPDRVFORCETERM, i, each); };
      // Fixed at 1.0, a factor without an equation has a defined value. Statement 17 later frees
      // the pairs that do get an equation, so it must stay after this one.
      p.loop(everyPair, [&] { p.assign(11, spec(factor()), val::spec(QZ_SPEC_FIXED)); });
      p.loop(everyPair, [&] { p.assign(12, factor(), val::real(1.0)); });
      p.loop(everyPair, [&] { p.assign(13, lower(factor()), val::integer(0)); });
      p.when(perPascal, [&] {
         p.loop(over(i, terms), [&] {
           const auto coefficient = [&](int n) { return numberOf(clp.at(&CP::KADSCOEF, i, n)); };
           // Evaluated at 25.0 + C_TO_K, which is 298.15 with the value from statement 2. The
           // scale is therefore a constant and does not follow the model's temperature.
           p.assign(14, self.at(&D::KADTERMSCALE, i),
                    val::number(rates::drivingForceConstant(coefficient(1), coefficient(2), coefficient(3),
                                                            coefficient(4), 25.0 + cToK)));
         });
       }).otherwise([&] {
        p.loop(over(i, terms), [&] { p.assign(15, self.at(&D::KADTERMSCALE, i), val::integer(1)); });
      });
      const Number factor1 = numberOf(clp->*&CP::CONCUNITCONV1), offset = numberOf(clp->*&CP::CONCUNITCONV2);
      // Statement 5 set the bound to 0; here it drops to the user value of a zero concentration.
      // Offset 1 and factor 0.5 give (-1 * 1) / 0.5 = -2.
      p.when(partialPressure && offset > 0.001, [&] {
        p.loop(over(c, active), [&] {
          p.assign(16, lower(self.at(&D::CONCUSER, c)), val::number((-1.0 * offset) / factor1));
        });
      });
      // An adsorbing component the run lacks has no power factor to free (the equations report it).
      p.loop({over(i, terms), over(c, intersect(termComponents(i), components()))},
             [&] { p.assign(17, spec(self.at(&D::ADSCOMPDRVFORCETERM, i, c)), val::spec(QZ_SPEC_FREE)); });
      // Without terms the sum would be empty and could make ADSSCALE 0, by which the adsorption
      // expression divides, so 1.0 is used instead.
      p.when(perPascal && numberOf(clp->*&CP::NADSTERM) >= 1, [&] {
         const TextIndex j = p.textIndex();
         // Reads the term scales from statement 14, which must have run. One term of scale 2 with
         // a single component of exponent 1 gives 2 * 100000 = 200000.
         const Number sum = adsorption::scaleSum(
             over(i, terms), numberOf(self.at(&D::KADTERMSCALE, i)), over(j, termComponents(i)),
             numberOf(global(&D::BAR_TO_N_M2)), numberOf(term(i).at(&QZ_ADSPARAM::EXPONENT, j)));
         // The sum is raised to the same ADS_POWER as the expression it scales: 200000 with power
         // 2 gives 4e10.
         p.assign(18, member(&D::ADSSCALE), val::number(pow(sum, numberOf(clp->*&CP::ADS_POWER))));
       }).otherwise([&] { p.assign(19, member(&D::ADSSCALE), val::real(1.0)); });
    });
    return p;
  }();
  return program;
}
