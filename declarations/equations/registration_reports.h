// Errors a model makes about a selection whose equations are stated as written but leave a variable
// that no equation states: made once per run, when registration reaches them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>

#include "declarations/equations/equations.h"
#include "host/recorder.h"

namespace decl {

// One error at field when problem says something (an empty text says nothing). Registration makes it;
// emission, which states the same equations again, does not repeat it, and neither does another
// element of the same type that meets the same problem in the same run (each concentration type of
// one basis, say): the run shows the problem once.
inline RawStatement reportAtRegistration(std::string field,
                                         std::function<std::string(const Context&)> problem) {
  return RawStatement{[field = std::move(field), problem = std::move(problem)](Context& c, Frame&) {
                        const std::string message = problem(c);
                        if (message.empty()) return;
                        static uint64_t report = 0;
                        static std::unordered_set<std::string> made;
                        if (report != tekmo::recorder().report()) {
                          report = tekmo::recorder().report();
                          made.clear();
                        }
                        if (made.insert(field + '\n' + message).second)
                          tekmo::recorder().error(field, message);
                      },
                      [](Context&, Frame&) {}};
}

}  // namespace decl
