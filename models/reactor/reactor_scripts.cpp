/*
 * Builds the reactor's script table as constant data while compiling: one array of string pointers
 * for all groups, and beside it a layout of where each group begins and how long its text is. The
 * type table is expanded twice, first to encode every definition, then to list the encoded
 * results. stringCount, buildStrings and buildLayout walk the same groups in the same order, so a
 * change to the shape of a group has to be made in all three. The script objects over the array
 * are made at the first call of reactorScriptTable, and the host's lookup runs on them.
 */
#include "models/reactor/reactor_scripts.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "models/reactor/script_encoding.h"
#include "models/reactor/vorta3.h"
#include "types/members/members.h"

// Two steps are needed because # takes its argument unexpanded: the outer macro expands
// MEMBER_ROW_CLASS(...) to the class first, and the inner one turns the result into text. Both are
// variadic so that commas in the class survive.
#define VORTA3_PP_STR(...) VORTA3_PP_STR_(__VA_ARGS__)
#define VORTA3_PP_STR_(...) #__VA_ARGS__

namespace {

using vorta3::script::Definition;

constexpr const char* kEmptyScript[] = {
#define VORTA3_SCRIPT_LINE(text) text "\n",
#include "models/reactor/empty_script.def"
#undef VORTA3_SCRIPT_LINE
};

constexpr const char* kLibraryFile = "Baselib.tekmol";

// The reactor's own definition: its properties in registration order, each with its class.
constexpr std::string_view kReactorDefinition = "Model VORTA3\n"
#define MEMBER(position, name, cls, description) #name " " #cls "\n"
#define MEMBER_PORT(position, name, cls, direction, followUp, description) #name " " #cls "\n"
#define MEMBER_INDEX_SET(position, name) #name " QZ_INTEGERSET\n"
#define MEMBER_INDEXED_ARRAY(position, name, ...) #name " " VORTA3_PP_STR(MEMBER_ROW_CLASS(__VA_ARGS__)) "\n"
#include "models/reactor/reactor_properties.def"
#undef MEMBER
#undef MEMBER_PORT
#undef MEMBER_INDEX_SET
#undef MEMBER_INDEXED_ARRAY
    ;

// Every other type is defined by its kind and name.
constexpr std::string_view definitionText(std::string_view name, std::string_view kindAndName) {
  return name == "VORTA3" ? kReactorDefinition : kindAndName;
}

// The text is a constant of its own because its size is the template argument that fixes the size
// of the encoded arrays.
#define VORTA3_TYPE_DEFINITION(type, kind)                                               \
  constexpr std::string_view kText_##type = definitionText(#type, #kind " " #type "\n"); \
  constexpr Definition<kText_##type.size()> kDefinition_##type{#type, kText_##type};
#include "models/reactor/type_definitions.def"
#undef VORTA3_TYPE_DEFINITION

struct TypeGroup {
  const char* name;
  const char* data;  // the chunks, each followed by a zero
  size_t chunks;
  size_t length;  // of the encoded text
};

constexpr TypeGroup kTypeGroups[] = {
#define VORTA3_TYPE_DEFINITION(type, kind)                                                  \
  {kDefinition_##type.name, kDefinition_##type.data, decltype(kDefinition_##type)::kChunks, \
   decltype(kDefinition_##type)::kLength},
#include "models/reactor/type_definitions.def"
#undef VORTA3_TYPE_DEFINITION
};

// The two groups that are not types stand first: the "Empty" script and the library file.
constexpr size_t kGroups = 2 + std::size(kTypeGroups);

// Has to equal the number of writes in buildStrings. With 3 script lines and one type of 2 chunks
// it gives 5 + 2 + 4 + 1 = 12. A count too small stops the compilation; one too large leaves extra
// nulls at the end.
constexpr size_t stringCount() {
  size_t n = 1 + std::size(kEmptyScript) + 1;  // "Empty"
  n += 2;                                      // the library file
  for (const TypeGroup& g : kTypeGroups) n += 1 + g.chunks + 1;
  return n + 1;  // the closing null
}

constexpr std::array<const char*, stringCount()> buildStrings() {
  std::array<const char*, stringCount()> s{};
  size_t at = 0;
  s[at++] = "Empty";
  for (const char* line : kEmptyScript) s[at++] = line;
  s[at++] = nullptr;
  s[at++] = kLibraryFile;
  s[at++] = nullptr;
  for (const TypeGroup& g : kTypeGroups) {
    s[at++] = g.name;
    // Each chunk takes 257 characters with its zero, so chunk 1 starts at data + 257. The pointers
    // lead into the kDefinition constants, and nothing is copied.
    for (size_t k = 0; k < g.chunks; ++k) s[at++] = g.data + k * (vorta3::script::kChunk + 1);
    s[at++] = nullptr;
  }
  s[at++] = nullptr;
  return s;
}

constexpr auto kStrings = buildStrings();

// Where each group's name stands and the length of its text.
struct Layout {
  int first[kGroups] = {};
  int length[kGroups] = {};
};

constexpr Layout buildLayout() {
  Layout layout;
  size_t emptyLength = 0;
  for (std::string_view line : kEmptyScript) emptyLength += line.size();
  layout.first[0] = 0;
  layout.length[0] = static_cast<int>(emptyLength);
  // Skips the name, the script lines and the null: with 3 lines the library file stands at index 5
  // and the first type at 7.
  layout.first[1] = static_cast<int>(1 + std::size(kEmptyScript) + 1);
  layout.length[1] = -1;  // found by name, but no script text
  int at = layout.first[1] + 2;
  for (size_t k = 0; k < std::size(kTypeGroups); ++k) {
    layout.first[k + 2] = at;
    layout.length[k + 2] = static_cast<int>(kTypeGroups[k].length);
    // The 2 stands for the name and the closing null, so a type of 2 chunks at 7 puts the next one
    // at 11.
    at += static_cast<int>(kTypeGroups[k].chunks) + 2;
  }
  return layout;
}

constexpr Layout kLayout = buildLayout();

// The objects in index order, then the end marker.
template <size_t... K>
std::array<QZ_Script, kGroups + 1> buildTable(std::index_sequence<K...>) {
  return {QZ_Script(kStrings.data(), kLayout.first[K], kLayout.length[K])...,
          QZ_Script(kStrings.data(), -1, 0)};
}

}  // namespace

namespace vorta3 {

std::span<const char* const> reactorScriptStrings() { return kStrings; }

std::span<const QZ_Script> reactorScriptTable() {
  static const std::array<QZ_Script, kGroups + 1> table = buildTable(std::make_index_sequence<kGroups>{});
  return table;
}

}  // namespace vorta3

// The lookup is the host's; the reactor only hands it its table.
const char16_t* QZ_VORTA3::Script(const char16_t* name, int language) {
  // Only a pointer to the first object is passed, without a count, so the end marker has to stay
  // last in the table.
  return QZ_Script::Script(vorta3::reactorScriptTable().data(), name, language);
}
