// Errors the Ziegler-Natta kinetics makes about a selection whose equations are stated as written but
// leave a variable that no equation states.
#pragma once
#include <functional>
#include <string>

#include "models/polymer/registration_reports.h"
#include "models/polymer/ziegler_natta/zieglernatta4_equations.h"

namespace zieglernatta4_equations {

using polymer::reportAtRegistration;

// The reverse inhibition types that are switched on, quoted and joined by " and "; empty when none is.
inline std::string selectedReverseInhibition(const decl::Context& c) {
  std::string selected;
  const std::pair<QZ_STRINGSET ZN::*, const char*> types[] = {{&ZN::SRHSET, "RSINH-H2"},
                                                              {&ZN::SRPSET, "RSINH-POISON"}};
  for (const auto& [codes, type] : types) {
    if (znSet(codes)(c).SetSize() == 0) continue;
    selected += (selected.empty() ? "\"" : " and \"") + std::string(type) + "\"";
  }
  return selected;
}

// Reverse inhibition names the inhibited sites (CIS, SUMCIS), which only the catalyst site attribute
// "CISFLOW" gives equations: without it the system cannot be solved, so the run says so.
inline decl::RawStatement reportReverseInhibitionWithoutInhibitedSites() {
  const decl::SetSource attributes = decl::member(&M::CATSITEATTS).set();
  return reportAtRegistration("CISFLOW", [attributes](const decl::Context& c) -> std::string {
    if (attributes(c) >= "CISFLOW") return "";
    const std::string selected = selectedReverseInhibition(c);
    if (selected.empty()) return "";
    const bool both = selected.find(" and ") != std::string::npos;
    return "reverse inhibition " + selected + (both ? " are" : " is") +
           " selected but the catalyst site attribute \"CISFLOW\" is not: no equation states the "
           "inhibited sites CIS and SUMCIS";
  });
}

}  // namespace zieglernatta4_equations
