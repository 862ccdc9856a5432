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

}  // namespace
