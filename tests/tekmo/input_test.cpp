// Input a user may get wrong, or that is built to break the host: every case is one line on stderr
// that names the input, a non-zero exit and nothing on stdout.
#include <algorithm>

#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

struct InputCase {
  std::vector<std::string> words;
  std::string message;  // part of the one line on stderr
};

void expectInputRefused(const InputCase& c) {
  const Result r = tekmo(c.words);
  EXPECT_EQ(r.status, 2) << c.message;
  EXPECT_TRUE(r.out.empty()) << c.message << ": " << r.out;
  EXPECT_TRUE(contains(r.err, c.message)) << c.message << "\n  got: " << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(TekmoInput, NumbersAndSetLiteralsOutsideWhatTheHostHolds) {
  const InputCase cases[] = {
      // A range that once overflowed and looped for ever.
      {{"run", "VORTA3", "--set", "UREACTIONS=2147483647\":2147483647\""},
       "UREACTIONS: integer set literal \"2147483647\\\":2147483647\\\"\": a range must end above its start"},
      {{"run", "VORTA3", "--set", "UREACTIONS=1\":2000000000\""}, "more than 10000000 elements"},
      {{"run", "VORTA3", "--set", "NURID=18446744073709551615"},
       "NURID: \"18446744073709551615\" is outside the integer range"},
      {{"run", "VORTA3", "--set", "NURID=9223372036854775808"},
       "NURID: \"9223372036854775808\" is outside the integer range"},
      {withLibrary({"run", "TESTLIB", "--set", "SOLMODE=nan"}), "SOLMODE: \"nan\" is not a finite number"},
      {withLibrary({"run", "TESTLIB", "--set", "SOLMODE=inf"}), "SOLMODE: \"inf\" is not a finite number"},
      {withLibrary({"run", "TESTLIB", "--set", "SOLMODE=1e400"}),
       "SOLMODE: \"1e400\" is outside the range of a real number"},
      {withLibrary({"run", "TESTLIB", "--set", "T.SPEC=Loose"}), "T.SPEC: \"Loose\" is not a specification"},
  };
  for (const auto& c : cases) expectInputRefused(c);
}

TEST(TekmoInput, LibrariesAndFilesThatAreNone) {
  const std::string dir = testing::TempDir();
  const InputCase cases[] = {
      {{"types", "--library", dir}, "cannot load the model library \"" + dir + "\": is a directory"},
      {{"types", "--library", kBin + "/libRunvex.so"}, "it is no model library (it exports no factory)"},
      {{"types", "--library", ""}, "tekmo: --library needs the path of a model library"},
      {withLibrary({"run", "TESTLIB", "--case", dir}), "case file \"" + dir + "\": is a directory"},
  };
  for (const auto& c : cases) expectInputRefused(c);
}

TEST(TekmoInput, CaseFilesThatSayTwoThingsOrHideBytes) {
  const InputCase cases[] = {
      {withLibrary({"run", "TESTLIB", "--case",
                    writeFile("nul_key.json", std::string("{\"set\": {\"SOL\\u0000MODE\": 1}}"))}),
       "key \"SOL\\x00MODE\" holds a NUL character"},
      {withLibrary({"run", "TESTLIB", "--case",
                    writeFile("nul_value.json", std::string("{\"components\": [\"A\\u0000B\"]}"))}),
       "components: \"A\\x00B\" holds a NUL character"},
      {withLibrary({"run", "TESTLIB", "--case",
                    writeFile("twice.json", "{\"set\": {\"SOLMODE\": 1, \"SOLMODE\": 2}}")}),
       "key \"SOLMODE\" is given twice"},
      {withLibrary({"run", "TESTLIB", "--case", writeFile("twice_top.json", "{\"set\": {}, \"set\": {}}")}),
       "key \"set\" is given twice"},
      // Numbers reach the property as written, not wrapped or rounded to infinity.
      {{"run", "VORTA3", "--case", writeFile("big.json", "{\"set\": {\"NURID\": 18446744073709551615}}")},
       "NURID: \"18446744073709551615\" is outside the integer range"},
      {withLibrary({"run", "TESTLIB", "--case", writeFile("huge.json", "{\"set\": {\"SOLMODE\": 1e400}}")}),
       "number overflow parsing '1e400'"},
  };
  for (const auto& c : cases) expectInputRefused(c);
}

TEST(TekmoInput, GlobalsConnectionsAndNamesWithStrayCharacters) {
  const InputCase cases[] = {
      {{"run", "VORTA3", "--global", "NOSUCH=1"},
       "unknown flowsheet global \"NOSUCH\": nothing in VORTA3 refers to it"},
      {{"run", "VORTA3", "--global", "C_TO_K=abc"}, "C_TO_K: \"abc\" is not a number"},
      {{"run", "VORTA3", "--connect", "OUT_HS=Q1", "--connect", "OUT_HS=Q2"},
       "port \"OUT_HS\" takes one connection, and \"Q2\" is a second"},
      {withLibrary({"run", "TESTLIB", "--connect", "IN_F=S1", "--connect", "IN_F=s1"}),
       "port \"IN_F\" has two connections named \"s1\""},
      // A newline in a name stays escaped, so the message is still one line.
      {withLibrary({"run", "TESTLIB", "--set", "SOL\nMODE=1"}), "malformed property path \"SOL\\nMODE\""},
      {withLibrary({"run", "TESTLIB", "--connect", "IN\nF=S1"}), "unknown port \"IN\\nF\""},
  };
  for (const auto& c : cases) expectInputRefused(c);
}

TEST(TekmoInput, ComponentNamesAreStoredAsWrittenOrRefusedAlikeFromEveryInput) {
  // Blanks around a name, a double quote (which ends a set element) and control characters are
  // refused from the command line and the case file alike.
  for (const std::string& name :
       {std::string(" A"), std::string("A "), std::string("A\"B"), std::string("A\tB")}) {
    std::string json = "{\"components\": [\"";
    for (char c : name)
      json += c == '"' ? std::string("\\\"") : c == '\t' ? std::string("\\t") : std::string(1, c);
    json += "\"]}";
    const Result flag = tekmo(withLibrary({"run", "TESTLIB", "--components", name}));
    const Result file = tekmo(withLibrary({"run", "TESTLIB", "--case", writeFile("component.json", json)}));
    EXPECT_EQ(flag.status, 2) << name;
    EXPECT_EQ(file.status, 2) << name;
    EXPECT_TRUE(contains(flag.err, "component ")) << flag.err;
    EXPECT_EQ(flag.err, file.err) << name;
  }
  // A backslash is kept and printed escaped, so A\"B and A"B could never print alike.
  const Result r = tekmo(squareTank({"run", "TESTLIB", "--components", "A\\,B", "--equations"},
                                    {"Z(\"B\")", "PVAP(1).Y(\"B\")"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "-1.0 + sum[Z(\"A\\\\\"), Z(\"B\")]")) << r.out;
}

TEST(TekmoInput, AMillionElementRangeIsTakenAtOnce) {
  // Once quadratic; the sanitizer build still takes it in a few seconds. Read, and held as a set
  // against the range of the count the assignments make it from (NRUTOT, 0 here), at once.
  const Result r = tekmo({"run", "VORTA3", "--set", "UREACTIONS=1\":1000000\"", "--summary"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_TRUE(contains(r.err, "NRUTOT counts the elements of UREACTIONS")) << r.err;
}

TEST(TekmoInput, OutputThatCannotBeWrittenFailsTheCommand) {
  const Result r = tekmo(squareTank({"run", "TESTLIB", "--components", "A", "--json"}), "", "/dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tekmo: cannot write the output: No space left on device\n");
}

}  // namespace
