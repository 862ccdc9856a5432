// A user's text as tekmo writes it back: every character that moves the cursor or the text's
// direction is escaped, bytes that are no UTF-8 are written by their value, and a message's echo
// is cut with its length.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "host/parse.h"
#include "host/paths.h"
#include "host/text.h"

namespace {

using std::string;

string repeated(const string& s, int times) {
  string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// Each class of character, and what each form writes for it inside a text.
struct Case {
  const char* what;
  string text;
  string escaped;  // as quoted writes it, without the quotes
  bool control;    // refused in a name as a control character
};

const Case kCases[] = {
    {"plain ASCII", "R1 A_b-2", "R1 A_b-2", false},
    {"quote and backslash", "a\"b\\c", "a\\\"b\\\\c", false},
    {"letters of other scripts", "\xc3\xa9\xe6\xb0\xb4\xf0\x9f\x99\x82",
     "\xc3\xa9\xe6\xb0\xb4\xf0\x9f\x99\x82", false},
    {"newline, tab, return", "a\nb\tc\rd", "a\\nb\\tc\\rd", true},
    {"escape", "A\x1b[31mB", "A\\x1b[31mB", true},
    {"NUL", string("a\0b", 3), "a\\x00b", true},
    {"DEL", "a\x7f", "a\\x7f", true},
    {"C1 first", "a\xc2\x80", "a\\u0080", true},
    {"C1 CSI",
     "a\xc2\x9b"
     "31m",
     "a\\u009b31m", true},
    {"C1 last", "a\xc2\x9f", "a\\u009f", true},
    {"next to C1", "\xc2\xa0", "\xc2\xa0", false},
    {"line separator", "a\xe2\x80\xa8", "a\\u2028", true},
    {"paragraph separator", "a\xe2\x80\xa9", "a\\u2029", true},
    {"arabic letter mark", "a\xd8\x9c", "a\\u061c", true},
    {"left-to-right mark", "a\xe2\x80\x8e", "a\\u200e", true},
    {"right-to-left mark", "a\xe2\x80\x8f", "a\\u200f", true},
    {"left-to-right embedding", "a\xe2\x80\xaa", "a\\u202a", true},
    {"right-to-left embedding", "a\xe2\x80\xab", "a\\u202b", true},
    {"pop directional formatting", "a\xe2\x80\xac", "a\\u202c", true},
    {"left-to-right override", "a\xe2\x80\xad", "a\\u202d", true},
    {"right-to-left override",
     "a\xe2\x80\xae"
     "cba",
     "a\\u202ecba", true},
    {"left-to-right isolate", "a\xe2\x81\xa6", "a\\u2066", true},
    {"right-to-left isolate", "a\xe2\x81\xa7", "a\\u2067", true},
    {"first strong isolate", "a\xe2\x81\xa8", "a\\u2068", true},
    {"pop directional isolate", "a\xe2\x81\xa9", "a\\u2069", true},
    {"beside the bidirectional controls", "\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
     "\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa", false},
    {"a lone continuation byte", "a\x80z", "a\\x80z", false},
    {"a byte no UTF-8 holds", "a\xffz", "a\\xffz", false},
    {"a cut sequence", "a\xe2\x80", "a\\xe2\\x80", false},
    {"an overlong form", "\xc0\xaf", "\\xc0\\xaf", false},
    {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", false},
};

TEST(EchoedText, EveryFormEscapesEachClassOfCharacter) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tekmo::quoted(c.text), "\"" + c.escaped + "\"");
    EXPECT_EQ(tekmo::shown(c.text), "\"" + c.escaped + "\"");
    EXPECT_EQ(tekmo::indexText(c.text), "\"" + c.escaped + "\"");
    // A whole message keeps its quotes and backslashes: its user's texts were quoted already.
    string message = c.escaped;
    for (const string from : {"\\\"", "\\\\"})
      for (size_t at = message.find(from); at != string::npos; at = message.find(from, at + 1))
        message.erase(at, 1);
    EXPECT_EQ(tekmo::escapeControls(c.text), message);
    EXPECT_EQ(tekmo::escapeRow(c.text), message);
  }
}

TEST(EchoedText, NamesHoldingAnyControlAreTold) {
  for (const Case& c : kCases) EXPECT_EQ(tekmo::holdsControlCharacter(c.text), c.control) << c.what;
}

TEST(EchoedText, NoTwoTextsWriteAlike) {
  // The escapes themselves typed, beside the characters they stand for.
  const string texts[] = {"\x1b", "\\x1b", "\xc2\x9b", "\\u009b", "\xff", "\\xff", "\n", "\\n"};
  for (const string& a : texts)
    for (const string& b : texts)
      if (a != b) EXPECT_NE(tekmo::quoted(a), tekmo::quoted(b)) << tekmo::quoted(a);
}

TEST(EchoedText, LongTextsAreCutSayingHowLongTheyWere) {
  const string million(1000000, '0');
  EXPECT_EQ(tekmo::shown("1" + million), "\"1" + string(59, '0') + "...\" (1000001 bytes)");
  // Cut by characters, never inside one: sixty escapes are sixty characters.
  const string bells(100, '\x07'), letters = repeated("\xc3\xa9", 70);
  EXPECT_EQ(tekmo::shown(bells), "\"" + repeated("\\x07", 60) + "...\" (100 bytes)");
  EXPECT_EQ(tekmo::shown(letters), "\"" + letters.substr(0, 120) + "...\" (140 bytes)");
  EXPECT_EQ(tekmo::shown("abcdefghijklmnop", 12), "\"abcdefghijkl...\" (16 bytes)");
  EXPECT_EQ(tekmo::shown(string(60, 'x')), "\"" + string(60, 'x') + "\"");
  // A whole message is bounded in what it writes, whatever it holds, and keeps its start and its
  // end: the reason a message gives after a long list.
  const std::tuple<string, string, string> messages[] = {
      {"T: " + million, "T: 000", "000"},
      {string(1000003, '\x1b'), "\\x1b\\x1b", "\\x1b\\x1b"},
      {"the segments " + repeated("\"S1\", ", 200000) + "are formed by nothing", "the segments \"S1\", ",
       "\"S1\", are formed by nothing"},
  };
  for (const auto& [message, start, end] : messages) {
    const string line = tekmo::escapeControls(message);
    EXPECT_LE(line.size(), tekmo::kShownLineLength + 32) << start;
    EXPECT_EQ(line.substr(0, start.size()), start);
    EXPECT_NE(line.find(" ... (" + std::to_string(message.size()) + " bytes) ... "), string::npos) << start;
    EXPECT_EQ(line.substr(line.size() - end.size()), end);
  }
  EXPECT_EQ(tekmo::escapeControls(string(tekmo::kShownLineLength, 'x')),
            string(tekmo::kShownLineLength, 'x'));
  // A printed row and a quoted text are whole: rows are held against the tables.
  EXPECT_EQ(tekmo::escapeRow(million), million);
  EXPECT_EQ(tekmo::quoted(million), "\"" + million + "\"");
}

TEST(EchoedText, ARowCutsEachTextPastItsBoundAndNoName) {
  const string name(256, 'n'), longer(257, 'l');
  const string bidi = repeated("\xe2\x80\xae\xd8\x9c", 300);  // three bytes and two
  const string bidiCut = repeated("\\u202e\\u061c", 128);
  const std::pair<string, string> cases[] = {
      {"Z(" + tekmo::quoted(name) + ") - 1", "Z(\"" + name + "\") - 1"},
      {"Z(" + tekmo::quoted(longer) + ", \"A\") - 1",
       "Z(\"" + string(256, 'l') + "...\" (257 bytes), \"A\") - 1"},
      {tekmo::quoted(string(300, '"')), "\"" + repeated("\\\"", 256) + "...\" (300 bytes)"},
      {tekmo::quoted(string(300, '\x1b')), "\"" + repeated("\\x1b", 256) + "...\" (300 bytes)"},
      {"X = {" + tekmo::quoted(bidi) + "}", "X = {\"" + bidiCut + "...\" (1500 bytes)}"},
      {"an open quote \"" + longer, "an open quote \"" + string(256, 'l') + "... (257 bytes)"},
      {"", ""},
  };
  for (const auto& [row, printed] : cases) {
    string out;
    tekmo::appendBoundedRow(out, row);
    EXPECT_EQ(out, printed) << row.substr(0, 40);
    // Written in pieces of any size, as a residual is, the row bounds alike.
    for (size_t size : {1, 2, 5, 7}) {
      string pieces;
      tekmo::RowBound bound;
      for (size_t at = 0; at < row.size(); at += size)
        bound.put(std::string_view(row).substr(at, size), pieces);
      bound.end(pieces);
      EXPECT_EQ(pieces, printed) << row.substr(0, 40) << " in pieces of " << size;
    }
  }
}

TEST(EchoedText, APrintedPathReadsBackToItsText) {
  // Paths are printed and read again (a residual names its variables so): every text survives.
  for (const Case& c : kCases) {
    string why;
    const auto path = tekmo::parsePath("Z(" + tekmo::indexText(c.text) + ").T", &why);
    ASSERT_TRUE(path) << c.what << ": " << why;
    EXPECT_EQ(path->segments.at(0).indices.at(0).text, c.text) << c.what;
  }
  for (const auto& [code, bytes] : std::initializer_list<std::pair<char32_t, string>>{
           {U'A', "A"}, {0x9b, "\xc2\x9b"}, {0x202e, "\xe2\x80\xae"}, {0x1f642, "\xf0\x9f\x99\x82"}}) {
    string out;
    tekmo::appendUtf8(out, code);
    EXPECT_EQ(out, bytes);
  }
  // A backslash before any other letter stands for that letter, as it always did.
  string why;
  EXPECT_EQ(tekmo::parsePath("Z(\"\\a\\q\\x4\")", &why)->segments.at(0).indices.at(0).text, "aqx4");
}

}  // namespace
