// What a newcomer meets in the first hour: every refused input is exit status 2, one line on stderr
// and nothing on stdout, from every command alike; a damaged library never crashes a command.
#include <elf.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>

#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

struct RefusalCase {
  std::vector<std::string> words;
  std::string message;  // part of the one line on stderr
};

void expectRefused(const RefusalCase& c, const std::string& env = "") {
  const Result r = tekmo(c.words, env);
  EXPECT_EQ(r.status, 2) << c.message << "\n  got: " << r.err;
  EXPECT_TRUE(r.out.empty()) << c.message << ": " << r.out.substr(0, 200);
  EXPECT_TRUE(contains(r.err, c.message)) << c.message << "\n  got: " << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

std::string libraryBytes() {
  std::ifstream in(kLibrary, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every command opens the library alike: a file that is none, or no longer whole, is refused by
// each with one line (a copy cut in half once crashed `resources` with SIGBUS).
TEST(TekmoRefusals, DamagedLibrariesForEveryCommand) {
  const std::string image = libraryBytes();
  std::string foreign = image;
  const uint16_t arm = EM_AARCH64 == EM_X86_64 ? EM_RISCV : EM_AARCH64;
  std::memcpy(foreign.data() + offsetof(Elf64_Ehdr, e_machine), &arm, sizeof arm);
  const struct {
    std::string path, message;
  } libraries[] = {
      {writeFile("half.so", image.substr(0, image.size() / 2)), "truncated or damaged"},
      {writeFile("foreign.so", foreign), "a library built for another machine"},
      {writeFile("empty.so", ""), "not a 64-bit ELF library"},
      {"/nonexistent.so", "cannot be read: No such file or directory"},
  };
  const std::vector<std::string> commands[] = {{"types"},
                                               {"properties", "TESTLIB"},
                                               {"run", "TESTLIB"},
                                               {"script", "TESTLIB", "Empty"},
                                               {"scripts", "TESTLIB"},
                                               {"resources"},
                                               {"procedures"}};
  for (const auto& library : libraries)
    for (auto words : commands) {
      words.insert(words.end(), {"--library", library.path});
      expectRefused({words, library.message});
    }
  // TEKMO_LIBRARY is opened the same way, and --library wins over it.
  expectRefused({{"resources"}, "truncated or damaged"}, "TEKMO_LIBRARY=" + quoted(libraries[0].path));
  EXPECT_EQ(tekmo({"types", "--library", kLibrary}, "TEKMO_LIBRARY=" + quoted(libraries[0].path)).status, 0);
  // The procedure table is the reactor library's: another library is not taken for it.
  // Its path is shown whole, however long.
  const std::string longPath = testing::TempDir() + "/" + std::string(120, 'p') + "_TESTLIB.so";
  std::filesystem::copy_file(kLibrary, longPath, std::filesystem::copy_options::overwrite_existing);
  expectRefused({{"procedures", "--library", longPath}, longPath + "\" is not the reactor library"});
}

TEST(TekmoRefusals, ARelativeLibraryPathMeansThatFile) {
  // A bare name is the file in the current folder, not one the loader finds elsewhere.
  const std::string here = testing::TempDir();
  std::filesystem::copy_file(kLibrary, here + "/relative_TESTLIB.so",
                             std::filesystem::copy_options::overwrite_existing);
  const Result r = tekmo({"resources", "--library", "relative_TESTLIB.so"}, "cd " + quoted(here) + " &&");
  EXPECT_EQ(r.status, 0) << r.err;
  expectRefused({{"resources", "--library", "libRunvex.so"}, "\"libRunvex.so\": cannot be read"});
}

TEST(TekmoRefusals, SettingsThatCannotAllBeRight) {
  const RefusalCase cases[] = {
      {withLibrary({"run", "TESTLIB", "--set", "T.LOWER=600", "--set", "T.UPPER=500"}),
       "T: the lower bound 600.0 lies above the upper bound 500.0 (after the assignments ran)"},
      {withLibrary({"run", "TESTLIB", "--set", "T.SCALE=0"}), "T.SCALE: 0.0 is not positive"},
      {withLibrary({"run", "TESTLIB", "--set", "T.SCALE=-1"}), "T.SCALE: -1.0 is not positive"},
      {withLibrary({"run", "TESTLIB", "--set", "T.UPPER=400", "--set", "T=450"}),
       "T: 450.0 lies outside its bounds"},
      // Its equations divide by it.
      {{"run", "VORTA3", "--set", "TIMESCALER=0"}, "TIMESCALER: 0.0 lies outside its bounds"},
      {{"run", "VORTA3", "--global", "C_TO_K=-1e31"}, "C_TO_K: \"-1e31\" lies outside its bounds"},
  };
  for (const auto& c : cases) expectRefused(c);
  // Bounds the right way round, and a value inside them, are taken.
  const Result taken =
      tekmo(squareTank({"run", "TESTLIB", "--components", "A", "--set", "T.LOWER=200", "--set", "T.UPPER=500",
                        "--set", "T=300", "--set", "T.SCALE=2", "--summary"}));
  EXPECT_EQ(taken.status, 0) << taken.err;
}

TEST(TekmoRefusals, NamesAndTextsStayReadable) {
  const std::string longText(5000, 'x');
  const RefusalCase cases[] = {
      // Raw escapes once reached the output through a connection's name.
      {withLibrary({"run", "TESTLIB", "--connect", "IN_F=S\x1b[31mX"}),
       "connection \"S\\x1b[31mX\" holds a control character"},
      {withLibrary({"run", "TESTLIB", "--connect", "IN_F= S1"}), "connection \" S1\" has surrounding blanks"},
      {withLibrary({"run", "TESTLIB", "--connect", "IN_F=S\"1"}),
       "connection \"S\\\"1\" holds a double quote"},
      {withLibrary({"run", "TESTLIB", "--case",
                    writeFile("structure_name.json",
                              R"({"globalStructures": [{"name": "R\u0007", "type": "PROPS"}]})")}),
       "global structure \"R\\x07\" holds a control character"},
      // Bytes that are no UTF-8 would print alike in JSON: refused, shown apart here.
      {withLibrary({"run", "TESTLIB", "--components", "A,\xff"}), "component \"\\xff\" is not UTF-8 text"},
      {withLibrary({"run", "TESTLIB", "--connect", "IN_F=S\xfe"}), "connection \"S\\xfe\" is not UTF-8 text"},
      {withLibrary({"run", "TESTLIB", "--set", "VALIDPHASES=\xff"}), "is not UTF-8 text"},
      {withLibrary({"run", "TESTLIB", "--set", "SOLMODE=" + longText}),
       "SOLMODE: \"" + std::string(60, 'x') + "...\" (5000 bytes) is not a number"},
      {withLibrary({"run", "TESTLIB", "--set", longText + "=1"}), "...\" (5000 bytes)"},
      {withLibrary({"run", longText}), "unknown type \"" + std::string(60, 'x') + "...\" (5000 bytes)"},
      // What a message quotes is cut wherever it quotes it: the element of a set literal, a stream
      // named by an index, the token a case file's JSON stops at (the rest of a 30 MB file).
      {{"run", "VORTA3", "--set", "SEGSSET=" + longText + "\""},
       ": \"" + std::string(60, 'x') + "...\" (5000 bytes) is not an integer"},
      {{"run", "VORTA3", "--set", "P_OUTPHASE(\"" + longText + "\")=Vapor"},
       "so connect \"" + std::string(60, 'x') + "...\" (5000 bytes) to OUT_P"},
      {{"run", "VORTA3", "--case",
        writeFile("unclosed.json", "{\"set\": {\"T\": \"" + std::string(30000000, 'a'))},
       "missing closing quote; last read: \"\\\"" + std::string(59, 'a') + "...\" (30000001 bytes)"},
      {{"run", "VORTA3", "--case",
        writeFile("long_number.json", "{\"set\": {\"T\": 1" + std::string(5000, '2') + "e}}")},
       "digit after exponent; last read: \"1" + std::string(59, '2') + "...\" (5003 bytes)"},
  };
  for (const auto& c : cases) {
    expectRefused(c);
    EXPECT_LT(tekmo(c.words).err.size(), 400u) << c.message;
  }
  // A problem the run finds quotes what the user gave as a refusal does.
  const Result problem = tekmo({"run", "VORTA3", "--set", "CHEMID=" + longText, "--summary"});
  EXPECT_EQ(problem.status, 1);
  EXPECT_TRUE(contains(problem.err, "no global structure \"" + std::string(60, 'x') + "...\" (5000 bytes), "))
      << problem.err.substr(0, 300);
  EXPECT_LT(problem.err.size(), 400u);
}

TEST(TekmoRefusals, ArgumentsByTheUsualConventions) {
  // The tank's inputs and the fractions its sums leave are fixed: the run is square.
  const std::string good = writeFile("stdin_case.json", R"({"components": ["A", "B"], "set": {"SOLMODE": 0.5,
      "P.SPEC": "Fixed", "T.SPEC": "Fixed", "F_MAX.SPEC": "Fixed", "P_MIN.SPEC": "Fixed", "P_MAX.SPEC": "Fixed",
      "DEL_PL.SPEC": "Fixed", "DEL_PU.SPEC": "Fixed", "Z(\"B\").SPEC": "Fixed", "PVAP(1).Y(\"B\").SPEC": "Fixed"}})");
  const RefusalCase cases[] = {
      {withLibrary({"run", "TESTLIB", "--case", ""}), "--case needs the path of a case file"},
      {withLibrary({"run", "TESTLIB", "--case=", "--summary"}), "--case needs the path of a case file"},
      {withLibrary({"run", "TESTLIB", "--case", good, "--case", good}), "--case is given twice"},
      {withLibrary({"run", "TESTLIB", "--library", kLibrary}), "--library is given twice"},
      {withLibrary({"run", "TESTLIB", "--json=yes"}), "--json takes no value"},
      // A flag given again is a mistake, as a value given twice where one is taken.
      {withLibrary({"run", "TESTLIB", "--json", "--json"}), "--json is given twice"},
      {withLibrary({"properties", "TESTLIB", "--json", "--json"}), "--json is given twice"},
      {{"procedures", "--json", "--json"}, "--json is given twice"},
      {withLibrary({"run", "TESTLIB", "--case"}), "--case needs a value"},
      // A word too many, in one form for every command.
      {{"--version", "now"}, "--version takes no words: \"now\" is one word too many"},
      {withLibrary({"types", "extra"}), "types takes no words: \"extra\" is one word too many"},
      {withLibrary({"resources", "extra"}), "resources takes no words: \"extra\" is one word too many"},
      {{"procedures", "extra"}, "procedures takes no words: \"extra\" is one word too many"},
      {withLibrary({"properties", "TESTLIB", "X"}), "properties takes one TYPE: \"X\" is one word too many"},
      {withLibrary({"run", "TESTLIB", "X"}), "run takes one TYPE: \"X\" is one word too many"},
      {withLibrary({"scripts", "TESTLIB", "X"}), "scripts takes one TYPE: \"X\" is one word too many"},
      {withLibrary({"script", "TESTLIB", "Empty", "X"}),
       "script takes a TYPE and a NAME: \"X\" is one word too many"},
      {{"help", "run", "X"}, "help takes at most one COMMAND (or \"case\"): \"X\" is one word too many"},
      // The library belongs to a command; help reads none.
      {{"--library", kLibrary, "types"}, "--library is an option of a command and follows it"},
      {{"help", "--library", "x"}, "help takes no --library: its text holds for every model library"},
      {withLibrary({"run", "TESTLIB", "-x"}), "run: unknown option \"-x\""},
      {withLibrary({"run", "TESTLIB", "--case",
                    writeFile("unknown_option.json", R"({"componentOptions": {"NOSUCH": ["X"]}})")}),
       "unknown component-list option \"NOSUCH\": nothing in the run reads it"},
  };
  for (const auto& c : cases) expectRefused(c);
  // --option=VALUE and --option VALUE alike, everywhere.
  const Result spaced = tekmo(withLibrary({"run", "TESTLIB", "--case", good, "--set", "T.UPPER=400"}));
  const Result joined =
      tekmo({"run", "TESTLIB", "--case=" + good, "--set=T.UPPER=400", "--library=" + kLibrary});
  EXPECT_EQ(spaced.status, 0) << spaced.err;
  EXPECT_EQ(joined.out, spaced.out);
  EXPECT_EQ(tekmo({"resources", "--dump=#16/#1", "--library", kLibrary}).status,
            tekmo({"resources", "--dump", "#16/#1", "--library", kLibrary}).status);
  // --case - reads standard input.
  const Result piped =
      tekmo(withLibrary({"run", "TESTLIB", "--case", "-", "--set", "T.UPPER=400"}), "<" + quoted(good));
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, spaced.out);
  expectRefused(
      {withLibrary({"run", "TESTLIB", "--case", "-"}), "case file on standard input: not valid JSON"},
      "</dev/null");
  // The help says what the statuses mean.
  EXPECT_TRUE(contains(tekmo({"help"}).out, "Exit status: 0 done; 1 problems found by the checks"));
}

TEST(TekmoRefusals, MessagesThatSayWhatToDo) {
  const RefusalCase cases[] = {
      {withLibrary({"run", "TESTLIB", "--global", "SOLMODE=1"}),
       "unknown flowsheet global \"SOLMODE\": it is a property of TESTLIB: set it with --set SOLMODE=VALUE"},
      {withLibrary({"run", "TESTLIB", "--set", "IN_F.CONNECTION(\"S9\").F=1"}),
       "IN_F.CONNECTION(\"S9\") has no such element; IN_F.CONNECTION has no elements: it holds one element "
       "per stream connected to IN_F, so connect S9 to IN_F"},
      {withLibrary(
           {"run", "TESTLIB", "--case", writeFile("syntax.json", "{\n  \"set\": {\n    \"SOLMODE\": ,\n")}),
       "not valid JSON at line 3, column 16: unexpected ','"},
      {{"script", "VORTA3", "Nope"}, "VORTA3 has no script \"Nope\"; \"tekmo scripts VORTA3\" lists them"},
      // Not to a listing with nothing in it.
      {withLibrary({"script", "TESTLIB", "Nope"}),
       "TESTLIB has no scripts, nor has any type of the model library"},
  };
  for (const auto& c : cases) expectRefused(c);
}

// Asked for more than a machine has: refused in one line at once, not after minutes of work.
TEST(TekmoRefusals, InputBeyondWhatTheMachineHolds) {
  std::string many = "{\"set\": {";
  for (int i = 0; i < 100000; ++i) many += (i ? ", " : "") + std::string("\"K") + std::to_string(i) + "\": 1";
  std::string components = "A0", connections = "{\"connect\": {\"IN_F\": [\"S0\"";
  for (int i = 1; i < 10000; ++i) {
    components += ",A" + std::to_string(i);
    connections += ", \"S" + std::to_string(i) + "\"";
  }
  const RefusalCase cases[] = {
      {withLibrary({"run", "TESTLIB", "--case", writeFile("many_keys.json", many + "}}")}),
       "unknown property \"K0\" of TESTLIB"},
      {withLibrary({"run", "TESTLIB", "--case", writeFile("many_twice.json", many + ", \"K99999\": 2}}")}),
       "key \"K99999\" is given twice"},
      {{"run", "VORTA3", "--components", components}, "10000 components: at most 1000 are taken"},
      {{"run", "VORTA3", "--case", writeFile("many_connections.json", connections + "]}}")},
       "10000 connections: at most 1000 are taken"},
  };
  for (const auto& c : cases) expectRefused(c);
}

TEST(TekmoProperties, JsonGivesValuesOfTheirKinds) {
  const Result r = tekmo(withLibrary({"properties", "TESTLIB", "--json"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto list = nlohmann::json::parse(r.out);
  auto named = [&](const std::string& name) {
    for (const auto& p : list)
      if (p["name"] == name) return p;
    return nlohmann::json();
  };
  const auto phases = named("VALIDPHASES");
  EXPECT_EQ(phases["default"], "Vapor-Only");
  EXPECT_EQ(phases["valid"], nlohmann::json::parse(R"(["Liquid-Only", "Vapor-Liquid", "Vapor-Only"])"));
  const auto solmode = named("SOLMODE");
  EXPECT_TRUE(solmode["default"].is_number()) << solmode;
  EXPECT_EQ(solmode["lower"], -1e30);
  EXPECT_EQ(solmode["upper"], 1e30);
  EXPECT_TRUE(solmode["valid"].is_null());
  EXPECT_TRUE(named("IN_F")["default"].is_null());
  // Every default is a JSON value of its own kind, never the host's text for it.
  for (const auto& p : list)
    EXPECT_FALSE(p["default"].is_string() && p["default"].get<std::string>().rfind("{", 0) == 0) << p;
}

}  // namespace
