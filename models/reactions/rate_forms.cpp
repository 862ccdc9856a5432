/*
 * Builds the pieces of kinetic rate models in two forms: symbolic residuals (Expr) that are zero
 * at the solution, and deferred numbers (Number) used as starting values. Callers pass in the
 * Program or AssignmentProgram to add to, and choose the numbering. Where a quantity has both
 * forms they must stay in step, or the start would not satisfy its own equation. Sets and products
 * are evaluated against a Context when read, and walking a set leaves the caller's loop position
 * alone.
 */
#include "models/reactions/rate_forms.h"

#include <cmath>
#include <utility>

#include "declarations/equations/interpret.h"
#include "host/paths.h"
#include "models/reactions/rate_property_sites.h"
#include "models/reactions/utilities/mf2conc.h"

namespace rates {

using namespace decl;
using U = QZ_KOBRXNPARAMUNION;

void rateConstant(Program& p, int offset, const Entry& entry, Expr k, const Temperature& t, Expr r) {
  const Expr preExp = entry->*&U::PRE_EXP, tempExp = entry->*&U::TEMP_EXP, energy = entry->*&U::ACT_ENERGY;
  // TREF gets the same offset as T, so both are entered on one scale. When T equals TREF the power
  // and the exponential are 1 and K is PRE_EXP.
  const auto tref = [&] { return Expr(entry->*&U::TREF) + t.cToK; };
  const Condition perPascal =
      equals(entry->*&U::CBASIS, "Partial pressure") && equals(entry->*&U::PRESUNIT, "N/sqm");
  // Dividing by PRE_EXP keeps the residual's size independent of that factor, and 1e-35 prevents a
  // division by zero when it is 0.
  const auto scaled = [&] { return k / (1e-35 + preExp); };
  // An ACT_ENERGY of 0.05 with R = 8.31433 at 300 absolute gives exp(-50000 / 2494.3), about 2e-9.
  const auto arrhenius = [&] { return exp((-1000000.0 * energy) / (r * t.absolute())); };
  const auto referred = [&] { return pow(t.absolute() / tref(), tempExp); };
  const auto referredArrhenius = [&] {
    return exp(neg(((1000000.0 * energy) / r) * ((1 / t.absolute()) - (1 / tref()))));
  };
  p.when(equals(entry->*&U::KMETHOD, "Standard"),
         [&] {
           p.when(perPascal, [&] {
              p.eq("RateConstantP", offset, scaled() - (pow(t.absolute(), tempExp) * arrhenius()));
            }).otherwise([&] {
             p.eq("RateConstant", offset, k - ((preExp * pow(t.absolute(), tempExp)) * arrhenius()));
           });
         })
      .elseIf(equals(entry->*&U::KMETHOD, "Reference"),
              [&] {
                p.when(perPascal, [&] {
                   p.eq("RateConstantP", offset, scaled() - (referred() * referredArrhenius()));
                 }).otherwise([&] {
                  p.eq("RateConstant", offset, k - ((preExp * referred()) * referredArrhenius()));
                });
              })
      .otherwise([&] { p.eq("RateConstant", offset, single(k)); });
}

Expr userConcentration(Expr concUser, Expr conc, const Entry& entry) {
  // CONCUNITCONV2 is the offset and CONCUNITCONV1 the factor; swapping them would still compile.
  return userConcentration(concUser, conc, entry->*&U::CONCUNITCONV2, entry->*&U::CONCUNITCONV1);
}

Expr userConcentration(Expr concUser, Expr conc, Expr offset, Expr factor) {
  // A conc of 300, offset 100 and factor 50 make concUser 4. The factor must not be zero.
  return concUser - ((conc - offset) / factor);
}

Expr correlation(Expr a, Expr b, Expr c, Expr d, const Temperature& t) {
  // The absolute temperature must be above zero, for the logarithm as well as the division.
  return (a + (b / t.absolute())) + ((c * ln(t.absolute())) + (d * t.absolute()));
}

Expr drivingForceConstant(Expr a, Expr b, Expr c, Expr d, const Temperature& t) {
  return exp(correlation(std::move(a), std::move(b), std::move(c), std::move(d), t));
}

Expr drivingForceTerm(Expr term, Expr scale, Expr constant, LoopSpec loop, Expr item) {
  // For scale 2, constant 1 and items 3 and 4 the residual is zero at term = 6.
  return term - (((1.0 / scale) * constant) * prod({std::move(loop)}, item));
}

Expr powerFactor(Expr power, Expr base, Expr exponent) {
  // A ratio rather than a difference, so the residual measures relative error: power 8 for base 2
  // and exponent 2 gives -1.
  return 1 - (power / pow(max(base, 1e-35), exponent));
}

ProcedureSite power(const char* name, int offset, int32_t id, ProcArg base, ProcArg exponent, ProcArg epsilon,
                    ProcArg output) {
  return call<QZProc_PPOW>(name, offset, id,
                           {std::move(base), std::move(exponent), std::move(epsilon), std::move(output)});
}

// Gives K itself, undivided even where the row is RateConstantP, because the result is assigned
// straight to K.
Number standardRateConstant(Number preExp, Number tempExp, Number actEnergy, Number r, Number tk) {
  return (preExp * pow(tk, tempExp)) * exp((-1000000.0 * actEnergy) / (r * tk));
}

Number referenceRateConstant(Number preExp, Number tempExp, Number actEnergy, Number r, Number tk,
                             Number tref, Number cToK) {
  return (preExp * pow(tk / (tref + cToK), tempExp)) *
         exp(-(((1000000.0 * actEnergy) / r) * (1.0 / tk - 1.0 / (tref + cToK))));
}

Number userConcentration(Number conc, Number offset, Number factor) { return (conc - offset) / factor; }

Number correlation(Number a, Number b, Number c, Number d, Number tk) {
  return (a + b / tk) + (c * ln(tk) + d * tk);
}

Number drivingForceConstant(Number a, Number b, Number c, Number d, Number tk) {
  return exp(correlation(a, b, c, d, tk));
}

SetSource onlyValueOf(const Ref<QZ_INTEGERPARAMETER>& parameter) {
  return SetSource(
      [value = parameter.value()](const Context& c) -> VXValue {
        // Read anew at each evaluation: a value of 3 gives {3}, and a later change to the
        // parameter gives another set.
        QZ_SetValue s(vt::IntegerSet);
        if (const VXValue* v = value(c)) s += v->Integer();
        return s;
      },
      parameter.slots());
}

void forEachElement(const Context& c, const LoopSpec& loop, const std::function<void(const Context&)>& each) {
  Context own = c;
  {
    // The braces end the iterator before refused is copied back, the one member of the caller's
    // context that changes.
    SlotIterator element(own, loop);
    while (element.Next()) each(own);
  }
  c.refused = own.refused;
}

Number product(LoopSpec loop, Number item, int skip) {
  // The loop's own slot is removed because the walk fills it; what remains must be set by the
  // caller.
  const Slots slots = loop.set.slots() + item.slots().without(Slots(loop.slot));
  return Number(
      [loop, item, skip](const Context& c) {
        double result = 1.0;
        int position = 0;
        forEachElement(c, loop, [&](const Context& own) {
          // The position advances for a skipped element too. Items 2, 3 and 5 with skip 1 give 10.
          if (position++ != skip) result *= item(own);
        });
        return result;
      },
      slots);
}

Number total(LoopSpec loop, Number item) {
  const Slots slots = loop.set.slots() + item.slots().without(Slots(loop.slot));
  return Number(
      [loop, item](const Context& c) {
        double result = 0.0;
        forEachElement(c, loop, [&](const Context& own) { result += item(own); });
        return result;
      },
      slots);
}

namespace {
// The parameters a rate constant is computed from, as the user set them: CFG1.RXNPARAM("R1").ACT_ENERGY
// = -20, ...; the temperature it is computed at is the model's own. The first, the pre-exponential
// factor, scales the rest.
template <class F, class... E>
Origin madeFrom(const Ref<F>& factor, const Ref<E>&... parameters) {
  return {[factor, parameters...](const Context& c) {
            std::string out;
            const auto add = [&](const QZ_VarParamProp* parameter) {
              // The opening words go to the first parameter found, so a missing factor does not
              // lose them; with none found the text stays empty.
              if (parameter)
                out += (out.empty() ? "K is computed from " : ", ") + tekmo::treePath(*parameter) + " = " +
                       parameter->fv().Describe();
            };
            add(factor.find(c));
            (add(parameters.find(c)), ...);
            return out;
          },
          [factor](const Context& c) -> const QZ_VarParamProp* { return factor.find(c); }};
}
}  // namespace

void startingRateConstant(AssignmentProgram& p, int first, const Entry& entry, Target k, Number r, Number tk,
                          Number cToK) {
  const auto number = [](const auto& ref) { return numberOf(ref); };
  // One branch applies but three numbers are reserved, so the caller's next statement is first + 3
  // or later.
  p.when(equals(entry->*&U::KMETHOD, "Standard"),
         [&] {
           p.assign(
               first, k,
               val::number(standardRateConstant(number(entry->*&U::PRE_EXP), number(entry->*&U::TEMP_EXP),
                                                number(entry->*&U::ACT_ENERGY), r, tk)),
               madeFrom(entry->*&U::PRE_EXP, entry->*&U::TEMP_EXP, entry->*&U::ACT_ENERGY));
         })
      .elseIf(equals(entry->*&U::KMETHOD, "Reference"),
              [&] {
                p.assign(first + 1, k,
                         val::number(referenceRateConstant(
                             number(entry->*&U::PRE_EXP), number(entry->*&U::TEMP_EXP),
                             number(entry->*&U::ACT_ENERGY), r, tk, number(entry->*&U::TREF), cToK)),
                         madeFrom(entry->*&U::PRE_EXP, entry->*&U::TEMP_EXP, entry->*&U::ACT_ENERGY,
                                  entry->*&U::TREF));
              })
      .otherwise([&] { p.assign(first + 2, k, val::integer(0)); });
}

void startingConcentrations(AssignmentProgram& p, int first, const Entry& entry, LoopSpec loop,
                            const Ref<QZ_REALVARIABLE>& concUser, const Ref<QZ_MF2CONC>& converter,
                            TextIndex j) {
  const Number factor = numberOf(entry->*&U::CONCUNITCONV1), offset = numberOf(entry->*&U::CONCUNITCONV2);
  // A conc of zero converts to -offset / factor, so with a positive factor the bound must drop
  // below zero to admit it: offset 101325 and factor 100000 give -1.01325.
  p.when(equals(entry->*&U::CBASIS, "Partial pressure") && offset > 0.001, [&] {
    p.loop(loop, [&] {
      p.assign(first, concUser->*&QZ_REALVARIABLE::LOWER, val::number((-1.0 * offset) / factor));
    });
  });
  // Kept apart from the bound, which is therefore set even when the converter is missing.
  p.when(exists(converter), [&] {
    p.loop(loop, [&] {
      p.assign(first + 1, concUser,
               val::number(userConcentration(numberOf(converter.at(&QZ_MF2CONC::CONC, j)), offset, factor)));
    });
  });
}

}  // namespace rates
