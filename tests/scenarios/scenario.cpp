#include "tests/scenarios/scenario.h"

#include <algorithm>

namespace scenarios {

const std::vector<std::string>& phaseCases() {
  static const std::vector<std::string> phases = {"Vapor-Only",         "Liquid-Only",
                                                  "Liquid-FreeWater",   "Liquid-Liquid",
                                                  "Vapor-Liquid",       "Vapor-Liquid-FreeWater",
                                                  "Vapor-Liquid-Liquid"};
  return phases;
}

const std::vector<std::string>& heatingOptions() {
  static const std::vector<std::string> options = {"Condensing", "Constant duty", "Constant temperature",
                                                   "Dynamic",    "Evaporating",   "LMTD"};
  return options;
}

const std::vector<std::string>& coolingOptions() {
  static const std::vector<std::string> options = {"Constant duty", "Constant temperature", "LMTD"};
  return options;
}

bool takesTrueComponents(int phase) {
  return phaseCases()[phase] == "Liquid-Only" || phaseCases()[phase] == "Vapor-Liquid";
}

namespace {
bool withoutVapour(int phase) { return phaseCases()[phase].rfind("Liquid", 0) == 0; }
}  // namespace

std::vector<Case> allCases() {
  std::vector<Case> out;
  for (int phase = 0; phase < static_cast<int>(phaseCases().size()); ++phase) {
    for (bool trueComponents : {false, true}) {
      if (trueComponents && !takesTrueComponents(phase)) continue;
      for (bool initialise : {false, true})
        for (bool disengage : {false, true})
          for (int heating = 0; heating < static_cast<int>(heatingOptions().size()); ++heating)
            for (bool fire : {false, true})
              for (bool polymer : {false, true})
                for (int components : {1, 3})
                  for (bool reverseFlow : {false, true})
                    out.push_back({phase, trueComponents, initialise, disengage, heating, fire, polymer,
                                   components, reverseFlow});
    }
    // The vent's gaps: a vapour outlet on a reactor without a vapour (initialising or not), or on a
    // vapour-only one outside initialisation.
    const bool vapourOnly = phaseCases()[phase] == "Vapor-Only";
    if (!withoutVapour(phase) && !vapourOnly) continue;
    for (bool trueComponents : {false, true}) {
      if (trueComponents && !takesTrueComponents(phase)) continue;
      for (bool initialise : {false, true}) {
        if (initialise && vapourOnly) continue;
        for (int components : {1, 3})
          for (bool reverseFlow : {false, true})
            out.push_back(
                {phase, trueComponents, initialise, false, 0, false, false, components, reverseFlow, true});
      }
    }
  }
  return out;
}

std::array<int, kOptions> optionValues(const Case& c) {
  return {c.phase, c.trueComponents, c.initialise,      c.disengage,  c.heating,
          c.fire,  c.polymer,        c.components == 3, c.reverseFlow};
}

std::vector<Case> sample() {
  // What the sample must reach: every two values of two options together, and every combination of
  // phase case, true components and polymer, which together pick the polymer kinetics and the
  // property elements the polymer statements miss.
  std::vector<std::vector<int>> groups = {{0, 1, 6}};
  for (int a = 0; a < kOptions; ++a)
    for (int b = a + 1; b < kOptions; ++b) groups.push_back({a, b});
  constexpr int kCombinations = 512;  // up to three options of at most 8 values each
  const std::vector<Case> all = allCases();
  // What each case meets, as indices into met; worked out once, since the search below reads them
  // for every case in every round.
  const size_t n = groups.size();
  std::vector<int> meets(all.size() * n);
  for (size_t k = 0; k < all.size(); ++k) {
    const std::array<int, kOptions> v = optionValues(all[k]);
    for (size_t g = 0; g < n; ++g) {
      int key = 0;
      for (int option : groups[g]) key = key * 8 + v[option];
      meets[k * n + g] = static_cast<int>(g) * kCombinations + key;
    }
  }
  std::vector<char> met(n * kCombinations, 0);
  std::vector<size_t> chosen;
  for (;;) {
    size_t best = 0;
    int most = 0;
    for (size_t k = 0; k < all.size(); ++k) {
      const int* m = &meets[k * n];
      int unmet = 0;
      for (size_t g = 0; g < n; ++g) unmet += !met[m[g]];
      if (unmet > most) {
        best = k;
        most = unmet;
      }
    }
    if (most == 0) break;
    chosen.push_back(best);
    for (size_t g = 0; g < n; ++g) met[meets[best * n + g]] = 1;
  }
  std::sort(chosen.begin(), chosen.end());
  std::vector<Case> out;
  for (size_t k : chosen) out.push_back(all[k]);
  return out;
}

namespace {
const char* yesNo(bool b) { return b ? "Yes" : "No"; }
const std::string& cooling(const Case& c) { return coolingOptions()[c.heating % coolingOptions().size()]; }
// A reactor refuses what its phase case cannot take: disengagement without a liquid, fire loads where
// its fire model computes none. Such a case runs as it would without them. A liquid outlet stays
// connected in every phase case: without a liquid it draws the vapour.
bool hasLiquid(const Case& c) { return phaseCases()[c.phase] != "Vapor-Only"; }
bool computesFireLoads(const Case& c) {
  return phaseCases()[c.phase] == "Vapor-Liquid" || phaseCases()[c.phase] == "Vapor-Liquid-Liquid";
}
}  // namespace

std::string describe(const Case& c) {
  std::string polymer = "no polymer";
  if (c.polymer)
    polymer = siteBased(c) ? "polymer with Ziegler-Natta kinetics on 3 sites and a catalyst feed"
                           : "polymer with free-radical kinetics";
  return phaseCases()[c.phase] + ", true components " + yesNo(c.trueComponents) + ", initialisation " +
         yesNo(c.initialise) + ", disengagement " + yesNo(c.disengage) +
         (c.disengage && !hasLiquid(c) ? " (not set: no liquid)" : "") + ", heating " +
         heatingOptions()[c.heating] + " with cooling " + cooling(c) + ", fire loads " +
         (c.fire ? "on" : "off") + (c.fire && !computesFireLoads(c) ? " (not set: none computed)" : "") +
         ", " + polymer + ", " + std::to_string(c.components) +
         (c.components == 1 ? " component" : " components") +
         (c.trueComponents ? (c.components == 1 ? " (water and its ions)" : " (water, a salt and their ions)")
                           : "") +
         ", reverse flow " + (c.reverseFlow ? "on" : "off") + (c.vent ? ", a vapour outlet connected" : "");
}

std::string tag(const Case& c) {
  std::string out;
  auto flag = [&](char letter, bool on) {
    if (on) out += letter;
  };
  auto number = [&](char letter, int n) {
    out += letter;
    out += std::to_string(n);
  };
  number('p', c.phase);
  flag('t', c.trueComponents);
  flag('i', c.initialise);
  flag('d', c.disengage);
  number('h', c.heating);
  flag('f', c.fire);
  flag('m', c.polymer);
  number('c', c.components);
  flag('r', c.reverseFlow);
  flag('v', c.vent);
  return out;
}

namespace {
// Whether the case connects a vapour outlet: where the tables state what it draws (a reactor with a
// vapour; a vapour-only one while it initialises), and in a vent case.
bool ventsVapour(const Case& c) {
  const std::string& phases = phaseCases()[c.phase];
  return c.vent || (phases.rfind("Vapor", 0) == 0 && (phases != "Vapor-Only" || c.initialise));
}

// The chemistry a true-component case flashes by, as a user gives it: the component list's options
// TRUE-COMP and CHEMISTRY, and the structure CHEMISTRY names. Water dissociates into its ions; with
// three components a salt dissolves into its own as well.
void addChemistry(const Case& c, std::vector<std::string>& components, tekmo::Settings& s) {
  components = {"Water", "H+", "OH-"};
  tekmo::Settings::GlobalStructure chemistry{"Chemistry.EC",
                                             "CHEMISTRY",
                                             {{"NRXN", "1\""},
                                              {"CTYPE(\"H+\")", "Ion"},
                                              {"CTYPE(\"OH-\")", "Ion"},
                                              {"RXN_TYPE(1)", "Equil"},
                                              {"REAC(1)", "Water\""},
                                              {"PROD(1)", "H+\"OH-\""},
                                              {"STOIC(1, \"Water\")", "-1"},
                                              {"STOIC(1, \"H+\")", "1"},
                                              {"STOIC(1, \"OH-\")", "1"}}};
  if (c.components == 3) {
    components.insert(components.end(), {"NACL", "NA+", "CL-"});
    chemistry.values.front().text = "1\"2\"";
    chemistry.values.insert(chemistry.values.end(), {{"NSRXN", "2\""},
                                                     {"CTYPE(\"NA+\")", "Ion"},
                                                     {"CTYPE(\"CL-\")", "Ion"},
                                                     {"CTYPE(\"NACL\")", "Salt"},
                                                     {"CSALT(\"NACL\")", "2"},
                                                     {"RXN_TYPE(2)", "Salt"},
                                                     {"REAC(2)", "NACL\""},
                                                     {"PROD(2)", "NA+\"CL-\""},
                                                     {"STOIC(2, \"NACL\")", "-1"},
                                                     {"STOIC(2, \"NA+\")", "1"},
                                                     {"STOIC(2, \"CL-\")", "1"}});
  }
  s.componentOptions.insert(s.componentOptions.end(), {{"TRUE-COMP", {"Yes"}}, {"CHEMISTRY", {"EC"}}});
  s.globalStructures.push_back(std::move(chemistry));
}
}  // namespace

tekmo::Settings settingsOf(const Case& c) {
  tekmo::Settings s;
  // The free-water cases need the water the flowsheet names (WATERID, "Water" by default).
  std::vector<std::string> components = {"Water"};
  if (c.components == 3) components = {"Water", "B", "C"};
  if (c.trueComponents) addChemistry(c, components, s);
  s.values = {{"VALIDPHASES", phaseCases()[c.phase]},
              {"INIT", yesNo(c.initialise)},
              {"DISENGSWT", yesNo(c.disengage && hasLiquid(c))},
              {"HEATOPT", heatingOptions()[c.heating]},
              {"COOLOPT", cooling(c)},
              {"DOFIRECALCS", c.fire && computesFireLoads(c) ? "true" : "false"}};
  if (c.reverseFlow) s.globals = {{"GLOBALRFLOW", "true"}, {"GLOBALPDRIVEN", "true"}};
  if (c.polymer) {
    components.push_back("POL");
    // The attributes the kinetics know: the selections of their ready cases.
    s.componentOptions.insert(
        s.componentOptions.end(),
        {{"POLYMER", {"POL"}},
         {"SEGMENTS", {"S1", "S2"}},
         {"POLY-ATT", siteBased(c)
                          ? std::vector<std::string>{"LSEFLOW", "LSSFLOW", "SSFLOW", "SZMOM", "SSMOM"}
                          : std::vector<std::string>{"ZMOM", "SFLOW", "SMOM", "TMOM"}}});
    s.values.insert(
        s.values.end(),
        {{"POLYMER_IN_PRODUCT", "Yes"}, {"POLMETHOD", "Equation"}, {"POLYMER_IN_FEED(\"F1\")", "Yes"}});
    s.globals.insert(s.globals.end(), {{"DISTRIBUTION", "On"}, {"NPTSMWD", "4"}});
    if (siteBased(c)) {
      components.push_back("CAT");
      s.componentOptions.insert(
          s.componentOptions.end(),
          {{"SITES", {"3"}}, {"CATALYST", {"CAT"}}, {"CATA-ATT", {"CPSFLOW", "CDSFLOW", "CVSFLOW"}}});
      s.values.insert(
          s.values.end(),
          {{"POLKINETICS", "Zeigler Natta"}, {"OPENZN", "ZN1"}, {"CATALYST_IN_FEED(\"F1\")", "Yes"}});
      // A structure a user would run: spontaneous activation of the catalyst's sites, and chain
      // initiation and propagation of two monomers forming the segments (kinetics with no reaction
      // type, or without propagation, form no polymer: a problem of its own).
      components.insert(components.end(), {"M1", "M2"});
      s.globalStructures.push_back({"ZN1",
                                    "ZNGLOBAL",
                                    {{"CATSET", "CAT\""},
                                     {"NMON", "2"},
                                     {"MONOMER(1)", "M1"},
                                     {"MONOMER(2)", "M2"},
                                     {"SEGMON(\"M1\")", "S1"},
                                     {"SEGMON(\"M2\")", "S2"},
                                     {"REACTION(\"ACT-SPON\")", "Yes"},
                                     {"REACTION(\"CHAIN-INI\")", "Yes"},
                                     {"REACTION(\"PROPAGATION\")", "Yes"}}});
    } else {
      // A structure a user would run: an initiator, two monomers forming the segments, and the
      // initiation, propagation and termination that state the radicals and the segments' rates.
      components.insert(components.end(), {"INI", "M1", "M2"});
      s.values.insert(s.values.end(), {{"POLKINETICS", "Free-Radical"}, {"OPENFR", "FR1"}});
      s.globalStructures.push_back({"FR1",
                                    "FRGLOBAL2",
                                    {{"INITIATOR(1)", "INI"},
                                     {"NMON", "2"},
                                     {"MONOMER(1)", "M1"},
                                     {"MONOMER(2)", "M2"},
                                     {"SEGMON(\"M1\")", "S1"},
                                     {"SEGMON(\"M2\")", "S2"},
                                     {"REACTION(\"INIT-DEC\")", "Yes"},
                                     {"REACTION(\"CHAIN-INI\")", "Yes"},
                                     {"REACTION(\"PROPAGATION\")", "Yes"},
                                     {"REACTION(\"TERM-COMB\")", "Yes"},
                                     {"NGEL", "1"}}});
    }
  }
  s.components = components;
  s.connections = {{"IN_F", "F1"}, {"OUT_P", "P1"}, {"OUT_L", "L1"}};
  if (ventsVapour(c)) s.connections.push_back({"OUT_V", "V1"});
  // What the equations read and none states while the run initialises, the case fixes as the run
  // tells a user to: the phases' AV that the feed's reverse-flow state takes, and the set point of
  // the pressure drop, which the initialisation frees and a pressure-driven reactor then states
  // through nothing. Nothing else is fixed: a true-component case flashes by its chemistry.
  const std::string& phases = phaseCases()[c.phase];
  if (c.initialise && c.reverseFlow) {
    if (phases.rfind("Vapor", 0) == 0) s.values.push_back({"AV(\"Vapor\").SPEC", "Fixed"});
    if (phases != "Vapor-Only") s.values.push_back({"AV(\"Liquid\").SPEC", "Fixed"});
    s.values.push_back({"P_DROPR.SPEC", "Fixed"});
  }
  return s;
}

std::string expectedMissing(const Case& c) {
  if (!c.polymer || !c.trueComponents) return "";
  if (phaseCases()[c.phase] == "Liquid-Only") return "PLIQ";
  if (phaseCases()[c.phase] == "Vapor-Liquid") return "PFLASH2";
  return "";
}

ExpectedReports expectedReports(const Case& c) {
  // The Ziegler-Natta structure selects no double-bond reaction: its FTDBS, named only as a factor of
  // an empty double-bond sum, reads nothing. The free-radical structure states what it reads, but for
  // the polymer's mass fraction in the whole liquid of a two-liquid reactor without a vapour, which
  // the tables leave unstated at the default POLRXNPHASE "L". The Ziegler-Natta kinetics have no
  // link to a vapour-only reactor's phase.
  // A vent case's vapour outlet: a vapour-only reactor states its enthalpy only while it initialises,
  // and the bubble-point vent of one without a vapour states again the liquid's composition and,
  // while it initialises, the outlet's enthalpy. A reactor without a vapour that initialises states
  // its given pressure again and its level by nothing; one of true components that initialises
  // leaves its chemistry's generation unstated. The rest of each case's structure is held all the
  // same: a line of the run beyond these fails the case.
  const std::string& phases = phaseCases()[c.phase];
  ExpectedReports out;
  if (c.polymer && !siteBased(c) && (phases == "Liquid-Liquid" || phases == "Liquid-FreeWater"))
    out.problems.push_back("error in POLRXNPHASE: the free-radical kinetics react in the whole liquid");
  if (siteBased(c) && phases == "Vapor-Only")
    out.problems.push_back("error in VALIDPHASES: the Ziegler-Natta kinetics react in a liquid");
  if (c.vent && phases == "Vapor-Only")
    out.problems.push_back("error in OUT_V: a \"Vapor-Only\" reactor states no enthalpy H of a vapour outlet");
  if (c.vent && phases != "Vapor-Only")
    out.problems.push_back("error in OUT_V: a \"" + phases + "\" reactor vents a vapour outlet at the bubble point");
  if (phases.rfind("Liquid", 0) == 0 && c.initialise && !c.trueComponents)
    out.problems.push_back("error in INIT: a \"" + phases + "\" reactor that initialises");
  if (c.trueComponents && c.initialise)
    out.problems.push_back(
        "error in INIT: a reactor of true components (TRUECOMPS \"Yes\") that initialises");
  return out;
}

}  // namespace scenarios
