// A custom reaction's request flags as its custom variables raise them: one variable per flag, of
// the kind that raises only that flag ("Molarity" for MOLARCOMPNEEDED) or, for a phase flag, of kind
// "Temperature" (which raises nothing) in that phase. The flags themselves are the parameters'
// assignments' to set, so a test that wants flags gives variables and runs those assignments once
// (a fixture that runs no structure's statements still sees the flags).
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/recorder.h"
#include "host/text.h"
#include "models/reactions/custom/customrxnparam.h"
#include "tests/support/values.h"

namespace testsupport {

inline void requestFlags(QZ_CUSTOMRXNPARAM& parameters, const std::vector<std::string>& flags) {
  // flag -> {VARTYPE, VARPHASE}
  static const std::map<std::string, std::pair<const char*, const char*>> raising = {
      {"CALCULATEPSAT", {"Saturation Pressure", ""}},
      {"MOLARCOMPNEEDED", {"Molarity", ""}},
      {"MOLALCOMPNEEDED", {"Molality", ""}},
      {"MOLEFRACCOMPNEEDED", {"Mole Fraction", ""}},
      {"MASSFRACCOMPNEEDED", {"Mass Fraction", ""}},
      {"MASSCONCCOMPNEEDED", {"Mass Concentration", ""}},
      {"CATALYSTMASSNEEDED", {"Catalyst Mass", ""}},
      {"XAREANEEDED", {"Cross Area", ""}},
      {"TRUECONCNEEDED", {"True Molar Concentration", ""}},
      {"MASSFLOWNEEDED", {"Mass Flowrate", ""}},
      {"MOLARFLOWNEEDED", {"Mole Flowrate", ""}},
      {"VOLUMEFLOWNEEDED", {"Volume Flowrate", ""}},
      {"VOLUMEHOLDUPNEEDED", {"Holdup Volume", ""}},
      {"TIMENEEDED", {"Time", ""}},
      {"LIQUIDPHASE", {"Temperature", "Liquid"}},
      {"L1PHASE", {"Temperature", "Liquid1"}},
      {"L2PHASE", {"Temperature", "Liquid2"}},
      {"SLPHASE", {"Temperature", "Liquid+Solid"}},
      {"VAPORPHASE", {"Temperature", "Vapor"}},
  };
  std::string names;
  for (size_t i = 1; i <= flags.size(); ++i) names += "V" + std::to_string(i) + "\"";
  setText(parameters.VARNAMELIST, names.c_str());
  parameters.SetDims();
  for (size_t i = 1; i <= flags.size(); ++i) {
    const auto it = raising.find(flags[i - 1]);
    ASSERT_NE(it, raising.end()) << "no variable raises " << flags[i - 1] << " alone";
    QZ_CUSTOMVARSTRUCT* variable = parameters.CUSTOMVARS.FindElement(("V" + std::to_string(i)).c_str());
    ASSERT_NE(variable, nullptr);
    setText(variable->VARTYPE, it->second.first);
    setText(variable->VARPHASE, it->second.second);
  }
  tekmo::Recorder::Scope scope("ExecuteAssignments", &parameters);
  parameters.ExecuteAssignments(1, 0);
}

}  // namespace testsupport
