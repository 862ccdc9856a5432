// The custom forms: the XML list of the forms the host's user interface opens for the model type.
#pragma once
#include "frame/resources/byte_buffer.h"
#include "frame/resources/xml_writer.h"

namespace vorta3::resources {

// Writes the forms document into the caller's buffer: the declaration, the root, a single folder,
// then one group with one form for each CUSTOM_FORM row of custom_forms.def. The order of the rows
// in that file is the order in the XML.
constexpr void buildCustomForms(ByteBuffer& out) {
  XmlWriter xml(out, "  ");
  xml.declaration({{"version", "1.0"}});
  xml.start("CustomForms", {{"xmlns", "urn:tekmocustomforms"},
                            {"xmlns:xsi", kSchemaInstanceNamespace},
                            {"xsi:schemaLocation", "urn:tekmocustomforms csforms.xsd"}});
  xml.start("FormFolder", {{"DisplayName", "Forms"}, {"DefaultFormGroupId", "Form1"}});
// The macro has to stand before the include, which expands the rows in place while the folder is
// still open.
#define CUSTOM_FORM(id, displayName, progid, clsid)                   \
  xml.start("FormGroup", {{"Id", id}, {"DisplayName", displayName}}); \
  xml.start("Form", {{"Tabbed", "false"}, {"Type", "Input"}});        \
  xml.leaf("Progid", progid);                                         \
  xml.leaf("Clsid", clsid);                                           \
  xml.end("Form");                                                    \
  xml.end("FormGroup");
#include "frame/resources/custom_forms.def"
  xml.end("FormFolder");
  xml.end("CustomForms");
}

}  // namespace vorta3::resources
