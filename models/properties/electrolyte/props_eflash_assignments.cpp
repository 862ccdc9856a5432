// The electrolyte flash's assignments: the flowsheet's defaults, the chemistry it names and the local
// reaction sets taken from it, the options, starting values, bounds and specifications, and starting
// guesses from the chemistry: salt-phase compositions and slacks, and the extents of reactions that
// are a component's only one.
#include "declarations/assignments/program.h"
#include "models/properties/assignment_terms.h"
#include "models/properties/electrolyte/props_eflash.h"

using namespace decl;
using namespace vorta3::props;
using M = QZ_PROPS_EFLASH;
using Chemistry = QZ_CHEMISTRY;

const AssignmentProgram& QZ_PROPS_EFLASH::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex i = p.textIndex();
    const IntIndex r = p.intIndex();
    const IntIndex j = p.intIndex();
    const Number one([](const Context&) { return 1.0; });
    const Value empty = val::set(SetSource([](const Context&) -> VXValue { return QZ_SetValue(vt::Set); }));
    const auto flash = self<M>();
    // The chemistry CHEM names, found anew at every use.
    const auto chem = member(&M::CHEM).structure();
    const SetSource C = components();
    const SetSource allReactions = (chem->*&Chemistry::NRXN).set();
    const SetSource allSaltReactions = (chem->*&Chemistry::NSRXN).set();
    const SetSource saltReactions = member(&M::NSRXN).set();
    const auto ctype = chem.at(&Chemistry::CTYPE, i);
    // CHEM leads to the placeholder when CHEMISTRYNAME names no chemistry (the host records that once):
    // its sets are empty, and the statements that read its properties by component are skipped.
    const Condition haveChemistry = !namesNoStructure(member(&M::CHEM));
    // The arrays over the chemistry's reactions follow the chemistry CHEM names from the host's next
    // SetDims on; until then the statements that address their elements wait for the next run.
    const Condition dimensioned(
        [](const Context& c) { return self<M>().find(c)->DimensionedOverCurrentChemistry(); });
    // Every species of the set of reaction r lies in the component list.
    auto allIn = [&](QZ_ARRAY_I<QZ_STRINGSET> Chemistry::*species) {
      const SetSource s = chem.at(species, r).set();
      return sizeOf(intersect(s, C)) - sizeOf(s) == 0.0;
    };
    auto bounded = [&](auto variable, int first, double value) {
      p.assign(first, lower(variable), val::real(0.0));
      p.assign(first + 1, upper(variable), val::real(1.0));
      p.assign(first + 2, member(variable), val::real(value));
    };
    auto boundedEach = [&](auto array, int first) {
      p.when(dimensioned, [&] {
        p.loop(over(j, allSaltReactions),
               [&] { p.assign(first, flash.at(array, j)->*&QZ_REALVARIABLE::LOWER, val::real(0.0)); });
        p.loop(over(j, allSaltReactions),
               [&] { p.assign(first + 1, flash.at(array, j)->*&QZ_REALVARIABLE::UPPER, val::real(1.0)); });
        p.loop(over(j, allSaltReactions), [&] { p.assign(first + 2, flash.at(array, j), val::real(0.0)); });
      });
    };
    auto initialOnes = [&](auto array, int first, double value) {
      p.loop(over(i, C),
             [&] { p.assign(first, flash.at(array, i)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED)); });
      p.loop(over(i, C), [&] { p.assign(first + 1, flash.at(array, i), val::real(value)); });
    };
    const Value share = val::number(one / sizeOf(C));

    p.assign(1, global(&M::GLOBALFLASHBASIS), val::text("Equation"));
    p.assign(2, global(&M::GLOBALFLASHSMOOTHTOL), val::real(1e-06));
    p.assign(3, global(&M::P_MAX), val::real(500.0));
    p.assign(4, global(&M::P_MIN), val::real(1e-05));
    p.assign(5, global(&M::T_MAX), val::real(9726.85));
    p.assign(6, global(&M::T_MIN), val::real(-253.15));
    p.assign(7, member(&M::CHEMISTRYNAME), val::text(""));
    p.assign(8, dereferenced(member(&M::CHEM)), val::read(member(&M::CHEMISTRYNAME)));
    p.assign(9, member(&M::NRXN), empty);
    p.assign(10, member(&M::NSRXN), empty);
    p.assign(11, member(&M::FLASHSMOOTHTOL), val::read(global(&M::GLOBALFLASHSMOOTHTOL)));
    p.assign(12, member(&M::EFFTYPE), val::text("Vaporization"));
    p.assign(13, member(&M::FLASHBASIS), val::read(global(&M::GLOBALFLASHBASIS)));
    p.assign(14, member(&M::METHOD)->*&QZ_STRINGPARAMETER::VALID, val::set(strings("Log\"NoLog\"")));
    p.when(haveChemistry, [&] { p.assign(15, member(&M::METHOD), val::read(chem->*&Chemistry::METHOD)); });
    p.assign(16, member(&M::T_25), val::integer(25));
    p.assign(17, member(&M::P_1), val::real(1.01325));
    p.assign(18, member(&M::APPROXSOLIDDEN), val::text("No"));
    p.assign(19, member(&M::ENTROPYCALCULATION), val::text("No"));
    p.assign(20, member(&M::MATERIALBALANCE), val::text("No"));
    p.assign(21, member(&M::ENERGYBALANCE), val::text("No"));
    p.assign(22, member(&M::FF), val::real(1.0));
    p.assign(23, member(&M::LSF), val::real(1.0));
    // Equal fractions; an empty component list makes no statement, so nothing divides by zero.
    p.loop(over(i, C), [&] { p.assign(24, flash.at(&M::XS, i), share); });
    p.assign(25, member(&M::LF), val::real(1.0));
    p.loop(over(i, C), [&] { p.assign(26, flash.at(&M::X, i), share); });
    p.loop(over(i, C), [&] { p.assign(27, flash.at(&M::XT, i), val::read(flash.at(&M::X, i))); });
    p.loop(over(i, C), [&] { p.assign(28, flash.at(&M::XLOG, i), val::number(ln(one / sizeOf(C)))); });
    p.assign(29, member(&M::VF), val::real(1.0));
    p.assign(30, lower(&M::VFR), val::integer(-1));
    p.assign(31, upper(&M::VFR), val::integer(2));
    p.assign(32, member(&M::TF), val::real(1.0));
    boundedEach(&M::SF, 33);
    boundedEach(&M::SFACTOR, 36);
    bounded(&M::VF1, 39, 0.5);
    bounded(&M::LF1, 42, 0.5);
    bounded(&M::VFACTOR, 45, 0.0);
    bounded(&M::LFACTOR, 48, 0.0);
    p.assign(51, member(&M::ZFACTOR), val::real(1.0));
    p.loop(over(i, C), [&] { p.assign(52, flash.at(&M::GEN, i), val::real(0.0)); });
    initialOnes(&M::KVLE, 53, 1.0);
    initialOnes(&M::EFF, 55, 1.0);
    p.loop(over(i, C), [&] { p.assign(57, flash.at(&M::YIN, i), share); });
    initialOnes(&M::RESID, 58, 0.0);
    p.assign(60, member(&M::KTOL), val::real(1e-30));
    p.when(dimensioned, [&] {
      p.loop(over(r, allReactions), [&] {
        p.assign(61, flash.at(&M::EQRESID, r)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
      });
      p.loop(over(r, allReactions), [&] { p.assign(62, flash.at(&M::EQRESID, r), val::real(0.0)); });
      p.loop(over(r, allReactions), [&] { p.assign(63, flash.at(&M::EXT, r), val::real(0.0)); });
    });
    p.assign(64, lower(&M::T), val::read(global(&M::T_MIN)));
    p.assign(65, upper(&M::T), val::read(global(&M::T_MAX)));
    p.assign(66, lower(&M::P), val::read(global(&M::P_MIN)));
    p.assign(67, upper(&M::P), val::read(global(&M::P_MAX)));
    p.assign(68, member(&M::PT), val::read(member(&M::P)));
    p.assign(69, lower(&M::PT), val::read(global(&M::P_MIN)));
    p.assign(70, upper(&M::PT), val::read(global(&M::P_MAX)));

    // The local reactions: those whose reactants and products all lie in the component list.
    const Condition contained = allIn(&Chemistry::REAC) && allIn(&Chemistry::PROD);
    p.loop(over(r, allReactions), [&] {
      p.when(contained, [&] {
         p.assign(71, member(&M::NRXN), val::set(adding(member(&M::NRXN).set(), r)));
       }).otherwise([&] { p.assign(72, member(&M::NRXN), val::set(removing(member(&M::NRXN).set(), r))); });
      p.when(equals(chem.at(&Chemistry::RXN_TYPE, r), "Salt"), [&] {
        p.when(contained, [&] {
           p.assign(73, member(&M::NSRXN), val::set(adding(saltReactions, r)));
         }).otherwise([&] { p.assign(74, member(&M::NSRXN), val::set(removing(saltReactions, r))); });
      });
    });

    // The ion product of each local salt reaction, from the fractions as they stand.
    const Number ionProduct(
        [j](const Context& c) {
          M* m = self<M>().find(c);
          return m->MultiplyP1Fractions(j.value(c), -1) * m->MultiplyP2FractionsSquared(j.value(c), -1);
        },
        Slots(j.slot));
    p.when(dimensioned, [&] {
      p.loop(over(j, saltReactions),
             [&] { p.assign(75, flash.at(&M::XIONPROD, j), val::number(ionProduct)); });
    });

    // A component the chemistry's list lacks has no type: it meets none of the tests below.
    p.when(haveChemistry, [&] {
      p.loop(over(i, C), [&] {
        p.when(oneOf(ctype, {"Salt", "Dis"}), [&] { p.assign(76, flash.at(&M::X, i), val::real(0.0)); });
        p.when(equals(member(&M::VALIDPHASES), "Vapor-Liquid") && oneOf(ctype, {"Dis", "Ion", "Salt"}),
               [&] { p.assign(77, flash.at(&M::Y, i), val::real(0.0)); });
        p.when(dimensioned, [&] {
          p.loop(over(j, saltReactions), [&] {
            const auto xsalt = flash.at(&M::XSALT, j);
            p.when(equals(ctype, "Salt") && numberOf(chem.at(&Chemistry::CSALT, i)) - numberOf(j) == 0.0,
                   [&] {
                     p.assign(78, flash.at(&M::W, j, i), val::real(1.0));
                     p.assign(79, xsalt, val::read(flash.at(&M::XS, i)));
                     p.when(numberOf(xsalt) > 1e-5,
                            [&] { p.assign(80, flash.at(&M::SFACTOR, j), val::integer(0)); })
                         .elseIf(numberOf(flash.at(&M::XIONPROD, j)) < 1e-10,
                                 [&] { p.assign(81, flash.at(&M::SFACTOR, j), val::integer(1)); })
                         .otherwise([&] { p.assign(82, flash.at(&M::SFACTOR, j), val::real(0.1)); });
                   })
                .otherwise([&] { p.assign(83, flash.at(&M::W, j, i), val::real(0.0)); });
          });
        });
      });
    });

    p.when(equals(member(&M::VALIDPHASES), "Vapor-Only") || !equals(member(&M::TCRXNS), "YES"),
           [&] { p.end(); });
    // The extent of a component's only reaction, from its generation; a zero coefficient gives no
    // guess and the extent keeps its value.
    p.when(haveChemistry && dimensioned, [&] {
      p.loop(over(i, C), [&] {
        const SetSource own = chem.at(&Chemistry::RXNSET, i).set();
        p.when(sizeOf(own) == 1.0, [&] {
          p.loop(over(r, own), [&] {
            const auto stoic = chem.at(&Chemistry::STOIC, r, i);
            p.when(numberOf(stoic) != 0.0, [&] {
              p.assign(84, flash.at(&M::EXT, r),
                       val::number(numberOf(flash.at(&M::GEN, i)) / numberOf(stoic)));
            });
          });
        });
      });
    });
    return p;
  }();
  return program;
}
