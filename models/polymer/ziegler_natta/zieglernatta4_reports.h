// Errors the Ziegler-Natta kinetics makes about a selection whose equations are stated as written but
// leave a variable that no equation states.
#pragma once
#include <functional>
#include <string>

#include "declarations/equations/registration_reports.h"
#include "models/polymer/ziegler_natta/zieglernatta4_equations.h"

namespace zieglernatta4_equations {

using decl::reportAtRegistration;

// Reverse inhibition names the inhibited sites (CIS, SUMCIS), which only the catalyst site attribute
// "CISFLOW" gives equations: without it the system cannot be solved, so the run says so, naming the
// reverse inhibition types that are switched on. The sets are found once, when the report is declared.
inline decl::RawStatement reportReverseInhibitionWithoutInhibitedSites() {
  const decl::SetSource attributes = decl::member(&M::CATSITEATTS).set();
  const std::pair<decl::SetSource, const char*> types[] = {{znSet(&ZN::SRHSET), "RSINH-H2"},
                                                           {znSet(&ZN::SRPSET), "RSINH-POISON"}};
  return reportAtRegistration("CISFLOW", [attributes, types](const decl::Context& c) -> std::string {
    if (attributes(c) >= "CISFLOW") return "";
    std::string selected;
    int count = 0;
    for (const auto& [codes, type] : types) {
      if (codes(c).SetSize() == 0) continue;
      selected += (count++ ? " and \"" : "\"") + std::string(type) + "\"";
    }
    if (count == 0) return "";
    return "reverse inhibition " + selected + (count > 1 ? " are" : " is") +
           " selected but the catalyst site attribute \"CISFLOW\" is not: no equation states the "
           "inhibited sites CIS and SUMCIS; select it in the component-list option CATA-ATT";
  });
}

}  // namespace zieglernatta4_equations
