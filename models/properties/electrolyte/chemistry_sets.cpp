// The sets the chemistry derives from its reactions: rule R, the reactants and products of coefficient
// magnitude 1 or 2 and the reactions of each component. Each routine keeps one static set, refilled
// from nothing at every call, so a call never carries elements of the one before.
#include <cmath>

#include "models/properties/electrolyte/chemistry.h"

namespace {

bool isText(const QZ_VarParamProp* option, const char* literal) {
  return option && VXValue::CompareCI(option->String(), literal) == 0;
}

// The values of names(reaction, c) for the species c of species(reaction) that rule R admits at the
// magnitude. Elements that rule R does not admit are left out whatever they still hold from an earlier
// run, so the result follows this run's coefficients and types.
template <class Names, class Species>
QZ_SetValue* collect(QZ_SetValue& result, QZ_CHEMISTRY& chemistry, Names& names, Species& species,
                     int reaction, double magnitude) {
  result = QZ_SetValue(vt::Set);
  const QZ_STRINGSET* list = species.FindElement(reaction);
  if (!list) return &result;
  const VXValue members = list->fv();
  for (int k = 0; k < members.SetSize(); ++k) {
    const char* c = members.String(k);
    if (!chemistry.FollowsRule(reaction, c, magnitude)) continue;
    const QZ_STRINGPARAMETER* name = names.FindElement(reaction, c);
    if (name) result += name->String();
  }
  return &result;
}

}  // namespace

bool QZ_CHEMISTRY::FollowsRule(int reaction, const char* component, double magnitude) {
  const QZ_REALPARAMETER* stoic = STOIC.FindElement(reaction, component);
  if (!stoic || std::fabs(stoic->Real()) != magnitude) return false;
  if (!isText(RXN_TYPE.FindElement(reaction), "Salt")) return true;
  const QZ_CTYPETYPE* type = CTYPE.FindElement(component);
  return type && !isText(type, "Salt") && !isText(type, "Dis");
}

QZ_SetValue* QZ_CHEMISTRY::CollectReactants1(int reaction) {
  static QZ_SetValue result(vt::Set);
  return collect(result, *this, R1ARRAY, REAC, reaction, 1.0);
}

QZ_SetValue* QZ_CHEMISTRY::CollectReactants2(int reaction) {
  static QZ_SetValue result(vt::Set);
  return collect(result, *this, R2ARRAY, REAC, reaction, 2.0);
}

QZ_SetValue* QZ_CHEMISTRY::CollectProducts1(int reaction) {
  static QZ_SetValue result(vt::Set);
  return collect(result, *this, P1ARRAY, PROD, reaction, 1.0);
}

QZ_SetValue* QZ_CHEMISTRY::CollectProducts2(int reaction) {
  static QZ_SetValue result(vt::Set);
  return collect(result, *this, P2ARRAY, PROD, reaction, 2.0);
}

QZ_SetValue* QZ_CHEMISTRY::CollectComponentReactions(const char* component) {
  static QZ_SetValue result(vt::Set);
  result = QZ_SetValue(vt::Set);
  const VXValue reactions = NRXN.fv();
  for (int k = 0; k < reactions.SetSize(); ++k) {
    const QZ_INTEGERPARAMETER* number = GENARRAY.FindElement(reactions.Integer(k), component);
    if (number) result += number->Integer();
  }
  return &result;
}
