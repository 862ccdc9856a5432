// Every pair of the counts a run takes, each at its limit beside the other at its limit and beside the
// most components, in the option case that reads both: each run ends within its memory budget (2 GB),
// finished, or refused by the counts' prices or stopped by the budget in one line naming one of the
// two; every other refusal is a fault of the case. Its processor time is not held to tekmo's minute
// here, where a slow or busy machine would pass it (limits_bench measures the largest runs). The counts are the limit rows
// themselves (and the two lists a run bounds), the roles where the polymer families' table puts them,
// so a count added to the rows is swept with every other; a pair no option case reads together (a
// free-radical role beside a Ziegler-Natta one) is left out. One test per pair, so that they run side
// by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "host/run/setting_rules.h"
#include "tests/support/limit_cases.h"
#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name
using nlohmann::json;

// The most elements of a list given for an index set or a component-list option.
constexpr int kListMost = 4000;
constexpr int kComponents = 1000;
constexpr int kStructures = 1000;
// Well above the budget's 2 GB of resident memory: a run past it ends at the bound.
constexpr const char* kPairBound = "ulimit -v 2800000;";

// A polymer role of the families' table: its family, array and count.
struct Role {
  const char* family;
  const char* array;
  const char* count;
};
constexpr Role kRoles[] = {
#define POLYMER_ROLE(family, array, count, set, words, rates) {#family, #array, #count},
#include "models/polymer/polymer_roles.def"
#undef POLYMER_ROLE
};

// A count at its limit, and the families of option cases that read it ("ZN" or "FR" for a polymer
// structure's, "" for the reactor and its reaction configuration, which read beside either).
struct Count {
  std::string name;
  int most;
  std::vector<std::string> families;
};

std::vector<std::string> familiesOf(const std::string& count) {
  std::vector<std::string> families;
  for (const Role& r : kRoles)
    if (count == r.count) families.push_back(r.family);
  if (count == "NMON" || count == "SEGMENTS") return {"ZN", "FR"};
  if (count == "NSITES") return {"ZN"};
  if (count == "NGEL") return {"FR"};
  return families.empty() ? std::vector<std::string>{""} : families;
}

std::vector<Count> counts() {
  std::vector<Count> out;
  for (const ::tekmo::CountLimit& limit : ::tekmo::settingRules().counts)
    out.push_back({limit.name, limit.most, familiesOf(limit.name)});
  for (const char* list : {"RXNSET", "SEGMENTS"}) out.push_back({list, kListMost, familiesOf(list)});
  return out;
}

// The case both counts are placed in: the reactor with a vapour and a liquid, fed and drawn.
class Case {
 public:
  explicit Case(std::string family) : m_family(std::move(family)) {
    m_c = {{"components", {"A", "B", "C"}},
           {"set", {{"VALIDPHASES", "Vapor-Liquid"}}},
           {"globalStructures", json::array()},
           {"connect", {{"IN_F", "F1"}, {"OUT_P", "P1"}}}};
    if (!m_family.empty()) polymer();
  }

  // The count at value, where it is read; false for a count this sweep cannot place.
  bool place(const std::string& count, int value) {
    // The monomers of special initiation are monomers of the structure: as many as it names.
    if (count == "N_SI") {
      if (structure("P1").value("NMON", 0) < value) monomers(value);
      structure("P1")["N_SI"] = value;
      for (int i = 1; i <= value; ++i) structure("P1")["MONSI(" + std::to_string(i) + ")"] = "M" + std::to_string(i);
      return true;
    }
    for (const Role& r : kRoles)
      if (count == r.count && m_family == r.family && count != "NMON") return role(r, value), true;
    if (count == "NMON") return monomers(value), true;
    if (count == "NSITES") return m_c["componentOptions"]["SITES"] = {std::to_string(value)}, true;
    if (count == "NGEL") return structure("P1")["NGEL"] = value, true;
    if (count == "SEGMENTS") {
      m_c["set"]["DISENGSWT"] = "Yes";
      m_c["componentOptions"]["SEGMENTS"] = limitcases::numbered("S", value);
      return true;
    }
    if (count == "SEGS" || count == "SEGSSET") {
      for (const auto& [k, v] :
           limitcases::withDiersProfile(json::object({{"set", json::object()}}), 2)["set"].items())
        m_c["set"][k] = v;
      // SEGSSET is given as the range SEGS counts: a user who lists the segments gives their count too.
      m_c["set"]["SEGS"] = value;
      if (count == "SEGSSET") m_c["set"]["SEGSSET"] = "1\":" + std::to_string(value) + "\"";
      return true;
    }
    if (count == "NURID" || count == "NR") {
      for (const auto& [k, v] :
           limitcases::userReactions(count == "NURID" ? value : 1, count == "NR" ? value : 2)["set"].items())
        if (!m_c["set"].contains(k) || k != "VALIDPHASES") m_c["set"][k] = v;
      return true;
    }
    if (count == "NRXNCFG") {
      // Beside the global structures that are no configuration, as many as the run takes (a polymer
      // structure leaves room for 999).
      value = std::min<int>(value, kStructures - static_cast<int>(std::count_if(
                                                    m_c["globalStructures"].begin(), m_c["globalStructures"].end(),
                                                    [](const json& g) { return g["type"] != "KOBRXNCFG"; })));
      m_c["set"]["NRXNCFG"] = value;
      for (int i = 1; i <= value; ++i) {
        const std::string name = "CFG" + std::to_string(i);
        m_c["set"]["IRXNCFG(" + std::to_string(i) + ")"] = name;
        if (i > 1)
          m_c["globalStructures"].push_back({{"name", name}, {"type", "KOBRXNCFG"}, {"set", oneReaction()}});
      }
      configuration();
      return true;
    }
    if (count == "NCLS" || count == "NCONCTYPE")
      return configuration()[count] = value, configuration() = limitcases::placesNamed(configuration()), true;
    if (count == "NADSTERM") {
      json& cfg = configuration();
      cfg["ACTIVECLS(1)"] = "LHHW";
      cfg["RXNPARAM(\"R1\").LHHW(1).NADSTERM"] = value;
      for (int i = 1; i <= value; ++i)
        cfg["RXNPARAM(\"R1\").LHHW(1).ADSPARAM(" + std::to_string(i) + ").ACTIVECOMPS"] = "A\"";
      return true;
    }
    if (count == "RXNSET") {
      json& cfg = configuration();
      for (const auto& [k, v] : limitcases::powerLaw(value)["globalStructures"][0]["set"].items())
        if (k.rfind("NCLS", 0) != 0 && k.rfind("NCONCTYPE", 0) != 0 && k.rfind("ACTIVECLS", 0) != 0)
          cfg[k] = v;
      return true;
    }
    return false;
  }

  json done() const { return limitcases::withComponents(m_c, kComponents); }

 private:
  json& structure(const std::string& name) {
    for (json& s : m_c["globalStructures"])
      if (s["name"] == name) return s["set"];
    throw std::logic_error("no structure " + name);
  }

  // A configuration of the reactor, of two power-law reactions, made where a count reads one.
  json& configuration() {
    for (json& s : m_c["globalStructures"])
      if (s["name"] == "CFG1") return s["set"];
    m_c["set"]["NRXNCFG"] = m_c["set"].value("NRXNCFG", 1);
    m_c["set"]["IRXNCFG(1)"] = "CFG1";
    m_c["globalStructures"].push_back({{"name", "CFG1"}, {"type", "KOBRXNCFG"}, {"set", oneReaction(2)}});
    return structure("CFG1");
  }

  static json oneReaction(int reactions = 1) {
    return limitcases::powerLaw(reactions)["globalStructures"][0]["set"];
  }

  // The family's sample polymer, every reaction type switched on.
  void polymer() {
    json p = m_family == "ZN" ? limitcases::zieglerNatta(2, 1) : limitcases::freeRadical(2);
    for (const char* key : {"components", "componentOptions", "globals"})
      if (p.contains(key)) m_c[key] = p[key];
    for (const auto& [k, v] : p["set"].items())
      if (k != "VALIDPHASES") m_c["set"][k] = v;
    m_c["globalStructures"].push_back(p["globalStructures"][0]);
    // The components a configuration's reactions and stoichiometry name, beside the polymer's.
    for (const char* c : {"A", "B"}) m_c["components"].push_back(c);
    for (const std::string& type : limitcases::reactionTypes(m_family))
      structure("P1")["REACTION(\"" + type + "\")"] = "Yes";
  }

  void monomers(int value) {
    json& s = structure("P1");
    s["NMON"] = value;
    json segments = json::array();
    for (int i = 1; i <= value; ++i) {
      const std::string m = "M" + std::to_string(i), seg = "S" + std::to_string(i);
      s["MONOMER(" + std::to_string(i) + ")"] = m;
      s["SEGMON(\"" + m + "\")"] = seg;
      segments.push_back(seg);
      if (std::find(m_c["components"].begin(), m_c["components"].end(), m) == m_c["components"].end())
        m_c["components"].push_back(m);
    }
    if (m_c["componentOptions"]["SEGMENTS"].size() < segments.size())
      m_c["componentOptions"]["SEGMENTS"] = segments;
  }

  void role(const Role& r, int value) {
    json& s = structure("P1");
    s[r.count] = value;
    for (int i = 1; i <= value; ++i) {
      const std::string name = std::string(r.count) + "_" + std::to_string(i);
      s[std::string(r.array) + "(" + std::to_string(i) + ")"] = name;
      m_c["components"].push_back(name);
    }
    if (std::string(r.count) == "NCAT") m_c["componentOptions"]["CATALYST"] = json::array();
    if (std::string(r.count) == "NCAT")
      for (int i = 1; i <= value; ++i)
        m_c["componentOptions"]["CATALYST"].push_back("NCAT_" + std::to_string(i));
  }

  std::string m_family;
  json m_c;
};

struct Pair {
  Count first, second;
  std::string family;
};

std::vector<Pair> pairs() {
  const std::vector<Count> all = counts();
  std::vector<Pair> out;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      // The option case that reads both: the polymer family both take (a count of the reactor or its
      // configuration reads beside either).
      const std::vector<std::string>&a = all[i].families, &b = all[j].families;
      std::optional<std::string> family;
      if (a.front().empty())
        family = b.front();
      else if (b.front().empty())
        family = a.front();
      else
        for (const std::string& f : a)
          if (!family && std::find(b.begin(), b.end(), f) != b.end()) family = f;
      if (family) out.push_back({all[i], all[j], *family});
    }
  return out;
}

void PrintTo(const Pair& p, std::ostream* os) {
  *os << p.first.name << " " << p.first.most << " and " << p.second.name << " " << p.second.most;
}

class CountPairs : public testing::TestWithParam<Pair> {};

// How a line names a count as the user gave it: by its name, or, for a list, by what its elements are;
// a pattern.
std::string namedAs(const std::string& count) {
  if (count == "RXNSET") return "reactions of \"CFG[0-9]+\"";
  if (count == "SEGMENTS") return "\"SEGMENTS\"";
  if (count == "NSITES") return "SITES";
  if (count == "NR") return "reactions of the user reactions";
  if (count == "NADSTERM") return "adsorption terms";
  return count;
}

// The line names the count as a name: not as part of a longer one ("SEGS" in "SEGSSET", "SITES" in
// "NSITES").
bool namesCount(const std::string& line, const std::string& count) {
  static const std::string kOther = "(^|[^A-Za-z0-9_])", kOtherAfter = "($|[^A-Za-z0-9_])";
  return std::regex_search(line, std::regex(kOther + namedAs(count) + kOtherAfter));
}

TEST_P(CountPairs, EndWithinTheBudgetOrInOneLine) {
  const Pair& p = GetParam();
  Case c(p.family);
  ASSERT_TRUE(c.place(p.first.name, p.first.most)) << p.first.name << ": a count the sweep cannot place";
  ASSERT_TRUE(c.place(p.second.name, p.second.most)) << p.second.name << ": a count the sweep cannot place";
  const std::string file = writeFile(p.first.name + "_" + p.second.name + ".json", c.done().dump());
  const Result r = tekmotest::tekmo({"run", "VORTA3", "--case", file, "--summary"}, kPairBound);
  const std::string said = r.err.substr(0, 600);
  // Finished (with the problems of its settings, or none), or refused by the counts' prices or stopped
  // by the budget in one line that names one of the two counts: any other refusal is a case the sweep
  // never ran.
  if (r.status == 0 || r.status == 1) return;
  ASSERT_EQ(r.status, 2) << file << ": " << said;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << file << ": " << said;
  EXPECT_TRUE(contains(r.err, "make a run past the 2 GB a run takes") ||
              contains(r.err, "makes a run past the 2 GB a run takes") ||
              contains(r.err, "tekmo: the run passed the 2000 MB it may hold"))
      << file << ": " << said;
  EXPECT_TRUE(namesCount(r.err, p.first.name) || namesCount(r.err, p.second.name)) << file << ": " << said;
}

std::string pairName(const testing::TestParamInfo<Pair>& info) {
  return info.param.first.name + "_" + info.param.second.name +
         (info.param.family.empty() ? "" : "_" + info.param.family);
}

INSTANTIATE_TEST_SUITE_P(AtTheirLimits, CountPairs, testing::ValuesIn(pairs()), pairName);

}  // namespace
