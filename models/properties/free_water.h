// What the submodels with a free-water phase share about the water component that the flowsheet's
// WATERID names: the set the water rows loop over, and the one error when it names no component.
#pragma once
#include <string>

#include "host/recorder.h"
#include "declarations/equations/equations.h"

namespace vorta3 {

// {WATERID} when the component list holds it, else empty: no water row addresses an element that
// does not exist, and each is stated once.
template <class M, class P>
decl::SetSource waterSet(P M::*waterId) {
  using namespace decl;
  return intersect(singleton(member(waterId).global()), components());
}

// A WATERID that names no component leaves the water rows out: registration says so once, and
// emission states the same nothing.
template <class M, class P>
decl::RawStatement reportMissingWater(P M::*waterId) {
  auto name = decl::member(waterId).global().value();
  const decl::SetSource water = waterSet(waterId);
  return decl::RawStatement{[name, water](decl::Context& c, decl::Frame&) {
                              if (water(c).SetSize() != 0) return;
                              const VXValue* v = name(c);
                              const std::string id = v ? v->String() : "";
                              tekmo::recorder().error("WATERID",
                                                      "\"" + id +
                                                          "\" names no component; the water equations "
                                                          "are not stated: set WATERID to the water "
                                                          "component, or add \"" +
                                                          id + "\" to the components");
                            },
                            [](decl::Context&, decl::Frame&) {}};
}

}  // namespace vorta3
