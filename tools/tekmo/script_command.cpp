// `tekmo script TYPE NAME`: the text of a named script of TYPE; `tekmo scripts TYPE`: their names.
#include <new>
#include <optional>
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

// The entry of a table that a user's name names: a script by its name, a type definition by its
// whole name or by its type; null when none does.
const QZ_Script* entryNamed(const QZ_Script* table, const std::string& name) {
  const QZ_Script* byType = nullptr;
  for (const QZ_Script* e = table; e && e->Name(); ++e) {
    if (e->Length() < 0) continue;
    if (tekmo::equalFolded(e->Name(), name)) return e;
    std::string type;
    if (!byType && QZ_Script::IsTypeDefinition(e->Name(), &type) && tekmo::equalFolded(type, name))
      byType = e;
  }
  return byType;
}

// The type's script table, read from the host's lookup: ask for any name.
const QZ_Script* scriptTable(QZ_ModelType& model) {
  QZ_Script::TakeLastTable();
  model.Script(u"", 0);
  return QZ_Script::TakeLastTable();
}

// What a user asking for the scripts of `type`, which has none, is pointed to: the type that carries
// its type definition, else the types that have scripts. Each type is made to read its table, the
// main type (which carries the definitions) first.
std::string noScripts(const tekmo::Library& library, const std::string& type) {
  std::vector<std::string> having;
  for (const std::string& other : library.types()) {
    std::optional<tekmo::Session> session;
    tekmo::cli::createObject(session, library, other);
    const QZ_Script* table = scriptTable(*session->root());
    if (QZ_Script::Names(table).empty()) continue;
    if (const QZ_Script* entry = entryNamed(table, type); entry && QZ_Script::IsTypeDefinition(entry->Name()))
      return type + " has no scripts; \"tekmo script " + other + " " + type +
             "\" prints its type definition, \"tekmo scripts " + other + "\" lists the scripts of " + other;
    having.push_back(other);
  }
  if (having.empty()) return type + " has no scripts, nor has any type of the model library";
  return type + " has no scripts; " + tekmo::listed(having, 3) + (having.size() == 1 ? " has" : " have") +
         " (\"tekmo scripts " + having.front() + "\")";
}

int runScriptCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto common = tekmo::cli::parse("script", args);
  if (common.help) {
    out << "usage: tekmo script TYPE NAME [--library PATH]\n\nThe text of the script NAME of TYPE, or of its "
           "type definition NAME, as \"tekmo scripts TYPE\" lists them.\n";
    return 0;
  }
  tekmo::cli::noMoreWords("script", common.words, 2, "a TYPE and a NAME");
  if (common.words.size() != 2) throw tekmo::cli::UsageError("script needs a TYPE and a NAME");
  const std::string& type = common.words[0];
  const std::string& name = common.words[1];
  const auto library = tekmo::cli::loadLibrary(common.library);
  // The object lives past the try: memory run out ends the process without taking it apart.
  std::optional<tekmo::Session> session;
  const char* stage = "creating the object";
  try {
    tekmo::cli::createObject(session, *library, type);
    stage = "writing the output";
    const QZ_Script* table = scriptTable(*session->root());
    const QZ_Script* entry = entryNamed(table, name);
    const char16_t* text = entry ? session->root()->Script(utf16(entry->Name()).c_str(), 0) : nullptr;
    if (!text && QZ_Script::Names(table).empty()) throw tekmo::cli::UsageError(noScripts(*library, type));
    if (!text)
      throw tekmo::cli::UsageError(type + " has no script " + tekmo::shown(name) + "; \"tekmo scripts " +
                                   type + "\" lists them");
    out << (QZ_Script::IsTypeDefinition(entry->Name()) ? QZ_Script::DefinitionText(text) : utf8(text));
    return 0;
  } catch (const std::bad_alloc&) {
    tekmo::cli::quitOutOfMemory(out, err, stage);
  }
}

int runScriptsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto common = tekmo::cli::parse("scripts", args);
  if (common.help) {
    out << "usage: tekmo scripts TYPE [--library PATH]\n\nThe names of the scripts of TYPE, one per line, in "
           "the order of its table, then those of the type definitions it carries; \"tekmo script TYPE "
           "NAME\" prints each. A type with none says so in one line, with where its type definition is "
           "or which types have scripts.\n";
    return 0;
  }
  tekmo::cli::noMoreWords("scripts", common.words, 1, "one TYPE");
  if (common.words.empty()) throw tekmo::cli::UsageError("scripts needs a TYPE");
  const std::string& type = common.words[0];
  const auto library = tekmo::cli::loadLibrary(common.library);
  std::optional<tekmo::Session> session;
  const char* stage = "creating the object";
  try {
    tekmo::cli::createObject(session, *library, type);
    stage = "writing the output";
    std::vector<std::string> scripts, definitions;
    const std::vector<std::string> names = QZ_Script::Names(scriptTable(*session->root()));
    // Nothing to list is said, in one line: an empty listing reads as a command that did nothing.
    if (names.empty()) out << noScripts(*library, type) << '\n';
    for (const std::string& name : names) {
      std::string defined;
      if (QZ_Script::IsTypeDefinition(name.c_str(), &defined))
        definitions.push_back(defined);
      else
        scripts.push_back(name);
    }
    for (const std::string& name : scripts) out << name << '\n';
    if (!definitions.empty()) out << "\nType definitions:\n";
    for (const std::string& name : definitions) out << name << '\n';
    return 0;
  } catch (const std::bad_alloc&) {
    tekmo::cli::quitOutOfMemory(out, err, stage);
  }
}
