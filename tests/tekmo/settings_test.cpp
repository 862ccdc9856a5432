// Settings as a user gives them: paths into elements, connections and facets, values checked against
// what the assignments leave, and what a path that names no value points to instead.
#include <nlohmann/json.hpp>

#include "tests/support/tank_inputs.h"
#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

struct SettingCase {
  std::vector<std::string> words;
  std::string message;
};

std::vector<std::string> feed(std::vector<std::string> more) {
  std::vector<std::string> words{"run", "TESTLIB", "--components", "A,B", "--connect", "IN_F=S1"};
  words.insert(words.end(), more.begin(), more.end());
  return withLibrary(words);
}

// The tank's pressure and limits, which no equation of it states, fixed as a user fixes them, and
// the paths given (its temperature, the fractions of a component sum but the one it states): a
// square run.
std::vector<std::string> square(std::vector<std::string> words, const std::vector<std::string>& fixed) {
  for (const std::string input : testsupport::kTankInputs)
    if (input != "T") words.insert(words.end(), {"--set", input + ".SPEC=Fixed"});
  for (const std::string& path : fixed) words.insert(words.end(), {"--set", path + ".SPEC=Fixed"});
  return words;
}

TEST(TekmoSettings, PathsReachElementsConnectionsAndFacets) {
  const Result r = tekmo(square(feed({"--set", "IN_F.CONNECTION(\"S1\").F=5", "--set", "PVAP(1).T.UPPER=400",
                                      "--set", "T.SPEC=Fixed", "--set", "Z(\"b\")=0.25", "--assignments"}),
                                {"Z(\"B\")", "PVAP(1).Y(\"B\")"}));
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* line :
       {"(user): IN_F.CONNECTION(\"S1\").F = 5 (user)\n", "(user): PVAP(1).T.UPPER = 400 (user)\n",
        "(user): T.SPEC = spec 4 (user)\n", "(user): Z(\"B\") = 0.25 (user)\n",
        // The library's default into the connection comes later and does not win.
        "(root): IN_F.CONNECTION(\"S1\").F = 1 (overridden by the user's value, statement 3)\n"})
    EXPECT_TRUE(contains(r.out, line)) << line << r.out;
  EXPECT_LT(r.out.find("(user): IN_F.CONNECTION(\"S1\").F = 5"),
            r.out.rfind("(root): IN_F.CONNECTION(\"S1\").F = 1 (overridden by the user's value"));
}

TEST(TekmoSettings, APathThatNamesNoValueSaysWhatToUseInstead) {
  const SettingCase cases[] = {
      {{"run", "VORTA3", "--set", "C_TO_K=1"},
       "C_TO_K is a flowsheet global: set it with --global C_TO_K=VALUE"},
      {feed({"--set", "Z=1"}), "Z is an array: name one of its elements, Z(INDEX)"},
      {feed({"--set", "IN_F=S2"}), "IN_F is a port: connect a stream to it with --connect IN_F=NAME"},
      {feed({"--set", "IN_F.CONNECTION(\"S1\")=1"}), "IN_F.CONNECTION(\"S1\") is a port"},
      {feed({"--set", "PVAP(1)=1"}), "PVAP(1) is a model: name one of its properties"},
      {feed({"--set", "VALIDPHASES.VALID=A\""}),
       "VALIDPHASES.VALID: VALIDPHASES has no facet a user may set named \"VALID\"; it has none"},
      {feed({"--set", "T.ISMATCHED=true"}), "the facets are SPEC, LOWER, UPPER, SCALE, RECORD"},
      {feed({"--set", "Z(\"C\")=1"}), "Z(\"C\") names \"C\", which is not among the components (\"A\", \"B\")"},
      {feed({"--set", "PVAP(1, 2).T=1"}), "PVAP(1, 2): PVAP has 1 index"},
      {feed({"--set", "Z(A)=1"}), "an index is an integer or a text in double quotes, not \"A\""},
      {feed({"--set", "NOPE.T=1"}), "unknown property \"NOPE\" of TESTLIB"},
  };
  for (const auto& c : cases) {
    const Result r = tekmo(c.words);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_TRUE(contains(r.err, c.message)) << c.message << "\n  got: " << r.err;
  }
}

TEST(TekmoSettings, AValueMustStandInTheValidListTheAssignmentsLeave) {
  // With SOLMODE 3 the library's assignments narrow the valid phases to Vapor-Only.
  const Result refused =
      tekmo(withLibrary({"run", "TESTLIB", "--set", "VALIDPHASES=Liquid-Only", "--set", "SOLMODE=3"}));
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(refused.out.empty());
  EXPECT_EQ(
      refused.err,
      "tekmo: VALIDPHASES: \"Liquid-Only\" is not a valid value; valid values are \"Vapor-Only\" (after the "
      "assignments ran)\n");
  const Result taken = tekmo(square(withLibrary({"run", "TESTLIB", "--components", "A", "--set",
                                                 "VALIDPHASES=vapor-only", "--set", "SOLMODE=3"}),
                                    {"T"}));
  EXPECT_EQ(taken.status, 0) << taken.err;
}

TEST(TekmoSettings, GlobalsAreCheckedLikeValuesAndSetOnlyWhenAllStands) {
  const Result r = tekmo({"run", "VORTA3", "--global", "C_TO_K=273.15", "--assignments"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "(user): C_TO_K = 273.15 (user)\n")) << r.out;
  // A refused value leaves the global as it was: nothing of the run is shown, no global recorded.
  const Result refused =
      tekmo({"run", "VORTA3", "--global", "C_TO_K=273.15", "--set", "NURID=x", "--assignments"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "tekmo: NURID: \"x\" is not an integer\n");
}

TEST(TekmoSettings, JsonHoldsTheAssignmentsNextToTheEquations) {
  const Result r =
      tekmo(square(feed({"--components", "A,\xc3\xa9", "--set", "IN_F.CONNECTION(\"S1\").F=5", "--json"}),
                   {"T", "Z(\"\xc3\xa9\")", "PVAP(1).Y(\"\xc3\xa9\")"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto doc = nlohmann::json::parse(r.out);
  EXPECT_EQ(doc["models"][0]["equations"][2]["residual"], "-1.0 + sum[Z(\"A\"), Z(\"\xc3\xa9\")]");
  const auto& assignments = doc["assignments"];
  ASSERT_TRUE(assignments.is_array());
  auto find = [&](const std::string& target, const std::string& outcome) {
    for (const auto& a : assignments)
      if (a["target"] == target && a["outcome"] == outcome) return a;
    return nlohmann::json();
  };
  const auto flow = find("IN_F.CONNECTION(\"S1\").F", "user");
  EXPECT_EQ(flow["by"], "(user)");
  EXPECT_EQ(flow["kind"], "real");
  EXPECT_EQ(flow["value"], "5");
  EXPECT_TRUE(flow["number"].is_null());
  const auto library = find("IN_F.CONNECTION(\"S1\").F", "overridden by the user's value");
  EXPECT_EQ(library["number"], 3);
  EXPECT_EQ(library["by"], "(root)");
  const auto indexSet = find("QZ_PVAP_SET1", "accepted");
  EXPECT_EQ(indexSet["kind"], "index set");
  EXPECT_EQ(indexSet["pass"], 0);
  EXPECT_EQ(indexSet["number"], 2);
}

}  // namespace
