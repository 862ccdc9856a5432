// How the reactor's equation files name what they use: the reactor's own properties, elements of
// its arrays, its multiports' connections and the tests its tables repeat.
#pragma once
#include <initializer_list>

#include "declarations/equations/equations.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor_equations {

using R = QZ_VORTA3;
using Port = QZ_MATERIALPORTRPREV;

// The statement groups that several files' statements belong to.
constexpr int kOutletGroup = 294;
constexpr int kPolymerGroup = 347;
// The phase cases with vapour and liquid.
inline const std::initializer_list<const char*> kVaporLiquidCases = {"Vapor-Liquid", "Vapor-Liquid-FreeWater",
                                                                     "Vapor-Liquid-Liquid"};

// A property of the reactor: m(&R::T).
template <class F>
decl::Ref<F> m(F R::*property) {
  return decl::member(property);
}
// An element of one of the reactor's arrays: at(&R::Z, c), at(&R::PVAP, 1).
template <class A, class... Keys>
auto at(A R::*array, Keys... keys) {
  return decl::self<R>().at(array, keys...);
}
// A flowsheet global through the reactor's reference to it: global(&R::EPS).
template <class G>
auto global(G R::*reference) {
  return decl::member(reference).global();
}
// The component set of a model element: PVAP(1).ComponentList.
template <class E>
decl::SetSource componentsOf(const decl::Ref<E>& element) {
  return (element->*&QZ_ModelType::ComponentList).set();
}
// An option compared with a literal without regard to case.
template <class F>
decl::Condition is(F R::*option, const char* literal) {
  return decl::equals(m(option), literal);
}
// A multiport's set of connection names: IN_F.ConnectionSet.
template <class P>
decl::SetSource connectionSet(P R::*multiport) {
  return (decl::member(multiport)->*&QZ_MULTIPORT_BaseType::ConnectionSet).set();
}
// A multiport's connection: IN_F.Connection(k).
template <class P>
decl::Ref<Port> connection(P R::*multiport, decl::TextIndex k) {
  return decl::member(multiport).at(&QZ_MULTIPORT<Port>::CONNECTION, k);
}

// The molar flow of the components of one set through every connection of a multiport, one item per
// connection k and component j: sum[for k in X.ConnectionSet, for j in S: X.Connection(k).F *
// X.Connection(k).Z(j)].
template <class P>
decl::Expr flowOf(P R::*multiport, decl::SetSource set, decl::TextIndex k, decl::TextIndex j) {
  return decl::sum(
      {decl::over(k, connectionSet(multiport)), decl::over(j, std::move(set))},
      (connection(multiport, k)->*&QZ_MAINPORT::F) * connection(multiport, k).at(&QZ_MAINPORT::Z, j));
}
// A heat multiport's connection: IN_HS.Connection(k).
template <class P>
decl::Ref<QZ_HEATPORT> heatConnection(P R::*multiport, decl::TextIndex k) {
  return decl::member(multiport).at(&QZ_MULTIPORT<QZ_HEATPORT>::CONNECTION, k);
}
// The outlet-draw test: the product outlets draw both "Liquid1" and "Liquid2", on a fresh copy of the
// result of the given instance of CollectOutletPhases.
template <int Instance>
decl::Condition drawsBothLiquids() {
  return decl::sizeOf(decl::intersect(decl::strings("Liquid1\"Liquid2\""),
                                      decl::built(&R::CollectOutletPhases<Instance>))) == 2;
}
// A set property of the reactor, read when the statement runs: setOf(&R::SITES).
template <class F>
decl::SetSource setOf(F R::*set) {
  return m(set).set();
}
// The phase cases with two liquid phases, where POLRXNPHASE says in which one the polymer reacts.
inline decl::Condition twoLiquidPhases() {
  return decl::oneOf(m(&R::VALIDPHASES),
                     {"Liquid-FreeWater", "Liquid-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"});
}
// A product connection carries the polymer: its phase is a liquid the polymer may be in, the mixture,
// or the one liquid. The alternatives are tried in this order.
inline decl::Condition carriesPolymer(decl::TextIndex k) {
  const auto phase = at(&R::P_OUTPHASE, k);
  const auto liquids = m(&R::VALIDPOLLIQ);
  return (decl::equals(phase, "Liquid1") &&
          (decl::equals(liquids, "L1-only") || decl::equals(liquids, "L1-L2"))) ||
         (decl::equals(phase, "Liquid2") &&
          (decl::equals(liquids, "L2-only") || decl::equals(liquids, "L1-L2"))) ||
         decl::equals(phase, "Mixed") || decl::equals(phase, "Liquid");
}
// A set of a multiport's connection: (IN_F.Connection(k))->*&QZ_MATERIALPORTRP::SITES as a loop set.
template <class F, class B>
decl::SetSource setOf(const decl::Ref<Port>& port, F B::*set) {
  return (port->*set).set();
}

}  // namespace vorta3::reactor_equations
