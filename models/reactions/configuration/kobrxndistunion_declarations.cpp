// The rate distribution's statements and its one equation. It makes the rate model of the reaction's
// kinetics class while the reaction is on in its parameter union, in the configuration model and in
// the reaction model, and otherwise fixes the reaction's rate at zero. A lookup that finds no
// element (the reaction's parameters, the configuration model, a status) is recorded by the host
// and decides nothing: its statement is skipped, and a test that reads it does not hold.
#include <functional>
#include <vector>

#include "declarations/assignments/program.h"
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobclsdistunion.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/configuration/kobrxndistunion.h"
#include "models/reactions/utilities/mf2conc.h"

namespace {

using namespace decl;
using D = QZ_KOBRXNDISTUNION;
using Union = QZ_KOBRXNPARAMUNION;

Ref<Union> parameters() {
  return member(&D::IRXNCFG).structure().at(&QZ_KOBRXNCFG::RXNPARAM, member(&D::IRXN));
}
Ref<QZ_KOBRXNSTATUS> configurationStatus() {
  return external(&D::IRXNCFGMODEL)
      .at(external(&D::ICFG))
      .at(&QZ_KOBRXNCFGMODEL::RXNSTATUS, member(&D::IRXN));
}
Ref<QZ_KOBRXNSTATUS> modelStatus() { return external(&D::RXNSTATUS).at(member(&D::IRXN)); }

// Whether the reaction is of the kind and on everywhere, tested in this order.
Condition selects(const char* kind) {
  return equals(member(&D::RXNCLASS), kind) && equals(parameters()->*&Union::STATUS, "On") &&
         equals(configurationStatus(), "On") && equals(modelStatus(), "On");
}

// The kinds in their fixed order, each with its index set and its rate model's configuration.
struct RateKind {
  const char* name;
  Ref<QZ_INTEGERSET> set;
  std::function<Ref<QZ_StructureType>(IntIndex)> configuration;
};
template <class Rate>
RateKind kind(const char* name, QZ_INTEGERSET D::*set, QZ_ARRAY_I<Rate> D::*array) {
  return {name, member(set),
          [array](IntIndex i) { return dereferenced(self<D>().at(array, i)->*&Rate::IRXNCFG); }};
}
const std::vector<RateKind>& kinds() {
  static const std::vector<RateKind> all = {
      kind("PowerLaw", &D::QZ_POWERLAW_SET1, &D::POWERLAW), kind("LHHW", &D::QZ_LHHW_SET1, &D::LHHW),
      kind("GLHHW", &D::QZ_GLHHW_SET1, &D::GLHHW), kind("Equil", &D::QZ_EQUIL_SET1, &D::EQUIL),
      kind("Custom", &D::QZ_CUSTOM_SET1, &D::CUSTOM)};
  return all;
}

}  // namespace

qz_long QZ_KOBRXNDISTUNION::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const AssignmentProgram& QZ_KOBRXNDISTUNION::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const IntIndex i = p.intIndex();
    const auto reaction = parameters();
    p.passes(
        [&] {
          int number = 1;
          for (const RateKind& k : kinds()) p.indexSet(number++, k.set, upTo(flag(selects(k.name))));
        },
        [&] {
          p.when(!equals(member(&D::IRXN), ""), [&] {
             p.assign(6, member(&D::RXNCLASS), val::read(reaction->*&QZ_RXNCLSDEFSTRUCT::RXNCLASS));
           }).otherwise([&] { p.assign(7, member(&D::RXNCLASS), val::text("")); });
          // Without the reaction's parameters there is nothing to compare the list with.
          const SetSource compounds = (reaction->*&Union::RXNCOMPS).set();
          p.when(exists(reaction), [&] {
            p.when(!differs(intersect(compounds, components()), compounds), [&] {
               p.assign(8, modelStatus(), val::text("On"));
             }).otherwise([&] { p.assign(9, modelStatus(), val::text("Off")); });
          });
          int number = 10;
          for (const RateKind& k : kinds()) {
            p.loop(over(i, upTo(flag(selects(k.name)))),
                   [&] { p.assign(number, k.configuration(i), val::structureName(member(&D::IRXNCFG))); });
            ++number;
          }
        });
    return p;
  }();
  return program;
}

const Program& QZ_KOBRXNDISTUNION::EquationProgram() {
  static const Program program = [] {
    Program p;
    const Condition off = equals(parameters()->*&Union::STATUS, "Off") ||
                          equals(configurationStatus(), "Off") || equals(modelStatus(), "Off");
    p.when(off, [&] { p.eq("QZ_Eqn1", 82, single(external(&D::RATE).at(member(&D::IRXN)))); });
    return p;
  }();
  return program;
}
