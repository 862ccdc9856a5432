// The kinetics and polymer cases at the limits a run takes, as tekmo reads them from a case file:
// the limit runs of the tests and the benchmark of the largest runs build theirs alike.
#pragma once
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace limitcases {

using nlohmann::json;

inline json numbered(const std::string& stem, int count) {
  json out = json::array();
  for (int i = 1; i <= count; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A polymer run of the ready case's kind with `count` monomers, each a component on its own segment.
inline json polymerWithMonomers(const char* type, int count, json structureSet, json options) {
  json components = numbered("M", count);
  for (const char* c : {"INI", "CAT", "COCAT", "H2", "POL"}) components.push_back(c);
  options["POLYMER"] = {"POL"};
  options["SEGMENTS"] = numbered("S", count);
  structureSet["NMON"] = count;
  for (int i = 1; i <= count; ++i) {
    const std::string m = "M" + std::to_string(i);
    structureSet["MONOMER(" + std::to_string(i) + ")"] = m;
    structureSet["SEGMON(" + quoted(m) + ")"] = "S" + std::to_string(i);
  }
  const bool zn = std::string(type) == "ZNGLOBAL";
  return {{"components", components},
          {"componentOptions", options},
          {"set",
           {{"VALIDPHASES", "Liquid-Only"},
            {"POLYMER_IN_PRODUCT", "Yes"},
            {"POLMETHOD", "Equation"},
            {"POLKINETICS", zn ? "Zeigler Natta" : "Free-Radical"},
            {zn ? "OPENZN" : "OPENFR", "P1"}}},
          {"globalStructures", {{{"name", "P1"}, {"type", type}, {"set", structureSet}}}},
          {"connect", {{"IN_F", "F1"}, {"OUT_P", "P1"}}}};
}

inline json freeRadical(int monomers, int segments = 0) {
  json set = {{"INITIATOR(1)", "INI"},
              {"REACTION(\"INIT-DEC\")", "Yes"},
              {"REACTION(\"CHAIN-INI\")", "Yes"},
              {"REACTION(\"PROPAGATION\")", "Yes"},
              {"REACTION(\"TERM-COMB\")", "Yes"},
              {"NGEL", "1"}};
  json c = polymerWithMonomers("FRGLOBAL2", monomers, set, {{"POLY-ATT", {"ZMOM", "SFLOW", "SMOM", "TMOM"}}});
  if (segments) c["componentOptions"]["SEGMENTS"] = numbered("S", segments);
  c["globals"] = {{"DISTRIBUTION", "On"}};
  c["set"]["POLYMER_IN_FEED(\"F1\")"] = "Yes";
  return c;
}

inline json zieglerNatta(int monomers, int catalysts, int sites = 2) {
  json set = {{"NCOCAT", "1"},
              {"COCATALYST(1)", "COCAT"},
              {"NH2", "1"},
              {"HYDROGEN(1)", "H2"},
              {"REACTION(\"ACT-COCAT\")", "Yes"},
              {"REACTION(\"CHAIN-INI\")", "Yes"},
              {"REACTION(\"PROPAGATION\")", "Yes"},
              {"REACTION(\"CHAT-H2\")", "Yes"},
              {"REACTION(\"DEACT-SPON\")", "Yes"}};
  json options = {{"SITES", {std::to_string(sites)}},
                  {"POLY-ATT", {"LSEFLOW", "LSSFLOW", "SSFLOW", "SZMOM", "SSMOM"}},
                  {"CATA-ATT", {"CPSFLOW", "CDSFLOW", "CVSFLOW"}}};
  json c = polymerWithMonomers("ZNGLOBAL", monomers, set, options);
  json& s = c["globalStructures"][0]["set"];
  s["NCAT"] = catalysts;
  for (int i = 1; i <= catalysts; ++i) {
    s["CATALYST(" + std::to_string(i) + ")"] = "K" + std::to_string(i);
    c["components"].push_back("K" + std::to_string(i));
  }
  c["componentOptions"]["CATALYST"] = numbered("K", catalysts);
  return c;
}

// A configuration's settings with each place its counts NCLS and NCONCTYPE count named where the
// settings leave it open: a class of the power-law kind (which makes nothing of its own, as a class of
// no kind), a concentration type of the liquid's molarity. Places past the most a run takes (5000) stay
// open: such a count is refused before any place is read.
inline json placesNamed(json cfg) {
  const auto name = [&](const std::string& key, const char* value) {
    if (!cfg.contains(key)) cfg[key] = value;
  };
  for (int k = 1; k <= std::min(cfg.value("NCLS", 0), 5000); ++k)
    name("ACTIVECLS(" + std::to_string(k) + ")", "PowerLaw");
  for (int k = 1; k <= std::min(cfg.value("NCONCTYPE", 0), 5000); ++k) {
    name("ACTIVECONCTYPE(" + std::to_string(k) + ", 1)", "Liquid");
    name("ACTIVECONCTYPE(" + std::to_string(k) + ", 2)", "Molarity");
  }
  return cfg;
}

// One configuration of `reactions` power-law reactions A -> B in the liquid, over `classes` classes
// and `concentrations` concentration types, each named; the reactor refers to `configurations` such.
inline json powerLaw(int reactions, int classes = 1, int concentrations = 1, int configurations = 1) {
  json cfg = {
      {"NCLS", classes},           {"NCONCTYPE", concentrations},      {"ACTIVECLS(1)", "PowerLaw"},
      {"CLSCONCTYPE(1)", 1},       {"ACTIVECONCTYPE(1, 1)", "Liquid"}, {"ACTIVECONCTYPE(1, 2)", "Molarity"},
      {"CALCHEATOFREACTION", "No"}};
  std::string all;
  for (int i = 1; i <= reactions; ++i) {
    const std::string r = "R" + std::to_string(i), at = "(" + quoted(r);
    all += r + "\"";
    cfg["RXNLIST(" + std::to_string(i) + ")"] = r;
    cfg["RXNCLS" + at + ", 1)"] = 1;
    cfg["RXNCLS" + at + ", 2)"] = 1;
    cfg["RXNCONCTYPE" + at + ")"] = 1;
    cfg["RXNPARAM" + at + ").PHASE"] = "Liquid";
    cfg["RXNPARAM" + at + ").REACTANTS"] = "A\"";
    cfg["RXNPARAM" + at + ").PRODUCTS"] = "B\"";
    cfg["RXNPARAM" + at + ").ACTIVECOMPS"] = "A\"";
    cfg["CSTOICH(\"Liquid\", \"A\").COEF" + at + ")"] = -1;
    cfg["CSTOICH(\"Liquid\", \"B\").COEF" + at + ")"] = 1;
  }
  cfg["RXNSET"] = all;
  cfg["CSTOICH(\"Liquid\", \"A\").ACTIVERXN"] = all;
  cfg["CSTOICH(\"Liquid\", \"B\").ACTIVERXN"] = all;
  cfg = placesNamed(cfg);
  json set = {{"VALIDPHASES", "Liquid-Only"}, {"NRXNCFG", configurations}};
  json structures = json::array();
  for (int i = 1; i <= configurations; ++i) {
    const std::string name = "CFG" + std::to_string(i);
    set["IRXNCFG(" + std::to_string(i) + ")"] = name;
    structures.push_back({{"name", name}, {"type", "KOBRXNCFG"}, {"set", cfg}});
  }
  return {{"components", {"A", "B", "C"}}, {"set", set}, {"globalStructures", structures}};
}

// The same configuration of `reactions` reactions A -> B of one class of kind `kind`, each with what
// that kind reads as the samples give it: a custom reaction the custom variables of the custom sample
// (the liquid's fugacity and the vapour's mole fraction, so the reactor holds both phases), an LHHW
// reaction two adsorption terms {A} and {A, B}, a GLHHW class one sub-class of such two terms.
inline json ofClass(const char* kind, int reactions) {
  json c = powerLaw(reactions);
  json& cfg = c["globalStructures"][0]["set"];
  cfg["ACTIVECLS(1)"] = kind;
  const std::string k = kind;
  if (k == "GLHHW") {
    const std::string sub = "CLSPARAM(1).GLHHW(1).";
    cfg[sub + "PHASE"] = "Liquid";
    cfg[sub + "CBASIS"] = "Molarity";
    cfg[sub + "NADSTERM"] = 2;
    cfg[sub + "ADSPARAM(1).ACTIVECOMPS"] = "A\"";
    cfg[sub + "ADSPARAM(2).ACTIVECOMPS"] = "A\"B\"";
  }
  if (k == "Custom") c["set"]["VALIDPHASES"] = "Vapor-Liquid";
  for (int i = 1; i <= reactions; ++i) {
    const std::string r = "RXNPARAM(" + quoted("R" + std::to_string(i)) + ").";
    if (k == "LHHW") {
      cfg[r + "LHHW(1).NADSTERM"] = 2;
      cfg[r + "LHHW(1).ADSPARAM(1).ACTIVECOMPS"] = "A\"";
      cfg[r + "LHHW(1).ADSPARAM(2).ACTIVECOMPS"] = "A\"B\"";
    } else if (k == "Custom") {
      cfg[r + "CUSTOM(1).VARNAMELIST"] = "V1\"V2\"";
      cfg[r + "CUSTOM(1).CUSTOMVARS(\"V1\").VARTYPE"] = "Fugacity";
      cfg[r + "CUSTOM(1).CUSTOMVARS(\"V1\").VARPHASE"] = "Liquid";
      cfg[r + "CUSTOM(1).CUSTOMVARS(\"V2\").VARTYPE"] = "Mole Fraction";
      cfg[r + "CUSTOM(1).CUSTOMVARS(\"V2\").VARPHASE"] = "Vapor";
    }
  }
  return c;
}

// One custom reaction with `count` custom variables, each the liquid's fugacity.
inline json customVariables(int count) {
  json c = ofClass("Custom", 1);
  json& cfg = c["globalStructures"][0]["set"];
  std::string names;
  for (int i = 1; i <= count; ++i) {
    const std::string v = "RXNPARAM(\"R1\").CUSTOM(1).CUSTOMVARS(" + quoted("V" + std::to_string(i)) + ").";
    names += "V" + std::to_string(i) + "\"";
    cfg[v + "VARTYPE"] = "Fugacity";
    cfg[v + "VARPHASE"] = "Liquid";
  }
  cfg["RXNPARAM(\"R1\").CUSTOM(1).VARNAMELIST"] = names;
  return c;
}

// A GLHHW class of two reactions whose sub-class has `terms` adsorption terms, each of A.
inline json glhhwTerms(int terms) {
  json c = ofClass("GLHHW", 2);
  json& cfg = c["globalStructures"][0]["set"];
  cfg["CLSPARAM(1).GLHHW(1).NADSTERM"] = terms;
  for (int i = 1; i <= terms; ++i)
    cfg["CLSPARAM(1).GLHHW(1).ADSPARAM(" + std::to_string(i) + ").ACTIVECOMPS"] = "A\"";
  return c;
}

// Two power-law reactions made the first of an "LHHW" class with `terms` adsorption terms, each of A.
inline json lhhw(int terms) {
  json c = powerLaw(2);
  json& cfg = c["globalStructures"][0]["set"];
  cfg["ACTIVECLS(1)"] = "LHHW";
  cfg["RXNPARAM(\"R1\").LHHW(1).NADSTERM"] = terms;
  for (int i = 1; i <= terms; ++i)
    cfg["RXNPARAM(\"R1\").LHHW(1).ADSPARAM(" + std::to_string(i) + ").ACTIVECOMPS"] = "A\"";
  return c;
}

inline json userReactions(int ids, int reactions = 2) {
  return {{"components", {"A", "B", "C"}},
          {"set",
           {{"VALIDPHASES", "Vapor-Liquid"},
            {"NURID", ids},
            {"MODTYPE", "KOLVEN"},
            {"USR(1, 1).NR", reactions},
            {"USR(1, 1).DISTI_IHLBAS", 2},
            {"USR(1, 1).DISTI_IHVBAS", 1}}}};
}

// A case whose first global structure names `value` new components `stem`1, `stem`2, ... in the role
// `array` and sets its count `count` to that: a role's count is no more than the places it names.
inline json withRole(json c, const char* count, const char* array, const std::string& stem, int value) {
  json& s = c["globalStructures"][0]["set"];
  s[count] = value;
  for (int i = 1; i <= value; ++i) {
    const std::string name = stem + std::to_string(i);
    s[std::string(array) + "(" + std::to_string(i) + ")"] = name;
    c["components"].push_back(name);
  }
  return c;
}

// A case with `count` set to `value` in its first global structure.
inline json with(json c, const char* count, int value) {
  c["globalStructures"][0]["set"][count] = value;
  return c;
}

// The case with components added up to count, as many as a run takes at most (1000).
inline json withComponents(json c, int count) {
  for (int i = 1; c["components"].size() < static_cast<size_t>(count); ++i)
    c["components"].push_back("X" + std::to_string(i));
  return c;
}

// A vapour-liquid case made to read the DIERS void-fraction profile over `segments` segments, fed
// and drawn.
inline json withDiersProfile(json c, int segments) {
  c["set"]["VALIDPHASES"] = "Vapor-Liquid";
  c["set"]["DISENGSWT"] = "Yes";
  c["set"]["DISENGAGEMENT"] = "DIERS Bubbly Morris";
  c["set"]["ALPHA_CALC"] = "Initialize";
  c["set"]["SEGS"] = segments;
  c["connect"] = {{"IN_F", "F1"}, {"OUT_P", "P1"}};
  return c;
}

// Every reaction of every configuration made custom by its own class.
inline json madeCustom(json c) {
  for (json& s : c["globalStructures"]) {
    const std::string set = s["set"]["RXNSET"];
    const auto reactions = static_cast<int>(std::count(set.begin(), set.end(), '"'));
    for (int i = 1; i <= reactions; ++i)
      s["set"]["RXNPARAM(\"R" + std::to_string(i) + "\").RXNCLASS"] = "Custom";
  }
  return c;
}

// The reaction types of a polymer family ("ZN" or "FR"), as its tables name them.
inline std::vector<std::string> reactionTypes(const std::string& family) {
  std::vector<std::string> types;
  const auto add = [&](const char* type) {
    if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
  };
  if (family == "ZN") {
#define ZN_CODE(k, code, type, set, first, ord, tdbf, hidden, rate, group, factors, sets) add(type);
#include "models/polymer/ziegler_natta/znglobal_codes.def"
#undef ZN_CODE
  } else {
#define FRM_NEEDS_ROLE(type, ...) add(type);
#define FRM_NEEDS_ATTRIBUTE(type, ...) add(type);
#define FRM_NEEDS_TYPE(type, ...) add(type);
#define FRM_WARNS_ANY_TYPE(...)
#include "models/polymer/free_radical/frmech2_needs.def"
#undef FRM_NEEDS_ROLE
#undef FRM_NEEDS_ATTRIBUTE
#undef FRM_NEEDS_TYPE
#undef FRM_WARNS_ANY_TYPE
  }
  return types;
}

// Every reaction type of the Ziegler-Natta structure switched on, and each role it reads at `roles`.
inline json everyTypeOn(json c, int roles = 0) {
  json& s = c["globalStructures"][0]["set"];
  for (const std::string& type : reactionTypes("ZN")) s["REACTION(\"" + type + "\")"] = "Yes";
  if (roles == 0) return c;
  const std::pair<const char*, const char*> kRoles[] = {
      {"NCOCAT", "COCATALYST"}, {"NH2", "HYDROGEN"}, {"NPOI", "POISON"},  {"NPRECAT", "PRECATALYST"},
      {"NSOL", "SOLVENT"},      {"NAG", "AGENT"},    {"NDONOR", "DONOR"}, {"NBYP", "BYPRODUCT"}};
  for (const auto& [count, array] : kRoles) c = withRole(c, count, array, count, roles);
  return c;
}

// The case's first configuration and `count` - 1 copies of it, each named by the reactor.
inline json withConfigurations(json c, int count) {
  const json first = c["globalStructures"][0];
  c["set"]["NRXNCFG"] = count;
  for (int i = 2; i <= count; ++i) {
    json next = first;
    next["name"] = "CFG" + std::to_string(i);
    c["globalStructures"].push_back(next);
    c["set"]["IRXNCFG(" + std::to_string(i) + ")"] = next["name"];
  }
  return c;
}

// The case with its configurations named by no reference of the reactor.
inline json unreferenced(json c) {
  json set = json::object();
  for (const auto& [key, value] : c["set"].items())
    if (key.rfind("IRXNCFG(", 0) != 0) set[key] = value;
  set["NRXNCFG"] = 0;
  c["set"] = set;
  return c;
}

inline json longNames() {
  json components = json::array();
  for (int i = 0; i < 1000; ++i) components.push_back(std::to_string(i) + std::string(250, 'N'));
  return {{"components", components}};
}

}  // namespace limitcases
