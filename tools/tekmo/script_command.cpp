// `tekmo script TYPE NAME`: the text of a named script of TYPE; `tekmo scripts TYPE`: their names.
#include <ostream>

#include "host/script.h"
#include "host/text.h"
#include "tools/tekmo/cli.h"

namespace {
std::u16string utf16(const std::string& s) {
  std::u16string out;
  for (unsigned char c : s) out += static_cast<char16_t>(c);
  return out;
}

std::string utf8(const char16_t* s) {
  std::string out;
  for (; *s; ++s) {
    char32_t c = *s;
    if (c >= 0xD800 && c < 0xDC00 && s[1] >= 0xDC00 && s[1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (*++s - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
}  // namespace

int runScriptCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  const auto common = tekmo::cli::parse("script", args);
  if (common.help) {
    out << "usage: tekmo script TYPE NAME [--library PATH]\n\nThe text of the script NAME of TYPE.\n";
    return 0;
  }
  if (common.words.size() != 2) throw tekmo::cli::UsageError("script needs a TYPE and a NAME");
  const std::string& type = common.words[0];
  const std::string& name = common.words[1];
  const auto library = tekmo::cli::loadLibrary(common.library);
  tekmo::Session session(*library);
  std::string error;
  if (!session.create(type, &error)) throw tekmo::cli::UsageError(error);
  const char16_t* text = session.root()->Script(utf16(name).c_str(), 0);
  if (!text)
    throw tekmo::cli::UsageError(type + " has no script " + tekmo::shown(name) + "; \"tekmo scripts " + type +
                                 "\" lists them");
  out << utf8(text);
  return 0;
}

int runScriptsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  const auto common = tekmo::cli::parse("scripts", args);
  if (common.help) {
    out << "usage: tekmo scripts TYPE [--library PATH]\n\nThe names of the scripts of TYPE, one per line, in "
           "the "
           "order of its table.\n";
    return 0;
  }
  if (common.words.size() != 1) throw tekmo::cli::UsageError("scripts needs a TYPE");
  const std::string& type = common.words[0];
  const auto library = tekmo::cli::loadLibrary(common.library);
  tekmo::Session session(*library);
  std::string error;
  if (!session.create(type, &error)) throw tekmo::cli::UsageError(error);
  // A type answers from a table of the host's script class: ask for any name and read the table.
  QZ_Script::TakeLastTable();
  session.root()->Script(u"", 0);
  for (const std::string& name : QZ_Script::Names(QZ_Script::TakeLastTable())) out << name << '\n';
  return 0;
}
