#include "host/text.h"

#include <algorithm>
#include <cstdint>

namespace tekmo {

int compareFolded(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(foldAscii(a[i]));
    const unsigned char y = static_cast<unsigned char>(foldAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

namespace {
// A code written as a prefix and hex digits: \x1b, \u2028.
void appendCode(std::string& out, const char* prefix, unsigned code, int digits) {
  const char* hex = "0123456789abcdef";
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hex[(code >> shift) & 15];
}

// The length of the UTF-8 sequence starting at s[i], or 0 when none well-formed starts there.
size_t utf8Length(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return n;
}

// The code point of the well-formed sequence of n bytes at s[i].
unsigned codePoint(std::string_view s, size_t i, size_t n) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  if (n == 1) return byte(0);
  unsigned code = byte(0) & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) code = (code << 6) | (byte(k) & 0x3F);
  return code;
}

// Whether a character moves the cursor or the text's direction rather than showing: C0, DEL and C1,
// the line and paragraph separators (which end a line for some readers), and the bidirectional
// controls (which reorder what a terminal shows after them).
bool isControl(unsigned code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
         code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

// Whether a byte is written as it is whatever follows it: printable ASCII, and no quote or
// backslash where texts are quoted.
bool plainByte(unsigned char c, bool quotes) {
  return c >= 0x20 && c < 0x7F && !(quotes && (c == '"' || c == '\\'));
}

// Every echo of a user's text is written here: the characters of s from byte i on, escaped so that
// the text stays on one line, shows as it is stored and no two texts write alike, until s ends,
// `limit` characters are written or out holds `most` bytes; returns the byte where it stopped. With
// `quotes`, quotes and backslashes are escaped too (a quoted text); without, the text is a whole
// message whose parts were quoted already.
size_t appendShown(std::string& out, std::string_view s, size_t i, size_t limit, bool quotes,
                   size_t most = SIZE_MAX) {
  for (size_t characters = 0; i < s.size() && characters < limit && out.size() < most; ++characters) {
    // A run of plain bytes goes in whole: most texts are that throughout.
    size_t plain = i;
    const size_t room = std::min(limit - characters, most - out.size());
    while (plain < s.size() && plain - i < room && plainByte(static_cast<unsigned char>(s[plain]), quotes))
      ++plain;
    if (plain > i) {
      characters += plain - i - 1;
      out.append(s.substr(i, plain - i));
      i = plain;
      continue;
    }
    const size_t n = utf8Length(s, i);
    if (n == 0) {
      appendCode(out, "\\x", static_cast<unsigned char>(s[i++]), 2);  // no UTF-8: the byte itself
      continue;
    }
    const unsigned code = codePoint(s, i, n);
    if (code == '"' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code == '\n') {
      out += "\\n";
    } else if (code == '\t') {
      out += "\\t";
    } else if (code == '\r') {
      out += "\\r";
    } else if (code < 0x80 && isControl(code)) {
      appendCode(out, "\\x", code, 2);
    } else if (isControl(code)) {
      appendCode(out, "\\u", code, 4);  // written by its code point, as the byte \x.. would not say
    } else {
      out.append(s.substr(i, n));
    }
    i += n;
  }
  return i;
}

// Whether s from byte i on holds nothing appendShown would escape.
bool plainFrom(std::string_view s, size_t i, bool quotes) {
  for (; i < s.size(); ++i)
    if (!plainByte(static_cast<unsigned char>(s[i]), quotes)) return false;
  return true;
}

}  // namespace

std::string quoted(std::string_view s) {
  std::string out = "\"";
  appendQuoted(out, s);
  return out + "\"";
}

void appendQuoted(std::string& out, std::string_view s) {
  if (plainFrom(s, 0, true)) {
    out.append(s);
    return;
  }
  appendShown(out, s, 0, SIZE_MAX, true);
}

std::string escapeControls(std::string_view s) {
  if (s.size() <= kShownLineLength && plainFrom(s, 0, false)) return std::string(s);
  std::string out;
  if (appendShown(out, s, 0, SIZE_MAX, false, kShownLineLength) == s.size()) return out;
  // Its start and its end, where a message gives its reason after a long list, at most half the
  // bound each (an escape writes at most four bytes a byte).
  out.clear();
  const size_t head = appendShown(out, s, 0, SIZE_MAX, false, kShownLineLength / 2);
  size_t tail = std::max(head, s.size() - kShownLineLength / 8);
  while (tail < s.size() && (static_cast<unsigned char>(s[tail]) & 0xC0) == 0x80) ++tail;
  out.append(" ... (").append(std::to_string(s.size())).append(" bytes) ... ");
  appendShown(out, s, tail, SIZE_MAX, false);
  return out;
}

std::string escapeRow(std::string_view s) {
  if (plainFrom(s, 0, false)) return std::string(s);
  std::string out;
  appendShown(out, s, 0, SIZE_MAX, false);
  return out;
}

void appendBoundedRow(std::string& out, std::string_view row) {
  RowBound bound;
  bound.put(row, out);
  bound.end(out);
}

void RowBound::closeText(std::string& out, bool quote) {
  if (m_cut)
    out.append(quote ? "...\" (" : "... (").append(std::to_string(m_bytes)).append(" bytes)");
  else if (quote)
    out += '"';
  m_inText = m_cut = false;
  m_escapeLength = m_continuations = 0;
}

void RowBound::end(std::string& out) {
  if (m_inText) closeText(out, false);
}

void RowBound::put(std::string_view piece, std::string& out) {
  for (size_t i = 0; i < piece.size();) {
    if (!m_inText) {
      // Between texts the row goes through as it is.
      const size_t open = std::min(piece.find('"', i), piece.size());
      out.append(piece.substr(i, open - i));
      if (open == piece.size()) return;
      out += '"';
      m_inText = true;
      m_characters = m_bytes = 0;
      i = open + 1;
      continue;
    }
    const char c = piece[i++];
    const auto u = static_cast<unsigned char>(c);
    if (m_escapeLength) {
      // An escape is one character: \x.. one byte, \u.... two below U+0800 (C1, U+061C) or three.
      m_escape[m_escapeLength++] = c;
      const int length = m_escape[1] == 'x' ? 4 : m_escape[1] == 'u' ? 6 : 2;
      if (m_escapeLength == length) {
        m_bytes += length == 6 ? (std::string_view(m_escape + 2, 2) < "08" ? 2 : 3) : 1;
        m_escapeLength = 0;
      }
    } else if (m_continuations) {
      --m_continuations;
      ++m_bytes;
    } else if (c == '"') {
      closeText(out, true);
      continue;
    } else if (c == '\n') {
      closeText(out, false);  // no text spans lines: the quote was none
      out += c;
      continue;
    } else {
      if (m_characters++ == kShownRowText) m_cut = true;
      if (c == '\\') {
        m_escape[0] = c;
        m_escapeLength = 1;
      } else {
        m_continuations = u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : u >= 0xC0 ? 1 : 0;
        ++m_bytes;
      }
    }
    if (!m_cut) out += c;
  }
}

bool holdsControlCharacter(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8Length(s, i);
    if (n == 0) {
      ++i;  // no UTF-8: told apart by validUtf8
      continue;
    }
    if (isControl(codePoint(s, i, n))) return true;
    i += n;
  }
  return false;
}

bool validUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
    return;
  }
  const int continuations = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  out += static_cast<char>(((0xFF00 >> (continuations + 1)) & 0xFF) | (code >> (6 * continuations)));
  for (int k = continuations - 1; k >= 0; --k) out += static_cast<char>(0x80 | ((code >> (6 * k)) & 0x3F));
}

std::string listed(const std::vector<std::string>& items, size_t shown, std::string_view last) {
  const size_t named = std::min(shown, items.size());
  const size_t count = named + (items.size() > named ? 1 : 0);
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out += i + 1 == count ? last : ", ";
    out += i < named ? items[i] : std::to_string(items.size() - named) + " more";
  }
  return out;
}

std::string shown(std::string_view s, size_t limit) {
  std::string out = "\"";
  if (appendShown(out, s, 0, limit, true) < s.size())
    return out + "...\" (" + std::to_string(s.size()) + " bytes)";
  return out + "\"";
}

std::string shownPath(std::string_view path) {
  std::string out = "\"";
  if (path.size() <= kShownPathLength) {
    appendShown(out, path, 0, kShownPathLength, true);
    return out + "\"";
  }
  // The file's own name whole (a name is far shorter than the limit), the start as far as it fits.
  const size_t slash = path.rfind('/');
  const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash);
  if (name.size() < kShownPathLength / 2) {
    appendShown(out, path.substr(0, path.size() - name.size()), 0, kShownPathLength - name.size(), true);
    out += "...";
    appendShown(out, name, 0, name.size(), true);
  } else {
    appendShown(out, path, 0, kShownPathLength, true);
    out += "...";
  }
  return out + "\" (" + std::to_string(path.size()) + " bytes)";
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = foldAscii(c);
  return out;
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return out;
}

const std::string* firstRepeated(const std::vector<std::string>& list) {
  // The places sorted by folded text, a set literal's ten million elements in little memory: a run
  // of equal texts repeats its first place at its second.
  std::vector<uint32_t> order(list.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return compareFolded(list[a], list[b]) < 0; });
  const std::string* first = nullptr;
  for (size_t k = 1; k < order.size(); ++k)
    if (equalFolded(list[order[k - 1]], list[order[k]]) &&
        (k < 2 || !equalFolded(list[order[k - 2]], list[order[k]])) &&
        (!first || order[k] < static_cast<size_t>(first - list.data())))
      first = &list[order[k]];
  return first;
}

}  // namespace tekmo
