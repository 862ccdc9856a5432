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

void appendEscaped(std::string& out, char c, bool quotes) {
  const auto u = static_cast<unsigned char>(c);
  if (quotes && (c == '"' || c == '\\')) {
    out += '\\';
    out += c;
  } else if (c == '\n') {
    out += "\\n";
  } else if (c == '\t') {
    out += "\\t";
  } else if (c == '\r') {
    out += "\\r";
  } else if (u < 0x20 || u == 0x7f) {
    appendCode(out, "\\x", u, 2);
  } else {
    out += c;
  }
}
}  // namespace

std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) appendEscaped(out, c, true);
  return out + "\"";
}

std::string escapeControls(std::string_view s) {
  std::string out;
  for (char c : s) appendEscaped(out, c, false);
  return out;
}

namespace {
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

// The length of the control character that starts at s[i] (the C0 and C1 controls, DEL, and the
// line and paragraph separators, which end a line for some readers), or 0.
size_t controlLength(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0; };
  if (byte(0) < 0x20 || byte(0) == 0x7f) return i < s.size() ? 1 : 0;
  if (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) return 2;
  if (byte(0) == 0xE2 && byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9)) return 3;
  return 0;
}
}  // namespace

bool holdsControlCharacter(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (controlLength(s, i)) return true;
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

namespace {
// Appends the characters of s from byte i on, escaped, until s ends or `limit` characters are
// written; returns the byte where it stopped.
size_t appendShown(std::string& out, std::string_view s, size_t i, size_t limit) {
  for (size_t characters = 0; i < s.size() && characters < limit; ++characters) {
    const size_t n = utf8Length(s, i);
    if (n == 0) {
      appendCode(out, "\\x", static_cast<unsigned char>(s[i++]), 2);
    } else if (n == 1) {
      appendEscaped(out, s[i++], true);
    } else if (controlLength(s, i)) {
      // A separator or C1 control, written by its code point so the message stays on one line.
      appendCode(out, "\\u",
                 n == 2 ? static_cast<unsigned char>(s[i + 1])
                        : 0x2000 + (static_cast<unsigned char>(s[i + 2]) & 0x3F),
                 4);
      i += n;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return i;
}
}  // namespace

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

std::string shown(std::string_view s) {
  std::string out = "\"";
  if (appendShown(out, s, 0, kShownLength) < s.size())
    return out + "...\" (" + std::to_string(s.size()) + " bytes)";
  return out + "\"";
}

std::string shownPath(std::string_view path) {
  std::string out = "\"";
  if (path.size() <= kShownPathLength) {
    appendShown(out, path, 0, kShownPathLength);
    return out + "\"";
  }
  // The file's own name whole (a name is far shorter than the limit), the start as far as it fits.
  const size_t slash = path.rfind('/');
  const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash);
  if (name.size() < kShownPathLength / 2) {
    appendShown(out, path.substr(0, path.size() - name.size()), 0, kShownPathLength - name.size());
    out += "...";
    appendShown(out, name, 0, name.size());
  } else {
    appendShown(out, path, 0, kShownPathLength);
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
