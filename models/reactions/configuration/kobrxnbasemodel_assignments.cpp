// The base reaction model's starting values and bounds: equal mole fractions, empty holdups, full
// catalyst efficiency, no rates yet, and the bounds of the equilibrium constants.
#include "declarations/assignments/program.h"
#include "models/reactions/configuration/kobrxnbasemodel.h"

// The base's statements come before these, so a value given below stands over one the base gave
// the same member.
qz_long QZ_KOBRXNBASEMODEL::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_KOBRXNBASEMODEL::AssignmentStatements() {
  using namespace decl;
  using M = QZ_KOBRXNBASEMODEL;
  using Cfg = QZ_KOBRXNBASECFG;
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex ph = p.textIndex(), c = p.textIndex(), r = p.textIndex();
    // An expression, not a pointer to a structure: the program is built once for the type, and
    // IRXNCFG is looked up in the object it runs on.
    const auto cfg = member(&M::IRXNCFG).structure();
    const auto self = decl::self<M>();
    const auto lower = &QZ_REALVARIABLE::LOWER;
    const auto upper = &QZ_REALVARIABLE::UPPER;
    // Each statement reads its set anew when it starts.
    const auto eachPhase = [&](Body body) {
      p.loop(over(ph, (cfg->*&Cfg::ACTIVEPHASE).set()), std::move(body));
    };
    // An empty RXNSET gives no passes, so the statement assigns nothing.
    const auto eachReaction = [&](Body body) {
      p.loop(over(r, (cfg->*&Cfg::RXNSET).set()), std::move(body));
    };
    const auto eachPhaseComponent = [&](Body body) {
      p.loop({over(ph, (cfg->*&Cfg::ACTIVEPHASE).set()), over(c, components())}, std::move(body));
    };

    // The fractions of a phase start equal and sum to 1: with 4 components each is 0.25.
    eachPhaseComponent([&] { p.assign(1, self.at(&M::Z, ph, c), val::number(1.0 / sizeOf(components()))); });
    eachPhase([&] { p.assign(2, self.at(&M::HOLDUP, ph), val::real(0.0)); });
    // The bound lies a little above 1, so a holdup of exactly 1 is inside its range and not on its
    // limit.
    eachPhase([&] { p.assign(3, self.at(&M::HOLDUP, ph)->*upper, val::real(1.01)); });
    // CATEFF is fixed, so the 1.0 that the next statement gives is an input to the solution, not a
    // first guess for an unknown.
    eachPhase([&] { p.assign(4, self.at(&M::CATEFF, ph)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED)); });
    eachPhase([&] { p.assign(5, self.at(&M::CATEFF, ph), val::real(1.0)); });
    // The reverse constant, and with it DRVFORCETERMREV in statement 11, starts at zero.
    eachReaction([&] { p.assign(6, self.at(&M::KREV, r), val::real(0.0)); });
    eachReaction([&] { p.assign(7, self.at(&M::KEQ, r)->*lower, val::integer(0)); });
    eachReaction([&] { p.assign(8, self.at(&M::KEQ, r)->*upper, val::real(1e15)); });
    eachReaction([&] { p.assign(9, self.at(&M::LNKEQ, r)->*lower, val::real(-35.0)); });
    eachReaction([&] { p.assign(10, self.at(&M::LNKEQ, r)->*upper, val::real(35.0)); });
    // The logarithmic bound is slightly wider than the one on KEQ: exp(35) is about 1.6e15,
    // against 1e15 above. At the low end exp(-35) is about 6e-16, while KEQ itself may reach 0.
    eachReaction([&] { p.assign(11, self.at(&M::DRVFORCETERMREV, r), val::real(0.0)); });
    eachReaction([&] { p.assign(12, self.at(&M::RATE, r), val::real(0.0)); });
    eachPhaseComponent([&] { p.assign(13, self.at(&M::COMPRATE, ph, c), val::real(0.0)); });
    // The total is one scalar and needs no loop; its parts by phase are zeroed in statement 15.
    p.assign(14, member(&M::QRXNCORR), val::real(0.0));
    eachPhase([&] { p.assign(15, self.at(&M::QRXNCORRPHASE, ph), val::real(0.0)); });
    p.assign(16, member(&M::QREACTION), val::real(1.5));
    // Unlike the zeroed results above, QREACTION is a given value: it keeps its number unless
    // something assigns it anew.
    p.assign(17, member(&M::QREACTION)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
    return p;
  }();
  return program;
}
