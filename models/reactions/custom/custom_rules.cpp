#include "models/reactions/custom/custom_rules.h"

#include <cstring>

#include "host/flowsheet.h"
#include "host/paths.h"
#include "host/run/driver.h"
#include "host/run/settings_lookup.h"
#include "host/text.h"

namespace vorta3 {

namespace {

// What each kind asks for, from the table its statements are made from.
struct KindFlag {
  const char* kind;
  const char* flag;
};
constexpr KindFlag kKindFlags[] = {
#define KIND(K, N, F) {K, #F},
#define PHASE(P, N, F)
#include "models/reactions/custom/customrxnparam_requests.def"
#undef KIND
#undef PHASE
};
constexpr const char* kPhaseFlags[] = {
#define KIND(K, N, F)
#define PHASE(P, N, F) #F,
#include "models/reactions/custom/customrxnparam_requests.def"
#undef KIND
#undef PHASE
};
// The flags of a value that belongs to a phase: its composition, coefficients or concentrations.
constexpr const char* kPhaseValueFlags[] = {"CALCULATEPHI",      "CALCULATEGAMMA",     "MOLEFRACCOMPNEEDED",
                                            "MASSFRACCOMPNEEDED", "MOLARCOMPNEEDED",    "MOLALCOMPNEEDED",
                                            "MASSCONCCOMPNEEDED", "TRUECONCNEEDED",     "CALCULATEPH"};

bool among(const char* flag, const auto& flags) {
  for (const char* f : flags)
    if (std::strcmp(f, flag) == 0) return true;
  return false;
}

// A kind that reads a value of a phase and does not name the phase itself (a partial pressure is
// the vapour's).
bool readsAPhase(const std::string& kind) {
  bool reads = false;
  for (const KindFlag& k : kKindFlags) {
    if (!tekmo::equalFolded(k.kind, kind)) continue;
    if (among(k.flag, kPhaseFlags)) return false;
    reads = reads || among(k.flag, kPhaseValueFlags);
  }
  return reads;
}

}  // namespace

void customVariablesNamePhases(const QZ_ModelType&, std::vector<std::string>* problems) {
  for (const auto& [name, structure] : tekmo::flowsheet().Structures())
    for (const auto& [model, depth] : tekmo::objectTree(*structure)) {
      // A custom variable: the model that registers both.
      if (!tekmo::registeredProperty(*model, "VARTYPE") || !tekmo::registeredProperty(*model, "VARPHASE")) continue;
      const std::string kind = tekmo::registeredText(*model, "VARTYPE");
      if (!readsAPhase(kind) || !tekmo::registeredText(*model, "VARPHASE").empty()) continue;
      const std::string path = tekmo::treePath(*model);
      problems->push_back("error in " + path + ".VARPHASE: the custom variable's VARTYPE " + tekmo::shown(kind) +
                          " reads a value of a phase, and VARPHASE names none: nothing states its value");
    }
}

}  // namespace vorta3
