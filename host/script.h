// Named scripts of a model type. A type keeps a table of QZ_Script objects over one array of
// single-byte strings laid out as groups (name, text strings..., null); the table ends with an
// object whose first index is -1. The host looks a script up by its 16-bit name.
#pragma once
#include <string>
#include <vector>

class QZ_Script {
 public:
  // firstIndex: the group's name string in strings; length: the total length of its text strings,
  // negative for a group that is no script text (it is found but gives no text).
  QZ_Script(const char* const* strings, int firstIndex, int length);
  ~QZ_Script() = default;

  // The text of the script named name (ASCII letters compared without regard to case) in the table
  // beginning at table, or null when no group of that name has a text. The text lives as long as the
  // table. The integer is not used.
  static const char16_t* Script(const QZ_Script* table, const char16_t* name, int language);

  // Host side: the table of the latest lookup on this thread, or null, and forgets it. The host lists
  // the names a type answers by asking the type for any script and reading the table handed over.
  static const QZ_Script* TakeLastTable();
  // Host side: the names of the groups of a table that have a text, in table order.
  static std::vector<std::string> Names(const QZ_Script* table);

  // Host side: whether a group's name is that of a type definition, "<type> <signed number>", whose
  // text is the definition in the host's encoding (base64), and the definition's type.
  static bool IsTypeDefinition(const char* name, std::string* type = nullptr);
  // Host side: a type definition's text, decoded, ending in one line feed.
  static std::string DefinitionText(const char16_t* encoded);

  const char* Name() const;  // the group's name string, or null for the end marker
  int FirstIndex() const { return m_first; }
  int Length() const { return m_length; }

 private:
  const char16_t* text() const;

  const char* const* m_strings;
  int m_first;
  int m_length;
  mutable std::u16string m_text;  // the text strings joined, made on the first lookup
  mutable bool m_built = false;
};
