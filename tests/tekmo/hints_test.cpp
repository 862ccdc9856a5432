// A value that changes nothing names a setting under which it would count only where it does: each
// value the line names, given, makes the value count (the line goes, and no line says the value is
// read by nothing). The cases of the manual, a larger run of the same kind, and a sweep that follows
// every such line the samples give with each of their options set otherwise; and a setting read by
// nothing because of the user's own component-list option names that option.
#include <gtest/gtest.h>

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

const std::string kWould = "; it would count with ";

// A setting and a value a line says the value would count with, as a user gives it.
struct Hint {
  std::string setting;
  std::string value;
};

// The value of a line that changes nothing ("X "V" changes nothing in the run: ..."), by its setting.
std::string warnedSetting(const std::string& line) {
  const std::string head = "tekmo: warning: ";
  const size_t at = line.find(" changes nothing in the run");
  if (!line.starts_with(head) || at == std::string::npos) return "";
  const std::string value = line.substr(head.size(), at - head.size());
  // The setting's value follows its path, which holds no blank outside an index.
  int depth = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    depth += value[i] == '(' ? 1 : value[i] == ')' ? -1 : 0;
    if (value[i] == ' ' && depth == 0) return value.substr(0, i);
  }
  return value;
}

// The settings and values a line names after "it would count with": `S "a", "b" or "c"`, `S true`;
// `S other than V` names none to give (any other value).
std::vector<Hint> hintsOf(const std::string& line) {
  std::vector<Hint> out;
  const size_t at = line.find(kWould);
  if (at == std::string::npos) return out;
  std::string rest = line.substr(at + kWould.size());
  for (size_t next = 0; !rest.empty(); rest = next == std::string::npos ? "" : rest.substr(next + 9)) {
    next = rest.find(" or with ");
    const std::string part = rest.substr(0, next);
    int depth = 0;
    size_t blank = std::string::npos;
    for (size_t i = 0; i < part.size() && blank == std::string::npos; ++i) {
      depth += part[i] == '(' ? 1 : part[i] == ')' ? -1 : 0;
      if (part[i] == ' ' && depth == 0) blank = i;
    }
    if (blank == std::string::npos) continue;
    const std::string setting = part.substr(0, blank), values = part.substr(blank + 1);
    if (values.starts_with("other than ")) continue;
    if (values == "true" || values == "false") {
      out.push_back({setting, values});
      continue;
    }
    for (size_t open = values.find('"'); open != std::string::npos; open = values.find('"', open)) {
      const size_t close = values.find('"', open + 1);
      if (close == std::string::npos) break;
      out.push_back({setting, values.substr(open + 1, close - open - 1)});
      open = close + 1;
    }
  }
  return out;
}

// Whether a run's stderr still says the value given at setting changes nothing or is read by nothing.
bool stillUncounted(const std::string& err, const std::string& setting) {
  for (const std::string& line : linesOf(err))
    if (warnedSetting(line) == setting || line.starts_with("tekmo: warning: " + setting + " is read by")) return true;
  return false;
}

// Each hint of each line of run's stderr that changes nothing, followed: the value counts. The
// failures as "line -> setting=value"; *followed counts the hints followed.
std::vector<std::string> followEach(const std::vector<std::string>& run, const std::string& err, size_t* followed) {
  std::vector<std::string> false_;
  for (const std::string& line : linesOf(err)) {
    const std::string setting = warnedSetting(line);
    if (setting.empty()) continue;
    for (const Hint& h : hintsOf(line)) {
      ++*followed;
      const Result r = tekmo(run + std::vector<std::string>{"--set", h.setting + "=" + h.value, "--summary"});
      if (r.status == 2 || stillUncounted(r.err, setting))
        false_.push_back(line + "\n  -> " + h.setting + "=" + h.value + ": " + r.err);
    }
  }
  return false_;
}

const std::vector<std::string> kReverseFlow = {"run",      "VORTA3",   "--connect",          "IN_F=F1",
                                               "--connect", "OUT_P=P1", "--global",           "GLOBALPDRIVEN=true",
                                               "--global", "GLOBALRFLOW=true", "--set", "RFLOWPHASE(\"F1\")=Liquid1"};

std::string components(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? ",C" : "C") + std::to_string(i);
  return out;
}

const std::string kKeqMethod = "CFG1.RXNPARAM(\"R1\").KEQMETHOD=Correlation";

TEST(Hints, AValueThatChangesNothingNamesOnlyTheValuesUnderWhichItCounts) {
  const std::string line =
      "tekmo: warning: RFLOWPHASE(\"F1\") \"Liquid1\" changes nothing in the run: every test that reads it "
      "takes the same way with \"Mixed\", its value without it; it would count with VALIDPHASES "
      "\"Vapor-Liquid-FreeWater\" or \"Vapor-Liquid-Liquid\"\n";
  const struct {
    const char* kind;
    std::vector<std::string> run;
    std::string err;  // the whole of stderr
  } cases[] = {
      // The liquid-only cases read the flow back as nothing at all once the product is connected.
      {"the manual's example", kReverseFlow + std::vector<std::string>{"--components", "A,B"}, line},
      // The walk is bounded by what it reads, not by the run's counts: the same run larger says the same.
      {"the same run at 290 components", kReverseFlow + std::vector<std::string>{"--components", components(290)},
       line},
      {"a value it named, followed",
       kReverseFlow + std::vector<std::string>{"--components", "A,B", "--set", "VALIDPHASES=Vapor-Liquid-Liquid"},
       ""},
      // Read by an early pass of the assignments alone (the reaction is irreversible), though it
      // restates the library's own value.
      {"a value only a replaced pass read", {"run", "VORTA3", "--case", kPowerLaw, "--set", kKeqMethod},
       "tekmo: warning: " + kKeqMethod.substr(0, kKeqMethod.find('=')) +
           " \"Correlation\" changes nothing in the run: no test or equation reads it once the assignments "
           "have settled\n"},
      {"that value where the run reads it",
       {"run", "VORTA3", "--case", kPowerLaw, "--set", kKeqMethod, "--set", "CFG1.RXNPARAM(\"R1\").REVERSIBLE=Yes"},
       ""},
  };
  for (const auto& c : cases) {
    const Result r = tekmo(c.run + std::vector<std::string>{"--summary"});
    EXPECT_EQ(r.status, 0) << c.kind << "\n" << r.err;
    EXPECT_EQ(r.err, c.err) << c.kind;
    size_t followed = 0;
    EXPECT_EQ(followEach(c.run, r.err, &followed), std::vector<std::string>{}) << c.kind;
  }
  // A value the line leaves out would leave the value unread: it is no hint.
  const Result left = tekmo(kReverseFlow + std::vector<std::string>{"--components", "A,B", "--set",
                                                                     "VALIDPHASES=Liquid-Liquid", "--summary"});
  EXPECT_TRUE(stillUncounted(left.err, "RFLOWPHASE(\"F1\")")) << left.err;
}

// A chemistry's members, read only by the electrolyte flash that true components make, are read by
// nothing while the user's component-list option turns them off: the line names that option, and the
// option's other value closes it.
TEST(Hints, AComponentListOptionThatTurnsAFamilyOffIsNamedByWhatItLeavesUnread) {
  const auto withTrueComponents = [](const char* value) {
    return sampleCaseWith("reactor_true_components",
                          [&](Json& c) { c["componentOptions"]["TRUE-COMP"] = Json::array({value}); });
  };
  const Result off = tekmo({"run", "VORTA3", "--case", withTrueComponents("No"), "--summary"});
  EXPECT_EQ(off.status, 0) << off.err;
  const std::vector<std::string> lines = linesOf(off.err);
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines)
    EXPECT_TRUE(line.starts_with("tekmo: warning: Chemistry.EC.") &&
                line.ends_with(" is read by nothing while the component-list option TRUE-COMP is \"No\""))
        << line;
  const Result on = tekmo({"run", "VORTA3", "--case", withTrueComponents("Yes"), "--summary"});
  EXPECT_EQ(on.status, 0) << on.err;
  EXPECT_EQ(on.err, "");
}

// The options of a sample that a user or the root's assignments give, texts and logicals, each once,
// at most most, with the value the run holds.
struct Option {
  std::string path;
  bool logical;
};

std::vector<Option> optionsOf(const std::vector<std::string>& run, size_t most) {
  const Result r = tekmo(run + std::vector<std::string>{"--json"});
  if (r.status != 0) return {};
  // The user's first, then the root's own.
  std::vector<Option> out;
  std::set<std::string> seen;
  const Json log = Json::parse(r.out)["assignments"];
  for (const char* of : {"(user)", "(root)"})
    for (const Json& e : log) {
      const std::string kind = e["kind"], by = e["by"], target = e["target"];
      if (by != of || !e["facet"].get<std::string>().empty() || (kind != "string" && kind != "logical") ||
          target.find("QZ_") != std::string::npos || target.find("IsConnected") != std::string::npos ||
          !seen.insert(target).second)
        continue;
      out.push_back({target, kind == "logical"});
    }
  if (out.size() > most) out.resize(most);
  return out;
}

TEST(Hints, EachHintOfEverySamplesOptionsFollowedMakesItsValueCount) {
  // A global structure run alone is read by no model of its run.
  const std::set<std::string> alone = {"frglobal2_case.json", "znglobal_case.json",
                                       "reaction_configuration_case.json", "props_eflash_case.json"};
  constexpr size_t kOptionsEach = 24, kValuesEach = 6;
  std::vector<std::string> false_;
  size_t followed = 0, lines = 0;
  std::vector<std::vector<std::string>> runs;
  for (const std::string& name : sampleNames())
    if (!alone.count(name + "_case.json")) runs.push_back({"run", "VORTA3", "--case", sample(name)});
  // The manual's run of a flow that comes back, beside the samples.
  runs.push_back(kReverseFlow + std::vector<std::string>{"--components", "A,B"});
  for (const std::vector<std::string>& run : runs)
    for (const Option& o : optionsOf(run, kOptionsEach)) {
      std::vector<std::string> values = o.logical ? std::vector<std::string>{"true", "false"} : validValues(run, o.path);
      if (values.size() > kValuesEach) values.resize(kValuesEach);
      for (const std::string& v : values) {
        const std::vector<std::string> given = run + std::vector<std::string>{"--set", o.path + "=" + v};
        const Result r = tekmo(given + std::vector<std::string>{"--summary"});
        if (r.status != 0 || !contains(r.err, kWould)) continue;
        ++lines;
        for (std::string& f : followEach(given, r.err, &followed)) false_.push_back(std::move(f));
      }
    }
  // 12 lines and 23 hints when written: a sweep that meets none proves nothing.
  EXPECT_GE(lines, 10u);
  EXPECT_GE(followed, 20u);
  EXPECT_EQ(false_, std::vector<std::string>{});
}

}  // namespace
