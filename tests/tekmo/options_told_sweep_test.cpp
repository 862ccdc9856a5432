// Every option of each sample given each value other than its own: the run changes its equations, or
// a value they read (the option itself, named in them as a procedure's argument, or another property
// the assignments give), or tells it in a line (a warning, a problem or a refusal). The options are
// found from each run's own log of assignments (the texts and logicals the user gave, then those the
// library's assignments give the run's objects), and the other values from the refusal of one no
// option takes, which lists the valid values. A run that changes nothing and says nothing fails.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/tekmo/sample_cases.h"
#include "tests/tekmo/valid_values.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;

struct Option {
  std::string path;   // as a user writes it
  std::string value;  // as the log describes it: a text quoted, a logical as written
  bool logical;
};

// A property's own name, without its object and indices: RFLOWPHASE of RFLOWPHASE("F1").
std::string leafOf(const std::string& path) {
  size_t from = 0;
  int depth = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    depth += path[i] == '(' ? 1 : path[i] == ')' ? -1 : 0;
    if (path[i] == '.' && depth == 0) from = i + 1;
  }
  const std::string leaf = path.substr(from);
  return leaf.substr(0, leaf.find('('));
}

// What the equations are: the lines of --equations.
std::string equationsOf(const std::string& output) {
  std::string out;
  for (const std::string& line : linesOf(output))
    if (contains(line, " | ") || line.starts_with("call ") || line.starts_with("QZ_If")) out += line + "\n";
  return out;
}

bool namesWord(const std::string& text, const std::string& word) {
  const auto partOfName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    if ((at == 0 || !partOfName(text[at - 1])) &&
        (at + word.size() == text.size() || !partOfName(text[at + word.size()])))
      return true;
  return false;
}

// The properties whose assignments differ between two runs' --assignments, by their own names.
std::set<std::string> assignedOtherwise(const std::string& a, const std::string& b) {
  std::set<std::string> first, second;
  for (const std::string& line : linesOf(a))
    if (!contains(line, " | ")) first.insert(line);
  for (const std::string& line : linesOf(b))
    if (!contains(line, " | ")) second.insert(line);
  std::set<std::string> out;
  const auto differing = [&](const std::set<std::string>& one, const std::set<std::string>& other) {
    std::vector<std::string> lines;
    for (const std::string& line : one)
      if (!other.count(line) && contains(line, " = ")) lines.push_back(line);
    return lines;
  };
  for (const auto& lines : {differing(first, second), differing(second, first)})
    for (const std::string& line : lines) {
      const size_t colon = line.find(": ");
      const std::string target = line.substr(colon == std::string::npos ? 0 : colon + 2);
      out.insert(leafOf(target.substr(0, target.find(" = "))));
    }
  return out;
}

// The options of a run, those the user gave first, each once, at most most: texts and logicals of an
// object of the run (no facet, no internal name, no port flag).
std::vector<Option> optionsOf(const std::vector<std::string>& run, size_t most) {
  const Result r = tekmo(run + std::vector<std::string>{"--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  if (r.status != 0) return {};
  std::vector<Option> given, made;
  std::map<std::string, std::string> last;
  std::set<std::string> userGiven;
  const Json log = Json::parse(r.out);
  for (const Json& e : log["assignments"]) {
    const std::string kind = e["kind"], by = e["by"], target = e["target"];
    if (!e["facet"].get<std::string>().empty() || (kind != "string" && kind != "logical")) continue;
    if (target.starts_with("^") || target.find("QZ_") != std::string::npos ||
        target.find("IsConnected") != std::string::npos)
      continue;
    const std::string path = by == "(user)" || by == "(root)" ? target : by + "." + target;
    if (!last.count(path)) (by == "(user)" ? given : made).push_back({path, "", kind == "logical"});
    // The value the run holds: the user's, else the library's that stands.
    if (by == "(user)")
      userGiven.insert(path);
    else if (userGiven.count(path) || e["outcome"] != "accepted")
      continue;
    last[path] = e["value"];
  }
  given.insert(given.end(), made.begin(), made.end());
  if (given.size() > most) given.resize(most);
  for (Option& o : given) o.value = last[o.path];
  return given;
}

bool equalFolded(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<std::string> otherValues(const std::vector<std::string>& run, const Option& o) {
  if (o.logical) return {o.value == "true" ? "false" : "true"};
  std::vector<std::string> out;
  for (const std::string& v : validValues(run, o.path))
    if (!equalFolded("\"" + v + "\"", o.value)) out.push_back(v);
  return out;
}

TEST(TekmoOptionsTold, EveryOptionOfEachSampleGivenAnotherValueIsUsedOrTold) {
  // A global structure run alone is read by no model of its run: what it reads is the reactor's to tell.
  const std::map<std::string, std::string> roots = {{"props_eflash_case.json", "PROPS_EFLASH"}};
  const std::set<std::string> alone = {"frglobal2_case.json", "znglobal_case.json",
                                       "reaction_configuration_case.json"};
  constexpr size_t kOptionsEach = 40;  // of each sample: the sweep stays within a minute or two
  std::vector<std::string> silent;
  size_t runs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VORTA3_TEST_DATA)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with("_case.json") || alone.count(name)) continue;
    const auto root = roots.find(name);
    const std::vector<std::string> run = {"run", root == roots.end() ? "VORTA3" : root->second, "--case",
                                          entry.path().string()};
    const std::vector<std::string> output = {"--equations", "--assignments"};
    const Result base = tekmo(run + output);
    ASSERT_EQ(base.status, 0) << name << "\n" << base.err;
    const std::string equations = equationsOf(base.out);
    for (const Option& o : optionsOf(run, kOptionsEach)) {
      const std::string leaf = leafOf(o.path);
      for (const std::string& other : otherValues(run, o)) {
        ++runs;
        const Result r = tekmo(run + std::vector<std::string>{"--set", o.path + "=" + other} + output);
        // Told: refused, a problem, or a line the sample does not give.
        if (r.status != base.status) continue;
        bool told = false;
        for (const std::string& line : linesOf(r.err)) told = told || !contains(base.err, line);
        if (told || equationsOf(r.out) != equations || namesWord(equations, leaf)) continue;
        // A property of another name given otherwise: the option's own copies (its name) are not.
        std::set<std::string> assigned = assignedOtherwise(base.out, r.out);
        assigned.erase(leaf);
        if (!assigned.empty()) continue;
        silent.push_back(name + ": " + o.path + "=" + other);
      }
    }
  }
  EXPECT_GT(runs, 300u);
  EXPECT_EQ(silent, std::vector<std::string>{});
}

}  // namespace

namespace {

// A value that changes nothing is one warning naming it, the value without it and the setting under
// which it counts; followed, the run reads it and the line goes. A polymer type the kinetics need, at
// "Hide", is a warning as well where the run still solves; "Yes" closes it.
TEST(TekmoOptionsTold, AValueThatChangesNothingIsToldWithTheSettingUnderWhichItCounts) {
  const std::vector<std::string> reverseFlow = {"run",       "VORTA3",  "--components", "A,B",
                                                "--connect", "IN_F=F1", "--global",     "GLOBALRFLOW=true"};
  const std::vector<std::string> pressureDriven =
      reverseFlow + std::vector<std::string>{"--connect",          "OUT_P=P1", "--global",
                                             "GLOBALPDRIVEN=true", "--set",    "RFLOWPHASE(\"F1\")=Liquid1"};
  const std::string propagation = "ZN1.REACTION(\"PROPAGATION\")";
  const std::vector<std::string> zieglerNatta = {"run", "VORTA3", "--case", sample("ziegler_natta")};
  const struct {
    std::vector<std::string> run;
    std::string warning;
    std::vector<std::string> followed;
  } cases[] = {
      {pressureDriven,
       "RFLOWPHASE(\"F1\") \"Liquid1\" changes nothing in the run: every test that reads it takes the same "
       "way "
       "with \"Mixed\", its value without it; it would count with VALIDPHASES \"Vapor-Liquid-FreeWater\" or "
       "\"Vapor-Liquid-Liquid\"",
       {"--set", "VALIDPHASES=Vapor-Liquid-Liquid"}},
      {reverseFlow,
       "GLOBALRFLOW true changes nothing in the run: every test that reads it takes the same way with false, "
       "its value without it; it would count with PDRIVEN other than false",
       {"--set", "PDRIVEN=true"}},
      {zieglerNatta + std::vector<std::string>{"--set", propagation + "=Hide"},
       propagation +
           " is \"Hide\", which states its rate constants as 0, so the kinetics go without it as at \"No\": "
           "the "
           "chains grow by propagation alone, so without it the kinetics form no polymer; set it to \"Yes\"",
       {"--set", propagation + "=Yes"}},
  };
  for (const auto& c : cases) {
    const Result told = tekmo(c.run + std::vector<std::string>{"--summary"});
    EXPECT_EQ(told.status, 0) << told.err;
    EXPECT_EQ(told.err, "tekmo: warning: " + c.warning + "\n");
    const Result followed = tekmo(c.run + c.followed + std::vector<std::string>{"--summary"});
    EXPECT_EQ(followed.status, 0) << followed.err;
    EXPECT_EQ(followed.err, "") << c.warning;
  }
}

}  // namespace
