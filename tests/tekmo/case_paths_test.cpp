// Paths and names as the user gives them: a path in a message is whole wherever the command runs, a
// case file may come through a pipe, a property is given once whatever its spelling, and a global
// structure is named so that a path reaches it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/text.h"
#include "tests/tekmo/run_tekmo.h"

namespace {

using tekmotest::contains;
using tekmotest::quoted;
using tekmotest::Result;
using tekmotest::writeFile;

using tekmotest::tekmo;  // not the host's namespace of that name

using tekmotest::kPowerLaw;

TEST(TekmoCasePaths, ARefusalFromADeepFolderShowsTheWholePathTried) {
  const std::filesystem::path top =
      std::filesystem::path(testing::TempDir()) / ("deep_" + std::to_string(getpid()));
  std::filesystem::path deep = top;
  for (int i = 0; i < 6; ++i) deep /= std::string(40, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  deep = std::filesystem::canonical(deep);  // as the working folder reads
  ASSERT_GT(deep.string().size(), 200u);
  const Result r =
      tekmo({"run", "VORTA3", "--case", "no_such_case.json"}, "cd " + quoted(deep.string()) + " &&");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tekmo: case file \"no_such_case.json\": cannot be read (tried \"" + deep.string() +
                       "/no_such_case.json\"): No such file or directory\n");
  std::filesystem::remove_all(top);
}

TEST(TekmoCasePaths, APathPastThePlatformLimitIsCutInTheMiddleKeepingItsName) {
  const std::string path = "/" + std::string(5000, 'd') + "/case.json";
  const std::string shown = ::tekmo::shownPath(path);
  EXPECT_EQ(shown.substr(0, 2), "\"/");
  const std::string end = ".../case.json\" (" + std::to_string(path.size()) + " bytes)";
  ASSERT_GT(shown.size(), end.size());
  EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
  EXPECT_LE(shown.size(), ::tekmo::kShownPathLength + 40);
  EXPECT_EQ(::tekmo::shownPath("/a/b\n.json"), "\"/a/b\\n.json\"");
}

TEST(TekmoCasePaths, ACaseFileThroughAPipeIsReadAsStandardInputIs) {
  const Result fromStdin =
      tekmo({"run", "VORTA3", "--case", "-", "--summary"}, "cat " + quoted(kPowerLaw) + " |");
  const Result fromPipe =
      tekmo({"run", "VORTA3", "--case", "/dev/stdin", "--summary"}, "cat " + quoted(kPowerLaw) + " |");
  ASSERT_EQ(fromStdin.status, 0) << fromStdin.err;
  EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
  EXPECT_EQ(fromPipe.out, fromStdin.out);
  // A named pipe holding something else is refused for what it holds, naming the pipe.
  const std::string fifo = testing::TempDir() + "/case_fifo_" + std::to_string(getpid());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const Result bad =
      tekmo({"run", "VORTA3", "--case", fifo, "--summary"}, "(echo '[1]' >" + quoted(fifo) + " &) ;");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "tekmo: case file \"" + fifo +
                         "\": must hold one JSON object: it begins with \"[\", not \"{\"\n");
  std::remove(fifo.c_str());
}

// The limit the manual and "tekmo help case" give, from a file (refused before it is read) and from
// standard input (refused as it passes the limit); a file at the limit is read.
TEST(TekmoCasePaths, ACaseFilePastItsLimitIsRefused) {
  const std::string past = writeFile("past_the_limit.json", ""), at = writeFile("at_the_limit.json", "{}");
  std::filesystem::resize_file(past, (uint64_t{64} << 20) + 1);  // sparse: no disk taken
  std::filesystem::resize_file(at, uint64_t{64} << 20);          // "{}" and NUL bytes
  const struct {
    std::vector<std::string> words;
    std::string env, err;
  } cases[] = {
      {{"run", "VORTA3", "--case", past}, "", "tekmo: case file \"" + past + "\": is larger than 64 MiB\n"},
      {{"run", "VORTA3", "--case", "-"},
       "<" + quoted(past),
       "tekmo: case file on standard input: is larger than 64 MiB\n"},
      {{"run", "VORTA3", "--case", at},
       "",
       "tekmo: case file \"" + at + "\": holds a NUL byte at line 1, column 3"},
  };
  for (const auto& c : cases) {
    const Result r = tekmo(c.words, c.env);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
  }
  EXPECT_TRUE(contains(tekmo({"help", "case"}).out, "one JSON object, in at most 64 MiB"));
  std::remove(past.c_str());
  std::remove(at.c_str());
}

TEST(TekmoCasePaths, APropertyUnderTwoSpellingsIsGivenTwice) {
  const std::pair<std::string, std::string> cases[] = {
      {R"J({"set": {"T": 300, "t ": 310}})J", "key \"t \" is given twice, as \"T\" before"},
      {R"J({"globalStructures": [{"name": "CFG1", "type": "KOBRXNCFG", "set":
          {"RXNPARAM(\"E\").PRE_EXP": 1, "rxnparam( \"e\" ).pre_exp": 2}}]})J",
       "key \"rxnparam( \\\"e\\\" ).pre_exp\" is given twice, as \"RXNPARAM(\\\"E\\\").PRE_EXP\" before"},
      {R"J({"globals": {"EPS": 1, "eps": 2}})J", "key \"eps\" is given twice"},
  };
  for (const auto& [text, message] : cases) {
    const Result r = tekmo({"run", "VORTA3", "--case", writeFile("spellings.json", text)});
    EXPECT_EQ(r.status, 2) << text;
    EXPECT_TRUE(contains(r.err, message)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // Blanks inside a text index are the user's own: those name two elements.
  const Result apart =
      tekmo({"run", "VORTA3", "--case",
             writeFile("apart.json",
                       R"J({"set": {"P_OUTPHASE(\"S 1\")": "Vapor", "P_OUTPHASE(\"S1\")": "Vapor"}})J")});
  EXPECT_FALSE(contains(apart.err, "given twice")) << apart.err;
}

TEST(TekmoCasePaths, AMemberOfAStructureTheRunLacksListsTheRunsStructures) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--case", kPowerLaw, "--set", "CFG9.RXNSET=R1\""},
       "tekmo: unknown property \"CFG9\" of VORTA3, and no global structure of the run has that name: the "
       "run's global structures are \"CFG1\"\n"},
      {{"--set", "CFG9.RXNSET=R1\""},
       "tekmo: unknown property \"CFG9\" of VORTA3, and the run has no global structures\n"},
      {{"--set", "CFG9=1"}, "tekmo: unknown property \"CFG9\" of VORTA3\n"},
  };
  for (const auto& [words, message] : cases) {
    std::vector<std::string> all{"run", "VORTA3"};
    all.insert(all.end(), words.begin(), words.end());
    const Result r = tekmo(all);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, message);
  }
}

TEST(TekmoCasePaths, AStructureNameNoPathCanSpellIsRefusedWhereItIsGiven) {
  for (const std::string name : {"R-1", "CFG 1",
                                 "R\xc3\xa9"
                                 "ac",
                                 "CFG.1", "1CFG", "CFG(1)"}) {
    const Result r = tekmo({"run", "VORTA3", "--case",
                            writeFile("names.json", R"J({"globalStructures": [{"name": ")J" + name +
                                                        R"J(", "type": "KOBRXNCFG"}]})J")});
    EXPECT_EQ(r.status, 2) << name;
    EXPECT_EQ(r.err, "tekmo: global structure " + ::tekmo::shown(name) +
                         ": a global structure's name is a plain name, ASCII letters, digits and underscores "
                         "that starts with a letter or underscore (or such names joined by dots), so that a "
                         "path can name it\n");
  }
  const Result plain =
      tekmo({"run", "VORTA3", "--case",
             writeFile("plain.json", R"J({"globalStructures": [{"name": "_R_1", "type": "KOBRXNCFG"}]})J"),
             "--summary"});
  EXPECT_NE(plain.status, 2) << plain.err;
  // Plain names joined by dots, as the reactor names the chemistry of its true components, are
  // reached by the whole name.
  const std::string dotted =
      writeFile("dotted.json", R"J({"globalStructures": [{"name": "Two.Parts", "type": "KOBRXNCFG"}]})J");
  const Result reached =
      tekmo({"run", "VORTA3", "--case", dotted, "--set", "two.parts.PROPOPTION=Bogus", "--summary"});
  EXPECT_EQ(reached.status, 2);
  EXPECT_EQ(
      reached.err,
      "tekmo: global structure \"Two.Parts\": PROPOPTION: \"Bogus\" is not a valid value; valid values are "
      "\"Rigorous\", \"Simple\"\n");
  EXPECT_EQ(
      tekmo({"run", "VORTA3", "--case", dotted, "--set", "Two.Parts.PROPOPTION=Simple", "--summary"}).status,
      0);
}

}  // namespace
