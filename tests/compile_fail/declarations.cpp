// Declarations that must not compile. Each case is compiled on its own (-DCASE_...); without a case
// the file must compile, so that every failure is the case's own.
#include "host/baselib.h"
#include "declarations/equations/equations.h"
#include "types/arrays/arrays.h"

using namespace decl;

struct Base : QZ_GENERICMODEL {
  QZ_REALVARIABLE T{true};
  QZ_REALPARAMETER K{true};
  QZ_ARRAY_I<QZ_REALVARIABLE> XI;
  QZ_ARRAY_S<QZ_REALVARIABLE> XS;
  QZ_External<QZ_INTEGERPARAMETER> N;
};
struct Derived : Base {
  QZ_REALVARIABLE X{true};
};

void declare(Program& p) {
  p.eq("OK", 1, member(&Base::T) - 1.0);
  p.eq("BASE", 1, self<Derived>()->*&Base::T - member(&Derived::X));  // a base's member from the derived
  const ProcArg property = arg(member(&Base::K));
  p.eq("ELEMENTS", 1, self<Base>().at(&Base::XI, 1) - self<Base>().at(&Base::XS, "A"));
  // Members every model and variable has: the component list, a facet.
  const SetSource components = (self<Derived>()->*&QZ_ModelType::ComponentList).set();
  const Condition facet = numberOf(member(&Derived::X)->*&QZ_REALVARIABLE::UPPER) > 1.0;
  // A property of the enclosing model, through an external reference.
  const Condition outside = numberOf(external(&Base::N)) > 1.0;
  const ProcArg outsideArgument = arg(external(&Base::N));

#if defined(CASE_TEXT_AS_NUMBER)
  // Text where a number belongs: a string literal is no term.
  p.eq("TEXT", 1, member(&Base::T) - "1.0");
#elif defined(CASE_EXPRESSION_AS_ARGUMENT)
  // A procedure argument is a property, never an expression.
  const ProcArg expression = arg(member(&Base::T) + 1.0);
#elif defined(CASE_DERIVED_MEMBER_THROUGH_BASE)
  // A member of a derived class reached from a reference to its base would need a cast.
  p.eq("CAST", 1, self<Base>()->*&Derived::X - 1.0);
#elif defined(CASE_TEXT_KEY_OF_INTEGER_ARRAY)
  // An array indexed by integers takes no text key.
  p.eq("KEY", 1, self<Base>().at(&Base::XI, "A") - 1.0);
#elif defined(CASE_EXTERNAL_OF_A_PARAMETER)
  // Only an external reference is followed to the enclosing model.
  const Condition notExternal = numberOf(external(&Base::K)) > 1.0;
#elif defined(CASE_SELF_NOT_A_MODEL)
  // The object stating equations is a model of the host, reached by a checked cast.
  const auto notAModel = self<QZ_REALVARIABLE>();
#endif
}
