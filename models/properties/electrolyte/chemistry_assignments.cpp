// The chemistry's assignments: empty reaction sets and lists, zero coefficients, the tolerances and
// what follows from them, and the sets derived from the reactions (chemistry_sets.cpp): per reaction
// the species of coefficient magnitude 1 and 2, per component the reactions it takes part in.
#include "declarations/assignments/program.h"
#include "models/properties/electrolyte/chemistry.h"

using namespace decl;
using M = QZ_CHEMISTRY;

const AssignmentProgram& QZ_CHEMISTRY::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const IntIndex i = p.intIndex();
    const TextIndex c = p.textIndex();
    const Value empty = val::set(SetSource([](const Context&) -> VXValue { return QZ_SetValue(vt::Set); }));
    const auto chemistry = self<M>();
    const SetSource reactions = member(&M::NRXN).set();
    const Condition salt = equals(chemistry.at(&M::RXN_TYPE, i), "Salt");
    // Rule R of the chemistry itself, so that the sets collected below apply the same rule.
    auto rule = [&](double magnitude) {
      return Condition(
          [i, c, magnitude](const Context& x) {
            return self<M>().find(x)->FollowsRule(i.value(x), c.value(x), magnitude);
          },
          Slots(i.slot) + Slots(c.slot));
    };
    // The name of c in the array of magnitude 1 (first number: "Salt" reaction, second: any other) or
    // in that of magnitude 2.
    using Names = QZ_ARRAY_IS<QZ_STRINGPARAMETER>;
    auto ruleR = [&](Names M::*one, int saltOne, Names M::*two, int saltTwo) {
      p.when(rule(1.0), [&] {
         p.when(salt, [&] { p.assign(saltOne, chemistry.at(one, i, c), val::text(c)); }).otherwise([&] {
           p.assign(saltOne + 1, chemistry.at(one, i, c), val::text(c));
         });
       }).elseIf(rule(2.0), [&] {
        p.when(salt, [&] { p.assign(saltTwo, chemistry.at(two, i, c), val::text(c)); }).otherwise([&] {
          p.assign(saltTwo + 1, chemistry.at(two, i, c), val::text(c));
        });
      });
    };

    p.assign(1, member(&M::NRXN), empty);
    p.assign(2, member(&M::NSRXN), empty);
    p.assign(3, member(&M::METHOD)->*&QZ_STRINGPARAMETER::VALID, val::set(strings("Log\"NoLog\"")));
    p.assign(4, member(&M::METHOD), val::text("NoLog"));
    p.loop(over(c, components()), [&] { p.assign(5, chemistry.at(&M::CSALT, c), val::integer(0)); });
    p.loop({over(i, reactions), over(c, components())},
           [&] { p.assign(6, chemistry.at(&M::STOIC, i, c), val::integer(0)); });
    p.loop(over(i, reactions), [&] { p.assign(7, chemistry.at(&M::REAC, i), empty); });
    p.loop(over(i, reactions), [&] { p.assign(8, chemistry.at(&M::PROD, i), empty); });
    p.assign(9, member(&M::ESCALE), val::real(1.0));
    p.assign(10, member(&M::XTOL), val::real(1e-30));
    // The tolerance as statement 10 left it (or as the user set it).
    const Number xtol = numberOf(member(&M::XTOL));
    p.assign(11, member(&M::XTOL2), val::number(xtol * xtol));
    p.assign(12, member(&M::STOL), val::real(0.001));
    p.assign(13, member(&M::ALOG), val::number(ln(xtol)));
    p.assign(14, member(&M::DLOG), val::number(1.0 / xtol));

    p.loop(over(i, reactions), [&] {
      p.loop(over(c, chemistry.at(&M::REAC, i).set()), [&] { ruleR(&M::R1ARRAY, 15, &M::R2ARRAY, 17); });
      p.assign(19, chemistry.at(&M::R1, i), val::set(removing(built(&M::CollectReactants1, i), "")));
      p.assign(20, chemistry.at(&M::R2, i), val::set(removing(built(&M::CollectReactants2, i), "")));
      p.loop(over(c, chemistry.at(&M::PROD, i).set()), [&] { ruleR(&M::P1ARRAY, 21, &M::P2ARRAY, 23); });
      p.assign(25, chemistry.at(&M::P1, i), val::set(removing(built(&M::CollectProducts1, i), "")));
      p.assign(26, chemistry.at(&M::P2, i), val::set(removing(built(&M::CollectProducts2, i), "")));
    });

    p.loop({over(i, reactions), over(c, components())},
           [&] { p.assign(27, chemistry.at(&M::GENARRAY, i, c), val::integer(0)); });
    p.loop(over(c, components()), [&] {
      p.loop(over(i, reactions), [&] {
        p.when(contains(unite(chemistry.at(&M::REAC, i).set(), chemistry.at(&M::PROD, i).set()), c),
               [&] { p.assign(28, chemistry.at(&M::GENARRAY, i, c), val::integer(i)); });
      });
      p.assign(29, chemistry.at(&M::RXNSET, c),
               val::set(removing(built(&M::CollectComponentReactions, c), "0")));
    });
    return p;
  }();
  return program;
}
