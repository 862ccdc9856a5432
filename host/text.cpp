#include "host/text.h"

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

namespace {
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
    const char* digits = "0123456789abcdef";
    out += "\\x";
    out += digits[u >> 4];
    out += digits[u & 15];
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

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = foldAscii(c);
  return out;
}

}  // namespace tekmo
