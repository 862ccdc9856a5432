// What the power-law, LHHW, GLHHW and custom rate models state alike: the rate-constant forms, the
// concentration in the user's unit, the driving-force constant and term, and the products over a
// reaction's components that their starting values use. Each model gives its own terms, offsets and
// names, so one builder serves every model.
#pragma once
#include <functional>

#include "declarations/assignments/program.h"
#include "declarations/assignments/values.h"
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobrxnparamunion.h"

class QZ_MF2CONC;

namespace rates {

using Entry = decl::Ref<QZ_KOBRXNPARAMUNION>;

// The temperature the models read in degrees Celsius and the global that makes it absolute. The
// absolute temperature is a fresh T + C_TO_K node at every use, as the equations write it.
struct Temperature {
  decl::Expr t, cToK;
  decl::Expr absolute() const { return t + cToK; }
};

// The rate constant of the reaction: the form its KMETHOD chooses, written against K divided by the
// pre-exponential factor for partial pressures in N/sqm ("RateConstantP"), else "RateConstant"; a
// fixed K for any other method.
void rateConstant(decl::Program& p, int offset, const Entry& entry, decl::Expr k, const Temperature& t,
                  decl::Expr r);

// concUser - ((conc - CONCUNITCONV2) / CONCUNITCONV1)
decl::Expr userConcentration(decl::Expr concUser, decl::Expr conc, const Entry& entry);
// concUser - ((conc - offset) / factor), for a unit held elsewhere (a GLHHW class's)
decl::Expr userConcentration(decl::Expr concUser, decl::Expr conc, decl::Expr offset, decl::Expr factor);

// (a + (b / TK)) + ((c * ln(TK)) + (d * TK)): the temperature correlation of a logarithm (of a
// driving-force, adsorption or equilibrium constant).
decl::Expr correlation(decl::Expr a, decl::Expr b, decl::Expr c, decl::Expr d, const Temperature& t);

// exp(correlation(a, b, c, d, TK))
decl::Expr drivingForceConstant(decl::Expr a, decl::Expr b, decl::Expr c, decl::Expr d, const Temperature& t);

// term - (((1.0 / scale) * constant) * prod[item for each element of loop])
decl::Expr drivingForceTerm(decl::Expr term, decl::Expr scale, decl::Expr constant, decl::LoopSpec loop,
                            decl::Expr item);

// 1 - (power / (max(base, 1e-35) ^ exponent)): a component's power, explicit.
decl::Expr powerFactor(decl::Expr power, decl::Expr base, decl::Expr exponent);

// A component's power by the power procedure (the configuration model's POWMETHOD other than
// "Standard"): inputs base, exponent and the configuration model's EPSPOW, output the power.
decl::ProcedureSite power(const char* name, int offset, int32_t id, decl::ProcArg base,
                          decl::ProcArg exponent, decl::ProcArg epsilon, decl::ProcArg output);

// The same quantities as numbers, for starting values (the grouping is the equations').
decl::Number standardRateConstant(decl::Number preExp, decl::Number tempExp, decl::Number actEnergy,
                                  decl::Number r, decl::Number tk);
decl::Number referenceRateConstant(decl::Number preExp, decl::Number tempExp, decl::Number actEnergy,
                                   decl::Number r, decl::Number tk, decl::Number tref, decl::Number cToK);
decl::Number userConcentration(decl::Number conc, decl::Number offset, decl::Number factor);
decl::Number correlation(decl::Number a, decl::Number b, decl::Number c, decl::Number d, decl::Number tk);
decl::Number drivingForceConstant(decl::Number a, decl::Number b, decl::Number c, decl::Number d,
                                  decl::Number tk);

// The integer set that holds only the current value of an integer parameter (IRXNCONCTYPE); empty
// when the parameter is missing.
decl::SetSource onlyValueOf(const decl::Ref<QZ_INTEGERPARAMETER>& parameter);

// Calls each for every element of loop, in a copy of c whose loop slot is the caller's own while it
// runs: a routine of the starting values walks a set without changing the context it was given. A
// refused range met on the way is the caller's.
void forEachElement(const decl::Context& c, const decl::LoopSpec& loop,
                    const std::function<void(const decl::Context&)>& each);

// The product of item over the elements of loop, from 1.0, leaving out the element at position
// skip + 1 (counted from 1); -1 leaves out none. An empty set gives 1.0.
decl::Number product(decl::LoopSpec loop, decl::Number item, int skip);
// The sum of item over the elements of loop, from 0.0.
decl::Number total(decl::LoopSpec loop, decl::Number item);

// The starting statements the rate models share, numbered from first on.
// K by the reaction's KMETHOD: "Standard" (first), "Reference" (first + 1), else the integer 0.
void startingRateConstant(decl::AssignmentProgram& p, int first, const Entry& entry, decl::Target k,
                          decl::Number r, decl::Number tk, decl::Number cToK);
// Over the model's components (loop, its element j): for partial pressures with a CONCUNITCONV2
// above 0.001 the lower bound of concUser(j) (first), then concUser(j) from the converter when
// there is one (first + 1).
void startingConcentrations(decl::AssignmentProgram& p, int first, const Entry& entry, decl::LoopSpec loop,
                            const decl::Ref<QZ_REALVARIABLE>& concUser,
                            const decl::Ref<QZ_MF2CONC>& converter, decl::TextIndex j);

}  // namespace rates
