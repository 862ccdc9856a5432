// Settings applied as tekmo applies them, for the Ziegler-Natta kinetics' own behaviour without
// sites: the driver refuses the option "SITES" at "0" from a user (a catalyst has at least one).
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "host/model.h"
#include "host/run/driver.h"

namespace polymer {

// A case without sites goes in with one; every list that holds the option then reads "0", so the
// run that follows shows the library's behaviour without sites. Any other case is applied as it is.
inline bool applyWithSites(tekmo::Session& session, tekmo::Settings s, std::string* why) {
  const auto sites = std::find_if(s.componentOptions.begin(), s.componentOptions.end(),
                                  [](const auto& o) { return o.first == "SITES"; });
  if (sites == s.componentOptions.end() || sites->second != std::vector<std::string>{"0"})
    return session.apply(s, why);
  sites->second = {"1"};
  if (!session.apply(s, why)) return false;
  QZ_SetValue none(vt::StringSet);
  none += "0";
  std::vector<QZ_ModelType*> lists{session.root()};
  for (const auto& [name, structure] : tekmo::flowsheet().Structures()) lists.push_back(structure);
  for (QZ_ModelType* m : lists)
    if (const QZ_ComponentListOption* o = m->ComponentList.Options().Find("SITES"); o && o->IsExplicit())
      m->ComponentList.Options()("SITES").Set(none);
  return true;
}

}  // namespace polymer
