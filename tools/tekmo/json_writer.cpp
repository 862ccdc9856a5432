#include "tools/tekmo/json_writer.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace tekmo::cli {

void JsonWriter::indent(size_t depth) {
  static const std::string spaces(64, ' ');
  for (size_t n = 2 * depth; n > 0;) {
    const size_t k = n < spaces.size() ? n : spaces.size();
    m_out.write(spaces.data(), static_cast<std::streamsize>(k));
    n -= k;
  }
}

void JsonWriter::place() {
  if (m_afterKey || m_open.empty()) {
    m_afterKey = false;
    return;
  }
  Level& level = m_open.back();
  m_out << (level.empty ? "\n" : ",\n");
  level.empty = false;
  indent(m_open.size());
}

JsonWriter& JsonWriter::key(std::string_view name) {
  place();
  escaped(name);
  m_out << ": ";
  m_afterKey = true;
  return *this;
}

JsonWriter& JsonWriter::open(char bracket) {
  place();
  m_out << bracket;
  m_open.push_back({bracket == '{' ? '}' : ']'});
  return *this;
}

JsonWriter& JsonWriter::end() {
  const Level level = m_open.back();
  m_open.pop_back();
  if (!level.empty) {
    m_out << '\n';
    indent(m_open.size());
  }
  m_out << level.close;
  return *this;
}

JsonWriter& JsonWriter::text(std::string_view s) {
  place();
  escaped(s);
  return *this;
}

JsonWriter& JsonWriter::integer(int64_t n) {
  place();
  m_out << n;
  return *this;
}

JsonWriter& JsonWriter::null() {
  place();
  m_out << "null";
  return *this;
}

void JsonWriter::finish() { m_out << '\n'; }

void JsonWriter::escaped(std::string_view s) {
  // nlohmann's own escaping, so that a text is written as its dump writes it. A string value holds
  // no list or object, so making and dropping it never needs memory beyond its own text.
  using Json = nlohmann::ordered_json;
  const Json value(std::string{s});
  nlohmann::detail::serializer<Json> writer(nlohmann::detail::output_adapter<char>(m_out), ' ',
                                            Json::error_handler_t::replace);
  writer.dump(value, false, false, 0);
}

}  // namespace tekmo::cli
