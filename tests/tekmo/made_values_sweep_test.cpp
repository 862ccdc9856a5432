// Where a user's value meets the value the assignments make. A sweep over the samples finds, from each
// run's own log of assignments (not from a list), every set the assignments make as the range 1..n
// of a count and every index set the run makes, and gives each in turn: the range in reverse order
// runs as the ordered one (exit 0, the same equations); the range and one element more, or an index
// set's elements and one more, is refused in one line that names the set as written and what makes
// it. None is made again over the user's value in silence.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;

// The integers of a set the log describes ({1, 2, 3}); none where it is no integer set.
std::optional<std::vector<int>> integersOf(const std::string& described) {
  if (described.size() < 2 || described.front() != '{' || described.back() != '}') return std::nullopt;
  std::vector<int> out;
  std::string number;
  for (size_t i = 1; i < described.size(); ++i) {
    const char c = described[i];
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == ',' || c == '}') {
      if (number.empty()) {
        if (c == ',' || !out.empty()) return std::nullopt;
        continue;
      }
      out.push_back(std::stoi(number));
      number.clear();
    } else if (c != ' ') {
      return std::nullopt;
    }
  }
  return out;
}

std::string literal(const std::vector<int>& elements) {
  std::string out;
  for (int x : elements) out += std::to_string(x) + "\"";
  return out;
}

struct MadeSet {
  std::string path;  // as a user writes it
  std::vector<int> elements;
  bool indexSet;
};

// The integer sets that the assignments of a run make and that stand: an index set, or a set made as
// a range 1..n (n > 0), by the last assignment of each.
std::vector<MadeSet> madeSets(const std::vector<std::string>& run) {
  const Result r = tekmo(run + std::vector<std::string>{"--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  if (r.status != 0) return {};
  std::map<std::pair<std::string, std::string>, Json> last;
  std::map<std::string, std::string> given;  // the user's sets by their names, and their values
  const Json log = Json::parse(r.out);
  for (const Json& e : log["assignments"]) {
    const std::string kind = e["kind"], by = e["by"], target = e["target"];
    if (by == "(user)" && kind == "set") given[target.substr(target.rfind('.') + 1)] = e["value"];
    if (by == "(user)" || !e["facet"].get<std::string>().empty() || target.rfind('^', 0) == 0) continue;
    if (kind == "set" || kind == "index set") last[{by, target}] = e;
  }
  // The objects that stand once the run is made: one a pass made and a later pass removed is none.
  std::set<std::string> objects = {"(root)"};
  for (const Json& m : log["models"]) objects.insert(m["path"].get<std::string>());
  std::vector<MadeSet> out;
  for (const auto& [at, e] : last) {
    if (e["outcome"] != "accepted" || !objects.count(at.first)) continue;
    // A copy of a set the user gave (a flash's copy of its chemistry's reactions) is the user's own.
    if (const auto g = given.find(at.second); g != given.end() && g->second == e["value"]) continue;
    const auto elements = integersOf(e["value"]);
    if (!elements) continue;
    const bool indexSet = e["kind"] == "index set";
    bool range = !elements->empty();
    for (size_t k = 0; k < elements->size(); ++k) range = range && (*elements)[k] == static_cast<int>(k + 1);
    if (!indexSet && !range) continue;
    out.push_back({at.first == "(root)" ? at.second : at.first + "." + at.second, *elements, indexSet});
  }
  return out;
}

std::vector<std::string> withSet(std::vector<std::string> run, const std::string& path, const std::string& value) {
  run.insert(run.end(), {"--set", path + "=" + value});
  return run;
}

TEST(TekmoMadeValues, ACountsRangeInAnyOrderRunsAndAnyOtherValueIsTold) {
  const std::vector<std::string> reactor = {"run", "VORTA3", "--components", "A,B,C", "--connect", "IN_F=F1"};
  const std::vector<std::vector<std::string>> runs = {
      {"run", "VORTA3", "--case", sample("free_radical")},
      {"run", "VORTA3", "--case", sample("ziegler_natta")},
      {"run", "VORTA3", "--case", kPowerLaw},
      {"run", "VORTA3", "--case", sample("reactor_polymer")},
      {"run", "VORTA3", "--case", sample("reactor_glhhw")},
      {"run", "VORTA3", "--case", sample("reactor_user_reaction")},
      {"run", "VORTA3", "--case", sample("reactor_true_components")},
      // The DIERS profile reads the segments' set as well as their count.
      reactor + std::vector<std::string>{"--set", "DISENGSWT=Yes", "--set", "DISENGAGEMENT=DIERS Bubbly Morris",
                                         "--set", "ALPHA_CALC=Initialize", "--set", "SEGS=3"},
  };
  size_t reversed = 0, told = 0;
  for (const auto& run : runs) {
    SCOPED_TRACE(run.back());
    const Result plain = tekmo(run + std::vector<std::string>{"--equations"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    for (const MadeSet& s : madeSets(run)) {
      SCOPED_TRACE(s.path);
      if (s.elements.size() >= 2) {
        // Its elements in another order: the same run.
        const std::vector<int> back(s.elements.rbegin(), s.elements.rend());
        const Result r = tekmo(withSet(run, s.path, literal(back)) + std::vector<std::string>{"--equations"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(r.out == plain.out) << "the equations differ from the ordered set's";
        ++reversed;
      }
      // One element more: told in one line naming the set as written and what makes it; refused, or
      // reported by the run where a flowsheet global given makes it (the globals are set last).
      std::vector<int> more = s.elements;
      more.push_back(more.empty() ? 1 : more.back() + 1);
      const Result r = tekmo(withSet(run, s.path, literal(more)) + std::vector<std::string>{"--summary"});
      EXPECT_TRUE(r.status == 2 || (s.indexSet && r.status == 1)) << r.status << ": " << r.err;
      if (r.status == 2) EXPECT_EQ(r.out, "");
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_TRUE(contains(r.err, (r.status == 1 ? "tekmo: problem: " : "tekmo: ") + s.path + " " +
                                      literal(more).substr(0, 20)))
          << r.err;
      EXPECT_TRUE(contains(r.err, s.indexSet ? "is made again by the run" : "counts the elements of " + s.path))
          << r.err;
      EXPECT_TRUE(contains(r.err, "remove " + s.path)) << r.err;
      ++told;
    }
  }
  // The samples hold sets of both kinds, some of several elements.
  EXPECT_GE(reversed, 5u);
  EXPECT_GE(told, 40u);
}

// A value the assignments make from the user's other values (through the values they make on the
// way) or from a count, given against what they make: one line naming the value given, what it is
// made from and what to change; the line's first way out, removing the value, runs. Reordered, it runs
// as the order they make.
TEST(TekmoMadeValues, AValueMadeFromTheUsersOthersIsRefusedNamingWhatDecides) {
  struct Case {
    std::string sample, path, value, message;
  };
  const Case cases[] = {
      // One monomer of those the user names, chosen by the assignments.
      {"free_radical", "FR1.AMON", "M1",
       "FR1.AMON \"M1\" overrides \"M2\", which the assignments make from FR1.NMON 2, FR1.MONOMER(1) \"M1\" and "
       "FR1.MONOMER(2) \"M2\" (through FR1.MONSET): the run makes FR1.AMON from them; remove FR1.AMON"},
      // The reaction codes the switches select.
      {"free_radical", "FR1.RXNSET", "INIT-DEC\"CHAIN-INI\"PROPAGATION\"TERM-COMB\"",
       "FR1.RXNSET INIT-DEC\"CHAIN-INI\"PROPAGATION\"TERM-COMB\" overrides CI\"ID\"CP\"TC\", which the assignments "
       "make from FR1.REACTION("},
      // The simulation approach, through the set made from the component-list option.
      {"reactor_true_components", "SSIMAPP", "True",
       "SSIMAPP \"True\" overrides \"Yes\", which the assignments make from the component-list option TRUE-COMP "
       "(through SIMAPP): the run makes SSIMAPP from them; remove SSIMAPP, or change the component-list option "
       "TRUE-COMP to make it"},
      // A count's range, the count the library's default.
      {"reactor_polymer", "REACTIONSET", "1\"2\"",
       "REACTIONSET 1\"2\" overrides 1\", which the assignments make from NRP 1: NRP counts the elements of "
       "REACTIONSET, and REACTIONSET holds others; remove REACTIONSET, or change NRP to agree with it"},
      // A count's range, the count made from a component-list option: the option is what to change.
      {"ziegler_natta", "ZN1.SITES", "1\":3\"",
       "ZN1.SITES 1\":3\" overrides 1\"2\", which the assignments make from ZN1.NSITES 2 (made from the "
       "component-list option SITES): ZN1.NSITES counts the elements of ZN1.SITES, and ZN1.SITES holds others; "
       "remove ZN1.SITES, or change the component-list option SITES to agree with it"},
      // A count's range, the count the size of the user's reactions.
      {"reactor_power_law", "CFG1.RXNLISTSET", "1\":3\"",
       "CFG1.RXNLISTSET 1\":3\" overrides 1\"2\", which the assignments make from CFG1.NRXN 2 (made from "
       "CFG1.RXNSET R1\"R2\"): CFG1.NRXN counts the elements of CFG1.RXNLISTSET, and CFG1.RXNLISTSET holds others; "
       "remove CFG1.RXNLISTSET, or change CFG1.RXNSET to agree with it"},
      // An index set the run makes again from its count: the count is what to give.
      {"free_radical", "FR1.QZ_MONOMER_SET1", "1\":3\"",
       "FR1.QZ_MONOMER_SET1 1\":3\" is made again by the run as 1\"2\" from FR1.NMON 2, and the value given is "
       "dropped: remove FR1.QZ_MONOMER_SET1, and set FR1.NMON instead"},
      {"reactor_power_law", "CFG1.QZ_RXNLIST_SET1", "1\":3\"",
       "CFG1.QZ_RXNLIST_SET1 1\":3\" is made again by the run as 1\"2\" from CFG1.NRXN 2 (made from CFG1.RXNSET "
       "R1\"R2\"), and the value given is dropped: remove CFG1.QZ_RXNLIST_SET1, and set CFG1.RXNSET instead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::vector<std::string> run = {"run", "VORTA3", "--summary", "--case", sample(c.sample)};
    const Result r = tekmo(withSet(run, c.path, c.value));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(contains(r.err, "tekmo: " + c.message)) << r.err;
    EXPECT_EQ(tekmo(run).status, 0);  // removed, it runs
  }
  // Given as the assignments make it, in another order: the run of the order they make.
  const struct {
    std::string sample, path, value, ordered;
  } reordered[] = {
      {"free_radical", "FR1.MONSET", "M2\"M1\"", "M1\"M2\""},
      {"free_radical", "FR1.RXNSET", "TC\"CP\"ID\"CI\"", "CI\"ID\"CP\"TC\""},
      {"ziegler_natta", "ZN1.SITES", "2\"1\"", "1\"2\""},
      {"reactor_power_law", "CFG1.RXNLISTSET", "2\"1\"", "1\"2\""},
      {"reactor_user_reaction", "USR(1, 1).REACTIONS", "2\"1\"", "1\"2\""},
  };
  for (const auto& o : reordered) {
    SCOPED_TRACE(o.path);
    const std::vector<std::string> run = {"run", "VORTA3", "--equations", "--case", sample(o.sample)};
    const Result given = tekmo(withSet(run, o.path, o.value)), ordered = tekmo(withSet(run, o.path, o.ordered));
    EXPECT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(given.err, "");
    EXPECT_TRUE(given.out == ordered.out);
  }
}

}  // namespace
