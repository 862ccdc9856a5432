// The polymer options and feed marks, the feed connections that bring polymer or catalyst, the roles
// of the components from the component list's options, and every attribute set as the user's
// selection within one of the flowsheet's attribute classes, with the scales of the selected ones.
#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/statement_rows.h"
#include "models/reactor/vorta3.h"
#include "types/option_integer_value.h"

namespace vorta3::reactor {

using namespace decl;
using R = QZ_VORTA3;

void declarePolymerSets(AssignmentProgram& p) {
  const TextIndex each = p.textIndex();
  STMT(577, POLKINETICS, NONE, TEXT, "Zeigler Natta")
  STMT(578, POLMETHOD, NONE, GLOBAL, GLOBALPOLMETHOD)
  STMT(579, POLRXNPHASE, NONE, TEXT, "L")
  STMT_EACH(580, POLYMER_IN_FEED, CONNECTIONS(IN_F), NONE, TEXT, "No")
  STMT_EACH(581, CATALYST_IN_FEED, CONNECTIONS(IN_F), NONE, TEXT, "No")
  STMT(582, VALIDPOLLIQ, NONE, TEXT, "L1-only")
  STMT(583, VALIDCATLIQ, NONE, TEXT, "L1-only")

  // A marked feed names itself; the marks are read as 580 and 581 left them (a user's "Yes" stands).
  p.loop(over(each, VORTA3_SET_CONNECTIONS(IN_F)), [&] {
    p.when(equals(self<R>().at(&R::POLYMER_IN_FEED, each), "Yes"),
           [&] { p.assign(584, self<R>().at(&R::POLARRAY, each), val::text(each)); });
    p.when(equals(self<R>().at(&R::CATALYST_IN_FEED, each), "Yes"),
           [&] { p.assign(585, self<R>().at(&R::CATARRAY, each), val::text(each)); });
  });
  // An unmarked feed's empty name joins no set.
  const SetSource noName = strings("\"");
  p.assign(586, member(&R::POLYMERCONS), val::set(without(built(&R::CollectFeedPolymers), noName)));
  p.assign(587, member(&R::CATALYSTCONS), val::set(without(built(&R::CollectFeedCatalysts), noName)));

  STMT(588, POLYMER, NONE, OPTION, "POLYMER")
  STMT(589, CATALYST, NONE, OPTION, "CATALYST")
  STMT(590, SEGMENTS, NONE, OPTION, "SEGMENTS")
  p.assign(591, member(&R::NSITES), val::integerOf(val::listOption("SITES"), &OptionIntegerValue));
  STMT(592, SITES, NONE, RANGE, NSITES)
  STMT(593, POLYATTSEL, NONE, OPTION, "POLY-ATT")
  STMT(594, CATATTSEL, NONE, OPTION, "CATA-ATT")
  // SEGS stays the DIERS segment count that built SEGSSET; the polymer equations loop over SEGMENTS.

  const SetSource polymerSelection = member(&R::POLYATTSEL).set();
  const SetSource catalystSelection = member(&R::CATATTSEL).set();
  const auto selected = [&](int number, QZ_STRINGSET R::*target, const SetSource& selection,
                            QZ_Global<QZ_STRINGSET> R::*attributeClass) {
    p.assign(number, member(target), val::set(intersect(selection, member(attributeClass).global().set())));
  };
  selected(596, &R::ATTS, polymerSelection, &R::ATTSET);
  selected(597, &R::SEGATTS, polymerSelection, &R::SEGATTSET);
  selected(598, &R::SITEATTS, polymerSelection, &R::SITEATTSET);
  selected(599, &R::SITESEGATTS, polymerSelection, &R::SITESEGATTSET);
  selected(600, &R::CATATTS, catalystSelection, &R::CATATTSET);
  selected(601, &R::CATSITEATTS, catalystSelection, &R::CATSITEATTSET);
  p.assign(602, member(&R::POLSCALESET),
           val::set(intersect(strings("SFLOW\"SMOM\"SSFLOW\"SSMOM\"SZMOM\"ZMOM\""), polymerSelection)));

  // A segment attribute takes the scale of the attribute it refines.
  const SetSource scaled = member(&R::POLSCALESET).set();
  const auto scale = [&](int number, const char* key, QZ_Global<QZ_REALPARAMETER> R::*global) {
    p.when(contains(scaled, key),
           [&] { p.assign(number, self<R>().at(&R::POLSCALES, key), val::read(member(global).global())); });
  };
  scale(603, "ZMOM", &R::ZMOM_SCALE);
  scale(604, "SFLOW", &R::SFLOW_SCALE);
  scale(605, "SMOM", &R::SMOM_SCALE);
  scale(606, "SZMOM", &R::ZMOM_SCALE);
  scale(607, "SSFLOW", &R::SFLOW_SCALE);
  scale(608, "SSMOM", &R::SMOM_SCALE);

  STMT(609, NRP, NONE, INTEGER, 1)
  STMT(610, REACTIONSET, NONE, RANGE, NRP)
}

}  // namespace vorta3::reactor
