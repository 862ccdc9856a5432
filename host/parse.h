// Reads the table notation into the expression tree: the residuals of the equation tables
// ("M(1).T - T", "F_IN - sum[for k in IN_F.ConnectionSet: IN_F.Connection(k).F]") and what the
// host's printers write ("#2" for a loop value, "^T" outside the printed object).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/parse_tree.h"

namespace tekmo {

struct ParseOptions {
  // Names that stand for loop variables, besides those a list's "for v in" declares.
  std::vector<std::string> loopVariables;
  // Also read every all-lowercase name (c, k, ph) as a loop variable: the tables write property
  // names in capitals.
  bool lowercaseAreLoopVariables = true;
};

// Nothing, with *error saying where and why, when text is not one whole expression.
std::optional<Expr> parseExpression(std::string_view text, std::string* error = nullptr,
                                    const ParseOptions& options = {});
std::optional<Path> parsePath(std::string_view text, std::string* error = nullptr,
                              const ParseOptions& options = {});

}  // namespace tekmo
