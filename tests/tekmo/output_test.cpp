// What `tekmo run` writes as it goes: the JSON document laid out as a whole one would be, every row
// of --assignments and every call line of --equations in --json, and each problem line once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tekmo/run_tekmo.h"
#include "tools/tekmo/json_writer.h"
#include "tools/tekmo/run_output.h"

namespace {

using tekmotest::Result;

using tekmotest::tekmo;  // not the host's namespace of that name
using Json = nlohmann::ordered_json;

using tekmotest::kPowerLaw;
using tekmotest::linesOf;

// Writes a document through the writer as printJson does, value by value.
void write(tekmo::cli::JsonWriter& w, const Json& j) {
  if (j.is_object()) {
    w.beginObject();
    for (const auto& [k, v] : j.items()) {
      w.key(k);
      write(w, v);
    }
    w.end();
  } else if (j.is_array()) {
    w.beginArray();
    for (const auto& v : j) write(w, v);
    w.end();
  } else if (j.is_string()) {
    w.text(j.get<std::string>());
  } else if (j.is_null()) {
    w.null();
  } else {
    w.integer(j.get<int64_t>());
  }
}

TEST(TekmoOutput, TheWriterLaysOutADocumentAsAWholeDumpDoes) {
  // Empty lists and objects at every depth, texts that need escapes or are no UTF-8, negative and
  // large numbers, keys that need escapes.
  const Json doc = Json::parse(R"J({"type": "T", "passes": 3, "problems": [], "empty": {},
    "rows": [{"number": null, "by": "(user)", "value": "a\"b\\c\nd\u0001\u007f", "pass": -7},
             {"nested": [[], [1, [2, {}]], {"k\"ey": 9223372036854775807}]}],
    "last": [0]})J");
  Json bad = doc;
  bad["rows"][0]["bytes"] = std::string("R\xff\xfe-\xc3\xa9-\xe2\x80\xa8");
  for (const Json& j : {doc, bad, Json::object(), Json::array()}) {
    std::ostringstream out;
    tekmo::cli::JsonWriter w(out);
    write(w, j);
    w.finish();
    EXPECT_EQ(out.str(), j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
  }
}

TEST(TekmoOutput, TheWriterEscapesEveryTextAsDumpDoes) {
  // Escapes, non-ASCII and broken UTF-8 (overlong forms, surrogates, past U+10FFFF, cut short, a
  // sequence broken by the next character) at every offset of the eight bytes passed over at once,
  // alone and followed by more text.
  const std::string pieces[] = {"\"",
                                "\\",
                                "\b\t\n\f\r",
                                std::string("\0\x01\x1f\x7f", 4),
                                "\xc3\xa9\xe2\x80\xa8\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf",
                                "\xff",
                                "\x80\xbf",
                                "\xc0\xaf\xc1\xbf",
                                "\xe0\x80\xaf",
                                "\xed\xa0\x80",
                                "\xf0\x80\x80\xaf",
                                "\xf4\x90\x80\x80",
                                "\xf5\x80",
                                "\xe2\x80",
                                "\xf0\x9f\x98",
                                "\xc3",
                                "\xe2\x80\"",
                                "\xc3\xc3\xa9"};
  Json texts = Json::array({"", "plain text of more than eight bytes"});
  for (const std::string& piece : pieces)
    for (size_t offset = 0; offset <= 8; ++offset)
      for (const char* after : {"", "x", "and text after it"})
        texts.push_back(std::string(offset, 'a') + piece + after);
  // Longer than the pieces the writer writes out at a time.
  texts.push_back(std::string(70000, 'x') + "\"\xe2\x80" + std::string(70000, '\\'));
  for (const Json& text : texts) {
    std::ostringstream out;
    tekmo::cli::JsonWriter w(out);
    w.text(text.get<std::string>());
    w.finish();
    EXPECT_EQ(out.str(), text.dump(2, ' ', false, Json::error_handler_t::replace) + "\n")
        << Json(text).dump(-1, ' ', true, Json::error_handler_t::replace);
  }
  std::ostringstream out;
  tekmo::cli::JsonWriter w(out);
  write(w, texts);
  w.finish();
  EXPECT_EQ(out.str(), texts.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");

  // A text handed over in pieces, as a printed residual is, cut before each ASCII byte (the printer
  // never ends a piece inside a character): escaped as the whole text is.
  for (const Json& text : texts) {
    const std::string whole = text.get<std::string>();
    std::ostringstream pieces;
    tekmo::cli::JsonWriter p(pieces);
    p.beginArray().beginText();
    for (size_t begin = 0, i = 1; begin < whole.size(); ++i)
      if (i == whole.size() || static_cast<unsigned char>(whole[i]) < 0x80) {
        p.textPiece(std::string_view(whole).substr(begin, i - begin));
        begin = i;
      }
    p.endText().end();
    p.finish();
    EXPECT_EQ(pieces.str(), Json::array({text}).dump(2, ' ', false, Json::error_handler_t::replace) + "\n")
        << Json(text).dump(-1, ' ', true, Json::error_handler_t::replace);
  }
}

TEST(TekmoOutput, JsonHoldsEveryAssignmentRowAndEveryCallLine) {
  const Result text = tekmo({"run", "VORTA3", "--case", kPowerLaw, "--assignments", "--equations"});
  const Result json = tekmo({"run", "VORTA3", "--case", kPowerLaw, "--json"});
  ASSERT_EQ(text.status, 0) << text.err;
  ASSERT_EQ(json.status, 0) << json.err;
  const Json doc = Json::parse(json.out);

  std::vector<std::string> rows, calls;
  for (const auto& line : linesOf(text.out)) {
    if (line.rfind("call ", 0) == 0)
      calls.push_back(line);
    else if (line.find(": ") != std::string::npos && line.find(" | ") == std::string::npos)
      rows.push_back(line);
  }
  // The rows in order, the skipped statements among them.
  ASSERT_EQ(doc["assignments"].size(), rows.size());
  size_t skipped = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Json& a = doc["assignments"][i];
    if (a["kind"] != "skipped") continue;
    ++skipped;
    EXPECT_EQ(rows[i], a["by"].get<std::string>() + ": skipped: " + a["outcome"].get<std::string>());
    EXPECT_EQ(a["value"], "");
  }
  EXPECT_GT(skipped, 0u);

  // Each call line rebuilt from its entry, in the order --equations prints them.
  std::vector<std::string> fromJson;
  for (const Json& model : doc["models"]) {
    if (!model.contains("procedureCalls")) continue;
    for (const Json& c : model["procedureCalls"]) {
      auto list = [](const Json& args) {
        std::string out;
        for (const auto& a : args) out += (out.empty() ? "" : ", ") + a.get<std::string>();
        return "(" + out + ")";
      };
      const auto [begin, end] = std::pair{c["equations"][0].get<size_t>(), c["equations"][1].get<size_t>()};
      ASSERT_LT(begin, end);
      ASSERT_LE(end, model["equations"].size());
      EXPECT_EQ(
          model["equations"][begin]["name"].get<std::string>().rfind(c["name"].get<std::string>() + "[", 0),
          0u);
      fromJson.push_back("call " + c["name"].get<std::string>() + " | " +
                         std::to_string(c["offset"].get<int>()) + " | " + c["class"].get<std::string>() +
                         " " + c["routine"].get<std::string>() + "@" + c["library"].get<std::string>() +
                         " mode " + std::to_string(c["mode"].get<int>()) + " in " + list(c["inputs"]) +
                         " out " + list(c["outputs"]) + " identifier " +
                         std::to_string(c["identifier"].get<int64_t>()));
    }
  }
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(fromJson, calls);
}

// "structure" counts the system as the run states it, the equations the summary counts; where the
// run tells a gap of the tables, "gapsClosed" gives beside them the counts with the gap's closing read
// in (the vent's flash left out of a reactor without a vapour), and nowhere else.
TEST(TekmoOutput, JsonStructureCountsTheRunsOwnSystemBesideTheOneItsGapsClosingLeaves) {
  const auto counted = [](const std::vector<std::string>& settings) {
    std::vector<std::string> words = {"run", "VORTA3", "--components", "A,B,C"};
    words.insert(words.end(), settings.begin(), settings.end());
    std::vector<std::string> summary = words, json = words;
    summary.push_back("--summary");
    json.push_back("--json");
    const std::string first = linesOf(tekmo(summary).out).at(0);
    const size_t objects = first.find(" objects, ") + 10;
    return std::pair{std::stoul(first.substr(objects)), Json::parse(tekmo(json).out)["structure"]};
  };
  const auto [plainEquations, plain] = counted({});
  EXPECT_EQ(plain["equations"], plainEquations);
  EXPECT_EQ(plain["equations"], plain["unknowns"]);
  EXPECT_FALSE(plain.contains("gapsClosed"));

  const auto [ventEquations, vent] = counted({"--set", "VALIDPHASES=Liquid-Only", "--connect", "IN_F=F1",
                                              "--connect", "OUT_L=L1", "--connect", "OUT_V=V1"});
  EXPECT_EQ(vent["equations"], ventEquations);
  ASSERT_TRUE(vent.contains("gapsClosed"));
  // The vent's flash states the liquid's three mole fractions again: left out, they are not counted.
  EXPECT_EQ(vent["gapsClosed"]["equations"].get<size_t>() + 3, ventEquations);
  EXPECT_EQ(vent["gapsClosed"]["equations"], vent["gapsClosed"]["unknowns"]);
}

TEST(TekmoOutput, AProblemLineRepeatedIsPrintedOnceWithItsCount) {
  struct Case {
    std::vector<std::string> problems;
    std::string printed;
  };
  const Case cases[] = {
      {{}, ""},
      {{"a"}, "tekmo: problem: a\n"},
      {{"a", "b", "a", "a", "c", "b"},
       "tekmo: problem: a (3 times)\ntekmo: problem: b (2 times)\ntekmo: problem: c\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    tekmo::cli::printProblems(err, c.problems);
    EXPECT_EQ(err.str(), c.printed);
  }
}

}  // namespace
