// ASCII case folding, independent of the locale: option tests, set membership and array keys ignore
// the case of ASCII letters only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tekmo {

inline char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Like the C runtime's case-blind compare: 0 when equal, negative or positive otherwise.
int compareFolded(std::string_view a, std::string_view b);
inline bool equalFolded(std::string_view a, std::string_view b) { return compareFolded(a, b) == 0; }
std::string lowerAscii(std::string_view s);
std::string upperAscii(std::string_view s);
// The first element of the list that an earlier one repeats, ASCII case ignored (names, set elements
// and array keys are the same thing in either case); null when every element is new.
const std::string* firstRepeated(const std::vector<std::string>& list);

// Every text of a user's that tekmo writes outside --json passes one escaper, so that it stays on one
// line, shows as it is stored and no two texts write alike: control characters (C0, DEL, C1, the line
// and paragraph separators and the bidirectional controls) become \n, \t, \r, \xHH or \uHHHH, bytes
// that are no UTF-8 \xHH; within quotes, quotes and backslashes are escaped too. Its forms:
//
// quoted: a text as printers write it in the tables' notation, in double quotes and whole (a row is
// exact: a plain text prints as it is).
std::string quoted(std::string_view s);
// The same, appended without the quotes: an index text of a path or equation.
void appendQuoted(std::string& out, std::string_view s);
// A whole message (its user's texts shown already), without quotes: a refusal, a problem or a
// warning line. One that would write more than kShownLineLength bytes keeps its start and its end,
// its length in bytes between them.
inline constexpr size_t kShownLineLength = 8192;
std::string escapeControls(std::string_view s);
// A printed row, escaped as a message is but whole.
std::string escapeRow(std::string_view s);
// A printed row (its texts quoted already) with every text in it past kShownRowText characters cut,
// its length in bytes added, appended to out: a name is never cut, a set element of a megabyte is.
inline constexpr size_t kShownRowText = 256;
void appendBoundedRow(std::string& out, std::string_view row);
// The same over rows written in pieces, holding nothing of them: a residual may print to hundreds
// of megabytes. Each piece's bounded form is appended to out as it is read.
class RowBound {
 public:
  void put(std::string_view piece, std::string& out);
  // The row ends: a text it left open is closed as a cut one is.
  void end(std::string& out);

 private:
  void closeText(std::string& out, bool quote);
  bool m_inText = false, m_cut = false;
  size_t m_characters = 0, m_bytes = 0;
  char m_escape[6] = {};
  int m_escapeLength = 0;   // the bytes read of an escape, from its backslash
  int m_continuations = 0;  // the bytes left of a character of several
};

// Texts joined as a user reads a list: "a", "a and b", "a, b and c", last between the last two; past
// shown items, the rest as one more item, "N more".
std::string listed(const std::vector<std::string>& items, size_t shown = SIZE_MAX,
                   std::string_view last = " and ");

// A check's refusal: the reason in *error (when one is asked for), and false.
bool fail(std::string* error, const std::string& why);

// Whether the text holds a control character as the escaper above takes them.
bool holdsControlCharacter(std::string_view s);
// Whether the bytes are well-formed UTF-8.
bool validUtf8(std::string_view s);
// A code point written as UTF-8.
void appendUtf8(std::string& out, char32_t code);
// A user's text as a message echoes it: quoted as above, and cut after `limit` characters with its
// length in bytes added, so that a message stays readable whatever was typed.
inline constexpr size_t kShownLength = 60;
std::string shown(std::string_view s, size_t limit = kShownLength);
// A path as a message echoes it: escaped as shown does, but whole up to the platform's limit on a
// path; a longer one is cut in the middle, keeping its start and the file's own name.
inline constexpr size_t kShownPathLength = 4096;
std::string shownPath(std::string_view path);

}  // namespace tekmo
