// The custom rate model's statements: the globals, the activities' and driving force's starts, the
// copies of the reaction's custom variables, and for a "Custom" reaction the container's rate
// constant and driving-force terms. A reaction the configuration lacks, its custom parameters or its
// concentration converter missing: the statements that read them are skipped and the host's lookup
// records why. The text of the rate expression, and the values and equation texts of the custom
// variables, are the host's: no statement reads them.
#include "declarations/assignments/program.h"
#include "models/reactions/configuration/reaction_configuration.h"
#include "models/reactions/custom/custom_terms.h"

// The base's statements run first, with a lowered by one, so the statements here can build on what
// they set. The returned status is the base's alone.
qz_long QZ_CUSTOMRXNRATE::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

namespace {

// A product routine evaluated against the model now, with its one loop slot of its own.
double evaluated(QZ_CUSTOMRXNRATE& model, decl::Number (*routine)(decl::TextIndex, int), int skip) {
  // Without the reaction's configuration the routine would have no entry to read, so the result is
  // 1.0, which is neutral in a product or a division.
  if (!vorta3::reactionParameters(model.IRXNCFG, model.IRXN)) return 1.0;
  decl::Context c;
  c.model = &model;
  c.self = &model;
  // TextIndex{0} below refers to this slot, so it must exist before the routine's Number is
  // evaluated on the context.
  c.iterators.assign(1, nullptr);
  return routine(decl::TextIndex{0}, skip)(c);
}

}  // namespace

double QZ_CUSTOMRXNRATE::DrivingForceScale(int skip) {
  return evaluated(*this, &custom::pressureScale, skip);
}
double QZ_CUSTOMRXNRATE::DrivingForceProduct(int skip) {
  return evaluated(*this, &custom::forwardProduct, skip);
}

const decl::AssignmentProgram& QZ_CUSTOMRXNRATE::AssignmentStatements() {
  using namespace decl;
  using namespace custom;
  using V = QZ_CUSTOMVARSTRUCT;
  // Built once, on the first call, and shared by every model of this type. Statements therefore
  // name members by pointer, and the model is supplied only when they run.
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex j = p.textIndex();
    const auto self = decl::self<M>();
    const Entry e = entry();
    const auto number = [](const auto& ref) { return numberOf(ref); };
    const auto reaction = [](auto array) { return ofReaction(array); };
    const auto lower = [](auto ref) { return ref->*&QZ_REALVARIABLE::LOWER; };
    const SetSource forward = (e->*&U::ACTIVECOMPS).set(), reverse = (e->*&U::ACTIVECOMPSREV).set();
    const SetSource own = member(&M::ACTIVECOMPS).set();

    p.assign(1, global(&M::BAR_TO_N_M2), val::real(100000.0));
    p.assign(2, global(&M::C_TO_K), val::real(273.15));
    p.assign(3, global(&M::HR_TO_S), val::real(3600.0));
    p.assign(4, global(&M::R), val::real(8.31433));
    // The group 79 equations later state these four arrays as mole fraction times activity
    // coefficient; 1.0 is just where they start.
    p.loop(over(j, components()), [&] { p.assign(5, self.at(&M::GAMMA, j), val::real(1.0)); });
    p.loop(over(j, components()), [&] { p.assign(6, self.at(&M::GAMMA1, j), val::real(1.0)); });
    p.loop(over(j, components()), [&] { p.assign(7, self.at(&M::GAMMA2, j), val::real(1.0)); });
    p.loop(over(j, components()), [&] { p.assign(8, self.at(&M::GAMMASL, j), val::real(1.0)); });
    // DFC has to be set before statement 33 multiplies by it.
    p.assign(9, member(&M::DFC), val::real(1.0));
    p.assign(10, member(&M::DFCREV), val::real(0.0));
    // The union gives a component that appears on just one side its own concentration too: forward
    // {A, B} and reverse {B, C} give {A, B, C}. It must come before the loops over own, which read
    // this set.
    p.when(exists(e), [&] { p.assign(11, member(&M::ACTIVECOMPS), val::set(unite(forward, reverse))); });
    p.loop(over(j, own), [&] { p.assign(12, lower(self.at(&M::CONCUSER, j)), val::integer(0)); });
    // Fixed makes the scale a given value, not an unknown. The equations read it and none of them
    // determines it.
    p.assign(13, member(&M::DRVSCALE)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
    p.assign(14, member(&M::DRVSCALE), val::real(1.0));
    p.assign(15, member(&M::CUSTOMTERM)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
    // A factor of 1 leaves the rate unchanged until another value is put in.
    p.assign(16, member(&M::CUSTOMTERM), val::integer(1));
    p.when(exists(e), [&] {
      p.loop(over(j, forward),
             [&] { p.assign(17, lower(self.at(&M::COMPDRVFORCETERM, j)), val::integer(0)); });
      p.loop(over(j, reverse),
             [&] { p.assign(18, lower(self.at(&M::COMPDRVFORCETERMREV, j)), val::integer(0)); });
    });
    const auto cp = requests();
    p.when(exists(cp), [&] {
      // The names are copied first because the loop below runs over the model's own list, not over
      // the configuration's.
      p.assign(19, member(&M::VARNAMELIST), val::set((cp->*&CP::VARNAMELIST).set()));
      p.assign(20, member(&M::OUTPUTVARNAME), val::read(cp->*&CP::OUTPUTVARNAME));
      p.loop(over(j, member(&M::VARNAMELIST).set()), [&] {
        const auto from = cp.at(&CP::CUSTOMVARS, j), to = self.at(&M::CUSTOMVARS, j);
        p.assign(21, to->*&V::VARTYPE, val::read(from->*&V::VARTYPE));
        p.assign(22, to->*&V::VARCOMP, val::read(from->*&V::VARCOMP));
        p.assign(23, to->*&V::VARPHASE, val::read(from->*&V::VARPHASE));
        p.assign(24, to->*&V::VARUNITS, val::read(from->*&V::VARUNITS));
      });
    });

    p.when(exists(e), [&] {
      const Number factor = number(e->*&U::CONCUNITCONV1), offset = number(e->*&U::CONCUNITCONV2);
      // An offset above 0.001 lets the user's value go below zero, so the bound of 0 from
      // statement 12 is replaced and this must follow it. Offset 1 with factor 2 gives a lower
      // bound of -0.5; an offset of 0 keeps the bound at 0.
      p.when(equals(e->*&U::CBASIS, "Partial pressure") && offset > 0.001, [&] {
        p.loop(over(j, own),
               [&] { p.assign(25, lower(self.at(&M::CONCUSER, j)), val::number((-1.0 * offset) / factor)); });
      });
      p.when(exists(converter()), [&] {
        p.loop(over(j, own), [&] {
          p.assign(26, self.at(&M::CONCUSER, j),
                   val::number(rates::userConcentration(number(converter().at(&QZ_MF2CONC::CONC, j)), offset,
                                                        factor)));
        });
      });

      p.when(equals(e->*&U::RXNCLASS, "Custom"), [&] {
        // Kelvin, using the constant from statement 2: a T of 25 gives 298.15.
        const Number tk = number(external(&M::T)) + number(global(&M::C_TO_K));
        p.when(equals(e->*&U::KMETHOD, "Standard"),
               [&] {
                 p.assign(27, reaction(&M::K),
                          val::number(rates::standardRateConstant(
                              number(e->*&U::PRE_EXP), number(e->*&U::TEMP_EXP), number(e->*&U::ACT_ENERGY),
                              number(global(&M::R)), tk)));
               })
            .elseIf(equals(e->*&U::KMETHOD, "Reference"),
                    [&] {
                      p.assign(
                          28, reaction(&M::K),
                          val::number(rates::referenceRateConstant(
                              number(e->*&U::PRE_EXP), number(e->*&U::TEMP_EXP), number(e->*&U::ACT_ENERGY),
                              number(global(&M::R)), tk, number(e->*&U::TREF), number(global(&M::C_TO_K)))));
                    })
            .otherwise([&] { p.assign(29, reaction(&M::K), val::integer(0)); });
        // The 1e-35 keeps the base off zero: concentration 0 with exponent -1 gives 1e35 instead
        // of infinity. These powers need the concentrations from statement 26.
        p.loop(over(j, forward), [&] {
          p.assign(30, self.at(&M::COMPDRVFORCETERM, j),
                   val::number(pow(1e-35 + number(self.at(&M::CONCUSER, j)), number(e.at(&U::EXPONENT, j)))));
        });
        // The scale must be settled before statement 33 divides by it. The rate equation
        // multiplies by it again, so it changes the size of the term but not the rate: a product
        // of 5000 with scale 1000 gives a term of 5.
        p.when(equals(e->*&U::CBASIS, "Partial pressure") && equals(e->*&U::PRESUNIT, "N/sqm"), [&] {
           p.assign(31, member(&M::DRVSCALE), val::number(pressureScale(p.textIndex(), -1)));
         }).otherwise([&] { p.assign(32, member(&M::DRVSCALE), val::real(1.0)); });
        p.assign(33, reaction(&M::DRVFORCETERM),
                 val::number((1.0 / number(member(&M::DRVSCALE))) * number(member(&M::DFC)) *
                             forwardProduct(p.textIndex(), -1)));
        p.assign(34, member(&M::DFC), val::real(1.0));
        // The reverse term and constant start at the zeros that QZ_Eqn35 and QZ_Eqn36 hold them
        // to.
        p.assign(35, reaction(&M::DRVFORCETERMREV), val::real(0.0));
        p.assign(36, reaction(&M::KREV), val::real(0.0));
      });
    });
    return p;
  }();
  return program;
}
