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

// A text as messages and printers show it: in double quotes, with quotes and backslashes escaped
// and control characters written as \n, \t, \r or \xHH, so that it stays on one line and no two
// texts print alike.
std::string quoted(std::string_view s);
// The same escapes without the quotes, for a whole message.
std::string escapeControls(std::string_view s);

// Texts joined as a user reads a list: "a", "a and b", "a, b and c", last between the last two; past
// shown items, the rest as one more item, "N more".
std::string listed(const std::vector<std::string>& items, size_t shown = SIZE_MAX,
                   std::string_view last = " and ");

// A check's refusal: the reason in *error (when one is asked for), and false.
bool fail(std::string* error, const std::string& why);

// Whether the text holds a control character: C0 or C1, DEL, or the line or paragraph separator.
bool holdsControlCharacter(std::string_view s);
// Whether the bytes are well-formed UTF-8.
bool validUtf8(std::string_view s);
// A user's text as a message echoes it: quoted as above, bytes that are no UTF-8 written as \xHH
// (so texts differing in them stay apart), and cut after kShownLength characters with its length
// in bytes added, so that a message stays readable whatever was typed.
inline constexpr size_t kShownLength = 60;
std::string shown(std::string_view s);
// A path as a message echoes it: escaped as shown does, but whole up to the platform's limit on a
// path; a longer one is cut in the middle, keeping its start and the file's own name.
inline constexpr size_t kShownPathLength = 4096;
std::string shownPath(std::string_view path);

}  // namespace tekmo
