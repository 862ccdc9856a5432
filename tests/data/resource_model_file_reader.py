#!/usr/bin/python3
"""Reads a model file (structured-storage compound file) with olefile, independently of the library's
writer, decodes its record streams and prints what it found as JSON."""
import json
import re
import struct
import sys
import time
import xml.etree.ElementTree as ET

import olefile

RED, BLACK = 0, 1  # colour flags of directory entries


class Record:
    """Reads the record streams: little-endian 32-bit integers and length-prefixed zero-ended strings."""

    def __init__(self, data):
        self.data = data
        self.pos = 0

    def raw(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("record ends early at %d" % self.pos)
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def u32(self):
        return struct.unpack("<I", self.raw(4))[0]

    def string(self):
        b = self.raw(self.u32())
        if not b or b[-1] != 0 or 0 in b[:-1]:
            raise ValueError("string without exactly one terminating zero at %d" % self.pos)
        return b[:-1].decode("latin-1")

    def rest(self):
        return len(self.data) - self.pos


def cfb_less(a, b):
    return (len(a), a.upper()) < (len(b), b.upper())


def sibling_trees_valid(ole):
    """Every storage's entries form a binary search tree in the file's name order that is red-black."""
    entries = ole.direntries

    def check(sid, low, high):
        if sid == olefile.NOSTREAM:
            return 1
        e = entries[sid]
        if (low is not None and not cfb_less(low, e.name)) or (high is not None and not cfb_less(e.name, high)):
            raise ValueError("sibling order broken at " + e.name)
        for child in (e.sid_left, e.sid_right):
            if e.color == RED and child != olefile.NOSTREAM and entries[child].color == RED:
                raise ValueError("red entry with a red child: " + e.name)
        left = check(e.sid_left, low, e.name)
        if left != check(e.sid_right, e.name, high):
            raise ValueError("unequal black heights below " + e.name)
        return left + (1 if e.color == BLACK else 0)

    for e in entries:
        if e is not None and e.entry_type in (olefile.STGTY_ROOT, olefile.STGTY_STORAGE):
            if e.sid_child != olefile.NOSTREAM and entries[e.sid_child].color != BLACK:
                raise ValueError("red tree root below " + e.name)
            check(e.sid_child, None, None)
    return True


def decode_icon_text(text):
    icon = {"subs": re.findall(r"^sub (\S+)$", text, re.M)}
    if text.startswith("TYPE "):
        icon["form"] = "text"
        return icon
    main = re.search(r"^sub main\n(.*?)^end sub\n", text, re.M | re.S).group(1)
    icon["form"] = "object" if main.startswith("dim P0 as new PFSPath\n") else "path"
    icon["draws"] = re.findall(r"^call (?:P0|Path)\.(?!Begin$|End$|Shift\()(.*)$", main, re.M)
    icon["paths"] = [int(n) for n in re.findall(r"^'' ?<<Path:(\d+)$", main, re.M)]
    icon["shifts"] = re.findall(r"^call Path\.Shift\((.*)\)$", main, re.M)
    icon["label"] = re.search(r"^call (?:L1|Label)\.at\((.*)\)$", text, re.M).group(1)
    if icon["form"] == "object":
        found = re.findall(r"^sub \[(\w+)\]\ndim P1 as new PFSPort\ncall P1\.at\((.*)\)\n(P1\.IOtype = 1\n)?"
                           r"P1\.direction = (\d+)\nend sub$", text, re.M)
    else:
        ports = re.search(r"^sub ports\n(.*?)^end sub\n", text, re.M | re.S).group(1)
        found = re.findall(r"call Port\.name\(\"(\w+)\"\)\ncall Port\.at\((.*)\)\n(call Port\.IOtype\(1\)\n)?"
                           r"call Port\.direction\((\d+)\)\n", ports)
    icon["ports"] = "; ".join("%s %s%s" % (n, d, " out" if out else "") for n, _, out, d in found)
    icon["positions"] = {n: at for n, at, _, _ in found}
    return icon


def decode_portdef(raw):
    text = raw.decode("latin-1")
    root = ET.fromstring(raw)
    groups = []
    for g in root:
        ports = [{"attrs": [[k, v] for k, v in p.attrib.items()], "prompt": p.find("PROMPT").text}
                 for p in g.findall("PORT")]
        subs = [dict(s.attrib) for s in g.findall("SUBSTREAM")]
        groups.append({"tag": g.tag, "attrs": dict(g.attrib), "ports": ports, "substreams": subs})
    return {"raw": text, "root": root.tag, "root_attrs": dict(root.attrib), "groups": groups}


def main(path):
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_UNSURE)
    out = {
        "major": ole.dll_version,
        "sector_size": ole.sector_size,
        "mini_sector_size": ole.mini_sector_size,
        "mini_stream_cutoff": ole.mini_stream_cutoff_size,
        "issues": len(ole.parsing_issues),
        "sibling_trees_valid": sibling_trees_valid(ole),
        "paths": ["/".join(p) + (" storage" if ole.get_type(p) == olefile.STGTY_STORAGE else " stream")
                  for p in ole.listdir(streams=True, storages=True)],
        "root_clsid": ole.root.clsid,
        "root_mtime": time.asctime(ole.root.getmtime().timetuple()),
        "storage_ctime": time.asctime(ole.getctime("VORTA3").timetuple()),
        "storage_mtime": time.asctime(ole.getmtime("VORTA3").timetuple()),
    }

    r = Record(ole.openstream("CONTENTS").read())
    out["library_contents"] = [r.string(), r.u32(), r.string(), r.u32(), r.string(), r.u32()]
    out["library_contents_rest"] = r.rest()

    r = Record(ole.openstream("VORTA3/CONTENTS").read())
    model = {"fields": [r.string(), r.string(), r.u32(), r.string()]}
    count = r.u32()
    model["count"] = count
    model["after_count"] = r.u32()
    icons = []
    for _ in range(count):
        icon = {"name": r.string(), "zeros": [r.u32(), r.u32()], "magic": r.raw(4).decode("latin-1")}
        icon["text"] = r.raw(r.u32()).decode("latin-1")
        icon.update(decode_icon_text(icon["text"]))
        icons.append(icon)
    model["icons"] = icons
    model["trailer"] = [r.u32(), r.u32()]
    model["rest"] = r.rest()
    out["model"] = model

    out["portdef"] = decode_portdef(ole.openstream("VORTA3/PORTDEF").read())

    r = Record(ole.openstream("VORTA3/TEMPLATE").read())
    out["template"] = r.string()
    out["template_rest"] = r.rest()
    print(json.dumps(out))


if __name__ == "__main__":
    main(sys.argv[1])
