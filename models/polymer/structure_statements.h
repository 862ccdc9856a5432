// Statement shapes the polymer structures share: a flag that selects a name into a collected set,
// and one statement over every element of an array whose dimensions are string and integer sets.
#pragma once
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "declarations/assignments/program.h"

namespace polymer {

// The value when the flag is not "No". Under "No" an element an earlier call gave a name is emptied,
// so that a type or kind switched off leaves the set the collector builds.
template <class Flag, class Held>
decl::Value whenInUse(const decl::Ref<Flag>& flag, const decl::Ref<Held>& held, decl::Value inUse) {
  const decl::Slots slots = flag.slots() + held.slots() + inUse.slots();
  return decl::Value(
      [flag, held, inUse](const decl::Context& c) -> std::optional<VXValue> {
        const Flag* f = flag.find(c);
        if (!f) return std::nullopt;
        if (VXValue::CompareCI("No", f->String()) != 0) return inUse(c);
        const Held* h = held.find(c);
        if (h && h->String() && *h->String()) return VXValue::FromString("");
        return std::nullopt;
      },
      slots);
}

// For each element k of the set, target(k) := value(k) while flags(k) is not "No" (whenInUse).
template <class S, class Target, class Flags, class MakeValue>
void inUse(decl::AssignmentProgram& p, decl::TextIndex k, int number, Target S::*target, Flags S::*flags,
           QZ_STRINGSET S::*set, MakeValue value) {
  p.loop(decl::over(k, decl::member(set).set()), [&] {
    const auto held = decl::self<S>().at(target, k);
    p.assign(number, held, whenInUse(decl::self<S>().at(flags, k), held, value(k)));
  });
}

// A role: the count := value; for i in {1..count} the VALID list of names(i) := the component list;
// the role set := the collector's set less "". Numbers number to number + 2.
template <class S, class Names>
void role(decl::AssignmentProgram& p, decl::IntIndex i, int number, QZ_INTEGERPARAMETER S::*count, int value,
          Names S::*names, QZ_STRINGSET S::*roleSet, QZ_SetValue* (S::*collector)()) {
  p.assign(number, decl::member(count), decl::val::integer(value));
  p.loop(decl::over(i, decl::range(decl::member(count))), [&] {
    p.assign(number + 1, decl::self<S>().at(names, i)->*&QZ_STRINGPARAMETER::VALID,
             decl::val::set(decl::components()));
  });
  p.assign(number + 2, decl::member(roleSet),
           decl::val::set(decl::without(decl::built(collector), decl::strings("\""))));
}

// Loop indices that rows whose loops follow one another (never nest) share: one per string
// dimension in order, and one for an integer dimension.
struct LoopPool {
  std::vector<decl::TextIndex> text;
  decl::IntIndex integer;
};

// The loops over the sets, in dimension order and outermost first, and the element of array at their
// current elements. Instantiated once per array and set types, whatever the rows that use it.
template <class S, class A, class... Sets>
std::pair<std::vector<decl::LoopSpec>, decl::Ref<typename A::element_type>> elementsOf(const LoopPool& pool,
                                                                                       A S::*array,
                                                                                       Sets S::*... sets) {
  size_t nextText = 0;
  std::vector<decl::LoopSpec> loops;
  const auto index = [&](auto S::*set) {
    using Set = std::remove_reference_t<decltype(std::declval<S&>().*set)>;
    if constexpr (std::is_base_of_v<QZ_INTEGERSET, Set>) {
      loops.push_back(decl::over(pool.integer, decl::member(set).set()));
      return pool.integer;
    } else {
      const decl::TextIndex k = pool.text.at(nextText++);
      loops.push_back(decl::over(k, decl::member(set).set()));
      return k;
    }
  };
  // Braces evaluate left to right: the loops come in dimension order.
  const auto keys = std::tuple{index(sets)...};
  auto element = std::apply([&](auto... k) { return decl::self<S>().at(array, k...); }, keys);
  return {std::move(loops), std::move(element)};
}

// A statement over every element of array: one loop per set, in dimension order and outermost first;
// body receives the element at the loops' current elements.
template <class S, class A, class Body, class... Sets>
void overElements(decl::AssignmentProgram& p, const LoopPool& pool, A S::*array, Body body,
                  Sets S::*... sets) {
  auto [loops, element] = elementsOf(pool, array, sets...);
  p.loop(std::move(loops), [&body, &at = element] { body(at); });
}

}  // namespace polymer
