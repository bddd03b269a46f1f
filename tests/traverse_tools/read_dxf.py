"""Prints the entities of a DXF file one a line, as an independent reader sees them.

POINT;layer;x;y   TEXT;layer;text;x;y   VERTEX;layer;x;y   LINE;layer;x1;y1;x2;y2
(the vertices of a block's polylines as each insert of the block places them)
"""
import sys

from ezdxf import recover

# The recovering loader decodes the \U+XXXX escapes of names outside ASCII,
# as CAD programs do for drawings older than R2007.
doc, auditor = recover.readfile(sys.argv[1])
if auditor.has_errors:
    print("ERRORS;" + ";".join(str(e.message) for e in auditor.errors))
for entity in doc.modelspace():
    kind = entity.dxftype()
    layer = entity.dxf.layer
    if kind == "POINT":
        print(f"POINT;{layer};{entity.dxf.location.x:.3f};{entity.dxf.location.y:.3f}")
    elif kind == "TEXT":
        print(f"TEXT;{layer};{entity.dxf.text};{entity.dxf.insert.x:.3f};{entity.dxf.insert.y:.3f}")
    elif kind == "POLYLINE":
        for vertex in entity.vertices:
            print(f"VERTEX;{layer};{vertex.dxf.location.x:.3f};{vertex.dxf.location.y:.3f}")
    elif kind == "INSERT":
        # A block's entities where the insert places them, on the insert's layer.
        for part in entity.virtual_entities():
            if part.dxftype() == "POLYLINE":
                for vertex in part.vertices:
                    print(f"VERTEX;{layer};{vertex.dxf.location.x:.3f};{vertex.dxf.location.y:.3f}")
    elif kind == "LINE":
        s, e = entity.dxf.start, entity.dxf.end
        print(f"LINE;{layer};{s.x:.3f};{s.y:.3f};{e.x:.3f};{e.y:.3f}")
print("LAYERS;" + ";".join(sorted(layer.dxf.name for layer in doc.layers)))
