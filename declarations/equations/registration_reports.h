// Errors a model makes about a selection whose equations are stated as written but leave a variable
// that no equation states: made once per run, when registration reaches them.
#pragma once
#include <functional>
#include <string>

#include "declarations/equations/equations.h"
#include "host/recorder.h"

namespace decl {

// One error at field when problem says something (an empty text says nothing). Registration makes it;
// emission, which states the same equations again, does not repeat it.
inline RawStatement reportAtRegistration(std::string field,
                                         std::function<std::string(const Context&)> problem) {
  return RawStatement{[field = std::move(field), problem = std::move(problem)](Context& c, Frame&) {
                        const std::string message = problem(c);
                        if (!message.empty()) tekmo::recorder().error(field, message);
                      },
                      [](Context&, Frame&) {}};
}

}  // namespace decl
