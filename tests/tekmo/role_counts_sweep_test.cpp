// A role's count is held to the places named. A sweep over every polymer sample of tests/data (a
// reactor's case with a polymer structure, or a structure's own case) and every role the table
// models/polymer/polymer_roles.def gives the structure's family, not a list of its own: the count one
// more than the places the sample names is refused in one line that names the count and the place;
// followed once (the place named, or the count set as the line offers), the run runs. Then the rule at
// its edges: only a count the user gave over the places named is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

struct SweptFamily {
  std::string key, derivesFrom;
};
const SweptFamily kSweptFamilies[] = {
#define POLYMER_FAMILY(family, derivesFrom, words) {#family, derivesFrom},
#include "models/polymer/polymer_roles.def"
};

struct SweptRole {
  std::string family, array, count, set, words;
};
const SweptRole kSweptRoles[] = {
#define POLYMER_ROLE(family, array, count, set, words, rates) {#family, #array, #count, #set, words},
#include "models/polymer/polymer_roles.def"
};

// The segment each monomer forms: the array over the role's set, and the component-list option.
struct SweptSegments {
  std::string family, array, monomers, option;
};
const SweptSegments kSweptSegments[] = {
#define POLYMER_SEGMENTS(family, array, monomers, option) {#family, #array, #monomers, option},
#include "models/polymer/polymer_roles.def"
};

// The family whose structure type is this one (the type's name as its derivesFrom names it), or "".
std::string familyOfType(const std::string& type) {
  for (const SweptFamily& f : kSweptFamilies)
    if (f.derivesFrom.rfind("Structure " + type + "\t", 0) == 0) return f.key;
  return "";
}

// A polymer structure of a sample: the type the sample runs, the structure's place in the case (-1 for
// the root, run as the structure itself) and the words that name it at the start of a line.
struct PolymerStructure {
  std::string sample, runs, family, where, prefix;
  int at;
};

// Every polymer structure of the samples of tests/data, as the case files give them.
std::vector<PolymerStructure> polymerStructures() {
  const std::vector<std::string> samples = sampleNames();
  std::vector<PolymerStructure> out;
  for (const std::string& s : samples) {
    std::string type = s;
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const std::string family = familyOfType(type); !family.empty()) out.push_back({s, type, family, "", "", -1});
    const Json c = Json::parse(std::ifstream(sample(s)));
    if (!c.contains("globalStructures")) continue;
    for (size_t i = 0; i < c["globalStructures"].size(); ++i) {
      const Json& g = c["globalStructures"][i];
      if (const std::string family = familyOfType(g["type"]); !family.empty())
        out.push_back({s, "VORTA3", family, "global structure \"" + g["name"].get<std::string>() + "\": ",
                       g["name"].get<std::string>() + ".", static_cast<int>(i)});
    }
  }
  return out;
}

Json& settingsOf(Json& c, const PolymerStructure& p) {
  return p.at < 0 ? c["set"] : c["globalStructures"][p.at]["set"];
}
Json& componentsOf(Json& c, const PolymerStructure& p) {
  return p.at >= 0 && c["globalStructures"][p.at].contains("components") ? c["globalStructures"][p.at]["components"]
                                                                           : c["components"];
}

// The places of the role the sample names: its array's elements it gives.
int placesNamed(const PolymerStructure& p, const SweptRole& role) {
  Json c = Json::parse(std::ifstream(sample(p.sample)));
  int named = 0;
  for (const auto& [key, value] : settingsOf(c, p).items()) named += key.rfind(role.array + "(", 0) == 0 ? 1 : 0;
  return named;
}

Result runOf(const PolymerStructure& p, const std::function<void(Json&)>& change) {
  return tekmo({"run", p.runs, "--case", sampleCaseWith(p.sample, change), "--summary"});
}

// The first value a refusal offers ("valid values are "M1", ..."), or "".
std::string firstOffered(const std::string& line) {
  const std::string head = "valid values are \"";
  const size_t at = line.find(head);
  if (at == std::string::npos) return "";
  const size_t from = at + head.size(), to = line.find('"', from);
  return to == std::string::npos ? "" : line.substr(from, to - from);
}

TEST(RoleCountsSweep, EachRoleCountPastItsPlacesIsRefusedNamingItAndFollowedRuns) {
  const std::vector<PolymerStructure> structures = polymerStructures();
  // The reactor's samples of both families and each family's structure on its own.
  ASSERT_GE(structures.size(), 4u);
  int swept = 0;
  for (const PolymerStructure& p : structures) {
    for (const SweptRole& role : kSweptRoles) {
      if (role.family != p.family) continue;
      ++swept;
      const int named = placesNamed(p, role), count = named + 1;
      const std::string place = role.array + "(" + std::to_string(count) + ")";
      SCOPED_TRACE(p.sample + " " + p.prefix + role.count + " " + std::to_string(count));
      const auto past = [&](Json& c) { settingsOf(c, p)[role.count] = std::to_string(count); };
      const Result refused = runOf(p, past);
      const std::string line = p.where + role.count + " is " + std::to_string(count) + ", and " + place +
                               " names no " + role.words + ": name one there, or set " + role.count + " to " +
                               std::to_string(named);
      expectOneLineInTheUsersWords(refused, 2, line);

      // Followed: the place named by a component of the run's, with its segment where the family's
      // monomers form one and the sample gives the segments; a value the place refuses is replaced by
      // the first it offers.
      const auto naming = [&](const std::string& name) {
        return [&, name](Json& c) {
          past(c);
          componentsOf(c, p).push_back("X_" + role.count);
          settingsOf(c, p)[place] = name;
          for (const SweptSegments& row : kSweptSegments)
            if (row.family == p.family && row.monomers == role.set && c.contains("componentOptions") &&
                c["componentOptions"].contains(row.option)) {
              c["componentOptions"][row.option].push_back("S_" + name);
              settingsOf(c, p)[row.array + "(\"" + name + "\")"] = "S_" + name;
            }
        };
      };
      Result named1 = runOf(p, naming("X_" + role.count));
      if (const std::string offered = firstOffered(named1.err); named1.status == 2 && !offered.empty())
        named1 = runOf(p, naming(offered));
      EXPECT_FALSE(contains(named1.err, role.count + " is ")) << named1.err;
      // A run of one catalyst states a second catalyst's attributes twice: the run's problem, which
      // names the place, is the line that closes it.
      EXPECT_TRUE(named1.status == 0 || (named1.status == 1 && contains(named1.err, place))) << named1.err;

      const Result counted = runOf(p, [&](Json& c) { settingsOf(c, p)[role.count] = std::to_string(named); });
      EXPECT_EQ(counted.status, 0) << counted.err;
    }
  }
  EXPECT_GE(swept, 30);
}

// The rule at its edges, on the families' reactor samples: only a count the user gave over the places
// named is refused, by its own line; a count below them, equal, of 0, or left to the assignments
// (which give NINI 1 with no initiator named), and places named through a component-list option run
// or are told by their own lines.
TEST(RoleCountsSweep, OnlyAUsersCountOverThePlacesNamedIsRefused) {
  struct Edge {
    std::string sample;
    std::function<void(Json&)> change;
    int status;
    std::string line;  // part of the one line on stderr ("" for none)
    std::string never;  // what stderr must not hold
  };
  const auto set = [](std::vector<std::pair<std::string, Json>> values, std::vector<std::string> dropped = {}) {
    return [=](Json& c) {
      Json& s = c["globalStructures"][0]["set"];
      for (const std::string& d : dropped) s.erase(d);
      for (const auto& [k, v] : values) s[k] = v;
    };
  };
  const Edge edges[] = {
      // Equal: the samples as they stand, each count given.
      {"free_radical", set({{"NMON", "2"}, {"NINI", "1"}}), 0, "", ""},
      {"ziegler_natta", set({{"NCAT", "1"}, {"NMON", "2"}, {"NCOCAT", "1"}, {"NH2", "1"}}), 0, "", ""},
      // Below: the place past the count is no element, told by its own line.
      {"free_radical", set({{"NMON", "1"}}), 2, "MONOMER(2) has no such element", "NMON is"},
      // Above, none named at all: the first place is the line's.
      {"ziegler_natta", set({{"NPOI", "2"}}), 2,
       "global structure \"ZN1\": NPOI is 2, and POISON(1) names no poison: name one there, or set NPOI to 0", ""},
      {"free_radical", set({{"NAG", "1"}}), 2,
       "global structure \"FR1\": NAG is 1, and AGENT(1) names no agent: name one there, or set NAG to 0", ""},
      // Above with a gap: the open place, and no count that would close it.
      {"free_radical", set({{"NMON", "3"}, {"MONOMER(3)", "M2"}}, {"MONOMER(2)"}), 2,
       "NMON is 3, and MONOMER(2) names no monomer: name one there", "or set NMON"},
      // 0: no place, none named.
      {"free_radical", set({{"NAG", "0"}, {"NINH", "0"}}), 0, "", ""},
      {"ziegler_natta", set({{"NPOI", "0"}, {"NBYP", "0"}}), 0, "", ""},
      // The assignments' count (NINI 1) over no initiator: the reaction type's report, not the count's.
      {"free_radical", set({}, {"INITIATOR(1)"}), 1, "names no initiator (INITIATOR)", "NINI is"},
      // Sites named through the component-list option SITES, the count given the same.
      {"ziegler_natta", set({{"NSITES", "2"}}), 0, "", ""},
  };
  for (const Edge& e : edges) {
    const Result r = tekmo({"run", "VORTA3", "--case", sampleCaseWith(e.sample, e.change), "--summary"});
    SCOPED_TRACE(e.sample + ": " + e.line);
    expectEdge(r, e.status, e.line, e.never);
  }
}

}  // namespace
