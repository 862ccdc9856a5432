// Whatever a user types, what tekmo writes back outside --json stays on its lines and shows as it was
// typed: no character that moves a terminal's cursor or turns the text's direction reaches it raw, and
// no line grows with a text past a few kB. --json holds the texts whole.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/text.h"
#include "tests/tekmo/run_tekmo.h"

namespace {

using std::string;
using tekmotest::contains;
using tekmotest::kPowerLaw;
using tekmotest::linesOf;
using tekmotest::Result;
using tekmotest::writeFile;

using tekmotest::tekmo;  // not the host's namespace of that name

// The longest line a run may write: a few kB, however long the texts typed.
constexpr size_t kLongestLine = 10000;

// The first raw control character of the text (a tab or the end of a line aside), or empty: C0, DEL,
// C1, the line and paragraph separators, the bidirectional controls.
string rawControl(const string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = [&](size_t k) {
      return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    if ((c < 0x20 && c != '\n') || c == 0x7f) return text.substr(i, 1);
    if (c == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) return text.substr(i, 2);
    if (c == 0xD8 && next(1) == 0x9C) return text.substr(i, 2);
    if (c == 0xE2 && next(1) == 0x80 &&
        (next(2) == 0x8E || next(2) == 0x8F || (next(2) >= 0xA8 && next(2) <= 0xAE)))
      return text.substr(i, 3);
    if (c == 0xE2 && next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9) return text.substr(i, 3);
  }
  return "";
}

void expectClean(const Result& r, const string& what) {
  for (const auto& [stream, text] :
       {std::pair<const char*, const string&>{"stdout", r.out}, {"stderr", r.err}}) {
    EXPECT_EQ(::tekmo::quoted(rawControl(text)), "\"\"") << what << " on " << stream;
    for (const string& line : linesOf(text))
      EXPECT_LE(line.size(), kLongestLine) << what << " on " << stream << ": " << line.substr(0, 80);
  }
}

// Texts a user may type, one of each kind the escaper takes: the host's tests hold every character.
struct Text {
  const char* kind;
  string text, escaped;
};
const Text kTexts[] = {
    {"escape and newline", "A\x1b[31mB\nC", "A\\x1b[31mB\\nC"},
    {"C1 control",
     "A\xc2\x9b"
     "31mB",
     "A\\u009b31mB"},
    {"right-to-left override",
     "A\xe2\x80\xae"
     "B",
     "A\\u202eB"},
    {"isolate",
     "A\xe2\x81\xa7"
     "B",
     "A\\u2067B"},
    {"tab and DEL", "A\tB\x7f", "A\\tB\\x7f"},
};

const std::vector<string> kOutputs[] = {
    {"--summary"}, {"--assignments"}, {"--registration"}, {"--equations"}, {}};

string jsonText(const string& text) { return nlohmann::json(text).dump(); }

// The reactor's sample with its second reaction named by the text: the name reaches every output.
string powerLawNaming(const string& name) {
  string text = testsupport::slurp(kPowerLaw);
  const string inner = jsonText(name).substr(1, jsonText(name).size() - 2);
  for (size_t at = text.find("R2"); at != string::npos; at = text.find("R2", at + inner.size()))
    text.replace(at, 2, inner);
  return text;
}

// A way a text comes in: the words of a run given it, and whether the run goes on to its outputs.
struct Way {
  string what;
  std::vector<string> words;
  bool runs;
};

std::vector<Way> waysIn(const string& t) {
  const auto caseFile = [](const string& name, const string& text) {
    return std::vector<string>{"run", "VORTA3", "--case", writeFile(name, text)};
  };
  return {
      {"a set element in --set",
       {"run", "VORTA3", "--components", "A,B", "--set", "SEGMENTS=S1\"" + t + "\""},
       true},
      {"a reaction's name", caseFile("reaction.json", powerLawNaming(t)), true},
      {"a malformed path", {"run", "VORTA3", "--set", "T" + t + "=1"}, false},
      {"a path's index", {"run", "VORTA3", "--components", "A", "--set", "Z(\"" + t + "\")=1"}, false},
      {"a text value", {"run", "VORTA3", "--set", "VALIDPHASES=" + t}, false},
      {"a component", {"run", "VORTA3", "--components", "A," + t}, false},
      {"a connection", {"run", "VORTA3", "--components", "A", "--connect", "IN_F=" + t}, false},
      {"a port", {"run", "VORTA3", "--components", "A", "--connect", t + "=F1"}, false},
      {"a flowsheet global", {"run", "VORTA3", "--global", t + "=1"}, false},
      {"a case file's key", caseFile("key.json", "{\"set\": {" + jsonText("T." + t) + ": 1}}"), false},
      {"a case file's value", caseFile("value.json", "{\"set\": {\"T\": " + jsonText(t) + "}}"), false},
      {"a global structure's name",
       caseFile("structure.json",
                "{\"globalStructures\": [{\"name\": " + jsonText(t) + ", \"type\": \"KOBRXNCFG\"}]}"),
       false},
      {"a global structure's type",
       caseFile("type.json", "{\"globalStructures\": [{\"name\": \"C1\", \"type\": " + jsonText(t) + "}]}"),
       false},
      {"a command", {t}, false},
      {"an option", {"run", "VORTA3", "--" + t}, false},
  };
}

TEST(TekmoEchoedText, ATextInEveryWayInShowsEscapedInEveryOutput) {
  for (const auto& [kind, t, escaped] : kTexts) {
    for (const Way& way : waysIn(t))
      for (const auto& output : kOutputs) {
        const string what = string(kind) + " as " + way.what + (output.empty() ? "" : " with " + output[0]);
        const Result r = tekmo(tekmotest::operator+(way.words, output));
        expectClean(r, what);
        if (!way.runs) {
          EXPECT_EQ(r.status, 2) << what;
          EXPECT_TRUE(contains(r.err, escaped)) << what << ": " << r.err;
          break;
        }
        EXPECT_EQ(r.status, 0) << what << ": " << r.err;
        if (!output.empty() && output[0] == "--assignments") {
          EXPECT_TRUE(contains(r.out, escaped)) << what;
        }
      }
  }
}

TEST(TekmoEchoedText, AReactionNamedSoRunsAsItsPlainTwin) {
  // The names print escaped and read back as they were: the run is the one the plain name makes. A
  // name of 100,000 bytes prints cut in every row, its length given.
  const Result plain =
      tekmo({"run", "VORTA3", "--case", writeFile("plain.json", powerLawNaming("R2")), "--summary"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  std::vector<std::pair<string, string>> names;  // a name, and as a row writes it
  for (const auto& [kind, t, escaped] : kTexts) names.push_back({t, "\"" + escaped + "\""});
  names.push_back({"R" + string(99999, 'x'), "\"R" + string(255, 'x') + "...\" (100000 bytes)"});
  for (const auto& [name, printed] : names) {
    const string what = printed.substr(0, 20);
    for (const char* output : {"--summary", "--assignments", "--registration", "--equations"}) {
      const Result r =
          tekmo({"run", "VORTA3", "--case", writeFile("named.json", powerLawNaming(name)), output});
      EXPECT_EQ(r.status, 0) << what << ": " << r.err;
      expectClean(r, what + " " + output);
      if (string(output) == "--summary") {
        EXPECT_EQ(linesOf(r.out).front(), linesOf(plain.out).front()) << what;
      }
      if (string(output) == "--equations") {
        EXPECT_TRUE(contains(r.out, "TOTALACT(" + printed + ")")) << what;
      }
    }
  }
}

TEST(TekmoEchoedText, NamesHoldingABidirectionalControlAreRefused) {
  for (const char* control :
       {"\xd8\x9c", "\xe2\x80\x8e", "\xe2\x80\x8f", "\xe2\x80\xaa", "\xe2\x80\xab", "\xe2\x80\xac",
        "\xe2\x80\xad", "\xe2\x80\xae", "\xe2\x81\xa6", "\xe2\x81\xa7", "\xe2\x81\xa8", "\xe2\x81\xa9"}) {
    const string name = string("A") + control + "B";
    const Result component = tekmo({"run", "VORTA3", "--components", "C," + name});
    EXPECT_EQ(component.status, 2);
    EXPECT_EQ(component.err, "tekmo: component " + ::tekmo::shown(name) + " holds a control character\n");
    const Result stream = tekmo({"run", "VORTA3", "--components", "C", "--connect", "IN_F=" + name});
    EXPECT_EQ(stream.status, 2);
    EXPECT_EQ(stream.err, "tekmo: connection " + ::tekmo::shown(name) + " holds a control character\n");
  }
}

TEST(TekmoEchoedText, AMillionByteTokenIsCutWhereverItIsEchoed) {
  const string million(1000000, '0');
  const std::pair<const char*, string> cases[] = {
      {"a number token", "{\"set\": {\"T\": 1" + million + "}}"},
      {"a path with an unknown facet", "{\"set\": {\"T." + string(1000000, 'A') + "\": 1}}"},
      {"a name past its length", "{\"components\": [\"" + million + "\"]}"},
      {"a text value", "{\"set\": {\"VALIDPHASES\": \"" + million + "\"}}"},
      {"an unknown key", "{\"" + million + "\": 1}"},
      {"a path's index", "{\"components\": [\"A\"], \"set\": {\"Z(\\\"" + million + "\\\")\": 1}}"},
  };
  for (const auto& [what, text] : cases) {
    const Result r = tekmo({"run", "VORTA3", "--case", writeFile("long.json", text)});
    EXPECT_EQ(r.status, 2) << what;
    expectClean(r, what);
    EXPECT_TRUE(contains(r.err, " bytes)")) << what << ": " << r.err.substr(0, 200);
  }
}

TEST(TekmoEchoedText, ALongSetElementIsCutInItsRowAndWholeInJson) {
  const string element = "E" + string(1000000, 'x') + "\x1b";
  const string file = writeFile("element.json", "{\"components\": [\"A\", \"B\"], \"set\": {\"SEGMENTS\": " +
                                                    jsonText("S1\"" + element + "\"") + "}}");
  const Result rows = tekmo({"run", "VORTA3", "--case", file, "--assignments"});
  EXPECT_EQ(rows.status, 0) << rows.err;
  expectClean(rows, "--assignments");
  EXPECT_TRUE(contains(rows.out, "(user): SEGMENTS = {\"S1\", \"Exxx")) << rows.out.substr(0, 300);
  const Result json = tekmo({"run", "VORTA3", "--case", file, "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  const auto document = nlohmann::json::parse(json.out);
  bool whole = false;
  for (const auto& a : document["assignments"])
    if (a["target"] == "SEGMENTS" && a["by"] == "(user)")
      whole = a["value"] == "{\"S1\", \"" + element.substr(0, element.size() - 1) + "\\x1b\"}";
  EXPECT_TRUE(whole);
}

}  // namespace
