// The molecular-weight distribution: while the flowsheet computes distributions of the polymer the
// reactor holds, its grid of chain lengths UPPER^(i / NPTSMWD), truncated, the bounds of the
// distribution variables and the initial distribution's parameters; then the segments' parachor.
// In the polymer branch, the distribution's specification and initial values.
#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/reactor_refs.h"
#include "models/reactor/assignments/statement_rows.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

using namespace decl;
using R = QZ_VORTA3;

void declareDistributionGrid(AssignmentProgram& p) {
  const IntIndex i = p.intIndex(), r = p.intIndex(), site = p.intIndex();
  const TextIndex each = p.textIndex();
  p.assign(617, member(&R::RSET), val::set(integers(nullptr)));

  // The condition only sizes the loop; NPTSMWD is read either way. A grid value that is not finite
  // (UPPER below 0) or beyond the integers is not assigned.
  const Number points = numberOf(member(&R::NPTSMWD).global());
  const Condition grid =
      equals(member(&R::DISTRIBUTION).global(), "On") && equals(member(&R::POLYMER_IN_PRODUCT), "Yes");
  const Number upper = numberOf(member(&R::UPPER).global());
  p.loop(over(i, upTo(points * flag(grid))), [&] {
    p.assign(618, self<R>().at(&R::RARRAY, i),
             val::truncated(pow(10.0, (numberOf(i) * log10(upper)) / points)));
  });
  p.assign(619, member(&R::RSET), val::set(built(&R::CollectDistributionPoints)));

  const SetSource chainLengths = member(&R::RSET).set();
  p.loop(over(r, chainLengths), [&] { p.assign(620, lowerBound(self<R>().at(&R::W, r)), val::integer(-1)); });
  p.loop(over(r, chainLengths),
         [&] { p.assign(621, lowerBound(self<R>().at(&R::WC_INST, r)), val::integer(-1)); });
  const std::vector<LoopSpec> perSite = {over(site, member(&R::SITES).set()), over(r, chainLengths)};
  p.loop(perSite, [&] { p.assign(622, self<R>().at(&R::WINST, site, r), val::real(1e-10)); });
  p.loop(perSite, [&] { p.assign(623, lowerBound(self<R>().at(&R::WINST, site, r)), val::integer(-1)); });
  STMT(624, ITAU, NONE, REAL, 0.0002)
  STMT(625, IBETA, NONE, REAL, 0.0001)
  STMT_EACH(626, PS, SET(SEGMENTS), NONE, REAL, 181.8)
}

void declareInitialDistribution(AssignmentProgram& p) {
  const IntIndex r = p.intIndex();
  const SetSource chainLengths = member(&R::RSET).set();
  const auto w = self<R>().at(&R::W, r);
  const auto kinetics = member(&R::POLKINETICS);

  // The parameters as they stand. r - 1 in reals is the integer difference for every chain length
  // (exactly), and stays defined at the lowest integer.
  const Number tau = numberOf(member(&R::ITAU));
  const Number beta = numberOf(member(&R::IBETA));
  const Number length = numberOf(r);
  const Number freeRadical = ((tau + beta) * (tau + 0.5 * ((beta * (tau + beta)) * (length - 1.0)))) *
                             (length * exp(-((tau + beta) * length)));
  const Number zieglerNatta = ((tau * tau) * length) * exp(-(tau * length));

  p.when(equals(member(&R::DISTRIBUTION).global(), "On"), [&] {
    p.when(equals(member(&R::DISABLEREACS), "No") && equals(member(&R::POLMETHOD), "Equation"), [&] {
       p.loop(over(r, chainLengths), [&] { p.assign(699, spec(w), val::spec(QZ_SPEC_INITIAL)); });
       p.when(!namesNoStructure(member(&R::OPENFR)) && equals(kinetics, "Free-Radical"), [&] {
          p.loop(over(r, chainLengths), [&] { p.assign(700, w, val::number(freeRadical)); });
        }).elseIf(!namesNoStructure(member(&R::OPENZN)) && equals(kinetics, "Zeigler Natta"), [&] {
         p.loop(over(r, chainLengths), [&] { p.assign(701, w, val::number(zieglerNatta)); });
       });
     }).otherwise([&] {
      p.loop(over(r, chainLengths), [&] { p.assign(702, spec(w), val::spec(QZ_SPEC_INITIAL)); });
      p.loop(over(r, chainLengths), [&] { p.assign(703, w, val::number(zieglerNatta)); });
    });
  });
}

}  // namespace vorta3::reactor
