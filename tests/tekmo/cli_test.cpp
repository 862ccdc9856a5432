// tekmo as a user runs it, against the test library: the commands, their output, and bad input
// answered with one line on stderr and a non-zero exit.
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

TEST(Tekmo, HelpOfEveryCommand) {
  const Result top = tekmo({"--help"});
  EXPECT_EQ(top.status, 0);
  const char* commands[] = {"types", "properties", "run", "script", "scripts", "resources", "procedures"};
  for (const char* command : commands) EXPECT_TRUE(contains(top.out, command)) << command;
  for (const char* command : commands) {
    const Result r = tekmo({command, "--help"});
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_TRUE(contains(r.out, std::string("usage: tekmo ") + command)) << command << ": " << r.out;
    EXPECT_EQ(tekmo({"help", command}).out, r.out) << command;
  }
  const std::string run = tekmo({"help", "run"}).out;
  for (const char* part : {"--connect PORT=NAME", "Columns of --equations: POSITION NAME | GROUP | RESIDUAL",
                           "P_OUTPHASE(\"S1\")=Vapor"})
    EXPECT_TRUE(contains(run, part)) << part;
  const Result values = tekmo({"help", "case"});
  EXPECT_EQ(values.status, 0);
  for (const char* part : {"1\":4\"7\"", "\"globalStructures\"", "T.SPEC", "TESTLIB.so"})
    EXPECT_TRUE(contains(values.out, part)) << part;
  EXPECT_EQ(tekmo({"help", "help"}).out, top.out);  // help on help is the overview
  // tekmo alone asks what it can do: the overview, no refusal.
  const Result alone = tekmo({});
  EXPECT_EQ(alone.status, 0);
  EXPECT_EQ(alone.out, top.out);
  EXPECT_EQ(alone.err, "");
  EXPECT_EQ(tekmo({"--version"}).out.rfind("tekmo ", 0), 0u);
  const Result unknown = tekmo({"help", "frobnicate"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(contains(unknown.err, "no help on \"frobnicate\""));
}

TEST(Tekmo, ScriptsListTheNamesTheScriptCommandTakes) {
  const Result names = tekmo({"scripts", "VORTA3"});
  EXPECT_EQ(names.status, 0) << names.err;
  EXPECT_EQ(names.out.substr(0, 36), "Empty\n\nType definitions:\nComponents\n");
  EXPECT_TRUE(contains(names.out, "\nFireCalcs\n")) << names.out;
  EXPECT_FALSE(contains(names.out, "Baselib"));  // found, but no script text
  // A type without scripts says so in one line, pointing to what there is: the type definition the
  // reactor carries, else the types that have scripts. Listed, that is an answer (status 0); asked
  // for by name, a script that cannot be there (status 2).
  const std::string flash =
      "PROPS_FLASH2 has no scripts; \"tekmo script VORTA3 PROPS_FLASH2\" prints its type definition, "
      "\"tekmo scripts VORTA3\" lists the scripts of VORTA3\n";
  const std::string tank = "TESTLIB has no scripts, nor has any type of the model library\n";
  const struct {
    std::vector<std::string> words;
    int status;
    std::string out, err;
  } none[] = {
      {{"scripts", "PROPS_FLASH2"}, 0, flash, ""},
      {{"script", "PROPS_FLASH2", "X"}, 2, "", "tekmo: " + flash},
      {withLibrary({"scripts", "TESTLIB"}), 0, tank, ""},
      {withLibrary({"script", "TESTLIB", "X"}), 2, "", "tekmo: " + tank},
  };
  for (const auto& c : none) {
    const Result r = tekmo(c.words);
    EXPECT_EQ(r.status, c.status) << c.words[0] << " " << c.words[1];
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
  // The definition it points to is there.
  EXPECT_EQ(tekmo({"script", "VORTA3", "PROPS_FLASH2"}).status, 0);
}

TEST(Tekmo, TypesAndPropertiesOfTheTestLibrary) {
  const Result types = tekmo(withLibrary({"types"}));
  EXPECT_EQ(types.status, 0) << types.err;
  EXPECT_EQ(types.out.substr(0, 8), "TESTLIB\n");
  EXPECT_TRUE(contains(types.out, "MISMATCH\n"));
  EXPECT_EQ(tekmo({"types"}, "TEKMO_LIBRARY=" + quoted(kLibrary)).out, types.out);

  const Result props = tekmo(withLibrary({"properties", "TESTLIB"}));
  EXPECT_EQ(props.status, 0) << props.err;
  EXPECT_TRUE(contains(props.out,
                       "1 VALIDPHASES testlib::Phases - \"Valid phases\" = \"Vapor-Only\" valid "
                       "{\"Liquid-Only\", \"Vapor-Liquid\", \"Vapor-Only\"}\n"));
  EXPECT_TRUE(contains(props.out, "2 SOLMODE QZ_REALPARAMETER - (none) = 0.0 -1e+30..1e+30\n"));
  EXPECT_TRUE(contains(props.out, "19 IN_F testlib::Multiport in \"Feed\"\n"));

  const Result json = tekmo(withLibrary({"properties", "PROPS", "--json"}));
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_TRUE(contains(json.out, "\"name\": \"Y\""));
  EXPECT_TRUE(contains(json.out, "\"description\": \"Mole fractions\",\n    \"default\": null"));
  EXPECT_TRUE(contains(json.out, "\"default\": 0.0,\n    \"lower\": -1e+30,"));
  // The direction in the words of the text.
  const Result tank = tekmo(withLibrary({"properties", "TESTLIB", "--json"}));
  EXPECT_TRUE(contains(tank.out,
                       "\"name\": \"IN_F\",\n    \"class\": \"testlib::Multiport\",\n    "
                       "\"direction\": \"in\""))
      << tank.out;
}

// An option's default and valid values are those a run without settings works with: the reactor's
// assignments give the phase cases and turn disengagement off.
TEST(Tekmo, PropertiesAsARunWithoutSettingsLeavesThem) {
  const Result r = tekmo({"properties", "VORTA3"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out,
                       "VALIDPHASES QZ_COMPONENTS - \"Phase type\" = \"Vapor-Liquid\" valid "
                       "{\"Liquid-FreeWater\", \"Liquid-Liquid\", \"Liquid-Only\", \"Vapor-Liquid\", "
                       "\"Vapor-Liquid-FreeWater\", \"Vapor-Liquid-Liquid\", \"Vapor-Only\"}\n"))
      << r.out.substr(0, 300);
  EXPECT_TRUE(contains(r.out, "DISENGSWT QZ_YESNO - \"Consider disengagement?\" = \"No\" valid"));
  const Result json = tekmo({"properties", "VORTA3", "--json"});
  EXPECT_TRUE(contains(json.out, "\"direction\": \"out\""));
  EXPECT_FALSE(contains(json.out, "\"direction\": 8"));
  // A type of no properties says so rather than printing nothing.
  const Result none = tekmo({"properties", "EQUILRXNPARAM"});
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.out, "EQUILRXNPARAM registers no properties\n");
  EXPECT_EQ(tekmo({"properties", "EQUILRXNPARAM", "--json"}).out, "[]\n");
}

// What the assignments print names every target as the user would: a connection's own values under
// its port and connection, and an assignment another took precedence over names that one.
TEST(Tekmo, AssignmentsNamedInTheUsersWords) {
  const Result tank =
      tekmo(squareTank({"run", "TESTLIB", "--components", "A", "--connect", "IN_F=S1", "--assignments"}));
  EXPECT_EQ(tank.status, 0) << tank.err;
  EXPECT_TRUE(contains(tank.out, "(user): IN_F.ConnectionSet = {\"S1\"} (accepted)\n")) << tank.out;
  EXPECT_TRUE(contains(tank.out, "(user): IN_F.CONNECTION(\"S1\").IsConnected = true (accepted)\n"));
  EXPECT_FALSE(contains(tank.out, "(unregistered)"));

  const Result reactor = tekmo({"run", "VORTA3", "--connect", "OUT_P=S1", "--assignments"});
  EXPECT_TRUE(contains(reactor.out,
                       "OUT_P.CONNECTION(\"S1\"): F.LOWER = -1e+08 (overridden by statement 486 "
                       "of (root), statement 5)\n"))
      << reactor.err;
  EXPECT_FALSE(contains(reactor.out, "larger a"));
  const Result json = tekmo({"run", "VORTA3", "--connect", "OUT_P=S1", "--json"});
  EXPECT_TRUE(contains(json.out, "\"outcome\": \"overridden by statement 486 of (root)\""));
  EXPECT_FALSE(contains(json.out, "(unregistered)"));
}

TEST(Tekmo, RunStatesTheEquationsOfEveryObject) {
  const Result r = tekmo(
      squareTank({"run", "TESTLIB", "--components", "A,B", "--connect", "IN_F=S1", "--set", "SOLMODE=0.5"},
                 {"Z(\"B\")", "PVAP(1).Y(\"B\")"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_TRUE(contains(r.out, "TESTLIB: 4 objects, 8 equations, 0 problems (4 passes of assignments)\n"));
  EXPECT_TRUE(contains(r.out, "0 QZ_Eqn1 | 176 | PVAP(1).T - T\n"));
  EXPECT_TRUE(contains(r.out, "1 QZ_Eqn185 | 286 | F_IN - sum[IN_F.CONNECTION(\"S1\").F]\n"));
  EXPECT_TRUE(contains(r.out, "2 QZ_Eqn199 | 287 | -1.0 + sum[Z(\"A\"), Z(\"B\")]\n"));
  EXPECT_TRUE(contains(r.out, "== equations of PVAP(1) "));
  EXPECT_TRUE(contains(r.out, "0 SumY | 1 | -1.0 + sum[Y(\"A\"), Y(\"B\")]\n"));
  EXPECT_FALSE(contains(r.out, "== registration"));

  const Result reg =
      tekmo(squareTank({"run", "TESTLIB", "--components", "A", "--registration", "--assignments"}));
  EXPECT_EQ(reg.status, 0) << reg.err;
  EXPECT_TRUE(contains(reg.out, "176 | PVAP(1).T, T\n"));
  EXPECT_TRUE(contains(reg.out, "(root): QZ_PVAP_SET1 = {1} (index set, pass 1, statement 2)\n"));
  EXPECT_FALSE(contains(reg.out, "QZ_Eqn1 |"));
}

TEST(Tekmo, RunAsJson) {
  const Result r = tekmo(squareTank({"run", "TESTLIB", "--json", "--components", "A"}));
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* part :
       {"\"path\": \"PVAP(1)\"", "\"equationCount\": 7", "\"name\": \"QZ_Eqn449\"",
        "\"residual\": \"$QCUM + QCUM\"", "\"offset\": 297", "\"problems\": []", "\"PVAP(1).T\""})
    EXPECT_TRUE(contains(r.out, part)) << part;
}

TEST(Tekmo, ProblemsFoundByTheChecksFailTheRun) {
  const Result r = tekmo(withLibrary({"run", "MISMATCH"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.err, "tekmo: problem: (root): "));
  EXPECT_TRUE(contains(r.err, "registered [T], stated [T, P]"));
  EXPECT_TRUE(contains(r.out, "3 problems"));
}

TEST(Tekmo, CaseFileHoldsTheSameSettings) {
  const std::string good = writeFile("good_case.json", R"({
    "components": ["A", "B"],
    "set": {"SOLMODE": 0.5, "VALIDPHASES": "Vapor-Only", "IN_F.CONNECTION(\"S2\").F": 2,
            "P.SPEC": "Fixed", "T.SPEC": "Fixed", "F_MAX.SPEC": "Fixed", "P_MIN.SPEC": "Fixed",
            "P_MAX.SPEC": "Fixed", "DEL_PL.SPEC": "Fixed", "DEL_PU.SPEC": "Fixed", "Z(\"B\").SPEC": "Fixed"},
    "connect": {"IN_F": ["S1", "S2"]}
  })");
  // The vapour element's fraction is fixed on the command line, where the element stands: the run
  // below takes the element away.
  const std::string vapour = "PVAP(1).Y(\"B\").SPEC=Fixed";
  const Result fromFile =
      tekmo(withLibrary({"run", "TESTLIB", "--case", good, "--set", vapour, "--equations"}));
  const Result fromFlags = tekmo(squareTank(
      {"run", "TESTLIB", "--components", "A,B", "--set", "SOLMODE=0.5", "--set",
       "IN_F.CONNECTION(\"S2\").F=2", "--connect", "IN_F=S1", "--connect", "IN_F=S2", "--equations"},
      {"Z(\"B\")", "PVAP(1).Y(\"B\")"}));
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, fromFlags.out);
  EXPECT_TRUE(contains(fromFile.out, "IN_F.CONNECTION(\"S2\").F"));
  // The command line adds to the file: its value comes later and wins.
  const Result both =
      tekmo(withLibrary({"run", "TESTLIB", "--case", good, "--set", "VALIDPHASES=Liquid-Only"}));
  EXPECT_EQ(both.status, 0) << both.err;
  EXPECT_FALSE(contains(both.out, "QZ_Eqn1 |"));
}

// Every procedure class of the model library, the reactor's first, each once with its row's columns.
TEST(Tekmo, ProceduresListsEveryClass) {
  const Result r = tekmo({"procedures", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 108u);
  EXPECT_EQ(list.front()["class"], "QZProc_PCHAIRX");
  std::set<std::string> names;
  for (const auto& row : list) EXPECT_TRUE(names.insert(row["class"].get<std::string>()).second) << row;
  const auto phaseFactor = std::find_if(list.begin(), list.end(),
                                        [](const auto& row) { return row["class"] == "QZProc_PPHASEFAC"; });
  ASSERT_NE(phaseFactor, list.end());
  EXPECT_EQ(*phaseFactor, nlohmann::json::parse(R"({"class": "QZProc_PPHASEFAC", "routine": "VX55IF_spphasef",
      "library": "Runvex", "inputs": 2, "outputs": 1, "dimensions": 0, "level": 1, "hooks": "derivatives",
      "mode": 20, "arguments": "r* r* ; r"})"));

  const Result table = tekmo({"procedures"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 109);  // a heading and 108 classes
  EXPECT_TRUE(contains(table.out, "QZProc_PLLEKC_PAR"));
  EXPECT_TRUE(contains(table.out, "VX55IF_spykx_murphreeD"));
  EXPECT_TRUE(contains(table.out, "TEKMO13_spPow"));
}

// The test library's bytes with its dynamic symbol table moved to offset at, or cut after size bytes.
std::string damagedLibrary(const std::string& name, uint64_t symbolsAt, size_t size = std::string::npos) {
  std::ifstream in(kLibrary, std::ios::binary);
  std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Elf64_Ehdr header;
  std::memcpy(&header, image.data(), sizeof header);
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    char* at = image.data() + header.e_shoff + uint64_t{i} * header.e_shentsize;
    Elf64_Shdr section;
    std::memcpy(&section, at, sizeof section);
    if (section.sh_type != SHT_DYNSYM) continue;
    if (symbolsAt) section.sh_offset = symbolsAt;
    std::memcpy(at, &section, sizeof section);
  }
  return writeFile(name, image.substr(0, size));
}

// A library file is read by parts, as far as its headers point: a header pointing past its end is
// refused, not read past.
TEST(Tekmo, DamagedLibrariesAreRefused) {
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {damagedLibrary("empty.so", 0, 0), "not a 64-bit ELF library"},
      {damagedLibrary("header_only.so", 0, sizeof(Elf64_Ehdr)), "a program header lies past its end"},
      {damagedLibrary("symbols_past_the_end.so", uint64_t{1} << 40), "bad symbol table"},
      // The table begins inside the file and its last entries lie beyond it.
      {damagedLibrary("symbols_run_past_the_end.so", std::filesystem::file_size(kLibrary) - 8),
       "bad symbol table"},
  };
  for (const auto& c : cases) {
    const Result r = tekmo({"types", "--library", c.path});
    EXPECT_EQ(r.status, 2) << c.path;
    EXPECT_TRUE(contains(r.err, c.message)) << c.path << ": " << r.err;
  }
  const Result intact = tekmo({"types", "--library", damagedLibrary("intact.so", 0)});
  EXPECT_EQ(intact.status, 0) << intact.err;
  // The same factories as the original (the main type is named after the file).
  EXPECT_TRUE(contains(intact.out, "\nMISMATCH\nPROPS\n")) << intact.out;
}

// The main type is named after the library's file, which may not take another type's name.
TEST(Tekmo, TheMainTypeIsNamedAfterTheFile) {
  const std::string dir = testing::TempDir() + "/" + std::to_string(getpid()) + "_main_type";
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(kLibrary, dir + "/TANK.so", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(kLibrary, dir + "/props.so", std::filesystem::copy_options::overwrite_existing);
  const Result tank = tekmo({"types", "--library", dir + "/TANK.so"});
  EXPECT_EQ(tank.out.substr(0, 5), "TANK\n") << tank.err;
  const Result props = tekmo({"run", "PROPS", "--library", dir + "/props.so"});
  EXPECT_EQ(props.status, 2);
  EXPECT_TRUE(contains(props.err,
                       "its main type is named after the file, and \"props\" is the name of another "
                       "of its types: name the file after the main type"))
      << props.err;
  // The name a file gives is a name as the user's are, or the library is refused, the name shown
  // escaped: it once ran, and was printed raw, whatever it held.
  const struct {
    std::string file, why;
  } badNames[] = {
      {"A\nB.so", "and its type name \"A\\nB\" holds a control character"},
      {"E\x1b[31mX.so", "and its type name \"E\\x1b[31mX\" holds a control character"},
      {"A\"B.so", "and its type name \"A\\\"B\" holds a double quote"},
      {"\xff.so", "and its type name \"\\xff\" is not UTF-8 text"},
      {".so", "whose name gives none before its first dot"},
  };
  for (const auto& c : badNames) {
    std::filesystem::copy_file(kLibrary, dir + "/" + c.file,
                               std::filesystem::copy_options::overwrite_existing);
    for (const std::vector<std::string>& words : {std::vector<std::string>{"types"}, {"run", "A"}}) {
      const Result r = tekmo(words + std::vector<std::string>{"--library", dir + "/" + c.file});
      EXPECT_EQ(r.status, 2) << c.why;
      EXPECT_EQ(r.out, "") << c.why;
      EXPECT_TRUE(contains(r.err, "its main type is named after the file, " + c.why + ": rename the file"))
          << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_FALSE(contains(r.err, "\x1b")) << r.err;
    }
  }
}

TEST(Tekmo, BadInputGivesOneLineAndANonZeroExit) {
  const std::string malformed = writeFile("malformed_case.json", "{\"set\": {\"SOLMODE\": }");
  const std::string unknownKey = writeFile("unknown_key_case.json", "{\"sett\": {}}");
  const std::string text = writeFile("not_a_library.so", "text");
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  const Case cases[] = {
      {withLibrary({"run", "NOSUCHTYPE"}), "tekmo: unknown type \"NOSUCHTYPE\"; the library exports TESTLIB"},
      {withLibrary({"properties", "NOSUCHTYPE"}), "tekmo: unknown type \"NOSUCHTYPE\""},
      {withLibrary({"run", "TESTLIB", "--set", "NOPE=1"}), "tekmo: unknown property \"NOPE\""},
      {withLibrary({"run", "TESTLIB", "--set", "SOLMODE"}),
       "tekmo: malformed --set \"SOLMODE\": expected NAME=VALUE"},
      {withLibrary({"run", "TESTLIB", "--set", "=1"}), "tekmo: malformed --set \"=1\""},
      {withLibrary({"run", "TESTLIB", "--set"}), "tekmo: --set needs a value"},
      {withLibrary({"run", "TESTLIB", "--connect", "OUT=S1"}), "tekmo: unknown port \"OUT\""},
      {withLibrary({"run", "TESTLIB", "--set", "VALIDPHASES=Gas"}),
       "tekmo: VALIDPHASES: \"Gas\" is not a valid value; valid values are \"Liquid-Only\", "
       "\"Vapor-Liquid\", "
       "\"Vapor-Only\""},
      {withLibrary({"run", "TESTLIB", "--case", "/nonexistent/case.json"}),
       "tekmo: case file \"/nonexistent/case.json\": cannot be read: No such file or directory"},
      // A relative path says where it was looked for.
      {withLibrary({"run", "TESTLIB", "--case", "no_such_case.json"}),
       "tekmo: case file \"no_such_case.json\": cannot be read (tried \"" +
           (std::filesystem::current_path() / "no_such_case.json").string() +
           "\"): No such file or directory"},
      {withLibrary({"run", "TESTLIB", "--case", malformed}), "not valid JSON"},
      {withLibrary({"run", "TESTLIB", "--case", unknownKey}), "unknown key \"sett\""},
      {{"types", "--library", "/nonexistent/VORTA3.so"},
       "tekmo: cannot load the model library \"/nonexistent/VORTA3.so\": cannot be read: No such file"},
      {{"run", "X", "--library", text}, "not a 64-bit ELF library"},
      {withLibrary({"run"}), "tekmo: run needs a TYPE"},
      {withLibrary({"run", "TESTLIB", "--fast"}), "tekmo: run: unknown option \"--fast\""},
      {withLibrary({"script", "TESTLIB", "Empty"}), "tekmo: TESTLIB has no scripts"},
      {{"procedures", "--fast"},
       "tekmo: procedures: unknown option \"--fast\"; run \"tekmo help procedures\""},
      {{"frobnicate"}, "tekmo: unknown command \"frobnicate\""},
  };
  for (const auto& c : cases) {
    const Result r = tekmo(c.words);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_TRUE(r.out.empty()) << c.message << ": " << r.out;
    EXPECT_TRUE(contains(r.err, c.message)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
