// The stylesheets: the XML list of the model type's result and input tables and their property queries.
#pragma once
#include <string_view>

#include "frame/resources/byte_buffer.h"
#include "frame/resources/xml_writer.h"

namespace vorta3::resources {

namespace queries {
// Turns two row files into the stylesheet list. The rows of stylesheet_queries.def become named
// string constants first; buildStylesheets then writes one Stylesheet element with three key and
// value entries for each row of stylesheets.def. A row names its query by identifier, so an
// unknown name stops the build instead of reaching the XML.
#define QUERY(id, text) inline constexpr std::string_view id = text;
#include "frame/resources/stylesheet_queries.def"
}  // namespace queries

constexpr void buildStylesheets(ByteBuffer& out) {
  XmlWriter xml(out, "  ");
  xml.declaration({{"version", "1.0"}});
  xml.start("Stylesheets", {{"xmlns", "urn:tekmosheets"},
                            {"xmlns:xsi", kSchemaInstanceNamespace},
                            {"xsi:schemaLocation", "urn:tekmosheets ssheet.xsd"}});
  // Values go through leaf, which escapes them, so a query text can hold < or & as it stands in
  // its row.
  auto entry = [&](std::string_view key, std::string_view value) {
    xml.start("Entry");
    xml.leaf("Key", key);
    xml.leaf("Value", value);
    xml.end("Entry");
  };
// defaultMode must be a string literal, since it is joined to its neighbours at compile time: "1"
// gives the key Mode-1\ColCount. The query argument must be a bare identifier, as queries:: is put
// in front of it.
#define STYLESHEET(id, mode, type, isDefault, view, name, defaultMode, colCount, query) \
  xml.start("Stylesheet", {{"Id", id},                                                  \
                           {"Mode", mode},                                              \
                           {"Type", type},                                              \
                           {"Default", isDefault},                                      \
                           {"View", view},                                              \
                           {"Name", name},                                              \
                           {"Crc32", "0"},                                              \
                           {"Autosave", "true"}});                                      \
  entry("Mode-" defaultMode "\\ColCount", colCount);                                    \
  entry("Mode-" defaultMode "\\DefaultMode", defaultMode);                              \
  entry("Mode-" defaultMode "\\QueryString", queries::query);                           \
  xml.end("Stylesheet");
#include "frame/resources/stylesheets.def"
  xml.end("Stylesheets");
}

}  // namespace vorta3::resources
