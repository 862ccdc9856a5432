// The resource index: the XML document through which the host finds the model type's resources.
#pragma once
#include "frame/resources/byte_buffer.h"
#include "frame/resources/xml_writer.h"

namespace vorta3::resources {

constexpr void buildResourceIndex(ByteBuffer& out) {
  XmlWriter xml(out, "  ");
  xml.declaration({{"version", "1.0"}, {"encoding", "UTF-8"}});
  xml.start("TEKMOExpDLLRscContent");
  xml.start("Model", {{"Name", "VORTA3"}});
#define INDEX_ENTRY(name, section, id) \
  xml.empty("Entry", {{"Name", name}, {"ResSection", section}, {"ResID", id}});
#include "frame/resources/index_entries.def"
  xml.end("Model");
  xml.end("TEKMOExpDLLRscContent");
}

}  // namespace vorta3::resources
