// The configuration model's statements and equations: the activities and options copied from its
// configuration, the heat-of-reaction submodel (element 1 while the configuration asks for heats of
// reaction) given its configuration and, under simple properties, the component data and the
// temperature; each reaction's total activity as the product of its classes' activities.
#include "declarations/assignments/program.h"
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"

namespace {

using namespace decl;
using M = QZ_KOBRXNCFGMODEL;
using Cfg = QZ_KOBRXNBASECFG;

Ref<Cfg> configuration() { return member(&M::IRXNCFG).structure(); }

// {1} while the model's own option says "Yes", read anew at every use.
SetSource heatRange() { return upTo(flag(equals(member(&M::CALCHEATOFREACTION), "Yes"))); }

Condition simpleProperties() { return equals(configuration()->*&Cfg::PROPOPTION, "Simple"); }

}  // namespace

qz_long QZ_KOBRXNCFGMODEL::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const AssignmentProgram& QZ_KOBRXNCFGMODEL::AssignmentStatements() {
  // Built on the first call and shared by all instances, so the statements hold member paths
  // rather than values; runAssignments applies them to the object it is given.
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex c = p.textIndex(), k = p.textIndex();
    const IntIndex i = p.intIndex();
    const auto cfg = configuration();
    const auto self = decl::self<M>();
    const auto heat = self.at(&M::CALCDHRXN, i);
    // The index set stands in the first group because SetDims sizes CALCDHRXN over it. It depends
    // on the model's own CALCHEATOFREACTION, which statement 7 writes in the second group, so a
    // changed option reaches the set only when the first group runs again.
    p.passes(
        [&] { p.indexSet(1, member(&M::QZ_CALCDHRXN_SET1), heatRange()); },
        [&] {
          const SetSource classes = (cfg->*&Cfg::RXNACTDEF).set();
          p.loop(over(c, classes), [&] {
            p.assign(2, self.at(&M::RXNACT, c)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
          });
          // The index sets of the model's array and of the configuration's are one set.
          for (int number : {3, 4})
            p.loop(over(c, intersect(classes, classes)),
                   [&] { p.assign(number, self.at(&M::RXNACT, c), val::read(cfg.at(&Cfg::RXNACT, c))); });
          // The reaction model multiplies its component generation rates by this factor, so the
          // value 1 leaves them unscaled.
          p.assign(5, member(&M::HOMFRACREAC), val::integer(1));
          p.assign(6, member(&M::HOMFRACREAC)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
          // Has to precede statements 8 to 11: their heatRange() reads this copy, giving {1} for
          // "Yes" and an empty range otherwise, in which case they write nothing.
          p.assign(7, member(&M::CALCHEATOFREACTION), val::read(cfg->*&Cfg::CALCHEATOFREACTION));
          p.loop(over(i, heatRange()), [&] {
            p.assign(8, dereferenced(heat->*&QZ_CALCDHRXN::IRXNCFG), val::structureName(member(&M::IRXNCFG)));
          });
          p.loop(over(i, heatRange()),
                 [&] { p.assign(9, heat->*&QZ_CALCDHRXN::PROPOPTION, val::read(cfg->*&Cfg::PROPOPTION)); });
          p.when(simpleProperties(), [&] {
            p.loop(over(k, components()), [&] {
              p.loop(over(i, heatRange()), [&] {
                p.assign(10, heat.at(&QZ_CALCDHRXN::COMPPRIMARYPHASE, k),
                         val::read(self.at(&M::COMPPRIMARYPHASE, k)));
              });
              p.loop(over(i, heatRange()),
                     [&] { p.assign(11, heat.at(&QZ_CALCDHRXN::CPMC, k), val::read(self.at(&M::CPMC, k))); });
            });
          });
          p.assign(12, member(&M::POWMETHOD), val::read(cfg->*&Cfg::POWMETHOD));
          // Statement 14 writes the same target afterwards, so the configuration's EPSPOW replaces
          // this value once it is read; in the opposite order the constant would win.
          p.assign(13, member(&M::EPSPOW), val::real(0.0001));
          p.assign(14, member(&M::EPSPOW), val::read(cfg->*&Cfg::EPSPOW));
        });
    return p;
  }();
  return program;
}

const Program& QZ_KOBRXNCFGMODEL::EquationProgram() {
  static const Program program = [] {
    Program p;
    const TextIndex r = p.textIndex(), c = p.textIndex(), k = p.textIndex();
    const IntIndex i = p.intIndex();
    const auto cfg = configuration();
    const auto self = decl::self<M>();
    p.loop(over(r, (cfg->*&Cfg::RXNSET).set()), [&] {
      // Written as a residual, left side minus product. Two active classes with activities 0.5 and
      // 0.8 give a total of 0.4. The reaction model multiplies RATE(r) by this total in COMPRATE,
      // so a zero activity in one active class removes the reaction's contribution there without
      // changing RATE(r) itself.
      p.eq("QZ_Eqn1", 41,
           self.at(&M::TOTALACT, r) -
               prod({over(c, cfg.at(&Cfg::ACTIVEACT, r).set())}, self.at(&M::RXNACT, c)));
    });
    // These equations tie the submodel's molar weights and temperature to the model's own. Ranging
    // over heatRange(), they exist only while element 1 of CALCDHRXN is asked for.
    p.when(simpleProperties(), [&] {
      p.loop({over(k, components()), over(i, heatRange())}, [&] {
        p.eq("QZ_Eqn2", 42, self.at(&M::CALCDHRXN, i).at(&QZ_CALCDHRXN::MWC, k) - self.at(&M::MWS, k));
      });
      p.loop(over(i, heatRange()),
             [&] { p.eq("QZ_Eqn3", 42, self.at(&M::CALCDHRXN, i)->*&QZ_CALCDHRXN::T - member(&M::T)); });
    });
    return p;
  }();
  return program;
}
