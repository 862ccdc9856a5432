#include "host/script.h"

#include <mutex>
#include <utility>

#include "host/text.h"

namespace {
std::mutex& textLock() {
  static std::mutex lock;
  return lock;
}

thread_local const QZ_Script* t_lastTable = nullptr;

bool sameName(const char16_t* wanted, const char* name) {
  for (; *wanted && *name; ++wanted, ++name) {
    const char16_t w = *wanted;
    const auto n = static_cast<unsigned char>(*name);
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
    for (int i = m_first + 1; m_strings[i]; ++i)
      for (const char* c = m_strings[i]; *c; ++c) m_text.push_back(static_cast<unsigned char>(*c));
    m_built = true;
  }
  return m_text.c_str();
}

const char16_t* QZ_Script::Script(const QZ_Script* table, const char16_t* name, int) {
  t_lastTable = table;
  if (!table || !name) return nullptr;
  for (const QZ_Script* entry = table; entry->Name(); ++entry)
    if (sameName(name, entry->Name())) return entry->m_length < 0 ? nullptr : entry->text();
  return nullptr;
}

const QZ_Script* QZ_Script::TakeLastTable() { return std::exchange(t_lastTable, nullptr); }

std::vector<std::string> QZ_Script::Names(const QZ_Script* table) {
  std::vector<std::string> out;
  for (const QZ_Script* entry = table; entry && entry->Name(); ++entry)
    if (entry->m_length >= 0) out.emplace_back(entry->Name());
  return out;
}
