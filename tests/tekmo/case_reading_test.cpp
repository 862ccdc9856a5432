// A case file as it is read: whatever it holds, it is refused at the token that makes it no case, in
// one line naming the place, or read within the run's memory budget; no file ends tekmo by a signal.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tekmo/run_tekmo.h"
#include "tools/tekmo/case_file.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

// Lists or objects nested depth deep: [[[...]]] or {"a": {"a": ... {}}}.
std::string nested(bool lists, size_t depth) {
  std::string out;
  out.reserve(depth * 7);
  for (size_t i = 1; i < depth; ++i) out += lists ? "[" : "{\"a\": ";
  out += lists ? "[]" : "{}";
  out.append(depth - 1, lists ? ']' : '}');
  return out;
}

// A deep value as the value of each key of a case, the key first, in the middle and last of its
// object: refused where the case takes no such value, at that bracket (the value's first, or the one
// inside it where a list or an object of the case holds a text), naming the path.
TEST(TekmoCaseReading, DeepValuesUnderEveryKeyAreRefusedInOneLineAtTheirPlace) {
  const struct {
    std::string key;
    bool inStructure;  // a key of a global structure
    size_t listsAt;    // the bracket refused of deep lists, from the value's first
    std::string lists;
    size_t objectsAt;  // of deep objects, the first, or the one after {"a":
    std::string objects;
  } keys[] = {
      {"components", false, 1, "an element of components must be a text, a number or true/false, not a list",
       0, "\"components\" must be a list, not an object"},
      {"componentOptions", false, 0, "\"componentOptions\" must be an object, not a list", 6,
       "componentOptions.\"a\" must be a text, a number or true/false, or a list of them, not an object"},
      {"set", false, 0, "\"set\" must be an object, not a list", 6,
       "set.\"a\" must be a text, a number or true/false, not an object"},
      {"globals", false, 0, "\"globals\" must be an object, not a list", 6,
       "globals.\"a\" must be a text, a number or true/false, not an object"},
      {"globalStructures", false, 1,
       "every global structure needs a \"name\" and a \"type\": globalStructures[1] is a list", 0,
       "\"globalStructures\" must be a list, not an object"},
      {"connect", false, 0, "\"connect\" must be an object, not a list", 6,
       "connect.\"a\" must be a text, a number or true/false, or a list of them, not an object"},
      {"name", true, 0, "globalStructures[1].name must be a text, not a list", 0,
       "globalStructures[1].name must be a text, not an object"},
      {"type", true, 0, "globalStructures[1].type must be a text, not a list", 0,
       "globalStructures[1].type must be a text, not an object"},
      {"set", true, 0, "\"globalStructures.set\" must be an object, not a list", 6,
       "globalStructures[1].set.\"a\" must be a text, a number or true/false, not an object"},
      {"components", true, 1,
       "an element of globalStructures[1].components must be a text, a number or true/false, not a list", 0,
       "\"globalStructures.components\" must be a list, not an object"},
  };
  const std::vector<std::string> caseMembers = {"\"components\": [\"A\"]", "\"set\": {\"T\": 300}",
                                                "\"connect\": {\"IN_F\": \"S1\"}",
                                                "\"globals\": {\"EPS\": 1}"};
  const std::vector<std::string> structureMembers = {"\"name\": \"R1\"", "\"type\": \"KOBRXNCFG\"",
                                                     "\"set\": {\"NRXN\": 1}"};
  const std::string file = testing::TempDir() + "/deep_" + std::to_string(getpid()) + ".json";
  for (const size_t depth : {size_t{50000}, size_t{1000000}})
    for (const bool lists : {true, false}) {
      const std::string deep = nested(lists, depth);
      for (const auto& k : keys)
        for (int at = 0; at < 3; ++at) {  // first, in the middle, last
          // Two other members of the key's object, the deep one among them.
          std::vector<std::string> members;
          for (const std::string& m : k.inStructure ? structureMembers : caseMembers)
            if (m.rfind("\"" + k.key + "\"", 0) != 0 && members.size() < 2) members.push_back(m);
          members.insert(members.begin() + at, "\"" + k.key + "\": \x01");
          std::string object = "{";
          for (size_t i = 0; i < members.size(); ++i) object += (i ? ", " : "") + members[i];
          object += "}";
          const std::string text = k.inStructure ? "{\"components\": [\"A\"], \"globalStructures\": [" +
                                                       object + "], \"set\": {\"T\": 1}}"
                                                 : object;
          const size_t value = text.find('\x01');
          const std::string whole = text.substr(0, value) + deep + text.substr(value + 1);
          std::ofstream(file, std::ios::binary) << whole;
          const size_t column = value + 1 + (lists ? k.listsAt : k.objectsAt);
          const std::string what = k.key + (k.inStructure ? " of a structure" : "") +
                                   (lists ? ", lists " : ", objects ") + std::to_string(depth) +
                                   " deep, member " + std::to_string(at + 1);
          const Result r = tekmo({"run", "VORTA3", "--case", file});
          EXPECT_EQ(r.status, 2) << what << ": " << r.err;
          EXPECT_TRUE(r.out.empty()) << what;
          EXPECT_EQ(r.err, "tekmo: case file \"" + file + "\": at line 1, column " + std::to_string(column) +
                               ": " + (lists ? k.lists : k.objects) + "\n")
              << what;
        }
    }
  // A key no case has is refused as it is read, before its value.
  for (const bool lists : {true, false}) {
    std::ofstream(file, std::ios::binary)
        << "{\"components\": [\"A\"],\n  \"x\": " << nested(lists, 1000000) << ", \"set\": {\"T\": 1}}";
    const Result r = tekmo({"run", "VORTA3", "--case", file});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err, "tekmo: case file \"" + file + "\": at line 2, column 3: unknown key \"x\"\n");
  }
  std::remove(file.c_str());
}

// A file is read a block at a time, as a pipe is: a character, a token or a place that spans two
// blocks reads as it does whole, from the file and from standard input alike.
TEST(TekmoCaseReading, WhatSpansTwoBlocksOfTheReadingReadsAsItDoesWhole) {
  const size_t block = size_t{64} << 10;
  const struct {
    std::string text;  // after blanks that bring its first byte near the end of a block
    std::string err;
  } cases[] = {
      {"\xC3\xA9{}", "must hold one JSON object: it begins with \"\xC3\xA9\", not \"{\""},
      {"\xEF\xBB\xBF{\"x\": 1}", "must hold one JSON object: it begins with \"\xEF\xBB\xBF\""},
      {"{\"set\": {\"T\": \"\xC3\xA9\", \"x\": [1]}}", "at line 2, column 25: set.\"x\" must be a text"},
      {"{\"components\": [\"A\"], \"set\": {\"T\": 1}, \"y\": 1}", "at line 2, column 40: unknown key \"y\""},
      {"{\"set\": {\"T\": 12 13}}", "not valid JSON at line 2, column 19: unexpected number literal"},
  };
  for (const auto& c : cases)
    for (size_t before = 1; before <= 12; ++before) {
      // A line of blanks, and the text on the next, its first byte before bytes from a block's end.
      const std::string text = std::string(block - before - 1, ' ') + "\n" + c.text;
      const std::string file = writeFile("spanning.json", text);
      const Result fromFile = tekmo({"run", "VORTA3", "--case", file});
      const Result piped = tekmo({"run", "VORTA3", "--case", "-"}, "<" + quoted(file));
      EXPECT_EQ(fromFile.status, 2) << c.text << " " << before;
      EXPECT_TRUE(contains(fromFile.err, c.err)) << c.text << " " << before << ": " << fromFile.err;
      EXPECT_EQ(piped.err,
                "tekmo: case file on standard input" + fromFile.err.substr(fromFile.err.find("\": ") + 1))
          << before;
    }
}

// A case file near the 64 MiB limit is read within the memory budget: a value past what the budget
// holds stops the reading in the budget's one line, and a file that is no case is refused by its own,
// from a file or a pipe alike; the run never holds more than its budget, or than tekmo holds as it
// starts where that is more.
TEST(TekmoCaseReading, ACaseFileNearTheLimitIsReadWithinTheMemoryBudget) {
  const std::string peakFile = testing::TempDir() + "/case_peak_" + std::to_string(getpid()) + ".txt";
  const auto run = [&](const std::vector<std::string>& words, const std::string& input) {
    std::remove(peakFile.c_str());
    const Result r =
        tekmo(words, "exec " + quoted(kBin + "/peak_memory") + " " + quoted(peakFile) + " " + input);
    long peakKb = 0;
    std::istringstream(testsupport::slurp(peakFile)) >> peakKb;
    return std::make_pair(r, peakKb);
  };
  const auto [atStart, startKb] = run({"run", "VORTA3", "--memory-budget", "1"}, "");
  ASSERT_EQ(atStart.status, 2) << atStart.err;
  ASSERT_GT(startKb, 0);

  const size_t size = (size_t{64} << 20) - 64;
  const auto filled = [&](const std::string& head, const std::string& item, const std::string& tail) {
    std::string text = head;
    text.reserve(size);
    while (text.size() + item.size() + tail.size() < size) text += item;
    if (item.back() == ',') text.pop_back();
    return text + tail;
  };
  std::string settings = "{\"set\": {";
  for (int i = 0; settings.size() < size - 32; ++i) settings += "\"K" + std::to_string(i) + "\": 1, ";
  settings.erase(settings.size() - 2);
  settings += "}}";
  const std::string budgetLine =
      "tekmo: the run passed the 60 MB it may hold while reading the case file: give --memory-budget more\n";
  const struct {
    std::string name, text;
    std::string line;  // the whole line, or a part of it for a refusal
    bool piped;
  } cases[] = {
      {"one text", filled("{\"set\": {\"T\": \"", "a", "\"}}"), budgetLine, false},
      {"one number", filled("{\"set\": {\"T\": 1", "2", "}}"), budgetLine, false},
      {"millions of settings", settings, budgetLine, false},
      {"millions of components", filled("{\"components\": [", "\"A\",", "]}"), budgetLine, true},
      {"blanks", filled("{", " ", "}"), budgetLine, false},
      {"zeros in a list", filled("{\"set\": {\"T\": [", "0,", "]}}"),
       "at line 1, column 15: set.\"T\" must be a text, a number or true/false, not a list", false},
      {"lists under an unknown key", "{\"x\": " + nested(true, size / 2 - 8) + "}", "unknown key \"x\"",
       true},
      {"a text under an unknown key", filled("{\"x\": \"", "a", "\"}"), "unknown key \"x\"", false},
  };
  const std::string file = testing::TempDir() + "/near_limit_" + std::to_string(getpid()) + ".json";
  for (const auto& c : cases) {
    ASSERT_LE(c.text.size(), size_t{64} << 20) << c.name;
    std::ofstream(file, std::ios::binary) << c.text;
    const auto [r, peakKb] =
        c.piped ? run({"run", "VORTA3", "--case", "-", "--memory-budget", "60"}, "<" + quoted(file))
                : run({"run", "VORTA3", "--case", file, "--memory-budget", "60"}, "");
    EXPECT_EQ(r.status, 2) << c.name << ": " << r.err.substr(0, 300);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err.substr(0, 300);
    if (c.line == budgetLine)
      EXPECT_EQ(r.err, budgetLine) << c.name;
    else
      EXPECT_TRUE(contains(r.err, c.line)) << c.name << ": " << r.err.substr(0, 300);
    EXPECT_GT(peakKb, 0) << c.name;
    EXPECT_LE(peakKb, 60 * 1024 + startKb) << c.name << ": " << r.err.substr(0, 300);
  }
  std::remove(file.c_str());
  std::remove(peakFile.c_str());
}

// A case written out from settings reads back as the same settings: a global structure's own
// component list among them, and one that follows the run's.
TEST(TekmoCaseReading, ACaseWrittenOutReadsBackAsTheSameSettings) {
  ::tekmo::Settings s;
  s.components = {"A", "B"};
  s.componentOptions = {{"SEGMENTS", {"S1", "S2"}}};
  s.values = {{"T", "300"}, {"P_OUTPHASE(\"S1\")", "Vapor"}};
  s.globals = {{"EPS", "1e-05"}};
  s.globalStructures = {{"EC", "CHEMISTRY", {{"NRXN", "1\""}}, std::vector<std::string>{"W", "H"}},
                        {"CFG1", "KOBRXNCFG", {}, std::nullopt}};
  s.connections = {{"IN_F", "F1"}, {"IN_F", "F2"}, {"OUT_P", "S1"}};
  const ::tekmo::Settings back = ::tekmo::cli::readCaseText(::tekmo::cli::caseText(s), "written");
  const auto values = [](const std::vector<::tekmo::Settings::Value>& v) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, text] : v) out.emplace_back(name, text);
    return out;
  };
  EXPECT_EQ(back.components, s.components);
  EXPECT_EQ(back.componentOptions, s.componentOptions);
  EXPECT_EQ(values(back.values), values(s.values));
  EXPECT_EQ(values(back.globals), values(s.globals));
  ASSERT_EQ(back.globalStructures.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back.globalStructures[i].name, s.globalStructures[i].name);
    EXPECT_EQ(back.globalStructures[i].type, s.globalStructures[i].type);
    EXPECT_EQ(values(back.globalStructures[i].values), values(s.globalStructures[i].values));
    EXPECT_EQ(back.globalStructures[i].components, s.globalStructures[i].components) << i;
  }
  ASSERT_EQ(back.connections.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(back.connections[i].port + "=" + back.connections[i].name,
              s.connections[i].port + "=" + s.connections[i].name);
}

}  // namespace
