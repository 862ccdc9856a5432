// The reaction union's assignments: the one class structure its kinetics class chooses, the equilibrium
// coefficients and temperature approach of a reaction that needs them, its starting values (their
// table), and the factors of its rate and pressure units.
#include <vector>

#include "declarations/assignments/program.h"
#include "models/reactions/configuration/kobrxnparamunion.h"
#include "models/reactions/configuration/unit_chain.h"

namespace {

using U = QZ_KOBRXNPARAMUNION;
using units::unitChain;
using units::UnitRow;

}  // namespace

qz_long QZ_KOBRXNPARAMUNION::ExecuteAssignments(int a, int b) {
  // The base runs first, one level down, so the statements below work on the values it leaves.
  // Only the base's result is returned; runAssignments adds nothing to it.
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_KOBRXNPARAMUNION::AssignmentStatements() {
  // Built once, on the first call, and shared by all instances. It must therefore describe members
  // only and capture no object's values; the object comes in through runAssignments.
  static const decl::AssignmentProgram program = [] {
    decl::AssignmentProgram p;
    const decl::TextIndex each = p.textIndex();
    const decl::IntIndex i = p.intIndex(), j = p.intIndex();
    const auto self = decl::self<U>();
    const auto rxnClass = decl::member(&QZ_RXNCLSDEFSTRUCT::RXNCLASS);
    const auto isClass = [&](const char* name) { return decl::equals(rxnClass, name); };
    // Evaluated left to right, each stopping once decided: REVPARAMCALC is read only for a reversible
    // reaction, RXNCLASS only when that pair fails, then KEQMETHOD, and the configuration's
    // PROPOPTION (through the external reference) only when KEQMETHOD is not "Correlation".
    const decl::Condition reverseAutomatic = decl::equals(decl::member(&U::REVERSIBLE), "Yes") &&
                                             decl::equals(decl::member(&U::REVPARAMCALC), "Automatic");
    // An "Equil" reaction qualifies even with REVERSIBLE "No", while a reversible "LHHW" one does
    // so only with REVPARAMCALC "Automatic".
    const decl::Condition approach = reverseAutomatic || isClass("Equil");
    const decl::Condition coefficients =
        approach && (decl::equals(decl::member(&U::KEQMETHOD), "Correlation") ||
                     decl::equals(decl::external(&U::PROPOPTION), "Simple"));
    // Serves both as KEQCOEF's second index set and as the inner loop of UNION_KEQCOEF, so the
    // elements sized and the elements assigned stay the same.
    const decl::SetSource four = decl::integers("1\":4\"");

    p.passes(
        [&] {
          // A condition becomes a set through its flag: true gives the single element 1, false an
          // empty set. For an irreversible "LHHW" reaction, sets 1, 3, 4, 6, 7 and 8 are empty and
          // set 5 holds 1.
          p.indexSet(1, decl::member(&U::QZ_KEQCOEF_SET1), decl::upTo(decl::flag(coefficients)));
          p.indexSet(2, decl::member(&U::QZ_KEQCOEF_SET2), four);
          p.indexSet(3, decl::member(&U::QZ_DTEQ_SET1), decl::upTo(decl::flag(approach)));
          p.indexSet(4, decl::member(&U::QZ_POWERLAW_SET1), decl::upTo(decl::flag(isClass("PowerLaw"))));
          p.indexSet(5, decl::member(&U::QZ_LHHW_SET1), decl::upTo(decl::flag(isClass("LHHW"))));
          p.indexSet(6, decl::member(&U::QZ_GLHHW_SET1), decl::upTo(decl::flag(isClass("GLHHW"))));
          p.indexSet(7, decl::member(&U::QZ_EQUIL_SET1), decl::upTo(decl::flag(isClass("Equil"))));
          p.indexSet(8, decl::member(&U::QZ_CUSTOM_SET1), decl::upTo(decl::flag(isClass("Custom"))));
        },
        [&] {
#define OWN(name) decl::member(&U::name)
// The facet and kind words of a table row are pasted into these macro names, so a row can use only
// the words defined here; another word does not compile. NONE assigns the member itself, the
// others one attribute of it.
#define UNION_FACET_NONE(ref) ref
#define UNION_FACET_SPEC(ref) ((ref)->*&QZ_Variable::SPEC)
#define UNION_FACET_LOWER(ref) ((ref)->*&QZ_REALVARIABLE::LOWER)
#define UNION_FACET_UPPER(ref) ((ref)->*&QZ_REALVARIABLE::UPPER)
#define UNION_KIND_TEXT(x) decl::val::text(x)
#define UNION_KIND_REAL(x) decl::val::real(x)
#define UNION_KIND_INTEGER(x) decl::val::integer(x)
#define UNION_KIND_SPEC(x) decl::val::spec(x)
#define UNION_STMT(number, target, facet, kind, value) \
  p.assign(number, UNION_FACET_##facet(OWN(target)), UNION_KIND_##kind(value));
// Loops over the set of the member named by elements, so an array whose class was not chosen gets
// no assignment.
#define UNION_EACH(number, array, elements, facet, kind, value)                                \
  p.loop(decl::over(each, OWN(elements).set()), [&] {                                          \
    p.assign(number, UNION_FACET_##facet(self.at(&U::array, each)), UNION_KIND_##kind(value)); \
  });
// Repeats the condition of index set 1 instead of reading the set. Change the two together, or the
// loop will address coefficients that were not sized, or skip some that were.
#define UNION_KEQCOEF(number, facet, kind, value)                                                            \
  p.loop(                                                                                                    \
      std::vector<decl::LoopSpec>{decl::over(i, decl::upTo(decl::flag(coefficients))), decl::over(j, four)}, \
      [&] { p.assign(number, UNION_FACET_##facet(self.at(&U::KEQCOEF, i, j)), UNION_KIND_##kind(value)); });
// Tied in the same way to index set 3 through approach.
#define UNION_DTEQ(number, facet, kind, value)            \
  p.loop(decl::over(i, decl::upTo(decl::flag(approach))), \
         [&] { p.assign(number, UNION_FACET_##facet(self.at(&U::DTEQ, i)), UNION_KIND_##kind(value)); });
// As a union, a component named in several sets counts once: reactants A and B, product C and
// active components A and D give A, B, C and D. When the condition fails, ACTIVECOMPSREV is not
// assigned here and keeps what it holds.
#define UNION_REVERSE_COMPONENTS(number)                                                        \
  p.when(decl::equals(OWN(REVERSIBLE), "Yes") && !isClass("Equil"), [&] {                       \
    p.assign(number, OWN(ACTIVECOMPSREV),                                                       \
             decl::val::set(decl::unite(decl::unite(OWN(REACTANTS).set(), OWN(PRODUCTS).set()), \
                                        OWN(ACTIVECOMPS).set())));                              \
  });
// The three liquid names all become "Liquid"; any other phase text falls to "Vapor". The branches
// are separate statements, each with its own number.
#define UNION_PHASE_DH(liquid, other)                                                                    \
  p.when(decl::notEmpty(                                                                                 \
             decl::intersect(decl::strings("Liquid\"Liquid1\"Liquid2\""), decl::singleton(OWN(PHASE)))), \
         [&] { p.assign(liquid, OWN(PHASE_DH), decl::val::text("Liquid")); })                            \
      .otherwise([&] { p.assign(other, OWN(PHASE_DH), decl::val::text("Vapor")); });
#include "models/reactions/configuration/kobrxnparamunion_assignments.def"
#undef UNION_PHASE_DH
#undef UNION_REVERSE_COMPONENTS
#undef UNION_DTEQ
#undef UNION_KEQCOEF
#undef UNION_EACH
#undef UNION_STMT
          // The unit factors; without partial pressures the pressure unit plays no part.
          const decl::Ref<QZ_REALVARIABLE> rate = OWN(RATEUNITCONV);
          const decl::Ref<QZ_REALPARAMETER> factor = OWN(CONCUNITCONV1), offset = OWN(CONCUNITCONV2);
          // Each list needs at least one row from the table, because unitChain opens its chain
          // with rows.front().
          std::vector<UnitRow> volume, weight;
          // Renumbers the shared table to start at 59, just after statement 58 below. If its first
          // number were 10, its statement 13 would become 13 - 10 + 59 = 62.
          const std::vector<UnitRow> pressure = units::pressureUnits(59);
#define RATE_UNIT_VOLUME volume
#define RATE_UNIT_WEIGHT weight
// The basis word of a row picks the list it joins. The closing 0 and 0.0 mean no offset statement.
#define RATE_UNIT(number, basis, unit, kind, value) \
  RATE_UNIT_##basis.push_back({number, unit, UNION_KIND_##kind(value), 0, 0.0});
#include "models/reactions/configuration/rate_units.def"
#undef RATE_UNIT
#undef RATE_UNIT_WEIGHT
#undef RATE_UNIT_VOLUME
          p.block([&] {
            p.assign(47, UNION_FACET_SPEC(rate), decl::val::spec(QZ_SPEC_FIXED));
            // The chains assign nothing when no unit matches, so this 1.0 is what an unlisted rate
            // unit leaves.
            p.assign(48, rate, decl::val::real(1.0));
            p.when(decl::equals(OWN(RBASIS), "Reac-Vol"), [&] {
               // With factor and offset null, the chain writes RATEUNITCONV alone.
               unitChain(p, OWN(RATEUNITVOL), volume, &rate, nullptr, nullptr);
             }).otherwise([&] { unitChain(p, OWN(RATEUNITCATWT), weight, &rate, nullptr, nullptr); });
            // Factor 1.0 and offset 0.0 must come before the early end below, which leaves them as
            // the result for other concentration bases. An absolute pressure unit also relies on
            // this offset, since its row replaces only the factor.
            p.assign(57, factor, decl::val::real(1.0));
            p.assign(58, offset, decl::val::real(0.0));
            p.when(!decl::equals(OWN(CBASIS), "Partial pressure"), [&] { p.end(); });
            unitChain(p, OWN(PRESUNIT), pressure, nullptr, &factor, &offset);
          });
#undef UNION_KIND_SPEC
#undef UNION_KIND_INTEGER
#undef UNION_KIND_REAL
#undef UNION_KIND_TEXT
#undef UNION_FACET_UPPER
#undef UNION_FACET_LOWER
#undef UNION_FACET_SPEC
#undef UNION_FACET_NONE
#undef OWN
        });
    return p;
  }();
  return program;
}
