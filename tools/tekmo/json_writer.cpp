#include "tools/tekmo/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ostream>
#include <utility>

#include "host/time_spent.h"

namespace tekmo::cli {

void JsonWriter::writeHeld() {
  tekmo::checkTimeSpent();
  m_out.write(m_held, static_cast<std::streamsize>(m_used));
  m_used = 0;
}

void JsonWriter::putLong(const char* s, size_t n) {
  writeHeld();
  if (n < kHeld) {
    std::memcpy(m_held, s, n);
    m_used = n;
  } else {
    m_out.write(s, static_cast<std::streamsize>(n));
  }
}

void JsonWriter::indent(size_t depth) {
  static constexpr char kSpaces[] = "                                                                ";
  if (2 * depth < sizeof kSpaces) return put(kSpaces, 2 * depth);
  for (size_t n = 2 * depth; n > 0;) {
    const size_t k = std::min(n, sizeof kSpaces - 1);
    put(kSpaces, k);
    n -= k;
  }
}

void JsonWriter::place() {
  if (m_afterKey || m_open.empty()) {
    m_afterKey = false;
    return;
  }
  Level& level = m_open.back();
  if (level.empty)
    put('\n');
  else
    put(",\n", 2);
  level.empty = false;
  indent(m_open.size());
}

JsonWriter& JsonWriter::key(std::string_view name) {
  place();
  escaped(name);
  put(": ", 2);
  m_afterKey = true;
  return *this;
}

JsonWriter& JsonWriter::open(char bracket) {
  place();
  put(bracket);
  m_open.push_back({bracket == '{' ? '}' : ']'});
  return *this;
}

JsonWriter& JsonWriter::end() {
  const Level level = m_open.back();
  m_open.pop_back();
  if (!level.empty) {
    put('\n');
    indent(m_open.size());
  }
  put(level.close);
  return *this;
}

JsonWriter& JsonWriter::text(std::string_view s) {
  place();
  escaped(s);
  return *this;
}

JsonWriter& JsonWriter::beginText() {
  place();
  put('"');
  return *this;
}

JsonWriter& JsonWriter::textPiece(std::string_view s) {
  escapedBody(s);
  return *this;
}

JsonWriter& JsonWriter::endText() {
  put('"');
  return *this;
}

JsonWriter& JsonWriter::integer(int64_t n) {
  place();
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  put(std::string_view(digits, static_cast<size_t>(end - digits)));
  return *this;
}

JsonWriter& JsonWriter::null() {
  place();
  put("null", 4);
  return *this;
}

void JsonWriter::finish() {
  put('\n');
  writeHeld();
}

namespace {
// The length of the well-formed UTF-8 sequence that starts at s[i] (a byte of 0x80 or more), or 0;
// *bad is then where the sequence broke off: the byte to read again, or s.size().
size_t sequenceAt(std::string_view s, size_t i, size_t* bad) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    *bad = i + 1;  // a byte no sequence starts with: it alone is replaced
    return 0;
  }
  for (size_t k = 1; k < length; ++k) {
    if (i + k >= s.size() || byte(i + k) < (k == 1 ? low : 0x80) || byte(i + k) > (k == 1 ? high : 0xBF)) {
      *bad = i + k;
      return 0;
    }
  }
  return length;
}

// What a byte of a text is: written as it is (0), escaped (1), or the start of a multi-byte
// sequence or no UTF-8 (2).
constexpr auto kByteClass = [] {
  std::array<unsigned char, 256> classes{};
  for (int c = 0; c < 256; ++c) classes[c] = c < 0x20 || c == '"' || c == '\\' ? 1 : c >= 0x80 ? 2 : 0;
  return classes;
}();

// Whether none of the eight bytes at p needs a look of its own: each is printable ASCII and no
// quote or backslash. Most texts are such throughout, and are passed over eight bytes at a time.
bool plainEight(const char* p) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  const auto anyZero = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
  return ((w & kHighs) | ((w - kOnes * 0x20) & ~w & kHighs) | anyZero(w ^ (kOnes * '"')) |
          anyZero(w ^ (kOnes * '\\'))) == 0;
}
}  // namespace

void JsonWriter::escaped(std::string_view s) {
  put('"');
  escapedBody(s);
  put('"');
}

void JsonWriter::escapedBody(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  size_t plain = 0;  // the start of the bytes written as they are, not yet put
  for (size_t i = 0; i < s.size();) {
    if (s.size() - i >= 8 && plainEight(s.data() + i)) {
      i += 8;
      continue;
    }
    const auto c = static_cast<unsigned char>(s[i]);
    const unsigned char kind = kByteClass[c];
    if (kind == 0) {
      ++i;
      continue;
    }
    if (kind == 2) {
      size_t bad = 0;
      if (const size_t length = sequenceAt(s, i, &bad)) {
        i += length;
        continue;
      }
      // The bytes read of a broken sequence are one U+FFFD; the byte that broke it is read again.
      put(s.substr(plain, i - plain));
      put("\xEF\xBF\xBD");
      plain = i = bad;
      continue;
    }
    put(s.substr(plain, i - plain));
    // JSON's short escapes, else \u00XX.
    static constexpr std::pair<unsigned char, char> kShort[] = {
        {'"', '"'}, {'\\', '\\'}, {'\b', 'b'}, {'\t', 't'}, {'\n', 'n'}, {'\f', 'f'}, {'\r', 'r'}};
    char code[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
    size_t length = sizeof code;
    for (const auto& [raw, letter] : kShort)
      if (c == raw) {
        code[1] = letter;
        length = 2;
      }
    put(code, length);
    plain = ++i;
  }
  put(s.substr(plain));
}

}  // namespace tekmo::cli
