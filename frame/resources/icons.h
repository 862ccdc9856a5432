// The block's icons and their drawing texts. A script icon's text is a set of subroutines of the host's
// drawing language (main draws, LabPos places the label, then the ports), separated by empty lines; a
// text icon only names a built-in icon type.
#pragma once
#include <string_view>

#include "frame/resources/byte_buffer.h"

namespace vorta3::resources {

// ObjectScript drives named drawing objects (P0, L1, P1); PathScript uses the Path, Label and Port
// objects; Text names an icon type and draws nothing.
enum class IconForm { ObjectScript, PathScript, Text };

struct Icon {
  int number;
  std::string_view name;
  IconForm form;
  std::string_view textType;
  std::string_view shift;
  std::string_view label;
};

struct IconDraw {
  int icon;
  int path;
  std::string_view call;
};

enum class PortFlow { In, Out };

struct IconPort {
  int icon;
  std::string_view name;
  std::string_view at;
  int direction;
  bool outlet;
};

inline constexpr Icon kIcons[] = {
#define ICON(number, name, form, textType, shift, label) \
  {number, name, IconForm::form, textType, shift, label},
#include "frame/resources/icons.def"
};

inline constexpr IconDraw kIconDraws[] = {
#define DRAW(icon, path, call) {icon, path, call},
#include "frame/resources/icon_drawing.def"
};

inline constexpr IconPort kIconPorts[] = {
#define ICON_PORT(icon, name, at, direction, io) {icon, name, at, direction, PortFlow::io == PortFlow::Out},
#include "frame/resources/icon_ports.def"
};

constexpr void writeDecimal(ByteBuffer& out, int v) {
  if (v >= 10) writeDecimal(out, v / 10);
  out.byte(static_cast<unsigned char>('0' + v % 10));
}

constexpr void writeMain(ByteBuffer& out, const Icon& icon) {
  out.text("sub main\n");
  if (icon.form == IconForm::ObjectScript) {
    out.text("dim P0 as new PFSPath\n''<<P0\n");
    for (const IconDraw& d : kIconDraws) {
      if (d.icon != icon.number) continue;
      out.text("call P0.");
      out.text(d.call);
      out.byte('\n');
    }
    out.text("''>>\n");
  } else {
    int path = -1;
    for (const IconDraw& d : kIconDraws) {
      if (d.icon != icon.number) continue;
      if (d.path != path) {
        if (path >= 0) out.text("'' >>\ncall Path.End\n");
        path = d.path;
        out.text("call Path.Begin\n");
        if (!icon.shift.empty()) {
          out.text("call Path.Shift(");
          out.text(icon.shift);
          out.text(")\n");
        }
        out.text("'' <<Path:");
        writeDecimal(out, path);
        out.byte('\n');
      }
      out.text("call Path.");
      out.text(d.call);
      out.byte('\n');
    }
    if (path >= 0) out.text("'' >>\ncall Path.End\n");
  }
  out.text("end sub\n");
}

constexpr void writeLabel(ByteBuffer& out, const Icon& icon) {
  const bool object = icon.form == IconForm::ObjectScript;
  out.text(object ? "\nsub LabPos\ndim L1 as new PFSLabPos\ncall L1.at(" : "\nsub LabPos\ncall Label.at(");
  out.text(icon.label);
  out.text(")\nend sub\n");
}

constexpr void writePorts(ByteBuffer& out, const Icon& icon) {
  const bool object = icon.form == IconForm::ObjectScript;
  if (!object) out.text("\nsub ports\n");
  for (const IconPort& p : kIconPorts) {
    if (p.icon != icon.number) continue;
    if (object) {
      out.text("\nsub [");
      out.text(p.name);
      out.text("]\ndim P1 as new PFSPort\ncall P1.at(");
      out.text(p.at);
      out.text(p.outlet ? ")\nP1.IOtype = 1\nP1.direction = " : ")\nP1.direction = ");
      writeDecimal(out, p.direction);
      out.text("\nend sub\n");
    } else {
      out.text("call Port.name(\"");
      out.text(p.name);
      out.text("\")\ncall Port.at(");
      out.text(p.at);
      out.text(p.outlet ? ")\ncall Port.IOtype(1)\ncall Port.direction(" : ")\ncall Port.direction(");
      writeDecimal(out, p.direction);
      out.text(")\n");
    }
  }
  if (!object) out.text("end sub\n");
}

// The drawing text of an icon; lines end in a line feed.
constexpr void writeDrawingText(ByteBuffer& out, const Icon& icon) {
  if (icon.form == IconForm::Text) {
    out.text("TYPE ");
    out.text(icon.textType);
    out.text(" ROLE \"ICON\" text\nName = ");
    out.text(icon.name);
    out.text("\nlines = 0\n\n\nendtext\n\n\n");
    return;
  }
  writeMain(out, icon);
  writeLabel(out, icon);
  writePorts(out, icon);
}

}  // namespace vorta3::resources
