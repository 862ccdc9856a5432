/*
 * A lookup by 16-bit name scans a table's entries until the one without a name, and joins the
 * matching group's byte strings into 16-bit text once, keeping it in the entry. Each lookup also
 * leaves its table in a thread-local slot, so a caller can run a lookup, take the table on the
 * same thread and then list its names. Separate helpers recognise and decode type definitions.
 */
#include "host/script.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "host/text.h"

namespace {
// One lock serves the lazy building in every table; once built, a text is not changed again, so
// its pointer can be used outside the lock.
std::mutex& textLock() {
  static std::mutex lock;
  return lock;
}

thread_local const QZ_Script* t_lastTable = nullptr;

bool sameName(const char16_t* wanted, const char* name) {
  for (; *wanted && *name; ++wanted, ++name) {
    const char16_t w = *wanted;
    const auto n = static_cast<unsigned char>(*name);
    // Only ASCII is folded; a byte such as 0xE9 must equal the 16-bit unit 0x00E9 exactly.
    if (w > 0x7F ? w != n : tekmo::foldAscii(static_cast<char>(w)) != tekmo::foldAscii(static_cast<char>(n)))
      return false;
  }
  return *wanted == 0 && *name == 0;
}
}  // namespace

QZ_Script::QZ_Script(const char* const* strings, int firstIndex, int length)
    : m_strings(strings), m_first(firstIndex), m_length(length) {}

const char* QZ_Script::Name() const { return (m_strings && m_first >= 0) ? m_strings[m_first] : nullptr; }

const char16_t* QZ_Script::text() const {
  std::lock_guard<std::mutex> hold(textLock());
  if (!m_built) {
    if (m_length > 0) m_text.reserve(static_cast<size_t>(m_length));
    // Starts past the name and ends at the null pointer, so an empty string does not end the
    // group.
    for (int i = m_first + 1; m_strings[i]; ++i)
      for (const char* c = m_strings[i]; *c; ++c) m_text.push_back(static_cast<unsigned char>(*c));
    m_built = true;
  }
  return m_text.c_str();
}

const char16_t* QZ_Script::Script(const QZ_Script* table, const char16_t* name, int) {
  // Recorded before the checks, so even a lookup that finds nothing hands over its table.
  t_lastTable = table;
  if (!table || !name) return nullptr;
  for (const QZ_Script* entry = table; entry->Name(); ++entry)
    if (sameName(name, entry->Name())) return entry->m_length < 0 ? nullptr : entry->text();
  return nullptr;
}

bool QZ_Script::IsTypeDefinition(const char* name, std::string* type) {
  if (!name) return false;
  const std::string_view n(name);
  const size_t blank = n.find(' ');
  if (blank == 0 || blank == std::string_view::npos) return false;
  std::string_view number = n.substr(blank + 1);
  if (!number.empty() && number.front() == '-') number.remove_prefix(1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return false;
  if (type) *type = std::string(n.substr(0, blank));
  return true;
}

std::string QZ_Script::DefinitionText(const char16_t* encoded) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0, value = 0;
  for (const char16_t* c = encoded; c && *c && *c != u'='; ++c) {
    const size_t digit = *c < 0x80 ? kAlphabet.find(static_cast<char>(*c)) : std::string_view::npos;
    if (digit == std::string_view::npos) continue;
    // Bits already written out stay in value and are masked off: "TW" gives 19 * 64 + 22 = 1238,
    // and 1238 >> 4 = 77, the byte 'M'.
    value = (value << 6) | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((value >> bits) & 0xFF));
    }
  }
  // The encoding pads a definition with line feeds.
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out + '\n';
}

const QZ_Script* QZ_Script::TakeLastTable() { return std::exchange(t_lastTable, nullptr); }

std::vector<std::string> QZ_Script::Names(const QZ_Script* table) {
  std::vector<std::string> out;
  for (const QZ_Script* entry = table; entry && entry->Name(); ++entry)
    if (entry->m_length >= 0) out.emplace_back(entry->Name());
  return out;
}
