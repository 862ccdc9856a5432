// Writes XML text line by line, each line ending in CR LF, nested elements indented by a fixed unit.
#pragma once
#include <initializer_list>
#include <string_view>

#include "frame/resources/byte_buffer.h"

namespace vorta3::resources {

// The namespace that the documents bind to the prefix xsi.
inline constexpr std::string_view kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// Both members are views: the texts must live until the writer call that takes them returns.
struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

// Appends straight to the buffer and remembers only the nesting depth, not the names of open
// elements. The caller must therefore close each start with an end of the same name, innermost
// first. The buffer and the indent text are held by reference and view, so both must outlive the
// writer.
class XmlWriter {
 public:
  constexpr XmlWriter(ByteBuffer& out, std::string_view indentUnit) : out_(out), unit_(indentUnit) {}

  // Written without indentation, and meant to come before the first element.
  constexpr void declaration(std::initializer_list<XmlAttribute> attributes) {
    out_.text("<?xml");
    writeAttributes(attributes);
    out_.text("?>\r\n");
  }
  constexpr void start(std::string_view name, std::initializer_list<XmlAttribute> attributes = {}) {
    tag(name, attributes, ">");
    ++depth_;
  }
  constexpr void empty(std::string_view name, std::initializer_list<XmlAttribute> attributes) {
    tag(name, attributes, "/>");
  }
  constexpr void end(std::string_view name) {
    // Lowered before indenting, so that the closing tag lines up with its opening tag, which was
    // written before start raised the depth.
    --depth_;
    indent();
    out_.text("</");
    out_.text(name);
    out_.text(">\r\n");
  }
  // An element holding only text, on one line.
  constexpr void leaf(std::string_view name, std::string_view content) {
    indent();
    out_.byte('<');
    out_.text(name);
    out_.byte('>');
    escaped(content, false);
    out_.text("</");
    out_.text(name);
    out_.text(">\r\n");
  }

 private:
  constexpr void tag(std::string_view name, std::initializer_list<XmlAttribute> attributes,
                     std::string_view close) {
    indent();
    out_.byte('<');
    out_.text(name);
    writeAttributes(attributes);
    out_.text(close);
    out_.text("\r\n");
  }
  constexpr void writeAttributes(std::initializer_list<XmlAttribute> attributes) {
    for (const XmlAttribute& a : attributes) {
      out_.byte(' ');
      out_.text(a.name);
      out_.text("=\"");
      escaped(a.value, true);
      out_.byte('"');
    }
  }
  // Works on one source character at a time, so the ampersands it inserts are not escaped again.
  // Double quotes matter only inside attribute values, which they delimit: a<"b" becomes a&lt;"b"
  // as content and a&lt;&quot;b&quot; as an attribute.
  constexpr void escaped(std::string_view s, bool attribute) {
    for (char c : s) {
      if (c == '&')
        out_.text("&amp;");
      else if (c == '<')
        out_.text("&lt;");
      else if (c == '>')
        out_.text("&gt;");
      else if (c == '"' && attribute)
        out_.text("&quot;");
      else
        out_.byte(static_cast<unsigned char>(c));
    }
  }
  constexpr void indent() {
    for (int i = 0; i < depth_; ++i) out_.text(unit_);
  }

  ByteBuffer& out_;
  std::string_view unit_;
  int depth_ = 0;
};

}  // namespace vorta3::resources
