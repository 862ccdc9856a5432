// The user-reaction model's equations: the kinetics call that its block kind and phase case choose
// (group offset 35), then the heats of reaction and their duty QTOT (group offset 36). Every call
// passes RATE as its one output; COEF goes reaction by reaction, the component fastest, and the four
// value vectors over 1 to their sizes as these stand at the call.
#include "declarations/equations/equations.h"
#include "models/reactions/user/userreaction.h"
#include "procedures/user_kinetics_procedures.h"

// The one instantiation of every user-kinetics procedure class's call-site operations.
#define QZ_PROCEDURE(NAME, ...) template struct decl::SiteOps<QZProc_##NAME>;
#include "procedures/user_kinetics_procedures.def"
#undef QZ_PROCEDURE

namespace {

using namespace decl;
using U = QZ_USERREACTION;

constexpr int kKinetics = 35;
constexpr int kHeat = 36;

template <class F>
Ref<F> m(F U::*property) {
  return member(property);
}
template <class F>
Condition is(F U::*option, const char* literal) {
  return equals(m(option), literal);
}

// The arguments of the kinetics routines, by property name, built once for every list.
struct KineticsArgs {
  KineticsArgs(TextIndex c, IntIndex r, IntIndex i) {
    const auto overComponents = [c](auto array) {
      return decl::array({over(c, components())}, self<U>().at(array, c));
    };
    const auto upTo = [i](auto array, auto count) {
      return decl::array({over(i, range(m(count)))}, self<U>().at(array, i));
    };
    Z = overComponents(&U::Z);
    Y = overComponents(&U::Y);
    X = overComponents(&U::X);
    X1 = overComponents(&U::X1);
    X2 = overComponents(&U::X2);
    RATE = overComponents(&U::RATE);
    COEF =
        decl::array({over(c, components()), over(r, m(&U::REACTIONS).set())}, self<U>().at(&U::COEF, c, r));
    DBLKINT = upTo(&U::DBLKINT, &U::NBINT);
    DBLKREAL = upTo(&U::DBLKREAL, &U::NBREL);
    DRINT = upTo(&U::DRINT, &U::NINT);
    DRREAL = upTo(&U::DRREAL, &U::NREL);
  }
  ProcArg BLOCKID = arg(m(&U::BLOCKID)), RXID = arg(m(&U::RXID)), IVALIDPHASES = arg(m(&U::IVALIDPHASES)),
          PROPCALC = arg(m(&U::PROPCALC)), V = arg(m(&U::V)), V_REAC_FR = arg(m(&U::V_REAC_FR)),
          T = arg(m(&U::T)), P = arg(m(&U::P)), F = arg(m(&U::F)), INTWORK = arg(m(&U::INTWORK)),
          RELWORK = arg(m(&U::RELWORK)), USERV = arg(m(&U::USERV)), INTWRK = arg(m(&U::INTWRK)),
          RELWRK = arg(m(&U::RELWRK)), NRTY = arg(m(&U::NRTY)), BETA = arg(m(&U::BETA)), VF = arg(m(&U::VF)),
          LF = arg(m(&U::LF)), VV = arg(m(&U::VV)), VL = arg(m(&U::VL)), UOM = arg(m(&U::UOM)),
          NCTYPE = arg(m(&U::NCTYPE)), NTUBE = arg(m(&U::NTUBE)), L = arg(m(&U::L)), EL = arg(m(&U::EL)),
          XCURR = arg(m(&U::XCURR)), DIAM = arg(m(&U::DIAM)), VOIDAGE = arg(m(&U::VOIDAGE)),
          RHOM_CAT = arg(m(&U::RHOM_CAT)), TCOOL = arg(m(&U::TCOOL)), STAGENUMBER = arg(m(&U::STAGENUMBER)),
          DISTI_IHLBAS = arg(m(&U::DISTI_IHLBAS)), DISTI_IHVBAS = arg(m(&U::DISTI_IHVBAS)),
          DISTR_HLDLIQ = arg(m(&U::DISTR_HLDLIQ)), DISTR_HLDVAP = arg(m(&U::DISTR_HLDVAP)),
          DISTR_TIMLIQ = arg(m(&U::DISTR_TIMLIQ)), DISTR_TIMVAP = arg(m(&U::DISTR_TIMVAP));
  ProcArg Z, Y, X, X1, X2, RATE, COEF, DBLKINT, DBLKREAL, DRINT, DRREAL;

  // From F to LF every list passes the same run.
  std::vector<ProcArg> common() const {
    return {F,      COEF,   DBLKINT, DBLKREAL, INTWORK, RELWORK, USERV, DRINT,
            DRREAL, INTWRK, RELWRK,  NRTY,     BETA,    VF,      LF};
  }
  // A stirred-tank list: the identity, the phase flag when the phase case is passed, the state, the
  // compositions, the common run, then the volumes, UOM and RATE.
  std::vector<ProcArg> stirredTank(bool phases, std::vector<ProcArg> compositions) const {
    std::vector<ProcArg> args{BLOCKID, RXID};
    if (phases) args.insert(args.end(), {IVALIDPHASES, PROPCALC});
    args.insert(args.end(), {V, V_REAC_FR, T, P});
    args.insert(args.end(), compositions.begin(), compositions.end());
    const std::vector<ProcArg> run = common();
    args.insert(args.end(), run.begin(), run.end());
    args.insert(args.end(), {VV, VL, UOM, RATE});
    return args;
  }
  std::vector<ProcArg> plugFlow() const {
    std::vector<ProcArg> args{BLOCKID, RXID,    NCTYPE,   NTUBE, L, EL, XCURR,
                              DIAM,    VOIDAGE, RHOM_CAT, TCOOL, T, P,  Z};
    const std::vector<ProcArg> run = common();
    args.insert(args.end(), run.begin(), run.end());
    args.insert(args.end(), {VV, VL, UOM, RATE});
    return args;
  }
  std::vector<ProcArg> stage() const {
    std::vector<ProcArg> args{STAGENUMBER, BLOCKID, RXID, V, T, P, Z};
    const std::vector<ProcArg> run = common();
    args.insert(args.end(), run.begin(), run.end());
    args.insert(args.end(),
                {DISTI_IHLBAS, DISTI_IHVBAS, DISTR_HLDLIQ, DISTR_HLDVAP, DISTR_TIMLIQ, DISTR_TIMVAP, RATE});
    return args;
  }
  std::vector<ProcArg> batch() const {
    std::vector<ProcArg> args{BLOCKID, RXID, T, P, Z};
    const std::vector<ProcArg> run = common();
    args.insert(args.end(), run.begin(), run.end());
    args.insert(args.end(), {VV, VL, UOM, RATE});
    return args;
  }
};

// The stirred tank: with flash the overall composition only, else the call of the phase case.
void stirredTank(Program& p, const KineticsArgs& a) {
  p.when(isTrue(m(&U::DOFLASH)),
         [&] {
           p.procedure(call<QZProc_PRKUSR>("QZ_Eqn1", kKinetics, 207665904, a.stirredTank(false, {a.Z})));
         })
      .elseIf(
          is(&U::VALIDPHASES, "Vapor-Only"),
          [&] {
            p.procedure(call<QZProc_PRKUSR1>("QZ_Eqn2", kKinetics, 207665120, a.stirredTank(true, {a.Z})));
          })
      .elseIf(
          is(&U::VALIDPHASES, "Liquid-Only"),
          [&] {
            p.procedure(call<QZProc_PRKUSR1>("QZ_Eqn3", kKinetics, 207661872, a.stirredTank(true, {a.Z})));
          })
      .elseIf(oneOf(m(&U::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid"}),
              [&] {
                p.procedure(call<QZProc_PRKUSR2>("QZ_Eqn4", kKinetics, 207663328,
                                                 a.stirredTank(true, {a.Z, a.X1, a.X2})));
              })
      .elseIf(is(&U::VALIDPHASES, "Vapor-Liquid"),
              [&] {
                p.procedure(call<QZProc_PRKUSR2>("QZ_Eqn5", kKinetics, 207659072,
                                                 a.stirredTank(true, {a.Z, a.Y, a.X})));
              })
      .elseIf(oneOf(m(&U::VALIDPHASES), {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}), [&] {
        p.procedure(call<QZProc_PRKUSR3>("QZ_Eqn6", kKinetics, 207659296,
                                         a.stirredTank(true, {a.Z, a.Y, a.X1, a.X2})));
      });
}

// A stage's holdup in the basis its option names: 1 a volume, 2 a mass, 3 moles; none otherwise.
template <class Holdup, class Moles, class Weight, class Density>
void holdup(Program& p, Holdup U::*basis, const char* const (&names)[3], decltype(U::DISTR_HLDLIQ) U::*held,
            Moles U::*moles, Weight U::*weight, Density U::*density, decltype(U::LIQHOLDRAT) U::*ratio) {
  const Expr h = m(held), n = external(moles), r = m(ratio);
  p.when(numberOf(m(basis)) == 1, [&] { p.eq(names[0], kKinetics, h - n / external(density) * r); })
      .elseIf(numberOf(m(basis)) == 2, [&] { p.eq(names[1], kKinetics, h - n * external(weight) * r); })
      .elseIf(numberOf(m(basis)) == 3, [&] { p.eq(names[2], kKinetics, h - n * r); });
}

void kinetics(Program& p, const KineticsArgs& a) {
  p.when(is(&U::MODTYPE, "VORTA"), [&] { stirredTank(p, a); })
      .elseIf(is(&U::MODTYPE, "TUBARO"),
              [&] {
                p.eq("QZ_Eqn7", kKinetics, m(&U::EL) - m(&U::L));
                p.eq("QZ_Eqn8", kKinetics, single(m(&U::XCURR)));
                p.procedure(call<QZProc_PRPUSR>("Tubaro_UserReac", kKinetics, 207660528, a.plugFlow()));
              })
      .elseIf(is(&U::MODTYPE, "KOLVEN"),
              [&] {
                p.procedure(call<QZProc_PRADKUSER>("Kolven_UserReac", kKinetics, 207661200, a.stage()));
                holdup(p, &U::DISTI_IHLBAS, {"QZ_Eqn11", "QZ_Eqn12", "QZ_Eqn13"}, &U::DISTR_HLDLIQ, &U::ML,
                       &U::MWL, &U::RHOL, &U::LIQHOLDRAT);
                holdup(p, &U::DISTI_IHVBAS, {"QZ_Eqn14", "QZ_Eqn15", "QZ_Eqn16"}, &U::DISTR_HLDVAP, &U::MV,
                       &U::MWV, &U::RHOV, &U::VAPHOLDRAT);
              })
      .elseIf(is(&U::MODTYPE, "DOSSEL"),
              [&] { p.procedure(call<QZProc_PBOUSR>("Dossel_UserReac", kKinetics, 207670720, a.batch())); });
}

// The heats of reaction. With KBASE 1 each is split into what the pure-component enthalpies at the
// standard state imply (QPROP) and the rest (QH); only QH enters the duty.
void heats(Program& p, TextIndex c, IntIndex r) {
  const SetSource reactions = m(&U::REACTIONS).set();
  const auto at = [](auto array, auto key) { return self<U>().at(array, key); };
  const auto enthalpies = [&](const char* name, int32_t id, int phase, decltype(U::HL) U::*out) {
    p.procedure(
        call<QZProc_PENTH_MOLAR>(name, kHeat, id,
                                 {arg(m(&U::T_STD).global()), arg(m(&U::P_STD).global()), constant(phase),
                                  decl::array({over(c, components())}, at(out, c))}));
  };
  const auto implied = [&](const char* name, decltype(U::HL) U::*h) {
    p.eq(name, kHeat,
         at(&U::QPROP, r) - sum({over(c, components())}, at(h, c) * self<U>().at(&U::COEF, c, r)));
  };
  p.when(is(&U::ISEXPORTEDSSMODEL, "No"), [&] {
     // Every reaction's rate is the sum of all component rates: right for one reaction per ID.
     p.loop(over(r, reactions), [&] {
       p.eq("QZ_Eqn18", kHeat, at(&U::RATEU, r) - sum({over(c, components())}, at(&U::RATE, c)));
     });
     p.when(numberOf(m(&U::KBASE)) == 1, [&] {
        enthalpies("QZ_Eqn19", 207668592, 0, &U::HL);
        enthalpies("QZ_Eqn20", 207670160, 1, &U::HV);
        p.loop(over(r, reactions), [&] {
          p.when(equals(at(&U::RPHASE, r), "V"), [&] { implied("QZ_Eqn21", &U::HV); }).otherwise([&] {
            implied("QZ_Eqn22", &U::HL);
          });
          p.when(equals(at(&U::USERHOR, r), "No"), [&] { p.eq("QZ_Eqn23", kHeat, single(at(&U::QH, r))); });
        });
        p.loop(over(r, reactions),
               [&] { p.eq("QZ_Eqn24", kHeat, at(&U::QHR, r) - (at(&U::QPROP, r) + at(&U::QH, r))); });
      }).otherwise([&] {
       p.loop(over(r, reactions), [&] { p.eq("QZ_Eqn25", kHeat, at(&U::QHR, r) - at(&U::QH, r)); });
     });
     p.eq("QZ_Eqn26", kHeat, m(&U::QTOT) - sum({over(r, reactions)}, at(&U::QH, r) * at(&U::RATEU, r)));
   }).otherwise([&] { p.eq("QZ_Eqn27", kHeat, single(m(&U::QTOT))); });
}

}  // namespace

const decl::Program& QZ_USERREACTION::EquationProgram() {
  static const decl::Program program = [] {
    Program p;
    const TextIndex c = p.textIndex();
    const IntIndex r = p.intIndex(), i = p.intIndex();
    kinetics(p, KineticsArgs(c, r, i));
    heats(p, c, r);
    return p;
  }();
  return program;
}
