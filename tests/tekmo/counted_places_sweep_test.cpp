// A count whose places a list the user fills names is held to the places named, as a role's count is
// (role_counts_sweep_test.cpp). A sweep over every sample of tests/data and every row of the table
// models/reactions/counted_places.def, not a list of its own: each count a sample gives, one more than
// the places it names, is refused in one line that names the count and the place; followed once (the
// place named as the sample names its first, or the count set as the line offers), the run runs. Then
// the rule at its edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/tekmo/counted_places_rows.h"
#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

// A structure of a sample that gives a row's count: the type the sample runs, its place in the case
// (-1 for the root, run as the structure itself) and the words that name it at the start of a line.
struct CountedStructure {
  std::string sample, runs, where;
  int at;
};

Json sampleJson(const std::string& s) { return Json::parse(std::ifstream(sample(s))); }

Json& settingsAt(Json& c, int at) { return at < 0 ? c["set"] : c["globalStructures"][at]["set"]; }

// Every structure of the samples of tests/data that gives one of the rows' counts. A sample whose root
// gives such a count runs as the type the other samples' structures giving it are of.
std::vector<CountedStructure> countedStructures() {
  const std::vector<std::string> samples = sampleNames();
  const auto givesACount = [](const Json& set) {
    return std::any_of(std::begin(kCountedRows), std::end(kCountedRows),
                       [&](const CountedRow& row) { return set.contains(row.count); });
  };
  std::vector<CountedStructure> out;
  std::vector<std::string> roots;
  std::string typeGiving;
  for (const std::string& s : samples) {
    const Json c = sampleJson(s);
    if (c.contains("set") && givesACount(c["set"]) && !c.contains("globalStructures")) roots.push_back(s);
    if (!c.contains("globalStructures")) continue;
    for (size_t i = 0; i < c["globalStructures"].size(); ++i) {
      const Json& g = c["globalStructures"][i];
      if (!g.contains("set") || !givesACount(g["set"])) continue;
      typeGiving = g["type"].get<std::string>();
      out.push_back({s, "VORTA3", "global structure \"" + g["name"].get<std::string>() + "\": ", static_cast<int>(i)});
    }
  }
  for (const std::string& s : roots) out.push_back({s, typeGiving, "", -1});
  return out;
}

Result countedRun(const CountedStructure& p, const std::function<void(Json&)>& change) {
  return tekmo({"run", p.runs, "--case", sampleCaseWith(p.sample, change), "--summary"});
}

TEST(CountedPlacesSweep, EachCountPastItsPlacesIsRefusedNamingItAndFollowedRuns) {
  const std::vector<CountedStructure> structures = countedStructures();
  // The reactor's configurations and a configuration run on its own.
  ASSERT_GE(structures.size(), 4u);
  int swept = 0;
  for (const CountedStructure& p : structures) {
    for (const CountedRow& row : kCountedRows) {
      Json c = sampleJson(p.sample);
      const Json& set = settingsAt(c, p.at);
      if (!set.contains(row.count) || !set.contains(placeKey(row, 1))) continue;
      ++swept;
      int named = 0;
      while (set.contains(placeKey(row, named + 1))) ++named;
      const int count = named + 1;
      const std::string place = placeKey(row, count);
      SCOPED_TRACE(p.sample + " " + p.where + row.count + " " + std::to_string(count));
      const auto past = [&](Json& j) { settingsAt(j, p.at)[row.count] = count; };
      expectOneLineInTheUsersWords(countedRun(p, past), 2,
                                   p.where + row.count + " is " + std::to_string(count) + ", and " + place +
                                       " names no " + row.words + ": name one there, or set " + row.count +
                                       " to " + std::to_string(named));
      // Followed: the place named as the sample names its first.
      const Result nameThere = countedRun(p, [&](Json& j) {
        past(j);
        settingsAt(j, p.at)[place] = settingsAt(j, p.at)[placeKey(row, 1)];
      });
      EXPECT_FALSE(contains(nameThere.err, row.count + " is ")) << nameThere.err;
      EXPECT_EQ(nameThere.status, 0) << nameThere.err;
      const Result counted = countedRun(p, [&](Json& j) { settingsAt(j, p.at)[row.count] = named; });
      EXPECT_EQ(counted.status, 0) << counted.err;
    }
  }
  // Each row of the table on some sample.
  EXPECT_GE(swept, static_cast<int>(std::size(kCountedRows)) * 3);
}

// The rule at its edges, on the power-law reactor's sample: only a count the user gave over the places
// named is refused; a gap names its open place and offers no count that would close it; a configuration
// no reactor reads is held alike; an adsorption term with no components is a constant term of its own,
// no open place.
TEST(CountedPlacesSweep, OnlyAUsersCountOverThePlacesNamedIsRefused) {
  struct Edge {
    std::vector<std::string> words;
    int status;
    std::string line;   // part of the one line on stderr ("" for none)
    std::string never;  // what stderr must not hold
  };
  const std::string powerLaw = sample("reactor_power_law"), lhhw = sample("reactor_lhhw");
  const auto run = [](const std::string& c, std::vector<std::string> sets) {
    std::vector<std::string> words = {"run", "VORTA3", "--case", c, "--summary"};
    for (const std::string& s : sets) words.insert(words.end(), {"--set", s});
    return words;
  };
  const Edge edges[] = {
      {run(powerLaw, {"CFG1.NCLS=3"}), 2,
       "global structure \"CFG1\": NCLS is 3, and ACTIVECLS(2) names no kinetic class: name one there, or set "
       "NCLS to 1",
       ""},
      {run(powerLaw, {"CFG1.NCONCTYPE=3"}), 2,
       "global structure \"CFG1\": NCONCTYPE is 3, and ACTIVECONCTYPE(2, 1) names no phase of a concentration "
       "type: name one there, or set NCONCTYPE to 1",
       "missing element"},
      // A gap: the open place, and no count that would close it.
      {run(powerLaw, {"CFG1.NCLS=3", "CFG1.ACTIVECLS(3)=LHHW"}), 2,
       "NCLS is 3, and ACTIVECLS(2) names no kinetic class: name one there\n", "or set NCLS"},
      // Every place named: a class no reaction is of, a concentration type no reaction reads, run.
      {run(powerLaw, {"CFG1.NCLS=2", "CFG1.ACTIVECLS(2)=LHHW", "CFG1.NCONCTYPE=2",
                      "CFG1.ACTIVECONCTYPE(2, 1)=Liquid", "CFG1.ACTIVECONCTYPE(2, 2)=Mole fraction"}),
       0, "", ""},
      // A configuration no reactor reads names its places all the same.
      {run(sampleCaseWith("reactor_power_law",
                          [](Json& c) {
                            c["set"].erase("IRXNCFG(1)");
                            c["set"]["NRXNCFG"] = 0;
                          }),
           {"CFG1.NCLS=2"}),
       2,
       "NCLS is 2, and ACTIVECLS(2) names no kinetic class: name one there, or set NCLS to 1", ""},
      // An LHHW reaction's adsorption terms past those whose components are named: each is a constant
      // term of its own, no open place.
      {run(lhhw, {"CFG1.RXNPARAM(\"R1\").LHHW(1).NADSTERM=3"}), 0, "", "NADSTERM is"},
  };
  for (const Edge& e : edges) {
    const Result r = tekmo(e.words);
    SCOPED_TRACE(e.words.back() + ": " + e.line);
    expectEdge(r, e.status, e.line, e.never);
  }
}

}  // namespace
