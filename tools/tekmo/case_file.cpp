#include "tools/tekmo/case_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "host/text.h"
#include "tools/tekmo/cli.h"

namespace tekmo::cli {

namespace {
using Json = nlohmann::ordered_json;

// A case file larger than this holds no settings a person wrote; it is refused before it is read.
constexpr uint64_t kLargestCaseFile = 64u << 20;

[[noreturn]] void bad(const std::string& path, const std::string& why) {
  throw UsageError("case file " + (path == "-" ? std::string("on standard input") : shownPath(path)) + ": " +
                   why);
}

// Where a byte offset of the text lies, in words: "line 3, column 14".
std::string placeOf(const std::string& text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;  // a character, not a continuation byte
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the document as nlohmann's own reader would, except that a number becomes the text it was
// written with (so 18446744073709551615 or 1e400 reach the property as the user wrote them, not
// wrapped or rounded to infinity), and a repeated key or a key holding a NUL is an error rather than
// a silent choice. Every value ends up as text anyway.
class Reader : public nlohmann::json_sax<Json> {
 public:
  explicit Reader(const std::string& text) : m_text(text) {}
  ~Reader() override { dismantle(root, 0); }
  Json root;
  std::string error;

  bool null() override { return put(Json()); }
  bool boolean(bool b) override { return put(b); }
  bool number_integer(number_integer_t x) override { return put(std::to_string(x)); }
  bool number_unsigned(number_unsigned_t x) override { return put(std::to_string(x)); }
  bool number_float(number_float_t, const string_t& text) override { return put(text); }
  bool string(string_t& s) override { return put(s); }
  bool binary(binary_t&) override { return fail("binary data is not JSON text"); }
  bool start_object(std::size_t) override { return open(Json::object()); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    if (k.find('\0') != std::string::npos) return fail("key " + shown(k) + " holds a NUL character");
    // Keys seen per open object: a lookup in the document would make a file of many keys quadratic.
    if (!m_keys.back().insert(k).second) return fail("key " + shown(k) + " is given twice");
    m_key = k;
    return true;
  }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& e) override {
    // The library's message starts with its own codes and place ("[json.exception.parse_error.101]
    // parse error at line 1, column 5: syntax error while parsing value - "); the plain reason
    // follows them, and then the whole token it last read, which may be the rest of the file: that
    // is shown as every echoed input is.
    std::string why = e.what();
    if (why.rfind('[', 0) == 0 && why.find("] ") != std::string::npos) why.erase(0, why.find("] ") + 2);
    if (const size_t at = why.find(" - "); at != std::string::npos)
      why.erase(0, at + 3);
    else if (why.rfind("parse error", 0) == 0 && why.find(": ") != std::string::npos)
      why.erase(0, why.find(": ") + 2);
    if (const size_t at = why.find("; last read: '"); at != std::string::npos)
      why.replace(at, std::string::npos, "; last read: " + shown(token));
    return fail("not valid JSON at " + placeOf(m_text, position > 0 ? position - 1 : 0) + ": " + why);
  }

 private:
  bool fail(const std::string& why) {
    if (error.empty()) error = why;
    return false;
  }
  bool put(Json value) {
    if (m_stack.empty()) {
      root = std::move(value);
    } else if (m_stack.back()->is_array()) {
      m_stack.back()->push_back(std::move(value));
    } else {
      member(std::move(value));
    }
    return true;
  }
  // Appended without the object's own search for the key, which is linear: the key is new (see key()).
  Json& member(Json value) {
    auto& members =
        static_cast<std::vector<Json::object_t::value_type>&>(m_stack.back()->get_ref<Json::object_t&>());
    members.emplace_back(m_key, std::move(value));
    return members.back().second;
  }
  bool open(Json value) {
    Json* at = nullptr;
    if (m_stack.empty()) {
      root = std::move(value);
      at = &root;
    } else if (m_stack.back()->is_array()) {
      m_stack.back()->push_back(std::move(value));
      at = &m_stack.back()->back();
    } else {
      at = &member(std::move(value));
    }
    m_stack.push_back(at);
    if (at->is_object()) m_keys.emplace_back();
    return true;
  }
  bool close() {
    if (m_stack.back()->is_object()) m_keys.pop_back();
    m_stack.pop_back();
    return true;
  }

  // Empties the lists and objects of a document from its leaves up. The library's own destruction
  // of a list or an object allocates (a stack of its members), which memory run out, as the reading
  // fails for it, must not meet; an empty one it destroys in place. A case is a few levels deep:
  // deeper levels, which no case has, are left to the library.
  static void dismantle(Json& value, int depth) {
    if (depth > 16 || !value.is_structured()) return;
    for (Json& member : value) dismantle(member, depth + 1);
    if (value.is_array())
      value.get_ref<Json::array_t&>().clear();
    else
      value.get_ref<Json::object_t&>().clear();
  }

  const std::string& m_text;
  std::vector<Json*> m_stack;
  std::vector<std::unordered_set<std::string>> m_keys;  // of each open object, innermost last
  std::string m_key;
};

// What a path names, whatever its spelling: names and text indices alike ignore the case of ASCII
// letters, and blanks outside a text in double quotes are no part of it.
std::string pathKey(const std::string& path) {
  std::string out;
  bool inText = false;
  for (size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (inText && c == '\\' && i + 1 < path.size()) {
      out += c;
      out += foldAscii(path[++i]);
      continue;
    }
    if (c == '"') inText = !inText;
    if (!inText && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) continue;
    out += foldAscii(c);
  }
  return out;
}

class Document {
 public:
  explicit Document(const std::string& name) : m_name(name) {}
  [[noreturn]] void bad(const std::string& why) const { cli::bad(m_name, why); }

  std::string textOf(const Json& v, const std::string& where) const {
    std::string out;
    if (v.is_string())
      out = v.get<std::string>();
    else if (v.is_boolean())
      out = v.get<bool>() ? "true" : "false";
    else
      bad(where + " must be a text, a number or true/false");
    if (out.find('\0') != std::string::npos) bad(where + ": " + shown(out) + " holds a NUL character");
    return out;
  }
  const Json& objectAt(const Json& v, const std::string& where) const {
    if (!v.is_object()) bad("\"" + where + "\" must be an object");
    return v;
  }
  // A property given under two spellings of its path is given twice, as under one spelling.
  std::vector<Settings::Value> valuesOf(const Json& object, const std::string& where) const {
    std::vector<Settings::Value> out;
    std::unordered_map<std::string, std::string> spelled;
    for (const auto& [name, value] : objectAt(object, where).items()) {
      const auto [at, isNew] = spelled.emplace(pathKey(name), name);
      if (!isNew) bad("key " + shown(name) + " is given twice, as " + shown(at->second) + " before");
      out.push_back({name, textOf(value, where + "." + name)});
    }
    return out;
  }
  std::vector<std::string> textsOf(const Json& v, const std::string& where) const {
    std::vector<std::string> out;
    if (!v.is_array()) return {textOf(v, where)};
    for (const auto& item : v) out.push_back(textOf(item, where));
    return out;
  }

 private:
  std::string m_name;
};
}  // namespace

// What the text's first bytes already tell: JSON text holds no NUL byte (a reader would take it for
// the end), and a case is one object, which a file of another value need not be read through to say.
void checkOutline(const std::string& text, const std::string& name) {
  if (const size_t nul = text.find('\0'); nul != std::string::npos)
    bad(name, "holds a NUL byte at " + placeOf(text, nul) + ": it is not JSON text");
  size_t first = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;  // a byte-order mark
  first = text.find_first_not_of(" \t\r\n", first);
  if (first == std::string::npos || text[first] == '{') return;
  size_t end = first + 1;  // the whole first character
  while (end < text.size() && end < first + 4 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    ++end;
  bad(name,
      "must hold one JSON object: it begins with " + shown(text.substr(first, end - first)) + ", not \"{\"");
}

Settings readCaseText(const std::string& text, const std::string& name) {
  checkOutline(text, name);
  Reader reader(text);
  Json::sax_parse(text, &reader);
  if (!reader.error.empty()) bad(name, reader.error);
  const Json& doc = reader.root;
  const Document d(name);
  if (!doc.is_object()) d.bad("must hold one JSON object");

  Settings s;
  for (const auto& [key, value] : doc.items()) {
    if (key == "components") {
      if (!value.is_array()) d.bad("\"components\" must be a list");
      s.components = d.textsOf(value, "components");
    } else if (key == "componentOptions") {
      for (const auto& [option, v] : d.objectAt(value, key).items())
        s.componentOptions.emplace_back(option, d.textsOf(v, "componentOptions." + option));
    } else if (key == "set") {
      s.values = d.valuesOf(value, key);
    } else if (key == "globals") {
      s.globals = d.valuesOf(value, key);
    } else if (key == "globalStructures") {
      if (!value.is_array()) d.bad("\"globalStructures\" must be a list");
      for (const auto& g : value) {
        if (!g.is_object() || !g.contains("name") || !g.contains("type") || !g["name"].is_string() ||
            !g["type"].is_string())
          d.bad("every global structure needs a \"name\" and a \"type\"");
        Settings::GlobalStructure structure{
            d.textOf(g["name"], "globalStructures.name"), d.textOf(g["type"], "globalStructures.type"), {}};
        for (const auto& [k, v] : g.items()) {
          if (k == "set") {
            structure.values = d.valuesOf(v, "globalStructures.set");
          } else if (k == "components") {
            if (!v.is_array()) d.bad("\"globalStructures.components\" must be a list");
            structure.components = d.textsOf(v, "globalStructures.components");
          } else if (k != "name" && k != "type") {
            d.bad("unknown key " + shown(k) + " of a global structure");
          }
        }
        s.globalStructures.push_back(std::move(structure));
      }
    } else if (key == "connect") {
      for (const auto& [port, names] : d.objectAt(value, key).items())
        for (auto& connection : d.textsOf(names, "connect." + port))
          s.connections.push_back({port, connection});
    } else {
      d.bad("unknown key " + shown(key));
    }
  }
  return s;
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

namespace {
// A case read to its end from a stream whose size is not known before (standard input, a pipe).
Settings readCaseStream(std::istream& in, const std::string& path) {
  std::string text;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > kLargestCaseFile)
      bad(path, "is larger than " + std::to_string(kLargestCaseFile >> 20) + " MiB");
  }
  if (in.bad()) bad(path, "cannot be read");
  return readCaseText(text, path);
}
}  // namespace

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
  if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {  // a pipe: --case <(...), /dev/stdin
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) unreadable(errno ? errno : EACCES);
    return readCaseStream(in, path);
  }
  if (!S_ISREG(info.st_mode)) bad(path, "is not a regular file");
  if (static_cast<uint64_t>(info.st_size) > kLargestCaseFile)
    bad(path, "is larger than " + std::to_string(kLargestCaseFile >> 20) + " MiB");
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) unreadable(errno ? errno : EACCES);
  // Read in one piece: a large file that is no case is refused at once, not after a byte-wise read.
  std::string text(static_cast<size_t>(info.st_size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) unreadable(errno ? errno : EIO);
  return readCaseText(text, path);
}

}  // namespace tekmo::cli
