#include "tools/tekmo/case_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/text.h"
#include "host/time_spent.h"
#include "tools/tekmo/cli.h"

namespace tekmo::cli {

namespace {
using Json = nlohmann::ordered_json;

// A case file larger than this holds no settings a person wrote; it is refused before it is read.
constexpr uint64_t kLargestCaseFile = 64u << 20;
// A stream is read this much at a time; nothing else of the file is held.
constexpr size_t kBlock = size_t{64} << 10;

[[noreturn]] void bad(const std::string& path, const std::string& why) {
  throw UsageError("case file " + (path == "-" ? std::string("on standard input") : shownPath(path)) + ": " +
                   why);
}

std::string largerThanTheLimit() {
  return "is larger than " + std::to_string(kLargestCaseFile >> 20) + " MiB";
}

// Where a byte lies, in words: "line 3, column 14", a column a character (not a byte) of UTF-8.
struct Place {
  uint32_t line = 1, column = 1;
  std::string words() const { return "line " + std::to_string(line) + ", column " + std::to_string(column); }
};

// The bytes of a case as the parser takes them, one at a time: from a text held whole, or from a
// stream read a block at a time up to the limit. It keeps where each byte lies, the first NUL byte
// and where the last tokens began, so that a refusal names its place without the text being kept.
class Bytes {
 public:
  explicit Bytes(std::string_view text) : m_at(text.data()), m_end(text.data() + text.size()) {}
  explicit Bytes(std::istream& in) : m_in(&in), m_block(kBlock) {}

  bool exhausted() { return m_at == m_end && !refill(); }
  const char& current() const { return *m_at; }
  void advance() { take(static_cast<unsigned char>(*m_at++)); }

  // Before the document: a byte-order mark and blanks, taken here so that the first character
  // is known before anything is parsed. The first character when it does not begin an object.
  std::optional<std::string> skipToDocument() {
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (!exhausted() && current() == kByteOrderMark[0]) {
      std::string first = character();
      if (first != kByteOrderMark) return first;
    }
    while (!exhausted() && std::strchr(" \t\r\n", current()) && current() != '\0') advance();
    m_skipped = m_offset;
    if (exhausted() || current() == '{') return std::nullopt;
    return character();
  }

  // Where the token last read began; a number is only known to have ended at the byte after it.
  Place tokenStart(bool number) const { return number && m_startedToken ? m_priorStart : m_lastStart; }
  // Where the parser stopped, from the count of its reads (an end of input among them): the last
  // byte it read.
  Place parserAt(size_t position) const {
    const size_t offset = std::min(m_skipped + (position > 0 ? position - 1 : 0), m_offset);
    if (offset == m_offset) return m_place;
    return m_places[std::max(offset, m_offset - std::min(m_offset, m_places.size())) % m_places.size()];
  }
  const std::optional<Place>& nul() const { return m_nul; }
  bool tooLarge() const { return m_tooLarge; }
  int error() const { return m_error; }
  // The rest of a stream read and dropped, to tell its size.
  void drain() {
    while (refill()) m_at = m_end;
  }

 private:
  bool refill() {
    if (!m_in || m_done) return false;
    tekmo::checkTimeSpent();
    errno = 0;
    m_in->read(m_block.data(), static_cast<std::streamsize>(m_block.size()));
    const auto got = static_cast<size_t>(m_in->gcount());
    m_read += got;
    m_done = !*m_in;
    if (m_in->bad()) m_error = errno ? errno : EIO;
    if (m_read > kLargestCaseFile) m_tooLarge = true;
    if (m_error || m_tooLarge) m_done = true;
    if (m_done && (m_error || m_tooLarge || got == 0)) return false;
    m_at = m_block.data();
    m_end = m_at + got;
    return true;
  }

  // The whole character at the current byte: its first byte and the continuation bytes after it.
  std::string character() {
    std::string out(1, current());
    advance();
    while (out.size() < 4 && !exhausted() && (static_cast<unsigned char>(current()) & 0xC0) == 0x80) {
      out += current();
      advance();
    }
    return out;
  }

  void take(unsigned char c) {
    // Most bytes lie inside a text, and are plain there.
    if (!m_inText || c == '"' || c == '\\' || c < 0x20 || m_escaped) tokens(c);
    m_places[m_offset++ % m_places.size()] = m_place;
    if (c == '\n') {
      ++m_place.line;
      m_place.column = 1;
    } else {
      m_place.column += (c & 0xC0) != 0x80;  // a character, not a continuation byte
    }
  }
  // A token begins at a byte outside a text that follows a blank or a bracket, comma or colon, or
  // is one of those or a text's opening quote.
  void tokens(unsigned char c) {
    if (c == 0 && !m_nul) m_nul = m_place;
    if (m_inText) {
      if (m_escaped)
        m_escaped = false;
      else if (c == '\\')
        m_escaped = true;
      else if (c == '"')
        m_inText = false, m_boundary = true;
      m_startedToken = false;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      m_boundary = true;
      m_startedToken = false;
    } else {
      const bool punctuation = c != 0 && std::strchr("{}[]:,", c);
      m_startedToken = punctuation || c == '"' || m_boundary;
      if (m_startedToken) m_priorStart = std::exchange(m_lastStart, m_place);
      m_inText = c == '"';
      m_boundary = punctuation;
    }
  }

  const char* m_at = nullptr;
  const char* m_end = nullptr;
  std::istream* m_in = nullptr;
  std::vector<char> m_block;
  uint64_t m_read = 0;
  bool m_done = false, m_tooLarge = false;
  int m_error = 0;

  Place m_place;                    // of the next byte
  size_t m_offset = 0;              // bytes taken
  size_t m_skipped = 0;             // of them, before the document
  std::array<Place, 4> m_places{};  // of the last bytes taken, by their offset
  std::optional<Place> m_nul;
  bool m_inText = false, m_escaped = false, m_boundary = true, m_startedToken = false;
  Place m_lastStart, m_priorStart;
};

// The parser's view of Bytes: an input iterator, compared with the end alone.
class ByteIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;
  explicit ByteIterator(Bytes* bytes = nullptr) : m_bytes(bytes) {}
  bool operator==(const ByteIterator&) const { return m_bytes->exhausted(); }
  bool operator!=(const ByteIterator& end) const { return !(*this == end); }
  const char& operator*() const { return m_bytes->current(); }
  ByteIterator& operator++() {
    m_bytes->advance();
    return *this;
  }
  ByteIterator operator++(int) {
    ByteIterator before = *this;
    ++*this;
    return before;
  }

 private:
  Bytes* m_bytes;
};

// Gives each byte of what a path names, whatever its spelling: names and text indices alike ignore
// the case of ASCII letters, and blanks outside a text in double quotes are no part of it.
template <class Each>
void eachNamedByte(const std::string& path, Each&& each) {
  bool inText = false;
  for (size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (inText && c == '\\' && i + 1 < path.size()) {
      each(c);
      each(foldAscii(path[++i]));
      continue;
    }
    if (c == '"') inText = !inText;
    if (!inText && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) continue;
    each(foldAscii(c));
  }
}

std::string pathKey(const std::string& path) {
  std::string out;
  eachNamedByte(path, [&](char c) { out += c; });
  return out;
}

uint32_t pathHash(const std::string& path) {
  uint32_t h = 2166136261u;
  eachNamedByte(path, [&](char c) { h = (h ^ static_cast<unsigned char>(c)) * 16777619u; });
  h ^= h >> 16;  // the low bits place a slot: mixed with the high ones
  h *= 0x85ebca6bu;
  return h ^ (h >> 13);
}

// The values of an object by what their paths name, to find one given twice: an open-addressed
// table of their positions beside a hash of each, 8 bytes a slot and at most half of them full.
// (A map of the paths' texts would hold more than the values themselves, and take a case of millions
// of settings seconds to fill.)
class Spellings {
 public:
  // The position of an earlier value whose path names what values[position]'s does; otherwise that
  // one is kept, and none is returned.
  std::optional<size_t> add(const std::vector<Settings::Value>& values, size_t position) {
    if ((m_used + 1) * 2 > m_slots.size()) grow();
    const std::string& path = values[position].name;
    const uint32_t hash = pathHash(path);
    const size_t mask = m_slots.size() - 1;
    std::optional<std::string> key;  // made only where two hashes meet
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      const uint64_t slot = m_slots[at];
      if (slot == 0) {
        m_slots[at] = (uint64_t{hash} << 32) | (position + 1);
        ++m_used;
        return std::nullopt;
      }
      if (slot >> 32 != hash) continue;
      const size_t earlier = (slot & 0xFFFFFFFFu) - 1;
      if (!key) key = pathKey(path);
      if (pathKey(values[earlier].name) == *key) return earlier;
    }
  }

 private:
  void grow() {
    const std::vector<uint64_t> old = std::move(m_slots);
    m_slots.assign(std::max<size_t>(16, old.size() * 2), 0);
    const size_t mask = m_slots.size() - 1;
    for (const uint64_t slot : old) {
      if (slot == 0) continue;
      size_t at = (slot >> 32) & mask;
      while (m_slots[at]) at = (at + 1) & mask;
      m_slots[at] = slot;
    }
  }
  std::vector<uint64_t> m_slots;  // 0, or the hash above the position + 1
  size_t m_used = 0;
};

// Builds the settings as the parser reads the file, each value put in its place as it is read: a key
// that is no setting, a value of the wrong kind (a list where a text goes, and so any nesting deeper
// than a case has) or a key given twice stops the reading at its token. Nothing but the settings is
// kept. A number becomes the text it was written with (so 18446744073709551615 or 1e400 reach the
// property as the user wrote them, not wrapped or rounded to infinity).
class Reader : public nlohmann::json_sax<Json> {
 public:
  Reader(Bytes& bytes, Settings& settings) : m_bytes(bytes), m_s(settings) { m_open.reserve(4); }
  std::string error;

  bool null() override { return scalar(Kind::Null, {}); }
  bool boolean(bool b) override { return scalar(Kind::Truth, b ? "true" : "false"); }
  bool number_integer(number_integer_t x) override { return scalar(Kind::Number, std::to_string(x)); }
  bool number_unsigned(number_unsigned_t x) override { return scalar(Kind::Number, std::to_string(x)); }
  bool number_float(number_float_t, const string_t& text) override { return scalar(Kind::Number, text); }
  bool string(string_t& s) override { return scalar(Kind::Text, std::move(s)); }
  bool binary(binary_t&) override { return fail("binary data is not JSON text"); }
  bool start_object(std::size_t) override { return open(Kind::Object); }
  bool start_array(std::size_t) override { return open(Kind::List); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override;
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& e) override;

 private:
  enum class Kind { Text, Number, Truth, Null, Object, List };
  static const char* named(Kind kind) {
    static const char* const kNames[] = {"a text", "a number", "true/false", "null", "an object", "a list"};
    return kNames[static_cast<int>(kind)];
  }
  // What an open object or list of the case is.
  enum class Frame {
    Case,        // the document
    Options,     // "componentOptions": a text or a list of texts by option
    Values,      // "set", "globals", a structure's "set": a text by path
    Structures,  // "globalStructures": a list of objects
    Structure,   // one of them
    Connect,     // "connect": a text or a list of texts by port
    Texts,       // a list of texts, of the member of the frame below
  };
  struct Open {
    Frame frame = Frame::Case;
    std::string key;   // the member being read (in Values, the last value names it)
    size_t items = 0;  // a list's elements so far
    Place start;
    std::unordered_set<std::string> keys;            // as written
    Spellings spelled;                               // Values: what each path names
    std::vector<Settings::Value>* values = nullptr;  // Values: where they go
    std::vector<std::string>* texts = nullptr;       // Texts: where they go, unless connections
    bool named = false, typed = false;               // Structure: its "name" and "type" given
  };

  bool fail(const std::string& why) {
    if (error.empty()) error = why;
    return false;
  }
  // A refusal at the token just read.
  bool failAt(const std::string& why, bool number = false) {
    return fail("at " + m_bytes.tokenStart(number).words() + ": " + why);
  }
  bool failAt(const Place& place, const std::string& why) { return fail("at " + place.words() + ": " + why); }

  // The path of the member being read, as the file nests it: set."T", globalStructures[2].name.
  std::string where() const {
    std::string path;
    for (const Open& o : m_open) switch (o.frame) {
        case Frame::Case:
          path += o.key;
          break;
        case Frame::Options:
        case Frame::Connect:
          path += "." + shown(o.key);
          break;
        case Frame::Values:
          path += "." + shown(o.values->back().name);
          break;
        case Frame::Structures:
          path += "[" + std::to_string(o.items) + "]";
          break;
        case Frame::Structure:
          path += "." + o.key;
          break;
        case Frame::Texts:
          break;
      }
    return path;
  }

  // A text where a text goes, else the refusal of its kind; an element of a list is refused as one.
  bool text(Kind kind, std::string& out, std::string value, const char* takes, bool element = false) {
    if (kind == Kind::Null)
      return failAt((element ? "an element of " : "") + where() + " must be " + takes + ", not null");
    if (value.find('\0') != std::string::npos)
      return failAt(where() + ": " + shown(value) + " holds a NUL character", kind == Kind::Number);
    out = std::move(value);
    return true;
  }
  static constexpr const char* kText = "a text, a number or true/false";
  static constexpr const char* kTexts = "a text, a number or true/false, or a list of them";

  bool scalar(Kind kind, std::string value);
  bool open(Kind kind);
  bool close();
  // The case's own containers, each of one kind: "\"set\" must be an object, not a list".
  bool wrongKind(const std::string& name, const char* must, Kind kind) {
    return failAt("\"" + name + "\" must be " + must + ", not " + named(kind), kind == Kind::Number);
  }
  bool caseMember(Kind kind);
  void push(Frame frame, std::vector<Settings::Value>* values = nullptr,
            std::vector<std::string>* texts = nullptr) {
    Open& opened = m_open.emplace_back();
    opened.frame = frame;
    opened.values = values;
    opened.texts = texts;
    opened.start = m_bytes.tokenStart(false);
  }
  bool structureMember(Kind kind, std::string value);

  Bytes& m_bytes;
  Settings& m_s;
  std::vector<Open> m_open;  // innermost last; a case nests four deep at most
};

bool Reader::key(string_t& k) {
  Open& at = m_open.back();
  if (k.find('\0') != std::string::npos) return failAt("key " + shown(k) + " holds a NUL character");
  if (at.frame == Frame::Values) {
    // A property given under two spellings of its path is given twice, as under one spelling.
    at.values->push_back({std::move(k), {}});
    if (const auto earlier = at.spelled.add(*at.values, at.values->size() - 1)) {
      const std::string &before = (*at.values)[*earlier].name, &again = at.values->back().name;
      return failAt("key " + shown(again) + " is given twice" +
                    (before == again ? "" : ", as " + shown(before) + " before"));
    }
    return true;
  }
  if (!at.keys.insert(k).second) return failAt("key " + shown(k) + " is given twice");
  static const std::unordered_set<std::string> kCaseKeys = {"components", "componentOptions", "set",
                                                            "globals",    "globalStructures", "connect"};
  if (at.frame == Frame::Case && !kCaseKeys.count(k)) return failAt("unknown key " + shown(k));
  if (at.frame == Frame::Structure && k != "name" && k != "type" && k != "set" && k != "components")
    return failAt("unknown key " + shown(k) + " of a global structure");
  at.key = std::move(k);
  return true;
}

bool Reader::scalar(Kind kind, std::string value) {
  const bool number = kind == Kind::Number;
  Open& at = m_open.back();
  switch (at.frame) {
    case Frame::Case:
      return caseMember(kind);
    case Frame::Options:
      m_s.componentOptions.emplace_back(at.key, std::vector<std::string>(1));
      return text(kind, m_s.componentOptions.back().second.back(), std::move(value), kTexts);
    case Frame::Values:
      return text(kind, at.values->back().text, std::move(value), kText);
    case Frame::Structures:
      ++at.items;
      return failAt(
          "every global structure needs a \"name\" and a \"type\": " + where() + " is " + named(kind),
          number);
    case Frame::Structure:
      return structureMember(kind, std::move(value));
    case Frame::Connect:
      m_s.connections.push_back({at.key, {}});
      return text(kind, m_s.connections.back().name, std::move(value), kTexts);
    case Frame::Texts: {
      ++at.items;
      std::string& out = at.texts ? at.texts->emplace_back() : m_s.connections.emplace_back().name;
      if (!at.texts) m_s.connections.back().port = m_open[m_open.size() - 2].key;
      return text(kind, out, std::move(value), kText, true);
    }
  }
  return true;
}

bool Reader::caseMember(Kind kind) {
  Open& at = m_open.back();
  const std::string& key = at.key;
  const bool list = kind == Kind::List, object = kind == Kind::Object;
  if (key == "components") {
    if (!list) return wrongKind(key, "a list", kind);
    push(Frame::Texts, nullptr, &m_s.components.emplace());
  } else if (key == "componentOptions" || key == "connect") {
    if (!object) return wrongKind(key, "an object", kind);
    push(key == "connect" ? Frame::Connect : Frame::Options);
  } else if (key == "set" || key == "globals") {
    if (!object) return wrongKind(key, "an object", kind);
    push(Frame::Values, key == "set" ? &m_s.values : &m_s.globals);
  } else {  // "globalStructures"
    if (!list) return wrongKind(key, "a list", kind);
    push(Frame::Structures);
  }
  return true;
}

bool Reader::structureMember(Kind kind, std::string value) {
  Open& at = m_open.back();
  Settings::GlobalStructure& structure = m_s.globalStructures.back();
  if (at.key == "set") {
    if (kind != Kind::Object) return wrongKind("globalStructures.set", "an object", kind);
    push(Frame::Values, &structure.values);
  } else if (at.key == "components") {
    if (kind != Kind::List) return wrongKind("globalStructures.components", "a list", kind);
    push(Frame::Texts, nullptr, &structure.components.emplace());
  } else {  // "name", "type": texts as written
    if (kind != Kind::Text)
      return failAt(where() + " must be a text, not " + named(kind), kind == Kind::Number);
    const bool name = at.key == "name";
    (name ? at.named : at.typed) = true;
    return text(kind, name ? structure.name : structure.type, std::move(value), "a text");
  }
  return true;
}

bool Reader::open(Kind kind) {
  if (m_open.empty()) {  // the document, an object (Bytes::skipToDocument)
    push(Frame::Case);
    return true;
  }
  Open& at = m_open.back();
  switch (at.frame) {
    case Frame::Case:
      return caseMember(kind);
    case Frame::Options:
    case Frame::Connect:
      if (kind == Kind::Object) return failAt(where() + " must be " + kTexts + ", not an object");
      if (at.frame == Frame::Options) {
        push(Frame::Texts, nullptr,
             &m_s.componentOptions.emplace_back(at.key, std::vector<std::string>()).second);
      } else {
        push(Frame::Texts);  // connections of the port
      }
      return true;
    case Frame::Values:
      return failAt(where() + " must be " + kText + ", not " + named(kind));
    case Frame::Structures:
      ++at.items;
      if (kind != Kind::Object)
        return failAt("every global structure needs a \"name\" and a \"type\": " + where() + " is a list");
      m_s.globalStructures.emplace_back();
      push(Frame::Structure);
      return true;
    case Frame::Structure:
      return structureMember(kind, {});
    case Frame::Texts:
      ++at.items;
      return failAt("an element of " + where() + " must be " + kText + ", not " + named(kind));
  }
  return true;
}

bool Reader::close() {
  const Open& at = m_open.back();
  if (at.frame == Frame::Structure && !(at.named && at.typed))
    return failAt(at.start, "every global structure needs a \"name\" and a \"type\"");
  m_open.pop_back();
  return true;
}

bool Reader::parse_error(std::size_t position, const std::string& token,
                         const nlohmann::detail::exception& e) {
  // The library's message starts with its own codes and place ("[json.exception.parse_error.101]
  // parse error at line 1, column 5: syntax error while parsing value - "); the plain reason
  // follows them, and then the whole token it last read, which may be the rest of the file: that
  // is shown as every echoed input is, and so is the number a message quotes.
  std::string why = e.what();
  if (why.rfind('[', 0) == 0 && why.find("] ") != std::string::npos) why.erase(0, why.find("] ") + 2);
  if (const size_t at = why.find(" - "); at != std::string::npos)
    why.erase(0, at + 3);
  else if (why.rfind("parse error", 0) == 0 && why.find(": ") != std::string::npos)
    why.erase(0, why.find(": ") + 2);
  if (const size_t at = why.find("; last read: '"); at != std::string::npos) {
    why.replace(at, std::string::npos, "; last read: " + shown(token));
  } else if (const size_t quoted = why.find("'" + token + "'");
             !token.empty() && quoted != std::string::npos) {
    std::string cut = shown(token);  // a number: no quote or backslash of its own to escape
    cut.front() = '\'';
    cut[cut.rfind('"')] = '\'';
    why.replace(quoted, token.size() + 2, cut);
  }
  return fail("not valid JSON at " + m_bytes.parserAt(position).words() + ": " + why);
}

// Reads the case from its bytes. unreadable tells a read that failed (an errno).
Settings readCase(Bytes& bytes, const std::string& name, const std::function<void(int)>& unreadable) {
  Settings s;
  std::string why;
  if (const auto first = bytes.skipToDocument()) {
    why = "must hold one JSON object: it begins with " + shown(*first) + ", not \"{\"";
  } else {
    Reader reader(bytes, s);
    if (!Json::sax_parse(ByteIterator(&bytes), ByteIterator(), &reader)) why = std::move(reader.error);
  }
  // A NUL byte makes the file no JSON text, whatever the parser met first; a stream that holds one
  // (binary data, /dev/zero) is told past the limit as a file of its size is.
  if (bytes.nul()) bytes.drain();
  if (bytes.error()) unreadable(bytes.error());
  if (bytes.tooLarge()) bad(name, largerThanTheLimit());
  if (const auto& nul = bytes.nul())
    bad(name, "holds a NUL byte at " + nul->words() + ": it is not JSON text");
  if (!why.empty()) bad(name, why);
  return s;
}
}  // namespace

Settings readCaseText(const std::string& text, const std::string& name) {
  Bytes bytes(text);
  return readCase(bytes, name, [](int) {});
}

Settings readCaseStream(std::istream& in, const std::string& name) {
  Bytes bytes(in);
  return readCase(bytes, name, [&](int) { bad(name, "cannot be read"); });
}

std::string caseText(const Settings& s) {
  auto object = [](const std::vector<Settings::Value>& values) {
    Json out = Json::object();
    for (const auto& v : values) out[v.name] = v.text;
    return out;
  };
  Json doc = Json::object();
  if (s.components) doc["components"] = *s.components;
  if (!s.componentOptions.empty()) {
    Json& options = doc["componentOptions"] = Json::object();
    for (const auto& [option, values] : s.componentOptions) options[option] = values;
  }
  if (!s.values.empty()) doc["set"] = object(s.values);
  if (!s.globals.empty()) doc["globals"] = object(s.globals);
  if (!s.globalStructures.empty()) {
    Json& list = doc["globalStructures"] = Json::array();
    for (const auto& g : s.globalStructures) {
      Json structure = {{"name", g.name}, {"type", g.type}};
      if (!g.values.empty()) structure["set"] = object(g.values);
      if (g.components) structure["components"] = *g.components;
      list.push_back(std::move(structure));
    }
  }
  if (!s.connections.empty()) {
    Json& connect = doc["connect"] = Json::object();
    for (const auto& c : s.connections) {
      if (!connect.contains(c.port)) connect[c.port] = Json::array();
      connect[c.port].push_back(c.name);
    }
  }
  return doc.dump(2) + "\n";
}

Settings readCaseFile(const std::string& path) {
  if (path == "-") return readCaseStream(std::cin, path);
  // Why a file cannot be read, with the whole path tried when the user gave one relative to the
  // current folder.
  auto unreadable = [&](int error) {
    std::string tried;
    if (!path.empty() && path.front() != '/')
      if (char* here = getcwd(nullptr, 0)) {
        tried = " (tried " + shownPath(std::string(here) + "/" + path) + ")";
        std::free(here);
      }
    bad(path, "cannot be read" + tried + ": " + std::strerror(error));
  };
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) unreadable(errno);
  if (S_ISDIR(info.st_mode)) bad(path, "is a directory");
  const bool pipe = S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);  // --case <(...), /dev/stdin
  if (!pipe && !S_ISREG(info.st_mode)) bad(path, "is not a regular file");
  if (!pipe && static_cast<uint64_t>(info.st_size) > kLargestCaseFile) bad(path, largerThanTheLimit());
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) unreadable(errno ? errno : EACCES);
  if (pipe) return readCaseStream(in, path);
  Bytes bytes(in);
  return readCase(bytes, path, unreadable);
}

}  // namespace tekmo::cli
