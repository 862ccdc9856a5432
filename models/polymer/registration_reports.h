// Errors a polymer mechanism makes about a selection whose equations are stated as written but leave
// a variable that no equation states: made once per run, when registration reaches them.
#pragma once
#include <functional>
#include <string>

#include "declarations/equations/equations.h"
#include "host/recorder.h"

namespace polymer {

// One error at field when problem says something (an empty text says nothing). Registration makes it;
// emission, which states the same equations again, does not repeat it.
inline decl::RawStatement reportAtRegistration(std::string field,
                                               std::function<std::string(const decl::Context&)> problem) {
  return decl::RawStatement{
      [field = std::move(field), problem = std::move(problem)](decl::Context& c, decl::Frame&) {
        const std::string message = problem(c);
        if (!message.empty()) tekmo::recorder().error(field, message);
      },
      [](decl::Context&, decl::Frame&) {}};
}

}  // namespace polymer
