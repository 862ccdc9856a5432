// A JSON document written as it is made, laid out as nlohmann's dump(2) lays out the same document
// (two spaces a level, "key": value, an empty list [] and an empty object {}), so that output of any
// size takes the memory of one value at a time. Texts are escaped as dump escapes them (no ASCII
// escapes of non-ASCII characters), and texts that are no UTF-8 are written with U+FFFD in place of
// the bad bytes, as dump's "replace" does.
#pragma once
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace tekmo::cli {

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : m_out(out) {}
  // The member named key of the open object; the value follows.
  JsonWriter& key(std::string_view name);
  JsonWriter& beginObject() { return open('{'); }
  JsonWriter& beginArray() { return open('['); }
  JsonWriter& end();
  JsonWriter& text(std::string_view s);
  // A text written as it is made: beginText, a piece at a time, endText. Each piece is escaped as
  // the whole would be, where no piece ends inside a character.
  JsonWriter& beginText();
  JsonWriter& textPiece(std::string_view s);
  JsonWriter& endText();
  JsonWriter& integer(int64_t n);
  JsonWriter& null();
  // Ends the document with a newline and writes out what is held.
  void finish();

 private:
  JsonWriter& open(char bracket);
  // Starts a value: the separator and indentation its place in the open list or object needs.
  void place();
  void indent(size_t depth);
  void escaped(std::string_view s);
  void escapedBody(std::string_view s);
  // The text goes out in pieces of a few tens of kilobytes: a stream's write per value would cost
  // more than the value.
  void put(const char* s, size_t n) {
    if (n == 0) return;  // an empty view's data may be null, which memcpy must not get
    if (n > kHeld - m_used) return putLong(s, n);
    std::memcpy(m_held + m_used, s, n);
    m_used += n;
  }
  void put(std::string_view s) { put(s.data(), s.size()); }
  void put(char c) {
    if (m_used == kHeld) writeHeld();
    m_held[m_used++] = c;
  }
  void putLong(const char* s, size_t n);
  void writeHeld();
  static constexpr size_t kHeld = 64 * 1024;

  std::ostream& m_out;
  char m_held[kHeld];
  size_t m_used = 0;
  struct Level {
    char close;
    bool empty = true;
  };
  std::vector<Level> m_open;
  bool m_afterKey = false;
};

}  // namespace tekmo::cli
